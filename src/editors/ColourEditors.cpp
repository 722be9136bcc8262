// The broadleaf and conifer colour editors: layout, click order and
// commit/restore of Trunk, Bough, and Branch Color, Foliage Color and Needle
// Color. Every control writes the table at its release; Cancel restores the
// editor's parameters and recomputes its ramps from them.
#include "editors/ColourEditors.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/ColourBoxes.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/PalettePointers.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorState.h"
#include "machinery/Palette.h"

namespace {

// ---- parameter lists (commit and restore)
const int16_t kBBRcParams[] = {134, 122, 123, 124, 125, 126, 127, 128, 129, 251, 252, 253,
                               254, 130, 131, 132, 133, 255, 256, 257, 258, 165, 166, 167};
// 147 and 160 belong to the two palette pointers and 161 to the spread, as initBLFcD binds them. A
// control whose parameter is missing from this list would not take part in the editor's commit and
// restore.
const int16_t kBLFcParams[] = {147, 160, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 259,
                               260, 261, 262, 263, 264, 265, 266, 148, 149, 150, 151, 152, 153, 154, 155,
                               156, 157, 158, 159, 267, 268, 269, 270, 271, 272, 273, 274, 170, 171, 161};
// Apart from 162, 163 and 172 these are the five groups of four that start at the numbers in
// kNeedleFirst5. The foliage list has the same numbers, but kindTable gives conifers a table of
// their own.
const int16_t kCNDcParams[] = {162, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145,
                               146, 259, 260, 261, 262, 263, 264, 265, 266, 163, 172};

// Each entry starts a run of four consecutive parameters, so 122 stands for 122 to 125. The order
// must follow kWoodBoxes, and resetWoodRamp passes the groups on in this order too.
const int16_t kWoodFirst5[5] = {122, 126, 251, 130, 255};
const int16_t kNeedleFirst5[5] = {135, 139, 259, 143, 263};

const RampBoxes kWoodBoxes = {{&BBRcrS, &BBRcgS, &BBRcbS, &BBRckS, &BBRcwS}};
const RampBoxes kNeedleBoxes = {{&CNDcrS, &CNDcgS, &CNDcbS, &CNDckS, &CNDcwS}};
// The set must be 0 or 1; the result points into the global records, so edits through it persist
// when another set is shown.
RampBoxes foliageBoxes(int set) { return {{&BLFcrS[set], &BLFcgS[set], &BLFcbS[set], &BLFckS[set], &BLFcwS[set]}}; }

// A label left-aligned right of an option box.
void optionLabel(const CtlRect& box, int16_t labelId)
{
    const EditorText label = editorText(labelId);
    textC(hDLGmemDC, RECT{box.right + 5, box.top, box.right + 105, box.top + 12}, label.s, 255, 3, DT_LEFT);
}

// ---- Foliage Color's shown set
void drawFoliageChoices(HDC hDC)
{
    // Both sets have their option boxes at the same place, so the marks must be redrawn from the
    // shown set's record. A ccv of 0 leaves both boxes empty.
    const Check3R& m = BLFccaS[BLFcpttaS.a];
    for (int o = 1; o <= 2; ++o)
        initCheck1a(hDC, &m.R[o], m.ccv == o, nullptr, nullptr, 0, 0);
}

void drawSetSelectors(HDC hDC, const Check2Ra& sel)
{
    for (int k = 0; k < 2; ++k)
        initCheck1a(hDC, &sel.R[k], sel.a == k, nullptr, nullptr, 0, 0);
}

}  // namespace

// ---- shared

// A check box with its label (none when labelId is 0) in a 100-pixel field.
void editorCheckAt(CheckR& c, CtlRect box, int16_t labelId, int16_t p)
{
    // The box is stored before initCheck because that call works on the record's own rectangle.
    // Label 0 gives a bare box, as for the check beside the angle slider, which carries the label
    // itself.
    c.R = box;
    const EditorText label = labelId != 0 ? editorText(labelId) : EditorText{};
    initCheck(hDLGmemDC, labelId != 0 ? label.s : nullptr, &c.R, p, &c.ccv, &c.Pi, labelId != 0 ? 100 : 0);
}

// A value slider: bar 100 x 8, label above, value box 15 right of the bar and 15 wide.
void editorSliderAt(ORVA1Pcc1& s, CtlRect bar, int16_t labelId, int16_t p, const char* units)
{
    s.Rs = bar;
    const EditorText label = editorText(labelId);
    initSlider2(hDLGmemDC, label.s, &s.Rs, p, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 15, 0, units, 12,
                255, 0);
}

