// Seam to the platform layer's brushes and pens of the palette (ORVAbrush,
// ORVApens by palette index; ORVAbrush2, ORVApens2 by hPalette2 colour). Until
// that layer offers them, nothing is created: every model pixel is drawn from
// hPalette2 directly, so the colours are already right.
#include "machinery/DialogsCC1.h"

void recreateRGBBrushPens(int16_t i1, int16_t i2)
{
    (void)i1;
    (void)i2;
}
