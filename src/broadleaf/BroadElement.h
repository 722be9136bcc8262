// The walk state of one curved element (bough, branch, terminal branch or
// twig) and its three moves through the shared segment walkers: the joint
// segment, a stretch along the element and the tip cap. Each level fills the
// constants once; the walkers advance the state by reference.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "broadleaf/BroadWalk.h"
#include "machinery/SegmentWalk.h"

struct ElementWalk : ElementStretch {
    int64_t* sgcCount = nullptr;   // cap counter of the level
    double TP = 0;                 // the element's roll round its parent at the joint

    // Two draws on the winding chain aimed at (Ag3, Tg3) at the first knot.
    void firstWinding(double Ag3, double Tg3);
    // First winding knot sg1 + the level's step, within the length L and Hae.
    void firstKnot(double sg1, double L, double Hae);
    // The straight joint segment of length sg from the joint point.
    void joint(point4 Ppp, double Appg, double Tppg, point4 jointP, double sg, double Apg1, double Tpg1);
    // The element's start on its parent (whose base is Ppp and direction
    // (Appg, Tppg)), after Ws1, Ag2 and Tg2 are set. continues = 1: it
    // continues the parent's tip at Ppr with the parent's frame. Otherwise
    // it leaves the parent at the angle Ap and roll Tp: the start ring is
    // widened to Ws1 / |sin Ap|, the frame is set at the surface point Ppr1,
    // and from Ppr1 (Ppr in lines mode) at position Hjoint the joint segment
    // of length sg runs in the direction (Apg1, Tpg1). The node pass stores
    // the base node in both cases.
    void start(int continues, const point4& Ppp, double Appg, double Tppg, const point4& Ppr, const point4& Ppr1,
               double Ap, double Tp, double Hjoint, double sg, double Apg1, double Tpg1);
    // Walks the distance d further along the element.
    void walk(double d);
    // The tip cap.
    void cap();
    // Node pass of render mode: restarts BRANCH for this element (colour
    // range of the wood ramp in node 0) and stores its base node unless the
    // base lies at or beyond the cut.
    void startNodes();
    // What the walk reports to its sink when it is over.
    WalkEnd end() const;
};

struct BroadSink;
struct BranchArgs;

// Walk flag of a branch by the depth of its address (a bough at its minimum
// length has BR1n 0).
int32_t branchFlag(const BranchArgs& a);

// Walk flag, model, DXF layer and counters of a terminal branch: those of its
// own level by the depth of its address.
struct TFLevel {
    int32_t flag;
    int16_t model, layer;
    int64_t *cut, *sg, *sgc;
};
TFLevel tfLevel(const BranchArgs& a);

// A child position whose sub-branch was pruned: a twig when the twig law
// gives one, else, past the foliage gate, a leaf stem, else nothing. saveR1
// holds the sub-branch's pruning draw; the generator continues from it. The
// child sits at the element's current point with ordinal n; addr is
// (BGn, BR1n, BR2n, BR3n) of the twig or stem; Ppr the element's own base.
void prunedPosition(const ElementWalk& e, point4 Ppr, double Hbg, const int16_t addr[4], int16_t n, double T1,
                    int32_t saveR1, BroadSink& sink);

// Start roll of an element's children by the phyllotaxy of their level, from
// one draw on the placement chain.
double childStartRoll(int16_t ph, int32_t* saveR1);

// Roll of child n around its parent: 137 degrees per ordinal for a spiral
// phyllotaxy (120), alternate sides otherwise; not wrapped after - Alpha.
double childRoll(int16_t ph, int16_t n, double T1, double Alpha);