bool editorSlide(ORVA1Pcc1& s, POINT pnt, int* pChanged)
{
    // Returning false for a miss lets callers go on to their next control; a hit runs the whole
    // drag before returning true. The factor 1 passed below stores the value with its sign
    // unchanged.
    if (!ctlHit(s.Rs, pnt))
        return false;
    handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, pnt, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12, s.Pi, 1,
                  pChanged);
    return true;
}


void toggleContrastOption(HDC hDC, Check3R* rec, int16_t opt, int nOpts, int* pChanged)
{
    // The options exclude each other and can all be off: with ccv 1, a click on 1 gives 0 and a
    // click on 2 gives 2.
    rec->ccv = rec->ccv == opt ? int16_t(0) : opt;
    // Each box is redrawn, since the option that was on before has to lose its mark.
    for (int o = 1; o <= nOpts; ++o)
        handleCheck2(hDC, &rec->R[o], rec->ccv == o);
    updateCvalues(rec->Pi, rec->ccv);
    *pChanged = 1;
}

void resetWoodRamp(const int16_t f[5])
{
    const IvalueA* t = kindTable();
    // Reads live table values, so a restore must be finished before this runs. Each group is
    // passed with its third and fourth parameters ahead of its first two: for 122 the order is
    // 124, 125, 122, 123.
    const auto v = [t](int n) { return t[n].ccv; };
    resetPalettePBR(v(f[0] + 2), v(f[0] + 3), v(f[0]), v(f[0] + 1), v(f[1] + 2), v(f[1] + 3), v(f[1]), v(f[1] + 1),
                    v(f[2] + 2), v(f[2] + 3), v(f[2]), v(f[2] + 1), v(f[3] + 2), v(f[3] + 3), v(f[3]), v(f[3] + 1),
                    v(f[4] + 2), v(f[4] + 3), v(f[4]), v(f[4] + 1), kWoodFirst, kWoodLast);
}

// ---- the wood editors (Trunk, Bough, and Branch Color; palm Trunk Color)

void initWoodEditor(const WoodEditor& e)
{
    openEditorFrame(e.titleId, 356);
    const IvalueA* t = kindTable();
    e.cp->Rs = CtlRect{58, 38, 158, 58};
    // The two check values come straight from the table, because the check records are filled only
    // further down by editorCheckAt.
    initPalette2(hDLGmemDC, e.cp, e.pPointer, t[e.pLong].ccv, t[e.pTrans].ccv);
    // Binding comes before initRampBoxes, so that the box records know their parameters when they
    // are set up.
    bindRampBoxes(e.boxes, e.first5);
    initRampBoxes(hDLGmemDC, e.boxes, 82, 1);
    editorCheckAt(*e.lca, CtlRect{43, 267, 56, 280}, 383, e.pLong);
    editorSliderAt(*e.tc, CtlRect{58, 299, 158, 307}, 384, e.pAngle, degS);
    editorCheckAt(*e.tca, CtlRect{43, 296, 56, 309}, 0, e.pTrans);
    showEditor();
}

void clickWoodEditor(const WoodEditor& e, POINT pnt, int* pChanged)
{
    // These are the check states before the click. They serve the pointer drag and the ramp boxes,
    // which do not change them; the check branch reads the records again after its toggle.
    const int16_t w1 = e.lca->ccv, w2 = e.tca->ccv;
    if (onKnob(e.cp->cVx, e.cp->Rs, pnt)) {
        handlePColor(DLGwnd, hDLGmemDC, pnt, e.cp, w1, w2, pChanged);
    } else if (ctlHit(e.lca->R, pnt) || ctlHit(e.tca->R, pnt)) {
        CheckR& c = ctlHit(e.lca->R, pnt) ? *e.lca : *e.tca;
        handleCheck(hDLGmemDC, &c.R, &c.ccv, c.Pi, pChanged);
        updateContrast(hDLGmemDC, e.cp, e.lca->ccv, e.tca->ccv);
    } else if (!editorSlide(*e.tc, pnt, pChanged)) {
        clickRampBoxes(DLGwnd, hDLGmemDC, pnt, e.boxes, RampLink{{}, kWoodFirst, kWoodLast, w1, w2, e.cp, nullptr},
                       pChanged);
    }
}

// ---- Trunk, Bough, and Branch Color (broadleaf and conifer, the current kind's table)

namespace {
const WoodEditor kBBRc = {382, &BBRcpS, kWoodBoxes, kWoodFirst5, &BBRclcaS, &BBRctcaS, &BBRctcS, 134, 165, 166, 167};
}  // namespace

