// The conifer trunk level: the placement of one bough, and the trunk walk that
// climbs to the crown bottom, sets the first whorl there, climbs from group
// to group, and ends with the top group and the top bough. The trunk's own
// segments are made by the shared trunk climb, with the conifer's needle
// sinks in place of the plain ones.
#include <cmath>
#include <cstdlib>

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadWalk.h"
#include "broadleaf/BroadWalkUtil.h"
#include "conifer/ConiferElement.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferSinks.h"
#include "conifer/ConiferWalk.h"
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
#include "base/StopPoll.h"
#include "machinery/ElementLists.h"
#include "machinery/Laws.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "machinery/TrunkWalk.h"

namespace {

// The width line of a top bough locked to the trunk's top: as wide as the
// trunk ends, with a thicker width coefficient and, when still too thin,
// lengthened (only while the top bough's length is not enforced).
void lockedTopWidth(double tL, double* L, int* minBough, lCoef* Wc)
{
    const double Ws = BTRw[5];
    const double We = BBRmnw;
    *Wc = clVal(0, Ws, tL, We);
    const double tWe = yVal(Wc, *L);
    double tWs = *L * BBRwc + tWe;
    if (CBGlmnle != 0 || !(tWs < Ws))
        return;
    if (BBRewc != 1) {
        BBRlwc = (Ws - tWe) / *L;
        if (BBRlwc > BBRmxwc)
            BBRlwc = BBRmxwc;
        tWs = *L * BBRlwc + tWe;
    }
    if (tWs < Ws && BBRlwc > 0) {
        *L = (Ws - tWe) / BBRlwc;
        if (*L > BBGmxl)
            *L = BBGmxl;
        *Wc = clVal(0, Ws, *L, tWe);
        *minBough = 0;
    }
}

}  // namespace

void BoughParameters2C(int LastBG, int16_t* isBackBG, int* BehindParent, double Hc, point4 P, point4* P1,
                       int* minBough, double* L, double* S, double Apg, double Tpg, double Alpha, lCoef Ac,
                       double* A, double* Ag, double* Agt, double* rT, double* rTg, double* rTgt, int32_t BGn,
                       lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef* FCc, double* FCk)
{
    const bool locked = LastBG == 1 && TBGlock == 1;
    // 1. angle to the trunk
    *A = getAbg(Ac, Hc);
    if (locked) {
        *A = *A * BBGLa;
        if (BBGLa > 0) {
            *A = *A + 3.0 * RandomG() / 32768.0;
            if (*A < 0)
                *A = 0;
        }
        if (*A == 0)
            *A = 1;
    }
    // 2.-4. roll around the trunk: 137 degrees per bough number, jittered
    const double r2 = RandomG() / 32768.0;
    double T;
    if (BBGrtA == 1) {
        randSeedG = BRS;
        const int16_t r3 = RandomG();
        T = A0360R(std::abs(static_cast<int32_t>(r3)) / 32768.0 * 360.0 + 137.0 * BGn) - Alpha;
    } else {
        T = A0360R(137.0 * BGn + BBGt) - Alpha;
    }
    *rT = A0360R(T + 22.5 * r2);
    // 5. direction
    getAgTgTR(Apg, Tpg, *A, *rT, Ag, rTg);
    if (locked) {
        getAgTgTR(Apg, Tpg, 1, *rT, Agt, rTgt);
        *rTg = checkTdual(*rTgt, *rTg);
    } else {
        *Agt = *Ag;
        *rTgt = *rTg;
    }
    // 6. reach of the bough with its branches
    const double L1 = BBRl[1] * *L, L2 = BBRl[2] * L1, L3 = BBRl[3] * L2;
    const double tL = BBRlc[1] <= 0 ? *L + BBRmnl : *L + L1 + L2 + L3;
    // 7.-8. width and base point
    BBRlwc = BBRwc;
    if (locked) {
        lockedTopWidth(tL, L, minBough, Wc);
        *P1 = P;   // not read: a locked top bough starts at the trunk's top point
    } else {
        double Wp, Ws;
        *Wc = getBGWidth(Hc, tL, &Wp, &Ws);
        getP1TR(P, P1, Apg, Tpg, *rT, LastBG == 1 ? BBRmnw : Wp, Ws);
    }
    // 9. first branch
    *S = firstSbrC(1, *L, BBGl);
    // 10. bark colour from the trunk's colour at the bough
    const double Cs = std::trunc(yVal(&LCpc, Hc));
    if (BTRlcnA == 1) {
        const double B1 = BBRl[1] * BBGl, B2 = BBRl[2] * B1, B3 = BBRl[3] * B2;
        *LCc = clVal(0, Cs, BBGl + B1 + B2 + B3 + BTWl, BTRpc);
    } else {
        *LCc = clVal(0, BTRpc, *L, BTRpc);
    }
    // 11. needle colour line and factor
    //     The colours ramp up over a zone that ends at the tip: the outer part
    //     that carries the branches, or, on a bough without branches, the
    //     part that carries its own needles (past its bare base).
    if (BBRs[1] == 100) {
        *FCc = clVal(*L, CLFpc, *L, CLFpc);
        *FCk = 0;
    }
    const double Lz = BBRs[1] == 100 ? CNDsbg * *L : *L - (BBGl - BBRs[1] * BBGl / 100.0);
    if (CLFcnA == 2) {
        *FCc = clVal(Lz, 175, *L, CLFpc);
        *FCk = *L > Lz ? 180.0 / (*L - Lz) : 0.0;
    } else if (CLFcnA == 3) {
        const lCoef reach = clVal(BBGl, BBGl * (1 + CLFcnc), BBGmnl, BBGmnl);
        const double Lpc = yVal(&reach, *L);
        const lCoef tFCc = clVal(Lz, 175, Lpc, CLFpc);
        const double Cb = std::trunc(yVal(&tFCc, 0));
        const double Ce = std::trunc(yVal(&tFCc, *L));
        *FCc = clVal(0, Cb, *L, Ce);
        *FCk = 0;
    }
    // 12. sides as seen from the eye
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *rTg));
    *isBackBG = LastBG == 1 ? 0 : isBack(*Ag, *rTg);
}

