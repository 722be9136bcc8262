// The render mode's node store.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "base/Types.h"

// ---- render-mode node store (one element's axis nodes at a time; node 0
//      holds the colour range; grows past its first 3010 records as needed)
inline BRnode BRANCHbase[3010] = {};              // the first records, always present
inline BRnode* BRANCH = BRANCHbase;               // the store; a larger heap copy once it has grown
inline int32_t BRANCHcap = 3010;                  // records BRANCH can hold
inline int WalkAllocFailed = 0;                   // 1 once a list or store allocation failed (the walk was stopped)

inline void resetNodeStore()
{
    if (BRANCH != BRANCHbase)
        std::free(BRANCH);
    BRANCH = BRANCHbase;
    BRANCHcap = 3010;
    for (BRnode& n : BRANCHbase)
        n = BRnode{};
    WalkAllocFailed = 0;
}


// ---- reset of every group
inline void resetElementListsState()
{
    resetNodeStore();
}
