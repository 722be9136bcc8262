// Palm working values and laws: the default palm's run, trunk, crownshaft and
// frond-zone values; the width, lean and frond laws by their tables; the palm
// line and seed rules; the draw counts of the per-frond derivation.
#include <cmath>

#include "base/GeneralUtils.h"
#include "palm/PalmFronds.h"
#include "palm/PalmLeaflets.h"
#include "palm/PalmRings.h"
#include "palm_fixture.h"

namespace {

// The n-th draw from a seed, as the palm streams store seeds.
int16_t nthDraw(int32_t seed, int n)
{
    seedPalm(seed);
    int16_t r = 0;
    for (int i = 0; i < n; ++i)
        r = RandomG();
    return r;
}

}  // namespace

TEST_F(PalmTest, DefaultRunValuesEqualTheParameters)
{
    PalmParameters();
    EXPECT_DOUBLE_EQ(PTRh, 1.0);
    EXPECT_DOUBLE_EQ(PCSh, 0.5);
    EXPECT_DOUBLE_EQ(PSTl, 1.0);
    EXPECT_DOUBLE_EQ(PLFl, 0.5);
    EXPECT_EQ(PTRa, 0);
    EXPECT_EQ(PTRtw, 0);
    EXPECT_EQ(PSTa, 30);
    EXPECT_EQ((std::vector<int>{PTRm, PCSm, PSTm, PLFm}), (std::vector<int>{3, 3, 3, 2}));
    EXPECT_EQ(PTRtr, 8);
    EXPECT_EQ(PSTtr, 5);
    EXPECT_EQ(PLFty, 0);
    EXPECT_EQ(OnCanvas, 1);
    // Every amplitude is 0 with the randomize switches off.
    EXPECT_EQ(PTRrh + PTRrw + PCSrh + PCSrw + PSTrl + PSTrd + PST1r + PLFrd + PLFrpl, 0.0);
}

TEST_F(PalmTest, RandomizeSwitchChangesOnlyItsOwnValue)
{
    PalmParameters();
    const double cs = PCSh, st = PSTl;
    PPP[2].ccv = 1;   // randomize trunk height
    PalmParameters();
    EXPECT_NE(PTRh, 1.0);
    EXPECT_LE(std::fabs(PTRh - 1.0), 0.1);
    EXPECT_DOUBLE_EQ(PCSh, cs);
    EXPECT_DOUBLE_EQ(PSTl, st);
}

TEST_F(PalmTest, DefaultTrunkAndCrownshaftValues)
{
    deriveValues();
    const double wr[6] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(PTRwr[i], wr[i], 1e-12) << i;
        EXPECT_DOUBLE_EQ(PTRw[i], 0.1) << i;
    }
    EXPECT_DOUBLE_EQ(PTRmxw, 0.75);   // straight trunk: 1.5 x height, halved
    EXPECT_DOUBLE_EQ(PTRmnw, 0.025);
    EXPECT_EQ((std::vector<double>{PTRcr[1], PTRcr[2], PTRcr[3]}), (std::vector<double>{0.2, 0.4, 1.0}));
    // No angle change: each region is crossed in one step of its top height.
    EXPECT_EQ((std::vector<double>{PTRcsg[1], PTRcsg[2], PTRcsg[3]}), (std::vector<double>{0.2, 0.4, 1.0}));
    const double pcw[6] = {0.1, 0.1, 0.1, 0.075, 0.05, 0.025};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(PCSwr[i], 1.0 + 0.1 * i, 1e-12) << i;
        EXPECT_NEAR(PCSw[i], pcw[i], 1e-12) << i;
    }
    // The crownshaft's tapering sections set the one step of both parts:
    // 0.1 m over the taper angle atan(0.025 / 0.1), times 5 degrees.
    const double m = 0.1 / (std::atan(0.25) / euler) * 5;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(PCSwsg[i], m, 1e-12) << i;
        EXPECT_NEAR(PTRwsg[i], 0.2, 1e-12) << i;
    }
    EXPECT_NE(PTRcrs, 0);
}

