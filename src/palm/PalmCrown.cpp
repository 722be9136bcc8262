// Crown and frond-zone derivation, the second half of getParameters1TR: the
// first frond height, dry-leaf zone, pruning, the laws of frond length, angle,
// base bend, curving and colour over the height, the frond spacing and the
// palm-wide leaflet values; then the per-frond placement the trunk walks call
// at every frond position (getSTa, getSTtw, getParameters2ST).
#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/EnvelopeState.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "palm/PalmLaws.h"
#include "palm/PalmValues.h"

namespace {

int16_t P(int n) { return PPP[n].ccv; }

// The colour lines of one colour pair (fronds or leaflets) over the height.
// c0, c1 the set colours; con0, con1 the contrast parameters; spread the
// spread parameter and *cs its height; all lines start at the pruning height.
void colourLines(int16_t c0, int16_t c1, int con0, int con1, int spread, double T, double* cs, lCoef* lcnc)
{
    // At contrast 100 the first colour ends at 175 and the second at 95; at contrast 0 both keep
    // their set colour up to the top. c0 = 215 with contrast 50 gives 215 - 20 = 195 at T.
    const double e0 = c0 - roundT16(P(con0) * (c0 - 175) / 100.0);
    const double e1 = c1 - roundT16(P(con1) * (c1 - 95) / 100.0);
    // A line needs two different heights, so a constant colour is laid over a step of 0.1. With
    // P(141) at 100 the pruning height equals T, and a line between the two would have no length.
    auto constant = [](double c) { return palmLine(PSTpr, c, PSTpr + 0.1, c); };
    if (P(spread) == 0) {
        lcnc[0] = clValNull();
        lcnc[1] = P(141) == 100 ? constant(c1) : palmLine(PSTpr, c1, T, e1);
    } else if (P(spread) == 100) {
        lcnc[0] = P(141) == 100 ? constant(c0) : palmLine(PSTpr, c0, T, e0);
        lcnc[1] = clValNull();
        *cs += 0.1;
    } else {
        lcnc[0] = *cs == PSTpr ? constant(c0) : palmLine(PSTpr, c0, *cs, e0);
        lcnc[1] = palmLine(*cs, c1, T, e1);
    }
}

// Three curving-angle lines over the height from the start hs to the top T:
// angle parameters a0+k, change parameters c0+k, direction switches D[k].
void curvingLines(int a0, int c0, const int16_t* D, double hs, double T, lCoef* cc)
{
    for (int k = 1; k <= 3; ++k) {
        const double a = P(a0 + k);
        // With cmx = 100, a change of 30 turns an angle of 40 into 28. A switch of 1 puts the full
        // angle at hs and the reduced one at T; other values do the reverse.
        const double reduced = (PPP[c0 + k].cmx - P(c0 + k)) * P(a0 + k) / 100.0;
        cc[k] = D[k] == 1 ? palmLine(hs, a, T, reduced) : palmLine(hs, reduced, T, a);
    }
}

void frondZone(double T)
{
    seedPalm(PSTrs);
    PSTst1 = P(145) * PCSh / 100 + PTRh;
    PSTst1 += drawPalmR() * PST1r;
    // The random shift can push the first frond height off the crownshaft. The clamp keeps Z
    // between 0 and PCSh, and the zone heights below are percentages of Z.
    PSTst1 = clampHiLo(PSTst1, PTRh, T);
    const double Z = T - PSTst1;

    PSTdl = P(123) * Z / 100 + PSTst1;
    PSTdlac = palmLine(PSTdl, 135, PSTst1, 165);
    PLFdla = 30;
    PSTpr = P(141) * Z / 100 + PSTst1;
    PSTrpr = P(142);
    PSTprl = PSTl * 0.75 * P(143) / 100;
    // The shortest pruned length is 15 percent of PSTl but no more than PSTprl. PSTl = 4 with
    // P(143) = 50 gives 1.5 and 0.6; with P(143) = 10 both become 0.3.
    PSTprlmn = P(143) == 0 ? 0.0 : PSTl * 0.75 * 20 / 100;
    if (PSTprl < PSTprlmn)
        PSTprlmn = PSTprl;
    PSTprlc = PSTprlcD > 0 ? palmLine(PSTst1, PSTprl, PSTpr, PSTprlmn) : palmLine(PSTst1, PSTprlmn, PSTpr, PSTprl);
    PSTsg = P(108);

    PSTw0mx = P(115) * PCSlargestW / 100;
    if (PSTw0mx < 0.02)
        PSTw0mx = 0.02;
    PSTw0c = PSTw0mx / PSTl;
    // PCSw must be filled before this point, since widths below the widest stem base are raised to
    // it here.
    for (int i = 0; i <= 4; ++i)
        if (PCSw[i] < PSTw0mx)
            PCSw[i] = PSTw0mx;

    PSTlr[1] = PSTst1;
    PSTlr[2] = P(102) * Z / 100 + PSTst1;
    PSTlr[3] = T;
    PSTlc[1] = clValNull();
    // Where two zone limits coincide the full length stands in for the reduced one, so the line
    // has no jump over a height of zero. The same guard serves the upper zone and the angle law.
    const double Ls = PSTlr[1] == PSTlr[2] ? PSTl : (PPP[105].cmx - P(105)) * PSTl / 100;
    PSTlc[2] = palmLine(PSTlr[1], Ls, PSTlr[2], PSTl);
    PSTle = PSTlr[2] == PSTlr[3] ? PSTl : (PPP[107].cmx - P(107)) * PSTl / 100;
    PSTlc[3] = palmLine(PSTlr[2], PSTl, PSTlr[3], PSTle);

    // The angle stays constant up to this height. With T = 10, PSTst1 = 6 and P(123) = 25 the dry
    // zone ends at 7, and P(118) = 50 puts the limit at 8.5.
    PSTar[1] = P(123) == 0 ? P(118) * Z / 100 + PSTst1 : (T - PSTdl) * P(118) / 100 + PSTdl;
    PSTar[2] = T;
    const double ae = PSTar[1] == PSTar[2] ? double(PSTa) : PSTa - P(122) * PSTa / 100.0;
    PSTae = roundT16(ae);
    PSTac[2] = palmLine(PSTar[1], PSTa, PSTar[2], ae);

    PSTbac1 = palmLine(90, 60, 0, 0);
    PSTbach2 = T - 2 * PSTw0mx;
    PSTbach1 = PSTst1 + (PSTbach2 - PSTst1) / 2;
    PSTbac2 = palmLine(PSTbach1, 60, PSTbach2, 0);

    PSTccs = std::max({PSTst1, PSTdl, PSTpr});
    curvingLines(130, 133, PSTccD, PSTccs, T, PSTcc);
    PSTc180 = (P(33) != 0 || P(34) != 0 || P(35) != 0) ? 1 : 0;
    PSTtw = P(124);
    PSTtwc2 = P(127);
    PSTd = P(140) / 1000.0;
    // Spacing is widened when the zone would hold more than MaxStemN fronds, so Z / PSTd stays
    // within that limit.
    if (Z / PSTd > MaxStemN)
        PSTd = Z / MaxStemN;
    PSTlcnA[0] = P(160);
    PSTlcnA[1] = P(176);
    PSTcs = P(178) * Z / 100 + PSTst1;
    colourLines(PSTpc[0], PSTpc[1], 161, 177, 178, T, &PSTcs, PSTlcnc);
    PSTcrs = drawPalmSeed();
}

void leafletValues(double T)
{
    // Leaflets have a seed of their own, so the draw made for the fronds does not shift theirs.
    seedPalm(PLFrs);
    const double Z = T - PSTst1;
    PLFmnl = PPP[186].cmn / 10.0;
    PLFrl = P(194) / 100.0;
    PLFsg = P(195);
    PLFres = P(109) / 1000.0;
    PLFtw = P(202);
    PLFrtw = P(203) / 100.0;
    PLFatwcop = P(207);
    PLFrtwcop = P(209) / 100.0;
    PLFdpa = P(225);
    PLFdpi = P(226) / 1000.0;
    // Type 0 lays the length law over leaflet numbers 1 to PLFdpa; other types place leaflets by
    // the spacing PLFdpi along the frond.
    if (PLFty == 0) {
        PLFlrpa[1] = 1;
        PLFlrpa[2] = roundT16(P(188) * PLFdpa / 100.0);
        PLFlrpa[3] = PLFdpa;
        PLFlcpa[1] = clValNull();
        const double Ls = PLFlrpa[1] == PLFlrpa[2] ? PLFl : (PPP[190].cmx - P(190)) * PLFl / 100;
        PLFlcpa[2] = palmLine(PLFlrpa[1], Ls, PLFlrpa[2], PLFl);
        PLFlpae = PLFlrpa[2] == PLFlrpa[3] ? PLFl : (PPP[192].cmx - P(192)) * PLFl / 100;
        PLFlcpa[3] = palmLine(PLFlrpa[2], PLFl, PLFlrpa[3], PLFlpae);
        // The twist moves P(204) percent of the way to 90 at the top: 30 with 50 percent ends at
        // 60.
        PLFtwcmr = palmLine(PSTpr, PLFtw, T, PLFtw + P(204) * (90 - PLFtw) / 100.0);
    } else {
        const double R = PSTl - P(229) * PSTl / 100;
        if (R / PLFdpi > MaxLeafN)
            PLFdpi = R / MaxLeafN;
    }
    PLFccs = std::max({PSTst1, PSTdl, PSTpr});
    curvingLines(213, 217, PLFccD, PLFccs, T, PLFcc);
    PLFrcr = P(213) / 100.0;
    PLFrc = P(217) / 100.0;
    PLFrac = P(224);
    PLFw1 = P(185) / 100.0 * 0.5;
    // This limit must follow the MaxLeafN step, which may have widened PLFdpi.
    if (PLFw1 > 2 * PLFdpi)
        PLFw1 = 2 * PLFdpi;
    PLFw0 = PLFw1 / 5;
    PLFpf = P(227);
    PLFlcnA[0] = P(231);
    PLFlcnA[1] = P(234);
    PLFcs = P(236) * Z / 100 + PSTst1;
    colourLines(PLFpc[0], PLFpc[1], 232, 235, 236, T, &PLFcs, PLFlcnc);
    PLFcrs = drawPalmSeed();
}

}  // namespace

