// The broadleaf entry points for lines, wire frame, envelope, saw search and
// the DXF passes, with the walk set-up they share (anchor, bark colour line,
// level-walk flags) and the drawing sink that walks every placed child. The
// render entry and its painter's-order lists belong to the render mode.
#include "broadleaf/BroadEntries.h"

#include <algorithm>

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/Envelope.h"
#include "machinery/Palette.h"
#include "machinery/SawCuts.h"
#include "platform/Platform.h"
#include "machinery/LawsState.h"
#include "machinery/DxfState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/SawState.h"

// ---- the drawing sink: every child is walked at once into the same sink

namespace {

// The found marks of the cuts in use (1..n): no walk looks at the others.
void keepFound(int32_t found[51])
{
    for (int i = 1, n = sawCountInRange(); i <= n; ++i)
        found[i] = SAWbrsB[i].Found;
}

void restoreFound(const int32_t found[51])
{
    for (int i = 1, n = sawCountInRange(); i <= n; ++i)
        SAWbrsB[i].Found = found[i];
}

bool sameHit(const SAWbrR& a, const SAWbrR& b)
{
    return a.TRn == b.TRn && a.BGn == b.BGn && a.BR1n == b.BR1n && a.BR2n == b.BR2n && a.BR3n == b.BR3n &&
           a.TWn == b.TWn && a.STn == b.STn && a.H == b.H && a.z == b.z;
}

// Walks one child into the sink; in the saw search, notes whether the search
// hit something within it (a hit ends that element's walk early, and with
// it the draws the rest of it would make) and the cuts' state before it.
template <class Args>
void walkNoted(BroadSink& sink, const Args& a, void (*walk)(const Args&, BroadSink&))
{
    if (CalculateSAW != 1) {
        walk(a, sink);
        return;
    }
    int32_t found[51] = {};
    keepFound(found);
    const SAWbrR before = SAWbranch;
    walk(a, sink);
    sink.lastChildHit = !sameHit(before, SAWbranch);
    std::copy(found, found + 51, sink.lastChildFound);
}

// After a side child the search hit within: its whole walk again, drawing
// nothing, from the cuts' state it started from.
template <class Args>
void settleHit(BroadSink& sink, const Args& a)
{
    if (CalculateSAW != 1 || !sink.lastChildHit)
        return;
    int32_t after[51];
    keepFound(after);
    restoreFound(sink.lastChildFound);
    CalculateSAW = 0;
    walkDrawsOnly(a);
    CalculateSAW = 1;
    restoreFound(after);
    sink.lastChildHit = false;
}

// Whether a drawing walks this element (the level flags it walks with).
bool shownInDrawing(const BranchArgs& a)
{
    if (a.BR1n == 0)
        return BBGshown == 1;
    if (a.BR2n == 0)
        return BBRshown[1] == 1;
    if (a.BR3n == 0)
        return BBRshown[2] == 1;
    return BBRshown[a.d < 0 || a.d > 3 ? 3 : a.d] == 1;
}

// A walk that enters a level the drawing leaves out (the envelope and the
// DXF counting pass sample and count everything) walks its elements, then
// leaves the generator as the drawing, which never entered them, leaves it.
template <class Walk>
void walkKeptIfHidden(bool shown, Walk walk)
{
    if (shown) {
        walk();
        return;
    }
    const int32_t keep = randSeedG;
    ++BHiddenDepth;
    walk();
    --BHiddenDepth;
    randSeedG = keep;
}

// The sink of walkDrawsOnly: a render pass that keeps nothing, looks every
// cut up, and takes a leaf's one draw. Only the children placed at a tip are
// walked (at once): the walk reseeds the generator after every other child,
// so walking one would change nothing the generator is left with. A child
// placed at a tip is walked with its own tip still ahead.
struct DrawsOnlySink : BroadSink {
    bool tip = false;   // the walk under way has reached its tip
    DrawsOnlySink() { Rpass = 0, Psave = 0; }
    double cutAt(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn) override
    {
        return whereCutOff(BGn, BR1n, BR2n, BR3n, TWn, 0);
    }
    void atTip() override { tip = true; }
    void branch(const BranchArgs& a) override
    {
        if (tip)
            walkTipChild([&] { BroadSink::branch(a); });
    }
    void twig(const TwigArgs& a) override
    {
        if (tip)
            walkTipChild([&] { BroadSink::twig(a); });
    }
    template <class Walk>
    void walkTipChild(Walk walk)
    {
        tip = false;
        walk();
        tip = true;
    }
    void settle(const BranchArgs&) override {}
    void settle(const TwigArgs&) override {}
    void stem(const StemArgs& a) override
    {
        // A stem's walk ends on its leaf, which draws once from the stem's
        // seed; a sawn stem goes with its leaf and leaves the seed.
        randSeedG = a.rs;
        if (!isCutOffST(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn))
            RandomG();
    }
};

template <class Args>
void drawsOnly(const Args& a, void (*walk)(const Args&, BroadSink&))
{
    int32_t found[51];
    keepFound(found);
    const int64_t walked = ALL2Branches;
    DrawsOnlySink sink;
    walk(a, sink);
    ALL2Branches = walked;
    restoreFound(found);
}

}  // namespace

double BroadSink::cutAt(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn)
{
    return polls() ? whereCutOff(BGn, BR1n, BR2n, BR3n, TWn, 0) : HCut;
}

