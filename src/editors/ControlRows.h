// The control calls the wood, foliage and needle editors repeat: a value
// slider laid out on a given bar, its drag in the bar's own colour, a
// stepper pair and a check box bound to a parameter. Each click helper
// returns whether the point was its control's, so an editor's click order
// reads as one chain.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/Steppers.h"
#include "platform/Platform.h"

namespace editorrows {

// A slider bound to parameter p on the bar `bar`, its value box voff pixels
// right of the bar and 25 wide, drawn with bar colour `colour`.
void sliderAt(ORVA1Pcc1& s, CtlRect bar, const char* label, int16_t p, const char* units, int voff, int colour);
// The usual editor row: a bar 100 x 8 at x 32 with its top at y, value box
// 15 pixels right of it, colour 12, the label from the string table.
void sliderRow(ORVA1Pcc1& s, int y, int16_t labelId, int16_t p, const char* units);
// A check box 13 x 13 at (x, y) bound to p, its label 100 pixels wide.
void checkAt(CheckR& c, int x, int y, int16_t labelId, int16_t p);

bool slide(ORVA1Pcc1& s, POINT pnt, int* pChanged, int colour = 12);
bool step(PlsMnsR& s, POINT pnt, int* pChanged);
bool check(CheckR& c, POINT pnt, int* pChanged);

}  // namespace editorrows
