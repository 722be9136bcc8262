// The palette and colour ramps: fixed interface colours, the wood ramp and the
// two foliage ramps computed from a kind's colour parameters into hPalette2,
// their live recomputation and resets, and ramp strips for the colour
// editors; last, the palette's brushes and pens.
#include "machinery/Palette.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/PaletteState.h"

namespace {

// Fixed entries: index, logical palette colour, colour as the model draws it
// (the two differ in entries 5 and 13).
struct FixedColor {
    int16_t i;
    uint8_t r, g, b;     // logical palette
    uint8_t r2, g2, b2;  // hPalette2
};

// The indices here, 0..14 and 255, are exactly those outside the three ramp ranges (15..254), so
// recomputing a ramp never overwrites an interface colour.
constexpr FixedColor kFixed[] = {
    {0, 255, 255, 255, 255, 255, 255},
    {1, 0, 230, 0, 0, 230, 0},
    {2, 167, 167, 167, 167, 167, 167},
    {3, 215, 215, 215, 215, 215, 215},
    {4, 104, 104, 104, 104, 104, 104},
    {5, 192, 192, 192, 191, 191, 191},
    {6, 239, 239, 239, 239, 239, 239},
    {7, 120, 120, 120, 120, 120, 120},
    {8, 143, 143, 143, 143, 143, 143},
    {9, 165, 0, 0, 165, 0, 0},
    {10, 0, 120, 0, 0, 120, 0},
    {11, 0, 127, 254, 0, 127, 254},
    {12, 254, 0, 0, 254, 0, 0},
    {13, 255, 255, 0, 254, 254, 0},
    {14, 0, 0, 254, 0, 0, 254},
    {255, 0, 0, 0, 0, 0, 0},
};

// Goes into the flags of the fixed entries only; initORVApalette leaves the flags of 15..254 at
// zero.
constexpr uint8_t kReserved = 1;

// The first parameter numbers of a ramp's five components (each component is
// value at start, value at end, start index, end index) and its index range.
struct RampParams {
    // Each number is the first of four consecutive parameters. With red = 122, parameters 122 and
    // 123 are the start and end values, 124 and 125 the start and end indices.
    int16_t red, green, blue, black, white;
    int16_t c1, c2;
};

// Also applied to the conifer table CPP by resetPaletteALL, as is kBSet1, so BPP and CPP must keep
// these colours under the same numbers.
constexpr RampParams kBWood = {122, 126, 251, 130, 255, kWoodFirst, kWoodLast};
constexpr RampParams kBSet1 = {135, 139, 259, 143, 263, kSet1First, kSet1Last};
constexpr RampParams kBSet2 = {148, 152, 267, 156, 271, kSet2First, kSet2Last};
// The palm rows index PPP only. Numbers such as 148 also occur in the broadleaf rows but address a
// different table there.
constexpr RampParams kPTrunk = {41, 45, 238, 49, 242, kWoodFirst, kWoodLast};
constexpr RampParams kPSet1 = {148, 152, 246, 156, 250, kSet1First, kSet1Last};
constexpr RampParams kPSet2 = {164, 168, 254, 172, 258, kSet2First, kSet2Last};

// Computes one ramp from a parameter table; with brushes its RGB brushes and
// pens follow.
void rampFromTable(const IvalueA* t, const RampParams& r, bool withBrushes)
{
    // The table stores values before indices, while the ramp functions take indices first; hence
    // the order +2, +3, +0, +1 in every group below.
    auto v = [t](int n) { return t[n].ccv; };
    if (withBrushes)
        updatePaletteP2(v(r.red + 2), v(r.red + 3), v(r.red), v(r.red + 1),
                        v(r.green + 2), v(r.green + 3), v(r.green), v(r.green + 1),
                        v(r.blue + 2), v(r.blue + 3), v(r.blue), v(r.blue + 1),
                        v(r.black + 2), v(r.black + 3), v(r.black), v(r.black + 1),
                        v(r.white + 2), v(r.white + 3), v(r.white), v(r.white + 1), r.c1, r.c2);
    else
        initPaletteP(v(r.red + 2), v(r.red + 3), v(r.red), v(r.red + 1),
                     v(r.green + 2), v(r.green + 3), v(r.green), v(r.green + 1),
                     v(r.blue + 2), v(r.blue + 3), v(r.blue), v(r.blue + 1),
                     v(r.black + 2), v(r.black + 3), v(r.black), v(r.black + 1),
                     v(r.white + 2), v(r.white + 3), v(r.white), v(r.white + 1), r.c1, r.c2);
}

bool inside(int16_t i, int16_t s, int16_t e)
{
    // A range whose ends coincide counts as switched off, even for i equal to that index. A range
    // with s above e matches nothing either.
    return s != e && i >= s && i <= e;
}

// The component numbers of one side of a record: start index, end index,
// start value, end value.
struct Component {
    int16_t s, e, v1, v2;
};

// Reorders a record into the index-first order that updatePaletteP2 takes.
Component fromRecord(const ColorCR* r)
{
    return Component{r->cscv, r->cecv, r->c1cv, r->c2cv};
}

} // namespace

