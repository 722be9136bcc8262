// The trunk level of the broadleaf walk on small hand-worked cases: where the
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

// A 3 m trunk, crown base 0.75 m (25 %), crown centre 1.3125 m, bough length
// 2 m, spacing 1 m, exactly one extra bough per group, seed 7.
//
// Length line: 1.7 m (85 %) at 0.75 rising to 2.0 at 1.3125, falling back to
// 1.7 at 3; each length is line * (1 + 0.05 * a / 32768). Pruning keeps a
// position when round(|p| / 32768 * 99 + 1) > 30.
//
// Draws recorded from the generator (seed: draws in order):
//   7: -13423 (start), -25449 (a), -17932 (p: 55, kept)
//   -17932: -14983 (spacing), -15521 (group size)
//   -15521: 5446 (a), -8105 (p: 25, pruned)           extra at 1.414267
//   -8105: -3314 (a), 22943 (p: 70, kept)              main at 1.635689
//   22943: -10823 (spacing), 28792 (group size)
//   28792: -10680 (a), 8131 (p: 26, pruned)            extra at 2.323759
//   8131: 15157 (a), 6336 (p: 20, pruned)              main at 2.553116
//   6336: -6848 (spacing 0.947754 >= 3 - 2.553116: the climb ends)
//   -6848: 20493 (a), -15459 (p: 48, kept)             the top position
//   -15459: -1096 (a)                                  the top bough
// Spacings: 1 + 0.25 * -14983 / 32768 = 0.885689 and 1 - 0.25 * 10823 / 32768
// = 0.917427; an extra bough stands at 0.75 of the spacing.
void threeMetreTrunk(int16_t pruning)
{
    BPP[1].ccv = 7;
    BPP[2].ccv = 30;
    BPP[31].ccv = 100;
    BPP[44].ccv = 1;
    BPP[173].ccv = 0;
    BPP[32].ccv = pruning;
    BPP[227].ccv = 0;
}

TEST_F(TrunkTest, BoughPositionsNumbersAndLengthsOnAThreeMetreTrunk)
{
    struct Case {
        int16_t pruning;
        std::vector<TrunkBough> want;
    } cases[] = {
        {30,
         {{0.75, 1, 1.7 * (1 - 0.05 * 25449 / 32768.0)},                       // 1.633985
          {0.75 + 0.885689, 2, 1.942544 * (1 - 0.05 * 3314 / 32768.0)},       // 1.932721
          {3.0, 3, 1.7 * (1 + 0.05 * 20493 / 32768.0)},                        // 1.753159
          {3.0, 4, 1.7 * (1 - 0.05 * 1096 / 32768.0)}}},                       // 1.697157
        // no pruning: the same draws, every position carries a bough
        {0,
         {{0.75, 1, 1.633985},
          {0.75 + 0.75 * 0.885689, 2, 1.981908 * (1 + 0.05 * 5446 / 32768.0)},    // 1.998378
          {0.75 + 0.885689, 3, 1.932721},
          {1.635689 + 0.75 * 0.917427, 4, 1.820221 * (1 - 0.05 * 10680 / 32768.0)},   // 1.790558
          {1.635689 + 0.917427, 5, 1.779446 * (1 + 0.05 * 15157 / 32768.0)},         // 1.820601
          {3.0, 6, 1.753159},
          {3.0, 7, 1.697157}}},
    };
    for (const Case& c : cases) {
        SetUp();
        threeMetreTrunk(c.pruning);
        TrunkRecorder rec;
        modelTree1xWith(rec);
        ASSERT_EQ(rec.seen.size(), c.want.size()) << "pruning " << c.pruning;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_NEAR(rec.seen[i].H, c.want[i].H, 1e-6) << "pruning " << c.pruning << " bough " << i;
            EXPECT_EQ(rec.seen[i].BGn, c.want[i].BGn) << "pruning " << c.pruning << " bough " << i;
            EXPECT_NEAR(rec.seen[i].L, c.want[i].L, 1e-6) << "pruning " << c.pruning << " bough " << i;
        }
    }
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

};

// The angle line at 5 m: 35 + (5 - 3.75) * (17.5 - 35) / (6 - 3.75) = 25.277778.
// The draws are recorded from the generator: seed 4242 gives -7874, -20577;
// seed 777 gives 17375, -6689; seed 31337 gives -31873, 5874, -21633; seed 1
// (the tree seed) gives 16807 first.
TEST_F(PlacementTest, AngleAndRollOfOneBough)
{
    struct Case {
        const char* what;
        int16_t randomTwist, locked, share;
        int LastBG;
        int16_t BGn;
        int32_t seed;
        double A, rT;
    } cases[] = {
        // angle 25.277778 * (1 - 0.05 * 7874 / 32768); roll 137 * 3 + 20 = 431 -> 71,
        // plus 22.5 * -20577 / 32768
        {"angle then roll", 0, 0, 0, 0, 3, 4242, 24.974071, 71 - 14.129105},
        // twist from the tree seed: 16807 / 32768 * 360 + 137 * 2 = 458.647217 -> 98.647217,
        // plus 22.5 * -6689 / 32768 (the second draw of 777)
        {"random twist", 1, 0, 0, 0, 2, 777, 25.277778 * (1 + 0.05 * 17375 / 32768.0), 98.647217 - 4.592972},
        // locked top: half the angle plus 3 * 5874 / 32768; roll 137 * 4 + 20 = 568 -> 208,
        // plus 22.5 * -21633 / 32768
        {"locked, half share", 0, 1, 50, 1, 4, 31337, 12.024205 + 0.537781, 208 - 14.854202},
        // locked with no share: 1 degree and no extra draw, so the roll takes 5874
        {"locked, no share", 0, 1, 0, 1, 4, 31337, 1.0, 208 + 4.033356},
    };
    for (const Case& c : cases) {
        BPP[237].ccv = c.randomTwist;
        BPP[227].ccv = c.locked;
        BPP[27].ccv = c.share;
        const Placement p = place(c.LastBG, c.BGn, c.seed);
        EXPECT_NEAR(p.A, c.A, 1e-5) << c.what;
        EXPECT_NEAR(p.rT, c.rT, 1e-5) << c.what;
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
