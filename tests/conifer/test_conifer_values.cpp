// The conifer working values: the default set, the trunk width profile and
// its draws, curving lines, needle values and the colour lines of the entry.
#include <cmath>

#include "conifer/ConiferValues.h"
#include "machinery/Laws.h"
#include "conifer_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"

namespace {

using ValuesTest = ConiferTest;

TEST_F(ValuesTest, DefaultSetGivesTheTableValues)
{
    TreeParametersC();
    EXPECT_EQ(BRS, 1);
    EXPECT_DOUBLE_EQ(BTRh, 2.2);
    EXPECT_DOUBLE_EQ(BBTh, 15 * 2.2 / 100);
    EXPECT_DOUBLE_EQ(BCrC, BBTh + (BTRh - BBTh) * 20 / 100);
    EXPECT_DOUBLE_EQ(BBGl, 1.0);
    EXPECT_DOUBLE_EQ(BBGd, 0.13);
    EXPECT_DOUBLE_EQ(CBGll, 2.5);
    EXPECT_EQ(CBGmxg, 3);
    EXPECT_EQ(CBGmng, 2);
    EXPECT_DOUBLE_EQ(CNDl, 0.04);
    EXPECT_DOUBLE_EQ(CNDd, 0.008);
    EXPECT_DOUBLE_EQ(CNDsbg, 0.75);
    EXPECT_DOUBLE_EQ(CNDanl, std::sin(40 * euler) * 0.04);
    EXPECT_EQ(CLFpc, 254);
    EXPECT_EQ(CLFcnA, 3);
    EXPECT_EQ(BTWw, BBRmnw);
}
}  // namespace

