// Palette: fixed interface colours, ramp computation, live recomputation,
// resets by kind and the ramp strip.
#include <gtest/gtest.h>
#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "app/DefaultSets.h"
#include "machinery/Palette.h"
#include "machinery/PaletteState.h"

namespace {

// Each fixture test starts from freshly initialised tables and colours, changes the palette
// through a reset or a live update, then compares entries of hPalette2 with worked values. The
// shared state is global: the parameter tables BPP and PPP feed the ramps, and the ramps occupy
// indices 15 to 94 (wood), 95 to 174 (second foliage set) and 175 to 254 (first foliage set),
// between the fixed entries. Editing a table changes no colour until a reset recomputes the ramp.
// The component arithmetic is tested without the fixture, since its inputs are passed as
// arguments.
class PaletteTest : public ::testing::Test {
protected:
    // Runs before each test, so a test may leave a table entry changed, as the palm edit of
    // PPP[157] does.
    void SetUp() override
    {
        resetProgramState();
        initBTree();
        initCTree();
        initPTree();
        initColor();
    }
};

uint32_t rgb(int r, int g, int b)
{
    return RGBpix(r, g, b);
}

// A record holding one component as the colour editor shows it.
ColorCR component(int16_t s, int16_t e, int16_t v1, int16_t v2)
{
    // Value initialisation zeroes whatever members of the record are not set below.
    ColorCR c{};
    c.cscv = s;
    c.cecv = e;
    c.c1cv = v1;
    c.c2cv = v2;
    return c;
}

// A component takes four consecutive table entries: first value, second value, start index, end
// index. The indices come last in the table but first in component(), so first = 126 takes the
// indices from 128 and 129 and the values from 126 and 127.
ColorCR fromParams(const IvalueA* t, int first)
{
    return component(t[first + 2].ccv, t[first + 3].ccv, t[first].ccv, t[first + 1].ccv);
}

} // namespace

TEST_F(PaletteTest, FixedEntries)
{
    struct Fixed { int i; uint32_t logical, model; };
    // The two colours are listed separately because they differ in places: entry 5 is 192 against
    // 191, and entry 13 is 255 against 254.
    const Fixed fixed[] = {
        {0, rgb(255, 255, 255), rgb(255, 255, 255)}, {1, rgb(0, 230, 0), rgb(0, 230, 0)},
        {2, rgb(167, 167, 167), rgb(167, 167, 167)}, {3, rgb(215, 215, 215), rgb(215, 215, 215)},
        {4, rgb(104, 104, 104), rgb(104, 104, 104)}, {5, rgb(192, 192, 192), rgb(191, 191, 191)},
        {6, rgb(239, 239, 239), rgb(239, 239, 239)}, {7, rgb(120, 120, 120), rgb(120, 120, 120)},
        {8, rgb(143, 143, 143), rgb(143, 143, 143)}, {9, rgb(165, 0, 0), rgb(165, 0, 0)},
        {10, rgb(0, 120, 0), rgb(0, 120, 0)}, {11, rgb(0, 127, 254), rgb(0, 127, 254)},
        {12, rgb(254, 0, 0), rgb(254, 0, 0)}, {13, rgb(255, 255, 0), rgb(254, 254, 0)},
        {14, rgb(0, 0, 254), rgb(0, 0, 254)}, {255, rgb(0, 0, 0), rgb(0, 0, 0)},
    };
    for (const Fixed& f : fixed) {
        const PaletteEntryR& e = pORVApalette[f.i];
        EXPECT_EQ(rgb(e.r, e.g, e.b), f.logical) << f.i;
        EXPECT_EQ(e.flags, 1) << f.i;
        EXPECT_EQ(hPalette2[f.i], f.model) << f.i;
    }
    // These are the two ends of each ramp. Ramp colours are looked up in hPalette2, while
    // pORVApalette stays zero here, flags included.
    for (int i : {15, 94, 95, 174, 175, 254}) {
        const PaletteEntryR& e = pORVApalette[i];
        EXPECT_TRUE(e.r == 0 && e.g == 0 && e.b == 0 && e.flags == 0) << i;
    }
}

TEST_F(PaletteTest, BroadleafRampEndsAtStartUp)
{
    EXPECT_EQ(hPalette2[15], rgb(51, 48, 28));
    // The undarkened colour here is (255, 204, 165), as the drag test shows. The result matches 35
    // percent black with fractions dropped: 255 * 0.65 = 165.75 gives 165.
    EXPECT_EQ(hPalette2[94], rgb(165, 132, 107));
    EXPECT_EQ(hPalette2[175], rgb(0, 204, 0));
    EXPECT_EQ(hPalette2[254], rgb(0, 153, 0));
    EXPECT_EQ(hPalette2[95], rgb(191, 0, 0));
    EXPECT_EQ(hPalette2[174], rgb(127, 0, 0));
}