TEST_F(PalmTest, DefaultFrondZoneAndLeafletValues)
{
    deriveValues();
    EXPECT_DOUBLE_EQ(PSTst1, 1.125);   // 25 % of the crownshaft above the trunk
    EXPECT_DOUBLE_EQ(PSTdl, PSTst1);   // no dry fronds
    EXPECT_DOUBLE_EQ(PSTpr, PSTst1);   // no pruning zone
    EXPECT_DOUBLE_EQ(PSTd, 0.1);
    EXPECT_DOUBLE_EQ(PSTw0mx, 0.02);
    EXPECT_DOUBLE_EQ(PSTprl, 0.15);
    EXPECT_DOUBLE_EQ(PSTprlmn, 0.15);
    EXPECT_DOUBLE_EQ(yVal(&PSTlc[2], 1.2), 1.0);   // fronds of the full length everywhere
    EXPECT_EQ(getSTa(1.3), 30);
    EXPECT_EQ(PLFdpa, 8);
    EXPECT_EQ((std::vector<int>{PLFlrpa[1], PLFlrpa[2], PLFlrpa[3]}), (std::vector<int>{1, 4, 8}));
    EXPECT_DOUBLE_EQ(PLFw1, 0.01);
    EXPECT_DOUBLE_EQ(PLFw0, 0.002);
    EXPECT_NE(PSTcrs, 0);
    EXPECT_NE(PLFcrs, 0);
    EXPECT_EQ(getSTtw(3), 3 * 137.0);
}

TEST_F(PalmTest, FrondSpacingAndLeafletSpacingAreWidenedToTheirLimits)
{
    struct Case {
        int crownshaft, density;   // params 72 (tenths), 140 (mm)
        double spacing;
    };
    // A zone of 1.5 m (crownshaft 2 m, first frond at 25 %) holds at most 400 fronds.
    for (Case c : {Case{20, 100, 0.1}, Case{20, 1, 1.5 / 400}}) {
        PPP[72].ccv = int16_t(c.crownshaft);
        PPP[140].ccv = int16_t(c.density);
        deriveValues();
        EXPECT_NEAR(PSTd, c.spacing, 1e-12) << c.density;
    }
    // A pinnate rachis of 10 m with a spacing of 5 mm holds at most 800 leaflets.
    PPP[183].ccv = 1;
    PPP[104].ccv = 100;
    PPP[229].ccv = 0;
    PPP[226].ccv = 5;
    deriveValues();
    EXPECT_NEAR(PLFdpi, 0.0125, 1e-12);
}

TEST_F(PalmTest, WidthProfilePassesThroughItsStations)
{
    // Stations 0..1 m; radii rising then falling; the Hermite profile.
    const double wr[6] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
    const double w[6] = {0.3, 0.2, 0.2, 0.25, 0.1, 0.05};
    for (int i = 0; i < 6; ++i) {
        PTRwr[i] = wr[i];
        PTRw[i] = w[i];
    }
    PTRwrn[0] = clValNull();
    for (int i = 1; i <= 5; ++i)
        PTRwrn[i] = palmLine(wr[i - 1], 0, wr[i], 1);
    PTRwtv[0] = PTRwtv[5] = 0;
    for (int i = 1; i <= 4; ++i)
        PTRwtv[i] = (w[i + 1] - w[i - 1]) / 2;

    struct Case {
        int16_t region;
        double Ls, width;
    };
    const double t = 0.5, h01 = 2 * t * t * t - 3 * t * t + 1, h11 = 3 * t * t - 2 * t * t * t;
    const Case cases[] = {
        {1, -0.1, 0.3},   // below the region: its lower station
        {1, 0.0, 0.3},
        {1, 0.2, 0.2},
        {1, 0.5, 0.2},    // above the region: its upper station
        {4, 0.7, h01 * 0.25 + h11 * 0.1 + (t * t * t - 2 * t * t + t) * PTRwtv[3] + (t * t * t - t * t) * PTRwtv[4]},
    };
    for (const Case& c : cases) {
        PTRwrc = c.region;
        EXPECT_NEAR(getPTRw(c.Ls), c.width, 1e-12) << c.region << " " << c.Ls;
    }
    // getPTRw2 moves on only while the height lies strictly above the region.
    PTRwrc = 1;
    EXPECT_NEAR(getPTRw2(0.4), 0.2, 1e-12);
    EXPECT_EQ(PTRwrc, 2);
    PTRwrc = 1;
    EXPECT_NEAR(getPTRw2(2.0), 0.05, 1e-12);
    EXPECT_EQ(PTRwrc, 5);
}

