// The palm editors' curve-region sliders: the layout and painting of each
// variant from its record, the one- and two-pointer drags, and the dry-leaf
// slider that repaints the angles scale while it moves.
#include "dialogs/CurveSliders.h"

#include <algorithm>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "dialogs/ControlCore.h"
#include "dialogs/ValueSlider.h"

namespace {

// The range of numbers accepted as indices into PPP; both accessors below rely on it.
bool validParam(int16_t wP) { return wP >= 1 && wP <= 300; }

void readPalm(int16_t wP, int16_t* ccv, int16_t* cmn, int16_t* cmx, int16_t* Pi)
{
    // An invalid number leaves all four outputs untouched, including Pi, so the caller's record
    // keeps what it held before.
    if (!validParam(wP))
        return;
    *ccv = PPP[wP].ccv;
    *cmn = PPP[wP].cmn;
    *cmx = PPP[wP].cmx;
    *Pi = wP;
}

void writePalm(int16_t wP, int16_t v)
{
    // Only the current value is stored; the limits in PPP are not changed from here.
    if (validParam(wP))
        PPP[wP].ccv = v;
}

RECT scale(const CtlRect& s) { return toRECT(s); }
// One pixel larger on each side. The frame is drawn on this rectangle, so it surrounds the scale
// without covering any of its pixels.
RECT grownScale(const CtlRect& s) { return RECT{s.left - 1, s.top - 1, s.right + 1, s.bottom + 1}; }
RECT bottomRows(const CtlRect& s) { return RECT{s.left, s.bottom - 4, s.right, s.bottom}; }
RECT topRows(const CtlRect& s) { return RECT{s.left, s.top, s.right, s.top + 4}; }
// Includes row y, whereas upFrom stops just before it. With y at the bottom edge the rectangle is
// empty and nothing is painted.
RECT downFrom(const CtlRect& s, int y) { return RECT{s.left, y, s.right, s.bottom}; }
RECT upFrom(const CtlRect& s, int y) { return RECT{s.left, s.top, s.right, y}; }
// Four rows, y - 2 to y + 1. This is why the lengths scale keeps its pointer 2 pixels away from
// either end.
RECT lengthBand(const CtlRect& s, int y) { return RECT{s.left, y - 2, s.right, y + 2}; }

void boxText(HDC hDC, const CtlRect& box, const char* text, int dot)
{
    textC(hDC, toRECT(box), text, 255, 3, DT_RIGHT);
    // The boxes are laid out 6 pixels above and below their mark, so top + 6 puts the dot at the
    // height of the mark, between text and scale.
    roundDot(hDC, box.right + 5, box.top + 6, dot);
}

void boxValue(HDC hDC, const CtlRect& box, int v, int dot)
{
    char buf[16];
    valueText(buf, v, 0);
    boxText(hDC, box, buf, dot);
}

void title(HDC hDC, const char* STitle, int xL, int Wsld, int yTTL)
{
    if (STitle != nullptr)
        textC(hDC, RECT{xL - 12, yTTL, xL + Wsld + 10, yTTL + 12}, STitle, 255, 3, DT_CENTER);
}

// One-pointer boxes at 0, 50 and 100 % on the inset height.
void placeBoxes1(rgns1R* wr)
{
    const CtlRect& s = wr->Rs;
    const int h = s.bottom - s.top;
    CtlRect* boxes[3] = {&wr->Rv0, &wr->Rv1, &wr->Rv2};
    for (int k = 0; k < 3; ++k) {
        // The height is inset by 2 pixels at both ends. For a scale from y 100 to 204 the marks
        // fall on 202, 152 and 102. All one-pointer variants share this layout, though not all of
        // them show every box.
        const int y = (s.bottom - 2) - roundT16(double((h - 4) * k * 50) / 100.0);
        *boxes[k] = CtlRect{s.left - 26, y - 6, s.left - 11, y + 6};
    }
}

int dryLine(const CtlRect& s, int16_t d, int16_t dmn, int16_t dmx)
{
    // The dry-leaf value uses the full height without inset, as the angle pointer on the same
    // scale does, so both can be compared by eye.
    return curvePos(s, false, d, dmn, dmx);
}

void paintAngles(HDC hDC, const CtlRect& s, int y, int dry)
{
    // Later layers cover earlier ones: the background, the strip at the top, the area below the
    // angle pointer, and last the dry-leaf area.
    fillC(hDC, scale(s), 0);
    fillC(hDC, topRows(s), 9);
    fillC(hDC, downFrom(s, y), 10);
    // When the dry-leaf area begins above the angle pointer it hides the pointer's edge, so one
    // row at y is painted again to keep it visible.
    fillC(hDC, downFrom(s, dry), 1);
    if (dry < y)
        fillC(hDC, RECT{s.left, y, s.right, y + 1}, 10);
}

// The painting of a variant at opening, before the frame.
void paintOpening(HDC hDC, CurveVariant v, const rgns1R* wr, int dry)
{
    const CtlRect& s = wr->Rs;
    switch (v) {
    case CurveVariant::Lengths:
        fillC(hDC, scale(s), 0);
        fillC(hDC, bottomRows(s), 1);
        fillC(hDC, lengthBand(s, wr->cVy1), 10);
        // The strip follows the band so that it stays whole when the pointer stands near the upper
        // end.
        fillC(hDC, topRows(s), 9);
        break;
    case CurveVariant::Widths:
        fillC(hDC, scale(s), 0);
        fillC(hDC, bottomRows(s), 10);
        fillC(hDC, upFrom(s, wr->cVy1), 9);
        break;
    case CurveVariant::Angles:
        paintAngles(hDC, s, wr->cVy1, dry);
        break;
    case CurveVariant::LeafletAngles:
        fillC(hDC, scale(s), 0);
        fillC(hDC, topRows(s), 9);
        fillC(hDC, downFrom(s, wr->cVy1), 10);
        break;
    case CurveVariant::Twist:
        // This variant colours the margin too; the frame drawn afterwards covers it.
        fillC(hDC, grownScale(s), 9);
        fillC(hDC, downFrom(s, wr->cVy1), 10);
        break;
    }
}

void openingTexts(HDC hDC, CurveVariant v, const rgns1R* wr)
{
    switch (v) {
    case CurveVariant::Lengths:
        boxText(hDC, wr->Rv0, "0%", 1);
        boxValue(hDC, wr->Rv1, wr->ccv1, 10);
        boxText(hDC, wr->Rv2, "100", 9);
        break;
    case CurveVariant::Widths:
        boxText(hDC, wr->Rv0, "0%", 10);
        boxValue(hDC, wr->Rv1, wr->ccv1, 9);
        break;
    case CurveVariant::Angles:
    case CurveVariant::LeafletAngles:
        boxValue(hDC, wr->Rv1, wr->ccv1, 10);
        boxText(hDC, wr->Rv2, "100", 9);
        break;
    case CurveVariant::Twist:
        boxValue(hDC, wr->Rv1, wr->ccv1, 10);
        break;
    }
}

// The dot next to the value has the colour of the area the pointer bounds: the upper one for
// widths, the lower one or the band for the others.
int valueDot(CurveVariant v) { return v == CurveVariant::Widths ? 9 : 10; }

void initOne(HDC hDC, CurveVariant v, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld,
             int Hsld, int yTTL, int dry)
{
    // Value and limits have to be loaded before the position can be computed, and Rs must be set
    // before curvePos and placeBoxes1 use it.
    getP1values(wr, w1P);
    wr->Rs = CtlRect{xL, yT, xL + Wsld, yT + Hsld};
    wr->cVy1 = curvePos(wr->Rs, v == CurveVariant::Lengths, wr->ccv1, wr->cmn1, wr->cmx1);
    placeBoxes1(wr);
    title(hDC, STitle, xL, Wsld, yTTL);
    paintOpening(hDC, v, wr, dry);
    // Drawn after the painting because the twist variant fills the margin that the frame occupies.
    frameC(hDC, grownScale(wr->Rs), 2);
    openingTexts(hDC, v, wr);
}

// The repaint of a dragged one-pointer scale from its old to its new y.
void repaintOne(HDC hDC, CurveVariant v, const CtlRect& s, int oldY, int y, int dry)
{
    switch (v) {
    case CurveVariant::Lengths:
        // Only the old band is wiped, which is enough as long as it did not touch an end strip.
        fillC(hDC, lengthBand(s, oldY), 0);
        // True exactly when the old band overlapped the bottom or top strip. With the bottom at
        // 204, a pointer at 199 covered rows 197 to 200, and the strip starts at 200, so 202 - 199
        // = 3 triggers the repair.
        if ((s.bottom - 2) - oldY < 4 || oldY - (s.top + 2) < 4) {
            fillC(hDC, bottomRows(s), 1);
            fillC(hDC, topRows(s), 9);
        }
        fillC(hDC, lengthBand(s, y), 10);
        break;
    case CurveVariant::Widths:
        fillC(hDC, upFrom(s, oldY), 0);
        // The wiped part may have included this strip when the pointer stood low, so it is
        // restored before the new area is laid over it.
        fillC(hDC, bottomRows(s), 10);
        fillC(hDC, upFrom(s, y), 9);
        break;
    case CurveVariant::Angles:
        // Everything from the old pointer down is wiped, including the dry-leaf area there, so
        // both areas are painted again in the same order as at opening.
        fillC(hDC, downFrom(s, oldY), 0);
        fillC(hDC, topRows(s), 9);
        fillC(hDC, downFrom(s, y), 10);
        fillC(hDC, downFrom(s, dry), 1);
        if (dry < y)
            fillC(hDC, RECT{s.left, y, s.right, y + 1}, 10);
        break;
    case CurveVariant::LeafletAngles:
        fillC(hDC, downFrom(s, oldY), 0);
        fillC(hDC, topRows(s), 9);
        fillC(hDC, downFrom(s, y), 10);
        break;
    case CurveVariant::Twist:
        // Repaints the interior alone; unlike at opening, the margin now holds the frame and must
        // be spared.
        fillC(hDC, scale(s), 9);
        fillC(hDC, downFrom(s, y), 10);
        break;
    }
}

void dragOne(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, CurveVariant v, int dry, int* pChanged)
{
    const CtlRect& s = wr->Rs;
    const bool inset = v == CurveVariant::Lengths;
    // Half the height of the zone that takes hold of the pointer. For lengths it equals the drawn
    // band; the other variants have just an edge, so the zone is wider.
    const int reach = inset ? 2 : 4;
    const RECT grab = {s.left, wr->cVy1 - reach, s.right, wr->cVy1 + reach};
    if (!PtInRect(&grab, pnt))
        return;
    // The limits are the positions curvePos gives for the smallest and the largest value.
    const int lower = inset ? s.bottom - 2 : s.bottom;
    const int upper = inset ? s.top + 2 : s.top;
    const int16_t start = wr->cVy1;
    // The drag runs on local copies; the record and the parameter change only after the button is
    // released.
    int16_t y = start;
    int16_t value = wr->ccv1;
    trackMouse(hWnd, [&](POINT m, bool) {
        const int16_t to = int16_t(std::clamp<LONG>(m.y, upper, lower));
        if (to == y)
            return;
        // Needs the old and the new position, so y may be replaced only afterwards.
        repaintOne(hDC, v, s, y, to, dry);
        y = to;
        showRect(hDC, scale(s));
        value = curveValue(s, inset, y, wr->cmn1, wr->cmx1);
        // The box is cleared first, or digits of a longer number would remain beside a shorter
        // one. The dot outside it keeps its colour and needs no repaint.
        fillC(hDC, toRECT(wr->Rv1), 3);
        boxValue(hDC, wr->Rv1, value, valueDot(v));
        showRect(hDC, toRECT(wr->Rv1));
    });
    if (y != start)
        *pChanged = 1;
    wr->cVy1 = y;
    wr->ccv1 = value;
    updateP1values(wr);
}

void paintTwo(HDC hDC, const CtlRect& s, int lowerY, int upperY)
{
    // Three layers from back to front. The lower area is painted last, so the middle colour shows
    // only between upperY and lowerY.
    fillC(hDC, scale(s), 9);
    fillC(hDC, downFrom(s, upperY), 10);
    fillC(hDC, downFrom(s, lowerY), 1);
}

}  // namespace

