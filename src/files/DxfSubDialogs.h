// The small windows over the DXF Model dialog, in the second dialog window
// slot: the scene unit, and for broadleaf trees the leaf blocks (number of
// blocks, how many with a variable scale, flat leaves, plates). OK takes the
// choices over and updates the dialog's figures; Cancel restores them.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/Steppers.h"
#include "platform/Platform.h"

inline int16_t DXFunitsS = 2;          // the units window's choice (0 mm .. 7 mile)
inline ORVA1Pcc3 DXFbsS = {};          // the blocks slider: first value variable-scale blocks, second blocks
inline int16_t DXFflatS = 0;           // "flat leaves" check
inline int16_t DXFpS = 0;              // "use plates" check
inline RECT DLGok2 = {}, DLGcancel2 = {};
inline RECT DXFflatR = {}, DXFpR = {}; // their boxes
// The plates window: double-sided check, the six plate sliders (no
// parameters: their values are export settings), the two convexities with
// their signs, and the preview's rectangle.
inline int16_t DXFdspS = 0;
inline RECT DXFdspR = {};
inline ORVA1Pcc1 DXFpdS = {}, DXFprsS = {}, DXFpoS = {}, DXFpcnS = {}, DXFprS = {};
inline ORVA1Pcc1 DXFplcS = {}, DXFptcS = {};       // the convexities' magnitudes
inline int16_t DXFplcSign = 1, DXFptcSign = 1;     // and their signs
inline CtlRect DXFplcR = {}, DXFptcR = {};         // the sign toggles
inline RECT DXFPCanvas = {};

inline void resetDxfSubDialogs()
{
    DXFunitsS = 2;
    DXFbsS = ORVA1Pcc3{};
    DXFflatS = DXFpS = 0;
    DLGok2 = DLGcancel2 = DXFflatR = DXFpR = RECT{};
    DXFdspS = 0;
    DXFdspR = DXFPCanvas = RECT{};
    DXFpdS = DXFprsS = DXFpoS = DXFpcnS = DXFprS = ORVA1Pcc1{};
    DXFplcS = DXFptcS = ORVA1Pcc1{};
    DXFplcSign = DXFptcSign = 1;
    DXFplcR = DXFptcR = CtlRect{};
}

// The second slot's window at (x, y) of the main window, "DXF Sub".
void initDXFDialog2(int width, int height, int x, int y);
// Destroys it, shows the opening button released and enables the dialog.
void closeDXFDialog2(const RECT* button, const char* label);

// The unit boxes: value u at column u / 4, row u % 4.
RECT dxfUnitBox(int16_t unit);
void initDXFunitsDLG(int width, int height, int x, int y);
void doDXFunitsDLG(POINT pnt);

// The Blocks button: the plates window when blocks with plates are chosen,
// else the leaf-blocks window.
void openDXFblocks();
void initDXFblocksDLG();
void initDXFplatesDLG();
void doDXFblocksClick(POINT pnt);
void doDXFblocksDLG(POINT pnt);
void doDXFplatesDLG(POINT pnt);
// The plate preview framed in its sunken rectangle.
void InitPlateCanvas(HDC hDC, RECT* canvas, int left, int top, int width, int height);
// 0 Cancel: the live settings from their committed copies; 1 OK: live
// settings and copies from the controls; 2 leaf-blocks to plates window and
// 3 back: the live block settings (3 also the plate settings); 4 the live
// plate settings. 2, 3 and 4 leave the committed copies alone.
void updateDXFblocks(int mode);
