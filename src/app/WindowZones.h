// Main window layout and click routing: the fixed zones of the client area,
// the window background, the two drawing services every button uses, the
// part of the model the canvas shows, and the left-click router.
#pragma once
#include "dialogs/DrawingServices.h"
#include "platform/Platform.h"

#include "base/MainWindowState.h"

void initWindowZones();
void DrawWindowZones(HDC hDC);
void updatePObjectMem(HDC memDC, const RECT* BBox, const RECT* BBoxOff);
void doORVA(HWND hWnd, POINT pnt);
void doParameters(POINT pnt, int* found);
void doLevelGroup1(POINT pnt, int* found);
void doLevelGroup2(POINT pnt, int* found);
void doLevelGroup3(POINT pnt, int* found);
void doCanvas(POINT pnt);