namespace {

// The generator state after n draws from the seed s.
int32_t afterDraws(int32_t s, int n)
{
    randSeedG = s;
    for (int i = 0; i < n; ++i)
        RandomG();
    return randSeedG;
}

TEST_F(ValuesTest, TrunkProfileDrawsEvenWithoutVariation)
{
    CPP[18].ccv = 0;   // no random variation
    TreeParametersC();
    const int32_t after = randSeedG;
    // four control heights, the base width, four regions, the top width
    EXPECT_EQ(after, afterDraws(BRS, 10));
    EXPECT_DOUBLE_EQ(BTRw[0], 7 / 100.0 * 0.5);
    // the top width carries the top bough
    EXPECT_DOUBLE_EQ(BTRw[5], getBGlengthC2(BTRh) * BBRwc + BBRmnw);
}

TEST_F(ValuesTest, ShortRegionsCollapseWithoutADraw)
{
    CPP[18].ccv = 0;
    CPP[7].ccv = 1;    // 2.2 cm: region 1 collapses
    CPP[10].ccv = 99;  // within 5 cm of the top: region 5 takes it over
    TreeParametersC();
    EXPECT_EQ(randSeedG, afterDraws(BRS, 9));
    EXPECT_EQ(BTRwr[1], 0.0);
    EXPECT_EQ(BTRw[1], BTRw[0]);
    EXPECT_EQ(BTRwsg[1], 0.0);
    EXPECT_EQ(BTRwr[4], BTRh);
    EXPECT_EQ(BTRw[4], BTRw[5]);
    // equal widths: the region's whole height is one segment
    EXPECT_DOUBLE_EQ(BTRwsg[3], BTRwr[3] - BTRwr[2]);
}

TEST_F(ValuesTest, UnenforcedTopWidthIsClampedAndCounted)
{
    CPP[38].ccv = 0;
    CPP[18].ccv = 0;
    CPP[16].ccv = 300;   // wider than every other control width
    TreeParametersC();
    EXPECT_DOUBLE_EQ(BTRw[5], 1.5);
    EXPECT_DOUBLE_EQ(BTRcmxw, 1.5);
}

TEST_F(ValuesTest, CurvingLines)
{
    TreeParametersC();
    struct {
        double cf, change, atBottom, atTop;
    } cases[] = {{40, 0, 40, 40}, {40, 100, 0, 40}, {-40, 100, -40, 0}, {-40, 50, -40, -20}};
    for (auto c : cases) {
        const lCoef l = coniferCurvingLine(c.cf, c.change);
        EXPECT_NEAR(yVal(&l, BBTh), c.atBottom, 1e-9) << c.cf << " " << c.change;
        EXPECT_NEAR(yVal(&l, BTRh), c.atTop, 1e-9) << c.cf << " " << c.change;
    }
    // a crown shorter than 1 cm: constant lines
    BBTh = BTRh - 0.005;
    const lCoef flat = coniferCurvingLine(40, 100);
    EXPECT_EQ(flat.a, 0.0);
    EXPECT_EQ(flat.b, 40.0);
}

TEST_F(ValuesTest, GroupsAndMinimumsStayInRange)
{
    CPP[173].ccv = 8;    // larger than the largest group
    CPP[23].ccv = 50, CPP[22].ccv = 3;   // minimum bough above the nominal length
    TreeParametersC();
    EXPECT_EQ(CBGmng, 0);
    EXPECT_DOUBLE_EQ(BBGmnl, BBGl);
}

TEST_F(ValuesTest, CrownProfileSidesStartDefined)
{
    HornAt = HornBt = HornCt = 99;   // left by an earlier tree
    CPP[4].ccv = 100;                // crown centre at the top: no upper side
    TreeParametersC();
    EXPECT_EQ(HornAt, 0.0);
    EXPECT_EQ(HornCt, 0.0);
    EXPECT_GT(HornCb, 0.0);
    int minBough = 0;
    int32_t chain = 1;
    EXPECT_NEAR(getBGlengthC(0, &minBough, BTRh, &chain), BBGl, 0.05 * BBGl);
}

TEST_F(ValuesTest, NeedleLineStyleFollowsTheScale)
{
    TreeParametersC();   // needles 4 cm long, 1 mm wide
    struct {
        double scale;
        int16_t mode, style;
    } cases[] = {{40, 2, 0}, {50, 2, 1}, {2000, 1, 1}, {2000, 2, 2}, {1000, 2, 1}};
    for (auto c : cases) {
        ScaleFactor = c.scale;
        ModelMode = c.mode;
        EXPECT_EQ(needleLineStyle(), c.style) << c.scale << " " << c.mode;
    }
}

TEST_F(ValuesTest, BareFractionsAndNeedleReach)
{
    CPP[113].ccv = 100, CPP[114].ccv = 0, CPP[118].ccv = 50;
    TreeParametersC();
    EXPECT_EQ(CNDstr, 0.0);
    EXPECT_EQ(CNDsbg, 1.0);
    EXPECT_EQ(CNDstw, 0.5);
}

TEST_F(ValuesTest, ColourLinesOfTheEntries)
{
    struct {
        int16_t contrast, needle, lcn;
        int16_t Cs;
    } cases[] = {{0, 254, 0, 254}, {100, 254, 0, 175}, {50, 175, 1, 175}, {50, 215, 1, 195}};
    for (auto c : cases) {
        CPP[163].ccv = c.contrast;
        CPP[162].ccv = c.needle;
        CPP[165].ccv = c.lcn;
        TreeParametersC();
        const ConiferColourLines l = coniferColourLines();
        EXPECT_EQ(l.Cs, c.Cs) << c.contrast << " " << c.needle;
        EXPECT_DOUBLE_EQ(yVal(&l.FCc, 1), c.Cs);
        EXPECT_DOUBLE_EQ(yVal(&l.FCc, 10), c.needle);
        if (c.lcn == 0) {
            EXPECT_EQ(l.LCc.a, 0.0);
            EXPECT_EQ(l.LCc.b, BTRpc);
        } else {
            EXPECT_DOUBLE_EQ(yVal(&l.LCc, 0), 15);
            EXPECT_DOUBLE_EQ(yVal(&l.LCc, BTRh), BTRpc);
        }
    }
}

// ---- placement laws

TEST_F(ValuesTest, BranchLawsKeepTheOuterNinetyPositions)
{
    TreeParametersC();
    BBRd[2] = 0.1;
    BBRcf[1] = 50;
    BBRcfc[1] = clVal(0, 50, 1, 50);
    double Sp, Sp1 = 0.5, Hae;
    lCoef Apc, Tpc, Lc, Ac;
    BranchParameters1BxC(1, 1, 60, 30, 10, &Sp, &Sp1, &Apc, &Tpc, &Hae, &Lc, &Ac);
    EXPECT_DOUBLE_EQ(Sp1, 1.0);
    Sp1 = 1.5;   // 85 positions: kept
    BranchParameters1BxC(1, 1, 60, 30, 10, &Sp, &Sp1, &Apc, &Tpc, &Hae, &Lc, &Ac);
    EXPECT_DOUBLE_EQ(Sp1, 1.5);
    // 50 % on a 2 m branch from 60 degrees: 60 to 30, the bend to the tip
    Sp1 = 0.5;
    BranchParameters1BxC(1, 1, 60, 30, 2, &Sp, &Sp1, &Apc, &Tpc, &Hae, &Lc, &Ac);
    EXPECT_DOUBLE_EQ(yVal(&Apc, 0), 60);
    EXPECT_DOUBLE_EQ(yVal(&Apc, 2), 30);
    EXPECT_DOUBLE_EQ(Hae, 2);
    EXPECT_EQ(Tpc.a, 0.0);
    // 200 %: the line reaches upright half way
    BBRcfc[1] = clVal(0, 200, 1, 200);
    BranchParameters1BxC(1, 1, 60, 30, 2, &Sp, &Sp1, &Apc, &Tpc, &Hae, &Lc, &Ac);
    EXPECT_DOUBLE_EQ(Hae, 1);
}

TEST_F(ValuesTest, ConstantCurvingEndsAtTheElementsEnd)
{
    TreeParametersC();
    // a negative inclination with no curving gives a constant line
    BBRcf[1] = 0;
    BBRcfc[1] = clVal(0, 0, 1, 0);
    double Sp, Sp1 = 0.1, Hae;
    lCoef Apc, Tpc, Lc, Ac;
    BranchParameters1BxC(1, 1, -30, 0, 2, &Sp, &Sp1, &Apc, &Tpc, &Hae, &Lc, &Ac);
    EXPECT_DOUBLE_EQ(Hae, 2);
}

TEST_F(ValuesTest, PhyllotaxyRolls)
{
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(120, 1, 1, 10, 0), 147);
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(120, 2, 1, 10, 0), 284);
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(120, 3, 2, 10, 0), 61);
    // crosswise pairs: 270 and 90 at position 1, 180 and 0 at position 2
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(184, 1, 1, 0, 0), 270);
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(184, 2, 1, 0, 0), 90);
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(184, 3, 2, 0, 0), 180);
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(184, 4, 2, 0, 0), 0);
    // alternate sides, not reduced
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(182, 1, 1, 300, 20), 460);
    EXPECT_DOUBLE_EQ(phyllotaxyRoll(180, 2, 5, 300, 20), 280);
}

