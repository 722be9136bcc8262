// Text of the interface's boxes and labels: one line in the interface font,
// in two palette colours, placed in a rectangle. The rest of the utilities
// need no device and live in GeneralUtils.
#pragma once
#include "platform/Platform.h"

// Draws t into tR of hMemDC on background palette index bC in text palette
// index tC; tJust is the horizontal placement (DT_LEFT, DT_CENTER or
// DT_RIGHT), always centred vertically on a single line.
void getText2(HDC hMemDC, const RECT* tR, const char* t, int16_t bC, int16_t tC, UINT tJust);
