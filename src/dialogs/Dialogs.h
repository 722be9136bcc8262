// The dialog toolkit as the rest of the program calls it: the dialog item
// records' start-up, the two child window procedures and the click router.
#pragma once
#include "platform/Platform.h"

void initIFGlobals();
LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void doDIALOG(POINT pnt);
