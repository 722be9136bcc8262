// Generator laws: first-branch positions, lengths, spacings and pruning with
// their exact RandomG draws, the trunk width profile and cap, leaf twist, the
// behind-the-parent decision and the angle laws. The working values they read
// are set by each kind's parameter derivation; the walks that call them live
// with the generators.
//
// Index: draws | lengths, spacing, pruning | trunk width and leaf twist |
//        behind the parent | angle laws
#include "machinery/Laws.h"

#include <cassert>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/LawsState.h"

namespace {

double raiseTo(double v, double floor)
{
    return v < floor ? floor : v;
}

bool validLevel(int16_t d)
{
    return d >= 0 && d <= 3;
}

}  // namespace

// ---- draws

double drawR(int32_t* saveR1)
{
    const int16_t draw = RandomG();
    if (saveR1)
        *saveR1 = draw;
    return draw / 32768.0;
}

int pruneDraw(int16_t pf, int32_t* saveR1)
{
    // |r| is taken on the double, so a draw of -32768 gives n = 100, never a
    // wrapped negative.
    const double r = drawR(saveR1);
    const int16_t n = roundT16(std::fabs(r) * 99.0 + 1.0);
    return n <= pf ? 1 : 0;
}

// ---- lengths, spacing, pruning

double firstSbrB(int16_t d, double L)
{
    assert(validLevel(d));
    return raiseTo(BBRs[d] * L / 100.0, minBrS);
}

double firstSbrC(int16_t d, double L, double Lmax)
{
    assert(validLevel(d));
    double t = BBRs[d] * Lmax / 100.0;
    if (d > 1)
        t = raiseTo(t, BBRd[d]);
    // The start keeps its distance from the tip of the longest sibling.
    t = L - (Lmax - t);
    return raiseTo(t, d <= 1 ? BBGmnlA : BBRd[d]);
}

lCoef getLbrc(double Lp, double Sp1, int16_t d)
{
    assert(validLevel(d));
    const bool shrinks = BBRlc[d] <= 0.0;
    double Ls, Le;
    if (shrinks) {
        Ls = BBRl[d] * Lp;
        Le = Ls * (1.0 + BBRlc[d]);
    } else {
        Le = BBRl[d] * Lp;
        Ls = Le * (1.0 - BBRlc[d]);
    }
    Ls = raiseTo(Ls, BBRmnl);
    Le = raiseTo(Le, BBRmnl);
    if (Lp - Sp1 >= BBRmnlA)
        return clVal(0.0, Ls, Lp, Le);
    return shrinks ? clVal(0.0, Le, Lp, Le) : clVal(0.0, Ls, Lp, Ls);
}

lCoef getLbrcC(double Lp, double Sp1, int16_t d)
{
    assert(validLevel(d));
    const bool shrinks = BBRlc[d] <= 0.0;
    double Ls, Le;
    if (shrinks) {
        Ls = BBRl[d] * (Lp - Sp1);
        Le = raiseTo(Ls * (1.0 + BBRlc[d]), BBRmnl);
    } else {
        Le = BBRl[d] * (Lp - Sp1);
        Ls = Le * (1.0 - BBRlc[d]);
        Ls = raiseTo(Ls, BBRmnl);
        Le = raiseTo(Le, BBRmnl);
    }
    if (Lp - Sp1 >= BBRmnlA)
        return clVal(Sp1, Ls, Lp, Le);
    return shrinks ? clVal(Sp1, Le, Lp, Le) : clVal(Sp1, Ls, Lp, Ls);
}

void getBRlengthB(int* isPruned, double* L, int* minBranch, int16_t d, double Hc, lCoef Lc,
                  double rL, int32_t* saveR1)
{
    assert(validLevel(d));
    double l = Hc * Lc.a + Lc.b;
    *minBranch = 0;
    if (l < BBRmnl) {
        l = BBRmnl;
        *minBranch = 1;
    }
    const double r = drawR(saveR1);
    *L = l + r * l * rL;
    *isPruned = pruneDraw(BBRpf[d], saveR1);
}

