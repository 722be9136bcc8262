// Weak stand-ins for what the shell calls in parts built elsewhere (see
// ShellSeams.h). Each does the least the shell needs to run on its own: the
// window offscreens, a redraw that clears
// the canvas, the splash window's procedure, the menu greying of the About
// box and the model-part toggle. Every other entry does nothing yet. A strong
// definition of the same function anywhere in the program replaces its entry.
#include "core/ShellSeams.h"

#include "core/AboutORVA1.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Interface1.h"
#include "core/Orva.h"

#define ORVA_STANDIN __attribute__((weak))

// ---- default parameter sets and interface state --------------------------------

ORVA_STANDIN void initIFGlobals() {}
ORVA_STANDIN void initHeightSpread() {}
ORVA_STANDIN void initViewPoint() {}
ORVA_STANDIN void initZoom() {}
ORVA_STANDIN void initTranslate() {}
ORVA_STANDIN void initSaw() {}
ORVA_STANDIN void initBInterface() {}
ORVA_STANDIN void initCInterface() {}
ORVA_STANDIN void initPInterface() {}
ORVA_STANDIN void initDrawClipRegion() {}
ORVA_STANDIN void initFiles() {}
ORVA_STANDIN void initDXF() {}

// ---- control panel ------------------------------------------------------------

namespace {

void makeOffscreen(HDC& dc, HBITMAP& bitmap, HBITMAP& old, int w, int h)
{
    bitmap = CreateCompatibleBitmap(hORVADC, w, h);
    dc = CreateCompatibleDC(hORVADC);
    SelectPalette(dc, hPalette, FALSE);
    RealizePalette(dc);
    old = SelectObject(dc, bitmap);
    HFONT previous = SelectObject(dc, ORVAfont);
    if (oldORVAfont == nullptr)
        oldORVAfont = previous;
}

}  // namespace

// The window background without the panel: the offscreens every repaint and
// Quit rely on, drawn and shown.
ORVA_STANDIN void LoadBInterface(int16_t full)
{
    if (full) {
        makeOffscreen(hORVAmemDC, ORVAmem, oldORVAmem, 629, 433);
        makeOffscreen(hCANVASmemDC, CANVASmem, oldCANVASmem, 368, 347);
        for (int i = 0; i < 4; ++i)
            makeOffscreen(hBPLmemDC[i], BPLmem[i], oldBPLmem[i], 196, 372);
        HFONT previous = SelectObject(hORVADC, ORVAfont);
        if (oldORVAfont == nullptr)
            oldORVAfont = previous;
    }
    DrawWindowZones(hORVAmemDC);
    BitBlt(hORVADC, 0, 0, 629, 433, hORVAmemDC, 0, 0, SRCCOPY);
}

ORVA_STANDIN void doBParameters(POINT, int*) {}
ORVA_STANDIN void doCParameters(POINT, int*) {}
ORVA_STANDIN void doPParameters(POINT, int*) {}
ORVA_STANDIN void doSlider(HWND, POINT, int*) {}
ORVA_STANDIN void doLevelGroup1B(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup1C(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup1P(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup2B(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup2C(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup2P(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup33(HDC, POINT, int*) {}
ORVA_STANDIN void doLevelGroup4(POINT, int*) {}
ORVA_STANDIN void doBroadleaves() {}
ORVA_STANDIN void doConifers() {}
ORVA_STANDIN void doPalms() {}

// ---- redraw entry and canvas tools ---------------------------------------------

// Menu Auto Scale as the menu alone sees it; the zoom module's own version
// also keeps the choice suspended while the view is zoomed.
ORVA_STANDIN void doAutoScale()
{
    AutoScale = AutoScale ? 0 : 1;
    CheckMenuItem(ORVAmenu, 403, MF_BYCOMMAND | (AutoScale ? MF_CHECKED : MF_UNCHECKED));
    oldAutoScale = AutoScale;
}

// No tree yet: a drawing is an empty canvas in the current background, in the
// canvas offscreen, the window offscreen and the window.
ORVA_STANDIN void activateDrawing(int ADraw)
{
    if (ADraw == 0 || hORVAmemDC == nullptr)
        return;
    HBRUSH background = ORVAbrush[TBackground == 1 ? 0 : 255];
    const int w = PaintZoneIn2.right - PaintZoneIn2.left;
    const int h = PaintZoneIn2.bottom - PaintZoneIn2.top;
    RECT canvas = {0, 0, w, h};
    FillRect(hCANVASmemDC, &canvas, background);
    BitBlt(hORVAmemDC, PaintZoneIn2.left, PaintZoneIn2.top, w, h, hCANVASmemDC, 0, 0, SRCCOPY);
    BitBlt(hORVADC, PaintZoneIn2.left, PaintZoneIn2.top, w, h, hORVAmemDC, PaintZoneIn2.left,
           PaintZoneIn2.top, SRCCOPY);
}

ORVA_STANDIN void doDraw(HDC, POINT, int*) {}
ORVA_STANDIN void DoViewPoint(POINT) {}
ORVA_STANDIN void DoZoom(POINT) {}
ORVA_STANDIN void DoTranslate(POINT) {}
ORVA_STANDIN void DoSaw(POINT) {}

// ---- files and export ------------------------------------------------------------

ORVA_STANDIN void doLoadORVAparameters() {}
ORVA_STANDIN void doSaveORVAparameters() {}
ORVA_STANDIN void doSaveImageAsBMP() {}
ORVA_STANDIN void doSaveAsDXF() {}
ORVA_STANDIN void DoSaveModelPart(HWND, POINT) {}

ORVA_STANDIN void aSaveModelPart()
{
    SaveModelPart = SaveModelPart ? 0 : 1;
    CheckMenuItem(ORVAmenu, 105, MF_BYCOMMAND | (SaveModelPart ? MF_CHECKED : MF_UNCHECKED));
}

// flags 0 enables, 3 greys the five top-level menus.
ORVA_STANDIN void disableDXFDLGMenus(int16_t flags)
{
    for (UINT pos = 0; pos < 5; ++pos)
        EnableMenuItem(ORVAmenu, pos, MF_BYPOSITION | UINT(flags));
    DrawMenuBar(ORVAwnd);
}

// ---- dialog toolkit ----------------------------------------------------------------

namespace {

void paintFrom(HWND hWnd, HDC memDC)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    if (memDC != nullptr)
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, memDC, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    EndPaint(hWnd, &ps);
}

}  // namespace

ORVA_STANDIN LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        doDIALOG(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_PAINT:
        paintFrom(hWnd, nullptr);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

ORVA_STANDIN LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        if (SPLASHactive == 2)
            closeSplash();
        else
            doDIALOG(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_PAINT:
        paintFrom(hWnd, hDLGmemDC2);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

ORVA_STANDIN void doDIALOG(POINT) {}
