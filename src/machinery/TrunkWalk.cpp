// Trunk walkers and trunk sinks. The winding's random sequence lives in
// saveRw (the generator is reset from it on entry and after every piece), so
// whatever the sinks draw in between, every mode and export winds the trunk
// the same way. A step that could not advance the walk ends its loop; the
// rest of the piece is then taken in one step. While the wind switch is on,
// the direction at every step's end (and the piece-end estimate) is bent
// towards the wind; with it off no wind operation runs.
#include "machinery/TrunkWalk.h"

#include <array>
#include <bit>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/SegmentRing.h"
#include "machinery/DxfWriter.h"
#include "machinery/ElementLists.h"
#include "machinery/Laws.h"
#include "machinery/TrunkMold.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "machinery/SegmentOut.h"
#include "machinery/Sinks.h"
#include "machinery/Wind.h"
#include "machinery/DxfState.h"
#include "machinery/TrunkWalkState.h"

namespace {

constexpr int16_t kWoodFirst = 15;   // wood ramp handed to the sinks
constexpr int16_t kWoodLast = 94;
constexpr int16_t kTrunkLayer = 1;   // DXF layer of trunk segments
constexpr int16_t kCutLayer = 7;     // DXF layer of faces closing sawn elements
constexpr double kSnap = 0.01;       // renewal heights this close to a piece start move onto it

// Everything a trunk walk carries from call to call, by address.
struct TrunkState {
    point4* Ppr;
    point4* P;
    point4* Pprj;
    double* AgP;
    double* TgP;
    double* Alpha2;
    double* Alpha02;
    double* Ws;
    int16_t* Cs;
    int* isCut;
    int Rpass, Psave;
    int32_t* Pn;
};

// One segment of the trunk to its sink: the saw search (piece walk only), the
// DXF passes, or the screen / node store. The start ring is the last ring.
void trunkSegmentOut(const TrunkState& w, bool sawSearch, point4* N, point4* Nprj, double AgN, double TgN,
                     double Alpha3, double We, double Hs, double s, int16_t Ce, int isCut, double Ag2, double Tg2)
{
    const double He = Hs + s;
    if (sawSearch && CalculateSAW != 1 && TrunkOut != nullptr) {
        TrunkOut->segment(TrunkPiece{w.Ppr, w.P, N, w.Pprj, Nprj, *w.AgP, AgN, *w.TgP, TgN, *w.Alpha2, *w.Alpha02,
                                     Alpha3, *w.Ws, We, Hs, He, *w.Cs, Ce, isCut, Ag2, Tg2, w.Rpass, w.Psave,
                                     w.Pn});
        return;
    }
    segmentOut(
        SegmentRoute{sawSearch, false, BTRm > 0, w.Rpass, w.Psave},
        [&] { doCalculateSaw(0, 0, 0, 0, 0, 0, *w.Pprj, *Nprj, w.isCut, s, Hs); }, noSink,
        [&] {
            doDXFFileTR(BTRtr, w.Ppr, w.P, N, w.Pprj, *w.AgP, AgN, *w.TgP, TgN, *w.Alpha2, Alpha3, *w.Ws, We, Hs,
                        He, *w.Cs, Ce, kWoodFirst, kWoodLast, isCut, &BTRsgC, BTRm, kTrunkLayer);
        },
        [&] {
            doRenderTR(BTRtr, w.Ppr, w.P, N, w.Pprj, Nprj, *w.AgP, AgN, *w.TgP, TgN, *w.Alpha2, Alpha3, *w.Ws, We,
                       Hs, He, *w.Cs, Ce, kWoodFirst, kWoodLast, isCut, BTRtcnA);
        },
        [&] { savePoint(w.Pn, *N, AgN, TgN, Alpha3, We, We, He, Ce); });
}

// One step of length d from Ls along (Agw2, Tgw2); advances the state and Ls.
void trunkStep(const TrunkState& w, double* Ls, double d, double* Agw2, double* Tgw2, const lCoef* Apc3,
               const lCoef* Tpc3, const lCoef* LCpc, double HCut, const ElementWind& wind)
{
    const double H = *Ls + d;
    const StepEnd full = stepEndAt(w.P, d, *Agw2, *Tgw2, H, getBTRw2(H), Apc3, Tpc3, LCpc, wind, *w.Alpha2);
    StepEnd out = full;
    if (*Ls < HCut) {
        double s = d;
        if (HCut <= *Ls + d) {
            s = HCut - *Ls;
            out = stepEndAt(w.P, s, *Agw2, *Tgw2, HCut, getBTRw2(HCut), Apc3, Tpc3, LCpc, wind, *w.Alpha2);
            *w.isCut = 1;
        }
        trunkSegmentOut(w, true, &out.N, &out.Nprj, out.AgN, out.TgN, out.Alpha3, out.We, *Ls, s, out.Ce,
                        *w.isCut, *Agw2, *Tgw2);
        DoMaxMinCoordinates2(out.Nprj);
    }
    *w.P = out.N;
    *w.Pprj = out.Nprj;
    *Agw2 = full.Ag3;
    *Tgw2 = full.Tg3;
    *w.AgP = full.AgN;
    *w.TgP = full.TgN;
    *w.Alpha2 = out.Alpha3;
    *w.Alpha02 = full.Alpha03;
    *w.Ws = full.We;
    *w.Cs = full.Ce;
    *Ls = H;
}

}  // namespace

