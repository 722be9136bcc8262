// The redraw entry: the Draw button, RenderTree and its check that the main
// window lies wholly on the screen.
#pragma once
#include "app/Panel.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "platform/Platform.h"

// The Draw button shown pressed ("DrawN") or released ("DrawP").
inline void showDrawButton(HDC hDC, const char* BMname)
{
    RECT r = kDrawButtonR;
    setBtnValue(hDC, hORVAmemDC, &r, BMname);
}

void activateDrawing(int ADraw);               // ADraw 0 does nothing
void doDraw(HDC hDC, POINT pnt, int* found);   // click routing for the Draw button
void RenderTree();
int OnScreen();                                // 1 when the main window lies wholly on the screens
