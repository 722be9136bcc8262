// The abort poll every walker calls, the blinks it shows (the Draw button's
// strip, the saw search's indicator) and the context the walks draw into.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// ---- redraw globals whose types come from the platform layer
inline HDC hORVADCc = nullptr;   // context the generators draw into during the current walk

// The Draw button and its blink strip (client pixels).
inline constexpr RECT kDrawButtonR = {365, 389, 401, 425};
inline constexpr RECT kDrawBlinkR = {371, 395, 377, 397};

// ---- abort poll
void StopDrawing();
void StopSaving();
void doBlink();
void doNotBlink();
void doBlinkCalcSaw();      // the saw search's own blink
void doNotBlinkCalcSaw();   // back to its rest colour
