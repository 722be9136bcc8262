// Parameter access of the controls and the horizontal value slider: layout,
// drawing from the record, and the drag that follows the mouse with the bar
// and value and writes the table once at the release.
#include "dialogs/ValueSlider.h"

#include <algorithm>
#include <cstdlib>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"

// Turns a numeric parameter of the current tree kind into a horizontal bar and back. The init
// functions fetch value and range through getPvalues, derive the pointer's x with sliderPointer
// and draw. A drag goes the other way, from mouse x through sliderValue to the caller's value.
// TreeType picks the table at each access, while the caller's record carries value, range and
// pointer between calls, so a record must pass an init function before it is redrawn or dragged.
IvalueA* kindTable()
{
    switch (TreeType) {
    case 2: return CPP;
    case 3: return PPP;
    default: return BPP;
    }
}

// The cases must match those of kindTable, so that a table and its committed copy belong to the
// same kind; any TreeType other than 2 or 3 falls to the same default in both.
int16_t* kindCommitted()
{
    switch (TreeType) {
    case 2: return CPPc;
    case 3: return PPPc;
    default: return BPPc;
    }
}

namespace {

bool validParam(int16_t wP) { return wP >= 1 && wP <= 300; }

// The units box never cuts its text: it may grow toward the window's edge.
int unitsLimit() { return DLGwndR.right > 0 ? DLGwndR.right - 4 : 1 << 20; }

}  // namespace

// ---- parameter access

void getPvalues(int16_t wP, int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx, int16_t* cPi, int16_t wSign)
{
    // For an unbound parameter no output is written, not even cPi, so the record keeps its earlier
    // contents.
    if (!validParam(wP))
        return;
    const IvalueA& v = kindTable()[wP];
    // With wSign set the bar works on the magnitude: a table value of -30 with maximum 50 becomes
    // 30 on a range of 0 to 50. The sign is dropped here and comes back through cVpm in
    // updatePvalues.
    if (wSign == 0) {
        *cVccv = v.ccv;
        *cVcmn = v.cmn;
    } else {
        *cVccv = int16_t(std::abs(int(v.ccv)));
        *cVcmn = 0;
    }
    *cVcmx = v.cmx;
    *cPi = wP;
}

void updatePvalues(int16_t wP, int16_t cVccv, int16_t cVpm)
{
    if (!validParam(wP))
        return;
    // A magnitude of 30 with cVpm -1 is stored as -30. The value is not clamped here, so the
    // caller must keep it within the parameter's range.
    kindTable()[wP].ccv = int16_t(cVccv * cVpm);
}

// ---- mappings: products in integers, quotients in double precision

int16_t sliderPointer(const CtlRect& bar, int16_t ccv, int16_t cmn, int16_t cmx)
{
    // Measured back from the right edge, so cmx lands exactly on bar.right. On a bar from 58 to
    // 158 with range 0 to 50, value 20 gives 100 * 30 / 50 = 60 and x 98. The range must not be
    // empty, as its width is the divisor.
    const int span = bar.right - bar.left;
    return int16_t(bar.right - roundT16(double(span * (cmx - ccv)) / double(cmx - cmn)));
}

int16_t sliderValue(const CtlRect& bar, int16_t cVx, int16_t cmn, int16_t cmx)
{
    // The inverse of sliderPointer: x 98 on the bar 58 to 158 is a share of 0.4, which on 0 to 50
    // gives 20. A range wider than the bar cannot reach each value; 0 to 300 on 100 pixels moves
    // in steps of 3.
    const double share = double(cVx - bar.left) / double(bar.right - bar.left);
    return int16_t(cmn + roundT16(share * double(cmx - cmn)));
}

// ---- layout and drawing

namespace {

void drawBar(HDC hDC, const CtlRect& s, int16_t cVx, int SColor)
{
    // The two fills meet at cVx, and the frame comes last so that they do not paint over it.
    const RECT bar = toRECT(s);
    fillC(hDC, RECT{s.left, s.top, cVx, s.bottom}, SColor);
    fillC(hDC, RECT{cVx, s.top, s.right, s.bottom}, 0);
    frameC(hDC, bar, 2);
}

void drawLabel(HDC hDC, const CtlRect& s, const char* STitle, int TColor)
{
    if (STitle == nullptr)
        return;
    const RECT label = fitLabel(hDC, RECT{s.left, s.top - 13, s.right, s.top - 1}, STitle, unitsLimit());
    textC(hDC, label, STitle, TColor, 3, DT_LEFT);
}

void drawUnits(HDC hDC, const CtlRect& v, const char* units, int width, int colour = 255)
{
    if (units == nullptr || units[0] == '\0')
        return;
    const RECT box = fitLabel(hDC, RECT{v.right + 2, v.top - 2, v.right + 2 + width, v.bottom + 2}, units,
                              unitsLimit());
    textC(hDC, box, units, colour, 3, DT_LEFT);
}

}  // namespace

void initSlider2m(const CtlRect* SBox, int16_t wP, int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx,
                  int16_t* cVx, int16_t* cPi, CtlRect* VBox, int Voff, int Voff2, int16_t wSign)
{
    // The value box is derived from the bar: right edge 158 with Voff 15 and Voff2 25 gives a box
    // from 173 to 198, two pixels taller at top and bottom.
    const CtlRect& s = *SBox;
    *VBox = CtlRect{s.right + Voff, s.top - 2, s.right + Voff + Voff2, s.bottom + 2};
    // The fetch has to come first, because the pointer is computed from the value and range it
    // delivers.
    getPvalues(wP, cVccv, cVcmn, cVcmx, cPi, wSign);
    *cVx = sliderPointer(s, *cVccv, *cVcmn, *cVcmx);
}

