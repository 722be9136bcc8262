// Plain records of the editors' controls that the default parameter sets bind
// to their parameters at start-up: colour component boxes, check boxes, option
// groups, value sliders and the colour spread. Only the data lives here; the
// dialog toolkit lays the records out, draws them and tracks the mouse.
#pragma once
#include <cstdint>

// A rectangle in pixels of an editor window (left, top, right, bottom).
struct CtlRect {
    int32_t left, top, right, bottom;
};

// One colour component box of a ramp editor (red, green, blue, black or white):
// the component's value at its start and end index (percent) and its start and
// end palette index, each with range, pointer position and parameter number.
struct ColorCR {
    int16_t c1cv, c1mn, c1mx;  // value at the start index, percent, and its range
    int16_t c1Vy;              // y pixel of the start-value pointer
    int16_t Pic1;              // parameter number of the start value
    int16_t c2cv, c2mn, c2mx;  // value at the end index, percent, and its range
    int16_t c2Vy;              // y pixel of the end-value pointer
    int16_t Pic2;              // parameter number of the end value
    int16_t cscv, csmn, csmx;  // start palette index and its range (the ramp's bounds)
    int16_t csVx;              // x pixel of the start-index pointer
    int16_t Pics;              // parameter number of the start index
    int16_t cecv, cemn, cemx;  // end palette index and its range
    int16_t ceVx;              // x pixel of the end-index pointer
    int16_t Pice;              // parameter number of the end index
    CtlRect Rs;                // the box (100 x 20 pixels)
    CtlRect Rv1, Rv2;          // text cells of the start and end value
    CtlRect Rvs, Rve;          // text cells of the start and end index
};

// A two-way set selector: which of two colour sets an editor shows.
struct Check2Ra {
    int16_t a;      // the set shown, 0 or 1
    int16_t na;     // the other set
    CtlRect R[2];   // the two selector boxes
};

// A check box or two-picture toggle bound to a parameter.
struct CheckR {
    int16_t ccv;    // state: 0 off, 1 on (the DXF cap and envelope rows use 0 or 3)
    CtlRect R;      // the box or the picture
    int16_t Pi;     // parameter number, -1 for none
};

// A three-option group (options drawn in rectangles 1..3).
struct Check3R {
    int16_t ccv;    // 0 none, 1..3 the chosen option
    CtlRect R[4];   // option rectangles; entry 0 is not drawn
    int16_t Pi;     // parameter number
};

// A value slider; also the palette pointer (ccv a palette index, range the ramp).
struct ORVA1Pcc1 {
    int16_t ccv;    // value shown
    int16_t cmn;    // minimum
    int16_t cmx;    // maximum
    int16_t cVx;    // window x of the right end of the coloured part (or the knob)
    CtlRect Rs;     // the bar (or the ramp strip)
    CtlRect Rv;     // the value box (or the colour swatch)
    int16_t Pi;     // parameter number; below 1 for a slider bound to none
};

// The colour spread: share of the first colour set in percent.
struct ORVA1Pcc12 {
    int16_t ccv, cmn, cmx;  // share of set 1 and its range 0..100
    int16_t cVx;            // x pixel of the knob
    CtlRect Rs;             // the strip (100 x 17 pixels)
    CtlRect Rv1, Rv2;       // the two text cells
    int16_t Pi;             // parameter number
};

// One control-panel parameter button (40 per kind, index = button id).
struct ORVA1Pc {
    int16_t cmn;          // lowest slider value
    int16_t cmx;          // highest slider value; -1 for an editor-only button
    int16_t ccv;          // value shown; copy of parameter Pi's current value
    char unit[5];         // unit text right of the value
    int16_t RealNo;       // 1: value in tenths, shown with one decimal
    int16_t cVy;          // page-bitmap y where the filled part of the slider bar begins
    char pName[20];       // label drawn on the button
    int16_t hasSD;        // 0 slider only, 1 editor only, 2 slider value and editor
    char dlgTitle[40];    // title of the editor window
    int16_t Pi;           // parameter number 1..300, -1 for an editor-only button
};
