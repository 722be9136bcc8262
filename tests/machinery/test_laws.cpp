// Generator laws: results on worked values, and how many RandomG draws each
// law makes (every display mode and the DXF export must rebuild the same
// tree, so the count is part of each law's contract).
#include <gtest/gtest.h>

#include <cmath>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/Laws.h"
#include "machinery/LawsState.h"

namespace {

// From state 1 the draws are 16807, 15089, -21287, ...
constexpr double r1 = 16807 / 32768.0;
constexpr int32_t kDraw1 = 16807, kDraw2 = 15089;
// A state whose next draw is -32768 (r = -1, |r| = 1).
constexpr int32_t kSeedBeforeMin = 201098413;

class LawsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        randSeedG = 1;
    }
    void TearDown() override
    {
        resetProgramState();
        randSeedG = 0;
    }

    // Number of generator steps from `from` to the current state (0..8).
    static int drawsSince(int32_t from)
    {
        const int32_t now = randSeedG;
        randSeedG = from;
        for (int n = 0; n <= 8; ++n) {
            if (randSeedG == now) {
                randSeedG = now;
                return n;
            }
            RandomG();
        }
        randSeedG = now;
        return -1;
    }

    static void expectLine(const lCoef& cl, double a, double b)
    {
        EXPECT_NEAR(cl.a, a, 1e-12);
        EXPECT_NEAR(cl.b, b, 1e-12);
    }
};

}  // namespace

// ---- draws and pruning

TEST_F(LawsTest, PruningDrawAgainstPercentages)
{
    // Second draw from state 1: |r| 99 + 1 = 46.59 -> n = 47.
    const struct {
        int32_t seed;
        int16_t pf;
        int pruned;
    } cases[] = {
        {16807, 46, 0}, {16807, 47, 1}, {16807, 0, 0}, {16807, 100, 1},
        // r = -1 exactly: n = 100 (|draw| taken wide, never a negative 16-bit).
        {kSeedBeforeMin, 99, 0}, {kSeedBeforeMin, 100, 1},
        // A state of 0 draws 0: n = 1, pruned by any percentage from 1.
        {0, 0, 0}, {0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seed << " pf " << c.pf);
        randSeedG = c.seed;
        int32_t save = 12345;
        EXPECT_EQ(pruneDraw(c.pf, &save), c.pruned);
        if (c.seed != 0) {  // a zero state never moves: its draws cannot be counted
            EXPECT_EQ(drawsSince(c.seed), 1);
        }
        EXPECT_EQ(save, c.seed == kSeedBeforeMin ? -32768 : (c.seed == 0 ? 0 : kDraw2));
    }
}

// ---- first sub-branch

TEST_F(LawsTest, FirstSubBranchPositions)
{
    BBRs[1] = 0;
    EXPECT_EQ(firstSbrB(1, 4.0), 0.01);
    BBRs[2] = 25;
    EXPECT_EQ(firstSbrB(2, 2.0), 0.5);

    BBRs[1] = 20;
    EXPECT_NEAR(firstSbrC(1, 5.0, 5.0), 1.0, 1e-12);
    EXPECT_NEAR(firstSbrC(1, 4.5, 5.0), 0.5, 1e-12);  // keeps its distance from the tip
    EXPECT_EQ(firstSbrC(1, 3.0, 5.0), 0.01);          // -1 raised to BBGmnlA
    BBRs[2] = 10;
    BBRd[2] = 0.8;
    EXPECT_NEAR(firstSbrC(2, 5.0, 5.0), 0.8, 1e-12);  // 0.5 raised to the spacing first
    EXPECT_NEAR(firstSbrC(2, 4.0, 5.0), 0.8, 1e-12);  // -0.2 raised again
    BBRs[2] = 50;
    EXPECT_NEAR(firstSbrC(2, 4.9, 5.0), 2.4, 1e-12);
}

// ---- branch-length lines

