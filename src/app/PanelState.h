// The control panels' state: button tables, interface texts, pages, level
// toggles and file names.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "base/Types.h"

// ---- control panel buttons (tables filled by initBControlP, initCControlP,
// initPControlP; index = button id, entry 0 and entries past the last id empty)
inline ORVA1Pc BPars[40] = {};                    // broadleaf buttons 1..33
inline ORVA1Pc CPars[40] = {};                    // conifer buttons 1..31
inline ORVA1Pc PPars[40] = {};                    // palm buttons 1..29
inline int16_t ActivePB[4] = {};                  // selected button per broadleaf page; 0 none, -1 after its editor closed
inline int16_t ActivePC[4] = {};                  // selected button per conifer page
inline int16_t ActivePP[3] = {};                  // selected button per palm page

inline void resetPanelButtons()
{
    for (int i = 0; i < 40; ++i)
        BPars[i] = CPars[i] = PPars[i] = ORVA1Pc{};
    for (int i = 0; i < 4; ++i)
        ActivePB[i] = ActivePC[i] = 0;
    for (int i = 0; i < 3; ++i)
        ActivePP[i] = 0;
}

// ---- reset of every group
inline void resetPanelState()
{
    resetPanelButtons();
}