BroadSink::~BroadSink() = default;
void BroadSink::ended(const WalkEnd&) {}
void BroadSink::bough(const BoughArgs& a) { walkBough(a, *this); }
void BroadSink::branch(const BranchArgs& a)
{
    walkKeptIfHidden(shownInDrawing(a), [&] { walkNoted(*this, a, walkBranch); });
}
void BroadSink::tfBranch(const BranchArgs& a) { walkTFBranch(a, *this); }
void BroadSink::twig(const TwigArgs& a)
{
    walkKeptIfHidden(BTWshown == 1, [&] { walkNoted(*this, a, walkTwig); });
}
void BroadSink::settle(const BranchArgs& a) { settleHit(*this, a); }
void BroadSink::settle(const TwigArgs& a) { settleHit(*this, a); }

void walkDrawsOnly(const BranchArgs& a) { drawsOnly(a, walkBranch); }
void walkDrawsOnly(const TwigArgs& a) { drawsOnly(a, walkTwig); }

void BroadSink::stem(const StemArgs& a)
{
    modelStemx(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn, a.rs, a.Ppp, a.Appg, a.Tppg, a.LastST, a.Ppr, a.Lp,
               a.Ap, a.Apg, a.Tp, a.Tpg, a.FCn);
}

// ---- set-up

void allFlagsActive()
{
    BTRmm = BBGmm = BTWmm = 1;
    BBRmm[1] = BBRmm[2] = BBRmm[3] = 1;
}

void adjustFlagsActive()
{
    if ((TreeType == 1 && (BLFm > 0 || BSTm >= 1)) || (TreeType == 2 && CNDm >= 1)) {
        allFlagsActive();
        return;
    }
    BTWmm = BTWm != 0 ? 1 : 0;
    BBRmm[3] = (BBRm[3] != 0 || BTWmm == 1) ? 1 : 0;
    BBRmm[2] = (BBRm[2] != 0 || BBRmm[3] == 1) ? 1 : 0;
    BBRmm[1] = (BBRm[1] != 0 || BBRmm[2] == 1) ? 1 : 0;
    BBGmm = (BBGm != 0 || BBRmm[1] == 1) ? 1 : 0;
    BTRmm = (BTRm != 0 || BBGmm == 1) ? 1 : 0;
}

void getBmm()
{
    adjustFlagsActive();
    BBGshown = BBGmm, BTWshown = BTWmm;
    for (int d = 0; d < 4; ++d)
        BBRshown[d] = BBRmm[d];
    if (ModelMode == 5) {
        if (!(CountSegments == 0 && ENVm < 1))
            allFlagsActive();
    } else if (ModelMode == 4) {
        allFlagsActive();
    }
}

lCoef getBarkColorLine()
{
    if (BTRlcnA == 1) {
        double L1 = BBRl[1] * BBGl;
        double L2 = BBRl[2] * L1;
        double L3 = BBRl[3] * L2;
        double tL = BBGl + BTRh + L1 + L2 + L3 + BTWl;
        return clVal(0, 15, tL, BTRpc);
    }
    return clVal(0, BTRpc, BTRh, BTRpc);
}

// ---- entries

namespace {

// What one walk of the tree needs; set by the entry before it walks.
struct TreeWalk {
    point4 P;
    lCoef LCc;
    BroadSink* sink;
};
TreeWalk gWalk = {};

void walkTree()
{
    walkTrunk(gWalk.P, BTRh, BBTh, BBGd, 0, 0, gWalk.LCc, *gWalk.sink);
}

}  // namespace

void modelTree1xWith(BroadSink& sink)
{
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (!(BPP[2].ccv > 0))
        return;
    if (AutoScale == 1 && SawActive == 0)
        takeFittedScale();
    point4 tMaxXYZp = maxXYZp, tMinXYZp = minXYZp;
    resetMinMaxScale();
    TreeParametersB();
    resetMax();
    gWalk.P = initTreeAnchor();
    gWalk.LCc = getBarkColorLine();
    gWalk.sink = &sink;
    ALL2Branches = 1;
    getBmm();
    if (CalculateSAW != 1)
        FillRect(hORVADCc, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
    if (ActiveLevel3 == 4) {
        envelopeDrawing(walkTree, resetSAWbrsFB, 0);
    } else {
        walkTree();
    }
    if (JumpToEventLoop == 1) {
        maxXYZp = tMaxXYZp;
        minXYZp = tMinXYZp;
    } else {
        getScaleFactor(BTRh, BBGl);
    }
    resetSAWbrsFB();
    SelectObject(hORVADCc, ORVApens[0]);
}

void modelTree1x()
{
    BroadSink sink;
    modelTree1xWith(sink);
}

void modelTree1DXFx()
{
    BroadSink sink;
    modelTree1DXFxWith(sink);
}

void modelTree1DXFxWith(BroadSink& sink)
{
    ModelMode = 5;
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (BPP[2].ccv > 0) {
        TreePBDXFxxx();
        PrepareDXFB();
        if (DXFError != 0) {
            closeDXFStatus();
        } else {
            gWalk.P = initTreeAnchor();
            gWalk.LCc = getBarkColorLine();
            gWalk.sink = &sink;
            ALL2Branches = 1;
            getBmm();
            walkTree();
            if (SaveModelPart == 0 && CountSegments == 0 && ENVm > 0 && DXFError == 0)
                SaveDXFEnvelope(12);
            closeDXFStatus();
            resetSAWbrsFB();
        }
    } else if (CountSegments == 1) {
        // Nothing to walk, but the counting state must end here: a later
        // writing pass would otherwise run as a counting pass. A writing pass
        // has opened no file yet, so there is nothing else to close.
        closeDXFStatus();
    }
    ModelMode = ActiveLevel3;
}
