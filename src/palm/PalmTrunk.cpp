// Trunk and crownshaft segment walkers and the trunk walk of the line and
// polygon modes. All five walkers share one stepping routine: full steps while
// two more fit before the end of the stretch and of the curving region, then
// one step of the remainder; a region end within 1e-5 counts as reached. The
// segment goes to the saw test, a pen line or a ring band by the walk's mode.
#include "palm/PalmTrunk.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/EnvelopeState.h"
#include "palm/PalmValues.h"
#include "base/InterfaceState.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "machinery/Orientation.h"
#include "palm/PalmDxfSinks.h"
#include "palm/PalmFronds.h"
#include "palm/PalmLaws.h"
#include "palm/PalmPolygonWalk.h"
#include "palm/PalmLeafBaseTrunk.h"
#include "palm/PalmRingedTrunk.h"
#include "palm/PalmRenderState.h"
#include "palm/PalmRings.h"
#include "palm/PalmWalkRecord.h"
#include "palm/PalmValues.h"

namespace {

constexpr double kReached = 1e-5;

point4 project(const point4& P)
{
    point4 r;
    Pproduct(P, &r, TM);
    return r;
}

// The section at the end of a step: axis point, the law's direction there,
// the ring plane, radius and colour, and (DXF) the ring's start angle.
struct AxisEnd {
    point4 N;
    double Ag3 = 0, Tg3 = 0;
    double AgN = 0, TgN = 0, We = 0;
    double Agw3 = 0, Tgw3 = 0, Alpha3 = 0, Alpha3w = 0;
    int16_t Ce = 0;
};

// One walker call over a stretch of the trunk or the crownshaft.
struct AxisWalk {
    bool trunk;             // trunk laws (else the straight crownshaft)
    bool polygon;           // ring bands (else pen lines)
    bool output;            // false: only advance (frond positions)
    point4 Ppr;
    const lCoef* Apc = nullptr;
    const double* H = nullptr;
    int16_t* Nc = nullptr;
    double HCut = 100.0;
    int* isCut = nullptr;
    bool dxf = false;       // the DXF passes: rings on the bisector with a carried start angle
    int32_t* Pn = nullptr;  // render record pass: records written (PTrunk or PCShaft), nothing drawn
    // state carried from segment to segment
    point4 P{}, Pprj{};
    double Ls = 0, Ag2 = 0, Tg2 = 0, AgP = 0, TgP = 0, Ws = 0;
    int16_t Cs = 0;
    double fixedAg = 0, fixedTg = 0;   // the crownshaft's direction
    // DXF: the direction folded into 0..180 with its ring start (0 or 180),
    // and the start angle the last ring was given
    double Agw2 = 0, Tgw2 = 0, Alpha2 = 0, Alpha2w = 0;
    double fixedAgw = 0, fixedTgw = 0, fixedAlpha = 0;

    bool ringed() const { return polygon || dxf; }
    bool stopped() const { return ringed() && JumpToEventLoop != 0; }

    double directionAt(double h, int16_t* nc, double* Tg3) const
    {
        if (!trunk) {
            *Tg3 = fixedTg;
            return fixedAg;
        }
        *Tg3 = yVal(&PTRtwc, h);
        return getAsPTR(Apc, H, h, nc);
    }

    double widthAt(double h, double AgN, double Ag3) const
    {
        if (dxf)
            return trunk ? getPTRw2(h) * std::cos((AgN - Ag3) * euler) : getCSw2(h);
        return trunk ? getPTRw(h) * std::cos((AgN - Ag3) * euler) : getCSw(h);
    }

    int16_t colourAt(double h) const
    {
        // A trunk covered with leaf bases has no colour line: walked plain
        // (its DXF detail modes 1 and 2) it takes the trunk's colour.
        if (trunk && PTRtx == 2)
            return PTRpc;
        const lCoef& c = trunk ? PTRlcn : PCSlcn;
        return roundT16(h * c.a + c.b);
    }

    int16_t mode() const { return trunk ? PTRm : PCSm; }