TEST_F(LawsTest, BroadleafBranchLengthLines)
{
    BBRl[1] = 0.5;
    BBRlc[1] = 0.4;
    expectLine(getLbrc(4, 1, 1), 0.2, 1.2);       // (0, 1.2) to (4, 2)
    expectLine(getLbrc(4, 3.995, 1), 0, 1.2);     // short parent: the smaller end
    BBRlc[1] = -0.5;
    expectLine(getLbrc(4, 1, 1), -0.25, 2);       // (0, 2) to (4, 1)
    expectLine(getLbrc(4, 3.995, 1), 0, 1);
    BBRmnl = 1.5;
    expectLine(getLbrc(4, 1, 1), -0.125, 2);      // Le raised to 1.5
}

TEST_F(LawsTest, ConiferBranchLengthLinesStartAtTheFirstSubBranch)
{
    BBRl[2] = 0.5;
    BBRlc[2] = 0.4;
    expectLine(getLbrcC(4, 1, 2), 0.2, 0.7);      // (1, 0.9) to (4, 1.5)
    expectLine(getLbrcC(4, 3.995, 2), 0, 0.5 * 0.005 * 0.6);
    // Shrinking branches: only the end length is raised to the minimum.
    BBRl[2] = 0.2;
    BBRlc[2] = -0.5;
    BBRmnl = 0.5;
    const lCoef cl = getLbrcC(4, 1, 2);
    EXPECT_NEAR(yVal(&cl, 1), 0.6, 1e-12);
    EXPECT_NEAR(yVal(&cl, 4), 0.5, 1e-12);
    BBRmnl = 0.7;
    const lCoef both = getLbrcC(4, 1, 2);
    EXPECT_NEAR(yVal(&both, 1), 0.6, 1e-12);      // Ls 0.6 stays below the minimum
    EXPECT_NEAR(yVal(&both, 4), 0.7, 1e-12);
}

// ---- branch lengths

TEST_F(LawsTest, BroadleafBranchLengthDrawsLengthThenPruning)
{
    const lCoef Lc = clVal(0, 1, 4, 2);  // 1.5 at Hc = 2
    BBRmnl = 0.1;
    const struct {
        int16_t pf;
        int pruned;
    } cases[] = {{0, 0}, {46, 0}, {47, 1}, {100, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pf);
        randSeedG = 1;
        BBRpf[3] = c.pf;
        int isPruned = -1, minBranch = -1;
        int32_t save = 0;
        double L = 0;
        getBRlengthB(&isPruned, &L, &minBranch, 3, 2.0, Lc, 0.2, &save);
        EXPECT_DOUBLE_EQ(L, 1.5 + r1 * 1.5 * 0.2);
        EXPECT_EQ(minBranch, 0);
        EXPECT_EQ(isPruned, c.pruned);
        EXPECT_EQ(save, kDraw2);
        EXPECT_EQ(drawsSince(1), 2);
    }
}

TEST_F(LawsTest, BranchLengthMinimumAppliesBeforeTheRandomShare)
{
    int isPruned, minBranch;
    double L;
    BBRmnl = 2.0;
    getBRlengthB(&isPruned, &L, &minBranch, 1, 2.0, clVal(0, 1, 4, 2), 0.2, nullptr);
    EXPECT_EQ(minBranch, 1);
    EXPECT_DOUBLE_EQ(L, 2.0 + r1 * 2.0 * 0.2);

    // The conifer law keeps a margin of 5 mm and draws once only.
    BBRmnl = 1.0;
    const struct {
        double lineValue;
        int minimum;
        double base;
    } cases[] = {{1.004, 1, 1.0}, {1.005, 0, 1.005}, {0.5, 1, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineValue);
        randSeedG = 1;
        int32_t save = 0;
        getBRlengthC(&L, &minBranch, 7.0, clVal(0, c.lineValue, 10, c.lineValue), 0.3, &save);
        EXPECT_EQ(minBranch, c.minimum);
        EXPECT_DOUBLE_EQ(L, c.base + r1 * c.base * 0.3);
        EXPECT_EQ(save, kDraw1);
        EXPECT_EQ(drawsSince(1), 1);
    }
}

