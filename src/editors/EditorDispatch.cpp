// The editor tables of the three kinds, the dispatch from a panel button to
// its editor, and the frame, OK/Cancel handling and commit/restore that
// every editor shares. A later editor only fills in its row.
#include "editors/EditorDispatch.h"

#include <iterator>

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/BranchEditors.h"
#include "editors/ColourEditors.h"
#include "editors/ConiferEditors.h"
#include "editors/LeafStemEditors.h"
#include "editors/NeedleEditors.h"
#include "editors/PalmColourEditors.h"
#include "editors/PalmFrondEditors.h"
#include "editors/PalmLeafletEditors.h"
#include "editors/PalmTrunkEditors.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/TwigEditors.h"
#include "editors/WidthMoldEditors.h"

namespace {

// Broadleaf (TreeType 1). Ids 1, 3 and 4 have no editor.
const EditorRow kBRows[] = {
    {2, 2, 301, &kBTRhEditor, nullptr},
    {5, 2, 308, &kBBGlEditor, nullptr},
    {6, 1, 312, &kBBGlcEditor, nullptr},
    {7, 2, 317, &kBBGaEditor, nullptr},
    {8, 2, 319, &kBBGacEditor, nullptr},
    {9, 2, 321, &kBBGcfEditor, nullptr},
    {10, 2, 325, &kBBGdEditor, nullptr},
    {11, 2, 332, &kBBGtwEditor, nullptr},
    {12, 2, 334, &kBBRlEditor, nullptr},
    {13, 2, 312, &kBBRlcEditor, nullptr},
    {14, 2, 342, &kBBRaEditor, nullptr},
    {15, 2, 319, &kBBRacEditor, nullptr},
    {16, 1, 349, &kBBRcfEditor, nullptr},
    {17, 1, 350, &kBBRdEditor, nullptr},
    {18, 2, 360, &kBTWlEditor, nullptr},
    {19, 2, 363, &kBTWaEditor, nullptr},
    {20, 2, 365, &kBTWcfEditor, nullptr},
    {21, 2, 366, &kBTWdEditor, nullptr},
    {22, 1, 367, &kBBRphEditor, nullptr},
    {23, 2, 368, &kBTRwEditor, nullptr},
    {24, 2, 371, &kBTRmEditor, nullptr},
    {25, 2, 378, &kBBRwEditor, nullptr},
    {26, 1, 382, &kBBRcEditor, nullptr},
    {27, 1, 385, &kBLFtyEditor, nullptr},
    {28, 2, 392, &kBLFdEditor, nullptr},
    {29, 2, 393, &kBSTlEditor, nullptr},
    {30, 2, 395, &kBSTaEditor, nullptr},
    {31, 2, 396, &kBSTcfEditor, nullptr},
    {32, 1, 367, &kBLFphEditor, nullptr},
    {33, 1, 399, &kBLFcEditor, nullptr},
};

// Conifer (TreeType 2): the broadleaf editors where they are shared (they
// then work on CPP and CPPc), the conifer's own elsewhere. Ids 1, 3, 4: none.
const EditorRow kCRows[] = {
    {2, 2, 301, &kBTRhEditor, nullptr},
    {5, 2, 308, &kCBGlEditor, nullptr},
    {6, 1, 312, &kCBGlcEditor, nullptr},
    {7, 2, 317, &kBBGaEditor, nullptr},
    {8, 2, 319, &kBBGacEditor, nullptr},
    {9, 2, 321, &kBBGcfEditor, nullptr},
    {10, 2, 325, &kCBGdEditor, nullptr},
    {11, 2, 332, &kBBGtwEditor, nullptr},
    {12, 2, 334, &kCBRlEditor, nullptr},
    {13, 2, 312, &kBBRlcEditor, nullptr},
    {14, 2, 342, &kBBRaEditor, nullptr},
    {15, 2, 319, &kBBRacEditor, nullptr},
    {16, 1, 349, &kBBRcfEditor, nullptr},
    {17, 1, 350, &kBBRdEditor, nullptr},
    {18, 2, 360, &kCTWlEditor, nullptr},
    {19, 2, 363, &kBTWaEditor, nullptr},
    {20, 2, 365, &kBTWcfEditor, nullptr},
    {21, 2, 366, &kBTWdEditor, nullptr},
    {22, 1, 367, &kCBRphEditor, nullptr},
    {23, 2, 368, &kBTRwEditor, nullptr},
    {24, 2, 371, &kBTRmEditor, nullptr},
    {25, 2, 378, &kBBRwEditor, nullptr},
    {26, 1, 382, &kBBRcEditor, nullptr},
    {27, 2, 403, &kCNDlEditor, nullptr},
    {28, 2, 405, &kCNDaEditor, nullptr},
    {29, 2, 406, &kCNDcfEditor, nullptr},
    {30, 2, 407, &kCNDdEditor, nullptr},
    {31, 1, 414, &kCNDcEditor, nullptr},
};

// The three palm trunk texture editors, chosen by parameter 56.
const EditorFns* const kPTRtxEditors[3] = {&kPTRtx1Editor, &kPTRtx2Editor, &kPTRtx3Editor};

// Reads the parameter anew at each call, for clicks as well as for opening, so the editor follows
// the value held at that moment. Values outside 0..2 give nullptr, which callers treat as no
// editor.
const EditorFns* pickTrunkTexture()
{
    const int16_t t = PPP[56].ccv;
    return t >= 0 && t <= 2 ? kPTRtxEditors[t] : nullptr;
}

// Palm (TreeType 3). Ids 2, 4, 9, 19 and 28 have no editor; button 24's flag
// starts at 0 and follows the leaf type.
const EditorRow kPRows[] = {
    {1, 2, 501, &kPTRrsEditor, nullptr},
    {3, 1, 368, &kPTRwEditor, nullptr},
    {5, 2, 521, &kPTRtwEditor, nullptr},
    {6, 1, 523, &kPTRcfEditor, nullptr},
    {7, 1, 525, &kPTRcEditor, nullptr},
    {8, 1, 526, nullptr, pickTrunkTexture},
    {10, 1, 534, &kPCSwEditor, nullptr},
    {11, 1, 535, &kPCScEditor, nullptr},
    {12, 2, 501, &kPSTrsEditor, nullptr},
    {13, 2, 393, &kPSTlEditor, nullptr},
    {14, 2, 538, &kPSTwEditor, nullptr},
    {15, 2, 395, &kPSTaEditor, nullptr},
    {16, 2, 540, &kPSTtwEditor, nullptr},
    {17, 1, 396, &kPSTcfEditor, nullptr},
    {18, 2, 543, &kPSTdEditor, nullptr},
    {20, 1, 546, &kPSTcEditor, nullptr},
    {21, 2, 501, &kPLFrsEditor, nullptr},
    {22, 1, 385, &kPLFtyEditor, nullptr},
    {23, 2, 550, &kPLFlEditor, nullptr},
    {24, 0, 552, &kPLFaEditor, nullptr},
    {25, 2, 554, &kPLFtwEditor, nullptr},
    {26, 1, 561, &kPLFcfEditor, nullptr},
    {27, 2, 565, &kPLFdEditor, nullptr},
    {29, 1, 566, &kPLFcEditor, nullptr},
};

// BDLGactive must already hold the button's id, since the lookup depends on it. An id without an
// editor does nothing.
void initKind(int16_t type)
{
    if (const EditorFns* e = editorFor(type, BDLGactive))
        e->init();
}

// Repeats the lookup made at opening instead of remembering the editor, so TreeType and BDLGactive
// have to stay as they were while the editor is open.
void doKind(int16_t type, POINT pnt, int* pChanged)
{
    if (const EditorFns* e = editorFor(type, BDLGactive))
        e->click(pnt, pChanged);
}

}  // namespace