    // The end of a step of length s from P at the position h; nc the region
    // counter the law look-up may move on.
    AxisEnd endAt(double s, double h, int16_t* nc) const
    {
        AxisEnd e;
        e.N = getN(const_cast<point4*>(&P), s, Ag2, Tg2);
        e.Ag3 = directionAt(h, nc, &e.Tg3);
        if (dxf) {
            if (trunk) {
                int16_t n = *nc;
                e.Tgw3 = e.Tg3;
                e.Agw3 = getAsPTR2(Apc, H, h, &n, &e.Alpha3, &e.Tgw3);
            } else {
                e.Agw3 = fixedAgw;
                e.Tgw3 = fixedTgw;
                e.Alpha3 = fixedAlpha;
            }
            e.Alpha3w = e.Alpha3;
            getAgPTgP(Agw2, Tgw2, e.Agw3, e.Tgw3, &e.AgN, &e.TgN, &e.Alpha3w, Alpha2w);
            e.We = widthAt(h, e.AgN, e.Agw3);
            e.Ce = colourAt(h);
        } else if (polygon) {
            e.AgN = (e.Ag3 + Ag2) / 2;
            e.TgN = (e.Tg3 + Tg2) / 2;
            e.We = widthAt(h, e.AgN, e.Ag3);
            e.Ce = colourAt(h);
        }
        return e;
    }

    // The render mode's record of a step ending at height h; the switch-point
    // rule reads the lean at its point.
    void record(const AxisEnd& it, double h)
    {
        if (trunk) {
            PTrunkPR* r = PTrunk.at(*Pn + 1);
            if (r == nullptr)
                return;
            ++*Pn;
            *r = PTrunkPR{};
            r->P = it.N;
            r->Ag = it.AgN;
            r->Tg = it.TgN;
            r->W = it.We;
            r->C = it.Ce;
            r->H = h;
            noteTrunkSwitchPoint(*Pn, it.Ag3);
            return;
        }
        PCShaftPR* r = PCShaft.at(*Pn + 1);
        if (r == nullptr)
            return;
        ++*Pn;
        *r = PCShaftPR{it.N, it.AgN, it.TgN, it.We, it.Ce, h};
    }

    void dxfSink(const AxisEnd& it, bool cut)
    {
        if (CountSegments == 1) {
            dxfCountSegment(P, it.N, std::max(Ws, it.We), trunk ? &PTR1sgC : &PCSsgC, trunk ? &PTR1cC : &PCScC, cut,
                            false);
            if (!DXFCountWrites)
                return;
        }
        if (trunk)
            modelTrunkSG(Ppr, &P, &it.N, AgP, it.AgN, TgP, it.TgN, Alpha2w, it.Alpha3w, Ws, it.We, Cs, it.Ce,
                         cut ? 1 : 0);
        else
            modelCShaftSG(Ppr, &P, &it.N, AgP, it.AgN, TgP, it.TgN, Alpha2w, it.Alpha3w, Ws, it.We, Cs, it.Ce,
                          cut ? 1 : 0);
    }

    void sink(const AxisEnd& it, const point4& ITprj, double sgCut)
    {
        if (CalculateSAW == 1) {
            if (mode() > 0) {
                *isCut = 0;
                doCalculateSawP(1, trunk ? 0 : 1, 0, 0, Pprj, ITprj, isCut, sgCut, Ls);
            }
            return;
        }
        if (mode() <= 0)
            return;
        if (!polygon) {
            if (OnCanvas2(&Pprj, &ITprj) == 1) {
                PenLinePrj(&Pprj, &ITprj, trunk ? PTRpc : PCSpc);
                OnCanvas = 1;
            } else {
                OnCanvas = 0;
            }
            return;
        }
        if (trunk)
            processSegment22TrP(PTRtr, Ppr, P, it.N, AgP, it.AgN, TgP, it.TgN, 0, 0, Ws, it.We, Cs, it.Ce, 0);
        else
            processSegment22CsP(PCStr, Ppr, P, it.N, AgP, it.AgN, TgP, it.TgN, 0, 0, Ws, it.We, Cs, it.Ce, 0);
        if (*isCut == 1) {
            if (trunk)
                processCap2gTRP(PTRtr, Ppr, it.N, it.N, it.AgN, it.TgN, 0, it.We, 94, 94, 15, 94, ActiveLevel3, 0);
            else
                processCap2gTRP(PCStr, Ppr, it.N, it.N, it.AgN, it.TgN, 0, it.We, PCSpie, PCSpie, PCSpis, PCSpie,
                                ActiveLevel3, 0);
        }
    }

