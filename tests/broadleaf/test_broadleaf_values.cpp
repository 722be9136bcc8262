// Working values, set-up laws and curving limiter of the broadleaf generator.
#include <cmath>

#include "broadleaf/BroadStem.h"
#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"

namespace {

using ValuesTest = BroadTest;

// The rows with a cap matter most. The 5 mm stem would have a radius of 0.0025, but it is held to
// 0.75 of the minimum branch radius 0.001, so BSTw is 0.00075. A group of 1 with an offset of 3
// would reach down to -2, and BBGmng stops at 0.
TEST_F(ValuesTest, DefaultTableGivesTheDerivedValues)
{
    BPP[23].ccv = 10;    // min. length 10 cm
    BPP[97].ccv = 5;     // stem width 5 mm against a minimum branch width of 2 mm
    BPP[44].ccv = 1;     // groups of 1 with a random offset of 3
    BPP[173].ccv = 3;
    BPP[278].ccv = 0;
    TreeParametersB();
    struct Row {
        const char* name;
        double got, want;
    } rows[] = {
        {"BRS", double(BRS), 1},
        {"BTRh", BTRh, 1.0},
        {"BBTh", BBTh, 0.25},
        {"BCrC", BCrC, 0.25 + 0.75 * 0.25},
        {"BBGl", BBGl, 2.0},
        {"BBGmxl", BBGmxl, 10.0},
        {"BBGmnl", BBGmnl, 0.1},
        {"BBGd", BBGd, 0.5},
        {"BBGmng", double(BBGmng), 0},
        {"BBRl[1]", BBRl[1], 1.0 * 0.5},
        {"BBRa[2]", BBRa[2], 100 * 35 / 100.0},
        {"BBRwc", BBRwc, 25 / 1000.0 * 0.5},
        {"BBRmxwc", BBRmxwc, 0.05},
        {"BBRmnw", BBRmnw, 0.001},
        {"BTWw", BTWw, 0.001},
        {"BSTw", BSTw, 0.75 * 0.001},
        {"BTWl", BTWl, 0.1},
        {"BTWmnl", BTWmnl, 0.0},
        {"FRFactor", double(FRFactor), 100},
        {"BTRtcnc at 1", yVal(&BTRtcnc, 1), 15},
        {"BTRtcnc at -1", yVal(&BTRtcnc, -1), 94},
        {"BLFdcn[0] at 100", yVal(&BLFdcn[0], 100), 214},
        {"BLFdcn[1] at 0", yVal(&BLFdcn[1], 0), 95},
        {"TRMoldRAmn", TRMoldRAmn, BPP[215].ccv / double(BPP[228].ccv)},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(r.got, r.want) << r.name;
    EXPECT_EQ(BBRmm[1], 1);
}

// A minimum above the bough length itself would turn the length range upside down, so 0.3 m comes
// down to 0.2 m. In the default table the minimum of 0.1 m lies below 2 m and stays as entered.
TEST_F(ValuesTest, MinimumBoughLengthIsLoweredToTheBoughLength)
{
    BPP[22].ccv = 2;     // 0.2 m
    BPP[23].ccv = 30;    // 0.3 m
    TreeParametersB();
    EXPECT_DOUBLE_EQ(BBGmnl, 0.2);
}

// The curving line rises from the smaller of the curving and its change at
// the crown base to the larger at the trunk top.
TEST_F(ValuesTest, CurvingLinesRunFromCrownBaseToTop)
{
    // The change is a percentage of the curving: -40 at 50 % gives -20, so the line runs from -40
    // to -20, while +40 gives 20 and runs from 20 to 40. The order goes by signed value, not by
    // size.
    struct Case {
        int16_t cf, cc, bottom;
        double atBase, atTop;
    } cases[] = {
        {-40, 50, 25, -40, -20},
        {40, 50, 25, 20, 40},
        {40, 50, 100, 40, 40},   // no crown height: the constant curving
    };
    for (const Case& c : cases) {
        BPP[30].ccv = c.cf;
        BPP[175].ccv = c.cc;
        BPP[3].ccv = c.bottom;
        TreeParametersB();
        // With the crown base at 100 % there is no height left between base and top, so the first
        // probe is taken 1 cm below the top to show that the line is flat there.
        const double base = c.bottom == 100 ? BTRh - 0.01 : BBTh;
        EXPECT_NEAR(yVal(&BBGcfc, base), c.atBase, 1e-9) << c.cf << " " << c.bottom;
        EXPECT_NEAR(yVal(&BBGcfc, BTRh), c.atTop, 1e-9) << c.cf << " " << c.bottom;
    }
}

// The n-th draw from a seed.
double drawN(int32_t seed, int n)
{
    // This overwrites the global seed, so call it only once the derivation under test has run. The
    // result lies in [-1, 1), and n = 0 gives 0.
    randSeedG = seed;
    int16_t r = 0;
    for (int i = 0; i < n; ++i)
        r = RandomG();
    return r / 32768.0;
}

// The top radius takes the last profile draw: the 10th with four inner
// nodes, the 6th when all four merge into the base.
TEST_F(ValuesTest, TrunkProfileDrawsSixToTenNumbers)
{
    struct Case {
        int16_t heights;
        int draw;
    } cases[] = {{-1, 10}, {0, 6}};
    for (const Case& c : cases) {
        // Each case needs a fresh set-up, as the test framework runs it only once per test and the
        // zeroed heights would otherwise stay in the table.
        SetUp();
        BPP[18].ccv = 1;   // 1 % random share: nodes move less than the merge gap
        if (c.heights == 0)
            for (int k = 7; k <= 10; ++k)
                BPP[k].ccv = 0;
        TreeParametersB();
        // Percentage of the base width, halved to a radius in metres; the factor 0.01 below is the
        // 1 % random share. Replaying from BRS reaches the same draw only if the profile takes
        // exactly the expected count, so one draw more or less shows up here.
        double w = BPP[16].ccv / 100.0 * 0.5 * (BPP[17].ccv / 100.0);
        w = w + drawN(BRS, c.draw) * w * 0.01;
        EXPECT_DOUBLE_EQ(BTRw[5], w) << c.draw;
        if (c.heights == 0) {
            // Merged nodes must equal the base exactly, hence no tolerance: a radius jittered on
            // its own would differ.
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(BTRwr[k], 0.0) << k;
                EXPECT_EQ(BTRw[k], BTRw[0]) << k;
            }
        }
    }
}

// A height of 100 % puts the last inner node on the trunk top, where it has to share both position
// and radius with node 5.
TEST_F(ValuesTest, TopNodeMergesIntoTheTop)
{
    BPP[10].ccv = 100;
    TreeParametersB();
    EXPECT_EQ(BTRwr[4], BTRwr[5]);
    EXPECT_EQ(BTRw[4], BTRw[5]);
}

// The globals are reset between the two derivations so that the second cannot pass on values left
// by the first. The closing seed must match too, since equal profiles alone would not show that
// both used up the same number of draws.
TEST_F(ValuesTest, DXFDerivationIsTheSame)
{
    BPP[18].ccv = 40;
    TreeParametersB();
    double wr[6], w[6];
    for (int k = 0; k < 6; ++k)
        wr[k] = BTRwr[k], w[k] = BTRw[k];
    const int32_t seedAfter = randSeedG;
    resetBroadGlobals();
    TreePBDXFxxx();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(BTRwr[k], wr[k]);
        EXPECT_EQ(BTRw[k], w[k]);
    }
    EXPECT_EQ(randSeedG, seedAfter);
}

