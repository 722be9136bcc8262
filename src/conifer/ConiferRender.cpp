// The conifer render entry and what every render-mode level shares: the
// render pass sink that keeps an element's children in a list (the trunk's
// boughs in its two lists) or its nodes in BRANCH, the records turned back
// into walker arguments, the painting of a list's records, and the trunk
// level with its painter's order.
#include "conifer/ConiferRender.h"

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadPaint.h"
#include "conifer/ConiferEntry.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferNeedleLists.h"
#include "conifer/ConiferPainters.h"
#include "conifer/ConiferValues.h"
#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/WindState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "base/WalkStart.h"
#include "machinery/ElementLists.h"
#include "machinery/ElementPainters.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "platform/Platform.h"

bool needlesInGeometry() { return CNDm >= 1 && (CNDan == 1 || CNDline == 0); }

// ---- the render pass sink

ConiferPass::ConiferPass(int psave, double hcut, bool trunk) : trunk_(trunk)
{
    Rpass = 0;
    Psave = psave;
    HCut = hcut;
    if (psave != 0)
        return;
    if (trunk) {
        firstBG1 = lastBG1 = initBRList();
        firstBG2 = lastBG2 = topBG2 = initBRList();
    } else {
        first = last = initBRList();
    }
}

ConiferPass::~ConiferPass()
{
    disposeBRList(first);
    disposeBRList(firstBG1);
    disposeBRList(firstBG2);
}

// The list a child goes to: the element's own list, or at the trunk the top
// bough after the front list's last side bough (which stays lastBG2), the
// others by their BehindParent.
BRlink** ConiferPass::tailFor(int LastBG, int BehindParent)
{
    if (!trunk_)
        return &last;
    if (LastBG == 1)
        return &topBG2;
    return BehindParent == 1 ? &lastBG1 : &lastBG2;
}

namespace {

// Links a new record to the list whose tail is *tail; at the trunk the top
// bough is linked after lastBG2. Returns the record, or null when memory ran
// out (the walk is stopped).
template <class Add>
BRlink* keep(ConiferPass& p, BRlink** tail, Add add)
{
    BRlink* after = tail == &p.topBG2 ? p.lastBG2 : *tail;
    BRlink* r = add(after);
    if (r == nullptr || r == after)
        return nullptr;
    *tail = r;
    return r;
}

}  // namespace

void ConiferPass::bough(const ConiferBoughArgs& a)
{
    if (Psave != 0)
        return;
    BRlink* r = keep(*this, tailFor(a.LastBG, a.BehindParent), [&](BRlink* E) {
        return addBGElementC(a.isBack, a.BehindParent, a.LastBG, a.BGn, a.Ppr, a.Ppr1, a.Hbg,
                             a.Lp, a.Lp, 0, a.Sp1, a.Wpc, a.Appg, a.Ap, a.Apg, a.Apgt, a.Tppg, a.Tp, a.Tpg, a.Tpgt,
                             a.LCpc, a.FCpc, a.FCpk, E);
    });
    // The bough's last branch takes the width coefficient its placement set.
    if (r != nullptr)
        r->Wlc = BBRlwc;
}

void ConiferPass::branch(const ConiferBranchArgs& a)
{
    if (Psave != 0)
        return;
    keep(*this, tailFor(0, a.BehindParent), [&](BRlink* E) {
        return addBRElementC(a.isBack, a.BehindParent, a.LastBR, a.BGn,
                             a.BR1n, a.BR2n, a.BR3n,
                             0, a.Ppr, a.Ppr1, a.Hbg, a.Lp, a.Lp, 0, a.Sp1, a.Wpc, a.Appg, a.Ap, a.Apg, a.Tppg, a.Tp,
                             a.Tpg, a.LCpc, a.FCpc, a.FCpk, E);
    });
}

