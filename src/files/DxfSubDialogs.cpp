// The units and leaf-block windows over the DXF Model dialog.
#include "files/DxfSubDialogs.h"

#include <string>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/DrawingServices.h"
#include "dialogs/EditorWindow.h"
#include "files/DxfEstimate.h"
#include "files/DxfExportDialog.h"
#include "dialogs/ValueSlider.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfPlatePreview.h"

namespace {

// Runs the two small windows that open over the DXF Model dialog, one for the scene unit and one
// for leaf blocks, the latter in a narrow form or a wide one with plates. Both use the same window
// handle, memory DC and OK and Cancel rectangles, so only one can be open at a time. A window is
// created hidden, drawn into its memory bitmap, then shown while the dialog beneath is disabled;
// closing enables the dialog again. The unit reaches its live setting only on OK, while block
// settings pass through updateDXFblocks, which moves values between controls, live settings and
// committed copies.
std::string loadText(int id)
{
    char buf[128] = {};
    LoadString(hhInstance, UINT(id), buf, int(sizeof buf));
    return buf;
}

// The index is the unit's value, so the order must match dxfUnitBox and the values of DXFUnits.
const char* const* unitTexts()
{
    static const char* const kTexts[8] = {mmS, cmS, mS, kmS, inchS, feetS, yardS, mileS};
    return kTexts;
}

void drawBox(HDC dc, const RECT& r, bool on, bool grey = false)
{
    fillC(dc, r, 0);
    frameC(dc, r, 2);
    // A greyed box stays empty even when its value is on.
    if (on && !grey)
        drawCheckDot(dc, toCtl(r), true);
}

// Needs initDXFDialog2 first, since it draws into that memory DC and places everything by
// DLGwndR2. The two button rectangles are the ones the click handlers test.
void frameAndButtons(const char* title)
{
    HDC dc = hDLGmemDC2;
    getDLGback(dc, &DLGwndR2);
    getDLGtitle(dc, title, &DLGwndR2, 10);
    initDLGbutton(dc, 70, 30, &DLGcancel2, cancelS, &DLGwndR2);
    initDLGbutton(dc, 138, 30, &DLGok2, okS, &DLGwndR2);
}

// Comes last in each opening function, because the copy to the screen takes whatever the memory
// bitmap holds by then.
void showSubDialog()
{
    BringWindowToTop(DLGwnd2);
    ShowWindow(DLGwnd2, SW_SHOW);
    BitBlt(hDLGDC2, 0, 0, DLGwndR2.right, DLGwndR2.bottom, hDLGmemDC2, 0, 0, SRCCOPY);
    UpdateWindow(DLGwnd2);
    if (DLGwnd != nullptr) {
        UpdateWindow(DLGwnd);
        // This makes the small window modal over the dialog; closeDXFDialog2 undoes it.
        EnableWindow(DLGwnd, FALSE);
    }
}

// Callers treat false as a press that was not completed and leave the window open.
bool track(const RECT& r, const char* name)
{
    int released = 0;
    handleDLGbutton(DLGwnd2, hDLGDC2, hDLGmemDC2, &r, name, &released);
    return released == 1;
}

void refreshFigures()
{
    Diagnostics2();
    if (DXFDLGactive != 0 && hDLGmemDC != nullptr)
        DisplayALLPolygons(hDLGmemDC);
}

// Plates need at least one block, so the box and its text turn grey while the block count (ccv2)
// is 0. It is called again whenever the slider changes, as the count may have crossed that limit.
void drawPlatesBox(HDC dc)
{
    const bool grey = DXFbsS.ccv2 < 1;
    drawBox(dc, DXFpR, DXFpS == 1, grey);
    const RECT t = {DXFpR.right + 2, DXFpR.top + 1, DXFpR.right + 47, DXFpR.bottom};
    textC(dc, t, loadText(728).c_str(), grey ? 2 : 255, 3, DT_LEFT);
    showRect(dc, DXFpR);
    showRect(dc, t);
}

}  // namespace

