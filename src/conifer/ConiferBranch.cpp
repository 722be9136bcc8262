// The conifer branch walk of levels 1 and 2: the branch's laws, its joint on
// the parent, its stretches from child position to child position, the
// children at each position (sub-branches, sub-branches at their minimum
// length built as twigs, twigs set into the gaps), the tip children and the
// leader. A branch of the last level is handed whole to the terminal branch
// walk.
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

// Walks one branch from its joint to its tip and hands its children to a sink. walkBranchC seeds
// the random chains from the branch's index, sets up the element, then alternates stretches of
// wood with child positions. BranchChildren carries the state between the steps: the length is
// drawn first, subBranchLaws then derives the child's angles and colour lines at the element's
// current point, and growChild packs them for the sink. Stretches, caps and children may draw
// random numbers too, so the generator is put back to saveR1 before placing goes on.
int32_t coniferBranchIndex(int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n)
{
    // Computed with wrap-around in 32 bits.
    const uint32_t i = static_cast<uint32_t>(BGn) + 1000u * static_cast<uint32_t>(BR1n) +
                       100000u * static_cast<uint32_t>(BR2n) + 10000000u * static_cast<uint32_t>(BR3n);
    return static_cast<int32_t>(i);
}

// Adds through unsigned because signed overflow is undefined in C++; 2147483647 + 1 gives
// -2147483648 here.
int32_t addWrapped(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

namespace {

// What a branch walk keeps for placing its children (level d + 1).
struct BranchChildren {
    // The first four members are filled by position in walkBranchC, so their order matters. Three
    // are references: the struct must not outlive the arguments, the element or the sink.
    const ConiferBranchArgs& a;
    ConiferElement& c;
    ConiferSink& sink;
    int16_t d;
    lCoef Ac{};
    double T1 = 0;
    int32_t saveR1 = 0;
    // Indexed by level, with slot 0 unused. Children write slot d + 1, so a branch that places
    // children must have d of 2 or less.
    int32_t BRn[4] = {};
    int32_t BRpn = 1;
    double L = 0;
    int minBranch = 0;
    double S = 0, A = 0, Ag = 0, T = 0, rT = 0, Tg = 0, FCk = 0;
    point4 P1{};
    lCoef Wc{}, LCc{}, FCc{};
    int16_t isBackBR = 0;
    int BehindParent = 0;
};

void subBranchLaws(BranchChildren& k, int isLeader)
{
    // Reads k.L, so the length must be drawn before this call; the results stay in k until
    // growChild copies them.
    const ElementWalk& e = k.c.e;
    BranchParameters22C(k.d + 1, isLeader, &k.isBackBR, &k.BehindParent, k.BRn[k.d + 1], k.BRpn, e.P, &k.P1, e.Hc,
                        k.a.Lp, k.L, &k.S, e.Agw22, k.Ac, &k.A, &k.Ag, e.Tgw22, k.T1, &k.Tg, &k.T, &k.rT, e.Agx,
                        e.Tgx, e.Roll, e.Alpha02, e.Wpc, &k.Wc, e.LCpc, &k.LCc, k.c.out.needles.FCpc, &k.FCc,
                        &k.FCk);
}

// The child just placed, of length Lc: a sub-branch of level d + 1, or a
// twig with that level's settings seeded with rs.
void growChild(BranchChildren& k, int asTwig, int last, double Lc, int32_t rs)
{
    const ElementWalk& e = k.c.e;
    if (asTwig) {
        ConiferTwigArgs t{};
        t.Hbg = k.a.Hbg, t.BGn = k.a.BGn, t.BR1n = k.BRn[1], t.BR2n = k.BRn[2], t.BR3n = k.BRn[3], t.rs = rs;
        t.Ppp = k.a.Ppr, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = last;
        t.Ppr = e.P, t.Ppr1 = k.P1, t.Lp = Lc, t.Ap = k.A, t.Apg = k.Ag, t.Tp = k.rT, t.Tpg = k.Tg;
        t.Wpc = k.Wc, t.LCpc = k.LCc, t.FCpc = k.FCc, t.FCpk = k.FCk, t.LastBG = 0;
        t.level = twigLevelOfBranches(k.d + 1);
        t.isBack = k.isBackBR, t.BehindParent = k.BehindParent;
        k.sink.twig(t);
        return;
    }
    ConiferBranchArgs b{};
    b.Hbg = k.a.Hbg, b.BGn = k.a.BGn, b.BR1n = k.BRn[1], b.BR2n = k.BRn[2], b.BR3n = k.BRn[3];
    // The chain of points moves on by one generation: this branch's base a.Ppr becomes the child's
    // Ppp, and the current point e.P its Ppr.
    b.Ppp = k.a.Ppr, b.Appg = e.Agw22, b.Tppg = e.Tgw22, b.LastBR = last;
    b.Ppr = e.P, b.Ppr1 = k.P1, b.Lp = Lc, b.Sp1 = k.S, b.Ap = k.A, b.Apg = k.Ag, b.Tp = k.rT, b.Tpg = k.Tg;
    b.Wpc = k.Wc, b.LCpc = k.LCc, b.FCpc = k.FCc, b.FCpk = k.FCk;
    b.d = static_cast<int16_t>(k.d + 1), b.mxD = k.a.mxD;
    b.isBack = k.isBackBR, b.BehindParent = k.BehindParent;
    k.sink.branch(b);
}

}  // namespace

void walkBranchC(const ConiferBranchArgs& a, ConiferSink& sink)
{
    const int16_t d = a.d;
    // The range test comes first, as it guards the table index; a level whose BBRmm is not 1
    // produces nothing, not even a call of sink.ended.
    if (d < 1 || d > 3 || BBRmm[d] != 1)
        return;
    // BGn 12, BR1n 3, BR2n 4 and BR3n 0 give 12 + 3000 + 400000 = 403012. Added to the two base
    // seeds below, it gives placement and winding their own chains, independent of what was walked
    // before.
    const int32_t BRindex = coniferBranchIndex(a.BGn, a.BR1n, a.BR2n, a.BR3n);
    ConiferElement c;
    ElementWalk& e = c.e;
    BranchChildren k{a, c, sink, d};
    k.saveR1 = addWrapped(BRS, BRindex);
    e.saveRw = addWrapped(BRwrs[d], BRindex);
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    if (d >= a.mxD) {
        sink.tfBranch(a);
        return;
    }
    e.isCut = 0;
    // A value below 100 means that the branch is cut at that distance. A sink that does not poll
    // supplies the value itself.
    e.HCut = polls ? whereCutOff(a.BGn, a.BR1n, a.BR2n,
                         a.BR3n, 0, 0) : sink.HCut;
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        SBRsgcC[d] += 1;
    k.BRn[1] = a.BR1n, k.BRn[2] = a.BR2n, k.BRn[3] = a.BR3n;
    // first child distance and the branch's laws
    const int32_t r1 = drawFrom(&k.saveR1);
    // With Sp1 0.4 and a draw of 16384 the first distance is 0.4 + 0.2 * 0.5 = 0.5.
    double Sbx = a.Sp1 + 0.5 * a.Sp1 * r1 / 32768.0;
    double Sp = 0, Hae = 0;
    lCoef Lc{};
    BranchParameters1BxC(a.Hbg, d, a.Apg, a.Tpg, a.Lp, &Sp, &Sbx, &e.Apc1, &e.Tpc1, &Hae, &Lc, &k.Ac);
    e.Apc2 = e.Apc1;
    e.sgCount = &BBRsgC[d], e.sgcCount = &BBRsgcC[d], e.sgModel = BBRm[d], e.LastBG = 0;
    // Only the element gets the shortened length; the placing below keeps measuring with a.Lp and
    // ends through e.isCut.
    e.Lp = e.HCut < 100 ? e.HCut : a.Lp;
    e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = 0, e.cf = BBRcf[d], e.wstepLevel = BRwstep[d];
    e.wa = BRwa[d], e.wt = BRwt[d], e.wres = BRwres[d];
    e.BGn = a.BGn, e.BR1n = a.BR1n;
    e.BR2n = a.BR2n, e.BR3n = a.BR3n, e.TWn = 0;
    e.layer = static_cast<int16_t>(d + 2);
    e.Rpass = PICTcalculate != 0 ? 0 : sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    // width and segment lengths
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    // At ScaleFactor 50 a width of 0.01 gives 0.5 and sets the flag, while 0.02 gives 1.0 and
    // leaves it 0.
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    e.Ws2 = e.Ws1;
    const double sg1 = 4 * e.Ws1;
    e.firstKnot(sg1, a.Lp, Hae);
    // angles at the base and the first winding step
    e.Ag2 = getAs(0, a.Apg, BBRcf[d], e.Apc1, e.Apc2, 0, 0);
    e.AgP = e.Ag2;
    const double Ag3 = getAs(0, a.Apg, BBRcf[d], e.Apc1, e.Apc2, e.Hwstep, 0);
    e.Tg2 = e.TgP = a.Tpg;
    e.TP = a.Tp;
    e.Alpha2 = a.Tpg;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = a.Tpg;
    e.firstWinding(Ag3, a.Tpg);
    e.Cs = clampWood(yVal(&a.LCpc, 0));
    e.Pn = 0;
    // base point, frame and first segment
    e.TR = BBRtr[d];
    // A leader (LastBR 1) carries on from its parent's end, so its needles start at Ppr; other
    // branches use Ppr1 except in ModelMode 1.
    const int continues = a.LastBR == 1 ? 1 : 0;
    e.start(continues, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Ap, a.Tp, 0, sg1, a.Apg, a.Tpg);
    const point4 cPpr = continues == 1 || ModelMode == 1 ? a.Ppr : a.Ppr1;
    // children's roll and the needle start
    k.T1 = childStartRoll(BBRph[d + 1], &k.saveR1);
    k.BRn[d + 1] = 1;
    k.BRpn = 1;
    const int MXGroup = BBRph[d + 1] > 181 ? 2 : 1;
    c.needles(cPpr, a.FCpc, a.FCpk, &CNDbrsgC[d]);
    // Draws from the running generator and overwrites saveR1, so moving this call changes the
    // children placed afterwards.
    c.startNeedles(&k.saveR1, CNDsbr[d], a.Lp, a.FCpc);
    int isTwig = 0;
    double Hbx1 = 0, Lbx1 = 0;

    if (Sp > a.Lp - Sbx) {
        // no room for children: the branch runs Lp past its joint, with a tuft
        c.walk(a.Lp);
        if (e.isCut == 0)
            c.cap(1);
        updateTreeHS(e.P);
        sink.ended(e.end(), e.TR);
        return;
    }
    // Sbx is the distance still to go to the next position, so it is compared with the length
    // left. JumpToEventLoop is ignored for a sink that does not poll.
    while (Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !polls)) {
        c.walk(Sbx);
        randSeedG = k.saveR1;
        // Tested again because the stretch just walked may have reached the cut.
        if (e.isCut == 0) {
            for (int g = 0; g < MXGroup; ++g) {
                if (isTwig == 0) {
                    ALL2Branches += 1;
                    getBRlengthC(&k.L, &k.minBranch, e.Hc, Lc, 0.25, &k.saveR1);
                    // A pruned branch keeps its number free for the next one, yet its length and
                    // position are still recorded below and steer the twig choice.
                    if (!isPrunedF(BBRpf[d + 1], 0, &k.saveR1)) {
                        subBranchLaws(k, 0);
                        growChild(k, k.minBranch, 0, k.L, k.saveR1);
                        k.BRn[d + 1] += 1;
                    }
                    Hbx1 = e.Hc;
                    Lbx1 = k.L;
                } else {
                    RandomG();
                    k.saveR1 = RandomG();
                    // The twig works on a copy, so the draws for its length do not advance the
                    // placement chain.
                    int32_t saveR1tw = k.saveR1;
                    ALL2Branches += 1;
                    int isPruned = 0;
                    getTWlengthC(BBRpf[d + 1], &isPruned, &k.L, &saveR1tw);
                    if (k.L > 0 && !isPruned) {
                        TwigParameters2C(0, &k.isBackBR, &k.BehindParent, k.BRn[d + 1], k.BRpn, e.P, &k.P1, e.Hc,
                                         a.Lp, k.L, e.Agw22, &k.A, &k.Ag, e.Tgw22, k.T1, &k.Tg, &k.T, &k.rT, e.Agx,
                                         e.Tgx, e.Roll, e.Alpha02, e.Wpc, &k.Wc, e.LCpc, &k.LCc, a.FCpc, &k.FCc,
                                         &k.FCk);
                        growChild(k, 1, 0, k.L, saveR1tw);
                    }
                    // Unlike a branch, a twig uses up its number even when it is pruned or has no
                    // length.
                    k.BRn[d + 1] += 1;
                }
                restoreChain(k.saveR1);
            }
        }
        k.BRpn += 1;
        Sbx = getSbr(Sp, 0.5);
        // Twigs fill the positions lying within half the last branch's length. After a branch of
        // length 1.0 at 0.8 with steps of 0.2, the next two positions (0.2 and 0.4 away) get twigs
        // and the third (0.6 away) a branch.
        if (CTWins == 1)
            isTwig = 0.5 * Lbx1 >= Sbx + e.Hc - Hbx1 ? 1 : 0;
    }

    // the end of the branch
    double Ltop = 0;
    // With Sp 0.4 and 0.15 left, the rest is under 0.2: the branch is capped where it stands, and
    // a length is drawn only to size the leader.
    if (a.Lp - e.Hc < 0.5 * Sp && e.isCut == 0) {
        c.cap(0);
        restoreChain(k.saveR1);
        getBRlengthC(&k.L, &k.minBranch, e.Hc, Lc, 0.25, &k.saveR1);
        Ltop = k.L;
    } else {
        c.walk(a.Lp - e.Hc);
        if (e.isCut == 0) {
            c.cap(0);
            restoreChain(k.saveR1);
            for (int g = 0; g < MXGroup; ++g) {
                // The tip children pass 1 where those along the branch pass 0. A pruned one still
                // moves the chain on by one draw.
                if (isPrunedF(BBRpf[d + 1], 1, &k.saveR1)) {
                    k.saveR1 = RandomG();
                } else {
                    ALL2Branches += 1;
                    getBRlengthC(&k.L, &k.minBranch, e.Hc, Lc, 0.25, &k.saveR1);
                    subBranchLaws(k, 0);
                    growChild(k, k.minBranch, 0, k.L, k.saveR1);
                    k.BRn[d + 1] += 1;
                    // The longest tip child sets the leader's size; with CBRll 1.2 and Ltop 0.5
                    // the leader is 0.6 long.
                    if (Ltop < k.L)
                        Ltop = k.L;
                }
                restoreChain(k.saveR1);
            }
        }
    }
    // the leader
    if (e.isCut == 0) {
        if (isPrunedF(BBRpf[d + 1], 1, &k.saveR1)) {
            c.cap(1);
        } else {
            // Still uses k.L and k.minBranch from the last length drawn; only the length given to
            // growChild is the leader's own.
            subBranchLaws(k, 1);
            restoreChain(k.saveR1);
            growChild(k, k.minBranch, 1, CBRll * Ltop, k.saveR1);
        }
    }
    updateTreeHS(e.P);
    sink.ended(e.end(), e.TR);
}
