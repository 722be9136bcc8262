// The palm's shared laws: the palm line, seeds and draws, the trunk and
// crownshaft width profiles (cubic Hermite through six stations) and lean
// laws, the frond's direction and width laws, and the rachis node store.
#include "palm/PalmLaws.h"
#include "machinery/ElementListsState.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/ElementListsState.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "palm/PalmValues.h"

// ---- lines and draws

lCoef palmLine(double x1, double y1, double x2, double y2)
{
    if (x2 - x1 == 0.0)
        return lCoef{0.0, y1, 0.0, y2 - y1};
    return clVal(x1, y1, x2, y2);
}

void seedPalm(int32_t seed)
{
    // The cast keeps the low 16 bits as a signed value: 65535 is stored as -1, and 65536 wraps to
    // 0 and is stored as 1.
    const int32_t s = int16_t(uint16_t(uint32_t(seed) & 0xFFFFu));
    randSeedG = s != 0 ? s : 1;
}

double drawPalmR() { return RandomG() / 32768.0; }

// The magnitude folds both signs together, so draws of 16384 and -16384 give the same percent. A
// draw of 0 gives 1 and -32768 gives 100.
int16_t drawPalmPercent() { return roundT16(1.0 + std::fabs(RandomG() / 32768.0) * 99.0); }

int16_t drawPalmSeed()
{
    const int16_t r = RandomG();
    return r != 0 ? r : int16_t(1);
}

// The order matters when lo exceeds hi: with lo 4 and hi 3, a value of 5 gives 3 but a value of 2
// gives 4.
double clampHiLo(double v, double lo, double hi)
{
    if (v > hi)
        return hi;
    if (v < lo)
        return lo;
    return v;
}

// ---- width profiles

namespace {

// Cubic between stations c - 1 and c: w holds the radii there and wtv the slopes, scaled to the
// section. At t = 0.5 the radii weigh 0.5 each and the slopes 0.125 and -0.125.
double hermite(const double* w, const double* wtv, const lCoef* wrn, int16_t c, double Ls)
{
    // wrn[c] maps the height to 0..1 within section c. The clamp holds a height outside the
    // section at the nearer station's radius instead of letting the cubic run away.
    double t = wrn[c].a * Ls + wrn[c].b;
    if (t > 1.0)
        t = 1.0;
    else if (t < 0.0)
        t = 0.0;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * w[c - 1] + (3 * t2 - 2 * t3) * w[c] + (t3 - 2 * t2 + t) * wtv[c - 1] +
           (t3 - t2) * wtv[c];
}

// The section counters stay within 1..5 whatever a caller left in them.
int16_t section(int16_t c) { return c < 1 ? int16_t(1) : c > 5 ? int16_t(5) : c; }

}  // namespace

double getPTRw(double Ls)
{
    PTRwrc = section(PTRwrc);
    return hermite(PTRw, PTRwtv, PTRwrn, PTRwrc, Ls);
}

double getPTRw2(double Ls)
{
    PTRwrc = section(PTRwrc);
    // The counter moves forward only, so a walk that starts lower must reset it first. A height
    // equal to a boundary stays in the lower section.
    while (Ls > PTRwr[PTRwrc] && PTRwrc < 5)
        ++PTRwrc;
    return hermite(PTRw, PTRwtv, PTRwrn, PTRwrc, Ls);
}

double getCSw(double Ls)
{
    PCSwrc = section(PCSwrc);
    return hermite(PCSw, PCSwtv, PCSwrn, PCSwrc, Ls);
}

double getCSw2(double Ls)
{
    PCSwrc = section(PCSwrc);
    while (Ls > PCSwr[PCSwrc] && PCSwrc < 5)
        ++PCSwrc;
    return hermite(PCSw, PCSwtv, PCSwrn, PCSwrc, Ls);
}

// ---- lean

double getAsPTR(const lCoef* Ac, const double* H, double Hc, int16_t* Nc)
{
    // From the height PTRh up the counter no longer moves, so the top keeps the region the walk is
    // already in.
    while (Hc >= H[*Nc] && Hc < PTRh && *Nc < 3)
        ++*Nc;
    return Ac[*Nc].a * Hc + Ac[*Nc].b;
}

double getAsPTR2(const lCoef* Ac, const double* H, double Hc, int16_t* Nc, double* Alpha, double* Tg)
{
    double A = getAsPTR(Ac, H, Hc, Nc);
    if (A > -1.0 && A < 1.0) {
        // Where the lean is about to cross zero, its sign is taken from just above. With slope 0.3
        // and A = -0.00001 the next value is +0.00002, so A becomes +0.00001 and the fold does not
        // turn the ring for a lean that is ending.
        const double A2 = Ac[*Nc].a * (Hc + 0.0001) + Ac[*Nc].b;
        if ((A2 > 0 && A < 0) || (A2 < 0 && A > 0))
            A = -A;
    }
    return foldInclination(A, Tg, Alpha);
}

