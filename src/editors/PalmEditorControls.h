// What the palm editors share: controls described as data (a value slider, a
// slider with its sign toggle, a check box, each with its place, label,
// parameter, units and bar colour) laid out and hit by one function each,
// the bar heights beside the region scales, the "Randomize:" heading of the
// three Random Seed editors and the records several palm editors share.
#pragma once
#include <cstdint>
#include <span>

#include "base/ControlRecords.h"
#include "dialogs/Steppers.h"
#include "platform/Platform.h"

// ---- records shared by several palm editors
inline CheckR PrsequS = {};    // "equalize random seeds" (param 9): the three Random Seed editors
inline CheckR PTRwequS = {};   // crownshaft bottom follows trunk top (param 27): both width editors

inline void resetPalmSharedRecords() { PrsequS = PTRwequS = CheckR{}; }

// ---- controls as data
struct SliderRow {
    ORVA1Pcc1* rec;
    int x, y;              // the bar's top-left corner (the bar is 100 x 8)
    int16_t label;         // string number of the label above the bar, 0 none
    int16_t param;
    const char* units;
    int valueOff;          // the value box's offset right of the bar
    int colour;            // the bar's filled part
    int realNo;            // 1: tenths shown with one decimal
};

// The sign is folded into the slider's own parameter (magnitude x sign) when
// signParam equals param, else it is a +1/-1 parameter of its own.
struct SignedSliderRow {
    ORVA1Pcc2* rec;
    int x, y;
    int16_t label;
    int16_t param;
    int16_t signParam;
    const char* units;
    int valueOff;
    int colour;
};

struct CheckRow {
    CheckR* rec;
    int x, y;              // the 13 x 13 box's top-left corner
    int16_t label;
    int16_t param;
    int labelW;            // the label's field right of the box
};

void layOut(const SliderRow& s);
void layOut(const SignedSliderRow& s);
void layOut(const CheckRow& c);
void layOut(std::span<const SliderRow> s);
void layOut(std::span<const CheckRow> c);

// Each returns true when the control took the click (its drag or flip has
// then run and written the table).
bool slide(const SliderRow& s, POINT pnt, int* pChanged);
bool slideAny(std::span<const SliderRow> s, POINT pnt, int* pChanged);
// The bar first, then its sign toggle.
bool slideOrFlip(const SignedSliderRow& s, POINT pnt, int* pChanged);
bool check(const CheckRow& c, POINT pnt, int* pChanged);

// ---- layout helpers
// The top of a bar that stands for height k (percent) beside the 125-pixel
// region scale from y 61: widths, lengths and angles at 184 - 121 k / 100,
// curving angles at 186 - 125 k / 100 (bar centres, halves away from zero).
constexpr int roundedPercent(int a, int k) { return (2 * a * k + 100) / 200; }   // a k / 100, halves up
constexpr int scaleBarTop(int k) { return 184 - roundedPercent(121, k) - 4; }
constexpr int curveBarTop(int k) { return 186 - roundedPercent(125, k) - 4; }
static_assert(scaleBarTop(100) == 59 && scaleBarTop(80) == 83 && scaleBarTop(60) == 107 &&
              scaleBarTop(50) == 119 && scaleBarTop(40) == 132 && scaleBarTop(20) == 156 && scaleBarTop(0) == 180);
static_assert(curveBarTop(75) == 88 && curveBarTop(50) == 119 && curveBarTop(25) == 151);
// A title from the string table centred in (x, y) - (x + 100, y + 12).
void centredTitle(int16_t id, int x, int y);
// "Randomize:" in (32, 44) - (132, 56): the heading the randomize checks hang from.
void randomizeHeading();
inline constexpr int kScaleX = 37, kScaleY = 61, kScaleW = 16, kScaleH = 125, kScaleTitleY = 44;

// ---- the random seeds
// A Random Seed editor's equalize check was clicked: set, the two other seeds
// take this editor's seed; cleared, they go back to their committed values,
// so the picture and what OK keeps agree.
void equalizeSeeds(int16_t own, int16_t other1, int16_t other2);
