// The colour model's palette half: the 256-entry palette, its fixed interface
// colours and the three colour ramps computed from a kind's colour parameters
// (hPalette2 and pORVApalette live in core/AppGlobals2.h). The colour
// controls that drag the ramps belong to the dialog toolkit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/ControlRecords.h"
#include "base/MainWindowState.h"
#include "base/Types.h"
#include "platform/Platform.h"
#include "platform/Surface.h"

// Palette index ranges (inclusive).
inline constexpr int16_t kWoodFirst = 15, kWoodLast = 94;
inline constexpr int16_t kSet2First = 95, kSet2Last = 174;
inline constexpr int16_t kSet1First = 175, kSet1Last = 254;

// Start-up: the palette, then the brushes and pens of every index.
void initColor();

// Writes the fixed entries of the logical palette and of hPalette2, then the
// three broadleaf ramps from BPP: wood, foliage set 1, foliage set 2.
void initORVApalette();

// Computes hPalette2[c1..c2] from five component lines, each given by its
// start index, end index, value at the start and value at the end (percent):
// red, green, blue, black (darkens), white (lightens). Touches no brush.
void initPaletteP(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                  int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                  int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                  int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                  int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                  int16_t c1, int16_t c2);

// As initPaletteP, then re-creates the RGB brush and pen of every index of
// c1..c2. One operation under the three names its callers use.
void updatePaletteP2(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                     int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                     int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                     int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                     int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                     int16_t c1, int16_t c2);
void resetPalettePBR(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                     int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                     int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                     int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                     int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                     int16_t c1, int16_t c2);
void resetPaletteALL2(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12,
                      int16_t c2s, int16_t c2e, int16_t c21, int16_t c22,
                      int16_t c3s, int16_t c3e, int16_t c31, int16_t c32,
                      int16_t bcs, int16_t bce, int16_t bc1, int16_t bc2,
                      int16_t wcs, int16_t wce, int16_t wc1, int16_t wc2,
                      int16_t c1, int16_t c2);

// One colour component (0..255) of palette index i: the component line cc
// over cs..ce, darkened by the black line ccK over bcs..bce, then lightened by
// the white line ccW over wcs..wce. getCColorD is the same computation.
uint8_t getCColor(int16_t i, int16_t cs, int16_t ce, int16_t bcs, int16_t bce, int16_t wcs,
                  int16_t wce, const lCoef* cc, const lCoef* ccK, const lCoef* ccW);
uint8_t getCColorD(int16_t i, int16_t cs, int16_t ce, int16_t bcs, int16_t bce, int16_t wcs,
                   int16_t wce, const lCoef* cc, const lCoef* ccK, const lCoef* ccW);

// Live recomputation while one component of a ramp is dragged: the dragged
// component (named by its interface colour c: 12 red, 1 green, 14 blue,
// 255 black, 0 white) takes the live values, the others come from their
// records cc1..cc4 (red, green, blue, black, white order, dragged one left
// out). Any other c does nothing.
void updatePaletteP(int16_t c1s, int16_t c1e, int16_t c11, int16_t c12, const ColorCR* cc1,
                    const ColorCR* cc2, const ColorCR* cc3, const ColorCR* cc4, int16_t c,
                    int16_t c1, int16_t c2);

// Rebuilds ramps (with brushes and pens) from the parameter tables.
void resetPalettePLF();           // broadleaf foliage: 175..254, then 95..174 from BPP
void resetPalettePND();           // conifer needles 175..254 from CPP
void resetPalettePSTP();          // palm colour sets: 175..254, then 95..174 from PPP
void resetPaletteALL(int16_t toP); // every ramp of kind toP (1..3); other values do nothing

// Paints the ramp segment is..ie across the rectangle pR (both edges
// included, one vertical run per column) into a surface; a zero-width
// rectangle shows colour is. Pixels outside the surface are skipped.
void DrawPalette(Surface& s, const CtlRect& pR, int16_t is, int16_t ie);

// The RGB brushes and pens of indices i1..i2 follow hPalette2 again.
void recreateRGBBrushPens(int16_t i1, int16_t i2);

// The palette's drawing objects on the platform layer: the logical palette,
// one brush and pen per palette index (interface) and one per hPalette2
// colour (model). Made at start-up, the RGB ones re-made when a ramp changes,
// all deleted at quit.


// Creates hPalette from pORVApalette (after initORVApalette).
void createORVApalette();

// For i = i1..i2 create both brushes (or both pens) of index i.
void initORVAbrush(int16_t i1, int16_t i2);
void initORVApens(int16_t i1, int16_t i2);

// For i = i1..i2 delete both brushes (or both pens) of index i.
void deleteORVAbrush(int16_t i1, int16_t i2);
void deleteORVApens(int16_t i1, int16_t i2);
