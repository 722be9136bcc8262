// The branch, twig, phyllotaxy and conifer editors through real clicks: the
// Branch Curving level selector (kept between openings, switching writes
// nothing, edits on two levels committed or restored together), signed
// length changes, Twig Curving's own panel button, the picture choices
// written at the click, and the conifer editors, which keep to the conifer
// table.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/DialogRouting.h"
#include "app/PanelButtons.h"
#include "app/Redraw.h"
#include "dialogs/ControlCore.h"
#include "editors/BranchEditors.h"
#include "editors/ConiferEditors.h"
#include "editors/Editors.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/TwigEditors.h"
#include "../dialogs/dialog_fixture.h"

namespace {

using dialogtest::DialogFixture;

class BranchTwigEditors : public DialogFixture {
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
        AutoDraw = 0;
    }
    // A drag along a slider's bar from its left end to window x.
    void drag(const CtlRect& bar, int x) { click({bar.left + 1, bar.top + 4}, {{x, bar.top + 4}}); }
    static POINT inside(const RECT& r) { return POINT{r.left + 5, r.top + 5}; }
    static POINT inside(const CtlRect& r) { return inside(toRECT(r)); }
    // The red dot of a check box lies at its centre.
    bool dotted(const CtlRect& box) { return shown(box.left + 6, box.top + 6) == colour(12); }
    // A picture's selection frame lies 2 pixels outside it.
    bool framed(const CtlRect& pic) { return shown(pic.left - 2, pic.top + 10) == colour(12); }
    // A redraw shows the Draw button: blank it and look whether a drawing painted it.
    static void blankDrawButton() { FillRect(hORVADC, &kDrawButtonR, ORVAbrush[0]); }
    static bool redrawn()
    {
        Surface s;
        TestReadWindow(ORVAwnd, &s);
        return s.row(kDrawButtonR.top + 8)[kDrawButtonR.left + 8] != colour(0);
    }
    static void setBoth(IvalueA* table, int16_t* committed, int p, int16_t v)
    {
        table[p].ccv = v;
        committed[p] = v;
    }
};

// ---- Branch Curving ----------------------------------------------------------------------

TEST_F(BranchTwigEditors, StartUpBindsEachLevelsRecordsToItsParameters)
{
    // winding step, angle, twist, curving resolution, seed, curving, curving change, sides
    const int16_t kExpected[3][8] = {{195, 196, 197, 198, 199, 221, 222, 70},
                                     {200, 201, 202, 203, 204, 223, 224, 71},
                                     {205, 206, 207, 208, 209, 225, 226, 72}};
    for (int k = 0; k < 3; ++k) {
        const int16_t got[8] = {BBRwstepS[k].Pi, BBRwaS[k].Pi, BBRwtS[k].Pi, BBRwresS[k].Pi,
                                BBRwrsPM[k].Pi,  BBRcfS[k].Pi, BBRcfcS[k].Pi, BBRtrS[k].Pi};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], kExpected[k][i]) << "level " << k << " control " << i;
    }
    EXPECT_EQ(BBRcfDLG.ccv, 0);
}

TEST_F(BranchTwigEditors, LevelSelectorSurvivesClosingAndShowsTheCurrentTable)
{
    getDialog(16);
    ASSERT_EQ(DLGwndR.bottom, 330);
    EXPECT_TRUE(dotted(BBRcfDLG.R[0]));
    click(inside(BBRcfDLG.R[1]));
    EXPECT_EQ(BBRcfDLG.ccv, 1);
    click(inside(DLGcancel));
    ASSERT_EQ(DLGactive, 0);

    BPP[200].ccv = 70;   // B2 winding step changed elsewhere meanwhile
    getDialog(16);
    EXPECT_EQ(BBRcfDLG.ccv, 1);
    EXPECT_TRUE(dotted(BBRcfDLG.R[1]));
    EXPECT_FALSE(dotted(BBRcfDLG.R[0]));
    EXPECT_EQ(BBRwstepS[1].ccv, 70);
    EXPECT_EQ(BBRwstepS[1].cVx, 132 - 30);   // 100 x 30 / 99 rounds to 30
    EXPECT_EQ(shown(100, 87), colour(12));
    EXPECT_EQ(shown(104, 87), colour(0));
    for (int16_t id = 214; id <= 217; ++id) {   // level labels fit their 15-pixel boxes uncut
        const EditorText t = editorText(id);
        SIZE sz;
        GetTextExtentPoint32(hDLGmemDC, t.s, -1, &sz);
        EXPECT_LE(sz.cx, 15) << t.s;
    }
}

