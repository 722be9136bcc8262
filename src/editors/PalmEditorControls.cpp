// The palm editors' controls as data: laying them out in the open editor's
// offscreen and handing a click to the first one hit.
#include "editors/PalmEditorControls.h"

#include "base/AppGlobals1.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/DrawingServices.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorDispatch.h"

namespace {

// Builds the rectangle that a slider row is both drawn in and hit by. The layOut functions store
// it in the record's Rs, so a row must be laid out before slide or slideOrFlip tests a click on
// it.
CtlRect bar(int x, int y) { return CtlRect{x, y, x + 100, y + 8}; }

// Tells the two ways of keeping a sign apart by parameter number alone. A row with param 143 and
// signParam 144 is not folded, so its sign is written separately.
bool folded(const SignedSliderRow& s) { return s.signParam == s.param; }

}  // namespace

// ---- layout

void layOut(const SliderRow& s)
{
    ORVA1Pcc1& r = *s.rec;
    r.Rs = bar(s.x, s.y);
    const EditorText label = editorText(s.label);
    // Label 0 passes a null text. The record's value, limits and rectangles go in by address, and
    // slide later hands the same fields to handleSlider2.
    initSlider2(hDLGmemDC, s.label > 0 ? label.s : nullptr, &r.Rs, s.param, &r.ccv, &r.cmn, &r.cmx, &r.cVx, &r.Pi,
                &r.Rv, s.valueOff, 25, s.realNo, s.units, s.colour, 255, 0);
}

void layOut(const SignedSliderRow& s)
{
    ORVA1Pcc2& r = *s.rec;
    r.Rs = bar(s.x, s.y);
    const EditorText label = editorText(s.label);
    initSlider2(hDLGmemDC, s.label > 0 ? label.s : nullptr, &r.Rs, s.param, &r.ccv, &r.cmn, &r.cmx, &r.cVx, &r.Pi,
                &r.Rv, s.valueOff, 25, 0, s.units, s.colour, 255, 1);
    // The toggle is given the bar's rectangle, so Rs has to be set before this call.
    initPMsign(hDLGmemDC, &r.Rs, &r.Rpm, s.signParam, &r.pm, &r.Pipm);
}

void layOut(const CheckRow& c)
{
    CheckR& r = *c.rec;
    r.R = CtlRect{c.x, c.y, c.x + 13, c.y + 13};
    initCheck(hDLGmemDC, nullptr, &r.R, c.param, &r.ccv, &r.Pi, 0);
    // The label's field may grow toward the window's edge: labels are never cut.
    const EditorText label = editorText(c.label);
    // With c.x 32 and labelW 100 the box covers x 32 to 45 and the label's field 50 to 150, before
    // fitLabel adjusts it.
    const RECT field = {r.R.right + 5, r.R.top, r.R.right + 5 + c.labelW, r.R.top + 12};
    textC(hDLGmemDC, fitLabel(hDLGmemDC, field, label.s, DLGwndR.right - 4), label.s, 255, 3, DT_LEFT);
}

void layOut(std::span<const SliderRow> s)
{
    for (const SliderRow& one : s)
        layOut(one);
}

void layOut(std::span<const CheckRow> c)
{
    for (const CheckRow& one : c)
        layOut(one);
}

// ---- clicks

bool slide(const SliderRow& s, POINT pnt, int* pChanged)
{
    ORVA1Pcc1& r = *s.rec;
    if (!ctlHit(r.Rs, pnt))
        return false;
    handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, pnt, &r.Rs, &r.ccv, r.cmn, r.cmx, &r.cVx, &r.Rv, s.realNo, s.colour,
                  r.Pi, 1, pChanged);
    return true;
}

// Stops at the first bar that takes the click, so the table's order decides which row wins if two
// hit areas overlap.
bool slideAny(std::span<const SliderRow> s, POINT pnt, int* pChanged)
{
    for (const SliderRow& one : s)
        if (slide(one, pnt, pChanged))
            return true;
    return false;
}

bool slideOrFlip(const SignedSliderRow& s, POINT pnt, int* pChanged)
{
    ORVA1Pcc2& r = *s.rec;
    if (ctlHit(r.Rs, pnt)) {
        // A folded sign goes in as the factor r.pm, so that dragging a negative value keeps it
        // negative. With a separate sign parameter the factor is 1 and the slider writes the
        // magnitude alone.
        handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, pnt, &r.Rs, &r.ccv, r.cmn, r.cmx, &r.cVx, &r.Rv, 0, s.colour,
                      r.Pi, folded(s) ? r.pm : int16_t(1), pChanged);
        return true;
    }
    if (ctlHit(r.Rpm, pnt)) {
        // The handler also gets the magnitude r.ccv, because flipping a folded sign changes the
        // slider's own parameter. The flag is 0 for folded and 1 for a separate sign.
        handlePMsign(hDLGDC, hDLGmemDC, &r.Rpm, &r.pm, r.ccv, r.Pipm, folded(s) ? 0 : 1, pChanged);
        return true;
    }
    return false;
}

bool check(const CheckRow& c, POINT pnt, int* pChanged)
{
    CheckR& r = *c.rec;
    if (!ctlHit(r.R, pnt))
        return false;
    handleCheck(hDLGmemDC, &r.R, &r.ccv, r.Pi, pChanged);
    return true;
}

// ---- layout helpers

void centredTitle(int16_t id, int x, int y)
{
    const EditorText t = editorText(id);
    getTitle(hDLGmemDC, t.s, x, y, 100, 12, DT_CENTER);
}

void randomizeHeading()
{
    const EditorText t = editorText(502);
    const RECT box = {32, 44, 132, 56};
    getText2(hDLGmemDC, &box, t.s, 3, 255, DT_LEFT);
}

// ---- the random seeds

void equalizeSeeds(int16_t own, int16_t other1, int16_t other2)
{
    // Reads the switch from the table (parameter 9), so check() must have handled the click first.
    // With own 94 and the others 1 and 180, setting it copies PPP[94] into PPP[1] and PPP[180];
    // clearing it reloads both from PPPc. The editor's own seed is not changed.
    for (int16_t p : {other1, other2})
        PPP[p].ccv = PPP[9].ccv == 1 ? PPP[own].ccv : PPPc[p];
}