    void step(double s)
    {
        if (!output) {
            P = getN(&P, s, Ag2, Tg2);
            Ls += s;
            return;
        }
        int16_t ncCut = Nc != nullptr ? *Nc : 0;
        const int16_t wrc = trunk ? PTRwrc : PCSwrc;
        const AxisEnd e = endAt(s, Ls + s, Nc);
        recordPalmAxisPoint(e.N);
        point4 N = e.N;
        point4 Nprj = project(N);
        if (Ls < HCut) {
            double sgCut = s;
            AxisEnd it = e;
            if (Ls + sgCut >= HCut) {
                sgCut = HCut - Ls;
                // The section at the cut, from the width section the step started in.
                (trunk ? PTRwrc : PCSwrc) = wrc;
                it = endAt(sgCut, HCut, &ncCut);
                N = it.N;
                Nprj = project(N);
                *isCut = 1;
            }
            if (dxf) {
                dxfSink(it, *isCut == 1);
            } else {
                if (Pn != nullptr)
                    record(it, Ls + sgCut);
                else
                    sink(it, Nprj, sgCut);
                DoMaxMinCoordinates2(Nprj);
            }
        }
        P = N;
        Pprj = Nprj;
        Ls += s;
        Ag2 = e.Ag3;
        Tg2 = e.Tg3;
        if (ringed()) {
            AgP = e.AgN;
            TgP = e.TgN;
            Ws = e.We;
            Cs = e.Ce;
        }
        if (dxf) {
            Agw2 = e.Agw3;
            Tgw2 = e.Tgw3;
            Alpha2 = e.Alpha3;
            Alpha2w = e.Alpha3w;
        }
    }

    void start(double Hc)
    {
        Ls = Hc;
        if (!output)
            return;
        Pprj = project(P);
        if (ringed()) {
            Ws = widthAt(Hc, AgP, dxf ? Agw2 : Ag2);
            Cs = colourAt(Hc);
        }
    }

    // The curving-region stepping of the trunk walkers; sgOf gives the step
    // length in the current region.
    template <class StepLength>
    void walkRegions(double E, StepLength sgOf)
    {
        bool last = false;
        do {
            bool advanced = false;
            for (double sg = sgOf(); sg > 0 && 2 * sg <= H[*Nc] - Ls && 2 * sg <= E - Ls && *isCut == 0 &&
                                     !stopped();
                 sg = sgOf()) {
                step(sg);
                advanced = true;
                if (ringed())
                    StopDrawing();
            }
            double S2;
            if (H[*Nc] < E) {
                S2 = H[*Nc] - Ls;
                last = std::fabs(Ls + S2 - E) < kReached;
            } else {
                S2 = E - Ls;
                last = true;
            }
            if (S2 > 0 && *isCut == 0 && !stopped()) {
                step(S2);
                advanced = true;
            }
            if (std::fabs(Ls - H[*Nc]) < kReached && *Nc < 3) {
                ++*Nc;
                advanced = true;
            }
            // A region the walk cannot step into any more ends the stretch.
            if (!advanced)
                break;
        } while (!last && *isCut == 0 && !stopped());
    }

    // The crownshaft stepping: full steps while two fit, then the remainder.
    void walkStraight(double E, double sg)
    {
        while (sg > 0 && 2 * sg <= E - Ls && (isCut == nullptr || *isCut == 0) && !stopped()) {
            step(sg);
            if (ringed())
                StopDrawing();
        }
        const double S2 = E - Ls;
        if (S2 > 0 && (isCut == nullptr || *isCut == 0) && !stopped())
            step(S2);
    }
};

}  // namespace