// Switched off, the line is constant, which is why two distant heights are probed; switched on, it
// starts from the trunk's own colour 15 at the ground.
TEST_F(ValuesTest, BarkColourLine)
{
    TreeParametersB();
    BTRlcnA = 0;
    lCoef off = getBarkColorLine();
    EXPECT_EQ(yVal(&off, 0), BTRpc);
    EXPECT_EQ(yVal(&off, 7), BTRpc);
    BTRlcnA = 1;
    lCoef on = getBarkColorLine();
    EXPECT_EQ(yVal(&on, 0), 15);
}

// A step turns 5 degrees, so 40 degrees over 5 mm asks for 8 steps. Only 5 of 1 mm fit, which
// leaves 25 degrees: 90 - 25 = 65, or 90 + 25 = 115 when the sign is reversed. The 2 degree case
// rounds to no step at all, and its line keeps its end value 88.
TEST_F(ValuesTest, AdjustCurvingKeepsStepsOneMillimetreLong)
{
    TWwres = 5;
    lCoef Apc = clVal(0, 90, 0.005, 50);
    adjustCurving(0.005, 90, 40, &Apc);    // 8 steps of 0.625 mm -> 5 steps of 1 mm
    EXPECT_DOUBLE_EQ(yVal(&Apc, 0.005), 65);
    lCoef Apc2 = clVal(0, 90, 0.005, 88);
    adjustCurving(0.005, 90, 2, &Apc2);    // less than half a step: untouched
    EXPECT_DOUBLE_EQ(yVal(&Apc2, 0.005), 88);
    lCoef Apc3 = clVal(0, 90, 0.005, 130);
    adjustCurving(0.005, 90, -40, &Apc3);  // bending down: the same limit
    EXPECT_DOUBLE_EQ(yVal(&Apc3, 0.005), 115);
}

