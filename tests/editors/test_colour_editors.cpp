// The colour editors through real clicks: a component drag recolours the
// ramp and Cancel brings back exactly the ramp of the committed parameters;
// the wood editor on a conifer writes the conifer table only; Foliage Color
// commits both colour sets and keeps the shown set; the contrast choices
// toggle their mode.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/DialogRouting.h"
#include "dialogs/ColourBoxes.h"
#include "dialogs/ControlCore.h"
#include "dialogs/ValueSlider.h"
#include "editors/ColourEditors.h"
#include "editors/EditorState.h"
#include "editors/Editors.h"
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
        resetEditorDispatch();
        AutoDraw = 0;
    }
    void click(POINT at, std::vector<POINT> path = {})
    {
        const POINT m = onMain(at);
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, m.x, m.y);
        moves(path);
        release(path.empty() ? at : path.back());
        pump();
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

}  // namespace
