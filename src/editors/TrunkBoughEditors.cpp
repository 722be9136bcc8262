// The trunk-height and bough editors: each lays out its rows (sliders at
// x 32 from y 44, 26 pixels apart; steppers and check boxes in the same
// rows), handles a click in its fixed order after OK and Cancel, and commits
// or restores its own parameter list.
#include "editors/TrunkBoughEditors.h"

#include <iterator>

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorRows.h"

namespace {

// ---- parameter lists (commit and restore)
const int16_t kBTRhParams[] = {185, 186, 187, 189, 188, 20};
// Each parameter that an editor's rows change has to stand in its list, because commit and restore
// walk the list and not the rows. A number left out would keep its edited value after Cancel.
const int16_t kBBGlParams[] = {23};
const int16_t kBBGlcParams[] = {39, 40};
const int16_t kBBGaParams[] = {27};
const int16_t kBBGacParams[] = {29};
// All nine rows of the curving window are covered, though in another order: 193 and 35 belong to
// the last two rows, and 30 to the fifth.
const int16_t kBBGcfParams[] = {190, 191, 192, 194, 193, 35, 30, 175, 184};
const int16_t kBBGdParams[] = {44, 173, 32};
// A parameter number has no fixed meaning across editors. Here 237 is a check box, while the palm
// trunk twist editor puts a signed slider in degrees on it.
const int16_t kBBGtwParams[] = {237};

}  // namespace

// ---- Trunk Height

void initBTRhD()
{
    // The height follows from the row count as 83 + 26 per row. Six rows give 83 + 156 = 239, so
    // adding a row means raising it by 26.
    openEditorFrame(301, 239);
    sliderRow(BTRwstepS, 0, 302, 185, cmS);
    sliderRow(BTRwaS, 1, 303, 186, degS);
    sliderRow(BTRwtS, 2, 304, 187, degS);
    stepperRow(BTRwrsPM, 3, 305, 189);
    sliderRow(BTRwresS, 4, 306, 188, degS);
    sliderRow(BTRtrS, 5, 307, 20, sidesS);
    // The spans are read from the rows' rectangles, so this call has to come after the rows it
    // joins. A stepper has no slider bar, and its decrement button's rectangle stands in for one.
    drawPointers(hDLGmemDC, 32, {span(BTRwaS.Rs), span(BTRwtS.Rs), span(BTRwrsPM.Rdec)});
    showEditor();
}

void doBTRhD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTRhP))
        return;
    // The || chain serves as a statement: it runs left to right and stops at the first control
    // that takes the click, so one click changes at most one value.
    slide(BTRwstepS, pnt, pChanged) || slide(BTRwaS, pnt, pChanged) || slide(BTRwtS, pnt, pChanged) ||
        slide(BTRwresS, pnt, pChanged) || slide(BTRtrS, pnt, pChanged) || step(BTRwrsPM, pnt, pChanged);
}

// Called through editorButtons with 1 for OK, which commits the list, or 0 for Cancel, which
// restores it.
void updateBTRhP(int16_t isOK) { commitParams(kBTRhParams, isOK); }

// ---- Bough Length

void initBBGlD()
{
    openEditorFrame(308, 109);
    sliderRow(BBGmnlS, 0, 309, 23, cmS);
    showEditor();
}

void doBBGlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGlP))
        return;
    slide(BBGmnlS, pnt, pChanged);
}

void updateBBGlP(int16_t isOK) { commitParams(kBBGlParams, isOK); }

// ---- Length Change (an editor-only button: released again at closing)

void initBBGlcD()
{
    openEditorFrame(312, 135);
    sliderRow(BBGtplcS, 0, 313, 39, prcS);
    sliderRow(BBGbtlcS, 1, 314, 40, prcS);
    showEditor();
}

void doBBGlcD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGlcP))
        return;
    slide(BBGtplcS, pnt, pChanged) || slide(BBGbtlcS, pnt, pChanged);
}

void updateBBGlcP(int16_t isOK) { commitParams(kBBGlcParams, isOK); }

// ---- Bough Angle

void initBBGaD()
{
    openEditorFrame(317, 109);
    sliderRow(BBGtaS, 0, 318, 27, prcS);
    showEditor();
}

void doBBGaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGaP))
        return;
    slide(BBGtaS, pnt, pChanged);
}

void updateBBGaP(int16_t isOK) { commitParams(kBBGaParams, isOK); }

// ---- Angle Change

void initBBGacD()
{
    openEditorFrame(319, 109);
    sliderRow(BBGacsS, 0, 320, 29, prcS);
    showEditor();
}

void doBBGacD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGacP))
        return;
    slide(BBGacsS, pnt, pChanged);
}

void updateBBGacP(int16_t isOK) { commitParams(kBBGacParams, isOK); }

