// The conifer bough walk: from the joint on the trunk to the tip, with a group
// of first-level children at every position (branches, branches at their
// minimum length built as twigs, or twigs set into the gaps), then the tip
// whorl and the leader. Pieces go through the shared segment walkers into the
// conifer sinks; children go to the sink.
#include <cmath>

#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadWalkUtil.h"
#include "conifer/ConiferElement.h"
#include "conifer/ConiferGlobals.h"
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
#include "machinery/DxfPasses.h"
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
#include "machinery/Laws.h"
#include "machinery/SawCuts.h"

namespace {

// What a bough walk keeps for placing its children.
struct BoughChildren {
    // These three are references to walkBoughC's own arguments and locals, so a BoughChildren must
    // not outlive the call that builds it.
    const ConiferBoughArgs& a;
    ConiferElement& c;
    ConiferSink& sink;
    lCoef Ac{};
    double T1 = 0;
    // The bough's seed chain: the generator is set back from it after each child, so what a
    // child's walk draws does not shift its later siblings.
    int32_t saveR1 = 0;
    // BRn is the child's address on the bough, while BRpn counts positions, so two children of one
    // group share a BRpn but differ in BRn.
    int32_t BRn = 1, BRpn = 1;
    // the last values drawn or given by the laws (0 until first set)
    double L = 0;
    int minBranch = 0;
    double S = 0, A = 0, Ag = 0, T = 0, tT = 0, Tg = 0, FCk = 0;
    point4 P1{};
    lCoef Wc{}, LCc{}, FCc{};
    int16_t isBackBR = 0;
    int BehindParent = 0;
};

// Turns the walk's present node (position, direction, ring frame, width and colour laws) into the
// next child's placement, left in k for growChild. k.L must already hold a length from
// getBRlengthC.
void placeBranchLaws(BoughChildren& k, int isLeader, int LastBR)
{
    const ElementWalk& e = k.c.e;
    BranchParameters32C(isLeader, LastBR, &k.isBackBR, &k.BehindParent, k.BRn, k.BRpn, e.P, &k.P1, e.Hc, k.a.Lp,
                        k.L, &k.S, e.Agw22, k.Ac, &k.A, &k.Ag, e.Tgw22, k.T1, &k.Tg, &k.T, &k.tT, e.Agx, e.Tgx,
                        e.Roll, e.Alpha02, e.Wpc, &k.Wc, e.LCpc, &k.LCc, k.c.out.needles.FCpc, &k.FCc, &k.FCk);
}

// The child just placed, of length Lc: a branch, or a twig of the first
// branch level seeded with rs.
void growChild(BoughChildren& k, int asTwig, int last, double Lc, int32_t rs)
{
    const ElementWalk& e = k.c.e;
    if (asTwig) {
        ConiferTwigArgs t{};
        t.Hbg = k.a.Hbg, t.BGn = k.a.BGn, t.BR1n = k.BRn, t.rs = rs;
        t.Ppp = k.a.Ppr, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = last;
        // The roll handed down is tT, not T; the branch record below does the same.
        t.Ppr = e.P, t.Ppr1 = k.P1, t.Lp = Lc, t.Ap = k.A, t.Apg = k.Ag, t.Tp = k.tT, t.Tpg = k.Tg;
        t.Wpc = k.Wc, t.LCpc = k.LCc, t.FCpc = k.FCc, t.FCpk = k.FCk, t.LastBG = 0;
        t.level = twigLevelOfBranches(1);
        t.isBack = k.isBackBR, t.BehindParent = k.BehindParent;
        k.sink.twig(t);
        return;
    }
    ConiferBranchArgs b{};
    b.Hbg = k.a.Hbg, b.BGn = k.a.BGn, b.BR1n = k.BRn;
    b.Ppp = k.a.Ppr, b.Appg = e.Agw22, b.Tppg = e.Tgw22, b.LastBR = last;
    b.Ppr = e.P, b.Ppr1 = k.P1, b.Lp = Lc, b.Sp1 = k.S, b.Ap = k.A, b.Apg = k.Ag, b.Tp = k.tT, b.Tpg = k.Tg;
    b.Wpc = k.Wc, b.LCpc = k.LCc, b.FCpc = k.FCc, b.FCpk = k.FCk, b.d = 1, b.mxD = 3;
    b.isBack = k.isBackBR, b.BehindParent = k.BehindParent;
    k.sink.branch(b);
}

}  // namespace

