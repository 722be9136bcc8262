// The DXF Model dialog: opening and layout per kind, the rows' choices and
// sliders, the toggles, the figures, and the kinds' click handlers. The
// counting pass and the save run in the application after the click
// (DXFDialogFollowUp); the routing of a click among the dialog and its
// sub-dialogs is doDXFdialog (DxfDialogClick.cpp).
#include "files/DxfExportDialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/DrawingServices.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "files/DxfEstimate.h"
#include "files/DxfSubDialogs.h"
#include "files/Files.h"

namespace {

constexpr int kDialogX = 18, kDialogY = 32, kDialogW = 570;
enum { kSides = 0, kDegrees = 1, kPercent = 2 };

// Columns are label string, y, number of choice boxes, mode parameter, first slider's parameter,
// curving slider's parameter, figure row and the unit of a lone slider; -1 means no such slider.
// The envelope row has to stay last: when it is hidden, openDialog only shortens the dialog by one
// 20-pixel row and moves no other row up.
const DxfRowLayout kRowsB[] = {
    {707, 55, 3, 21, 20, 188, kRowTrunk, 0},    {708, 75, 3, 36, 35, 193, kRowBough, 0},
    {709, 95, 3, 73, 70, 198, kRowBranch1, 0},  {710, 115, 3, 74, 71, 203, kRowBranch2, 0},
    {711, 135, 3, 75, 72, 208, kRowBranch3, 0}, {712, 155, 3, 87, 86, 213, kRowTwig, 0},
    {713, 175, 1, 276, -1, -1, kRowCaps, 0},    {714, 195, 3, 100, 99, 98, kRowStems, 0},
    {715, 235, 1, 94, 278, -1, kRowLeaves, kPercent}, {717, 255, 1, 277, -1, -1, kRowEnvelope, 0},
};
const DxfRowLayout kRowsC[] = {
    {707, 55, 3, 21, 20, 188, kRowTrunk, 0},    {708, 75, 3, 36, 35, 193, kRowBough, 0},
    {709, 95, 3, 73, 70, 198, kRowBranch1, 0},  {710, 115, 3, 74, 71, 203, kRowBranch2, 0},
    {711, 135, 3, 75, 72, 208, kRowBranch3, 0}, {712, 155, 3, 87, 86, 213, kRowTwig, 0},
    {713, 175, 1, 276, -1, -1, kRowCaps, 0},    {716, 195, 3, 121, 108, 107, kRowNeedles, 0},
    {717, 215, 1, 277, -1, -1, kRowEnvelope, 0},
};
// The unit column counts here: the crownshaft row has only a first slider, in sides, and the
// leaflets row only a curving slider, in degrees. The leaflets also offer just the values 1 and 2.
const DxfRowLayout kRowsP[] = {
    {707, 55, 3, 14, 13, 11, kRowPTrunk, 0},         {718, 75, 3, 76, 75, -1, kRowPCrownshaft, kSides},
    {719, 95, 3, 111, 110, 108, kRowPStems, 0},      {720, 115, 2, 196, -1, 195, kRowPLeaflets, kDegrees},
    {717, 135, 1, 277, -1, -1, kRowEnvelope, 0},
};

// Per row: its choice records and sliders (laid out when the dialog opens).
constexpr int kMaxRows = 10;
// These arrays are indexed by the row's position in the current kind's table. The broadleaf table
// fills all 10 slots, so an eleventh row needs a larger kMaxRows. Slots a kind doesn't use keep
// what an earlier opening of another kind left in them.
Check3R gChoice[kMaxRows];
CheckR gSingle[kMaxRows];
ORVA1Pcc1 gTr[kMaxRows], gCurv[kMaxRows];
RECT gCountBox[kMaxRows], gPercentBox[kMaxRows];

// A kind other than 2 or 3 falls back to the first table, the same default that table(),
// doSaveAsDXF2 and doDXFdialogKind take; the four have to agree.
const DxfRowLayout* rowsOf(int16_t kind, int* n)
{
    switch (kind) {
    case 2: *n = int(sizeof kRowsC / sizeof kRowsC[0]); return kRowsC;
    case 3: *n = int(sizeof kRowsP / sizeof kRowsP[0]); return kRowsP;
    default: *n = int(sizeof kRowsB / sizeof kRowsB[0]); return kRowsB;
    }
}

bool rowShown(const DxfRowLayout& r)
{
    return !(r.figureRow == kRowEnvelope && SaveModelPart == 1);
}

// The buffer starts zeroed, so an id without a string gives an empty text. Longer strings are cut
// to 127 characters.
std::string loadText(int id)
{
    char buf[128] = {};
    LoadString(hhInstance, UINT(id), buf, int(sizeof buf));
    return buf;
}

IvalueA* table()
{
    return TreeType == 2 ? CPP : TreeType == 3 ? PPP : BPP;
}

const char* unitOf(int unit)
{
    return unit == kDegrees ? degS : unit == kPercent ? prcS : sidesS;
}

// The rectangle is taken by value, so getText2 gets the address of a copy and the stored boxes of
// the figures stay as they were laid out.
void text(HDC dc, RECT r, const char* t, UINT just)
{
    getText2(dc, &r, t, 3, 255, just);
}

// The curving sliders change the number of segments, the foliage reduction
// which leaf stems are placed: the count is stale.
bool changesTheWalk(const DxfRowLayout& r, const ORVA1Pcc1* s)
{
    // The row's index comes from pointer subtraction, so r must be a reference into the current
    // kind's table; a copy of the row would give a meaningless index. 278 is the first-slider
    // parameter of the leaves row.
    return s == &gCurv[&r - dxfDialogRows(nullptr)] || (s == &gTr[&r - dxfDialogRows(nullptr)] && r.trPar == 278);
}

// The init calls receive no rectangles, so the bar and value boxes go into the slider record
// first. The same Rs later serves as the hit area for clicks.
void layOutSlider(HDC dc, ORVA1Pcc1* s, int16_t par, RECT bar, RECT value, const char* unit, int unitW,
                  int colour, const char* title)
{
    s->Rs = toCtl(bar);
    s->Rv = toCtl(value);
    if (title != nullptr)
        initSlider2dt(dc, s, par, unit, unitW, colour, 0, title);
    else
        initSlider2d(dc, s, par, unit, unitW, colour, 0);
}

// Stores the control records and boxes of row i besides drawing it. Clicks and DisplayALLPolygons
// rely on them, so each shown row has to be drawn before either runs.
void drawRow(HDC dc, int i, const DxfRowLayout& r)
{
    const int y = r.y;
    text(dc, RECT{19, y, 73, y + 12}, loadText(r.label).c_str(), DT_LEFT);
    if (r.choices == 1) {
        gSingle[i].R = toCtl(dxfChoiceBox(r, 3));
        initCheck1(dc, &gSingle[i], r.modePar);
    } else {
        // Starts from an empty group so that no choice of an earlier opening, perhaps of another
        // kind, carries over.
        gChoice[i] = Check3R{};
        for (int v = 1; v <= 3; ++v)
            gChoice[i].R[v] = toCtl(dxfChoiceBox(r, v));
        if (r.choices == 3) {
            initCheck3(dc, &gChoice[i], r.modePar);
        } else {
            // the boxes of values 1 and 2, where the clicks find them
            Check2R two{};
            two.R[1] = gChoice[i].R[1];
            two.R[2] = gChoice[i].R[2];
            initCheck2(dc, &two, r.modePar);
            // initCheck2 worked on the local pair, so the stored group takes its value from the
            // parameter table itself. handleDXFdetail3 needs it to know which dot to erase.
            gChoice[i].ccv = table()[r.modePar].ccv;
            gChoice[i].Pi = r.modePar;
        }
    }
    gCountBox[i] = RECT{194, y, 251, y + 12};
    gPercentBox[i] = RECT{267, y, 297, y + 12};
    text(dc, RECT{299, y, 307, y + 12}, prcS, DT_CENTER);
    // With both sliders present the bars share one row. For y = 55 the first runs from 53 to 61
    // and the curving one from 62 to 70, clear of the next row's bar, which starts at 73.
    const bool two = r.trPar > 0 && r.curvPar > 0;
    if (two) {
        layOutSlider(dc, &gTr[i], r.trPar, dxfSliderBar(r, false), RECT{430, y - 4, 450, y + 6}, sidesS, 36, 12,
                     nullptr);
        layOutSlider(dc, &gCurv[i], r.curvPar, dxfSliderBar(r, true), RECT{430, y + 5, 450, y + 15}, degS, 12, 14,
                     nullptr);
    } else if (r.trPar > 0) {
        const char* title = nullptr;
        // Declared outside the if block because title points into its characters until
        // layOutSlider has been called.
        std::string foliage;
        if (r.figureRow == kRowLeaves) {
            foliage = loadText(723);
            title = foliage.c_str();
        }
        layOutSlider(dc, &gTr[i], r.trPar, dxfSliderBar(r, false), RECT{430, y, 450, y + 10},
                     unitOf(r.oneSliderUnit), 36, 12, title);
    } else if (r.curvPar > 0) {
        layOutSlider(dc, &gCurv[i], r.curvPar, dxfSliderBar(r, true), RECT{430, y, 450, y + 10},
                     unitOf(r.oneSliderUnit), 12, 14, nullptr);
    }
}

void initDXFTitleBar(HDC dc, int left, int top)
{
    (void)left;
    const struct {
        int id, l, r;
    } heads[] = {{701, 19, 73}, {702, 77, 114}, {703, 119, 156}, {704, 164, 201}, {705, 218, 254}, {706, 267, 303}};
    for (const auto& h : heads)
        text(dc, RECT{h.l, top, h.r, top + 12}, loadText(h.id).c_str(), DT_LEFT);
    // The two small squares are the legend of the sliders: colour 12 marks the first slider of a
    // row, 14 the curving one. drawRow and the click handler use the same pair.
    fillC(dc, RECT{320, top + 3, 325, top + 8}, 12);
    text(dc, RECT{328, top, 384, top + 12}, loadText(721).c_str(), DT_LEFT);
    fillC(dc, RECT{385, top + 3, 390, top + 8}, 14);
    text(dc, RECT{393, top, 478, top + 12}, loadText(722).c_str(), DT_LEFT);
}

// Also places the two result boxes, which DisplayALLPolygons fills, so it has to run before the
// figures are first shown.
void initPolyNFileS(HDC dc, int y1, int y2)
{
    text(dc, RECT{77, y1, 206, y1 + 12}, loadText(737).c_str(), DT_LEFT);
    text(dc, RECT{77, y2, 206, y2 + 12}, loadText(738).c_str(), DT_LEFT);
    DXFALLp = RECT{209, y1, 289, y1 + 12};
    DXFALLpp = RECT{209, y2, 289, y2 + 12};
}

// The triangulation toggle flips the switch (not a tree parameter).
void drawTriangulation(HDC dc)
{
    // The same box is set as the hit area TRtrngS.R in openDialog; move both together.
    static const RECT box = {520, 51, 537, 68};
    LoadPicture(hhInstance, dc, TRtriangulate ? "TRtrngP" : "TRtrngN", &box);
    frameC(dc, box, 2);
    showRect(dc, box);
}

// Draws everything into the memory bitmap while the window is still hidden, then shows it. height,
// y1 and y2 are for the full set of rows; without the envelope row all three shrink by 20, so the
// first kind's 336, 303, 317 become 316, 283, 297.
void openDialog(int height, int y1, int y2)
{
    const int less = SaveModelPart == 1 ? 20 : 0;
    // The size must be set before initDXFDialog, which creates the window and its bitmap from
    // DLGwndR. The drawing below in turn needs the memory DC created there.
    initDLGglobals(kDialogW, height - less);
    initDXFDialog();
    HDC dc = hDLGmemDC;
    getDLGback(dc, &DLGwndR);
    getDLGtitle(dc, loadText(739).c_str(), &DLGwndR, 10);
    initDLGbutton(dc, 70, 30, &DLGcancelD, cancelS, &DLGwndR);
    initDLGbutton(dc, 138, 30, &DLGsave, saveS, &DLGwndR);
    initDLGbutton(dc, 206, 30, &DLGunits, unitsS, &DLGwndR);
    initDLGbutton(dc, 561, 30, &DLGcount, countS, &DLGwndR);
    // Emptied first so that a blocks button of an earlier opening leaves no rectangle behind for
    // the kinds that have none.
    DLGblocks = RECT{};
    if (TreeType == 1)
        initDLGbutton(dc, 70, 103, &DLGblocks, blocksS, &DLGwndR);
    if (TreeType != 3) {
        TRtrngS.R = CtlRect{520, 51, 537, 68};
        TRtrngS.ccv = TRtriangulate;
        // No parameter index: the state lives in TRtriangulate, and the click handler flips that
        // directly.
        TRtrngS.Pi = -1;
        drawTriangulation(dc);
    }
    if (TreeType == 2) {
        CNDanS.R = CtlRect{520, 191, 537, 208};
        initCheckP2(dc, &CNDanS, 120, 1, "NDanP", "NDanN");
    }
    initDXFTitleBar(dc, 19, 34);
    // Works out the figures before DisplayALLPolygons reads them; the rows drawn in between supply
    // the boxes for them.
    Diagnostics2();
    int n = 0;
    const DxfRowLayout* rows = dxfDialogRows(&n);
    for (int i = 0; i < n; ++i)
        if (rowShown(rows[i]))
            drawRow(dc, i, rows[i]);
    initPolyNFileS(dc, y1 - less, y2 - less);
    DisplayALLPolygons(dc);
    ShowWindow(DLGwnd, SW_SHOW);
    UpdateWindow(DLGwnd);
}

// Follows the mouse until the button is let go, then redraws the button in its normal state. True
// only when handleDLGbutton reports a release with 1. The redraw comes before the caller acts,
// since closing the dialog destroys the DC it draws on.
bool trackButton(const RECT& r, const char* name)
{
    int released = 0;
    handleDLGbutton(DLGwnd, hDLGDC, hDLGmemDC, &r, name, &released);
    updateDLGbutton(hDLGmemDC, &r, 0, name, 0);
    showRect(hDLGmemDC, r);
    return released == 1;
}

// Closes first and then leaves the flags for the application, which does the save with the dialog
// already gone. Cancel sets closed as well, with save at 0.
void closeWith(bool save)
{
    closeDXFDialog();
    DXFDialogFollowUp.closed = 1;
    DXFDialogFollowUp.save = save ? 1 : 0;
}

// Acts on the press without following the mouse. The button keeps its stop label until finishCount
// puts the count label back.
void handleCount(HDC dc, const RECT& button)
{
    updateDLGbutton(dc, &button, 1, stopS, 0);
    showRect(dc, button);
    DXFDialogFollowUp.count = 1;
}

// The kinds' shared handler: the controls in their fixed order.
void doDXFdialogOf(POINT pnt)
{
    HDC dc = hDLGmemDC;
    if (PtInRect(&DLGsave, pnt)) {
        if (trackButton(DLGsave, saveS))
            closeWith(true);
        // The return is essential: after closeWith the window and memory DC are gone and dc no
        // longer refers to a live one.
        return;
    }
    if (PtInRect(&DLGcancelD, pnt)) {
        if (trackButton(DLGcancelD, cancelS))
            closeWith(false);
        return;
    }
    if (PtInRect(&DLGcount, pnt)) {
        handleCount(dc, DLGcount);
        return;
    }
    if (PtInRect(&DLGunits, pnt)) {
        if (trackButton(DLGunits, unitsS))
            initDXFunitsDLG(147, 158, 309, TreeType == 2 ? 166 : TreeType == 3 ? 66 : 206);
        return;
    }
    if (TreeType == 1 && PtInRect(&DLGblocks, pnt)) {
        if (trackButton(DLGblocks, blocksS))
            openDXFblocks();
        return;
    }
    int changed = 0;
    if (TreeType != 3 && ctlHit(TRtrngS.R, pnt)) {
        TRtriangulate = TRtriangulate ? 0 : 1;
        TRtrngS.ccv = TRtriangulate;
        drawTriangulation(dc);
        changed = 1;
    } else if (TreeType == 2 && ctlHit(CNDanS.R, pnt)) {
        handleCheckP2(dc, dc, &CNDanS, "NDanP", "NDanN", 120, &changed);
    } else {
        int n = 0;
        const DxfRowLayout* rows = dxfDialogRows(&n);
        // One click works at most one control: choice boxes are tried first, sliders only if none
        // was hit.
        bool hit = false;
        for (int i = 0; i < n && !hit; ++i) {
            const DxfRowLayout& r = rows[i];
            if (!rowShown(r))
                continue;
            if (r.choices == 1) {
                if (ctlHit(gSingle[i].R, pnt)) {
                    handleDXFdetail1(dc, &gSingle[i], r.modePar, &changed);
                    hit = true;
                }
                continue;
            }
            for (int v = 1; v <= 3 && !hit; ++v) {
                // A two-choice group still has a rectangle for value 3, laid out by drawRow but
                // never drawn as a box, so a click there must not count.
                if (r.choices == 2 && v == 3)
                    break;
                if (ctlHit(gChoice[i].R[v], pnt)) {
                    handleDXFdetail3(dc, &gChoice[i], v, r.modePar, &changed);
                    hit = true;
                }
            }
        }
        for (int i = 0; i < n && !hit; ++i) {
            const DxfRowLayout& r = rows[i];
            if (!rowShown(r))
                continue;
            for (ORVA1Pcc1* s : {&gTr[i], &gCurv[i]}) {
                const int16_t par = s == &gTr[i] ? r.trPar : r.curvPar;
                // The parameter test comes before the hit test because an unused slot may hold
                // another kind's slider. After a broadleaf dialog, gCurv[1] still has the bough's
                // bar, while the palm's row 1 has no curving slider.
                if (hit || par <= 0 || !ctlHit(s->Rs, pnt))
                    continue;
                hit = true;
                const int colour = s == &gTr[i] ? 12 : 14;
                int moved = 0;
                handleSlider2(DLGwnd, dc, dc, pnt, &s->Rs, &s->ccv, s->cmn, s->cmx, &s->cVx, &s->Rv, 0, colour,
                              par, 1, &moved);
                if (moved) {
                    changed = 1;
                    // Mode and side changes only alter the arithmetic on the existing counters.
                    // These sliders alter what is counted, so the count and the envelope are
                    // marked out of date; the figures below are still refreshed, but without a new
                    // counting pass.
                    if (changesTheWalk(r, s)) {
                        CountOK = 0;
                        EnvelopeOK = 0;
                    }
                }
            }
        }
    }
    if (changed) {
        Diagnostics2();
        DisplayALLPolygons(dc);
    }
}

}  // namespace

