// Placeholder of what the editors still owe the start-up: the Branch Curving
// editor's per-level records are bound when that editor is built. The real
// definition replaces this file (defining it while it remains is a link
// error).
#include "editors/Editors.h"

void initIFGlobals() {}