TEST_F(LawsTest, ConiferPruningKeepsTheLastElementWithoutDrawing)
{
    const struct {
        int16_t pf;
        int last;
        int result;
        int draws;
    } cases[] = {
        {50, 1, 0, 0}, {0, 1, 0, 0}, {100, 1, 1, 1},  // last: kept unless total
        {51, 0, 0, 1}, {52, 0, 1, 1},                 // first draw from 1: n = 52
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pf << " last " << c.last);
        randSeedG = 1;
        int32_t save = -7;
        EXPECT_EQ(isPrunedF(c.pf, c.last, &save), c.result);
        EXPECT_EQ(drawsSince(1), c.draws);
        EXPECT_EQ(save, c.draws ? kDraw1 : -7);
    }
}

// ---- twigs and leaf stems

TEST_F(LawsTest, TwigAndLeafStemLengthsWithTheirMinimumRules)
{
    int isPruned;
    double L;
    int32_t save;

    BTWl = 0;
    BTWmnl = 0.1;
    getTWlengthB(&isPruned, &L, &save);
    EXPECT_EQ(L, 0.0);  // no minimum for a zero twig length
    EXPECT_EQ(drawsSince(1), 2);

    BTWl = 0.2;
    BTWrl = 0.5;
    BTWmnl = 0.25;
    BTWpf = 47;
    randSeedG = 1;
    getTWlengthB(&isPruned, &L, &save);
    EXPECT_DOUBLE_EQ(L, 0.2 + r1 * 0.2 * 0.5);
    EXPECT_EQ(isPruned, 1);
    EXPECT_EQ(save, kDraw2);
    BTWmnl = 0.3;
    randSeedG = 1;
    getTWlengthB(&isPruned, &L, &save);
    EXPECT_EQ(L, 0.3);

    // The conifer twig prunes against its argument, not BTWpf.
    randSeedG = 1;
    getTWlengthC(46, &isPruned, &L, &save);
    EXPECT_EQ(isPruned, 0);
    EXPECT_EQ(drawsSince(1), 2);

    BSTl = 0;
    BSTmnl = 0.02;
    BLFpf = 100;
    randSeedG = 1;
    getSTlengthB(&isPruned, &L, &save);
    EXPECT_EQ(L, 0.02);  // the leaf-stem minimum always applies
    EXPECT_EQ(isPruned, 1);
    EXPECT_EQ(drawsSince(1), 2);
}

// ---- spacing

TEST_F(LawsTest, SpacingLaws)
{
    EXPECT_DOUBLE_EQ(getSbr(1.0, 0.5), 1.0 + r1 * 1.0 * 0.5);
    EXPECT_EQ(drawsSince(1), 1);
    randSeedG = 1;
    EXPECT_EQ(getSbr(0.005, 0.5), 0.01);  // raised to minBrS

    int32_t save = 0;
    randSeedG = 1;
    EXPECT_DOUBLE_EQ(getStr(0.004, 0.5, &save), 0.004 + r1 * 0.004 * 0.5);  // no minimum
    EXPECT_EQ(save, kDraw1);

    BCrC = 5;
    BBGl = 4;
    const struct {
        double Hc, base;
    } conifer[] = {{4.99, 0.6}, {5.0, 0.6 / 4 * 2}, {8.0, 0.6 / 4 * 2}};
    for (const auto& c : conifer) {
        SCOPED_TRACE(c.Hc);
        randSeedG = 1;
        EXPECT_DOUBLE_EQ(getStrC(0.6, 0.01, c.Hc, 2.0, 0.1, &save), c.base + r1 * c.base * 0.1);
        EXPECT_EQ(drawsSince(1), 1);
    }
    randSeedG = 1;
    EXPECT_EQ(getStrC(0.6, 0.7, 4.0, 2.0, 0.1, &save), 0.7);  // raised to minSp
}

TEST_F(LawsTest, ConiferSpacingWithoutBoughLengthStaysDefined)
{
    BCrC = 5;
    BBGl = 0;
    int32_t save;
    const double S = getStrC(0.6, 0.01, 6.0, 0.0, 0.1, &save);
    EXPECT_DOUBLE_EQ(S, 0.6 + r1 * 0.6 * 0.1);
}

// ---- bough lengths

