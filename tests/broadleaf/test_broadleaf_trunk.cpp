// The trunk level of the broadleaf walk, replayed draw by draw: where the
// boughs stand, which numbers and lengths they get, and the placement of one
// bough (angle, roll, twist, locked top, colour line).
#include <cmath>
#include <cstdlib>
#include <vector>

#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"

namespace {

using TrunkTest = BroadTest;

struct TrunkBough {
    double H;       // height on the trunk
    int16_t BGn;
    double L;
    bool operator==(const TrunkBough&) const = default;
};

// Notes the boughs the trunk places and walks nothing below them.
struct TrunkRecorder : BroadSink {
    std::vector<TrunkBough> seen;
    void bough(const BoughArgs& a) override { seen.push_back({a.Hbg, a.BGn, a.Lp}); }
    void branch(const BranchArgs& a) override { seen.push_back({a.Hbg, a.BGn, a.Lp}); }
};

double draw()
{
    return RandomG() / 32768.0;
}

// A 6 m trunk, crown from 1.5 m, spacing 0.5 m, groups of 1..3 extra boughs,
// 30 % pruning, an untied top bough.
void sixMetreTrunk()
{
    BPP[2].ccv = 60;
    BPP[31].ccv = 50;
    BPP[44].ccv = 3;
    BPP[173].ccv = 2;
    BPP[32].ccv = 30;
    BPP[227].ccv = 0;
}

// The bough sequence written out from the trunk walk's rules: the length
// lines rise from 85 % of the bough length at the crown base to the full
// length at the crown centre and fall back to 85 % at the top (convexities
// 15 %); each position draws a length share and a pruning value, and the
// walk reseeds from the pruning value after it.
std::vector<TrunkBough> replayBoughs(int* pruned)
{
    const double Lp = BTRh, Sp = BBGd, gl = BBGl;
    auto lineAt = [&](double H) {
        if (H <= BCrC)
            return gl * (0.85 + 0.15 * (H - BBTh) / (BCrC - BBTh));
        return gl * (1.0 - 0.15 * (H - BCrC) / (BTRh - BCrC));
    };
    std::vector<TrunkBough> out;
    int16_t BGn = 1;
    int32_t saved;
    auto position = [&](double H) {
        const double a = draw();
        const int16_t p = RandomG();
        saved = p;
        const double L = lineAt(H) * (1 + 0.05 * a);
        if (roundT16(std::fabs(p / 32768.0) * 99 + 1) > 30)
            out.push_back({H, BGn++, L});
        else
            ++*pruned;
        randSeedG = saved != 0 ? saved : 1;
    };
    double Hc = BBTh;
    randSeedG = BRS;
    saved = RandomG();
    position(Hc);
    int16_t r = RandomG();
    saved = r;
    double Stx = Sp + Sp * 0.25 * r / 32768.0;
    while (Stx < Lp - Hc) {
        r = RandomG();
        saved = r;
        const int16_t extra = roundT16(std::fabs(r / 32768.0) * 2 + 1);
        const double Hcc = Hc + Stx;
        double Stxx = Stx;
        for (int i = 1; i <= extra; ++i) {
            Stxx = 0.75 * Stxx;
            Hc += Stxx;
            randSeedG = saved;
            position(Hc);
            Stxx = Hcc - Hc;
        }
        Hc += Stxx;
        randSeedG = saved;
        position(Hc);
        r = RandomG();
        saved = r;
        Stx = Sp + Sp * 0.25 * r / 32768.0;
    }
    Hc += Lp - Hc;
    randSeedG = saved;
    position(Hc);
    out.push_back({Hc, BGn, lineAt(Hc) * (1 + 0.05 * draw())});   // the top bough, never pruned
    return out;
}

TEST_F(TrunkTest, BoughPositionsNumbersAndLengthsFollowTheBoughSequence)
{
    int pruned = 0;
    bool sawBigGroup = false;
    for (int16_t seed : {1, 7, 500, 999}) {
        SetUp();
        sixMetreTrunk();
        BPP[1].ccv = seed;
        TrunkRecorder rec;
        modelTree1xWith(rec);
        TreeParametersB();
        const std::vector<TrunkBough> want = replayBoughs(&pruned);
        ASSERT_EQ(rec.seen.size(), want.size()) << "seed " << seed;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(rec.seen[i].H, want[i].H, 1e-12) << "seed " << seed << " bough " << i;
            EXPECT_EQ(rec.seen[i].BGn, want[i].BGn) << "seed " << seed << " bough " << i;
            EXPECT_NEAR(rec.seen[i].L, want[i].L, 1e-12) << "seed " << seed << " bough " << i;
        }
        for (size_t i = 2; i < want.size(); ++i)
            sawBigGroup = sawBigGroup || (want[i].H - want[i - 1].H < 0.2 * BBGd &&
                                          want[i - 1].H - want[i - 2].H < 0.2 * BBGd);
        EXPECT_DOUBLE_EQ(want.back().H, BTRh);
    }
    EXPECT_GT(pruned, 0);
    EXPECT_TRUE(sawBigGroup);
}

