// Needles: placement on a spiral of 137 degrees per needle, tip tufts, one
// needle's shape and its pieces, the needle colours, needle-area bands, and
// the DXF output of needle pieces.
#include "conifer/ConiferNeedles.h"

#include <cmath>
#include <cstdlib>

#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferNeedleLists.h"
#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/WindState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/DxfWriter.h"
#include "machinery/Emitters.h"
#include "machinery/Laws.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SegmentRing.h"
#include "machinery/SegmentRing.h"

namespace {

// The tube and band emitters get both ramp bounds along with the colours. keepInRamp uses the
// lower bound as its floor but takes CLFpc, not kNeedleLast, as its ceiling.
constexpr int16_t kNeedleFirst = 175;   // the needle ramp
constexpr int16_t kNeedleLast = 254;
constexpr int16_t kNeedleLayer = 13;    // DXF layer "ND"

// Callers that need a one-sided share wrap this in std::fabs; needle length, needle angle and the
// roll jitter take the draw as it comes, sign included.
double r32() { return RandomG() / 32768.0; }

// The fraction is dropped before the clamp to kNeedleFirst..CLFpc: with CLFpc at 200, 180.9 gives
// 180, 170 gives 175 and 230 gives 200.
int16_t keepInRamp(double v)
{
    double c = std::trunc(v);
    if (c < kNeedleFirst)
        c = kNeedleFirst;
    else if (c > CLFpc)
        c = CLFpc;
    return static_cast<int16_t>(c);
}

// Roll about the parent and colour of the next needle: two draws.
void needleRollAndColour(int16_t NDT1, int32_t NDn, double Alpha, int16_t mxC1, int16_t mnC1, double* Tnd,
                         int16_t* Cnd)
{
    // The product is taken in 64 bits because 137 * NDn leaves the int32 range once the counter
    // passes about 15.6 million. With NDT1 10, needle 2 stands at 284 and needle 3 at 421, a full
    // turn past 61. The jitter is drawn before the colour; swapping the two draws would change
    // every needle's look.
    const int64_t whole = int64_t(137) * NDn + NDT1;
    *Tnd = A0360R(static_cast<double>(whole)) - Alpha;
    *Tnd += 10.0 * r32();
    *Cnd = static_cast<int16_t>(std::trunc(mnC1 + std::fabs(r32()) * (mxC1 - mnC1)));
}

// A tube of a needle piece; start, when given, holds the turns of (AgP, TgP).
void needleTube(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN, double Agx,
                double Tgx, double Roll, double Alpha2, double Alpha3, int16_t Cnd, int16_t DXFLayerID,
                const DirTurns* start)
{
    // All four width arguments are CNDw, so a needle does not taper. Only the source of the first
    // ring's turns differs between the two calls.
    if (start != nullptr)
        processSegment2gFrom(CNDtr, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, CNDw, CNDw, CNDw,
                             CNDw, Cnd, Cnd, kNeedleFirst, kNeedleLast, DXFLayerID, *start);
    else
        processSegment2g(CNDtr, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, CNDw, CNDw, CNDw, CNDw,
                         Cnd, Cnd, kNeedleFirst, kNeedleLast, DXFLayerID);
}

// One piece of a needle to the sink of the mode.
void needlePiece(const point4* P, const point4* N, const point4* Pprj, const point4* Nprj, double AgP, double AgN,
                 double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3,
                 int16_t Cnd, const DirTurns* start)
{
    // The DXF mode is tested first, so CNDline has no say there and doDXFFileND2 chooses the form
    // by CNDm. Only the pen line uses the projected points; the other two sinks take the model
    // points.
    if (ModelMode == 5)
        doDXFFileND2(P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Cnd, start);
    else if (CNDline == 1)
        PenLinePrj(Pprj, Nprj, Cnd);
    else
        needleTube(P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Cnd, 0, start);
}

// getNDsg with the turns of -Ag2 and -Tg2 at hand.
double needlePieceLength(double Lp, double Ag2, double Tg2, const lCoef* Apc, double Apge, double NDcf, Turn a2,
                         Turn t2)
{
    // Ag3 is the inclination at the full length Lp, so Av measures the whole turn of the needle
    // from base to tip at an unchanged azimuth.
    const double Ag3 = getAsND(Ag2, Ag2, Apge, NDcf, *Apc, Lp);
    const double Av = vectorAngle(Ag2, Ag3, Tg2, Tg2, a2, t2);
    // The length is shared out by angle: a needle turning 90 degrees with CNDsg 30 gets pieces of
    // Lp / 3. With CNDsg 0 a bent needle gets length 0, which processNeedle2 replaces by the whole
    // needle.
    if (Av > CNDsg)
        return Lp * CNDsg / Av;
    return Lp;
}

// One band quad to the sink of the mode.
void bandQuad(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t Cs, int16_t Ce)
{
    // A DXF quad carries one colour, so Ce has an effect on the screen only.
    if (ModelMode == 5)
        SaveDXFPoly4(transP(P1), transP(P2), transP(N2), transP(N1), Cs, kNeedleLayer, &DXFError);
    else
        RenderPolygon4AN(P1, P2, N2, N1, Cs, Ce, kNeedleFirst, kNeedleLast);
}

// Render mode: a needle goes to its element's back or front list.
void collectNeedle(const NeedleShape& s, const point4& Pnd, double Appg, double NDcf, double Tnd, int16_t Cnd,
                   int32_t NDn)
{
    // The new element is stored back through the tail pointer, so the next needle for the same
    // list is linked on after this one.
    NDlink** tail = s.BehindParent == 1 ? &NDcollect->lastNDb : &NDcollect->lastNDf;
    *tail = addNDElement(s.isBackND, Pnd, s.Pnd1, s.Lnd, Appg, s.And, s.Andg, s.Andge, NDcf, s.Andgc, Tnd, s.Tndg,
                         Cnd, NDn, *tail);
}

}  // namespace

