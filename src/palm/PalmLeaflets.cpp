// Leaflet placement and derivation, the shape functions the leaflet walks
// share, and the line-mode leaflet walk. A frond's leaflets draw their
// lengths, directions and spacing on the frond's leaflet chain PLFcrs; each
// leaflet's own shape draws on its own seed, so it does not depend on the
// leaflets before it.
#include "palm/PalmLeaflets.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/EnvelopeState.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/Laws.h"
#include "machinery/SawCuts.h"
#include "palm/PalmFronds.h"
#include "palm/PalmLaws.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

int16_t P(int n) { return PPP[n].ccv; }

// Largest half-width allowed at distance x from the base. For a palmate frond it grows as x times
// the tangent of PLFa12, so 10 degrees at x = 1 allows about 0.176; otherwise it is the constant 2
// * PLFdpi.
double wlimAt(double x) { return PLFty == 0 ? x * std::sin(PLFa12 * euler) / std::cos(PLFa12 * euler) : 2 * PLFdpi; }

// Only shortens steps: a region whose step is already below the limit keeps it.
void limitLeafletSteps(double limit)
{
    for (int i = 1; i <= 3; ++i)
        if (PLFcsg[i] > limit)
            PLFcsg[i] = limit;
}

}  // namespace

void getParameters2(int32_t leafN, point4 Ppr, point4 Pp, double Hc, double Apg, double* A, double* Ag, double Tpg,
                    double* Tg, double* T, double* tT, double Alpha)
{
    // Restarts the generator from the frond's chain; the seed drawn at the end passes it to the
    // next call. The palmate path takes one draw before that seed and the pinnate path two,
    // whichever twist branch runs, so a new draw here would change all later leaflets of the
    // frond.
    seedPalm(PLFcrs);
    if (PLFty == 0) {
        *A = leafN * PLFac[2].a + PLFac[2].b;
        if (PLFtw == 90) {
            *T = 90;
            *T += PLFrtw * *T * drawPalmR();
        } else if (PLFtw < 90) {
            *T = yVal(&PLFtwcmr1, std::fabs(*A));
            *T += PLFrtw * *T * drawPalmR();
            // The twist is mirrored for the other side of the frond: 60 becomes 120.
            if (*A < 0)
                *T = 180 - *T;
        } else {
            *T = std::fabs(*A) > PLFa / 2.0 ? yVal(&PLFtwcmr1, std::fabs(*A)) : yVal(&PLFtwcmr2, std::fabs(*A));
            *T += (180 - *T) * PLFrtw * drawPalmR();
            if (*A < 0)
                *T = 180 - *T;
        }
        *T += PLFtwcopv;
    } else {
        *A = getLFa(Hc) + drawPalmR() * PLFra;
        // The limits apply to the size of the angle, so they must come before even leaflets get
        // their minus sign.
        if (*A < 5)
            *A = 5;
        else if (*A > 175)
            *A = 175;
        *T = P(204) == 0 ? double(PLFtw) : yVal(&PLFtwcmr, Hc);
        const double r = drawPalmR();
        // The random part scales with the distance to the nearer end of 0..180. With T = 150,
        // PLFrtw = 0.2 and a draw of 0.5 the change is 30 * 0.2 * 0.5 = 3 degrees.
        if (PLFtw <= 90)
            *T += PLFrtw * *T * r;
        else
            *T += (180 - *T) * PLFrtw * r;
        // Even numbers go to the opposite side: A = 50, T = 60 becomes -50 and 120. Consecutive
        // numbers at one position therefore form a pair.
        if (leafN % 2 == 0) {
            *A = -*A;
            *T = 180 - *T;
        }
        // The added twist is PLFtwcopvs up to PLFtwcops, follows a line up to PLFtwcope and is
        // PLFtwcopv beyond; a PLFtwcopv of 0 keeps the start value along the whole frond.
        if (PLFtwcopv == 0 || Hc < PLFtwcops)
            *T += PLFtwcopvs;
        else if (Hc < PLFtwcope)
            *T += yVal(&PLFtwcop, Hc);
        else
            *T += PLFtwcopv;
    }
    *T -= Alpha;
    *tT = *T;
    getAgTg(Ppr, Pp, Apg, Tpg, *A, *tT, Ag, Tg);
    PLFcrs = drawPalmSeed();
}

double getLFa(double Hc)
{
    // PLFac[2] is a line over the position here, but over the leaflet number in the palmate branch
    // of getParameters2.
    if (Hc < PLFar[1])
        return PLFa;
    if (Hc < PLFar[2])
        return yVal(&PLFac[2], Hc);
    return PLFae;
}

