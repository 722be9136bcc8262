// Trunk and crownshaft segment walkers and the trunk walk of the line and
// polygon modes. All five walkers share one stepping routine: full steps while
// two more fit before the end of the stretch and of the curving region, then
// one step of the remainder; a region end within 1e-5 counts as reached. The
// segment goes to the saw test, a pen line or a ring band by the walk's mode.
#include "palm/PalmTrunk.h"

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
#include "palm/PalmFronds.h"
#include "palm/PalmLaws.h"
#include "palm/PalmPolygonWalk.h"
#include "palm/PalmLeafBaseTrunk.h"
#include "palm/PalmRingedTrunk.h"
#include "palm/PalmWalkPlaceholders.h"
#include "palm/PalmRings.h"
#include "palm/PalmValues.h"

namespace {

constexpr double kReached = 1e-5;

point4 project(const point4& P)
{
    point4 r;
    Pproduct(P, &r, TM);
    return r;
}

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
    // state carried from segment to segment
    point4 P{}, Pprj{};
    double Ls = 0, Ag2 = 0, Tg2 = 0, AgP = 0, TgP = 0, Ws = 0;
    int16_t Cs = 0;
    double fixedAg = 0, fixedTg = 0;   // the crownshaft's direction

    bool stopped() const { return polygon && JumpToEventLoop != 0; }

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
        return trunk ? getPTRw(h) * std::cos((AgN - Ag3) * euler) : getCSw(h);
    }

    int16_t colourAt(double h) const
    {
        const lCoef& c = trunk ? PTRlcn : PCSlcn;
        return roundT16(h * c.a + c.b);
    }

    int16_t mode() const { return trunk ? PTRm : PCSm; }

    void sink(const point4& IT, const point4& ITprj, double ITAgN, double ITTgN, double ITWe, int16_t ITCe,
              double sgCut)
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
            processSegment22TrP(PTRtr, Ppr, P, IT, AgP, ITAgN, TgP, ITTgN, 0, 0, Ws, ITWe, Cs, ITCe, 0);
        else
            processSegment22CsP(PCStr, Ppr, P, IT, AgP, ITAgN, TgP, ITTgN, 0, 0, Ws, ITWe, Cs, ITCe, 0);
        if (*isCut == 1) {
            if (trunk)
                processCap2gTRP(PTRtr, Ppr, IT, IT, ITAgN, ITTgN, 0, ITWe, 94, 94, 15, 94, ActiveLevel3, 0);
            else
                processCap2gTRP(PCStr, Ppr, IT, IT, ITAgN, ITTgN, 0, ITWe, PCSpie, PCSpie, PCSpis, PCSpie,
                                ActiveLevel3, 0);
        }
    }

    void step(double s)
    {
        point4 N = getN(&P, s, Ag2, Tg2);
        if (!output) {
            P = N;
            Ls += s;
            return;
        }
        int16_t ncCut = Nc != nullptr ? *Nc : 0;
        double Tg3;
        const double Ag3 = directionAt(Ls + s, Nc, &Tg3);
        double AgN = 0, TgN = 0, We = 0;
        int16_t Ce = 0;
        if (polygon) {
            AgN = (Ag3 + Ag2) / 2;
            TgN = (Tg3 + Tg2) / 2;
            We = widthAt(Ls + s, AgN, Ag3);
            Ce = colourAt(Ls + s);
        }
        point4 Nprj = project(N);
        if (Ls < HCut) {
            double sgCut = s, ITAgN = AgN, ITTgN = TgN, ITWe = We;
            int16_t ITCe = Ce;
            if (Ls + sgCut >= HCut) {
                sgCut = HCut - Ls;
                N = getN(&P, sgCut, Ag2, Tg2);
                if (polygon) {
                    double TgC;
                    const double AgC = directionAt(HCut, &ncCut, &TgC);
                    ITAgN = (AgC + Ag2) / 2;
                    ITTgN = (TgC + Tg2) / 2;
                    ITWe = widthAt(HCut, ITAgN, AgC);
                    ITCe = colourAt(HCut);
                }
                Nprj = project(N);
                *isCut = 1;
            }
            sink(N, Nprj, ITAgN, ITTgN, ITWe, ITCe, sgCut);
            DoMaxMinCoordinates2(Nprj);
        }
        P = N;
        Pprj = Nprj;
        Ls += s;
        Ag2 = Ag3;
        Tg2 = Tg3;
        if (polygon) {
            AgP = AgN;
            TgP = TgN;
            Ws = We;
            Cs = Ce;
        }
    }

    void start(double Hc)
    {
        Ls = Hc;
        if (!output)
            return;
        Pprj = project(P);
        if (polygon) {
            Ws = trunk ? getPTRw(Hc) * std::cos((AgP - Ag2) * euler) : getCSw(Hc);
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
                if (polygon)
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
            if (polygon)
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
                    int16_t* Nc, const double* sg, double HCut, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0)
        return;
    AxisWalk w{true, false, true, point4{0, 0, 0, 1}, Apc, H, Nc, HCut, isCut};
    w.P = *P;
    w.Ag2 = *Ag2;
    w.Tg2 = *Tg2;
    w.start(*Hc);
    w.walkRegions(Sp + *Hc, [&] { return sg[*Nc]; });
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

// The walk state the twins share.
struct TrunkWalk {
    point4 Ppr;
    point4 Pc1;
    double Hc1 = 0;
    double Ag2 = 0, Tg2 = 0, AgP = 0, TgP = 0;
    int16_t Nc = 1;
    double TRHCut = 100.0, CSHCut = 100.0;
    int isTRCut = 0, isCSCut = 0;
};

// One frond as the trunk walk places it.
struct FrondPlace {
    int isPRST;
    double Hc2;
    int32_t STn;
    point4 Pc2, P1;
    double Ag22, Tg22;
    double L, Lpnpr, S, A, Ag, T, Tg;
};

// What differs between the line and the polygon trunk walk.
struct TrunkWalkMode {
    virtual ~TrunkWalkMode() = default;
    virtual void trunk(TrunkWalk& w) = 0;
    virtual bool placesFronds() const = 0;
    virtual void atCrownshaftBase(TrunkWalk&) {}
    virtual void frond(const TrunkWalk& w, const FrondPlace& f) = 0;
    virtual void crownshaft(TrunkWalk& w) = 0;
};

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
    f.L = getSTl(last, f.Hc2);
    if (PSTispr != 0 && !(PSTprl > 0))
        return false;
    f.isPRST = PSTispr;
    f.Lpnpr = f.L;
    if (PSTispr != 0)
        f.Lpnpr = getSTprl(f.Hc2);
    double Wcs;
    getParameters2ST(w.Ppr, f.Pc2, &f.P1, f.Hc2, &Wcs, &f.S, f.Ag22, &f.Ag, &f.A, f.Tg22, &f.Tg, &f.T, 0, STEMn);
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
    w.Ag2 = w.AgP = PTRa;
    w.Tg2 = w.TgP = PTRtw;
    w.Hc1 = 0;
    w.Pc1 = Ppr;
    w.Nc = firstTrunkRegion();
    w.isTRCut = cutAtStart(w.TRHCut, 0);
    PTRwrc = 1;
    PCSwrc = 1;
    mode.trunk(w);
    updateTreeHS(w.Pc1);
    if (w.isTRCut != 0)
        return;
    w.CSHCut = whereCutOffP(1, 1, 0, 0);
    w.isCSCut = cutAtStart(w.CSHCut, PTRh);
    if (mode.placesFronds())
        placeFronds(w, mode);
    mode.crownshaft(w);
    updateTreeHS(w.Pc1);
}

struct LineTrunk final : TrunkWalkMode {
    void trunk(TrunkWalk& w) override
    {
        drawTRPSegment(&w.Pc1, PTRh, &w.Ag2, PTRc, &w.Tg2, PTRcr, &w.Hc1, &w.Nc, PTRcsg, w.TRHCut, &w.isTRCut);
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
