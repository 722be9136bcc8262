// The render-mode levels of the conifer: a bough, a branch of levels 1 and 2,
// a terminal branch and a simple element, each painted with its subtree in
// painter's order from its own walk run as a list pass and a node pass.
#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferNeedleLists.h"
#include "conifer/ConiferPainters.h"
#include "conifer/ConiferRender.h"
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
#include "base/StopPoll.h"
#include "machinery/ElementLists.h"
#include "machinery/ElementPainters.h"
#include "machinery/SawCuts.h"

namespace {

// How a painted element meets its painter: continuing its parent (tied), its
// back flag and model, and the parent's frame at its base. The rings of its
// needle tubes follow the element's azimuth where its walk ended, except on a
// simple element, which keeps its start azimuth Tpg.
struct LookC {
    int tied;
    int16_t isBack, model;
    point4 Ppp;
    double Appg, Tppg;
    point4 Ppr, Ppr1;
    double Tp, Tpg;
    bool simple = false;
};

// The element itself between its needles: the node pass (collecting its
// single needles), the back needles, the wood, the front needles. The lists
// are freed on every path.
template <class Args>
void paintOwn(const Args& a, void (*walk)(const Args&, ConiferSink&), double HCut, const LookC& look)
{
    if (look.model <= 0 && CNDm < 1)
        return;
    ElementNeedleLists nl;
    WalkEnd end{};
    int16_t TR = 3;
    {
        ConiferPass nodes(1, HCut);
        CollectNeedles collect(nl);
        walk(a, nodes);
        end = nodes.end;
        TR = nodes.TR;
    }
    const point4 tPpr = look.tied == 1 ? look.Ppr : look.Ppr1;
    const double Tnd = look.simple ? look.Tpg : end.Tgw22;
    const bool single = CNDm > 0 && CNDan != 1 && CNDline > 0;
    if (single)
        renderNeedles2(look.isBack, &tPpr, Tnd, nl.firstNDb, nl.lastNDb);
    const double cut = end.isCut != 0 ? HCut : 100.0;
    if (needlesInGeometry()) {
        renderBoughC(look.tied, look.isBack, end.Pn, TR, look.Ppp, look.Appg, look.Tppg, look.Ppr1, look.Tp,
                     end.Agx, end.Tgx, end.Roll, cut, end.Line);
    } else if (look.model > 0) {
        // The element keeps the sides it was walked with (isBough 0: no override).
        if (end.Line == 0)
            renderBough(0, look.tied, look.isBack, end.Pn, TR, look.Ppp, look.Appg, look.Tppg, look.Ppr, look.Ppr1,
                        look.Tp, end.Agx, end.Tgx, end.Roll, cut);
        else
            renderBoughL(end.Pn);
    }
    if (single)
        renderNeedles2(look.isBack, &tPpr, Tnd, nl.firstNDf, nl.lastNDf);
}

// An element with children: list pass, children behind, the element, children
// in front. The list is freed on every path.
template <class Args>
void paintElementC(const Args& a, void (*walk)(const Args&, ConiferSink&), double HCut, const LookC& look,
                   int16_t d)
{
    ConiferPass list(0, HCut);
    walk(a, list);
    paintChildrenC(list.first, 1, look.Ppr, d);
    paintOwn(a, walk, HCut, look);
    paintChildrenC(list.first, 0, look.Ppr, d);
}

}  // namespace

void paintBough1Cx(const ConiferBoughArgs& a, double lwc)
{
    if (BBGmm != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, 0, 0, 0, 0, 0);
    BBRlwc = lwc;
    const int tied = a.LastBG == 1 && TBGlock == 1 ? 1 : 0;
    const LookC look{tied, a.isBack, BBGm, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp, a.Tpg};
    paintElementC(a, walkBoughC, HCut, look, 0);
}

void paintBranch1Cx(const ConiferBranchArgs& a)
{
    if (a.d < 1 || a.d > 3 || BBRmm[a.d] != 1)
        return;
    if (a.d >= a.mxD) {
        paintTFBranchCx(a);
        return;
    }
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, a.BR1n,
                                    a.BR2n, a.BR3n, 0, 0);
    const LookC look{a.LastBR == 1 ? 1 : 0, a.isBack, BBRm[a.d], a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp, a.Tpg};
    paintElementC(a, walkBranchC, HCut, look, a.d);
}

void paintTFBranchCx(const ConiferBranchArgs& a)
{
    if (BBRmm[3] != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, a.BR1n,
                                    a.BR2n, a.BR3n, 0, 0);
    const LookC look{a.LastBR == 1 ? 1 : 0, a.isBack, BBRm[3], a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp, a.Tpg};
    paintElementC(a, walkTFBranchC, HCut, look, 3);
}

void paintTwigCx(const ConiferTwigArgs& a)
{
    if (a.level.TWmm != 1)
        return;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    const double HCut = whereCutOff(a.BGn, a.BR1n,
                                    a.BR2n, a.BR3n,
                                    a.TWn, 0);
    const LookC look{a.LastTW == 1 ? 1 : 0, a.isBack, a.level.TWm, a.Ppp, a.Appg, a.Tppg, a.Ppr, a.Ppr1, a.Tp, a.Tpg,
                     true};
    paintOwn(a, walkTwigC, HCut, look);
}
