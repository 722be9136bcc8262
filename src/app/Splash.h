// The splash picture (two seconds at start-up, then the first drawing; the
// About box until a click), the wait it uses, and the registration of the
// parameter-file type with the desktop.
#pragma once
#include <string>

#include "base/MainWindowState.h"
#include "platform/Platform.h"

void getSplash(int16_t wSPLASH);
void initSplash();
void drawSplash(HDC memDC, HDC hDC);
void closeSplash();
// Frees the splash window, its DC and offscreen without any other effect
// (closeSplash, and Quit while the About box shows).
void releaseSplashWindow();
// The procedure of the window class "OrvaDLG2": a click on the About box
// closes it; everything else goes to the dialog toolkit (DlgProc2).
LRESULT SplashDlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void Wait(long howLong);

// ---- parameter-file type (per user, under $XDG_DATA_HOME or ~/.local/share)
int RegisterORV();
int RegisterORVicon();
void getORViconPath(char* iconPath, const char* programPath, int16_t L);
