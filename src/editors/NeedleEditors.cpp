// Needle Length, Needle Angle, Needle Curving and Needle Density: value
// sliders in rows 26 pixels apart and, in Needle Density, the needle-area
// toggle that flips parameter 120 at the click. OK commits the editor's
// list into the committed copy, Cancel restores it; neither touches the
// panel.
#include "editors/NeedleEditors.h"

#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "editors/ControlRows.h"

using editorrows::sliderRow;
using editorrows::slide;

namespace {

struct SpreadRow {
    ORVA1Pcc1* s;
    int16_t labelId, p;
};
// One "needle spread" per element level: trunk, boughs, B1 to B3, twigs.
const SpreadRow kSpreads[6] = {
    {&CNDstrS, 408, 113}, {&CNDsbgS, 409, 114}, {&CNDsbr1S, 410, 115},
    {&CNDsbr2S, 411, 116}, {&CNDsbr3S, 412, 117}, {&CNDstwS, 413, 118},
};

bool toggleAreas(POINT pnt, int* pChanged)
{
    if (!ctlHit(CNDanS.R, pnt))
        return false;
    handleCheckP2(hDLGDC, hDLGmemDC, &CNDanS, "NDanP", "NDanN", 120, pChanged);
    return true;
}

// ---- parameter lists (commit and restore)
const int16_t kCNDlParams[] = {105, 106};
const int16_t kCNDaParams[] = {110};
const int16_t kCNDcfParams[] = {180, 107, 108};
const int16_t kCNDdParams[] = {113, 114, 115, 116, 117, 118, 120, 119};

}  // namespace

// ---- Needle Length

void initCNDlD()
{
    openEditorFrame(403, 135);
    sliderRow(CNDrlS, 44, 361, 105, prcS);
    sliderRow(CNDwS, 70, 404, 106, mmS);
    showEditor();
}

void doCNDlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCNDlP))
        return;
    slide(CNDrlS, pnt, pChanged) || slide(CNDwS, pnt, pChanged);
}

void updateCNDlP(int16_t isOK) { commitParams(kCNDlParams, isOK); }

// ---- Needle Angle

void initCNDaD()
{
    openEditorFrame(405, 109);
    sliderRow(CNDraS, 44, 364, 110, degS);
    showEditor();
}

void doCNDaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCNDaP))
        return;
    slide(CNDraS, pnt, pChanged);
}

void updateCNDaP(int16_t isOK) { commitParams(kCNDaParams, isOK); }

// ---- Needle Curving

void initCNDcfD()
{
    openEditorFrame(406, 161);
    sliderRow(CNDcfcS, 44, 323, 180, prcS);
    sliderRow(CNDwresS, 70, 306, 107, degS);
    sliderRow(CNDtrS, 96, 307, 108, sidesS);
    showEditor();
}

void doCNDcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCNDcfP))
        return;
    slide(CNDcfcS, pnt, pChanged) || slide(CNDwresS, pnt, pChanged) || slide(CNDtrS, pnt, pChanged);
}

void updateCNDcfP(int16_t isOK) { commitParams(kCNDcfParams, isOK); }

// ---- Needle Density

void initCNDdD()
{
    openEditorFrame(407, 297);
    for (int k = 0; k < 6; ++k)
        sliderRow(*kSpreads[k].s, 44 + 26 * k, kSpreads[k].labelId, kSpreads[k].p, prcS);
    CNDanS.R = CtlRect{32, 194, 49, 211};
    initCheckP2(hDLGmemDC, &CNDanS, 120, 1, "NDanP", "NDanN");
    sliderRow(CNDtgS, 232, 330, 119, needlesS);
    showEditor();
}

void doCNDdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCNDdP))
        return;
    for (const SpreadRow& r : kSpreads)
        if (slide(*r.s, pnt, pChanged))
            return;
    slide(CNDtgS, pnt, pChanged) || toggleAreas(pnt, pChanged);
}

void updateCNDdP(int16_t isOK) { commitParams(kCNDdParams, isOK); }

// ---- the rows' data

const EditorFns kCNDlEditor = {initCNDlD, doCNDlD, updateCNDlP, kCNDlParams};
const EditorFns kCNDaEditor = {initCNDaD, doCNDaD, updateCNDaP, kCNDaParams};
const EditorFns kCNDcfEditor = {initCNDcfD, doCNDcfD, updateCNDcfP, kCNDcfParams};
const EditorFns kCNDdEditor = {initCNDdD, doCNDdD, updateCNDdP, kCNDdParams};