// ---- segment walkers

void drawTRPSegment(point4* P, double Sp, double* Ag2, const lCoef* Apc, double* Tg2, const double* H, double* Hc,
                    int16_t* Nc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0)
        return;
    AxisWalk w{true, false, true, point4{0, 0, 0, 1}, Apc, H, Nc, HCut, isCut};
    w.P = *P;
    w.Ag2 = *Ag2;
    w.Tg2 = *Tg2;
    w.start(*Hc);
    w.walkRegions(Sp + *Hc, [&] { return sg; });
    *P = w.P;
    *Ag2 = w.Ag2;
    *Tg2 = w.Tg2;
    *Hc += Sp;
}

void drawCSPSegment(point4* P, double Sp, double Apg, double Tpg, double Hc, double sg, double HCut, int* isCut)
{
    AxisWalk w{false, false, true, point4{0, 0, 0, 1}};
    w.HCut = HCut;
    w.isCut = isCut;
    w.P = *P;
    w.Ag2 = w.fixedAg = Apg;
    w.Tg2 = w.fixedTg = Tpg;
    w.start(Hc);
    w.walkStraight(Sp + Hc, sg);
    *P = w.P;
}

void drawCSPSegmentD(point4* P, double Sp, double Apg, double Tpg, double* Hc, double sg)
{
    AxisWalk w{false, false, false, point4{0, 0, 0, 1}};
    w.P = *P;
    w.Ag2 = w.fixedAg = Apg;
    w.Tg2 = w.fixedTg = Tpg;
    w.start(*Hc);
    w.walkStraight(Sp + *Hc, sg);
    *P = w.P;
    *Hc += Sp;
}

void modelTRPSegment(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, const lCoef* Apc, double* Tg2,
                     double* TgP, const double* H, double* Hc, int16_t* Nc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    AxisWalk w{true, true, true, Ppr, Apc, H, Nc, HCut, isCut};
    w.P = *P;
    w.Ag2 = *Ag2;
    w.Tg2 = *Tg2;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.start(*Hc);
    w.walkRegions(Sp + *Hc, [&] { return sg; });
    *P = w.P;
    *Ag2 = w.Ag2;
    *Tg2 = w.Tg2;
    *AgP = w.AgP;
    *TgP = w.TgP;
    *Hc += Sp;
}

void modelCSPSegment(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                     double* Hc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    AxisWalk w{false, true, true, Ppr};
    w.HCut = HCut;
    w.isCut = isCut;
    w.P = *P;
    w.Ag2 = w.fixedAg = *Ag2;
    w.Tg2 = w.fixedTg = *Tg2;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.start(*Hc);
    w.walkStraight(Sp + *Hc, sg);
    *P = w.P;
    *AgP = w.AgP;
    *TgP = w.TgP;
    *Hc += Sp;
}

void renderTRPSegmentD(int32_t* Pn, point4* P, double Sp, double* Ag2, double* AgP, const lCoef* Apc, double* Tg2,
                       double* TgP, const double* H, double* Hc, int16_t* Nc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    AxisWalk w{true, true, true, point4{0, 0, 0, 1}, Apc, H, Nc, HCut, isCut};
    w.Pn = Pn;
    w.P = *P;
    w.Ag2 = *Ag2;
    w.Tg2 = *Tg2;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.start(*Hc);
    w.walkRegions(Sp + *Hc, [&] { return sg; });
    *P = w.P;
    *Ag2 = w.Ag2;
    *Tg2 = w.Tg2;
    *AgP = w.AgP;
    *TgP = w.TgP;
    *Hc += Sp;
}

