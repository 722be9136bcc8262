// The window procedures of both dialog slots, the routing of a click to
// what the clicked window shows (the DXF dialog, the saving-error prompt or
// the open editor) and of Return and Escape to its buttons, with what the
// control panel shows after an editor's click: its button released when an
// editor-only button's editor closes, and a button's value after an editor
// committed it.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// A click in a dialog window, routed to what that window shows.
void doDIALOGin(HWND hWnd, POINT pnt);
// The same for a click in the first slot.
void doDIALOG(POINT pnt);
// Return and Escape in the program's own windows: a key press (no repeat)
// while one is open clicks one of its buttons, the press and release queued
// for its window as the mouse brings them, so that the key does what that
// click does. Return clicks the default button (an editor's or a
// sub-dialog's OK, the DXF dialog's Save, the prompt's OK), Escape the
// cancelling one (Cancel; the prompt's OK, its only button; the About box,
// which any click closes). Return counts with Ctrl, Shift or Alt held,
// Escape only alone, as in Qt's dialogs; a repeat counts not. Any other
// message queues nothing.
void clickButtonOfKey(const MSG& m);

// The panel button of a closing editor: released, and the page has no
// selected button (updatePbutton) or keeps it (updatePbutton2).
void updatePbutton(int16_t wP);
void updatePbutton2(int16_t wP);
