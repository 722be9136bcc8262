// Stand-ins for the three generators' drawing entries: until the broadleaf,
// conifer and palm generators exist, every entry starts a walk as they will
// (poll state, base, extents) and clears the canvas to the background, drawing
// nothing. The generators replace this file, entry by entry; the saw, the
// wind model and the DXF dialog take over the few names at the end.
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/GeneratorEntries.h"
#include "core/Redraw1.h"
#include "core/ViewLinks.h"

static void emptyWalk()
{
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    resetMax();
    initTreeAnchor();
    if (CalculateSAW != 1) {
        RECT canvas = {28, 28, 396, 375};
        FillRect(hORVADCc, &canvas, ORVAbrush[TBackground == 1 ? 0 : 255]);
    }
}

void modelTree1Cx() { emptyWalk(); }
void paintTree1Cx() { emptyWalk(); }
void drawPalm() { emptyWalk(); }
void modelPalm() { emptyWalk(); }
void modelPalmR() { emptyWalk(); }

// Read by the poll and the dispatch, owned by the wind model and the DXF
// dialog: weak, so that their owners' definitions take their place.
__attribute__((weak)) int WindActive = 0;
__attribute__((weak)) HWND DLGwnd = nullptr;
__attribute__((weak)) RECT DLGcount = {};