std::span<const EditorRow> editorRows(int16_t type)
{
    switch (type) {
    case 1: return kBRows;
    case 2: return kCRows;
    case 3: return kPRows;
    // The empty span makes the search in editorRow run zero times, so an unknown kind ends as
    // nullptr without a check of its own.
    default: return {};
    }
}

// Ids have gaps, so a row is found by searching and not by index. The span only views the static
// tables, so the returned pointer stays valid after the call.
const EditorRow* editorRow(int16_t type, int16_t id)
{
    for (const EditorRow& r : editorRows(type))
        if (r.id == id)
            return &r;
    return nullptr;
}

const EditorFns* editorFor(int16_t type, int16_t id)
{
    const EditorRow* r = editorRow(type, id);
    if (r == nullptr)
        return nullptr;
    // A pick function takes precedence over fns. For kind 3 and id 8, parameter 56 at 1 gives
    // kPTRtx2Editor, while 5 gives nullptr.
    return r->pick != nullptr ? r->pick() : r->fns;
}

// ---- dispatch

void initBDialog() { initKind(1); }
void initCDialog() { initKind(2); }
void initPDialog() { initKind(3); }
void doBDialog(POINT pnt, int* pChanged) { doKind(1, pnt, pChanged); }
void doCDialog(POINT pnt, int* pChanged) { doKind(2, pnt, pChanged); }
void doPDialog(POINT pnt, int* pChanged) { doKind(3, pnt, pChanged); }

