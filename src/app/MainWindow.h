// The program's spine: entry, main window and its procedure, start-up order,
// menus and their toggles, cursors and the cursor choice, the message loop
// and the clean-up of Quit. The window-system handles the whole program
// shares are in base/MainWindowState.h.
#pragma once
#include "dialogs/DrawingServices.h"
#include "platform/Platform.h"

#include "base/MainWindowState.h"

// ---- entry and window procedure
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow);
int InitApplication(HINSTANCE hInstance);
// The main window class "Orva" (the second half of InitApplication).
int registerORVAclass(HINSTANCE hInstance);
int RegisterWin95(const WNDCLASS* wc);
int InitInstance(HINSTANCE hInstance, int nCmdShow);
LRESULT WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void centerWindow(int width, int height, int* left, int* top);
int getDlgClass(HINSTANCE hInstance);
int getDlgClass2(HINSTANCE hInstance);
void initDLGWndClasses();

// The loop of WinMain, split so tests can drive it: one message through the
// accelerators, translation and dispatch; and the blocking loop itself.
void dispatchORVAmessage(const MSG* msg);
int runMessageLoop();

// ---- start-up steps, in the order OpenORVA runs them
void OpenORVA();
void initMemory();
void initMenus();
void loadCursors();
void initORVA();
void initIFGlobals();
void initInterface();
void initGeneral();
void getORVAfont();
void StartDrawing1(HWND hWnd, HDC* hDC);

// ---- menu commands, toggles, cursor
void exitORVA();
void doAutoDraw();
void doBackground(int16_t wB);
// The background and its menu check marks without a redraw (1 white, 2 black).
void setBackground(int16_t wB);
void doAutoScale();
void doContUpdate();
void doCursor();
HCURSOR getCCurrent();
