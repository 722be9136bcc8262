// The colour editors of broadleaf trees and conifers: Trunk, Bough, and
// Branch Color (both kinds, on the current kind's table), Foliage Color
// (broadleaf, two colour sets and their mix) and Needle Color (conifer).
// Controls write the table at their release and component drags recolour
// the ramp live; Cancel restores the parameters and recomputes the ramp.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ColourBoxes.h"
#include "editors/EditorDispatch.h"

// ---- control records (their values are reloaded at every opening)
inline ORVA1Pcc1 BBRcpS{}, BBRctcS{};                          // wood pointer (134), transversal angle (167)
inline ColorCR BBRcrS{}, BBRcgS{}, BBRcbS{}, BBRckS{}, BBRcwS{};  // wood ramp boxes
inline CheckR BBRclcaS{}, BBRctcaS{};                          // wood contrasts on (165, 166)
inline ORVA1Pcc1 BLFcpS[2] = {};                               // foliage pointers, set 1 (147) and set 2 (160)
inline ORVA1Pcc12 BLFcsS{};                                    // foliage mix (161)
inline ORVA1Pcc1 CNDcpS{}, CNDccS{};                           // needle pointer (162), D1 strength (163)
inline ColorCR CNDcrS{}, CNDcgS{}, CNDcbS{}, CNDckS{}, CNDcwS{};  // needle ramp boxes
inline Check3R CNDccaS{};                                      // needle contrast mode (172)

inline void resetColourEditors()
{
    BBRcpS = BBRctcS = CNDcpS = CNDccS = ORVA1Pcc1{};
    BBRcrS = BBRcgS = BBRcbS = BBRckS = BBRcwS = ColorCR{};
    CNDcrS = CNDcgS = CNDcbS = CNDckS = CNDcwS = ColorCR{};
    BBRclcaS = BBRctcaS = CheckR{};
    BLFcpS[0] = BLFcpS[1] = ORVA1Pcc1{};
    BLFcsS = ORVA1Pcc12{};
    CNDccaS = Check3R{};
}

// ---- the editors
void initBBRcD();
void doBBRcD(POINT pnt, int* pChanged);
void updateBBRcP(int16_t isOK);
void initBLFcD();
void doBLFcD(POINT pnt, int* pChanged);
void updateBLFcP(int16_t isOK);
void updateBLFcD();
void initCNDcD();
void doCNDcD(POINT pnt, int* pChanged);
void updateCNDcP(int16_t isOK);

extern const EditorFns kBBRcEditor, kBLFcEditor, kCNDcEditor;

// ---- shared by the colour editors of every kind
// A click on option opt of a contrast choice: the marked option clears
// (mode 0), another one is marked and the others cleared; the mode is
// written to the choice's parameter and the flag set.
void toggleContrastOption(HDC hDC, Check3R* rec, int16_t opt, int nOpts, int* pChanged);
// A wood-ramp editor (216 x 356): palette pointer on 15..94, the five boxes,
// longitudinal and transversal contrast switches and the contrast angle.
struct WoodEditor {
    int16_t titleId;
    ORVA1Pcc1* cp;                  // palette pointer
    RampBoxes boxes;                // red, green, blue, black, white
    const int16_t* first5;          // first parameter of each box
    CheckR *lca, *tca;              // longitudinal, transversal contrast on
    ORVA1Pcc1* tc;                  // transversal contrast angle slider
    int16_t pPointer, pLong, pTrans, pAngle;
};
void initWoodEditor(const WoodEditor& e);
void clickWoodEditor(const WoodEditor& e, POINT pnt, int* pChanged);
// A check box with its label (none when labelId is 0) in a 100-pixel field.
void editorCheckAt(CheckR& c, CtlRect box, int16_t labelId, int16_t p);
// A value slider: bar 100 x 8, label above, value box 15 right of the bar.
void editorSliderAt(ORVA1Pcc1& s, CtlRect bar, int16_t labelId, int16_t p, const char* units);
// A click on the slider's bar: its drag (sign 1, bar colour 12).
bool editorSlide(ORVA1Pcc1& s, POINT pnt, int* pChanged);
// Recomputes the wood ramp 15..94 from the current kind's table, components
// starting at the given parameters (each value at start, at end, start index,
// end index).
void resetWoodRamp(const int16_t first[5]);
