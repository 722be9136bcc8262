// Frond derivation and the line-mode frond walk. getParameters1 derives one
// frond from the palm-wide frond values and where it sits on the crown;
// drawStem2P walks its centre line and places its leaflets (a fan at the
// petiole's end, or pairs along the recorded rachis). The curve walker below
// serves the frond and the leaflet centre lines alike.
#include "palm/PalmFronds.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/EnvelopeState.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "palm/PalmLaws.h"
#include "palm/PalmLeaflets.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

// Returns an integer, so a percentage keeps its fraction only where a double joins in, as in
// P(128) * Lp / 100. Inside CurveWalk the member P hides this function.
int16_t P(int n) { return PPP[n].ccv; }

// Positions along a curve are running sums of doubles, so a region end counts as reached within
// this distance instead of on exact equality.
constexpr double kReached = 1e-5;

// ---- derivation steps

void stemBase(double Hcs, double Ap)
{
    PSTbsg = PSTmnbsg;
    // The base grows with the inclination, one PSTmnbsg for every 5 degrees, and is never shorter
    // than one: Ap = 60 gives 12 * PSTmnbsg, Ap = 2 gives just PSTmnbsg.
    PSTbl = std::fabs(Ap) / 5 * PSTmnbsg;
    if (PSTbl < PSTmnbsg)
        PSTbl = PSTmnbsg;
    // Two limits compete for the base's starting angle: As follows the frond's own inclination, Ae
    // its height. Below PSTbach1 only As counts, above PSTbach2 Ae is 0, and the smaller one wins.
    const double As = Ap > 90 ? 60.0 : yVal(&PSTbac1, Ap);
    double Ae = 0;
    if (Hcs < PSTbach1)
        Ae = As;
    else if (Hcs <= PSTbach2)
        Ae = yVal(&PSTbac2, Hcs);
    PSTba = roundT16(std::min(As, Ae));
    // Base positions are negative and end at 0 where the frond starts, so the inclination runs
    // from PSTba at -PSTbl to Ap at 0 and joins the frond without a kink.
    PSTbac = palmLine(-PSTbl, PSTba, 0, Ap);
}

// Sets the bounds of the three curving regions so that 0 <= PSTcr[1] <= PSTcr[2] <= PSTcr[3] = Lp.
// Equal neighbours mean an empty region, which later code recognises by exact equality; hence the
// snapping below.
void curvingRegions(double Lp)
{
    PSTcr[0] = 0;
    PSTcr[1] = P(128) * Lp / 100;
    PSTcr[2] = P(129) * Lp / 100;
    PSTcr[3] = Lp;
    // Scaled by the undisturbed PSTcr[2], whereas the second bound's shift below uses the first
    // bound after its own shift and clamp. Swapping the two draws would change every frond's
    // shape.
    PSTcr[1] += drawPalmR() * PSTcr[2] * PSTrcfr;
    if (PSTcr[1] > PSTcr[2])
        PSTcr[1] = PSTcr[2];
    else if (PSTcr[1] < 0)
        PSTcr[1] = 0;
    PSTcr[2] += drawPalmR() * (PSTcr[3] - PSTcr[1]) * PSTrcfr;
    if (PSTcr[2] > PSTcr[3])
        PSTcr[2] = PSTcr[3];
    else if (PSTcr[2] < PSTcr[1])
        PSTcr[2] = PSTcr[1];
    // Regions shorter than 0.1 are folded into a neighbour by making the bounds exactly equal.
    if (PSTcr[1] < 0.1)
        PSTcr[1] = 0;
    if (PSTcr[2] - PSTcr[1] < 0.1)
        PSTcr[2] = PSTcr[1];
    // A short last region joins the middle one, which may then be too short itself and is tested
    // again. With Lp = 0.05 the bounds end as 0, 0.05, 0.05, 0.05, so region 1 carries the whole
    // frond.
    if (PSTcr[3] - PSTcr[2] < 0.1) {
        PSTcr[2] = PSTcr[3];
        if (PSTcr[2] - PSTcr[1] < 0.1)
            PSTcr[1] = PSTcr[2];
    }
}

