// The main window's fixed layout: its zones, the background drawn into the
// window offscreen, a bitmap resource into a rectangle, an object's offscreen
// into the window, the part of the model the canvas shows, and the router
// that offers a left click to each zone in a fixed order. The zones' own
// hit tests and actions belong to the panel, redraw and tool modules.
#include "app/WindowZones.h"

#include <initializer_list>

#include "app/Splash.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/MainWindow.h"
#include "app/DefaultSets.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/Zoom.h"
#include "dialogs/Dialogs.h"
#include "files/Files.h"
#include "machinery/DxfPasses.h"
#include "machinery/Palette.h"

void initWindowZones()
{
    SetRect(&ParameterZoneOut, 0, 0, 629, 433);
    SetRect(&ParameterZoneIn, 3, 3, 626, 430);
    SetRect(&PaintZoneOut, 23, 23, 401, 380);
    SetRect(&PaintZoneIn1, 27, 27, 397, 376);
    SetRect(&PaintZoneIn2, 28, 28, 396, 375);
    SetRect(&ScreenZone, 0, 0, 629, 433);
    SetRect(&MaxParameterZone, 427, 5, 623, 377);
    SetRect(&MaxParameterZoneOff, 0, 0, 196, 372);
    offsetLevel1X = 427;
    offsetLevel1Y = 5;
    ScreenL = double(PaintZoneIn2.right - PaintZoneIn2.left) - 30.0;
    ScreenH = double(PaintZoneIn2.bottom - PaintZoneIn2.top) - 30.0;
}

namespace {

// A polyline in one pen; like every line here it leaves out its last point.
void penPath(HDC hDC, int pen, std::initializer_list<POINT> pts)
{
    SelectObject(hDC, ORVApens[pen]);
    const POINT* p = pts.begin();
    MoveToEx(hDC, p->x, p->y, nullptr);
    for (++p; p != pts.end(); ++p)
        LineTo(hDC, p->x, p->y);
}

}  // namespace

void DrawWindowZones(HDC hDC)
{
    const RECT& o = ParameterZoneOut;
    FrameRect(hDC, &o, ORVAbrush[255]);
    // raised outer frame: light on the left and top, dark on the right and bottom
    for (int i = 0; i < 2; ++i)
        penPath(hDC, 3, {{o.left + i + 1, o.bottom - i - 2}, {o.left + i + 1, o.top + i + 1},
                         {o.right - i - 2, o.top + i + 1}});
    penPath(hDC, 4, {{o.right - 2, o.top + 1}, {o.right - 2, o.bottom - 2}, {o.left, o.bottom - 2}});
    penPath(hDC, 4, {{o.right - 3, o.top + 2}, {o.right - 3, o.bottom - 3}, {o.left + 1, o.bottom - 3}});
    FillRect(hDC, &ParameterZoneIn, ORVAbrush[2]);

    // vertical groove between the canvas side and the panel
    const int T = ParameterZoneIn.top, B = ParameterZoneIn.bottom;
    penPath(hDC, 3, {{425, T}, {425, B - 1}, {424, B - 1}, {424, T - 1}});
    penPath(hDC, 255, {{423, T}, {423, B}});
    penPath(hDC, 4, {{422, B - 1}, {422, T}, {421, T}, {421, B}});
    // horizontal groove under the panel
    penPath(hDC, 3, {{426, 380}, {ParameterZoneIn.right, 380}});
    penPath(hDC, 255, {{426, 379}, {ParameterZoneIn.right, 379}});
    penPath(hDC, 4, {{426, 378}, {ParameterZoneIn.right, 378}});

    // sunken canvas bevel: dark on the left and top, light on the right and bottom
    const RECT& c = PaintZoneOut;
    for (int i = 0; i < 3; ++i)
        penPath(hDC, 4, {{c.left + i + 1, c.bottom - i - 2}, {c.left + i + 1, c.top + i + 1},
                         {c.right - i - 1, c.top + i + 1}});
    for (int i = 0; i < 3; ++i)
        penPath(hDC, 3, {{c.right - i - 2, c.top + i + 2}, {c.right - i - 2, c.bottom - i - 2},
                         {c.left + i + 1, c.bottom - i - 2}});
    FrameRect(hDC, &PaintZoneIn1, ORVAbrush[255]);
    FillRect(hDC, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
}

void updatePObjectMem(HDC memDC, const RECT* BBox, const RECT* BBoxOff)
{
    int w = BBoxOff->right - BBoxOff->left;
    int h = BBoxOff->bottom - BBoxOff->top;
    BitBlt(hORVAmemDC, BBox->left, BBox->top, w, h, memDC, BBoxOff->left, BBoxOff->top, SRCCOPY);
    BitBlt(hORVADC, BBox->left, BBox->top, w, h, hORVAmemDC, BBox->left, BBox->top, SRCCOPY);
}

