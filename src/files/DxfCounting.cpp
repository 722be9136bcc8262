// The counting pass's set-up and outcome.
#include "files/DxfCounting.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/MainWindowState.h"
#include "files/DxfEstimate.h"
#include "machinery/DxfPasses.h"

void beginCountingPass()
{
    CountSegments = 1;
    if (HCURSOR c = DXFDLGactive ? CClock : CClockC)
        SetCursor(c);
    initSegCounters();
    DXFPassClosed = 0;
}

bool endCountingPass()
{
    // An entry that never closed its pass (a kind not built yet) leaves the
    // counting state behind: the next writing pass must not run as a count.
    const bool closed = DXFPassClosed != 0;
    CountSegments = 0;
    if (closed && JumpToEventLoop != 1) {
        ALL1Branches = ALL2Branches;
        CountOK = 1;
        return true;
    }
    initSegCounters();
    JumpToEventLoop = 0;
    CountOK = 0;
    EnvelopeOK = 0;
    return false;
}