// ---- frond laws

double getAsPST(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc)
{
    // The single line PSTdlc replaces the curving regions here, and the region counter is left
    // untouched.
    if (PSTisdl == 1) {
        const double A = PSTdlc.a * Hc + PSTdlc.b;
        return A > 180 ? 180 : A;
    }
    // Three curving regions: the counter never reads past the third.
    while (Hc >= H[*Nc] && Hc < L && *Nc < 3)
        ++*Nc;
    const double A = Ac[*Nc].a * Hc + Ac[*Nc].b;
    return (PSTc180 == 1 && A > 180) ? 180 : A;
}

double getAsPST2(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc, double* Alpha, double* Tg)
{
    double A = getAsPST(Ac, L, H, Hc, Nc);
    *Alpha = 0;
    // A negative inclination passes through unchanged, unlike in foldInclination.
    if (A > 180) {
        A = 360 - A;
        *Tg += 180;
        *Alpha = 180;
    }
    return A;
}

double foldInclination(double A, double* Tg, double* Alpha)
{
    *Alpha = 0.0;
    if (A < 0) {
        A = -A;
        // Below -180 the two half turns cancel, so the azimuth stays: -200 gives 160 unturned,
        // while -30 gives 30 turned by 180.
        if (A > 180) {
            A = 360 - A;
        } else {
            *Tg += 180;
            *Alpha = 180;
        }
    } else if (A > 180) {
        A = 360 - A;
        *Tg += 180;
        *Alpha = 180;
    }
    return A;
}

double getTsPST(double T, lCoef Tc, double Hc)
{
    if (PSTtwc2 == 0 || PPP[125].ccv == 100)
        return T;
    // The line takes over only beyond PSTtwr[1]; up to there the frond keeps the direction T it
    // came with.
    return Hc > PSTtwr[1] ? yVal(&Tc, Hc) : T;
}

double getAsPSTb(lCoef Ac, double Hc) { return yVal(&Ac, Hc); }

double getSTw2(double Ls)
{
    // A quarter sine from PSTw0 at -PSTbl to PSTw1 at PSTw1r, level where it meets the constant
    // width. Halfway, 0.293 of the difference is still left.
    if (Ls < PSTw1r)
        return PSTw1 + (PSTw0 - PSTw1) * (1 - std::sin(90 * (Ls + PSTbl) / (PSTw1r + PSTbl) * euler));
    return PSTw1;
}

// ---- rachis nodes

PStemPR* PStemAt(int32_t n)
{
    if (n < 0)
        return nullptr;
    if (n >= PStemCap) {
        // Capacity doubles until it exceeds n, as index n itself must fit: from 506, node 1100
        // needs 2024.
        int32_t cap = PStemCap > 0 ? PStemCap : 506;
        while (cap <= n)
            cap *= 2;
        auto* grown = static_cast<PStemPR*>(std::realloc(PStem, sizeof(PStemPR) * size_t(cap)));
        // A failed realloc leaves the old block in place, so PStem and PStemCap still describe it.
        if (grown == nullptr) {
            // Out of memory: the drawing stops as a click stops it.
            WalkAllocFailed = 1;
            JumpToEventLoop = 1;
            return nullptr;
        }
        // realloc does not clear the added part; zeroing it makes nodes not yet written read as 0.
        std::memset(grown + PStemCap, 0, sizeof(PStemPR) * size_t(cap - PStemCap));
        PStem = grown;
        PStemCap = cap;
    }
    return &PStem[n];
}

void resetPStem()
{
    std::free(PStem);
    PStem = nullptr;
    PStemCap = 0;
}

void getPc(double Hc, int32_t Ncc1, int32_t Ncc2, point4* Pc, double HCut, int* isCut)
{
    if (Hc >= HCut) {
        *isCut = 1;
        return;
    }
    *isCut = 0;
    const PStemPR* n1 = PStemAt(Ncc1);
    const PStemPR* n2 = PStemAt(Ncc2);
    if (n1 == nullptr || n2 == nullptr)
        return;
    const double dH = n2->H - n1->H;
    if (dH == 0.0) {
        *Pc = point4{n1->P.x, n1->P.y, n1->P.z, 1.0};
        return;
    }
    // Share of the way from the first node to the second: nodes at 10 and 14 with Hc 11 give 0.25.
    // It is not clamped, so a position outside the pair extends their line.
    const double K = (Hc - n1->H) / dH;
    *Pc = point4{n1->P.x + K * (n2->P.x - n1->P.x), n1->P.y + K * (n2->P.y - n1->P.y),
                 n1->P.z + K * (n2->P.z - n1->P.z), 1.0};
}
