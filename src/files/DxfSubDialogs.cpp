// The units and leaf-block windows over the DXF Model dialog.
#include "files/DxfSubDialogs.h"

#include <string>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/DrawingServices.h"
#include "dialogs/EditorWindow.h"
#include "files/DxfEstimate.h"
#include "files/DxfExportDialog.h"
#include "machinery/DxfPasses.h"

namespace {

std::string loadText(int id)
{
    char buf[128] = {};
    LoadString(hhInstance, UINT(id), buf, int(sizeof buf));
    return buf;
}

const char* const* unitTexts()
{
    static const char* const kTexts[8] = {mmS, cmS, mS, kmS, inchS, feetS, yardS, mileS};
    return kTexts;
}

void drawBox(HDC dc, const RECT& r, bool on, bool grey = false)
{
    fillC(dc, r, 0);
    frameC(dc, r, 2);
    if (on && !grey)
        drawCheckDot(dc, toCtl(r), true);
}

void frameAndButtons(const char* title)
{
    HDC dc = hDLGmemDC2;
    getDLGback(dc, &DLGwndR2);
    getDLGtitle(dc, title, &DLGwndR2, 10);
    initDLGbutton(dc, 70, 30, &DLGcancel2, cancelS, &DLGwndR2);
    initDLGbutton(dc, 138, 30, &DLGok2, okS, &DLGwndR2);
}

void showSubDialog()
{
    BringWindowToTop(DLGwnd2);
    ShowWindow(DLGwnd2, SW_SHOW);
    BitBlt(hDLGDC2, 0, 0, DLGwndR2.right, DLGwndR2.bottom, hDLGmemDC2, 0, 0, SRCCOPY);
    UpdateWindow(DLGwnd2);
    if (DLGwnd != nullptr) {
        UpdateWindow(DLGwnd);
        EnableWindow(DLGwnd, FALSE);
    }
}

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
    DLGwnd2 = CreateWindow(szDlgName2, "DXF Sub", WS_CHILD, x, y, width, height, ORVAwnd, nullptr, hhInstance,
                           nullptr);
    StartDrawing(DLGwnd2, &hDLGDC2);
    DLGmem2 = CreateCompatibleBitmap(hDLGDC2, width, height);
    hDLGmemDC2 = CreateCompatibleDC(hDLGDC2);
    SelectPalette(hDLGmemDC2, hPalette, FALSE);
    RealizePalette(hDLGmemDC2);
    SelectObject(hDLGmemDC2, ORVAfont);
    oldDLGmem2 = SelectObject(hDLGmemDC2, DLGmem2);
}

void closeDXFDialog2(const RECT* button, const char* label)
{
    if (hDLGmemDC2 != nullptr) {
        SelectObject(hDLGmemDC2, oldDLGmem2);
        DeleteObject(DLGmem2);
        DeleteDC(hDLGmemDC2);
    }
    if (DLGwnd2 != nullptr) {
        ReleaseDC(DLGwnd2, hDLGDC2);
        DestroyWindow(DLGwnd2);
    }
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
    const int x = unit < 4 ? 18 : 87, y = 34 + 19 * (unit % 4);
    return RECT{x, y, x + 13, y + 13};
}

void initDXFunitsDLG(int width, int height, int x, int y)
{
    DXFDLGunitsA = 1;
    initDXFDialog2(width, height, x, y);
    frameAndButtons(loadText(724).c_str());
    HDC dc = hDLGmemDC2;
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
    initDXFblocksDLG();
}

void initDXFblocksDLG()
{
    DXFDLGblocksA = 1;
    initDXFDialog2(184, 252, 395, 55);
    frameAndButtons(loadText(725).c_str());
    HDC dc = hDLGmemDC2;
    DXFflatR = RECT{18, 34, 31, 47};
    DXFflatS = BPP[275].ccv == 1 ? 1 : 0;
    drawBox(dc, DXFflatR, DXFflatS == 1);
    char flat[64] = {};
    LoadString(hhInstance, 391, flat, int(sizeof flat));
    textC(dc, RECT{33, 35, 78, 47}, flat, 255, 3, DT_LEFT);
    DXFbsS = ORVA1Pcc3{};
    DXFbsS.ccv1 = DXFLFBScale, DXFbsS.cmn1 = 0, DXFbsS.cmx1 = 40;
    DXFbsS.ccv2 = DXFLFBlock, DXFbsS.cmn2 = 0, DXFbsS.cmx2 = 40;
    DXFbsS.Rs = CtlRect{18, 80, 118, 88};
    DXFbsS.Pi1 = DXFbsS.Pi2 = -1;
    initSliderX22a(dc, loadText(726).c_str(), loadText(727).c_str(), &DXFbsS, 15, 14, 12);
    DXFpR = RECT{18, 126, 31, 139};
    DXFpS = DXFbsS.ccv2 >= 1 && DXFLFBPlates == 1 ? 1 : 0;
    drawPlatesBox(dc);
    showSubDialog();
}

void doDXFblocksClick(POINT pnt)
{
    HDC dc = hDLGmemDC2;
    if (PtInRect(&DLGok2, pnt)) {
        if (!track(DLGok2, okS))
            return;
        closeDXFDialog2(&DLGblocks, blocksS);
        DXFDLGblocksA = 0;
        updateDXFblocks(1);
        refreshFigures();
        return;
    }
    if (PtInRect(&DLGcancel2, pnt)) {
        if (!track(DLGcancel2, cancelS))
            return;
        closeDXFDialog2(&DLGblocks, blocksS);
        DXFDLGblocksA = 0;
        updateDXFblocks(0);
        return;
    }
    if (PtInRect(&DXFflatR, pnt)) {
        DXFflatS = DXFflatS ? 0 : 1;
        drawCheckDot(dc, toCtl(DXFflatR), DXFflatS == 1);
        showRect(dc, DXFflatR);
        return;
    }
    if (PtInRect(&DXFpR, pnt)) {
        // "use plates" only with at least one block
        if (DXFbsS.ccv2 >= 1) {
            DXFpS = DXFpS ? 0 : 1;
            drawPlatesBox(dc);
        }
        return;
    }
    int changed = 0;
    handleSliderX22(DLGwnd2, dc, dc, pnt, &DXFbsS, 14, 12, &changed);
    if (changed) {
        if (DXFbsS.ccv2 < 1)
            DXFpS = 0;
        drawPlatesBox(dc);
    }
}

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
        updateBlockNames();
        getVPmatrix(Azimuth, Elevation);
        break;
    default:
        break;
    }
}