void initDXFDialog2(int width, int height, int x, int y)
{
    SetRect(&DLGwndR2, 0, 0, width, height);
    // Created without WS_VISIBLE, so nothing appears until showSubDialog has a finished picture to
    // copy.
    DLGwnd2 = CreateWindow(szDlgName2, "DXF Sub", WS_CHILD, x, y, width, height, ORVAwnd, nullptr, hhInstance,
                           nullptr);
    StartDrawing(DLGwnd2, &hDLGDC2);
    // The bitmap is made from the window's DC because a new memory DC holds a monochrome bitmap,
    // and one made compatible with it would have no colours.
    DLGmem2 = CreateCompatibleBitmap(hDLGDC2, width, height);
    hDLGmemDC2 = CreateCompatibleDC(hDLGDC2);
    SelectPalette(hDLGmemDC2, hPalette, FALSE);
    RealizePalette(hDLGmemDC2);
    SelectObject(hDLGmemDC2, ORVAfont);
    oldDLGmem2 = SelectObject(hDLGmemDC2, DLGmem2);
}

// A null button is passed when one block window replaces the other, so the opening button keeps
// its pressed look.
void closeDXFDialog2(const RECT* button, const char* label)
{
    if (hDLGmemDC2 != nullptr) {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one kept by
        // initDXFDialog2 goes back first.
        SelectObject(hDLGmemDC2, oldDLGmem2);
        DeleteObject(DLGmem2);
        DeleteDC(hDLGmemDC2);
    }
    if (DLGwnd2 != nullptr) {
        ReleaseDC(DLGwnd2, hDLGDC2);
        DestroyWindow(DLGwnd2);
    }
    // Cleared handles let a second call skip the release, and showPreview tests hDLGmemDC2 before
    // drawing.
    DLGwnd2 = nullptr;
    hDLGDC2 = hDLGmemDC2 = nullptr;
    DLGmem2 = oldDLGmem2 = nullptr;
    if (hDLGmemDC != nullptr && button != nullptr) {
        updateDLGbutton(hDLGmemDC, button, 0, label, 0);
        showRect(hDLGmemDC, *button);
    }
    if (DLGwnd != nullptr)
        EnableWindow(DLGwnd, TRUE);
}

// ---- units

RECT dxfUnitBox(int16_t unit)
{
    // Unit 5, for example, is in the second column, row 1: x is 87 and y is 34 + 19 = 53, so the
    // box runs from (87, 53) to (100, 66).
    const int x = unit < 4 ? 18 : 87, y = 34 + 19 * (unit % 4);
    return RECT{x, y, x + 13, y + 13};
}

void initDXFunitsDLG(int width, int height, int x, int y)
{
    DXFDLGunitsA = 1;
    initDXFDialog2(width, height, x, y);
    frameAndButtons(loadText(724).c_str());
    HDC dc = hDLGmemDC2;
    // A stored unit outside 0 to 7 is shown as 2, so that one box is marked and dxfUnitBox gets a
    // valid index. DXFUnits itself keeps its value until OK.
    DXFunitsS = DXFUnits >= 0 && DXFUnits <= 7 ? DXFUnits : int16_t(2);
    for (int16_t u = 0; u < 8; ++u) {
        const RECT box = dxfUnitBox(u);
        drawBox(dc, box, u == DXFunitsS);
        textC(dc, RECT{box.right + 2, box.top, box.right + 32, box.top + 12}, unitTexts()[u], 255, 3, DT_LEFT);
    }
    showSubDialog();
}

