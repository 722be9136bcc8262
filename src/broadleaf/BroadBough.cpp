// The broadleaf bough level: a bough's inclination and azimuth laws, the
// placement of one level-1 branch on it, and the bough walk that places its
// children from base to tip and hands each to the sink. Segments are emitted
// by the shared segment walkers through ElementWalk.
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
#include "machinery/TrunkWalkState.h"

namespace {

// End angle of the bough curving at its height on the trunk, and the length
// over which the simple laws reach it.
double boughEndAngle(double Hbg, double Apg) { return Apg - yVal(&BBGcfc, Hbg) * Apg / 100.0; }
// With BBGcfLL set the bend is spread over the bough's own length. Otherwise it is laid out over
// BBGl, so a bough of length 3 with BBGl at 6 gets half of the bend.
double boughCurvingLength(double Lp) { return BBGcfLL != 0 ? Lp : BBGl; }

}  // namespace

// For a bough whose angle to the trunk is out of range: it leaves at mna degrees instead and bends
// over to its own direction. getAgTgBR turns mna and the roll Tp into the start direction (mnag,
// ttTpg), from which the lines Apc1 and Tpc1 run. Htpc returns the length of the azimuth line, Hae
// the position where the inclination reaches its end.
void getBoughAcTc(double Lp, double Hbg, double Appg, double Apg, double Tppg, double Tpg, double mna, double Tp,
                  lCoef* Apc1, lCoef* Tpc1, double* Htpc, double* Hae)
{
    double mnag, ttTpg;
    getAgTgBR(Appg, Tppg, mna, Tp, &mnag, &ttTpg, 0, 0, 0);
    // The start azimuth is shifted by a full turn where needed so that the line takes the short
    // way round. From 10 to 350 the difference is 340, so the start becomes 370 and the bough
    // turns 20 degrees, not 340.
    if (Tpg - ttTpg > 180)
        ttTpg += 360;
    else if (Tpg - ttTpg < -180)
        ttTpg -= 360;
    // The bough curving of the kind being walked (its own parameter 30).
    const double curving = BBGcf;
    // Without curving the bough bends into its direction close to the base and then runs straight.
    // The bend is longer for a larger difference: 30 degrees give 0.1 + 0.1 * 30 / 5 = 0.7.
    if (curving == 0) {
        double BLp = 0.1 + 0.1 * std::fabs(mnag - Apg) / 5.0;
        *Apc1 = clVal(0, mnag, BLp, Apg);
        *Tpc1 = clVal(0, ttTpg, BLp, Tpg);
        *Htpc = BLp;
        *Hae = BLp;
        return;
    }
    double Ae = boughEndAngle(Hbg, Apg);
    *Apc1 = clVal(0, mnag, boughCurvingLength(Lp), Ae);
    *Tpc1 = clVal(0, ttTpg, Lp, Tpg);
    *Htpc = Lp;
    double Adiff;
    // An end angle past upright (0) or past hanging (180) stops the bend there: Hae becomes the
    // position at which the line crosses that limit, and Adiff counts the change up to the limit
    // and no further.
    if (curving > 0) {
        if (Ae < 0) {
            *Hae = xVal(Apc1, 0);
            Adiff = Apg;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    } else {
        if (Ae > 180) {
            *Hae = xVal(Apc1, 180);
            Adiff = Apg - 180;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    }
    adjustCurving(Lp, Apg, Adiff, Apc1);
}

// A locked top bough starts in the trunk's direction (Apgt, Tpgt) and takes its own direction
// within the short length BLp. Apc1 covers that stretch and Apc2 the rest, so the two must meet at
// BLp with the value Apg.
void getTopBoughAcTc(double Lp, double Hbg, double Apg, double Apgt, double Tpg, double Tpgt, lCoef* Apc1,
                     lCoef* Apc2, lCoef* Tpc1, double* Htpc)
{
    double turn = std::fmax(std::fabs(Apg - Apgt), std::fabs(Tpg - Tpgt));
    // The larger of the two turns sets the length: 20 degrees give 0.05 + 0.05 * 20 / 5 = 0.25.
    double BLp = 0.05 + 0.05 * turn / 5.0;
    *Apc1 = clVal(0, Apgt, BLp, Apg);
    if (BBGcf == 0)
        *Apc2 = clVal(BLp, Apg, Lp, Apg);
    else
        *Apc2 = clVal(BLp, Apg, boughCurvingLength(Lp) + BLp, boughEndAngle(Hbg, Apg));
    *Tpc1 = clVal(0, Tpgt, BLp, Tpg);
    *Htpc = BLp;
}

// Sets up the laws the whole bough walk reads. Sp1 is both input and output: it holds the first
// child position and may be moved here, so the walk must call this before it uses that position.
void BranchParameters1Cx(double Hbg, int LastBG, double Appg, double Tppg, double Ap, double Apg, double Apgt,
                         double Tp, double Tpg, double Tpgt, double Lp, double* Sp, double* Sp1, lCoef* Apc1,
                         lCoef* Apc2, lCoef* Tpc1, double* Htpc, double* Hae, lCoef* Lc, lCoef* Ac)
{
    *Sp = BBRd[1];
    // A spacing that is not positive (only from a parameter file) counts no
    // positions; the walk's own spacing law keeps it advancing.
    int16_t n = *Sp > 0 ? static_cast<int16_t>(static_cast<int32_t>((Lp - *Sp1) / *Sp)) : 0;
    // Too many positions: the first one moves up the bough so that 90 spacings remain to the tip.
    // With Lp 60 and Sp 0.5 it lands at 15, and the part below stays bare.
    if (n > BBRmxn)
        *Sp1 = Lp - 90 * *Sp;
    // One line pair is chosen by the angle to the trunk. A locked top bough uses both inclination
    // lines; the other cases leave Apc2 null. Below BBGmna the bough starts at 30 degrees, above
    // BBGmxa at 150, and in between it keeps its own angle from the base. An unlocked top bough
    // below BBGmna also keeps its own angle.
    if (LastBG == 1 && TBGlock == 1) {
        getTopBoughAcTc(Lp, Hbg, Apg, Apgt, Tpg, Tpgt, Apc1, Apc2, Tpc1, Htpc);
        *Hae = *Htpc;
    } else {
        if (Ap < BBGmna && LastBG == 0) {
            getBoughAcTc(Lp, Hbg, Appg, Apg, Tppg, Tpg, 30, Tp, Apc1, Tpc1, Htpc, Hae);
        } else if (Ap <= BBGmxa) {
            *Apc1 = clVal(0, Apg, boughCurvingLength(Lp), boughEndAngle(Hbg, Apg));
            *Tpc1 = clVal(0, Tpg, Lp, Tpg);
            *Htpc = 0;
            *Hae = Lp;
        } else {
            getBoughAcTc(Lp, Hbg, Appg, Apg, Tppg, Tpg, 150, Tp, Apc1, Tpc1, Htpc, Hae);
        }
        *Apc2 = clValNull();
    }
    *Lc = getLbrc(Lp, *Sp1, 1);
    *Ac = getAbrc(Lp, *Sp1, 1);
}

// Roll and angle of a child branch (levels 1..3): the phyllotaxy roll, the
// angle from the line Ac with a 5 % share (none for a leader), and the roll
// jitter. Two draws, one for a leader.
void childBranchAngles(int16_t ph, int isLeader, int16_t BRn, double Hc, lCoef Ac, double T1, double Alpha,
                       double* A, double* T, double* rT)
{
    *T = childRoll(ph, BRn, T1, Alpha);
    // The leader goes straight on, so the lower limit BBRmna must not apply to it. For a side
    // child the limit comes after the jitter, which could otherwise push the angle below it.
    if (isLeader) {
        *A = 0;
    } else {
        *A = yVal(&Ac, Hc);
        *A = *A + *A * 0.05 * RandomG() / 32768.0;
        if (*A < BBRmna)
            *A = BBRmna;
    }
    *rT = A0360R(*T + 20.0 * RandomG() / 32768.0);
}

// Places one level-1 branch on the bough at P, Hc along it. The roll and angle come first because
// the direction, the joint point P1 and the facing flags are derived from them.
void BranchParameters32(int isLeader, int LastBR, int16_t* isBackBR, int* BehindParent, int16_t BRn, point4 P,
                        point4* P1, double Hc, double L, double* S, double Apg, lCoef Ac, double* A, double* Ag,
                        double Tpg, double T1, double* Tg, double* T, double* rT, double Agx, double Tgx,
                        double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc)
{
    childBranchAngles(BBRph[1], isLeader, BRn, Hc, Ac, T1, Alpha, A, T, rT);
    getAgTgBR(Apg, Tpg, *A, *rT, Ag, Tg, Agx, Tgx, Roll);
    *S = firstSbrB(2, L);
    // The width tapers over the branch plus the expected lengths of the two levels it carries, so
    // wood is left at its tip for them. L 4 with both shares 0.5 gives 4 + 2 + 1 = 7. A negative
    // BBRlc shortens the share further, a positive one is ignored here.
    double L2 = BBRl[2] * L;
    if (BBRlc[2] <= 0)
        L2 = L2 + BBRlc[2] * L2;
    double L3 = BBRl[3] * L2;
    if (BBRlc[3] <= 0)
        L3 = L3 + BBRlc[3] * L3;
    double tL = L + L2 + L3;
    double Wp = yVal(&Wpc, Hc);
    if (Wp < BBRmnw)
        Wp = BBRmnw;
    // A branch may take at most 85 % of the parent's width at the joint: a parent width of 2
    // limits it to 1.7. The tip branches of the top bough use the factor BBRlwc instead of BBRwc.
    double Ws = tL * (LastBR == 1 ? BBRlwc : BBRwc) + BBRmnw;
    if (Ws > 0.85 * Wp)
        Ws = 0.85 * Wp;
    *Wc = clVal(0, Ws, tL, BBRmnw);
    getP1BR(P, P1, Apg, Tpg, *rT, Agx, Tgx, Roll, Wp, Ws);
    int16_t Cs = static_cast<int16_t>(yVal(&LCpc, Hc));
    // The line starts at the parent's value at the joint and rises by BTRpc over the nominal
    // lengths, not over L. Long and short branches therefore change at the same rate per unit of
    // length.
    if (BTRlcnA == 1) {
        double L1n = BBRl[1] * BBGl, L2n = BBRl[2] * L1n, L3n = BBRl[3] * L2n;
        *LCc = clVal(0, Cs, L1n + L2n + L3n + BTWl, BTRpc + Cs);
    } else {
        *LCc = clVal(0, BTRpc, L, BTRpc);
    }
    // whichBranch gets azimuths with Azimuth added and wrapped, while isBack gets the plain one.
    // When facingRead() is false the flag stays 0.
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    *isBackBR = facingRead() ? isBack(*Ag, *Tg) : 0;
}

namespace {

// A level-1 branch at the bough's current point, placed and handed on.
// beforeLeader: a side child at the tip, its leader placed next.
void boughChild(const BoughArgs& a, const ElementWalk& e, lCoef Ac, int isLeader, int LastBR, int walkLastBR,
                int16_t BRn, double L, int minBranch, double T1, BroadSink& sink, bool beforeLeader = false)
{
    // LastBR and walkLastBR differ on purpose. LastBR selects the width factor in the placement;
    // walkLastBR goes into the arguments and makes the child's walk continue the parent's tube. A
    // side child at the tip of the top bough has 1 and 0.
    BranchArgs c{};
    double T;
    BranchParameters32(isLeader, LastBR, &c.isBack, &c.BehindParent, BRn, e.P, &c.Ppr1, e.Hc, L, &c.Sp1, e.Agw22,
                       Ac, &c.Ap, &c.Apg, e.Tgw22, T1, &c.Tpg, &T, &c.Tp, e.Agx, e.Tgx, e.Roll, e.Alpha02, e.Wpc,
                       &c.Wpc, e.LCpc, &c.LCpc);
    c.Hbg = a.Hbg, c.BGn = a.BGn, c.BR1n = BRn, c.BR2n = 0, c.BR3n = 0;
    c.Ppp = a.Ppr, c.Appg = e.Agw22, c.Tppg = e.Tgw22, c.LastBR = walkLastBR, c.LastBG = 0;
    // With minBranch 1 the child's last depth is its own level, so walkBranch passes it on as a
    // terminal branch. Otherwise it can carry levels 2 and 3.
    c.Ppr = e.P, c.Lp = L, c.FCnp = 25, c.d = 1, c.mxD = minBranch == 1 ? 1 : 3;
    sink.branch(c);
    if (beforeLeader)
        sink.settle(c);
}

// Azimuth law of a bough at x: the line up to Htpc, the bough's azimuth beyond.
double boughAzimuth(const ElementWalk& e, double x, double Htpc)
{
    return x <= Htpc ? yVal(&e.Tpc1, x) : e.Tpg;
}

}  // namespace

// Random numbers come from two private streams seeded by the bough number: saveR1 for children and
// saveRw for winding. A repeated walk, such as the list pass and the node pass of one painting,
// thus finds the same bough, and winding draws do not shift the children.
void walkBough(const BoughArgs& a, BroadSink& sink)
{
    if (BBGmm != 1)
        return;
    // A top bough locked to the trunk continues the trunk's tube and sides.
    const bool locked = a.LastBG == 1 && TBGlock == 1;
    BorrowedSidesTally tally(locked ? 2 : -1, kSidesOfTrunk, &BBGsgC, &BBGsgcC, &SBGsgcC, nullptr);
    int32_t saveR1 = BRS + a.BGn;
    ElementWalk e;
    e.saveRw = BGwrs + a.BGn;
    const bool polls = sink.polls();
    if (polls) {
        StopDrawing();
        if (JumpToEventLoop)
            return;
    }
    // set-up
    e.isCut = 0;
    e.HCut = sink.cutAt(a.BGn, 0, 0, 0, 0);
    // An HCut of 100 or more means that the bough is not cut. A cut one counts one more here.
    if (ModelMode == 5 && CountSegments == 1 && e.HCut < 100)
        SBGsgcC += 1;
    double Sbx = a.Sp1 + a.Sp1 * 0.25 * drawFrom(&saveR1) / 32768.0;
    double Sp, Htpc, Hae;
    lCoef Lc, Ac;
    BranchParameters1Cx(a.Hbg, a.LastBG, a.Appg, a.Tppg, a.Ap, a.Apg, a.Apgt, a.Tp, a.Tpg, a.Tpgt, a.Lp, &Sp, &Sbx,
                        &e.Apc1, &e.Apc2, &e.Tpc1, &Htpc, &Hae, &Lc, &Ac);
    e.sgCount = &BBGsgC, e.sgcCount = &BBGsgcC, e.sgModel = BBGm, e.LastBG = a.LastBG;
    e.Lp = a.Lp, e.Apg = a.Apg, e.Tpg = a.Tpg, e.Htpc = Htpc, e.cf = BBGcf, e.wstepLevel = BGwstep;
    e.wa = BGwa, e.wt = BGwt, e.wres = BGwres, e.BGn = a.BGn, e.layer = 2;
    e.Rpass = sink.Rpass, e.Psave = sink.Psave, e.Wpc = a.Wpc, e.LCpc = a.LCpc;
    e.Hc = 0;
    e.Ws1 = yVal(&a.Wpc, 0);
    e.Line = ScaleFactor * e.Ws1 < 0.75 ? 1 : 0;
    double sg1 = 2 * e.Ws1;
    // The curving must not end inside the first segment, since firstKnot limits the first winding
    // step to Hae. Ws1 0.5 raises an Hae of 0.7 to 1.
    if (Hae < sg1)
        Hae = sg1;
    e.firstKnot(sg1, a.Lp, Hae);
    e.Ws2 = e.Ws1;
    e.Ag2 = getAs(a.LastBG, a.Apg, BBGcf, e.Apc1, e.Apc2, 0, Htpc);
    e.AgP = e.Ag2;
    double Ag3 = getAs(a.LastBG, a.Apg, BBGcf, e.Apc1, e.Apc2, e.Hwstep, Htpc);
    e.Tg2 = yVal(&e.Tpc1, 0);
    e.TgP = e.Tg2;
    e.TP = a.Tp;
    double Tg3 = boughAzimuth(e, e.Hwstep, Htpc);
    e.Alpha2 = e.Tg2;
    e.Alpha02 = 0;
    e.Agw2 = e.Agw22 = e.Ag2;
    e.Tgw2 = e.Tgw22 = e.Tg2;
    e.firstWinding(Ag3, Tg3);
    e.Cs = clampWood(yVal(&a.LCpc, 0));
    e.Pn = 0;
    // start: a locked top bough continues the trunk's tube, any other joins it
    const int continues = a.LastBG == 1 && TBGlock == 1 ? 1 : 0;
    e.TR = continues == 1 ? BTRtr : BBGtr;
    // The joint width is divided by the sine of this angle, so it is kept in range: at 5 degrees
    // the joint would be stretched more than elevenfold.
    const double Ap1 = a.Ap < BBGmna ? BBGmna : (a.Ap > BBGmxa ? BBGmxa : a.Ap);
    e.start(continues, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, Ap1, a.Tp, 0, sg1, e.Ag2, e.Tg2);
    double T1 = childStartRoll(BBRph[1], &saveR1);

    // child positions from the base towards the tip
    int16_t BRn = 1;
    // Sbx is the distance from the current point to the next child, hence the comparison with the
    // remaining length. A stop request ends the loop just for sinks that poll or run a list pass.
    while (Sbx < a.Lp - e.Hc && e.isCut == 0 && (JumpToEventLoop == 0 || !(polls || sink.listPass()))) {
        e.walk(Sbx);
        randSeedG = saveR1;
        ALL2Branches += 1;
        if (e.isCut == 0) {
            int isPruned, minBranch;
            double L;
            getBRlengthB(&isPruned, &L, &minBranch, 1, e.Hc, Lc, 0.25, &saveR1);
            if (!isPruned) {
                boughChild(a, e, Ac, 0, 0, 0, BRn, L, minBranch, T1, sink);
            } else {
                const int16_t addr[4] = {a.BGn, BRn, 0, 0};
                prunedPosition(e, a.Ppr, a.Hbg, addr, BRn, T1, saveR1, sink);
            }
            // Pruned positions use up a number too. The numbers feed the roll pattern and the
            // children's seeds, so skipping one would change the later children.
            BRn += 1;
        }
        // The child has used the global generator meanwhile. Reseeding from saveR1 makes the next
        // spacing depend on this bough alone.
        reseedNZ(saveR1);
        Sbx = getSbr(Sp, 0.25);
    }

    // tip
    ALL2Branches += 1;
    int isPruned, minBranch;
    double L;
    getBRlengthB(&isPruned, &L, &minBranch, 1, a.Lp, Lc, 0.25, &saveR1);
    e.walk(a.Lp - e.Hc);
    if (e.isCut == 0) {
        e.cap();
        reseedNZ(saveR1);
        int LastBR = a.LastBG == 1 ? 1 : 0;
        // An unpruned tip forks into a side child and a leader, and the side child is settled
        // before the leader is placed. A pruned tip keeps one of them: saveR1 12000 gives 1.37,
        // cut to 1, which is the leader; from 32768 in size upwards it is the side child.
        if (!isPruned) {
            boughChild(a, e, Ac, 0, LastBR, 0, BRn, L, minBranch, T1, sink, true);
            BRn += 1;
            boughChild(a, e, Ac, 1, LastBR, 1, BRn, L, minBranch, T1, sink);
        } else if (static_cast<int>(1 + std::abs(static_cast<double>(saveR1)) / 32768.0) == 1) {
            boughChild(a, e, Ac, 1, LastBR, 1, BRn, L, minBranch, T1, sink);
        } else {
            boughChild(a, e, Ac, 0, LastBR, 0, BRn, L, minBranch, T1, sink);
        }
    }
    // Also reached when the bough was cut, so the sink learns the end point and the cut state in
    // both cases.
    sink.ended(e.end());
    updateTreeHS(e.P);
}

void modelBough1x(double Hbg, int16_t BGn, point4 Ppp, double Appg, double Tppg, int LastBG, point4 Ppr,
                  point4 Ppr1, double Lp, double Sp1, double Ap, double Apg, double Apgt, double Tp, double Tpg,
                  double Tpgt, lCoef Wpc, lCoef LCpc)
{
    // The values are matched to the fields by position, so a change of BoughArgs must be repeated
    // here. The two zeros at the end stand for the facing flags.
    BoughArgs a{Hbg, BGn, Ppp, Appg, Tppg, LastBG, Ppr, Ppr1, Lp, Sp1, Ap, Apg, Apgt, Tp, Tpg, Tpgt, Wpc, LCpc, 0, 0};
    BroadSink sink;
    walkBough(a, sink);
}
