// The four-pointer region slider, the two-pointer range slider and the
// connector brackets: layout, painting and the drags that keep the pointers
// in order.
#include "dialogs/RegionSliders.h"

#include <algorithm>

#include "base/GeneralUtils.h"
#include "dialogs/ControlCore.h"
#include "dialogs/ValueSlider.h"

namespace {

// ---- four-pointer helpers: pointer i (1..4) by index into the record
struct Pointer16 {
    // These members point into the caller's record, so a write through them changes the record
    // itself; only the colour is a plain copy.
    int16_t* ccv;
    int16_t* cmn;
    int16_t* cmx;
    int16_t* cVy;
    CtlRect* box;
    int16_t* Pi;
    int colour;
};

// An index other than 1 to 3 falls through to pointer 4, so callers keep i within 1..4. The colour
// is the one used for both the pointer's band and the dot beside its value.
Pointer16 pointer16(TRwrgnsR* w, int i)
{
    switch (i) {
    case 1: return {&w->ccv1, &w->cmn1, &w->cmx1, &w->cVy1, &w->Rv1, &w->Pi1, 11};
    case 2: return {&w->ccv2, &w->cmn2, &w->cmx2, &w->cVy2, &w->Rv2, &w->Pi2, 9};
    case 3: return {&w->ccv3, &w->cmn3, &w->cmx3, &w->cVy3, &w->Rv3, &w->Pi3, 12};
    default: return {&w->ccv4, &w->cmn4, &w->cmx4, &w->cVy4, &w->Rv4, &w->Pi4, 10};
    }
}

// The band is the four rows y - 2 to y + 1, and PtInRect leaves out the bottom edge in the same
// way. At the extremes y = T + 2 and y = B - 2 it coincides with topRows and bottomRows, so it
// stays on the scale.
RECT band(const CtlRect& s, int y) { return RECT{s.left, y - 2, s.right, y + 2}; }
RECT bottomRows(const CtlRect& s) { return RECT{s.left, s.bottom - 4, s.right, s.bottom}; }
RECT topRows(const CtlRect& s) { return RECT{s.left, s.top, s.right, s.top + 4}; }

void readParam(int16_t wP, int16_t* ccv, int16_t* cmn, int16_t* cmx, int16_t* Pi)
{
    getPvalues(wP, ccv, cmn, cmx, Pi, 0);
}

// y of a value on an inset scale: the minimum at B - 2, the maximum at T + 2.
int16_t insetPos(const CtlRect& s, int16_t v, int16_t cmn, int16_t cmx)
{
    // The 4 pixels taken off the height leave room for half a band at each end. With a scale from
    // y 100 to 204 and a range of 0 to 100, the value 25 lies 25 pixels above 202, at y 177. cmx
    // must differ from cmn.
    const int h = s.bottom - s.top;
    return int16_t((s.bottom - 2) - roundT16(double((v - cmn) * (h - 4)) / double(cmx - cmn)));
}

// Inverse of insetPos: on that same scale y 177 gives (202 - 177) x 100 / 100 = 25. When the range
// has more steps than h - 4 pixels, a drag cannot reach every value.
int16_t insetValue(const CtlRect& s, int y, int16_t cmn, int16_t cmx)
{
    const int h = s.bottom - s.top;
    return int16_t(cmn + roundT16(double(((s.bottom - 2) - y) * (cmx - cmn)) / double(h - 4)));
}

void labelBox(HDC hDC, const CtlRect& box, const char* text, int dotColour)
{
    textC(hDC, toRECT(box), text, 255, 3, DT_RIGHT);
    roundDot(hDC, box.right + 5, box.top + 6, dotColour);
}

void valueBox(HDC hDC, const CtlRect& box, int v, int dotColour)
{
    char buf[16];
    valueText(buf, v, 0);
    labelBox(hDC, box, buf, dotColour);
}

// ---- two-pointer helpers
int16_t x22Pos(const CtlRect& s, int16_t v, int16_t cmn, int16_t cmx)
{
    // Unlike the vertical scale there is no inset: the minimum sits on the left edge and the
    // maximum on the right. On a bar from x 50 to 250 with a range of 0 to 100, the value 30 gives
    // x 110.
    return int16_t(s.left + roundT16(double((v - cmn) * (s.right - s.left)) / double(cmx - cmn)));
}

void paintX22(HDC hDC, const CtlRect& s, int xLeft, int xRight, int c1, int c2)
{
    // The fills overlap on purpose: c2 runs from the left edge to the right pointer, then c1
    // covers it up to the left pointer, so c2 stays visible only between the two. This needs xLeft
    // <= xRight. The frame uses the same rectangle as the fills and so comes last.
    fillC(hDC, toRECT(s), 0);
    fillC(hDC, RECT{s.left, s.top, xRight, s.bottom}, c2);
    fillC(hDC, RECT{s.left, s.top, xLeft, s.bottom}, c1);
    frameC(hDC, toRECT(s), 2);
}

}  // namespace

