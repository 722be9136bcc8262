// What the conifer tests put in place of the redraw loop and the shell: a
// scripted abort poll and the visible model window, which the tests set
// themselves.
#include "base/AppGlobals1.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"

int gStopCalls = 0;
int gStopAt = 0;

void StopDrawing()
{
    ++gStopCalls;
    if (gStopAt != 0 && gStopCalls >= gStopAt)
        JumpToEventLoop = 1;
}

void getCanvasW() {}