void doDXFunitsDLG(POINT pnt)
{
    if (PtInRect(&DLGok2, pnt)) {
        if (!track(DLGok2, okS))
            return;
        closeDXFDialog2(&DLGunits, unitsS);
        DXFDLGunitsA = 0;
        // Set before the figures are recomputed. Cancel has nothing to restore, since the clicks
        // changed only DXFunitsS.
        DXFUnits = DXFunitsS;
        refreshFigures();
        return;
    }
    if (PtInRect(&DLGcancel2, pnt)) {
        if (!track(DLGcancel2, cancelS))
            return;
        closeDXFDialog2(&DLGunits, unitsS);
        DXFDLGunitsA = 0;
        return;
    }
    for (int16_t u = 0; u < 8; ++u) {
        const RECT box = dxfUnitBox(u);
        // A click on the marked unit is ignored, so one unit stays marked at all times.
        if (!PtInRect(&box, pnt) || u == DXFunitsS)
            continue;
        const RECT old = dxfUnitBox(DXFunitsS);
        drawCheckDot(hDLGmemDC2, toCtl(old), false);
        showRect(hDLGmemDC2, old);
        drawCheckDot(hDLGmemDC2, toCtl(box), true);
        showRect(hDLGmemDC2, box);
        DXFunitsS = u;
        return;
    }
}

// ---- leaf blocks

void openDXFblocks()
{
    if (DXFLFBlock >= 1 && DXFLFBPlates == 1)
        initDXFplatesDLG();
    else
        initDXFblocksDLG();
}