// ---- palm parameter access

void getP1values(rgns1R* wr, int16_t w1P) { readPalm(w1P, &wr->ccv1, &wr->cmn1, &wr->cmx1, &wr->Pi1); }

void updateP1values(const rgns1R* wr) { writePalm(wr->Pi1, wr->ccv1); }

void getP22values(rgns2R* wr, int16_t w1P, int16_t w2P)
{
    // The two parameters are read independently, so an invalid number for one does not stop the
    // other from loading.
    readPalm(w1P, &wr->ccv1, &wr->cmn1, &wr->cmx1, &wr->Pi1);
    readPalm(w2P, &wr->ccv2, &wr->cmn2, &wr->cmx2, &wr->Pi2);
}

void updateP22values(const rgns2R* wr)
{
    writePalm(wr->Pi1, wr->ccv1);
    writePalm(wr->Pi2, wr->ccv2);
}

// ---- mappings: products in integers, quotients in double precision

int16_t curvePos(const CtlRect& s, bool inset, int16_t v, int16_t cmn, int16_t cmx)
{
    const int h = s.bottom - s.top;
    // With the inset, a scale from y 100 to 204 and the range 0 to 50 put value 0 at 202 and value
    // 50 at 102; without it they lie at 204 and 100.
    if (inset)
        return int16_t((s.bottom - 2) - roundT16(double((v - cmn) * (h - 4)) / double(cmx - cmn)));
    return int16_t(s.bottom - roundT16(double((v - cmn) * h) / double(cmx - cmn)));
}