// ---- Bough Curving (edits the curving its panel button shows)

void initBBGcfD()
{
    // Nine rows: 83 + 9 * 26 = 317. The last one, row 8, starts at y 44 + 208 = 252.
    openEditorFrame(321, 317);
    sliderRow(BBGwstepS, 0, 302, 190, cmS);
    sliderRow(BBGwaS, 1, 303, 191, degS);
    sliderRow(BBGwtS, 2, 304, 192, degS);
    stepperRow(BBGwrsPM, 3, 305, 194);
    // Only one parameter number is given, so 30 carries both the size and the sign of the curving.
    // Its clicks therefore go through slideSigned and not slide.
    signedSliderRow(BBGcfS, 4, 322, 30, prcS);
    sliderRow(BBGcfcS, 5, 323, 175, prcS);
    checkRow(BBGcfllS, 6, 324, 184);
    sliderRow(BBGwresS, 7, 306, 193, degS);
    sliderRow(BBGtrS, 8, 307, 35, sidesS);
    drawPointers(hDLGmemDC, 32, {span(BBGwaS.Rs), span(BBGwtS.Rs), span(BBGwrsPM.Rdec)});
    // A second, separate bracket joins rows 5 and 6; the signed slider in row 4 stays outside
    // both.
    drawPointers(hDLGmemDC, 32, {span(BBGcfcS.Rs), span(BBGcfllS.R)});
    showEditor();
}

void doBBGcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGcfP))
        return;
    slide(BBGwstepS, pnt, pChanged) || slide(BBGwaS, pnt, pChanged) || slide(BBGwtS, pnt, pChanged) ||
        slide(BBGwresS, pnt, pChanged) || slide(BBGtrS, pnt, pChanged) || step(BBGwrsPM, pnt, pChanged) ||
        slideSigned(BBGcfS, pnt, pChanged) || slide(BBGcfcS, pnt, pChanged) || check(BBGcfllS, pnt, pChanged);
}

void updateBBGcfP(int16_t isOK)
{
    commitParams(kBBGcfParams, isOK);
    // Only OK changes the committed value, so after Cancel the panel button is still right and no
    // refresh is requested.
    if (isOK != 1)
        return;
    // The panel button shows the committed curving, its own parameter.
    EditorFollowUp.refresh = 9;
}

// ---- Bough Density

void initBBGdD()
{
    openEditorFrame(325, 161);
    sliderRow(BBGmxgS, 0, 326, 44, boughsS);
    sliderRow(BBGrmxgS, 1, 327, 173, boughsS);
    sliderRow(BBGpfS, 2, 328, 32, prcS);
    // The bracket ties the first two rows together; the percentage in row 2 stands alone.
    drawPointers(hDLGmemDC, 32, {span(BBGmxgS.Rs), span(BBGrmxgS.Rs)});
    showEditor();
}

void doBBGdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGdP))
        return;
    slide(BBGmxgS, pnt, pChanged) || slide(BBGrmxgS, pnt, pChanged) || slide(BBGpfS, pnt, pChanged);
}

void updateBBGdP(int16_t isOK) { commitParams(kBBGdParams, isOK); }

// ---- Bough Twist

void initBBGtwD()
{
    openEditorFrame(332, 109);
    checkRow(BBGrtaS, 0, 333, 237);
    showEditor();
}

void doBBGtwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBGtwP))
        return;
    // With a single control there is nothing left to try, so the result is ignored.
    check(BBGrtaS, pnt, pChanged);
}

void updateBBGtwP(int16_t isOK) { commitParams(kBBGtwParams, isOK); }

// ---- the rows' data

const EditorFns kBTRhEditor = {initBTRhD, doBTRhD, updateBTRhP, kBTRhParams};
// The fields are positional: open, click, update, parameter list. The list is the same array that
// the update function commits, so a number added there reaches both uses.
const EditorFns kBBGlEditor = {initBBGlD, doBBGlD, updateBBGlP, kBBGlParams};
const EditorFns kBBGlcEditor = {initBBGlcD, doBBGlcD, updateBBGlcP, kBBGlcParams};
const EditorFns kBBGaEditor = {initBBGaD, doBBGaD, updateBBGaP, kBBGaParams};
const EditorFns kBBGacEditor = {initBBGacD, doBBGacD, updateBBGacP, kBBGacParams};
const EditorFns kBBGcfEditor = {initBBGcfD, doBBGcfD, updateBBGcfP, kBBGcfParams};
const EditorFns kBBGdEditor = {initBBGdD, doBBGdD, updateBBGdP, kBBGdParams};
const EditorFns kBBGtwEditor = {initBBGtwD, doBBGtwD, updateBBGtwP, kBBGtwParams};
