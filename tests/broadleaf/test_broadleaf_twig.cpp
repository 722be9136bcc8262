// The last two wooden levels of the broadleaf walk: the
// twigs a terminal branch carries (spacing taken from the saved draw, the tip
// pair sharing one seed) and the stems along a twig (the foliage gate, the
// stem just before the tip and the tip stem).
#include <cmath>
#include <vector>

#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"

namespace {

using TwigTest = BroadTest;

struct Child {
    char kind;      // 'W' twig, 'S' stem
    int16_t n;      // TWn of a twig, STn of a stem
    int32_t rs;
    double L;
    int last;       // LastTW / LastST as the walk hands it on
    bool operator==(const Child&) const = default;
};

struct ChildRecorder : BroadSink {
    std::vector<Child> seen;
    void twig(const TwigArgs& a) override { seen.push_back({'W', a.TWn, a.rs, a.Lp, a.LastTW}); }
    void stem(const StemArgs& a) override { seen.push_back({'S', a.STn, a.rs, a.Lp, a.LastST}); }
};

void expectSame(const std::vector<Child>& got, const std::vector<Child>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].n, want[i].n) << i;
        EXPECT_EQ(got[i].rs, want[i].rs) << i;
        EXPECT_NEAR(got[i].L, want[i].L, 1e-12) << i;
        EXPECT_EQ(got[i].last, want[i].last) << i;
    }
}

// A 0.2 m terminal branch (bough 2, branches 3 / 1 / 4, tree seed 1, so its
// seed is 1 + 40103002 = 40103003), twigs 0.1 m +- 30 %, spacing 0.05 m,
// pruning 25 %. Draws recorded from the generator:
//   40103003: 19350 (first distance 0.05 * (1 + 0.5 * 19350 / 32768) = 0.064763)
//   19350: 25818 (start roll)
//   25818: 9270 (length), 25214 (gate round(25214 / 32768 * 99 + 1) = 77: kept)
//   25214: 15922, 20882 (gate 64: kept)
//   20882: 18494, -5844 (gate 19: pruned)
// Positions: joint 4 * 0.004 = 0.016, twig 1 at 0.016 + 0.064763 = 0.080763;
// the next spacing is taken from the kept draw, 0.05 + 0.025 * 25214 / 32768 =
// 0.069237, twig 2 at 0.15; then 0.05 + 0.025 * 20882 / 32768 = 0.065932 does
// not fit in the last 0.05 m, so the tip follows, and its pruned draw leaves
// one twig handed on as the last.
TEST_F(TwigTest, TerminalBranchPlacesTwigsFromItsSavedDraws)
{
    BPP[76].ccv = 10;   // twig length 0.1 m
    BPP[77].ccv = 30;   // random length 30 %
    BPP[82].ccv = 5;    // twig spacing 0.05 m
    BPP[83].ccv = 25;   // twig pruning
    TreeParametersB();
    allFlagsActive();
    BranchArgs a{};
    a.Hbg = 0.5, a.BGn = 2, a.BR1n = 3, a.BR2n = 1, a.BR3n = 4;
    a.Ppp = point4{0, 0, 0, 1}, a.Ppr = a.Ppr1 = point4{0, 0, 0.5, 1};
    a.Appg = 20, a.Tppg = 0, a.Lp = 0.2, a.Ap = 40, a.Apg = 60, a.Tp = 30, a.Tpg = 30;
    a.Wpc = clVal(0, 0.004, 0.2, 0.001), a.LCpc = clVal(0, 40, 1, 40), a.FCnp = 50, a.d = 3, a.mxD = 3;
    ChildRecorder rec;
    walkTFBranch(a, rec);

    const std::vector<Child> want = {
        {'W', 1, 25214, 0.1 * (1 + 0.3 * 9270 / 32768.0), 0},    // 0.108487
        {'W', 2, 20882, 0.1 * (1 + 0.3 * 15922 / 32768.0), 0},   // 0.114577
        {'W', 3, -5844, 0.1 * (1 + 0.3 * 18494 / 32768.0), 1},   // 0.116932
    };
    expectSame(rec.seen, want);
}

