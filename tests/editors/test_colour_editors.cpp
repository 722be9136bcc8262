// The colour editors through real clicks: a component drag recolours the
// ramp and Cancel brings back exactly the ramp of the committed parameters;
// the wood editor on a conifer writes the conifer table only; Foliage Color
// commits both colour sets and keeps the shown set; the contrast choices
// toggle their mode. The palm's: the crownshaft percentage that an opening
// and OK leave alone and the pointer each ramp keeps, the mixes kept in step
// by the sync switch, the set shown shared by Stem and Leaflet Color.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/DialogRouting.h"
#include "app/Redraw.h"
#include "dialogs/ColourBoxes.h"
#include "dialogs/ControlCore.h"
#include "dialogs/PalettePointers.h"
#include "dialogs/ValueSlider.h"
#include "editors/ColourEditors.h"
#include "editors/EditorState.h"
#include "editors/Editors.h"
#include "editors/PalmColourEditors.h"
#include "machinery/PaletteState.h"
#include "../dialogs/dialog_fixture.h"

namespace {

using dialogtest::DialogFixture;

using Ramp = std::array<uint32_t, 256>;
Ramp palette()
{
    Ramp r;
    std::memcpy(r.data(), hPalette2, sizeof r);
    return r;
}
bool sameRange(const Ramp& a, const Ramp& b, int first, int last)
{
    return std::equal(a.begin() + first, a.begin() + last + 1, b.begin() + first);
}

class ColourEditors : public DialogFixture {
protected:
    void SetUp() override
    {
        startUp(DlgProc, DlgProc2);
        makeMainOffscreens();
        resetColourEditors();
        resetPalmColourEditors();
        resetEditorDispatch();
        AutoDraw = 0;
    }
    static POINT inside(const RECT& r) { return POINT{r.left + 5, r.top + 5}; }
    static POINT centre(const CtlRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Drags the end value of a box up by `up` pixels.
    void dragEndValue(const ColorCR& b, int up)
    {
        click({b.Rs.right + 3, b.c2Vy}, {{b.Rs.right + 3, b.c2Vy - up}});
    }
    static bool marked(const CtlRect& box) { return shown(centre(box).x, centre(box).y - 1) == colour(12); }
};

TEST_F(ColourEditors, CancelBringsBackTheCommittedRampAndOkKeepsTheDraggedOne)
{
    const Ramp start = palette();
    for (bool ok : {false, true}) {
        getDialog(26);
        ASSERT_EQ(DLGwndR.bottom, 356);
        const int16_t before = BPP[131].ccv;   // the black box's end value, 35
        dragEndValue(BBRckS, 8);
        EXPECT_EQ(BPP[131].ccv, before + 40);
        EXPECT_EQ(BPPc[131], before);
        const Ramp dragged = palette();
        EXPECT_FALSE(sameRange(dragged, start, 15, 94));
        EXPECT_TRUE(sameRange(dragged, start, 95, 254));   // only the wood ramp moves
        click(inside(ok ? DLGok : DLGcancel));
        if (ok) {
            EXPECT_EQ(BPPc[131], before + 40);
            EXPECT_TRUE(sameRange(palette(), dragged, 0, 255));
        } else {
            EXPECT_EQ(BPP[131].ccv, before);
            EXPECT_TRUE(sameRange(palette(), start, 0, 255));
        }
    }
    // The palette is the ramp of the committed parameters, entry for entry.
    const Ramp kept = palette();
    resetPaletteALL(1);
    EXPECT_TRUE(sameRange(palette(), kept, 15, 94));
}

// With Auto Draw on, the release of a component drag redraws the tree (in
// the new ramp); a press on no pointer does not.
TEST_F(ColourEditors, AColourDragRedrawsTheTreeAtItsRelease)
{
    const auto blankDrawButton = [] { FillRect(hORVADC, &kDrawButtonR, ORVAbrush[0]); };
    const auto redrawn = [] {
        Surface s;
        TestReadWindow(ORVAwnd, &s);
        return s.row(kDrawButtonR.top + 8)[kDrawButtonR.left + 8] != colour(0);
    };
    getDialog(26);
    AutoDraw = 1;
    blankDrawButton();
    click(centre(BBRcgS.Rs));
    EXPECT_FALSE(redrawn());
    dragEndValue(BBRcgS, 4);
    EXPECT_TRUE(redrawn());
    click(inside(DLGcancel));
}

TEST_F(ColourEditors, OnAConiferTheWoodEditorWritesTheConiferTableOnly)
{
    TreeType = 2;
    std::array<int16_t, 301> b, bc;
    for (int p = 0; p <= 300; ++p) {
        b[p] = BPP[p].ccv;
        bc[p] = BPPc[p];
    }
    getDialog(26);
    const int16_t before = CPP[131].ccv;
    dragEndValue(BBRckS, 4);
    click(inside(toRECT(BBRclcaS.R)));   // longitudinal contrast on
    click(inside(DLGok));
    EXPECT_EQ(CPPc[131], before + 20);
    EXPECT_EQ(CPPc[165], 1);
    for (int p = 0; p <= 300; ++p) {
        EXPECT_EQ(BPP[p].ccv, b[p]) << p;
        EXPECT_EQ(BPPc[p], bc[p]) << p;
    }
}

TEST_F(ColourEditors, ContrastChecksRedrawTheBracketOnThePointer)
{
    BPP[165].ccv = BPPc[165] = 0;
    BPP[166].ccv = BPPc[166] = 0;
    getDialog(26);
    const int y = BBRcpS.Rs.bottom, x = BBRcpS.Rs.left + 3;
    EXPECT_NE(shown(x, y), colour(255));
    click(inside(toRECT(BBRctcaS.R)));
    EXPECT_EQ(BPP[166].ccv, 1);
    EXPECT_EQ(shown(x, y), colour(255));
    click(inside(toRECT(BBRctcaS.R)));
    EXPECT_NE(shown(x, y), colour(255));
    click(inside(DLGcancel));
}

TEST_F(ColourEditors, FoliageCommitsBothSetsAndKeepsTheShownSet)
{
    getDialog(33);
    ASSERT_EQ(BLFcpttaS.a, 1);   // the first opening shows the second set
    EXPECT_TRUE(marked(BLFcpttaS.R[1]));
    EXPECT_FALSE(marked(BLFcpttaS.R[0]));
    const int16_t set2 = BPP[157].ccv, set1 = BPP[144].ccv;   // black end values
    dragEndValue(BLFckS[1], 4);
    click(centre(BLFcpttaS.R[1]));   // the shown set's selector does nothing
    EXPECT_EQ(BLFcpttaS.a, 1);
    click(centre(BLFcpttaS.R[0]));
    ASSERT_EQ(BLFcpttaS.a, 0);
    EXPECT_TRUE(marked(BLFcpttaS.R[0]));
    dragEndValue(BLFckS[0], 4);
    click(inside(DLGok));
    EXPECT_EQ(BPPc[157], set2 + 20);
    EXPECT_EQ(BPPc[144], set1 + 20);
    getDialog(33);
    EXPECT_EQ(BLFcpttaS.a, 0);
    click(inside(DLGcancel));
}

TEST_F(ColourEditors, ContrastChoicesToggleTheirModeIndependentlyPerSet)
{
    getDialog(33);   // set 2 shown: its choices write 171
    const CtlRect random = BLFccaS[1].R[1], directional = BLFccaS[1].R[2];
    click(centre(random));
    EXPECT_EQ(BPP[171].ccv, 1);
    click(centre(directional));
    EXPECT_EQ(BPP[171].ccv, 2);
    EXPECT_FALSE(marked(random));
    EXPECT_TRUE(marked(directional));
    click(centre(directional));
    EXPECT_EQ(BPP[171].ccv, 0);
    EXPECT_EQ(BPP[170].ccv, BPPc[170]);
    click(inside(DLGcancel));
}

TEST_F(ColourEditors, NeedleColourOpensWithD2AndTogglesItsModes)
{
    TreeType = 2;
    getDialog(31);
    ASSERT_EQ(DLGwndR.bottom, 374);
    EXPECT_EQ(CNDccaS.ccv, 3);
    EXPECT_TRUE(marked(CNDccaS.R[3]));
    EXPECT_EQ(shown(CNDcpS.Rs.left + 3, CNDcpS.Rs.bottom), colour(255));   // bracketed pointer
    click(centre(CNDccaS.R[2]));
    EXPECT_EQ(CPP[172].ccv, 2);
    EXPECT_FALSE(marked(CNDccaS.R[3]));
    click(centre(CNDccaS.R[2]));
    EXPECT_EQ(CPP[172].ccv, 0);
    click(inside(DLGcancel));
    EXPECT_EQ(CPP[172].ccv, 3);
}

// ---- palm ---------------------------------------------------------------------------

class PalmColourEditors : public ColourEditors {
protected:
    void SetUp() override
    {
        ColourEditors::SetUp();
        TreeType = 3;
    }
    // The palette entries first..last as the committed palm parameters give them.
    static bool rampIsCommitted(int first, int last)
    {
        const Ramp shownNow = palette();
        for (int p = 1; p <= 300; ++p)
            PPP[p].ccv = PPPc[p];
        resetPaletteALL(3);
        return sameRange(palette(), shownNow, first, last);
    }
};

TEST_F(PalmColourEditors, TrunkColourCancelGivesTheRampOfTheCommittedParameters)
{
    for (bool ok : {false, true}) {
        getDialog(7);
        const int16_t black = PPP[50].ccv, white = PPP[243].ccv;
        dragEndValue(PTRckS, 4);
        dragEndValue(PTRcwS, 2);
        EXPECT_EQ(PPP[50].ccv, black + 20);
        EXPECT_EQ(PPP[243].ccv, white + 10);
        click(inside(ok ? DLGok : DLGcancel));
        EXPECT_EQ(PPPc[50], ok ? black + 20 : black);
        EXPECT_EQ(PPP[243].ccv, ok ? white + 10 : white);
        EXPECT_TRUE(rampIsCommitted(15, 94));
    }
}

TEST_F(PalmColourEditors, CrownshaftOpeningAndOkKeepTheStoredPercent)
{
    ASSERT_EQ(PPP[89].ccv, 2);
    ASSERT_EQ(PPP[90].ccv, 50);
    for (int round = 0; round < 3; ++round) {
        getDialog(11);
        ASSERT_EQ(DLGwndR.bottom, 218);
        EXPECT_EQ(PCScpttaS.ccv, 2);
        EXPECT_EQ(PCScpS[0].ccv, 215);
        EXPECT_EQ(PCScpS[1].ccv, 135);
        EXPECT_EQ(PCScpS[2].ccv, 55);
        EXPECT_TRUE(marked(PCScpttaS.R[2]));
        click(inside(DLGok));
        EXPECT_EQ(PPP[90].ccv, 50);
        EXPECT_EQ(PPPc[90], 50);
    }
    // Any stored percentage survives, also those 80 indices cannot show.
    for (int16_t pc : {int16_t(0), int16_t(1), int16_t(37), int16_t(99), int16_t(100)}) {
        PPP[90].ccv = PPPc[90] = pc;
        getDialog(11);
        click(inside(DLGok));
        EXPECT_EQ(PPPc[90], pc);
    }
}

TEST_F(PalmColourEditors, EachRampKeepsItsPointerAndCancelRestoresTheChoice)
{
    getDialog(11);
    const ORVA1Pcc1& wood = PCScpS[2];
    click({wood.cVx, stripMidH(wood.Rs)}, {{wood.Rs.left + 20, stripMidH(wood.Rs)}});
    const int16_t dragged = PPP[90].ccv;
    EXPECT_EQ(dragged, indexToPercent(wood.ccv, 15));
    EXPECT_NE(dragged, 50);
    click(centre(PCScpttaS.R[0]));   // the green ramp, its pointer where it stood
    EXPECT_EQ(PPP[90].ccv, 50);
    EXPECT_EQ(PCSpis, 175);
    EXPECT_EQ(PCSpie, 254);
    EXPECT_EQ(PPP[89].ccv, 2);       // written at OK only
    EXPECT_TRUE(marked(PCScpttaS.R[0]));
    EXPECT_FALSE(marked(PCScpttaS.R[2]));
    click(centre(PCScpttaS.R[2]));
    EXPECT_EQ(PPP[90].ccv, dragged);
    click(centre(PCScpttaS.R[1]));
    click(inside(DLGcancel));
    EXPECT_EQ(PPP[89].ccv, 2);
    EXPECT_EQ(PPP[90].ccv, 50);
    EXPECT_EQ(PCSpis, 15);

    getDialog(11);
    click(centre(PCScpttaS.R[1]));
    click(inside(DLGok));
    EXPECT_EQ(PPPc[89], 1);
    EXPECT_EQ(PPPc[90], 50);
    EXPECT_EQ(PCSpis, 95);
    EXPECT_EQ(PCSpie, 174);
}

TEST_F(PalmColourEditors, TheSyncSwitchKeepsBothMixesInStep)
{
    ASSERT_EQ(PPP[179].ccv, 1);
    getDialog(20);
    const auto dragMix = [&](int to) {
        click({PSTcsS.cVx, stripMidH(PSTcsS.Rs)}, {{PSTcsS.Rs.left + to, stripMidH(PSTcsS.Rs)}});
    };
    dragMix(40);
    EXPECT_EQ(PPP[178].ccv, 40);
    EXPECT_EQ(PPP[236].ccv, 40);
    click(inside(toRECT(PSTsyncS.R)));
    EXPECT_EQ(PPP[179].ccv, 0);
    dragMix(60);
    EXPECT_EQ(PPP[178].ccv, 60);
    EXPECT_EQ(PPP[236].ccv, 40);
    click(inside(DLGcancel));
    EXPECT_EQ(PPP[178].ccv, 100);
    EXPECT_EQ(PPP[236].ccv, 100);
    EXPECT_EQ(PPP[179].ccv, 1);

    // From the leaflet side, committed with the switch on.
    getDialog(29);
    click({PLFcsS.cVx, stripMidH(PLFcsS.Rs)}, {{PLFcsS.Rs.left + 25, stripMidH(PLFcsS.Rs)}});
    click(inside(DLGok));
    EXPECT_EQ(PPPc[236], 25);
    EXPECT_EQ(PPPc[178], 25);
}

// The bracket from the sync check box to the mix: a black line at x 26 from
// y 69 to 344, whole at opening and after every switch of the shown set
// (the start values' number cells stand right of it, clear of it).
TEST_F(PalmColourEditors, TheSyncBracketStaysWholeThroughEverySetSwitch)
{
    // The line's pixels, less any row where a text or control touches it
    // from the right (only its own end strokes may).
    const auto bracketPixels = [&] {
        int n = 0;
        for (int y = 69; y <= 344; ++y) {
            const bool end = y == 69 || y == 344;
            n += shown(26, y) == colour(255) &&
                 (end || (shown(27, y) == colour(3) && shown(28, y) == colour(3)));
        }
        return n;
    };
    for (int16_t button : {20, 29}) {
        SCOPED_TRACE(button == 20 ? "Stem Color" : "Leaflet Color");
        getDialog(button);
        EXPECT_EQ(bracketPixels(), 276) << "at opening";
        for (int k : {1, 0, 1, 0}) {
            click(centre(PSTcpttaS.R[k]));
            ASSERT_EQ(PSTcpttaS.a, k);
            EXPECT_EQ(bracketPixels(), 276) << "set " << k << " shown";
        }
        click(inside(DLGcancel));
    }
}

TEST_F(PalmColourEditors, StemAndLeafletShareTheShownSetAndItsRamps)
{
    getDialog(20);
    ASSERT_EQ(PSTcpttaS.a, 0);
    click(centre(PSTcpttaS.R[1]));
    EXPECT_EQ(PSTcpttaS.a, 1);
    EXPECT_TRUE(marked(PSTcpttaS.R[1]));
    const int16_t before = PPP[173].ccv;   // the dry set's black end value
    dragEndValue(PSTckS[1], 4);
    EXPECT_EQ(PPP[173].ccv, before + 20);
    click(inside(DLGcancel));
    EXPECT_EQ(PPP[173].ccv, before);
    EXPECT_TRUE(rampIsCommitted(95, 254));

    getDialog(29);
    EXPECT_EQ(PSTcpttaS.a, 1);
    EXPECT_TRUE(marked(PSTcpttaS.R[1]));
    dragEndValue(PSTckS[1], 4);
    click(inside(DLGok));
    EXPECT_EQ(PPPc[173], before + 20);
}

}  // namespace