void getNeedleContrast(lCoef FCpc, double FCpk, int16_t FCpc1, double Hc, int16_t* mxC1, int16_t* mnC1)
{
    switch (CLFcnA) {
    case 1:
        *mxC1 = CLFpc;
        *mnC1 = kNeedleFirst;
        break;
    // The colour line at Hc gives the upper bound, which a sine term may pull towards FCpc1. The
    // lower bound then lies a share of 0.3 * CLFcnc + 0.5 of the way down to the ramp's start: an
    // upper bound of 225 with CLFcnc 1 gives 225 - 0.8 * 50 = 185.
    case 2: {
        double mx = std::trunc(yVal(&FCpc, Hc));
        if (CLFcnc > 0 && FCpk > 0) {
            // The sine argument grows with the position, is cut to a whole number and held within
            // 0..180, so beyond that range the term stays at its end value and does not start
            // another wave.
            double A = std::trunc(Hc * FCpk);
            if (A < 0)
                A = 0;
            else if (A > 180)
                A = 180;
            const double K = std::sin(A * euler) * CLFcnc;
            // K is the share of the way from the line's colour to FCpc1: 200 and 180 with K 0.5
            // give 190, and K 0 leaves 200.
            mx = std::trunc(mx - (mx - FCpc1) * K);
        }
        *mxC1 = keepInRamp(mx);
        *mnC1 = keepInRamp(*mxC1 - (0.3 * CLFcnc + 0.5) * (*mxC1 - kNeedleFirst));
        break;
    }
    // As case 2 without the sine term and with a fixed share: an upper bound of 225 gives 225 -
    // 32.5, cut to 192.
    case 3:
        *mxC1 = keepInRamp(yVal(&FCpc, Hc));
        *mnC1 = keepInRamp(*mxC1 - 0.65 * (*mxC1 - kNeedleFirst));
        break;
    // Equal bounds leave needleRollAndColour no range, so each needle gets CLFpc, though its
    // colour draw is still made.
    default:
        *mxC1 = *mnC1 = CLFpc;
        break;
    }
}

NeedleBase needleBaseOf(double Appg, double Tppg, double Agx, double Tgx, double Roll)
{
    // Roll enters negated, and the parent's azimuth is held with both signs beside its negated
    // inclination. A base therefore fits one direction and one frame only and must be built anew
    // when either changes.
    const RingFrame frame{turnOf(Agx), turnOf(-Roll), turnOf(Tgx)};
    return NeedleBase{ParentTurns{turnOf(Tppg), turnOf(-Appg), turnOf(-Tppg)}, frame, frameAxisOf(frame)};
}

Turn needleAngleTurn(NeedleBase& base, double And)
{
    // andKnown covers the first call: And starts at 0, so a first needle with angle 0 would
    // otherwise match and be given the unset andTurn.
    if (!base.andKnown || !sameBits(base.And, And))
        base.andTurn = turnOf(-And), base.And = And, base.andKnown = true;
    return base.andTurn;
}

