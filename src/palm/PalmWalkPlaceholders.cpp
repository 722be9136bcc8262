// Placeholder for the palm walk of the render mode: it walks nothing.
#include "palm/PalmWalkPlaceholders.h"

void renderTrunk3P(point4) {}
