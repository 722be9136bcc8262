// Trunk mold width law, its step rule, and the trunk's tube, fan and flat-quad
// output as the DXF file receives it.
#include "walkers_fixture.h"

#include <cmath>
#include <cstring>

#include "base/RandomG.h"
#include "machinery/TrunkMold.h"
#include "platform/Surface.h"
#include "machinery/LawsState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/TrunkWalkState.h"

namespace {

class MoldTest : public WalkTest {
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        MoldActive = 1;
        TRMoldW = 0.5;
        TRMoldH = 0.25;
        BTRh = 8.0;          // mold zone up to 2 m
        TRMoldC = 0.5;
        TRMoldRS = 3;
        TRMoldRAmn = 18.0;
        TRMoldRAmx = 9.0;
    }
    // Ridge height of anchor j at height Hc: the j-th draw after seeding.
    double anchorWidth(int j, double Wc, double Hc)
    {
        randSeedG = TRMoldRS;
        double r = 0.0;
        for (int i = 0; i <= j; ++i)
            r = RandomG() / 32768.0;
        return Wc + std::fabs(r) * getMoldConvexity(Hc, 2.0) * TRMoldW;
    }
};

TEST_F(MoldTest, SmoothRidgeAnchorsSitAtMultiplesOfTheAngleAndCloseAt360)
{
    struct Case {
        int16_t A;
        std::vector<double> anchors;   // angles of anchors 0, 1, ...; the last is 360
    };
    const Case cases[] = {
        {90, {0, 90, 180, 270, 360}},
        {100, {0, 100, 200, 300, 360}},
        {70, {0, 70, 140, 210, 280, 360}},
    };
    TRMoldType = 1;
    const double Wc = 0.3, Hc = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A);
        TRMoldA = c.A;
        for (size_t j = 0; j < c.anchors.size(); ++j) {
            SCOPED_TRACE(c.anchors[j]);
            double A1 = 0.0;
            const double w = getWidthM(c.anchors[j], Wc, Hc, &A1, 0.0, 0.0);
            const int drawn = j + 1 == c.anchors.size() ? 0 : int(j);   // 360 carries anchor 0
            EXPECT_NEAR(w, anchorWidth(drawn, Wc, Hc), 1e-12);
            EXPECT_DOUBLE_EQ(A1, TRMoldRAmx);                          // fine steps at crests and troughs
            if (j > 0) {
                const double mid = (c.anchors[j - 1] + c.anchors[j]) / 2.0;
                randSeedG = 4242;
                getWidthM(mid, Wc, Hc, &A1, 0.0, 0.0);
                EXPECT_NEAR(A1, TRMoldRAmn, 1e-9);                     // coarse steps halfway
                EXPECT_EQ(randSeedG, 4242);   // width queries leave the generator alone
            }
        }
    }
}

TEST_F(MoldTest, SharpRidgesReturnToThePlainWidthAtEveryAnchor)
{
    TRMoldType = 2;
    TRMoldA = 100;
    const double Wc = 0.3;
    for (double a : {0.0, 100.0, 200.0, 300.0, 360.0}) {
        double A1 = 0.0;
        EXPECT_NEAR(getWidthM(a, Wc, 0.5, &A1, 0.0, 0.0), Wc, 1e-12) << a;
        EXPECT_DOUBLE_EQ(A1, TRMoldRAmn);   // coarse steps at the valleys
    }
    double A1 = 0.0;
    // Arch top of the last (60 degree) arch: its own random width.
    EXPECT_NEAR(getWidthM(330.0, Wc, 0.5, &A1, 0.0, 0.0), anchorWidth(3, Wc, 0.5), 1e-12);
    EXPECT_DOUBLE_EQ(A1, TRMoldRAmx);
}

TEST_F(MoldTest, AnchorsFollowTheSpiralTurnMinusTheRoll)
{
    TRMoldType = 1;
    double A1 = 0.0, B1 = 0.0;
    // Ring start angle st - Alpha = 10: the anchor at 100 matches the anchor at 90 of an unturned ring.
    EXPECT_DOUBLE_EQ(getWidthM(100.0, 0.3, 0.5, &A1, 20.0, 30.0), getWidthM(90.0, 0.3, 0.5, &B1, 0.0, 0.0));
}

