// The leaf shape library as the walks read it.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- leaf library (rebuilt by updateFoliageLibrary2 at every broadleaf
//      derivation; BLFty, BLFsz, BRS and BLFpc set by that derivation)
inline int16_t BLFty = 0;                         // leaf type 0..8 (parameter 88)
inline int16_t BLFsz = 0;                         // leaf size class 0..3 (parameter 89)
inline int16_t BRS = 0;                           // broadleaf root random seed (parameter 1)
inline int16_t BLFpc[2] = {};                     // foliage colour of set 1 (175..254) and set 2 (95..174), palette index
inline double BLFLength = 0.0;                    // nominal leaf length of the type and size, metres
inline double BLFWidth = 0.0;                     // nominal leaf width, metres
inline double DXFLeafScale[41] = {};              // size factor of variant 1..40 in a DXF pass with leaf blocks
inline FGroupR2 FLibrary2[41] = {};               // leaf variants 1..40; entry 0 unused

inline void resetLeafLibrary()
{
    BLFty = BLFsz = BRS = 0;
    BLFpc[0] = BLFpc[1] = 0;
    BLFLength = BLFWidth = 0.0;
    for (int i = 0; i < 41; ++i) {
        DXFLeafScale[i] = 0.0;
        FLibrary2[i] = FGroupR2{};
    }
}


// ---- reset of every group
inline void resetLeafLibraryState()
{
    resetLeafLibrary();
}