namespace {

// The three controls both windows share, in the column starting at x.
void blockControls(HDC dc, int x)
{
    // The callers pass x 18 for the narrow window and 382 for the wide one. With the windows at
    // 395 and 31, both give 413 in the main window, so these controls stay in place when the
    // windows are switched.
    DXFflatR = RECT{x, 34, x + 13, 47};
    drawBox(dc, DXFflatR, DXFflatS == 1);
    char flat[64] = {};
    LoadString(hhInstance, 391, flat, int(sizeof flat));
    textC(dc, RECT{x + 15, 35, x + 60, 47}, flat, 255, 3, DT_LEFT);
    DXFbsS.Rs = CtlRect{int16_t(x), 80, int16_t(x + 100), 88};
    DXFbsS.Pi1 = DXFbsS.Pi2 = -1;
    initSliderX22a(dc, loadText(726).c_str(), loadText(727).c_str(), &DXFbsS, 15, 14, 12);
    DXFpR = RECT{x, 126, x + 13, 139};
    drawPlatesBox(dc);
}

// The plate controls from the live settings.
void loadPlateControls()
{
    // Turns live settings into whole slider steps: a distance of 0.0005 becomes 5 (shown in
    // tenths, 0.5 mm) and an offset of 0.25 becomes 25. Mode 4 of updateDXFblocks does the
    // reverse, so the factors 10000 and 100 must agree in both places.
    DXFdspS = DXFLFBdsPlates;
    auto set = [](ORVA1Pcc1& c, int16_t v, int16_t mn, int16_t mx) {
        c.ccv = v, c.cmn = mn, c.cmx = mx, c.Pi = -1;
    };
    set(DXFpdS, roundT16(DXFLFBPdist * 10000.0), 1, 10);
    set(DXFprsS, DXFLFBPres, 0, DXFMaxBPres);
    set(DXFpoS, roundT16(DXFLFBPoff * 100.0), 0, 50);
    set(DXFpcnS, int16_t(DXFLFBPcnvxn), 0, 6);
    set(DXFprS, DXFLFBPcnvxo, 0, 5);
    set(DXFplcS, int16_t(DXFLFBPlcnvx < 0 ? -DXFLFBPlcnvx : DXFLFBPlcnvx), 0, 5);
    // A convexity of -3 is split into magnitude 3 and sign -1. Zero counts as positive, so a minus
    // chosen at magnitude 0 is gone once the window is reopened.
    DXFplcSign = DXFLFBPlcnvx < 0 ? -1 : 1;
    set(DXFptcS, int16_t(DXFLFBPtcnvx < 0 ? -DXFLFBPtcnvx : DXFLFBPtcnvx), 0, 10);
    DXFptcSign = DXFLFBPtcnvx < 0 ? -1 : 1;
}

void blockWindow(bool plates)
{
    DXFDLGblocksA = 1;
    // The controls show the live settings (after a switch between the two
    // windows these are the controls' own values).
    DXFflatS = BPP[275].ccv == 1 ? 1 : 0;
    // Clearing the record drops its old rectangles and parameter links, which blockControls sets
    // afterwards.
    DXFbsS = ORVA1Pcc3{};
    DXFbsS.ccv1 = DXFLFBScale, DXFbsS.cmn1 = 0, DXFbsS.cmx1 = 40;
    DXFbsS.ccv2 = DXFLFBlock, DXFbsS.cmn2 = 0, DXFbsS.cmx2 = 40;
    // The same test as in openDXFblocks, so the check agrees with the window that opens.
    DXFpS = DXFLFBlock >= 1 && DXFLFBPlates == 1 ? 1 : 0;
    loadPlateControls();
    if (plates)
        initDXFDialog2(548, 252, 31, 55);
    else
        initDXFDialog2(184, 252, 395, 55);
    frameAndButtons(loadText(725).c_str());
}

// One row of the plates window. The pointers lead to the global controls, so a change made through
// the table is at once what updateDXFblocks reads.
struct PlateSlider {
    ORVA1Pcc1* s;
    int16_t* sign;   // the convexities' sign, nullptr for the others
    int title, top;
    const char* unit;
    int real;
};

// The table is static and refilled on each call. Row 0 must remain the distance, because
// drawDistanceTexts takes it by index.
PlateSlider* plateSliders(int* n)
{
    static PlateSlider kSliders[7];
    kSliders[0] = {&DXFpdS, nullptr, 730, 65, mmS, 1};
    kSliders[1] = {&DXFprsS, nullptr, 731, 91, "", 0};
    kSliders[2] = {&DXFpoS, nullptr, 732, 117, prcS, 0};
    kSliders[3] = {&DXFplcS, &DXFplcSign, 733, 143, degS, 0};
    kSliders[4] = {&DXFptcS, &DXFptcSign, 734, 169, degS, 0};
    kSliders[5] = {&DXFpcnS, nullptr, 735, 195, degS, 0};
    kSliders[6] = {&DXFprS, nullptr, 736, 221, degS, 0};
    if (n != nullptr)
        *n = 7;
    return kSliders;
}

// The distance slider's texts: normal while the plates are double-sided,
// grey (2) while single-sided, when the slider takes no input.
void drawDistanceTexts(HDC dc)
{
    const PlateSlider& p = plateSliders(nullptr)[0];
    drawSlider2Texts(dc, *p.s, loadText(p.title).c_str(), p.unit, 24, p.real, DXFdspS == 1 ? 255 : 2);
}

// Meant only for rows with a sign; a row without one would get the rectangle of DXFptcR. Callers
// check p.sign first.
CtlRect* signBox(const PlateSlider& p)
{
    return p.sign == &DXFplcSign ? &DXFplcR : &DXFptcR;
}

void showPreview()
{
    if (hDLGmemDC2 == nullptr)
        return;
    if (DXFLFBPlates == 1)
        drawBPlates(hDLGmemDC2, 1, &DXFPCanvas);
    showRect(hDLGmemDC2, DXFPCanvas);
}

}  // namespace

void initDXFblocksDLG()
{
    blockWindow(false);
    // Read after blockWindow, which creates this memory DC.
    HDC dc = hDLGmemDC2;
    blockControls(dc, 18);
    showSubDialog();
}