double getLFlpa(int32_t leafN)
{
    seedPalm(PLFcrs);
    double L;
    // When the first range already reaches PLFdpa, its line serves all leaflets and the later
    // ranges are not consulted.
    if (PLFlrpa[2] == PLFdpa || leafN < PLFlrpa[2])
        L = yVal(&PLFlcpa[2], leafN);
    else if (leafN < PLFlrpa[3])
        L = yVal(&PLFlcpa[3], leafN);
    else
        L = PLFlpae;
    L += drawPalmR() * L * PLFrl;
    // Drawn after the length, so a pruned leaflet still uses up its length draw and the chain
    // stays in step.
    PLFispr = drawPalmPercent() <= PLFpf ? 1 : 0;
    PLFcrs = drawPalmSeed();
    return L;
}

double getLFl(int last, double Hc)
{
    seedPalm(PLFcrs);
    double L = PLFlc[3];
    // q is a percentage along a quarter ellipse: 0 gives peak, 100 gives end, and 60 gives end
    // plus 0.8 of the difference. The clamp keeps the root's argument from going negative.
    auto ellipse = [](double q, double peak, double end) {
        q = clampHiLo(q, 0, 100);
        return (peak - end) * std::sqrt(1 - q * q / 10000) + end;
    };
    if (Hc < PLFlr[2])
        L = ellipse(yVal(&PLFlrn[2], Hc), PLFlc[2], PLFlc[1]);
    else if (Hc < PLFlr[3])
        L = ellipse(yVal(&PLFlrn[3], Hc), PLFlc[2], PLFlc[3]);
    L += drawPalmR() * L * PLFrl;
    if (L < PLFmnl)
        L = PLFmnl;
    PLFispr = 0;
    // The leaflets at the frond's tip are not pruned, and no percentage is drawn for them.
    if (last == 0)
        PLFispr = drawPalmPercent() <= PLFpf ? 1 : 0;
    PLFcrs = drawPalmSeed();
    return L;
}

// Leaflet 2 of frond 15 with PLFrs 7 gets 2022, whatever was drawn before it.
void seedLeaflet(int32_t LFn, int32_t STn) { seedPalm(LFn * 1000 + STn + PLFrs); }

