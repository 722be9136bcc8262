// The broadleaf element walk: bough placement per seed, the same element
// sequence in every drawing mode and the saw search, interruption, saw cuts.
#include <algorithm>
#include <cmath>

#include "support/TestCanvas.h"
#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "app/ViewPoint.h"
#include "platform/Surface.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"

namespace {

using WalkTest = BroadTest;

// A saw search whose saw line lies far off the tree: no segment is hit, so
// the search walks what the drawing walks.
void sawFarAway()
{
    CalculateSAW = 1;
    SAWincl1 = SAWincl2 = Real2DRect{500, 501, 501, 500};
    SAWline = clVal(500, 500, 501, 501);
}

int boughsOnTheTrunk(const RecordingSink& s)
{
    int n = 0;
    for (const Placed& p : s.seen)
        n += p.kind == 'G' || (p.kind == 'B' && p.BR1n == 0);
    return n;
}

// Crown base 0.25 m, spacing 0.5 m +- 25 % on a 1 m trunk, groups of two:
// one group always fits and a second never does, so every seed gives the
// base bough, a group of two, the last side bough and the top bough.
TEST_F(WalkTest, DefaultTreeHasFiveBoughsForEverySeed)
{
    for (int16_t seed : {1, 2, 17, 333, 1000}) {
        SetUp();
        BPP[1].ccv = seed;
        RecordingSink s = walk();
        EXPECT_EQ(boughsOnTheTrunk(s), 5) << "seed " << seed;
        // bough numbers 1..4 for the side boughs; the top bough repeats 5
        std::vector<int16_t> numbers;
        for (const Placed& p : s.seen)
            if (p.kind == 'G' || (p.kind == 'B' && p.BR1n == 0))
                numbers.push_back(p.BGn);
        EXPECT_EQ(numbers, (std::vector<int16_t>{1, 2, 3, 4, 5})) << "seed " << seed;
    }
}

TEST_F(WalkTest, FullPruningLeavesOnlyTheTopBoughNumberedOne)
{
    BPP[32].ccv = 100;
    RecordingSink s = walk();
    ASSERT_EQ(boughsOnTheTrunk(s), 1);
    EXPECT_EQ(s.seen.front().BGn, 1);
}

// Every level shown, so lines, wire frame and the saw search walk the same
// levels as the envelope, which walks them all.
TEST_F(WalkTest, EveryModeWalksTheSameElements)
{
    BPP[87].ccv = 3;   // twigs shown
    setMode(1);
    RecordingSink lines = walk();
    ASSERT_GT(lines.count('B'), 0);
    ASSERT_GT(lines.count('T'), 0);
    ASSERT_GT(lines.count('W'), 0);
    ASSERT_GT(lines.count('S'), 0);

    setMode(2);
    EXPECT_EQ(walk().seen, lines.seen) << "wire frame";

    setMode(1);
    sawFarAway();
    EXPECT_EQ(walk().seen, lines.seen) << "saw search";
    CalculateSAW = 0;

    setMode(4);
    EnvelopeOK = 0;
    RecordingSink env = walk();
    ASSERT_EQ(env.seen.size(), 2 * lines.seen.size()) << "two envelope passes";
    std::vector<Placed> pass1(env.seen.begin(), env.seen.begin() + lines.seen.size());
    std::vector<Placed> pass2(env.seen.begin() + lines.seen.size(), env.seen.end());
    EXPECT_EQ(pass1, lines.seen);
    EXPECT_EQ(pass2, lines.seen);
    EXPECT_EQ(EnvelopeOK, 1);
}

// A hidden level is not walked, but its elements are still placed with
// their draws, so nothing above or beside them moves; only what grows on the
// twigs goes.
TEST_F(WalkTest, HiddenTwigsDoNotMoveTheirNeighbours)
{
    BPP[87].ccv = 3;
    RecordingSink all = walk();
    BPP[87].ccv = 0;
    RecordingSink hidden = walk();
    auto notOnTwigs = [](const RecordingSink& s) {
        std::vector<Placed> v;
        for (const Placed& p : s.seen)
            if (p.kind != 'S' || p.STn == 0)
                v.push_back(p);
        return v;
    };
    EXPECT_EQ(notOnTwigs(hidden), notOnTwigs(all));
    EXPECT_LT(hidden.count('S'), all.count('S'));
    EXPECT_GT(hidden.count('W'), 0);
}

TEST_F(WalkTest, SameTreeTwiceAndFromTheRandomSeed)
{
    RecordingSink a = walk();
    RecordingSink b = walk();
    EXPECT_EQ(a.seen, b.seen);
    BPP[1].ccv = 2;
    RecordingSink c = walk();
    EXPECT_NE(a.seen, c.seen);
}

TEST_F(WalkTest, CompleteWalkWidensTheExtentsAndFitsTheScale)
{
    maxXYZp = point4{5, 5, 5, 1};
    RecordingSink s = walk();
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_NE(maxXYZp.y, 5.0);
    EXPECT_GT(maxXYZ.z, 0.9);   // the tree reaches above its trunk
}

TEST_F(WalkTest, InterruptedWalkKeepsThePreviousExtents)
{
    const point4 oldMax = {7, 8, 9, 1}, oldMin = {-1, -2, -3, 1};
    maxXYZp = oldMax;
    minXYZp = oldMin;
    cScaleFactor = 123.0;
    gStopAt = 4;
    RecordingSink s = walk();
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(maxXYZp.x, oldMax.x);
    EXPECT_EQ(maxXYZp.y, oldMax.y);
    EXPECT_EQ(maxXYZp.z, oldMax.z);
    EXPECT_EQ(minXYZp.x, oldMin.x);
    EXPECT_EQ(minXYZp.y, oldMin.y);
    EXPECT_EQ(minXYZp.z, oldMin.z);
    EXPECT_EQ(cScaleFactor, 123.0);
}

TEST_F(WalkTest, InterruptedEnvelopeBuildIsNotKept)
{
    setMode(4);
    EnvelopeOK = 0;
    gStopAt = 4;
    walk();
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(ENVpass1, 0);
}

TEST_F(WalkTest, MissingTrunkHeightDrawsNothing)
{
    BPP[2].ccv = 0;
    maxXYZp = point4{7, 8, 9, 1};
    RecordingSink s = walk();
    EXPECT_TRUE(s.seen.empty());
    EXPECT_EQ(maxXYZp.x, 7.0);
}

// Twig and leaf spacings of 0 can only come from a parameter file; the walks
// must still end, with at most one position at a carrier's base.
TEST_F(WalkTest, ZeroTwigAndLeafSpacingsStillEnd)
{
    BPP[87].ccv = 3;
    BPP[82].ccv = 0;
    BPP[91].ccv = 0;
    RecordingSink s = walk();
    EXPECT_EQ(boughsOnTheTrunk(s), 5);
    EXPECT_GT(s.count('W'), 0);
}

bool inSubtreeOf(const Placed& p, int16_t BGn)
{
    return p.BGn == BGn && (p.BR1n != 0 || p.TWn != 0 || p.kind == 'S' || p.kind == 'W');
}

// A cut near the base of bough 2 removes everything that grows on it, in
// every mode; the other boughs keep their elements.
TEST_F(WalkTest, SawCutRemovesTheBoughsChildrenInEveryMode)
{
    BPP[87].ccv = 3;
    setMode(1);
    RecordingSink uncut = walk();
    ASSERT_TRUE(std::any_of(uncut.seen.begin(), uncut.seen.end(),
                            [](const Placed& p) { return inSubtreeOf(p, 2); }));
    SAWbrsB[1] = SAWbrsR{1, 2, 0, 0, 0, 0, 0, 0, 0.01, 0};
    SAWn = 1;
    std::vector<Placed> expect;
    for (const Placed& p : uncut.seen)
        if (!inSubtreeOf(p, 2))
            expect.push_back(p);
    for (int16_t mode : {1, 2, 4}) {
        setMode(mode);
        EnvelopeOK = 1;   // one envelope walk
        RecordingSink cut = walk();
        EXPECT_EQ(cut.seen, expect) << "mode " << mode;
        EXPECT_EQ(SAWbrsB[1].Found, 0) << "marks cleared after the walk";
    }
    setMode(1);
    sawFarAway();
    EXPECT_EQ(walk().seen, expect) << "saw search";
}

// A cut trunk places no bough above the cut.
TEST_F(WalkTest, TrunkCutBelowTheCrownLeavesNoBoughs)
{
    SAWbrsB[1] = SAWbrsR{1, 0, 0, 0, 0, 0, 0, 0, 0.1, 0};
    SAWn = 1;
    RecordingSink s = walk();
    EXPECT_TRUE(s.seen.empty());
    EXPECT_NEAR(maxXYZ.z, 0.1, 1e-9);
}

}  // namespace

