// The branch editors: one row per branch level in Length Change, Branch Angle
// and Angle Change, three groups of three in Branch Density, and Branch
// Curving, which keeps a set of eight controls per level at the same place
// and shows the level chosen in its selector. Also the start-up binding of
// those per-level records (initIFGlobals).
#include "editors/BranchEditors.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorRows.h"
#include "editors/Editors.h"

namespace {

// ---- parameter lists (commit and restore)
const int16_t kBBRlParams[] = {238, 239, 240, 48};
const int16_t kBBRlcParams[] = {241, 242, 243};
const int16_t kBBRaParams[] = {244, 245, 246};
const int16_t kBBRacParams[] = {247, 248, 249};
const int16_t kBBRdParams[] = {56, 59, 62, 57, 60, 63, 58, 61, 64};
// Branch Curving, level by level: winding step, angle, twist, seed, curving,
// curving change, curving resolution, trans. resolution.
const int16_t kBBRcfParams[] = {195, 196, 197, 199, 221, 222, 198, 70,    // B1
                                200, 201, 202, 204, 223, 224, 203, 71,    // B2
                                205, 206, 207, 209, 225, 226, 208, 72};   // B3

// ---- Branch Curving geometry: the level boxes at y 44, the level's controls from y1
constexpr int kLevelBoxY = 44;
constexpr int kCurvY1 = 44 + 39;
constexpr int kWstepY = kCurvY1, kWaY = kCurvY1 + 26, kWtY = kCurvY1 + 52, kSeedY = kCurvY1 + 72;
constexpr int kCfY = kCurvY1 + 104, kCfcY = kCurvY1 + 130, kWresY = kCurvY1 + 156, kTrY = kCurvY1 + 182;

CtlRect levelBox(int k) { return CtlRect{32 + 40 * k, kLevelBoxY, 45 + 40 * k, kLevelBoxY + 13}; }

int16_t shownLevel()
{
    const int16_t k = BBRcfDLG.ccv;
    return k >= 0 && k <= 2 ? k : int16_t(0);
}

// The record's value, range and pointer from the table, without drawing.
void readSlider(ORVA1Pcc1& s, int y)
{
    s.Rs = barAt(y);
    initSlider2m(&s.Rs, s.Pi, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0);
}

void drawSlider(const ORVA1Pcc1& s, int16_t labelId, const char* units)
{
    const EditorText label = editorText(labelId);
    drawSlider2(hDLGmemDC, label.s, &s.Rs, s.ccv, s.cVx, &s.Rv, 0, units, 12);
}

void layOutCurvingLevel(int k)
{
    readSlider(BBRwstepS[k], kWstepY);
    readSlider(BBRwaS[k], kWaY);
    readSlider(BBRwtS[k], kWtY);
    PlsMnsR& seed = BBRwrsPM[k];
    stepperButtonsAt(seed, kSeedY);
    initPlusMinusM(&seed.Rinc, seed.Pi, &seed.ccv, &seed.cmn, &seed.cmx, &seed.Pi, &seed.Rv);
    ORVA1Pcc2& cf = BBRcfS[k];
    cf.Rs = barAt(kCfY);
    initSlider2m(&cf.Rs, cf.Pi, &cf.ccv, &cf.cmn, &cf.cmx, &cf.cVx, &cf.Pi, &cf.Rv, 15, 25, 1);
    initPMsignM(&cf.Rs, &cf.Rpm, cf.Pi, &cf.pm, &cf.Pipm);
    readSlider(BBRcfcS[k], kCfcY);
    readSlider(BBRwresS[k], kWresY);
    readSlider(BBRtrS[k], kTrY);
}

void drawCurvingLevel(int k)
{
    drawSlider(BBRwstepS[k], 302, cmS);
    drawSlider(BBRwaS[k], 303, degS);
    drawSlider(BBRwtS[k], 304, degS);
    const PlsMnsR& seed = BBRwrsPM[k];
    SetRect(&DLGtitle, 32, kSeedY - 2, 97, kSeedY + 13);
    const EditorText seedLabel = editorText(305);
    drawPlusMinus(hDLGmemDC, seedLabel.s, &seed.Rdec, &seed.Rinc, seed.ccv, &seed.Rv);
    const ORVA1Pcc2& cf = BBRcfS[k];
    const EditorText cfLabel = editorText(322);
    drawSlider2(hDLGmemDC, cfLabel.s, &cf.Rs, cf.ccv, cf.cVx, &cf.Rv, 0, prcS, 12);
    drawPMsign(hDLGmemDC, &cf.Rpm, cf.pm);
    drawSlider(BBRcfcS[k], 323, prcS);
    drawSlider(BBRwresS[k], 306, degS);
    drawSlider(BBRtrS[k], 307, sidesS);
    drawPointer3(hDLGmemDC, 32, seed.Rdec.bottom, seed.Rdec.top, BBRwtS[k].Rs.bottom, BBRwtS[k].Rs.top,
                 BBRwaS[k].Rs.bottom, BBRwaS[k].Rs.top);
}

// A click in the box of another level shows that level; nothing is written.
bool chooseLevel(POINT pnt)
{
    const int16_t old = shownLevel();
    for (int16_t k = 0; k < 3; ++k) {
        if (!ctlHit(BBRcfDLG.R[k], pnt))
            continue;
        if (k != old) {
            handleCheck2(hDLGmemDC, &BBRcfDLG.R[k], 1);
            handleCheck2(hDLGmemDC, &BBRcfDLG.R[old], 0);
            BBRcfDLG.ccv = k;
            updateBBRcfD();
        }
        return true;
    }
    return false;
}

// Branch Density: a group of three bars (density, growth start, pruning) per level.
void densityGroup(ORVA1Pcc1& d, ORVA1Pcc1& s, ORVA1Pcc1& pf, int level)
{
    const int row = 3 * level;
    sliderRow(d, row, int16_t(351 + row), int16_t(56 + level), cmS);
    sliderRow(s, row + 1, int16_t(352 + row), int16_t(59 + level), prcS);
    sliderRow(pf, row + 2, int16_t(353 + row), int16_t(62 + level), prcS);
    drawPointer3(hDLGmemDC, 32, pf.Rs.bottom, pf.Rs.top, s.Rs.bottom, s.Rs.top, d.Rs.bottom, d.Rs.top);
}

}  // namespace