void getBRlengthC(double* L, int* minBranch, double Hc, lCoef Lc, double rL, int32_t* saveR1)
{
    double l = Hc * Lc.a + Lc.b;
    *minBranch = 0;
    if (l < BBRmnl + 0.005) {
        l = BBRmnl;
        *minBranch = 1;
    }
    const double r = drawR(saveR1);
    *L = l + r * l * rL;
}

int isPrunedF(int16_t pf, int last, int32_t* saveR1)
{
    // The last element of a row is kept, without a draw, unless pruning is total.
    if (last != 0 && pf != 100)
        return 0;
    return pruneDraw(pf, saveR1);
}

// Twig length with its random share; a zero twig length stays as drawn.
static void twigLength(int16_t pf, int* isPruned, double* L, int32_t* saveR1)
{
    const double r = drawR(saveR1);
    double l = BTWl + r * BTWl * BTWrl;
    if (BTWl > 0.0)
        l = raiseTo(l, BTWmnl);
    *L = l;
    *isPruned = pruneDraw(pf, saveR1);
}

void getTWlengthB(int* isPruned, double* L, int32_t* saveR1)
{
    twigLength(BTWpf, isPruned, L, saveR1);
}

void getTWlengthC(int16_t pf, int* isPruned, double* L, int32_t* saveR1)
{
    twigLength(pf, isPruned, L, saveR1);
}

void getSTlengthB(int* isPruned, double* L, int32_t* saveR1)
{
    const double r = drawR(saveR1);
    *L = raiseTo(BSTl + r * BSTl * BSTrl, BSTmnl);
    *isPruned = pruneDraw(BLFpf, saveR1);
}

double getSbr(double Sp, double rS)
{
    const double r = drawR(nullptr);
    return raiseTo(Sp + r * Sp * rS, minBrS);
}

double getBGlengthB(int* isPruned, int last, int* minBough, double Hc, lCoef LBc, lCoef LTc,
                    int32_t* saveR1)
{
    const lCoef& line = (BCrC > BBTh && Hc <= BCrC) ? LBc : LTc;
    double L = Hc * line.a + line.b;
    *minBough = 0;
    if (L < BBGmnl) {
        L = BBGmnl;
        *minBough = 1;
    }
    const double r = drawR(saveR1);
    L = L + r * L * 0.05;
    *isPruned = last == 0 ? pruneDraw(BBGpf, saveR1) : 0;
    return L;
}

double HornY(double a, double b, double c, double x)
{
    if (x == 0.0)
        return BBGl;
    const double D = XexpN(c, a) - XexpN(x, a);
    return D > 0.0 ? XexpN(D, 1.0 / a) / b : 0.0;
}

// The conifer crown profile at height Hc. Below the crown bottom no length is
// defined; the bottom's own length, the nearest defined one, stands for it.
static double coniferProfile(double Hc)
{
    if (BBTh == BTRh)
        return BBGl;
    if (Hc < BBTh)
        Hc = BBTh;
    // With the crown centre at the top there is no upper horn: a climb that
    // ends an ulp past the top still stands at the widest point.
    if (Hc >= BCrC)
        return BCrC < BTRh ? HornY(HornAt, HornBt, HornCt, Hc - BCrC) : BBGl;
    return HornY(HornAb, HornBb, HornCb, BCrC - Hc);
}

double getBGlengthC(int last, int* minBough, double Hc, int32_t* saveR1)
{
    double L = coniferProfile(Hc);
    // The conifer law draws before the minimum, the broadleaf law after it.
    const double r = drawR(saveR1);
    L = L + r * L * 0.05;
    *minBough = 0;
    if (last == 1) {
        if (L < BBGmnl) {
            *minBough = 1;
            return CBGll * BBGmnl;
        }
        return CBGll * L;
    }
    if (L < BBGmnl) {
        *minBough = 1;
        return BBGmnl;
    }
    return L;
}

