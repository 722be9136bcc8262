// What the view and redraw code uses from the rest of the program and does
// not own. Most names come from their owners' headers; the few whose owners
// have not declared them yet are declared here and go once they do.
#pragma once
#include <cstdint>

#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Interface1.h"
#include "core/Orva.h"
#include "core/ShellSeams.h"
#include "machinery/PaletteBrushes.h"
#include "platform/Platform.h"

// ---- bitmap buttons (panel drawing): draws bitmap resource BMname into
//      hMemDC at BBox and copies BBox to hDC
void setBtnValue(HDC hDC, HDC hMemDC, RECT* BBox, const char* BMname);

// ---- saw, wind model, DXF dialog (GeneratorStubs.cpp holds weak stand-ins
//      that their owners' definitions replace)
void doBlinkCalcSaw();            // the saw search's own blink
extern int WindActive;            // the wind load model; off for every drawing
extern HWND DLGwnd;               // the open DXF dialog window
extern RECT DLGcount;             // its Count button ("Stop" during a count), dialog client pixels
