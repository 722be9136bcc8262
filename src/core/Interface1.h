// Main window layout and click routing: the fixed zones of the client area,
// the window background, the two drawing services every button uses, the
// part of the model the canvas shows, and the left-click router.
#pragma once
#include "platform/Platform.h"

// ---- window zones (client pixels, right and bottom exclusive; initWindowZones)
inline RECT ParameterZoneOut = {};      // the whole client area, framed black
inline RECT ParameterZoneIn = {};       // grey face inside the raised frame
inline RECT PaintZoneOut = {};          // the canvas's sunken bevel
inline RECT PaintZoneIn1 = {};          // the canvas's black frame
inline RECT PaintZoneIn2 = {};          // the canvas, 368 x 347
inline RECT ScreenZone = {};            // what a repaint copies from the offscreen
inline RECT MaxParameterZone = {};      // the control panel in the window
inline RECT MaxParameterZoneOff = {};   // the control panel in its page bitmaps
inline int16_t offsetLevel1X = 427;     // window x of the panel page bitmaps' origin
inline int16_t offsetLevel1Y = 5;       // window y of the panel page bitmaps' origin

inline void resetWindowZones()
{
    ParameterZoneOut = ParameterZoneIn = PaintZoneOut = PaintZoneIn1 = PaintZoneIn2 = RECT{};
    ScreenZone = MaxParameterZone = MaxParameterZoneOff = RECT{};
    offsetLevel1X = 427;
    offsetLevel1Y = 5;
}

void initWindowZones();
void DrawWindowZones(HDC hDC);
void LoadPicture(HINSTANCE hInstance, HDC hDC, const char* name, const RECT* box);
void updatePObjectMem(HDC memDC, const RECT* BBox, const RECT* BBoxOff);
void getCanvasW();
void doORVA(HWND hWnd, POINT pnt);
void doParameters(POINT pnt, int* found);
void doLevelGroup1(POINT pnt, int* found);
void doLevelGroup2(POINT pnt, int* found);
void doLevelGroup3(POINT pnt, int* found);
void doCanvas(POINT pnt);