int16_t woodColourAt(const lCoef* LCpc, double H)
{
    const double v = std::trunc(yVal(LCpc, H));
    double c = v;
    if (!(c >= kWoodFirst))
        c = kWoodFirst;
    if (c > BTRpc)
        c = BTRpc;
    return int16_t(c);
}

StepEnd stepEndAt(const point4* P, double s, double Ag2, double Tg2, double H, double W, const lCoef* Apc3,
                  const lCoef* Tpc3, const lCoef* LCpc, const ElementWind& wind, double oldAlpha, bool ring)
{
    StepEnd t;
    t.Ag3 = yVal(Apc3, H);
    t.Tg3 = yVal(Tpc3, H);
    t.Alpha03 = 0.0;
    if (WindActive != 0) {
        // The segment's own azimuth is the roll proposed to the bending.
        t.Alpha3 = t.Tg3;
        const double Ag = t.Ag3, Tg = t.Tg3;
        getAgTgWIND(Ag, Tg, H, &t.Ag3, &t.Tg3, wind.windTc, wind.windD, wind.Lp, wind.inMaxWindT, wind.windSF,
                    wind.windDF, &t.Alpha3, &t.Alpha03, 0);
        getAgPTgPBC1(Ag2, Tg2, t.Ag3, t.Tg3, &t.AgN, &t.TgN, &t.Alpha3, oldAlpha);
    } else if (ring) {
        getAgPTgPBC2(Ag2, Tg2, t.Ag3, t.Tg3, &t.AgN, &t.TgN);
        t.Alpha3 = t.TgN;
    } else {
        t.AgN = t.Ag3;
        t.TgN = t.Alpha3 = t.Tg3;
    }
    t.N = getN(P, s, Ag2, Tg2);
    t.W = W;
    t.We = ring ? adjustWidth(Ag2, Tg2, t.Ag3, t.Tg3, W) : W;
    t.Ce = woodColourAt(LCpc, H);
    Pproduct(t.N, &t.Nprj, TM);
    return t;
}

namespace {

// The cosine of the half bend, cos((90 - VA / 2) euler), for the bends VA met
// last: a stretch that keeps its bend asks for the same one at every step.
// Every slot starts at VA = 180, whose cosine (of 0) is exactly 1.
constexpr int kBendBits = 8;
constexpr std::array<KeptValue, size_t(1) << kBendBits> bendStart()
{
    std::array<KeptValue, size_t(1) << kBendBits> slots{};
    for (KeptValue& s : slots)
        s = KeptValue{std::bit_cast<uint64_t>(180.0), 1.0};
    return slots;
}
constinit std::array<KeptValue, size_t(1) << kBendBits> gHalfBendCos = bendStart();

double halfBendCos(double VA)
{
    const uint64_t key = std::bit_cast<uint64_t>(VA);
    KeptValue& slot = gHalfBendCos[(key * 0x9E3779B97F4A7C15ull) >> (64 - kBendBits)];
    if (slot.key != key) {
        slot.key = key;
        slot.v = std::cos((90.0 - VA / 2.0) * euler);
    }
    return slot.v;
}

}  // namespace

