// The broadleaf trunk level: the tree's bough length and angle lines, the
// placement of one bough, and the trunk walk that climbs in stretches and
// hands each bough to the sink. The trunk's own segments are emitted by the
// trunk segment walker; the boughs are walked by the bough and branch levels.
#include <cmath>
#include <cstdlib>

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadWalk.h"
#include "broadleaf/BroadWalkUtil.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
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
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/ElementListsState.h"

void BoughParameters1x(lCoef* LBc, lCoef* LTc, lCoef* Ac)
{
    if (BCrC - BBTh >= BBRmnlA)
        *LBc = clVal(BBTh, BBGl - BBGbtlc * BBGl / 100.0, BCrC, BBGl);
    else
        *LBc = clVal(BBTh - 0.01, BBGl, BCrC, BBGl);
    if (BTRh - BCrC >= 0.01)
        *LTc = clVal(BCrC, BBGl, BTRh, BBGl - BBGtplc * BBGl / 100.0);
    else
        *LTc = clVal(BCrC - 0.01, BBGl, BTRh, BBGl);
    *Ac = getAbgc();
}

double approxMaxLength(double L)
{
    double L1 = BBRl[1] * L;
    if (BBRlc[1] <= 0)
        L1 *= 1 + BBRlc[1];
    double L2 = BBRl[2] * L1;
    if (BBRlc[2] <= 0)
        L2 *= 1 + BBRlc[2];
    double L3 = BBRl[3] * L2;
    if (BBRlc[3] <= 0)
        L3 *= 1 + BBRlc[3];
    return L + L1 + L2 + L3;
}

lCoef getBGWidth(double Hc, double tL, double* Wp, double* Ws)
{
    BTRwrc = 1;
    while (Hc > BTRwr[BTRwrc] && BTRwrc < 5)
        BTRwrc += 1;
    *Wp = getBTRw(Hc);
    if (*Wp < BBRmnw)
        *Wp = BBRmnw;
    *Ws = tL * BBRwc + BBRmnw;
    if (0.85 * *Wp < *Ws)
        *Ws = 0.85 * *Wp;
    return clVal(0, *Ws, tL, BBRmnw);
}

namespace {

// The width line of a top bough locked to the trunk's top: as wide as the
// trunk ends, thickened and, when still too thin, lengthened.
void lockedTopWidth(double tL, double* L, int* minBough, lCoef* Wc)
{
    double Ws = BTRw[5];
    *Wc = clVal(0, Ws, tL, BBRmnw);
    double tWe = yVal(Wc, *L);
    double tWs = *L * BBRwc + tWe;
    if (!(tWs < Ws))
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

void BoughParameters2(int LastBG, int16_t* isBackBG, int* BehindParent, double Hc, point4 P, point4* P1,
                      int* minBough, double* L, double* S, double Apg, double Tpg, double Alpha, lCoef Ac, double* A,
                      double* Ag, double* Agt, double* rT, double* rTg, double* rTgt, int16_t BGn, lCoef* Wc,
                      lCoef LCpc, lCoef* LCc)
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
    // 2. roll around the trunk: 137 degrees per bough number
    double r2 = RandomG() / 32768.0;
    double base;
    if (BBGrtA == 1) {
        randSeedG = BRS;
        int16_t r3 = RandomG();
        base = std::abs(static_cast<int32_t>(r3)) / 32768.0 * 360.0 + 137.0 * BGn;
    } else {
        base = 137 * BGn + BBGt;
    }
    *rT = A0360R(r2 * 22.5 + (A0360R(base) - Alpha));
    // 3. direction
    getAgTgTR(Apg, Tpg, *A, *rT, Ag, rTg);
    if (locked) {
        getAgTgTR(Apg, Tpg, 1, *rT, Agt, rTgt);
        *rTg = checkTdual(*rTgt, *rTg);
    } else {
        *Agt = *Ag;
        *rTgt = *rTg;
    }
    // 4. width
    double tL = approxMaxLength(*L);
    BBRlwc = BBRwc;
    if (!locked) {
        double Wp, Ws;
        *Wc = getBGWidth(Hc, tL, &Wp, &Ws);
        getP1TR(P, P1, Apg, Tpg, *rT, LastBG == 1 ? BBRmnw : Wp, Ws);
    } else {
        lockedTopWidth(tL, L, minBough, Wc);
        *P1 = P;   // not read: a locked top bough starts at the trunk's top point
    }
    // 5. first branch
    *S = firstSbrB(1, *L);
    // 6. colour from the trunk's colour at the joint
    int16_t Cs = static_cast<int16_t>(Hc * LCpc.a + LCpc.b);
    if (BTRlcnA == 1) {
        double B1 = BBRl[1] * BBGl, B2 = BBRl[2] * B1, B3 = BBRl[3] * B2;
        *LCc = clVal(0, Cs, BBGl + B1 + B2 + B3 + BTWl, BTRpc);
    } else {
        *LCc = clVal(0, BTRpc, *L, BTRpc);
    }
    // 7. sides as seen from the eye
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *rTg));
    *isBackBG = LastBG == 1 || !facingRead() ? 0 : isBack(*Ag, *rTg);
}

