// Bough and branch segment walkers. The element's winding is drawn from its
// own seed saveRw (reloaded at every stretch and after every piece), so its
// shape does not depend on what its children draw and every mode rebuilds
// it. Pieces and steps whose length could not advance the walk end their
// loop; the rest is taken in one step. While the wind switch is on, every
// step's end direction is bent towards the wind before the joint is formed;
// with it off no wind operation runs and the wind inputs are never read.
#include "machinery/SegmentWalk.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/ElementLists.h"
#include "machinery/Laws.h"
#include "machinery/Orientation.h"
#include "machinery/SawCuts.h"
#include "machinery/SegmentOut.h"
#include "machinery/Sinks.h"
#include "machinery/TrunkWalk.h"
#include "machinery/Wind.h"

namespace {

constexpr int16_t kWoodFirst = 15;
constexpr int16_t kWoodLast = 94;
constexpr double kSnap = 0.01;

// Whether a sink reads the end ring of a piece's segments (its plane AgN, TgN,
// roll Alpha3 and bent width We, and after the last piece the tip cap's): the
// DXF writing pass, the envelope, tubes on the screen and tube nodes do. Pen
// lines (line mode or a thin element, on the screen or from the node store:
// the painters join the points in their colours), the DXF counting pass (end
// points and counts) unless it writes the entities too, the saw search and no sink at all do not.
bool sinkReadsRing(SegmentSink k, int Line)
{
    switch (k) {
    case SegmentSink::Dxf: return CountSegments != 1 || DXFCountWrites;
    case SegmentSink::Envelope: return true;
    case SegmentSink::Screen: return !(ModelMode == 1 || Line == 1);
    case SegmentSink::NodeStore: return Line != 1;
    case SegmentSink::SawSearch:
    case SegmentSink::None: return false;
    }
    return true;
}

// A kind's own output reads every ring; while the wind blows the rolls form a
// chain, and every ring is worked out.
bool readsRing(const SegmentRoute& r, int Line)
{
    if (ElementOut != nullptr || WindActive != 0)
        return true;
    return sinkReadsRing(segmentSink(r), Line) || sinkReadsRing(capSink(r, Line), Line);
}

// The piece walker's body, taken whole into the stretch walker, which hands
// it one piece at a time; Hc is the position the piece starts from.
[[gnu::always_inline]] inline void pieceWalk(ElementStretch& w, double& Hc, double sg)
{
    if (!(sg > 0.0) || w.isCut != 0)
        return;
    const double h0 = Hc, end = h0 + sg;
    double AgEnd = yVal(&w.Apc3, end), TgEnd = yVal(&w.Tpc3, end);
    const ElementWind wind{&w.windTc, &w.inMaxWindT, w.windD, w.Lp, w.windSF, w.windDF};
    const SegmentRoute route{true, true, w.sgModel > 0, w.Rpass, w.Psave};
    const bool ring = readsRing(route, w.Line);
    if (WindActive != 0) {
        // An estimate for the step length: it must not start the wave, so it
        // works on a copy of the wave's start.
        double waveStart = w.inMaxWindT, roll = 0.0, roll0 = 0.0;
        const double Ag = AgEnd, Tg = TgEnd;
        getAgTgWIND(Ag, Tg, end, &AgEnd, &TgEnd, &w.windTc, w.windD, w.Lp, &waveStart, w.windSF, w.windDF, &roll,
                    &roll0, 0);
    }
    const double Av = vectorAngle(w.Agw22, AgEnd, w.Tgw22, TgEnd);
    const double s = Av <= w.wres ? sg : sg * w.wres / Av;

    double h = h0;
    double Ag2 = w.Agw22, Tg2 = w.Tgw22;
    auto step = [&](double len) {
        const double H = h + len;
        const StepEnd full = stepEndAt(&w.P, len, Ag2, Tg2, H, yVal(&w.Wpc, H), &w.Apc3, &w.Tpc3, &w.LCpc, wind,
                                       w.Alpha2, ring);
        StepEnd out = full;
        if (h < w.HCut) {
            double sOut = len;
            if (w.HCut <= H) {
                sOut = w.HCut - h;
                out = stepEndAt(&w.P, sOut, Ag2, Tg2, w.HCut, yVal(&w.Wpc, w.HCut), &w.Apc3, &w.Tpc3, &w.LCpc, wind,
                                w.Alpha2, ring);
                w.isCut = 1;
            }
            if (CalculateSAW != 1 && ElementOut != nullptr)
                ElementOut->piece(ElementPiece{w.sgModel, w.TR, w.Line, &w.P, &out.N, &w.Pprj, &out.Nprj, w.AgP,
                                               out.AgN, w.TgP, out.TgN, w.Agx, w.Tgx, w.Roll, w.Alpha2, w.Alpha02,
                                               out.Alpha3, w.Ws2, out.We, w.Cs, out.Ce, w.isCut, Ag2, Tg2, h, sOut,
                                               w.sgCount, w.layer, w.Rpass, w.Psave, &w.Pn});
            else
            segmentOut(
                route,
                [&] { doCalculateSaw(w.BGn, w.BR1n, w.BR2n, w.BR3n, w.TWn, 0, w.Pprj, out.Nprj, &w.isCut, sOut, h); },
                [&] {
                    getEnvelope2(w.sgModel, w.TR, w.Line, &w.P, &out.N, &w.Pprj, &out.Nprj, w.AgP, out.AgN, w.TgP,
                                 out.TgN, &w.Agx, &w.Tgx, &w.Roll, w.Alpha2, out.Alpha3, w.Ws2, out.We, w.Cs, out.Ce);
                },
                [&] {
                    doDXFFile(w.TR, &w.P, &out.N, &w.Pprj, w.AgP, out.AgN, w.TgP, out.TgN, w.Agx, w.Tgx, w.Roll,
                              w.Alpha2, out.Alpha3, w.Ws2, out.We, w.Cs, out.Ce, w.isCut, w.sgCount, w.sgModel,
                              w.layer);
                },
                [&] {
                    doRender(w.Line, w.TR, &w.P, &out.N, &w.Pprj, &out.Nprj, w.AgP, out.AgN, w.TgP, out.TgN, w.Agx,
                             w.Tgx, w.Roll, w.Alpha2, out.Alpha3, w.Ws2, out.We, w.Cs, out.Ce, kWoodFirst, kWoodLast,
                             w.isCut, BTRtcnA);
                },
                [&] { savePoint(&w.Pn, out.N, out.AgN, out.TgN, out.Alpha3, out.We, out.We, h + sOut, out.Ce); });
            DoMaxMinCoordinates2(out.Nprj);
        }
        w.P = out.N;
        w.Pprj = out.Nprj;
        Ag2 = full.Ag3;
        Tg2 = full.Tg3;
        w.AgP = full.AgN;
        w.TgP = full.TgN;
        w.Alpha2 = out.Alpha3;
        w.Alpha02 = full.Alpha03;
        w.Ws1 = full.W;
        w.Ws2 = full.We;
        w.Cs = full.Ce;
        h = H;
    };

    while (s > 0.0 && end - h >= 2.0 * s && h + s > h && w.isCut == 0)
        step(s);
    const double r = end - h;
    if (r > 0.0 && w.isCut == 0)
        step(r);
    w.Agw22 = AgEnd;
    w.Tgw22 = TgEnd;
    Hc = end;
}

}  // namespace

