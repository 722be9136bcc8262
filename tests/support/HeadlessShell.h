// The main window of a headless test: the platform reset with a manual clock,
// the whole program state reset, a shown main window of the program's size
// with its DC, the window offscreen (629 x 433) and the canvas offscreen
// (368 x 347).
#pragma once
#include "platform/Platform.h"

void openHeadlessMainWindow(const char* className, WNDPROC proc);

// The keyboard goes to another program and comes back, with Ctrl pressed
// in the program's window before (its press taken from the queue) or not.
void keyboardAwayAndBack(bool ctrlPressedHere);
