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

// The piece walker's body, taken whole into the stretch walker, which hands
// it one piece at a time.
[[gnu::always_inline]] inline void pieceWalk(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* P,
                                             point4* Pprj, double Lp, double sg, lCoef* Apc3, double* Agw22,
                                             double* AgP, lCoef* Tpc3, double* Tgw22, double* TgP, double* Agx,
                                             double* Tgx, double* Roll, double* Alpha2, double* Alpha02,
                                             lCoef* windTc, double* inMaxWindT, double windD, double windSF,
                                             double windDF, double* Hc, int16_t wres, double HCut, int* isCut,
                                             lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs,
                                             int Rpass, int Psave, int32_t* Pn, int16_t BGn, int16_t BR1n,
                                             int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t DXFLayerID)
{
    if (!(sg > 0.0) || *isCut != 0)
        return;
    const double h0 = *Hc, end = h0 + sg;
    double AgEnd = yVal(Apc3, end), TgEnd = yVal(Tpc3, end);
    const ElementWind wind{windTc, inMaxWindT, windD, Lp, windSF, windDF};
    const SegmentRoute route{true, true, sgModel > 0, Rpass, Psave};
    if (WindActive != 0) {
        // An estimate for the step length: it must not start the wave, so it
        // works on a copy of the wave's start.
        double waveStart = *inMaxWindT, roll = 0.0, roll0 = 0.0;
        const double Ag = AgEnd, Tg = TgEnd;
        getAgTgWIND(Ag, Tg, end, &AgEnd, &TgEnd, windTc, windD, Lp, &waveStart, windSF, windDF, &roll, &roll0, 0);
    }
    const double Av = vectorAngle(*Agw22, AgEnd, *Tgw22, TgEnd);
    const double s = Av <= wres ? sg : sg * wres / Av;

    double h = h0;
    double Ag2 = *Agw22, Tg2 = *Tgw22;
    auto step = [&](double len) {
        const double H = h + len;
        const StepEnd full = stepEndAt(P, len, Ag2, Tg2, H, yVal(Wpc, H), Apc3, Tpc3, LCpc, wind, *Alpha2);
        StepEnd out = full;
        if (h < HCut) {
            double sOut = len;
            if (HCut <= H) {
                sOut = HCut - h;
                out = stepEndAt(P, sOut, Ag2, Tg2, HCut, yVal(Wpc, HCut), Apc3, Tpc3, LCpc, wind, *Alpha2);
                *isCut = 1;
            }
            if (CalculateSAW != 1 && ElementOut != nullptr)
                ElementOut->piece(ElementPiece{sgModel, TR, Line, P, &out.N, Pprj, &out.Nprj, *AgP, out.AgN, *TgP,
                                               out.TgN, *Agx, *Tgx, *Roll, *Alpha2, *Alpha02, out.Alpha3, *Ws2,
                                               out.We, *Cs, out.Ce, *isCut, Ag2, Tg2, h, sOut, sgCount,
                                               DXFLayerID, Rpass, Psave, Pn});
            else
            segmentOut(
                route,
                [&] { doCalculateSaw(BGn, BR1n, BR2n, BR3n, TWn, 0, *Pprj, out.Nprj, isCut, sOut, h); },
                [&] {
                    getEnvelope2(sgModel, TR, Line, P, &out.N, Pprj, &out.Nprj, *AgP, out.AgN, *TgP, out.TgN, Agx,
                                 Tgx, Roll, *Alpha2, out.Alpha3, *Ws2, out.We, *Cs, out.Ce);
                },
                [&] {
                    doDXFFile(TR, P, &out.N, Pprj, *AgP, out.AgN, *TgP, out.TgN, *Agx, *Tgx, *Roll, *Alpha2,
                              out.Alpha3, *Ws2, out.We, *Cs, out.Ce, *isCut, sgCount, sgModel, DXFLayerID);
                },
                [&] {
                    doRender(Line, TR, P, &out.N, Pprj, &out.Nprj, *AgP, out.AgN, *TgP, out.TgN, *Agx, *Tgx, *Roll,
                             *Alpha2, out.Alpha3, *Ws2, out.We, *Cs, out.Ce, kWoodFirst, kWoodLast, *isCut,
                             BTRtcnA);
                },
                [&] { savePoint(Pn, out.N, out.AgN, out.TgN, out.Alpha3, out.We, out.We, h + sOut, out.Ce); });
            DoMaxMinCoordinates2(out.Nprj);
        }
        *P = out.N;
        *Pprj = out.Nprj;
        Ag2 = full.Ag3;
        Tg2 = full.Tg3;
        *AgP = full.AgN;
        *TgP = full.TgN;
        *Alpha2 = out.Alpha3;
        *Alpha02 = full.Alpha03;
        *Ws1 = full.W;
        *Ws2 = full.We;
        *Cs = full.Ce;
        h = H;
    };

    while (s > 0.0 && end - h >= 2.0 * s && h + s > h && *isCut == 0)
        step(s);
    const double r = end - h;
    if (r > 0.0 && *isCut == 0)
        step(r);
    *Agw22 = AgEnd;
    *Tgw22 = TgEnd;
    *Hc = end;
}

}  // namespace

