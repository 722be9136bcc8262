// Needles: placement along a segment, tufts, colours.
#include "conifer/ConiferNeedles.h"
#include "conifer_fixture.h"
