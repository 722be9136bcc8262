// Control panel parameter buttons: the record tables BPars, CPars, PPars
// (globals in AppGlobals1.h), their start-up contents and the slider position.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"

// The panel slider bar in page-bitmap pixels (SliderBoff): 303 pixels high.
inline constexpr int16_t kSliderBoffTop = 24;
inline constexpr int16_t kSliderBoffBottom = 327;

// Number of buttons of each kind's panel (ids 1..N).
inline constexpr int kBButtons = 33;
inline constexpr int kCButtons = 31;
inline constexpr int kPButtons = 29;

// Slider position of a value: the page y where the filled (red) part of the
// bar begins; the maximum fills the whole bar, the minimum leaves it black,
// an editor-only button (cmx -1) leaves it black.
int16_t getSliderPos(int16_t cmn, int16_t cmx, int16_t ccv);

// The button table of a kind (1 broadleaf, 2 conifer, 3 palm); null otherwise.
ORVA1Pc* getParsTable(int16_t wType);

// Fills button wP of the kind's table wType and computes its slider position.
// Any other kind, or an id outside the table, does nothing.
void initControlP1(int16_t wP, int16_t cmn, int16_t cmx, int16_t ccv, const char* unit,
                   int16_t RealNo, int16_t hasSD, const char* dlgTitle, const char* pName,
                   int16_t Pi, int16_t wType);

// Start-up tables of the three panels.
void initBControlP();
void initCControlP();
void initPControlP();

// One row of a panel's start-up button table (shared by the three kinds'
// interface modules).

struct ButtonRow {
    int16_t id;            // button id
    const char* pName;     // label
    const char* unit;      // unit text ("" none)
    int16_t cmn, cmx, ccv; // slider range and start value; 0, -1, 0 for editor-only
    int16_t RealNo;        // 1: shown with one decimal
    int16_t hasSD;         // 0 slider, 1 editor, 2 both
    const char* dlgTitle;  // editor title ("" none)
    int16_t Pi;            // parameter number, -1 editor-only
};

// The broadleaf rows (ids 1..33); conifer buttons 1..26 are the same rows.
const ButtonRow* broadleafButtonRows(int* count);

// Fills the kind's table from rows through initControlP1.
void applyButtonRows(const ButtonRow* rows, int count, int16_t wType);