int16_t curveValue(const CtlRect& s, bool inset, int y, int16_t cmn, int16_t cmx)
{
    const int h = s.bottom - s.top;
    // The counterpart of curvePos with the same inset: on that scale y 152 gives 50 * 50 / 100 =
    // 25. The inset flag must be the same in both directions, or the value would drift from the
    // pointer.
    if (inset)
        return int16_t(cmn + roundT16(double(((s.bottom - 2) - y) * (cmx - cmn)) / double(h - 4)));
    return int16_t(cmn + roundT16(double((s.bottom - y) * (cmx - cmn)) / double(h)));
}

// ---- layout and drawing

void initSlider12(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld, int yTTL)
{
    // The last argument is the dry-leaf position, which only the angles variant looks at; the
    // other variants pass 0.
    initOne(hDC, CurveVariant::Lengths, STitle, wr, w1P, xL, yT, Wsld, Hsld, yTTL, 0);
}

void initSlider13(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld, int yTTL)
{
    initOne(hDC, CurveVariant::Widths, STitle, wr, w1P, xL, yT, Wsld, Hsld, yTTL, 0);
}

void initSlider14(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int16_t w2P, int xL, int yT, int Wsld,
                  int Hsld, int yTTL)
{
    const CtlRect s = {xL, yT, xL + Wsld, yT + Hsld};
    // Without a valid dry-leaf parameter the line lies on the bottom edge, where its area is empty
    // and nothing of it shows.
    int dry = s.bottom;
    if (validParam(w2P))
        dry = dryLine(s, PPP[w2P].ccv, PPP[w2P].cmn, PPP[w2P].cmx);
    initOne(hDC, CurveVariant::Angles, STitle, wr, w1P, xL, yT, Wsld, Hsld, yTTL, dry);
}