TEST_F(PalmTest, LeanLawTable)
{
    PTRh = 3;
    double H[4] = {0, 1, 2, 3};
    struct Case {
        lCoef line;   // the region's lean line
        double A, Alpha, dTg;
    };
    // Lines through height 1.5 in region 2.
    const Case cases[] = {
        {palmLine(1.5, -0.5, 1.50005, 0.5), 0.5, 0, 0},   // within a degree of 0: the sign 0.0001 m higher
        {palmLine(1.5, -30, 2, -30), 30, 180, 180},
        {palmLine(1.5, 200, 2, 200), 160, 180, 180},
        {palmLine(1.5, -200, 2, -200), 160, 0, 0},
    };
    for (const Case& c : cases) {
        lCoef Ac[4] = {clValNull(), clValNull(), c.line, clValNull()};
        int16_t Nc = 1;
        double Alpha = -1, Tg = 10;
        EXPECT_NEAR(getAsPTR2(Ac, H, 1.5, &Nc, &Alpha, &Tg), c.A, 1e-9);
        EXPECT_EQ(Nc, 2);
        EXPECT_EQ(Alpha, c.Alpha);
        EXPECT_EQ(Tg, 10 + c.dTg);
    }
    // At or above the trunk top the counter stays and its line is extrapolated.
    lCoef Ac[4] = {clValNull(), clValNull(), palmLine(1, 0, 2, 10), palmLine(2, 10, 3, 20)};
    int16_t Nc = 2;
    EXPECT_NEAR(getAsPTR(Ac, H, 3.5, &Nc), 25, 1e-9);
    EXPECT_EQ(Nc, 2);
}

TEST_F(PalmTest, PalmLineOnAVerticalIsConstant)
{
    const lCoef v = palmLine(1.2, 40, 1.2, 90);
    EXPECT_EQ(yVal(&v, 0.0), 40);
    EXPECT_EQ(yVal(&v, 7.0), 40);
    const lCoef p = palmLine(0, 0, 2, 4);
    EXPECT_EQ(yVal(&p, 1.0), 2);
    // A trunk of height 0 keeps its twist as an angle, not as a height.
    PPP[10].ccv = 0;
    PPP[29].ccv = 45;
    PPP[237].ccv = 30;
    PalmParameters();
    EXPECT_EQ(yVal(&PTRtwc, 0.0), 45);
}

TEST_F(PalmTest, SeedsAreSixteenBitAndNeverZero)
{
    seedPalm(65536);   // 65 x 1000 + frond and seed numbers adding to 536
    EXPECT_EQ(randSeedG, 1);
    seedPalm(0);
    EXPECT_EQ(randSeedG, 1);
    seedPalm(40000);
    EXPECT_EQ(randSeedG, 40000 - 65536);
    PLFrs = 36;
    seedLeaflet(65, 500);
    EXPECT_EQ(randSeedG, 1);
    EXPECT_NE(RandomG(), 0);
}

TEST_F(PalmTest, FrondDerivationDrawCounts)
{
    // The leaflet chain head is the last draw of the frond's leaflet stream:
    // palmate with the twist at 90: roll, roll reduction, head (3 draws);
    // palmate with another twist: 4; pinnate: petiole, roll, interim head,
    // base twist, head (5).
    struct Case {
        int16_t leafType, twist;
        int draws;
    };
    for (Case c : {Case{0, 90, 3}, Case{0, 60, 4}, Case{0, 120, 4}, Case{1, 90, 5}}) {
        PPP[183].ccv = c.leafType;
        PPP[202].ccv = c.twist;
        PPP[229].ccv = 20;
        deriveValues();
        lCoef Tpc;
        const int32_t STn = 3;
        seedPalm(PSTrs + STn);
        getParameters1(STn, 0, 1.3, 30, 30, 0, 1.0, 1.0, &Tpc);
        EXPECT_EQ(PLFcrs, nthDraw(PLFrs + STn, c.draws)) << c.leafType << " " << c.twist;
    }
    // The stem chain: two region draws and one angle draw for the single
    // region of the default frond, then nothing else.
    deriveValues();
    lCoef Tpc;
    seedPalm(PSTrs + 2);
    getParameters1(2, 1, 1.3, 30, 30, 0, 1.0, 0.15, &Tpc);
    EXPECT_EQ(int16_t(randSeedG & 0xFFFF), nthDraw(PSTrs + 2, 3));
}

