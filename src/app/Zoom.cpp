// Zoom and translate: zoom doubles the scale about a clicked point up to six
// steps, remembering each centre in the zoom trail so Ctrl-clicks walk back;
// translate drags the zoomed picture's anchor. Auto Scale is suspended while
// zoom is in play. Redraws go through activateDrawing; the visible model
// window (getCanvasW) and the cursors belong to the shell.
#include "app/Zoom.h"

#include <cmath>
#include <cstdio>

#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/CanvasGeometry.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "app/ValueBoxes.h"
#include "base/AppGlobals2.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/DefaultSets.h"
#include "files/Files.h"
#include "dialogs/Dialogs.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"

static bool ctrlHeld()
{
    return ((uint16_t(GetAsyncKeyState(VK_CONTROL)) >> 8) & 0xFF) != 0;
}

void initZoom()
{
    ZoomActive = 0;
    ZoomFactor = ZoomFactorB = ZoomFactorC = ZoomFactorP = 0;
    for (int k = 0; k < 7; ++k)
        ZoomTrail[k] = ZoomTrailB[k] = ZoomTrailC[k] = ZoomTrailP[k] = point4{0, 0, 0, 1};
    initBDisplayTB2(&ZoomV, 304, 389, 324, 406, -1);
}

void initTranslate()
{
    TranslateActive = 0;
    ignoreTranslate = 1;
}

void initHeightSpread()
{
    TreeH = 0;
    TreeS = 0;
    initBDisplayTB2(&HTextBox, 39, 5, 85, 22, 32);
    initBDisplayTB2(&STextBox, 106, 5, 152, 22, 32);
    SetRect(&HButton, 24, 5, 37, 22);
    SetRect(&SButton, 91, 5, 104, 22);
}

void initDrawClipRegion()
{
    const LRect32 c = canvasRect();
    clipDrawR = CreateRectRgn(c.left, c.top, c.right, c.bottom);
}

void UpdateZoom()
{
    if (ActiveLevel4 != 0) {
        ZoomActive = 0;
        if (ZoomFactor == 0)
            AutoScale = oldAutoScale;
        return;
    }
    // The check mark keeps showing the user's choice.
    ZoomActive = 1;
    TranslateActive = 0;
    SawActive = 0;
    AutoScale = 0;
}

void UpdateTranslate()
{
    if (ActiveLevel4 != 1) {
        TranslateActive = 0;
        if (!ZoomActive && ZoomFactor <= 0)
            AutoScale = oldAutoScale;
        return;
    }
    TranslateActive = 1;
    ZoomActive = 0;
    SawActive = 0;
}

void doAutoScale()
{
    oldAutoScale = oldAutoScale ? 0 : 1;
    CheckMenuItem(ORVAmenu, 403, oldAutoScale ? MF_CHECKED : MF_UNCHECKED);
    // While the zoom tool is chosen or the view is zoomed the fitted scale
    // would throw the zoom away: the choice takes effect when zoom ends.
    if (ZoomActive == 0 && ZoomFactor == 0)
        AutoScale = oldAutoScale;
}

void getZoomTrail(POINT pnt)
{
    const double S = ScaleFactor;
    const double x = (pnt.x - 27 - ActiveAnchorOffset.x) / S;
    const double y = (375 - pnt.y - ActiveAnchorOffset.y) / S;
    Pproduct(point4{x, y, 0, 1}, &ZoomTrail[ZoomFactor], TMr);
}

void updateZoomTextBox()
{
    char text[8];
    std::snprintf(text, sizeof text, "%d", int(roundT16(std::pow(2.0, ZoomFactor))));
    showBoxText(hORVAmemDC, &ZoomV.tR, text, DT_CENTER, 255);
}

