// The palette's drawing objects on the platform layer: the logical palette,
// one brush and pen per palette index (interface) and one per hPalette2
// colour (model). Made at start-up, the RGB ones re-made when a ramp changes,
// all deleted at quit.
#pragma once
#include <cstdint>
#include "platform/Platform.h"

inline HPALETTE hPalette = nullptr;               // logical palette from pORVApalette; never changed after creation
inline HBRUSH ORVAbrush[256] = {};                // solid brush in palette-relative colour of index i
inline HPEN ORVApens[256] = {};                   // solid pen, width 1, palette-relative colour of index i
inline HBRUSH ORVAbrush2[256] = {};               // solid brush in hPalette2[i]
inline HPEN ORVApens2[256] = {};                  // solid pen, width 1, in hPalette2[i]

// Creates hPalette from pORVApalette (after initORVApalette).
void createORVApalette();

// For i = i1..i2 create both brushes (or both pens) of index i.
void initORVAbrush(int16_t i1, int16_t i2);
void initORVApens(int16_t i1, int16_t i2);

// For i = i1..i2 delete both brushes (or both pens) of index i.
void deleteORVAbrush(int16_t i1, int16_t i2);
void deleteORVApens(int16_t i1, int16_t i2);
