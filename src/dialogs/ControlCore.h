// What every editor control shares: the one press/capture/release behaviour
// (a drag or a held button takes the window's mouse until the left button
// comes up, wherever that happens), the paint primitives in interface palette
// indices, value texts, and the copy of a changed rectangle from a window's
// offscreen to the window. Painting reads state only; tracking changes it.
#pragma once
#include <cstdint>
#include <functional>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// ---- rectangles: records keep CtlRect, the platform draws RECTs
inline RECT toRECT(const CtlRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline CtlRect toCtl(const RECT& r) { return CtlRect{r.left, r.top, r.right, r.bottom}; }
inline bool ctlHit(const CtlRect& r, POINT p)
{
    const RECT rr = toRECT(r);
    return PtInRect(&rr, p) != FALSE;
}

// ---- press, capture and release
// Blocks (never spins) on the window's mouse messages, WM_MOUSEMOVE through
// WM_MBUTTONDBLCLK, with the mouse captured, so the release ends the drag
// wherever it happens and points left of or above the window stay negative.
// onMove gets the point of every message before WM_LBUTTONUP and whether it
// is the first one; the release point is returned.
POINT trackMouse(HWND hWnd, const std::function<void(POINT p, bool first)>& onMove);

// The auto-repeat of a held button: waits one fixed period on the clock
// between passes (no busy wait), takes the mouse messages that arrived
// meanwhile, and calls onTick with the latest point while the button stays
// down; returns at the release.
void trackRepeat(HWND hWnd, POINT start, DWORD periodMs, const std::function<void(POINT p)>& onTick);

// The stepper repeat period, chosen once: 100 ms, so a click shorter than a
// tenth of a second steps once and a held button steps ten times a second.
inline constexpr DWORD kStepperRepeatMs = 100;

// ---- paint primitives (palette indices of the interface colours)
void fillC(HDC dc, const RECT& r, int c);
void frameC(HDC dc, const RECT& r, int c);
// A polyline in pen c; like every line here it leaves out its last point.
void lineC(HDC dc, int c, std::initializer_list<POINT> pts);
// One line of text in tR, vertically centred, in palette colours (text tC on
// background bC); just is DT_LEFT, DT_CENTER or DT_RIGHT.
void textC(HDC dc, const RECT& tR, const char* t, int tC, int bC, UINT just);
// The dot that ties a value box to its pointer's colour: a round dot four
// pixels wide with its top-left corner at (x, y).
void roundDot(HDC dc, int x, int y, int c);
// Decimal text of v (a minus sign for negatives); RealNo != 0 shows tenths
// with one decimal (7 as 0.7, 120 as 12.0). buf holds 16 characters.
void valueText(char* buf, int v, int RealNo);
// The value right-aligned in its box, black on the window background (the
// box is filled first when fill is set).
void drawValue(HDC dc, const RECT& box, int v, int RealNo, bool fill, int colour = 255);

// Copies r from a dialog offscreen to its window (the first or second slot,
// chosen by the offscreen).
void showRect(HDC memDC, const RECT& r);

// A label never cut: rectangle r widened to the right as far as the text
// needs, up to limitRight.
RECT fitLabel(HDC dc, RECT r, const char* t, int limitRight);
