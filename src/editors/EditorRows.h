// The rows every editor lays its controls out in, and the clicks on them:
// controls at x 32, a value slider's bar 100 x 8 pixels with its top at
// top + 26 n (row n), a stepper or check box 6 pixels higher in its row; the
// value box 15 pixels right of the bar and 25 wide, bar colour 12, black
// labels. A click helper hands the click to its control when the point lies
// in it and says whether it did.
#pragma once
#include <cstdint>
#include <span>

#include "base/ControlRecords.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/Steppers.h"
#include "platform/Platform.h"

// ---- layout (top: the first row's bar top, 44 in every editor but one)
int rowTop(int n, int top = 44);
CtlRect barAt(int y);                        // the 100 x 8 bar with its top at y
void sliderRow(ORVA1Pcc1& s, int n, int16_t labelId, int16_t p, const char* units, int top = 44);
void stepperRow(PlsMnsR& s, int n, int16_t labelId, int16_t p, int top = 44);
void checkRow(CheckR& c, int n, int16_t labelId, int16_t p, int top = 44);
void signedSliderRow(ORVA1Pcc2& s, int n, int16_t labelId, int16_t p, const char* units, int top = 44);
// The stepper's buttons and label rectangle in a row whose bar would begin at
// y + 6 (minus at x 101, plus at x 117, label from x 32).
void stepperButtonsAt(PlsMnsR& s, int y);

// ---- clicks
bool slide(ORVA1Pcc1& s, POINT pnt, int* pChanged);
bool step(PlsMnsR& s, POINT pnt, int* pChanged);
bool check(CheckR& c, POINT pnt, int* pChanged);
bool slideSigned(ORVA1Pcc2& s, POINT pnt, int* pChanged);

// A bracket 10 pixels left of the controls it joins.
inline BracketSpan span(const CtlRect& r) { return BracketSpan{r.bottom, r.top}; }

// Commit (1) or restore (0) a list on the broadleaf (type 1) or conifer
// (type 2) table and committed copy whatever the current kind: the editors
// that belong to one kind only.
void commitKindParams(int16_t type, std::span<const int16_t> params, int16_t isOK);
