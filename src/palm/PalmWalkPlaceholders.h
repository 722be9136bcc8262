// Placeholders of the palm walks the render and DXF modes still need: until
// they are built each walks nothing.
#pragma once
#include "base/Types.h"

// The render mode's trunk walk and the DXF trunk walk.
void renderTrunk3P(point4 Ppr);
void modelTrunk3PDXF(point4 Ppr);
