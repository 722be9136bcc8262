// The drawing services every self-drawn window shares (the control panel,
// the splash, the editors, the export dialogs and the prompt): a window's
// device context with the program palette, one line of interface text in
// two palette colours, and a bitmap resource into a rectangle.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// Gets the window's device context into *hDC and selects and realises the
// program palette in it.
void StartDrawing(HWND hWnd, HDC* hDC);
// Draws t into tR of hMemDC on background palette index bC in text palette
// index tC; tJust is the horizontal placement (DT_LEFT, DT_CENTER or
// DT_RIGHT), always centred vertically on a single line.
void getText2(HDC hMemDC, const RECT* tR, const char* t, int16_t bC, int16_t tC, UINT tJust);
// The bitmap resource `name`, its top-left part the size of box, unscaled,
// into hDC at box; a missing resource draws nothing.
void LoadPicture(HINSTANCE hInstance, HDC hDC, const char* name, const RECT* box);