double getBGlengthC2(double Hc)
{
    const double L = coniferProfile(Hc);
    return L < BBGmnl ? CBGll * BBGmnl : CBGll * L;
}

double getStr(double S1, double rS, int32_t* saveR1)
{
    const double r = drawR(saveR1);
    return S1 + r * S1 * rS;
}

double getStrC(double Sp, double minSp, double Hc, double L, double rS, int32_t* saveR1)
{
    // From the crown centre up the spacing shrinks with the bough length; with
    // no bough length to scale by, the unscaled spacing is kept.
    double t = Sp;
    if (Hc >= BCrC && BBGl != 0.0)
        t = Sp / BBGl * L;
    const double r = drawR(saveR1);
    return raiseTo(t + r * t * rS, minSp);
}

// ---- trunk width and leaf twist

double getBTRw(double Hc)
{
    // The cursor stays in 1..5; a cursor never set still names a region.
    const int c = BTRwrc < 1 ? 1 : (BTRwrc > 5 ? 5 : BTRwrc);
    double t = yVal(&BTRwrn[c], Hc);
    if (t < 0.0)
        t = 0.0;
    else if (t > 1.0)
        t = 1.0;
    const double t2 = t * t, t3 = t2 * t;
    // Cubic Hermite; the tangents enter unscaled by the region's height.
    return (2.0 * t3 - 3.0 * t2 + 1.0) * BTRw[c - 1] + (3.0 * t2 - 2.0 * t3) * BTRw[c] +
           (t3 - 2.0 * t2 + t) * BTRwtv[c - 1] + (t3 - t2) * BTRwtv[c];
}

double getBTRw2(double Hc)
{
    if (BTRwrc < 1)
        BTRwrc = 1;
    // A height exactly on a control height stays in the lower region.
    while (BTRwrc < 5 && Hc > BTRwr[BTRwrc])
        ++BTRwrc;
    return getBTRw(Hc);
}

double getBTRcapw(double Hs, double He, double Hc, double Ws)
{
    if (Hc == Hs)
        return Ws;
    if (Hc == He)
        return 0.0;
    // Beyond the circle's reach the cap has closed: no negative root.
    const double q = Ws * Ws - (Hc - Hs) * (Hc - Hs);
    return q > 0.0 ? std::sqrt(q) : 0.0;
}

// Roll of the direction (Appg, Tppg) in the frame of (Apg, Tpg); `flat` is
// the result when the direction lies in the frame's x-z plane.
static double twistAngle(double Appg, double Tppg, double Apg, double Tpg, double twcopv,
                         double flat)
{
    if (Apg == Appg && Tpg == Tppg)
        return -twcopv;
    point4 V{0.0, 0.0, 1.0, 1.0};
    rotY(V, &V, -Appg);
    rotZ(V, &V, -Tppg);
    rotZ(V, &V, Tpg);
    rotY(V, &V, Apg);
    if (std::fabs(V.y) < 0.001)
        return flat;
    return atanDegOf(V.x / V.y);
}

double getLFtwx(double Appg, double Tppg, double Apg, double Tpg, double twcopv)
{
    return twistAngle(Appg, Tppg, Apg, Tpg, twcopv, 0.0);
}

double getLFtwxP(double Appg, double Tppg, double Apg, double Tpg, double twcopv)
{
    return twistAngle(Appg, Tppg, Apg, Tpg, twcopv, 90.0);
}

lCoef getLFtw2c(double Appg, double Tppg, double Apg, double Apg1, double Tpg, double tw2)
{
    const double As = getLFtwx(Appg, Tppg, Apg, Tpg, 0.0) - tw2;
    if (Apg1 == Apg || Apg > 90.0)
        return clVal(Apg, As, 180.0, As);
    return clVal(Apg, As, 180.0, -tw2);
}

// ---- behind the parent
//
// Relative azimuths put the eye at 270. Q is the parent's quadrant (1..4),
// H "the child lies in the half-turn after its parent", U "the eye sees the
// parent's upper side". Table rows Q1..Q4, columns H and not H, for U true;
// U false inverts the entry.

