// The redraw entry, the drawing dispatch by kind and display mode, and the
// abort poll every walker calls.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// ---- redraw globals whose types come from the platform layer
inline HDC hORVADCc = nullptr;   // context the generators draw into during the current walk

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
