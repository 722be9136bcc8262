// The files and export subsystem as the rest of the program calls it: the
// File menu's commands, the model-part mode, the DXF dialog's menu greying,
// the progress bar and the saving-error prompt.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

void initFiles();
void doLoadORVAparameters();
void doSaveORVAparameters();
void doSaveImageAsBMP();
void doSaveAsDXF();
void aSaveModelPart();
void DoSaveModelPart(HWND hWnd, POINT pnt);
// flags 0 enables, 3 greys the five top-level menus.
void disableDXFDLGMenus(int16_t flags);
void showStatusBar();                               // DXFSBar in the window
void getPrompt(int dlgW, int dlgH, uint32_t err);   // the saving-error prompt
