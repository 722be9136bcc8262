// The conifer's own bough, branch, twig and phyllotaxy editors: the rows of
// the broadleaf editors of the same buttons (same records) with the
// conifer's controls added, and the phyllotaxy rows with four pictures. Each
// commits or restores on the conifer table only.
#include "editors/ConiferEditors.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/RegionSliders.h"
#include "editors/BranchEditors.h"
#include "editors/EditorRows.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/TwigEditors.h"

namespace {

// ---- parameter lists (commit and restore)
const int16_t kCBGlParams[] = {23, 37, 38};
const int16_t kCBGlcParams[] = {39, 41, 40, 42};
const int16_t kCBGdParams[] = {44, 173, 32, 43, 46, 45};
const int16_t kCBRlParams[] = {238, 239, 240, 48, 182};
const int16_t kCTWlParams[] = {77, 183};
const int16_t kCBRphParams[] = {66, 67, 68, 84};

const char kNoUnits[] = "";

}  // namespace

// ---- Bough Length: min. length, top bough length factor (in halves), its enforcement

void initCBGlD()
{
    openEditorFrame(308, 161);
    sliderRow(BBGmnlS, 0, 309, 23, cmS);
    sliderRow(CBGllS, 1, 310, 37, kNoUnits);
    checkRow(CBGlleS, 2, 311, 38);
    showEditor();
}

void doCBGlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCBGlP))
        return;
    slide(BBGmnlS, pnt, pChanged) || slide(CBGllS, pnt, pChanged) || check(CBGlleS, pnt, pChanged);
}

void updateCBGlP(int16_t isOK) { commitKindParams(2, kCBGlParams, isOK); }

// ---- Length Change: the convexities with their offsets between them (editor only)

void initCBGlcD()
{
    openEditorFrame(312, 187);
    sliderRow(BBGtplcS, 0, 313, 39, prcS);
    sliderRow(CBGtplcoS, 1, 315, 41, prcS);
    sliderRow(BBGbtlcS, 2, 314, 40, prcS);
    sliderRow(CBGbtlcoS, 3, 316, 42, prcS);
    showEditor();
}

void doCBGlcD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCBGlcP))
        return;
    slide(BBGtplcS, pnt, pChanged) || slide(CBGtplcoS, pnt, pChanged) || slide(BBGbtlcS, pnt, pChanged) ||
        slide(CBGbtlcoS, pnt, pChanged);
}

void updateCBGlcP(int16_t isOK) { commitKindParams(2, kCBGlcParams, isOK); }

// ---- Bough Density: whorls of boughs

void initCBGdD()
{
    openEditorFrame(325, 239);
    sliderRow(CBGdcS, 0, 329, 43, prcS);
    sliderRow(BBGmxgS, 1, 326, 44, boughsS);
    sliderRow(BBGrmxgS, 2, 327, 173, boughsS);
    drawPointer2(hDLGmemDC, 32, BBGrmxgS.Rs.bottom, BBGrmxgS.Rs.top, BBGmxgS.Rs.bottom, BBGmxgS.Rs.top);
    sliderRow(CBGlgS, 3, 330, 46, boughsS);
    sliderRow(CBGgsS, 4, 331, 45, prcS);
    sliderRow(BBGpfS, 5, 328, 32, prcS);
    showEditor();
}

// The broadleaf editor's controls first, then the conifer's.
void doCBGdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCBGdP))
        return;
    slide(BBGmxgS, pnt, pChanged) || slide(BBGrmxgS, pnt, pChanged) || slide(BBGpfS, pnt, pChanged) ||
        slide(CBGdcS, pnt, pChanged) || slide(CBGlgS, pnt, pChanged) || slide(CBGgsS, pnt, pChanged);
}

void updateCBGdP(int16_t isOK) { commitKindParams(2, kCBGdParams, isOK); }

// ---- Branch Length: the broadleaf rows and the top branch length factor (in halves)

void initCBRlD()
{
    openEditorFrame(334, 213);
    layOutBranchLengths();
    sliderRow(CBRllS, 4, 338, 182, prcS);
    showEditor();
}

void doCBRlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCBRlP))
        return;
    clickBranchLengths(pnt, pChanged) || slide(CBRllS, pnt, pChanged);
}

void updateCBRlP(int16_t isOK) { commitKindParams(2, kCBRlParams, isOK); }

// ---- Twig Length: random length and the top twig length factor (in halves)

void initCTWlD()
{
    openEditorFrame(360, 135);
    sliderRow(BTWrlS, 0, 361, 77, prcS);
    sliderRow(CTWllS, 1, 362, 183, prcS);
    showEditor();
}

void doCTWlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCTWlP))
        return;
    slide(BTWrlS, pnt, pChanged) || slide(CTWllS, pnt, pChanged);
}

void updateCTWlP(int16_t isOK) { commitKindParams(2, kCTWlParams, isOK); }

// ---- Phyllotaxy: four arrangements per level (editor only)

void initCBRphD()
{
    openEditorFrame(367, 251);
    layOutPhyllotaxy(4);
    showEditor();
}

void doCBRphD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCBRphP))
        return;
    clickPhyllotaxy(pnt, pChanged, 4);
}

void updateCBRphP(int16_t isOK) { commitKindParams(2, kCBRphParams, isOK); }

// ---- the rows' data

const EditorFns kCBGlEditor = {initCBGlD, doCBGlD, updateCBGlP, kCBGlParams};
const EditorFns kCBGlcEditor = {initCBGlcD, doCBGlcD, updateCBGlcP, kCBGlcParams};
const EditorFns kCBGdEditor = {initCBGdD, doCBGdD, updateCBGdP, kCBGdParams};
const EditorFns kCBRlEditor = {initCBRlD, doCBRlD, updateCBRlP, kCBRlParams};
const EditorFns kCTWlEditor = {initCTWlD, doCTWlD, updateCTWlP, kCTWlParams};
const EditorFns kCBRphEditor = {initCBRphD, doCBRphD, updateCBRphP, kCBRphParams};