// Needs the final PSTcr values. A first taper stretch shorter than PTRmnsg is dropped, and PSTw1
// becomes PSTw0 so that the width does not jump at the start. Otherwise an end close to a region
// bound moves exactly onto it.
void taperEnd()
{
    if (PSTw1r < PTRmnsg) {
        PSTw1r = 0;
        PSTw1 = PSTw0;
        return;
    }
    for (int k = 1; k <= 3; ++k)
        if (std::fabs(PSTw1r - PSTcr[k]) < PTRmnsg) {
            PSTw1r = PSTcr[k];
            return;
        }
}

// Builds the inclination at each region bound by adding a bend to the previous bound's angle, then
// turns each region into a line and a step length. The draw is skipped for empty regions, so their
// number affects later draws from the same seed.
void curvingAngles(double Hcs, double Apg)
{
    const double h = std::max(Hcs, PSTccs);
    const bool top = P(145) == 100;
    double A[4];
    A[0] = Apg;
    for (int k = 1; k <= 3; ++k) {
        // An empty region cannot turn the frond; it passes its starting angle on to the next
        // region.
        if (PSTcr[k] == PSTcr[k - 1]) {
            A[k] = A[k - 1];
            continue;
        }
        const double base = A[k - 1] + (top ? double(P(130 + k)) : yVal(&PSTcc[k], h));
        // The random part may not bend the frond back: a result below the region's starting angle
        // is raised to it, and one above 240 becomes 240.
        double a = base + drawPalmR() * PSTrcfc;
        if (a > 240)
            a = 240;
        else if (a < A[k - 1])
            a = A[k - 1];
        A[k] = a;
    }
    for (int k = 1; k <= 3; ++k) {
        PSTc[k] = palmLine(PSTcr[k - 1], A[k - 1], PSTcr[k], A[k]);
        const double turn = A[k] - A[k - 1];
        // Length per degree times PSTsg, so each step turns the curve by PSTsg: a region 1.5 long
        // turning 30 degrees with PSTsg = 5 gets steps of 0.25. A straight region gets a step at
        // least as long as itself and is walked in one piece.
        PSTcsg[k] = turn != 0 ? (PSTcr[k] - PSTcr[k - 1]) / turn * PSTsg : PSTcr[k];
    }
}

// Only ever lowers the steps, so the limits from the horizontal curve and from the taper can be
// applied one after the other and the smallest wins.
void limitSteps(double limit)
{
    for (int k = 1; k <= 3; ++k)
        if (PSTcsg[k] > limit)
            PSTcsg[k] = limit;
}

void horizontalCurving(double Lp, double Tpg, lCoef* Tpc)
{
    PSTtwr[1] = P(125) * Lp / 100;
    PSTtwr[2] = Lp;
    const double T1 = Tpg;
    double T2 = Tpg;
    // The azimuth stays at Tpg up to PSTtwr[1] and changes linearly from there to the tip. PSTrtwA
    // = 1 makes the change a random share of PSTtwc2; at P(125) = 100 there is no change.
    if (P(125) != 100)
        T2 = PSTrtwA != 1 ? Tpg + PSTtwc2 : Tpg + drawPalmR() * PSTtwc2;
    double D = T2 - T1;
    double limit = Lp;
    if (D != 0) {
        if (D < PSTsg)
            D = PSTsg;
        limit = std::fabs(Lp / D * PSTsg);
    }
    limitSteps(limit);
    *Tpc = palmLine(PSTtwr[1], T1, PSTtwr[2], T2);
}

// Colour set, ramp bounds and the base and tip colours of a frond or of its
// leaflets: set 0 below the spread height, else set 1.
struct ColourChoice {
    int16_t set, first, last, C1, C2;
};

ColourChoice chooseColour(bool set0, const int16_t* pc, const int16_t* lcnA, const lCoef* lcnc, double h)
{
    const int s = set0 ? 0 : 1;
    ColourChoice c{int16_t(s), int16_t(s == 0 ? 175 : 95), int16_t(s == 0 ? 254 : 174), pc[s], pc[s]};
    // Without a ramp both ends keep the set's single colour. With one, the colour runs from the
    // set's first entry to an end colour that depends on h, or to the set's own colour when P(145)
    // is 100.
    if (lcnA[s] == 1) {
        c.C1 = c.first;
        c.C2 = P(145) == 100 ? pc[s] : roundT16(h * lcnc[s].a + lcnc[s].b);
    }
    return c;
}