void initSlider14LF(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld,
                    int yTTL)
{
    initOne(hDC, CurveVariant::LeafletAngles, STitle, wr, w1P, xL, yT, Wsld, Hsld, yTTL, 0);
}

void initSlider21(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld, int yTTL)
{
    initOne(hDC, CurveVariant::Twist, STitle, wr, w1P, xL, yT, Wsld, Hsld, yTTL, 0);
}

void initSlider22(HDC hDC, const char* STitle, rgns2R* wr, int16_t w1P, int16_t w2P, int xL, int yT, int Wsld,
                  int Hsld, int yTTL)
{
    getP22values(wr, w1P, w2P);
    wr->Rs = CtlRect{xL, yT, xL + Wsld, yT + Hsld};
    const CtlRect& s = wr->Rs;
    wr->cVy1 = curvePos(s, false, wr->ccv1, wr->cmn1, wr->cmx1);
    wr->cVy2 = curvePos(s, false, wr->ccv2, wr->cmn2, wr->cmx2);
    CtlRect* boxes[2] = {&wr->Rv1, &wr->Rv2};
    const int ps[2] = {30, 70};
    for (int k = 0; k < 2; ++k) {
        // The boxes stand at 30 and 70 percent of the height, so their texts stay apart however
        // close the pointers are. With the bottom at 200 and a height of 100 the centres are 170
        // and 130.
        const int y = s.bottom - roundT16(double(Hsld * ps[k]) / 100.0);
        *boxes[k] = CtlRect{s.left - 26, y - 6, s.left - 11, y + 6};
    }
    title(hDC, STitle, xL, Wsld, yTTL);
    fillC(hDC, grownScale(s), 9);
    fillC(hDC, downFrom(s, wr->cVy2), 10);
    // Pointer 1 is the lower one, so its area must be painted over that of pointer 2.
    fillC(hDC, downFrom(s, wr->cVy1), 1);
    frameC(hDC, grownScale(s), 2);
    boxValue(hDC, wr->Rv1, wr->ccv1, 1);
    boxValue(hDC, wr->Rv2, wr->ccv2, 10);
}

