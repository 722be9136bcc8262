// The window procedures of both dialog slots and the routing of a click to
// what the clicked window shows (the DXF dialog, the saving-error prompt or
// the open editor), with what the control panel shows after an editor's
// click: its button released when an editor-only button's editor closes,
// and a button's value after an editor committed it.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// A click in a dialog window, routed to what that window shows.
void doDIALOGin(HWND hWnd, POINT pnt);
// The same for a click in the first slot.
void doDIALOG(POINT pnt);

// The panel button of a closing editor: released, and the page has no
// selected button (updatePbutton) or keeps it (updatePbutton2).
void updatePbutton(int16_t wP);
void updatePbutton2(int16_t wP);