namespace {

// Walk state of one trunk walk, handed to the trunk segment walker by reference.
struct TrunkState {
    point4 Ppr, P, Pprj;
    double Lp, Apg, Tpg;
    lCoef Apc1, Apc3, Tpc3, LCpc, windTc;
    double Ag2, Agw2, Agw22, AgP, Tg2, Tgw2, Tgw22, TgP, Alpha2, Alpha02;
    double Hc, wstep, Hwstep, Ws, inMaxWindT;
    double HCut;
    int isCut;
    int16_t Cs;
    int32_t saveRw, Pn;
    int Rpass, Psave;
};

void stretch(TrunkState& t, double d)
{
    modelTRSegment1(&t.Ppr, &t.P, &t.Pprj, t.Lp, d, t.wstep, t.Apg, &t.Apc1, &t.Apc3, &t.Ag2, &t.Agw2, &t.Agw22,
                    &t.AgP, t.Tpg, &t.Tpc3, &t.Alpha2, &t.Alpha02, &t.windTc, &t.inMaxWindT, 0, &t.Tg2, &t.Tgw2,
                    &t.Tgw22, &t.TgP, &t.Hc, &t.wstep, &t.Hwstep, t.HCut, &t.isCut, &t.Ws, &t.LCpc, &t.Cs,
                    &t.saveRw, 0, 0, t.Rpass, t.Psave, &t.Pn);
}

// The tree's bough lines and the bough sequence of one walk.
struct BoughSequence {
    lCoef LBc, LTc, Ac;
    int32_t saveR1;
    int16_t BGn;
};

// Places one bough at the trunk's current height and hands it to the sink.
void placeBough(TrunkState& t, BoughSequence& b, int LastBG, int minBough, double L, BroadSink& sink)
{
    int16_t isBackBG;
    int BehindParent;
    point4 P1;
    double S, A, Ag, Agt, tT, tTg, tTgt;
    lCoef Wc, LCc;
    BoughParameters2(LastBG, &isBackBG, &BehindParent, t.Hc, t.P, &P1, &minBough, &L, &S, t.Agw22, t.Tgw22,
                     t.Alpha02, b.Ac, &A, &Ag, &Agt, &tT, &tTg, &tTgt, b.BGn, &Wc, t.LCpc, &LCc);
    if (minBough == 1) {
        BranchArgs a{};
        a.Hbg = t.Hc, a.BGn = b.BGn, a.Ppp = t.Ppr, a.Appg = t.Agw22, a.Tppg = t.Tgw22;
        a.LastBR = LastBG, a.LastBG = LastBG, a.Ppr = t.P, a.Ppr1 = P1, a.Lp = L, a.Sp1 = S;
        a.Ap = LastBG ? 0 : A, a.Apg = LastBG ? Agt : Ag, a.Tp = tT, a.Tpg = LastBG ? tTgt : tTg;
        a.Wpc = Wc, a.LCpc = LCc, a.FCnp = 0, a.d = 1, a.mxD = 1;
        a.isBack = isBackBG, a.BehindParent = BehindParent;
        sink.branch(a);
    } else {
        BoughArgs a{};
        a.Hbg = t.Hc, a.BGn = b.BGn, a.Ppp = t.Ppr, a.Appg = t.Agw22, a.Tppg = t.Tgw22, a.LastBG = LastBG;
        a.Ppr = t.P, a.Ppr1 = P1, a.Lp = L, a.Sp1 = S, a.Ap = A, a.Apg = Ag, a.Apgt = Agt;
        a.Tp = tT, a.Tpg = tTg, a.Tpgt = tTgt, a.Wpc = Wc, a.LCpc = LCc;
        a.isBack = isBackBG, a.BehindParent = BehindParent;
        sink.bough(a);
    }
}

// The bough block: length law, then (unless pruned) placement and walk.
void boughBlock(TrunkState& t, BoughSequence& b, BroadSink& sink)
{
    if (t.isCut)
        return;
    int isPruned, minBough;
    double L = getBGlengthB(&isPruned, 0, &minBough, t.Hc, b.LBc, b.LTc, &b.saveR1);
    if (!isPruned) {
        placeBough(t, b, 0, minBough, L, sink);
        b.BGn += 1;
    }
    reseedNZ(b.saveR1);
}

}  // namespace

