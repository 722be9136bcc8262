// Redraw entry: activateDrawing presses the Draw button, RenderTree picks the
// context, clips it to the canvas and calls the drawing entry of the current
// kind and display mode through the kind dispatch (KindDispatch.cpp).
#include "app/Redraw.h"

#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/ValueBoxes.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/CanvasGeometry.h"
#include "base/Extents.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "machinery/Palette.h"
#include "machinery/Wind.h"
#include "machinery/RenderingState.h"
#include "machinery/ElementListsState.h"

void activateDrawing(int ADraw)
{
    if (ADraw == 0)
        return;
    if (!InContUpdate)
        showDrawButton(hORVADC, "DrawN");
    DrawPressed = 1;
    RenderTree();
    if (JumpToEventLoop == 1) {
        // The stopping click on Draw is still queued: doDraw releases the
        // button when it handles it, and must not start another drawing.
        if (PtInRect(&kDrawButtonR, POINT{mouseP.x, mouseP.y}))
            return;
    }
    if (!InContUpdate)
        showDrawButton(hORVADC, "DrawP");
    DrawPressed = 0;
}

void doDraw(HDC hDC, POINT pnt, int* found)
{
    if (!PtInRect(&kDrawButtonR, pnt))
        return;
    *found = 1;
    if (DrawPressed == 1) {
        showDrawButton(hDC, "DrawP");
        DrawPressed = 0;
        return;
    }
    activateDrawing(1);
}

// The screen is every monitor the desktop has: the window may lie on any of
// them, or across two that meet, but not partly outside them all.
int OnScreen()
{
    return IsWindowOnScreens(ORVAwnd) ? 1 : 0;
}

void RenderTree()
{
    // Partly off the screen: nothing is drawn and nothing reported; the
    // canvas and the boxes keep their last state.
    if (OnScreen() == 0)
        return;
    WindActive = 0;
    hORVADCc = InContUpdate ? hORVAmemDC : hORVADC;
    SelectClipRgn(hORVADCc, clipDrawR);
    // The model's pixels go straight into the context's surface: both the
    // window and its offscreen cover the whole client area.
    const LRect32 c = canvasRect();
    CanvasSurface = GetDCSurface(hORVADCc);
    CanvasOrigin = LPoint32{0, 0};
    CanvasClip = c;
    CCurrent = getCCurrent();
    drawKind(TreeType, ActiveLevel3);
    SelectClipRgn(hORVADCc, nullptr);
    CanvasSurface = nullptr;
    // A walk that ran out of memory stopped as a click stops it and keeps
    // what it drew; the user hears that the picture is incomplete.
    if (WalkAllocFailed != 0) {
        WalkAllocFailed = 0;
        MessageBeep(0);
    }

    const int w = c.right - c.left, h = c.bottom - c.top;
    if (!InContUpdate) {
        // After losing the activation the window may show another program's
        // pixels: the offscreen keeps the previous complete picture.
        if (IsAppActive())
            BitBlt(hORVAmemDC, c.left, c.top, w, h, hORVADC, c.left, c.top, SRCCOPY);
    } else {
        BitBlt(hORVADC, c.left, c.top, w, h, hORVAmemDC, c.left, c.top, SRCCOPY);
    }
    ReportTreeHD();
    Sleep(0);
}

