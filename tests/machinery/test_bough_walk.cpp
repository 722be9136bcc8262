// Bough and branch segment walkers: piece and step splitting, renewal snap,
// the saw cut and the saw search, node pass and tip cone, reproducibility,
// and an element far longer than the old node store.
#include "walkers_fixture.h"

#include <cmath>
#include <cstring>

#include "base/RandomG.h"
#include "machinery/SawCuts.h"
#include "machinery/SawState.h"
#include "machinery/ElementListsState.h"

namespace {

using BoughWalkTest = WalkTest;

void expectHeights(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

TEST_F(BoughWalkTest, StraightElementWalksEachPieceInOneStep)
{
    struct Case {
        double Sp;
        std::vector<double> ends;
    };
    const Case cases[] = {{3.5, {1.0, 2.0, 3.5}}, {1.5, {1.5}}, {0.0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sp);
        BoughWalker b;
        b.stretch(c.Sp, 1.0);
        expectHeights(nodeHeights(b.Pn), c.ends);
        EXPECT_DOUBLE_EQ(b.Hc, c.Sp);
        EXPECT_NEAR(b.P.x, c.Sp, 1e-12);
        EXPECT_NEAR(b.P.z, 0.0, 1e-12);
    }
}

TEST_F(BoughWalkTest, BendOfTwoAndAHalfResolutionsGivesStepsOfFourAndSixTenths)
{
    BoughWalker b;
    b.Apc3 = clVal(0.0, 90.0, 1.0, 102.5);
    b.piece(1.0);
    expectHeights(nodeHeights(b.Pn), {0.4, 1.0});
    EXPECT_DOUBLE_EQ(b.Agw22, 102.5);
    EXPECT_DOUBLE_EQ(b.Hc, 1.0);
    // Step ends: widths corrected for the bend, both node widths equal.
    EXPECT_NEAR(BRANCH[1].W1, 0.05 / std::cos(2.5 * euler), 1e-12);
    EXPECT_DOUBLE_EQ(BRANCH[1].W1, BRANCH[1].W2);
}

TEST_F(BoughWalkTest, RenewalPositionCloseAheadIsSnappedOntoTheCurrentPosition)
{
    struct Case {
        double Hwstep;
        std::vector<double> ends;
    };
    for (const Case& c : {Case{0.005, {1.5}}, Case{0.02, {0.02, 1.5}}}) {
        SCOPED_TRACE(c.Hwstep);
        BoughWalker b;
        b.Hwstep = c.Hwstep;
        b.stretch(1.5, 1.0);
        expectHeights(nodeHeights(b.Pn), c.ends);
    }
}

TEST_F(BoughWalkTest, CutAtFortyPercentOfAStepEndsExactlyThere)
{
    BoughWalker b;
    b.stretch(3.0, 1.0, 1.4);
    expectHeights(nodeHeights(b.Pn), {1.0, 1.4});
    EXPECT_EQ(b.isCut, 1);
    EXPECT_NEAR(b.P.x, 1.4, 1e-12);
    EXPECT_DOUBLE_EQ(b.Hc, 3.0);   // the stretch still advances in full
    b.stretch(1.0, 1.0, 1.4);
    b.cap(1.4);                    // cut before its end: no cap
    EXPECT_EQ(b.Pn, 2);
}

TEST_F(BoughWalkTest, FirstSegmentRunsStraightAlongTheStartDirection)
{
    BoughWalker b;
    b.Apg = 45.0;
    b.Tpg = 90.0;
    b.Ws2 = 0.08;   // footprint semi-axis along the parent
    b.first(0.1);
    ASSERT_EQ(b.Pn, 1);
    EXPECT_NEAR(b.P.y, 0.1 * std::sin(45.0 * euler), 1e-12);
    EXPECT_NEAR(b.P.z, 0.1 * std::cos(45.0 * euler), 1e-12);
    EXPECT_DOUBLE_EQ(BRANCH[1].AgP, 45.0);
    EXPECT_DOUBLE_EQ(BRANCH[1].TgP, 90.0);
    EXPECT_DOUBLE_EQ(b.Ws1, 0.05);
    EXPECT_DOUBLE_EQ(b.Ws2, 0.05);   // round rings after the first segment
    EXPECT_DOUBLE_EQ(b.Hc, 0.1);

    BoughWalker c;
    c.first(0.1, 0.04);
    EXPECT_EQ(c.isCut, 1);
    EXPECT_NEAR(c.P.x, 0.04, 1e-12);
    EXPECT_DOUBLE_EQ(BRANCH[1].Hs, 0.04);
}

TEST_F(BoughWalkTest, TipConeAddsTheApexNodeUnlessTheElementIsThin)
{
    BoughWalker b;
    b.stretch(2.0, 1.0);
    b.cap();
    ASSERT_EQ(b.Pn, 3);
    EXPECT_NEAR(BRANCH[3].P.x, 2.05, 1e-12);   // one tip half-width beyond the tip
    EXPECT_DOUBLE_EQ(BRANCH[3].Hs, 2.05);

    BoughWalker thin;
    thin.Line = 1;
    thin.stretch(2.0, 1.0);
    thin.cap();
    EXPECT_EQ(thin.Pn, 2);

    // In DXF the thin element's cap is counted like any other.
    ModelMode = 5;
    CountSegments = 1;
    BoughWalker dxf;
    dxf.Line = 1;
    dxf.stretch(2.0, 1.0);
    dxf.cap();
    EXPECT_EQ(dxf.sgC, 2);
    EXPECT_EQ(dxf.sgcC, 1);
}

TEST_F(BoughWalkTest, SawSearchFindsModelledElementsOnlyAndEndsThemAtTheHit)
{
    CalculateSAW = 1;
    SAWfirst = point4{1.5, -1.0, 0, 1};
    SAWlast = point4{1.9, 1.0, 0, 1};
    SAWline = clVal(1.5, -1.0, 1.9, 1.0);
    SAWincl2 = setReal2DRect(1.5, -1.0, 1.9, 1.0);
    SAWincl1 = Real2DRect{SAWincl2.xL - 1.0, SAWincl2.yT + 1.0, SAWincl2.xR + 1.0, SAWincl2.yB - 1.0};
    for (int16_t model : {int16_t(0), int16_t(3)}) {
        SCOPED_TRACE(model);
        SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
        BoughWalker b;
        b.model = model;
        b.stretch(3.0, 1.0);
        if (model == 0) {
            EXPECT_EQ(SAWbranch.TRn, 0);
            EXPECT_EQ(b.isCut, 0);
        } else {
            EXPECT_EQ(SAWbranch.TRn, 1);
            EXPECT_EQ(SAWbranch.BGn, 1);
            EXPECT_EQ(SAWbranch.BR1n, 2);
            EXPECT_NEAR(SAWbranch.H, 1.7, 1e-12);
            EXPECT_EQ(b.isCut, 1);
            EXPECT_NEAR(b.P.x, 2.0, 1e-12);   // the hit step is walked to its end
        }
    }
}

TEST_F(BoughWalkTest, WindingIsReproducibleAndIgnoresWhatChildrenDraw)
{
    auto walk = [](BoughWalker& b, bool childrenDraw) {
        b.wa = 25;
        b.wt = 40;
        b.wres = 2;
        b.stretch(2.3, 0.5);
        if (childrenDraw)
            for (int i = 0; i < 5; ++i)
                RandomG();
        b.stretch(3.1, 0.5);
        b.cap();
    };
    BoughWalker a, b, c;
    walk(a, false);
    std::vector<BRnode> first(BRANCH + 1, BRANCH + 1 + a.Pn);
    walk(b, true);
    std::vector<BRnode> second(BRANCH + 1, BRANCH + 1 + b.Pn);
    ASSERT_GT(a.Pn, 12);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(std::memcmp(&first[i].P, &second[i].P, sizeof(point4)), 0) << i;
        EXPECT_EQ(std::memcmp(&first[i].AgP, &second[i].AgP, sizeof(double)), 0) << i;
    }
    walk(c, false);
    EXPECT_EQ(std::memcmp(&a.P, &c.P, sizeof(point4)), 0);
    EXPECT_EQ(a.saveRw, c.saveRw);
}

TEST_F(BoughWalkTest, ElementFarBeyondTheOldNodeStoreCompletes)
{
    BoughWalker b;
    BRANCH[0].C1 = 15;
    BRANCH[0].C2 = 94;
    b.stretch(12.0, 0.001);
    EXPECT_EQ(b.Pn, 12000);
    EXPECT_GE(BRANCHcap, 12001);
    EXPECT_NEAR(BRANCH[12000].Hs, 12.0, 1e-6);
    EXPECT_NEAR(BRANCH[1].Hs, 0.001, 1e-12);
    EXPECT_EQ(BRANCH[0].C1, 15);   // the colour record survives the growth
    EXPECT_EQ(BRANCH[0].C2, 94);
    EXPECT_EQ(WalkAllocFailed, 0);
}

TEST_F(BoughWalkTest, ZeroSegmentLengthWalksTheStretchAsOnePiece)
{
    BoughWalker b;
    b.stretch(1.5, 0.0);
    expectHeights(nodeHeights(b.Pn), {1.5});
    BoughWalker c;
    c.wres = 0;   // a resolution of 0 cannot split: one step per piece
    c.Apc3 = clVal(0.0, 90.0, 1.0, 130.0);
    c.piece(1.0);
    expectHeights(nodeHeights(c.Pn), {1.0});
}

// A thin element's nodes are painted as pen lines joining the points in the
// node colours: its walk keeps every point, position, colour and the state its
// children start from, bit for bit, whether or not its rings are worked out.
TEST_F(BoughWalkTest, ThinElementKeepsItsPointsColoursAndChildStartsBitForBit)
{
    struct Run {
        std::vector<BRnode> nodes;
        BoughWalker b;
    };
    auto run = [&](int Line) {
        Run r;
        r.b.Line = Line;
        r.b.wa = 20, r.b.wt = 30;
        r.b.Apc3 = clVal(0.0, 90.0, 1.0, 104.0);
        r.b.LCpc = clVal(0.0, 20.0, 10.0, 80.0);
        r.b.stretch(2.7, 1.0);
        r.b.stretch(1.9, 0.5);
        for (int32_t i = 1; i <= r.b.Pn; ++i)
            r.nodes.push_back(BRANCH[i]);
        return r;
    };
    const Run tube = run(0), line = run(1);
    ASSERT_EQ(line.nodes.size(), tube.nodes.size());
    ASSERT_GT(line.nodes.size(), 4u);
    for (size_t i = 0; i < line.nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&line.nodes[i].P, &tube.nodes[i].P, sizeof(point4)), 0);
        EXPECT_EQ(std::memcmp(&line.nodes[i].Hs, &tube.nodes[i].Hs, sizeof(double)), 0);
        EXPECT_EQ(line.nodes[i].C2, tube.nodes[i].C2);
    }
    const double a[] = {line.b.Agw22, line.b.Tgw22, line.b.Hc, line.b.Alpha02, line.b.Ws1, line.b.P.x, line.b.P.y,
                        line.b.P.z};
    const double b[] = {tube.b.Agw22, tube.b.Tgw22, tube.b.Hc, tube.b.Alpha02, tube.b.Ws1, tube.b.P.x, tube.b.P.y,
                        tube.b.P.z};
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    EXPECT_EQ(line.b.Cs, tube.b.Cs);
    EXPECT_EQ(line.b.saveRw, tube.b.saveRw);
}

}  // namespace