TEST_F(PalmTest, FrondLawsAndRachisLookups)
{
    deriveValues();
    lCoef Tpc;
    seedPalm(PSTrs + 1);
    getParameters1(1, 0, 1.3, 30, 30, 0, 1.0, 1.0, &Tpc);
    // No taper (parameter 113 at 50 % of 1 m is a taper; widths by a quarter sine).
    EXPECT_NEAR(getSTw2(-PSTbl), PSTw0, 1e-12);
    EXPECT_NEAR(getSTw2(PSTw1r), PSTw1, 1e-12);
    EXPECT_NEAR(getSTw2(0.9), PSTw1, 1e-12);
    // A dry frond hangs down to 180 and no further.
    PSTisdl = 1;
    PSTdlc = palmLine(0, 150, 1, 180);
    int16_t Nc = 1;
    EXPECT_EQ(getAsPST(PSTc, 1, PSTcr, 2.0, &Nc), 180);
    PSTisdl = 0;

    // getPc: between two nodes, at the cut, and on nodes of one position.
    *PStemAt(1) = PStemPR{{0, 0, 0, 1}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0};
    *PStemAt(2) = PStemPR{{0, 0, 2, 1}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0};
    point4 Pc = {9, 9, 9, 1};
    int isCut = 7;
    getPc(0.25, 1, 2, &Pc, 100, &isCut);
    EXPECT_EQ(Pc.z, 0.5);
    EXPECT_EQ(isCut, 0);
    getPc(0.5, 1, 2, &Pc, 0.5, &isCut);
    EXPECT_EQ(isCut, 1);
    EXPECT_EQ(Pc.z, 0.5);   // untouched
    getPc(0.5, 1, 1, &Pc, 100, &isCut);
    EXPECT_EQ(Pc.z, 0.0);   // one node: its own point, no 0 / 0
    EXPECT_FALSE(std::isnan(Pc.x));
}

TEST_F(PalmTest, RachisStoreGrowsPastItsFirstNodes)
{
    for (int32_t n = 1; n <= 3000; ++n) {
        PStemPR* p = PStemAt(n);
        ASSERT_NE(p, nullptr);
        p->H = n;
    }
    EXPECT_GE(PStemCap, 3001);
    EXPECT_EQ(PStemAt(505)->H, 505);
    EXPECT_EQ(PStemAt(3000)->H, 3000);
}

TEST_F(PalmTest, PalmateFanRunsFromPlusToMinusItsAngle)
{
    struct Case {
        int16_t leaflets, angle;
        int16_t half;   // PLFa12
    };
    // 8 leaflets at 90 degrees: steps of 180 / 7, half of it truncated to 12;
    // 60 leaflets at 10 degrees: a half step below 1 is raised to 1.
    for (Case c : {Case{8, 90, 12}, Case{60, 10, 1}}) {
        PPP[225].ccv = c.leaflets;
        PPP[200].ccv = c.angle;
        deriveValues();
        lCoef Tpc;
        seedPalm(PSTrs + 1);
        getParameters1(1, 0, 1.3, 30, 30, 0, 1.0, 1.0, &Tpc);
        EXPECT_EQ(PLFa12, c.half) << c.leaflets;
        double A, Ag, Tg, T, tT;
        getParameters2(1, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 1.0, 30, &A, &Ag, 0, &Tg, &T, &tT, 0);
        EXPECT_NEAR(A, c.angle, 1e-9);
        getParameters2(c.leaflets, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 1.0, 30, &A, &Ag, 0, &Tg, &T, &tT, 0);
        EXPECT_NEAR(A, -c.angle, 1e-9);
        EXPECT_EQ(T, tT);
    }
}

TEST_F(PalmTest, PinnateLeafletsAlternateSidesAndTheTipPairIsNeverPruned)
{
    PPP[183].ccv = 1;
    PPP[229].ccv = 20;
    PPP[202].ccv = 60;    // first leaflet twist
    PPP[227].ccv = 100;   // every leaflet pruned ...
    deriveValues();
    lCoef Tpc;
    seedPalm(PSTrs + 1);
    getParameters1(1, 0, 1.3, 30, 30, 0, 1.0, 1.0, &Tpc);
    EXPECT_DOUBLE_EQ(PLFpl, 0.2);
    double A1, A2, Ag, Tg, T1, T2, tT;
    getParameters2(1, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0.5, 30, &A1, &Ag, 0, &Tg, &T1, &tT, 0);
    getParameters2(2, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0.5, 30, &A2, &Ag, 0, &Tg, &T2, &tT, 0);
    EXPECT_GT(A1, 0);
    EXPECT_LT(A2, 0);
    EXPECT_NEAR(T1 + T2, 180 + 2 * PLFtwcopvs, 1e-9);   // the second side mirrors the twist
    // Lengths follow the quarter ellipses: the full length at the peak.
    EXPECT_NEAR(getLFl(0, PLFlr[2]), PLFl, 1e-12);
    EXPECT_EQ(PLFispr, 1);   // ... but the terminal pair
    getLFl(1, 1.0);
    EXPECT_EQ(PLFispr, 0);
}

