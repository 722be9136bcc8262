// The generator laws' working values and the trunk width profile, set by each
// kind's parameter derivation before every walk.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- generator working values read by the laws (set by each kind's parameter
//      derivation before every walk; lengths in metres, angles in degrees;
//      per-level arrays are indexed by level 1..3, entry 0 unused)
inline double BBRs[4] = {};                       // start of level-d branch growth on the parent, percent of its length
inline double BBRd[4] = {};                       // spacing between successive level-d branches
inline double BBRl[4] = {};                       // length ratio of level-d branches to their parent
inline double BBRlc[4] = {};                      // length change of level-d branches along the parent (signed fraction)
inline int16_t BBRpf[4] = {};                     // pruning percentage of level-d branches
inline double BBRa[4] = {};                       // branch angle of level d
inline double BBRac[4] = {};                      // branch angle change of level d (fraction)
inline double minBrS = 0.01;                      // smallest first-branch distance and spacing
inline double BBGmnlA = 0.01;                     // small-length threshold of boughs
inline double BBRmnlA = 0.01;                     // small-length threshold of branches
inline int16_t BBRmna = 20;                       // minimum branch angle
inline int16_t BCmaxCurve = 50;                   // largest step of a needle or leaf-stem angle towards its target
inline double BBRmnl = 0.0;                       // minimum branch length
inline double BTWl = 0.0;                         // twig length
inline double BTWrl = 0.0;                        // random share of the twig length (fraction)
inline double BTWmnl = 0.0;                       // minimum twig length
inline int16_t BTWpf = 0;                         // twig pruning percentage
inline double BSTl = 0.0;                         // leaf-stem length
inline double BSTrl = 0.0;                        // random share of the leaf-stem length (fraction)
inline double BSTmnl = 0.0;                       // minimum leaf-stem length
inline double BSTcf = 0.0;                        // leaf-stem curving, percent (its sign picks the bend)
inline int16_t BLFpf = 0;                         // leaf pruning percentage
inline double BBGl = 0.0;                         // bough length
inline double BBGmnl = 0.0;                       // minimum bough length
inline int16_t BBGpf = 0;                         // bough pruning percentage
inline int16_t BBGa = 0;                          // bough angle
inline double BBGac = 0.0;                        // bough angle change, percent
inline int16_t BBGacs = 0;                        // percent of the crown height where the bough angle change starts
inline int16_t TBGlock = 0;                       // 1 when the top bough is tied to the trunk top
inline double BTRh = 0.0;                         // trunk height
inline double BBTh = 0.0;                         // height of the crown bottom
inline double BCrC = 0.0;                         // height of the crown centre
inline double CBGll = 0.0;                        // conifer factor for the length of the top bough
inline double HornAt = 0.0, HornBt = 0.0, HornCt = 0.0;  // crown profile a, b, c above the crown centre (conifer)
inline double HornAb = 0.0, HornBb = 0.0, HornCb = 0.0;  // crown profile a, b, c below the crown centre (conifer)

inline void resetLawValues()
{
    for (int d = 0; d < 4; ++d) {
        BBRs[d] = BBRd[d] = BBRl[d] = BBRlc[d] = BBRa[d] = BBRac[d] = 0.0;
        BBRpf[d] = 0;
    }
    minBrS = BBGmnlA = BBRmnlA = 0.01;
    BBRmna = 20;
    BCmaxCurve = 50;
    BBRmnl = BTWl = BTWrl = BTWmnl = BSTl = BSTrl = BSTmnl = BSTcf = 0.0;
    BTWpf = BLFpf = BBGpf = 0;
    BBGl = BBGmnl = BBGac = 0.0;
    BBGa = BBGacs = TBGlock = 0;
    BTRh = BBTh = BCrC = CBGll = 0.0;
    HornAt = HornBt = HornCt = HornAb = HornBb = HornCb = 0.0;
}

// ---- trunk width profile (set by the parameter derivation; BTRwrc moved by
//      the trunk walkers through getBTRw2)
inline double BTRwr[6] = {};                      // control heights, metres; [0] = 0, [5] = trunk height
inline double BTRw[6] = {};                       // trunk half-widths at the control heights, metres
inline double BTRwtv[6] = {};                     // profile tangents at the control heights; [0] = [5] = 0
inline lCoef BTRwrn[6] = {};                      // region i: height to position 0..1 inside it; [0] null line
inline int16_t BTRwrc = 1;                        // current region 1..5; walkers set 1 before each climb

inline void resetTrunkWidth()
{
    for (int i = 0; i < 6; ++i) {
        BTRwr[i] = BTRw[i] = BTRwtv[i] = 0.0;
        BTRwrn[i] = lCoef{0.0, 0.0, 0.0, 0.0};
    }
    BTRwrc = 1;
}


// ---- reset of every group
inline void resetLawsState()
{
    resetLawValues();
    resetTrunkWidth();
}
