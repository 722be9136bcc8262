// Palette pointer and colour spread: layout from the parameter, drawing from
// the record (strip in the ramp's current colours, frame, bracket, knob,
// swatch or shares) and the knob drag that writes the parameter at the
// release. The ramp colours come from the palette; this file never changes them.
#include "dialogs/PalettePointers.h"

#include <algorithm>

#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "dialogs/ColourBoxes.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "machinery/Palette.h"
#include "machinery/PaletteState.h"

// ---- geometry

int16_t stripKnobX(const CtlRect& Rs, int16_t ccv, int16_t cmn, int16_t cmx)
{
    // An empty range would divide by zero below, so the knob then stands at the right end.
    if (cmx == cmn)
        return int16_t(Rs.right);
    // Measured back from the right edge, so cmx lands exactly on Rs.right. With Rs 50 to 250,
    // range 0 to 100 and ccv 30, the share is 0.7 and the knob stands at 250 - 140 = 110.
    const double share = double(cmx - ccv) / double(cmx - cmn);
    return int16_t(Rs.right - roundT16(share * double(Rs.right - Rs.left)));
}

// Inverse of stripKnobX: x 110 on a strip from 50 to 250 gives 0.3 of the range 0 to 100, hence
// 30. The result is not clamped; x must already lie within the strip, as dragKnob ensures.
int16_t stripValueAt(const CtlRect& Rs, int x, int16_t cmn, int16_t cmx)
{
    if (Rs.right == Rs.left)
        return cmn;
    const double share = double(x - Rs.left) / double(Rs.right - Rs.left);
    return int16_t(roundT16(share * double(cmx - cmn)) + cmn);
}

// The hit box is 14 by 14 pixels and half open: cVx - 7 is inside, cVx + 7 is not.
bool onKnob(int cVx, const CtlRect& Rs, POINT p)
{
    const int midH = stripMidH(Rs);
    return p.x >= cVx - 7 && p.x < cVx + 7 && p.y >= midH - 7 && p.y < midH + 7;
}

// ---- the crownshaft's percentage

int16_t percentToIndex(int16_t percent, int16_t first)
{
    // A ramp has 80 entries, so 100 % is 79 steps from the first: with first 175, 0 gives 175 and
    // 100 gives 254.
    return int16_t(roundT16(double(percent * 79) / 100.0) + first);
}

int16_t indexToPercent(int16_t index, int16_t first)
{
    return roundT16(double(index - first) / 79.0 * 100.0);
}

// The 101 percentages share 80 indices, so converting to an index and back can change the number:
// 31 gives 24.49, step 24, which reads back as 30. The stored percentage is therefore kept as long
// as it still leads to the same index.
int16_t pointerPercent(int16_t index, int16_t first, int16_t kept)
{
    return percentToIndex(kept, first) == index ? kept : indexToPercent(index, first);
}

