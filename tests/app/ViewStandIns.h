// Test stand-ins for what the view code takes from the shell, the palette,
// the saw and the DXF dialog, and a long walk in place of the generators that
// polls StopDrawing between its steps. Tests read what the stand-ins saw.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct WalkFixture {
    int steps = 0;                   // steps the walk would take when not stopped
    DWORD msPerStep = 0;             // manual clock advance per step
    std::function<void(int)> atStep; // called before the poll of each step
    int stepsDone = 0;               // steps of the last walk before it ended
    int polls = 0;                   // polls that acted (oldCheckMouseTime moved)
    int walks = 0;                   // generator entries run
};
extern WalkFixture gWalk;
extern std::vector<std::string> gButtonShown;   // setBtnValue bitmap names, in order
extern int gCanvasWCalls;

// Creates the main window, its DCs, the canvas offscreens, palette brushes
// and pens and the start-up view state; resets every recorder.
void setUpViewShell();
void tearDownViewShell();