void ConiferPass::twig(const ConiferTwigArgs& a)
{
    if (Psave != 0)
        return;
    BRlink* r = keep(*this, tailFor(trunk_ ? a.LastBG : 0, a.BehindParent), [&](BRlink* E) {
        return addTWElementC(a.isBack, a.BehindParent, a.LastTW, a.BGn,
                             a.BR1n, a.BR2n, a.BR3n,
                             a.TWn, a.rs, a.Ppr, a.Ppr1, a.Hbg, a.Lp, a.Appg, a.Ap, a.Apg,
                             a.Tppg, a.Tp, a.Tpg, a.Wpc, a.LCpc, a.FCpc, a.FCpk, E);
    });
    // The level the element stands for, by its DXF layer; its top-bough flag.
    if (r != nullptr) {
        r->minBR = a.level.DXFLayerID;
        r->Tgt = a.LastBG;
    }
}

// ---- records back to walker arguments

ConiferBranchArgs branchFromRecordC(const BRlink& e, point4 Ppp, int16_t d)
{
    ConiferBranchArgs b{};
    b.Hbg = e.Hbg, b.BGn = e.BGn, b.BR1n = e.BR1n, b.BR2n = e.BR2n, b.BR3n = e.BR3n;
    b.Ppp = Ppp, b.Appg = e.Agw22, b.Tppg = e.Tgw22, b.LastBR = e.Last;
    b.Ppr = e.P, b.Ppr1 = e.P1, b.Lp = e.L, b.Sp1 = e.S, b.Ap = e.A, b.Apg = e.Ag, b.Tp = e.T, b.Tpg = e.Tg;
    b.Wpc = e.Wc, b.LCpc = e.LCc, b.FCpc = e.FCc, b.FCpk = e.FCk;
    b.d = static_cast<int16_t>(d + 1), b.mxD = 3;
    b.isBack = e.isBackBR, b.BehindParent = e.BehindParent;
    return b;
}

ConiferTwigArgs twigFromRecordC(const BRlink& e, point4 Ppp)
{
    ConiferTwigArgs t{};
    t.Hbg = e.Hbg, t.BGn = e.BGn, t.BR1n = e.BR1n, t.BR2n = e.BR2n, t.BR3n = e.BR3n, t.TWn = e.TWn, t.rs = e.rs;
    t.Ppp = Ppp, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = e.Last, t.Ppr = e.P, t.Ppr1 = e.P1;
    t.Lp = e.L, t.Ap = e.A, t.Apg = e.Ag, t.Tp = e.T, t.Tpg = e.Tg;
    t.Wpc = e.Wc, t.LCpc = e.LCc, t.FCpc = e.FCc, t.FCpk = e.FCk;
    t.LastBG = static_cast<int>(e.Tgt);
    if (e.minBR == 2)
        t.level = twigLevelOfBoughs();
    else if (e.minBR >= 3 && e.minBR <= 5)
        t.level = twigLevelOfBranches(static_cast<int16_t>(e.minBR - 2));
    else
        t.level = twigLevelOfTwigs();
    t.isBack = e.isBackBR, t.BehindParent = e.BehindParent;
    return t;
}

ConiferBoughArgs boughFromRecordC(const BRlink& e, point4 Ppp)
{
    ConiferBoughArgs g{};
    g.Hbg = e.Hbg, g.BGn = e.BGn, g.Ppp = Ppp, g.Appg = e.Agw22, g.Tppg = e.Tgw22, g.LastBG = e.Last;
    g.Ppr = e.P, g.Ppr1 = e.P1, g.Lp = e.L, g.Sp1 = e.S, g.Ap = e.A, g.Apg = e.Ag, g.Apgt = e.Agt;
    g.Tp = e.T, g.Tpg = e.Tg, g.Tpgt = e.Tgt, g.Wpc = e.Wc, g.LCpc = e.LCc, g.FCpc = e.FCc, g.FCpk = e.FCk;
    g.isBack = e.isBackBR, g.BehindParent = e.BehindParent;
    return g;
}

void paintChildrenC(const BRlink* first, int behind, point4 Ppr, int16_t d)
{
    if (first == nullptr)
        return;
    for (const BRlink* e = first->next; e != nullptr && JumpToEventLoop == 0; e = e->next) {
        if (e->BehindParent != behind)
            continue;
        if (e->whichEL == 1)
            paintTwigCx(twigFromRecordC(*e, Ppr));
        else
            paintBranch1Cx(branchFromRecordC(*e, Ppr, d));
    }
}