void palmateLeaflets(double Apg)
{
    // Leaflet 1 stands at +PLFa and leaflet PLFdpa at -PLFa. PLFa12 is half the angle between
    // neighbours, at least 1: PLFa = 90 with 19 leaflets gives 10 degrees between them and PLFa12
    // = 5.
    PLFac[2] = palmLine(1, PLFa, PLFdpa, -PLFa);
    int16_t a12 = int16_t(std::fabs(yVal(&PLFac[2], 1) - yVal(&PLFac[2], 2)) / 2);
    PLFa12 = a12 < 1 ? int16_t(1) : a12;
    if (PLFtw < 90) {
        // The random part moves the value only toward 90, by at most the share PLFrtw * |draw| of
        // the remaining distance.
        const double twx = PLFtw + (90 - PLFtw) * PLFrtw * std::fabs(drawPalmR());
        PLFtwcmr1 = palmLine(PLFa, twx, 0, 90);
    } else if (PLFtw > 90) {
        const double twx = PLFtw - (PLFtw - 90) * PLFrtw * std::fabs(drawPalmR());
        // Above 90 the fan gets two lines that meet at half the outer angle. For twx = 130 the
        // values are 70 at PLFa, 130 at PLFa / 2 and 80 at the middle.
        const double tw1 = 90 - (twx - 90) * 0.5, tw2 = 90 - (twx - 90) * 0.25;
        PLFtwcmr1 = palmLine(PLFa, tw1, PLFa / 2.0, twx);
        PLFtwcmr2 = palmLine(PLFa / 2.0, twx, 0, tw2);
    }
    const int16_t p = drawPalmPercent();
    PLFtwcopv = 0;
    // PLFatwcop is the percentage of fronds that get this value at all. For fronds inclined 90
    // degrees or more it is held to 20.
    if (p <= PLFatwcop)
        PLFtwcopv = (Apg >= 90 && P(208) > 20) ? int16_t(20) : P(208);
    PLFtwcopv = int16_t(PLFtwcopv - std::fabs(drawPalmR()) * PLFtwcopv * PLFrtwcop);
}

void pinnateLeaflets(double Lp, double Apg)
{
    // Three positions along the rachis: the petiole's end, an intermediate point and the tip. Lp =
    // 4, PLFpl = 1 and P(188) = 50 put the middle one at 2.5. The two PLFlrn lines measure the
    // distance from it, 0 there and 100 at either end.
    PLFlr[1] = PLFpl;
    PLFlr[2] = (Lp - PLFpl) * P(188) / 100 + PLFpl;
    PLFlr[3] = Lp;
    PLFlrn[2] = palmLine(PLFlr[2], 0, PLFlr[1], 100);
    PLFlrn[3] = palmLine(PLFlr[2], 0, PLFlr[3], 100);
    // When the middle position coincides with an end, that side has no length to change over and
    // takes the full PLFl.
    PLFlc[1] = PLFlr[1] == PLFlr[2] ? PLFl : (PPP[190].cmx - P(190)) * PLFl / 100;
    PLFlc[2] = PLFl;
    PLFlc[3] = PLFlr[2] == PLFlr[3] ? PLFl : (PPP[192].cmx - P(192)) * PLFl / 100;
    PLFar[1] = (Lp - PLFpl) * P(197) / 100 + PLFpl;
    PLFar[2] = Lp;
    // The leaflet angle is PLFa up to PLFar[1] and then falls by P(199) percent toward the tip:
    // PLFa = 60 with 25 percent ends at 45.
    const double Ae = PLFar[1] == Lp ? double(PLFa) : PLFa - P(199) * PLFa / 100.0;
    PLFae = roundT16(Ae);
    PLFac[2] = palmLine(PLFar[1], PLFa, PLFar[2], Ae);
    PLFa12 = 0;
    const lCoef twcx = palmLine(20, PLFtw, 90, 90);
    const int16_t p = drawPalmPercent();
    PLFtwcopv = 0;
    if (p <= PLFatwcop)
        PLFtwcopv = (Apg >= 90 && P(208) > 20) ? int16_t(20) : P(208);
    // Drawn whether or not PLFtwcopv is 0, so the draws after it stay in step. The same value sets
    // the start angle and the reduction of PLFtwcopv; getParameters1 replaces it at its end.
    PLFcrs = drawPalmSeed();
    PLFtwcopvs = roundT16(PLFcrs / 32768.0 * 5);
    if (PLFtwcopv != 0) {
        PLFtwcopv = int16_t(PLFtwcopv - roundT16(std::fabs(double(PLFcrs)) / 32768.0 * PLFtwcopv * PLFrtwcop));
        PLFtwcops = P(205) * Lp / 100;
        PLFtwcope = P(206) * Lp / 100;
        PLFtwcop = palmLine(PLFtwcops, PLFtwcopvs, PLFtwcope, PLFtwcopv);
    }
    // Beyond 20 degrees of PLFtwcopv the twist is pulled toward 90, which it reaches at 90: PLFtw
    // = 50 with PLFtwcopv = 55 lies halfway and gives 70.
    double twb = std::abs(PLFtwcopv) > 20 ? yVal(&twcx, std::abs(PLFtwcopv)) : double(PLFtw);
    // Drawn ahead of the branches so that all three use up one draw.
    const double r = drawPalmR();
    if (PLFtw < 90)
        twb += (90 - twb) * PLFrtw * std::fabs(r);
    else if (PLFtw > 90)
        twb -= (twb - 90) * PLFrtw * std::fabs(r);
    else
        twb += PLFrtw * 90 * r;
    // Twist at the tip: P(204) percent of the way from twb to 90, so twb = 50 and 50 percent give
    // 70.
    const double Te = (90 - twb) * P(204) / 100 + twb;
    PLFtwcmr = palmLine(PLFpl, twb, Lp, Te);
}

}  // namespace

