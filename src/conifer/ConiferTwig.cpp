// The outermost wood of the conifer: terminal branches (the last branch
// level), which carry twigs at nodes, a tip group and a leader twig; and
// simple elements (twigs, and boughs or branches too short for children),
// each one curved, wound tube with needles along it and a tuft at its tip.
#include <cmath>

#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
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

// Walks one terminal branch or one simple element from base to tip and hands each placed twig to a
// ConiferSink. walkTFBranchC alternates stretches of its own tube with twig nodes, and placeTwig
// turns the walk's present point and direction into a ConiferTwigArgs record. walkTwigC walks such
// a record with the settings of the TwigLevel it carries, so a bough or branch can take the same
// path. The random generator is one shared global, so both walks save seeds and put them back
// around the steps that use it.
int32_t coniferBranchIndex(int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n);
int32_t addWrapped(int32_t a, int32_t b);

// The counters go in as addresses and stay the shared totals, while the other values are copied at
// the call: a level built before the settings are derived keeps the old ones.
TwigLevel twigLevelOfTwigs()
{
    return TwigLevel{&BTWsgC, &BTWsgcC, &CNDtwsgC, BTWm, BTWmm, BTWcf, BTWcfc, TWwstep, TWwa, TWwt, TWwres, 6};
}

TwigLevel twigLevelOfBoughs()
{
    return TwigLevel{&BBGsgC, &BBGsgcC, &CNDbgsgC, BBGm, BBGmm, BBGcf, BBGcfc, BGwstep, BGwa, BGwt, BGwres, 2};
}

// d indexes the level arrays, so it has to be 1 to 3. The layer follows from it: d 3 gives 5, the
// layer walkTFBranchC sets for itself.
TwigLevel twigLevelOfBranches(int16_t d)
{
    return TwigLevel{&BBRsgC[d], &BBRsgcC[d], &CNDbrsgC[d], BBRm[d], BBRmm[d], BBRcf[d], BBRcfc[d],
                     BRwstep[d],  BRwa[d],     BRwt[d],      BRwres[d], static_cast<int16_t>(d + 2)};
}

