// The abort poll of the walk tests: scripted, so a test can stop a walk at an
// exact poll. Linked in place of the program's poll.
#include "support/ScriptedStopPoll.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"

int gStopCalls = 0;
int gStopAt = 0;
bool gStopOnFileError = false;

void StopDrawing()
{
    ++gStopCalls;
    if (gStopAt != 0 && gStopCalls >= gStopAt)
        JumpToEventLoop = 1;
    if (gStopOnFileError && ModelMode == 5 && DXFError != 0)
        JumpToEventLoop = 1;
}