double adjustWidth(double A1, double T1, double A2, double T2, double Wc)
{
    const double VA = std::fabs(180.0 - vectorAngle(A1, A2, T1, T2));
    if (VA == 0.0)
        return Wc;
    return Wc / halfBendCos(VA);
}

double getCapSG(double Ws)
{
    return Ws * std::sin(TRwres * euler);
}

void initSavePICT()
{
    PICTcalculate = 0;
}

void modelTRSegment2(point4* Ppr, point4* P, point4* Pprj, double Lp, double sg, lCoef* Apc3, double* Agw22,
                     double* AgP, lCoef* Tpc3, double* Tgw22, double* TgP, double* Alpha2, double* Alpha02,
                     lCoef* windTc, double* inMaxWindT, double windD, double windSF, double windDF, double* Hc,
                     double HCut, int* isCut, double* Ws, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                     int32_t* Pn)
{
    const double L = sg;
    if (!(L > 0.0) || *isCut != 0)
        return;
    const TrunkState w{Ppr, P, Pprj, AgP, TgP, Alpha2, Alpha02, Ws, Cs, isCut, Rpass, Psave, Pn};
    const double H0 = *Hc, E = H0 + L;
    double Agw33 = yVal(Apc3, E), Tgw33 = yVal(Tpc3, E);
    const ElementWind wind{windTc, inMaxWindT, windD, Lp, windSF, windDF};
    if (WindActive != 0) {
        // An estimate for the step length: it must not start the wave, so it
        // works on a copy of the wave's start.
        double waveStart = *inMaxWindT, roll = 0.0, roll0 = 0.0;
        const double Ag = Agw33, Tg = Tgw33;
        getAgTgWIND(Ag, Tg, E, &Agw33, &Tgw33, windTc, windD, Lp, &waveStart, windSF, windDF, &roll, &roll0, 0);
    }

    const double Av = vectorAngle(*Agw22, Agw33, *Tgw22, Tgw33);
    double d = Av <= TRwres ? L : L * TRwres / Av;
    for (int i = 1; i <= 5; ++i)
        if (BTRwsg[i] > 0.0 && BTRwsg[i] < d)
            d = BTRwsg[i];
    double dmax = d;
    if (TRMoldSP > 0.0 && TRwres / TRMoldSP < d)
        d = dmax = TRwres / TRMoldSP;
    if (MoldActive != 0) {
        const double m = getMoldSG(H0, E, d, dmax);
        if (m < dmax)
            d = m;
    }

    double Ls = H0;
    double Agw2 = *Agw22, Tgw2 = *Tgw22;
    while (d > 0.0 && 2.0 * d <= E - Ls && Ls + d > Ls && *isCut == 0 && JumpToEventLoop == 0) {
        trunkStep(w, &Ls, d, &Agw2, &Tgw2, Apc3, Tpc3, LCpc, HCut, wind);
        if (MoldActive != 0) {
            const double m = getMoldSG(Ls, Ls + L, d, dmax);
            d = m < dmax ? m : dmax;
        }
        StopDrawing();
    }
    const double r = E - Ls;
    if (r > 0.0 && *isCut == 0 && JumpToEventLoop == 0) {
        trunkStep(w, &Ls, r, &Agw2, &Tgw2, Apc3, Tpc3, LCpc, HCut, wind);
        StopDrawing();
    }
    *Agw22 = Agw33;
    *Tgw22 = Tgw33;
    *Hc = E;
}