// ---- walk set-up

TEST_F(ValuesTest, AnchorUndoesTheZoomTrailExceptInDXF)
{
    // ZoomFactor is the last trail index that counts: entries 0 to 2 add up to 111, 222 and 333
    // and are negated, while the fourth entry must not contribute. The result is also left in
    // TreeP.
    ZoomTrail[0] = point4{1, 2, 3, 1};
    ZoomTrail[1] = point4{10, 20, 30, 1};
    ZoomTrail[2] = point4{100, 200, 300, 1};
    ZoomTrail[3] = point4{1000, 1000, 1000, 1};
    ZoomFactor = 2;
    point4 P = initTreeAnchor();
    EXPECT_EQ(P.x, -111);
    EXPECT_EQ(P.y, -222);
    EXPECT_EQ(P.z, -333);
    EXPECT_EQ(P.h, 1);
    EXPECT_EQ(TreeP.z, -333);
    ModelMode = 5;
    P = initTreeAnchor();
    EXPECT_EQ(P.x, 0);
    EXPECT_EQ(P.z, 0);
}

// A level is walked when it or a deeper one is shown, because children are reached only through
// their parents. A bough value of -1 counts as shown, but a leaf value of -1 does not: the last
// row activates the trunk alone.
TEST_F(ValuesTest, LevelFlagsFollowTheDeepestShownLevel)
{
    struct Case {
        int16_t tr, bg, br1, br2, br3, tw, st, lf;
        int32_t want[6];   // BTRmm, BBGmm, BBRmm[1..3], BTWmm
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {0, 0, 0, 0, 0, 3, 0, 0, {1, 1, 1, 1, 1, 1}},
        {3, 0, 3, 0, 0, 0, 0, 0, {1, 1, 1, 0, 0, 0}},
        {0, 0, 0, 0, 0, 0, 0, 1, {1, 1, 1, 1, 1, 1}},
        {0, -1, 0, 0, 0, 0, 0, 0, {1, 1, 0, 0, 0, 0}},
        {3, 0, 0, 0, 0, 0, 0, -1, {1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        BTRm = c.tr, BBGm = c.bg, BBRm[1] = c.br1, BBRm[2] = c.br2, BBRm[3] = c.br3;
        BTWm = c.tw, BSTm = c.st, BLFm = c.lf;
        adjustFlagsActive();
        const int32_t got[6] = {BTRmm, BBGmm, BBRmm[1], BBRmm[2], BBRmm[3], BTWmm};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], c.want[i]) << "case tw " << c.tw << " lf " << c.lf << " flag " << i;
    }
}

// Every level is switched off, so an active flag can come only from the mode. Mode 4 is enough by
// itself, whereas mode 5 needs CountSegments or ENVm. The twig and trunk flags are checked as the
// two ends of the chain.
TEST_F(ValuesTest, EnvelopeAndCountingPassWalkEveryLevel)
{
    struct Case {
        int16_t mode;
        int count;
        int16_t env;
        int32_t want;
    } cases[] = {{1, 0, 0, 0}, {4, 0, 0, 1}, {5, 1, 0, 1}, {5, 0, 1, 1}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        BTRm = BBGm = BBRm[1] = BBRm[2] = BBRm[3] = BTWm = BSTm = BLFm = 0;
        ModelMode = c.mode, CountSegments = c.count, ENVm = c.env;
        getBmm();
        EXPECT_EQ(BTWmm, c.want) << c.mode << " " << c.count << " " << c.env;
        EXPECT_EQ(BTRmm, c.want);
    }
}

}  // namespace
