// The broadleaf element walk: trunk, boughs, branches of levels 1 and 2,
// terminal branches, twigs, and the hand-over of each leaf stem. Every walk is
// written once. A walker places each child and hands it to a BroadSink; the
// drawing sink walks the child at once, with itself, so the whole tree reaches
// the same sink. Where each segment goes (screen, envelope, saw search, DXF)
// is decided inside the segment walkers from ModelMode and CalculateSAW.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- child records: the walker's arguments plus the two painter's-order
//      flags the placement laws give (read by render-mode list builders)

struct BoughArgs {
    double Hbg;                 // height on the trunk where the bough grows
    int16_t BGn;                // bough number
    point4 Ppp;                 // the trunk's base point
    double Appg, Tppg;          // the trunk's direction at the bough
    int LastBG;                 // 1 for the top bough
    point4 Ppr, Ppr1;           // the bough's base on the trunk's axis and on its surface
    double Lp, Sp1;             // length; first child distance
    double Ap, Apg, Apgt;       // angle to the trunk; inclination; inclination leaving a locked trunk top
    double Tp, Tpg, Tpgt;       // roll around the trunk; azimuth; azimuth leaving a locked trunk top
    lCoef Wpc, LCpc;            // half-width and wood colour over the length
    int16_t isBack;             // 1 when the bough points away from the eye
    int BehindParent;           // 1 when it lies behind the trunk as seen from the eye
};

struct BranchArgs {
    double Hbg;
    int16_t BGn, BR1n, BR2n, BR3n;  // address (0 where a level is skipped)
    point4 Ppp;                 // the parent's own base point
    double Appg, Tppg;          // the parent's direction at the branch
    int LastBR, LastBG;         // leader continuing its parent; top-bough flag for getAs
    point4 Ppr, Ppr1;
    double Lp, Sp1, Ap, Apg, Tp, Tpg;
    lCoef Wpc, LCpc;
    double FCnp;                // foliage colour position handed down
    int16_t d, mxD;             // level 1..3 and the level the terminal walk takes over
    int16_t isBack;
    int BehindParent;
};

struct TwigArgs {
    double Hbg;
    int16_t BGn, BR1n, BR2n, BR3n, TWn;
    int32_t rs;                 // the twig's own seed
    point4 Ppp;
    double Appg, Tppg;
    int LastTW;                 // 1 for the leader twig at its parent's tip
    point4 Ppr, Ppr1;
    double Lp, Ap, Apg, Tp, Tpg;
    lCoef Wpc, LCpc;
    double FCn;
    int16_t isBack;
    int BehindParent;
};

struct StemArgs {
    int16_t BGn, BR1n, BR2n, BR3n, TWn, STn;
    int32_t rs;                 // the stem's own seed
    point4 Ppp;
    double Appg, Tppg;
    int LastST;
    point4 Ppr;
    double Lp, Ap, Apg, Tp, Tpg;
    double FCn;
    int16_t isBack;
    int BehindParent;
};

// The state an element's walk ends in, reported to the sink when the walk is
// over (render passes read the node count, the frame and whether the walk met
// its saw cut).
struct WalkEnd {
    point4 P;                   // the last axis point
    int32_t Pn;                 // nodes stored in BRANCH (node pass)
    int isCut;                  // 1 when the walk ended at its saw cut
    int Line;                   // 1 when the element is thin: pen lines
    double Agx, Tgx, Roll;      // the element's ring frame
    double Tgw22;               // the element's azimuth where the walk ended
};

// ---- the sink that receives every placed child. The defaults walk the child
//      with this same sink; a render list builder or a recorder overrides them.
struct BroadSink {
    int Rpass = 1;              // segment walkers: 1 draw to the sink of the mode
    int Psave = 0;              // 1 with Rpass 0: store axis nodes instead
    // A render pass (Rpass 0) is run by its element's painter, which has
    // already polled StopDrawing and looked up the cut (a second look-up
    // would find the cut marked as met): the walk then neither polls nor
    // stops early, and takes the cut position from HCut.
    double HCut = 100;
    bool polls() const { return Rpass != 0; }
    // A render pass that keeps the children it is handed.
    bool listPass() const { return Rpass == 0 && Psave == 0; }
    virtual ~BroadSink();
    // Where the element at this address is sawn off (100: not at all): looked
    // up by a polling walk, HCut in a render pass.
    virtual double cutAt(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn);
    virtual void bough(const BoughArgs& a);
    virtual void branch(const BranchArgs& a);
    virtual void tfBranch(const BranchArgs& a);
    virtual void twig(const TwigArgs& a);
    virtual void stem(const StemArgs& a);
    virtual void ended(const WalkEnd& w);
    // Called after a side child at a tip, whose leader then goes on drawing
    // from the generator: the sink leaves the generator as the child's whole
    // walk leaves it, so the leader lies where it lies in every other walk.
    // A sink that has walked the child whole has nothing to do; one that kept
    // it for later, or whose walk ended early for a reason of its own (the
    // saw search at a hit), walks it again drawing nothing.
    virtual void settle(const BranchArgs& a);
    virtual void settle(const TwigArgs& a);
    // Called at the tip of a branch or terminal branch, before the children
    // placed there. Every child placed before it is followed by a reseed of
    // the generator from the walk's own chain, so where the walk leaves the
    // generator depends on the tip's children alone.
    virtual void atTip() {}

    // What the saw search needs to settle the child just walked: whether the
    // search hit something within it, and the cuts' state before it.
    bool lastChildHit = false;
    int32_t lastChildFound[51] = {};
};

