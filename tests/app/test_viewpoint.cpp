// View matrix, its inverse, the eye direction, the drag's angle steps and the
// proxy box's nearest corner.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "app/ViewPoint.h"

namespace {

struct ViewFixture : ::testing::Test {
    void SetUp() override
    {
        resetProgramState();
        AnchorOffsetC = clVal(0, 5, 90, 175);
        initVPcube();
    }
};

point4 apply(const double M[4][4], point4 p)
{
    point4 r;
    Pproduct(p, &r, M);
    return r;
}

struct Angles { int16_t a, e; };
const Angles kAngles[] = {{0, 0}, {30, 0}, {0, 30}, {45, -60}, {123, 17}, {270, 90}, {359, -90}, {200, -45}};

TEST_F(ViewFixture, MatrixRowsMatchClosedForm)
{
    for (Angles g : kAngles) {
        getVPmatrix(g.a, g.e);
        const double a = g.a * euler, e = g.e * euler;
        const double want[3][3] = {
            {std::cos(a), -std::sin(a), 0},
            {std::sin(e) * std::sin(a), std::sin(e) * std::cos(a), std::cos(e)},
            {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), -std::sin(e)}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(TM[r][c], want[r][c], 1e-12) << "a=" << g.a << " e=" << g.e << " r" << r << c;
        EXPECT_DOUBLE_EQ(TM[3][3], 1.0);
    }
}

TEST_F(ViewFixture, InverseUndoesMatrixOnTableOfAngles)
{
    const point4 p = {1.25, -0.5, 3.75, 1};
    for (Angles g : kAngles) {
        getVPmatrix(g.a, g.e);
        getVPmatrixR(g.a, g.e);
        const point4 back = apply(TMr, apply(TM, p));
        EXPECT_NEAR(back.x, p.x, 1e-12) << g.a << "," << g.e;
        EXPECT_NEAR(back.y, p.y, 1e-12) << g.a << "," << g.e;
        EXPECT_NEAR(back.z, p.z, 1e-12) << g.a << "," << g.e;
        const point4 fwd = apply(TM, apply(TMr, p));
        EXPECT_NEAR(fwd.x, p.x, 1e-12);
        EXPECT_NEAR(fwd.y, p.y, 1e-12);
        EXPECT_NEAR(fwd.z, p.z, 1e-12);
    }
}

TEST_F(ViewFixture, FrontViewLooksAlongPlusY)
{
    getVPmatrix(0, 0);
    const point4 q = apply(TM, point4{2, 3, 5, 1});
    EXPECT_NEAR(q.x, 2, 1e-12);  // X = x
    EXPECT_NEAR(q.y, 5, 1e-12);  // Y = z
    EXPECT_NEAR(q.z, 3, 1e-12);  // Z = y (depth)
}

TEST_F(ViewFixture, EyePointsTowardViewerAndIsNearestDepth)
{
    for (Angles g : kAngles) {
        Azimuth = g.a;
        Elevation = g.e;
        getEyeP();
        getVPmatrix(g.a, g.e);
        // The eye direction projects to pure negative depth: straight at the viewer.
        const point4 q = apply(TM, point4{eyeP.x, eyeP.y, eyeP.z, 0});
        EXPECT_NEAR(q.x, 0, 1e-12);
        EXPECT_NEAR(q.y, 0, 1e-12);
        EXPECT_NEAR(q.z, -1, 1e-12);
    }
    Azimuth = 0;
    Elevation = 0;
    getEyeP();
    EXPECT_NEAR(eyeP.y, -1, 1e-15);
}

TEST_F(ViewFixture, AzimuthStepsOneDegreePerPixelAndWraps)
{
    struct { int16_t start; int32_t mx, ox; int16_t want; } cases[] = {
        {0, 130, 100, 30}, {350, 120, 100, 10}, {0, 99, 100, 359}, {10, 0, 370, 0}};
    for (auto c : cases) {
        Azimuth = c.start;
        Elevation = 7;
        stepAzimuth(c.mx, c.ox);
        EXPECT_EQ(Azimuth, c.want);
        EXPECT_EQ(Elevation, 7);
    }
}

TEST_F(ViewFixture, ElevationStepsClampAndMoveAnchor)
{
    struct { int16_t start; int32_t my, oy; int16_t want; int32_t anchor; } cases[] = {
        {0, 200, 100, 90, 175},   // straight down 100 px: clamped at 90, base to the canvas middle
        {0, 70, 100, -30, 62},    // up 30: 5 + 30 * 170 / 90 = 61.67 -> 62
        {-80, 0, 100, -90, 175},  // clamped at -90
        {45, 100, 100, 45, 90},   // no movement: 5 + 85 = 90
    };
    for (auto c : cases) {
        Elevation = c.start;
        Azimuth = 33;
        stepElevation(c.my, c.oy);
        EXPECT_EQ(Elevation, c.want);
        EXPECT_EQ(AnchorOffset.y, c.anchor);
        EXPECT_EQ(Azimuth, 33);
    }
}

TEST_F(ViewFixture, NearestCornerOfProxyBox)
{
    // From the front the viewer looks along +y: the bottom front corners have
    // y = -50; at elevation 0 corners 0 and 4 tie with 1 and 5 in depth, and
    // the first one wins.
    getVPmatrix(0, 0);
    EXPECT_EQ(nearestVPcorner(), 0);
    // Turned 30 degrees and seen from above: the top corner nearest the eye.
    getVPmatrix(30, 40);
    EXPECT_EQ(nearestVPcorner(), 4);
    getVPmatrix(200, 40);
    EXPECT_EQ(nearestVPcorner(), 6);
    getVPmatrix(120, -40);
    EXPECT_EQ(nearestVPcorner(), 3);
}

TEST_F(ViewFixture, ProxyFacesMeetInTheirCorner)
{
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k) {
            const int16_t* f = VPcubePLYS[VPcubePTSinPLYS[c][k]];
            EXPECT_TRUE(f[0] == c || f[1] == c || f[2] == c || f[3] == c) << c;
        }
}

}  // namespace
