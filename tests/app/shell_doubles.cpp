// Doubles of what the shell calls in the rest of the program, for the shell's
// own test: the start-up steps of other parts do nothing; the window
// offscreens, Auto Scale, the model-part toggle and the menu greying do the
// least the shell's behaviour needs to be seen.
#include "app/DefaultSets.h"
#include "app/DialogRouting.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "files/Files.h"

void initBTree() {}
void initCTree() {}
void initPTree() {}
void initHeightSpread() {}
void initViewPoint() {}
void initZoom() {}
void initTranslate() {}
void initSaw() {}
void initBInterface() {}
void initCInterface() {}
void initPInterface() {}
void initDrawClipRegion() {}
void setBtnValue(HDC, HDC, RECT*, const char*) {}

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
void LoadBInterface(int16_t full)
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

// Menu Auto Scale as the menu alone sees it.
void doAutoScale()
{
    AutoScale = AutoScale ? 0 : 1;
    CheckMenuItem(ORVAmenu, 403, MF_BYCOMMAND | (AutoScale ? MF_CHECKED : MF_UNCHECKED));
    oldAutoScale = AutoScale;
}

void aSaveModelPart()
{
    SaveModelPart = SaveModelPart ? 0 : 1;
    CheckMenuItem(ORVAmenu, 105, MF_BYCOMMAND | (SaveModelPart ? MF_CHECKED : MF_UNCHECKED));
}

void disableDXFDLGMenus(int16_t flags)
{
    for (UINT pos = 0; pos < 5; ++pos)
        EnableMenuItem(ORVAmenu, pos, MF_BYPOSITION | UINT(flags));
    DrawMenuBar(ORVAwnd);
}

// The dialog windows only repaint from their offscreens: the routing of
// their clicks has its own tests (tests/editors).
namespace {

LRESULT paintOnly(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, HDC memDC)
{
    if (message != WM_PAINT)
        return DefWindowProc(hWnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    const RECT& r = ps.rcPaint;
    if (memDC != nullptr)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memDC, r.left, r.top, SRCCOPY);
    EndPaint(hWnd, &ps);
    return 0;
}

}  // namespace

LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return paintOnly(hWnd, message, wParam, lParam, nullptr);
}

LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return paintOnly(hWnd, message, wParam, lParam, hDLGmemDC2);
}

void clickButtonOfKey(const MSG&) {}
