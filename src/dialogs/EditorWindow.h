// The editor window slot: the self-drawn child window over the control panel
// that holds the open parameter editor (or the DXF dialog), its offscreen,
// its frame, title band and push buttons, the menu items greyed while it is
// open, the release of the panel button when it closes, and the window
// procedures and click routing of both dialog slots. The second slot's
// handles live with the splash (core/AboutORVA1.h).
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// ---- first slot (the open editor or DXF dialog)
extern HWND DLGwnd;                        // the open editor or DXF dialog window (nullptr: none)
inline HDC hDLGDC = nullptr;               // its own device context, palette selected and realised
inline HDC hDLGmemDC = nullptr;            // its offscreen: every control draws here first
inline HBITMAP DLGmem = nullptr;           // the offscreen bitmap, window size
inline HBITMAP oldDLGmem = nullptr;        // the bitmap hDLGmemDC held before DLGmem
inline RECT DLGwndR = {};                  // (0, 0, width, height) of the open window
inline int16_t BDLGactive = 0;             // panel button id whose editor is open, 0 none
inline RECT DLGok = {}, DLGcancel = {};    // the OK and Cancel buttons of the open editor
inline RECT DLGtitle = {};                 // label rectangle of the control being drawn
// The degree sign (UTF-8), a units text of the sliders; never written.
inline const char degS[10] = "\xC2\xB0";

inline void resetEditorWindow()
{
    DLGwnd = nullptr;
    hDLGDC = hDLGmemDC = nullptr;
    DLGmem = oldDLGmem = nullptr;
    DLGwndR = DLGok = DLGcancel = DLGtitle = RECT{};
    BDLGactive = 0;
}

// Editors are 216 pixels wide and stand at (405, 25) of the main window.
inline constexpr int kEditorX = 405, kEditorY = 25, kEditorW = 216;

// ---- window life
void initDLGglobals(int DlgW, int DlgH);
void initDialog(int16_t wP);               // hidden window over the panel, offscreen, menus greyed
void closeDialog();                        // releases them in reverse order, menus enabled
void disableDLGMenus(UINT disable);        // 3 greyed and disabled, 0 enabled

// ---- frame and push buttons
void getDLGback(HDC hDC, const RECT* wndR);
void getDLGtitle(HDC hDC, const char* buffer, const RECT* wndR, int c);
void initDLGbutton(HDC hDC, int Xoff, int Yoff, RECT* DButton, const char* name, const RECT* wndR);
void initDLGbutton2(HDC hDC, int Xoff, int Yoff, RECT* DButton, const char* name, int bW, int bH);
void updateDLGbutton(HDC hDC, const RECT* DButton, int pressed, const char* name, int16_t hasSD);
// Tracks a press until the release: *released = 1 inside the button, else 0.
void handleDLGbutton(HWND hWnd, HDC hDC, HDC hMemDC, const RECT* DButton, const char* name, int* released);
// tJust: DT_LEFT, DT_CENTER or DT_RIGHT.
void getTitle(HDC hDC, const char* title, int xL, int yT, int Tw, int Th, UINT tJust);

// ---- the panel button of a closing editor
void updatePbutton(int16_t wP);            // released, and the page has no selected button
void updatePbutton2(int16_t wP);           // released, still the page's selected button

// ---- window procedures and click routing
LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// A click in a dialog window, routed to what that window shows.
void doDIALOGin(HWND hWnd, POINT pnt);
// The same for a click whose window is not known: the first slot.
void doDIALOG(POINT pnt);

// What the routing hands clicks to in the windows of other parts.
void doDXFdialog(POINT pnt);               // the DXF dialog and its sub-dialogs
void doPrompt(POINT pnt);                  // the saving-error prompt
