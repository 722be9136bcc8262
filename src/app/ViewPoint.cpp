// View point: builds the view matrix and its inverse from the two angles,
// keeps the tree anchor height tied to the elevation, and holds the proxy box
// data; below them, the interactive drag. The window zones and the text
// boxes it draws into belong to the shell.
#include "app/ViewPoint.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "app/DefaultSets.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ValueBoxes.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/CanvasGeometry.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "base/WalkStart.h"
#include "dialogs/Dialogs.h"
#include "files/Files.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"

void stepAzimuth(int32_t mouseX, int32_t oldX)
{
    Azimuth = A0360(int32_t(Azimuth) + (mouseX - oldX));
}

void stepElevation(int32_t mouseY, int32_t oldY)
{
    // Moving the mouse down raises the eye; seen from above the tree's base
    // climbs toward the canvas middle.
    int32_t e = int32_t(Elevation) + (mouseY - oldY);
    if (e > 90)
        e = 90;
    if (e < -90)
        e = -90;
    Elevation = int16_t(e);
    AnchorOffset.y = roundT16(yVal(&AnchorOffsetC, std::abs(int(Elevation))));
}

void initVPcube()
{
    static const double corner[8][3] = {
        {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0},
        {-50, -50, 200}, {50, -50, 200}, {50, 50, 200}, {-50, 50, 200}};
    static const int16_t faces[6][4] = {
        {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
    static const int16_t facesAt[8][3] = {
        {0, 3, 4}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 3, 5}, {0, 1, 5}, {1, 2, 5}, {2, 3, 5}};
    for (int i = 0; i < 8; ++i) {
        VPcube[i] = point4{corner[i][0], corner[i][1], corner[i][2], 1.0};
        for (int k = 0; k < 3; ++k)
            VPcubePTSinPLYS[i][k] = facesAt[i][k];
    }
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k)
            VPcubePLYS[f][k] = faces[f][k];
}

int nearestVPcorner()
{
    int nearest = 0;
    for (int i = 0; i < 8; ++i) {
        Pproduct(VPcube[i], &VPcubePrj[i], TM);
        if (VPcubePrj[i].z < VPcubePrj[nearest].z)
            nearest = i;
    }
    return nearest;
}

// The view-point drag: turns azimuth or elevation one degree per pixel (the
// first decided move locks the angle; Ctrl frees both), shows the A and E
// boxes live, and draws the proxy box over the last picture, or redraws the
// tree at every step with Continuous Update. Start-up of the view state too.


void initVPparameters()
{
    Azimuth = 0;
    Elevation = 0;
    SetRect(&VPAButton, 295, 5, 308, 22);
    SetRect(&VPEButton, 350, 5, 363, 22);
    initBDisplayTB2(&VPATextBox, 310, 5, 344, 22, 24);
    initBDisplayTB2(&VPETextBox, 365, 5, 399, 22, 24);
    eyeP = point4{0, -1, 0, 1};
    ContUpdate = 0;
    InContUpdate = 0;
    AnchorOffset = ActiveAnchorOffset = LPoint32{185, 5};
    ActiveAnchorOffsetB = ActiveAnchorOffsetC = ActiveAnchorOffsetP = LPoint32{185, 5};
    ZoomAnchorOffset = LPoint32{185, 175};
    AnchorOffsetC = clVal(0, 5, 90, 175);
    initMinMaxScale();
    AutoScale = oldAutoScale = 1;
    getCanvasW();
}

void initViewPoint()
{
    initVPparameters();
    initVPcube();
    getVPmatrix(Azimuth, Elevation);
    getVPmatrixR(Azimuth, Elevation);
}

static void showAngle(const ThreeRects& box, int16_t value, int16_t wB)
{
    char text[8];
    std::snprintf(text, sizeof text, "%d", int(value));
    showBoxText(hORVAmemDC, &box.tR, text, DT_RIGHT, wB);
}

void updateAzimuth(POINT p, int16_t oldX, int16_t wB)
{
    stepAzimuth(p.x, oldX);
    showAngle(VPATextBox, Azimuth, wB);
}

void updateElevation(POINT p, int16_t oldY, int16_t wB)
{
    stepElevation(p.y, oldY);
    showAngle(VPETextBox, Elevation, wB);
}