namespace {

int quadrant(double Tpg2)
{
    if (Tpg2 < 90.0)
        return 1;
    if (Tpg2 < 180.0)
        return 2;
    if (Tpg2 < 270.0)
        return 3;
    return 4;
}

bool halfTurnAfter(int q, double Tpg2, double Tg)
{
    if (q <= 2)
        return Tpg2 < Tg && Tg < Tpg2 + 180.0;
    return Tg > Tpg2 || Tg < Tpg2 - 180.0;
}

bool seesUpperSide(int q, double Apg2)
{
    if (q <= 2)
        return Elevation >= 0;
    return Elevation > 90.0 - std::fabs(Apg2);
}

// Steps 1 and 2, shared by both decisions; false when neither applies.
bool commonCases(int* BehindParent, double Apg2, double Tpg2, double Ag, double Tg)
{
    if (Apg2 == 0.0) {
        *BehindParent = Tg < 180.0 ? 1 : 0;
        return true;
    }
    if (Tg == Tpg2) {
        const bool S = std::fabs(Ag) > std::fabs(Apg2);
        const bool U = seesUpperSide(quadrant(Tpg2), Apg2);
        *BehindParent = S == U ? 1 : 0;
        return true;
    }
    return false;
}

// Entry for U true: H in Q1 and Q3 is behind, in Q2 and Q4 in front.
int tableEntry(int q, bool H, bool U)
{
    const bool oddQuadrant = (q == 1 || q == 3);
    const bool behind = (H == oddQuadrant);
    return (behind == U) ? 1 : 0;
}

}  // namespace

void whichBranch(int* BehindParent, double Apg2, double Tpg2, double Ag, double Tg)
{
    if (commonCases(BehindParent, Apg2, Tpg2, Ag, Tg))
        return;
    const int q = quadrant(Tpg2);
    *BehindParent = tableEntry(q, halfTurnAfter(q, Tpg2, Tg), seesUpperSide(q, Apg2));
}

void whichBranchP(int* BehindParent, double Apg2, double Tpg2, double Ag, double Tg)
{
    if (commonCases(BehindParent, Apg2, Tpg2, Ag, Tg))
        return;
    // The palm table is the general one with U fixed by the quadrant.
    const int q = quadrant(Tpg2);
    *BehindParent = tableEntry(q, halfTurnAfter(q, Tpg2, Tg), q <= 2);
}

// ---- angle laws

int16_t Signum(double N)
{
    return N >= 0.0 ? 1 : -1;
}

double getAs(int LastBG, double Apg, double Cf, lCoef Apc1, lCoef Apc2, double Hc, double Htpc)
{
    if (TreeType == 2 && Apg == 0.0)
        return 0.0;
    double t = yVal(&Apc1, Hc);
    if (LastBG != 0 && TBGlock == 1) {
        // The tied top bough follows its line unlimited up to Htpc.
        if (Hc <= Htpc)
            return t;
        t = yVal(&Apc2, Hc);
    }
    if (Cf > 0.0) {
        if ((Apg >= 0.0 && t < 0.0) || (Apg <= 0.0 && t > 0.0))
            t = 0.0;
    } else if (Cf < 0.0) {
        if (Apg >= 0.0 && t > 180.0)
            t = 180.0;
        if (Apg <= 0.0 && t < -180.0)
            t = -180.0;
    } else if (Hc > Htpc) {
        t = Apg;
    }
    return t;
}

double getAsTR(double Apg, const lCoef* Apc1, double Hc)
{
    const double t = yVal(Apc1, Hc);
    if (Apg >= 0.0 && t > 180.0)
        return 180.0;
    if (Apg <= 0.0 && t < -180.0)
        return -180.0;
    return t;
}

