// Extents gathering, the fitted scale and the height/spread values.
#include <gtest/gtest.h>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/Extents.h"
#include "app/WindowZones.h"

namespace {

struct ExtentsFixture : ::testing::Test {
    void SetUp() override
    {
        resetProgramState();
        PaintZoneIn2 = RECT{28, 28, 396, 375};
    }
    static void box(double minX, double minY, double maxX, double maxY)
    {
        minXYZp = point4{minX, minY, 0, 1};
        maxXYZp = point4{maxX, maxY, 0, 1};
    }
};

TEST_F(ExtentsFixture, ProjectedBoxWidensPerComponent)
{
    resetMinMaxScale();
    DoMaxMinCoordinates2(point4{1.5, -2, 0.25, 1});
    DoMaxMinCoordinates2(point4{-0.5, 3, -4, 1});
    EXPECT_EQ(maxXYZp.x, 1.5);
    EXPECT_EQ(minXYZp.x, -0.5);
    EXPECT_EQ(maxXYZp.y, 3);
    EXPECT_EQ(minXYZp.y, -2);
    EXPECT_EQ(maxXYZp.z, 0.25);
    EXPECT_EQ(minXYZp.z, -4);
    // The model box is a separate pair.
    EXPECT_EQ(maxXYZ.x, 0);
}

TEST_F(ExtentsFixture, TreeHeightAndSpreadFromBase)
{
    TreeP = point4{-1, 2, -0.5, 1};  // a zoomed base: minus the trail's sum
    ZoomFactor = 1;
    ZoomTrail[1] = point4{1, -2, 0.5, 1};
    maxXYZ = point4{0, 0, 0, 1};
    updateTreeHS(point4{-3, 2.5, 7.5, 1});   // |dx| 2, |dy| 0.5, top 7.5
    updateTreeHS(point4{-1.5, 5, 3, 1});     // |dy| 3
    getTreeHS();
    EXPECT_DOUBLE_EQ(TreeH, 8.0);  // 7.5 plus the trail's z undone
    EXPECT_DOUBLE_EQ(TreeS, 3.0);
}

struct ScaleCase {
    const char* name;
    double minX, minY, maxX, maxY;
    int32_t anchorY;
    double H, Hadj, previous, want;
};

const ScaleCase kScaleCases[] = {
    {"base row, x +-1", -1, 0, 1, 0, 5, 8, 2, 50, 169},
    {"base row, no x extent keeps previous", 0, 0, 0, 0, 5, 8, 2, 50, 50},
    {"10 m tree from the front", -2, 0, 2, 10, 5, 8, 2, 50, 33.7},
    {"wide low tree: width limits", -10, 0, 10, 1, 5, 8, 2, 50, 16.9},
    {"cap at 30000 / (H + 4 Hadj)", -0.01, 0, 0.01, 0.01, 5, 30, 10, 50, 30000.0 / 70},
    {"below and above the base, seen from above", -1, -2, 1, 2, 175, 8, 2, 50, 83.5},
    {"only below the base", -1, -1, 1, 0, 90, 8, 2, 50, 85},
};

TEST_F(ExtentsFixture, ScaleFactorCases)
{
    for (const ScaleCase& c : kScaleCases) {
        box(c.minX, c.minY, c.maxX, c.maxY);
        AnchorOffset.y = c.anchorY;
        cScaleFactor = c.previous;
        getScaleFactor(c.H, c.Hadj);
        EXPECT_NEAR(cScaleFactor, c.want, 1e-9) << c.name;
    }
}

TEST_F(ExtentsFixture, ScaleNeverBecomesZero)
{
    // Everything below the base at elevation 0 leaves no room under the
    // anchor: the fit takes the whole height between the margins (337 px for
    // 3 m) instead of a zero scale, and the base rises by all of it.
    box(0, -3, 0, 0);
    AnchorOffset.y = 5;
    cScaleFactor = 42;
    getScaleFactor(8, 2);
    EXPECT_DOUBLE_EQ(cScaleFactor, 337.0 / 3);
    EXPECT_EQ(fittedAnchorLift(), 337);
    // No extent at all keeps the previous fit.
    box(0, 0, 0, 0);
    getScaleFactor(8, 2);
    EXPECT_DOUBLE_EQ(cScaleFactor, 337.0 / 3);
}

// What hangs below the base: a tree whose lowest point stays on the canvas
// (within the 5-pixel margin, or seen from above with room under the anchor)
// keeps the plain fit and its anchor; one that would leave the canvas is fitted
// whole between the margins and its base raised by the pixels it hangs below.
TEST_F(ExtentsFixture, TreeBelowTheBaseFitsWholeWithARaisedBase)
{
    struct Case {
        const char* name;
        double minX, minY, maxX, maxY;
        int32_t anchorY;
        double want;
        int32_t lift;
    };
    const Case cases[] = {
        {"level, 3 px below the base: plain fit", -1, -0.02, 1, 2, 5, 168.5, 0},
        {"level, 1 m below, 2 m above", -1, -1, 1, 2, 5, 337.0 / 3, 113},
        {"level, width limits", -4, -1, 4, 2, 5, 169.0 / 4, 43},
        {"seen from above, room under the anchor", -1, -2, 1, 2, 175, 83.5, 0},
    };
    for (const Case& c : cases) {
        box(c.minX, c.minY, c.maxX, c.maxY);
        AnchorOffset.y = c.anchorY;
        cScaleFactor = 50;
        getScaleFactor(8, 2);
        EXPECT_DOUBLE_EQ(cScaleFactor, c.want) << c.name;
        EXPECT_EQ(fittedAnchorLift(), c.lift) << c.name;
    }
}

// The lift goes to the anchor the drawing uses only while the view is not
// zoomed; zoomed, the zoom's anchor stays.
TEST_F(ExtentsFixture, FittedScaleRaisesOnlyTheUnzoomedAnchor)
{
    box(-1, -1, 1, 2);
    AnchorOffset = ActiveAnchorOffset = LPoint32{185, 5};
    getScaleFactor(8, 2);
    takeFittedScale();
    EXPECT_EQ(ScaleFactor, cScaleFactor);
    EXPECT_EQ(ActiveAnchorOffset.x, 185);
    EXPECT_EQ(ActiveAnchorOffset.y, 5 + 113);
    // Drawn again after the tree came to fit, the anchor comes back down.
    box(-1, 0, 1, 2);
    getScaleFactor(8, 2);
    takeFittedScale();
    EXPECT_EQ(ActiveAnchorOffset.y, 5);
    box(-1, -1, 1, 2);
    getScaleFactor(8, 2);
    ZoomFactor = 1;
    ActiveAnchorOffset = LPoint32{185, 175};
    takeFittedScale();
    EXPECT_EQ(ActiveAnchorOffset.y, 175);
}

TEST_F(ExtentsFixture, StartValuesPerKind)
{
    initMinMaxScale();
    EXPECT_EQ(ScaleFactor, 75.062069);
    EXPECT_EQ(cScaleFactor, 75.062069);
    EXPECT_EQ(ScaleFactorC, 137.436974);
    EXPECT_EQ(ScaleFactorP, 120.867308);
    EXPECT_EQ(maxXYZp.y, 4.489618);
    EXPECT_EQ(minXYZpP.z, -0.749681);
}

TEST_F(ExtentsFixture, BoxValuesTruncateHeightRoundSpread)
{
    TreeH = 12.349;
    TreeS = 6.1749;
    EXPECT_EQ(treeHeightHundredths(), 1234);
    EXPECT_EQ(treeSpreadHundredths(), 1235);
}

TEST_F(ExtentsFixture, StoppedWalkKeepsLastCompleteSize)
{
    TreeH = 9.5;
    TreeS = 2.25;
    maxXYZ = point4{0.1, 0.2, 0.3, 1};  // the partial walk's values
    JumpToEventLoop = 1;
    ReportTreeHD();
    EXPECT_EQ(TreeH, 9.5);
    EXPECT_EQ(TreeS, 2.25);
}

}  // namespace
