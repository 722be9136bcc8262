// Row layout and click helpers shared by the editors (see EditorRows.h), and
// the commit of an editor that belongs to one kind only.
#include "editors/EditorRows.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorDispatch.h"

// ---- layout

int rowTop(int n, int top) { return top + 26 * n; }

CtlRect barAt(int y) { return CtlRect{32, y, 132, y + 8}; }

// Here n is a row number, while the editorrows function of the same name takes a pixel y: row 2
// with the default top becomes 44 + 26 * 2 = 96.
void sliderRow(ORVA1Pcc1& s, int n, int16_t labelId, int16_t p, const char* units, int top)
{
    editorrows::sliderRow(s, rowTop(n, top), labelId, p, units);
}

void stepperButtonsAt(PlsMnsR& s, int y)
{
    s.Rdec = CtlRect{101, y, 116, y + 11};
    s.Rinc = CtlRect{117, y, 132, y + 11};
    // The label rectangle goes into the shared DLGtitle, not into s, so a later call overwrites
    // it; stepperRow draws its label straight after this.
    SetRect(&DLGtitle, 32, y - 2, 97, y + 13);
}

void stepperRow(PlsMnsR& s, int n, int16_t labelId, int16_t p, int top)
{
    stepperButtonsAt(s, rowTop(n, top) - 6);
    const EditorText label = editorText(labelId);
    initPlusMinus(hDLGmemDC, label.s, &s.Rdec, &s.Rinc, p, &s.ccv, &s.cmn, &s.cmx, &s.Pi, &s.Rv);
}

void checkRow(CheckR& c, int n, int16_t labelId, int16_t p, int top)
{
    // Row 0 is not raised by 6 pixels as later rows are: with top 44, row 0 sits at y 44 and row 1
    // at 64.
    const int y = n == 0 ? rowTop(0, top) : rowTop(n, top) - 6;
    editorrows::checkAt(c, 32, y, labelId, p);
}

void signedSliderRow(ORVA1Pcc2& s, int n, int16_t labelId, int16_t p, const char* units, int top)
{
    // The bar must be placed first, because both init calls below receive it.
    s.Rs = barAt(rowTop(n, top));
    const EditorText label = editorText(labelId);
    initSlider2(hDLGmemDC, label.s, &s.Rs, p, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0, units, 12,
                255, 1);
    initPMsign(hDLGmemDC, &s.Rs, &s.Rpm, p, &s.pm, &s.Pipm);
}

// ---- clicks

bool slideSigned(ORVA1Pcc2& s, POINT pnt, int* pChanged)
{
    if (ctlHit(s.Rs, pnt)) {
        // Bar and sign box edit one parameter, so each handler is also given the other's current
        // state.
        handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, pnt, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12, s.Pi,
                      s.pm, pChanged);
        return true;
    }
    if (ctlHit(s.Rpm, pnt)) {
        handlePMsign(hDLGDC, hDLGmemDC, &s.Rpm, &s.pm, s.ccv, s.Pipm, 0, pChanged);
        return true;
    }
    return false;
}

// ---- commit

void commitKindParams(int16_t type, std::span<const int16_t> params, int16_t isOK)
{
    // A type other than 2, palms included, falls to the broadleaf pair; table and committed copy
    // must be chosen by the same test.
    commitTableParams(type == 2 ? CPP : BPP, type == 2 ? CPPc : BPPc, params, isOK);
}