// ---- derivation

void getParameters1(int32_t STn, int Pruned, double Hcs, double Ap, double Apg, double Tpg, double Lp,
                    double Lpnpr, lCoef* Tpc)
{
    stemBase(Hcs, Ap);
    // Width follows length. A pruned frond takes PSTl as its length here unless PSTlr[1] equals
    // PSTlr[2]; the floors of 0.02 and 0.005 keep short fronds from vanishing.
    const double c = (Pruned == 0 || PSTlr[1] == PSTlr[2]) ? Lp : PSTl;
    PSTw0 = std::max(c * PSTw0c, 0.02);
    PSTw1 = P(116) * PSTw0 / 100;
    if (PSTw1 < 0.005)
        PSTw1 = 0.005;
    PSTw1r = P(113) * Lp / 100;
    PSTw2r = Lp;
    // The order matters: taperEnd snaps to the region bounds, curvingAngles works on them and sets
    // the steps, and horizontalCurving then limits those steps. The random draws also follow this
    // order.
    curvingRegions(Lp);
    taperEnd();
    curvingAngles(Hcs, Apg);
    PSTdlc = palmLine(0, Ap, PSTl, 180);
    horizontalCurving(Lp, Tpg, Tpc);

    const ColourChoice fc = chooseColour(Hcs < PSTcs, PSTpc, PSTlcnA, PSTlcnc, std::max(Hcs, PSTpr));
    PSTcA = fc.set;
    PSTc1mn = fc.first;
    PSTc2mx = fc.last;
    PSTbpc = PSTc1 = fc.C1;
    PSTc2 = fc.C2;
    PSTlcn = palmLine(0, fc.C1, Lp, fc.C2);

    // Limits the steps so that the taper is resolved as well: d is a third of the length from the
    // base's start to PSTw1r. The floor on Aw keeps the limit at d or less and avoids dividing by
    // 0 when both widths are equal.
    const double d = (PSTw1r + PSTbl) / 3;
    double Aw = std::atan((PSTw0 - PSTw1) / d) / euler;
    if (Aw < PSTsg)
        Aw = PSTsg;
    limitSteps(d / Aw * PSTsg);
    // A pruned frond carries no leaflets, so the leaflet values below keep whatever the previous
    // frond left in them.
    if (Pruned != 0)
        return;

    // A fresh seed per frond makes the leaflet values independent of how many draws the frond's
    // own shape used.
    seedPalm(PLFrs + STn);
    PLFpl = P(229) * Lp / 100;
    if (PLFty != 0) {
        // A shift that would put the petiole's end at or beyond the tip is ignored, while a
        // negative one gives a petiole of length 0.
        const double t = PLFpl + drawPalmR() * PLFrpl;
        if (t < 0)
            PLFpl = 0;
        else if (t < Lp)
            PLFpl = t;
    }
    PLFa = PSTisdl == 1 ? PLFdla : P(200);
    PLFra = P(201);
    if (PLFty == 0)
        palmateLeaflets(Apg);
    else
        pinnateLeaflets(Lp, Apg);
    const ColourChoice lc = chooseColour(Hcs < PLFcs, PLFpc, PLFlcnA, PLFlcnc, Hcs);
    PLFcA = lc.set;
    PLFc1mn = lc.first;
    PLFc2mx = lc.last;
    PLFc1 = lc.C1;
    PLFc2 = lc.C2;
    // Start of the seed chain that drawLeafletSpacing continues, so it has to be the last draw
    // here.
    PLFcrs = drawPalmSeed();
}