NeedleShape NeedleParameters(int lastND, point4 Pnd, int16_t NDgn, lCoef Andc, double Appg, double Tppg,
                             double NDcf, double Tnd, double Agx, double Tgx, double Roll, double Wpp)
{
    // This base lives for one call, so nothing is reused between needles; loops over many needles
    // should hold a base and call the other overload.
    NeedleBase base = needleBaseOf(Appg, Tppg, Agx, Tgx, Roll);
    return NeedleParameters(base, lastND, Pnd, NDgn, Andc, Appg, Tppg, NDcf, Tnd, Wpp);
}

NeedleShape NeedleParameters(NeedleBase& base, int lastND, point4 Pnd, int16_t NDgn, lCoef Andc, double Appg,
                             double Tppg, double NDcf, double Tnd, double Wpp)
{
    NeedleShape s{};
    // The length is drawn before the angle, and that order fixes which random value each one gets.
    // CNDl 10, CNDrl 0.2 and a draw of 0.5 give a length of 11.
    s.Lnd = CNDl + CNDl * CNDrl * r32();
    // NDgn 0 marks a needle along a segment, with a drawn angle that is kept from falling below
    // CNDmna. A tuft needle passes its number from 1 up and reads its angle from the line Andc,
    // without a draw and without that floor.
    if (NDgn == 0) {
        s.And = CNDa + CNDra * r32();
        if (s.And < CNDmna)
            s.And = CNDmna;
    } else {
        s.And = yVal(&Andc, NDgn);
    }
    s.and_ = needleAngleTurn(base, s.And);
    s.tnd = turnOf(-Tnd);
    // The needle's own angle and roll are combined with the parent's turns here; everything below
    // works with the resulting global direction.
    getAgTgBR(base.parent.appg, base.parent.tppg, s.and_, s.tnd, &s.Andg, &s.Tndg, base.axis);
    // A positive NDcf takes that percentage off the inclination, a negative one moves it towards
    // 180 with the same sign: 60 degrees becomes 30 at NDcf 50 and 120 at NDcf -50.
    if (NDcf >= 0)
        s.Andge = s.Andg - NDcf * s.Andg / 100.0;
    else
        s.Andge = s.Andg - (Signum(s.Andg) * 180.0 - s.Andg) * NDcf / 100.0;
    // The bend is spread over the first quarter of the needle, from Andg at its base to Andge.
    s.Andgc = clVal(0, s.Andg, 0.25 * s.Lnd, s.Andge);
    // A tuft needle starts at the tip point itself, and so does any needle in ModelMode 1.
    // Otherwise getP1BR derives the start from the axis point with the parent's half-width Wpp and
    // the needle's CNDw.
    if (lastND == 1 || ModelMode == 1)
        s.Pnd1 = Pnd;
    else
        getP1BR(Pnd, &s.Pnd1, base.parent.appg, base.parent.tppg, s.tnd, base.frame, Wpp, CNDw);
    // Outside this level both flags keep the 0 from the initialiser, which collectNeedle would
    // file in the front list.
    if (ActiveLevel3 == 3) {
        whichBranch(&s.BehindParent, Appg, A0360R(Azimuth + Tppg), s.Andg, A0360R(Azimuth + s.Tndg));
        s.isBackND = isBack(s.Andg, s.Tndg);
    }
    return s;
}

double getNDsg(double Lp, double Ag2, double Tg2, const lCoef* Apc, double Apge, double NDcf)
{
    return needlePieceLength(Lp, Ag2, Tg2, Apc, Apge, NDcf, turnOf(-Ag2), turnOf(-Tg2));
}

void processNeedle2(const point4* Ppp, double Appg, double Tppg, const point4* Ppr1, double Lp, double Ap,
                    double Apg, double Apge, double NDcf, lCoef Apc, double Tp, double Tpg, int16_t Cnd)
{
    processNeedle2(needleBaseOf(Appg, Tppg, 0, 0, 0), Ppp, Ppr1, Lp, turnOf(-Ap), Apg, Apge, NDcf, Apc, turnOf(-Tp),
                   Tpg, Cnd);
}