// ---- the shared life cycle

EditorText editorText(int16_t id)
{
    // Zeroed first, so a string that cannot be loaded yields an empty label and not stray bytes.
    EditorText t{};
    LoadString(hhInstance, UINT(id), t.s, int(sizeof t.s));
    return t;
}

// The steps are ordered: size and window come before any drawing, and the background comes before
// the title and buttons, which it would otherwise cover. An editor adds its own controls after
// this call and ends with showEditor().
void openEditorFrame(int16_t titleId, int height)
{
    const EditorText title = editorText(titleId);
    initDLGglobals(kEditorW, height);
    initDialog(BDLGactive);
    getDLGback(hDLGmemDC, &DLGwndR);
    getDLGtitle(hDLGmemDC, title.s, &DLGwndR, 10);
    // DLGok and DLGcancel are the rectangles editorButtons() later tests, so an editor has to be
    // framed before it gets clicks.
    initDLGbutton(hDLGmemDC, 138, 30, &DLGok, okS, &DLGwndR);
    initDLGbutton(hDLGmemDC, 70, 30, &DLGcancel, cancelS, &DLGwndR);
}

void showEditor()
{
    ShowWindow(DLGwnd, SW_SHOW);
    // Sends any pending WM_PAINT at once, and DlgProc answers it by copying the offscreen, so the
    // controls must be drawn by now.
    UpdateWindow(DLGwnd);
}

// Must run first in a click handler: it clears the change flag even when it returns false, which
// would wipe a change reported by an earlier control.
bool editorButtons(POINT pnt, int* pChanged, void (*update)(int16_t))
{
    *pChanged = 0;
    const bool ok = PtInRect(&DLGok, pnt) != FALSE;
    if (!ok && !PtInRect(&DLGcancel, pnt))
        return false;
    int released = 0;
    handleDLGbutton(DLGwnd, hDLGDC, hDLGmemDC, ok ? &DLGok : &DLGcancel, ok ? okS : cancelS, &released);
    // The press was let go outside the button: nothing is committed or restored and the editor
    // stays open, but the click is still used up.
    if (released == 0)
        return true;
    // Kept before closing, so the row lookup below does not depend on what closeDialog() leaves in
    // BDLGactive.
    const int16_t id = BDLGactive;
    update(ok ? 1 : 0);
    closeDialog();
    const EditorRow* row = editorRow(TreeType, id);
    // Applies after OK and Cancel alike. Broadleaf button 6 has flag 1 and is posted for release;
    // button 5 has flag 2 and is left alone.
    if (row != nullptr && row->flag == 1)
        EditorFollowUp.release = id;
    return true;
}

// Works on whichever kind is current; an editor tied to one table calls commitTableParams with
// that table instead.
void commitParams(std::span<const int16_t> params, int16_t isOK)
{
    commitTableParams(kindTable(), kindCommitted(), params, isOK);
}

void commitTableParams(IvalueA* table, int16_t* committed, std::span<const int16_t> params, int16_t isOK)
{
    for (int16_t p : params) {
        // Usable indices run from 1 to 300; others are skipped so that a stray list entry cannot
        // reach outside that range.
        if (p < 1 || p > 300)
            continue;
        // With 7 in the table and 5 committed, isOK 1 makes both 7, 0 makes both 5, and 2 leaves
        // them as they are.
        if (isOK == 1)
            committed[p] = table[p].ccv;
        else if (isOK == 0)
            table[p].ccv = committed[p];
    }
}
