// The colour controls on an editor window of their own: the component box's
// pixel mappings (5 % value steps, index pointer spacing, the index text as a
// percentage), the hit triangles and the rule for two index pointers closer
// than 14 pixels, a drag that recolours the ramp while the table waits for the
// release, the palette pointer's bracket, the colour spread's shares, and the
// crownshaft's percentage that survives opening and OK.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dialogs/ColourBoxes.h"
#include "dialogs/PalettePointers.h"
#include "dialogs/ValueSlider.h"
#include "machinery/PaletteState.h"
#include "dialog_fixture.h"

namespace {

using dialogtest::DialogFixture;

class Colour : public DialogFixture {
protected:
    void SetUp() override
    {
        startUp(dialogtest::slotProc, dialogtest::slotProc);
        openSlot(216, 356);
    }
    // The wood ramp's red box of the broadleaf table (parameters 122..125).
    static ColorCR redBox(int top = 82)
    {
        ColorCR b{};
        b.Rs = CtlRect{58, top, 158, top + 20};
        return b;
    }
    static std::array<uint32_t, 80> wood()
    {
        std::array<uint32_t, 80> a;
        std::memcpy(a.data(), hPalette2 + 15, sizeof a);
        return a;
    }
    static std::array<int16_t, 301> table()
    {
        std::array<int16_t, 301> a;
        for (int i = 0; i < 301; ++i)
            a[i] = BPP[i].ccv;
        return a;
    }
};

// ---- mappings ----------------------------------------------------------------------

TEST_F(Colour, ValuePointersMoveInStepsOfFive)
{
    const CtlRect box{58, 82, 158, 102};
    struct Case {
        int16_t v;
        int16_t y;
    };
    for (Case c : {Case{0, 102}, Case{5, 101}, Case{50, 92}, Case{95, 83}, Case{100, 82}})
        EXPECT_EQ(ccValueY(box, c.v, 0, 100), c.y) << c.v;
    for (int y = 82; y <= 102; ++y) {
        const int16_t v = ccValueAtY(box, y, 0, 100);
        EXPECT_EQ(v % 5, 0) << y;
        EXPECT_EQ(ccValueY(box, v, 0, 100), y);
    }
}

TEST_F(Colour, IndexPointersSpreadEightyIndicesOverAHundredPixels)
{
    const CtlRect box{58, 82, 158, 102};
    struct Case {
        int16_t i, x, percent;
    };
    // 100 / 79 = 1.27 pixels per index; the text shows the share of the ramp.
    for (Case c : {Case{15, 58, 0}, Case{16, 59, 1}, Case{17, 61, 3}, Case{55, 109, 51}, Case{93, 157, 99},
                   Case{94, 158, 100}}) {
        EXPECT_EQ(ccIndexX(box, c.i, 15, 94), c.x) << c.i;
        EXPECT_EQ(ccIndexPercent(c.i, 15, 94), c.percent) << c.i;
    }
    // Every index has a pixel of its own and comes back from it.
    int16_t last = -1;
    for (int16_t i = 15; i <= 94; ++i) {
        const int16_t x = ccIndexX(box, i, 15, 94);
        EXPECT_GT(x, last);
        EXPECT_EQ(ccIndexAtX(box, x, 15, 94), i);
        last = x;
    }
    EXPECT_EQ(ccIndexAtX(box, 158, 175, 254), 254);
}

TEST_F(Colour, TwoIndexPointersShareHitPixelsOnlyWhenCloserThanFourteen)
{
    const auto shared = [](int d) {
        for (int y = 100; y < 120; ++y)
            for (int x = 40; x < 90; ++x)
                if (inCCtriangle(60, 102, 0, {x, y}) && inCCtriangle(60 + d, 102, 0, {x, y}))
                    return true;
        return false;
    };
    for (int d = 0; d <= 12; ++d)
        EXPECT_TRUE(shared(d)) << d;
    for (int d = 14; d <= 20; ++d)
        EXPECT_FALSE(shared(d)) << d;
    // Value triangles point sideways from outside the box.
    EXPECT_TRUE(inCCtriangle(58, 92, -1, {53, 92}));
    EXPECT_FALSE(inCCtriangle(58, 92, -1, {60, 92}));
    EXPECT_TRUE(inCCtriangle(158, 92, 1, {163, 94}));
}

// ---- drawing ------------------------------------------------------------------------

TEST_F(Colour, BoxFillsUnderItsLineAndShowsIndicesAsPercent)
{
    // Start value 100, end value 0 over the whole ramp: a falling triangle.
    BPP[122].ccv = 100;
    BPP[123].ccv = 0;
    ColorCR b = redBox();
    initCColorS(hDLGmemDC, &b, 122, 123, 124, 125, 12, 0, 1);
    EXPECT_EQ(b.c1Vy, 82);
    EXPECT_EQ(b.c2Vy, 102);
    EXPECT_EQ(mem(59, 83), colour(12));     // top-left corner filled
    EXPECT_EQ(mem(150, 90), colour(0));     // above the line: background
    EXPECT_EQ(mem(150, 100), colour(12));   // under it
    EXPECT_EQ(mem(57, 90), colour(2));      // frame
    EXPECT_EQ(mem(108, 79), colour(12));    // colour tab above the box

    // Start and end index together: nothing filled.
    BPP[125].ccv = BPP[124].ccv;
    ColorCR flat = redBox(118);
    initCColorS(hDLGmemDC, &flat, 122, 123, 124, 125, 12, 0, 1);
    for (int x = 58; x <= 158; x += 10)
        EXPECT_EQ(mem(x, 128), colour(0)) << x;
}

TEST_F(Colour, PointerBracketFollowsAnyContrastAndStopsAtTheKnob)
{
    BPP[134].ccv = 55;
    ORVA1Pcc1 p{};
    p.Rs = CtlRect{58, 38, 158, 58};
    for (int16_t mode : {0, 1, 2, 3}) {
        initPalette2(hDLGmemDC, &p, 134, mode, mode);
        const bool on = mode > 0;
        EXPECT_EQ(mem(70, 58) == colour(255), on) << mode;   // black along the bottom up to the knob
        EXPECT_EQ(mem(70, 38) == colour(0), on) << mode;     // white along the top
        EXPECT_NE(mem(140, 58), colour(255)) << mode;        // nothing right of the knob
    }
    EXPECT_EQ(p.cVx, 58 + 51);
    EXPECT_EQ(mem(45, 45), hPalette2[55]);                   // the swatch
}

TEST_F(Colour, SpreadShowsBothSharesAndSplitsTheStripAtTheKnob)
{
    BPP[161].ccv = 75;
    ORVA1Pcc12 s{};
    s.Rs = CtlRect{58, 60, 158, 77};
    initColorSpread(hDLGmemDC, &s, 161, 175, 254, 95, 174);
    EXPECT_EQ(s.cVx, 133);
    EXPECT_EQ(mem(60, 62), hPalette2[175 + 2]);   // first set left of the knob
    EXPECT_EQ(mem(150, 62), hPalette2[95 + 54]);  // second set right of it
    BPP[161].ccv = 0;
    initColorSpread(hDLGmemDC, &s, 161, 175, 254, 95, 174);
    EXPECT_EQ(s.cVx, 58);
    EXPECT_EQ(mem(60, 62), hPalette2[95 + 2]);
}

// ---- drags --------------------------------------------------------------------------

TEST_F(Colour, ADragRecoloursTheRampLiveAndWritesOneParameterAtTheRelease)
{
    const int16_t f[5] = {122, 126, 251, 130, 255};
    ColorCR r{}, g{}, bl{}, k{}, w{};
    const RampBoxes boxes = {{&r, &g, &bl, &k, &w}};
    bindRampBoxes(boxes, f);
    initRampBoxes(hDLGmemDC, boxes, 82, 1);
    ORVA1Pcc1 cp{};
    cp.Rs = CtlRect{58, 38, 158, 58};
    initPalette2(hDLGmemDC, &cp, 134, 0, 0);
    const auto rampBefore = wood();
    const auto tableBefore = table();

    // The green box's end value, from 80 down by 30 percent.
    ComponentDrag d;
    const RampLink link{{&r, &bl, &k, &w}, 15, 94, 0, 0, &cp, nullptr};
    ASSERT_TRUE(d.begin(hDLGmemDC, &g, 1, 0, link, POINT{g.Rs.right + 3, g.c2Vy}));
    d.move({163, g.c2Vy + 6}, true);
    EXPECT_NE(wood(), rampBefore);
    EXPECT_EQ(table(), tableBefore);
    EXPECT_EQ(mem(45, 45), hPalette2[cp.ccv]);    // the swatch follows the ramp
    d.move({163, 300}, false);                    // beyond the box: stops at 0
    EXPECT_EQ(g.c2cv, 0);
    EXPECT_EQ(table(), tableBefore);
    d.move({163, g.Rs.bottom - 6}, false);
    int changed = 0;
    d.finish(&changed);
    EXPECT_EQ(changed, 1);
    const auto after = table();
    for (int p = 1; p <= 300; ++p) {
        if (p != 127) {
            EXPECT_EQ(after[p], tableBefore[p]) << p;
        }
    }
    EXPECT_EQ(BPP[127].ccv, 30);
}

TEST_F(Colour, ClosePointersSplitByTheFirstMoveAndNeverCross)
{
    BPP[124].ccv = 50;
    BPP[125].ccv = 56;   // 8 pixels apart
    ColorCR b = redBox();
    initCColorS(hDLGmemDC, &b, 122, 123, 124, 125, 12, 0, 1);
    ASSERT_EQ(b.ceVx - b.csVx, 8);
    const ColorCR none{};   // components with no range add nothing
    const RampLink link{{&none, &none, &none, &none}, 15, 94, 0, 0, nullptr, nullptr};
    const POINT between{b.csVx + 4, b.Rs.bottom + 7};
    ComponentDrag d;
    // Right first: the end index goes.
    ASSERT_TRUE(d.begin(hDLGmemDC, &b, 12, 0, link, between));
    d.move({between.x + 20, between.y}, true);
    EXPECT_EQ(d.which, ComponentDrag::EndIndex);
    int changed = 0;
    d.finish(&changed);
    EXPECT_EQ(BPP[124].ccv, 50);
    EXPECT_GT(BPP[125].ccv, 56);

    // Left first: the start index goes, down to the left edge, never past the end.
    BPP[125].ccv = 56;
    initCColorS(hDLGmemDC, &b, 122, 123, 124, 125, 12, 0, 1);
    ComponentDrag e;
    ASSERT_TRUE(e.begin(hDLGmemDC, &b, 12, 0, link, between));
    e.move({0, between.y}, true);
    EXPECT_EQ(b.csVx, 58);
    e.move({300, between.y}, false);
    EXPECT_EQ(b.csVx, b.ceVx);
    e.finish(&changed);
    EXPECT_EQ(BPP[124].ccv, 56);
    EXPECT_EQ(BPP[125].ccv, 56);
}

TEST_F(Colour, APressOnNoPointerOrWithoutMovementChangesNothing)
{
    ColorCR b = redBox();
    initCColorS(hDLGmemDC, &b, 122, 123, 124, 125, 12, 0, 1);
    const auto before = table();
    ComponentDrag d;
    EXPECT_FALSE(d.begin(hDLGmemDC, &b, 12, 0, RampLink{}, POINT{108, 92}));   // inside the box
    ASSERT_TRUE(d.begin(hDLGmemDC, &b, 12, 0, RampLink{}, POINT{b.Rs.left - 3, b.c1Vy}));
    d.move({b.Rs.left - 3, b.c1Vy}, true);
    int changed = 0;
    d.finish(&changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(table(), before);
}

TEST_F(Colour, PointerDragJumpsToThePressAndWritesAtTheRelease)
{
    BPP[134].ccv = 55;
    ORVA1Pcc1 p{};
    p.Rs = CtlRect{58, 38, 158, 58};
    initPalette2(hDLGmemDC, &p, 134, 0, 0);
    ASSERT_TRUE(onKnob(p.cVx, p.Rs, {p.cVx + 6, 48}));
    ASSERT_FALSE(onKnob(p.cVx, p.Rs, {p.cVx + 7, 48}));
    press({p.cVx + 6, 48});
    release({p.cVx + 6, 48});
    int changed = 0;
    handlePColor(DLGwnd, hDLGmemDC, {p.cVx + 6, 48}, &p, 0, 0, &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(BPP[134].ccv, stripValueAt(p.Rs, 115, 15, 94));
    EXPECT_EQ(p.cVx, 115);
}

// ---- the crownshaft's percentage -----------------------------------------------------

TEST_F(Colour, CrownshaftPercentSurvivesOpeningAndOk)
{
    EXPECT_EQ(percentToIndex(50, 15), 55);
    EXPECT_EQ(percentToIndex(50, 175), 215);
    EXPECT_EQ(indexToPercent(55, 15), 51);   // the index's own share of the ramp
    for (int16_t first : {int16_t(15), int16_t(95), int16_t(175)}) {
        for (int16_t pc = 0; pc <= 100; ++pc)
            EXPECT_EQ(pointerPercent(percentToIndex(pc, first), first, pc), pc) << pc;
        for (int16_t i = first; i <= first + 79; ++i)
            EXPECT_EQ(percentToIndex(indexToPercent(i, first), first), i) << i;
    }
    // A pointer moved elsewhere takes its new index's share.
    EXPECT_EQ(pointerPercent(56, 15, 50), indexToPercent(56, 15));
}

}  // namespace