TEST_F(ValuesTest, SubBranchDrawsAngleAndWidth)
{
    TreeParametersC();
    BBRph[2] = 120;
    const lCoef Ac = clVal(0, 10, 1, 10);   // 10 degrees: raised to 20
    const lCoef Wpc = clVal(0, 0.01, 1, 0.01);
    lCoef Wc, LCc, FCc{}, LCpc = clVal(0, 50, 1, 50), FCpc = clVal(0, 200, 1, 200);
    double S, A, Ag, Tg, T, rT, FCk = 0;
    int16_t back;
    int behind;
    point4 P1;
    for (int leader : {0, 1}) {
        randSeedG = 77;
        BranchParameters22C(2, leader, &back, &behind, 1, 1, point4{0, 0, 0, 1}, &P1, 0.5, 1, 2.0, &S, 90, Ac, &A,
                            &Ag, 0, 10, &Tg, &T, &rT, 0, 0, 0, 0, Wpc, &Wc, LCpc, &LCc, FCpc, &FCc, &FCk);
        EXPECT_EQ(randSeedG, afterDraws(77, leader ? 1 : 2)) << "leader " << leader;
        EXPECT_DOUBLE_EQ(A, leader ? 0 : 20);
        // a long sub-branch on a thin parent: 0.85 of the parent's half-width
        EXPECT_DOUBLE_EQ(yVal(&Wc, 0), 0.85 * 0.01);
    }
    // contrast mode 2 on a parent of no length: no factor
    CLFcnA = 2;
    randSeedG = 77;
    BranchParameters22C(2, 0, &back, &behind, 1, 1, point4{0, 0, 0, 1}, &P1, 0, 0, 0.5, &S, 90, Ac, &A, &Ag, 0, 10,
                        &Tg, &T, &rT, 0, 0, 0, 0, Wpc, &Wc, LCpc, &LCc, FCpc, &FCc, &FCk);
    EXPECT_EQ(FCk, 0.0);
}