// ---- four-pointer slider

void getP16values(TRwrgnsR* wr, int16_t w1P, int16_t w2P, int16_t w3P, int16_t w4P)
{
    // Loads values, limits and parameter numbers only; the window positions are derived later, in
    // initSlider16.
    const int16_t ps[4] = {w1P, w2P, w3P, w4P};
    for (int i = 1; i <= 4; ++i) {
        Pointer16 p = pointer16(wr, i);
        readParam(ps[i - 1], p.ccv, p.cmn, p.cmx, p.Pi);
    }
}

// All four values go back from the record, including those of pointers that did not move, so the
// record must be current for each of them.
void updateP16values(const TRwrgnsR* wr)
{
    updatePvalues(wr->Pi1, wr->ccv1, 1);
    updatePvalues(wr->Pi2, wr->ccv2, 1);
    updatePvalues(wr->Pi3, wr->ccv3, 1);
    updatePvalues(wr->Pi4, wr->ccv4, 1);
}

void initSlider16(HDC hDC, const char* STitle, TRwrgnsR* wr, int16_t w1P, int16_t w2P, int16_t w3P,
                  int16_t w4P, int xL, int yT, int Wsld, int Hsld, int yTTL)
{
    // The values have to be loaded before the positions below can be computed from them.
    getP16values(wr, w1P, w2P, w3P, w4P);
    wr->Rs = CtlRect{xL, yT, xL + Wsld, yT + Hsld};
    const CtlRect& s = wr->Rs;
    // The frame lies one pixel outside the scale, so bands drawn over the full width of Rs during
    // a drag never touch it.
    const RECT frame = {s.left - 1, s.top - 1, s.right + 1, s.bottom + 1};
    // Nothing here sorts the pointers: the values must already ascend from pointer 1 to 4, because
    // the drag limits are taken from these positions.
    for (int i = 1; i <= 4; ++i) {
        Pointer16 p = pointer16(wr, i);
        *p.cVy = insetPos(s, *p.ccv, *p.cmn, *p.cmx);
    }
    CtlRect* boxes[6] = {&wr->Rv0, &wr->Rv1, &wr->Rv2, &wr->Rv3, &wr->Rv4, &wr->Rv5};
    for (int k = 0; k <= 5; ++k) {
        // The boxes stand at fixed fifths of the inset height and do not follow the pointers. With
        // Hsld = 104 they are centred 0, 20, 40, 60, 80 and 100 pixels above B - 2, the last one
        // at T + 2.
        const int y = (s.bottom - 2) - roundT16(double((Hsld - 4) * k * 20) / 100.0);
        *boxes[k] = CtlRect{frame.left - 25, y - 6, frame.left - 10, y + 6};
    }
    if (STitle != nullptr)
        textC(hDC, RECT{xL - 12, yTTL, xL + Wsld + 10, yTTL + 12}, STitle, 255, 3, DT_CENTER);
    fillC(hDC, frame, 0);
    fillC(hDC, bottomRows(s), 14);
    fillC(hDC, topRows(s), 1);
    // Painted after the end rows and in rising order, so where bands overlap the higher-numbered
    // pointer is on top.
    for (int i = 1; i <= 4; ++i) {
        Pointer16 p = pointer16(wr, i);
        fillC(hDC, band(s, *p.cVy), p.colour);
    }
    frameC(hDC, frame, 2);
    labelBox(hDC, wr->Rv0, "0%", 14);
    for (int i = 1; i <= 4; ++i) {
        Pointer16 p = pointer16(wr, i);
        valueBox(hDC, *p.box, *p.ccv, p.colour);
    }
    labelBox(hDC, wr->Rv5, "100", 1);
}

