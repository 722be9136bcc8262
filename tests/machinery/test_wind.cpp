// Wind load model and bending: the switch stays off for every drawing, the
// start values give no bend, the cantilever formulas, the direction table,
// gust phases, the bending of a segment towards the wind and the
// travelling wave's start.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"
#include "machinery/Wind.h"
#include "saw_fixture.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/WindState.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class WindModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        initWindP();
    }
};

using WindSwitch = SawShellTest;

// Azimuths compared round the circle: a bend that ends on the wind's azimuth
// may come back as 360 less a rounding error.
::testing::AssertionResult sameAzimuth(double a, double b)
{
    const double d = std::remainder(a - b, 360.0);
    if (std::fabs(d) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

}  // namespace

TEST_F(WindSwitch, EveryDrawingTurnsTheSwitchOff)
{
    WindActive = 1;
    activateDrawing(1);
    EXPECT_EQ(WindActive, 0);
    WindActive = 1;
    initWindP();
    EXPECT_EQ(WindActive, 0);
}

TEST_F(WindModel, StartValuesGiveNoBendAndKeepTheRandomSequence)
{
    EXPECT_EQ(WindS, 0.0);
    EXPECT_EQ(WGustR, 1.0);
    EXPECT_EQ(WGustDD, 0.2);
    EXPECT_EQ(WnGustBegin, -1.0);
    EXPECT_EQ(WMELAST, 1.0e8);
    EXPECT_EQ(WindSG, 0.1);
    EXPECT_EQ(WcTime, 0.0);

    randSeedG = 12345;
    lCoef tc = {1, 1, 1, 1};
    double windD = 7, windSF = -1, windDF = -1;
    getWind2(77, 2.0, 0.01, &tc, &windD, WMELAST, 0, 0, &windSF, &windDF);
    EXPECT_EQ(randSeedG, 12345);
    EXPECT_EQ(yVal(&tc, 0.0), 0.0);
    EXPECT_EQ(yVal(&tc, 2.0), 0.0);
    EXPECT_EQ(windD, 0.0);
    EXPECT_DOUBLE_EQ(windDF, 0.1);
    EXPECT_GT(windSF, 0.0);   // length 100 diameters: a real sway frequency

    // Every entry point leaves the generator where it was.
    lCoef a, b, c;
    getWindLF(5, 0.05, 0.001, &tc, &windD, BSTel, 0, 0, 30, &a, &b, &c, &windSF, &windDF);
    getWindND(5, 0.02, 0.0005, &tc, &windD, WMELAST, 80, 30, &b, &c, &windSF, &windDF);
    getWind2P(5, 6.0, 0.2, &tc, &windD, WMELAST, 0, 0, 1, &windSF, &windDF);
    getWind2PLF(5, 0.5, 0.01, &tc, &windD, BSTel, &b, &windSF, &windDF);
    EXPECT_EQ(randSeedG, 12345);
}

TEST_F(WindModel, CantileverBendAndSwayFrequency)
{
    const double Mi = kPi * std::pow(0.1, 4) / 32.0;
    EXPECT_NEAR(getMeanWindS(2, 0.1, 10, 1e8, Mi, 0.0, 0), 0.4770039211987434, 1e-12);
    EXPECT_NEAR(getMeanWindS(2, 0.1, 10, 1e8, Mi, 0.5, 1), 0.7155058817981151, 1e-12);   // foliage factor
    EXPECT_NEAR(getMeanWindS(2, 0.1, 10, 1e8, Mi, 0.5, 0), 0.49645758845807225, 1e-12);  // foliage force
    EXPECT_EQ(getMeanWindS(2, 0.0, 10, 1e8, 0.0, 0.0, 0), 0.0);   // no section: no bend

    const double D = 0.02, Mi2 = kPi * std::pow(D, 4) / 32.0;
    auto mass = [D](double L) { return kPi * D * D / 4.0 * L * 530.0; };
    struct Case {
        double L, melast;
        long saveRR;
        double f;
    };
    const Case cases[] = {
        {0.2, 1e8, 0, 0.0},                     // length 10 diameters: no sway
        {1.0, 1e8, 0, 2.0476503894465035},      // 50 diameters: scaled by 40/90
        {1.0, 1e8, 16384, 2.252415428391154},   // the element's draw widens it by 10 %
        {4.0, 1e8, 0, 0.2879508360159146},      // 200 diameters: the plain formula
        {2.0, 1e10, 16384, 6.6},                // capped at 6 before the draw
    };
    for (const Case& c : cases)
        EXPECT_NEAR(getWindSF(c.L, D, c.melast, Mi2, mass(c.L), c.saveRR), c.f, 1e-12) << c.L;
}

TEST_F(WindModel, DirectionAmplitudeAndFrequencyBySpeed)
{
    WindDA = 1.0;
    WindD = 10;
    const struct {
        double v, a, df;
    } cases[] = {{0, 45, 0.1}, {5, 33.5, 0.425}, {15, 16, 1.225}, {30, 2, 4}, {45, 2, 4}};
    for (const auto& c : cases) {
        double df = 0;
        // Phase 90 degrees at time 0: both sines are 1.
        EXPECT_NEAR(getWindDir(1.0, kPi / 2, c.v, &df), 10 + 1.2 * c.a, 1e-12) << c.v;
        EXPECT_NEAR(df, c.df, 1e-12) << c.v;
    }
}

TEST_F(WindModel, GustPhases)
{
    const double L = 2, D = 0.1, Mi = kPi * std::pow(D, 4) / 32.0, windSF = 2.0;
    const double mean = getMeanWindS(L, D, 5, 1e8, Mi, 0, 0);
    EXPECT_EQ(getGust2(-1, 0, -1, -1, 5, 3, L, D, 1e8, Mi, mean, windSF, 0, 0), 0.0);   // no next gust

    WGustS = 10;
    WGustSA = 0;
    const double extra = getMeanWindS(L, D, 10, 1e8, Mi, 0, 0) - mean;
    const double x = 2 * kPi * 1.0 * windSF * 0.1;   // 0.1 s after the end
    const struct {
        double t, value;
    } cases[] = {
        {-0.5, 0.0},                                               // before the gust
        {0.5, extra / 2},                                          // half the rise (1 s)
        {2.0, extra},                                              // plateau
        {5.1, extra * (std::cos(x) + 0.2 * std::sin(x)) * std::exp(-0.2 * x)},   // decay
    };
    randSeedG = 99;
    for (const auto& c : cases) {
        WcTime = c.t;
        EXPECT_NEAR(getGust2(-1, 0, 0, -1, 5, 3, L, D, 1e8, Mi, mean, windSF, 0, 0), c.value, 1e-12) << c.t;
    }
    EXPECT_EQ(randSeedG, 99);
}

TEST_F(WindModel, SegmentsBendTowardsTheWind)
{
    struct Case {
        const char* name;
        double Ag, Tg, k, windD;
        double Agw, Tgw;
    };
    const Case cases[] = {
        {"horizontal across the wind", 90, 90, 30, 0, 90, 60},
        {"along the wind: no bend", 90, 0, 30, 0, 90, 0},
        {"vertical: the full bend towards the wind", 0, 0, 30, 0, 30, 0},
        {"vertical, wind towards 120", 0, 0, 30, 120, 30, 120},
        {"no bend line", 50, 200, 0, 0, 50, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lCoef tc = clVal(0, 0, 1, c.k);   // the bend at Hc = 1 is k
        double Agw, Tgw, Alpha = 0, Alpha0 = 0, inMax = 0;
        getAgTgWIND(c.Ag, c.Tg, 1.0, &Agw, &Tgw, &tc, c.windD, 2.0, &inMax, 1, 1, &Alpha, &Alpha0, 0);
        EXPECT_NEAR(Agw, c.Agw, 1e-9);
        EXPECT_TRUE(sameAzimuth(Tgw, c.Tgw));
        EXPECT_EQ(inMax, 0.0);   // no wave asked for
    }
}

TEST_F(WindModel, WithoutBendTheRollComesBackReduced)
{
    lCoef zero = clValNull();
    const struct {
        double in, out;
    } cases[] = {{300, -60}, {0, 0}, {45, 45}, {270, 270}, {-100, 260}};
    for (const auto& c : cases) {
        double Agw, Tgw, Alpha = c.in, Alpha0 = 99, inMax = 0;
        getAgTgWIND(60, 30, 0.5, &Agw, &Tgw, &zero, 0, 1.0, &inMax, 1, 1, &Alpha, &Alpha0, 0);
        EXPECT_NEAR(Agw, 60, 1e-9);
        EXPECT_TRUE(sameAzimuth(Tgw, 30));
        EXPECT_NEAR(Alpha, c.out, 1e-9) << c.in;
        EXPECT_NEAR(Alpha0, 0, 1e-9);
    }
}

TEST_F(WindModel, ABendPastTheWindStopsThereAndStartsTheWave)
{
    lCoef tc = clVal(0, 0, 1, 100);   // bend 100 degrees at Hc = 1
    double Agw, Tgw, Alpha = 0, Alpha0 = 0, inMax = 0;
    getAgTgWIND(90, 10, 1.0, &Agw, &Tgw, &tc, 0, 5.0, &inMax, 1, 1, &Alpha, &Alpha0, 0);
    EXPECT_NEAR(Agw, 90, 1e-9);
    EXPECT_TRUE(sameAzimuth(Tgw, 0));   // stopped at the wind's azimuth
    EXPECT_EQ(inMax, 1.0);          // the first wave request records its position

    // The palm variant also stops at the wind and records the wave's start.
    inMax = 0;
    getAgTgWINDP(90, 350, 1.0, &Agw, &Tgw, &tc, 0, 5.0, &inMax, 1, 1, &Alpha);
    EXPECT_TRUE(sameAzimuth(Tgw, 0));
    EXPECT_EQ(inMax, 1.0);
}

TEST_F(WindModel, TravellingWaveStartsWhereFirstAsked)
{
    double wT = -1, wA = -1, inMax = 0;
    getMaxWindOffset(&wT, &wA, 3.0, 2.0, &inMax, 1, 1);
    EXPECT_EQ(inMax, 2.0);   // the smaller of Hc and Lp
    EXPECT_EQ(wT + wA, 0.0);

    inMax = 1.0;
    getMaxWindOffset(&wT, &wA, 1.0, 5.0, &inMax, 1, 1);   // same position: nothing
    EXPECT_EQ(wT + wA, 0.0);
    getMaxWindOffset(&wT, &wA, 2.0, 5.0, &inMax, 1, 1);   // 1 m on over a 4 m wave
    EXPECT_NEAR(wT, 1.6062529773803322, 1e-12);
    EXPECT_NEAR(wA, 1.6062529773803322, 1e-12);            // time 0: both frequencies agree
    EXPECT_EQ(inMax, 1.0);
}

TEST_F(WindModel, LeafStemSwayFactorsByDirection)
{
    randSeedG = 5;
    lCoef z;
    getWindLFz(45, 2.0, 0.3, &z);     // the wind from behind the stem only: no yaw here
    EXPECT_EQ(yVal(&z, 0.3), 0.0);
    getWindLFz(180, 12.0, 0.3, &z);   // above 10 m/s no yaw at all
    EXPECT_EQ(yVal(&z, 0.3), 0.0);

    BSTms = 2;
    BLFWidth = 0.05;
    BLFLength = 0.1;
    double F = -1, M = -1;
    getFMCFlf(&F, &M);
    EXPECT_NEAR(M, 2 * 0.05 * 0.1 * 0.0005 * 265, 1e-15);
    EXPECT_EQ(F, 0.0);
}
