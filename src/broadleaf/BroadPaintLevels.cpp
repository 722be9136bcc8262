// The render-mode levels below the trunk, each painting one element with its
// subtree in painter's order from one walk of its own that keeps both its
// children and its nodes: boughs, branches of levels 1 and 2, terminal branches and twigs, and
// leaf stems with their leaves.
//
// The leaf stem: the stem's set-up and segment walker are the stem walk's
// (its node pass fills BRANCH); the leaf is the canvas leaf of the other
// modes. A stem pointing away from the eye is painted after its leaf, one
// pointing towards it before.
#include <algorithm>
#include <deque>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadLeaf.h"
#include "broadleaf/BroadPaint.h"
#include "broadleaf/BroadStem.h"
#include "machinery/ElementPainters.h"
#include "machinery/SawCuts.h"
#include "machinery/LawsState.h"
#include "machinery/ElementListsState.h"

namespace {

// An element's nodes 0..Pn set aside while the children behind it are painted
// (their walks fill the node store with their own nodes) and put back before
// the element is painted. Painters nest, so each nesting depth has its own
// buffer, reused from element to element.
class SetAsideNodes {
public:
    explicit SetAsideNodes(int32_t Pn) : kept(buffers()[depth()++])
    {
        kept.assign(BRANCH, BRANCH + (Pn > 0 ? Pn : 0) + 1);
    }
    ~SetAsideNodes() { --depth(); }
    SetAsideNodes(const SetAsideNodes&) = delete;
    SetAsideNodes& operator=(const SetAsideNodes&) = delete;
    // The store only grows, so it still holds as many nodes as were set aside.
    void putBack() const { std::copy(kept.begin(), kept.end(), BRANCH); }

private:
    std::vector<BRnode>& kept;
    static size_t& depth()
    {
        static size_t d = 0;
        return d;
    }
    static std::deque<std::vector<BRnode>>& buffers()
    {
        // A deque keeps the buffers of the outer depths in place as it grows.
        static std::deque<std::vector<BRnode>> b;
        if (b.size() <= depth())
            b.resize(depth() + 1);
        return b;
    }
};

// One element and its children in painter's order: children behind, the
// element (when its model shows it), children in front. One walk keeps both
// the children and the element's nodes; storing nodes changes nothing the
// walk places, so it stands for the list pass and the node pass the order
// names, and the walk count grows as by both. The list is freed on every path.
template <class Args>
void paintElement(const Args& a, void (*walk)(const Args&, BroadSink&), double HCut, const ElementLook& look,
                  const ChildLevel& lvl)
{
    if (look.model <= 0) {
        ElementPass list(0, HCut);
        walk(a, list);
        paintChildren(list.first, 1, lvl);
        paintChildren(list.first, 0, lvl);
        return;
    }
    ElementPass pass(1, HCut, true);
    const int64_t walked = ALL2Branches;
    walk(a, pass);
    ALL2Branches += ALL2Branches - walked;
    const SetAsideNodes nodes(pass.end.Pn);
    paintChildren(pass.first, 1, lvl);
    nodes.putBack();
    paintFromNodes(pass.end, look, HCut);
    paintChildren(pass.first, 0, lvl);
}

}  // namespace

void paintTwigElement(const TwigArgs& a, void (*walk)(const TwigArgs&, BroadSink&), double HCut,
                      const ElementLook& look, const ChildLevel& lvl)
{
    paintElement(a, walk, HCut, look, lvl);
}