// The walk of one element and everything on it that draws exactly what the
// drawing walk draws, and sends nothing anywhere: the generator is left as
// that walk leaves it. The saw cuts it meets are found as the drawing walk
// finds them and are free again afterwards.
void walkDrawsOnly(const BranchArgs& a);
void walkDrawsOnly(const TwigArgs& a);

// The element walks with an explicit sink.
void walkTrunk(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc, BroadSink& sink);
void walkBough(const BoughArgs& a, BroadSink& sink);
void walkBranch(const BranchArgs& a, BroadSink& sink);
void walkTFBranch(const BranchArgs& a, BroadSink& sink);
void walkTwig(const TwigArgs& a, BroadSink& sink);

// A drawing entry's walk into any sink: the tree as modelTree1x walks it
// (both envelope passes included).
void modelTree1xWith(BroadSink& sink);

// ---- the walkers under their own names, walking into the drawing sink
void modelTrunk1x(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc);
void modelBough1x(double Hbg, int16_t BGn, point4 Ppp, double Appg, double Tppg, int LastBG, point4 Ppr,
                  point4 Ppr1, double Lp, double Sp1, double Ap, double Apg, double Apgt, double Tp, double Tpg,
                  double Tpgt, lCoef Wpc, lCoef LCpc);
void modelBranch1x(double Hbg, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, point4 Ppp, double Appg,
                   double Tppg, int LastBR, int LastBG, point4 Ppr, point4 Ppr1, double Lp, double Sp1, double Ap,
                   double Apg, double Tp, double Tpg, lCoef Wpc, lCoef LCpc, double FCnp, int16_t d, int16_t mxD);
void modelTFBranchx(double Hbg, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, point4 Ppp, double Appg,
                    double Tppg, int LastBR, int LastBG, point4 Ppr, point4 Ppr1, double Lp, double Ap, double Apg,
                    double Tp, double Tpg, lCoef Wpc, lCoef LCpc, double FCn);
void modelTwigx(double Hbg, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastTW, point4 Ppr, point4 Ppr1, double Lp, double Ap,
                double Apg, double Tp, double Tpg, lCoef Wpc, lCoef LCpc, double FCn);

// ---- placement laws (no random draws unless stated)

// Trunk level.
void BoughParameters1x(lCoef* LBc, lCoef* LTc, lCoef* Ac);
double approxMaxLength(double L);
lCoef getBGWidth(double Hc, double tL, double* Wp, double* Ws);   // leaves BTRwrc at Hc's region
// Two to four draws.
void BoughParameters2(int LastBG, int16_t* isBackBG, int* BehindParent, double Hc, point4 P, point4* P1,
                      int* minBough, double* L, double* S, double Apg, double Tpg, double Alpha, lCoef Ac, double* A,
                      double* Ag, double* Agt, double* rT, double* rTg, double* rTgt, int16_t BGn, lCoef* Wc,
                      lCoef LCpc, lCoef* LCc);

// Bough level.
void BranchParameters1Cx(double Hbg, int LastBG, double Appg, double Tppg, double Ap, double Apg, double Apgt,
                         double Tp, double Tpg, double Tpgt, double Lp, double* Sp, double* Sp1, lCoef* Apc1,
                         lCoef* Apc2, lCoef* Tpc1, double* Htpc, double* Hae, lCoef* Lc, lCoef* Ac);
void getBoughAcTc(double Lp, double Hbg, double Appg, double Apg, double Tppg, double Tpg, double mna, double Tp,
                  lCoef* Apc1, lCoef* Tpc1, double* Htpc, double* Hae);
void getTopBoughAcTc(double Lp, double Hbg, double Apg, double Apgt, double Tpg, double Tpgt, lCoef* Apc1,
                     lCoef* Apc2, lCoef* Tpc1, double* Htpc);
// Two draws, one for a leader.
void BranchParameters32(int isLeader, int LastBR, int16_t* isBackBR, int* BehindParent, int16_t BRn, point4 P,
                        point4* P1, double Hc, double L, double* S, double Apg, lCoef Ac, double* A, double* Ag,
                        double Tpg, double T1, double* Tg, double* T, double* rT, double Agx, double Tgx,
                        double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc);

// Branch levels.
void BranchParameters1Bx(double Hbg, int16_t d, double Apg, double Tpg, double Lp, double* Sp, double* Sp1,
                         lCoef* Apc, lCoef* Tpc, double* Hae, lCoef* Lc, lCoef* Ac, lCoef* FCnc);
// Two draws, one for a leader.
void BranchParameters22(int16_t d, int isLeader, int LastBR, int16_t* isBackBR, int* BehindParent, int16_t BRn,
                        point4 P, point4* P1, double Hc, double L, double* S, double Apg, lCoef Ac, double* A,
                        double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT, double Agx, double Tgx,
                        double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef FCnc,
                        double* FCn);

// Twig level.
void TwigParameters1(double Hbg, double Apg, double Tpg, double Lp, double* Sp, double* Sp1, lCoef* Apc,
                     lCoef* Tpc, double* Hae);
// Two draws, one for a leader.
void TwigParameters2(int isLeader, int16_t* isBackTW, int* BehindParent, int16_t TWn, point4 P, point4* P1,
                     double Hc, double L, double Apg, double* A, double* Ag, double Tpg, double T1, double* Tg,
                     double* T, double* rT, double Agx, double Tgx, double Roll, double Alpha, lCoef Wpc, lCoef* Wc,
                     lCoef LCpc, lCoef* LCc);