namespace {

// Walk state of one trunk walk, handed to the trunk climb by reference.
struct TrunkState {
    point4 Ppr, P, Pprj;
    double Lpw, Apg, Tpg;
    lCoef Apc1, Apc3, Tpc3, LCpc, windTc;
    double Ag2, Agw2, Agw22, AgP, Tg2, Tgw2, Tgw22, TgP, Alpha2, Alpha02;
    double Hc, wstep, Hwstep, Ws, inMaxWindT;
    double HCut;
    int isCut;
    int16_t Cs;
    int32_t saveRw, Pn;
    int Rpass, Psave;
    NeedleState nd;
    ConiferTrunkOut out;
};

void climb(TrunkState& t, double d)
{
    t.out.needles.nd = &t.nd;
    TrunkOut = &t.out;
    modelTRSegment1(&t.Ppr, &t.P, &t.Pprj, t.Lpw, d, t.wstep, t.Apg, &t.Apc1, &t.Apc3, &t.Ag2, &t.Agw2, &t.Agw22,
                    &t.AgP, t.Tpg, &t.Tpc3, &t.Alpha2, &t.Alpha02, &t.windTc, &t.inMaxWindT, 0, &t.Tg2, &t.Tgw2,
                    &t.Tgw22, &t.TgP, &t.Hc, &t.wstep, &t.Hwstep, t.HCut, &t.isCut, &t.Ws, &t.LCpc, &t.Cs,
                    &t.saveRw, 0, 0, t.Rpass, t.Psave, &t.Pn);
    TrunkOut = nullptr;
}

// The bough sequence of one walk: the placement chain and the running number.
struct BoughSequence {
    lCoef Ac;
    int32_t saveR1;
    int32_t BGn;
};

// Grows the bough of length L at the trunk's current height (steps 3 to 5
// of a bough step after the length and pruning draws).
void growBough(TrunkState& t, BoughSequence& b, int LastBG, int minBough, double L, ConiferSink& sink)
{
    int16_t isBackBG = 0;
    int BehindParent = 0;
    point4 P1 = t.P;
    double S = 0, A = 0, Ag = 0, Agt = 0, tT = 0, tTg = 0, tTgt = 0, FCk = 0;
    lCoef Wc{}, LCc{}, FCc{};
    BoughParameters2C(LastBG, &isBackBG, &BehindParent, t.Hc, t.P, &P1, &minBough, &L, &S, t.Agw22, t.Tgw22,
                      t.Alpha02, b.Ac, &A, &Ag, &Agt, &tT, &tTg, &tTgt, b.BGn, &Wc, t.LCpc, &LCc, &FCc, &FCk);
    if (minBough == 1) {
        ConiferTwigArgs a{};
        a.Hbg = t.Hc, a.BGn = b.BGn, a.rs = b.BGn, a.Ppp = t.Ppr, a.Appg = t.Agw22, a.Tppg = t.Tgw22;
        a.LastTW = LastBG, a.Ppr = t.P, a.Ppr1 = P1, a.Lp = L;
        a.Ap = LastBG ? 0 : A, a.Apg = LastBG ? Agt : Ag, a.Tp = tT, a.Tpg = LastBG ? tTgt : tTg;
        a.Wpc = Wc, a.LCpc = LCc, a.FCpc = FCc, a.FCpk = FCk, a.LastBG = LastBG;
        a.level = twigLevelOfBoughs();
        a.isBack = isBackBG, a.BehindParent = BehindParent;
        sink.twig(a);
    } else {
        ConiferBoughArgs a{};
        a.Hbg = t.Hc, a.BGn = b.BGn, a.Ppp = t.Ppr, a.Appg = t.Agw22, a.Tppg = t.Tgw22, a.LastBG = LastBG;
        a.Ppr = t.P, a.Ppr1 = P1, a.Lp = L, a.Sp1 = S, a.Ap = A, a.Apg = Ag, a.Apgt = Agt;
        a.Tp = tT, a.Tpg = tTg, a.Tpgt = tTgt, a.Wpc = Wc, a.LCpc = LCc, a.FCpc = FCc, a.FCpk = FCk;
        a.isBack = isBackBG, a.BehindParent = BehindParent;
        sink.bough(a);
    }
}

// One bough step at the current height: length, pruning, and the bough.
void boughStep(TrunkState& t, BoughSequence& b, int lengthFlag, int pruningFlag, int LastBG, ConiferSink& sink)
{
    ALL2Branches += 1;
    int minBough = 0;
    const double L = getBGlengthC(lengthFlag, &minBough, t.Hc, &b.saveR1);
    const int isPruned = isPrunedF(BBGpf, pruningFlag, &b.saveR1);
    const bool skipped = LastBG == 1 && !(L > 0);
    if (!isPruned && !skipped) {
        growBough(t, b, LastBG, minBough, L, sink);
        if (LastBG == 0)
            b.BGn += 1;
    }
    restoreChain(b.saveR1);
}

int16_t groupSize(int32_t r)
{
    return roundT16(std::abs(static_cast<double>(r)) / 32768.0 * (CBGmxg - CBGmng) + CBGmng);
}

}  // namespace

