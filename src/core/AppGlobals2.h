// Global state of the shared modelling machinery: palette, walk state, sinks,
// saw, envelope, DXF settings. Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals2() at the bottom calls them all so a test starts clean.
#pragma once
#include <cstdint>
#include "core/Types.h"

// ---- DXF units (set by the DXF settings; read by transP)
inline int16_t DXFUnits = 2;                      // scene unit, index into DXFUnitsK (2 = metre)
inline double DXFUnitsK[8] = {};                  // factor from model metres to each unit; filled by getDXFUnitsK

inline void resetDXFUnits()
{
    DXFUnits = 2;
    for (double& k : DXFUnitsK)
        k = 0.0;
}

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals2()
{
    resetDXFUnits();
}
