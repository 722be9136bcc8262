// What every kind's walk does before it starts: the top of the model extents
// cleared, the tree anchor fixed, and the model window the canvas shows.
#pragma once
#include "base/Types.h"

void resetMax();             // maxXYZ = (0, 0, 0, 1); minXYZ untouched
point4 initTreeAnchor();     // tree base (zoom trail undone unless DXF), stored in TreeP
void getCanvasW();           // CanvasW: the model window the canvas shows at this scale (CanvasWindow.cpp)

// A walk that draws nothing: poll state, extents and anchor as a walk starts
// them, and the canvas cleared to the background (no clearing during a saw
// search). What a kind not built yet draws.
void drawEmptyCanvas();
