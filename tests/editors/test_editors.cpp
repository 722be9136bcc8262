// The editor dispatch and life cycle: the tables agree with the panel's
// editor flags and show every title in full; one suite over every built
// editor row edits through real clicks and checks OK and Cancel against the
// committed copies on the editor's own parameter list; the routing clears
// the envelope, redraws after a change, sends clicks to the window hit and
// keeps the saving-error prompt modal; menus grey while an editor is open.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/DrawingServices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/ValueSlider.h"
#include "app/DialogRouting.h"
#include "app/Redraw.h"
#include "editors/Editors.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "editors/BranchEditors.h"
#include "editors/ConiferEditors.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/TwigEditors.h"
#include "../dialogs/dialog_fixture.h"

// ---- a recorder in place of the DXF dialog
static std::vector<POINT> gDXFClicks;
void doDXFdialog(POINT pnt) { gDXFClicks.push_back(pnt); }

namespace {

using dialogtest::DialogFixture;

// Every table and committed copy of the three kinds.
struct Tables {
    std::array<IvalueA, 301> b, c, p;
    std::array<int16_t, 301> bc, cc, pc;
    static Tables now()
    {
        Tables t;
        std::memcpy(t.b.data(), BPP, sizeof BPP);
        std::memcpy(t.c.data(), CPP, sizeof CPP);
        std::memcpy(t.p.data(), PPP, sizeof PPP);
        std::memcpy(t.bc.data(), BPPc, sizeof BPPc);
        std::memcpy(t.cc.data(), CPPc, sizeof CPPc);
        std::memcpy(t.pc.data(), PPPc, sizeof PPPc);
        return t;
    }
    const std::array<IvalueA, 301>& table(int16_t type) const { return type == 2 ? c : type == 3 ? p : b; }
    const std::array<int16_t, 301>& committed(int16_t type) const { return type == 2 ? cc : type == 3 ? pc : bc; }
};

bool sameValue(const IvalueA& a, const IvalueA& b) { return a.ccv == b.ccv && a.cmn == b.cmn && a.cmx == b.cmx; }

class Editors : public DialogFixture {
protected:
    void SetUp() override
    {
        startUp(DlgProc, DlgProc2);
        makeMainOffscreens();
        resetTrunkBoughEditors();
        resetBranchEditors();
        resetTwigEditors();
        resetConiferEditors();
        initIFGlobals();
        resetEditorDispatch();
        gDXFClicks.clear();
    }
    void clickIn(HWND w, POINT at)
    {
        PostMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PostMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        pump();
    }
    static POINT inside(const RECT& r) { return POINT{r.left + 5, r.top + 5}; }
    // A redraw shows the Draw button (released again at its end): the test
    // blanks the button and looks whether a drawing painted it since.
    static void blankDrawButton()
    {
        FillRect(hORVADC, &kDrawButtonR, ORVAbrush[0]);
    }
    static bool redrawn()
    {
        Surface s;
        TestReadWindow(ORVAwnd, &s);
        return s.row(kDrawButtonR.top + 8)[kDrawButtonR.left + 8] != colour(0);
    }
};

// ---- the tables as data ---------------------------------------------------------------

TEST_F(Editors, TableFlagsMatchThePanelAndEveryEditorButtonHasARow)
{
    const ORVA1Pc* buttons[4] = {nullptr, BPars, CPars, PPars};
    for (int16_t type = 1; type <= 3; ++type) {
        for (const EditorRow& r : editorRows(type))
            EXPECT_EQ(r.flag, buttons[type][r.id].hasSD) << "kind " << type << " id " << r.id;
        for (int16_t id = 1; id < 40; ++id)
            if (buttons[type][id].hasSD != 0) {
                EXPECT_NE(editorRow(type, id), nullptr) << "kind " << type << " id " << id;
            }
    }
}

TEST_F(Editors, EveryTitleShowsInFullInTheTitleBand)
{
    openSlot(216, 109);
    size_t longest = 0;
    for (int16_t type = 1; type <= 3; ++type) {
        for (const EditorRow& r : editorRows(type)) {
            const EditorText t = editorText(r.titleId);
            ASSERT_GT(std::strlen(t.s), 3u) << r.titleId;
            longest = std::max(longest, std::strlen(t.s));
            SIZE s;
            GetTextExtentPoint32(hDLGmemDC, t.s, -1, &s);
            EXPECT_LE(s.cx, (216 - 5) - 10) << t.s;   // from l + 10 to the band's end
        }
    }
    EXPECT_EQ(longest, 33u);
}

// "adjust top bough angle" is wider than its 100-pixel bar and "boughs" than
// its 32-pixel units box: both run on instead of being cut.
TEST_F(Editors, LongLabelsAndUnitsRunOnUncut)
{
    const auto inkIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (shown(x, y) == colour(255))
                    return true;
        return false;
    };
    getDialog(7);
    EXPECT_TRUE(inkIn(133, 146, 31, 43));
    click(inside(DLGcancel));
    getDialog(10);
    EXPECT_TRUE(inkIn(206, 212, 42, 56));
    click(inside(DLGcancel));
}

