// The small windows over the DXF Model dialog, in the second dialog window
// slot: the scene unit, and for broadleaf trees the leaf blocks (number of
// blocks, how many with a variable scale, flat leaves, plates). OK takes the
// choices over and updates the dialog's figures; Cancel restores them.
#pragma once
#include <cstdint>

#include "dialogs/RegionSliders.h"
#include "platform/Platform.h"

inline int16_t DXFunitsS = 2;          // the units window's choice (0 mm .. 7 mile)
inline ORVA1Pcc3 DXFbsS = {};          // the blocks slider: first value variable-scale blocks, second blocks
inline int16_t DXFflatS = 0;           // "flat leaves" check
inline int16_t DXFpS = 0;              // "use plates" check
inline RECT DLGok2 = {}, DLGcancel2 = {};
inline RECT DXFflatR = {}, DXFpR = {}; // their boxes

inline void resetDxfSubDialogs()
{
    DXFunitsS = 2;
    DXFbsS = ORVA1Pcc3{};
    DXFflatS = DXFpS = 0;
    DLGok2 = DLGcancel2 = DXFflatR = DXFpR = RECT{};
}

// The second slot's window at (x, y) of the main window, "DXF Sub".
void initDXFDialog2(int width, int height, int x, int y);
// Destroys it, shows the opening button released and enables the dialog.
void closeDXFDialog2(const RECT* button, const char* label);

// The unit boxes: value u at column u / 4, row u % 4.
RECT dxfUnitBox(int16_t unit);
void initDXFunitsDLG(int width, int height, int x, int y);
void doDXFunitsDLG(POINT pnt);

// The Blocks button: the leaf-blocks window.
void openDXFblocks();
void initDXFblocksDLG();
void doDXFblocksClick(POINT pnt);
// 0 Cancel: the live settings from their committed copies; 1 OK: live
// settings and copies from the controls; 4 the live plate settings.
void updateDXFblocks(int mode);