double getAsND(double Apg, double Ag2, double Apge, double Cf, lCoef Apc1, double Hc)
{
    double t = yVal(&Apc1, Hc);
    const double Ad = std::fabs(Ag2 - t);
    const double M = BCmaxCurve;
    if (Cf > 0.0) {
        if (Apg > 0.0 && Ad > M)
            t = Ag2 - M;
        else if (Apg < 0.0 && Ad > M)
            t = Ag2 + M;
        if (Apg >= 0.0) {
            t = raiseTo(t, Apge);
            if (t < 0.0)
                t = 0.0;
        } else {
            if (t > Apge)
                t = Apge;
            if (t > 0.0)
                t = 0.0;
        }
    } else if (Cf < 0.0) {
        if (Apg >= 0.0 && Ad > M)
            t = Ag2 + M;
        else if (Apg <= 0.0 && Ad > M)
            t = Ag2 - M;
        if (Apg >= 0.0) {
            if (t > Apge)
                t = Apge;
            if (t > 180.0)
                t = 180.0;
        } else {
            t = raiseTo(t, Apge);
            t = raiseTo(t, -180.0);
        }
    }
    return t;
}

double getAsST(double Apg, double Ag2, lCoef Apc, double Hc)
{
    double t = yVal(&Apc, Hc);
    const double Ad = std::fabs(Ag2 - t);
    const double M = BCmaxCurve;
    if (BSTcf < 0.0) {
        if (Apg >= 0.0 && Ad > M)
            t = Ag2 + M;
        else if (Apg <= 0.0 && Ad > M)
            t = Ag2 - M;
        if (Apg > 0.0 && t > 180.0)
            t = 180.0;
        if (Apg < 0.0 && t < -180.0)
            t = -180.0;
        return t;
    }
    if (Apg > 0.0 && Ad > M)
        t = Ag2 - M;
    if (Apg < 0.0 && Ad > M)
        t = Ag2 + M;
    if ((Apg > 0.0 && t < 0.0) || (Apg < 0.0 && t > 0.0))
        t = 0.0;
    return t;
}

// Whole turns in T, truncated towards zero (the 16-bit count of turns; past
// that range the exact count keeps the remainder within one turn).
static double turnCount(double T)
{
    const double k = std::trunc(T / 360.0);
    return k == k ? k : 0.0;
}

double checkTdual(double Tg2, double Tg3)
{
    const double k2 = turnCount(Tg2), t2 = Tg2 - 360.0 * k2;
    const double k3 = turnCount(Tg3), t3 = Tg3 - 360.0 * k3;
    double D = std::fabs(t3 - t2);
    // Remainders of opposite sign can lie up to two turns apart; past one and
    // a half turns fold once, or the result would take the long way round.
    if (D > 540.0)
        D -= 360.0;
    if (D > 180.0) {
        D = 360.0 - D;
        return t2 <= t3 ? Tg2 - D : Tg2 + D;
    }
    return Tg3 + 360.0 * (k2 - k3);
}

lCoef getAbrc(double Lp, double Sp1, int16_t d)
{
    assert(validLevel(d));
    const double As = BBRa[d];
    const double Ae = raiseTo(As - BBRac[d] * As, BBRmna);
    if (Lp - Sp1 >= BBRmnlA)
        return clVal(Sp1, As, Lp, Ae);
    return clVal(Sp1, Ae, Lp, Ae);
}

lCoef getAbgc()
{
    if (BBGac == 0.0 || BBGacs == 100)
        return clVal(BBTh, BBGa, BTRh, BBGa);
    const double Ae = BBGa - BBGac * BBGa / 100.0;
    const double H1 = BBTh + (BTRh - BBTh) * BBGacs / 100.0;
    return clVal(H1, BBGa, BTRh, Ae);
}

double getAbg(lCoef Ac, double Hc)
{
    double A = Hc * Ac.a + Ac.b;
    const double r = drawR(nullptr);
    A = A + r * A * 0.05;
    const double As = BBGa;
    const double Ae = raiseTo(BBGa - BBGac * BBGa / 100.0, 5.0);
    if (A > As)
        A = As;
    else if (A < Ae)
        A = Ae;
    return A;
}