// The stems along a 0.2 m twig of seed 1234, leaf spacing 0.02 m, leaf
// pruning 20 %, stem length 0.05 m +- 50 %. Draws recorded from the generator
// (each position seeds from the previous kept pruning draw, takes a length
// draw, then a pruning draw that becomes the next seed):
//   1234: 30462 (first distance), 7602 (start roll)
//   7602: -28386, 19577     19577: -25617, 29176     29176: 20680, -30347
//   -30347: -7264, 20335    20335: 105, -2063        -2063: 29316, 30899
//   30899: 12229, 15971     15971: -10859, 12647     12647: 24881, -8586
//   -8586: -26553, -25970
// The foliage gate round(1 + |seed| / 32768 * 99) must not exceed the foliage
// factor; a pruning draw whose gate is 20 or less prunes (-2063 gives 7).
//
// Two ranks (120) at 0.02 m, full foliage: stems at 0.029296 (1), 0.055271,
// 0.084174, 0.094913, 0.121119 (5, pruned), 0.140490, 0.169919, 0.194793 (8);
// the next spacing 0.023860 does not fit in the last 0.005207 m, so the stem
// before the tip (9) and the tip stem (10) follow, the tip continuing the twig.
// Spiral (180): the spacing is widened to 0.75 leaf widths, 0.050625 m, so
// stems at 0.074156 and 0.139904, the one before the tip (3) and the tip (4)
// handed on as a side stem. With the foliage reduced to 90 % the gate of the
// tip's seed -30347 is 93: the tip stem is left out.
TEST_F(TwigTest, TwigPlacesStemsThroughTheFoliageGate)
{
    auto L = [](int16_t d) { return 0.05 * (1 + 0.5 * d / 32768.0); };
    struct Case {
        int16_t ph, reduction;
        std::vector<Child> want;
    } cases[] = {
        {120, 0,
         {{'S', 1, 19577, L(-28386), 0},
          {'S', 2, 29176, L(-25617), 0},
          {'S', 3, -30347, L(20680), 0},
          {'S', 4, 20335, L(-7264), 0},
          {'S', 6, 30899, L(29316), 0},
          {'S', 7, 15971, L(12229), 0},
          {'S', 8, 12647, L(-10859), 0},
          {'S', 9, -8586, L(24881), 0},
          {'S', 10, -25970, L(-26553), 0}}},
        {180, 0,
         {{'S', 1, 19577, L(-28386), 0},
          {'S', 2, 29176, L(-25617), 0},
          {'S', 3, -30347, L(20680), 0},
          {'S', 4, 20335, L(-7264), 1}}},
        {180, 10,
         {{'S', 1, 19577, L(-28386), 0},
          {'S', 2, 29176, L(-25617), 0},
          {'S', 3, -30347, L(20680), 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phyllotaxy " << c.ph << ", reduction " << c.reduction);
        SetUp();
        BPP[91].ccv = 2;     // leaf spacing 0.02 m
        BPP[92].ccv = 20;    // leaf pruning
        BPP[93].ccv = c.ph;
        BPP[96].ccv = 50;    // stem length +- 50 %
        BPP[278].ccv = c.reduction;
        TreeParametersB();
        allFlagsActive();
        TwigArgs a{};
        a.Hbg = 0.5, a.BGn = 1, a.BR1n = 2, a.TWn = 3, a.rs = 1234;
        a.Ppp = point4{0, 0, 0, 1}, a.Ppr = a.Ppr1 = point4{0, 0, 0.5, 1};
        a.Appg = 30, a.Tppg = 0, a.LastTW = 0, a.Lp = 0.2, a.Ap = 45, a.Apg = 50, a.Tp = 10, a.Tpg = 10;
        a.Wpc = clVal(0, 0.001, 0.2, 0.001), a.LCpc = clVal(0, 40, 1, 40), a.FCn = 60;
        ChildRecorder rec;
        walkTwig(a, rec);
        expectSame(rec.seen, c.want);
    }
}

}  // namespace