TEST_F(BranchTwigEditors, SwitchingLevelsWritesNothingAndShowsTheOtherLevel)
{
    setBoth(BPP, BPPc, 195, 100);   // B1 winding step: a full bar
    setBoth(BPP, BPPc, 200, 1);     // B2: an empty one
    AutoDraw = 1;
    getDialog(16);
    EXPECT_EQ(shown(120, 87), colour(12));
    std::array<IvalueA, 301> before;
    std::memcpy(before.data(), BPP, sizeof BPP);
    blankDrawButton();
    click(inside(BBRcfDLG.R[1]));
    EXPECT_EQ(shown(120, 87), colour(0));
    EXPECT_TRUE(dotted(BBRcfDLG.R[1]));
    EXPECT_FALSE(dotted(BBRcfDLG.R[0]));
    EXPECT_FALSE(redrawn());
    EXPECT_EQ(std::memcmp(before.data(), BPP, sizeof BPP), 0);
    click(inside(BBRcfDLG.R[1]));   // the level already shown: nothing
    EXPECT_EQ(BBRcfDLG.ccv, 1);
    EXPECT_TRUE(dotted(BBRcfDLG.R[1]));
}

TEST_F(BranchTwigEditors, EditsOnTwoLevelsAreCommittedOrRestoredTogether)
{
    for (bool ok : {false, true}) {
        setBoth(BPP, BPPc, 221, 0);
        setBoth(BPP, BPPc, 200, 100);
        BBRcfDLG.ccv = 0;
        getDialog(16);
        drag(BBRcfS[0].Rs, 82);   // B1 curving: half of 0..400
        click(inside(BBRcfDLG.R[1]));
        drag(BBRwstepS[1].Rs, 52);   // B2 winding step: 1 + 0.2 x 99
        EXPECT_EQ(BPP[221].ccv, 200);
        EXPECT_EQ(BPP[200].ccv, 21);
        click(inside(ok ? DLGok : DLGcancel));
        ASSERT_EQ(DLGactive, 0);
        EXPECT_EQ(BPP[221].ccv, ok ? 200 : 0) << ok;
        EXPECT_EQ(BPP[200].ccv, ok ? 21 : 100) << ok;
        EXPECT_EQ(BPPc[221], BPP[221].ccv) << ok;
        EXPECT_EQ(BPPc[200], BPP[200].ccv) << ok;
        EXPECT_EQ(EditorFollowUp.release, 0);   // shown released by the routing
    }
}

// ---- signed length changes ----------------------------------------------------------------

TEST_F(BranchTwigEditors, LengthChangeWithTheSignAtMinusCommitsANegativeValue)
{
    struct Case {
        ORVA1Pcc2* rec;
        int16_t param;
    };
    for (const Case c : {Case{&BBRlc1S, 241}, Case{&BBRlc2S, 242}, Case{&BBRlc3S, 243}}) {
        setBoth(BPP, BPPc, c.param, 0);
        getDialog(13);
        click(inside(c.rec->Rpm));
        EXPECT_EQ(c.rec->pm, -1);
        drag(c.rec->Rs, 72);   // magnitude 40 of 0..100
        EXPECT_EQ(BPP[c.param].ccv, -40);
        click(inside(DLGok));
        EXPECT_EQ(BPPc[c.param], -40) << c.param;
    }
}

// ---- Twig Curving and its own panel button ---------------------------------------------------

