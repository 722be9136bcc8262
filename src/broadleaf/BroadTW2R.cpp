// The render-mode terminal branch and twig levels: one terminal branch with
// its twigs and leaf stems, and one twig with its stems, each painted in
// painter's order from its own walk run as a list pass and a node pass.
#include "broadleaf/Broad2R.h"

#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Redraw1.h"
#include "machinery/Saw1.h"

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