namespace {

RECT frameOf(const CtlRect& Rs) { return RECT{Rs.left - 1, Rs.top - 1, Rs.right + 1, Rs.bottom + 1}; }

// A frame whose four edges are the lines of r (both ends included).
void frameLines(HDC hDC, const RECT& r, int c) { frameC(hDC, RECT{r.left, r.top, r.right + 1, r.bottom + 1}, c); }

void paintRamp(HDC hDC, const CtlRect& r, int16_t is, int16_t ie)
{
    if (Surface* s = GetDCSurface(hDC))
        DrawPalette(*s, r, is, ie);
}

bool contrastOn(int16_t wCC1, int16_t wCC2) { return wCC1 > 0 || wCC2 >= 1; }

// Swatch and its bevel: left and top in shadow, bottom and right in highlight.
void layoutSwatch(HDC hDC, ORVA1Pcc1* p)
{
    // Sets Rv, which getPColor fills and pointerArea measures from, so this has to run before the
    // first repaint.
    const CtlRect& s = p->Rs;
    p->Rv = CtlRect{s.left - 19, s.top, s.left - 6, s.bottom + 1};
    const int l = s.left - 20, t = s.top - 1, r = s.left - 6, b = s.bottom + 1;
    lineC(hDC, 8, {{l, b}, {l, t}, {r, t}});
    lineC(hDC, 6, {{l, b}, {r, b}, {r, t - 1}});
}

void drawNewPointer(HDC hDC, ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2)
{
    // Rs, the value and the range must be set by now. The position comes first because the bracket
    // and the knob are drawn from cVx, not from ccv.
    p->cVx = stripKnobX(p->Rs, p->ccv, p->cmn, p->cmx);
    layoutSwatch(hDC, p);
    fillC(hDC, RECT{p->Rs.left, p->Rs.top, p->Rs.right + 1, p->Rs.bottom + 1}, 0);
    repaintPointer(hDC, p, wCC1, wCC2);
}

// The share cells as drawn: run on to the left (the text is right-aligned)
// so that "100" is never cut, short of the knob and the ":".
RECT shareCell(const CtlRect& cell, int by) { return RECT{cell.left - by, cell.top, cell.right, cell.bottom}; }

void spreadNumbers(HDC hDC, const CtlRect& Rv1, const CtlRect& Rv2, int16_t ccv, bool show)
{
    // The second share is derived, never stored: ccv 30 is drawn as 30 : 70.
    drawValue(hDC, shareCell(Rv1, 3), ccv, 0, true);
    drawValue(hDC, shareCell(Rv2, 3), 100 - ccv, 0, true);
    if (show) {
        showRect(hDC, shareCell(Rv1, 3));
        showRect(hDC, shareCell(Rv2, 3));
    }
}

// The knob follows the mouse from the press (it jumps there first) to the
// release; redraw runs for every new position. Returns the position at the press.
template <class Redraw>
int16_t dragKnob(HWND hWnd, const CtlRect& Rs, int16_t* cVx, POINT pnt, Redraw redraw)
{
    const int16_t before = *cVx;
    const auto to = [&](POINT p) {
        // Both ends are included, so the minimum and the maximum can be reached and stripValueAt
        // gets no x outside the strip.
        const int16_t x = int16_t(std::clamp<LONG>(p.x, Rs.left, Rs.right));
        // A press that leaves the knob where it is must not run redraw: that would recompute the
        // value from the pixel, and on a strip with fewer pixels than values the result could
        // differ from the stored one.
        if (x == *cVx)
            return;
        // Kept for redraw, which needs the old position to deal with the knob drawn there.
        const int16_t old = *cVx;
        *cVx = x;
        redraw(old);
    };
    to(pnt);
    trackMouse(hWnd, [&](POINT p, bool) { to(p); });
    return before;
}

}  // namespace

// ---- palette pointer

void getPColor(HDC hDC, int16_t wCC1, int16_t wCC2, const CtlRect& Rs, int16_t cVx, int16_t wPC, const CtlRect& Rv,
               int midH, const RECT& RsOut)
{
    frameLines(hDC, RsOut, 2);
    const bool bracket = contrastOn(wCC1, wCC2);
    // The lower half of the bracket goes under the knob, the upper half over it; both end at the
    // knob's centre.
    if (bracket)
        lineC(hDC, 255, {{Rs.left, Rs.bottom}, {cVx, Rs.bottom}, {cVx, midH}});
    drawKnob(hDC, cVx, midH);
    if (bracket)
        lineC(hDC, 0, {{Rs.left, Rs.top}, {cVx, Rs.top}, {cVx, midH}});
    const RECT swatch = toRECT(Rv);
    FillRect(hDC, &swatch, ORVAbrush2[wPC & 255]);
}

void repaintPointer(HDC hDC, const ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2)
{
    // The ramp goes first, since it would cover the bracket and the knob. Nothing is recomputed
    // here: cVx and Rv must be up to date.
    paintRamp(hDC, p->Rs, p->cmn, p->cmx);
    getPColor(hDC, wCC1, wCC2, p->Rs, p->cVx, p->ccv, p->Rv, stripMidH(p->Rs), frameOf(p->Rs));
}

