// Global state of the application core: view, scale, modes and flags that the
// rest of the program reads. Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals1() at the bottom calls them all so a test starts clean.
#pragma once
#include <cstdint>
#include "core/Types.h"

// ---- constants
inline const double euler = 3.14159265358979323846 / 180.0;  // degrees to radians

// ---- view and scale (the model-to-window transform reads these)
inline double ScaleFactor = 1.0;                 // pixels per model metre; set by auto-scale and zoom
inline LPoint32 AnchorOffset = {185, 5};          // canvas pixel of the tree base while not zoomed
inline LPoint32 ActiveAnchorOffset = {185, 5};    // anchor the screen transform uses now (zoom, translate)

inline void resetViewScale()
{
    ScaleFactor = 1.0;
    AnchorOffset = {185, 5};
    ActiveAnchorOffset = {185, 5};
}

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals1()
{
    resetViewScale();
}
