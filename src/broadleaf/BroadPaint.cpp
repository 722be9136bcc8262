// The broadleaf render entry and what every render-mode level shares: the
// render pass sink that keeps an element's children in a list or its nodes in
// BRANCH, the records turned back into walker arguments, the painting of a
// list's records, and an element painted from its nodes. The levels' own
// painters live in BroadPaintTrunk.cpp and BroadPaintLevels.cpp.
#include "broadleaf/BroadPaint.h"

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "machinery/ElementPainters.h"
#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "machinery/ElementLists.h"
#include "machinery/Palette.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "platform/Platform.h"
#include "machinery/LawsState.h"

// ---- the render pass sink

ElementPass::ElementPass(int psave, double hcut, bool keepsChildren) : lists(keepsChildren)
{
    Rpass = 0;
    Psave = psave;
    HCut = hcut;
    if (lists)
        first = last = initBRList();
}

void ElementPass::ended(const WalkEnd& w) { end = w; }

ElementPass::~ElementPass()
{
    if (first != nullptr)
        disposeBRList(first);
}

// Boughs belong to the trunk's own lists, and an element at its last depth is
// painted whole by its painter: neither reaches an element's list.
void ElementPass::bough(const BoughArgs&) {}
void ElementPass::tfBranch(const BranchArgs&) {}

void ElementPass::branch(const BranchArgs& a)
{
    if (!lists)
        return;
    // A child at its minimum length takes its own level as its last depth.
    const int minBranch = a.mxD == a.d ? 1 : 0;
    last = addBRElement(a.isBack, a.BehindParent, a.LastBR, a.BGn, a.BR1n, a.BR2n, a.BR3n, a.Ppr, a.Ppr1, a.Hbg,
                        a.Lp, a.Lp, minBranch, a.Sp1, a.Wpc, a.Appg, a.Ap, a.Apg, a.Tppg, a.Tp, a.Tpg, a.LCpc,
                        a.FCnp, last);
}

void ElementPass::twig(const TwigArgs& a)
{
    if (!lists)
        return;
    last = addTWElement(a.isBack, a.BehindParent, a.LastTW, a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.rs, a.Ppr,
                        a.Ppr1, a.Hbg, a.Lp, a.Appg, a.Ap, a.Apg, a.Tppg, a.Tp, a.Tpg, a.Wpc, a.LCpc, a.FCn, last);
}

void ElementPass::stem(const StemArgs& a)
{
    if (!lists)
        return;
    last = addSTElement(a.isBack, a.BehindParent, a.LastST, a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn, a.rs,
                        a.Ppr, 0, a.Lp, a.Appg, a.Ap, a.Apg, a.Tppg, a.Tp, a.Tpg, a.FCn, last);
}

void ElementPass::settle(const BranchArgs& a)
{
    if (lists)
        walkDrawsOnly(a);
}

void ElementPass::settle(const TwigArgs& a)
{
    if (lists)
        walkDrawsOnly(a);
}

// ---- records back to walker arguments

BranchArgs branchFromRecord(const BRlink& e, const ChildLevel& lvl)
{
    BranchArgs b{};
    b.Hbg = e.Hbg, b.BGn = e.BGn, b.BR1n = e.BR1n, b.BR2n = e.BR2n, b.BR3n = e.BR3n;
    b.Ppp = lvl.Ppr, b.Appg = e.Agw22, b.Tppg = e.Tgw22, b.LastBR = e.Last, b.LastBG = 0;
    b.Ppr = e.P, b.Ppr1 = e.P1, b.Lp = e.L, b.Sp1 = e.S, b.Ap = e.A, b.Apg = e.Ag, b.Tp = e.T, b.Tpg = e.Tg;
    b.Wpc = e.Wc, b.LCpc = e.LCc, b.FCnp = e.FCn;
    b.d = static_cast<int16_t>(lvl.d + 1);
    b.mxD = e.minBR == 1 ? b.d : lvl.mxD;
    b.isBack = e.isBackBR, b.BehindParent = e.BehindParent;
    return b;
}

TwigArgs twigFromRecord(const BRlink& e, point4 Ppp)
{
    TwigArgs t{};
    t.Hbg = e.Hbg, t.BGn = e.BGn, t.BR1n = e.BR1n, t.BR2n = e.BR2n, t.BR3n = e.BR3n, t.TWn = e.TWn, t.rs = e.rs;
    t.Ppp = Ppp, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = e.Last, t.Ppr = e.P, t.Ppr1 = e.P1;
    t.Lp = e.L, t.Ap = e.A, t.Apg = e.Ag, t.Tp = e.T, t.Tpg = e.Tg, t.Wpc = e.Wc, t.LCpc = e.LCc, t.FCn = e.FCn;
    t.isBack = e.isBackBR, t.BehindParent = e.BehindParent;
    return t;
}

StemArgs stemFromRecord(const BRlink& e, point4 Ppp)
{
    StemArgs s{};
    s.BGn = e.BGn, s.BR1n = e.BR1n, s.BR2n = e.BR2n, s.BR3n = e.BR3n, s.TWn = e.TWn, s.STn = e.STn, s.rs = e.rs;
    s.Ppp = Ppp, s.Appg = e.Agw22, s.Tppg = e.Tgw22, s.LastST = e.Last, s.Ppr = e.P;
    s.Lp = e.L, s.Ap = e.A, s.Apg = e.Ag, s.Tp = e.T, s.Tpg = e.Tg, s.FCn = e.FCn;
    s.isBack = e.isBackBR, s.BehindParent = e.BehindParent;
    return s;
}

// ---- painting a list and an element

void paintChildren(const BRlink* first, int behind, const ChildLevel& lvl)
{
    if (first == nullptr)
        return;
    for (const BRlink* e = first->next; e != nullptr && JumpToEventLoop == 0; e = e->next) {
        if (e->BehindParent != behind)
            continue;
        switch (e->whichEL) {
        case 1: paintTwig1x(twigFromRecord(*e, lvl.Ppr)); break;
        case 2: paintStem1x(stemFromRecord(*e, lvl.Ppr)); break;
        default: paintBranch1x(branchFromRecord(*e, lvl)); break;
        }
    }
}

void paintFromNodes(const WalkEnd& w, const ElementLook& look, double HCut)
{
    if (w.Line != 0) {
        renderBoughL(w.Pn);
        return;
    }
    renderBough(look.isBough, look.LastBG, look.isBack, w.Pn, look.TR, look.Ppp, look.Appg, look.Tppg, look.Ppr,
                look.Ppr1, look.Tp, w.Agx, w.Tgx, w.Roll, w.isCut != 0 ? HCut : 100.0);
}

// ---- the entry

void paintTree1x()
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
    const point4 P = initTreeAnchor();
    const lCoef LCc = getBarkColorLine();
    getBmm();
    // The upright trunk points away from the eye when it is seen from below.
    const int16_t isBackTR = isBack(0, 0);
    FillRect(hORVADCc, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
    paintTrunk1x(isBackTR, P, BTRh, BBTh, BBGd, 0, 0, LCc);
    if (JumpToEventLoop == 1) {
        maxXYZp = tMaxXYZp;
        minXYZp = tMinXYZp;
    } else {
        getScaleFactor(BTRh, BBGl);
    }
    resetSAWbrsFB();
    SelectObject(hORVADCc, ORVApens[0]);
}
