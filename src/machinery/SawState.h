// The saw cuts: their count, the cut tables and the search state.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- saw cut count (the saw tool and the parameter file keep it; the
//      cursor choice reads it)
inline int16_t SAWn = 0;                         // cuts in the current kind's table, 0..50

inline void resetSawCount()
{
    SAWn = 0;
}

// ---- saw cut tables and search state (cuts made by the saw tool, read by
//      every walker through whereCutOff and its kin; entries 1..50, 0 unused)
inline SAWbrsR SAWbrsB[51] = {};                  // broadleaf cuts
inline SAWbrsR SAWbrsC[51] = {};                  // conifer cuts
inline SAWbrsRP SAWbrsP[51] = {};                 // palm cuts
inline int16_t SAWnB = 0, SAWnC = 0, SAWnP = 0;   // cut count of each kind while another is shown
inline SAWbrR SAWbranch = {};                     // best hit of a broadleaf or conifer search
inline SAWbrRP SAWbranchP = {};                   // best hit of a palm search
inline point4 SAWfirst = {}, SAWlast = {};        // saw line ends in the picture plane, metres
inline lCoef SAWline = {};                        // the saw line
inline Real2DRect SAWincl1 = {}, SAWincl2 = {};   // saw line's box widened by the search margin, and the box itself
inline lCoef SEGline = {};                        // line of the segment under test
inline Real2DRect SEGincl = {};                   // box of the segment under test

inline void resetSawTables()
{
    for (int i = 0; i < 51; ++i) {
        SAWbrsB[i] = SAWbrsC[i] = SAWbrsR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 0};
        SAWbrsP[i] = SAWbrsRP{0, 0, 0, 0, 0, 100.0, 0};
    }
    SAWnB = SAWnC = SAWnP = 0;
    SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
    SAWbranchP = SAWbrRP{0, 0, 0, 0, 100.0, 100.0};
    SAWfirst = SAWlast = point4{0.0, 0.0, 0.0, 1.0};
    SAWline = SEGline = lCoef{0.0, 0.0, 0.0, 0.0};
    SAWincl1 = SAWincl2 = SEGincl = Real2DRect{0.0, 0.0, 0.0, 0.0};
}


// ---- reset of every group
inline void resetSawState()
{
    resetSawCount();
    resetSawTables();
}