void initDXFplatesDLG()
{
    blockWindow(true);
    HDC dc = hDLGmemDC2;
    blockControls(dc, 382);
    DXFdspR = RECT{18, 34, 31, 47};
    drawBox(dc, DXFdspR, DXFdspS == 1);
    textC(dc, RECT{33, 35, 113, 47}, loadText(729).c_str(), 255, 3, DT_LEFT);
    int n = 0;
    PlateSlider* sl = plateSliders(&n);
    for (int i = 0; i < n; ++i) {
        PlateSlider& p = sl[i];
        // A row with top 65 gets a bar from 65 to 73 and a value box from 64 to 74, one pixel
        // taller on each side.
        p.s->Rs = CtlRect{18, int16_t(p.top), 118, int16_t(p.top + 8)};
        p.s->Rv = CtlRect{133, int16_t(p.top - 1), 153, int16_t(p.top + 9)};
        const std::string title = loadText(p.title);
        initSlider2dt(dc, p.s, -1, p.unit, 24, 12, 0, title.c_str());
        if (p.sign != nullptr) {
            int16_t unused = 0, pi = -1;
            initPMsignM(&p.s->Rs, signBox(p), -1, &unused, &pi);
            drawPMsign(dc, signBox(p), *p.sign);
        }
    }
    drawDistanceTexts(dc);   // with its value in tenths, in the colour the plates' sides give
    // The preview has its own fixed view, which must be set before InitPlateCanvas draws the
    // plates. Modes 0 and 1 of updateDXFblocks bring back the view of Azimuth and Elevation.
    getVPmatrix(-25, 25);
    InitPlateCanvas(dc, &DXFPCanvas, 188, 52, 162, 177);
    showSubDialog();
}

void InitPlateCanvas(HDC hDC, RECT* canvas, int left, int top, int width, int height)
{
    *canvas = RECT{left, top, left + width, top + height};
    const RECT& c = *canvas;
    // The frame lies outside the canvas, the outer lines two pixels away and the inner ones one.
    // Right and bottom are exclusive: with left 188 and width 162, right is 350, which is already
    // the first column outside, and the outer line runs at 351.
    lineC(hDC, 6, {{c.left - 2, c.bottom + 1}, {c.right + 1, c.bottom + 1}, {c.right + 1, c.top - 3}});
    lineC(hDC, 2, {{c.left - 2, c.bottom + 1}, {c.left - 2, c.top - 2}, {c.right + 2, c.top - 2}});
    lineC(hDC, 6, {{c.left - 1, c.bottom}, {c.right, c.bottom}, {c.right, c.top - 2}});
    lineC(hDC, 3, {{c.left - 1, c.bottom}, {c.left - 1, c.top - 1}, {c.right + 1, c.top - 1}});
    fillC(hDC, c, 0);
    if (DXFLFBPlates == 1)
        drawBPlates(hDC, 1, canvas);
}

// DLGwndR2 starts at 0, so its right edge is the width set by blockWindow, 548 with plates and 184
// without.
void doDXFblocksClick(POINT pnt)
{
    // The window shows plates when it is the wide one.
    if (DLGwndR2.right > 200)
        doDXFplatesDLG(pnt);
    else
        doDXFblocksDLG(pnt);
}

