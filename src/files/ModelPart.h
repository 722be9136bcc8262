// Model-part mode: a rectangle dragged on the canvas becomes the part of the
// model (in projected model metres) that the DXF export takes, and the DXF
// dialog opens for it.
#pragma once
#include "platform/Platform.h"

// TreeP := the origin less the zoom points 0..ZoomFactor.
void getTreeAnchor();
// Window pixels of two opposite corners -> CanvasW (either drag direction
// gives the same window).
void getCanvasWDXF(int x1, int y1, int x2, int y2);
// The moving corner held on the canvas (right and bottom edges exclusive).
POINT clampToCanvas(POINT p);