void getParameters1LF(double Hsb, double Appg, double Tppg, double Ap, double Apg, double Tpg, double Lp,
                      double* Lp1, lCoef* Wpc1, lCoef* Wpc2)
{
    PLFpxl = P(193) * Lp / 100;
    // Curving region k runs from PLFcr[k-1] to PLFcr[k]. The clamps after each random shift keep
    // the four bounds in rising order, which the region search relies on.
    PLFcr[0] = 0;
    PLFcr[1] = P(210) * Lp / 100;
    PLFcr[2] = P(211) * Lp / 100;
    PLFcr[3] = Lp;
    PLFcr[1] += drawPalmR() * std::max(PLFcr[1], PLFcr[2] - PLFcr[1]) * PLFrcr;
    if (PLFcr[1] < 0)
        PLFcr[1] = 0;
    else if (PLFcr[1] > PLFcr[2])
        PLFcr[1] = PLFcr[2];
    PLFcr[2] += drawPalmR() * (PLFcr[3] - PLFcr[2]) * PLFrcr;
    if (PLFcr[2] < PLFcr[1])
        PLFcr[2] = PLFcr[1];
    else if (PLFcr[2] > PLFcr[3])
        PLFcr[2] = PLFcr[3];
    // In PLFrac percent of cases one region spans the whole leaflet; the other two become empty
    // and inherit its end angle.
    if (drawPalmPercent() <= PLFrac)
        PLFcr[1] = PLFcr[2] = PLFcr[3] = Lp;
    // Bounds closer than 0.01 are merged, so no sliver of a region is left to step through. The
    // leaflet's two ends win over the inner bounds.
    if (PLFcr[1] < 0.01) {
        PLFcr[1] = 0;
        if (PLFcr[2] < 0.01)
            PLFcr[2] = 0;
    }
    if (PLFcr[3] - PLFcr[2] < 0.01) {
        PLFcr[2] = PLFcr[3];
        if (PLFcr[3] - PLFcr[1] < 0.01)
            PLFcr[1] = PLFcr[3];
    }
    if (PLFcr[2] - PLFcr[1] < 0.01)
        PLFcr[1] = PLFcr[2];
    if (PLFpxl < 0.01) {
        PLFpxl = 0;
    } else {
        // A widest point within 0.01 of a bound moves onto it, so that the piece and the region
        // end together.
        for (int k = 1; k <= 3; ++k)
            if (std::fabs(PLFpxl - PLFcr[k]) < 0.01) {
                PLFpxl = PLFcr[k];
                break;
            }
    }

    // Below PLFccs the bend is read as at PLFccs.
    const double h = std::max(Hsb, PLFccs);
    const bool top = P(145) == 100;
    // A[k] is the inclination at bound k. Bends add up from the base: Apg = 40 with a bend of 30
    // gives 70, and a draw of 0.5 with PLFrc 0.2 adds 3 more.
    double A[4];
    A[0] = Apg;
    if (PLFcr[1] == 0) {
        A[1] = Apg + drawPalmR() * 15 * PLFrc;
    } else {
        const double base = Apg + (top ? double(P(214)) : yVal(&PLFcc[1], h));
        A[1] = base + drawPalmR() * std::fabs(base - Apg) * PLFrc;
    }
    for (int k = 2; k <= 3; ++k) {
        if (PLFcr[k] == PLFcr[k - 1]) {
            A[k] = A[k - 1];
            continue;
        }
        const double base = A[k - 1] + (top ? double(P(213 + k)) : yVal(&PLFcc[k], h));
        A[k] = base + drawPalmR() * std::fabs(base - A[k - 1]) * PLFrc;
    }
    for (int k = 1; k <= 3; ++k) {
        PLFc[k] = palmLine(PLFcr[k - 1], A[k - 1], PLFcr[k], A[k]);
        double D;
        // Only turning up to 180 counts, because getAsPLF holds the angle there.
        if (A[k] < 180)
            D = A[k] - A[k - 1];
        else if (A[k - 1] < 180)
            D = 180 - A[k - 1];
        else
            D = 0;
        // The step is the length that turns PLFsg degrees: 0.2 long turning 40 degrees with PLFsg
        // 10 gives 0.05. A straight region gets a step at least its own length, which also avoids
        // dividing by zero.
        PLFcsg[k] = std::fabs(D) < 0.01 ? PLFcr[k] : (PLFcr[k] - PLFcr[k - 1]) / D * PLFsg;
    }

    PLFw1r = (PLFtty == 2 || PLFtty == 3) ? Lp : PLFpxl;
    PLFw2r = Lp;
    switch (PLFtty) {
    case 0: {
        *Lp1 = PLFw1r;
        // Capping the width at the widest point is enough: both the taper and the palmate limit
        // are straight lines from 0 at the base.
        const double wmax = std::min(PLFw1, wlimAt(*Lp1));
        *Wpc1 = palmLine(0, 0, *Lp1, wmax);
        *Wpc2 = palmLine(*Lp1, wmax, Lp, 0);
        break;
    }
    case 1:
        *Lp1 = PLFw1r;
        // A curved edge needs short steps even where the centre line is straight.
        limitLeafletSteps(PLFres);
        break;
    case 2: {
        const double wmax = std::min(PLFw1, wlimAt(Lp));
        *Wpc1 = palmLine(0, 0, Lp, wmax);
        break;
    }
    case 3:
        limitLeafletSteps(PLFres);
        break;
    default:
        break;
    }
    // Goes halfway from Apg towards 180 on its own side: 60 gives 120 and -60 gives -120.
    const double E = Apg >= 0 ? Apg + (180 - std::fabs(Apg)) * 0.5 : Apg - (180 - std::fabs(Apg)) * 0.5;
    PLFdlac = palmLine(0, Apg, PLFl, E);
    PLFlcn = palmLine(0, PLFc1, Lp, PLFc2);
    if (PLFc1 != PLFc2)
        limitLeafletSteps(PLFres);
    PLFtw2 = (PLFty == 0 || PLFw1 < PLFdpi) ? 0.0 : (Ap < 0 ? -30.0 : 30.0);
    const double tw = getLFtwxP(Appg, Tppg, Apg, Tpg, PLFtwcopv) - PLFtw2;
    // The roll is a line over inclination, constant for a leaflet that does not bend or starts
    // beyond 90. It needs A[3], so it comes after the regions.
    PLFtw2c = (A[3] == Apg || Apg > 90) ? palmLine(Apg, tw, 180, tw) : palmLine(Apg, tw, 180, -PLFtw2);
}

