// The conifer element walk: trunk with its bough groups, boughs, branches of
// levels 1 and 2, terminal (twig-bearing) branches and simple elements
// (twigs, and boughs or branches too short to carry children). Every walk is
// written once. A walker places each child and hands it to a ConiferSink;
// the drawing sink walks the child at once with itself, so the whole tree
// reaches the same sink. Where each piece goes (screen, envelope, saw search,
// DXF) is decided inside the segment walkers from ModelMode and CalculateSAW.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- child records: the walker's arguments plus the two painter's-order
//      flags the placement laws give (read by render-mode list builders)

struct ConiferBoughArgs {
    double Hbg;                 // height on the trunk where the bough grows
    int32_t BGn;                // bough number
    point4 Ppp;                 // the trunk's foot
    double Appg, Tppg;          // the trunk's direction at the bough
    int LastBG;                 // 1 for the top bough
    point4 Ppr, Ppr1;           // the bough's base on the trunk's axis and on its surface
    double Lp, Sp1;             // length; first branch distance
    double Ap, Apg, Apgt;       // angle to the trunk; inclination; inclination leaving a locked trunk top
    double Tp, Tpg, Tpgt;       // roll around the trunk; azimuth; azimuth leaving a locked trunk top
    lCoef Wpc, LCpc, FCpc;      // half-width, bark colour and needle colour over the length
    double FCpk;                // needle colour angle factor
    int16_t isBack;             // 1 when the bough points away from the eye
    int BehindParent;           // 1 when it lies behind the trunk as seen from the eye
};

struct ConiferBranchArgs {
    double Hbg;
    int32_t BGn, BR1n, BR2n, BR3n;  // address (0 below the branch's own level)
    point4 Ppp;                 // the parent's own start point
    double Appg, Tppg;          // the parent's direction at the branch
    int LastBR;                 // 1 for the leader continuing its parent
    point4 Ppr, Ppr1;
    double Lp, Sp1, Ap, Apg, Tp, Tpg;
    lCoef Wpc, LCpc, FCpc;
    double FCpk;
    int16_t d, mxD;             // level 1..3 and the last level (3)
    int16_t isBack;
    int BehindParent;
};

// The level whose place a simple element takes: model, walk flag, curving,
// winding, DXF counters and layer.
struct TwigLevel {
    int64_t *sgC, *sgcC, *NDsgC;
    int16_t TWm;
    int32_t TWmm;
    double TWcf;
    lCoef TWcfc;
    double Wstep;
    int16_t Wa, Wt, Wres;
    int16_t DXFLayerID;
};
TwigLevel twigLevelOfTwigs();           // BTW*, layer 6
TwigLevel twigLevelOfBoughs();          // BBG*, layer 2
TwigLevel twigLevelOfBranches(int16_t d);   // BBR*[d], layer d + 2

struct ConiferTwigArgs {
    double Hbg;
    int32_t BGn, BR1n, BR2n, BR3n, TWn;
    int32_t rs;                 // the element's seed
    point4 Ppp;
    double Appg, Tppg;
    int LastTW;                 // 1 for an element continuing its parent at the tip
    point4 Ppr, Ppr1;
    double Lp, Ap, Apg, Tp, Tpg;
    lCoef Wpc, LCpc, FCpc;
    double FCpk;
    int LastBG;                 // 1 for the trunk's top bough
    TwigLevel level;
    int16_t isBack;
    int BehindParent;
};

// ---- the sink that receives every placed child. The defaults walk the child
//      with this same sink; a render list builder or a recorder overrides them.
struct ConiferSink {
    int Rpass = 1;              // segment walkers: 1 draw to the sink of the mode
    int Psave = 0;              // 1 with Rpass 0: store axis nodes instead
    virtual ~ConiferSink() = default;
    virtual void bough(const ConiferBoughArgs& a);
    virtual void branch(const ConiferBranchArgs& a);
    virtual void tfBranch(const ConiferBranchArgs& a);
    virtual void twig(const ConiferTwigArgs& a);
};

// The element walks with an explicit sink.
void walkTrunkC(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc, lCoef FCpc,
                ConiferSink& sink);
void walkBoughC(const ConiferBoughArgs& a, ConiferSink& sink);
void walkBranchC(const ConiferBranchArgs& a, ConiferSink& sink);
void walkTFBranchC(const ConiferBranchArgs& a, ConiferSink& sink);
void walkTwigC(const ConiferTwigArgs& a, ConiferSink& sink);

// ---- the walkers under their own names, walking into the drawing sink
void modelTrunk1Cx(point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg, lCoef LCpc, lCoef FCpc);

// ---- placement laws (no random draws unless stated)

// Trunk level: one bough at height Hc (two to four draws).
void BoughParameters2C(int LastBG, int16_t* isBackBG, int* BehindParent, double Hc, point4 P, point4* P1,
                       int* minBough, double* L, double* S, double Apg, double Tpg, double Alpha, lCoef Ac,
                       double* A, double* Ag, double* Agt, double* rT, double* rTg, double* rTgt, int32_t BGn,
                       lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef* FCc, double* FCk);

// Bough level: the bough's curves and its branches' lines, and one child
// branch (two draws, one for the leader).
void BranchParameters1CxC(double Hbg, int LastBG, double Appg, double Tppg, double Ap, double Apg, double Apgt,
                          double Tp, double Tpg, double Tpgt, double Lp, double* Sp, double* Sp1, lCoef* Apc1,
                          lCoef* Apc2, lCoef* Tpc1, double* Htpc, double* Hae, lCoef* Lc, lCoef* Ac);
void BranchParameters32C(int isLeader, int LastBR, int16_t* isBackBR, int* BehindParent, int32_t BRn, int32_t BRpn,
                         point4 P, point4* P1, double Hc, double Lp, double L, double* S, double Apg, lCoef Ac,
                         double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT,
                         double Agx, double Tgx, double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc,
                         lCoef* LCc, lCoef FCpc, lCoef* FCc, double* FCk);

// Branch levels: the branch's curves and its sub-branches' lines, and one
// sub-branch of level d (two draws, one for the leader).
void BranchParameters1BxC(double Hbg, int16_t d, double Apg, double Tpg, double Lp, double* Sp, double* Sp1,
                          lCoef* Apc, lCoef* Tpc, double* Hae, lCoef* Lc, lCoef* Ac);
void BranchParameters22C(int16_t d, int isLeader, int16_t* isBackBR, int* BehindParent, int32_t BRn, int32_t BRpn,
                         point4 P, point4* P1, double Hc, double Lp, double L, double* S, double Apg, lCoef Ac,
                         double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT,
                         double Agx, double Tgx, double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc,
                         lCoef* LCc, lCoef FCpc, lCoef* FCc, double* FCk);

// Twig level: one twig at a node (two draws, one for the leader).
void TwigParameters2C(int isLeader, int16_t* isBackTW, int* BehindParent, int32_t TWn, int32_t TWpn, point4 P,
                      point4* P1, double Hc, double Lp, double L, double Apg, double* A, double* Ag, double Tpg,
                      double T1, double* Tg, double* T, double* rT, double Agx, double Tgx, double Roll,
                      double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef FCpc, lCoef* FCc,
                      double* FCk);

// Roll of child n (position np) around its parent by the phyllotaxy ph:
// 137 degrees per child for a spiral (120), crosswise pairs (184), else
// alternate sides; only the spiral is reduced to 0..360 before - Alpha.
double phyllotaxyRoll(int16_t ph, int32_t n, int32_t np, double T1, double Alpha);
