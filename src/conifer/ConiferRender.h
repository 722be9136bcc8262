// The conifer's render mode: filled polygons in painter's order without a
// depth sort. Each painter runs its element's own walk twice as a render pass
// (ConiferWalk.h): a list pass that keeps the children in an element list,
// and a node pass that stores the element's axis nodes in BRANCH and its
// single needles in a back and a front needle list. It paints the children
// behind the element, the back needles, the element, the front needles, then
// the children in front.
#pragma once
#include <cstdint>
#include "conifer/ConiferWalk.h"
#include "base/Types.h"

struct BRlink;

// ---- entry and levels
void paintTrunk1Cx(int16_t isBackTR, point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg,
                   lCoef LCpc, lCoef FCpc);
// The bough's passes take lwc as the width coefficient of its last branch.
void paintBough1Cx(const ConiferBoughArgs& a, double lwc);
void paintBranch1Cx(const ConiferBranchArgs& a);   // levels 1 and 2; level 3 goes to paintTFBranchCx
void paintTFBranchCx(const ConiferBranchArgs& a);
void paintTwigCx(const ConiferTwigArgs& a);

// Which level a simple element takes the place of, as kept in its record.
enum TwigLevelCode : int { kTwigOfTwigs = 0, kTwigOfBough = 4 };   // 1..3: branch level

// ---- one render pass over one element (or the trunk). The list pass (psave
//      0) keeps every child the walk places in the list first..last, or for
//      the trunk in the back and front bough lists; the node pass (psave 1)
//      keeps nothing and leaves the element's nodes in BRANCH. Lists are
//      freed with the pass.
struct ConiferPass : ConiferSink {
    BRlink* first = nullptr;
    BRlink* last = nullptr;
    // trunk level: boughs behind the trunk; the others, the top bough last
    BRlink *firstBG1 = nullptr, *lastBG1 = nullptr, *firstBG2 = nullptr, *lastBG2 = nullptr, *topBG2 = nullptr;
    WalkEnd end{};
    int16_t TR = 3;
    ConiferPass(int psave, double hcut, bool trunk = false);
    ~ConiferPass() override;
    ConiferPass(const ConiferPass&) = delete;
    ConiferPass& operator=(const ConiferPass&) = delete;
    void bough(const ConiferBoughArgs& a) override;
    void branch(const ConiferBranchArgs& a) override;
    void tfBranch(const ConiferBranchArgs&) override {}
    void twig(const ConiferTwigArgs& a) override;
    void ended(const WalkEnd& w, int16_t tr) override { end = w, TR = tr; }

private:
    bool trunk_;
    BRlink** tailFor(int LastBG, int BehindParent);
};

// The walker arguments a record stands for; Ppp is the parent's base, d the
// parent's level (0 trunk or bough).
ConiferBranchArgs branchFromRecordC(const BRlink& e, point4 Ppp, int16_t d);
ConiferTwigArgs twigFromRecordC(const BRlink& e, point4 Ppp);
ConiferBoughArgs boughFromRecordC(const BRlink& e, point4 Ppp);

// Paints the records after the head of an element's list whose BehindParent
// is behind, in list order, each by its level's painter, until
// JumpToEventLoop is set.
void paintChildrenC(const BRlink* first, int behind, point4 Ppr, int16_t d);

// 1 when needles stand in an element's geometry: bands, or pieces in needle
// colours while single needles are too small to draw.
bool needlesInGeometry();