// Returns a frond's length at height Hc and sets PSTispr, which tells whether it is pruned. PSTcrs
// is a seed chain: each call seeds from it and stores a new value, so draws made elsewhere between
// calls have no influence, but the calls must come in the same order to repeat a palm.
double getSTl(int last, double Hc)
{
    seedPalm(PSTcrs);
    double profile = PSTle;
    if (Hc < PSTlr[2])
        profile = yVal(&PSTlc[2], Hc);
    else if (Hc < PSTlr[3])
        profile = yVal(&PSTlc[3], Hc);
    double L;
    if (last == 1) {
        if (P(145) == 100) {
            L = PSTl;
        } else {
            L = profile;
            L += drawPalmR() * L * PSTrl;
        }
        PSTispr = (P(141) == 100 || PSTrpr == 100) ? 1 : 0;
    } else {
        // Below PSTpr every frond is pruned and no percentage is drawn; higher up PSTrpr is the
        // chance in percent.
        if (PSTpr > 0 && Hc < PSTpr)
            PSTispr = 1;
        else
            PSTispr = drawPalmPercent() <= PSTrpr ? 1 : 0;
        L = profile;
        L += drawPalmR() * L * PSTrl;
    }
    PSTcrs = drawPalmSeed();
    return L;
}

double getSTprl(double Hc)
{
    double L = yVal(&PSTprlc, Hc);
    // Draws nothing itself: the variation of up to a fifth comes from the current PSTcrs, which
    // getSTl renews. A value of 16384 lengthens the stub by 10 percent.
    L += PSTcrs / 32768.0 * 0.2 * L;
    return clampHiLo(L, PSTprlmn, PSTprl);
}

// ---- curve walker (frond and leaflet centre lines)

int16_t firstCurveRegion(const double* cr)
{
    // Skips empty leading regions. For a frond of length 0 all bounds are 0 and the result is 3,
    // the last valid index.
    int16_t Nc = 1;
    if (cr[1] == 0)
        Nc = 2;
    if (cr[Nc] == 0)
        ++Nc;
    return Nc;
}

namespace {

point4 project(const point4& p)
{
    point4 r;
    Pproduct(p, &r, TM);
    return r;
}

// Walks a centre line in straight steps. Ls, P, Ag2 and Tg2 describe the point reached and the
// direction of the next step; Pprj is P projected. Nc, isCut and Ncc point to the caller's
// variables and change during the walk.
struct CurveWalk {
    bool leaflet;           // leaflet laws (else frond laws)
    double L;
    const lCoef* Apc;
    double Tpg;
    lCoef Tpc;
    const double* H;
    int16_t* Nc;
    const double* sg;
    double HCut;
    int* isCut;
    int32_t STn, LFn;
    int32_t* Ncc = nullptr;   // rachis record count (frond walk with records)
    point4 P{}, Pprj{};
    double Ls = 0, Ag2 = 0, Tg2 = 0;

    double inclination(double h, int16_t* nc) const
    {
        return leaflet ? getAsPLF(Apc, L, H, h, nc) : getAsPST(Apc, L, H, h, nc);
    }
    double azimuth(double h) const { return leaflet ? Tpg : getTsPST(Tpg, Tpc, h); }

    // The count grows only when PStemAt has a slot, so *Ncc is always the last node stored; nodes
    // beyond the storage are dropped without stopping the walk.
    void record(const point4& N, double Ag, double Tg, double h)
    {
        PStemPR* n = PStemAt(*Ncc + 1);
        if (n == nullptr)
            return;
        ++*Ncc;
        n->P = N;
        n->Ag = Ag;
        n->Tg = Tg;
        n->H = h;
    }

