// Trunk walk: stretch, piece and step splitting, renewal of the winding, the
// saw cut, the dome, interruption, DXF counting and reproducibility.
#include "walkers_fixture.h"

#include <cmath>
#include <cstring>

#include "base/RandomG.h"
#include "machinery/SawCuts.h"
#include "machinery/TrunkMold.h"
#include "machinery/TrunkWalk.h"
#include "base/GeneralUtils.h"
#include "machinery/LawsState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/ElementListsState.h"

namespace {

using TrunkWalkTest = WalkTest;

// The bark colour line read at a height: truncated towards zero, never below
// the wood ramp's start, never beyond the bark colour at the ramp's end.
TEST_F(TrunkWalkTest, WoodColourStaysOnTheRampUpToTheBarkColour)
{
    BTRpc = 60;
    struct Case {
        lCoef line;
        double H;
        int16_t colour;
    };
    const Case cases[] = {
        {clVal(0, 15, 1, 60), 0.5, 37},    // 37.5 truncated
        {clVal(0, 15, 1, 120), 1.0, 60},   // beyond the bark colour: clamped to it
        {clVal(0, 15, 1, 120), 0.9, 60},
        {clVal(0, 0, 1, 30), 0.1, 15},     // below the ramp: its start
        {clVal(0, 59.9, 1, 59.9), 0.5, 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(woodColourAt(&c.line, c.H), c.colour) << c.line.a << " " << c.line.b << " at " << c.H;
}

TEST_F(TrunkWalkTest, StretchesSplitIntoPiecesOfTheWindingStep)
{
    struct Case {
        double Sp;
        std::vector<double> ends;
    };
    const Case cases[] = {
        {3.5, {1.0, 2.0, 3.5}},   // last piece between sg and 2 sg
        {1.5, {1.5}},             // shorter than 2 sg: one piece
        {2.0, {1.0, 2.0}},        // exactly 2 sg: two full pieces
        {0.0, {}},                // nothing, Hc unchanged
        {-1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sp);
        TrunkWalker t;
        t.stretch(c.Sp, 1.0);
        EXPECT_EQ(nodeHeights(t.Pn), c.ends);
        EXPECT_DOUBLE_EQ(t.Hc, c.Sp > 0 ? c.Sp : 0.0);
        if (c.Sp > 0) {
            EXPECT_DOUBLE_EQ(t.P.z, c.Sp);  // straight up: every segment is a full piece
            EXPECT_DOUBLE_EQ(t.P.x, 0.0);
        }
    }
}

TEST_F(TrunkWalkTest, PiecesSplitIntoStepsByBendWidthRegionAndSpiral)
{
    struct Case {
        const char* name;
        void (*setup)();
        std::vector<double> ends;
    };
    const Case cases[] = {
        {"bend of 2.5 resolutions", [] {}, {0.4, 1.0}},
        {"width region 0.3", [] { BTRwsg[3] = 0.3; }, {0.3, 0.6, 1.0}},
        {"mold spiral 20 deg/m", [] { TRMoldSP = 20.0; }, {0.25, 0.5, 0.75, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTrunkWalk();
        resetTrunkMold();
        c.setup();
        TrunkWalker t;
        // Winding line: 0 deg at the foot, 12.5 deg (2.5 x TRwres) one metre up;
        // for the width and spiral cases the bend limit is 0.4 and they are shorter.
        t.Apc3 = clVal(0.0, 0.0, 1.0, 12.5);
        t.Tpc3 = clVal(0.0, 0.0, 1.0, 0.0);
        modelTRSegment2(&t.Ppr, &t.P, &t.Pprj, 10.0, 1.0, &t.Apc3, &t.Agw22, &t.AgP, &t.Tpc3, &t.Tgw22, &t.TgP,
                        &t.Alpha2, &t.Alpha02, &t.windTc, &t.inMaxWindT, 0, 0, 0, &t.Hc, 100.0, &t.isCut, &t.Ws,
                        &t.LCpc, &t.Cs, 0, 1, &t.Pn);
        std::vector<double> got = nodeHeights(t.Pn);
        ASSERT_EQ(got.size(), c.ends.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.ends[i], 1e-12);
        EXPECT_DOUBLE_EQ(t.Hc, 1.0);
        EXPECT_DOUBLE_EQ(t.Agw22, 12.5);
    }
}

TEST_F(TrunkWalkTest, EachStepRunsAlongTheDirectionAtItsStartAndItsRingFacesTheJoint)
{
    TrunkWalker t;
    t.Apc3 = clVal(0.0, 0.0, 1.0, 12.5);
    t.Tpc3 = clVal(0.0, 90.0, 1.0, 90.0);
    t.Tgw22 = 90.0;
    modelTRSegment2(&t.Ppr, &t.P, &t.Pprj, 10.0, 1.0, &t.Apc3, &t.Agw22, &t.AgP, &t.Tpc3, &t.Tgw22, &t.TgP,
                    &t.Alpha2, &t.Alpha02, &t.windTc, &t.inMaxWindT, 0, 0, 0, &t.Hc, 100.0, &t.isCut, &t.Ws,
                    &t.LCpc, &t.Cs, 0, 1, &t.Pn);
    ASSERT_EQ(t.Pn, 2);
    // First step straight up (0 deg at its start), 0.4 m.
    EXPECT_NEAR(BRANCH[1].P.z, 0.4, 1e-12);
    EXPECT_NEAR(BRANCH[1].P.y, 0.0, 1e-12);
    EXPECT_NEAR(BRANCH[1].AgP, 2.5, 1e-9);   // halfway between 0 and 5 deg
    EXPECT_NEAR(BRANCH[1].Alpha, BRANCH[1].TgP, 0.0);
    // Second step along 5 deg towards +y.
    const double s5 = std::sin(5.0 * euler), c5 = std::cos(5.0 * euler);
    EXPECT_NEAR(BRANCH[2].P.y, 0.6 * s5, 1e-12);
    EXPECT_NEAR(BRANCH[2].P.z, 0.4 + 0.6 * c5, 1e-12);
    // The joint ring is widened for the 2.5 deg bend at the first joint.
    EXPECT_NEAR(BRANCH[1].W1, 0.3 / std::cos(2.5 * euler), 1e-12);
}

TEST_F(TrunkWalkTest, RenewalHeightsCloseToAPieceStartAreSnapped)
{
    struct Case {
        double Hwstep;
        std::vector<double> ends;
    };
    const Case cases[] = {{0.005, {1.5}}, {0.02, {0.02, 1.5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hwstep);
        TrunkWalker t;
        t.Hwstep = c.Hwstep;
        t.stretch(1.5, 1.0);
        std::vector<double> got = nodeHeights(t.Pn);
        ASSERT_EQ(got.size(), c.ends.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.ends[i], 1e-12);
    }
}

TEST_F(TrunkWalkTest, WindingDrawsTwoNumbersPerRenewalAndFollowsTheLawWithoutAngleOrTwist)
{
    TrunkWalker t;
    t.Tpg = 40.0;
    t.stretch(1.5, 1.0);   // one renewal, at the foot
    randSeedG = 7;
    RandomG();
    const int16_t second = RandomG();
    EXPECT_EQ(t.saveRw, second);
    EXPECT_DOUBLE_EQ(t.Tgw2, 40.0);
    EXPECT_DOUBLE_EQ(t.Agw2, 0.0);
    EXPECT_DOUBLE_EQ(t.P.z, 1.5);
    EXPECT_DOUBLE_EQ(t.Hwstep, 1.5);   // the remainder stretched the step over itself
    EXPECT_DOUBLE_EQ(t.wstep, TRwstep);
}

TEST_F(TrunkWalkTest, SpiralWindingAdvancesByTheTwistInItsSense)
{
    for (int sense : {1, -1}) {
        SCOPED_TRACE(sense);
        resetTrunkWalk();
        TRws = int16_t(sense);
        TRwt = 20.0;
        TrunkWalker t;
        t.stretch(3.0, 1.0);   // renewals at 0, 1 and 2
        randSeedG = 7;
        double T = 0.0;
        for (int k = 0; k < 3; ++k) {
            RandomG();
            const int16_t d2 = RandomG();
            T += sense * (20.0 + 0.1 * 20.0 * (d2 / 32768.0));
            randSeedG = d2 != 0 ? d2 : 1;
        }
        EXPECT_NEAR(A0360R(t.Tgw2), A0360R(T), 1e-9);
    }
}

TEST_F(TrunkWalkTest, SawCutEndsTheWalkInsideOrAtTheEndOfAStep)
{
    struct Case {
        double HCut;
        std::vector<double> ends;
        int cut;
    };
    const Case cases[] = {
        {1.4, {1.0, 1.4}, 1},            // shortened to the cut
        {2.0, {1.0, 2.0}, 1},            // at a step end: unshortened, still cut
        {100.0, {1.0, 2.0, 3.5}, 0},     // uncut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HCut);
        TrunkWalker t;
        t.stretch(3.5, 1.0, c.HCut);
        std::vector<double> got = nodeHeights(t.Pn);
        ASSERT_EQ(got.size(), c.ends.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.ends[i], 1e-12);
        EXPECT_EQ(t.isCut, c.cut);
        EXPECT_DOUBLE_EQ(t.Hc, 3.5);                 // the stretch advances whatever happened
        EXPECT_NEAR(t.P.z, c.ends.back(), 1e-12);    // the walk stands at the cut
        if (c.cut) {
            t.stretch(2.0, 1.0, c.HCut);             // a cut walk does nothing more
            EXPECT_EQ(size_t(t.Pn), c.ends.size());
        }
    }
}

TEST_F(TrunkWalkTest, SawSearchStoresTheTrunkAddressAndEndsTheTrunkAtTheHitStep)
{
    // View: height to the right, so the trunk projects onto y = 0.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = 0.0;
    TM[0][2] = TM[1][0] = TM[2][1] = TM[3][3] = 1.0;
    CalculateSAW = 1;
    SAWline = clVal(1.2, -1.0, 1.8, 1.0);   // crosses the trunk 1.5 m up
    SAWincl2 = setReal2DRect(1.2, -1.0, 1.8, 1.0);
    SAWincl1 = Real2DRect{0.2, 2.0, 2.8, -2.0};
    for (int16_t model : {int16_t(0), int16_t(3)}) {
        SCOPED_TRACE(model);
        BTRm = model;
        SAWbranch = SAWbrR{0, 9, 9, 9, 9, 9, 9, 0, 100.0, 100.0};
        TrunkWalker t;
        t.stretch(3.5, 1.0);
        EXPECT_EQ(t.Pn, 0);   // the search feeds no other sink
        if (model == 0) {
            EXPECT_EQ(SAWbranch.TRn, 0);
            EXPECT_EQ(t.isCut, 0);
            continue;
        }
        EXPECT_EQ(SAWbranch.TRn, 1);
        EXPECT_EQ(SAWbranch.BGn, 0);
        EXPECT_EQ(SAWbranch.TWn, 0);
        EXPECT_NEAR(SAWbranch.H, 1.5, 1e-12);
        EXPECT_EQ(t.isCut, 1);
        EXPECT_DOUBLE_EQ(t.P.z, 2.0);
    }
}

TEST_F(TrunkWalkTest, DomeStepCountFollowsTheResolution)
{
    struct Case {
        int16_t res;
        int steps;
        double cone;
    };
    const Case cases[] = {{5, 10, 0.1284}, {20, 1, 0.658}, {1, 56, 0.0227}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        TRwres = c.res;
        TrunkWalker t;
        t.Hc = 4.0;
        t.Ws = 1.0;
        t.P = point4{0, 0, 4, 1};
        t.cap();
        ASSERT_EQ(t.Pn, c.steps + 1);
        const double d = std::sin(c.res * euler);
        EXPECT_NEAR(BRANCH[1].Hs, 4.0 + d, 1e-12);
        EXPECT_NEAR(BRANCH[1].W1, std::sqrt(1.0 - d * d), 1e-12);
        EXPECT_NEAR(BRANCH[t.Pn].Hs - BRANCH[t.Pn - 1].Hs, c.cone, 1e-3);
        EXPECT_DOUBLE_EQ(BRANCH[t.Pn].Hs, 5.0);     // apex one top half-width up
        EXPECT_DOUBLE_EQ(BRANCH[t.Pn].W1, 0.0);
        EXPECT_DOUBLE_EQ(t.Hc, 4.0);                 // the dome leaves the height alone
    }
}

TEST_F(TrunkWalkTest, DomeOfNoWidthEnds)
{
    for (double w : {0.0, -0.2}) {
        TrunkWalker t;
        t.Ws = w;
        t.cap();
        EXPECT_EQ(t.Pn, 0);
    }
    TRwres = 0;   // a dome step of 0 from the resolution ends as well
    TrunkWalker t;
    t.cap();
    EXPECT_EQ(t.Pn, 1);   // only the closing cone
}

TEST_F(TrunkWalkTest, InterruptionStopsAfterTheSegmentThatPolled)
{
    gStopAt = 2;
    TrunkWalker t;
    t.stretch(3.5, 1.0);
    EXPECT_EQ(nodeHeights(t.Pn), (std::vector<double>{1.0, 2.0}));
    EXPECT_DOUBLE_EQ(t.Hc, 3.5);
    EXPECT_DOUBLE_EQ(t.P.z, 2.0);
    t.cap();
    EXPECT_EQ(t.Pn, 2);
}

TEST_F(TrunkWalkTest, CountingPassCountsEverySegmentAndTheDomeCone)
{
    TRwres = 20;
    ModelMode = 5;
    CountSegments = 1;
    for (int16_t model : {int16_t(3), int16_t(0)}) {
        SCOPED_TRACE(model);
        BTRm = model;
        BTRsgC = 0;
        TrunkWalker t;
        t.stretch(3.5, 1.0);
        EXPECT_EQ(BTRsgC, 3);
        t.cap();
        EXPECT_EQ(BTRsgC, 5);
        // extents reach the apex, and the dome's ring beyond it by its radius
        EXPECT_GE(maxXYZ.z, 3.5 + 0.3);
    }
    // Model-part export: segments starting outside the window are not counted.
    SaveModelPart = 1;
    CanvasW = RRect{-1.0, 1.5, 1.0, 10.0};
    TM[1][1] = TM[2][2] = 0.0;   // project height onto y
    TM[1][2] = TM[2][1] = 1.0;
    BTRsgC = 0;
    TrunkWalker t;
    t.stretch(3.5, 1.0);
    EXPECT_EQ(BTRsgC, 1);   // only the segment from 2.0 starts inside
}

TEST_F(TrunkWalkTest, WalkIsBitIdenticalInEveryModeWhateverTheSinksDraw)
{
    TRwa = 15;
    TRwt = 40.0;
    TRwres = 3;
    MoldActive = 1;
    TRMoldW = 0.4;
    TRMoldA = 40;
    BTRh = 10.0;
    TRMoldSP = 5.0;
    TRMoldSPsc = clVal(0.0, 0.0, 10.0, 50.0);
    auto walk = [](TrunkWalker& t) {
        t.saveRw = 1234;
        t.stretch(3.3, 1.0);
        t.stretch(4.1, 1.0);
        t.cap();
    };
    TrunkWalker a, b;
    walk(a);
    std::vector<BRnode> first(BRANCH + 1, BRANCH + 1 + a.Pn);
    walk(b);
    ASSERT_EQ(a.Pn, b.Pn);
    EXPECT_EQ(std::memcmp(first.data(), BRANCH + 1, sizeof(BRnode) * size_t(b.Pn)), 0);
    ASSERT_GT(a.Pn, 20);

    // The writing pass draws mold widths (reseeding the generator) between
    // the segments; the axis must come out the same.
    TrunkWalker c;
    captureFaces([&] { walk(c); });
    EXPECT_EQ(std::memcmp(&c.P, &a.P, sizeof(point4)), 0);
    EXPECT_EQ(c.saveRw, a.saveRw);
}

// The joint ring keeps the tube's thickness across a bend: unchanged along a
// straight line, 1 / cos(bend / 2) wider at a bend, whatever the azimuth the
// bend is taken in.
TEST(AdjustWidth, WidensTheJointRingByTheHalfBend)
{
    EXPECT_DOUBLE_EQ(adjustWidth(30.0, 40.0, 30.0, 40.0, 0.2), 0.2);
    EXPECT_DOUBLE_EQ(adjustWidth(0.0, 0.0, 90.0, 0.0, 0.2), 0.2 / std::cos(45.0 * euler));
    EXPECT_DOUBLE_EQ(adjustWidth(90.0, 0.0, 90.0, 90.0, 0.2), 0.2 / std::cos(45.0 * euler));
    EXPECT_DOUBLE_EQ(adjustWidth(0.0, 0.0, 60.0, 120.0, 0.5), 0.5 / std::cos(30.0 * euler));
}

}  // namespace