void UpdateView()
{
    getVPmatrix(Azimuth, Elevation);
    if (ContUpdate) {
        ActiveAnchorOffset = (ZoomFactor == 0) ? AnchorOffset : ZoomAnchorOffset;
        getCanvasW();
        InContUpdate = 1;
        activateDrawing(1);   // drawn offscreen, copied to the window, never interrupted
        InContUpdate = 0;
        return;
    }
    // The three faces meeting in the nearest corner are exactly the visible
    // ones, so their outlines need no hidden-edge removal. The box has a fixed
    // pixel size and stands on the unzoomed anchor.
    const int nearest = nearestVPcorner();
    const LRect32 c = canvasRect();
    const int w = c.right - c.left, h = c.bottom - c.top;
    BitBlt(hCANVASmemDC, 0, 0, w, h, hORVAmemDC, c.left, c.top, SRCCOPY);
    SelectObject(hCANVASmemDC, TBackground == 1 ? ORVApens[255] : ORVApens[0]);
    for (int k = 0; k < 3; ++k) {
        const int16_t* face = VPcubePLYS[VPcubePTSinPLYS[nearest][k]];
        for (int i = 0; i <= 4; ++i) {
            const point4& q = VPcubePrj[face[i & 3]];
            const int x = transXc(q.x), y = transYc(q.y);   // canvas pixels
            if (i == 0)
                MoveToEx(hCANVASmemDC, x, y, nullptr);
            else
                LineTo(hCANVASmemDC, x, y);
        }
    }
    BitBlt(hORVADC, c.left, c.top, w, h, hCANVASmemDC, 0, 0, SRCCOPY);
}

static bool ctrlHeld()
{
    return ((uint16_t(GetAsyncKeyState(VK_CONTROL)) >> 8) & 0xFF) != 0;
}

static void setDragCursor(HCURSOR c)
{
    cursAEcur = c;
    SetCursor(cursAEcur);
}

// Applies one tracked step by the drag's direction lock (0 undecided,
// 1 azimuth, 2 elevation). Ctrl moves both angles and decides nothing.
static void applyDragStep(int* direction, POINT m, int32_t ox, int32_t oy)
{
    if (ctrlHeld()) {
        setDragCursor(cursAE);
        updateAzimuth(m, int16_t(ox), 255);
        updateElevation(m, int16_t(oy), 255);
        return;
    }
    if (*direction == 0)
        *direction = (std::abs(m.x - ox) > std::abs(m.y - oy)) ? 1 : 2;   // ties: elevation
    if (*direction == 1) {
        setDragCursor(m.x - ox >= 0 ? cursAR : cursAL);
        updateAzimuth(m, int16_t(ox), 255);
    } else {
        setDragCursor(m.y - oy >= 0 ? cursED : cursEU);
        updateElevation(m, int16_t(oy), 255);
    }
}

void DoViewPoint(POINT pnt)
{
    if (!inCanvas(pnt.x, pnt.y))
        return;
    SetBkColor(hORVAmemDC, PALETTEINDEX(255));
    SetTextColor(hORVAmemDC, PALETTEINDEX(13));
    RECT drawR = kDrawButtonR;
    if (ContUpdate) {
        setBtnValue(hORVADC, hORVAmemDC, &drawR, "DrawN");
    } else {
        getEyeP();
        UpdateView();
    }
    setDragCursor(cursAE);

    CanvasTrack t;
    t.tx = pnt.x;
    t.ty = pnt.y;
    int direction = 0;
    MSG m;
    GetMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST);
    Sleep(12);
    while (m.message != WM_LBUTTONUP) {
        const int32_t ox = t.tx, oy = t.ty;
        const int wasLegal = t.legal;
        const POINT mp = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        const TrackPlace place = trackCanvasPoint(&t, mp.x, mp.y);
        if (place == TrackPlace::Returned)
            SetCursor(cursAEcur);
        else if (place == TrackPlace::Outside)
            SetCursor(ORVAcrs);
        // The change is the mouse's own point less the previous tracked one:
        // the first message outside still applies its full movement.
        if ((t.tx != ox || t.ty != oy) && (wasLegal || t.legal)) {
            applyDragStep(&direction, mp, ox, oy);
            getEyeP();
            UpdateView();
        }
        // Re-examining the last message would change nothing: block instead.
        GetMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST);
    }

    if (!ContUpdate) {
        ActiveAnchorOffset = (ZoomFactor == 0) ? AnchorOffset : ZoomAnchorOffset;
        getCanvasW();
        activateDrawing(1);
    } else {
        setBtnValue(hORVADC, hORVAmemDC, &drawR, "DrawP");
    }
    getVPmatrixR(Azimuth, Elevation);
    setDragCursor(cursAE);
}
