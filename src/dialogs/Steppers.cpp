// The stepper's buttons, value and timed auto-repeat, and the sign toggle of
// a magnitude slider.
#include "dialogs/Steppers.h"

#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"

namespace {

// Guards the direct kindTable() accesses of the sign functions, which do nothing for a number
// outside 1..300.
bool validParam(int16_t wP) { return wP >= 1 && wP <= 300; }

// The minus stroke, and for plus the vertical one, centred by integer halves.
void drawSymbol(HDC hDC, const CtlRect& b, bool plus)
{
    // On a 13 x 13 button at 0, 0 the horizontal stroke goes from x 4 to 9 at y 6, and plus adds a
    // vertical one at x 6 from y 4 to 9.
    const int hx = b.left + ((b.right - b.left) - 5) / 2;
    const int hy = b.top + (b.bottom - b.top) / 2;
    lineC(hDC, 255, {{hx, hy}, {hx + 5, hy}});
    if (plus) {
        const int vx = b.left + (b.right - b.left) / 2;
        const int vy = b.top + ((b.bottom - b.top) - 5) / 2;
        lineC(hDC, 255, {{vx, vy}, {vx, vy + 5}});
    }
}

}  // namespace

// ---- stepper

void getPMbutton(HDC hDC, const CtlRect* BBox, int sign, int pressed)
{
    const CtlRect& b = *BBox;
    const LONG l = b.left, t = b.top, r = b.right, bo = b.bottom;
    // The whole face is refilled, so nothing of the other state remains; the edge colours 6 and 8
    // then swap sides between raised and pressed.
    fillC(hDC, toRECT(b), pressed ? 13 : 5);
    frameC(hDC, toRECT(b), 255);
    if (pressed) {
        lineC(hDC, 8, {{l + 1, bo - 2}, {l + 1, t + 1}, {r - 1, t + 1}});
        lineC(hDC, 6, {{l + 2, bo - 2}, {r - 2, bo - 2}, {r - 2, t + 1}});
    } else {
        lineC(hDC, 6, {{l + 1, bo - 3}, {l + 1, t + 1}, {r - 2, t + 1}});
        lineC(hDC, 8, {{l + 1, bo - 2}, {r - 2, bo - 2}, {r - 2, t}});
    }
    drawSymbol(hDC, b, sign == 1);
}

// Places the value box from the plus button's rectangle, which must therefore be set already, and
// loads the value without drawing.
void initPlusMinusM(const CtlRect* incR, int16_t wP, int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx,
                    int16_t* cPi, CtlRect* VBox)
{
    *VBox = CtlRect{incR->right + 15, incR->top - 2, incR->right + 40, incR->bottom + 2};
    getPvalues(wP, cVccv, cVcmn, cVcmx, cPi, 0);
}

void drawPlusMinus(HDC hDC, const char* title, const CtlRect* decR, const CtlRect* incR, int16_t cVccv,
                   const CtlRect* VBox)
{
    if (title != nullptr)
        textC(hDC, fitLabel(hDC, DLGtitle, title, decR->left - 1), title, 255, 3, DT_LEFT);
    getPMbutton(hDC, incR, 1, 0);
    getPMbutton(hDC, decR, -1, 0);
    drawValue(hDC, toRECT(*VBox), cVccv, 0, true);
}

void initPlusMinus(HDC hDC, const char* title, const CtlRect* decR, const CtlRect* incR, int16_t wP,
                   int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx, int16_t* cPi, CtlRect* VBox)
{
    initPlusMinusM(incR, wP, cVccv, cVcmn, cVcmx, cPi, VBox);
    drawPlusMinus(hDC, title, decR, incR, *cVccv, VBox);
}

void updatePlusMinus(HDC hDC, int16_t cVccv, const CtlRect* VBox)
{
    drawValue(hDC, toRECT(*VBox), cVccv, 0, true);
}

