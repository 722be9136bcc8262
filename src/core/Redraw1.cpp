// Redraw entry and abort polling: activateDrawing presses the Draw button,
// RenderTree picks the context, clips it to the canvas and calls the
// generator entry of the current kind and display mode; StopDrawing is the
// poll every walker calls. The generators themselves, the saw's blink and the
// DXF passes' drivers live elsewhere.
#include "core/Redraw1.h"

#include <cmath>

#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/CanvasGeometry.h"
#include "core/Extents1.h"
#include "core/GeneratorEntries.h"
#include "core/ViewLinks.h"

static void showDrawButton(HDC hDC, const char* BMname)
{
    RECT r = kDrawButtonR;
    setBtnValue(hDC, hORVAmemDC, &r, BMname);
}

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

int OnScreen()
{
    RECT w;
    if (!GetWindowRect(ORVAwnd, &w))
        return 0;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (w.left < 0 || w.top < 0 || w.right > width || w.bottom > height)
        return 0;
    return 1;
}

void RenderTreeB()
{
    switch (ActiveLevel3) {
    case 1: case 2: case 4: modelTree1x(); break;
    case 3: paintTree1x(); break;
    default: break;
    }
}

void RenderTreeC()
{
    switch (ActiveLevel3) {
    case 1: case 2: case 4: modelTree1Cx(); break;
    case 3: paintTree1Cx(); break;
    default: break;
    }
}

void RenderTreeP()
{
    switch (ActiveLevel3) {
    case 1: drawPalm(); break;
    case 2: case 4: modelPalm(); break;
    case 3: modelPalmR(); break;
    default: break;
    }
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
    switch (TreeType) {
    case 1: RenderTreeB(); break;
    case 2: RenderTreeC(); break;
    case 3: RenderTreeP(); break;
    default: break;
    }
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