void processNeedle2(const NeedleBase& base, const point4* Ppp, const point4* Ppr1, double Lp, Turn ap, double Apg,
                    double Apge, double NDcf, lCoef Apc, Turn tp, double Tpg, int16_t Cnd)
{
    // A needle of no length (a length draw of -1 at the largest random share)
    // has nothing to draw.
    if (!(Lp > 0))
        return;
    double h = 0, Ag2 = Apg, Tg2 = Tpg, AgP = Apg, TgP = Tpg, Alpha2 = 0;
    // The first piece starts in the needle's direction: its turns serve the
    // piece length and the tube's first ring.
    const DirTurns first{turnOf(-Apg), turnOf(-Tpg)};
    // Holds for the first piece only and is cleared after it, since later pieces start in another
    // direction.
    const DirTurns* start = &first;
    double sg = needlePieceLength(Lp, Ag2, Tg2, &Apc, Apge, NDcf, first.as, first.ts);
    // A piece length of 0 could not move the loop forward, so the needle is then drawn in one
    // piece.
    if (!(sg > 0))
        sg = Lp;
    point4 P = *Ppr1, Pprj;
    // The projected start is carried from piece to piece, so each joint is projected once.
    Pproduct(P, &Pprj, TM);
    // The needle's own direction turns the ring frame and each piece's end;
    // its azimuth stays Tpg to the tip.
    const Turn apg = turnOf(Apg), tpg = turnOf(Tpg);
    const double tg2 = A0360minR(Tpg);
    const Turn tgStep = sameBits(tg2, Tpg) ? tpg : turnOf(tg2);
    // agKey records which angle agStep belongs to; the two must be changed together, as the lambda
    // below does.
    double agKey = A0360minR(Apg);
    Turn agStep = sameBits(agKey, Apg) ? apg : turnOf(agKey);
    // Only the needles drawn with a width turn by a ring frame: a DXF line
    // (CNDm 1) and a screen line (CNDline 1) have none.
    double Agx = 0, Tgx = 0, Roll = 0;
    if (ModelMode == 5 ? CNDm == 2 || CNDm == 3 : CNDline != 1)
        getAlphaRollBB(Ppp, base.parent, Ppr1, ap, tp, apg, tpg, &Agx, &Tgx, &Roll, CNDw);
    // The point d further along the direction (Ag2, Tg2) (as getN takes it),
    // Ag2's turn taken again only when the needle has bent.
    auto along = [&](double d) {
        const double a = A0360minR(Ag2);
        if (!sameBits(a, agKey))
            agStep = turnOf(a), agKey = a;
        // Inclination is measured from the z axis: at 0 the whole step goes into z, at 90 all of
        // it into x and y.
        return point4{P.x + d * (agStep.s * tgStep.c), P.y + d * (agStep.s * tgStep.s), P.z + d * agStep.c, 1.0};
    };
    // Stopping while less than two pieces remain avoids a short stub at the tip: Lp 10 with sg 3
    // gives pieces of 3, 3 and 4. The second condition ends the loop when sg is too small to
    // change h.
    while (Lp - h >= 2 * sg && h + sg > h) {
        const point4 N = along(sg);
        const double Ag3 = getAsND(Apg, Ag2, Apge, NDcf, Apc, h + sg);
        double AgN, TgN;
        // The joint's ring direction comes from this piece and the next one together. It ends this
        // tube and, through AgP and TgP, starts the following one, so the two meet in the same
        // ring.
        getAgPTgPBC2(Ag2, Tg2, Ag3, Tpg, &AgN, &TgN);
        point4 Nprj;
        Pproduct(N, &Nprj, TM);
        needlePiece(&P, &N, &Pprj, &Nprj, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, 0, Cnd, start);
        start = nullptr;
        DoMaxMinCoordinates2(Nprj);
        // Must be compared before Ag2 is overwritten below.
        const bool bent = Ag3 != Ag2;
        P = N;
        Pprj = Nprj;
        Ag2 = Ag3;
        Tg2 = Tpg;
        AgP = AgN;
        TgP = TgN;
        Alpha2 = 0;
        h += sg;
        // With sg at Lp the loop condition fails, because less than 2 * Lp remains, and the step
        // after the loop draws the rest.
        if (!bent)
            sg = Lp;   // the bend is over: the straight rest is one piece
    }
    const double S2 = Lp - h;
    if (S2 > 0) {
        const point4 N = along(S2);
        const double Ag3 = getAsND(Apg, Ag2, Apge, NDcf, Apc, Lp);
        double AgN, TgN;
        getAgPTgPBC2(Ag2, Tg2, Ag3, Tpg, &AgN, &TgN);
        point4 Nprj;
        Pproduct(N, &Nprj, TM);
        needlePiece(&P, &N, &Pprj, &Nprj, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, 0, Cnd, start);
        DoMaxMinCoordinates2(Nprj);
    }
}