// Reaches from the swatch to 10 pixels past the strip, enough for a knob at the right end.
RECT pointerArea(const ORVA1Pcc1* p) { return RECT{p->Rv.left, p->Rs.top, p->Rs.right + 10, p->Rs.bottom + 1}; }

void initPalette2(HDC hDC, ORVA1Pcc1* p, int16_t wP, int16_t wCC1, int16_t wCC2)
{
    getPvalues(wP, &p->ccv, &p->cmn, &p->cmx, &p->Pi, 0);
    drawNewPointer(hDC, p, wCC1, wCC2);
}

void initPalette2PCS(HDC hDC, ORVA1Pcc1* p, int16_t wP, int16_t wCC1, int16_t wCC2, int16_t wCP)
{
    // First palette index of each ramp, selected by wCP; a wCP outside 0 to 2 takes the last one,
    // 15 to 94.
    static const int16_t kFirst[3] = {175, 95, 15};
    const int16_t ramp = wCP >= 0 && wCP <= 2 ? wCP : 2;
    p->cmn = kFirst[ramp];
    p->cmx = int16_t(kFirst[ramp] + 79);
    // The parameter holds a percentage, while ccv holds a palette index. Pi is not set here, so
    // handlePColor, which writes ccv through Pi, does not fit such a pointer; dragPColor leaves
    // the storing to its caller.
    const int16_t percent = wP >= 1 && wP <= 300 ? kindTable()[wP].ccv : int16_t(0);
    p->ccv = std::clamp(percentToIndex(percent, p->cmn), p->cmn, p->cmx);
    drawNewPointer(hDC, p, wCC1, wCC2);
}

void updateContrast(HDC hDC, const ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2)
{
    // Clears the strip with its last column and row, as the bracket's lower line runs along
    // Rs.bottom and must go when the contrast is switched off.
    fillC(hDC, RECT{p->Rs.left, p->Rs.top, p->Rs.right + 1, p->Rs.bottom + 1}, 0);
    repaintPointer(hDC, p, wCC1, wCC2);
    const RECT f = frameOf(p->Rs);
    showRect(hDC, RECT{f.left, f.top, f.right + 1, f.bottom + 1});
}

bool dragPColor(HWND hWnd, HDC hDC, POINT pnt, ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2)
{
    const int midH = stripMidH(p->Rs);
    // The value is taken from the new position before the repaint, because the swatch shows ccv.
    // The old knob is handled first, so that the ramp and the new knob end up on top.
    const int16_t before = dragKnob(hWnd, p->Rs, &p->cVx, pnt, [&](int16_t old) {
        p->ccv = stripValueAt(p->Rs, p->cVx, p->cmn, p->cmx);
        pixelCircle3(hDC, old, midH, 3);
        repaintPointer(hDC, p, wCC1, wCC2);
        showRect(hDC, pointerArea(p));
    });
    return p->cVx != before;
}

void handlePColor(HWND hWnd, HDC hDC, POINT pnt, ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2, int* pChanged)
{
    const bool moved = dragPColor(hWnd, hDC, pnt, p, wCC1, wCC2);
    // The parameter is written once, after the release; during the drag only the record changes.
    updatePvalues(p->Pi, p->ccv, 1);
    if (moved)
        *pChanged = 1;
}

// ---- colour spread

void updateCSpointer(HDC hDC, const CtlRect& Rs, int16_t, int16_t cVx, int midH, const RECT& RsOut)
{
    frameLines(hDC, RsOut, 2);
    lineC(hDC, 255, {{cVx, Rs.bottom}, {cVx, midH}});
    drawKnob(hDC, cVx, midH);
    lineC(hDC, 0, {{cVx, Rs.top}, {cVx, midH}});
}