void initBBRcD() { initWoodEditor(kBBRc); }

void doBBRcD(POINT pnt, int* pChanged)
{
    // The frame's buttons get the click first; once one has taken it, no control may act on it as
    // well.
    if (editorButtons(pnt, pChanged, updateBBRcP))
        return;
    clickWoodEditor(kBBRc, pnt, pChanged);
}

void updateBBRcP(int16_t isOK)
{
    // The restore must come before the ramp is recomputed, because resetWoodRamp reads the table.
    // On a commit the ramp already follows the edits, so it is left alone.
    commitParams(kBBRcParams, isOK);
    if (isOK == 0)
        resetWoodRamp(kWoodFirst5);
}

// ---- Foliage Color (broadleaf)

void initBLFcD()
{
    openEditorFrame(399, 386);
    const int a = BLFcpttaS.a;
    for (int s = 0; s < 2; ++s) {
        BLFccaS[s].R[1] = CtlRect{58, 311, 71, 324};
        BLFccaS[s].R[2] = CtlRect{58, 326, 71, 339};
        // The options are read before the palettes are set up, as initPalette2 takes them. The
        // record's own Pi selects the parameter, so it must have been bound before the editor
        // opens.
        getCvalues(BLFccaS[s].Pi, &BLFccaS[s].ccv, &BLFccaS[s].Pi);
    }
    BLFcpS[0].Rs = CtlRect{58, 38, 158, 55};
    BLFcpS[1].Rs = CtlRect{58, 82, 158, 99};
    // One option value fills both arguments here, whereas the wood editor passes two separate
    // checks.
    initPalette2(hDLGmemDC, &BLFcpS[0], 147, BLFccaS[0].ccv, BLFccaS[0].ccv);
    initPalette2(hDLGmemDC, &BLFcpS[1], 160, BLFccaS[1].ccv, BLFccaS[1].ccv);
    BLFcpttaS.R[0] = CtlRect{164, 42, 177, 55};
    BLFcpttaS.R[1] = CtlRect{164, 86, 177, 99};
    drawSetSelectors(hDLGmemDC, BLFcpttaS);
    BLFcsS.Rs = CtlRect{58, 60, 158, 77};
    initColorSpread(hDLGmemDC, &BLFcsS, 161, kSet1First, kSet1Last, kSet2First, kSet2Last);
    // Both sets' boxes occupy the same place from y 126, and only the final argument tells the
    // shown set from the other. This needs na to name the set that is not shown, which the switch
    // in doBLFcD maintains.
    initRampBoxes(hDLGmemDC, foliageBoxes(BLFcpttaS.na), 126, 0);
    initRampBoxes(hDLGmemDC, foliageBoxes(a), 126, 1);
    optionLabel(BLFccaS[a].R[1], 400);
    optionLabel(BLFccaS[a].R[2], 401);
    drawFoliageChoices(hDLGmemDC);
    showEditor();
}

void updateBLFcD()
{
    // Only what depends on the shown set is repainted; both palettes and the spread stay visible
    // and are not redrawn. The final showRect copies the finished editor in one go.
    updateRampBoxes(hDLGmemDC, foliageBoxes(BLFcpttaS.a));
    drawFoliageChoices(hDLGmemDC);
    drawSetSelectors(hDLGmemDC, BLFcpttaS);
    showRect(hDLGmemDC, DLGwndR);
}

void doBLFcD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBLFcP))
        return;
    const int a = BLFcpttaS.a;
    Check3R& mode = BLFccaS[a];
    // Only the shown set's pointer can be dragged; the other set has to be selected first.
    if (onKnob(BLFcpS[a].cVx, BLFcpS[a].Rs, pnt)) {
        handlePColor(DLGwnd, hDLGmemDC, pnt, &BLFcpS[a], mode.ccv, mode.ccv, pChanged);
    } else if (onKnob(BLFcsS.cVx, BLFcsS.Rs, pnt)) {
        handleColorSpread(DLGwnd, hDLGmemDC, pnt, &BLFcsS, kSet1First, kSet1Last, kSet2First, kSet2Last, pChanged);
    } else if (ctlHit(mode.R[1], pnt) || ctlHit(mode.R[2], pnt)) {
        toggleContrastOption(hDLGmemDC, &mode, ctlHit(mode.R[1], pnt) ? 1 : 2, 2, pChanged);
        // Mode is a reference, so ccv already holds the toggled option here.
        updateContrast(hDLGmemDC, &BLFcpS[a], mode.ccv, mode.ccv);
    } else if ((a == 1 && ctlHit(BLFcpttaS.R[0], pnt)) || (a == 0 && ctlHit(BLFcpttaS.R[1], pnt))) {
        // Swaps the sets: with a at 0, na becomes 0 and a becomes 1. This is a change of view, so
        // no parameter is written and pChanged stays untouched.
        BLFcpttaS.na = BLFcpttaS.a;
        BLFcpttaS.a = int16_t(1 - BLFcpttaS.na);
        updateBLFcD();
    } else {
        clickRampBoxes(DLGwnd, hDLGmemDC, pnt, foliageBoxes(a),
                       RampLink{{}, BLFpis[a], BLFpie[a], mode.ccv, mode.ccv, &BLFcpS[a], &BLFcsS}, pChanged);
    }
}