namespace {

// The controls must be written to the live settings between closing and reopening, because
// blockWindow reloads them from there and would otherwise lose the changes. The committed copies
// stay as they were, so Cancel in the second window also undoes what was chosen in the first.
void switchWindow(bool toPlates)
{
    closeDXFDialog2(nullptr, "");
    updateDXFblocks(toPlates ? 2 : 3);
    if (toPlates)
        initDXFplatesDLG();
    else
        initDXFblocksDLG();
}

// OK, Cancel, flat leaves, the blocks slider and "use plates", the same in
// both windows; true when the click was theirs.
bool sharedClick(POINT pnt, bool plates)
{
    HDC dc = hDLGmemDC2;
    if (PtInRect(&DLGok2, pnt)) {
        if (!track(DLGok2, okS))
            return true;
        if (plates)
            updateDXFblocks(4);
        closeDXFDialog2(&DLGblocks, blocksS);
        DXFDLGblocksA = 0;
        // This writes the plate values too, even from the narrow window. They are valid there
        // because blockWindow loads the plate controls for both forms.
        updateDXFblocks(1);
        refreshFigures();
        return true;
    }
    if (PtInRect(&DLGcancel2, pnt)) {
        if (!track(DLGcancel2, cancelS))
            return true;
        closeDXFDialog2(&DLGblocks, blocksS);
        DXFDLGblocksA = 0;
        // Undoes what plate changes and window switches already wrote to the live settings. The
        // figures need no refresh, as these windows recompute them only on OK.
        updateDXFblocks(0);
        return true;
    }
    if (PtInRect(&DXFflatR, pnt)) {
        DXFflatS = DXFflatS ? 0 : 1;
        drawCheckDot(dc, toCtl(DXFflatR), DXFflatS == 1);
        showRect(dc, DXFflatR);
        return true;
    }
    if (PtInRect(&DXFpR, pnt)) {
        // "use plates" only with at least one block
        if (DXFbsS.ccv2 >= 1) {
            DXFpS = DXFpS ? 0 : 1;
            switchWindow(DXFpS == 1);
        }
        return true;
    }
    // Four pixels are added at both ends so that the end positions are easy to grab: a bar from 18
    // to 118 takes clicks from 14 to 121.
    const RECT bar = {DXFbsS.Rs.left - 4, DXFbsS.Rs.top, DXFbsS.Rs.right + 4, DXFbsS.Rs.bottom};
    if (!PtInRect(&bar, pnt))
        return false;
    int changed = 0;
    handleSliderX22(DLGwnd2, dc, dc, pnt, &DXFbsS, 14, 12, &changed);
    if (changed) {
        // Without blocks there can be no plates, so the check is cleared and the wide window gives
        // way to the narrow one.
        if (DXFbsS.ccv2 < 1) {
            const bool wasPlates = DXFpS == 1 || plates;
            DXFpS = 0;
            if (wasPlates && plates) {
                switchWindow(false);
                // The switch has deleted the memory DC that dc still names, so the redraw below
                // must not run.
                return true;
            }
        }
        drawPlatesBox(dc);
    }
    return true;
}

}  // namespace

void doDXFblocksDLG(POINT pnt)
{
    sharedClick(pnt, false);
}

void doDXFplatesDLG(POINT pnt)
{
    // Leaves at once, because the shared controls may have closed or replaced this window.
    if (sharedClick(pnt, true))
        return;
    HDC dc = hDLGmemDC2;
    if (PtInRect(&DXFdspR, pnt)) {
        DXFdspS = DXFdspS ? 0 : 1;
        drawCheckDot(dc, toCtl(DXFdspR), DXFdspS == 1);
        showRect(dc, DXFdspR);
        drawDistanceTexts(dc);
        showRect(dc, DLGwndR2);
        updateDXFblocks(4);
        return;
    }
    int n = 0;
    PlateSlider* sl = plateSliders(&n);
    for (int i = 0; i < n; ++i) {
        PlateSlider& p = sl[i];
        int changed = 0;
        // The sign toggle is tried first; when it is hit, changed is already 1 and the slider test
        // below is skipped.
        if (p.sign != nullptr) {
            const CtlRect sb = *signBox(p);
            if (ctlHit(sb, pnt)) {
                *p.sign = int16_t(-*p.sign);
                drawPMsign(dc, &sb, *p.sign);
                showRect(dc, toRECT(sb));
                changed = 1;
            }
        }
        if (!changed && ctlHit(p.s->Rs, pnt)) {
            // The distance moves only while the plates are double-sided.
            if (p.s == &DXFpdS && DXFdspS == 0)
                return;
            handleSlider2(DLGwnd2, dc, dc, pnt, &p.s->Rs, &p.s->ccv, p.s->cmn, p.s->cmx, &p.s->cVx, &p.s->Rv,
                          p.real, 12, -1, 1, &changed);
        }
        if (changed) {
            // Written to the live settings before the preview is redrawn, since drawBPlates is
            // handed no values from the controls. The committed copies are untouched, so Cancel
            // can still take the change back.
            updateDXFblocks(4);
            if (p.s != &DXFpdS)
                showPreview();
            return;
        }
    }
}

