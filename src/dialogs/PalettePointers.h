// The palette pointer and the colour spread of the colour editors, both a
// strip that shows ramp colours with a round knob on it. The pointer chooses
// one palette index of a ramp (a swatch left of the strip shows it; a
// bracket marks the run up to it while a contrast is on); the spread chooses
// the share of the first of two colour sets (left of the knob the first
// set's ramp, right of it the second's, "Mix" and both shares beside it).
// A drag writes the parameter once, at the release.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// ---- geometry (strip Rs = l, t, r, b)
int16_t stripKnobX(const CtlRect& Rs, int16_t ccv, int16_t cmn, int16_t cmx);
int16_t stripValueAt(const CtlRect& Rs, int x, int16_t cmn, int16_t cmx);
inline int stripMidH(const CtlRect& Rs) { return Rs.bottom - (Rs.bottom - Rs.top) / 2; }
// The 14 x 14 square centred on a knob (right and bottom edges excluded).
bool onKnob(int cVx, const CtlRect& Rs, POINT p);

// ---- the crownshaft's percentage on a ramp of 80 entries
// Index of a percentage: round(percent x 79 / 100) + first.
int16_t percentToIndex(int16_t percent, int16_t first);
// Percentage of an index: round((index - first) / 79 x 100).
int16_t indexToPercent(int16_t index, int16_t first);
// The percentage to store for a pointer that stands at index, when it was
// opened (or last written) at percentage kept: kept itself while the pointer
// still shows it, else the index's own. Every percentage survives an opening
// and OK unchanged (index -> percent -> index is exact; percent -> index ->
// percent is not, 80 indices cannot tell 101 percentages apart).
int16_t pointerPercent(int16_t index, int16_t first, int16_t kept);

// ---- palette pointer
void initPalette2(HDC hDC, ORVA1Pcc1* p, int16_t wP, int16_t wCC1, int16_t wCC2);
// The crownshaft variant: wCP 0 ramp 175..254, 1 ramp 95..174, 2 ramp 15..94;
// parameter wP holds a percentage of the ramp. The record's parameter number
// is left as bound at start-up.
void initPalette2PCS(HDC hDC, ORVA1Pcc1* p, int16_t wP, int16_t wCC1, int16_t wCC2, int16_t wCP);
void getPColor(HDC hDC, int16_t wCC1, int16_t wCC2, const CtlRect& Rs, int16_t cVx, int16_t wPC,
               const CtlRect& Rv, int midH, const RECT& RsOut);
// Repaints strip, frame, bracket, knob and swatch with new contrast switches
// and copies the frame to the window.
void updateContrast(HDC hDC, const ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2);
// Repaints the strip in the ramp's current colours, then frame, bracket, knob
// and swatch, without copying.
void repaintPointer(HDC hDC, const ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2);
// The area a pointer repaint covers: swatch's left to 10 pixels right of the
// strip, strip's top to 1 pixel below it.
RECT pointerArea(const ORVA1Pcc1* p);
// Tracks a press on the knob until the release (the knob jumps to the press
// first); true when the knob ended elsewhere. Writes nothing.
bool dragPColor(HWND hWnd, HDC hDC, POINT pnt, ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2);
// dragPColor, then the index is written to the pointer's parameter and
// *pChanged set when the knob moved.
void handlePColor(HWND hWnd, HDC hDC, POINT pnt, ORVA1Pcc1* p, int16_t wCC1, int16_t wCC2, int* pChanged);

// ---- colour spread
void initColorSpread(HDC hDC, ORVA1Pcc12* p, int16_t wP, int16_t cs1, int16_t ce1, int16_t cs2, int16_t ce2);
void getCSpointer(HDC hDC, const CtlRect& Rs, int16_t ccv, int16_t cVx, const CtlRect& Rv1, const CtlRect& Rv2,
                  int midH, const RECT& RsOut);
void updateCSpointer(HDC hDC, const CtlRect& Rs, int16_t ccv, int16_t cVx, int midH, const RECT& RsOut);
// Repaints the strip split at the knob (175..254 left, 95..174 right) and the
// knob, without the numbers and without copying.
void repaintSpread(HDC hDC, const ORVA1Pcc12* p);
void handleColorSpread(HWND hWnd, HDC hDC, POINT pnt, ORVA1Pcc12* p, int16_t cs1, int16_t ce1, int16_t cs2,
                       int16_t ce2, int* pChanged);