TEST_F(Editors, AnEditorNotBuiltYetDoesNotOpen)
{
    getDialog(3);   // Bottom Height: a button without editor
    EXPECT_EQ(DLGactive, 0);
    for (const EditorRow& r : editorRows(1)) {
        if (r.fns != nullptr)
            continue;
        getDialog(r.id);
        EXPECT_EQ(DLGactive, 0) << r.id;
    }
    EXPECT_EQ(DLGwnd, nullptr);
}

// ---- one suite over every built editor row ---------------------------------------------

struct RowCase {
    int16_t type, id;
    bool ok;
    int16_t texture;   // the palm trunk texture a row with variants opens with, -1 for others
};

std::vector<RowCase> builtRows()
{
    std::vector<RowCase> v;
    const int16_t texture = PPP[56].ccv;
    for (int16_t type = 1; type <= 3; ++type)
        for (const EditorRow& r : editorRows(type)) {
            const bool variants = r.pick != nullptr;
            for (int16_t t = variants ? 0 : -1; t <= (variants ? 2 : -1); ++t) {
                if (variants)
                    PPP[56].ccv = t;
                if (editorFor(type, r.id) != nullptr)
                    for (bool ok : {true, false})
                        v.push_back({type, r.id, ok, t});
            }
        }
    PPP[56].ccv = texture;
    return v;
}

class EveryEditor : public Editors, public ::testing::WithParamInterface<RowCase> {};

TEST_P(EveryEditor, OkCommitsItsListAndCancelRestoresTheCopy)
{
    const RowCase c = GetParam();
    TreeType = c.type;
    if (c.texture >= 0)
        PPP[56].ccv = PPPc[56] = c.texture;
    const EditorFns* e = editorFor(c.type, c.id);
    const Tables before = Tables::now();
    getDialog(c.id);
    ASSERT_EQ(DLGactive, 1);
    ASSERT_EQ(BDLGactive, c.id);
    ASSERT_TRUE(IsWindowVisible(DLGwnd));
    const RECT w = DLGwndR;
    AutoDraw = 0;   // no tree while sweeping

    const auto inList = [&](int p) {
        for (int16_t q : e->params)
            if (q == p)
                return true;
        return false;
    };
    // Edits: a sweep of short drags over the whole editor above its buttons
    // (a value may come back to where it was: a change at any time counts).
    int changedInList = 0;
    for (int y = 24; y < w.bottom - 32; y += 3) {
        for (int x : {36, 90, 104, 122, 128, 140}) {
            click({x, y}, {{x - 17, y}});
            for (int16_t p : e->params)
                changedInList += kindTable()[p].ccv != before.table(c.type)[p].ccv;
        }
    }
    ASSERT_EQ(DLGactive, 1);
    const Tables edited = Tables::now();
    for (int p = 1; p <= 300; ++p)
        if (!inList(p)) {
            ASSERT_TRUE(sameValue(edited.table(c.type)[p], before.table(c.type)[p])) << "param " << p;
        }
    EXPECT_GT(changedInList, 0) << "the sweep changed nothing";

    click(inside(c.ok ? DLGok : DLGcancel));
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(DLGwnd, nullptr);
    const Tables after = Tables::now();
    for (int16_t type = 1; type <= 3; ++type) {
        for (int p = 1; p <= 300; ++p) {
            const bool mine = type == c.type && inList(p);
            if (c.ok && mine) {
                EXPECT_EQ(after.committed(type)[p], after.table(type)[p].ccv) << "param " << p;
                EXPECT_TRUE(sameValue(after.table(type)[p], edited.table(type)[p])) << "param " << p;
            } else {
                EXPECT_TRUE(sameValue(after.table(type)[p], before.table(type)[p])) << type << ":" << p;
                EXPECT_EQ(after.committed(type)[p], before.committed(type)[p]) << type << ":" << p;
            }
        }
    }
}