TEST_F(LawsTest, BroadleafBoughLengthPicksItsLineAndPrunesAllButTheLast)
{
    const lCoef LBc = clVal(0, 2, 10, 2), LTc = clVal(0, 3, 10, 3);
    BBTh = 2;
    BCrC = 5;
    BBGmnl = 0.5;
    BBGpf = 100;
    const struct {
        double Hc;
        int last;
        double base;
        int pruned, draws;
    } cases[] = {
        {5.0, 0, 2, 1, 2},   // at the crown centre: the lower line
        {5.01, 0, 3, 1, 2},  // above it: the upper line
        {5.0, 1, 2, 0, 1},   // the last bough draws once and is never pruned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Hc << " last " << c.last);
        randSeedG = 1;
        int isPruned = -1, minBough = -1;
        int32_t save = 0;
        const double L = getBGlengthB(&isPruned, c.last, &minBough, c.Hc, LBc, LTc, &save);
        EXPECT_DOUBLE_EQ(L, c.base + r1 * c.base * 0.05);
        EXPECT_EQ(minBough, 0);
        EXPECT_EQ(isPruned, c.pruned);
        EXPECT_EQ(drawsSince(1), c.draws);
        EXPECT_EQ(save, c.draws == 2 ? kDraw2 : kDraw1);
    }
    // Without a crown below its centre the upper line serves everywhere.
    BCrC = BBTh;
    int isPruned, minBough;
    randSeedG = 1;
    EXPECT_DOUBLE_EQ(getBGlengthB(&isPruned, 1, &minBough, 1.0, LBc, LTc, nullptr),
                     3 + r1 * 3 * 0.05);
    // The minimum applies before the draw.
    BBGmnl = 4;
    randSeedG = 1;
    EXPECT_DOUBLE_EQ(getBGlengthB(&isPruned, 1, &minBough, 1.0, LBc, LTc, nullptr),
                     4 + r1 * 4 * 0.05);
    EXPECT_EQ(minBough, 1);
}

TEST_F(LawsTest, CrownProfileCurve)
{
    BBGl = 7.5;
    const struct {
        double a, b, c, x, y;
    } cases[] = {
        {2, 1, 3, 0, 7.5},  // x = 0 gives the bough length
        {2, 1, 3, 3, 0},    // on the rim
        {2, 2, 5, 3, 2},    // sqrt(25 - 9) / 2
        {2, 1, 3, 4, 0},    // beyond the rim
        {1, 0.5, 4, 1, 6},  // a straight cone: (4 - 1) / 0.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.x);
        EXPECT_NEAR(HornY(c.a, c.b, c.c, c.x), c.y, 1e-12);
    }
}

class ConiferBoughTest : public LawsTest {
protected:
    void SetUp() override
    {
        LawsTest::SetUp();
        BTRh = 12;
        BBTh = 2;
        BCrC = 4;
        BBGl = 3;
        BBGmnl = 0.5;
        CBGll = 0.8;
        HornAt = 2, HornBt = 2, HornCt = 5;  // 2 at 3 m above the centre
        HornAb = 1, HornBb = 1, HornCb = 3;  // 3 - x below it
    }
};

TEST_F(ConiferBoughTest, LengthFromTheProfileWithOneDrawBeforeTheMinimum)
{
    const struct {
        double Hc;
        int last;
        double profile, factor;
        int minimum;
    } cases[] = {
        {7.0, 0, 2.0, 1.0, 0},   // above the centre: top coefficients
        {3.0, 0, 2.0, 1.0, 0},   // below it: bottom coefficients, 3 - 1
        {4.0, 0, 3.0, 1.0, 0},   // at the centre: x = 0 gives BBGl
        {7.0, 1, 2.0, 0.8, 0},   // the top bough takes CBGll
        {1.0, 0, 1.0, 1.0, 0},   // below the crown bottom: as at the bottom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Hc << " last " << c.last);
        randSeedG = 1;
        int minBough = -1;
        int32_t save = 0;
        const double L = getBGlengthC(c.last, &minBough, c.Hc, &save);
        EXPECT_NEAR(L, c.factor * (c.profile + r1 * c.profile * 0.05), 1e-12);
        EXPECT_EQ(minBough, c.minimum);
        EXPECT_EQ(save, kDraw1);
        EXPECT_EQ(drawsSince(1), 1);
    }
}

