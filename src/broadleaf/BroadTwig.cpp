// The broadleaf twig level: the twig-carrier laws, the placement of one twig,
// the terminal branch walk (twigs and stems along the last element of a
// hierarchy) and the twig walk (stems along a twig). Stems are handed to the
// sink; their walk lives with the stem segment walker.
#include <cmath>

#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
#include "broadleaf/BroadWalkUtil.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfPasses.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/Laws.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "machinery/SegmentRing.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"

void curvedElementLine(double cfLevel, lCoef cfc, double Hbg, double Apg, double Lp, lCoef* Apc, double* Hae);

// Sets the spacing of children along a terminal branch and its curving lines. Sp is the regular
// spacing. Sp1 is the first one, stretched when more than BTWmxn twigs would fit, so that the bare
// part lies at the base: with BTWd 10, BTWmxn 40 and Lp 600, n is 60 and Sp1 is 600 - 400 = 200,
// leaving 40 spacings up to the tip.
void TwigParameters1(double Hbg, double Apg, double Tpg, double Lp, double* Sp, double* Sp1, lCoef* Apc,
                     lCoef* Tpc, double* Hae)
{
    *Sp = BTWd;
    // A spacing that is not positive would never advance the carrier's walk:
    // it then holds a single position at its base.
    int16_t n = BTWd > 0 ? static_cast<int16_t>(static_cast<int32_t>(Lp / BTWd)) : 0;
    *Sp1 = n > BTWmxn ? Lp - 40 * BTWd : BTWd;
    // The curving comes from branch level 3 whatever level the element itself has, matching the
    // level-3 winding and side count that walkTFBranch uses.
    curvedElementLine(BBRcf[3], BBRcfc[3], Hbg, Apg, Lp, Apc, Hae);
    *Tpc = clVal(0, Tpg, Lp, Tpg);
}

// Works out direction, width, colour and facing of twig TWn where its parent stands at height Hc.
// The order of the draws matters: the angle's draw comes first and is skipped for a leader, then
// the roll's draw, so swapping or adding one changes every value drawn after it from the same
// seed.
void TwigParameters2(int isLeader, int16_t* isBackTW, int* BehindParent, int16_t TWn, point4 P, point4* P1,
                     double Hc, double L, double Apg, double* A, double* Ag, double Tpg, double T1, double* Tg,
                     double* T, double* rT, double Agx, double Tgx, double Roll, double Alpha, lCoef Wpc, lCoef* Wc,
                     lCoef LCpc, lCoef* LCc)
{
    *T = childRoll(BTWph, TWn, T1, Alpha);
    if (isLeader) {
        *A = 0;
    } else {
        *A = BTWa + RandomG() / 32768.0 * BTWra;
        // A wide spread can push the angle below zero: BTWa 30 and BTWra 60 with a draw of -24576
        // give 30 - 45 = -15, which is raised to BBRmna. A leader skips this floor and keeps angle
        // 0.
        if (*A < BBRmna)
            *A = BBRmna;
    }
    *rT = A0360R(*T + RandomG() / 32768.0 * BTWrt);
    getAgTgBR(Apg, Tpg, *A, *rT, Ag, Tg, Agx, Tgx, Roll);
    int16_t Cs = static_cast<int16_t>(yVal(&LCpc, Hc));
    // With BTRlcnA 1 the colour line starts at the parent's colour at the joint and rises by BTRpc
    // over the twig's length, so Cs 20 and BTRpc 5 run from 20 to 25. Otherwise the twig has the
    // single colour BTRpc.
    if (BTRlcnA == 1)
        *LCc = clVal(0, Cs, L, BTRpc + Cs);
    else
        *LCc = clVal(0, BTRpc, L, BTRpc);
    double Wp = yVal(&Wpc, Hc);
    // A twig is never wider than its parent at the joint: a parent width of 3 limits a BTWw of 5
    // to 3. The width then stays the same along the whole twig.
    double Ws = Wp < BTWw ? Wp : BTWw;
    *Wc = clVal(0, Ws, L, Ws);
    getP1BR(P, P1, Apg, Tpg, *rT, Agx, Tgx, Roll, Wp, Ws);
    // The side relative to the parent is worked out only when it will be read; otherwise it is set
    // to 0 so that the caller never gets an unset value.
    if (behindRead())
        whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    else
        *BehindParent = 0;
    *isBackTW = facingRead() ? isBack(*Ag, *Tg) : 0;
}