// ---- the trunk level

namespace {

// Paints one bough record with its subtree: skipped when it has no length or
// grows at or above the trunk's cut.
void paintBoughRecord(point4 Ppp, const BRlink& e, double HCut)
{
    if (!(e.L > 0) || !(e.Hbg < HCut))
        return;
    if (e.whichEL == 1)
        paintTwigCx(twigFromRecordC(e, Ppp));
    else
        paintBough1Cx(boughFromRecordC(e, Ppp), e.Wlc);
}

struct CanvasTrunkPainterC : TrunkPainter {
    int16_t isBackTR;
    point4 Ppr;
    double Lp, Bp, Sp, Apg, Tpg, HCut;
    lCoef LCpc, FCpc;
    void trunk() override
    {
        if (JumpToEventLoop != 0 || (BTRm <= 0 && CNDm < 1))
            return;
        ElementNeedleLists nl;
        int32_t Pn = 0;
        int isCut = 0;
        double Tgw22 = Tpg;   // the trunk's azimuth at its top: its needles' rings follow it
        {
            ConiferPass nodes(1, HCut);
            CollectNeedles collect(nl);
            walkTrunkC(Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, FCpc, nodes);
            Pn = nodes.end.Pn;
            isCut = nodes.end.isCut;
            Tgw22 = nodes.end.Tgw22;
        }
        // Without a shown trunk only its needles are painted.
        if (BTRm <= 0 && !needlesInGeometry())
            Pn = 0;
        paintTrunkCR2(isBackTR, Pn, BTRtr, Ppr, isCut != 0 ? HCut : 100.0, Tgw22, nl.firstNDb, nl.lastNDb,
                      nl.firstNDf, nl.lastNDf);
    }
    void record(const BRlink& e) override { paintBoughRecord(Ppr, e, HCut); }
};

}  // namespace

void paintTrunk1Cx(int16_t isBackTR, point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg,
                   lCoef LCpc, lCoef FCpc)
{
    if (BTRmm != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(0, 0, 0, 0, 0, 0);
    ConiferPass lists(0, HCut, true);
    walkTrunkC(Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, FCpc, lists);
    const point4 P = lists.end.P;
    const int BehindBoughs = isTRBehindBoughs(BTRtr, &Ppr, &Ppr, &P, Apg, Tpg, BTRcmxw);
    CanvasTrunkPainterC painter;
    painter.isBackTR = isBackTR, painter.Ppr = Ppr, painter.Lp = Lp, painter.Bp = Bp, painter.Sp = Sp;
    painter.Apg = Apg, painter.Tpg = Tpg, painter.HCut = HCut, painter.LCpc = LCpc, painter.FCpc = FCpc;
    const TrunkLists l{lists.firstBG1, lists.lastBG1, lists.firstBG2, lists.lastBG2, lists.topBG2};
    paintTrunkOrder(l, BehindBoughs, isBackTR, painter);
    updateTreeHS(P);
}

// ---- the entry

void paintTree1Cx()
{
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (!(CPP[2].ccv > 0))
        return;
    if (AutoScale == 1 && SawActive == 0)
        takeFittedScale();
    const point4 tMaxXYZp = maxXYZp, tMinXYZp = minXYZp;
    resetMinMaxScale();
    TreeParametersC();
    resetMax();
    const point4 P = initTreeAnchor();
    const ConiferColourLines lines = coniferColourLines();
    ALL2Branches = 1;
    getBmm();
    // The upright trunk points away from the eye when it is seen from below.
    const int16_t isBackTR = isBack(0, 0);
    FillRect(hORVADCc, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
    paintTrunk1Cx(isBackTR, P, BTRh, BBTh, BBGd, 0, 0, lines.LCc, lines.FCc);
    if (JumpToEventLoop == 1) {
        maxXYZp = tMaxXYZp;
        minXYZp = tMinXYZp;
    } else {
        getScaleFactor(BTRh, BBGl);
    }
    resetSAWbrsFC();
    SelectObject(hORVADCc, ORVApens[0]);
}