TEST_F(MoldTest, AboveTheZoneTheWidthIsPlainButStepsStillFollowTheMold)
{
    TRMoldType = 1;
    for (double Hc : {2.0, 5.0}) {
        double A1 = 0.0;
        EXPECT_DOUBLE_EQ(getWidthM(45.0, 0.3, Hc, &A1, 0.0, 0.0), 0.3);
        EXPECT_NEAR(A1, TRMoldRAmn, 1e-9);
    }
    MoldActive = 0;
    double A1 = 7.0;
    EXPECT_DOUBLE_EQ(getWidthM(45.0, 0.3, 0.5, &A1, 0.0, 0.0), 0.3);
    EXPECT_DOUBLE_EQ(A1, 7.0);
    // An anchor spacing that cannot advance (a file value) leaves the ring plain.
    MoldActive = 1;
    TRMoldA = 0;
    EXPECT_DOUBLE_EQ(getWidthM(45.0, 0.3, 0.5, &A1, 0.0, 0.0), 0.3);
}

TEST_F(MoldTest, ProfileAndStepRule)
{
    // Straight profile: K falls linearly, and the walker's step stands.
    TRMoldC = 1.0;
    EXPECT_NEAR(getMoldConvexity(0.5, 2.0), 0.75, 1e-12);
    EXPECT_NEAR(getMoldConvexity(0.0, 2.0), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(getMoldSG(0.5, 1.5, 0.7, 0.9), 0.7);
    // At or above the zone: the step without the mold.
    TRMoldC = 0.5;
    EXPECT_DOUBLE_EQ(getMoldSG(2.0, 3.0, 0.1, 0.9), 0.9);
    // A step that would cross the zone's top ends there.
    EXPECT_DOUBLE_EQ(getMoldSG(1.8, 2.8, 0.5, 0.9), 2.0 - 1.8);
    // Inside: halved until the slope angle changes by at most TRwres.
    const double s = getMoldSG(0.0, 1.0, 0.1, 0.9);
    EXPECT_GT(s, 0.0);
    EXPECT_LE(std::fabs(getMoldAngle(0.0, 2.0) - getMoldAngle(s, 2.0)), TRwres);
    EXPECT_GT(std::fabs(getMoldAngle(0.0, 2.0) - getMoldAngle(2.0 * s, 2.0)), TRwres);
    // With no tolerance the halving runs below a micrometre and gives 0.
    TRwres = 0;
    EXPECT_EQ(getMoldSG(0.0, 1.0, 0.1, 0.9), 0.0);
}

TEST_F(MoldTest, TrunkWithAZeroMoldStepStillWalksItsPiece)
{
    TRwres = 0;   // getMoldSG halves to 0 inside the zone
    TrunkWalker t;
    t.stretch(1.5, 1.0);
    EXPECT_EQ(nodeHeights(t.Pn), std::vector<double>{1.5});
}

using TrunkFacesTest = WalkTest;

TEST_F(TrunkFacesTest, PlainTubeHasTRFacesStartingAtTheSpiralTurnMinusTheRoll)
{
    const point4 Ppr{1, 2, 0, 1}, P{1, 2, 0, 1}, N{1, 2, 1, 1};
    auto faces = captureFaces([&] {
        processSegment2TrM(8, Ppr, P, N, 0, 0, 0, 0, 30.0, 30.0, 0.3, 0.2, 0.0, 1.0, 40, 50, 15, 94);
    });
    ASSERT_EQ(faces.size(), 8u);
    for (size_t k = 0; k < faces.size(); ++k) {
        SCOPED_TRACE(k);
        const double a = (-30.0 + 45.0 * double(k)) * euler;
        EXPECT_NEAR(faces[k].c[0].x, 1 + 0.3 * std::cos(a), 3e-6);
        EXPECT_NEAR(faces[k].c[0].y, 2 + 0.3 * std::sin(a), 3e-6);
        EXPECT_NEAR(faces[k].c[3].z, 1.0, 3e-6);                 // N1 on the end ring
        EXPECT_NEAR(std::hypot(faces[k].c[3].x - 1, faces[k].c[3].y - 2), 0.2, 3e-6);
        EXPECT_EQ(faces[k].layer, 1);
        EXPECT_EQ(faces[k].colour, 40);
    }
    // The closing face ends on the first corners.
    EXPECT_NEAR(faces[7].c[1].x, faces[0].c[0].x, 3e-6);
    EXPECT_NEAR(faces[7].c[1].y, faces[0].c[0].y, 3e-6);

    TRtriangulate = 1;
    auto tri = captureFaces([&] {
        processSegment2TrM(8, Ppr, P, N, 0, 0, 0, 0, 30.0, 30.0, 0.3, 0.2, 0.0, 1.0, 40, 50, 15, 94);
    });
    EXPECT_EQ(tri.size(), 16u);
}

TEST_F(TrunkFacesTest, ShadedVerticalTubeTakesTheLightSideColour)
{
    BTRtcnv = point4{1, 0, 0, 0};
    BTRtcnc = clVal(1.0, 15.0, -1.0, BTRpc);
    auto faces = captureFaces([&] {
        processSegment2TrTCM(4, point4{0, 0, 0, 1}, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0, 0, 0, 0, 0, 0, 0.3,
                             0.3, 0.0, 1.0, 60, 60, 15, 94);
    });
    ASSERT_EQ(faces.size(), 4u);
    // First corners at 0, 90, 180 and 270 degrees: facing the light, across, away.
    EXPECT_EQ(faces[0].colour, 15);
    EXPECT_EQ(faces[1].colour, 55);
    EXPECT_EQ(faces[2].colour, 94);
    EXPECT_EQ(faces[3].colour, 55);
}

TEST_F(TrunkFacesTest, MoldedTubeIsTessellatedByTheMoldNotBySides)
{
    MoldActive = 1;
    TRMoldW = 0.5;
    TRMoldA = 90;
    BTRh = 8.0;
    std::vector<size_t> counts;
    for (int16_t TR : {int16_t(8), int16_t(30)})
        counts.push_back(captureFaces([&] {
                             processSegment2TrM(TR, point4{0, 0, 0, 1}, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0, 0,
                                                0, 0, 0, 0, 0.3, 0.3, 0.0, 1.0, 60, 60, 15, 94);
                         }).size());
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_GT(counts[0], 360u / 18u);
    EXPECT_LT(counts[0], 360u / 9u + 1u);
}

TEST_F(TrunkFacesTest, InterruptedTubeEndsWithoutItsClosingFace)
{
    gStopAt = 3;
    auto faces = captureFaces([&] {
        processSegment2TrM(8, point4{0, 0, 0, 1}, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0, 0, 0, 0, 0, 0, 0.3,
                           0.3, 0.0, 1.0, 60, 60, 15, 94);
    });
    EXPECT_EQ(faces.size(), 3u);
}

TEST_F(TrunkFacesTest, CapFanClosesOnItsFirstVertex)
{
    const point4 apex{0, 0, 1.3, 1};
    auto faces = captureFaces([&] {
        processCap2gTR(6, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, apex, 0, 0, 0, 0.3, 1.0, 70, 70, 15, 94, 3, 4);
    });
    ASSERT_EQ(faces.size(), 6u);
    for (const Face& f : faces) {
        EXPECT_DOUBLE_EQ(f.c[2].z, 1.3);
        EXPECT_EQ(f.layer, 4);
    }
    EXPECT_NEAR(faces[5].c[1].x, faces[0].c[0].x, 3e-6);
    EXPECT_NEAR(faces[5].c[1].y, faces[0].c[0].y, 3e-6);
}

TEST_F(TrunkFacesTest, FlatQuadSpansTheRingsAt90And270InWholeDegrees)
{
    auto quad = [&](double AgP) {
        return captureFaces([&] {
            processSegment21TrDXF(point4{0, 0, 0, 1}, point4{0, 0, 0, 1}, point4{0, 0, 2, 1}, AgP, AgP, 0, 0, 0, 0,
                                  0.3, 0.2, 50, 1);
        });
    };
    auto f = quad(0.0);
    ASSERT_EQ(f.size(), 1u);
    const point4 want[4] = {{0, 0.3, 0, 1}, {0, -0.3, 0, 1}, {0, -0.2, 2, 1}, {0, 0.2, 2, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(f[0].c[i].x, want[i].x, 3e-6) << i;
        EXPECT_NEAR(f[0].c[i].y, want[i].y, 3e-6) << i;
        EXPECT_NEAR(f[0].c[i].z, want[i].z, 3e-6) << i;
    }
    auto a = quad(12.9), b = quad(12.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&a[0].c[i], &b[0].c[i], sizeof(point4)), 0);
}

TEST_F(TrunkFacesTest, DXFSinkWritesByModelAndClosesCutsOnlyAsTubes)
{
    struct Case {
        int16_t model;
        size_t trunkFaces, cutFaces;
    };
    const Case cases[] = {{0, 0, 0}, {2, 1, 0}, {3, 8, 8}};
    point4 Ppr{0, 0, 0, 1}, P{0, 0, 0, 1}, N{0, 0, 1, 1}, Pprj = P;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        auto faces = captureFaces([&] {
            doDXFFileTR(8, &Ppr, &P, &N, &Pprj, 0, 0, 0, 0, 0, 0, 0.3, 0.3, 0, 1, 50, 50, 15, 94, 1, &BTRsgC, c.model,
                        1);
        });
        size_t trunk = 0, cut = 0;
        for (const Face& f : faces)
            (f.layer == 7 ? cut : trunk) += 1;
        EXPECT_EQ(trunk, c.trunkFaces);
        EXPECT_EQ(cut, c.cutFaces);
    }
}

