// Colour component boxes: the pixel mappings of their pointers, their
// drawing from the record, and the pointer drag that recomputes the ramp on
// every step and writes the parameter once at the release. Also the pixel
// knobs shared by every round pointer.
#include "dialogs/ColourBoxes.h"

#include <algorithm>

#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/PalettePointers.h"
#include "dialogs/ValueSlider.h"
#include "machinery/Palette.h"
#include "machinery/PaletteState.h"

// ---- mappings

int16_t ccValueY(const CtlRect& box, int16_t v, int16_t mn, int16_t mx)
{
    // An empty range would divide by zero below, so the pointer rests on the bottom edge, the
    // place of mn in a normal range.
    if (mx == mn)
        return int16_t(box.bottom);
    // Counted up from the bottom because y grows downwards: mn lands on the bottom edge and mx on
    // the top. In a box from y 100 to 120 with the range 0 to 100, v 50 gives 120 - 50 * 20 / 100
    // = 110.
    return int16_t(box.bottom - roundT16(double((v - mn) * (box.bottom - box.top)) / double(mx - mn)));
}

int16_t ccIndexX(const CtlRect& box, int16_t i, int16_t mn, int16_t mx)
{
    if (mx == mn)
        return int16_t(box.right);
    // Counted back from the right edge, so mx lands exactly on it. For x 58 to 158 and the range
    // 10 to 50, index 20 gives 158 - 30 / 40 * 100 = 83.
    return int16_t(box.right - roundT16(double(mx - i) / double(mx - mn) * double(box.right - box.left)));
}

int16_t ccValueAtY(const CtlRect& box, int y, int16_t mn, int16_t mx)
{
    // A box without height has no scale to read, and the division below would fail, so the lowest
    // value is returned.
    if (box.bottom == box.top)
        return mn;
    // Undoes ccValueY only as finely as the pixels allow: in a box 20 high with the range 0 to
    // 100, one pixel is worth 5.
    return int16_t(roundT16(double(box.bottom - y) / double(box.bottom - box.top) * double(mx - mn)) + mn);
}

int16_t ccIndexAtX(const CtlRect& box, int x, int16_t mn, int16_t mx)
{
    if (box.right == box.left)
        return mn;
    // Undoes ccIndexX: with the box 58 to 158 and the range 10 to 50, x 83 gives 25 / 100 * 40 +
    // 10 = 20. The result stays within the range only if the caller keeps x inside the box.
    return int16_t(roundT16(double(x - box.left) / double(box.right - box.left) * double(mx - mn)) + mn);
}

int16_t ccIndexPercent(int16_t i, int16_t mn, int16_t mx)
{
    if (mx == mn)
        return 0;
    // The straight line through (mn, 0) and (mx, 100): index 20 in the range 10 to 50 reads as 25
    // percent.
    const lCoef line = clVal(mn, 0, mx, 100);
    return roundT16(yVal(&line, i));
}

// The tip lies at (xS, yS) on the box edge and the triangle opens away from the box, 9 pixels deep
// and 7 to either side, so it covers the knob that getSHook draws there.
bool inCCtriangle(int xS, int yS, int wS, POINT p)
{
    POINT v[3];
    if (wS == 0) {
        v[0] = {xS, yS};
        v[1] = {xS - 7, yS + 9};
        v[2] = {xS + 7, yS + 9};
    } else {
        // The sign of wS turns the triangle: -1 puts the base 9 pixels left of the tip, +1 puts it
        // 9 pixels right.
        v[0] = {xS, yS};
        v[1] = {xS + 9 * wS, yS - 7};
        v[2] = {xS + 9 * wS, yS + 7};
    }
    // The base (the side away from the pointer) is outside, so two index
    // pointers 14 or more pixels apart never share a pixel.
    if (wS == 0 ? p.y >= yS + 9 : p.x == xS + 9 * wS)
        return false;
    // Same side of the other edges (or on one): inside.
    const auto side = [&](POINT a, POINT b) {
        // Cross product of the edge a to b with a to p: its sign tells on which side of the edge p
        // lies, and 0 means on the line through it.
        return long(b.x - a.x) * (p.y - a.y) - long(b.y - a.y) * (p.x - a.x);
    };
    const long d0 = side(v[0], v[1]), d1 = side(v[1], v[2]), d2 = side(v[2], v[0]);
    const bool neg = d0 < 0 || d1 < 0 || d2 < 0;
    const bool pos = d0 > 0 || d1 > 0 || d2 > 0;
    // The corners run round in opposite directions for wS 1 and for the other two shapes, so an
    // inside point may give all positive or all negative signs. Only a mixture of both means
    // outside; zeros count for either side.
    return !(neg && pos);
}