    void step(double s)
    {
        // The step follows the direction at its start; the angles found for its end serve the next
        // step.
        point4 N = getN(&P, s, Ag2, Tg2);
        // A copy taken before the lookup below, so that the lookup at the cut starts from this
        // step's region and leaves *Nc alone.
        int16_t ncCut = *Nc;
        const double Ag3 = inclination(Ls + s, Nc);
        const double Tg3 = azimuth(Ls + s);
        point4 Nprj = project(N);
        // Nothing past the cut is drawn, recorded or counted in the extents.
        if (Ls < HCut) {
            double sgCut = s;
            double recAg = Ag3, recTg = Tg3;
            // The cut falls in this step, which is shortened to it: Ls = 1.0, s = 0.4 and HCut =
            // 1.25 leave 0.25. The recorded node then gets the direction at the cut, not at the
            // full step's end.
            if (HCut <= Ls + s) {
                sgCut = HCut - Ls;
                N = getN(&P, sgCut, Ag2, Tg2);
                Nprj = project(N);
                *isCut = 1;
                if (Ncc != nullptr) {
                    recAg = inclination(HCut, &ncCut);
                    recTg = azimuth(HCut);
                }
            }
            if (Ncc != nullptr)
                record(N, recAg, recTg, Ls + sgCut);
            const int16_t mode = leaflet ? PLFm : PSTm;
            // While the saw is being calculated nothing is drawn. *isCut is cleared first, so the
            // outcome of doCalculateSawP replaces the one from HCut.
            if (CalculateSAW == 1) {
                if (mode > 0) {
                    *isCut = 0;
                    doCalculateSawP(1, 1, int16_t(STn), int16_t(LFn), Pprj, Nprj, isCut, sgCut, Ls);
                }
            } else if (mode > 0) {
                if (OnCanvas2(&Pprj, &Nprj) == 1) {
                    PenLinePrj(&Pprj, &Nprj, leaflet ? PLFpc[PLFcA] : PSTpc[PSTcA]);
                    OnCanvas = 1;
                } else {
                    OnCanvas = 0;
                }
            }
            DoMaxMinCoordinates2(Nprj);
        }
        P = N;
        Pprj = Nprj;
        Ls += s;
        Ag2 = Ag3;
        Tg2 = Tg3;
    }

    void walk(double Hc, double Sp)
    {
        Ls = Hc;
        Ag2 = inclination(Hc, Nc);
        Tg2 = azimuth(Hc);
        Pprj = project(P);
        const double E = Hc + Sp;
        bool last = false;
        do {
            bool advanced = false;
            // Full steps are taken only while two of them still fit in both the region and the
            // stretch, so no sliver remains: 1.0 with steps of 0.3 gives 0.3, 0.3 and 0.4. The
            // step is read again each time because *Nc may have changed.
            for (double s = sg[*Nc]; s > 0 && 2 * s <= H[*Nc] - Ls && 2 * s <= E - Ls && *isCut == 0;
                 s = sg[*Nc]) {
                step(s);
                advanced = true;
            }
            double S2;
            // The remainder runs to the nearer of the stretch's end and the region's end. If the
            // two coincide, this is the last piece too.
            if (E < H[*Nc]) {
                S2 = E - Ls;
                last = true;
            } else {
                S2 = H[*Nc] - Ls;
                last = std::fabs(S2 + Ls - E) < kReached;
            }
            if (S2 > 0 && *isCut == 0) {
                step(S2);
                advanced = true;
            }
            // Moving on also happens for an empty region, where no step was made, and leaves *Nc
            // ready for a following call.
            if (std::fabs(Ls - H[*Nc]) < kReached && *Nc < 3) {
                ++*Nc;
                advanced = true;
            }
            // A stretch that runs past the last region's end stops there.
            if (!advanced)
                break;
        } while (!last && *isCut == 0);
    }
};

}  // namespace

void drawSTPSegment(point4* P, double L, double Sp, double* cApg, const lCoef* Apc, double Tpg, double* cTpg,
                    lCoef Tpc, const double* H, double* Hc, int16_t* Nc, const double* sg, double HCut, int* isCut,
                    int32_t STn)
{
    // Written as a negation so that a NaN length is refused as well; the caller's values then stay
    // unchanged.
    if (!(Sp > 0) || *isCut != 0)
        return;
    CurveWalk w{false, L, Apc, Tpg, Tpc, H, Nc, sg, HCut, isCut, STn, 0};
    w.P = *P;
    w.walk(*Hc, Sp);
    *P = w.P;
    *cApg = w.Ag2;
    *cTpg = w.Tg2;
    *Hc += Sp;
}

