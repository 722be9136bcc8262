// Leaf-stem placement and curving laws and the curving limiter. The stem walk
// itself (segments, colour choice, leaf) lives with the stem segment walker
// and the leaf code; see BroadSTwalkSeam.cpp.
#include "broadleaf/BroadSTutil2.h"

#include <cmath>
#include <cstdlib>

#include "broadleaf/BroadGlobals.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/GeneralUtils.h"
#include "core/RandomG.h"
#include "machinery/GeneralUtils2.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering1.h"

// Sets the angles, spacing and curving of leaf stems and of the elements that bear them.
// StemParameters1 prepares the bearing element and passes its bend through adjustCurving,
// StemParameters2 places each stem, and StemParameters bends the stem itself. The last two draw
// from the shared generator, so changing their draws or call order moves everything placed
// afterwards.
void StemParameters2(int isLeader, int LastST, int16_t* isBackST, int* BehindParent, int16_t STn, double Apg,
                     double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT, double Agx,
                     double Tgx, double Roll, double Alpha)
{
    // Spiral stems advance 137 degrees each: stem 3 with T1 10 gives 421 before A0360R. Otherwise
    // odd stems sit opposite even ones.
    if (BLFph == 120)
        *T = A0360R(137.0 * STn + T1) - Alpha;
    else
        *T = ((STn % 2) == 0 ? T1 : T1 + 180.0) - Alpha;
    *A = LastST == 1 ? 30.0 : BSTa;
    if (isLeader) {
        *A = 0;
    } else {
        *A = *A + RandomG() / 32768.0 * BSTra;
        if (*A < 0)
            *A = 0;
    }
    RandomG();   // advances the generator only
    *rT = *T;
    // Fills Ag and Tg, which both the behind test and the facing test read.
    getAgTgBR(Apg, Tpg, *A, *T, Ag, Tg, Agx, Tgx, Roll);
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    *isBackST = isBack(*Ag, *Tg);
}

// With TWwres 5, length 0.004 and bend 40, eight steps would be 0.0005 long; four are allowed, so
// the bend shrinks to 20.
void adjustCurving(double Lp, double Apg, double Adiff, lCoef* Apc)
{
    int16_t Nsg = roundT16(std::fabs(Adiff) / TWwres);
    if (Nsg == 0 || !(Lp / Nsg < 0.001))
        return;
    Nsg = roundT16(Lp / 0.001);
    double s = Adiff < 0 ? -1.0 : 1.0;
    double Ae = Apg - s * static_cast<double>(static_cast<int32_t>(TWwres) * Nsg);
    *Apc = clVal(0, Apg, Lp, Ae);
}

void StemParameters1(double Hbg, double Apg, double Tpg, double Lp, double* Sp, double* sg, double TWcf,
                     lCoef TWcfc, lCoef* Apc, lCoef* Tpc, double* Hae)
{
    double cf = yVal(&TWcfc, Hbg);
    double Adiff;
    if (TWcf >= 0) {
        double Ae = Apg - cf * Apg / 100.0;
        *Apc = clVal(0, Apg, Lp, Ae);
        // Angle 60 with curving 150 would end at -30, so Hae marks where the line crosses 0, two
        // thirds along, and only 60 counts as bend.
        if (Ae < 0) {
            *Hae = xVal(Apc, 0);
            Adiff = Apg;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    } else {
        double s = Apg < 0 ? -1.0 : 1.0;
        // Negative curving bends towards 180: angle 60 with -50 ends at 120.
        double Ae = Apg - (s * 180.0 - Apg) * cf / 100.0;
        *Apc = clVal(0, Apg, Lp, Ae);
        if (Ae > 180) {
            *Hae = xVal(Apc, 180);
            Adiff = Apg - 180;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    }
    adjustCurving(Lp, Apg, Adiff, Apc);
    *Tpc = clVal(0, Tpg, Lp, Tpg);
    *Sp = BLFd;
    // Keeps leaves in this arrangement at least three quarters of a leaf width apart.
    if (BLFph == 180 && *Sp < 0.75 * BLFWidth)
        *Sp = 0.75 * BLFWidth;
    *sg = BTWsg;
}

void StemParameters(double Apg, double Lp, lCoef* Apc, int16_t* TR)
{
    double Ae = Apg;
    if (BSTcf != 0) {
        // With BSTcf 40 and BSTcfc 25 the curving lies between 30 and 40; a draw of 16384 gives
        // 35.
        double cfmin = (100.0 - BSTcfc) * BSTcf / 100.0;
        int16_t r = RandomG();
        double cf = cfmin + (BSTcf - cfmin) * std::abs(static_cast<int32_t>(r)) / 32768.0;
        if (BSTcf > 0) {
            Ae = Apg - cf * Apg / 100.0;
        } else {
            double s = Apg < 0 ? -1.0 : 1.0;
            Ae = Apg - (s * 180.0 - Apg) * cf / 100.0;
        }
    }
    *Apc = clVal(0, Apg, Lp, Ae);
    *TR = BSTtr;
}