TEST_F(ConiferBoughTest, MinimumRulesAndTheDrawlessVariant)
{
    int minBough;
    // The rim of the top profile (8.96 m: x^2 = 25 - tiny) gives almost 0.
    randSeedG = 1;
    EXPECT_EQ(getBGlengthC(0, &minBough, 9.0, nullptr), 0.5);
    EXPECT_EQ(minBough, 1);
    randSeedG = 1;
    EXPECT_EQ(getBGlengthC(1, &minBough, 9.0, nullptr), 0.8 * 0.5);
    EXPECT_EQ(minBough, 1);

    randSeedG = 1;
    EXPECT_NEAR(getBGlengthC2(7.0), 0.8 * 2.0, 1e-12);
    EXPECT_EQ(getBGlengthC2(9.0), 0.8 * 0.5);
    EXPECT_NEAR(getBGlengthC2(-5.0), 0.8 * 1.0, 1e-12);  // below the bottom: as at 2 m
    EXPECT_EQ(drawsSince(1), 0);

    // No crown height: BBGl plus its random share.
    BBTh = BTRh;
    randSeedG = 1;
    EXPECT_DOUBLE_EQ(getBGlengthC(0, &minBough, 5.0, nullptr), 3 + r1 * 3 * 0.05);
    EXPECT_EQ(getBGlengthC2(12.0), 0.8 * 3);
}

// ---- trunk width

class TrunkWidthTest : public LawsTest {
protected:
    void SetUp() override
    {
        LawsTest::SetUp();
        const double heights[6] = {0, 1, 2, 3, 4, 5};
        const double widths[6] = {0.5, 0.4, 0.3, 0.25, 0.2, 0.1};
        for (int i = 0; i < 6; ++i) {
            BTRwr[i] = heights[i];
            BTRw[i] = widths[i];
            BTRwtv[i] = 0;
            BTRwrn[i] = i == 0 ? clValNull() : clVal(heights[i - 1], 0, heights[i], 1);
        }
    }
};

TEST_F(TrunkWidthTest, HermiteProfileInsideTheCurrentRegion)
{
    BTRwtv[1] = 0.2;
    BTRwrc = 1;
    const struct {
        double Hc, w;
    } cases[] = {
        {0.0, 0.5},     // t = 0
        {1.0, 0.4},     // t = 1
        {-3.0, 0.5},    // below the region: t = 0
        {4.0, 0.4},     // above it: t = 1, the cursor does not move
        {0.5, 0.425},   // 0.25 + 0.2 - 0.125 * 0.2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hc);
        EXPECT_NEAR(getBTRw(c.Hc), c.w, 1e-12);
        EXPECT_EQ(BTRwrc, 1);
    }
}

TEST_F(TrunkWidthTest, ConstantWidthsGiveAConstantProfile)
{
    for (int i = 0; i < 6; ++i)
        BTRw[i] = 0.3;
    BTRwrc = 1;
    for (double h = 0; h <= 5.0; h += 0.37)
        EXPECT_NEAR(getBTRw2(h), 0.3, 1e-15) << h;
}

TEST_F(TrunkWidthTest, CursorClimbsAndStaysOnAControlHeight)
{
    BTRwrc = 1;
    EXPECT_NEAR(getBTRw2(2.0), 0.3, 1e-12);
    EXPECT_EQ(BTRwrc, 2);  // exactly on BTRwr[2]: region 2, t = 1
    EXPECT_NEAR(getBTRw2(2.5), 0.275, 1e-12);
    EXPECT_EQ(BTRwrc, 3);
    EXPECT_NEAR(getBTRw2(1.0), 0.3, 1e-12);  // rising heights only: no way back
    EXPECT_EQ(BTRwrc, 3);
    EXPECT_NEAR(getBTRw2(99.0), 0.1, 1e-12);
    EXPECT_EQ(BTRwrc, 5);
    // A cursor left at 0 still names region 1, never entry -1.
    BTRwrc = 0;
    EXPECT_NEAR(getBTRw(0.0), 0.5, 1e-12);
}

