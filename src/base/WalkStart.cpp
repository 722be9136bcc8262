// The start of every kind's walk: extents and tree anchor.
#include "base/WalkStart.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"

void resetMax()
{
    maxXYZ = point4{0, 0, 0, 1};
}

point4 initTreeAnchor()
{
    point4 P = {0, 0, 0, 1};
    if (ModelMode != 5) {
        // ZoomTrail holds steps 0..6; ZoomFactor never exceeds 6.
        for (int i = 0; i <= ZoomFactor && i < 7; ++i) {
            P.x -= ZoomTrail[i].x;
            P.y -= ZoomTrail[i].y;
            P.z -= ZoomTrail[i].z;
        }
    }
    TreeP = P;
    return P;
}

void drawEmptyCanvas()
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