namespace {

// What a drag of pointer i needs: its limits and the bands around it.
struct Drag16 {
    int i = 0;
    int lower = 0, upper = 0;          // window y limits: lower >= upper
    RECT below{}, above{};             // neighbour bands (or the 0 % / 100 % rows)
    int belowColour = 0, aboveColour = 0;
};

// Takes the limits from the neighbours' current positions. They stay valid for a whole drag
// because only one pointer moves. A neighbour's own y is allowed, so two pointers may coincide.
Drag16 prepare16(TRwrgnsR* w, int i)
{
    const CtlRect& s = w->Rs;
    Drag16 d;
    d.i = i;
    if (i == 1) {
        d.lower = s.bottom - 2;
        d.below = bottomRows(s);
        d.belowColour = 14;
    } else {
        Pointer16 n = pointer16(w, i - 1);
        d.lower = *n.cVy;
        d.below = band(s, *n.cVy);
        d.belowColour = n.colour;
    }
    if (i == 4) {
        d.upper = s.top + 2;
        d.above = topRows(s);
        d.aboveColour = 1;
    } else {
        Pointer16 n = pointer16(w, i + 1);
        d.upper = *n.cVy;
        d.above = band(s, *n.cVy);
        d.aboveColour = n.colour;
    }
    return d;
}

}  // namespace

void handleSlider16(HWND hWnd, HDC hDC, POINT pnt, TRwrgnsR* wr, int* pChanged)
{
    const CtlRect& s = wr->Rs;
    int selected = 0, alternative = 0;
    // Bands of close pointers overlap, so several can be hit. The lowest number becomes selected
    // and the highest alternative: with pointers 1, 2 and 3 on one y, these are 1 and 3.
    for (int i = 1; i <= 4; ++i) {
        const RECT b = band(s, *pointer16(wr, i).cVy);
        if (!PtInRect(&b, pnt))
            continue;
        if (selected == 0)
            selected = i;
        else
            alternative = i;
    }
    if (selected == 0)
        return;
    // The range stays the first selected pointer's (every use gives all four
    // pointers one range).
    const Pointer16 first = pointer16(wr, selected);
    const int16_t cmn = *first.cmn, cmx = *first.cmx;
    Drag16 d = prepare16(wr, selected);
    Pointer16 p = first;
    int16_t start = *p.cVy;
    int16_t y = start;
    int16_t value = *p.ccv;
    trackMouse(hWnd, [&](POINT m, bool isFirst) {
        // The first movement decides between overlapping pointers: upward takes the
        // higher-numbered one, otherwise the lower stays selected for the whole drag. With
        // pointers 1 and 2 both at B - 2, pointer 1 has equal limits and could not move at all,
        // while pointer 2 can still go up.
        if (isFirst && alternative != 0 && m.y < pnt.y) {
            d = prepare16(wr, alternative);
            p = pointer16(wr, alternative);
            start = y = *p.cVy;
            value = *p.ccv;
        }
        // std::clamp requires d.upper <= d.lower, which holds as long as the pointers are in
        // order.
        const int16_t to = int16_t(std::clamp<LONG>(m.y, d.upper, d.lower));
        if (to == y)
            return;
        fillC(hDC, band(s, y), 0);
        // Erasing the old band also wipes rows of a neighbour closer than 4 pixels, so both
        // neighbours are repainted. A neighbour at 100 covers rows 98 to 101 and a band at 103
        // covers 101 to 104: they share row 101. The dragged band is painted afterwards and ends
        // on top.
        if (y - d.upper < 4 || d.lower - y < 4) {
            fillC(hDC, d.below, d.belowColour);
            fillC(hDC, d.above, d.aboveColour);
        }
        y = to;
        fillC(hDC, band(s, y), p.colour);
        showRect(hDC, toRECT(s));
        value = insetValue(s, y, cmn, cmx);
        // Cleared first so that no digits of the previous value remain beside a narrower one.
        fillC(hDC, toRECT(*p.box), 3);
        valueBox(hDC, *p.box, value, p.colour);
        showRect(hDC, toRECT(*p.box));
    });
    if (y != start)
        *pChanged = 1;
    *p.cVy = y;
    *p.ccv = value;
    // Runs after a press without movement too; value then still holds the number loaded from the
    // record, not one recomputed from the pixel.
    updateP16values(wr);
}

