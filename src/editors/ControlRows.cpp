// Layout and click helpers shared by the wood, foliage and needle editors:
// thin wrappers over the toolkit's value slider, stepper and check box that
// fill the record's fields from the record itself.
#include "editors/ControlRows.h"

#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorDispatch.h"

namespace editorrows {

// A control record must pass through here before slide() can use it, because slide() hit-tests the
// rectangle stored here and hands the same record fields to the drag handler.
void sliderAt(ORVA1Pcc1& s, CtlRect bar, const char* label, int16_t p, const char* units, int voff, int colour)
{
    s.Rs = bar;
    initSlider2(hDLGmemDC, label, &s.Rs, p, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, voff, 25, 0, units,
                colour, 255, 0);
}

// With y 40 the bar covers x 32 to 132 and y 40 to 48.
void sliderRow(ORVA1Pcc1& s, int y, int16_t labelId, int16_t p, const char* units)
{
    const EditorText label = editorText(labelId);
    sliderAt(s, CtlRect{32, y, 132, y + 8}, label.s, p, units, 15, 12);
}

void checkAt(CheckR& c, int x, int y, int16_t labelId, int16_t p)
{
    c.R = CtlRect{x, y, x + 13, y + 13};
    // The text sits in a local buffer, so its pointer holds only until this function returns.
    const EditorText label = editorText(labelId);
    initCheck(hDLGmemDC, label.s, &c.R, p, &c.ccv, &c.Pi, 100);
}

// True means the press fell on this bar, even if the value stayed the same; a change is reported
// through pChanged alone.
bool slide(ORVA1Pcc1& s, POINT pnt, int* pChanged, int colour)
{
    if (!ctlHit(s.Rs, pnt))
        return false;
    handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, pnt, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, colour, s.Pi, 1,
                  pChanged);
    return true;
}

bool step(PlsMnsR& s, POINT pnt, int* pChanged)
{
    // Both buttons share one handler; the one that was hit decides the rectangle and the
    // direction, -1 or 1.
    const bool dec = ctlHit(s.Rdec, pnt);
    if (!dec && !ctlHit(s.Rinc, pnt))
        return false;
    handlePlusMinus(DLGwnd, hDLGmemDC, dec ? &s.Rdec : &s.Rinc, &s.ccv, s.cmn, s.cmx, &s.Rv, dec ? -1 : 1, s.Pi,
                    pChanged);
    return true;
}

bool check(CheckR& c, POINT pnt, int* pChanged)
{
    if (!ctlHit(c.R, pnt))
        return false;
    handleCheck(hDLGmemDC, &c.R, &c.ccv, c.Pi, pChanged);
    return true;
}

}  // namespace editorrows