void modelBGSegment2(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* P, point4* Pprj, double Lp,
                     double sg, lCoef* Apc3, double* Agw22, double* AgP, lCoef* Tpc3, double* Tgw22, double* TgP,
                     double* Agx, double* Tgx, double* Roll, double* Alpha2, double* Alpha02, lCoef* windTc,
                     double* inMaxWindT, double windD, double windSF, double windDF, double* Hc, int16_t wres,
                     double HCut, int* isCut, lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs,
                     int Rpass, int Psave, int32_t* Pn, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n,
                     int16_t TWn, int16_t DXFLayerID)
{
    pieceWalk(sgCount, sgModel, TR, Line, P, Pprj, Lp, sg, Apc3, Agw22, AgP, Tpc3, Tgw22, TgP, Agx, Tgx, Roll, Alpha2,
              Alpha02, windTc, inMaxWindT, windD, windSF, windDF, Hc, wres, HCut, isCut, Wpc, Ws1, Ws2, LCpc, Cs,
              Rpass, Psave, Pn, BGn, BR1n, BR2n, BR3n, TWn, DXFLayerID);
}

void modelBGSegment1(int64_t* sgCount, int16_t sgModel, int16_t TR, int LastBG, int Line, point4* P,
                     point4* Pprj, double Lp, double Sp, double sg, double Apg, lCoef* Apc1, lCoef* Apc2,
                     lCoef* Apc3, double* Ag2, double* Agw2, double* Agw22, double* AgP, double Tpg, lCoef* Tpc1,
                     double Htpc, lCoef* Tpc3, lCoef* windTc, double* inMaxWindT, double windD, double* Tg2,
                     double* Tgw2, double* Tgw22, double* TgP, double cf, double* Agx, double* Tgx, double* Roll,
                     double* Alpha2, double* Alpha02, double* Hc, double* Hwstep, double wstep, int16_t wa,
                     int16_t wt, int16_t wres, double HCut, int* isCut, lCoef* Wpc, double* Ws1, double* Ws2,
                     lCoef* LCpc, int16_t* Cs, int Rpass, int Psave, int32_t* Pn, int32_t* saveRw, int16_t BGn,
                     int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, double windSF, double windDF,
                     int16_t DXFLayerID)
{
    if (!(Sp > 0.0) || *isCut != 0)
        return;
    randSeedG = *saveRw;
    const double H0 = *Hc;
    double h = H0;

    auto walk = [&](double len) {
        pieceWalk(sgCount, sgModel, TR, Line, P, Pprj, Lp, len, Apc3, Agw22, AgP, Tpc3, Tgw22, TgP, Agx, Tgx,
                        Roll, Alpha2, Alpha02, windTc, inMaxWindT, windD, windSF, windDF, &h, wres, HCut, isCut,
                        Wpc, Ws1, Ws2, LCpc, Cs, Rpass, Psave, Pn, BGn, BR1n, BR2n, BR3n, TWn, DXFLayerID);
    };
    auto renew = [&](double advance) {
        *Hwstep += advance;
        *saveRw = RandomG();
        const double Ag = getAs(LastBG, Apg, cf, *Apc1, *Apc2, *Hwstep, Htpc);
        const double Agw = *saveRw / 32768.0 * wa + Ag;
        *saveRw = RandomG();
        const double Tg = *Hwstep <= Htpc ? yVal(Tpc1, *Hwstep) : Tpg;
        double Tgw = *saveRw / 32768.0 * wt + Tg;
        Tgw = checkTdual(*Tgw2, Tgw);
        *Apc3 = clVal(*Hwstep - advance, *Agw2, *Hwstep, Agw);
        *Tpc3 = clVal(*Hwstep - advance, *Tgw2, *Hwstep, Tgw);
        *Ag2 = Ag;
        *Tg2 = Tg;
        *Agw2 = Agw;
        *Tgw2 = Tgw;
    };
    auto piece = [&](double len, double advance) {
        const double hs = h;
        if (*Hwstep < hs + len) {
            if (std::fabs(*Hwstep - hs) < kSnap)
                *Hwstep = hs;
            const double Hw = *Hwstep;
            walk(Hw - hs);
            if (*isCut == 0) {
                renew(advance);
                walk(hs + len - Hw);
            }
        } else {
            walk(len);
        }
        randSeedG = *saveRw != 0 ? *saveRw : 1;
    };

    while (sg > 0.0 && H0 + Sp - h >= 2.0 * sg && *isCut == 0) {
        const double before = h;
        piece(sg, wstep);
        if (!(h > before))
            break;
    }
    const double R = H0 + Sp - h;
    if (R > 0.0 && *isCut == 0)
        piece(R, wstep > R ? wstep : R);
    *Hc = H0 + Sp;
}

void modelBGSG1(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* Ppp, double Appg, double Tppg,
                point4* Ppr, point4* P, point4* Pprj, double sg, double Apg, double* AgP, double Tpg, double* TP,
                double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2, double* Hc, double HCut,
                int* isCut, lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                int32_t* Pn, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn,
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