void walkTwigC(const ConiferTwigArgs& a, ConiferSink& sink)
{
    const TwigLevel& v = a.level;
    // Any other flag value leaves before a draw is made or the sink is told of an end.
    if (v.TWmm != 1)
        return;
    // An element in place of a bough or branch is a tube of the twig's sides;
    // its cut end is counted with the twigs' already.
    BorrowedSidesTally tally(v.DXFLayerID != 6 ? v.DXFLayerID : -1, kSidesOfTwig, v.sgC, v.sgcC, nullptr, v.NDsgC);
    ConiferElement c;
    ElementWalk& e = c.e;
    int32_t saveR1 = a.rs;
    e.saveRw = addWrapped(TWwrs, a.rs);
    const bool polls = sink.polls();
    // An interrupted walk returns here without calling sink.ended, so the sink gets no end point
    // for this element.
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    e.isCut = 0;
    // A polling sink has the cut height searched for; otherwise the sink brings it. A value below
    // 100 counts as a cut and becomes the walked length e.Lp further down, while 100 or more
    // leaves the full a.Lp.
    e.HCut = polls ? whereCutOff(a.BGn, a.BR1n, a.BR2n,
                         a.BR3n, a.TWn, 0) : sink.HCut;
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        STWsgcC += 1;
    // curving
    double Sp = 0, sg = 0, Hae = 0;
    StemParameters1(a.Hbg, a.Apg, a.Tpg, a.Lp, &Sp, &sg, v.TWcf, v.TWcfc, &e.Apc1, &e.Tpc1, &Hae);
    Hae = curvingEnd(e.Apc1, Hae, a.Lp);
    // the element chain: one draw kept for the needle phase
    randSeedG = a.rs;
    // The first draw from a.rs is itself the seed of the needle phase, so the curve and tube setup
    // in between cannot shift the needles.
    saveR1 = RandomG();
    e.Apc2 = e.Apc1;
    e.sgCount = v.sgC, e.sgcCount = v.sgcC, e.sgModel = v.TWm, e.LastBG = a.LastBG;
    e.Lp = e.HCut < 100 ? e.HCut : a.Lp;
    e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = 0, e.cf = v.TWcf, e.wstepLevel = v.Wstep;
    e.wa = v.Wa, e.wt = v.Wt, e.wres = v.Wres;
    e.BGn = a.BGn, e.BR1n = a.BR1n;
    e.BR2n = a.BR2n, e.BR3n = a.BR3n;
    e.TWn = a.TWn, e.layer = v.DXFLayerID;
    e.Rpass = PICTcalculate != 0 ? 0 : sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    // The element is marked as a line when its scaled half-width is under 0.75: at scale 100 a
    // half-width of 0.005 gives 0.5, so Line is 1.
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    e.Ws2 = e.Ws1;
    e.firstKnot(BTWsg1, a.Lp, Hae);
    e.Ag2 = e.AgP = a.Apg;
    const double Ag3 = getAs(a.LastBG, a.Apg, v.TWcf, e.Apc1, e.Apc2, e.Hwstep, 0);
    e.Tg2 = e.TgP = e.Alpha2 = a.Tpg;
    e.TP = a.Tp;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, a.Tpg);
    e.Cs = clampWood(yVal(&a.LCpc, 0));
    e.Pn = 0;
    e.TR = BTWtr;
    // start and joint segment: the joint lies before the element's length
    const int continues = a.LastTW == 1 ? 1 : 0;
    e.start(continues, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Ap, a.Tp, -BTWsg1, BTWsg1, a.Apg, a.Tpg);
    // A continuing element, and any element in ModelMode 1, takes the base point on the parent's
    // axis; otherwise the point on the parent's surface is used.
    const point4 cPpr = continues == 1 || ModelMode == 1 ? a.Ppr : a.Ppr1;
    randSeedG = saveR1;
    c.needles(cPpr, a.FCpc, a.FCpk, v.NDsgC);
    c.startNeedles(&saveR1, CNDstw, a.Lp, a.FCpc);
    c.walk(a.Lp);
    c.cap(1);
    updateTreeHS(e.P);
    sink.ended(e.end(), e.TR);
}

namespace {

// What a terminal branch keeps for placing its twigs.
struct TwigChildren {
    // The references point into the running walkTFBranchC call, so this record must not outlive
    // it.
    const ConiferBranchArgs& a;
    ConiferElement& c;
    ConiferSink& sink;
    double T1 = 0;
    int32_t saveR1 = 0;
    // TWn goes up with each side twig placed, TWpn with each node of the main loop, so a node
    // whose twigs are all pruned moves TWpn alone.
    int32_t TWn = 1, TWpn = 1;
    double L = 0;
    double A = 0, Ag = 0, T = 0, tT = 0, Tg = 0, FCk = 0;
    point4 P1{};
    lCoef Wc{}, LCc{}, FCc{};
    int16_t isBackTW = 0;
    int BehindParent = 0;
};

// The walk must already stand at the node, since e.P, e.Hc and the wound direction are read as
// they are at the call.
void placeTwig(TwigChildren& k, int isLeader, double Lc)
{
    const ElementWalk& e = k.c.e;
    TwigParameters2C(isLeader, &k.isBackTW, &k.BehindParent, k.TWn, k.TWpn, e.P, &k.P1, e.Hc, k.a.Lp, k.L, e.Agw22,
                     &k.A, &k.Ag, e.Tgw22, k.T1, &k.Tg, &k.T, &k.tT, e.Agx, e.Tgx, e.Roll, e.Alpha02, e.Wpc, &k.Wc,
                     e.LCpc, &k.LCc, k.c.out.needles.FCpc, &k.FCc, &k.FCk);
    if (isLeader)
        restoreChain(k.saveR1);
    ConiferTwigArgs t{};
    t.Hbg = k.a.Hbg, t.BGn = k.a.BGn, t.BR1n = k.a.BR1n, t.BR2n = k.a.BR2n, t.BR3n = k.a.BR3n, t.TWn = k.TWn;
    // LastTW makes walkTwigC treat the leader as a continuation of the branch instead of a side
    // twig.
    t.rs = k.saveR1, t.Ppp = k.a.Ppr, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = isLeader;
    // The length comes from Lc and not from k.L, because the leader gets a scaled length while k.L
    // still holds the last one drawn.
    t.Ppr = e.P, t.Ppr1 = k.P1, t.Lp = Lc, t.Ap = k.A, t.Apg = k.Ag, t.Tp = k.tT, t.Tpg = k.Tg;
    t.Wpc = k.Wc, t.LCpc = k.LCc, t.FCpc = k.FCc, t.FCpk = k.FCk, t.LastBG = 0;
    t.level = twigLevelOfTwigs();
    t.isBack = k.isBackTW, t.BehindParent = k.BehindParent;
    k.sink.twig(t);
}

}  // namespace

