// Needles: placement along a segment, tufts, a needle's pieces, colours, and
// their DXF count.
#include <cmath>

#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "conifer/ConiferNeedles.h"
#include "conifer/ConiferValues.h"
#include "conifer_fixture.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"

namespace {

class NeedleTest : public ConiferTest {
protected:
    void SetUp() override
    {
        ConiferTest::SetUp();
        TreeParametersC();
        // the DXF counting pass counts every needle piece it meets
        ModelMode = 5;
        CountSegments = 1;
        OnCanvas = 1;
        CNDsgC = 0;
    }
    const point4 P{0, 0, 0, 1}, N{0, 0, 0.1, 1};
    NeedleState nd;
    int32_t needles(double Hc, double L)
    {
        const int32_t before = nd.NDn;
        processNeedles22(&P, 0, 0, 0, &P, &N, L, nd.NDT1, &nd.NDn, &nd.NDhc, Hc, 0.01, 0.01, 254, 175);
        return nd.NDn - before;
    }
};

TEST_F(NeedleTest, SegmentBeforeTheNextNeedleIsLeftAlone)
{
    nd.NDhc = 0.5;
    randSeedG = 1234;
    EXPECT_EQ(needles(0.1, 0.1), 0);
    EXPECT_EQ(nd.NDhc, 0.5);
    EXPECT_EQ(randSeedG, 1234);
    EXPECT_EQ(CNDsgC, 0);
}

TEST_F(NeedleTest, NeedlesAlongASegmentEndWithOneAtItsEnd)
{
    CNDd = 0.01;
    // the next needle less than a spacing before the end: one, at the end
    nd.NDhc = 0.195;
    randSeedG = 99;
    EXPECT_EQ(needles(0.1, 0.1), 1);
    EXPECT_EQ(randSeedG, 99);
    EXPECT_NEAR(nd.NDhc, 0.205, 1e-12);
    // a long segment: one per spacing up to one spacing before the end, and the end
    nd.NDhc = 0.2001;
    EXPECT_EQ(needles(0.2, 0.1), 10);
    EXPECT_NEAR(nd.NDhc, 0.3001, 1e-9);
    EXPECT_EQ(nd.NDn, 12);   // the first needle of the element was number 2
    // straight needles: one piece each
    EXPECT_EQ(CNDsgC, 11);
}

TEST_F(NeedleTest, HiddenNeedlesAdvanceWithoutDrawing)
{
    CNDd = 0.01;
    OnCanvas = 0;
    nd.NDhc = 0.0001;
    EXPECT_EQ(needles(0, 0.1), 10);
    EXPECT_EQ(CNDsgC, 0);
}

TEST_F(NeedleTest, TuftCountsCNDtgNeedlesOnTheSpiral)
{
    for (int16_t tg : {0, 1, 5}) {
        CNDtg = tg;
        nd.NDn = 1;
        CNDsgC = 0;
        randSeedG = 5;
        processNeedleG22(&P, 0, 0, 0, &N, 17, &nd.NDn, 254, 175);
        EXPECT_EQ(nd.NDn, 1 + tg);
        EXPECT_EQ(CNDsgC, tg);
        EXPECT_EQ(randSeedG, 5);
    }
    // a one-needle tuft stands at 1 degree; five open from CNDa down to 0
    const NeedleShape one = NeedleParameters(1, N, 1, clVal(1, CNDa, 1, 0), 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(one.And, 1.0);
    const lCoef five = clVal(1, 40, 5, 0);
    for (int16_t i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(NeedleParameters(1, N, i, five, 0, 0, 0, 0, 0, 0, 0, 0).And, 40 - 10 * (i - 1));
}

TEST_F(NeedleTest, NeedleOfNoLengthDrawsNothing)
{
    processNeedle2(&P, 0, 0, &P, 0.0, 40, 40, 40, 0, clVal(0, 40, 0, 40), 0, 0, 200);
    EXPECT_EQ(CNDsgC, 0);
    processNeedle2(&P, 0, 0, &P, -0.01, 40, 40, 40, 0, clVal(0, 40, 0, 40), 0, 0, 200);
    EXPECT_EQ(CNDsgC, 0);
}

TEST_F(NeedleTest, BentNeedlesArePiecesUntilTheBendIsOver)
{
    // straight: one piece of the whole length
    const lCoef straight = clVal(0, 60, 0.01, 60);
    EXPECT_DOUBLE_EQ(getNDsg(0.04, 60, 0, &straight, 60, 0), 0.04);
    processNeedle2(&P, 0, 0, &P, 0.04, 60, 60, 60, 0, straight, 0, 0, 200);
    EXPECT_EQ(CNDsgC, 1);
    // turning to upright within a quarter of its length, 5 degrees a piece
    CNDsgC = 0;
    const lCoef bend = clVal(0, 60, 0.01, 0);
    const double sg = getNDsg(0.04, 60, 0, &bend, 0, 100);
    EXPECT_NEAR(sg, 0.04 * 5 / 50, 1e-12);   // at most 50 degrees toward the target
    processNeedle2(&P, 0, 0, &P, 0.04, 60, 60, 0, 100, bend, 0, 0, 200);
    EXPECT_GT(CNDsgC, 1);
    EXPECT_LT(CNDsgC, 20);
}

TEST_F(NeedleTest, ColourBoundsByContrastMode)
{
    CLFpc = 250;
    const lCoef line = clVal(0, 200, 1, 250);
    struct {
        int16_t mode;
        double strength, FCpk;
        int16_t mx, mn;
    } cases[] = {
        {0, 0, 0, 250, 250},
        {1, 0, 0, 250, 175},
        {3, 0, 0, 225, 192},                  // 225 - 0.65 * 50
        {2, 0, 0, 225, 200},                  // 225 - 0.5 * 50
        {2, 0.5, 180, 200, 183},              // half way to the base colour 175 at 90 degrees
    };
    for (auto c : cases) {
        CLFcnA = c.mode;
        CLFcnc = c.strength;
        int16_t mx, mn;
        getNeedleContrast(line, c.FCpk, 175, 0.5, &mx, &mn);
        EXPECT_EQ(mx, c.mx) << "mode " << c.mode;
        EXPECT_EQ(mn, c.mn) << "mode " << c.mode;
    }
}

}  // namespace

namespace {

// Generator states whose next draw is -32768 (r = -1) and 32767 (the largest
// r, 1 - 1/32768); and states two steps before them, so that the second draw
// of a needle (its angle) takes those values.
constexpr int32_t kFirstLowest = 958682087, kFirstHighest = 1698488734;
constexpr int32_t kSecondLowest = 2138724339, kSecondHighest = 663116031;

}  // namespace

// A needle's length and angle at both ends of their draws, worked by hand
// for needles 40 mm long with half their length drawn, and an angle of 15
// with 10 drawn above a smallest angle of 10: the length spans 20 mm to just
// under 60 mm; the angle just under 25 at the top, while its bottom, 5, is
// raised to 10. The whole share drawn at its bottom gives no length at all.
TEST_F(NeedleTest, LengthAndAngleDrawsAtTheirEnds)
{
    CNDl = 0.04;
    CNDa = 15, CNDra = 10, CNDmna = 10;
    const double top = 32767.0 / 32768.0;
    const struct {
        double share;
        int32_t seed;
        double length, angle;
    } cases[] = {
        {0.5, kFirstLowest, 0.02, -1},
        {0.5, kFirstHighest, 0.04 + 0.02 * top, -1},
        {1.0, kFirstLowest, 0.0, -1},
        {1.0, kFirstHighest, 0.04 + 0.04 * top, -1},
        {0.5, kSecondLowest, -1, 10.0},
        {0.5, kSecondHighest, -1, 15 + 10 * top},
    };
    const point4 at{0, 0, 0, 1};
    for (const auto& c : cases) {
        CNDrl = c.share;
        randSeedG = c.seed;
        const NeedleShape s = NeedleParameters(1, at, 0, clValNull(), 0, 0, 0, 0, 0, 0, 0, 0);
        if (c.length >= 0) {
            EXPECT_DOUBLE_EQ(s.Lnd, c.length) << "share " << c.share << " seed " << c.seed;
        }
        if (c.angle >= 0) {
            EXPECT_DOUBLE_EQ(s.And, c.angle) << "seed " << c.seed;
        }
    }
}
