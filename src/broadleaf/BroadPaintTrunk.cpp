// The render-mode trunk level: the trunk walk run as a list pass that sorts
// the boughs into a back list (behind the trunk as seen from the eye) and a
// front list with the top bough at its end, then as a node pass for the
// trunk's own tube; the trunk and the two lists are painted in an order chosen
// from the view. Each bough is painted with its subtree by the bough level.
#include "broadleaf/BroadPaint.h"

#include "broadleaf/BroadGlobals.h"
#include "machinery/ElementPainters.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/StopPoll.h"
#include "machinery/ElementLists.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "machinery/LawsState.h"
#include "machinery/TrunkWalkState.h"

// ---- the list pass

TrunkListPass::TrunkListPass(double hcut, int psave)
{
    Rpass = 0;
    Psave = psave;
    HCut = hcut;
    if (psave == 0) {
        l.firstBG1 = l.lastBG1 = initBRList();
        l.firstBG2 = l.lastBG2 = l.topBG2 = initBRList();
    }
}

// The trunk's list pass keeps only boughs; the walk's end is kept for the
// node pass.
void TrunkListPass::tfBranch(const BranchArgs&) {}
void TrunkListPass::twig(const TwigArgs&) {}
void TrunkListPass::stem(const StemArgs&) {}
void TrunkListPass::ended(const WalkEnd& w) { end = w; }

TrunkListPass::~TrunkListPass()
{
    disposeBRList(l.firstBG1);
    disposeBRList(l.firstBG2);
}

namespace {

// Appends a bough to its list: the top bough after the front list's last
// side bough (which stays lastBG2), the others by their BehindParent.
template <class Add>
void keepBough(TrunkLists& l, int LastBG, int BehindParent, Add add)
{
    if (LastBG == 1)
        l.topBG2 = add(l.lastBG2);
    else if (BehindParent == 1)
        l.lastBG1 = add(l.lastBG1);
    else
        l.lastBG2 = add(l.lastBG2);
}

}  // namespace

void TrunkListPass::bough(const BoughArgs& a)
{
    if (Psave != 0)
        return;
    keepBough(l, a.LastBG, a.BehindParent, [&](BRlink* tail) {
        return addBGElement(a.isBack, a.BehindParent, a.LastBG, a.BGn, a.Ppr, a.Ppr1, a.Hbg, a.Lp, a.Lp, 0, a.Sp1,
                            a.Wpc, a.Appg, a.Ap, a.Apg, a.Apgt, a.Tppg, a.Tp, a.Tpg, a.Tpgt, a.LCpc, tail);
    });
}

// A bough at its minimum length is kept with the direction the walk hands on
// (for a top bough tied to the trunk, the direction leaving the trunk's top),
// so it points where it points in every other mode.
void TrunkListPass::branch(const BranchArgs& a)
{
    if (Psave != 0)
        return;
    keepBough(l, a.LastBG, a.BehindParent, [&](BRlink* tail) {
        return addBGElement(a.isBack, a.BehindParent, a.LastBG, a.BGn, a.Ppr, a.Ppr1, a.Hbg, a.Lp, a.Lp, 1, a.Sp1,
                            a.Wpc, a.Appg, a.Ap, a.Apg, a.Apg, a.Tppg, a.Tp, a.Tpg, a.Tpg, a.LCpc, tail);
    });
}

// ---- painting order

void Boughs2backwards(const BRlink* lastBG, TrunkPainter& p)
{
    for (const BRlink* e = lastBG; e != nullptr && e->prev != nullptr && JumpToEventLoop == 0; e = e->prev)
        p.record(*e);
}

void Boughs2forwards(const BRlink* firstBG, const BRlink* topBG, TrunkPainter& p)
{
    if (firstBG == nullptr)
        return;
    const BRlink* stop = topBG == firstBG ? nullptr : topBG;
    for (const BRlink* e = firstBG->next; e != nullptr && e != stop && JumpToEventLoop == 0; e = e->next)
        p.record(*e);
}

void TopBough2(const BRlink* firstBG, const BRlink* topBG, TrunkPainter& p)
{
    if (topBG == nullptr || topBG == firstBG)
        return;
    p.record(*topBG);
}

