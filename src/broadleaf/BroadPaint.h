// The broadleaf render mode: filled polygons in painter's order without a
// depth sort. Each painter runs its element's own walk as a render pass
// (BroadWalk.h) that keeps the children in an element list and stores the
// element's axis nodes in BRANCH (the trunk runs a list pass and a node pass).
// It paints the children behind the element, the element, then the children
// in front.
#pragma once
#include <cstdint>
#include "broadleaf/BroadWalk.h"
#include "base/Types.h"

struct BRlink;

// ---- entry and levels
void paintTree1x();
void paintTrunk1x(int16_t isBackTR, point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg,
                  lCoef LCpc);
void paintBough1x(const BoughArgs& a);       // a.isBack: the bough points away from the eye
void paintBranch1x(const BranchArgs& a);     // levels 1 and 2; the last depth goes to paintTFBranch1x
void paintTFBranch1x(const BranchArgs& a);
void paintTwig1x(const TwigArgs& a);
void paintStem1x(const StemArgs& a);

// ---- the trunk level

// The trunk's two bough lists: the back list (boughs behind the trunk as seen
// from the eye) and the front list, whose last record is the top bough
// (topBG2) after its last side bough (lastBG2). Without a top bough topBG2 is
// the front list's head.
struct TrunkLists {
    BRlink *firstBG1, *lastBG1, *firstBG2, *lastBG2, *topBG2;
};

// The trunk walk as a render pass (BroadWalk.h): the list pass (psave 0)
// keeps each bough with the values the walk hands on; the node pass keeps
// nothing. Both lists are freed with the pass.
struct TrunkListPass : BroadSink {
    TrunkLists l{};
    WalkEnd end{};
    explicit TrunkListPass(double hcut, int psave = 0);
    ~TrunkListPass() override;
    TrunkListPass(const TrunkListPass&) = delete;
    TrunkListPass& operator=(const TrunkListPass&) = delete;
    TrunkLists lists() const { return l; }
    void bough(const BoughArgs& a) override;
    void branch(const BranchArgs& a) override;   // a bough at its minimum length
    void tfBranch(const BranchArgs&) override;
    void twig(const TwigArgs&) override;
    void stem(const StemArgs&) override;
    void ended(const WalkEnd& w) override;
};

// What the trunk level's order paints: the trunk, and one bough record.
struct TrunkPainter {
    virtual ~TrunkPainter() = default;
    virtual void trunk() = 0;
    virtual void record(const BRlink& e) = 0;
};

// The painter's order of the trunk level: by whether the trunk lies behind
// the boughs, by isBackTR and by Elevation against BBGa. Stops before the
// next record once JumpToEventLoop is set.
void paintTrunkOrder(const TrunkLists& l, int BehindBoughs, int16_t isBackTR, TrunkPainter& p);

// The list painters: from lastBG back to the record after the head; from the
// record after the head up to (without) topBG, the whole list when topBG is
// none or the head; the single record topBG unless it is none or the head.
void Boughs2backwards(const BRlink* lastBG, TrunkPainter& p);
void Boughs2forwards(const BRlink* firstBG, const BRlink* topBG, TrunkPainter& p);
void TopBough2(const BRlink* firstBG, const BRlink* topBG, TrunkPainter& p);

// ---- one render pass over one element. The list pass (psave 0) keeps every
//      child the walk places in the list first..last (the head carries no
//      child and is never painted); the node pass (psave 1) keeps nothing and
//      leaves the element's nodes in BRANCH. A node pass that also keeps the
//      children (keepsChildren) does both in one walk: storing nodes changes
//      nothing the walk places. The list is freed with the pass.
struct ElementPass : BroadSink {
    BRlink* first = nullptr;
    BRlink* last = nullptr;
    WalkEnd end{};
    const bool lists;           // the children are kept
    ElementPass(int psave, double hcut) : ElementPass(psave, hcut, psave == 0) {}
    ElementPass(int psave, double hcut, bool keepsChildren);
    ~ElementPass() override;
    ElementPass(const ElementPass&) = delete;
    ElementPass& operator=(const ElementPass&) = delete;
    void bough(const BoughArgs& a) override;
    void branch(const BranchArgs& a) override;
    void tfBranch(const BranchArgs& a) override;
    void twig(const TwigArgs& a) override;
    void stem(const StemArgs& a) override;
    void ended(const WalkEnd& w) override;
    // A pass that keeps the children keeps a side child at a tip for later:
    // it walks it once drawing nothing, so the leader's draws follow the same
    // generator state as in every other walk.
    void settle(const BranchArgs& a) override;
    void settle(const TwigArgs& a) override;
};

// Where the children of one painted element belong: its own base point (the
// children's Ppp) and, for branch children, their level and last depth.
struct ChildLevel {
    point4 Ppr;
    int16_t d;      // the element's level: 0 bough, 1..2 branch
    int16_t mxD;    // the last depth of the element's hierarchy
};

// Paints the records after the head whose BehindParent is behind, in list
// order, each by the painter of its kind, until JumpToEventLoop is set.
void paintChildren(const BRlink* first, int behind, const ChildLevel& lvl);

// The walker arguments a record stands for, the parent given by lvl.
BranchArgs branchFromRecord(const BRlink& e, const ChildLevel& lvl);
TwigArgs twigFromRecord(const BRlink& e, point4 Ppp);
StemArgs stemFromRecord(const BRlink& e, point4 Ppp);

// How a painted element meets renderBough: its kind and tie to the parent,
// its back flag, tube sides and model, and the parent's frame at its base.
struct ElementLook {
    int isBough, LastBG;
    int16_t isBack, TR, model;
    point4 Ppp;
    double Appg, Tppg;
    point4 Ppr, Ppr1;
    double Tp;
};

// Paints the element whose node pass ended in w: a tube, or pen lines when it
// is thin. The cut face is drawn only when the walk met the cut; a cut
// position beyond a shortened element leaves its tip cone.
// One twig and its children in painter's order (the order every level paints in).
void paintTwigElement(const TwigArgs& a, void (*walk)(const TwigArgs&, BroadSink&), double HCut,
                      const ElementLook& look, const ChildLevel& lvl);

void paintFromNodes(const WalkEnd& w, const ElementLook& look, double HCut);