namespace {

// A twig at the element's current point, placed and handed on with seed rs.
void placeTwig(const BranchArgs& a, const ElementWalk& e, int isLeader, int LastTW, int16_t TWn, double L,
               double T1, int32_t rs, BroadSink& sink, bool beforeLeader = false)
{
    TwigArgs t{};
    point4 P1;
    double T;
    // The parent's direction is the wound one at the current point (Agw22, Tgw22), not the
    // direction the element started with, so twigs follow the bends of the element they stand on.
    TwigParameters2(isLeader, &t.isBack, &t.BehindParent, TWn, e.P, &P1, e.Hc, L, e.Agw22, &t.Ap, &t.Apg, e.Tgw22,
                    T1, &t.Tpg, &T, &t.Tp, e.Agx, e.Tgx, e.Roll, e.Alpha02, e.Wpc, &t.Wpc, e.LCpc, &t.LCpc);
    t.Hbg = a.Hbg, t.BGn = a.BGn, t.BR1n = a.BR1n, t.BR2n = a.BR2n, t.BR3n = a.BR3n, t.TWn = TWn;
    t.rs = rs, t.Ppp = a.Ppr, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = LastTW;
    t.Ppr = e.P, t.Ppr1 = P1, t.Lp = L, t.FCn = a.FCnp;
    // With beforeLeader set, settle follows at once, so it runs for this twig before the caller
    // places the leader.
    sink.twig(t);
    if (beforeLeader)
        sink.settle(t);
}

// A leaf stem at an element's current point: placed from its own draws and
// handed on with seed rs. addr: BGn, BR1n, BR2n, BR3n, TWn, STn.
void placeStem(const int16_t addr[6], int16_t n, const ElementWalk& e, point4 Ppr, int isLeader, int LastST,
               int walkLastST, double L, double T1, int32_t rs, double FCn, BroadSink& sink)
{
    StemArgs s{};
    double T;
    // When placement is skipped, the direction and side fields keep the zeros from the
    // initialisation above. The address, seed, base point and length below are still filled in, so
    // the sink gets the stem either way.
    if (stemPlaced())
        StemParameters2(isLeader, LastST, &s.isBack, &s.BehindParent, n, e.Agw22, &s.Ap, &s.Apg, e.Tgw22, T1,
                        &s.Tpg, &T, &s.Tp, e.Agx, e.Tgx, e.Roll, e.Alpha02);
    s.BGn = addr[0], s.BR1n = addr[1], s.BR2n = addr[2], s.BR3n = addr[3], s.TWn = addr[4], s.STn = addr[5];
    s.rs = rs, s.Ppp = Ppr, s.Appg = e.Agw22, s.Tppg = e.Tgw22, s.LastST = walkLastST, s.Ppr = e.P, s.Lp = L;
    s.FCn = FCn;
    sink.stem(s);
}

// Decides from a draw already taken whether foliage grows here, without taking another. The draw's
// size maps to 1 to 100: 8192 and -8192 both give 1 + 24.75, rounded to 26, which passes when
// FRFactor is at least 26. An FRFactor of 100 lets all such draws pass, 0 none.
bool foliageGate(int32_t draw)
{
    return roundT16(1 + 99.0 * std::fabs(draw / 32768.0)) <= FRFactor;
}

}  // namespace

// Finds the level of a terminal branch from the first branch number that is 0, since a hierarchy
// may end at any level: BR1n 2 with BR2n 0 is a level-1 branch on layer 3. The pointers lead to
// that level's global counters, so writing through them changes the totals.
TFLevel tfLevel(const BranchArgs& a)
{
    if (a.BR1n == 0)
        return {BBGmm, BBGm, 2, &SBGsgcC, &BBGsgC, &BBGsgcC};
    if (a.BR2n == 0)
        return {BBRmm[1], BBRm[1], 3, &SBRsgcC[1], &BBRsgC[1], &BBRsgcC[1]};
    if (a.BR3n == 0)
        return {BBRmm[2], BBRm[2], 4, &SBRsgcC[2], &BBRsgC[2], &BBRsgcC[2]};
    return {BBRmm[3], BBRm[3], 5, &SBRsgcC[3], &BBRsgC[3], &BBRsgcC[3]};
}