void paintStem1x(const StemArgs& a)
{
    randSeedG = a.rs;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    if (isCutOffST(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn))
        return;   // a sawn stem goes whole, with its leaf, as in every mode
    StemStart s;
    startStem(a.Ppp, a.Appg, a.Tppg, a.LastST, a.Ppr, a.Lp, a.Ap, a.Apg, a.Tp, a.Tpg, a.FCn, &s, stemFrameRead(0, 1));
    // The counting pass is not running: the stem's counters are scratch.
    int64_t sgCount = 0, sgcCount = 0;
    modelSTSegment1(&sgCount, &sgcCount, s.TR, a.Ppr, &s.P, a.Lp, a.Apg, s.Apc, &s.Ag2, a.Tpg, &s.Tg2, &s.Agx,
                    &s.Tgx, &s.Roll, &s.Alpha2, &s.isCut, s.Cmin, 0, 1, &s.Pn, &s.Line, a.BGn, a.BR1n, a.BR2n,
                    a.BR3n, a.TWn, a.STn, 0);

    auto paintLeaf = [&]() {
        if (BLFm < 1)
            return;
        if (BLFph == 120)
            drawLeaf120(a.rs, s.Ag2, s.Tg2, s.Alpha2, s.P, s.CPmin, s.CPmax, s.Cmin, s.Cmax);
        else
            drawLeaf180(a.rs, a.Appg, a.Tppg, a.Apg, s.Ag2, a.Tpg, s.Alpha2, s.P, s.CPmin, s.CPmax, s.Cmin, s.Cmax);
    };
    auto paintBody = [&]() {
        if (BSTm <= 0)
            return;
        if (s.Line == 0)
            renderBough(0, a.LastST, a.isBack, s.Pn, s.TR, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr, a.Tp, s.Agx, s.Tgx,
                        s.Roll, 100000.0);
        else
            renderBoughL(s.Pn);
    };
    if (a.isBack == 1) {
        paintLeaf();
        paintBody();
    } else {
        paintBody();
        paintLeaf();
    }
}

// The render-mode bough level: one bough painted with its subtree in
// painter's order. Its children come from the bough walk run as a list pass,
// its tube from the same walk run as a node pass; the children are painted by
// the branch, twig and stem levels.


void paintBough1x(const BoughArgs& a)
{
    if (BBGmm != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, 0, 0, 0, 0, 0);
    // Only a top bough tied to the trunk continues the trunk's tube; an untied
    // one joins the trunk's surface with the bough's sides, as in every mode.
    const int tied = a.LastBG == 1 && TBGlock == 1 ? 1 : 0;
    const ElementLook look{1, tied, a.isBack, BBGtr, BBGm, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp};
    paintElement(a, walkBough, HCut, look, ChildLevel{a.Ppr, 0, 3});
}

// The render-mode branch levels 1 and 2: one branch painted with its subtree
// in painter's order, from its own walk run as a list pass and a node pass.
// A branch at the last depth of its hierarchy is the terminal branch level's.


void paintBranch1x(const BranchArgs& a)
{
    if (branchFlag(a) != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    if (a.d == a.mxD) {
        paintTFBranch1x(a);
        return;
    }
    const double HCut = whereCutOff(a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, 0);
    const ElementLook look{0, a.LastBR, a.isBack, BBRtr[a.d], BBRm[a.d], a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp};
    paintElement(a, walkBranch, HCut, look, ChildLevel{a.Ppr, a.d, a.mxD});
}

// The render-mode terminal branch and twig levels: one terminal branch with
// its twigs and leaf stems, and one twig with its stems, each painted in
// painter's order from its own walk run as a list pass and a node pass.


void paintTFBranch1x(const BranchArgs& a)
{
    // Shown and walked with its own level, as in every other mode.
    const TFLevel lv = tfLevel(a);
    if (lv.flag != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, 0);
    const ElementLook look{0, a.LastBR, a.isBack, BBRtr[3], lv.model, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp};
    paintElement(a, walkTFBranch, HCut, look, ChildLevel{a.Ppr, a.d, a.mxD});
}

void paintTwig1x(const TwigArgs& a)
{
    if (BTWmm != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, 0);
    const ElementLook look{0, a.LastTW, a.isBack, BTWtr, BTWm, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp};
    paintElement(a, walkTwig, HCut, look, ChildLevel{a.Ppr, 3, 3});
}