TEST_F(LawsTest, RoundCapWidth)
{
    EXPECT_NEAR(getBTRcapw(0, 1, 0.6, 1), 0.8, 1e-12);
    EXPECT_EQ(getBTRcapw(2, 3, 2, 0.7), 0.7);
    EXPECT_EQ(getBTRcapw(2, 3, 3, 0.7), 0.0);
    EXPECT_EQ(getBTRcapw(0, 2, 1.5, 1), 0.0);  // past the circle: closed, not NaN
}

// ---- leaf twist

TEST_F(LawsTest, LeafTwistAngles)
{
    EXPECT_EQ(getLFtwx(40, 70, 40, 70, 12.5), -12.5);
    EXPECT_EQ(getLFtwxP(40, 70, 40, 70, 12.5), -12.5);
    EXPECT_EQ(getLFtwx(0, 0, 90, 0, 5), 0.0);    // lies in the frame's x-z plane
    EXPECT_EQ(getLFtwxP(0, 0, 90, 0, 5), 90.0);
    EXPECT_NEAR(getLFtwx(45, 90, 90, 0, 0), -45.0, 1e-9);
    EXPECT_NEAR(getLFtwxP(45, 90, 90, 0, 0), -45.0, 1e-9);
}

TEST_F(LawsTest, LeafTwistLines)
{
    // Twist -45 less tw2 10 gives -55 at the leaf's inclination.
    expectLine(getLFtw2c(45, 90, 90, 90, 0, 10), 0, -55);       // Apg1 = Apg: constant
    expectLine(getLFtw2c(45, 90, 90, 60, 0, 10), 0.5, -100);    // to -10 at 180
    const lCoef steep = getLFtw2c(45, 90, 120, 60, 0, 10);      // Apg > 90: constant
    EXPECT_EQ(steep.a, 0.0);
    const lCoef down = getLFtw2c(45, 90, 180, 60, 0, 10);       // two equal points
    EXPECT_EQ(down.a, 0.0);
    EXPECT_EQ(down.b, 0.0);
    EXPECT_EQ(down.dx, 0.0);
}

// ---- behind the parent

TEST_F(LawsTest, BehindTheParentDecisionTable)
{
    const struct {
        double Apg2, Tpg2, Ag, Tg;
        int16_t elevation;
        int general, palm;
    } cases[] = {
        // Vertical parent: behind for relative azimuths below 180.
        {0, 0, 30, 90, 0, 1, 1},
        {0, 0, 30, 270, 0, 0, 0},
        {0, 0, 30, 180, 0, 0, 0},
        {0, 0, 30, 0, 0, 1, 1},
        // Q1, H: U follows the elevation's sign.
        {30, 45, 20, 100, 20, 1, 1},
        {30, 45, 20, 100, -10, 0, 1},
        // Q3, not H (100 lies between 20 and 200): U is E > 90 - |Apg2|.
        {30, 200, 20, 100, 70, 0, 1},
        {30, 200, 20, 100, 50, 1, 1},
        {-30, 200, 20, 100, 61, 0, 1},
        // In the parent's plane: behind when S and U agree.
        {30, 45, 50, 45, 10, 1, 1},
        {30, 45, 50, 45, -10, 0, 0},
        {30, 45, 20, 45, -10, 1, 1},
        {30, 250, -50, 250, 70, 1, 1},
        // Quadrant boundaries: 90 is Q2, 180 Q3, 270 Q4.
        {30, 90, 20, 100, 10, 0, 0},
        {30, 180, 20, 100, 10, 1, 1},
        {30, 270, 20, 300, 10, 1, 1},
        {30, 270, 20, 300, 80, 0, 1},
        // Q2 not H, Q4 not H (Tg = Tpg2 + 180 belongs to not H).
        {30, 100, 20, 280, 10, 1, 1},
        {30, 300, 20, 120, 10, 0, 0},
        {30, 300, 20, 120, 75, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Apg2 << "/" << c.Tpg2 << " child " << c.Ag << "/"
                                          << c.Tg << " E " << c.elevation);
        Elevation = c.elevation;
        int behind = -1;
        whichBranch(&behind, c.Apg2, c.Tpg2, c.Ag, c.Tg);
        EXPECT_EQ(behind, c.general);
        behind = -1;
        whichBranchP(&behind, c.Apg2, c.Tpg2, c.Ag, c.Tg);
        EXPECT_EQ(behind, c.palm);
    }
}