void processNeedles22(const point4* Ppp, double Appg, double Tppg, double Alpha, const point4* P, const point4* N,
                      double L, int16_t NDT1, int32_t* NDn, double* NDhc, double Hc, double Wps, double Wpe,
                      int16_t mxC1, int16_t mnC1)
{
    const int32_t saved = randSeedG;
    const double Hcc = Hc + L;
    // The next needle lies beyond this segment. NDhc stays as it is, so the spacing carries on
    // into the following segment.
    if (Hcc < *NDhc) {
        randSeedG = saved;
        return;
    }
    // Never read here, since these needles pass NDgn 0 and draw their angle.
    const lCoef Andc = clValNull();
    // Taken at the first needle drawn: the needles of a piece share the parent's turns.
    NeedleBase base;
    bool haveBase = false;
    auto baseOf = [&]() -> NeedleBase& {
        if (!haveBase)
            base = needleBaseOf(Appg, Tppg, 0, 0, 0), haveBase = true;
        return base;
    };
    // The counter, the roll and colour draws and the position advance whether or not the needle is
    // drawn, so a needle's place on the spiral does not depend on what is visible. Collecting goes
    // ahead of drawing and ignores OnCanvas.
    auto needle = [&](point4 Pnd, double Wpp) {
        *NDn += 1;
        double Tnd;
        int16_t Cnd;
        needleRollAndColour(NDT1, *NDn, Alpha, mxC1, mnC1, &Tnd, &Cnd);
        if (NDcollect != nullptr) {
            const NeedleShape s = NeedleParameters(baseOf(), 0, Pnd, 0, Andc, Appg, Tppg, CNDcf, Tnd, Wpp);
            collectNeedle(s, Pnd, Appg, CNDcf, Tnd, Cnd, *NDn);
        } else if (OnCanvas == 1) {
            const NeedleShape s = NeedleParameters(baseOf(), 0, Pnd, 0, Andc, Appg, Tppg, CNDcf, Tnd, Wpp);
            processNeedle2(baseOf(), Ppp, &s.Pnd1, s.Lnd, s.and_, s.Andg, s.Andge, CNDcf, s.Andgc, s.tnd, s.Tndg,
                           Cnd);
        }
        *NDhc += CNDd;
    };
    // A spacing that cannot advance places only the end needle.
    while (CNDd > 0 && Hcc - *NDhc >= CNDd) {
        // From Hc 0 with L 10 and CNDd 3, needles stand at 0, 3 and 6, then one at the segment's
        // end, which leaves NDhc at 12, 2 into the next segment. A segment of length 0 uses its
        // end point, which avoids dividing by 0.
        const double kL = L > 0 ? (*NDhc - Hc) / L : 1.0;
        const point4 Pnd{P->x + kL * (N->x - P->x), P->y + kL * (N->y - P->y), P->z + kL * (N->z - P->z), 1.0};
        needle(Pnd, Wps + kL * (Wpe - Wps));
    }
    needle(point4{N->x, N->y, N->z, 1.0}, Wpe);
    // Without a spacing NDhc would not move; it is set just past the end so the next segment again
    // places its one end needle.
    if (!(CNDd > 0))
        *NDhc = Hcc + 0.0001;
    randSeedG = saved;
}

