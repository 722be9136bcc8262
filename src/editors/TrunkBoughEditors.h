// The trunk-height and bough editors of broadleaf trees and conifers: Trunk
// Height, Bough Length, Length Change, Bough Angle, Angle Change, Bough
// Curving, Bough Density and Bough Twist. Each works on the current kind's
// table (conifers use the shared ones from their own panel buttons).
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"

// ---- control records (they keep their layout between openings)
inline ORVA1Pcc1 BTRwstepS{}, BTRwaS{}, BTRwtS{}, BTRwresS{}, BTRtrS{};
inline PlsMnsR BTRwrsPM{};
inline ORVA1Pcc1 BBGmnlS{}, BBGtplcS{}, BBGbtlcS{}, BBGtaS{}, BBGacsS{};
inline ORVA1Pcc1 BBGwstepS{}, BBGwaS{}, BBGwtS{}, BBGcfcS{}, BBGwresS{}, BBGtrS{};
inline ORVA1Pcc2 BBGcfS{};
inline PlsMnsR BBGwrsPM{};
inline CheckR BBGcfllS{};
inline ORVA1Pcc1 BBGmxgS{}, BBGrmxgS{}, BBGpfS{};
inline CheckR BBGrtaS{};

inline void resetTrunkBoughEditors()
{
    BTRwstepS = BTRwaS = BTRwtS = BTRwresS = BTRtrS = ORVA1Pcc1{};
    BTRwrsPM = BBGwrsPM = PlsMnsR{};
    BBGmnlS = BBGtplcS = BBGbtlcS = BBGtaS = BBGacsS = ORVA1Pcc1{};
    BBGwstepS = BBGwaS = BBGwtS = BBGcfcS = BBGwresS = BBGtrS = ORVA1Pcc1{};
    BBGcfS = ORVA1Pcc2{};
    BBGcfllS = BBGrtaS = CheckR{};
    BBGmxgS = BBGrmxgS = BBGpfS = ORVA1Pcc1{};
}

// ---- the editors (functions and their rows' data)
void initBTRhD();
void doBTRhD(POINT pnt, int* pChanged);
void updateBTRhP(int16_t isOK);
void initBBGlD();
void doBBGlD(POINT pnt, int* pChanged);
void updateBBGlP(int16_t isOK);
void initBBGlcD();
void doBBGlcD(POINT pnt, int* pChanged);
void updateBBGlcP(int16_t isOK);
void initBBGaD();
void doBBGaD(POINT pnt, int* pChanged);
void updateBBGaP(int16_t isOK);
void initBBGacD();
void doBBGacD(POINT pnt, int* pChanged);
void updateBBGacP(int16_t isOK);
void initBBGcfD();
void doBBGcfD(POINT pnt, int* pChanged);
void updateBBGcfP(int16_t isOK);
void initBBGdD();
void doBBGdD(POINT pnt, int* pChanged);
void updateBBGdP(int16_t isOK);
void initBBGtwD();
void doBBGtwD(POINT pnt, int* pChanged);
void updateBBGtwP(int16_t isOK);

extern const EditorFns kBTRhEditor, kBBGlEditor, kBBGlcEditor, kBBGaEditor, kBBGacEditor, kBBGcfEditor,
    kBBGdEditor, kBBGtwEditor;