uint8_t getCColor(int16_t i, int16_t cs, int16_t ce, int16_t bcs, int16_t bce, int16_t wcs,
                  int16_t wce, const lCoef* cc, const lCoef* ccK, const lCoef* ccW)
{
    // Works on a 0..65535 scale and reduces to a byte only at the end. Outside cs..ce the
    // component stays 0, but white can still lift it.
    int32_t t = 0;
    if (inside(i, cs, ce)) {
        double tb = 100.0;
        // Black is a percentage taken away from the component, so it is read only where the
        // component itself is active.
        if (inside(i, bcs, bce))
            tb = 100.0 - yVal(ccK, i);
        // With the component at 80 and black at 25, this is 0.80 * 65535 * 0.75 = 39321.
        t = roundT32(yVal(cc, i) / 100.0 * 65535.0 * tb / 100.0);
    }
    double w = 0.0;
    if (inside(i, wcs, wce))
        w = yVal(ccW, i);
    // White closes w percent of the distance left to 65535. Continuing with t = 39321 and w = 50,
    // it adds 13107 and gives 52428; w = 100 always reaches full brightness.
    const int32_t sum = t + roundT32(w / 100.0 * (65535.0 - t));
    // 65535 / 257 is 255, so the division maps the scale onto a byte; 52428 becomes 204. Nothing
    // is clamped: percentages must lie in 0..100, or the mask wraps the result.
    return static_cast<uint8_t>((sum / 257) & 0xFF);
}

uint8_t getCColorD(int16_t i, int16_t cs, int16_t ce, int16_t bcs, int16_t bce, int16_t wcs,
                   int16_t wce, const lCoef* cc, const lCoef* ccK, const lCoef* ccW)
{
    return getCColor(i, cs, ce, bcs, bce, wcs, wce, cc, ccK, ccW);
}

void initPaletteP(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                  int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                  int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                  int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                  int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                  int16_t c1, int16_t c2)
{
    // clVal takes the points as index, value, index, value, unlike this function's own parameters.
    // The five lines are set up once and then evaluated at every index.
    const lCoef red = clVal(c1s, c11, c1e, c12);
    const lCoef green = clVal(c2s, c21, c2e, c22);
    const lCoef blue = clVal(c3s, c31, c3e, c32);
    const lCoef black = clVal(bcs, bc1, bce, bc2);
    const lCoef white = clVal(wcs, wc1, wce, wc2);
    // Indices outside the palette would write past hPalette2.
    const int16_t first = c1 < 0 ? int16_t(0) : c1;
    // The clamp only limits which entries are written; the lines keep their own start and end
    // indices. If c1 lies above c2, the loop writes nothing.
    const int16_t last = c2 > 255 ? int16_t(255) : c2;
    for (int16_t i = first; i <= last; ++i) {
        // The three channels differ only in their own range and line. Black and white are shared,
        // so they darken or lighten all three by the same percentages.
        const uint8_t r = getCColor(i, c1s, c1e, bcs, bce, wcs, wce, &red, &black, &white);
        const uint8_t g = getCColor(i, c2s, c2e, bcs, bce, wcs, wce, &green, &black, &white);
        const uint8_t b = getCColor(i, c3s, c3e, bcs, bce, wcs, wce, &blue, &black, &white);
        hPalette2[i] = RGBpix(r, g, b);
    }
}

