// Wind bending inside the trunk and bough walkers: with the switch off a walk
// ignores every wind input and comes out as it always has; with it on, each
// new segment direction is bent towards the wind before the joint, the step
// split follows the bent directions, the cut step is bent at the cut, the
// piece-end estimate leaves the wave's start alone, and the winding draws
// exactly the numbers it draws without wind.
#include "walkers_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/RandomG.h"
#include "machinery/Orientation.h"
#include "machinery/Wind.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/ElementListsState.h"

namespace {

class WalkWindTest : public WalkTest {
protected:
    void TearDown() override
    {
        WindActive = 0;
        WalkTest::TearDown();
    }
};

// FNV-1a over the recorded nodes' geometry and the walk's end state.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t n)
    {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void add(double v) { add(&v, sizeof v); }
    void add(const point4& p)
    {
        add(p.x);
        add(p.y);
        add(p.z);
    }
    void nodes(int32_t Pn)
    {
        for (int32_t i = 1; i <= Pn; ++i) {
            const BRnode& n = BRANCH[i];
            add(n.P);
            add(n.AgP);
            add(n.TgP);
            add(n.Alpha);
            add(n.W1);
            add(n.W2);
            add(n.Hs);
            add(&n.C2, sizeof n.C2);
        }
    }
};

// A wind strong enough to bend every segment by tens of degrees.
template <class W>
void blowHard(W& w)
{
    w.windTc = clVal(0.0, 0.0, 10.0, 60.0);
    w.windD = 40.0;
    w.windSF = 1.3;
    w.windDF = 0.7;
}

uint64_t windingBoughDigest(bool wind, double HCut)
{
    BoughWalker b;
    if (wind)
        blowHard(b);
    b.wa = 25;
    b.wt = 40;
    b.wres = 2;
    b.Hwstep = 0.3;
    b.stretch(2.3, 0.5, HCut);
    b.stretch(3.1, 0.5, HCut);
    b.cap(HCut);
    Digest d;
    d.nodes(b.Pn);
    d.add(b.P);
    d.add(b.Agw22);
    d.add(b.Tgw22);
    d.add(b.Alpha2);
    d.add(b.Alpha02);
    d.add(b.inMaxWindT);
    d.add(&b.saveRw, sizeof b.saveRw);
    d.add(&randSeedG, sizeof randSeedG);
    return d.h;
}

uint64_t windingTrunkDigest(bool wind, double HCut)
{
    TRwa = 15;
    TRwt = 40.0;
    TRwres = 3;
    TrunkWalker t;
    if (wind)
        blowHard(t);
    t.saveRw = 1234;
    t.stretch(3.3, 1.0, HCut);
    t.stretch(4.1, 1.0, HCut);
    if (t.isCut == 0)
        t.cap();
    Digest d;
    d.nodes(t.Pn);
    d.add(t.P);
    d.add(t.Agw22);
    d.add(t.Tgw22);
    d.add(t.Alpha2);
    d.add(t.Alpha02);
    d.add(t.inMaxWindT);
    d.add(&t.saveRw, sizeof t.saveRw);
    d.add(&randSeedG, sizeof randSeedG);
    return d.h;
}

TEST_F(WalkWindTest, SwitchOffIgnoresTheWindAndKeepsTheWalkBitForBit)
{
    // Digests of these walks as the walkers produced them before the wind
    // bending was wired in.
    struct Case {
        const char* name;
        uint64_t (*walk)(bool, double);
        double HCut;
        uint64_t before;
    };
    const Case cases[] = {
        {"winding bough", windingBoughDigest, 100.0, 0xacd753bea06ebc71ull},
        {"winding bough, cut", windingBoughDigest, 3.7, 0x11ca168286f1d1f2ull},
        {"winding trunk", windingTrunkDigest, 100.0, 0x1f22f6250cfe275dull},
        {"winding trunk, cut", windingTrunkDigest, 5.45, 0x14a589c54597ca96ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindActive = 0;
        const uint64_t calm = c.walk(false, c.HCut);
        const uint64_t windy = c.walk(true, c.HCut);
        EXPECT_EQ(calm, c.before);
        EXPECT_EQ(windy, c.before);
    }
}

// (x, y, z) of the unit direction (A, T).
point4 dirOf(double A, double T)
{
    return point4{std::sin(A * euler) * std::cos(T * euler), std::sin(A * euler) * std::sin(T * euler),
                  std::cos(A * euler), 1.0};
}

void expectPoint(const point4& got, const point4& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
    EXPECT_NEAR(got.z, want.z, 1e-12);
}

TEST_F(WalkWindTest, BoughAcrossTheWindBendsTowardsItAndStepsFollowTheBend)
{
    // A straight horizontal bough towards azimuth 30, the wind blowing
    // towards 120; the bend line gives 12.5 degrees at 1 m. Across the wind
    // the bend is the full k(h) = 12.5 h: the direction at h has azimuth
    // 30 + 12.5 h, so the piece turns by 2.5 resolutions and is walked in
    // steps of 0.4 and 0.6.
    WindActive = 1;
    BoughWalker b;
    b.Tpc3 = clVal(0.0, 30.0, 1.0, 30.0);
    b.Tgw22 = b.TgP = 30.0;
    b.windD = 120.0;
    b.windTc = clVal(0.0, 0.0, 1.0, 12.5);
    b.piece(1.0);
    ASSERT_EQ(b.Pn, 2);
    EXPECT_NEAR(BRANCH[1].Hs, 0.4, 1e-12);
    EXPECT_NEAR(BRANCH[2].Hs, 1.0, 1e-12);

    // The first step runs along the unbent start; the second along the
    // direction bent at 0.4 m (azimuth 35).
    const point4 d30 = dirOf(90.0, 30.0), d35 = dirOf(90.0, 35.0);
    expectPoint(BRANCH[1].P, point4{0.4 * d30.x, 0.4 * d30.y, 0.0, 1.0});
    expectPoint(BRANCH[2].P, point4{0.4 * d30.x + 0.6 * d35.x, 0.4 * d30.y + 0.6 * d35.y, 0.0, 1.0});

    // Rings face the joints between the bent directions, widened for the bend.
    EXPECT_NEAR(BRANCH[1].AgP, 90.0, 1e-9);
    EXPECT_NEAR(BRANCH[1].TgP, 32.5, 1e-9);
    EXPECT_NEAR(BRANCH[2].TgP, 38.75, 1e-9);
    EXPECT_NEAR(BRANCH[1].W1, 0.05 / std::cos(2.5 * euler), 1e-12);
    EXPECT_NEAR(b.Agw22, 90.0, 1e-9);
    EXPECT_NEAR(b.Tgw22, 42.5, 1e-9);

    // The roll: the unbent azimuth proposed to the bending, then the joint's
    // choice.
    lCoef tc = clVal(0.0, 0.0, 1.0, 12.5);
    double Ag, Tg, roll = 30.0, roll0 = 0.0, wave = 0.0, AgN, TgN;
    getAgTgWIND(90.0, 30.0, 1.0, &Ag, &Tg, &tc, 120.0, 10.0, &wave, 0.0, 0.0, &roll, &roll0, 0);
    getAgPTgPBC1(90.0, 35.0, Ag, Tg, &AgN, &TgN, &roll, 0.0);
    EXPECT_NEAR(BRANCH[2].Alpha, roll, 1e-9);
}

TEST_F(WalkWindTest, VerticalTrunkBendsByTheFullBendTowardsTheWindAlsoAtTheCut)
{
    // A vertical trunk, the wind towards azimuth 120 and a bend of h degrees
    // at height h: every direction leans h degrees towards 120.
    struct Case {
        double HCut;
        double lastHs, lastAg;   // last node's height and ring inclination
        double lastLen;          // length of the last segment, along (1, 120)
    };
    const Case cases[] = {
        {100.0, 2.0, 1.5, 1.0},   // ring between the bends at 1 and 2
        {1.5, 1.5, 1.25, 0.5},    // cut ring between the bends at 1 and 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HCut);
        WindActive = 1;
        TrunkWalker t;
        t.windD = 120.0;
        t.windTc = clVal(0.0, 0.0, 10.0, 10.0);
        t.stretch(2.0, 1.0, c.HCut);
        ASSERT_EQ(t.Pn, 2);
        expectPoint(BRANCH[1].P, point4{0.0, 0.0, 1.0, 1.0});   // first step: vertical start
        EXPECT_NEAR(BRANCH[1].AgP, 0.5, 1e-9);
        EXPECT_NEAR(BRANCH[1].TgP, 120.0, 1e-9);
        const point4 d1 = dirOf(1.0, 120.0);
        expectPoint(BRANCH[2].P,
                    point4{c.lastLen * d1.x, c.lastLen * d1.y, 1.0 + c.lastLen * d1.z, 1.0});
        EXPECT_NEAR(BRANCH[2].Hs, c.lastHs, 1e-12);
        EXPECT_NEAR(BRANCH[2].AgP, c.lastAg, 1e-9);
        EXPECT_NEAR(BRANCH[2].TgP, 120.0, 1e-9);
        EXPECT_NEAR(t.Agw22, 2.0, 1e-9);   // the piece end, bent
        EXPECT_NEAR(t.Tgw22, 120.0, 1e-9);
        EXPECT_EQ(t.isCut, c.HCut < 2.0 ? 1 : 0);
        // The second roll value: the bending's roll of angle 0 at the end of
        // the last full step (the unbent azimuth 0 proposed).
        lCoef tc = t.windTc;
        double Ag, Tg, roll = 0.0, roll0 = 0.0, wave = 0.0;
        getAgTgWIND(0.0, 0.0, 2.0, &Ag, &Tg, &tc, 120.0, 10.0, &wave, 0.0, 0.0, &roll, &roll0, 0);
        EXPECT_GT(std::fabs(roll0), 1.0);
        EXPECT_NEAR(t.Alpha02, roll0, 1e-9);
    }
}

TEST_F(WalkWindTest, PieceEndEstimateDoesNotStartTheWave)
{
    // Azimuth 10 against a wind towards 0 and a bend far beyond 10 degrees:
    // every bend stops at the wind and asks for the wave. The estimate at the
    // piece's end (1 m) must not record its position; the first step's end
    // (0.5 m) is where the wave starts.
    WindActive = 1;
    BoughWalker b;
    b.Tpc3 = clVal(0.0, 10.0, 1.0, 10.0);
    b.Tgw22 = b.TgP = 10.0;
    b.windTc = clVal(0.0, 0.0, 1.0, 200.0);
    b.piece(1.0);
    ASSERT_EQ(b.Pn, 2);
    EXPECT_NEAR(BRANCH[1].Hs, 0.5, 1e-9);
    EXPECT_NEAR(BRANCH[1].TgP, 5.0, 1e-9);
    EXPECT_NEAR(b.inMaxWindT, 0.5, 1e-9);
}

// The winding seed after n renewals: two draws each, the generator reset to
// the second draw (1 for 0) after every piece.
int32_t seedAfterRenewals(int32_t seed, int n)
{
    for (int i = 0; i < n; ++i) {
        randSeedG = seed != 0 ? seed : 1;
        RandomG();
        seed = RandomG();
    }
    return seed;
}

TEST_F(WalkWindTest, WindDrawsNoRandomNumbers)
{
    // Renewals at 0.5, 1.5 and 2.5: six draws, with or without wind.
    struct Case {
        const char* name;
        int32_t (*stretch)(bool wind);
        int32_t seed;
    };
    const Case cases[] = {
        {"bough", [](bool wind) {
             BoughWalker b;
             b.wa = 25;
             b.wt = 40;
             b.Hwstep = 0.5;
             if (wind)
                 blowHard(b);
             b.stretch(3.0, 1.0);
             return b.saveRw;
         }, 99},
        {"trunk", [](bool wind) {
             TRwa = 15;
             TRwt = 40.0;
             TrunkWalker t;
             t.Hwstep = 0.5;
             if (wind)
                 blowHard(t);
             t.stretch(3.0, 1.0);
             return t.saveRw;
         }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t want = seedAfterRenewals(c.seed, 3);
        WindActive = 0;
        EXPECT_EQ(c.stretch(false), want);
        WindActive = 1;
        EXPECT_EQ(c.stretch(true), want);
    }

    // A piece walk by itself leaves the generator untouched under the wind.
    WindActive = 1;
    BoughWalker b;
    blowHard(b);
    b.Apc3 = clVal(0.0, 90.0, 1.0, 130.0);
    randSeedG = 4242;
    b.piece(1.0);
    EXPECT_GT(b.Pn, 1);
    EXPECT_EQ(randSeedG, 4242);
    TrunkWalker t;
    blowHard(t);
    t.Apc3 = clVal(0.0, 0.0, 1.0, 30.0);
    modelTRSegment2(&t.Ppr, &t.P, &t.Pprj, t.Lp, 1.0, &t.Apc3, &t.Agw22, &t.AgP, &t.Tpc3, &t.Tgw22, &t.TgP,
                    &t.Alpha2, &t.Alpha02, &t.windTc, &t.inMaxWindT, t.windD, t.windSF, t.windDF, &t.Hc, 100.0,
                    &t.isCut, &t.Ws, &t.LCpc, &t.Cs, 0, 1, &t.Pn);
    EXPECT_EQ(randSeedG, 4242);
}

}  // namespace