// Climbs the element from position to position, placing a twig at each, or a leaf stem where the
// twig length comes out as 0, then finishes the tip. Positions and lengths use saveR1 while the
// winding uses e.saveRw, so the two streams do not disturb each other.
void walkTFBranch(const BranchArgs& a, BroadSink& sink)
{
    TFLevel lv = tfLevel(a);
    // Segments are counted here through the pointers in e and added to the level's totals once, at
    // the end of the walk.
    int64_t BRsgC = 0, BRsgcC = 0;
    if (lv.flag != 1)
        return;
    // Below level 3 the element is shaped, and so tessellated, as a level-3 branch.
    BorrowedSidesTally tally(lv.layer != 5 ? lv.layer : -1, kSidesOfBranch3, lv.sg, lv.sgc, lv.cut, nullptr);
    // Packs the address into decimal fields, so each branch has its own repeatable seed: BGn 12,
    // BR1n 3, BR2n 4, BR3n 5 give 50403012. The fields stay apart while BGn is below 1000 and BR1n
    // and BR2n are below 100.
    const int32_t BRindex = a.BR3n * 10000000 + a.BR2n * 100000 + a.BR1n * 1000 + a.BGn;
    int32_t saveR1 = BRS + BRindex;
    ElementWalk e;
    e.saveRw = BRwrs[3] + BRindex;
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    e.isCut = 0;
    e.HCut = sink.cutAt(a.BGn, a.BR1n, a.BR2n, a.BR3n, 0);
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        *lv.cut += 1;
    double Sp, Sp1, Hae;
    TwigParameters1(a.Hbg, a.Apg, a.Tpg, a.Lp, &Sp, &Sp1, &e.Apc1, &e.Tpc1, &Hae);
    e.Apc2 = e.Apc1;
    // The draw is signed, so the first distance lies between half and one and a half times Sp1:
    // Sp1 40 with a draw of -16384 gives 40 - 10 = 30.
    double Sbx = Sp1 + Sp1 * 0.5 * drawFrom(&saveR1) / 32768.0;
    e.sgCount = &BRsgC, e.sgcCount = &BRsgcC, e.sgModel = lv.model, e.TR = BBRtr[3], e.LastBG = 0;
    e.Lp = a.Lp, e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = 0, e.cf = BBRcf[3], e.wstepLevel = BRwstep[3];
    e.wa = BRwa[3], e.wt = BRwt[3], e.wres = BRwres[3];
    e.BGn = a.BGn, e.BR1n = a.BR1n, e.BR2n = a.BR2n, e.BR3n = a.BR3n, e.TWn = 0, e.layer = lv.layer;
    e.Rpass = sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    e.Hc = 0;
    e.Ws1 = a.Wpc.b;
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    double sg1 = 4 * e.Ws1;
    e.Ws2 = e.Ws1;
    e.firstKnot(sg1, a.Lp, Hae);
    e.Ag2 = e.AgP = getAs(a.LastBG, a.Apg, BBRcf[3], e.Apc1, e.Apc2, 0, 0);
    double Ag3 = getAs(a.LastBG, a.Apg, BBRcf[3], e.Apc1, e.Apc2, e.Hwstep, 0);
    e.Tg2 = e.TgP = e.Alpha2 = a.Tpg;
    e.TP = a.Tp;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, a.Tpg);
    e.Cs = clampWood(a.LCpc.b);
    e.Pn = 0;
    e.start(a.LastBR, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Ap, a.Tp, 0, sg1, a.Apg, a.Tpg);
    // One starting roll serves all children of this element; the child's number TWn then turns
    // each of them further.
    double T1 = childStartRoll(BTWph, &saveR1);
    int16_t TWn = 1;
    // A stem on a terminal branch is addressed by its position number in TWn.
    int16_t stemAddr[6] = {a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, 0};

    // Positions advance by at least Sbx > 0; a spacing that is not positive
    // places no further position (the walk must end).
    while (Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !(polls || sink.listPass()))) {
        e.walk(Sbx);
        // The global seed is set back to this element's own stream, so draws taken while walking
        // the stretch do not shift the choices made here.
        randSeedG = saveR1;
        ALL2Branches += 1;
        if (e.isCut == 0) {
            int isPruned;
            double L;
            getTWlengthB(&isPruned, &L, &saveR1);
            if (!isPruned) {
                if (L > 0) {
                    placeTwig(a, e, 0, 0, TWn, L, T1, saveR1, sink);
                } else if (foliageGate(saveR1)) {
                    // The stem's length is drawn from a copy, so a stem in place of a twig leaves
                    // the branch's own stream where it was.
                    int32_t saveR1st = saveR1;
                    getSTlengthB(&isPruned, &L, &saveR1st);
                    stemAddr[4] = TWn;
                    if (!isPruned)
                        placeStem(stemAddr, TWn, e, a.Ppr, 0, 0, 0, L, T1, saveR1st, a.FCnp, sink);
                }
                // The number also advances when the foliage gate or pruning leaves out the stem,
                // but not when the twig itself was pruned. The next twig's roll depends on it.
                TWn += 1;
            }
        }
        reseedNZ(saveR1);
        Sbx = Sp + Sp * 0.5 * saveR1 / 32768.0;
        if (!(Sbx > 0))
            break;
    }

    // tip
    ALL2Branches += 1;
    int isPruned;
    double L;
    getTWlengthB(&isPruned, &L, &saveR1);
    e.walk(a.Lp - e.Hc);
    if (e.isCut == 0) {
        e.cap();
        reseedNZ(saveR1);
        sink.atTip();
        // An unpruned tip carries two twigs of the same length and seed, a side twig and then the
        // leader. Pruning reduces this to one twig instead of none, and a length of 0 leads to a
        // leaf stem.
        if (!isPruned && L > 0) {
            placeTwig(a, e, 0, 0, TWn, L, T1, saveR1, sink, true);
            TWn += 1;
            placeTwig(a, e, 1, 1, TWn, L, T1, saveR1, sink);
        } else if (L > 0) {
            if (static_cast<int>(1 + std::fabs(saveR1 / 32768.0)) == 1)
                placeTwig(a, e, 1, 1, TWn, L, T1, saveR1, sink);
            else
                placeTwig(a, e, 0, 0, TWn, L, T1, saveR1, sink);
        } else if (foliageGate(saveR1)) {
            // No position follows, so the stem's length may be drawn from saveR1 itself here.
            getSTlengthB(&isPruned, &L, &saveR1);
            stemAddr[4] = TWn;
            if (!isPruned)
                placeStem(stemAddr, TWn, e, a.Ppr, 1, 1, 1, L, T1, saveR1, a.FCnp, sink);
        }
    }
    sink.ended(e.end());
    updateTreeHS(e.P);
    *lv.sg += BRsgC;
    *lv.sgc += BRsgcC;
}