void modelTRSegment1(point4* Ppr, point4* P, point4* Pprj, double Lp, double Sp, double sg, double Apg,
                     lCoef* Apc1, lCoef* Apc3, double* Ag2, double* Agw2, double* Agw22, double* AgP, double Tpg,
                     lCoef* Tpc3, double* Alpha2, double* Alpha02, lCoef* windTc, double* inMaxWindT, double windD,
                     double* Tg2, double* Tgw2, double* Tgw22, double* TgP, double* Hc, double* wstep,
                     double* Hwstep, double HCut, int* isCut, double* Ws, lCoef* LCpc, int16_t* Cs,
                     int32_t* saveRw, double windSF, double windDF, int Rpass, int Psave, int32_t* Pn)
{
    if (!(Sp > 0.0) || *isCut != 0)
        return;
    const double E = *Hc + Sp;
    randSeedG = *saveRw;
    double Ls = *Hc;

    auto walk = [&](double len) {
        modelTRSegment2(Ppr, P, Pprj, Lp, len, Apc3, Agw22, AgP, Tpc3, Tgw22, TgP, Alpha2, Alpha02, windTc,
                        inMaxWindT, windD, windSF, windDF, Hc, HCut, isCut, Ws, LCpc, Cs, Rpass, Psave, Pn);
    };
    auto renew = [&]() {
        const double Hw = *Hwstep;
        *Hwstep = Hw + *wstep;
        *saveRw = RandomG();
        const double Ag3 = getAsTR(Apg, Apc1, *Hwstep);
        const double Agw3 = Ag3 + TRwa * double(*saveRw) / 32768.0;
        *saveRw = RandomG();
        const double r = *saveRw / 32768.0;
        double Tgw3;
        if (TRws == 0)
            Tgw3 = Tpg + TRwt * r;
        else if (TRws > 0)
            Tgw3 = *Tgw2 + TRwt + 0.1 * TRwt * r;
        else
            Tgw3 = *Tgw2 - (TRwt + 0.1 * TRwt * r);
        Tgw3 = checkTdual(*Tgw2, Tgw3);
        *Apc3 = clVal(Hw, *Agw2, *Hwstep, Agw3);
        *Tpc3 = clVal(Hw, *Tgw2, *Hwstep, Tgw3);
        *wstep = TRwstep;
        *Ag2 = Ag3;
        *Tg2 = Tpg;
        *Agw2 = Agw3;
        *Tgw2 = Tgw3;
    };
    // One piece from Ls, renewing the winding where a renewal height falls
    // inside it; the remainder piece stretches the next winding step over itself.
    auto piece = [&](double len, bool remainder) {
        *Hc = Ls;
        if (*Hwstep < Ls + len) {
            if (std::fabs(*Hwstep - Ls) < kSnap)
                *Hwstep = Ls;
            const double Hw = *Hwstep;
            walk(Hw - Ls);
            if (*isCut == 0) {
                if (remainder && len > *wstep)
                    *wstep = len;
                renew();
                walk(Ls + len - Hw);
            }
        } else {
            walk(len);
        }
        randSeedG = *saveRw != 0 ? *saveRw : 1;
        Ls += len;
    };

    while (sg > 0.0 && 2.0 * sg <= E - Ls && Ls + sg > Ls && *isCut == 0 && JumpToEventLoop == 0)
        piece(sg, false);
    const double r = E - Ls;
    if (r > 0.0 && *isCut == 0 && JumpToEventLoop == 0)
        piece(r, true);
    *Hc = E;
}

namespace {

// The dome's points: from the top ring at P (half-width and height R, at
// height H0) along (A, T), each step's end to step(N, its height, half-width,
// start height, length), then the closing cone's apex to close(N, its start
// height) unless nothing is left or a click stopped the walk. Both step and
// close say whether the walk goes on.
template <typename Step, typename Close>
void domeWalk(point4 P, double R, double H0, double A, double T, Step step, Close close)
{
    const double E = H0 + R, d = getCapSG(R);
    double Ls = H0;
    // A dome of no width has no step: the loop is skipped, not run for ever.
    while (d > 0.0 && 2.0 * d <= E - Ls && Ls + d > Ls && JumpToEventLoop == 0) {
        const double H = Ls + d;
        const point4 N = getN(&P, d, A, T);
        step(N, H, getBTRcapw(H0, E, H, R), Ls, d);
        P = N;
        Ls = H;
    }
    const double r = E - Ls;
    if (!(r > 0.0) || JumpToEventLoop != 0)
        return;
    close(getN(&P, r, A, T), Ls);
}

}  // namespace