// ---- the picture: the default tree seen from the front on a window-sized
//      surface whose palette index i reads back as 0x100 + i


namespace {

class PictureTest : public BroadTest {
protected:
    Surface surf;
    void SetUp() override
    {
        BroadTest::SetUp();
        openWindowCanvas(surf);
        getVPmatrix(0, 0);
        getEyeP();
        ScaleFactor = 100.0;
    }
    void TearDown() override { CanvasSurface = nullptr; }
    // Set pixels and the highest row reached in the canvas.
    int setPixels(int* top) const
    {
        int n = 0;
        *top = surf.height;
        for (int y = 0; y < surf.height; ++y)
            for (int x = 0; x < surf.width; ++x)
                if (surf.pixels[size_t(y) * surf.width + x] != 0) {
                    ++n;
                    *top = std::min(*top, y);
                }
        return n;
    }
};

// The trunk stands on the anchor column and the crown rises above the trunk
// height (1 m = 100 pixels above the base row 370) in lines and wire frame.
TEST_F(PictureTest, LinesAndWireFrameDrawTheTreeUpFromItsBase)
{
    for (int16_t mode : {1, 2}) {
        std::fill(surf.pixels.begin(), surf.pixels.end(), 0u);
        setMode(mode);
        walk();
        int top;
        EXPECT_GT(setPixels(&top), 500) << "mode " << mode;
        EXPECT_LT(top, 370 - 100) << "mode " << mode;
        // lines: the bark colour; wire frame: a wood shade of the outline
        const int trunk = int(surf.pixels[size_t(360) * surf.width + 212]) - 0x100;
        if (mode == 1)
            EXPECT_EQ(trunk, BTRpc);
        else
            EXPECT_TRUE(trunk >= 15 && trunk <= BTRpc) << trunk;
        for (int y = 0; y < surf.height; ++y)
            for (int x = 0; x < surf.width; ++x)
                if (x < 28 || x >= 396 || y < 28 || y >= 375) {
                    ASSERT_EQ(surf.pixels[size_t(y) * surf.width + x], 0u) << x << "," << y;
                }
    }
}

TEST_F(PictureTest, SawSearchDrawsNothing)
{
    setMode(1);
    sawFarAway();
    walk();
    int top;
    EXPECT_EQ(setPixels(&top), 0);
}

}  // namespace