void walkTwig(const TwigArgs& a, BroadSink& sink)
{
    if (BTWmm != 1)
        return;
    // The seed handed over by the parent fixes the whole twig, so every pass over it repeats the
    // same stems. Two twigs at one tip share it and differ by their placement and number.
    int32_t saveR1 = a.rs;
    ElementWalk e;
    e.saveRw = TWwrs + a.rs;
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    e.isCut = 0;
    e.HCut = sink.cutAt(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn);
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        STWsgcC += 1;
    double Sp, sgUnused, Hae;
    StemParameters1(a.Hbg, a.Apg, a.Tpg, a.Lp, &Sp, &sgUnused, BTWcf, BTWcfc, &e.Apc1, &e.Tpc1, &Hae);
    double Sbx = Sp + drawFrom(&saveR1) / 32768.0 * Sp * 0.5;
    e.Apc2 = e.Apc1;
    e.sgCount = &BTWsgC, e.sgcCount = &BTWsgcC, e.sgModel = BTWm, e.TR = BTWtr, e.LastBG = 0;
    e.Lp = a.Lp, e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = 0, e.cf = BTWcf, e.wstepLevel = TWwstep;
    e.wa = TWwa, e.wt = TWwt, e.wres = TWwres;
    e.BGn = a.BGn, e.BR1n = a.BR1n, e.BR2n = a.BR2n, e.BR3n = a.BR3n, e.TWn = a.TWn, e.layer = 6;
    e.Rpass = sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    e.Ws2 = e.Ws1;
    e.firstKnot(BTWsg1, a.Lp, Hae);
    e.Ag2 = e.AgP = a.Apg;
    double Ag3 = getAs(0, a.Apg, BTWcf, e.Apc1, e.Apc2, e.Hwstep, 0);
    e.Tg2 = e.TgP = a.Tpg;
    e.TP = a.Tp;
    e.Alpha2 = a.Tpg;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, a.Tpg);
    e.Cs = clampWood(yVal(&a.LCpc, e.Hc));
    e.Pn = 0;
    e.start(a.LastTW, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Ap, a.Tp, -BTWsg1, BTWsg1, a.Apg, a.Tpg);
    double T1 = childStartRoll(BLFph, &saveR1);
    int16_t STn = 1;
    // Offers one stem at the current point. Unlike on a terminal branch, the length is drawn from
    // saveR1 itself, so it moves the twig's own stream.
    auto stemStep = [&](int isLeader, int LastST, int walkLastST) {
        if (!foliageGate(saveR1))
            return;
        int isPruned;
        double L;
        getSTlengthB(&isPruned, &L, &saveR1);
        if (isPruned)
            return;
        const int16_t addr[6] = {a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, STn};
        placeStem(addr, STn, e, a.Ppr, isLeader, LastST, walkLastST, L, T1, saveR1, a.FCn, sink);
    };

    // A stop request ends the climb only for a sink that polls or runs its list pass; other walks
    // go on to the tip.
    while (Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !(polls || sink.listPass()))) {
        e.walk(Sbx);
        randSeedG = saveR1;
        ALL2Branches += 1;
        if (e.isCut == 0) {
            stemStep(0, 0, 0);
            // Counts positions, including those left bare by the gate or by pruning, so a missing
            // stem does not change the roll of the next.
            STn += 1;
        }
        reseedNZ(saveR1);
        Sbx = Sp + saveR1 / 32768.0 * Sp * 0.5;
        if (!(Sbx > 0))
            break;
    }
    // the next-to-last stem 0.01 before the tip, or halfway when little is left
    Sbx = (a.Lp - e.Hc) / 2;
    // Splits the rest so that both last stretches keep some length: with BTWmnsg 2, a rest of 10
    // is walked as 8 and 2, a rest of 3 as 1.5 and 1.5.
    if (Sbx > BTWmnsg)
        Sbx = (a.Lp - e.Hc) - BTWmnsg;
    e.walk(Sbx);
    reseedNZ(saveR1);
    if (e.isCut == 0) {
        stemStep(0, 0, 0);
        STn += 1;
    }
    e.walk(a.Lp - e.Hc);
    if (e.isCut == 0) {
        e.cap();
        reseedNZ(saveR1);
        // With a BLFph of 120 the tip stem is placed as the last one but not as a leader, so it
        // takes the side stem's two draws and is walked like the others.
        if (BLFph == 120)
            stemStep(0, 1, 0);
        else
            stemStep(1, 1, 1);
    }
    sink.ended(e.end());
    updateTreeHS(e.P);
}