point4 trunkDomeTop(const point4& P, double Ws, double Hc, double Agw22, double Tgw22)
{
    point4 top = P;
    domeWalk(
        P, Ws, Hc, Agw22, Tgw22, [&](const point4& N, double, double, double, double) { top = N; },
        [&](const point4& N, double) { top = N; });
    return top;
}

void modelTRCap(point4* Ppr, point4* P, point4* Pprj, double* Agw22, double* AgP, double* Tgw22, double* TgP,
                double Alpha2, double* Hc, double* Ws, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                int32_t* Pn)
{
    double alpha = Alpha2, alpha0 = 0.0;
    int noCut = 0;
    const TrunkState w{Ppr, P, Pprj, AgP, TgP, &alpha, &alpha0, Ws, Cs, &noCut, Rpass, Psave, Pn};
    const double A = *Agw22, T = *Tgw22, E = *Hc + *Ws;
    auto advance = [&](const point4& N, const point4& Nprj, double We, int16_t Ce) {
        DoMaxMinCoordinates2(Nprj);
        *P = N;
        *Pprj = Nprj;
        *AgP = A;
        *TgP = T;
        *Ws = We;
        *Cs = Ce;
        StopDrawing();
    };
    domeWalk(
        *P, *Ws, *Hc, A, T,
        [&](point4 N, double H, double We, double Ls, double d) {
            const int16_t Ce = woodColourAt(LCpc, H);
            point4 Nprj;
            Pproduct(N, &Nprj, TM);
            trunkSegmentOut(w, false, &N, &Nprj, A, T, Alpha2, We, Ls, d, Ce, 0, A, T);
            advance(N, Nprj, We, Ce);
        },
        [&](point4 N, double Ls) {
            const int16_t Ce = woodColourAt(LCpc, E);
            point4 Nprj;
            Pproduct(N, &Nprj, TM);
            // The dome closes the trunk; the saw search does not test it.
            segmentOut(
                SegmentRoute{false, false, BTRm > 0, Rpass, Psave}, noSink, noSink,
                [&] {
                    OnCanvas = SaveModelPart == 1 ? OnCanvas1(Pprj) : 1;
                    if (CountSegments == 1) {
                        if (OnCanvas == 1) {
                            widenModelBox(*P, N, *Ws + moldReach());
                            ++BTRsgC;
                            ++BTRdomeC;
                        }
                    }
                    if ((CountSegments != 1 || DXFCountWrites) && OnCanvas != 0) {
                        // a trunk written as lines or flat faces closes as it goes
                        if (BTRm == 3)
                            processCap2gTR(BTRtr, *Ppr, *P, N, *AgP, *TgP, Alpha2, *Ws, Ls, *Cs, Ce, kWoodFirst,
                                           kWoodLast, ActiveLevel3, kTrunkLayer);
                        else
                            dxfWriteSegmentTR(BTRtr, Ppr, P, &N, *AgP, A, *TgP, T, Alpha2, Alpha2, *Ws, 0.0, Ls, E,
                                              *Cs, Ce, kWoodFirst, kWoodLast, 0, BTRm, kTrunkLayer);
                    }
                },
                [&] {
                    processCap2gTR(BTRtr, *Ppr, *P, N, *AgP, *TgP, Alpha2, *Ws, Ls, *Cs, Ce, kWoodFirst, kWoodLast,
                                   ActiveLevel3, 0);
                },
                [&] { savePoint(Pn, N, A, T, Alpha2, 0.0, 0.0, E, Ce); });
            advance(N, Nprj, 0.0, Ce);
        });
}