namespace {

// The counting pass walks every level, counts segments per level and gives
// the display mode back.
TEST_F(WalkTest, DXFCountingPassCountsEveryLevel)
{
    setMode(2);
    BPP[87].ccv = 0;   // twigs hidden: the counting pass still walks them
    CountSegments = 1;
    modelTree1DXFx();
    EXPECT_EQ(ModelMode, 2);
    EXPECT_EQ(CountSegments, 0);
    EXPECT_GT(BBGsgC, 0);
    EXPECT_GT(BBRsgC[1], 0);
    EXPECT_GT(BBRsgC[3], 0);
    EXPECT_GT(BTWsgC, 0);
    EXPECT_GT(BTRsgC, 0);
    EXPECT_EQ(TreeP.z, 0.0);
}

// No trunk: nothing is walked, but the count still ends, so the next pass
// is not taken for a counting pass.
TEST_F(WalkTest, DXFCountWithoutTrunkHeightWalksNothingAndEndsTheCount)
{
    setMode(4);
    BPP[2].ccv = 0;
    CountSegments = 1;
    modelTree1DXFx();
    EXPECT_EQ(ModelMode, 4);
    EXPECT_EQ(CountSegments, 0);
    EXPECT_EQ(BBGsgC, 0);
}

}  // namespace