// Three sets of values are involved: the controls on screen, the live settings and the committed
// copies. Only mode 1 changes the copies, and mode 0 reads them back, so each setting added here
// needs a line in both.
void updateDXFblocks(int mode)
{
    switch (mode) {
    case 0:
        BPP[275].ccv = BPPc[275];
        DXFLFBlock = DXFLFBlockC;
        DXFLFBScale = DXFLFBScaleC;
        DXFLFBPlates = DXFLFBPlatesC;
        DXFLFBdsPlates = DXFLFBdsPlatesC;
        DXFLFBPdist = DXFLFBPdistC;
        DXFLFBPres = DXFLFBPresC;
        DXFLFBPoff = DXFLFBPoffC;
        DXFLFBPlcnvx = DXFLFBPlcnvxC;
        DXFLFBPtcnvx = DXFLFBPtcnvxC;
        DXFLFBPcnvxn = DXFLFBPcnvxnC;
        DXFLFBPcnvxo = DXFLFBPcnvxoC;
        getVPmatrix(Azimuth, Elevation);
        break;
    case 1:
        BPP[275].ccv = BPPc[275] = DXFflatS;
        DXFLFBScale = DXFLFBScaleC = DXFbsS.ccv1;
        DXFLFBlock = DXFLFBlockC = DXFbsS.ccv2;
        DXFLFBPlates = DXFLFBPlatesC = DXFpS;
        DXFLFBdsPlatesC = DXFLFBdsPlates = DXFdspS;
        DXFLFBPdistC = DXFLFBPdist = DXFpdS.ccv / 10000.0;
        DXFLFBPresC = DXFLFBPres = DXFprsS.ccv;
        DXFLFBPoffC = DXFLFBPoff = DXFpoS.ccv / 100.0;
        // Magnitude and sign are joined again: 3 with -1 gives -3.
        DXFLFBPlcnvxC = DXFLFBPlcnvx = int16_t(DXFplcS.ccv * DXFplcSign);
        DXFLFBPtcnvxC = DXFLFBPtcnvx = int16_t(DXFptcS.ccv * DXFptcSign);
        DXFLFBPcnvxnC = DXFLFBPcnvxn = DXFpcnS.ccv;
        DXFLFBPcnvxoC = DXFLFBPcnvxo = DXFprS.ccv;
        updateBlockNames();
        getVPmatrix(Azimuth, Elevation);
        break;
    // The plate settings are left out because the narrow window has no controls that could change
    // them.
    case 2:
        DXFLFBPlates = DXFpS;
        BPP[275].ccv = DXFflatS;
        DXFLFBScale = DXFbsS.ccv1;
        DXFLFBlock = DXFbsS.ccv2;
        break;
    case 3:
        BPP[275].ccv = DXFflatS;
        DXFLFBScale = DXFbsS.ccv1;
        DXFLFBlock = DXFbsS.ccv2;
        DXFLFBPlates = DXFpS;
        // The wide window can change plate values, so they are kept along with the block settings.
        updateDXFblocks(4);
        break;
    case 4:
        DXFLFBdsPlates = DXFdspS;
        DXFLFBPdist = DXFpdS.ccv / 10000.0;
        DXFLFBPres = DXFprsS.ccv;
        DXFLFBPoff = DXFpoS.ccv / 100.0;
        DXFLFBPlcnvx = int16_t(DXFplcS.ccv * DXFplcSign);
        DXFLFBPtcnvx = int16_t(DXFptcS.ccv * DXFptcSign);
        DXFLFBPcnvxn = DXFpcnS.ccv;
        DXFLFBPcnvxo = DXFprS.ccv;
        break;
    default:
        break;
    }
}
