// Control panel parameter buttons: the record tables BPars, CPars, PPars
// (globals in AppGlobals1.h), their start-up contents and the slider position.
#pragma once
#include <cstdint>
#include "core/ControlRecords.h"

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

// Start-up tables of the three panels (InterfaceB1, InterfaceC1, InterfaceP1).
void initBControlP();
void initCControlP();
void initPControlP();
