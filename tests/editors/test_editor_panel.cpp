// Editors opened from the real control panel through the program's own
// window procedures: the first and second click rule, beeps on the panel
// while an editor is open, live drawing after a change, Cancel and OK with
// the panel button left selected or released, and the panel slider that
// follows a committed Bough Curving.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/DefaultSets.h"
#include "app/DialogRouting.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelButtons.h"
#include "app/PanelKinds.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "app/PanelState.h"
#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "base/AppGlobals2.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "editors/Editors.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/TwigEditors.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "support/EditorProgram.h"

namespace {

int gDrawings = 0;
void countDrawing() { ++gDrawings; }

class EditorPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        editorprogram::setUp("OrvaEditorPanelTest", countDrawing);
        resetTrunkBoughEditors();
        LoadBInterface(1);
        gDrawings = 0;
    }
    void TearDown() override { editorprogram::tearDown(); }

    static void pump() { editorprogram::pump(); }
    static void click(POINT at, std::vector<POINT> path = {}) { editorprogram::click(at, path); }
    static POINT button(int16_t id) { return POINT{BParsB[id].left + 6, BParsB[id].top + 6}; }
    static POINT editor(int x, int y) { return POINT{kEditorX + x, kEditorY + y}; }
    static POINT editorRect(const RECT& r) { return editor(r.left + 5, r.top + 5); }
    static uint32_t pagePixel(int16_t id)
    {
        return GetDCSurface(hBPLmemDC[0])->row(BParsBoff[id].top + 4)[BParsBoff[id].left + 4];
    }
    static uint32_t colour(int i) { return ResolveColor(hORVADC, PALETTEINDEX(i)); }
};

TEST_F(EditorPanel, SecondClickOpensLiveEditsAndCancelRestores)
{
    const int16_t committed = BPPc[27];
    click(button(7));   // Bough Angle: slider value and editor
    EXPECT_EQ(ActivePB[0], 7);
    EXPECT_EQ(DLGactive, 0);
    click(button(7));
    ASSERT_EQ(DLGactive, 1);
    EXPECT_EQ(BDLGactive, 7);
    ASSERT_TRUE(IsWindowVisible(DLGwnd));
    RECT w;
    GetWindowRect(DLGwnd, &w);
    POINT origin = {0, 0};
    ClientToScreen(ORVAwnd, &origin);
    EXPECT_EQ(w.left - origin.x, kEditorX);
    EXPECT_EQ(w.top - origin.y, kEditorY);

    const int beeps = TestBeepCount();
    ASSERT_GT(BParsB[11].top, kEditorY + DLGwndR.bottom);
    click(button(11));   // the panel below the editor refuses while it is open
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(ActivePB[0], 7);

    click(editor(60, 48), {editor(100, 48)});
    EXPECT_NE(BPP[27].ccv, committed);
    EXPECT_EQ(gDrawings, 1);
    EXPECT_EQ(BPPc[27], committed);

    click(editorRect(DLGcancel));
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(DLGwnd, nullptr);
    EXPECT_EQ(BPP[27].ccv, committed);
    EXPECT_EQ(gDrawings, 1);   // closing does not draw
    EXPECT_EQ(ActivePB[0], 7);
    EXPECT_EQ(pagePixel(7), colour(13));   // still shown pressed
}

TEST_F(EditorPanel, AnEditorOnlyButtonOpensAtOnceAndIsReleasedByOk)
{
    click(button(6));   // Length Change
    ASSERT_EQ(DLGactive, 1);
    click(editor(60, 48), {editor(40, 48)});
    const int16_t upper = BPP[39].ccv;
    click(editorRect(DLGok));
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(BPPc[39], upper);
    EXPECT_EQ(ActivePB[0], -1);
    EXPECT_EQ(pagePixel(6), colour(5));   // drawn released
}