// ---- opening and closing

void doSaveAsDXF()
{
    // Turns the partial export off and removes its menu check mark, so the dialog opens with the
    // envelope row. doSaveAsDXF2 leaves SaveModelPart as it finds it.
    if (SaveModelPart == 1) {
        SaveModelPart = 0;
        if (ORVAmenu != nullptr)
            CheckMenuItem(ORVAmenu, 105, MF_BYCOMMAND | MF_UNCHECKED);
    }
    doSaveAsDXF2();
}

// Does nothing while the dialog is open; a second opening would overwrite the window and DC
// handles of the first.
void doSaveAsDXF2()
{
    if (DXFDLGactive != 0)
        return;
    switch (TreeType) {
    case 2: initDXFDialogC(); break;
    case 3: initDXFDialogP(); break;
    default: initDXFDialogB(); break;
    }
}

void initDXFDialogB() { openDialog(336, 303, 317); }
void initDXFDialogC() { openDialog(296, 263, 277); }
void initDXFDialogP() { openDialog(216, 183, 197); }

void initDXFDialog()
{
    DLGwnd = CreateWindow(szDlgName, "DXF Model", WS_CHILD, kDialogX, kDialogY, DLGwndR.right, DLGwndR.bottom,
                          ORVAwnd, nullptr, hhInstance, nullptr);
    StartDrawing(DLGwnd, &hDLGDC);
    // Made from the window's DC, since a new memory DC holds only a monochrome bitmap and would
    // give a monochrome copy.
    DLGmem = CreateCompatibleBitmap(hDLGDC, DLGwndR.right, DLGwndR.bottom);
    hDLGmemDC = CreateCompatibleDC(hDLGDC);
    SelectPalette(hDLGmemDC, hPalette, FALSE);
    RealizePalette(hDLGmemDC);
    SelectObject(hDLGmemDC, ORVAfont);
    // The DC's first bitmap is kept because closeDXFDialog has to select it back before it can
    // delete DLGmem.
    oldDLGmem = SelectObject(hDLGmemDC, DLGmem);
    DXFDLGactive = 1;
    disableDXFDLGMenus(3);
}