double getLFdaw(double Ls)
{
    // Relies on PLFw1r and PLFw2r as getParameters1LF left them for this leaflet.
    const double wlim = wlimAt(Ls);
    double w;
    if (Ls < PLFw1r) {
        // u falls from PLFw2r at the base to 0 at PLFw1r, so the width rises on a quarter ellipse
        // from PLFw0 to PLFw1.
        const double u = PLFw2r - PLFw2r / PLFw1r * Ls;
        w = (PLFw1 - PLFw0) * std::sqrt(1 - u * u / (PLFw2r * PLFw2r)) + PLFw0;
    } else {
        const double d = PLFw2r - PLFw1r;
        // Radius of the arc that peaks at PLFw1 and meets 0 at PLFw2r: d = 0.3 and PLFw1 = 0.1
        // give R = 0.5, and at the tip 0.4 - 0.4 = 0.
        const double R = (d * d + PLFw1 * PLFw1) / (2 * PLFw1);
        w = std::sqrt(R * R - (Ls - PLFw1r) * (Ls - PLFw1r)) - (R - PLFw1);
        // Written as a negated test so that a NaN from a negative root also ends as 0.
        if (!(w > 0))
            w = 0;
    }
    return std::min(w, wlim);
}

double getLFmxwidth(double Lp, double Lp1, lCoef Wpc1)
{
    switch (PLFtty) {
    case 0:
        return yVal(&Wpc1, Lp1);
    case 2:
        return yVal(&Wpc1, Lp);
    case 1:
        return getLFdaw(Lp1);
    case 3:
        return getLFdaw(Lp);
    default:
        return 0;
    }
}

double getAsPLF(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc)
{
    double A;
    if (PSTisdl == 1) {
        A = yVal(&PLFdlac, Hc);
    } else {
        // *Nc only moves forward, so positions must not decrease between calls that share it. A
        // position on a bound belongs to the next region, except at the tip L.
        while (Hc >= H[*Nc] && Hc < L && *Nc < 3)
            ++*Nc;
        A = yVal(&Ac[*Nc], Hc);
    }
    return clampHiLo(A, -180, 180);
}

double getAsPLF2(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc, double* Alpha, double* Tg)
{
    double A;
    if (PSTisdl == 1) {
        A = yVal(&PLFdlac, Hc);
    } else {
        while (Hc >= H[*Nc] && Hc < L && *Nc < 3)
            ++*Nc;
        A = yVal(&Ac[*Nc], Hc);
    }
    *Alpha = 0;
    if (A >= 0) {
        if (A > 180)
            A = 180;
    } else {
        if (A < -180)
            A = -180;
        // A negative inclination becomes the same direction with a positive one: -40 turns into 40
        // with the azimuth turned by 180, and Alpha reports the half turn for the section's roll.
        A = -A;
        *Tg += 180;
        *Alpha = 180;
    }
    return A;
}

void drawLeaf1P(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp, double Ap,
                double Apg, double Tpg)
{
    if (PLFmm == 0)
        return;
    StopDrawing();
    if (JumpToEventLoop != 0)
        return;
    recordPalmElement(STn, LFn, Ppr, Lp, Ap, Apg, Tpg);
    const double HCut = whereCutOffP(1, 1, int16_t(STn), int16_t(LFn));
    // A cut at or below the base marks the leaflet as cut before its first step.
    int isCut = HCut <= 0 ? 1 : 0;
    double Lp1 = 0;
    lCoef Wpc1{}, Wpc2{};
    // The seed must be set right before the derivation, whose draws then depend on this leaflet
    // alone.
    seedLeaflet(LFn, STn);
    getParameters1LF(Hsb, Appg, Tppg, Ap, Apg, Tpg, Lp, &Lp1, &Wpc1, &Wpc2);
    double Hc = 0;
    int16_t Nc = firstCurveRegion(PLFcr);
    double Ag2 = Apg;
    switch (PLFtty) {
    case 0:
        // Both pieces share Hc, Nc, Ag2 and Ppr by address, so the second takes up the state the
        // first leaves.
        drawLFPSegment(&Ppr, Lp, Lp1, &Ag2, PLFc, Tpg, PLFcr, &Hc, &Nc, PLFcsg, HCut, &isCut, STn, LFn);
        drawLFPSegment(&Ppr, Lp, Lp - Lp1, &Ag2, PLFc, Tpg, PLFcr, &Hc, &Nc, PLFcsg, HCut, &isCut, STn, LFn);
        break;
    case 1:
    case 2:
    case 3:
        drawLFPSegment(&Ppr, Lp, Lp, &Ag2, PLFc, Tpg, PLFcr, &Hc, &Nc, PLFcsg, HCut, &isCut, STn, LFn);
        break;
    default:
        break;
    }
    updateTreeHS(Ppr);
}