void updateBLFcP(int16_t isOK)
{
    // As with the wood colors, the parameters are restored first and the foliage ramps are rebuilt
    // after that.
    commitParams(kBLFcParams, isOK);
    if (isOK == 0)
        resetPalettePLF();
}

// ---- Needle Color (conifer)

void initCNDcD()
{
    openEditorFrame(414, 374);
    getCvalues(172, &CNDccaS.ccv, &CNDccaS.Pi);
    CNDcpS.Rs = CtlRect{58, 38, 158, 58};
    initPalette2(hDLGmemDC, &CNDcpS, 162, CNDccaS.ccv, CNDccaS.ccv);
    bindRampBoxes(kNeedleBoxes, kNeedleFirst5);
    initRampBoxes(hDLGmemDC, kNeedleBoxes, 82, 1);
    // The index is the option's stored value, not its position: option 3 sits between 1 and 2.
    // Option 2 stands beside the slider at y 317 and has no label of its own, as the slider's
    // label serves it.
    CNDccaS.R[1] = CtlRect{43, 267, 56, 280};
    CNDccaS.R[3] = CtlRect{43, 285, 56, 298};
    CNDccaS.R[2] = CtlRect{43, 314, 56, 327};
    initCheck3(hDLGmemDC, &CNDccaS, 172);
    optionLabel(CNDccaS.R[1], 400);
    optionLabel(CNDccaS.R[3], 416);
    editorSliderAt(CNDccS, CtlRect{58, 317, 158, 325}, 415, 163, prcS);
    showEditor();
}

void doCNDcD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateCNDcP))
        return;
    // Holds the option as it was before the click. After a toggle it is out of date, so the
    // branches below pass CNDccaS.ccv to updateContrast instead.
    const int16_t m = CNDccaS.ccv;
    if (onKnob(CNDcpS.cVx, CNDcpS.Rs, pnt)) {
        handlePColor(DLGwnd, hDLGmemDC, pnt, &CNDcpS, m, m, pChanged);
        return;
    }
    for (int16_t opt : {int16_t(1), int16_t(3)}) {
        if (ctlHit(CNDccaS.R[opt], pnt)) {
            toggleContrastOption(hDLGmemDC, &CNDccaS, opt, 3, pChanged);
            updateContrast(hDLGmemDC, &CNDcpS, CNDccaS.ccv, CNDccaS.ccv);
            return;
        }
    }
    if (editorSlide(CNDccS, pnt, pChanged))
        return;
    if (ctlHit(CNDccaS.R[2], pnt)) {
        // A click on option 2 switches it on or off without moving the slider, whose value stays
        // in the table meanwhile.
        toggleContrastOption(hDLGmemDC, &CNDccaS, 2, 3, pChanged);
        updateContrast(hDLGmemDC, &CNDcpS, CNDccaS.ccv, CNDccaS.ccv);
        return;
    }
    // Reached only when no other control took the click. The last link field is null because this
    // editor has no spread control, unlike Foliage Color.
    clickRampBoxes(DLGwnd, hDLGmemDC, pnt, kNeedleBoxes, RampLink{{}, kSet1First, kSet1Last, m, m, &CNDcpS, nullptr},
                   pChanged);
}

void updateCNDcP(int16_t isOK)
{
    commitParams(kCNDcParams, isOK);
    if (isOK == 0)
        resetPalettePND();
}

// ---- the rows' data

const EditorFns kBBRcEditor = {initBBRcD, doBBRcD, updateBBRcP, kBBRcParams};
const EditorFns kBLFcEditor = {initBLFcD, doBLFcD, updateBLFcP, kBLFcParams};
// The list given here is the same one updateCNDcP hands to commitParams; the two must stay the
// same list.
const EditorFns kCNDcEditor = {initCNDcD, doCNDcD, updateCNDcP, kCNDcParams};
