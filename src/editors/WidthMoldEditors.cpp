// Trunk Width, Trunk Mold and Branch Width: each lays out its controls,
// handles a click in its fixed order after OK and Cancel, and commits or
// restores its own parameter list. The Trunk Mold editor edits the mold
// width its panel button shows, so its OK leaves that button to refresh.
#include "editors/WidthMoldEditors.h"

#include "base/GeneralUtils.h"
#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/ControlRows.h"
#include "editors/TrunkBoughEditors.h"

using editorrows::check;
using editorrows::checkAt;
using editorrows::sliderAt;
using editorrows::sliderRow;
using editorrows::slide;
using editorrows::step;

namespace {

// ---- Trunk Width: six stations up a 125-pixel "heights" scale

constexpr int kScaleTop = 61, kScaleH = 125;

struct WidthStation {
    ORVA1Pcc1* s;
    int16_t p;
    int colour;   // bar colour, also the dot of the station's value box on the scale
};
const WidthStation kStations[6] = {
    {&BTRw0S, 11, 14}, {&BTRw1S, 12, 11}, {&BTRw2S, 13, 9},
    {&BTRw3S, 14, 12}, {&BTRw4S, 15, 10}, {&BTRw5S, 16, 1},
};

// Centre y of station k's width bar: the height of the scale's value box k
// (0, 20 .. 100 % of the usable height, 4 pixels less than the scale).
int stationY(int k) { return kScaleTop + kScaleH - 2 - roundT16((kScaleH - 4) * k / 5.0); }

// ---- Trunk Mold: the profile pictures

bool pickMold(int16_t v, POINT pnt, int* pChanged)
{
    const CtlRect& mine = v == 1 ? BTRmtyS.M1 : BTRmtyS.M2;
    const CtlRect& other = v == 1 ? BTRmtyS.M2 : BTRmtyS.M1;
    if (!ctlHit(mine, pnt))
        return false;
    handleCheckP(hDLGmemDC, &mine, BTRmtyS.ccv, v, 1, pChanged);
    handleCheckP(hDLGmemDC, &other, BTRmtyS.ccv, int16_t(3 - v), 0, pChanged);
    BTRmtyS.ccv = v;
    updateCvalues(220, v);
    return true;
}

bool slideSpiral(POINT pnt, int* pChanged)
{
    ORVA1Pcc2& s = BTRmsS;
    if (ctlHit(s.Rs, pnt)) {   // the magnitude alone: the sign lives in 250
        handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, pnt, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12, s.Pi, 1,
                      pChanged);
        return true;
    }
    if (ctlHit(s.Rpm, pnt)) {
        handlePMsign(hDLGDC, hDLGmemDC, &s.Rpm, &s.pm, s.ccv, s.Pipm, 1, pChanged);
        return true;
    }
    return false;
}

// A pointer at either end of the range bar reaches 4 pixels beyond it.
bool slideResolution(POINT pnt, int* pChanged)
{
    const CtlRect& r = BTRmresS.Rs;
    if (!ctlHit(CtlRect{r.left - 4, r.top, r.right + 4, r.bottom}, pnt))
        return false;
    handleSliderX22(DLGwnd, hDLGDC, hDLGmemDC, pnt, &BTRmresS, 12, 14, pChanged);
    return true;
}

BracketSpan span(const CtlRect& r) { return BracketSpan{r.bottom, r.top}; }

// ---- parameter lists (commit and restore)
const int16_t kBTRwParams[] = {11, 12, 13, 14, 15, 16, 7, 8, 9, 10, 188};
const int16_t kBTRmParams[] = {220, 215, 216, 217, 219, 218, 230, 250, 228, 229, 188};
const int16_t kBBRwParams[] = {52, 174, 227};

}  // namespace

// ---- Trunk Width

void initBTRwD()
{
    openEditorFrame(368, 291);
    const EditorText heights = editorText(369);
    initSlider16(hDLGmemDC, heights.s, &BTRwrS, 7, 8, 9, 10, 37, kScaleTop, 16, kScaleH, 44);
    const EditorText widths = editorText(370);
    getTitle(hDLGmemDC, widths.s, 58, 44, 100, 12, DT_CENTER);
    for (int k = 0; k < 6; ++k) {
        const int y = stationY(k);
        sliderAt(*kStations[k].s, CtlRect{58, y - 4, 158, y + 4}, "", kStations[k].p, cmS, 1, kStations[k].colour);
    }
    const EditorText resolution = editorText(306);
    sliderAt(BTRwresS, CtlRect{58, 217, 158, 225}, resolution.s, 188, degS, 1, 12);
    showEditor();
}

void doBTRwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTRwP))
        return;
    for (const WidthStation& st : kStations)
        if (slide(*st.s, pnt, pChanged, st.colour))
            return;
    if (slide(BTRwresS, pnt, pChanged))
        return;
    if (ctlHit(BTRwrS.Rs, pnt))
        handleSlider16(DLGwnd, hDLGmemDC, pnt, &BTRwrS, pChanged);
}

void updateBTRwP(int16_t isOK) { commitParams(kBTRwParams, isOK); }

// ---- Trunk Mold

void initBTRmD()
{
    constexpr int x0 = 32;
    openEditorFrame(371, 367);
    BTRmtyS.M1 = CtlRect{x0, 44, x0 + 50, 94};
    BTRmtyS.M2 = CtlRect{x0 + 56, 44, x0 + 106, 94};
    BTRmtyS.ccv = kindTable()[220].ccv;
    initCheckP(hDLGmemDC, nullptr, 0, &BTRmtyS.M1, BTRmtyS.ccv == 1, "MSmoothBM");
    initCheckP(hDLGmemDC, nullptr, 0, &BTRmtyS.M2, BTRmtyS.ccv == 2, "MSharpBM");
    sliderRow(BTRmaS, 120, 372, 215, degS);
    sliderRow(BTRmwS, 146, 373, 216, cmS);
    sliderRow(BTRmhS, 172, 374, 217, prcS);
    sliderRow(BTRmcS, 198, 375, 219, "");

    BTRmrsPM.Rdec = CtlRect{x0 + 69, 218, x0 + 84, 229};
    BTRmrsPM.Rinc = CtlRect{x0 + 85, 218, x0 + 100, 229};
    SetRect(&DLGtitle, x0, 216, x0 + 65, 231);
    const EditorText seed = editorText(305);
    initPlusMinus(hDLGmemDC, seed.s, &BTRmrsPM.Rdec, &BTRmrsPM.Rinc, 218, &BTRmrsPM.ccv, &BTRmrsPM.cmn,
                  &BTRmrsPM.cmx, &BTRmrsPM.Pi, &BTRmrsPM.Rv);
    drawPointers(hDLGmemDC, x0, {span(BTRmwS.Rs), span(BTRmrsPM.Rdec)});

    ORVA1Pcc2& s = BTRmsS;
    s.Rs = CtlRect{x0, 250, x0 + 100, 258};
    const EditorText spiral = editorText(376);
    initSlider2(hDLGmemDC, spiral.s, &s.Rs, 230, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0, degS, 12,
                255, 1);
    initPMsign(hDLGmemDC, &s.Rs, &s.Rpm, 250, &s.pm, &s.Pipm);

    BTRmresS.Rs = CtlRect{x0, 276, x0 + 100, 284};
    const EditorText resolutions = editorText(377);
    initSliderX22(hDLGmemDC, resolutions.s, &BTRmresS, 228, 229, 15);
    sliderRow(BTRwresS, 302, 306, 188, degS);
    showEditor();
}

void doBTRmD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTRmP))
        return;
    pickMold(1, pnt, pChanged) || pickMold(2, pnt, pChanged) || slide(BTRmaS, pnt, pChanged) ||
        slide(BTRmwS, pnt, pChanged) || slide(BTRmhS, pnt, pChanged) || slide(BTRmcS, pnt, pChanged) ||
        step(BTRmrsPM, pnt, pChanged) || slideSpiral(pnt, pChanged) || slideResolution(pnt, pChanged) ||
        slide(BTRwresS, pnt, pChanged);
}

void updateBTRmP(int16_t isOK)
{
    commitParams(kBTRmParams, isOK);
    if (isOK == 1)
        EditorFollowUp.refresh = 24;   // the panel button shows the committed mold width
}

// ---- Branch Width

void initBBRwD()
{
    openEditorFrame(378, 161);
    sliderRow(BBRmnwS, 44, 379, 52, mmS);
    checkAt(BBRewcS, 32, 64, 380, 174);
    checkAt(BBRlockS, 32, 90, 381, 227);
    showEditor();
}

void doBBRwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRwP))
        return;
    slide(BBRmnwS, pnt, pChanged) || check(BBRewcS, pnt, pChanged) || check(BBRlockS, pnt, pChanged);
}

void updateBBRwP(int16_t isOK) { commitParams(kBBRwParams, isOK); }

// ---- the rows' data

const EditorFns kBTRwEditor = {initBTRwD, doBTRwD, updateBTRwP, kBTRwParams};
const EditorFns kBTRmEditor = {initBTRmD, doBTRmD, updateBTRmP, kBTRmParams};
const EditorFns kBBRwEditor = {initBBRwD, doBBRwD, updateBBRwP, kBBRwParams};
