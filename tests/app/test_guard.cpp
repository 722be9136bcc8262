// Window coordinates at high zoom: a far-off point must not wrap onto the canvas.
#include <gtest/gtest.h>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "base/WindowGuard.h"

namespace {

TEST(WindowGuard, FarPointStaysOffTheCanvasWhereSixteenBitsWrap)
{
    resetProgramState();
    ScaleFactor = 30000.0 / 70 * 64;   // the capped fit, zoomed 64 times
    ActiveAnchorOffset = {185, 175};
    const double farX = 2.389;         // about 65 530 pixels right of the anchor
    // Rounded to 16 bits the column wraps into the canvas (28..395).
    const int16_t wrapped = transX(farX);
    EXPECT_GE(wrapped, 28);
    EXPECT_LT(wrapped, 396);
    // In double it stays far to the right; clipped, the segment from the
    // canvas middle keeps its direction and ends on the guard box.
    double x1 = winXd(0), y1 = winYd(0), x2 = winXd(farX), y2 = winYd(1.0);
    EXPECT_GT(x2, 60000);
    ASSERT_TRUE(clipToGuard(&x1, &y1, &x2, &y2));
    EXPECT_EQ(x1, 212);
    EXPECT_EQ(y1, 200);
    EXPECT_DOUBLE_EQ(x2, kGuardMax);
    const double slope = (winYd(1.0) - winYd(0)) / (winXd(farX) - winXd(0));
    EXPECT_NEAR((y2 - y1) / (x2 - x1), slope, 1e-12);
}

TEST(WindowGuard, ClipCases)
{
    struct Case { double x1, y1, x2, y2; bool kept; double ox1, oy1, ox2, oy2; };
    const Case cases[] = {
        {10, 20, 30, 40, true, 10, 20, 30, 40},                 // inside: untouched
        {0, 0, 20000, 0, true, 0, 0, 8192, 0},                  // leaves on the right
        {-20000, 100, 0, 100, true, -8192, 100, 0, 100},        // enters from the left
        {9000, 0, 9500, 10, false, 0, 0, 0, 0},                 // wholly beyond
        {-10000, -10000, 10000, 10000, true, -8192, -8192, 8192, 8192},
    };
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(clipToGuard(&x1, &y1, &x2, &y2), c.kept);
        if (!c.kept)
            continue;
        EXPECT_DOUBLE_EQ(x1, c.ox1);
        EXPECT_DOUBLE_EQ(y1, c.oy1);
        EXPECT_DOUBLE_EQ(x2, c.ox2);
        EXPECT_DOUBLE_EQ(y2, c.oy2);
    }
}

}  // namespace