TEST_F(TrunkFacesTest, ScreenSinkDrawsASegmentWithEitherEndOnTheCanvas)
{
    CanvasW = RRect{-1.0, -1.0, 1.0, 1.0};
    point4 Ppr{0, 0, 0, 1}, P{0, 0, 0, 1};
    struct Case {
        point4 Pprj, Nprj;
        int on;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0, 1}, {5, 5, 0, 1}, 1},
        {{5, 5, 0, 1}, {0.5, 0.5, 0, 1}, 1},
        {{-5, 0, 0, 1}, {5, 0, 0, 1}, 0},   // crosses the window, both ends outside
    };
    for (const Case& c : cases) {
        point4 N = c.Nprj, Pprj = c.Pprj, Nprj = c.Nprj;
        OnCanvas = -1;
        doRenderTR(8, &Ppr, &P, &N, &Pprj, &Nprj, 0, 0, 0, 0, 0, 0, 0.3, 0.3, 0, 1, 50, 50, 15, 94, 0, 0);
        EXPECT_EQ(OnCanvas, c.on);
    }
}

TEST_F(TrunkFacesTest, LineModeSegmentWithAFarEndDoesNotWrapOntoTheCanvas)
{
    // A 7 x 5 canvas where model (x, y) lands on column x, row 5 - y.
    Surface surf;
    surf.width = 7;
    surf.height = 5;
    surf.pixels.assign(35, 0u);
    CanvasSurface = &surf;
    CanvasOrigin = {0, 0};
    CanvasClip = LRect32{0, 0, 7, 5};
    ActiveAnchorOffset = {-27, 370};
    hPalette2[50] = 0x123u;
    ModelMode = 1;
    // The end lies one 16-bit wrap to the right: through the 16-bit transform
    // it would come back at column 2 and the line would stop there.
    const double far = 65538.0;
    ASSERT_EQ(transX(far), 2);
    point4 Ppr{0, 0, 0, 1}, P{0, 3, 0, 1}, N{far, 3, 0, 1}, Pprj = P, Nprj = N;
    doRenderTR(8, &Ppr, &P, &N, &Pprj, &Nprj, 0, 90, 0, 0, 0, 0, 0.3, 0.3, 0, 1, 50, 50, 15, 94, 0, 0);
    std::string row;
    for (int x = 0; x < 7; ++x)
        row += surf.pixels[size_t(2) * 7 + x] != 0 ? '#' : '.';
    EXPECT_EQ(row, "#######");
    EXPECT_EQ(OnCanvas, 1);
    CanvasSurface = nullptr;
}

}  // namespace