// ---- pixel knobs

void pixelHLine(HDC hDC, int xs, int xe, int y, int c)
{
    // The mask keeps the index within 0 to 255. Both xs and xe are painted, unlike the right edge
    // of a RECT.
    const COLORREF rgb = hPalette2[c & 255];
    for (int x = xs; x <= xe; ++x)
        SetPixelV(hDC, x, y, rgb);
}

void pixelCircle3(HDC hDC, int x, int y, int c)
{
    // Half widths for the rows y - 3 to y + 3, giving runs of 3, 5, 7, 7, 7, 5 and 3 pixels
    // centred on x.
    static const int kHalf[7] = {1, 2, 3, 3, 3, 2, 1};
    for (int row = 0; row < 7; ++row)
        pixelHLine(hDC, x - kHalf[row], x + kHalf[row], y - 3 + row, c);
}

void pixelCircle2(HDC hDC, int x, int y, int c)
{
    static const int kHalf[5] = {1, 2, 2, 2, 1};
    for (int row = 0; row < 5; ++row)
        pixelHLine(hDC, x - kHalf[row], x + kHalf[row], y - 2 + row, c);
}

void drawKnob(HDC hDC, int x, int y)
{
    // The large disc must come first: the small one then leaves a dark rim, whereas the reverse
    // order would cover it completely.
    pixelCircle3(hDC, x, y, 255);
    pixelCircle2(hDC, x, y, 0);
}

// ---- drawing

