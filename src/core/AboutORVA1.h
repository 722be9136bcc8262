// The splash picture (two seconds at start-up, then the first drawing; the
// About box until a click), the wait it uses, and the registration of the
// parameter-file type with the desktop.
#pragma once
#include <string>

#include "platform/Platform.h"

// ---- splash window (exists only while a splash shows)
inline HWND DLGwnd2 = nullptr;          // child of the main window, class "OrvaDLG2"
inline RECT DLGwndR2 = {0, 0, 447, 314};  // its client rectangle
inline HDC hDLGDC2 = nullptr;           // its DC, palette selected
inline HDC hDLGmemDC2 = nullptr;        // its offscreen's DC
inline HBITMAP DLGmem2 = nullptr;       // its offscreen, 447 x 314
inline HBITMAP oldDLGmem2 = nullptr;    // the bitmap hDLGmemDC2 held before

inline void resetSplashWindow()
{
    DLGwnd2 = nullptr;
    DLGwndR2 = RECT{0, 0, 447, 314};
    hDLGDC2 = hDLGmemDC2 = nullptr;
    DLGmem2 = oldDLGmem2 = nullptr;
}

void getSplash(int16_t wSPLASH);
void initSplash();
void drawSplash(HDC memDC, HDC hDC);
void closeSplash();
// Frees the splash window, its DC and offscreen without any other effect
// (closeSplash, and Quit while the About box shows).
void releaseSplashWindow();
void Wait(long howLong);

// ---- parameter-file type (per user, under $XDG_DATA_HOME or ~/.local/share)
int RegisterORV();
int RegisterORVicon();
void getORViconPath(char* iconPath, const char* programPath, int16_t L);
// The Exec value of the desktop entry for a program path (quoted, escaped).
std::string desktopExecQuote(const std::string& path);