void updateSlider14(HDC hDC, const rgns1R* wr, int16_t dryLFccv, int16_t dryLFcmn, int16_t dryLFcmx)
{
    const CtlRect& s = wr->Rs;
    // Repaints the scale around the unchanged angle pointer with a new dry-leaf value and copies
    // it at once; the frame is not touched.
    paintAngles(hDC, s, wr->cVy1, dryLine(s, dryLFccv, dryLFcmn, dryLFcmx));
    showRect(hDC, scale(s));
}

// ---- dragging

void handleSlider12(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged)
{
    dragOne(hWnd, hDC, pnt, wr, CurveVariant::Lengths, 0, pChanged);
}

void handleSlider13(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged)
{
    dragOne(hWnd, hDC, pnt, wr, CurveVariant::Widths, 0, pChanged);
}

void handleSlider14(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, const ORVA1Pcc1* dl, int* pChanged)
{
    // The dry-leaf line is computed once from the record dl, since it does not move while the
    // angle is dragged.
    dragOne(hWnd, hDC, pnt, wr, CurveVariant::Angles, dryLine(wr->Rs, dl->ccv, dl->cmn, dl->cmx), pChanged);
}

void handleSlider14LF(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged)
{
    dragOne(hWnd, hDC, pnt, wr, CurveVariant::LeafletAngles, 0, pChanged);
}

void handleSlider21(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged)
{
    dragOne(hWnd, hDC, pnt, wr, CurveVariant::Twist, 0, pChanged);
}