void walkBoughC(const ConiferBoughArgs& a, ConiferSink& sink)
{
    // Returns before any draw, and without calling ended.
    if (BBGmm != 1)
        return;
    // A top bough locked to the trunk continues the trunk's tube and sides.
    const bool locked = a.LastBG == 1 && TBGlock == 1;
    BorrowedSidesTally tally(locked ? 2 : -1, kSidesOfTrunk, &BBGsgC, &BBGsgcC, &SBGsgcC, &CNDbgsgC);
    ConiferElement c;
    ElementWalk& e = c.e;
    BoughChildren k{a, c, sink};
    // Seeding from the bough number gives each bough its own chain, whatever the boughs before it
    // drew.
    k.saveR1 = BRS + a.BGn;
    e.saveRw = BGwrs + a.BGn;
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    e.isCut = 0;
    e.HCut = polls ? whereCutOff(a.BGn, 0, 0, 0, 0, 0) : sink.HCut;
    // The counting pass of the DXF mode adds one here for each bough that has a saw cut.
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        SBGsgcC += 1;
    // first position
    randSeedG = k.saveR1;
    double Sbx;
    // At 100 no draw is made and the first position is put at the tip, which leads to the
    // childless path below unless BranchParameters1CxC moves Sbx.
    if (BBRs[1] == 100) {
        Sbx = a.Lp;
    } else {
        k.saveR1 = RandomG();
        // Shifts the first position by a fraction of 0.1: with Sp1 0.4, a draw of 16384 gives
        // 0.45. The lower clamp is tested first, so on a bough shorter than minBrS the position
        // lies past the tip and no child is placed.
        Sbx = a.Sp1 + 0.1 * k.saveR1 / 32768.0;
        if (Sbx < minBrS)
            Sbx = minBrS;
        else if (Sbx > a.Lp)
            Sbx = a.Lp;
    }
    double Sp = 0, Htpc = 0, Hae = 0;
    lCoef Lc{};
    BranchParameters1CxC(a.Hbg, a.LastBG, a.Appg, a.Tppg, a.Ap, a.Apg, a.Apgt, a.Tp, a.Tpg, a.Tpgt, a.Lp, &Sp, &Sbx,
                         &e.Apc1, &e.Apc2, &e.Tpc1, &Htpc, &Hae, &Lc, &k.Ac);
    e.sgCount = &BBGsgC, e.sgcCount = &BBGsgcC, e.sgModel = BBGm, e.LastBG = a.LastBG;
    // Only the walked length stops at the cut. The laws go on taking a.Lp, so the part that
    // remains keeps the shape it has on the whole bough.
    e.Lp = e.HCut < 100 ? e.HCut : a.Lp;
    e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = Htpc, e.cf = BBGcf, e.wstepLevel = BGwstep;
    e.wa = BGwa, e.wt = BGwt, e.wres = BGwres, e.BGn = a.BGn, e.layer = 2;
    e.Rpass = PICTcalculate != 0 ? 0 : sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    // base width and the first winding section
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    // With ScaleFactor 10, a base half-width of 0.05 gives 0.5, below 0.75, so the bough counts as
    // thin.
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    e.Ws2 = e.Ws1;
    const double sg1 = 2 * e.Ws1;
    if (Hae < sg1)
        Hae = sg1;
    e.firstKnot(sg1, a.Lp, Hae);
    // start directions and the first winding target
    e.Ag2 = getAs(a.LastBG, a.Apg, BBGcf, e.Apc1, e.Apc2, 0, Htpc);
    e.AgP = e.Ag2;
    const double Ag3 = getAs(a.LastBG, a.Apg, BBGcf, e.Apc1, e.Apc2, e.Hwstep, Htpc);
    e.Tg2 = yVal(&e.Tpc1, 0);
    e.TgP = e.Tg2;
    e.TP = a.Tp;
    // The azimuth follows Tpc1 up to Htpc and stays at a.Tpg beyond it.
    const double Tg3 = e.Hwstep > Htpc ? a.Tpg : yVal(&e.Tpc1, e.Hwstep);
    e.Alpha2 = e.Tg2;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, Tg3);
    e.Cs = clampWood(yVal(&a.LCpc, 0));
    e.Pn = 0;
    // the base: a locked top bough continues the trunk, any other leaves it
    const int continues = a.LastBG == 1 && TBGlock == 1 ? 1 : 0;
    e.TR = continues == 1 ? BTRtr : BBGtr;
    // The clamped angle serves the joint alone; the placement laws above were given a.Ap as it
    // came.
    const double Ap1 = a.Ap < BBGmna ? BBGmna : (a.Ap > BBGmxa ? BBGmxa : a.Ap);
    e.start(continues, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, Ap1, a.Tp, 0, sg1, e.Ag2, e.Tg2);
    const point4 cPpr = continues == 1 || ModelMode == 1 ? a.Ppr : a.Ppr1;
    // children's start roll and the needle start
    k.T1 = childStartRoll(BBRph[1], &k.saveR1);
    // A BBRph[1] of 180 gives one child at a position, 182 gives two.
    const int MXGroup = BBRph[1] > 181 ? 2 : 1;
    c.needles(cPpr, a.FCpc, a.FCpk, &CNDbgsgC);
    c.startNeedles(&k.saveR1, CNDsbg, a.Lp, a.FCpc);
    int isTwig = 0;
    double Hbx1 = 0, Lbx1 = 0;

    if (a.Lp - Sbx <= 0) {
        // no branch: the bough runs Lp past its joint, closed with a tuft
        c.walk(a.Lp);
        if (e.isCut == 0)
            c.cap(1);
        updateTreeHS(e.P);
        sink.ended(e.end(), e.TR);
        return;
    }
    // The test is strict: a position that falls exactly on the tip is left to the tip code below.
    // A walk that does not poll ignores JumpToEventLoop and runs to its end.
    while (Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !polls)) {
        c.walk(Sbx);
        randSeedG = k.saveR1;
        if (e.isCut == 0) {
            for (int g = 0; g < MXGroup; ++g) {
                if (isTwig == 0) {
                    ALL2Branches += 1;
                    getBRlengthC(&k.L, &k.minBranch, e.Hc, Lc, 0.25, &k.saveR1);
                    if (!isPrunedF(BBRpf[1], 0, &k.saveR1)) {
                        placeBranchLaws(k, 0, 0);
                        growChild(k, k.minBranch, 0, k.L, k.saveR1);
                        k.BRn += 1;
                    }
                    // Recorded even when the branch was pruned, so its length still decides
                    // whether the next position counts as a gap.
                    Hbx1 = e.Hc;
                    Lbx1 = k.L;
                } else {
                    RandomG();
                    k.saveR1 = RandomG();
                    // The twig's length is drawn on a copy, so the bough's chain advances by the
                    // same two draws whatever getTWlengthC does.
                    int32_t saveR1tw = k.saveR1;
                    ALL2Branches += 1;
                    int isPruned = 0;
                    getTWlengthC(BBRpf[1], &isPruned, &k.L, &saveR1tw);
                    if (k.L > 0 && !isPruned) {
                        TwigParameters2C(0, &k.isBackBR, &k.BehindParent, k.BRn, k.BRpn, e.P, &k.P1, e.Hc, a.Lp, k.L,
                                         e.Agw22, &k.A, &k.Ag, e.Tgw22, k.T1, &k.Tg, &k.T, &k.tT, e.Agx, e.Tgx,
                                         e.Roll, e.Alpha02, e.Wpc, &k.Wc, e.LCpc, &k.LCc, a.FCpc, &k.FCc, &k.FCk);
                        growChild(k, 1, 0, k.L, saveR1tw);
                    }
                    // Unlike a pruned branch, a twig that is pruned or has no length still uses up
                    // its number.
                    k.BRn += 1;
                }
                restoreChain(k.saveR1);
            }
        }
        k.BRpn += 1;
        Sbx = getSbr(Sp, 0.15);
        // When the next position would not fit, one retry is made with the spacing BBRd[2]. Sp
        // keeps that value, so the tip test below uses it too.
        if (Sbx >= a.Lp - e.Hc) {
            Sp = BBRd[2];
            Sbx = getSbr(Sp, 0.15);
        }
        // The next position gets a twig when it lies within half the last branch's length: after a
        // branch of 0.6 at height 1.0, height 1.25 gives a twig and 1.4 a branch.
        if (CTWins == 1)
            isTwig = Sbx + e.Hc - Hbx1 <= 0.5 * Lbx1 ? 1 : 0;
    }

    // the tip
    double Ltop = 0;
    int LastBR = 0;
    // With less than half a spacing left, the bough ends at its last position and gets no tip
    // whorl: at Sp 0.4, a rest of 0.15 does. A length is still drawn, only to size the leader.
    if (a.Lp - e.Hc < 0.5 * Sp && e.isCut == 0) {
        c.cap(0);
        restoreChain(k.saveR1);
        getBRlengthC(&k.L, &k.minBranch, e.Hc, Lc, 0.25, &k.saveR1);
        Ltop = k.L;
        LastBR = a.LastBG == 1 ? 1 : 0;
    } else {
        c.walk(a.Lp - e.Hc);
        if (e.isCut == 0) {
            c.cap(0);
            restoreChain(k.saveR1);
            for (int g = 0; g < MXGroup; ++g) {
                if (isPrunedF(BBRpf[1], 1, &k.saveR1)) {
                    k.saveR1 = RandomG();
                } else {
                    ALL2Branches += 1;
                    getBRlengthC(&k.L, &k.minBranch, e.Hc, Lc, 0.25, &k.saveR1);
                    LastBR = a.LastBG == 1 ? 1 : 0;
                    placeBranchLaws(k, 0, LastBR);
                    growChild(k, k.minBranch, 0, k.L, k.saveR1);
                    k.BRn += 1;
                    // Keeps the longest child of the whorl; lengths 0.3 and 0.5 with CBRll 1.2
                    // make a leader of 0.6.
                    if (Ltop < k.L)
                        Ltop = k.L;
                }
                restoreChain(k.saveR1);
            }
        }
    }
    // the leader
    if (e.isCut == 0) {
        if (isPrunedF(BBRpf[1], 1, &k.saveR1)) {
            c.cap(1);
        } else {
            // The laws see k.L and minBranch from the latest length draw, so that draw, not the
            // leader's own length, decides whether the leader is built as a twig.
            placeBranchLaws(k, 1, LastBR);
            restoreChain(k.saveR1);
            growChild(k, k.minBranch, 1, CBRll * Ltop, k.saveR1);
        }
    }
    // Also reached by a sawn bough, with e.P where its walk stopped.
    updateTreeHS(e.P);
    sink.ended(e.end(), e.TR);
}