void handlePlusMinus(HWND hWnd, HDC hDC, const CtlRect* SBox, int16_t* cVccv, int16_t cVcmn, int16_t cVcmx,
                     const CtlRect* VBox, int16_t sign, int16_t wP, int* pChanged)
{
    // At a limit the value stays put but the box is still repainted. With value 5 and maximum 7,
    // the press gives 6, the first repeat 7, and later repeats leave 7.
    const auto step = [&]() {
        if (sign == 1 && *cVccv < cVcmx)
            *cVccv += 1;
        else if (sign == -1 && *cVccv > cVcmn)
            *cVccv -= 1;
        updatePlusMinus(hDC, *cVccv, VBox);
        showRect(hDC, toRECT(*VBox));
    };
    getPMbutton(hDC, SBox, sign, 1);
    showRect(hDC, toRECT(*SBox));
    step();
    // The press position is not passed in, so the button's corner serves as the starting point.
    POINT start = {SBox->left, SBox->top};
    trackRepeat(hWnd, start, kStepperRepeatMs, [&](POINT p) {
        // Leaving the button only pauses the stepping; tracking goes on, and returning while still
        // held resumes it.
        if (ctlHit(*SBox, p))
            step();
    });
    getPMbutton(hDC, SBox, sign, 0);
    showRect(hDC, toRECT(*SBox));
    // The table sees only the final value, not the steps in between.
    updatePvalues(wP, *cVccv, 1);
    *pChanged = 1;
}

// ---- sign toggle

void getPMsign(HDC hDC, const CtlRect* BBox, int16_t sign)
{
    // There is no pressed look here, and a sign other than 1 is drawn as minus.
    const CtlRect& b = *BBox;
    const LONG l = b.left, t = b.top, r = b.right, bo = b.bottom;
    fillC(hDC, toRECT(b), 5);
    frameC(hDC, toRECT(b), 2);
    lineC(hDC, 6, {{l + 1, bo - 3}, {l + 1, t + 1}, {r - 2, t + 1}});
    lineC(hDC, 8, {{l + 1, bo - 2}, {r - 2, bo - 2}, {r - 2, t}});
    drawSymbol(hDC, b, sign == 1);
}

void getPMvalues(int16_t wP, int16_t* cVccv, int16_t* cPi)
{
    // For an invalid number both outputs keep what they held, so the caller must have initialised
    // them. A stored 0 counts as plus.
    if (!validParam(wP))
        return;
    *cVccv = kindTable()[wP].ccv < 0 ? int16_t(-1) : int16_t(1);
    *cPi = wP;
}

void updatePMvalues(int16_t wP, int16_t cVccvPM, int16_t cVccv, int16_t sP)
{
    if (!validParam(wP))
        return;
    // With sP 0 the entry holds magnitude and sign together: 40 and -1 store -40. Otherwise only
    // the sign is stored, here -1. A magnitude of 0 loses a minus sign, since getPMvalues reads 0
    // back as plus.
    kindTable()[wP].ccv = sP == 0 ? int16_t(cVccv * cVccvPM) : cVccvPM;
}

// Places the 11 x 11 toggle 3 pixels right of the bar, so the bar's rectangle must be final first.
// Draws nothing.
void initPMsignM(const CtlRect* sldR, CtlRect* sgnR, int16_t wP, int16_t* cVccv, int16_t* cPi)
{
    *sgnR = CtlRect{sldR->right + 3, sldR->top - 2, sldR->right + 14, sldR->top + 9};
    getPMvalues(wP, cVccv, cPi);
}

void initPMsign(HDC hDC, const CtlRect* sldR, CtlRect* sgnR, int16_t wP, int16_t* cVccv, int16_t* cPi)
{
    initPMsignM(sldR, sgnR, wP, cVccv, cPi);
    getPMsign(hDC, sgnR, *cVccv);
}

// Draws without copying to the window; handlePMsign adds that step itself.
void drawPMsign(HDC hDC, const CtlRect* sgnR, int16_t cVccv) { getPMsign(hDC, sgnR, cVccv); }

void updatePMsign(HDC hDC, const CtlRect* sgnR, int16_t cVccv) { getPMsign(hDC, sgnR, cVccv); }

void handlePMsign(HDC, HDC hMemDC, const CtlRect* sgnR, int16_t* cVccvPM, int16_t cVccv, int16_t wP,
                  int16_t sP, int* pChanged)
{
    *cVccvPM = *cVccvPM == 1 ? int16_t(-1) : int16_t(1);
    getPMsign(hMemDC, sgnR, *cVccvPM);
    showRect(hMemDC, toRECT(*sgnR));
    // With sP 0 the product replaces the whole entry, so cVccv must be the magnitude currently
    // shown.
    updatePMvalues(wP, *cVccvPM, cVccv, sP);
    *pChanged = 1;
}
