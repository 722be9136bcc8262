// Placeholders of the palm generator's entries until it is built: every
// drawing entry starts a walk as the generators do and leaves the canvas
// empty; the DXF entry writes nothing. The real entries replace this file
// (defining them while it remains is a link error).
#include "palm/Palm.h"

#include "base/WalkStart.h"

void drawPalm() { drawEmptyCanvas(); }
void modelPalm() { drawEmptyCanvas(); }
void modelPalmR() { drawEmptyCanvas(); }
void modelPalmDXF() {}
