// Model-to-window coordinates without 16-bit wrap. transX/transY round to
// 16 bits as the drawing calls take them, so at high zoom a point far off the
// canvas can wrap around onto it. Projecting code computes window pixels in
// double, clips each segment to a guard box far beyond the canvas (keeping
// its direction), and only then rounds.
#pragma once

#include "base/AppGlobals1.h"

// Window column and row of a projected point, unrounded.
inline double winXd(double x) { return ScaleFactor * x + 27.0 + ActiveAnchorOffset.x; }
inline double winYd(double y) { return 375.0 - ScaleFactor * y - ActiveAnchorOffset.y; }

// The guard box in window pixels: every coordinate inside it rounds to 16
// bits exactly, and it holds the canvas with a wide margin.
inline constexpr double kGuardMin = -8192.0;
inline constexpr double kGuardMax = 8192.0;

// Clips the segment (x1, y1)-(x2, y2), window pixels, to the guard box
// (Liang-Barsky). Returns false when no part of it lies inside; otherwise the
// ends are moved along the segment onto the box where they left it.
bool clipToGuard(double* x1, double* y1, double* x2, double* y2);
