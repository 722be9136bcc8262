// The canvas rectangle and its fitting width as the view code reads them
// (the shell's zones, set by initWindowZones), and the tracked point shared
// by the canvas drags.
#pragma once
#include <cstdint>

#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "base/Types.h"

// The canvas PaintZoneIn2 in client pixels (right and bottom exclusive).
inline LRect32 canvasRect()
{
    return LRect32{PaintZoneIn2.left, PaintZoneIn2.top, PaintZoneIn2.right, PaintZoneIn2.bottom};
}
// ScreenL: the canvas width less a 30-pixel margin (338).
inline double canvasScreenL() { return ScreenL; }
// The canvas test of every canvas tool (right and bottom exclusive).
inline bool inCanvas(int32_t x, int32_t y)
{
    const LRect32 c = canvasRect();
    return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
}

// The tracked point of a canvas drag (view point, translate). Inside the
// canvas it follows the mouse; outside it stops at the edge the mouse crossed
// and the step is marked not legal, so the movement resumes from that edge.
struct CanvasTrack {
    int32_t tx = 0, ty = 0;  // tracked point, client pixels
    int legal = 1;           // 0 once the mouse left the canvas
    int out = 0;             // 1 while the mouse is outside
};

enum class TrackPlace { Inside, Returned, Outside };

// One message's point into the track; says whether the mouse is inside, has
// just come back (the tool's cursor must be set again) or is outside.
inline TrackPlace trackCanvasPoint(CanvasTrack* t, int32_t mx, int32_t my)
{
    if (inCanvas(mx, my)) {
        const bool returned = t->out != 0;
        t->out = 0;
        t->tx = mx;
        t->ty = my;
        t->legal = 1;
        return returned ? TrackPlace::Returned : TrackPlace::Inside;
    }
    t->out = 1;
    const LRect32 c = canvasRect();
    // Only the first edge that applies moves; a point exactly on the right or
    // bottom edge matches none and keeps the previous legal flag.
    if (mx < c.left) {
        t->tx = c.left;
        t->legal = 0;
    } else if (mx > c.right) {
        t->tx = c.right;
        t->legal = 0;
    } else if (my < c.top) {
        t->ty = c.top;
        t->legal = 0;
    } else if (my > c.bottom) {
        t->ty = c.bottom;
        t->legal = 0;
    }
    return TrackPlace::Outside;
}