// The draws each placement law makes, leader or not.
TEST_F(ValuesTest, PlacementLawsDrawTheirCount)
{
    TreeParametersC();
    const lCoef line = clVal(0, 45, 1, 45), Wpc = clVal(0, 0.01, 1, 0.01);
    lCoef Wc, LCc, FCc{};
    double S, A, Ag, Agt, Tg, Tgt, T, rT, FCk = 0, L = 0.5;
    int16_t back;
    int behind, minBough = 0;
    point4 P1;
    const point4 P{0, 0, 1, 1};
    for (int leader : {0, 1}) {
        randSeedG = 77;
        BranchParameters32C(leader, 0, &back, &behind, 1, 1, P, &P1, 0.2, 1, 0.5, &S, 90, line, &A, &Ag, 0, 10, &Tg,
                            &T, &rT, 0, 0, 0, 0, Wpc, &Wc, line, &LCc, line, &FCc, &FCk);
        EXPECT_EQ(randSeedG, afterDraws(77, leader ? 1 : 2)) << "bough child, leader " << leader;
        randSeedG = 77;
        TwigParameters2C(leader, &back, &behind, 1, 1, P, &P1, 0.2, 1, 0.1, 90, &A, &Ag, 0, 10, &Tg, &T, &rT, 0, 0, 0,
                         0, Wpc, &Wc, line, &LCc, line, &FCc, &FCk);
        EXPECT_EQ(randSeedG, afterDraws(77, leader ? 1 : 2)) << "twig, leader " << leader;
    }
    // a bough: angle and roll; a locked top bough with an angle factor one more
    randSeedG = 77;
    BoughParameters2C(0, &back, &behind, 1, P, &P1, &minBough, &L, &S, 0, 0, 0, line, &A, &Ag, &Agt, &rT, &Tg, &Tgt,
                      1, &Wc, line, &LCc, &FCc, &FCk);
    EXPECT_EQ(randSeedG, afterDraws(77, 2));
    TBGlock = 1;
    BBGLa = 0.5;
    randSeedG = 77;
    BoughParameters2C(1, &back, &behind, 1, P, &P1, &minBough, &L, &S, 0, 0, 0, line, &A, &Ag, &Agt, &rT, &Tg, &Tgt,
                      1, &Wc, line, &LCc, &FCc, &FCk);
    EXPECT_EQ(randSeedG, afterDraws(77, 3));
    // a random bough twist draws once more, from the root seed
    TBGlock = 0;
    BBGrtA = 1;
    randSeedG = 77;
    BoughParameters2C(0, &back, &behind, 1, P, &P1, &minBough, &L, &S, 0, 0, 0, line, &A, &Ag, &Agt, &rT, &Tg, &Tgt,
                      1, &Wc, line, &LCc, &FCc, &FCk);
    EXPECT_EQ(randSeedG, afterDraws(BRS, 1));
}

}  // namespace
