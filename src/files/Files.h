// The files and export subsystem as the rest of the program calls it: the
// File menu's commands, the model-part mode, the DXF dialog's menu greying,
// the progress bar and the saving-error prompt. Save and Load Parameters
// rebuild the panel and redraw, so the application runs them
// (app/ParamFileCommands.h) over this subsystem's format and save.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

void initFiles();
void doSaveImageAsBMP();
// Saves the canvas as a BMP file: 0, or the error number.
uint32_t saveCanvasBmp(const char* path);
void doSaveAsDXF();
void aSaveModelPart();
void DoSaveModelPart(HWND hWnd, POINT pnt);
// flags 0 enables, 3 greys the five top-level menus.
void disableDXFDLGMenus(int16_t flags);
void showStatusBar();                               // DXFSBar in the window
void getPrompt(int dlgW, int dlgH, uint32_t err);   // the saving-error prompt
// Clicks the dialog routing hands on: in the DXF dialog or one of its
// sub-dialogs, and in the saving-error prompt (window pixels).
void doDXFdialog(POINT pnt);
void doPrompt(POINT pnt);