// Undoes initDXFDialog in reverse: the bitmap is deselected before it is deleted, and the window's
// DC is released before the window goes. The cleared handles make a later finishCount or repaint
// return early.
void closeDXFDialog()
{
    if (hDLGmemDC != nullptr) {
        SelectObject(hDLGmemDC, oldDLGmem);
        DeleteObject(DLGmem);
        DeleteDC(hDLGmemDC);
    }
    if (DLGwnd != nullptr) {
        ReleaseDC(DLGwnd, hDLGDC);
        DestroyWindow(DLGwnd);
    }
    DLGwnd = nullptr;
    hDLGDC = hDLGmemDC = nullptr;
    DLGmem = oldDLGmem = nullptr;
    DXFDLGactive = 0;
    disableDXFDLGMenus(0);
}

// flags goes straight to EnableMenuItem for the first five menus: 3 is MF_GRAYED with MF_DISABLED,
// 0 enables them again. The menu bar does not repaint by itself, hence DrawMenuBar.
void disableDXFDLGMenus(int16_t flags)
{
    if (ORVAmenu == nullptr)
        return;
    for (UINT pos = 0; pos < 5; ++pos)
        EnableMenuItem(ORVAmenu, pos, MF_BYPOSITION | UINT(flags));
    DrawMenuBar(ORVAwnd);
}