// One bough's placement at 5 m on the 6 m trunk: the angle line falls from
// 35 degrees at the middle of the crown (change 50 % from 50 %) to 17.5 at the
// top; its value takes the first draw, the roll jitter the second.
class PlacementTest : public BroadTest {
protected:
    void SetUp() override
    {
        BroadTest::SetUp();
        sixMetreTrunk();
        BPP[33].ccv = 20;   // bough twist
    }

    struct Placement {
        double A, rT, L;
        int minBough;
        lCoef LCc;
    };

    static Placement place(int LastBG, int16_t BGn, int32_t seed)
    {
        TreeParametersB();
        lCoef LBc, LTc, Ac;
        BoughParameters1x(&LBc, &LTc, &Ac);
        int16_t isBackBG;
        int BehindParent;
        point4 P{0, 0, 5, 1}, P1;
        Placement p{};
        p.L = 1.5;
        p.minBough = 0;
        double S, Ag, Agt, rTg, rTgt;
        lCoef Wc;
        const lCoef LCpc = clVal(0, 15, 10, 65);
        randSeedG = seed;
        BoughParameters2(LastBG, &isBackBG, &BehindParent, 5.0, P, &P1, &p.minBough, &p.L, &S, 0, 0, 0, Ac, &p.A,
                         &Ag, &Agt, &p.rT, &rTg, &rTgt, BGn, &Wc, LCpc, &p.LCc);
        return p;
    }

    static double angleLine(double H)
    {
        const double H1 = 1.5 + 4.5 * 0.5;
        return 35 + (H - H1) * (17.5 - 35) / (6 - H1);
    }
};

TEST_F(PlacementTest, AngleThenRollTurnedBy137DegreesPerBoughNumberAndTheTwist)
{
    const Placement p = place(0, 3, 4242);
    randSeedG = 4242;
    const double a = draw(), r2 = draw();
    EXPECT_NEAR(p.A, angleLine(5) * (1 + 0.05 * a), 1e-9);
    EXPECT_NEAR(p.rT, A0360R(r2 * 22.5 + A0360R(137 * 3 + 20)), 1e-9);
}

TEST_F(PlacementTest, RandomTwistIsOneOffsetFromTheTreeSeed)
{
    BPP[237].ccv = 1;
    const Placement p = place(0, 2, 777);
    randSeedG = 777;
    draw();
    const double r2 = draw();
    randSeedG = BRS;
    const double r3 = std::fabs(draw());
    EXPECT_NEAR(p.rT, A0360R(r2 * 22.5 + A0360R(r3 * 360 + 137 * 2)), 1e-9);
}

// A top bough tied to the trunk takes a share of the angle plus up to 3
// degrees of its own draw; with no share it leaves the trunk at 1 degree and
// draws nothing more.
TEST_F(PlacementTest, LockedTopBoughAngle)
{
    struct Case {
        int16_t share;   // "adjust top bough angle", %
        bool extraDraw;
    } cases[] = {{50, true}, {0, false}};
    for (const Case& c : cases) {
        BPP[227].ccv = 1;
        BPP[27].ccv = c.share;
        const Placement p = place(1, 4, 31337);
        randSeedG = 31337;
        const double a = draw();
        double A = angleLine(5) * (1 + 0.05 * a) * c.share / 100.0;
        if (c.extraDraw)
            A += 3 * draw();
        if (A <= 0)
            A = 1;
        const double r2 = draw();
        EXPECT_NEAR(p.A, A, 1e-9) << c.share;
        EXPECT_NEAR(p.rT, A0360R(r2 * 22.5 + A0360R(137 * 4 + 20)), 1e-9) << c.share;
    }
}

// With the longitudinal contrast the bough's colour runs from the trunk's
// colour at the joint to the bark colour at the nominal reach of bough,
// branches and twig; without it the bark colour throughout.
TEST_F(PlacementTest, ColourLineFromTheJointToTheNominalReach)
{
    BPP[165].ccv = 1;
    Placement p = place(0, 1, 99);
    const double B1 = BBRl[1] * BBGl, B2 = BBRl[2] * B1, B3 = BBRl[3] * B2;
    const double reach = BBGl + B1 + B2 + B3 + BTWl;
    EXPECT_NEAR(yVal(&p.LCc, 0), 40, 1e-9);   // trunk colour at 5 m: 15 + 5 * 5 = 40
    EXPECT_NEAR(yVal(&p.LCc, reach), BTRpc, 1e-9);
    BPP[165].ccv = 0;
    p = place(0, 1, 99);
    EXPECT_NEAR(yVal(&p.LCc, 0), BTRpc, 1e-9);
    EXPECT_NEAR(yVal(&p.LCc, p.L), BTRpc, 1e-9);
}

}  // namespace