TEST_F(BranchTwigEditors, TwigCurvingCommittedShowsOnPanelButton20OfTheKind)
{
    struct Case {
        int16_t type;
        IvalueA* table;
        int16_t* committed;
        ORVA1Pc* buttons;
        ORVA1Pc* otherButtons;
        bool ok;
    };
    for (const Case c : {Case{1, BPP, BPPc, BPars, CPars, true}, Case{1, BPP, BPPc, BPars, CPars, false},
                         Case{2, CPP, CPPc, CPars, BPars, true}, Case{2, CPP, CPPc, CPars, BPars, false}}) {
        TreeType = c.type;
        setBoth(c.table, c.committed, 81, 150);
        c.buttons[20].ccv = 150;
        c.otherButtons[20].ccv = 7;
        getDialog(20);
        ASSERT_EQ(DLGwndR.bottom, 291);
        EXPECT_EQ(BTWcfS.ccv, 150);
        click(inside(BTWcfS.Rpm));
        EXPECT_EQ(c.table[81].ccv, -150);
        click(inside(c.ok ? DLGok : DLGcancel));
        const int16_t expected = c.ok ? -150 : 150;
        EXPECT_EQ(c.table[81].ccv, expected) << c.type << c.ok;
        EXPECT_EQ(c.committed[81], expected) << c.type << c.ok;
        EXPECT_EQ(c.buttons[20].ccv, expected) << c.type << c.ok;
        if (c.ok) {
            EXPECT_EQ(c.buttons[20].cVy, getSliderPos(c.buttons[20].cmn, c.buttons[20].cmx, -150));
        }
        EXPECT_EQ(c.otherButtons[20].ccv, 7);
    }
}

// ---- phyllotaxy ------------------------------------------------------------------------------

TEST_F(BranchTwigEditors, BroadleafPhyllotaxyWritesAtTheClickAndCancelRestores)
{
    AutoDraw = 1;
    getDialog(22);
    ASSERT_EQ(DLGwndR.bottom, 251);
    EXPECT_TRUE(framed(BBRph2S.PH120R));
    blankDrawButton();
    click(inside(BBRph2S.PH180R));
    EXPECT_EQ(BPP[67].ccv, 180);
    EXPECT_TRUE(redrawn());
    EXPECT_TRUE(framed(BBRph2S.PH180R));
    EXPECT_FALSE(framed(BBRph2S.PH120R));
    blankDrawButton();
    click(inside(BBRph2S.PH180R));   // the picture already chosen
    EXPECT_FALSE(redrawn());
    EXPECT_EQ(BPP[67].ccv, 180);
    click(inside(DLGcancel));
    EXPECT_EQ(BPP[67].ccv, 120);
    for (int p : {66, 68, 84})
        EXPECT_EQ(BPP[p].ccv, 120) << p;
    EXPECT_EQ(BPPc[67], 120);
}

TEST_F(BranchTwigEditors, ConiferPhyllotaxyChoosesAmongFourAndCommitsToTheConiferCopy)
{
    TreeType = 2;
    getDialog(22);
    const PhytxyR& t = BTWphS;
    EXPECT_TRUE(framed(t.PH182R));   // the conifer default
    click(inside(t.PH184R));
    EXPECT_EQ(CPP[84].ccv, 184);
    EXPECT_TRUE(framed(t.PH184R));
    EXPECT_FALSE(framed(t.PH182R));
    EXPECT_EQ(t.PH184R.left, 152);
    EXPECT_EQ(t.PH184R.top, 170);
    click(inside(DLGok));
    EXPECT_EQ(CPPc[84], 184);
    EXPECT_EQ(BPP[84].ccv, 120);
    EXPECT_EQ(BPPc[84], 120);
}

TEST_F(BranchTwigEditors, AValueNoPictureStandsForFramesNone)
{
    struct Case {
        int16_t type;
        IvalueA* table;
        int16_t value;
        int pictures;
    };
    for (const Case c : {Case{1, BPP, 182, 2}, Case{2, CPP, 150, 4}}) {
        TreeType = c.type;
        c.table[66].ccv = c.value;   // as a file may hold it
        getDialog(22);
        const CtlRect pics[4] = {BBRph1S.PH120R, BBRph1S.PH180R, BBRph1S.PH182R, BBRph1S.PH184R};
        for (int i = 0; i < c.pictures; ++i)
            EXPECT_FALSE(framed(pics[i])) << c.type << " picture " << i;
        EXPECT_TRUE(framed(BBRph2S.PH120R) || framed(BBRph2S.PH182R));   // the next row keeps its choice
        click(inside(pics[0]));
        EXPECT_EQ(c.table[66].ccv, 120);
        EXPECT_TRUE(framed(pics[0]));
        click(inside(DLGcancel));
        EXPECT_EQ(c.table[66].ccv, c.type == 1 ? BPPc[66] : CPPc[66]);
    }
}