void processNeedleG22(const point4* Ppp, double Appg, double Tppg, double Alpha, const point4* Pnd, int16_t NDT1,
                      int32_t* NDn, int16_t mxC1, int16_t mnC1)
{
    const int32_t saved = randSeedG;
    if (CNDtg > 0) {
        // The angles fan in from CNDa at the first needle to 0 at the last, which continues the
        // parent's direction: CNDa 60 with four needles gives 60, 40, 20 and 0.
        const lCoef Andc = clVal(1, CNDa, CNDtg, 0);
        lCoef cfc = clValNull();
        // One draw sets the bend of the last needle, between CNDcfc and CNDcf, and the others lie
        // on the line from CNDcf to it. With CNDcf 0 there is no draw and the empty line is not
        // read.
        if (CNDcf != 0) {
            const double cf2 = CNDcfc + std::fabs(r32()) * (CNDcf - CNDcfc);
            cfc = clVal(1, CNDcf, CNDtg, cf2);
        }
        const point4 tip{Pnd->x, Pnd->y, Pnd->z, 1.0};
        NeedleBase base = needleBaseOf(Appg, Tppg, 0, 0, 0);
        for (int16_t i = 1; i <= CNDtg; ++i) {
            *NDn += 1;
            double Tnd;
            int16_t Cnd;
            needleRollAndColour(NDT1, *NDn, Alpha, mxC1, mnC1, &Tnd, &Cnd);
            const double cf = CNDcf == 0 ? CNDcf : yVal(&cfc, i);
            if (NDcollect != nullptr) {
                // The flag 1 keeps the base at the tip, so the half-width 0 passed last is not
                // used.
                const NeedleShape s = NeedleParameters(base, 1, tip, i, Andc, Appg, Tppg, cf, Tnd, 0);
                collectNeedle(s, tip, Appg, cf, Tnd, Cnd, *NDn);
            } else if (OnCanvas == 1) {
                const NeedleShape s = NeedleParameters(base, 1, tip, i, Andc, Appg, Tppg, cf, Tnd, 0);
                processNeedle2(base, Ppp, &s.Pnd1, s.Lnd, s.and_, s.Andg, s.Andge, cf, s.Andgc, s.tnd, s.Tndg, Cnd);
            }
        }
    }
    randSeedG = saved;
}

void doDXFFileND2(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN, double Agx,
                  double Tgx, double Roll, double Alpha2, double Alpha3, int16_t Cnd, const DirTurns* start)
{
    // The counting pass widens the model box and counts the piece, and goes on to the writing
    // below only when DXFCountWrites is set.
    if (CountSegments == 1) {
        widenModelBox(*P, *N, CNDw);
        ++CNDsgC;
        if (!DXFCountWrites)
            return;
    }
    switch (CNDm) {
    case 1:
        SaveDXFLine(transP(P), transP(N), Cnd, kNeedleLayer, &DXFError);
        break;
    case 2:
        processSegment21DXFg(P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, CNDw, CNDw, Cnd,
                             kNeedleLayer);
        break;
    case 3:
        needleTube(P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Cnd, kNeedleLayer, start);
        break;
    // Another CNDm writes nothing, though the counting pass has already counted the piece.
    default:
        break;
    }
}

void processSegment2AN(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                       double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, int16_t Cs,
                       int16_t Ce)
{
    double AlphaP = -Alpha2, AlphaN = -Alpha3;
    point4 P1, N1, P2, N2;
    // Each quad spans two opposite ring points. With Alpha2 0 the first uses 0 and 180; the angle
    // then stands at 180, so adding 90 gives 270 and 450 for the second, square to the first.
    for (int quad = 0; quad < 2; ++quad) {
        if (quad == 1) {
            AlphaP += 90;
            AlphaN += 90;
        }
        getPointPair4g(P, N, &P1, &N1, Ws, Ws, Ws, Ws, AlphaP, AlphaN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
        AlphaP += 180;
        AlphaN += 180;
        getPointPair4g(P, N, &P2, &N2, Ws, Ws, Ws, Ws, AlphaP, AlphaN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
        // The corners run round the outline, P1, P2, N2, N1; listing N1 before N2 would make the
        // quad cross itself.
        bandQuad(&P1, &P2, &N2, &N1, Cs, Ce);
    }
}

void processSegment2TrAN(const point4* Ppr, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                         double TgN, double Alpha2, double Alpha3, double Ws, int16_t Cs, int16_t Ce)
{
    // The ring centres are given relative to the foot, and Ppr goes along to getPointPair4Tr as
    // well. The angle sequence matches processSegment2AN.
    const point4 ttP{P->x - Ppr->x, P->y - Ppr->y, P->z - Ppr->z, 1.0};
    const point4 ttN{N->x - Ppr->x, N->y - Ppr->y, N->z - Ppr->z, 1.0};
    double AlphaP = -Alpha2, AlphaN = -Alpha3;
    point4 P1, N1, P2, N2;
    for (int quad = 0; quad < 2; ++quad) {
        if (quad == 1) {
            AlphaP += 90;
            AlphaN += 90;
        }
        getPointPair4Tr(&ttP, &ttN, &P1, &N1, Ws, Ws, AlphaP, AlphaN, Ppr, AgP, AgN, TgP, TgN);
        AlphaP += 180;
        AlphaN += 180;
        getPointPair4Tr(&ttP, &ttN, &P2, &N2, Ws, Ws, AlphaP, AlphaN, Ppr, AgP, AgN, TgP, TgN);
        bandQuad(&P1, &P2, &N2, &N1, Cs, Ce);
    }
}
