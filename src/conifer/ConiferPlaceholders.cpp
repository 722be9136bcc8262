// Placeholder of the conifer generator's render-mode entry until it is
// built: it starts a walk as the generators do and leaves the canvas empty.
// The real entry replaces this file (defining it while it remains is a link
// error).
#include "conifer/Conifer.h"

#include "base/WalkStart.h"

void paintTree1Cx() { drawEmptyCanvas(); }
