// The wood editors of broadleaf trees and conifers: Trunk Width (six width
// stations and the four inner heights), Trunk Mold (ridges around the foot
// of the trunk) and Branch Width. Both kinds open them from the same panel
// buttons; each works on the current kind's table and committed copy.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"

// The mold profile choice: two pictures, 1 smooth and 2 sharp ridges.
struct MtypeR {
    int16_t ccv;     // the chosen profile (parameter 220 when the editor opened or last clicked)
    CtlRect M1, M2;  // the smooth and the sharp picture
    int16_t Pi;      // parameter index; the Trunk Mold editor does not set it
};

// ---- control records (kept between openings; values re-read at each opening)
inline TRwrgnsR BTRwrS{};                                     // "heights": parameters 7..10
inline ORVA1Pcc1 BTRw0S{}, BTRw1S{}, BTRw2S{}, BTRw3S{}, BTRw4S{}, BTRw5S{};  // widths, foot (11) to top (16)
inline MtypeR BTRmtyS{};                                      // mold profile (220)
inline ORVA1Pcc1 BTRmaS{}, BTRmwS{}, BTRmhS{}, BTRmcS{};      // mold angle, width, height, convexity
inline PlsMnsR BTRmrsPM{};                                    // mold random seed (218)
inline ORVA1Pcc2 BTRmsS{};                                    // spiral: magnitude 230, sign 250
inline ORVA1Pcc3 BTRmresS{};                                  // mold resolutions 228, 229
inline ORVA1Pcc1 BBRmnwS{};                                   // minimum branch width (52)
inline CheckR BBRewcS{}, BBRlockS{};                          // enforce width change (174), lock top bough (227)

inline void resetWidthMoldEditors()
{
    BTRwrS = TRwrgnsR{};
    BTRw0S = BTRw1S = BTRw2S = BTRw3S = BTRw4S = BTRw5S = ORVA1Pcc1{};
    BTRmtyS = MtypeR{};
    BTRmaS = BTRmwS = BTRmhS = BTRmcS = BBRmnwS = ORVA1Pcc1{};
    BTRmrsPM = PlsMnsR{};
    BTRmsS = ORVA1Pcc2{};
    BTRmresS = ORVA1Pcc3{};
    BBRewcS = BBRlockS = CheckR{};
}

// ---- the editors
void initBTRwD();
void doBTRwD(POINT pnt, int* pChanged);
void updateBTRwP(int16_t isOK);
void initBTRmD();
void doBTRmD(POINT pnt, int* pChanged);
void updateBTRmP(int16_t isOK);
void initBBRwD();
void doBBRwD(POINT pnt, int* pChanged);
void updateBBRwP(int16_t isOK);

extern const EditorFns kBTRwEditor, kBTRmEditor, kBBRwEditor;