void handleSlider22(HWND hWnd, HDC hDC, POINT pnt, rgns2R* wr, int* pChanged)
{
    const CtlRect& s = wr->Rs;
    const auto grab = [&](int y) {
        const RECT r = {s.left, y - 4, s.right, y + 4};
        return PtInRect(&r, pnt) != FALSE;
    };
    // Pointer 1 has priority. If the press lies within reach of both, pointer 2 is remembered as
    // the alternative until the first move shows the direction.
    int selected = grab(wr->cVy1) ? 1 : 0;
    int alternative = 0;
    if (grab(wr->cVy2)) {
        if (selected == 0)
            selected = 2;
        else
            alternative = 2;
    }
    if (selected == 0)
        return;
    const int16_t cmn = selected == 1 ? wr->cmn1 : wr->cmn2;
    const int16_t cmx = selected == 1 ? wr->cmx1 : wr->cmx2;
    int dragged = selected;
    int16_t start = dragged == 1 ? wr->cVy1 : wr->cVy2;
    int16_t y = start;
    int16_t value = dragged == 1 ? wr->ccv1 : wr->ccv2;
    trackMouse(hWnd, [&](POINT m, bool isFirst) {
        // A first move upwards takes pointer 2, because pointer 1 cannot go beyond it. With both
        // at y 150 and a press there, a move to 148 drags pointer 2, while one to 152 drags
        // pointer 1.
        if (isFirst && alternative != 0 && m.y < pnt.y) {
            dragged = alternative;
            start = y = wr->cVy2;
            value = wr->ccv2;
        }
        // Pointer 1 from B up to pointer 2; pointer 2 from pointer 1 up to T.
        const int lower = dragged == 1 ? s.bottom : wr->cVy1;
        // The record still holds the resting pointer's position, so the bound stays fixed during
        // the drag. The pointers may meet but not cross.
        const int upper = dragged == 1 ? wr->cVy2 : s.top;
        const int16_t to = int16_t(std::clamp<LONG>(m.y, upper, lower));
        if (to == y)
            return;
        y = to;
        paintTwo(hDC, s, dragged == 1 ? y : wr->cVy1, dragged == 1 ? wr->cVy2 : y);
        showRect(hDC, scale(s));
        value = curveValue(s, false, y, cmn, cmx);
        const CtlRect& box = dragged == 1 ? wr->Rv1 : wr->Rv2;
        fillC(hDC, toRECT(box), 3);
        boxValue(hDC, box, value, dragged == 1 ? 1 : 10);
        showRect(hDC, toRECT(box));
    });
    if (y != start)
        *pChanged = 1;
    // Only the dragged pointer's fields take the result; the call below then writes both
    // parameters, the other one with the value it already had in the record.
    if (dragged == 1) {
        wr->cVy1 = y;
        wr->ccv1 = value;
    } else {
        wr->cVy2 = y;
        wr->ccv2 = value;
    }
    updateP22values(wr);
}

namespace {

// What the repaint callback needs besides the moving value: where to draw, the angles record, and
// the limits of the dry-leaf slider.
struct DryLeafLink {
    HDC dc;
    const rgns1R* wr;
    int16_t cmn, cmx;
};

void repaintAngles(void* ctx, int16_t value)
{
    // The context has no type of its own, so whoever registers this callback must pass a
    // DryLeafLink.
    const auto* link = static_cast<const DryLeafLink*>(ctx);
    updateSlider14(link->dc, link->wr, value, link->cmn, link->cmx);
}

}  // namespace

void handleSlider2LFdl(HWND hWnd, HDC hDC, POINT pnt, const CtlRect* SBox, int16_t* cVccv, int16_t cVcmn,
                       int16_t cVcmx, int16_t* cVx, const CtlRect* VBox, int RealNo, int SColor, rgns1R* wr,
                       int16_t wP, int* pChanged)
{
    // The link lives on this call's stack and points to the caller's record, so it must not be
    // kept beyond the return. It carries the slider's own limits, so the dry-leaf line is scaled
    // to the same range as the slider.
    DryLeafLink link = {hDC, wr, cVcmn, cVcmx};
    handleSlider2With(hWnd, hDC, pnt, SBox, cVccv, cVcmn, cVcmx, cVx, VBox, RealNo, SColor, wP, 1, pChanged,
                      repaintAngles, &link);
}
