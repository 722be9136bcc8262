// The render-mode branch levels 1 and 2: one branch painted with its subtree
// in painter's order, from its own walk run as a list pass and a node pass.
// A branch at the last depth of its hierarchy is the terminal branch level's.
#include "broadleaf/Broad2R.h"

#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadGlobals.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Redraw1.h"
#include "machinery/Saw1.h"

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