void renderCSPSegmentD(int32_t* Pn, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                       double* Hc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    AxisWalk w{false, true, true, point4{0, 0, 0, 1}};
    w.Pn = Pn;
    w.HCut = HCut;
    w.isCut = isCut;
    w.P = *P;
    w.Ag2 = w.fixedAg = *Ag2;
    w.Tg2 = w.fixedTg = *Tg2;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.start(*Hc);
    w.walkStraight(Sp + *Hc, sg);
    *P = w.P;
    *AgP = w.AgP;
    *TgP = w.TgP;
    *Hc += Sp;
}

void noteTrunkSwitchPoint(int32_t k, double a)
{
    const int32_t sign = a < 0 ? 1 : 0;
    if (sign == PTRBFsw)
        return;
    PTRBFswR* e = PTRBFswP.at(PTRBFswN + 1);
    if (e == nullptr)
        return;
    ++PTRBFswN;
    *e = PTRBFswR{k, int16_t(a)};
    PTRBFsw = sign;
}

void modelTRPSegmentDXF(point4 Ppr, point4* P, double Sp, double* Ag2, double* Agw2, double* AgP, const lCoef* Apc,
                        double* Tg2, double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, const double* H,
                        double* Hc, int16_t* Nc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    AxisWalk w{true, false, true, Ppr, Apc, H, Nc, HCut, isCut, true};
    w.P = *P;
    w.Ag2 = *Ag2;
    w.Tg2 = *Tg2;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.Agw2 = *Agw2;
    w.Tgw2 = *Tgw2;
    w.Alpha2 = *Alpha2;
    w.Alpha2w = *Alpha2w;
    w.start(*Hc);
    w.walkRegions(Sp + *Hc, [&] { return sg; });
    *P = w.P;
    *Ag2 = w.Ag2;
    *Tg2 = w.Tg2;
    *AgP = w.AgP;
    *TgP = w.TgP;
    *Agw2 = w.Agw2;
    *Tgw2 = w.Tgw2;
    *Alpha2 = w.Alpha2;
    *Alpha2w = w.Alpha2w;
    *Hc += Sp;
}

void modelCSPSegmentDXF(point4 Ppr, point4* P, double Sp, double Apg, double* Ag2, double* Agw2, double* AgP,
                        double Tpg, double* Tg2, double* Tgw2, double* TgP, double Alpha2, double* Alpha2w,
                        double* Hc, double sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    AxisWalk w{false, false, true, Ppr};
    w.dxf = true;
    w.HCut = HCut;
    w.isCut = isCut;
    w.P = *P;
    w.Ag2 = w.fixedAg = Apg;
    w.Tg2 = w.fixedTg = Tpg;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.Agw2 = w.fixedAgw = *Agw2;
    w.Tgw2 = w.fixedTgw = *Tgw2;
    w.Alpha2 = w.fixedAlpha = Alpha2;
    w.Alpha2w = *Alpha2w;
    w.start(*Hc);
    w.walkStraight(Sp + *Hc, sg);
    *P = w.P;
    *Ag2 = w.Ag2;
    *Tg2 = w.Tg2;
    *AgP = w.AgP;
    *TgP = w.TgP;
    *Alpha2w = w.Alpha2w;
    *Hc += Sp;
}

// ---- trunk walks

int16_t firstTrunkRegion()
{
    int16_t Nc = 1;
    if (PTRcr[1] == 0)
        Nc = 2;
    if (PTRcr[Nc] == 0)
        ++Nc;
    return Nc;
}

