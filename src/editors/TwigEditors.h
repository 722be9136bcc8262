// The twig editors of broadleaf trees and conifers (Twig Length, broadleaf
// only; Twig Angle, Twig Curving, Twig Density on the current kind's table)
// and the broadleaf Phyllotaxy editor, which chooses how the children of each
// branch level and the twigs stand around their parent. The phyllotaxy rows
// are shared with the conifer's editor, which offers four choices per row.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"
#include "editors/PhyllotaxyRecord.h"

// ---- control records (they keep their layout between openings)
inline ORVA1Pcc1 BTWrlS{}, BTWraS{}, BTWpfS{};                      // Twig Length, Angle, Density
inline ORVA1Pcc1 BTWwstepS{}, BTWwaS{}, BTWwtS{}, BTWcfcS{}, BTWwresS{}, BTWtrS{};   // Twig Curving
inline ORVA1Pcc2 BTWcfS{};
inline PlsMnsR BTWwrsPM{};
inline PhytxyR BBRph1S{}, BBRph2S{}, BBRph3S{}, BTWphS{};           // phyllotaxy of B1, B2, B3, twigs

inline void resetTwigEditors()
{
    BTWrlS = BTWraS = BTWpfS = ORVA1Pcc1{};
    BTWwstepS = BTWwaS = BTWwtS = BTWcfcS = BTWwresS = BTWtrS = ORVA1Pcc1{};
    BTWcfS = ORVA1Pcc2{};
    BTWwrsPM = PlsMnsR{};
    BBRph1S = BBRph2S = BBRph3S = BTWphS = PhytxyR{};
}

// ---- the editors
void initBTWlD();
void doBTWlD(POINT pnt, int* pChanged);
void updateBTWlP(int16_t isOK);
void initBTWaD();
void doBTWaD(POINT pnt, int* pChanged);
void updateBTWaP(int16_t isOK);
void initBTWcfD();
void doBTWcfD(POINT pnt, int* pChanged);
void updateBTWcfP(int16_t isOK);
void initBTWdD();
void doBTWdD(POINT pnt, int* pChanged);
void updateBTWdP(int16_t isOK);
void initBBRphD();
void doBBRphD(POINT pnt, int* pChanged);
void updateBBRphP(int16_t isOK);

// ---- the phyllotaxy rows B1, B2, B3, T (parameters 66, 67, 68, 84) at y
// 44, 86, 128, 170, with `pictures` choices each (2: 120, 180; 4: also 182,
// 184). A click on a picture writes its value at once.
void layOutPhyllotaxy(int pictures);
bool clickPhyllotaxy(POINT pnt, int* pChanged, int pictures);

extern const EditorFns kBTWlEditor, kBTWaEditor, kBTWcfEditor, kBTWdEditor, kBBRphEditor;