TEST(GetCColor, ComponentBlackAndWhiteLines)
{
    struct Case {
        const char* what;
        int16_t i, cs, ce, c1, c2, bcs, bce, b1, b2, wcs, wce, w1, w2;
        int expected;
    };
    // Values are percentages and fractions are dropped, so 50 percent of 255 is 127. Both end
    // indices belong to a range, but a range with equal indices contributes nothing. Black is
    // applied before white: in "white after black" full black brings 255 to 0, then white 50 lifts
    // it to 127; the other order would end at 0.
    const Case cases[] = {
        {"full intensity", 50, 10, 90, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 255},
        {"half intensity", 50, 10, 90, 50, 50, 0, 0, 0, 0, 0, 0, 0, 0, 127},
        {"start index inside", 10, 10, 90, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255},
        {"end index inside", 90, 10, 90, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 255},
        {"left of the range", 9, 10, 90, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"equal indices give nothing", 10, 10, 10, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"black 100 darkens fully", 50, 10, 90, 100, 100, 10, 90, 100, 100, 0, 0, 0, 0, 0},
        {"black outside its range", 95, 10, 100, 100, 100, 10, 90, 100, 100, 0, 0, 0, 0, 255},
        {"black with equal indices", 50, 10, 90, 100, 100, 50, 50, 100, 100, 0, 0, 0, 0, 255},
        {"white 100 lightens fully", 50, 10, 90, 0, 0, 0, 0, 0, 0, 10, 90, 100, 100, 255},
        {"white lightens outside the colour", 5, 10, 90, 100, 100, 0, 0, 0, 0, 0, 20, 50, 50, 127},
        {"white after black", 50, 10, 90, 100, 100, 10, 90, 100, 100, 10, 90, 50, 50, 127},
        {"white with equal indices", 50, 10, 90, 0, 0, 0, 0, 0, 0, 50, 50, 100, 100, 0},
    };
    for (const Case& c : cases) {
        // clVal takes index, value, index, value, unlike the field order of Case. Rows with equal
        // indices pass through it too, so it has to accept a range of zero length.
        const lCoef cc = clVal(c.cs, c.c1, c.ce, c.c2);
        const lCoef k = clVal(c.bcs, c.b1, c.bce, c.b2);
        const lCoef w = clVal(c.wcs, c.w1, c.wce, c.w2);
        EXPECT_EQ(getCColor(c.i, c.cs, c.ce, c.bcs, c.bce, c.wcs, c.wce, &cc, &k, &w), c.expected) << c.what;
        EXPECT_EQ(getCColorD(c.i, c.cs, c.ce, c.bcs, c.bce, c.wcs, c.wce, &cc, &k, &w), c.expected) << c.what;
    }
}

TEST_F(PaletteTest, ConiferSwitchLeavesTheSecondFoliageRamp)
{
    // Index 130 is sampled as well as the ends, so a ramp rebuilt with the same end colours but
    // another course between them could still show.
    const uint32_t set2Before[3] = {hPalette2[95], hPalette2[130], hPalette2[174]};
    resetPaletteALL(2);
    EXPECT_EQ(hPalette2[95], set2Before[0]);
    EXPECT_EQ(hPalette2[130], set2Before[1]);
    EXPECT_EQ(hPalette2[174], set2Before[2]);
    EXPECT_EQ(hPalette2[15], rgb(51, 48, 28));    // conifer wood is the broadleaf wood
    EXPECT_EQ(hPalette2[175], rgb(0, 204, 0));
    // 255 * (1 - 0.60) = 102.
    EXPECT_EQ(hPalette2[254], rgb(0, 102, 0));    // needle black ends at 60, not 40
}

TEST_F(PaletteTest, PalmRampsAndBackToBroadleaf)
{
    resetPaletteALL(3);
    for (int i : {15, 60, 94})
        EXPECT_EQ(hPalette2[i], rgb(127, 127, 127)) << i;
    EXPECT_EQ(hPalette2[175], rgb(0, 127, 0));
    EXPECT_EQ(hPalette2[254], rgb(0, 127, 0));
    EXPECT_EQ(hPalette2[95], rgb(127, 0, 0));
    EXPECT_EQ(hPalette2[174], rgb(127, 0, 0));
    // A fixed entry lies outside the ramps and must survive the switch of kind.
    EXPECT_EQ(hPalette2[12], rgb(254, 0, 0));

    resetPaletteALL(1);
    EXPECT_EQ(hPalette2[94], rgb(165, 132, 107));
    EXPECT_EQ(hPalette2[254], rgb(0, 153, 0));
    EXPECT_EQ(hPalette2[174], rgb(127, 0, 0));
}

TEST_F(PaletteTest, UnknownKindChangesNothing)
{
    uint32_t before[256];
    // The whole table is copied, so a stray write to a fixed entry would be noticed as well as one
    // to a ramp.
    std::copy(std::begin(hPalette2), std::end(hPalette2), before);
    resetPaletteALL(4);
    resetPaletteALL(0);
    EXPECT_TRUE(std::equal(std::begin(hPalette2), std::end(hPalette2), before));
}