void modelTFBranchx(double Hbg, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, point4 Ppp, double Appg,
                    double Tppg, int LastBR, int LastBG, point4 Ppr, point4 Ppr1, double Lp, double Ap, double Apg,
                    double Tp, double Tpg, lCoef Wpc, lCoef LCpc, double FCn)
{
    // The values must follow the field order of BranchArgs. The 0 after Lp is Sp1, which
    // walkTFBranch does not read, as it gets its first spacing from TwigParameters1.
    BranchArgs a{Hbg, BGn, BR1n, BR2n, BR3n, Ppp, Appg, Tppg, LastBR, LastBG, Ppr, Ppr1, Lp, 0, Ap,
                 Apg, Tp, Tpg, Wpc, LCpc, FCn, 3, 3, 0, 0};
    BroadSink sink;
    walkTFBranch(a, sink);
}

void modelTwigx(double Hbg, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastTW, point4 Ppr, point4 Ppr1, double Lp, double Ap,
                double Apg, double Tp, double Tpg, lCoef Wpc, lCoef LCpc, double FCn)
{
    // The two closing zeros are the side flags, which walkTwig does not read.
    TwigArgs a{Hbg, BGn, BR1n, BR2n, BR3n, TWn, rs, Ppp, Appg, Tppg, LastTW, Ppr, Ppr1, Lp, Ap,
               Apg, Tp, Tpg, Wpc, LCpc, FCn, 0, 0};
    BroadSink sink;
    walkTwig(a, sink);
}
