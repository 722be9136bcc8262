// Model-part mode: the menu toggle, the rubber band on the canvas and the
// model window it gives.
#include "files/ModelPart.h"

#include <algorithm>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "files/DxfExportDialog.h"
#include "files/Files.h"

namespace {

// Turns a mouse drag on the canvas into the CanvasW window and then starts the DXF export for it.
// DoSaveModelPart runs its own message loop from the press to the release, drawing the band
// straight onto the window, and hands the two corner pixels to getCanvasWDXF. That call refreshes
// TreeP, projects it through TM and converts the pixels to metres, so CanvasW is set before
// doSaveAsDXF2 runs.
void bandRect(HDC dc, POINT a, POINT b)
{
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, a.x, b.y);
    LineTo(dc, b.x, b.y);
    LineTo(dc, b.x, a.y);
    LineTo(dc, a.x, a.y);
}

}  // namespace

void aSaveModelPart()
{
    SaveModelPart = SaveModelPart ? 0 : 1;
    if (ORVAmenu != nullptr)
        CheckMenuItem(ORVAmenu, 105, MF_BYCOMMAND | (SaveModelPart ? MF_CHECKED : MF_UNCHECKED));
}

void getTreeAnchor()
{
    TreeP = point4{0.0, 0.0, 0.0, 1.0};
    // Step 0 already subtracts ZoomTrail[0]; the second bound keeps the index within the seven
    // trail points.
    for (int i = 0; i <= ZoomFactor && i < 7; ++i) {
        TreeP.x -= ZoomTrail[i].x;
        TreeP.y -= ZoomTrail[i].y;
        TreeP.z -= ZoomTrail[i].z;
    }
    TreeP.h = 1.0;
}

void getCanvasWDXF(int x1, int y1, int x2, int y2)
{
    getTreeAnchor();
    point4 T;
    Pproduct(TreeP, &T, TM);
    const double S = ScaleFactor;
    // Inverse of the drawing transform. With no anchor offset, S = 10 and T = 0, pixel (127, 275)
    // gives (127 - 27) / 10 = 10 and -(275 - 375) / 10 = 10; the minus sign turns downward pixels
    // into upward metres.
    auto mx = [&](int x) { return (x - 27 - ActiveAnchorOffset.x) / S - T.x; };
    auto my = [&](int y) { return -(y - 375 + ActiveAnchorOffset.y) / S - T.y; };
    const double ax = mx(x1), bx = mx(x2), ay = my(y1), by = my(y2);
    CanvasW.left = std::min(ax, bx);
    CanvasW.right = std::max(ax, bx);
    CanvasW.top = std::min(ay, by);
    CanvasW.bottom = std::max(ay, by);
}

POINT clampToCanvas(POINT p)
{
    const RECT& c = PaintZoneIn2;
    p.x = std::max<LONG>(c.left, std::min<LONG>(p.x, c.right - 1));
    p.y = std::max<LONG>(c.top, std::min<LONG>(p.y, c.bottom - 1));
    return p;
}

void DoSaveModelPart(HWND hWnd, POINT pnt)
{
    if (!PtInRect(&PaintZoneIn2, pnt))
        return;
    HDC dc = GetDC(hWnd);
    // R2_NOT inverts the pixels, so drawing the same band a second time restores what was under
    // it.
    SetROP2(dc, R2_NOT);
    const POINT first = pnt;
    POINT corner = pnt;
    MSG m;
    // The band follows the mouse until the left button comes up.
    while (GetMessage(&m, hWnd, WM_MOUSEFIRST, WM_MOUSELAST)) {
        const POINT at = clampToCanvas(POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        if (at.x != corner.x || at.y != corner.y) {
            // Erases the previous band. While the corner still equals the first point no band is
            // on screen, so there is nothing to undo.
            if (corner.x != first.x || corner.y != first.y)
                bandRect(dc, first, corner);
            corner = at;
            bandRect(dc, first, corner);
        }
        if (m.message == WM_LBUTTONUP)
            break;
    }
    SetROP2(dc, R2_COPYPEN);
    const RECT& c = PaintZoneIn2;
    // Copies the canvas back from the memory DC, which removes the last band still drawn on the
    // window.
    if (hORVAmemDC != nullptr)
        BitBlt(dc, c.left, c.top, c.right - c.left, c.bottom - c.top, hORVAmemDC, c.left, c.top, SRCCOPY);
    ReleaseDC(hWnd, dc);
    getCanvasWDXF(first.x, first.y, corner.x, corner.y);
    CountOK = 0;
    doSaveAsDXF2();
}