void initSlider2(HDC hDC, const char* STitle, const CtlRect* SBox, int16_t wP, int16_t* cVccv,
                 int16_t* cVcmn, int16_t* cVcmx, int16_t* cVx, int16_t* cPi, CtlRect* VBox, int Voff,
                 int Voff2, int RealNo, const char* units, int SColor, int TColor, int16_t wSign)
{
    initSlider2m(SBox, wP, cVccv, cVcmn, cVcmx, cVx, cPi, VBox, Voff, Voff2, wSign);
    drawLabel(hDC, *SBox, STitle, TColor);
    drawUnits(hDC, *VBox, units, 32);
    drawBar(hDC, *SBox, *cVx, SColor);
    drawValue(hDC, toRECT(*VBox), *cVccv, RealNo, false);
}

void drawSlider2(HDC hDC, const char* STitle, const CtlRect* SBox, int16_t cVccv, int16_t cVx,
                 const CtlRect* VBox, int RealNo, const char* units, int SColor)
{
    drawLabel(hDC, *SBox, STitle, 255);
    drawUnits(hDC, *VBox, units, 32);
    drawBar(hDC, *SBox, cVx, SColor);
    drawValue(hDC, toRECT(*VBox), cVccv, RealNo, true);
}

void drawSlider2Texts(HDC hDC, const ORVA1Pcc1& s, const char* STitle, const char* units, int unitW, int RealNo,
                      int TColor)
{
    drawLabel(hDC, s.Rs, STitle, TColor);
    drawUnits(hDC, s.Rv, units, unitW, TColor);
    drawValue(hDC, toRECT(s.Rv), s.ccv, RealNo, true, TColor);
}

void updateSlider2(HDC hDC, const CtlRect* SBox, int16_t cVccv, int16_t cVx, const CtlRect* VBox, int RealNo,
                   int SColor)
{
    drawBar(hDC, *SBox, cVx, SColor);
    drawValue(hDC, toRECT(*VBox), cVccv, RealNo, true);
}

void initSlider2d(HDC hDC, ORVA1Pcc1* cP, int16_t wP, const char* units, int unitW, int SColor, int16_t wSign)
{
    // Unlike initSlider2m this computes no value box; Rs and Rv must already be laid out in the
    // record.
    getPvalues(wP, &cP->ccv, &cP->cmn, &cP->cmx, &cP->Pi, wSign);
    cP->cVx = sliderPointer(cP->Rs, cP->ccv, cP->cmn, cP->cmx);
    drawUnits(hDC, cP->Rv, units, unitW);
    drawBar(hDC, cP->Rs, cP->cVx, SColor);
    drawValue(hDC, toRECT(cP->Rv), cP->ccv, 0, true);
}

void initSlider2dt(HDC hDC, ORVA1Pcc1* cP, int16_t wP, const char* units, int unitW, int SColor,
                   int16_t wSign, const char* STitle)
{
    drawLabel(hDC, cP->Rs, STitle, 255);
    initSlider2d(hDC, cP, wP, units, unitW, SColor, wSign);
}

// ---- dragging

void handleSlider2With(HWND hWnd, HDC hMemDC, POINT pnt, const CtlRect* SBox, int16_t* cVccv, int16_t cVcmn,
                       int16_t cVcmx, int16_t* cVx, const CtlRect* VBox, int RealNo, int SColor, int16_t wP,
                       int16_t cVpm, int* pChanged, void (*afterRedraw)(void*, int16_t), void* ctx)
{
    const CtlRect& s = *SBox;
    const int16_t oldX = *cVx;
    // The pointer and value are stored before the hook runs, so afterRedraw sees the new state
    // with bar and value already shown.
    const auto moveTo = [&](int16_t x) {
        *cVx = x;
        drawBar(hMemDC, s, x, SColor);
        showRect(hMemDC, toRECT(s));
        *cVccv = sliderValue(s, x, cVcmn, cVcmx);
        drawValue(hMemDC, toRECT(*VBox), *cVccv, RealNo, true);
        showRect(hMemDC, toRECT(*VBox));
        if (afterRedraw != nullptr)
            afterRedraw(ctx, *cVccv);
    };
    const int16_t first = int16_t(std::clamp<LONG>(pnt.x, s.left, s.right));
    // A press on the current pointer must not recompute the value: on 0 to 300 over 100 pixels,
    // 100 has no pixel of its own and would come back as a different number.
    if (first != oldX)
        moveTo(first);
    trackMouse(hWnd, [&](POINT p, bool) {
        // Clamping lets the mouse leave the bar during the drag; the ends then give exactly cVcmn
        // and cVcmx.
        const int16_t x = int16_t(std::clamp<LONG>(p.x, s.left, s.right));
        if (x != *cVx)
            moveTo(x);
    });
    updatePvalues(wP, *cVccv, cVpm);
    // Only start and end are compared, so a drag that returns to its starting x leaves the flag as
    // it was. The flag is not cleared here, which preserves changes made by earlier controls.
    if (*cVx != oldX)
        *pChanged = 1;
}

void handleSlider2(HWND hWnd, HDC, HDC hMemDC, POINT pnt, const CtlRect* SBox, int16_t* cVccv,
                   int16_t cVcmn, int16_t cVcmx, int16_t* cVx, const CtlRect* VBox, int RealNo, int SColor,
                   int16_t wP, int16_t cVpm, int* pChanged)
{
    handleSlider2With(hWnd, hMemDC, pnt, SBox, cVccv, cVcmn, cVcmx, cVx, VBox, RealNo, SColor, wP, cVpm,
                      pChanged, nullptr, nullptr);
}
