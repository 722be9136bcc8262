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

// ---- view point (the drag tools set these; the view matrices and the
//      behind-the-parent decision read them)
inline int16_t Azimuth = 0;                       // degrees around the vertical axis, kept in 0..359
inline int16_t Elevation = 0;                     // degrees above the horizon, clamped to -90..90

inline void resetViewPoint()
{
    Azimuth = 0;
    Elevation = 0;
}

// ---- tree kind
inline int16_t TreeType = 1;                      // kind shown: 1 broadleaf, 2 conifer, 3 palm; set by initBTree and the kind switch

inline void resetTreeKind()
{
    TreeType = 1;
}

// ---- display mode (set with ModelMode by the display-mode buttons)
inline int16_t ActiveLevel3 = 1;                  // display mode: 1 lines, 2 wire frame, 3 render, 4 envelope

inline void resetDisplayMode()
{
    ActiveLevel3 = 1;
}

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals1()
{
    resetDisplayMode();
    resetViewScale();
    resetViewPoint();
    resetTreeKind();
}
