// Far-off model points at high zoom: the 16-bit screen transform wraps them
// around onto the canvas; the model pen and polygon paths must not.
#include "render_fixture.h"

#include "base/GeneralUtils.h"
#include "machinery/Rendering.h"

using WrapGuardTest = CanvasTest;

TEST_F(WrapGuardTest, OnCanvasLineKeepsTheTransformsPixels)
{
    const point4 a{0.0, 4.0, 0.0, 1.0}, b{3.0, 3.0, 0.0, 1.0};
    PenLinePrj(&a, &b, 9);
    EXPECT_EQ(mask(), (std::vector<std::string>{
                          ".......",
                          "##.....",
                          "..#....",
                          ".......",
                          ".......",
                      }));
    EXPECT_EQ(winX32(3.0), transX(3.0));
    EXPECT_EQ(winY32(3.0), transY(3.0));
}

TEST_F(WrapGuardTest, PointOneWrapAwayStaysOffTheCanvas)
{
    // x = 65536 + 2 wraps to column 2 through the 16-bit transform.
    const double far = 65538.0;
    ASSERT_EQ(transX(far), 2);
    EXPECT_EQ(winX32(far), 65538);

    // A short segment lying wholly one wrap to the right draws nothing.
    const point4 a{far, 4.0, 0.0, 1.0}, b{far + 3.0, 3.0, 0.0, 1.0};
    PenLinePrj(&a, &b, 9);
    EXPECT_EQ(setCount(), 0);
}

TEST_F(WrapGuardTest, HugeSegmentAcrossTheCanvasDrawsOnlyItsVisiblePart)
{
    // A horizontal line from far left to far right through row 2 (y = 3):
    // clipped to the guard box first, it still covers the whole row.
    const point4 a{-1.0e12, 3.0, 0.0, 1.0}, b{1.0e12, 3.0, 0.0, 1.0};
    PenLinePrj(&a, &b, 4);
    EXPECT_EQ(mask(), (std::vector<std::string>{
                          ".......",
                          ".......",
                          "#######",
                          ".......",
                          ".......",
                      }));
}

TEST_F(WrapGuardTest, PolygonOneWrapAwayIsNotFilledOnTheCanvas)
{
    ActiveLevel3 = 3;
    const double far = 65536.0;
    const point4 p1{far + 6.0, 5.0, 0.0, 1.0}, p2{far + 0.0, 5.0, 0.0, 1.0}, n{far + 0.0, 0.0, 0.0, 1.0};
    RenderPolygon3(&p1, &p2, &n, 20, 20, 15, 94, 3);
    EXPECT_EQ(setCount(), 0);
}

TEST_F(WrapGuardTest, OutlineEdgeToAFarVertexKeepsItsDirection)
{
    // Wire frame of a triangle whose second vertex lies a trillion pixels
    // away on a slope of one row per two columns. Its edge from P1 must leave
    // the canvas along that slope; the other two edges stay below the canvas.
    const point4 p1{0.0, 1.0, 0.0, 1.0}, p2{2.0e12, 1.0e12 + 1.0, 0.0, 1.0}, n{0.0, -10.0, 0.0, 1.0};
    RenderPolygon3(&p1, &p2, &n, 20, 20, 15, 94, 1);
    EXPECT_EQ(mask(), (std::vector<std::string>{
                          ".......",
                          "......#",
                          "....##.",
                          "..##...",
                          "##.....",
                      }));
}
