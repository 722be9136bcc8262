// A small hand-built tree for the saw and envelope tests: elements with
// addresses and polylines in model metres, walked by stand-in generator
// entries the way the real walkers treat cuts, the search, the envelope and
// leaf stems. Tests build the tree, drive the tools and read what was drawn.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/Types.h"
#include "platform/Platform.h"

struct FixElement {
    int32_t addr[6] = {};        // BGn, BR1n, BR2n, BR3n, TWn, STn (palms: CSn, STn, LFn)
    std::vector<point4> pts;     // polyline, model metres
    bool stem = false;           // a leaf stem: skipped in an envelope's first walk, cut whole
};

struct SawWalk {
    std::vector<FixElement> elements;
    int entries = 0;                     // generator entries run
    int walks = 0;                       // walks of the element list (two per envelope build)
    std::vector<double> drawnTo;         // per element: length drawn in the last drawing walk (-1 none)
    std::vector<int> searchedSegments;   // per element: segments tested in the last search walk
    DWORD msPerElement = 0;              // manual clock advance per element
    std::function<void(int walk, int element)> atElement;  // before each element's poll
};
extern SawWalk gSaw;

// The main window with its DCs and offscreens, palette brushes and pens,
// canvas and view state (scale 10 px/m, view from the front: x right, z up).
void setUpSawShell();
void tearDownSawShell();

// Window pixel of a point of the picture plane (x right, y up, metres).
POINT pixelOf(double x, double y);
// A drag from a to b with the left button, as the display queues it after
// the button-down at a was taken (the window keeps the mouse meanwhile).
void queueDrag(POINT a, POINT b);

class SawShellTest : public ::testing::Test {
protected:
    void SetUp() override { setUpSawShell(); }
    void TearDown() override { tearDownSawShell(); }
};