void getCSpointer(HDC hDC, const CtlRect& Rs, int16_t ccv, int16_t cVx, const CtlRect& Rv1, const CtlRect& Rv2,
                  int midH, const RECT& RsOut)
{
    updateCSpointer(hDC, Rs, ccv, cVx, midH, RsOut);
    spreadNumbers(hDC, Rv1, Rv2, ccv, false);
}

void repaintSpread(HDC hDC, const ORVA1Pcc12* p)
{
    // Uses the fixed colour sets and leaves the share numbers alone, as they depend on ccv and not
    // on the ramp colours.
    const CtlRect& s = p->Rs;
    // The column at the knob belongs to the second set.
    paintRamp(hDC, CtlRect{s.left, s.top, p->cVx, s.bottom}, kSet1First, kSet1Last);
    paintRamp(hDC, CtlRect{p->cVx, s.top, s.right, s.bottom}, kSet2First, kSet2Last);
    updateCSpointer(hDC, s, p->ccv, p->cVx, stripMidH(s), frameOf(s));
}

void initColorSpread(HDC hDC, ORVA1Pcc12* p, int16_t wP, int16_t cs1, int16_t ce1, int16_t cs2, int16_t ce2)
{
    const CtlRect& s = p->Rs;
    // Rs must be set by the caller; both number cells are placed from its right edge.
    p->Rv1 = CtlRect{s.right + 7, s.top + 4, s.right + 20, s.top + 16};
    p->Rv2 = CtlRect{s.right + 31, s.top + 4, s.right + 44, s.top + 16};
    char mix[16] = {};
    LoadString(hhInstance, 402, mix, int(sizeof mix));
    // Right-aligned at the cell's right edge; the cell runs on to the left so
    // the word is never cut.
    textC(hDC, RECT{s.left - 40, s.top + 4, s.left - 5, s.top + 16}, mix, 255, 3, DT_RIGHT);
    textC(hDC, RECT{s.right + 24, s.top + 4, s.right + 27, s.top + 16}, ":", 255, 3, DT_CENTER);
    getPvalues(wP, &p->ccv, &p->cmn, &p->cmx, &p->Pi, 0);
    p->cVx = stripKnobX(s, p->ccv, p->cmn, p->cmx);
    fillC(hDC, RECT{s.left, s.top, s.right + 1, s.bottom + 1}, 0);
    paintRamp(hDC, CtlRect{s.left, s.top, p->cVx, s.bottom}, cs1, ce1);
    paintRamp(hDC, CtlRect{p->cVx, s.top, s.right, s.bottom}, cs2, ce2);
    getCSpointer(hDC, s, p->ccv, p->cVx, p->Rv1, p->Rv2, stripMidH(s), frameOf(s));
}

void handleColorSpread(HWND hWnd, HDC hDC, POINT pnt, ORVA1Pcc12* p, int16_t cs1, int16_t ce1, int16_t cs2,
                       int16_t ce2, int* pChanged)
{
    const CtlRect& s = p->Rs;
    const int midH = stripMidH(s);
    const int16_t before = dragKnob(hWnd, s, &p->cVx, pnt, [&](int16_t old) {
        p->ccv = stripValueAt(s, p->cVx, p->cmn, p->cmx);
        pixelCircle3(hDC, old, midH, 3);
        // Both parts are repainted because the boundary between them moves with the knob.
        paintRamp(hDC, CtlRect{s.left, s.top, p->cVx, s.bottom}, cs1, ce1);
        paintRamp(hDC, CtlRect{p->cVx, s.top, s.right, s.bottom}, cs2, ce2);
        updateCSpointer(hDC, s, p->ccv, p->cVx, midH, frameOf(s));
        showRect(hDC, RECT{s.left - 5, s.top, s.right + 5, s.bottom + 1});
        // The numbers lie right of the area just shown, so they are copied to the window
        // separately.
        spreadNumbers(hDC, p->Rv1, p->Rv2, p->ccv, true);
    });
    updatePvalues(p->Pi, p->ccv, 1);
    if (p->cVx != before)
        *pChanged = 1;
}
