// Control records that a parameter editor and a DXF dialog share: each
// window lays the record out at its own place and reads its parameter when
// it opens (only one of them is ever open).
#pragma once
#include "base/ControlRecords.h"

// ---- needle areas (parameter 120): the Needle Density editor and the conifer DXF dialog
inline CheckR CNDanS = {};   // the two-picture toggle "NDanP" (0) / "NDanN" (1)

inline void resetSharedControls() { CNDanS = CheckR{}; }
