// The abort poll every walker calls: StopDrawing acts at most every 200 ms,
// stops a drawing on a click in the main window or when the program loses the
// activation, blinks the Draw button while the drawing lies off the canvas,
// blinks the saw indicator during a saw search, and drives the progress bar
// and the stop of the DXF passes (StopSaving).
#include "base/StopPoll.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/CanvasGeometry.h"
#include "base/MainWindowState.h"

// ---- abort poll

static void fillBlinkStrip(int16_t colour)
{
    RECT r = kDrawBlinkR;
    SelectClipRgn(hORVADC, nullptr);
    FillRect(hORVADC, &r, ORVAbrush[colour & 255]);
    SelectClipRgn(hORVADC, clipDrawR);
}

void doBlink()
{
    fillBlinkStrip(BlinkColors[LastBlink + 1]);
    LastBlink = int16_t(-LastBlink);
}

void doNotBlink()
{
    // Rest state: yellow, LastBlink -1; repaint only after a red phase.
    if (LastBlink != 1)
        return;
    fillBlinkStrip(BlinkColors[LastBlink + 1]);
    LastBlink = -1;
}

void doBlinkCalcSaw()
{
    RECT r = kDrawBlinkR;
    FillRect(hORVAmemDC, &r, ORVAbrush[BlinkColorsCalcSaw[LastBlink > 0 ? 2 : 0] & 255]);
    // The search runs between drawings, when the window has no clip, and
    // leaves it so: the boxes outside the canvas (the saw count) are copied
    // to the window after it.
    SelectClipRgn(hORVADC, nullptr);
    BitBlt(hORVADC, r.left, r.top, r.right - r.left, r.bottom - r.top, hORVAmemDC, r.left, r.top, SRCCOPY);
    LastBlink = int16_t(-LastBlink);
}

void doNotBlinkCalcSaw()
{
    if (LastBlink == 1)
        doBlinkCalcSaw();
}

static bool pollDue()
{
    const DWORD now = GetTickCount();
    // Unsigned difference: correct across the tick counter's wrap.
    if (DWORD(now - DWORD(oldCheckMouseTime)) <= 200)
        return false;
    oldCheckMouseTime = now;
    return true;
}

void StopDrawing()
{
    if (!pollDue())
        return;
    if (ModelMode == 5) {
        StopSaving();
        return;
    }
    if (CalculateSAW == 1) {
        // The search cannot be stopped; its sign blinks on the screen.
        doBlinkCalcSaw();
        Sleep(0);
        return;
    }
    // A continuous-update redraw is never stopped; a stop already decided stands.
    if (InContUpdate || JumpToEventLoop == 1)
        return;

    // A click in the main window stops a drawing, and so does a menu command;
    // either stays queued and is handled normally once the walk has unwound.
    MSG m;
    if (PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) {
        mouseP = LPoint32{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        JumpToEventLoop = 1;
        return;
    }
    if (PeekMessage(&m, ORVAwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) {
        mouseP = LPoint32{-1, -1};   // not a stop on the Draw button
        JumpToEventLoop = 1;
        return;
    }
    if (!IsAppActive()) {
        // No click: an earlier click's point must not make this look like a
        // stop on the Draw button.
        mouseP = LPoint32{-1, -1};
        JumpToEventLoop = 1;
        return;
    }

    POINT p;
    GetCursorPos(&p);
    ScreenToClient(ORVAwnd, &p);
    SetCursor(inCanvas(p.x, p.y) ? CCurrent : ORVAcrs);
    bool blink;
    if (ActiveLevel3 == 4)
        blink = (ENVpass1 == 1 || OnCanvas != 1);
    else
        blink = (OnCanvas != 1);
    if (blink)
        doBlink();
    else
        doNotBlink();
    // Let the display show the picture as it grows (paints only; no input is
    // dispatched inside a walk).
    Sleep(0);
}

static bool takeClick(HWND w, POINT* where)
{
    MSG m;
    if (!PeekMessage(&m, w, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
        return false;
    if (where)
        *where = POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    return true;
}

void StopSaving()
{
    if (JumpToEventLoop == 1)
        return;
    if (CountSegments == 1) {
        if (DXFCountWrites && DXFError != 0) {
            JumpToEventLoop = 1;   // the entities written as the count walks failed
            return;
        }
        if (DXFDLGactive) {
            // A click elsewhere in the dialog is consumed and does nothing.
            POINT p;
            if (takeClick(DLGwnd, &p) && PtInRect(&DLGcount, p))
                JumpToEventLoop = 1;
            return;
        }
        if (takeClick(ORVAwnd, nullptr))
            JumpToEventLoop = 1;
        return;
    }
    if (DXFError != 0) {
        JumpToEventLoop = 1;
        return;
    }
    if (takeClick(ORVAwnd, nullptr)) {
        JumpToEventLoop = 1;
        return;
    }
    // Progress bar. Without a complete count there is no whole to measure
    // against: the bar stays as it is rather than dividing by zero.
    if (ALL1Branches <= 0)
        return;
    const double len = std::trunc(double(ALL2Branches) / double(ALL1Branches) * DXFSBoxL);
    if (!(len >= -32768.0 && len <= 32767.0))
        return;
    DXFSBar.right = DXFSBar.left + int16_t(len);
    RECT bar = {DXFSBar.left, DXFSBar.top, DXFSBar.right, DXFSBar.bottom};
    FillRect(hORVADC, &bar, ORVAbrush[12]);
}
