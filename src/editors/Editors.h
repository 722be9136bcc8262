// The parameter editors as the rest of the program calls them: the opening
// from a panel button, the click routers of the three kinds, what the panel
// shows after an editor's click, and the start-up of the editors' records.
#pragma once
#include <cstdint>

#include "editors/EditorDispatch.h"

// Start-up binding of the Branch Curving editor's per-level records.
void initIFGlobals();