void walkTrunkC(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc, lCoef FCpc,
                ConiferSink& sink)
{
    if (BTRmm != 1)
        return;
    BoughSequence b{};
    TrunkState t{};
    b.saveR1 = BRS;
    t.saveRw = TRwrs;
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    lCoef LBc, LTc;
    BoughParameters1x(&LBc, &LTc, &b.Ac);
    t.isCut = 0;
    t.HCut = polls ? whereCutOff(0, 0, 0, 0, 0, 0) : sink.HCut;
    if (ModelMode == 5 && CountSegments == 1 && t.HCut < 100)
        STRsgcC += 1;
    // start values
    t.Hc = 0;
    t.wstep = TRwstep;
    t.Hwstep = Lp < TRwstep ? Lp : TRwstep;
    t.Apg = Apg, t.Tpg = Tpg, t.LCpc = LCpc;
    t.Apc1 = clVal(0, Apg, BTRh, Apg);
    t.Ag2 = t.AgP = Apg;
    const double Ag3 = Apg, Tg3 = Tpg;
    t.Tg2 = Tpg;
    t.TgP = 0;
    t.Alpha2 = t.Tg2;
    t.Alpha02 = 0;
    BTRwrc = 1;
    t.Ws = getBTRw2(0) / std::cos((t.AgP - t.Ag2) * euler);
    t.Lpw = t.HCut < 100 ? t.HCut : Lp;
    t.Agw2 = t.Agw22 = t.Ag2;
    t.Tgw2 = t.Tgw22 = t.Tg2;
    // first winding target, on the winding chain
    const double r1 = drawFrom(&t.saveRw) / 32768.0;
    const double Agw3 = Ag3 + TRwa * r1;
    const double r2 = drawKeep(&t.saveRw) / 32768.0;
    double Tgw3;
    if (TRws == 0)
        Tgw3 = Tg3 + TRwt * r2;
    else if (TRws > 0)
        Tgw3 = Tg3 + (TRwt + 0.1 * TRwt * r2);
    else
        Tgw3 = Tg3 - (TRwt + 0.1 * TRwt * r2);
    Tgw3 = checkTdual(t.Tgw2, Tgw3);
    t.Apc3 = clVal(0, t.Agw2, t.Hwstep, Agw3);
    t.Tpc3 = clVal(0, t.Tgw2, t.Hwstep, Tgw3);
    t.Agw2 = Agw3;
    t.Tgw2 = Tgw3;
    t.Cs = clampWood(yVal(&LCpc, 0));
    t.Ppr = Ppr;
    t.P = Ppr;
    Pproduct(t.P, &t.Pprj, TM);
    t.Rpass = PICTcalculate != 0 ? 0 : sink.Rpass;
    t.Psave = sink.Psave;
    t.Pn = 0;
    if (t.Psave != 0) {
        BRANCH[0].C1 = 15;
        BRANCH[0].C2 = 94;
        savePoint(&t.Pn, t.P, t.AgP, t.TgP, t.Alpha2, t.Ws, t.Ws, 0, t.Cs);
    }
    // needle start, on the placement chain
    const int32_t rn = drawFrom(&b.saveR1);
    t.nd.NDT1 = static_cast<int16_t>(std::trunc(A0360R(360.0 * rn / 32768.0)));
    t.nd.NDn = 1;
    t.nd.NDhc = CNDstr * Lp + 0.001;
    if (TRMoldW > 0 && t.nd.NDhc < TRMoldH * Lp)
        t.nd.NDhc = TRMoldH * Lp + 0.01;
    t.out.needles.FCpc = FCpc;

    // the bare trunk up to the crown bottom, and the first whorl there
    climb(t, Bp);
    if (polls)
        StopDrawing();
    int16_t BgGC = groupSize(drawFrom(&b.saveR1));
    b.BGn = 1;
    if (t.isCut == 0)
        for (int i = 0; i < BgGC; ++i)
            boughStep(t, b, 0, 0, 0, sink);
    // the first spacing
    b.saveR1 = RandomG();
    double Stx = Sp > Lp - t.Hc ? Lp - t.Hc : Sp + 0.25 * Sp * b.saveR1 / 32768.0;
    double minSp = CBGdc * Stx;
    if (minSp == 0)
        minSp = 0.01;
    double L = 0;
    // the groups
    while (Stx < Lp - t.Hc && t.isCut == 0 && (JumpToEventLoop == 0 || !polls)) {
        BgGC = groupSize(drawKeep(&b.saveR1));
        const double Hcc = t.Hc + Stx;
        const double r = drawKeep(&b.saveR1) / 32768.0;
        double Stxx = Stx * (100 - std::fabs(r) * CBGgs) / 100.0;
        if (Stxx > Stx)
            Stxx = Stx;
        else if (Stxx < 0)
            Stxx = 0;
        for (int i = 1; i <= BgGC - 1; ++i) {
            climb(t, i == 1 ? Stxx : (Stx - Stxx) / (BgGC - 1));
            restoreChain(b.saveR1);
            if (t.isCut == 0)
                boughStep(t, b, 0, 0, 0, sink);
        }
        climb(t, Hcc - t.Hc);
        restoreChain(b.saveR1);
        if (t.isCut == 0) {
            ALL2Branches += 1;
            int minBough = 0;
            L = getBGlengthC(0, &minBough, t.Hc, &b.saveR1);
            if (BgGC <= 0) {
                b.saveR1 = RandomG();
            } else if (!isPrunedF(BBGpf, 0, &b.saveR1)) {
                growBough(t, b, 0, minBough, L, sink);
                b.BGn += 1;
            }
        }
        restoreChain(b.saveR1);
        Stx = getStrC(Sp, minSp, t.Hc, L, 0.25, &b.saveR1);
        if (polls)
            StopDrawing();
    }
    if (JumpToEventLoop && polls)
        return;
    // the trunk top: the top group and the top bough stand at exactly Lp
    climb(t, Lp - t.Hc);
    if (t.isCut == 0)
        t.Hc = Lp;
    restoreChain(b.saveR1);
    if (t.isCut == 0) {
        for (int i = 0; i < CBGlg; ++i)
            boughStep(t, b, 0, 1, 0, sink);
        boughStep(t, b, 1, 1, 1, sink);
        if (TBGlock == 0 && ModelMode != 1)
            modelTRCap(&t.Ppr, &t.P, &t.Pprj, &t.Agw22, &t.AgP, &t.Tgw22, &t.TgP, t.Alpha2, &t.Hc, &t.Ws, &t.LCpc,
                       &t.Cs, t.Rpass, t.Psave, &t.Pn);
        else if (TBGlock == 0)
            updateTreeHS(trunkDomeTop(t.P, t.Ws, t.Hc, t.Agw22, t.Tgw22));
    }
    updateTreeHS(t.P);
    sink.ended(WalkEnd{t.P, t.Pn, t.isCut, 0, 0, 0, 0, t.Tgw22}, BTRtr);
    if (polls)
        StopDrawing();
}

void modelTrunk1Cx(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc, lCoef FCpc)
{
    ConiferSink sink;
    walkTrunkC(Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, FCpc, sink);
}