void walkTrunk(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc, BroadSink& sink)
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
    // set-up
    BoughParameters1x(&b.LBc, &b.LTc, &b.Ac);
    t.isCut = 0;
    t.HCut = sink.cutAt(0, 0, 0, 0, 0);
    if (ModelMode == 5 && CountSegments == 1 && t.HCut < 100)
        STRsgcC += 1;
    t.Lp = Lp, t.Apg = Apg, t.Tpg = Tpg, t.LCpc = LCpc, t.Rpass = sink.Rpass, t.Psave = sink.Psave;
    t.Hc = 0;
    t.wstep = TRwstep;
    t.Hwstep = TRwstep < Lp ? TRwstep : Lp;
    t.Ag2 = t.AgP = Apg;
    t.Apc1 = clVal(0, Apg, BTRh, Apg);
    t.Tg2 = Tpg;
    t.TgP = 0;
    t.Alpha2 = Tpg;
    t.Alpha02 = 0;
    BTRwrc = 1;
    t.Ws = getBTRw2(0);
    t.Agw2 = t.Agw22 = t.Ag2;
    t.Tgw2 = t.Tgw22 = t.Tg2;
    // first winding target
    double r1 = drawFrom(&t.saveRw) / 32768.0;
    double Agw3 = Apg + r1 * TRwa;
    double r2 = drawKeep(&t.saveRw) / 32768.0;
    double Tgw3;
    if (TRws == 0)
        Tgw3 = Tpg + r2 * TRwt;
    else if (TRws > 0)
        Tgw3 = Tpg + TRwt + 0.1 * TRwt * r2;
    else
        Tgw3 = Tpg - (TRwt + 0.1 * TRwt * r2);
    Tgw3 = checkTdual(t.Tgw2, Tgw3);
    t.Apc3 = clVal(0, t.Agw2, t.Hwstep, Agw3);
    t.Tpc3 = clVal(0, t.Tgw2, t.Hwstep, Tgw3);
    t.Agw2 = Agw3;
    t.Tgw2 = Tgw3;
    t.Cs = clampWood(t.Hc * LCpc.a + LCpc.b);
    t.Ppr = Ppr;
    t.P = Ppr;
    Pproduct(t.P, &t.Pprj, TM);
    t.Pn = 0;
    if (t.Psave != 0) {
        BRANCH[0].C1 = 15;
        BRANCH[0].C2 = 94;
        if (0 < t.HCut)
            savePoint(&t.Pn, t.P, t.AgP, t.TgP, t.Alpha2, t.Ws, t.Ws, 0, t.Cs);
    }

    // the climb: the bare stretch, then the first position at the crown base
    stretch(t, Bp);
    if (polls)
        StopDrawing();
    drawFrom(&b.saveR1);
    b.BGn = 1;
    ALL2Branches += 1;
    boughBlock(t, b, sink);
    double Stx = Sp + Sp * 0.25 * drawKeep(&b.saveR1) / 32768.0;
    // A spacing that does not advance places no more boughs (the loop could
    // never end). A list pass keeps every bough it places: it polls too.
    const bool stops = polls || sink.listPass();
    while (Stx > 0 && Stx < Lp - t.Hc && t.isCut == 0 && (JumpToEventLoop == 0 || !stops)) {
        int16_t r = drawKeep(&b.saveR1);
        int16_t boughN = roundT16(std::fabs(r / 32768.0) * (BBGmxg - BBGmng) + BBGmng);
        double Hcc = t.Hc + Stx;
        double Stxx = Stx;
        for (int i = 1; i <= boughN; ++i) {
            Stxx = 0.75 * Stxx;
            stretch(t, Stxx);
            randSeedG = b.saveR1;
            ALL2Branches += 1;
            boughBlock(t, b, sink);
            Stxx = Hcc - t.Hc;
        }
        Stx = Stxx;
        stretch(t, Stx);
        randSeedG = b.saveR1;
        ALL2Branches += 1;
        boughBlock(t, b, sink);
        Stx = getStr(Sp, 0.25, &b.saveR1);
        if (stops)
            StopDrawing();
    }
    if (JumpToEventLoop && stops)
        return;
    stretch(t, Lp - t.Hc);
    randSeedG = b.saveR1;
    ALL2Branches += 1;
    if (t.isCut == 0) {
        boughBlock(t, b, sink);
        ALL2Branches += 1;
        int isPruned, minBough;
        double L = getBGlengthB(&isPruned, 1, &minBough, t.Hc, b.LBc, b.LTc, &b.saveR1);
        placeBough(t, b, 1, minBough, L, sink);
        if (TBGlock == 0 && ModelMode != 1)
            modelTRCap(&t.Ppr, &t.P, &t.Pprj, &t.Agw22, &t.AgP, &t.Tgw22, &t.TgP, t.Alpha2, &t.Hc, &t.Ws,
                       &t.LCpc, &t.Cs, t.Rpass, t.Psave, &t.Pn);
        else if (TBGlock == 0)
            updateTreeHS(trunkDomeTop(t.P, t.Ws, t.Hc, t.Agw22, t.Tgw22));
    }
    sink.ended(WalkEnd{t.P, t.Pn, t.isCut, 0, 0, 0, 0, t.Tgw22});
    updateTreeHS(t.P);
    if (polls)
        StopDrawing();
}

void modelTrunk1x(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc)
{
    BroadSink sink;
    walkTrunk(Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, sink);
}