TEST_F(PalmTest, LeafletShapeByOutlineKind)
{
    deriveValues();
    lCoef Tpc;
    seedPalm(PSTrs + 1);
    getParameters1(1, 0, 1.3, 30, 30, 0, 1.0, 1.0, &Tpc);
    struct Case {
        int16_t kind, proximal;   // PLFtty, parameter 193
        double widest;            // getLFmxwidth of a 0.5 m leaflet
    };
    const double tan12 = std::tan(PLFa12 * euler);
    const Case cases[] = {
        {0, 50, std::min(PLFw1, 0.25 * tan12)},
        {0, 1, 0.0},                        // no widening part on a palmate frond: no width
        {2, 50, std::min(PLFw1, 0.5 * tan12)},
        {3, 50, std::min(PLFw1, 0.5 * tan12)},
    };
    for (const Case& c : cases) {
        PLFtty = c.kind;
        PPP[193].ccv = c.proximal;
        double Lp1 = 0;
        lCoef W1{}, W2{};
        seedLeaflet(1, 1);
        getParameters1LF(1.3, 30, 0, 20, 40, 0, 0.5, &Lp1, &W1, &W2);
        EXPECT_NEAR(getLFmxwidth(0.5, Lp1, W1), c.widest, 1e-12) << c.kind << " " << c.proximal;
        for (int i = 1; i <= 3; ++i)
            EXPECT_GT(PLFcsg[i], 0) << c.kind;
    }
}

TEST_F(PalmTest, RingCornerShadesTurnWithTheLightAngle)
{
    // A ring of colour C = 75 on the wood ramp, light angle 90, four corners
    // at colour angles 0, 90, 180, 270: the shades of k = 90, 180, 270, 0.
    const lCoef L = clVal(0, 75 - 15, 180, 0);
    const int16_t half = roundT16(std::fabs(90 * L.a + L.b)) + 15;   // (C + 15) / 2 rounded
    EXPECT_EQ(half, 45);
    const int16_t expected[4] = {half, 15, half, 75};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ringCornerColour(90.0 * k, L, 90, 15), expected[k]) << k;
    // A ring whose colour is the ramp's start shades every corner to it.
    const lCoef L15 = clVal(0, 0, 180, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ringCornerColour(90.0 * k, L15, 0, 15), 15);
}

// The percentage draw that prunes fronds and leaflets and makes the leaflets'
// choices, at its ends and where it steps from 1 to 2: 1 + 99 |r| rounded,
// so a share of 0 never chooses and one of 100 always does. States before
// the draws -32768, 32767, 0, 165 and 166.
TEST_F(PalmTest, PercentDrawRunsFromOneToAHundred)
{
    const struct {
        int32_t state;
        int16_t percent;
    } cases[] = {{958682087, 100}, {1698488734, 100}, {1917364174, 1}, {338471124, 1}, {1746148124, 2}};
    for (const auto& c : cases) {
        randSeedG = c.state;
        EXPECT_EQ(drawPalmPercent(), c.percent) << "state " << c.state;
    }
}

// A randomised trunk height at the top of its range: 20 m drawn up by 10 %
// times r = 32713/32768 would be 21.9966 m and is held at the range's top,
// 20 m; drawn down (seed 310, r = -32710/32768) it is 20 - 2 x 32710/32768.
TEST_F(PalmTest, RandomTrunkHeightIsHeldInItsRange)
{
    PPP[10].ccv = 200;
    PPP[2].ccv = 1;
    const struct {
        int16_t seed;
        double height;
    } cases[] = {{271, 20.0}, {310, 20.0 - 2.0 * 32710 / 32768}};
    for (const auto& c : cases) {
        PPP[1].ccv = c.seed;
        PalmParameters();
        EXPECT_DOUBLE_EQ(PTRh, c.height) << "seed " << c.seed;
    }
}