// n may be null when only the table is wanted, as in changesTheWalk.
const DxfRowLayout* dxfDialogRows(int* n)
{
    int count = 0;
    const DxfRowLayout* rows = rowsOf(TreeType, &count);
    if (n != nullptr)
        *n = count;
    return rows;
}

// The values run from right to left: 3 at x = 86, 2 at 129, 1 at 172. Single-choice rows use the
// box of value 3, which matches the 3 they store.
RECT dxfChoiceBox(const DxfRowLayout& r, int value)
{
    const int x = value == 3 ? 86 : value == 2 ? 129 : 172;
    return RECT{x, r.y, x + 13, r.y + 13};
}

RECT dxfSliderBar(const DxfRowLayout& r, bool curving)
{
    if (r.trPar > 0 && r.curvPar > 0)
        return curving ? RECT{322, r.y + 7, 422, r.y + 15} : RECT{322, r.y - 2, 422, r.y + 6};
    return RECT{322, r.y + 2, 422, r.y + 10};
}

// ---- clicks

void doDXFdialogB(POINT pnt) { doDXFdialogOf(pnt); }
void doDXFdialogC(POINT pnt) { doDXFdialogOf(pnt); }
void doDXFdialogP(POINT pnt) { doDXFdialogOf(pnt); }

// The boxes act as a group that can also be empty. With 3 chosen, a click on 2 erases dot 3, draws
// dot 2 and stores 2; another click on 2 stores 0, a mode for which calculatePolygons2 sets
// nothing.
void handleDXFdetail3(HDC hDC, Check3R* group, int box, int16_t par, int* changed)
{
    if (group->ccv == box) {
        drawCheckDot(hDC, group->R[box], false);
        showRect(hDC, toRECT(group->R[box]));
        group->ccv = 0;
    } else {
        // Only 1 to 3 have a box to erase; with 0 nothing is drawn, and other values would index
        // outside the choices.
        if (group->ccv >= 1 && group->ccv <= 3) {
            drawCheckDot(hDC, group->R[group->ccv], false);
            showRect(hDC, toRECT(group->R[group->ccv]));
        }
        drawCheckDot(hDC, group->R[box], true);
        showRect(hDC, toRECT(group->R[box]));
        group->ccv = int16_t(box);
    }
    // The group record only drives the drawing. The choice takes effect through the current kind's
    // parameter table.
    table()[par].ccv = group->ccv;
    *changed = 1;
}

