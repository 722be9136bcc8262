// The abort poll of the walker tests: scripted, so a test can stop a walk at
// an exact segment.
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