// ---- angle laws

TEST_F(LawsTest, InclinationLimitsByCurving)
{
    const lCoef minus5 = clVal(0, -5, 10, -5), l200 = clVal(0, 200, 10, 200);
    const lCoef l7 = clVal(0, 7, 10, 7), lm250 = clVal(0, -250, 10, -250);
    const struct {
        int lastBG;
        double Apg, Cf;
        lCoef line;
        double Hc, Htpc, expect;
    } cases[] = {
        {0, 30, 1, minus5, 1, 5, 0},      // may straighten up to vertical, not beyond
        {0, -30, 1, l7, 1, 5, 0},
        {0, 0, 1, l7, 1, 5, 0},
        {0, 170, -1, l200, 1, 5, 180},    // may bend down to 180, not beyond
        {0, -170, -1, lm250, 1, 5, -180},
        {0, 0, -1, l7, 1, 5, 7},
        {0, 30, 0, l7, 6, 5, 30},         // no curving: beyond Htpc the start angle
        {0, 30, 0, l7, 5, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Apg << " Cf " << c.Cf << " Hc " << c.Hc);
        EXPECT_EQ(getAs(c.lastBG, c.Apg, c.Cf, c.line, c.line, c.Hc, c.Htpc), c.expect);
    }
    TreeType = 2;
    EXPECT_EQ(getAs(0, 0, -1, l7, l7, 1, 5), 0.0);  // conifer: a vertical start stays
}

TEST_F(LawsTest, TiedTopBoughFollowsItsLineUnlimited)
{
    TBGlock = 1;
    const lCoef raw = clVal(0, -5, 10, -5), beyond = clVal(0, -8, 10, -8);
    EXPECT_EQ(getAs(1, 30, 1, raw, beyond, 5, 5), -5.0);   // Hc <= Htpc: raw
    EXPECT_EQ(getAs(1, 30, 1, raw, beyond, 6, 5), 0.0);    // beyond: second line, limited
    EXPECT_EQ(getAs(1, 30, -1, raw, beyond, 6, 5), -8.0);
    TBGlock = 0;
    EXPECT_EQ(getAs(1, 30, 1, raw, beyond, 5, 5), 0.0);
}

TEST_F(LawsTest, TrunkInclination)
{
    const lCoef l200 = clVal(0, 200, 10, 200), lm200 = clVal(0, -200, 10, -200);
    EXPECT_EQ(getAsTR(10, &l200, 3), 180.0);
    EXPECT_EQ(getAsTR(-10, &lm200, 3), -180.0);
    EXPECT_EQ(getAsTR(10, &lm200, 3), -200.0);
    EXPECT_EQ(getAsTR(0, &lm200, 3), -180.0);
}

TEST_F(LawsTest, NeedleAndLeafStemStepsTowardsTheirLine)
{
    const lCoef lm30 = clVal(0, -30, 10, -30), l120 = clVal(0, 120, 10, 120);
    const lCoef l30 = clVal(0, 30, 10, 30), l250 = clVal(0, 250, 10, 250);
    const lCoef l45 = clVal(0, 45, 10, 45);
    const struct {
        double Apg, Ag2, Apge, Cf;
        lCoef line;
        double expect;
    } needles[] = {
        {40, 40, -20, 1, lm30, 0},    // step of 50 to -10, raised to -20, then 0
        {40, 40, 5, 1, lm30, 5},      // raised to the end angle
        {40, 40, 0, 1, l45, 45},      // within the step: the line
        {-40, -40, 20, 1, l30, 0},    // mirrored: +10 lowered, then 0
        {40, 40, 85, -1, l120, 85},   // step to 90, lowered to the end angle
        {40, 40, 200, -1, l120, 90},
        {-40, -40, -200, -1, clVal(0, -250, 10, -250), -90},
        {40, 40, 0, 0, lm30, -30},    // no curving: unchanged
    };
    for (const auto& c : needles) {
        SCOPED_TRACE(::testing::Message() << "needle " << c.Apg << " Cf " << c.Cf << " Apge " << c.Apge);
        EXPECT_EQ(getAsND(c.Apg, c.Ag2, c.Apge, c.Cf, c.line, 2), c.expect);
    }

    const struct {
        double cf, Apg, Ag2;
        lCoef line;
        double expect;
    } stems[] = {
        {-10, 170, 170, l250, 180},   // step to 220, held at 180
        {-10, 40, 40, l30, 30},
        {-10, -170, -170, clVal(0, -250, 10, -250), -180},
        {10, 40, 40, lm30, 0},        // step to -10, held at 0
        {0, 40, 40, lm30, 0},         // zero curving bends upwards too
        {10, -40, -40, l30, 0},
        {10, 0, 0, lm30, -30},        // a vertical start is left alone
    };
    for (const auto& c : stems) {
        SCOPED_TRACE(::testing::Message() << "stem cf " << c.cf << " Apg " << c.Apg);
        BSTcf = c.cf;
        EXPECT_EQ(getAsST(c.Apg, c.Ag2, c.line, 2), c.expect);
    }
}