// A row's name: its kind, its button, its texture where it has variants, its end.
std::string rowText(const RowCase& c)
{
    static const char* const kKinds[4] = {"", "Broadleaf", "Conifer", "Palm"};
    return std::string(kKinds[c.type]) + "Button" + std::to_string(c.id) +
           (c.texture >= 0 ? "Texture" + std::to_string(c.texture) : "") + (c.ok ? "Ok" : "Cancel");
}

std::string rowName(const ::testing::TestParamInfo<RowCase>& i) { return rowText(i.param); }

void PrintTo(const RowCase& c, std::ostream* os) { *os << rowText(c); }

INSTANTIATE_TEST_SUITE_P(DispatchRows, EveryEditor, ::testing::ValuesIn(builtRows()), rowName);

// ---- routing and life cycle ----------------------------------------------------------------

TEST_F(Editors, AnEmptyClickStalesTheEnvelopeOnly)
{
    getDialog(7);
    EnvelopeOK = CountOK = 1;
    blankDrawButton();
    click({180, 60});
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(CountOK, 1);
    EXPECT_FALSE(redrawn());
}

TEST_F(Editors, AChangeRedrawsWithTheAutoDrawSettingAndClosingNever)
{
    getDialog(7);   // Bough Angle: one slider in row 0
    AutoDraw = 0;
    CountOK = 1;
    blankDrawButton();
    click({60, 48}, {{90, 48}});
    EXPECT_EQ(CountOK, 0);
    EXPECT_FALSE(redrawn());
    AutoDraw = 1;
    click({90, 48}, {{100, 48}});
    EXPECT_TRUE(redrawn());
    blankDrawButton();
    click(inside(DLGcancel));
    EXPECT_FALSE(redrawn());
    EXPECT_EQ(BPP[27].ccv, BPPc[27]);
}

