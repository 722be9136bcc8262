// The palette's brushes and pens on the platform layer: by palette index for
// the interface and canvas background, by hPalette2 colour for the model. The
// colours themselves are computed in DialogsCC1.
#include "machinery/PaletteBrushes.h"
#include "machinery/DialogsCC1.h"
#include "core/AppGlobals2.h"

namespace {

// Guards the 256-entry tables: callers skip an index outside 0..255 instead of clamping it, so a
// range of 250..260 touches 250..255 only.
bool inPalette(int i)
{
    return i >= 0 && i <= 255;
}

} // namespace

// Copies the colours as they stand at the call, so pORVApalette must be filled first. A handle
// left by an earlier call is deleted before it is replaced.
void createORVApalette()
{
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

// Overwrites the slots without deleting what they hold, so a range already in use must go through
// deleteORVAbrush first.
void initORVAbrush(int16_t i1, int16_t i2)
{
    // The int counter can step past an int16_t i2 of 32767 and end the loop; i1 > i2 does nothing.
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        ORVAbrush[i] = CreateSolidBrush(PALETTEINDEX(i));
        ORVAbrush2[i] = CreateSolidBrush(hPalette2[i]);
    }
}

// As with the brushes, pens already in the range must be deleted beforehand.
void initORVApens(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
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
        // Nulling the slots lets a repeated delete, or a later recreateRGBBrushPens, pass over the
        // freed handles.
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

// A brush or pen keeps the colour it was created with, so changed hPalette2 entries show only
// after this call. The PALETTEINDEX objects don't depend on hPalette2 and are left alone.
void recreateRGBBrushPens(int16_t i1, int16_t i2)
{
    for (int i = i1; i <= i2; ++i) {
        if (!inPalette(i))
            continue;
        if (ORVAbrush2[i] != nullptr)
            DeleteObject(ORVAbrush2[i]);
        if (ORVApens2[i] != nullptr)
            DeleteObject(ORVApens2[i]);
        ORVAbrush2[i] = CreateSolidBrush(hPalette2[i]);
        ORVApens2[i] = CreatePen(PS_SOLID, 1, hPalette2[i]);
    }
}