// As drawSTPSegment, but each step's end is also stored as a rachis node after node *Ncc. *Hc
// grows by the full Sp even if a cut ended the walk, so callers must look at *isCut.
void drawSTPSegmentD(point4* P, double L, double Sp, double* cApg, const lCoef* Apc, double Tpg, double* cTpg,
                     lCoef Tpc, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc, const double* sg,
                     double HCut, int* isCut, int32_t STn)
{
    if (!(Sp > 0) || *isCut != 0)
        return;
    CurveWalk w{false, L, Apc, Tpg, Tpc, H, Nc, sg, HCut, isCut, STn, 0, Ncc};
    w.P = *P;
    w.walk(*Hc, Sp);
    *P = w.P;
    *cApg = w.Ag2;
    *cTpg = w.Tg2;
    *Hc += Sp;
}

// A leaflet keeps the azimuth Tpg over its whole length, hence no azimuth is handed back.
void drawLFPSegment(point4* P, double L, double Sp, double* Ag2, const lCoef* Apc, double Tpg, const double* H,
                    double* Hc, int16_t* Nc, const double* sg, double HCut, int* isCut, int32_t STn, int32_t LFn)
{
    if (!(Sp > 0) || *isCut != 0)
        return;
    CurveWalk w{true, L, Apc, Tpg, lCoef{}, H, Nc, sg, HCut, isCut, STn, LFn};
    w.P = *P;
    w.walk(*Hc, Sp);
    *P = w.P;
    *Ag2 = w.Ag2;
    *Hc += Sp;
}

// ---- the line-mode frond walk

namespace {

bool leafletsShown() { return ActiveLevel2P[3] == 3 && PLFm > 0; }

// Grows the leaflet pair or single leaflet at rachis position Hc (the frond's
// direction there from its laws).
struct PinnatePlacer {
    double Hcs, Apg, Tpg, Lp;
    int32_t STn;
    point4 Ppr;
    lCoef Tpc;
    int32_t Ncc;
    // The pair of nodes around the current position. It only moves forward, so place must be
    // called with rising Hc.
    int32_t Ncc1 = 1, Ncc2 = 2;
    int16_t Nc = 1;
    int32_t leafN = 0;
    point4 Pc{};
    int isCut = 0;

    void place(double Hc, double HCut)
    {
        // With nodes at 0, 0.5 and 1.0, Hc = 0.7 moves the pair from 1, 2 to 2, 3.
        while (Ncc2 < Ncc && PStemAt(Ncc2)->H < Hc) {
            Ncc1 = Ncc2;
            ++Ncc2;
        }
        // With fewer than two nodes the one node stands for the whole rachis.
        getPc(Hc, Ncc1, Ncc2 <= Ncc ? Ncc2 : Ncc1, &Pc, HCut, &isCut);
    }

    void grow(double Hc, double L)
    {
        const double Ag2 = A0360minR(getAsPST(PSTc, Lp, PSTcr, Hc, &Nc));
        const double Tg2 = A0360minR(getTsPST(Tpg, Tpc, Hc));
        double A, Ag, Tg, T, tT;
        getParameters2(leafN, Ppr, Pc, Hc, Ag2, &A, &Ag, Tg2, &Tg, &T, &tT, 0);
        drawLeaf1P(Hcs, STn, leafN, Apg, Tpg, Pc, L, A, Ag, Tg);
    }

    void growOne(double Hc)
    {
        // The number and the getLFl call are spent on a pruned leaflet too, so the leaflets after
        // it keep their numbers.
        ++leafN;
        const double L = getLFl(0, Hc);
        if (PLFispr == 0)
            grow(Hc, L);
    }
};

double drawLeafletSpacing(double Sp)
{
    // Continues the PLFcrs chain instead of the running generator, which the leaflets drawn in
    // between may have moved. Sp = 0.1, PLFrd = 0.2 and a draw of 16384 give 0.11.
    seedPalm(PLFcrs);
    PLFcrs = drawPalmSeed();
    return Sp + PLFcrs / 32768.0 * Sp * PLFrd;
}

}  // namespace