// ---- start-up: the Branch Curving records' parameters, level B1 shown

void initIFGlobals()
{
    for (int16_t k = 0; k < 3; ++k) {
        const int16_t w = int16_t(5 * k);   // the winding parameters of a level lie 5 apart
        BBRwstepS[k].Pi = int16_t(195 + w);
        BBRwaS[k].Pi = int16_t(196 + w);
        BBRwtS[k].Pi = int16_t(197 + w);
        BBRwresS[k].Pi = int16_t(198 + w);
        BBRwrsPM[k].Pi = int16_t(199 + w);
        BBRcfS[k].Pi = int16_t(221 + 2 * k);
        BBRcfcS[k].Pi = int16_t(222 + 2 * k);
        BBRtrS[k].Pi = int16_t(70 + k);
    }
    BBRcfDLG.ccv = 0;
}

// ---- Branch Length (broadleaf; the panel's overall length, 47, stays the panel's)

void layOutBranchLengths()
{
    sliderRow(BBRl1S, 0, 335, 238, prcS);
    sliderRow(BBRl2S, 1, 336, 239, prcS);
    sliderRow(BBRl3S, 2, 337, 240, prcS);
    sliderRow(BBRmnlS, 3, 309, 48, cmS);
}

bool clickBranchLengths(POINT pnt, int* pChanged)
{
    return slide(BBRl1S, pnt, pChanged) || slide(BBRl2S, pnt, pChanged) || slide(BBRl3S, pnt, pChanged) ||
           slide(BBRmnlS, pnt, pChanged);
}

void initBBRlD()
{
    openEditorFrame(334, 187);
    layOutBranchLengths();
    showEditor();
}

void doBBRlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRlP))
        return;
    clickBranchLengths(pnt, pChanged);
}

void updateBBRlP(int16_t isOK) { commitKindParams(1, kBBRlParams, isOK); }

// ---- Length Change: magnitudes on the bars, signs on the toggles

void initBBRlcD()
{
    openEditorFrame(312, 161);
    signedSliderRow(BBRlc1S, 0, 339, 241, prcS);
    signedSliderRow(BBRlc2S, 1, 340, 242, prcS);
    signedSliderRow(BBRlc3S, 2, 341, 243, prcS);
    showEditor();
}

void doBBRlcD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRlcP))
        return;
    for (ORVA1Pcc2* s : {&BBRlc1S, &BBRlc2S, &BBRlc3S}) {
        if (ctlHit(s->Rs, pnt)) {
            slideSigned(*s, pnt, pChanged);
            return;
        }
    }
    for (ORVA1Pcc2* s : {&BBRlc1S, &BBRlc2S, &BBRlc3S}) {
        if (ctlHit(s->Rpm, pnt)) {
            slideSigned(*s, pnt, pChanged);
            return;
        }
    }
}

void updateBBRlcP(int16_t isOK) { commitParams(kBBRlcParams, isOK); }

// ---- Branch Angle

void initBBRaD()
{
    openEditorFrame(342, 161);
    sliderRow(BBRa1S, 0, 343, 244, degS);
    sliderRow(BBRa2S, 1, 344, 245, degS);
    sliderRow(BBRa3S, 2, 345, 246, degS);
    showEditor();
}

void doBBRaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRaP))
        return;
    slide(BBRa1S, pnt, pChanged) || slide(BBRa2S, pnt, pChanged) || slide(BBRa3S, pnt, pChanged);
}

void updateBBRaP(int16_t isOK) { commitParams(kBBRaParams, isOK); }

// ---- Angle Change

void initBBRacD()
{
    openEditorFrame(319, 161);
    sliderRow(BBRac1S, 0, 346, 247, prcS);
    sliderRow(BBRac2S, 1, 347, 248, prcS);
    sliderRow(BBRac3S, 2, 348, 249, prcS);
    showEditor();
}

void doBBRacD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRacP))
        return;
    slide(BBRac1S, pnt, pChanged) || slide(BBRac2S, pnt, pChanged) || slide(BBRac3S, pnt, pChanged);
}

void updateBBRacP(int16_t isOK) { commitParams(kBBRacParams, isOK); }

// ---- Branch Curving (an editor-only button: released again at closing)

void initBBRcfD()
{
    openEditorFrame(349, 330);
    const int16_t shown = shownLevel();
    for (int16_t k = 0; k < 3; ++k) {
        BBRcfDLG.R[k] = levelBox(k);
        const EditorText label = editorText(int16_t(214 + k));
        int16_t on = k == shown ? 1 : 0;
        int16_t unbound = 0;
        initCheck(hDLGmemDC, label.s, &BBRcfDLG.R[k], 0, &on, &unbound, 15);
    }
    for (int k = 0; k < 3; ++k)
        layOutCurvingLevel(k);
    drawCurvingLevel(shown);
    showEditor();
}

void updateBBRcfD()
{
    const int k = shownLevel();
    for (const ORVA1Pcc1* s : {&BBRwstepS[k], &BBRwaS[k], &BBRwtS[k], &BBRcfcS[k], &BBRwresS[k], &BBRtrS[k]})
        updateSlider2(hDLGmemDC, &s->Rs, s->ccv, s->cVx, &s->Rv, 0, 12);
    const ORVA1Pcc2& cf = BBRcfS[k];
    updateSlider2(hDLGmemDC, &cf.Rs, cf.ccv, cf.cVx, &cf.Rv, 0, 12);
    updatePMsign(hDLGmemDC, &cf.Rpm, cf.pm);
    updatePlusMinus(hDLGmemDC, BBRwrsPM[k].ccv, &BBRwrsPM[k].Rv);
    showRect(hDLGmemDC, DLGwndR);
}

void doBBRcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRcfP))
        return;
    const int k = shownLevel();
    slide(BBRwstepS[k], pnt, pChanged) || slide(BBRwaS[k], pnt, pChanged) || slide(BBRwtS[k], pnt, pChanged) ||
        slide(BBRwresS[k], pnt, pChanged) || slide(BBRtrS[k], pnt, pChanged) ||
        step(BBRwrsPM[k], pnt, pChanged) || slideSigned(BBRcfS[k], pnt, pChanged) ||
        slide(BBRcfcS[k], pnt, pChanged) || chooseLevel(pnt);
}

// Edits made on several levels are committed or restored together.
void updateBBRcfP(int16_t isOK) { commitParams(kBBRcfParams, isOK); }

// ---- Branch Density (an editor-only button)

void initBBRdD()
{
    openEditorFrame(350, 317);
    densityGroup(BBRd1S, BBRs1S, BBRpf1S, 0);
    densityGroup(BBRd2S, BBRs2S, BBRpf2S, 1);
    densityGroup(BBRd3S, BBRs3S, BBRpf3S, 2);
    showEditor();
}

void doBBRdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRdP))
        return;
    for (ORVA1Pcc1* s : {&BBRd1S, &BBRs1S, &BBRpf1S, &BBRd2S, &BBRs2S, &BBRpf2S, &BBRd3S, &BBRs3S, &BBRpf3S})
        if (slide(*s, pnt, pChanged))
            return;
}

void updateBBRdP(int16_t isOK) { commitParams(kBBRdParams, isOK); }

// ---- the rows' data

const EditorFns kBBRlEditor = {initBBRlD, doBBRlD, updateBBRlP, kBBRlParams};
const EditorFns kBBRlcEditor = {initBBRlcD, doBBRlcD, updateBBRlcP, kBBRlcParams};
const EditorFns kBBRaEditor = {initBBRaD, doBBRaD, updateBBRaP, kBBRaParams};
const EditorFns kBBRacEditor = {initBBRacD, doBBRacD, updateBBRacP, kBBRacParams};
const EditorFns kBBRcfEditor = {initBBRcfD, doBBRcfD, updateBBRcfP, kBBRcfParams};
const EditorFns kBBRdEditor = {initBBRdD, doBBRdD, updateBBRdP, kBBRdParams};