// Switches between 0 and 3 only; a different non-zero value also goes to 0 on the first click.
void handleDXFdetail1(HDC hDC, CheckR* box, int16_t par, int* changed)
{
    box->ccv = box->ccv == 0 ? int16_t(3) : int16_t(0);
    drawCheckDot(hDC, box->R, box->ccv != 0);
    showRect(hDC, toRECT(box->R));
    table()[par].ccv = box->ccv;
    *changed = 1;
}

// ---- figures

void DisplayPolygons(HDC hDC, const RECT* countBox, const RECT* percentBox, int64_t count, int32_t percent)
{
    // A new number can be shorter than the old, 90 after 1250 for example, so both boxes are
    // filled completely before the text is set.
    fillC(hDC, *countBox, 3);
    fillC(hDC, *percentBox, 3);
    const std::string c = std::to_string(count), p = std::to_string(percent);
    text(hDC, *countBox, c.c_str(), DT_RIGHT);
    text(hDC, *percentBox, p.c_str(), DT_RIGHT);
}

// Only shows what the counters and figure globals hold; call Diagnostics2 first after any change.
// Everything is drawn in the memory DC and then copied to the window in one go.
void DisplayALLPolygons(HDC hDC)
{
    if (hDC == nullptr)
        return;
    int n = 0;
    const DxfRowLayout* rows = dxfDialogRows(&n);
    for (int i = 0; i < n; ++i)
        if (rowShown(rows[i]))
            DisplayPolygons(hDC, &gCountBox[i], &gPercentBox[i], dxfRowCount(rows[i].figureRow),
                            *dxfRowPercent(rows[i].figureRow));
    fillC(hDC, DXFALLp, 3);
    const std::string total = std::to_string(FilePN);
    text(hDC, DXFALLp, total.c_str(), DT_RIGHT);
    fillC(hDC, DXFALLpp, 3);
    // 24 characters is the least fileSizeText asks for.
    char size[24];
    fileSizeText(FileMB, size);
    text(hDC, DXFALLpp, size, DT_RIGHT);
    if (hDLGDC != nullptr)
        BitBlt(hDLGDC, 0, 0, DLGwndR.right, DLGwndR.bottom, hDC, 0, 0, SRCCOPY);
}

// To be called when the counting pass ends. The dialog may have been closed by then, in which case
// there is nothing to update.
void finishCount()
{
    if (DXFDLGactive == 0 || hDLGmemDC == nullptr)
        return;
    updateDLGbutton(hDLGmemDC, &DLGcount, 0, countS, 0);
    showRect(hDLGmemDC, DLGcount);
    Diagnostics2();
    DisplayALLPolygons(hDLGmemDC);
}

void doDXFdialogKind(POINT pnt)
{
    switch (TreeType) {
    case 2: doDXFdialogC(pnt); break;
    case 3: doDXFdialogP(pnt); break;
    default: doDXFdialogB(pnt); break;
    }
}