TEST_F(EditorPanel, CommittedCurvingMovesThePanelSlider)
{
    click(button(9));
    click(button(9));
    ASSERT_EQ(DLGactive, 1);
    click(editor(BBGcfS.Rs.left + 2, BBGcfS.Rs.top + 4), {editor(BBGcfS.Rs.left + 50, BBGcfS.Rs.top + 4)});
    const int16_t curving = BPP[30].ccv;
    ASSERT_NE(curving, 0);
    click(editorRect(DLGok));
    EXPECT_EQ(BPars[9].ccv, curving);
    EXPECT_EQ(BPPc[30], curving);
    EXPECT_EQ(BPars[9].cVy, getSliderPos(BPars[9].cmn, BPars[9].cmx, curving));
}

// The page of the kind's panel that holds button id.
int16_t pageOfButton(const PanelKind& k, int16_t id)
{
    for (int16_t p = 0; p < k.pages; ++p)
        if (id >= k.pageSpec[p].first && id <= k.pageSpec[p].last)
            return p;
    return -1;
}

// Every branch, twig and phyllotaxy button, and the conifer's own bough
// buttons, opens its editor from its page (at once for an editor-only
// button, at the second click otherwise); a change draws the tree, Cancel
// restores the table without drawing.
TEST_F(EditorPanel, BranchTwigAndConiferButtonsOpenPreviewAndCancel)
{
    initIFGlobals();
    struct Live {
        int16_t id;
        POINT from, to;   // a drag in the editor that changes a value
    };
    const Live kLive[] = {
        {5, {60, 48}, {100, 48}},   {6, {60, 48}, {100, 48}},   {10, {60, 48}, {100, 48}},
        {12, {60, 48}, {100, 48}},  {13, {60, 48}, {100, 48}},  {14, {60, 48}, {100, 48}},
        {15, {60, 48}, {100, 48}},  {16, {60, 87}, {100, 87}},  {17, {60, 48}, {100, 48}},
        {18, {60, 48}, {100, 48}},  {19, {40, 48}, {100, 48}},  {20, {60, 48}, {100, 48}},
        {21, {60, 48}, {100, 48}},  {22, {80, 50}, {80, 50}},
    };
    for (int16_t kind : {1, 2}) {
        if (kind == 2)
            doConifers();
        const PanelKind* k = panelKind(kind);
        IvalueA* table = kind == 2 ? CPP : BPP;
        for (const Live& l : kLive) {
            if (kind == 1 && (l.id == 5 || l.id == 6 || l.id == 10))
                continue;   // the broadleaf bough editors have their own tests
            SCOPED_TRACE(testing::Message() << "kind " << kind << " button " << l.id);
            const int16_t page = pageOfButton(*k, l.id);
            ASSERT_GE(page, 0);
            *k->page = page;
            k->activeP[page] = 0;
            std::array<IvalueA, 301> before;
            std::memcpy(before.data(), table, sizeof before);
            const POINT at = {k->parsB[l.id].left + 6, k->parsB[l.id].top + 6};
            click(at);
            if (k->pars[l.id].hasSD == 2)
                click(at);
            ASSERT_EQ(DLGactive, 1);
            EXPECT_EQ(BDLGactive, l.id);
            gDrawings = 0;
            click(editor(l.from.x, l.from.y), {editor(l.to.x, l.to.y)});
            EXPECT_EQ(gDrawings, 1);
            EXPECT_NE(std::memcmp(before.data(), table, sizeof before), 0);
            click(editorRect(DLGcancel));
            EXPECT_EQ(DLGactive, 0);
            EXPECT_EQ(gDrawings, 1);
            EXPECT_EQ(std::memcmp(before.data(), table, sizeof before), 0);
        }
    }
}

TEST_F(EditorPanel, MinusTwigCurvingCommittedShowsOnButton20)
{
    BPP[81].ccv = BPPc[81] = 150;
    BPars[20].ccv = 150;
    click(POINT{470, 400});   // the Branch page
    ASSERT_EQ(ActiveLevel1B, 1);
    click(button(20));
    click(button(20));
    ASSERT_EQ(BDLGactive, 20);
    click(editorRect(toRECT(BTWcfS.Rpm)));
    click(editorRect(DLGok));
    EXPECT_EQ(BPPc[81], -150);
    EXPECT_EQ(BPars[20].ccv, -150);
    EXPECT_EQ(BPars[20].cVy, getSliderPos(BPars[20].cmn, BPars[20].cmx, -150));
    EXPECT_EQ(ActivePB[1], 20);
}

}  // namespace
