// The window procedures of both dialog slots and the routing of a click to
// what the clicked window shows: the DXF dialog (first slot) or its
// sub-dialogs and the saving-error prompt (second slot), else the open
// editor of the current kind. While the prompt is open it is modal: a click
// in any other window beeps. After a click routed to an editor the crown
// envelope is stale; a change also makes the DXF counts stale and redraws.
#include "dialogs/EditorWindow.h"

#include "core/AboutORVA1.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Redraw1.h"
#include "editors/EditorDispatch.h"

namespace {

POINT clickPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// WM_PAINT only copies the invalid part of the offscreen; nothing is drawn.
void paintFrom(HWND hWnd, HDC memDC)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    const RECT& r = ps.rcPaint;
    if (memDC != nullptr)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memDC, r.left, r.top, SRCCOPY);
    EndPaint(hWnd, &ps);
}

void routeToEditor(POINT pnt)
{
    int changed = 0;
    switch (TreeType) {
    case 1: doBDialog(pnt, &changed); break;
    case 2: doCDialog(pnt, &changed); break;
    case 3: doPDialog(pnt, &changed); break;
    default: break;
    }
    EnvelopeOK = 0;
    if (changed == 1) {
        CountOK = 0;
        if (DLGactive != 0)
            activateDrawing(AutoDraw);
    }
}

}  // namespace

void doDIALOGin(HWND hWnd, POINT pnt)
{
    const bool second = hWnd != nullptr && hWnd == DLGwnd2;
    if (SaveMsgActive != 0) {
        if (second)
            doPrompt(pnt);
        else
            MessageBeep(0);
        return;
    }
    if (DXFDLGactive != 0) {
        doDXFdialog(pnt);
        return;
    }
    if (!second && DLGactive != 0)
        routeToEditor(pnt);
}

void doDIALOG(POINT pnt) { doDIALOGin(DLGwnd, pnt); }

LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        doDIALOGin(hWnd, clickPoint(lParam));
        return 0;
    case WM_PAINT:
        paintFrom(hWnd, hDLGmemDC);
        // A sub-dialog lying over the DXF dialog is painted again after it.
        if ((DXFDLGunitsA != 0 || DXFDLGblocksA != 0) && hDLGDC2 != nullptr && hDLGmemDC2 != nullptr)
            BitBlt(hDLGDC2, 0, 0, DLGwndR2.right, DLGwndR2.bottom, hDLGmemDC2, 0, 0, SRCCOPY);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        if (SPLASHactive == 2)
            closeSplash();
        else
            doDIALOGin(hWnd, clickPoint(lParam));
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