void getCrownValues()
{
    const double T = PTRh + PCSh;
    // Fronds come first because the leaflet laws read PSTst1, PSTdl and PSTpr.
    frondZone(T);
    leafletValues(T);
}

double getSTa(double Hc)
{
    if (Hc < PSTar[1])
        return PSTa;
    if (Hc < PSTar[2])
        return yVal(&PSTac[2], Hc);
    return PSTae;
}

double getSTtw(int32_t STEMn) { return STEMn * 137.0 + PSTtw; }

void getParameters2ST(point4 Ppr, point4 P, point4* P1, double Hcs, double* Wcs, double* S, double Apg,
                      double* Ag, double* A, double Tpg, double* Tg, double* T, double Alpha, int32_t STEMn)
{
    // The seed is taken up here and a new one stored at the end, so draws made between two fronds
    // do not change the next frond.
    seedPalm(PSTcrs);
    if (Hcs < PSTdl) {
        PSTisdl = 1;
        *A = yVal(&PSTdlac, Hcs);
    } else {
        PSTisdl = 0;
        *A = getSTa(Hcs);
    }
    *A += drawPalmR() * PSTra;
    if (*A < 0)
        *A = 0;
    const double r2 = drawPalmR();
    *T = A0360R(getSTtw(STEMn) - Alpha + r2 * PSTrtw);
    getAgTg(Ppr, P, Apg, Tpg, *A, *T, Ag, Tg);
    if (PCSwrc < 1)
        PCSwrc = 1;
    // The index moves only upward, so within one walk the calls must come with rising Hcs.
    while (Hcs > PCSwr[PCSwrc] && PCSwrc < 5)
        ++PCSwrc;
    *Wcs = getCSw(Hcs);
    getP1(P, P1, Apg, Tpg, *T, *Wcs, PSTw0);
    *S = PLFty == 0 ? 0.0 : PLFdpi;
    PSTcrs = drawPalmSeed();
}
