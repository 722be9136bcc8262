// The conifer's working values, derived from CPP before every conifer walk.
// The walks read only these values, never CPP itself.
#pragma once
#include <cstdint>
#include "base/Types.h"

void TreeParametersC();      // display modes and saw search
void TreePCDXFxxx();         // DXF passes: the same derivation, the same draws

// Curving line of a level over the trunk height: the curving cf, less its
// change (percent) at the crown bottom (cf >= 0) or at the top (cf < 0);
// constant when the crown is shorter than 1 cm.
lCoef coniferCurvingLine(double cf, double change);

// Drawing style of single needles at the current scale and mode: 0 too small
// to draw, 1 pen lines, 2 tubes.
int16_t needleLineStyle();
