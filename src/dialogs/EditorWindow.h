// The editor window slot: the self-drawn child window over the control panel
// that holds the open parameter editor (or the DXF dialog), its offscreen,
// its frame, title band and push buttons, and the menu items greyed while it
// is open. The window handles of both slots (DLGwnd, DLGwnd2 and the second
// slot's offscreen) are in base/MainWindowState.h; the window procedures and
// the click routing belong to the application (app/DialogRouting.h).
#pragma once
#include <cstdint>

#include "base/MainWindowState.h"
#include "platform/Platform.h"

// ---- first slot (the open editor or DXF dialog)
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
