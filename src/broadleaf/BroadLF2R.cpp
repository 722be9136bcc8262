// The render-mode leaf stem: one stem and its leaf in painter's order. The
// stem's set-up and segment walker are the stem walk's (its node pass fills
// BRANCH); the leaf is the canvas leaf of the other modes. A stem pointing
// away from the eye is painted after its leaf, one pointing towards it before.
#include "broadleaf/Broad2R.h"

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadLF2.h"
#include "broadleaf/BroadSTutil2.h"
#include "broadleaf/BroadTRutil2R.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/RandomG.h"
#include "core/Redraw1.h"
#include "machinery/Saw1.h"

void paintStem1x(const StemArgs& a)
{
    randSeedG = a.rs;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    if (isCutOffST(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn))
        return;   // a sawn stem goes whole, with its leaf, as in every mode
    StemStart s;
    startStem(a.Ppp, a.Appg, a.Tppg, a.LastST, a.Ppr, a.Lp, a.Ap, a.Apg, a.Tp, a.Tpg, a.FCn, &s);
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