namespace {

// A cut at or below a part's start removes the part and everything it carries.
int cutAtStart(double HCut, double start) { return HCut <= start ? 1 : 0; }

void drawSpacing(double* Stx)
{
    seedPalm(PSTcrs);
    PSTcrs = drawPalmSeed();
    *Stx = (PSTcrs / 32768.0) * PSTd * PSTrd + PSTd;
}

// Places the frond at Pc2, Hc2: its length and pruning, its direction and
// attachment, and its walk when it stands below the crownshaft cut. Returns
// true when a frond is present (the counters advance).
bool placeFrond(TrunkWalk& w, TrunkWalkMode& mode, FrondPlace& f, int last, int32_t STEMn)
{
    mode.atFrondPosition();
    f.L = getSTl(last, f.Hc2);
    if (PSTispr != 0 && !(PSTprl > 0))
        return false;
    f.isPRST = PSTispr;
    f.Lpnpr = f.L;
    if (PSTispr != 0)
        f.Lpnpr = getSTprl(f.Hc2);
    getParameters2ST(w.Ppr, f.Pc2, &f.P1, f.Hc2, &f.Wcs, &f.S, f.Ag22, &f.Ag, &f.A, f.Tg22, &f.Tg, &f.T, 0, STEMn);
    f.STn = STEMn + 1;
    if (f.Hc2 < w.CSHCut)
        mode.frond(w, f);
    return true;
}

void placeFronds(TrunkWalk& w, TrunkWalkMode& mode)
{
    const double Lp = PCSh + PTRh;
    FrondPlace f{};
    f.Hc2 = w.Hc1;
    f.Pc2 = w.Pc1;
    f.Ag22 = w.Ag2;
    f.Tg22 = w.Tg2;
    PCSwrc = 1;
    mode.atCrownshaftBase(w);
    drawCSPSegmentD(&f.Pc2, PSTst1 - PTRh, w.Ag2, w.Tg2, &f.Hc2, PSTst1 - PTRh + 0.01);
    int32_t STEMn = 0;
    double Stx = 0;
    if (PPP[145].ccv < 100) {
        if (placeFrond(w, mode, f, 0, STEMn))
            ++STEMn;
        drawSpacing(&Stx);
        while (Stx < Lp - f.Hc2 && JumpToEventLoop == 0) {
            drawCSPSegmentD(&f.Pc2, Stx, f.Ag22, f.Tg22, &f.Hc2, Stx);
            if (placeFrond(w, mode, f, 0, STEMn))
                ++STEMn;
            drawSpacing(&Stx);
            StopDrawing();
        }
        if (JumpToEventLoop == 0) {
            drawCSPSegmentD(&f.Pc2, Lp - f.Hc2, f.Ag22, f.Tg22, &f.Hc2, Lp);
            if (placeFrond(w, mode, f, 1, STEMn))
                ++STEMn;
            StopDrawing();
        }
    }
    if (JumpToEventLoop == 0)
        placeFrond(w, mode, f, 1, STEMn);
}

}  // namespace

void walkPalmTrunk(point4 Ppr, TrunkWalkMode& mode)
{
    if (PTRmm == 0)
        return;
    StopDrawing();
    if (JumpToEventLoop != 0)
        return;
    TrunkWalk w;
    w.Ppr = Ppr;
    w.TRHCut = whereCutOffP(1, 0, 0, 0);
    seedPalm(PTRrs);
    getParameters1TR();
    seedPalm(PTRcrs);
    w.Ag2 = w.AgP = w.Agw2 = PTRa;
    w.Tg2 = w.TgP = w.Tgw2 = PTRtw;
    w.Hc1 = 0;
    w.Pc1 = Ppr;
    w.Nc = firstTrunkRegion();
    w.isTRCut = cutAtStart(w.TRHCut, 0);
    PTRwrc = 1;
    PCSwrc = 1;
    mode.trunk(w);
    if (mode.updatesHeight())
        updateTreeHS(w.Pc1);
    if (w.isTRCut != 0)
        return;
    w.CSHCut = whereCutOffP(1, 1, 0, 0);
    w.isCSCut = cutAtStart(w.CSHCut, PTRh);
    if (mode.placesFronds())
        placeFronds(w, mode);
    mode.crownshaft(w);
    if (mode.updatesHeight())
        updateTreeHS(w.Pc1);
}