// ---- two-pointer slider

void getPX22values(ORVA1Pcc3* wr, int16_t w1P, int16_t w2P)
{
    readParam(w1P, &wr->ccv1, &wr->cmn1, &wr->cmx1, &wr->Pi1);
    readParam(w2P, &wr->ccv2, &wr->cmn2, &wr->cmx2, &wr->Pi2);
}

void updatePX22values(const ORVA1Pcc3* wr)
{
    // Pi1 decides for both pointers: when it is below 1 the values live only in the record and no
    // table entry is written.
    if (wr->Pi1 < 1)
        return;
    updatePvalues(wr->Pi1, wr->ccv1, 1);
    updatePvalues(wr->Pi2, wr->ccv2, 1);
}

namespace {

void layOutX22(HDC hDC, ORVA1Pcc3* wr, const char* above, const char* below, int Voff, int c1, int c2,
               bool firstAbove)
{
    // Rs, the values and their limits must be set before this call. For a bar from y 100 to 110
    // the upper box spans 91 to 103 and the lower 107 to 119; firstAbove chooses which pointer
    // gets the upper one.
    const CtlRect& s = wr->Rs;
    const CtlRect upper = {s.right + Voff, s.top - 9, s.right + Voff + 25, s.top + 3};
    const CtlRect lower = {s.right + Voff, s.bottom - 3, s.right + Voff + 25, s.bottom + 9};
    wr->Rv1 = firstAbove ? upper : lower;
    wr->Rv2 = firstAbove ? lower : upper;
    wr->cVx1 = x22Pos(s, wr->ccv1, wr->cmn1, wr->cmx1);
    wr->cVx2 = x22Pos(s, wr->ccv2, wr->cmn2, wr->cmx2);
    if (above != nullptr)
        textC(hDC, RECT{s.left, s.top - 13, s.right, s.top - 1}, above, 255, 3, DT_LEFT);
    if (below != nullptr)
        textC(hDC, RECT{s.left, s.bottom + 1, s.right, s.bottom + 13}, below, 255, 3, DT_LEFT);
    paintX22(hDC, s, wr->cVx1, wr->cVx2, c1, c2);
    char buf[16];
    valueText(buf, wr->ccv1, 0);
    textC(hDC, toRECT(wr->Rv1), buf, 255, 3, DT_RIGHT);
    roundDot(hDC, wr->Rv1.right + 5, wr->Rv1.top + 6, c1);
    valueText(buf, wr->ccv2, 0);
    textC(hDC, toRECT(wr->Rv2), buf, 255, 3, DT_RIGHT);
    roundDot(hDC, wr->Rv2.right + 5, wr->Rv2.top + 5, c2);
}

}  // namespace

// The caller fills in Rs beforehand. The drag receives its colours separately and has to be given
// 12 and 14 as well, or the bar changes colour at the first move.
void initSliderX22(HDC hDC, const char* STitle, ORVA1Pcc3* wr, int16_t w1P, int16_t w2P, int Voff)
{
    getPX22values(wr, w1P, w2P);
    layOutX22(hDC, wr, STitle, nullptr, Voff, 12, 14, true);
}

// Reads no parameters: the caller supplies values, limits, Rs and parameter numbers in the record.
// The first pointer's value goes into the lower box here.
void initSliderX22a(HDC hDC, const char* STitle1, const char* STitle2, ORVA1Pcc3* wr, int Voff, int c1, int c2)
{
    layOutX22(hDC, wr, STitle1, STitle2, Voff, c1, c2, false);
}