void updatePaletteP2(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                     int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                     int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                     int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                     int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                     int16_t c1, int16_t c2)
{
    initPaletteP(c1s, c1e, c11, c12, c2s, c2e, c21, c22, c3s, c3e, c31, c32,
                 bcs, bce, bc1, bc2, wcs, wce, wc1, wc2, c1, c2);
    // Must follow the ramp computation, because the new brushes and pens take their colours from
    // hPalette2.
    recreateRGBBrushPens(c1, c2);
}

void resetPalettePBR(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                     int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                     int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                     int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                     int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                     int16_t c1, int16_t c2)
{
    updatePaletteP2(c1s, c1e, c11, c12, c2s, c2e, c21, c22, c3s, c3e, c31, c32,
                    bcs, bce, bc1, bc2, wcs, wce, wc1, wc2, c1, c2);
}

void resetPaletteALL2(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                      int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                      int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                      int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                      int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                      int16_t c1, int16_t c2)
{
    updatePaletteP2(c1s, c1e, c11, c12, c2s, c2e, c21, c22, c3s, c3e, c31, c32,
                    bcs, bce, bc1, bc2, wcs, wce, wc1, wc2, c1, c2);
}

void initORVApalette()
{
    // Clears everything first, since the ramps write only hPalette2: entries 15..254 of the
    // logical palette keep these zeros.
    for (int i = 0; i < 256; ++i) {
        pORVApalette[i] = PaletteEntryR{0, 0, 0, 0};
        hPalette2[i] = 0;
    }
    for (const FixedColor& f : kFixed) {
        pORVApalette[f.i] = PaletteEntryR{f.r, f.g, f.b, kReserved};
        hPalette2[f.i] = RGBpix(f.r2, f.g2, f.b2);
    }
    // Copies pORVApalette into the platform palette, so the fixed entries must already be in
    // place.
    createORVApalette();
    // No brushes are made here; at start-up initColor creates them for all indices once the ramps
    // are complete.
    rampFromTable(BPP, kBWood, false);
    rampFromTable(BPP, kBSet1, false);
    rampFromTable(BPP, kBSet2, false);
}

void initColor()
{
    // Has to come first: the brushes and pens below read the colours it writes to hPalette2.
    initORVApalette();
    initORVAbrush(0, 255);
    initORVApens(0, 255);
}

void updatePaletteP(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12, const ColorCR* cc1,
                    const ColorCR* cc2, const ColorCR* cc3, const ColorCR* cc4, int16_t c,
                    int16_t c1, int16_t c2)
{
    // Slot of the dragged component in red, green, blue, black, white order.
    int dragged;
    switch (c) {
    case 12: dragged = 0; break;
    case 1: dragged = 1; break;
    case 14: dragged = 2; break;
    case 255: dragged = 3; break;
    case 0: dragged = 4; break;
    default: return;
    }
    const ColorCR* others[4] = {cc1, cc2, cc3, cc4};
    Component comp[5];
    // The record counter o advances only on slots that are not dragged, so each of the four
    // records is read once and none may be null. For c = 14 (slot 2), cc1 and cc2 supply red and
    // green, cc3 black and cc4 white.
    for (int k = 0, o = 0; k < 5; ++k)
        comp[k] = k == dragged ? Component{c1s, c1e, c11, c12} : fromRecord(others[o++]);
    updatePaletteP2(comp[0].s, comp[0].e, comp[0].v1, comp[0].v2,
                    comp[1].s, comp[1].e, comp[1].v1, comp[1].v2,
                    comp[2].s, comp[2].e, comp[2].v1, comp[2].v2,
                    comp[3].s, comp[3].e, comp[3].v1, comp[3].v2,
                    comp[4].s, comp[4].e, comp[4].v1, comp[4].v2, c1, c2);
}

void resetPalettePLF()
{
    rampFromTable(BPP, kBSet1, true);
    rampFromTable(BPP, kBSet2, true);
}

void resetPalettePND()
{
    rampFromTable(CPP, kBSet1, true);
}

void resetPalettePSTP()
{
    rampFromTable(PPP, kPSet1, true);
    rampFromTable(PPP, kPSet2, true);
}