// ---- conifer editors -------------------------------------------------------------------------

TEST_F(BranchTwigEditors, ConiferEnforceTopBoughLengthWritesAtTheClick)
{
    TreeType = 2;
    setBoth(CPP, CPPc, 38, 0);
    getDialog(5);
    ASSERT_EQ(DLGwndR.bottom, 161);
    EXPECT_EQ(CBGlleS.R.top, 90);
    click(inside(CBGlleS.R));
    EXPECT_EQ(CPP[38].ccv, 1);
    EXPECT_EQ(BPP[38].ccv, 0);
    click(inside(DLGcancel));
    EXPECT_EQ(CPP[38].ccv, 0);
}

// The conifer's own editors commit and restore the conifer table whatever
// the current kind says.
TEST_F(BranchTwigEditors, ConiferEditorsNeverTouchTheBroadleafTable)
{
    for (int16_t id : {5, 6, 10, 12, 18, 22}) {
        const EditorFns* e = editorFor(2, id);
        ASSERT_NE(e, nullptr) << id;
        ASSERT_NE(e, editorFor(1, id)) << id;
        TreeType = 1;
        for (int16_t p : e->params) {
            CPP[p].ccv = int16_t(CPPc[p] + 1);
            BPP[p].ccv = int16_t(BPPc[p] + 1);
        }
        const std::array<int16_t, 301> broadCommitted = [] {
            std::array<int16_t, 301> a;
            std::memcpy(a.data(), BPPc, sizeof BPPc);
            return a;
        }();
        e->update(1);
        for (int16_t p : e->params) {
            EXPECT_EQ(CPPc[p], CPP[p].ccv) << id << ":" << p;
            EXPECT_EQ(BPPc[p], broadCommitted[p]) << id << ":" << p;
        }
        for (int16_t p : e->params)
            CPP[p].ccv = int16_t(CPPc[p] + 1);
        e->update(0);
        for (int16_t p : e->params) {
            EXPECT_EQ(CPP[p].ccv, CPPc[p]) << id << ":" << p;
            EXPECT_EQ(BPP[p].ccv, BPPc[p] + 1) << id << ":" << p;
        }
    }
}

TEST_F(BranchTwigEditors, ConiferBoughDensityRowsAndTheBracketOfTheGroupSize)
{
    TreeType = 2;
    getDialog(10);
    ASSERT_EQ(DLGwndR.bottom, 239);
    const ORVA1Pcc1* rows[6] = {&CBGdcS, &BBGmxgS, &BBGrmxgS, &CBGlgS, &CBGgsS, &BBGpfS};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i]->Rs.top, 44 + 26 * i) << i;
    EXPECT_EQ(shown(22, 74 + 8), colour(255));   // between max. group and random offset
    EXPECT_EQ(shown(22, 48 + 8), colour(3));     // not up to density change
    drag(BBGrmxgS.Rs, 132);
    EXPECT_EQ(CPP[173].ccv, 8);
}

TEST_F(BranchTwigEditors, BranchDensityJoinsEachLevelsThreeBarsOnly)
{
    getDialog(17);
    ASSERT_EQ(DLGwndR.bottom, 317);
    EXPECT_EQ(BBRpf3S.Rs.top, 44 + 26 * 8);
    EXPECT_EQ(shown(22, 74), colour(255));    // inside the B1 group
    EXPECT_EQ(shown(22, 100 + 12), colour(3));   // between the B1 and B2 groups
    EXPECT_EQ(shown(22, 178), colour(255));   // inside the B2 group
    drag(BBRs2S.Rs, 32);
    EXPECT_EQ(BPP[60].ccv, 5);   // growth start's minimum
}

}  // namespace