namespace {

// A trunk that an output shows plain whatever its texture (the lines mode,
// DXF trunk modes 1 and 2): plain walks the plain trunk. A textured trunk is
// shown plain from a copy of the walk state, and the walk goes on where the
// textured trunk ends (screen or, folded, file laws), so the crown stands
// where the other outputs put it; a cut or a saw hit on the trunk shown ends
// the walk as it does on a plain trunk.
template <class Plain>
void walkTrunkShownPlain(TrunkWalk& w, bool folded, Plain plain)
{
    if (PTRtx != 1 && PTRtx != 2) {
        plain(w);
        return;
    }
    TrunkWalk shown = w;
    plain(shown);
    auto advance = PTRtx == 1 ? advanceTRPTexture1 : advanceTRPTexture2;
    if (folded) {
        advance(TextureTrunkState{&w.Pc1, &w.Ag2, &w.Agw2, &w.AgP, &w.Tg2, &w.Tgw2, &w.TgP, &w.Alpha2, &w.Alpha2w,
                                  &w.Hc1, &w.isTRCut},
                PTRh, w.TRHCut, true);
    } else {
        ScreenTrunkState screen(&w.Pc1, &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1, &w.isTRCut);
        advance(screen.s, PTRh, w.TRHCut, false);
    }
    if (shown.isTRCut != 0)
        w.isTRCut = 1;
}

struct LineTrunk final : TrunkWalkMode {
    void trunk(TrunkWalk& w) override
    {
        walkTrunkShownPlain(w, false, [](TrunkWalk& t) {
            for (int i = 1; i <= 5; ++i) {
                PTRwrc = int16_t(i);
                drawTRPSegment(&t.Pc1, PTRwr[i] - PTRwr[i - 1], &t.Ag2, PTRc, &t.Tg2, PTRcr, &t.Hc1, &t.Nc,
                               PTRwsg[i], t.TRHCut, &t.isTRCut);
            }
        });
    }
    bool placesFronds() const override
    {
        return ActiveLevel2P[1] == 1 || ActiveLevel2P[2] == 2 || ActiveLevel2P[3] == 3;
    }
    void frond(const TrunkWalk&, const FrondPlace& f) override
    {
        drawStem2P(f.isPRST, f.Hc2, f.STn, f.Pc2, f.L, f.Lpnpr, f.S, f.A, f.Ag, f.Tg);
    }
    void crownshaft(TrunkWalk& w) override
    {
        drawCSPSegment(&w.Pc1, PCSh, w.Ag2, w.Tg2, PTRh, PCSh, w.CSHCut, &w.isCSCut);
    }
};

struct PolygonTrunk final : TrunkWalkMode {
    void trunk(TrunkWalk& w) override
    {
        if (PTRtx == 1) {
            modelTRPTexture1(w.Ppr, &w.Pc1, PTRh, &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1, w.TRHCut, &w.isTRCut);
        } else if (PTRtx == 2) {
            modelTRPTexture2(w.Ppr, &w.Pc1, PTRh, &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1, w.TRHCut, &w.isTRCut);
        } else {
            for (int i = 1; i <= 5; ++i) {
                PTRwrc = int16_t(i);
                modelTRPSegment(w.Ppr, &w.Pc1, PTRwr[i] - PTRwr[i - 1], &w.Ag2, &w.AgP, PTRc, &w.Tg2, &w.TgP,
                                PTRcr, &w.Hc1, &w.Nc, PTRwsg[i], w.TRHCut, &w.isTRCut);
            }
        }
    }
    bool placesFronds() const override { return PCSmm != 0 && JumpToEventLoop == 0; }
    void atCrownshaftBase(TrunkWalk& w) override
    {
        ENVP = w.Pc1;
        ENVAg = int16_t(w.Ag2);
        ENVTg = int16_t(w.Tg2);
    }
    void frond(const TrunkWalk& w, const FrondPlace& f) override
    {
        modelStem2P(f.isPRST, w.Ppr, f.Ag22, f.Tg22, f.Hc2, f.STn, f.Pc2, f.P1, f.L, f.Lpnpr, f.S, f.A, f.Ag, f.T,
                    f.Tg);
    }
    void crownshaft(TrunkWalk& w) override
    {
        if (JumpToEventLoop != 0)
            return;
        for (int i = 1; i <= 5; ++i) {
            PCSwrc = int16_t(i);
            modelCSPSegment(w.Ppr, &w.Pc1, PCSwr[i] - PCSwr[i - 1], &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1,
                            PCSwsg[i], w.CSHCut, &w.isCSCut);
        }
    }
};

// Both DXF passes. The trunk and the crownshaft take the stretches and steps
// of the polygon walk, so the exported palm is the drawn palm point for point;
// a textured trunk is walked by its texture walk only in detail mode 3, in
// the counting pass as in the writing pass, so the counts and the extents
// describe the file that is written (modes 1 and 2 write it plain under the
// crown the texture walk places).
struct DxfTrunk final : TrunkWalkMode {
    void trunk(TrunkWalk& w) override
    {
        if (PTRm == 3 && PTRtx == 1) {
            modelTRPTexture1DXF(w.Ppr, &w.Pc1, PTRh, &w.Ag2, &w.Agw2, &w.AgP, &w.Tg2, &w.Tgw2, &w.TgP, &w.Alpha2,
                                &w.Alpha2w, &w.Hc1, w.TRHCut, &w.isTRCut);
        } else if (PTRm == 3 && PTRtx == 2) {
            modelTRPTexture2DXF(w.Ppr, &w.Pc1, PTRh, &w.Ag2, &w.Agw2, &w.AgP, &w.Tg2, &w.Tgw2, &w.TgP, &w.Alpha2,
                                &w.Alpha2w, &w.Hc1, w.TRHCut, &w.isTRCut);
        } else {
            walkTrunkShownPlain(w, true, [](TrunkWalk& t) {
                for (int i = 1; i <= 5; ++i) {
                    PTRwrc = int16_t(i);
                    modelTRPSegmentDXF(t.Ppr, &t.Pc1, PTRwr[i] - PTRwr[i - 1], &t.Ag2, &t.Agw2, &t.AgP, PTRc,
                                       &t.Tg2, &t.Tgw2, &t.TgP, &t.Alpha2, &t.Alpha2w, PTRcr, &t.Hc1, &t.Nc,
                                       PTRwsg[i], t.TRHCut, &t.isTRCut);
                }
            });
        }
    }
    bool placesFronds() const override { return JumpToEventLoop == 0; }
    void atCrownshaftBase(TrunkWalk& w) override
    {
        ENVP = w.Pc1;
        ENVAg = int16_t(w.Ag2);
        ENVTg = int16_t(w.Tg2);
    }
    void atFrondPosition() override { ++ALL2Branches; }
    bool updatesHeight() const override { return false; }
    void frond(const TrunkWalk& w, const FrondPlace& f) override
    {
        modelStem2PDXF(f.isPRST, w.Ppr, f.Ag22, f.Tg22, f.Hc2, f.STn, f.Pc2, f.P1, f.L, f.Lpnpr, f.S, f.A, f.Ag,
                       f.T, f.Tg);
    }
    void crownshaft(TrunkWalk& w) override
    {
        if (JumpToEventLoop != 0)
            return;
        for (int i = 1; i <= 5; ++i) {
            PCSwrc = int16_t(i);
            modelCSPSegmentDXF(w.Ppr, &w.Pc1, PCSwr[i] - PCSwr[i - 1], w.Ag2, &w.Ag2, &w.Agw2, &w.AgP, w.Tg2,
                               &w.Tg2, &w.Tgw2, &w.TgP, w.Alpha2, &w.Alpha2w, &w.Hc1, PCSwsg[i], w.CSHCut,
                               &w.isCSCut);
        }
        StopDrawing();
    }
};

}  // namespace

void drawTrunk3P(point4 Ppr)
{
    LineTrunk mode;
    walkPalmTrunk(Ppr, mode);
}

void modelTrunk3P(point4 Ppr)
{
    PolygonTrunk mode;
    walkPalmTrunk(Ppr, mode);
}

void modelTrunk3PDXF(point4 Ppr)
{
    DxfTrunk mode;
    walkPalmTrunk(Ppr, mode);
}