void modelBGSegment2(ElementStretch& w, double sg)
{
    pieceWalk(w, w.Hc, sg);
}

void modelBGSegment1(ElementStretch& w, double Sp)
{
    if (!(Sp > 0.0) || w.isCut != 0)
        return;
    randSeedG = w.saveRw;
    const double H0 = w.Hc, sg = w.wstep, wstep = w.wstepLevel;
    double h = H0;

    auto walk = [&](double len) { pieceWalk(w, h, len); };
    auto renew = [&](double advance) {
        w.Hwstep += advance;
        w.saveRw = RandomG();
        const double Ag = getAs(w.LastBG, w.Apg, w.cf, w.Apc1, w.Apc2, w.Hwstep, w.Htpc);
        const double Agw = w.saveRw / 32768.0 * w.wa + Ag;
        w.saveRw = RandomG();
        const double Tg = w.Hwstep <= w.Htpc ? yVal(&w.Tpc1, w.Hwstep) : w.Tpg;
        double Tgw = w.saveRw / 32768.0 * w.wt + Tg;
        Tgw = checkTdual(w.Tgw2, Tgw);
        w.Apc3 = clVal(w.Hwstep - advance, w.Agw2, w.Hwstep, Agw);
        w.Tpc3 = clVal(w.Hwstep - advance, w.Tgw2, w.Hwstep, Tgw);
        w.Ag2 = Ag;
        w.Tg2 = Tg;
        w.Agw2 = Agw;
        w.Tgw2 = Tgw;
    };
    auto piece = [&](double len, double advance) {
        const double hs = h;
        if (w.Hwstep < hs + len) {
            if (std::fabs(w.Hwstep - hs) < kSnap)
                w.Hwstep = hs;
            const double Hw = w.Hwstep;
            walk(Hw - hs);
            if (w.isCut == 0) {
                renew(advance);
                walk(hs + len - Hw);
            }
        } else {
            walk(len);
        }
        randSeedG = w.saveRw != 0 ? w.saveRw : 1;
    };

    while (sg > 0.0 && H0 + Sp - h >= 2.0 * sg && w.isCut == 0) {
        const double before = h;
        piece(sg, wstep);
        if (!(h > before))
            break;
    }
    const double R = H0 + Sp - h;
    if (R > 0.0 && w.isCut == 0)
        piece(R, wstep > R ? wstep : R);
    w.Hc = H0 + Sp;
}