void paintTrunkOrder(const TrunkLists& l, int BehindBoughs, int16_t isBackTR, TrunkPainter& p)
{
    // Elevation and BBGa are whole degrees; both tests are strict.
    const bool backForwards = Elevation > BBGa - 90;
    const bool frontForwards = Elevation > 90 - BBGa;
    auto backList = [&]() {
        if (backForwards)
            Boughs2forwards(l.firstBG1, nullptr, p);
        else
            Boughs2backwards(l.lastBG1, p);
    };
    if (BehindBoughs == 1) {
        if (JumpToEventLoop != 0)
            return;
        p.trunk();
        backList();
        // the front list with the top bough at its upper end
        if (frontForwards)
            Boughs2forwards(l.firstBG2, nullptr, p);
        else
            Boughs2backwards(l.topBG2 != l.firstBG2 ? l.topBG2 : l.lastBG2, p);
        return;
    }
    backList();
    if (isBackTR == 1)
        TopBough2(l.firstBG2, l.topBG2, p);
    p.trunk();
    if (isBackTR != 1)
        TopBough2(l.firstBG2, l.topBG2, p);
    if (frontForwards)
        Boughs2forwards(l.firstBG2, l.topBG2, p);
    else
        Boughs2backwards(l.lastBG2, p);
}

// ---- the level

namespace {

// Paints one bough record with its subtree: skipped when it has no length or
// grows at or above the trunk's cut.
void paintBoughRecord(point4 Ppp, const BRlink& e, double HCut)
{
    if (!(e.L > 0) || !(e.Hbg < HCut))
        return;
    if (e.minBR == 1) {
        BranchArgs b{};
        b.Hbg = e.Hbg, b.BGn = e.BGn, b.Ppp = Ppp, b.Appg = e.Agw22, b.Tppg = e.Tgw22;
        b.LastBR = e.Last, b.LastBG = e.Last, b.Ppr = e.P, b.Ppr1 = e.P1, b.Lp = e.L, b.Sp1 = e.S;
        b.Ap = e.A, b.Apg = e.Ag, b.Tp = e.T, b.Tpg = e.Tg, b.Wpc = e.Wc, b.LCpc = e.LCc, b.FCnp = e.FCn;
        b.d = 1, b.mxD = 1, b.isBack = e.isBackBR, b.BehindParent = e.BehindParent;
        paintBranch1x(b);
        return;
    }
    BoughArgs g{};
    g.Hbg = e.Hbg, g.BGn = e.BGn, g.Ppp = Ppp, g.Appg = e.Agw22, g.Tppg = e.Tgw22, g.LastBG = e.Last;
    g.Ppr = e.P, g.Ppr1 = e.P1, g.Lp = e.L, g.Sp1 = e.S, g.Ap = e.A, g.Apg = e.Ag, g.Apgt = e.Agt;
    g.Tp = e.T, g.Tpg = e.Tg, g.Tpgt = e.Tgt, g.Wpc = e.Wc, g.LCpc = e.LCc;
    g.isBack = e.isBackBR, g.BehindParent = e.BehindParent;
    paintBough1x(g);
}

// The trunk level's painter: the trunk from a node pass of its walk (when it
// is shown and no click is waiting), the boughs by the bough level.
struct CanvasTrunkPainter : TrunkPainter {
    int16_t isBackTR;
    point4 Ppr;
    double Lp, Bp, Sp, Apg, Tpg, HCut;
    lCoef LCpc;
    CanvasTrunkPainter(int16_t isBack, point4 base, double lp, double bp, double sp, double apg, double tpg,
                       lCoef lc, double hcut)
        : isBackTR(isBack), Ppr(base), Lp(lp), Bp(bp), Sp(sp), Apg(apg), Tpg(tpg), HCut(hcut), LCpc(lc)
    {
    }
    void trunk() override
    {
        if (BTRm <= 0 || JumpToEventLoop != 0)
            return;
        TrunkListPass nodes(HCut, 1);
        walkTrunk(Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, nodes);
        paintTrunkR2(isBackTR, nodes.end.Pn, BTRtr, Ppr, nodes.end.isCut != 0 ? HCut : 100.0);
    }
    void record(const BRlink& e) override { paintBoughRecord(Ppr, e, HCut); }
};

}  // namespace

void paintTrunk1x(int16_t isBackTR, point4 Ppr, double Lp, double Bp, double Sp, double Apg, double Tpg,
                  lCoef LCpc)
{
    if (BTRmm != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(0, 0, 0, 0, 0, 0);
    TrunkListPass lists(HCut);
    walkTrunk(Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, lists);
    const point4 P = lists.end.P;
    const int BehindBoughs = isTRBehindBoughs(BTRtr, &Ppr, &Ppr, &P, Apg, Tpg, BTRcmxw);
    CanvasTrunkPainter painter(isBackTR, Ppr, Lp, Bp, Sp, Apg, Tpg, LCpc, HCut);
    paintTrunkOrder(lists.lists(), BehindBoughs, isBackTR, painter);
    updateTreeHS(P);
}
