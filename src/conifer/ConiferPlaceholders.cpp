// Placeholders of the conifer generator's entries until it is built: every
// drawing entry starts a walk as the generators do and leaves the canvas
// empty; the DXF entry writes nothing. The real entries replace this file
// (defining them while it remains is a link error).
#include "conifer/Conifer.h"

#include "base/WalkStart.h"

void modelTree1Cx() { drawEmptyCanvas(); }
void paintTree1Cx() { drawEmptyCanvas(); }
void modelTree1CDXFx() {}
