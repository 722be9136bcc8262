// The branch editors of broadleaf trees and conifers for the three branch
// levels B1, B2, B3: Branch Length (broadleaf; the conifer's own extends it),
// Length Change, Branch Angle, Angle Change, Branch Curving and Branch
// Density. The shared ones work on the current kind's table.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"

// ---- control records (they keep their layout between openings)
inline ORVA1Pcc1 BBRl1S{}, BBRl2S{}, BBRl3S{}, BBRmnlS{};       // Branch Length
inline ORVA1Pcc2 BBRlc1S{}, BBRlc2S{}, BBRlc3S{};               // Length Change (signed)
inline ORVA1Pcc1 BBRa1S{}, BBRa2S{}, BBRa3S{};                  // Branch Angle
inline ORVA1Pcc1 BBRac1S{}, BBRac2S{}, BBRac3S{};               // Angle Change
inline ORVA1Pcc1 BBRd1S{}, BBRd2S{}, BBRd3S{};                  // Branch Density: spacing
inline ORVA1Pcc1 BBRs1S{}, BBRs2S{}, BBRs3S{};                  //   growth start
inline ORVA1Pcc1 BBRpf1S{}, BBRpf2S{}, BBRpf3S{};               //   pruning
// Branch Curving: one record of each control per level ([0] B1, [1] B2,
// [2] B3), bound to their parameters at start-up (initIFGlobals).
inline ORVA1Pcc1 BBRwstepS[3]{}, BBRwaS[3]{}, BBRwtS[3]{}, BBRcfcS[3]{}, BBRwresS[3]{}, BBRtrS[3]{};
inline ORVA1Pcc2 BBRcfS[3]{};
inline PlsMnsR BBRwrsPM[3]{};
inline Check3R BBRcfDLG{};   // ccv: the level shown, 0..2, kept from one opening to the next; R[0..2] its boxes

inline void resetBranchEditors()
{
    BBRl1S = BBRl2S = BBRl3S = BBRmnlS = ORVA1Pcc1{};
    BBRlc1S = BBRlc2S = BBRlc3S = ORVA1Pcc2{};
    BBRa1S = BBRa2S = BBRa3S = BBRac1S = BBRac2S = BBRac3S = ORVA1Pcc1{};
    BBRd1S = BBRd2S = BBRd3S = BBRs1S = BBRs2S = BBRs3S = BBRpf1S = BBRpf2S = BBRpf3S = ORVA1Pcc1{};
    for (int k = 0; k < 3; ++k) {
        BBRwstepS[k] = BBRwaS[k] = BBRwtS[k] = BBRcfcS[k] = BBRwresS[k] = BBRtrS[k] = ORVA1Pcc1{};
        BBRcfS[k] = ORVA1Pcc2{};
        BBRwrsPM[k] = PlsMnsR{};
    }
    BBRcfDLG = Check3R{};
}

// ---- the editors
void initBBRlD();
void doBBRlD(POINT pnt, int* pChanged);
void updateBBRlP(int16_t isOK);
void initBBRlcD();
void doBBRlcD(POINT pnt, int* pChanged);
void updateBBRlcP(int16_t isOK);
void initBBRaD();
void doBBRaD(POINT pnt, int* pChanged);
void updateBBRaP(int16_t isOK);
void initBBRacD();
void doBBRacD(POINT pnt, int* pChanged);
void updateBBRacP(int16_t isOK);
void initBBRcfD();
void doBBRcfD(POINT pnt, int* pChanged);
void updateBBRcfP(int16_t isOK);
void updateBBRcfD();   // shows the selected level's controls and copies the editor to the window
void initBBRdD();
void doBBRdD(POINT pnt, int* pChanged);
void updateBBRdP(int16_t isOK);

// The four rows of Branch Length (B1, B2, B3 length and min. length at rows
// 0..3) and their clicks, top to bottom; the conifer's editor adds a row.
void layOutBranchLengths();
bool clickBranchLengths(POINT pnt, int* pChanged);

extern const EditorFns kBBRlEditor, kBBRlcEditor, kBBRaEditor, kBBRacEditor, kBBRcfEditor, kBBRdEditor;
