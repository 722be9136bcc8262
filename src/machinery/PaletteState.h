// The palette and its colour ramps as the model draws them.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- palette (built by initORVApalette; ramps 15..254 recomputed by the
// palette functions whenever a kind's colour parameters change)
struct PaletteEntryR {
    uint8_t r, g, b;  // colour
    uint8_t flags;    // 1 (reserved) for the fixed entries 0..14 and 255, else 0
};
inline PaletteEntryR pORVApalette[256] = {};     // the logical palette: fixed entries only, 15..254 black
inline uint32_t hPalette2[256] = {};              // 0x00RRGGBB of every index as the model draws it (ramps included)

inline void resetPalette()
{
    for (int i = 0; i < 256; ++i) {
        pORVApalette[i] = PaletteEntryR{0, 0, 0, 0};
        hPalette2[i] = 0;
    }
}


// ---- reset of every group
inline void resetPaletteState()
{
    resetPalette();
}