// The dragged component is named by a colour number, here 255 for black and 12 for red. Its values
// and index range are passed directly, and the four records supply the other components in the
// order red, green, blue, black, white with the dragged one left out.
TEST_F(PaletteTest, LiveDragOfOneComponentThenCancel)
{
    const ColorCR red = fromParams(BPP, 122), green = fromParams(BPP, 126);
    const ColorCR blue = fromParams(BPP, 251), white = fromParams(BPP, 255);
    // Black dragged to 0 at the end: index 94 shows the undarkened wood.
    updatePaletteP(15, 94, 80, 0, &red, &green, &blue, &white, 255, 15, 94);
    EXPECT_EQ(hPalette2[94], rgb(255, 204, 165));
    // The start value passed is 80, which leaves red at 255 * 0.20 = 51, the same as before the
    // drag.
    EXPECT_EQ(hPalette2[15], rgb(51, 48, 28));
    EXPECT_EQ(hPalette2[175], rgb(0, 204, 0));  // other ramps untouched

    // An unknown component colour does nothing.
    const ColorCR black = fromParams(BPP, 130);
    updatePaletteP(15, 94, 0, 0, &green, &blue, &black, &white, 7, 15, 94);
    EXPECT_EQ(hPalette2[94], rgb(255, 204, 165));

    // The red component dragged: the others come from the records in order.
    updatePaletteP(15, 94, 0, 0, &green, &blue, &black, &white, 12, 15, 94);
    // Red is now 0, and green and blue are darkened again because black comes from its record. The
    // earlier drag of black to 0 is not remembered between calls.
    EXPECT_EQ(hPalette2[94], rgb(0, 132, 107));

    // Cancel restores the wood ramp from the (unchanged) parameters.
    resetPaletteALL(1);
    EXPECT_EQ(hPalette2[94], rgb(165, 132, 107));
}

TEST_F(PaletteTest, FoliageAndNeedleResetsFollowTheirTables)
{
    BPP[144].ccv = 0;  // set 1 black ends at 0
    resetPalettePLF();
    EXPECT_EQ(hPalette2[254], rgb(0, 255, 0));
    BPP[144].ccv = 40;
    resetPalettePLF();
    EXPECT_EQ(hPalette2[254], rgb(0, 153, 0));

    resetPalettePND();
    EXPECT_EQ(hPalette2[254], rgb(0, 102, 0));
    EXPECT_EQ(hPalette2[94], rgb(165, 132, 107));

    PPP[157].ccv = 0;  // palm set 1 black ends at 0
    resetPalettePSTP();
    // Without black the green reaches 255, so the 127 of the default palm ramp is full green under
    // half black.
    EXPECT_EQ(hPalette2[254], rgb(0, 255, 0));
    EXPECT_EQ(hPalette2[174], rgb(127, 0, 0));
}

TEST_F(PaletteTest, DrawPaletteStrip)
{
    Surface s;
    s.width = 7;
    s.height = 3;
    s.pixels.assign(21, 0xABCDEFu);
    // All four edges are inclusive: columns 1 to 5 and rows 0 to 1 are painted, and the marker
    // colour must survive around them.
    const CtlRect r{1, 0, 5, 1};
    DrawPalette(s, r, 15, 94);
    for (int y = 0; y <= 1; ++y) {
        EXPECT_EQ(s.row(y)[0], 0xABCDEFu);
        EXPECT_EQ(s.row(y)[1], hPalette2[15]);
        EXPECT_EQ(s.row(y)[3], hPalette2[15 + 40]);  // 2/4 of 79 = 39.5, away from zero
        EXPECT_EQ(s.row(y)[5], hPalette2[94]);
        EXPECT_EQ(s.row(y)[6], 0xABCDEFu);
    }
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(s.row(2)[x], 0xABCDEFu);

    DrawPalette(s, CtlRect{0, 2, 6, 2}, 175, 175);
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(s.row(2)[x], hPalette2[175]);

    // A zero-width strip and one partly off the surface draw what fits.
    DrawPalette(s, CtlRect{6, 0, 6, 0}, 95, 174);
    EXPECT_EQ(s.row(0)[6], hPalette2[95]);
    DrawPalette(s, CtlRect{-3, -2, 9, 0}, 95, 95);
    EXPECT_EQ(s.row(0)[0], hPalette2[95]);
}

// Handles are whatever the platform layer returns; deleting clears them all.
TEST_F(PaletteTest, DeletingBrushesAndPensClearsTheirHandles)
{
    resetPaletteALL(3);
    deleteORVAbrush(0, 255);
    deleteORVApens(0, 255);
    // Both bounds of the delete calls are inclusive, so entry 255 is checked too. The second array
    // of each kind must be cleared along with the first, or a stale handle would remain.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(ORVAbrush[i], nullptr) << i;
        EXPECT_EQ(ORVAbrush2[i], nullptr) << i;
        EXPECT_EQ(ORVApens[i], nullptr) << i;
        EXPECT_EQ(ORVApens2[i], nullptr) << i;
    }
}
