// The main window's fixed layout: its zones, the background drawn into the
// window offscreen, a bitmap resource into a rectangle, an object's offscreen
// into the window, the part of the model the canvas shows, and the router
// that offers a left click to each zone in a fixed order. The zones' own
// hit tests and actions belong to the panel, redraw and tool modules.
#include "core/Interface1.h"

#include <initializer_list>

#include "core/AboutORVA1.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Orva.h"
#include "core/ShellSeams.h"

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

void LoadPicture(HINSTANCE hInstance, HDC hDC, const char* name, const RECT* box)
{
    HBITMAP picture = LoadBitmap(hInstance, name);
    if (picture == nullptr)
        return;   // a missing picture leaves its rectangle as it was
    HDC memDC = CreateCompatibleDC(hDC);
    SelectPalette(memDC, hPalette, FALSE);
    RealizePalette(memDC);
    HGDIOBJ old = SelectObject(memDC, picture);
    BitBlt(hDC, box->left, box->top, box->right - box->left, box->bottom - box->top, memDC, 0, 0,
           SRCCOPY);
    SelectObject(memDC, old);
    DeleteObject(picture);
    DeleteDC(memDC);
}

void updatePObjectMem(HDC memDC, const RECT* BBox, const RECT* BBoxOff)
{
    int w = BBoxOff->right - BBoxOff->left;
    int h = BBoxOff->bottom - BBoxOff->top;
    BitBlt(hORVAmemDC, BBox->left, BBox->top, w, h, memDC, BBoxOff->left, BBoxOff->top, SRCCOPY);
    BitBlt(hORVADC, BBox->left, BBox->top, w, h, hORVAmemDC, BBox->left, BBox->top, SRCCOPY);
}

void getCanvasW()
{
    // Inverse of the screen transform x_win = S x + 27 + AAO.x,
    // y_win = 375 - S y - AAO.y, widened by 10 pixels at each side and 20
    // above the top edge.
    const double S = ScaleFactor;
    const double L = (ScreenL + 50.0) / S;
    const double H = (ScreenH + 50.0) / S;
    const double centre = double(AnchorOffset.x - ActiveAnchorOffset.x) / S;
    CanvasW.top = -double(ActiveAnchorOffset.y) / S;
    CanvasW.left = centre - L / 2.0;
    CanvasW.right = centre + L / 2.0;
    CanvasW.bottom = CanvasW.top + H;
}

// ---- click routing ----------------------------------------------------------

void doParameters(POINT pnt, int* found)
{
    switch (TreeType) {
    case 1: doBParameters(pnt, found); break;
    case 2: doCParameters(pnt, found); break;
    case 3: doPParameters(pnt, found); break;
    default: break;
    }
}

void doLevelGroup1(POINT pnt, int* found)
{
    switch (TreeType) {
    case 1: doLevelGroup1B(hORVADC, pnt, found); break;
    case 2: doLevelGroup1C(hORVADC, pnt, found); break;
    case 3: doLevelGroup1P(hORVADC, pnt, found); break;
    default: break;
    }
}

void doLevelGroup2(POINT pnt, int* found)
{
    switch (TreeType) {
    case 1: doLevelGroup2B(hORVADC, pnt, found); break;
    case 2: doLevelGroup2C(hORVADC, pnt, found); break;
    case 3: doLevelGroup2P(hORVADC, pnt, found); break;
    default: break;
    }
}

void doLevelGroup3(POINT pnt, int* found)
{
    if (TreeType >= 1 && TreeType <= 3)
        doLevelGroup33(hORVADC, pnt, found);
}

void doCanvas(POINT pnt)
{
    switch (ActiveLevel4) {
    case -1:
        if (SaveModelPart == 1)
            DoSaveModelPart(ORVAwnd, pnt);
        else
            DoViewPoint(pnt);
        break;
    case 0: DoZoom(pnt); break;
    case 1: DoTranslate(pnt); break;
    case 2: DoSaw(pnt); break;
    default: break;
    }
}

void doORVA(HWND hWnd, POINT pnt)
{
    if (SPLASHactive == 2)
        closeSplash();   // the click then goes on as if the About box had not been there
    if (DXFDLGactive || SaveMsgActive)
        return;
    int found = 0;
    doParameters(pnt, &found);
    if (!found)
        doSlider(hWnd, pnt, &found);
    if (!found)
        doLevelGroup1(pnt, &found);
    if (!found)
        doLevelGroup2(pnt, &found);
    if (!found)
        doLevelGroup3(pnt, &found);
    if (!found)
        doDraw(hORVADC, pnt, &found);
    if (!found)
        doLevelGroup4(pnt, &found);
    if (!found)
        doCanvas(pnt);
}