void resetPaletteALL(int16_t toP)
{
    switch (toP) {
    case 1:
        rampFromTable(BPP, kBWood, true);
        rampFromTable(BPP, kBSet1, true);
        rampFromTable(BPP, kBSet2, true);
        break;
    case 2:
        // The conifer has no second foliage set: 95..174 stays as it is.
        rampFromTable(CPP, kBWood, true);
        rampFromTable(CPP, kBSet1, true);
        break;
    case 3:
        // The palm has its own parameter layout for all three ranges, so none of the broadleaf
        // rows are reused here.
        rampFromTable(PPP, kPTrunk, true);
        rampFromTable(PPP, kPSet1, true);
        rampFromTable(PPP, kPSet2, true);
        break;
    default:
        break;
    }
}

void DrawPalette(Surface& s, const CtlRect& pR, int16_t is, int16_t ie)
{
    // Counts steps between columns, not columns: the first column shows is and the last shows ie.
    // With left 10, right 89 and the range 175..254, the width is 79 and each column advances one
    // index.
    const int32_t width = pR.right - pR.left;
    for (int32_t x = pR.left; x <= pR.right; ++x) {
        // Clipping by skipping columns keeps the colour at each x unchanged when part of the strip
        // lies off the surface.
        if (x < 0 || x >= s.width)
            continue;
        int32_t index = is;
        if (width != 0)
            index = is + roundT16(static_cast<double>(x - pR.left) / width * (ie - is));
        // The mask keeps the lookup within the 256 entries whatever is and ie are.
        const uint32_t colour = hPalette2[index & 0xFF];
        // The pen line runs from top to bottom + 1 without its end pixel.
        for (int32_t y = pR.top; y <= pR.bottom; ++y)
            if (y >= 0 && y < s.height)
                s.row(y)[x] = colour;
    }
}

// The palette's brushes and pens on the platform layer: by palette index for
// the interface and canvas background, by hPalette2 colour for the model (the
// ramps above).

namespace {

bool inPalette(int i)
{
    return i >= 0 && i <= 255;
}

} // namespace

void createORVApalette()
{
    // Frees the previous palette, so a repeated call does not leak its handle.
    if (hPalette != nullptr)
        DeleteObject(hPalette);
    LOGPALETTE lp;
    lp.palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        lp.palPalEntry[i].peRed = pORVApalette[i].r;
        lp.palPalEntry[i].peGreen = pORVApalette[i].g;
        lp.palPalEntry[i].peBlue = pORVApalette[i].b;
        lp.palPalEntry[i].peFlags = pORVApalette[i].flags;
    }
    hPalette = CreatePalette(&lp);
}

void initORVAbrush(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        // The first brush refers to a logical palette slot, the second holds the RGB value
        // hPalette2 has now. Both handles are overwritten without being freed, so existing ones
        // must go through deleteORVAbrush first.
        ORVAbrush[i] = CreateSolidBrush(PALETTEINDEX(i));
        ORVAbrush2[i] = CreateSolidBrush(hPalette2[i]);
    }
}

void initORVApens(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        // As with the brushes, old pens are not freed here; deleteORVApens must run before a
        // second call.
        ORVApens[i] = CreatePen(PS_SOLID, 1, PALETTEINDEX(i));
        ORVApens2[i] = CreatePen(PS_SOLID, 1, hPalette2[i]);
    }
}

void deleteORVAbrush(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        if (ORVAbrush[i] != nullptr)
            DeleteObject(ORVAbrush[i]);
        if (ORVAbrush2[i] != nullptr)
            DeleteObject(ORVAbrush2[i]);
        // Clearing the handles lets a later delete or recreate skip these slots instead of freeing
        // the same object twice.
        ORVAbrush[i] = ORVAbrush2[i] = nullptr;
    }
}

void deleteORVApens(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        if (ORVApens[i] != nullptr)
            DeleteObject(ORVApens[i]);
        if (ORVApens2[i] != nullptr)
            DeleteObject(ORVApens2[i]);
        ORVApens[i] = ORVApens2[i] = nullptr;
    }
}

void recreateRGBBrushPens(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        // Only the RGB objects are replaced, as the palette-index ones do not depend on hPalette2.
        // Handles copied from these arrays before the call are no longer valid after it.
        if (ORVAbrush2[i] != nullptr)
            DeleteObject(ORVAbrush2[i]);
        if (ORVApens2[i] != nullptr)
            DeleteObject(ORVApens2[i]);
        ORVAbrush2[i] = CreateSolidBrush(hPalette2[i]);
        ORVApens2[i] = CreatePen(PS_SOLID, 1, hPalette2[i]);
    }
}