void DoZoom(POINT pnt)
{
    SetBkColor(hORVAmemDC, PALETTEINDEX(255));
    SetTextColor(hORVAmemDC, PALETTEINDEX(13));
    if (!inCanvas(pnt.x, pnt.y))
        return;
    // The zoom acts at the release but on the point where the button went down.
    MSG m;
    GetMessage(&m, ORVAwnd, WM_LBUTTONUP, WM_LBUTTONUP);
    if (ctrlHeld()) {
        if (ZoomFactor > 0) {
            ZoomFactor -= 1;
            ScaleFactor /= 2;
        }
    } else if (ZoomFactor < 6) {
        ZoomFactor += 1;
        getZoomTrail(pnt);   // measured with the previous step's scale and anchor
        ScaleFactor *= 2;
        if (ZoomFactor == 6)
            SetCursor(CZoom[CZoomActive & 1]);
    }
    updateZoomTextBox();
    // Every zoom click drops a translation made before it.
    if (ZoomFactor > 0) {
        ActiveAnchorOffset = ZoomAnchorOffset;
        ignoreTranslate = 0;
    } else {
        ActiveAnchorOffset = AnchorOffset;
        ignoreTranslate = 1;
    }
    getCanvasW();
    activateDrawing(1);
}

void UpdateViewT(POINT P1, int16_t newX, int16_t newY)
{
    if (ContUpdate) {
        getCanvasW();
        InContUpdate = 1;
        activateDrawing(1);
        InContUpdate = 0;
        return;
    }
    // The picture moves only at the release; meanwhile a line over the last
    // complete picture shows the displacement.
    const LRect32 c = canvasRect();
    const int w = c.right - c.left, h = c.bottom - c.top;
    BitBlt(hCANVASmemDC, 0, 0, w, h, hORVAmemDC, c.left, c.top, SRCCOPY);
    SelectObject(hCANVASmemDC, TBackground == 1 ? ORVApens[255] : ORVApens[0]);
    MoveToEx(hCANVASmemDC, P1.x - c.left, P1.y - c.top, nullptr);
    LineTo(hCANVASmemDC, newX - c.left, newY - c.top);
    BitBlt(hORVADC, c.left, c.top, w, h, hCANVASmemDC, 0, 0, SRCCOPY);
}

void DoTranslate(POINT pnt)
{
    if (ignoreTranslate == 1 || !inCanvas(pnt.x, pnt.y))
        return;
    const POINT P1 = pnt;
    RECT drawR = kDrawButtonR;
    if (!ContUpdate)
        UpdateViewT(P1, int16_t(P1.x), int16_t(P1.y));
    else
        setBtnValue(hORVADC, hORVAmemDC, &drawR, "DrawN");
    CCTranslate = CTranslate;
    SetCursor(CCTranslate);

    CanvasTrack t;
    t.tx = pnt.x;
    t.ty = pnt.y;
    MSG m;
    GetMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST);
    while (m.message != WM_LBUTTONUP) {
        const int32_t ox = t.tx, oy = t.ty;
        const int wasLegal = t.legal;
        const TrackPlace place = trackCanvasPoint(&t, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
        if (place == TrackPlace::Returned)
            SetCursor(CCTranslate);
        else if (place == TrackPlace::Outside)
            SetCursor(ORVAcrs);
        if ((t.tx != ox || t.ty != oy) && (wasLegal || t.legal)) {
            // The anchor is measured upward: the picture follows the mouse.
            ActiveAnchorOffset.x += t.tx - ox;
            ActiveAnchorOffset.y += oy - t.ty;
            UpdateViewT(P1, int16_t(t.tx), int16_t(t.ty));
        }
        // Waiting for the next message changes nothing that re-examining the
        // last one would; block instead of spinning.
        GetMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST);
    }
    CCTranslate = CTranslateA;
    SetCursor(CCTranslate);
    if (ContUpdate) {
        setBtnValue(hORVADC, hORVAmemDC, &drawR, "DrawP");
        return;
    }
    getCanvasW();
    activateDrawing(1);
}