TEST_F(LawsTest, AzimuthKeptOnTheSameTurn)
{
    const struct {
        double Tg2, Tg3, expect;
    } cases[] = {
        {350, 10, 370}, {10, 350, -10}, {370, 20, 380}, {100, 150, 150},
        {-10, 10, 10},  {720, 5, 725},  {-10, 340, -20},
        // Remainders of opposite sign more than one and a half turns apart.
        {-350, 350, -370}, {350, -350, 370}, {-200, 200, -160},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(checkTdual(c.Tg2, c.Tg3), c.expect, 1e-12) << c.Tg2 << " " << c.Tg3;
}

TEST_F(LawsTest, SignumOfZeroIsPositive)
{
    EXPECT_EQ(Signum(0.0), 1);
    EXPECT_EQ(Signum(-0.001), -1);
    EXPECT_EQ(Signum(3.0), 1);
}

TEST_F(LawsTest, BranchAndBoughAngleLines)
{
    BBRa[1] = 60;
    BBRac[1] = 0.9;
    expectLine(getAbrc(5, 1, 1), -10, 70);        // (1, 60) to (5, 20): 6 raised to 20
    expectLine(getAbrc(1.005, 1, 1), 0, 20);      // short parent: the end angle
    BBRac[1] = -0.5;
    expectLine(getAbrc(5, 1, 1), 7.5, 52.5);      // (1, 60) to (5, 90)

    BBTh = 2;
    BTRh = 10;
    BBGa = 60;
    BBGac = 0;
    BBGacs = 50;
    expectLine(getAbgc(), 0, 60);
    BBGac = 50;
    expectLine(getAbgc(), -7.5, 105);             // (6, 60) to (10, 30)
    BBGacs = 100;
    expectLine(getAbgc(), 0, 60);
    BBGac = 0;
    BBTh = BTRh;
    const lCoef none = getAbgc();                 // both points coincide: null line
    EXPECT_EQ(none.a, 0.0);
    EXPECT_EQ(none.b, 0.0);
    EXPECT_EQ(none.dx, 0.0);
}

TEST_F(LawsTest, BoughAngleDrawsOnceAndStaysWithinItsRange)
{
    BBGa = 60;
    BBGac = 50;  // Ae = 30
    const struct {
        lCoef line;
        int32_t seed;
        double expect;
    } cases[] = {
        {clVal(0, 40, 10, 40), 1, 40 + r1 * 40 * 0.05},
        {clVal(0, 59, 10, 59), 1, 60},              // pushed above BBGa by the draw
        {clVal(0, 30, 10, 30), kSeedBeforeMin, 30}, // pulled below Ae by r = -1
        {clValNull(), 1, 30},                       // the null line: Ae after the clamp
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.b);
        randSeedG = c.seed;
        EXPECT_DOUBLE_EQ(getAbg(c.line, 3), c.expect);
        EXPECT_EQ(drawsSince(c.seed), 1);
    }
    BBGac = 99;  // Ae = 0.6 is raised to 5
    randSeedG = 1;
    EXPECT_EQ(getAbg(clValNull(), 3), 5.0);
}
