// The broadleaf branch levels 1 and 2: a branch's own laws, the placement of
// one child branch, and the branch walk that places sub-branches, twigs and
// stems from base to tip. An element at its last depth goes whole to the
// terminal branch walk (BroadTwig.cpp).
#include <cmath>

#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
#include "broadleaf/BroadWalkUtil.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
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

// Defined in BroadBough.cpp. The parameter types must match there exactly, or the program will not
// link.
void childBranchAngles(int16_t ph, int isLeader, int16_t BRn, double Hc, lCoef Ac, double T1, double Alpha,
                       double* A, double* T, double* rT);

// The inclination line of a curved element from its curving at the bough's
// height: towards upright for a positive curving, towards hanging for a
// negative one, limited by adjustCurving. Shared by branches and twig carriers.
void curvedElementLine(double cfLevel, lCoef cfc, double Hbg, double Apg, double Lp, lCoef* Apc, double* Hae)
{
    double Adiff;
    // The sign of cfLevel fixes the direction of the bend, and a value of the opposite sign at
    // this height counts as 0, which leaves the element straight.
    if (cfLevel >= 0) {
        double cf = yVal(&cfc, Hbg);
        if (cf < 0)
            cf = 0;
        // A cf of 50 takes 80 degrees to 40. A cf of 120 would give -16, past upright, so Hae is
        // set where the line crosses 0, at 80 / 96 or 0.83 of Lp.
        double Ae = Apg - cf * Apg / 100.0;
        *Apc = clVal(0, Apg, Lp, Ae);
        if (Ae >= 0) {
            *Hae = Lp;
            Adiff = Apg - Ae;
        } else {
            *Hae = xVal(Apc, 0);
            Adiff = Apg;
        }
    } else {
        double cf = yVal(&cfc, Hbg);
        if (cf > 0)
            cf = 0;
        // Here cf is a share of the way to hanging: -50 takes 60 degrees to 120. With -110 the end
        // would be 192, so Hae is where the line crosses 180, at 120 / 132 or 0.91 of Lp. For a
        // negative angle Signum turns the target to -180.
        double Ae = Apg - (Signum(Apg) * 180.0 - Apg) * cf / 100.0;
        *Apc = clVal(0, Apg, Lp, Ae);
        if (Ae > 180) {
            *Hae = xVal(Apc, 180);
            Adiff = Apg - 180;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    }
    adjustCurving(Lp, Apg, Adiff, Apc);
}

// The inclination and azimuth lines are for the branch itself, at level d; spacing, length and
// angle laws are for its children, hence the index d + 1. Sp1 may be moved, as on a bough.
void BranchParameters1Bx(double Hbg, int16_t d, double Apg, double Tpg, double Lp, double* Sp, double* Sp1,
                         lCoef* Apc, lCoef* Tpc, double* Hae, lCoef* Lc, lCoef* Ac, lCoef* FCnc)
{
    *Sp = BBRd[d + 1];
    // A spacing that is not positive (only from a parameter file) counts no
    // positions; the walk's own spacing law keeps it advancing.
    int16_t n = *Sp > 0 ? static_cast<int16_t>(static_cast<int32_t>((Lp - *Sp1) / *Sp)) : 0;
    // The count must follow the moved start, because the line FCnc below is laid out over n.
    if (n > BBRmxn) {
        n = 90;
        *Sp1 = Lp - 90 * *Sp;
    }
    curvedElementLine(BBRcf[d], BBRcfc[d], Hbg, Apg, Lp, Apc, Hae);
    *Tpc = clVal(0, Tpg, Lp, Tpg);
    *Lc = getLbrc(Lp, *Sp1, d + 1);
    *Ac = getAbrc(Lp, *Sp1, d + 1);
    *FCnc = n == 0 ? clVal(1, 25, 2, 100) : clVal(1, 25, n + 1, 100);
}

// Places a child of level 2 or 3; here d is the child's level, not the parent's. The steps depend
// on each other as in BranchParameters32, with FCn added.
void BranchParameters22(int16_t d, int isLeader, int LastBR, int16_t* isBackBR, int* BehindParent, int16_t BRn,
                        point4 P, point4* P1, double Hc, double L, double* S, double Apg, lCoef Ac, double* A,
                        double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT, double Agx, double Tgx,
                        double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef FCnc,
                        double* FCn)
{
    childBranchAngles(BBRph[d], isLeader, BRn, Hc, Ac, T1, Alpha, A, T, rT);
    getAgTgBR(Apg, Tpg, *A, *rT, Ag, Tg, Agx, Tgx, Roll);
    *S = firstSbrB(3, L);
    double tL = L;
    // A level-2 child still has to carry level 3, so its width tapers over both lengths. A level-3
    // child tapers over its own length.
    if (d == 2) {
        double L3 = BBRl[3] * L;
        if (BBRlc[3] <= 0)
            L3 = L3 + BBRlc[3] * L3;
        tL = L + L3;
    }
    double Wp = yVal(&Wpc, Hc);
    if (Wp < BBRmnw)
        Wp = BBRmnw;
    double Ws = tL * BBRwc + BBRmnw;
    if (Ws > 0.85 * Wp)
        Ws = 0.85 * Wp;
    *Wc = clVal(0, Ws, tL, BBRmnw);
    getP1BR(P, P1, Apg, Tpg, *rT, Agx, Tgx, Roll, Wp, Ws);
    int16_t Cs = static_cast<int16_t>(yVal(&LCpc, Hc));
    if (BTRlcnA == 1) {
        double N1 = BBRl[1] * BBGl, N2 = BBRl[2] * N1, N3 = BBRl[3] * N2;
        // The nominal lengths still ahead of this level, ending with the twig length, set how fast
        // the value changes.
        double R = d == 2 ? N2 + N3 + BTWl : N3 + BTWl;
        *LCc = clVal(0, Cs, R, BTRpc + Cs);
    } else {
        *LCc = clVal(0, BTRpc, L, BTRpc);
    }
    // A tip child numbered 1 is counted as 2. On a branch without side positions it then gets 100
    // rather than 25.
    double k = BRn;
    if (LastBR == 1 && k < 2)
        k = 2;
    *FCn = yVal(&FCnc, k);
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    *isBackBR = facingRead() ? isBack(*Ag, *Tg) : 0;
}

// The first zero in the address tells the level, so unused numbers must stay 0. With BR1n set and
// BR2n zero the flag is that of level 1.
int32_t branchFlag(const BranchArgs& a)
{
    if (a.BR1n == 0)
        return BBGmm;
    if (a.BR2n == 0)
        return BBRmm[1];
    if (a.BR3n == 0)
        return BBRmm[2];
    return BBRmm[a.d];
}

namespace {

// Packs the address into decimal fields to seed the branch: bough 12, branch 3, sub-branch 4 gives
// 403012. Addresses stay distinct while BGn is below 1000 and BR1n and BR2n are below 100; a BR3n
// above 214 would overflow 32 bits.
int32_t branchIndex(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n)
{
    return BR3n * 10000000 + BR2n * 100000 + BR1n * 1000 + BGn;
}

// A child branch of level d + 1 at the branch's current point.
void branchChild(const BranchArgs& a, const ElementWalk& e, const int16_t BRn[4], lCoef Ac, lCoef FCnc,
                 int isLeader, int LastBR, int walkLastBR, double L, int minBranch, double T1, BroadSink& sink,
                 bool beforeLeader = false)
{
    // BRn holds the parent's numbers with the child's own at index d1. Deeper entries are still 0,
    // which branchFlag needs.
    int16_t d1 = static_cast<int16_t>(a.d + 1);
    BranchArgs c{};
    double T;
    BranchParameters22(d1, isLeader, LastBR, &c.isBack, &c.BehindParent, BRn[d1], e.P, &c.Ppr1, e.Hc, L, &c.Sp1,
                       e.Agw22, Ac, &c.Ap, &c.Apg, e.Tgw22, T1, &c.Tpg, &T, &c.Tp, e.Agx, e.Tgx, e.Roll, e.Alpha02,
                       e.Wpc, &c.Wpc, e.LCpc, &c.LCpc, FCnc, &c.FCnp);
    c.Hbg = a.Hbg, c.BGn = a.BGn, c.BR1n = BRn[1], c.BR2n = BRn[2], c.BR3n = BRn[3];
    c.Ppp = a.Ppr, c.Appg = e.Agw22, c.Tppg = e.Tgw22, c.LastBR = walkLastBR, c.LastBG = 0;
    // A child with minBranch 1 ends its hierarchy at its own level; the others inherit the
    // parent's last depth.
    c.Ppr = e.P, c.Lp = L, c.d = d1, c.mxD = minBranch == 1 ? d1 : a.mxD;
    sink.branch(c);
    if (beforeLeader)
        sink.settle(c);
}

}  // namespace

// Walks one branch that has children. As on a bough, both random streams start from the address,
// so the result does not depend on which branches were walked before.
void walkBranch(const BranchArgs& a, BroadSink& sink)
{
    if (branchFlag(a) != 1)
        return;
    const int16_t d = a.d;
    const int32_t BRindex = branchIndex(a.BGn, a.BR1n, a.BR2n, a.BR3n);
    int32_t saveR1 = BRS + BRindex;
    ElementWalk e;
    e.saveRw = BRwrs[d] + BRindex;
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    // This must come before the set-up, which reads the laws of level d + 1. The terminal walk
    // receives the arguments unchanged.
    if (d == a.mxD) {
        sink.tfBranch(a);
        return;
    }
    // set-up
    e.isCut = 0;
    e.HCut = sink.cutAt(a.BGn, a.BR1n, a.BR2n, a.BR3n, 0);
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        SBRsgcC[d] += 1;
    int16_t BRn[4] = {0, a.BR1n, a.BR2n, a.BR3n};
    double Sbx = a.Sp1 + a.Sp1 * 0.5 * drawFrom(&saveR1) / 32768.0;
    double Sp, Hae;
    lCoef Lc, Ac, FCnc;
    BranchParameters1Bx(a.Hbg, d, a.Apg, a.Tpg, a.Lp, &Sp, &Sbx, &e.Apc1, &e.Tpc1, &Hae, &Lc, &Ac, &FCnc);
    // A branch has a single inclination line. Copying it makes getAs give the same result
    // whichever of the two it reads.
    e.Apc2 = e.Apc1;
    e.sgCount = &BBRsgC[d], e.sgcCount = &BBRsgcC[d], e.sgModel = BBRm[d], e.LastBG = 0;
    // Only the walker's length is shortened by a cut. The child loop keeps to a.Lp, so children
    // below the cut stay where they stand on the uncut branch.
    e.Lp = e.HCut < 100 ? e.HCut : a.Lp;
    e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = 0, e.cf = BBRcf[d], e.wstepLevel = BRwstep[d];
    e.wa = BRwa[d], e.wt = BRwt[d], e.wres = BRwres[d];
    e.BGn = a.BGn, e.BR1n = a.BR1n, e.BR2n = a.BR2n, e.BR3n = a.BR3n, e.TWn = 0;
    e.layer = static_cast<int16_t>(d + 2);
    e.Rpass = sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    // The joint segment is twice as long in relation to the width as on a bough.
    double sg1 = 4 * e.Ws1;
    e.firstKnot(sg1, a.Lp, Hae);
    e.Ws2 = e.Ws1;
    e.Ag2 = getAs(a.LastBG, a.Apg, BBRcf[d], e.Apc1, e.Apc2, 0, 0);
    e.AgP = e.Ag2;
    double Ag3 = getAs(a.LastBG, a.Apg, BBRcf[d], e.Apc1, e.Apc2, e.Hwstep, 0);
    e.Tg2 = e.TgP = e.Alpha2 = a.Tpg;
    double Tg3 = a.Tpg;
    e.TP = a.Tp;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, Tg3);
    e.Cs = clampWood(yVal(&a.LCpc, e.Hc));
    e.Pn = 0;
    e.TR = BBRtr[d];
    // start: a leader continues its parent's tip, a side branch joins it
    e.start(a.LastBR, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Ap, a.Tp, 0, sg1, a.Apg, a.Tpg);
    double T1 = childStartRoll(BBRph[d + 1], &saveR1);

    // child positions
    BRn[d + 1] = 1;
    while (Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !(polls || sink.listPass()))) {
        e.walk(Sbx);
        // The segment walk may have used the global generator, so it is set back to the branch's
        // own stream before the child's draws.
        randSeedG = saveR1;
        ALL2Branches += 1;
        if (e.isCut == 0) {
            int isPruned, minBranch;
            double L;
            getBRlengthB(&isPruned, &L, &minBranch, static_cast<int16_t>(d + 1), e.Hc, Lc, 0.25, &saveR1);
            if (!isPruned) {
                branchChild(a, e, BRn, Ac, FCnc, 0, 0, 0, L, minBranch, T1, sink);
            } else {
                // The pruned position's own number is part of the address, so a twig or stem there
                // can be told from its neighbours.
                const int16_t addr[4] = {a.BGn, BRn[1], BRn[2], BRn[3]};
                prunedPosition(e, a.Ppr, a.Hbg, addr, BRn[d + 1], T1, saveR1, sink);
            }
            BRn[d + 1] += 1;
        }
        reseedNZ(saveR1);
        // The spacing varies by a share of 0.5, against 0.25 on a bough.
        Sbx = getSbr(Sp, 0.5);
    }

    // tip
    ALL2Branches += 1;
    int isPruned, minBranch;
    double L;
    // The tip's length is drawn before the last stretch is walked, so the draw is made even if
    // that stretch is cut.
    getBRlengthB(&isPruned, &L, &minBranch, static_cast<int16_t>(d + 1), a.Lp, Lc, 0.25, &saveR1);
    e.walk(a.Lp - e.Hc);
    if (e.isCut == 0) {
        e.cap();
        reseedNZ(saveR1);
        // Told to the sink after the cap and before the tip children, which separates them from
        // the side children already handed over.
        sink.atTip();
        if (!isPruned) {
            // Both tip children are placed with LastBR 1, which affects FCn alone. The argument
            // after it differs: 0 makes the side child join the surface, 1 makes the leader
            // continue the tube.
            branchChild(a, e, BRn, Ac, FCnc, 0, 1, 0, L, minBranch, T1, sink, true);
            BRn[d + 1] += 1;
            branchChild(a, e, BRn, Ac, FCnc, 1, 1, 1, L, minBranch, T1, sink);
        } else if (static_cast<int>(1 + std::abs(static_cast<double>(saveR1)) / 32768.0) == 1) {
            branchChild(a, e, BRn, Ac, FCnc, 1, 1, 1, L, minBranch, T1, sink);
        } else {
            branchChild(a, e, BRn, Ac, FCnc, 0, 1, 0, L, minBranch, T1, sink);
        }
    }
    sink.ended(e.end());
    updateTreeHS(e.P);
}

void modelBranch1x(double Hbg, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, point4 Ppp, double Appg,
                   double Tppg, int LastBR, int LastBG, point4 Ppr, point4 Ppr1, double Lp, double Sp1, double Ap,
                   double Apg, double Tp, double Tpg, lCoef Wpc, lCoef LCpc, double FCnp, int16_t d, int16_t mxD)
{
    // Filled by position, so the order must follow the fields of BranchArgs. The facing flags at
    // the end are 0.
    BranchArgs a{Hbg, BGn, BR1n, BR2n, BR3n, Ppp, Appg, Tppg, LastBR, LastBG, Ppr, Ppr1, Lp, Sp1, Ap,
                 Apg, Tp, Tpg, Wpc, LCpc, FCnp, d, mxD, 0, 0};
    BroadSink sink;
    walkBranch(a, sink);
}