namespace {

// These are inclusive corners: paintCCslider adds 1 to the right and bottom. The frame therefore
// occupies the columns left - 1 and right + 1 and the rows top - 1 and bottom, leaving the fill
// columns left to right clear of it.
RECT outline(const CtlRect& Rs) { return RECT{Rs.left - 1, Rs.top - 1, Rs.right + 1, Rs.bottom}; }

// The four hooks where the record puts them.
void drawHooks(HDC hDC, const ColorCR& cc)
{
    // Each knob stands 5 or 6 pixels outside the box and its line runs back towards the edge,
    // ending before the frame. The numbers must match those in ComponentDrag::move, which erases a
    // moved hook with the same offsets.
    const CtlRect& r = cc.Rs;
    getSHook(hDC, r.left - 6, 5, cc.c1Vy, 0, false);
    getSHook(hDC, r.right + 5, -5, cc.c2Vy, 0, false);
    getSHook(hDC, cc.csVx, 0, r.bottom + 5, -5, false);
    getSHook(hDC, cc.ceVx, 0, r.bottom + 5, -5, false);
}

void drawInside(HDC hDC, const ColorCR& cc, int c, int cBack)
{
    paintCCslider(hDC, cc.csVx, cc.ceVx, cc.Rs.bottom, cc.c1Vy, cc.c2Vy, c, cBack, outline(cc.Rs));
}

// The cell is 15 pixels wide, room for "100" a pixel smaller than the
// interface face; it stays clear of what stands left of it (the palm colour
// editors' bracket runs two pixels left of the start values' cells).
void drawNumber(HDC hDC, const CtlRect& cell, int v) { drawValue(hDC, toRECT(cell), v, 0, true); }

void drawNumbers(HDC hDC, const ColorCR& cc)
{
    drawNumber(hDC, cc.Rv1, cc.c1cv);
    drawNumber(hDC, cc.Rv2, cc.c2cv);
    // The values are shown as they are, but the indices as percentages of their own range, so the
    // cell does not show the number stored in the parameter.
    drawNumber(hDC, cc.Rvs, ccIndexPercent(cc.cscv, cc.csmn, cc.csmx));
    drawNumber(hDC, cc.Rve, ccIndexPercent(cc.cecv, cc.cemn, cc.cemx));
}

void drawBox(HDC hDC, const ColorCR& cc, int c, int cBack)
{
    drawInside(hDC, cc, c, cBack);
    getCCsign(hDC, cc.Rs, c);
    drawHooks(hDC, cc);
    drawNumbers(hDC, cc);
}

RECT grown(const CtlRect& r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

}  // namespace

void paintCCslider(HDC hDC, int x0, int x1, int y0, int y01, int y02, int c, int cBack, const RECT& RsOut)
{
    // Clears the whole box first, so whatever lies outside the span x0 to x1 keeps the background
    // colour.
    fillC(hDC, RECT{RsOut.left, RsOut.top, RsOut.right + 1, RsOut.bottom + 1}, cBack);
    // With both ends on the bottom line there is nothing to fill, and with x0 not left of x1 there
    // is no slope to compute; the box then stays empty.
    if ((y01 < y0 || y02 < y0) && x0 < x1) {
        const lCoef line = clVal(x0, y01, x1, y02);
        // One column per pixel from the line down to y0. From (58, 100) to (158, 120), the column
        // at x 108 starts at y 110.
        for (int x = x0; x <= x1; ++x)
            fillC(hDC, RECT{x, roundT16(yVal(&line, x)), x + 1, y0 + 1}, c);
    }
    // The frame comes last because the columns reach down into row y0, which is also its bottom
    // row.
    frameC(hDC, RECT{RsOut.left, RsOut.top, RsOut.right + 1, RsOut.bottom + 1}, 2);
}

void getCCsign(HDC hDC, const CtlRect& ccR, int c)
{
    const int xc = ccR.left + (ccR.right - ccR.left) / 2;
    const int t = ccR.top;
    // Four rows stacked directly on the top frame line, 18, 16, 14 and 10 pixels wide from bottom
    // to top, form a cap in the component's colour.
    fillC(hDC, RECT{xc - 9, t - 2, xc + 9, t - 1}, c);
    fillC(hDC, RECT{xc - 8, t - 3, xc + 8, t - 2}, c);
    fillC(hDC, RECT{xc - 7, t - 4, xc + 7, t - 3}, c);
    fillC(hDC, RECT{xc - 5, t - 5, xc + 5, t - 4}, c);
}

void getSHook(HDC hDC, int xH, int xHoff, int yH, int yHoff, bool erase)
{
    if (erase) {
        // Erasing paints disc and line in the background colour; the small disc needs no step of
        // its own because it lies within the large one.
        pixelCircle3(hDC, xH, yH, 3);
        lineC(hDC, 3, {{xH, yH}, {xH + xHoff, yH + yHoff}});
        return;
    }
    pixelCircle3(hDC, xH, yH, 255);
    lineC(hDC, 255, {{xH, yH}, {xH + xHoff, yH + yHoff}});
    // Drawn after the line, which starts in the middle of the knob, so that the inner part of the
    // line is covered.
    pixelCircle2(hDC, xH, yH, 0);
}

void initCColorS(HDC hDC, ColorCR* cc, int16_t c1, int16_t c2, int16_t cs, int16_t ce, int c, int cBack,
                 int drawIT)
{
    // The parameter numbers arrive by value, so callers may pass the record's own Pic1 to Pice
    // although these fields are handed over for writing here. Rs must already be set, since all
    // positions below derive from it.
    getPvalues(c1, &cc->c1cv, &cc->c1mn, &cc->c1mx, &cc->Pic1, 0);
    getPvalues(c2, &cc->c2cv, &cc->c2mn, &cc->c2mx, &cc->Pic2, 0);
    getPvalues(cs, &cc->cscv, &cc->csmn, &cc->csmx, &cc->Pics, 0);
    getPvalues(ce, &cc->cecv, &cc->cemn, &cc->cemx, &cc->Pice, 0);
    const CtlRect& r = cc->Rs;
    cc->c1Vy = ccValueY(r, cc->c1cv, cc->c1mn, cc->c1mx);
    cc->c2Vy = ccValueY(r, cc->c2cv, cc->c2mn, cc->c2mx);
    cc->csVx = ccIndexX(r, cc->cscv, cc->csmn, cc->csmx);
    cc->ceVx = ccIndexX(r, cc->cecv, cc->cemn, cc->cemx);
    // The cells are fixed to the corners of the box, values at the top and indices at the bottom,
    // and do not follow the pointers.
    cc->Rv1 = CtlRect{r.left - 30, r.top - 2, r.left - 15, r.top + 10};
    cc->Rv2 = CtlRect{r.right + 15, r.top - 2, r.right + 30, r.top + 10};
    cc->Rvs = CtlRect{r.left - 30, r.bottom - 6, r.left - 15, r.bottom + 6};
    cc->Rve = CtlRect{r.right + 15, r.bottom - 6, r.right + 30, r.bottom + 6};
    if (drawIT != 0)
        drawBox(hDC, *cc, c, cBack);
}

void updateCColorS(HDC hDC, const ColorCR* cc, int c, int cBack)
{
    const CtlRect& r = cc->Rs;
    // Reaches far enough to wipe the cap above and the knobs on the other three sides. With boxes
    // 20 high every 36 pixels it ends one row before the area cleared for the next box. The
    // pointer positions are taken from the record and not recomputed from the values.
    fillC(hDC, RECT{r.left - 10, r.top - 5, r.right + 10, r.bottom + 10}, 3);
    drawBox(hDC, *cc, c, cBack);
}

// ---- dragging

bool ComponentDrag::begin(HDC dc, ColorCR* box, int colour, int back, const RampLink& ramp, POINT pnt)
{
    const CtlRect& r = box->Rs;
    const bool hitS = inCCtriangle(box->csVx, r.bottom, 0, pnt);
    const bool hitE = inCCtriangle(box->ceVx, r.bottom, 0, pnt);
    if (hitS || hitE) {
        // Index pointers closer than 14 pixels can both contain the press. The start index is
        // taken for now, and move() settles the choice.
        which = hitS ? StartIndex : EndIndex;
        bothIndices = hitS && hitE;
    } else if (inCCtriangle(r.left, box->c1Vy, -1, pnt)) {
        which = StartValue;
    } else if (inCCtriangle(r.right, box->c2Vy, 1, pnt)) {
        which = EndValue;
    } else {
        // The drag has no device context or box yet at this point, so neither move() nor finish()
        // may follow a false result.
        return false;
    }
    hDC = dc;
    cc = box;
    c = colour;
    cBack = back;
    link = ramp;
    press = pnt;
    before = which == StartIndex ? box->csVx : which == EndIndex ? box->ceVx : which == StartValue ? box->c1Vy : box->c2Vy;
    return true;
}

void ComponentDrag::move(POINT p, bool first)
{
    // A first move to the right takes the end pointer, because the start pointer cannot pass it.
    // Otherwise the start pointer stays chosen, which can go left. The reference position for
    // finish() has to change along with the choice.
    if (bothIndices && first && p.x > press.x) {
        which = EndIndex;
        before = cc->ceVx;
    }
    const CtlRect& r = cc->Rs;
    int16_t* pos;
    int16_t* value;
    int lo, hi, at;
    CtlRect cell;
    switch (which) {
    // Each index pointer is bounded by the other one, so they may meet but not cross, while the
    // value pointers run over the full height.
    case StartIndex: pos = &cc->csVx; value = &cc->cscv; lo = r.left; hi = cc->ceVx; at = p.x; cell = cc->Rvs; break;
    case EndIndex: pos = &cc->ceVx; value = &cc->cecv; lo = cc->csVx; hi = r.right; at = p.x; cell = cc->Rve; break;
    case StartValue: pos = &cc->c1Vy; value = &cc->c1cv; lo = r.top; hi = r.bottom; at = p.y; cell = cc->Rv1; break;
    default: pos = &cc->c2Vy; value = &cc->c2cv; lo = r.top; hi = r.bottom; at = p.y; cell = cc->Rv2; break;
    }
    const int16_t to = int16_t(std::clamp(at, lo, hi));
    // Several messages can fall on the same pixel; without a new position nothing needs
    // recomputing or painting.
    if (to == *pos)
        return;
    // The old position is kept because the hook outside the frame has to be erased there after the
    // record has moved on.
    const int16_t from = *pos;
    *pos = to;
    const bool isIndex = which == StartIndex || which == EndIndex;
    if (which == StartIndex)
        *value = ccIndexAtX(r, to, cc->csmn, cc->csmx);
    else if (which == EndIndex)
        *value = ccIndexAtX(r, to, cc->cemn, cc->cemx);
    else
        *value = ccValueAtY(r, to, which == StartValue ? cc->c1mn : cc->c2mn, which == StartValue ? cc->c1mx : cc->c2mx);

    // The box with the dragged hook moved; the other hooks stay where they are.
    drawInside(hDC, *cc, c, cBack);
    switch (which) {
    case StartIndex:
    case EndIndex: getSHook(hDC, from, 0, r.bottom + 5, -5, true); break;
    case StartValue: getSHook(hDC, r.left - 6, 5, from, 0, true); break;
    default: getSHook(hDC, r.right + 5, -5, from, 0, true); break;
    }
    // All four are redrawn, not just the moved one, since erasing may have cut into a neighbouring
    // hook.
    drawHooks(hDC, *cc);

    // The ramp follows the record at once; the table waits for the release.
    updatePaletteP(cc->cscv, cc->cecv, cc->c1cv, cc->c2cv, link.others[0], link.others[1], link.others[2],
                   link.others[3], int16_t(c), link.c1, link.c2);
    // Ten pixels around the box take in cap and hooks but not the text cells, so the changed cell
    // is copied separately below.
    showRect(hDC, grown(r, 10));
    if (link.cp != nullptr) {
        repaintPointer(hDC, link.cp, link.wCC1, link.wCC2);
        showRect(hDC, pointerArea(link.cp));
    }
    const int16_t shownValue = !isIndex ? *value
                               : which == StartIndex ? ccIndexPercent(*value, cc->csmn, cc->csmx)
                                                     : ccIndexPercent(*value, cc->cemn, cc->cemx);
    drawNumber(hDC, cell, shownValue);
    showRect(hDC, toRECT(cell));
    if (link.cs != nullptr) {
        repaintSpread(hDC, link.cs);
        const CtlRect& s = link.cs->Rs;
        showRect(hDC, RECT{s.left - 5, s.top, s.right + 5, s.bottom + 1});
    }
}

void ComponentDrag::finish(int* pChanged)
{
    int16_t pos, value, param;
    switch (which) {
    case StartIndex: pos = cc->csVx; value = cc->cscv; param = cc->Pics; break;
    case EndIndex: pos = cc->ceVx; value = cc->cecv; param = cc->Pice; break;
    case StartValue: pos = cc->c1Vy; value = cc->c1cv; param = cc->Pic1; break;
    default: pos = cc->c2Vy; value = cc->c2cv; param = cc->Pic2; break;
    }
    // The flag is only ever set here, never cleared, so one flag can collect the result of several
    // drags.
    if (pos != before)
        *pChanged = 1;
    updatePvalues(param, value, 1);
}

void handleComposition(HWND hWnd, HDC hDC, POINT pnt, ColorCR* cc, const RampLink& ramp, const RECT& ccR, int c,
                       int cBack, int* pChanged)
{
    ComponentDrag drag;
    if (drag.begin(hDC, cc, c, cBack, ramp, pnt)) {
        // Blocks until the button is released, so the parameter is written after the last step.
        trackMouse(hWnd, [&](POINT p, bool first) { drag.move(p, first); });
        drag.finish(pChanged);
    }
    // Runs also when the press missed all pointers.
    showRect(hDC, ccR);
}

// ---- the five boxes of a ramp

void bindRampBoxes(const RampBoxes& g, const int16_t first[5])
{
    for (int k = 0; k < 5; ++k) {
        ColorCR& b = *g.box[k];
        // Four consecutive parameters in fixed order: start value, end value, start index, end
        // index. A first[k] of 20 binds 20 to 23. This must happen before initRampBoxes, which
        // loads through these numbers.
        b.Pic1 = first[k];
        b.Pic2 = int16_t(first[k] + 1);
        b.Pics = int16_t(first[k] + 2);
        b.Pice = int16_t(first[k] + 3);
    }
}

void initRampBoxes(HDC hDC, const RampBoxes& g, int top, int drawIT)
{
    for (int k = 0; k < 5; ++k) {
        ColorCR& b = *g.box[k];
        // With top 40, the box k = 2 spans y 112 to 132.
        b.Rs = CtlRect{58, top + 36 * k, 158, top + 36 * k + 20};
        initCColorS(hDC, &b, b.Pic1, b.Pic2, b.Pics, b.Pice, kBoxColour[k], kBoxBack[k], drawIT);
    }
}

void updateRampBoxes(HDC hDC, const RampBoxes& g)
{
    for (int k = 0; k < 5; ++k)
        updateCColorS(hDC, g.box[k], kBoxColour[k], kBoxBack[k]);
}

bool clickRampBoxes(HWND hWnd, HDC hDC, POINT pnt, const RampBoxes& g, RampLink ramp, int* pChanged)
{
    for (int k = 0; k < 5; ++k) {
        // Neighbouring areas share four rows, and the upper box wins because it is tested first.
        // Its index pointers reach into those rows, while the value pointers of the lower box
        // begin below them.
        const RECT area = grown(g.box[k]->Rs, 10);
        if (PtInRect(&area, pnt) == FALSE)
            continue;
        // Fills the four places in box order while skipping the pressed box: for k = 2 they hold
        // the boxes 0, 1, 3 and 4. The link was passed by value, so the caller's copy stays as it
        // was.
        for (int o = 0, n = 0; o < 5; ++o)
            if (o != k)
                ramp.others[n++] = g.box[o];
        handleComposition(hWnd, hDC, pnt, g.box[k], ramp, area, kBoxColour[k], kBoxBack[k], pChanged);
        // The press counts as handled even if it hit no pointer within the area.
        return true;
    }
    return false;
}
