// Placeholders for the palm walks of the render and DXF modes: each walks
// nothing.
#include "palm/PalmWalkPlaceholders.h"

void renderTrunk3P(point4) {}

void modelTrunk3PDXF(point4) {}