void modelBGSG1(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* Ppp, double Appg, double Tppg,
                point4* Ppr, point4* P, point4* Pprj, double sg, double Apg, double* AgP, double Tpg, double* TP,
                double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2, double* Hc, double HCut,
                int* isCut, lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                int32_t* Pn, int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn,
                int16_t DXFLayerID)
{
    if (!(sg > 0.0))
        return;
    const double h = *Hc;
    auto along = [&](double s, double H, point4* N, point4* Nprj, double* We, int16_t* Ce) {
        *N = getN(P, s, Apg, Tpg);
        *We = yVal(Wpc, H);
        *Ce = woodColourAt(LCpc, H);
        Pproduct(*N, Nprj, TM);
    };
    point4 N, Nprj;
    double We;
    int16_t Ce;
    along(sg, h + sg, &N, &Nprj, &We, &Ce);
    if (h < HCut) {
        point4 No = N, Nprjo = Nprj;
        double Weo = We;
        int16_t Ceo = Ce;
        double s = sg;
        if (HCut <= h + sg) {
            s = HCut - h;
            along(s, HCut, &No, &Nprjo, &Weo, &Ceo);
            *isCut = 1;
        }
        segmentOut(
            SegmentRoute{true, true, sgModel > 0, Rpass, Psave},
            [&] { doCalculateSaw(BGn, BR1n, BR2n, BR3n, TWn, 0, *Pprj, Nprjo, isCut, s, h); },
            [&] {
                getEnvelopeSG1(sgModel, TR, Line, Ppp, Appg, Tppg, Ppr, P, &No, Pprj, &Nprjo, Apg, *TP, Tpg, Agx, Tgx,
                               Roll, Alpha2, Alpha2, *Ws1, *Ws2, Weo, *Cs, Ceo);
            },
            [&] {
                doDXFFileSG1(TR, Ppp, Ppr, P, &No, Pprj, Appg, Tppg, Apg, Apg, *TP, Tpg, Tpg, *Agx, *Tgx, *Roll,
                             Alpha2, Alpha2, *Ws1, *Ws2, Weo, *Cs, Ceo, *isCut, sgCount, sgModel, DXFLayerID);
            },
            [&] {
                doRenderSG1(Line, TR, Ppp, Ppr, P, &No, Pprj, &Nprjo, Appg, Tppg, Apg, *TP, Tpg, *Agx, *Tgx, *Roll,
                            Alpha2, Alpha2, *Ws1, *Ws2, Weo, *Cs, Ceo, *isCut);
            },
            [&] { savePoint(Pn, No, Apg, Tpg, Alpha2, Weo, Weo, h + s, Ceo); });
        DoMaxMinCoordinates2(Nprjo);
        N = No;
        Nprj = Nprjo;
    }
    *P = N;
    *Pprj = Nprj;
    *AgP = Apg;
    *TgP = Tpg;
    *Ws1 = *Ws2 = We;
    *Cs = Ce;
    *Hc += sg;
}

void modelBGCap(int64_t* sgcCount, int16_t sgModel, int16_t TR, int Line, point4* P, point4* Pprj, double Agw22,
                double* AgP, double Tgw22, double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2,
                double* Hc, double HCut, double* Ws1, int16_t* Cs, int Rpass, int Psave, int32_t* Pn,
                int16_t DXFLayerID)
{
    if (CalculateSAW == 1 || *Hc >= HCut)
        return;
    point4 N = getN(P, *Ws1, Agw22, Tgw22), Nprj;
    Pproduct(N, &Nprj, TM);
    if (ElementOut != nullptr) {
        ElementOut->cap(ElementPiece{sgModel, TR, Line, P, &N, Pprj, &Nprj, *AgP, *AgP, *TgP, *TgP, *Agx, *Tgx,
                                     *Roll, Alpha2, 0.0, Alpha2, *Ws1, *Ws1, *Cs, *Cs, 0, Agw22, Tgw22, *Hc, 0.0,
                                     sgcCount, DXFLayerID, Rpass, Psave, Pn});
        return;
    }
    capOut(
        SegmentRoute{true, true, sgModel > 0, Rpass, Psave}, Line,
        [&] {
            doDXFFileCap(TR, P, &N, Pprj, *AgP, *TgP, *Agx, *Tgx, *Roll, Alpha2, *Ws1, *Cs, *Cs, sgcCount, sgModel,
                         DXFLayerID, BTRtcnA);
        },
        [&] {
            doRenderCap(TR, P, &N, Pprj, &Nprj, *AgP, *TgP, *Agx, *Tgx, *Roll, Alpha2, *Ws1, *Cs, *Cs, kWoodFirst,
                        kWoodLast, BTRtcnA);
        },
        [&] { savePoint(Pn, N, *AgP, *TgP, Alpha2, *Ws1, *Ws1, *Hc + *Ws1, *Cs); });
    DoMaxMinCoordinates2(Nprj);
}
