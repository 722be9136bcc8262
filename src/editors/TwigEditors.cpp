// The twig editors and the phyllotaxy rows: three one-slider editors, Twig
// Curving (the controls of one Branch Curving level on the twig parameters,
// refreshing its own panel button on OK), and the picture choices of the
// phyllotaxy editors, each written into the table at the click.
#include "editors/TwigEditors.h"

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
const int16_t kBTWlParams[] = {77};
const int16_t kBTWaParams[] = {80};
const int16_t kBTWdParams[] = {83};
const int16_t kBTWcfParams[] = {210, 211, 212, 214, 213, 86, 81, 177};
const int16_t kBBRphParams[] = {66, 67, 68, 84};

// ---- phyllotaxy: the choices in picture order, and the rows
struct PictureChoice {
    int16_t value;
    const char* picture;
    CtlRect PhytxyR::*rect;
};
const PictureChoice kChoices[4] = {
    {120, "Ph120", &PhytxyR::PH120R},     // one child per place, in a spiral
    {180, "Ph180alt", &PhytxyR::PH180R},  // one child per place, alternating sides
    {182, "Ph180", &PhytxyR::PH182R},     // two opposite children per place
    {184, "Ph90alt", &PhytxyR::PH184R},   // two opposite, each pair turned 90 degrees
};

struct PhyllotaxyRow {
    PhytxyR* rec;
    int16_t param;
    int16_t labelId;
    int y;
};
PhyllotaxyRow phyllotaxyRow(int i)
{
    PhytxyR* const recs[4] = {&BBRph1S, &BBRph2S, &BBRph3S, &BTWphS};
    static const int16_t kParams[4] = {66, 67, 68, 84};
    return PhyllotaxyRow{recs[i], kParams[i], int16_t(214 + i), 44 + 42 * i};
}

}  // namespace

// ---- Twig Length (broadleaf)

void initBTWlD()
{
    openEditorFrame(360, 109);
    sliderRow(BTWrlS, 0, 361, 77, prcS);
    showEditor();
}

void doBTWlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTWlP))
        return;
    slide(BTWrlS, pnt, pChanged);
}

void updateBTWlP(int16_t isOK) { commitKindParams(1, kBTWlParams, isOK); }

// ---- Twig Angle

void initBTWaD()
{
    openEditorFrame(363, 109);
    sliderRow(BTWraS, 0, 364, 80, degS);
    showEditor();
}

void doBTWaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTWaP))
        return;
    slide(BTWraS, pnt, pChanged);
}

void updateBTWaP(int16_t isOK) { commitParams(kBTWaParams, isOK); }

// ---- Twig Curving (edits the curving its panel button shows)

void initBTWcfD()
{
    openEditorFrame(365, 291);
    sliderRow(BTWwstepS, 0, 302, 210, cmS);
    sliderRow(BTWwaS, 1, 303, 211, degS);
    sliderRow(BTWwtS, 2, 304, 212, degS);
    stepperRow(BTWwrsPM, 3, 305, 214);
    signedSliderRow(BTWcfS, 4, 322, 81, prcS);
    sliderRow(BTWcfcS, 5, 323, 177, prcS);
    sliderRow(BTWwresS, 6, 306, 213, degS);
    sliderRow(BTWtrS, 7, 307, 86, sidesS);
    drawPointer3(hDLGmemDC, 32, BTWwrsPM.Rdec.bottom, BTWwrsPM.Rdec.top, BTWwtS.Rs.bottom, BTWwtS.Rs.top,
                 BTWwaS.Rs.bottom, BTWwaS.Rs.top);
    showEditor();
}

void doBTWcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTWcfP))
        return;
    slide(BTWwstepS, pnt, pChanged) || slide(BTWwaS, pnt, pChanged) || slide(BTWwtS, pnt, pChanged) ||
        slide(BTWwresS, pnt, pChanged) || slide(BTWtrS, pnt, pChanged) || step(BTWwrsPM, pnt, pChanged) ||
        slideSigned(BTWcfS, pnt, pChanged) || slide(BTWcfcS, pnt, pChanged);
}

void updateBTWcfP(int16_t isOK)
{
    commitParams(kBTWcfParams, isOK);
    if (isOK != 1)
        return;
    // The panel button shows the committed curving, its own parameter.
    EditorFollowUp.refresh = 20;
}

// ---- Twig Density

void initBTWdD()
{
    openEditorFrame(366, 109);
    sliderRow(BTWpfS, 0, 328, 83, prcS);
    showEditor();
}

void doBTWdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBTWdP))
        return;
    slide(BTWpfS, pnt, pChanged);
}

void updateBTWdP(int16_t isOK) { commitParams(kBTWdParams, isOK); }

// ---- the phyllotaxy rows

void layOutPhyllotaxy(int pictures)
{
    for (int i = 0; i < 4; ++i) {
        const PhyllotaxyRow row = phyllotaxyRow(i);
        int16_t unbound = 0;
        getCvalues(row.param, &row.rec->ccv, &unbound);
        const EditorText label = editorText(row.labelId);
        for (int c = 0; c < pictures; ++c) {
            CtlRect& r = row.rec->*kChoices[c].rect;
            r = CtlRect{32 + 40 * c, row.y, 66 + 40 * c, row.y + 34};
            SetRect(&DLGtitle, 12, row.y + 15, 27, row.y + 27);   // the row's label beside its first picture
            initCheckP(hDLGmemDC, label.s, c == 0 ? 1 : 0, &r, row.rec->ccv == kChoices[c].value ? 1 : 0,
                       kChoices[c].picture);
        }
    }
}

// The clicked picture is framed, the row's other pictures lose the frame
// (a value none of them shows has none), and the value is written at once.
bool clickPhyllotaxy(POINT pnt, int* pChanged, int pictures)
{
    for (int i = 0; i < 4; ++i) {
        const PhyllotaxyRow row = phyllotaxyRow(i);
        for (int c = 0; c < pictures; ++c) {
            if (!ctlHit(row.rec->*kChoices[c].rect, pnt))
                continue;
            const int16_t v = kChoices[c].value;
            handleCheckP(hDLGmemDC, &(row.rec->*kChoices[c].rect), row.rec->ccv, v, 1, pChanged);
            for (int o = 0; o < pictures; ++o)
                if (o != c)
                    handleCheckP(hDLGmemDC, &(row.rec->*kChoices[o].rect), row.rec->ccv, kChoices[o].value, 0,
                                 pChanged);
            row.rec->ccv = v;
            updateCvalues(row.param, v);
            return true;
        }
    }
    return false;
}

// ---- Phyllotaxy (broadleaf; an editor-only button)

void initBBRphD()
{
    openEditorFrame(367, 251);
    layOutPhyllotaxy(2);
    showEditor();
}

void doBBRphD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBBRphP))
        return;
    clickPhyllotaxy(pnt, pChanged, 2);
}

void updateBBRphP(int16_t isOK) { commitKindParams(1, kBBRphParams, isOK); }

// ---- the rows' data

const EditorFns kBTWlEditor = {initBTWlD, doBTWlD, updateBTWlP, kBTWlParams};
const EditorFns kBTWaEditor = {initBTWaD, doBTWaD, updateBTWaP, kBTWaParams};
const EditorFns kBTWcfEditor = {initBTWcfD, doBTWcfD, updateBTWcfP, kBTWcfParams};
const EditorFns kBTWdEditor = {initBTWdD, doBTWdD, updateBTWdP, kBTWdParams};
const EditorFns kBBRphEditor = {initBBRphD, doBBRphD, updateBBRphP, kBBRphParams};
