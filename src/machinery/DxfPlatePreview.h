// The plate preview of the leaf-block plates dialog: axes and the plate of
// one block, in screen units, seen through the current view matrix TM.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "platform/Platform.h"

// Fills PCanvas white and draws the axes and the plate of block blockN
// (75 screen units long) with its origin 55 pixels right of the left edge
// and 95 above the bottom.
void drawBPlates(HDC hDC, int16_t blockN, const RECT* PCanvas);

// Red axes from (Xoff, Yoff) to the projections of (100, 0, 0), (0, 100, 0)
// and (0, 0, 75).
void drawPlateCoordSys(HDC hDC, const RECT* PCanvas, int Xoff, int Yoff);

// The closed outline P1..P4 with the plate turned to lie along the screen's
// x axis, in pen 10.
void drawPlate(HDC hDC, point4 P1, point4 P2, point4 P3, point4 P4, int Xoff, int Yoff);
