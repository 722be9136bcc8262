// Placeholder of the palm walk the render mode still needs: until it is
// built it walks nothing.
#pragma once
#include "base/Types.h"

// The render mode's trunk walk.
void renderTrunk3P(point4 Ppr);
