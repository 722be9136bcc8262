// The redraw entry, the drawing dispatch by kind and display mode, and the
// abort poll every walker calls.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// ---- redraw globals whose types come from the platform layer
inline HDC hORVADCc = nullptr;   // context the generators draw into during the current walk

// Read by the poll and the dispatch, owned by parts not built yet (the DXF
// dialog, the wind load model); they move to their owners' headers then.
inline HWND DLGwnd = nullptr;    // the open DXF dialog window
inline RECT DLGcount = {};       // its Count button ("Stop" during a count), dialog client pixels
inline int WindActive = 0;       // the wind load model; off for every drawing

// The Draw button and its blink strip (client pixels).
inline constexpr RECT kDrawButtonR = {365, 389, 401, 425};
inline constexpr RECT kDrawBlinkR = {371, 395, 377, 397};

// ---- entry and dispatch
void activateDrawing(int ADraw);               // ADraw 0 does nothing
void doDraw(HDC hDC, POINT pnt, int* found);   // click routing for the Draw button
void RenderTree();
void RenderTreeB();
void RenderTreeC();
void RenderTreeP();
int OnScreen();                                // 1 when the main window lies wholly on the screen

// ---- abort poll
void StopDrawing();
void StopSaving();
void doBlink();
void doNotBlink();