void drawStem2P(int isPRST, double Hcs, int32_t STn, point4 Ppr, double Lp, double Lpnpr, double Sp, double Ap,
                double Apg, double Tpg)
{
    if (PSTmm == 0)
        return;
    StopDrawing();
    if (JumpToEventLoop != 0)
        return;
    recordPalmElement(STn, 0, Ppr, isPRST == 1 ? Lpnpr : Lp, Ap, Apg, Tpg);
    lCoef Tpc{};
    // Must come right before getParameters1, whose draws then depend only on the frond's number
    // and PSTrs.
    seedPalm(PSTrs + STn);
    getParameters1(STn, isPRST, Hcs, Ap, Apg, Tpg, Lp, Lpnpr, &Tpc);
    double Hc = 0;
    int16_t Nc = firstCurveRegion(PSTcr);
    point4 Pc = Ppr;
    double Ag2 = Apg, Tg2 = Tpg;
    const double HCut = whereCutOffP(1, 1, int16_t(STn), 0);
    // A cut at the frond's start removes it, its leaflets included.
    int isCut = HCut <= 0 ? 1 : 0;

    if (isPRST == 1) {
        // A stub follows the frond it replaces, never further than its tip.
        const double stub = std::min(Lpnpr, Lp);
        // The curve was derived for the full length Lp, so the stub has the shape of the frond's
        // first part.
        drawSTPSegment(&Pc, stub, stub, &Ag2, PSTc, Tpg, &Tg2, Tpc, PSTcr, &Hc, &Nc, PSTcsg, HCut, &isCut, STn);
        updateTreeHS(Pc);
        return;
    }
    if (PLFty == 0) {
        drawSTPSegment(&Pc, Lp, Lp, &Ag2, PSTc, Tpg, &Tg2, Tpc, PSTcr, &Hc, &Nc, PSTcsg, HCut, &isCut, STn);
        updateTreeHS(Pc);
        // A frond of length 0 still carries its fan, as in every other walk.
        if (!leafletsShown() || !(Hc < HCut) || isCut != 0)
            return;
        // All leaflets of a fan grow from the end point Pc. Their length is fetched before the
        // pruning test, so skipped ones still take their turn.
        for (int32_t leafN = 1; leafN <= PLFdpa; ++leafN) {
            const double L = getLFlpa(leafN);
            if (PLFispr != 0)
                continue;
            double A, Ag, Tg, T, tT;
            getParameters2(leafN, Ppr, Pc, Hc, Ag2, &A, &Ag, Tg2, &Tg, &T, &tT, 0);
            drawLeaf1P(Hcs, STn, leafN, Apg, Tpg, Pc, L, A, Ag, Tg);
        }
        return;
    }

    // Node 1 is the frond's start, stored here because the walk records only the ends of its
    // steps, from node 2 on.
    int32_t Ncc = 1;
    if (0 < HCut) {
        PStemPR* n1 = PStemAt(1);
        if (n1 != nullptr)
            *n1 = PStemPR{Pc, 0, Ag2, 0, 0, 0, 0, 0, Tg2, 0, 0, 0, 0, 0, 0};
    }
    drawSTPSegmentD(&Pc, Lp, Lp, &Ag2, PSTc, Tpg, &Tg2, Tpc, PSTcr, &Hc, &Nc, &Ncc, PSTcsg, HCut, &isCut, STn);
    updateTreeHS(Pc);
    if (!leafletsShown() || !(Lp > 0) || HCut <= 0)
        return;
    PinnatePlacer pl{Hcs, Apg, Tpg, Lp, STn, Ppr, Tpc, Ncc};
    // The walk has moved Nc to the tip's region; the leaflets start again from the first one.
    pl.Nc = firstCurveRegion(PSTcr);
    double h = PLFpl;
    pl.place(h, HCut);
    if (pl.isCut == 0)
        pl.growOne(h);
    double s = drawLeafletSpacing(Sp);
    // Going on only while more than two spacings remain keeps the last position before the tip
    // more than one spacing away from it. Positions beyond a cut still advance the spacing but
    // grow nothing.
    while (2 * s < Lp - h && JumpToEventLoop == 0) {
        h += s;
        pl.place(h, HCut);
        if (pl.isCut == 0)
            pl.growOne(h);
        s = drawLeafletSpacing(Sp);
    }
    h = Lp;
    pl.place(h, HCut);
    if (pl.isCut != 0)
        return;
    // The tip carries two leaflets with separate numbers but one shared length, and PLFispr is not
    // consulted for them.
    ++pl.leafN;
    const double L = getLFl(1, h);
    pl.grow(h, L);
    ++pl.leafN;
    pl.grow(h, L);
}