void walkTFBranchC(const ConiferBranchArgs& a, ConiferSink& sink)
{
    if (BBRmm[3] != 1)
        return;
    const int32_t BRindex = coniferBranchIndex(a.BGn, a.BR1n, a.BR2n, a.BR3n);
    ConiferElement c;
    ElementWalk& e = c.e;
    TwigChildren k{a, c, sink};
    // Seeding from the tree seed plus the branch index makes this branch's draws independent of
    // the branches walked before it.
    k.saveR1 = addWrapped(BRS, BRindex);
    e.saveRw = addWrapped(BRwrs[3], BRindex);
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    e.isCut = 0;
    e.HCut = polls ? whereCutOff(a.BGn, a.BR1n, a.BR2n,
                         a.BR3n, 0, 0) : sink.HCut;
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        SBRsgcC[3] += 1;
    double Sp = 0, Sp1 = 0, Hae = 0;
    TwigParameters1(a.Hbg, a.Apg, a.Tpg, a.Lp, &Sp, &Sp1, &e.Apc1, &e.Tpc1, &Hae);
    Hae = curvingEnd(e.Apc1, Hae, a.Lp);
    const int32_t r1 = drawFrom(&k.saveR1);
    // The first node lies at Sp1 plus a random share of half of it: Sp1 0.04 and a draw of 16384
    // give 0.04 + 0.5 * 0.04 * 0.5 = 0.05.
    double Sbx = Sp1 + 0.5 * Sp1 * r1 / 32768.0;
    e.Apc2 = e.Apc1;
    e.sgCount = &BBRsgC[3], e.sgcCount = &BBRsgcC[3], e.sgModel = BBRm[3], e.LastBG = 0;
    e.Lp = e.HCut < 100 ? e.HCut : a.Lp;
    e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = 0, e.cf = BBRcf[3], e.wstepLevel = BRwstep[3];
    e.wa = BRwa[3], e.wt = BRwt[3], e.wres = BRwres[3];
    e.BGn = a.BGn, e.BR1n = a.BR1n;
    e.BR2n = a.BR2n, e.BR3n = a.BR3n, e.TWn = 0;
    e.layer = 5;
    e.Rpass = PICTcalculate != 0 ? 0 : sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    e.Ws2 = e.Ws1;
    const double sg1 = 4 * e.Ws1;
    e.firstKnot(sg1, a.Lp, Hae);
    e.Ag2 = getAs(0, a.Apg, BBRcf[3], e.Apc1, e.Apc2, 0, 0);
    e.AgP = e.Ag2;
    const double Ag3 = getAs(0, a.Apg, BBRcf[3], e.Apc1, e.Apc2, e.Hwstep, 0);
    e.Tg2 = e.TgP = e.Alpha2 = a.Tpg;
    e.TP = a.Tp;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, a.Tpg);
    e.Cs = clampWood(yVal(&a.LCpc, 0));
    e.Pn = 0;
    e.TR = BBRtr[3];
    const int continues = a.LastBR == 1 ? 1 : 0;
    e.start(continues, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Ap, a.Tp, 0, sg1, a.Apg, a.Tpg);
    const point4 cPpr = continues == 1 || ModelMode == 1 ? a.Ppr : a.Ppr1;
    k.T1 = childStartRoll(BTWph, &k.saveR1);
    k.TWn = 1;
    k.TWpn = 1;
    // Phyllotaxy values above 181 put two twigs at a node, as 184 does for crosswise pairs; a
    // spiral at 120 gets one.
    const int MXGroup = BTWph > 181 ? 2 : 1;
    c.needles(cPpr, a.FCpc, a.FCpk, &CNDbrsgC[3]);
    c.startNeedles(&k.saveR1, CNDsbr[3], a.Lp, a.FCpc);

    // A full spacing must fit after the first node: with Lp 0.10, Sbx 0.07 and Sp 0.04 just 0.03
    // is left, so the branch carries no twig.
    if (Sp > a.Lp - Sbx) {
        // no room for a twig: the branch runs Lp past its joint, with a tuft
        c.walk(a.Lp);
        if (e.isCut == 0)
            c.cap(1);
        updateTreeHS(e.P);
        sink.ended(e.end(), e.TR);
        return;
    }
    // A spacing that cannot advance the walk places no further node.
    while (Sbx > 0 && Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !polls)) {
        c.walk(Sbx);
        randSeedG = k.saveR1;
        if (e.isCut == 0) {
            for (int g = 0; g < MXGroup; ++g) {
                int isPruned = 0;
                getTWlengthC(BTWpf, &isPruned, &k.L, &k.saveR1);
                if (!isPruned && k.L > 0) {
                    placeTwig(k, 0, k.L);
                    k.TWn += 1;
                }
                // A sink that walks the twig at once reseeds the generator in walkTwigC, while one
                // that just records it does not. Restoring the chain here keeps the following
                // twigs the same in both cases.
                restoreChain(k.saveR1);
            }
        }
        k.TWpn += 1;
        // The chain value doubles as the draw for the next spacing: Sp 0.04 and saveR1 8192 give
        // 0.04 + 0.02 * 0.25 = 0.045.
        Sbx = Sp + 0.5 * Sp * k.saveR1 / 32768.0;
    }
    double Ltop = 0;
    // With less than half a spacing left the tube ends at the last node and gets no tip group, but
    // one length is still drawn for the leader. For Sp 0.04 a rest of 0.015 ends here, while 0.025
    // is walked to the tip.
    if (a.Lp - e.Hc < 0.5 * Sp && e.isCut == 0) {
        c.cap(0);
        restoreChain(k.saveR1);
        int isPruned = 0;
        getTWlengthC(BTWpf, &isPruned, &k.L, &k.saveR1);
        Ltop = k.L;
    } else {
        c.walk(a.Lp - e.Hc);
        if (e.isCut == 0) {
            c.cap(0);
            restoreChain(k.saveR1);
            for (int g = 0; g < MXGroup; ++g) {
                int isPruned = 0;
                getTWlengthC(BTWpf, &isPruned, &k.L, &k.saveR1);
                if (k.L > 0) {
                    placeTwig(k, 0, k.L);
                    k.TWn += 1;
                }
                // The leader is sized from the longest twig of the tip group, so the order of the
                // draws does not matter to it.
                if (Ltop < k.L)
                    Ltop = k.L;
                restoreChain(k.saveR1);
            }
        }
    }
    if (e.isCut == 0) {
        // CTWll scales the leader: Ltop 0.06 and a factor of 0.5 give 0.03. Without a leader
        // nothing continues the branch, so it is closed with cap(1) like a simple element.
        if (k.L > 0)
            placeTwig(k, 1, CTWll * Ltop);
        else
            c.cap(1);
    }
    updateTreeHS(e.P);
    sink.ended(e.end(), e.TR);
}
