// The DXF Model dialog: for each element of the current kind a detail mode
// (complex, flat polygons, lines or nothing), its resolutions and for leaves
// the foliage reduction, with the count and share of every row, the total
// and the approximate file size. Every choice is a parameter of the kind's
// table, written as soon as a control changes. It lives in the first dialog
// window slot at (18, 32) of the main window.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/SharedControls.h"
#include "platform/Platform.h"

// What a click in the dialog leaves for the application to run after it:
// the counting pass of the Count button, and after Save or Cancel the
// settings taken over (and for Save the save driver).
struct DxfDialogFollowUp {
    int count = 0;    // run the counting pass, then finishCount
    int closed = 0;   // the dialog closed: updateDXFpars
    int save = 0;     // ... and then the save driver
};
inline DxfDialogFollowUp DXFDialogFollowUp{};

// The buttons of the open dialog (dialog client pixels); DLGcount is in
// base/MainWindowState.h (the abort poll reads it).
inline RECT DLGsave = {}, DLGcancelD = {}, DLGunits = {}, DLGblocks = {};
inline CheckR TRtrngS = {};   // the triangulation toggle (the needle-area toggle CNDanS is shared)
inline RECT DXFALLp = {}, DXFALLpp = {};   // the totals' value boxes

// One row of the dialog as it is laid out for the open kind.
struct DxfRowLayout {
    int16_t label;      // string number
    int y;              // top
    int choices;        // 3, 2 or 1 (single box)
    int16_t modePar;    // the element's mode parameter
    int16_t trPar;      // transversal slider (colour 12), -1 none
    int16_t curvPar;    // curving slider (colour 14), -1 none
    int figureRow;      // DxfRow of its figures
    int oneSliderUnit;  // one-slider rows: 0 sides, 1 degrees, 2 percent
};

inline void resetDxfExportDialog()
{
    DXFDialogFollowUp = DxfDialogFollowUp{};
    DLGsave = DLGcancelD = DLGunits = DLGblocks = RECT{};
    TRtrngS = CheckR{};
    resetSharedControls();
    DXFALLp = DXFALLpp = RECT{};
}

// Menu 104 (model-part mode off first) and the dialog of the current kind.
void doSaveAsDXF();
void doSaveAsDXF2();
void initDXFDialogB();
void initDXFDialogC();
void initDXFDialogP();
void initDXFDialog();
void closeDXFDialog();

// The rows of the open dialog and their count.
const DxfRowLayout* dxfDialogRows(int* n);
// A choice box's rectangle: value 1..3 (3 also the single box).
RECT dxfChoiceBox(const DxfRowLayout& r, int value);
// A slider bar's rectangle (curving 0: transversal or the one slider).
RECT dxfSliderBar(const DxfRowLayout& r, bool curving);

// The kind's click handler (Part of doDXFdialog); the point in dialog pixels.
void doDXFdialogB(POINT pnt);
void doDXFdialogC(POINT pnt);
void doDXFdialogP(POINT pnt);
// The current kind's handler.
void doDXFdialogKind(POINT pnt);
// A choice box of a group clicked: the mode moves there, or to 0 when it
// was the marked one; a single box toggles between 3 and 0.
void handleDXFdetail3(HDC hDC, Check3R* group, int box, int16_t par, int* changed);
void handleDXFdetail1(HDC hDC, CheckR* box, int16_t par, int* changed);

// The figures of every row, the total and the size, copied to the window.
void DisplayALLPolygons(HDC hDC);
void DisplayPolygons(HDC hDC, const RECT* countBox, const RECT* percentBox, int64_t count, int32_t percent);
// After the application's counting pass: the Count button released, the
// figures recomputed and shown.
void finishCount();