void handleSliderX22(HWND hWnd, HDC, HDC hMemDC, POINT pnt, ORVA1Pcc3* wr, int c1, int c2, int* pChanged)
{
    const CtlRect& s = wr->Rs;
    const auto grab = [&](int16_t x) {
        const RECT r = {x - 4, s.top, x + 4, s.bottom};
        return PtInRect(&r, pnt) != FALSE;
    };
    int selected = grab(wr->cVx1) ? 1 : 0;
    int alternative = 0;
    if (grab(wr->cVx2)) {
        if (selected == 0)
            selected = 2;
        else
            alternative = 2;
    }
    if (selected == 0)
        return;
    // The range is that of the pointer hit first and is kept if the drag passes to pointer 2, so
    // both pointers need the same limits.
    const int16_t cmn = selected == 1 ? wr->cmn1 : wr->cmn2;
    const int16_t cmx = selected == 1 ? wr->cmx1 : wr->cmx2;
    int dragged = selected;
    int16_t start = dragged == 1 ? wr->cVx1 : wr->cVx2;
    int16_t x = start;
    int16_t value = dragged == 1 ? wr->ccv1 : wr->ccv2;
    trackMouse(hWnd, [&](POINT m, bool isFirst) {
        // With both pointers at the left edge, pointer 1 is held between L and L, so a rightward
        // first move hands the drag to pointer 2. Any other first move keeps pointer 1.
        if (isFirst && alternative != 0 && m.x > pnt.x) {
            dragged = alternative;
            start = x = wr->cVx2;
            value = wr->ccv2;
        }
        // The record keeps its old positions until the release, so the other pointer's x is a
        // fixed limit throughout the drag.
        const int lo = dragged == 1 ? s.left : wr->cVx1;
        const int hi = dragged == 1 ? wr->cVx2 : s.right;
        const int16_t to = int16_t(std::clamp<LONG>(m.x, lo, hi));
        if (to == x)
            return;
        x = to;
        const int left = dragged == 1 ? x : wr->cVx1;
        const int right = dragged == 1 ? wr->cVx2 : x;
        paintX22(hMemDC, s, left, right, c1, c2);
        showRect(hMemDC, toRECT(s));
        // Inverse of x22Pos: on a bar from 50 to 250 with a range of 0 to 100, x 110 gives 60 /
        // 200 x 100 = 30.
        value = int16_t(cmn + roundT16(double(x - s.left) / double(s.right - s.left) * double(cmx - cmn)));
        const CtlRect& box = dragged == 1 ? wr->Rv1 : wr->Rv2;
        drawValue(hMemDC, toRECT(box), value, 0, true);
        showRect(hMemDC, toRECT(box));
    });
    if (x != start)
        *pChanged = 1;
    if (dragged == 1) {
        wr->cVx1 = x;
        wr->ccv1 = value;
    } else {
        wr->cVx2 = x;
        wr->ccv2 = value;
    }
    updatePX22values(wr);
}

// ---- connector brackets

void drawPointers(HDC hDC, int xL, std::initializer_list<BracketSpan> spans)
{
    // An empty list has no first or last element to take a middle from.
    if (spans.size() == 0)
        return;
    const int x = xL - 10;
    // Halves round towards the bottom: top 100 and bottom 109 give 109 - 4 = 105.
    const auto middle = [](const BracketSpan& c) { return c.bottom - (c.bottom - c.top) / 2; };
    // The long line joins only the first and last spans, so the list must run in vertical order
    // for the short ticks of the others to meet it.
    lineC(hDC, 255, {{x, middle(*spans.begin())}, {x, middle(*(spans.end() - 1))}});
    for (const BracketSpan& c : spans)
        lineC(hDC, 255, {{x, middle(c)}, {x + 4, middle(c)}});
}

void drawPointer2(HDC hDC, int xL, int P1bot, int P1top, int P2bot, int P2top)
{
    drawPointers(hDC, xL, {{P1bot, P1top}, {P2bot, P2top}});
}

void drawPointer3(HDC hDC, int xL, int P1bot, int P1top, int P2bot, int P2top, int P3bot, int P3top)
{
    drawPointers(hDC, xL, {{P1bot, P1top}, {P2bot, P2top}, {P3bot, P3top}});
}

void drawPointer7(HDC hDC, int xL, const BracketSpan s[7])
{
    // The array must hold at least seven spans, ordered from one end of the bracket to the other.
    drawPointers(hDC, xL, {s[0], s[1], s[2], s[3], s[4], s[5], s[6]});
}

void drawPointer8(HDC hDC, int xL, const BracketSpan s[8])
{
    drawPointers(hDC, xL, {s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]});
}
