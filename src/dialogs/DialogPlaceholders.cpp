// Placeholders of the dialog toolkit until it is built: the window procedures
// route clicks to doDIALOG (which does nothing yet) and repaint from their
// offscreen. The real definitions replace this file (defining them while it
// remains is a link error).
#include "dialogs/Dialogs.h"

#include "base/MainWindowState.h"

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

LRESULT childProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, HDC memDC)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        doDIALOG(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_PAINT:
        paintFrom(hWnd, memDC);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void initIFGlobals() {}
void doDIALOG(POINT) {}

LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return childProc(hWnd, message, wParam, lParam, nullptr);
}

LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return childProc(hWnd, message, wParam, lParam, hDLGmemDC2);
}
