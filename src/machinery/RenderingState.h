// The canvas the rendering primitives draw into, set around every walk.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- canvas drawing target (set by the redraw entry around every walk: the
//      model's pixels go straight into this surface, clipped to the canvas)
struct Surface;
inline Surface* CanvasSurface = nullptr;          // surface holding the window's pixels; nullptr draws nothing
inline LPoint32 CanvasOrigin = {0, 0};            // window pixel of the surface's pixel (0, 0)
inline LRect32 CanvasClip = {28, 28, 396, 375};   // window pixels a walk may set (the canvas; right, bottom exclusive)

inline void resetCanvasTarget()
{
    CanvasSurface = nullptr;
    CanvasOrigin = {0, 0};
    CanvasClip = LRect32{28, 28, 396, 375};
}


// ---- reset of every group
inline void resetRenderingState()
{
    resetCanvasTarget();
}