// An open editor greys the other two kinds, the file commands that would
// replace or write its tentative values, and About; the kind's own item,
// Save Image, Quit and Copy stay usable. Each kind opens one of its own
// editors.
TEST_F(Editors, MenusGreyWhileAnEditorIsOpen)
{
    struct Case {
        const char* kind;
        int16_t type, id;
        UINT own, others[2];
    };
    const Case cases[] = {
        {"broadleaf", 1, 2, 301, {302, 303}},    // Trunk Height
        {"conifer", 2, 27, 302, {301, 303}},     // Needle Length
        {"palm", 3, 15, 303, {301, 302}},        // Stem Angle
    };
    const auto greyed = [](UINT id) { return (GetMenuState(ORVAmenu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TreeType = c.type;
        getDialog(c.id);
        ASSERT_EQ(DLGactive, 1);
        for (UINT id : {c.others[0], c.others[1], 101u, 102u, 104u, 105u, 501u})
            EXPECT_TRUE(greyed(id)) << "item " << id << " usable while an editor is open";
        for (UINT id : {c.own, 103u, 107u, 201u})
            EXPECT_FALSE(greyed(id)) << "item " << id << " greyed while an editor is open";
        EXPECT_FALSE(TestMenuCommand(ORVAwnd, 501));
        click(inside(DLGok));
        ASSERT_EQ(DLGactive, 0);
        for (UINT id : {301u, 302u, 303u, 101u, 102u, 104u, 105u, 501u})
            EXPECT_FALSE(greyed(id)) << "item " << id << " still greyed after OK";
    }
}

TEST_F(Editors, ThePromptIsModalAndClicksGoToTheWindowHit)
{
    getDialog(7);
    getPrompt(200, 150, 112);
    ASSERT_EQ(SaveMsgActive, 1);
    ASSERT_NE(DLGwnd2, nullptr);
    const int beeps = TestBeepCount();
    const int16_t before = BPP[27].ccv;
    click({60, 48}, {{120, 48}});          // on the editor's slider
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(BPP[27].ccv, before);
    clickIn(DLGwnd2, inside(promptOkRect()));   // the prompt's own OK closes it
    EXPECT_EQ(SaveMsgActive, 0);
    click({60, 48}, {{120, 48}});          // and the editor works again
    EXPECT_NE(BPP[27].ccv, before);
    DXFDLGactive = 1;                      // the DXF dialog takes every dialog click
    click({60, 48}, {{90, 48}});
    EXPECT_EQ(gDXFClicks.size(), 1u);
    DXFDLGactive = 0;
}

TEST_F(Editors, BoughCurvingSignToggleAndPanelButtonOnOk)
{
    BPP[30].ccv = BPPc[30] = -150;
    getDialog(9);
    EXPECT_EQ(BBGcfS.ccv, 150);
    EXPECT_EQ(BBGcfS.pm, -1);
    blankDrawButton();
    click(inside(toRECT(BBGcfS.Rpm)));
    EXPECT_EQ(BPP[30].ccv, 150);
    EXPECT_TRUE(redrawn());
    click(inside(DLGcancel));
    EXPECT_EQ(BPP[30].ccv, -150);
    EXPECT_EQ(BPars[9].ccv, 0);

    getDialog(9);
    click(inside(toRECT(BBGcfS.Rpm)));
    click(inside(DLGok));
    EXPECT_EQ(BPPc[30], 150);
    EXPECT_EQ(BPars[9].ccv, 150);
}

TEST_F(Editors, ClosingAnEditorOnlyButtonLeavesThePageWithoutSelection)
{
    ActivePB[0] = 6;
    getDialog(6);   // Length Change, flag 1
    click(inside(DLGok));
    EXPECT_EQ(ActivePB[0], -1);
    ActivePB[0] = 7;
    getDialog(7);   // flag 2: stays selected
    click(inside(DLGcancel));
    EXPECT_EQ(ActivePB[0], 7);
}

TEST_F(Editors, TrunkHeightEditorPixels)
{
    getDialog(2);
    EXPECT_EQ(DLGwndR.bottom, 239);
    EXPECT_EQ(shown(10, 10), colour(10));               // title band
    EXPECT_EQ(shown(32, 44), colour(2));                // first bar's frame
    EXPECT_EQ(shown(22, 74), colour(255));              // bracket from the winding angle
    EXPECT_EQ(shown(22, 64), colour(3));                // not from the winding step
    EXPECT_EQ(BTRwrsPM.Rdec.left, 101);
    EXPECT_EQ(BTRwrsPM.Rdec.top, 44 + 78 - 6);
    EXPECT_EQ(DLGok.left, 78);
    EXPECT_EQ(DLGcancel.left, 146);
}

}  // namespace
