// The colour component box of the ramp editors: one component (red, green,
// blue, black or white) of a colour ramp as a filled line over the ramp's
// palette indices, with four pointers (value at the start and end index on
// the sides, start and end index below). Dragging a pointer recomputes the
// ramp's palette entries live and repaints the editor's ramp strips; the
// parameter is written once, at the release. Also the pixel knobs every
// round pointer of the toolkit is drawn with.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// ---- mappings between a box's pixels and its numbers (rounding half away
// from zero; products of integers first, quotients in double precision)
int16_t ccValueY(const CtlRect& box, int16_t v, int16_t mn, int16_t mx);     // y of a value pointer
int16_t ccIndexX(const CtlRect& box, int16_t i, int16_t mn, int16_t mx);     // x of an index pointer
int16_t ccValueAtY(const CtlRect& box, int y, int16_t mn, int16_t mx);       // value of a pointer at y
int16_t ccIndexAtX(const CtlRect& box, int x, int16_t mn, int16_t mx);       // index of a pointer at x
int16_t ccIndexPercent(int16_t i, int16_t mn, int16_t mx);                   // index as percent of the ramp
// The hit triangle of a pointer at (xS, yS): wS 0 points up at an index
// pointer from below, -1 / +1 sideways at a value pointer from outside the
// box. The two slanted edges count as inside, the base as outside.
bool inCCtriangle(int xS, int yS, int wS, POINT p);

// ---- pixel knobs (colours are palette indices, set as their model RGB)
void pixelHLine(HDC hDC, int xs, int xe, int y, int c);
void pixelCircle3(HDC hDC, int x, int y, int c);   // filled disc 7 pixels across
void pixelCircle2(HDC hDC, int x, int y, int c);   // filled disc 5 pixels across
// A knob: black 7-pixel disc with a white 5-pixel disc on it.
void drawKnob(HDC hDC, int x, int y);

// ---- the ramp a box belongs to: the other four boxes, its bounds, and the
// editor's controls that show the ramp's colours and are repainted live
struct RampLink {
    const ColorCR* others[4];   // the other boxes, red, green, blue, black, white order without this one
    int16_t c1, c2;             // the ramp's first and last palette index
    int16_t wCC1, wCC2;         // the palette pointer's contrast switches
    ORVA1Pcc1* cp;              // the editor's palette pointer (its strip and swatch follow the ramp)
    ORVA1Pcc12* cs;             // the editor's colour spread, or nullptr
};

// ---- drawing
// Loads the box's four values from parameters c1 (start value), c2 (end
// value), cs (start index), ce (end index) of the current kind, lays out its
// pointers and text cells, and draws it when drawIT is non-zero.
void initCColorS(HDC hDC, ColorCR* cc, int16_t c1, int16_t c2, int16_t cs, int16_t ce, int c, int cBack,
                 int drawIT);
// Redraws the box from its record over a cleared surround.
void updateCColorS(HDC hDC, const ColorCR* cc, int c, int cBack);
void paintCCslider(HDC hDC, int x0, int x1, int y0, int y01, int y02, int c, int cBack, const RECT& RsOut);
void getCCsign(HDC hDC, const CtlRect& ccR, int c);
void getSHook(HDC hDC, int xH, int xHoff, int yH, int yHoff, bool erase);

// ---- dragging
// One pointer drag of a box, step by step (handleComposition runs it with the
// window's mouse): the record follows every step and the ramp's palette
// entries are recomputed from it; the table is written only by finish().
struct ComponentDrag {
    enum Pointer { StartIndex, EndIndex, StartValue, EndValue };

    HDC hDC = nullptr;
    ColorCR* cc = nullptr;
    int c = 0, cBack = 0;
    RampLink link{};
    Pointer which = StartIndex;
    bool bothIndices = false;   // the press hit both index triangles: the first move decides
    POINT press{};
    int before = 0;             // the dragged pointer's position at the press

    // Starts a drag for a press at pnt; false when the press is on no pointer.
    bool begin(HDC dc, ColorCR* box, int colour, int back, const RampLink& ramp, POINT pnt);
    // One mouse message of the drag (first: the first message after the press).
    void move(POINT p, bool first);
    // The release: writes the dragged pointer's parameter and sets *pChanged
    // when the pointer moved.
    void finish(int* pChanged);
};

// A press inside the hit area of box cc (the box grown by 10 pixels): drags
// the pointer whose triangle holds the press, then copies ccR to the window.
void handleComposition(HWND hWnd, HDC hDC, POINT pnt, ColorCR* cc, const RampLink& ramp, const RECT& ccR, int c,
                       int cBack, int* pChanged);

// ---- the five boxes of one ramp, red, green, blue, black, white, one under
// the other every 36 pixels (x 58..158, 20 high), each bound to the four
// parameters its record names (Pic1, Pic2, Pics, Pice)
struct RampBoxes {
    ColorCR* box[5];
};
inline constexpr int kBoxColour[5] = {12, 1, 14, 255, 0};   // component colours
inline constexpr int kBoxBack[5] = {0, 0, 0, 0, 255};       // box backgrounds
// Binds box k to parameters first[k] .. first[k] + 3.
void bindRampBoxes(const RampBoxes& g, const int16_t first[5]);
// Lays the boxes out from y top and loads them; draws them when drawIT is set.
void initRampBoxes(HDC hDC, const RampBoxes& g, int top, int drawIT);
void updateRampBoxes(HDC hDC, const RampBoxes& g);
// A press in the hit area of one of the boxes (tested in order): its drag.
// ramp.others is filled here. False when no box was hit.
bool clickRampBoxes(HWND hWnd, HDC hDC, POINT pnt, const RampBoxes& g, RampLink ramp, int* pChanged);
