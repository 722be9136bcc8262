// From a panel button to its editor: the editor tables of the three kinds as
// data (button id, editor flag, title, the editor's functions and the
// parameters it commits), the opening and click dispatchers, and the life
// cycle every editor shares: open and draw, live writes into the table,
// commit on OK, restore on Cancel. An editor not built yet has a row without
// functions and does not open.
#pragma once
#include <cstdint>
#include <span>

#include "base/Types.h"
#include "platform/Platform.h"

// One editor: init...D opens and draws it, do...D handles a click, update...P
// commits (1), restores (0) or writes without committing (2).
struct EditorFns {
    void (*init)();
    void (*click)(POINT pnt, int* pChanged);
    void (*update)(int16_t isOK);
    std::span<const int16_t> params;   // the parameters update...P commits and restores
};

struct EditorRow {
    int16_t id;                         // panel button id
    int16_t flag;                       // the button's editor flag at start-up (1 editor only, 2 value and editor)
    int16_t titleId;                    // string-table entry of the title
    const EditorFns* fns;               // nullptr while the editor is not built
    const EditorFns* (*pick)();         // a row with variants chooses one (palm trunk texture), else nullptr
};

// The rows of a kind (1 broadleaf, 2 conifer, 3 palm); empty for others.
std::span<const EditorRow> editorRows(int16_t type);
const EditorRow* editorRow(int16_t type, int16_t id);
// The editor that opens for button id of kind type now; nullptr for none.
const EditorFns* editorFor(int16_t type, int16_t id);

// What the control panel must show after an editor's click. The panel lies
// above the editors, so the application shows it once the click returned.
struct PanelFollowUp {
    int16_t release;   // button to show released, its page left without selection (0 none)
    int16_t refresh;   // button whose own parameter an editor committed: its value, slider and box (0 none)
    int16_t refreshAlso[2];   // more such buttons (the palm seeds an equalize committed), 0 none
    int16_t leafType;  // palm leaf type committed, 1 palmate or 2 pinnate: buttons 24, 27, 28 follow (0 none)
};
inline PanelFollowUp EditorFollowUp = {};

inline void resetEditorDispatch() { EditorFollowUp = PanelFollowUp{}; }

// ---- dispatch
void getDialog(int16_t theP);
void initBDialog();
void initCDialog();
void initPDialog();
void doBDialog(POINT pnt, int* pChanged);
void doCDialog(POINT pnt, int* pChanged);
void doPDialog(POINT pnt, int* pChanged);

// ---- the life cycle every editor shares
// Title and frame: initDLGglobals, the hidden window, background, title band,
// OK and Cancel. Titles load into buffers that hold the longest in full.
void openEditorFrame(int16_t titleId, int height);
// Shows the finished offscreen.
void showEditor();
// Steps 1 to 3 of every click: clears the flag, then OK or Cancel (press
// tracked; released inside: update(1) or update(0), close, and for an
// editor-only button its release on the panel). True when the click was theirs.
bool editorButtons(POINT pnt, int* pChanged, void (*update)(int16_t isOK));
// OK (1): the committed copy takes the table's values; Cancel (0): the table
// takes the committed copy's; 2: the table keeps the records' values.
void commitParams(std::span<const int16_t> params, int16_t isOK);
// The same on a given table and its committed copy.
void commitTableParams(IvalueA* table, int16_t* committed, std::span<const int16_t> params, int16_t isOK);
// A label from the string table, never cut (buffers hold 64 bytes).
struct EditorText {
    char s[64];
};
EditorText editorText(int16_t id);
