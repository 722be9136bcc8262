// The render-mode bough level: one bough painted with its subtree in
// painter's order. Its children come from the bough walk run as a list pass,
// its tube from the same walk run as a node pass; the children are painted by
// the branch, twig and stem levels.
#include "broadleaf/Broad2R.h"

#include "broadleaf/BroadGlobals.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Redraw1.h"
#include "machinery/Saw1.h"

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