// ---- sinks

void doRenderTR(int16_t TR, point4* Ppr, point4* P, point4* N, point4* Pprj, point4* Nprj, double AgP,
                double AgN, double TgP, double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs,
                double He, int16_t Cs, int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut, int16_t tcnA)
{
    if (OnCanvas2(Pprj, Nprj) != 1) {
        OnCanvas = 0;
        return;
    }
    if (ModelMode == 1) {
        // Window coordinates without the 16-bit wrap, as for every model pen
        // line: a far end must not fold back onto the canvas when zoomed in.
        PenLinePrj(Pprj, Nprj, Cs);
    } else {
        if (tcnA == 0)
            processSegment2TrM(TR, *Ppr, *P, *N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce, Cmn,
                               Cmx);
        else
            processSegment2TrTCM(TR, *Ppr, *P, *N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce,
                                 Cmn, Cmx);
        if (isCut != 0)
            processCap2gTR(TR, *Ppr, *N, *N, AgN, TgN, Alpha3, We, He, Cmx, Cmx, Cmn, Cmx, ActiveLevel3, 0);
    }
    OnCanvas = 1;
}

void doDXFFileTR(int16_t TR, point4* Ppr, point4* P, point4* N, point4* Pprj, double AgP, double AgN, double TgP,
                 double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs, double He, int16_t Cs,
                 int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut, int64_t* sgCount, int16_t sgModel,
                 int16_t DXFLayerID)
{
    if (!dxfSegmentWrites(Pprj, P, N, std::max(Ws, We) + moldReach(), sgCount, false))
        return;
    dxfWriteSegmentTR(TR, Ppr, P, N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce, Cmn, Cmx,
                      isCut, sgModel, DXFLayerID);
}

void dxfWriteSegmentTR(int16_t TR, const point4* Ppr, const point4* P, const point4* N, double AgP, double AgN,
                       double TgP, double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs,
                       double He, int16_t Cs, int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut, int16_t sgModel,
                       int16_t DXFLayerID)
{
    switch (sgModel) {
    case 1:
        SaveDXFLine(transP(P), transP(N), Cs, DXFLayerID, &DXFError);
        break;
    case 2:
        processSegment21TrDXF(*Ppr, *P, *N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Cs, DXFLayerID);
        break;
    case 3:
        if (BTRtcnA == 0)
            processSegment2TrM(TR, *Ppr, *P, *N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce, Cmn,
                               Cmx);
        else
            processSegment2TrTCM(TR, *Ppr, *P, *N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce,
                                 Cmn, Cmx);
        if (isCut != 0)
            processCap2gTR(TR, *Ppr, *N, *N, AgN, TgN, Alpha3, We, He, Cmx, Cmx, Cmn, Cmx, ActiveLevel3,
                           kCutLayer);
        break;
    default:
        break;
    }
}

void processSegment21TrDXF(point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
                           double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t DXFLayerID)
{
    // The quad's orientation moves in whole degrees.
    AgP = std::trunc(AgP);
    AgN = std::trunc(AgN);
    TgP = std::trunc(TgP);
    TgN = std::trunc(TgN);
    const point4 Pr{P.x - Ppr.x, P.y - Ppr.y, P.z - Ppr.z, 1.0};
    const point4 Nr{N.x - Ppr.x, N.y - Ppr.y, N.z - Ppr.z, 1.0};
    point4 P1, N1, P2, N2;
    getPointPair4Tr(&Pr, &Nr, &P1, &N1, Ws, We, 90.0 - Alpha2, 90.0 - Alpha3, &Ppr, AgP, AgN, TgP, TgN);
    getPointPair4Tr(&Pr, &Nr, &P2, &N2, Ws, We, 270.0 - Alpha2, 270.0 - Alpha3, &Ppr, AgP, AgN, TgP, TgN);
    SaveDXFPoly4(transP(&P1), transP(&P2), transP(&N2), transP(&N1), Cs, DXFLayerID, &DXFError);
}
