// The bough level of the broadleaf walk: the level-1 branches a bough places
// along its length and at its tip, their ordinals, lengths and last depths,
// and what a pruned position carries.
#include <vector>

#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"

namespace {

using BoughTest = BroadTest;

struct Child {
    char kind;      // 'B' branch, 'W' twig, 'S' stem
    int16_t n;      // ordinal on the bough
    double L;
    int LastBR;
    int16_t mxD;
    bool operator==(const Child&) const = default;
};

struct ChildRecorder : BroadSink {
    std::vector<Child> seen;
    void branch(const BranchArgs& a) override { seen.push_back({'B', a.BR1n, a.Lp, a.LastBR, a.mxD}); }
    void twig(const TwigArgs& a) override { seen.push_back({'W', a.BR1n, a.Lp, a.LastTW, 0}); }
    void stem(const StemArgs& a) override { seen.push_back({'S', a.BR1n, a.Lp, a.LastST, 0}); }
};

// The children of a 0.6 m bough (bough 3, tree seed 1, so its seed is
// 1 + 3 = 4): B1 spacing 0.1 m, first child at 0.06 m, B1 length half the
// bough's at its base (0.3 m) falling by 60 % to 0.12 m at its tip, B1 pruning
// 40 %, no twigs, so a pruned position carries a stem (0.05 m). Draws
// recorded from the generator:
//   4: 1692 (first distance 0.06 * (1 + 0.25 * 1692 / 32768) = 0.060775)
//   1692: -5180 (the children's start roll)
//   -5180: 5161 (length share), -12612 (pruning gate 39: pruned), then the
//          empty twig's two draws and the stem's length and pruning draws
//   -12612: 7153 (next spacing, then the length share), -22941 (gate 70)
//   -22941: 12514, 31563 (gate 96)
//   31563: 30957, 8146 (gate 26: pruned, a stem)
//   8146: 5118, -29471 (gate 90)
//   -29471: -29932 (spacing 0.077164 passes the tip), 142 (tip length),
//           -26256 (gate 80: kept)
// The spacings are 0.1 m + 25 % of the draw, after the 0.04 m joint; the
// length line at x is 0.3 - 0.3 x, each length scaled by 1 + 0.25 draw. The
// kept tip carries the leader and the side branch of one length.
TEST_F(BoughTest, ChildrenOfASixtyCentimetreBough)
{
    BPP[56].ccv = 10;    // B1 spacing 0.1 m
    BPP[241].ccv = -60;  // B1 length falls by 60 % along the bough
    BPP[62].ccv = 40;    // B1 pruning
    BPP[76].ccv = 0;     // no twigs: pruned positions carry stems
    BPP[94].ccv = 3;     // leaves shown, so every level is walked
    TreeParametersB();
    allFlagsActive();
    BoughArgs a{};
    a.Hbg = 2, a.BGn = 3, a.Ppp = point4{0, 0, 0, 1}, a.Appg = 0, a.Tppg = 0, a.LastBG = 0;
    a.Ppr = a.Ppr1 = point4{0, 0, 2, 1};
    a.Lp = 0.6, a.Sp1 = 0.06, a.Ap = 50, a.Apg = 50, a.Apgt = 50, a.Tp = 30, a.Tpg = 30, a.Tpgt = 30;
    a.Wpc = clVal(0, 0.02, 0.6, 0.005), a.LCpc = clVal(0, 40, 1, 40);
    ChildRecorder rec;
    walkBough(a, rec);

    auto step = [](int16_t d) { return 0.1 * (1 + 0.25 * d / 32768.0); };
    const double x2 = 0.04 + 0.06 * (1 + 0.25 * 1692 / 32768.0) + step(7153);
    const double x3 = x2 + step(12514);
    const double x5 = x3 + step(30957) + step(5118);
    auto L = [](double x, int16_t d) { return (0.3 - 0.3 * x) * (1 + 0.25 * d / 32768.0); };
    const std::vector<Child> want = {
        {'S', 1, 0.05, 0, 0},
        {'B', 2, L(x2, 7153), 0, 3},          // 0.251126
        {'B', 3, L(x3, 12514), 0, 3},         // 0.224864
        {'S', 4, 0.05, 0, 0},
        {'B', 5, L(x5, 5118), 0, 3},          // 0.142359
        {'B', 6, L(0.6, 142), 0, 3},          // 0.120130
        {'B', 7, L(0.6, 142), 1, 3},
    };
    ASSERT_EQ(rec.seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "child " << i);
        EXPECT_EQ(rec.seen[i].kind, want[i].kind);
        EXPECT_EQ(rec.seen[i].n, want[i].n);
        EXPECT_NEAR(rec.seen[i].L, want[i].L, 1e-12);
        EXPECT_EQ(rec.seen[i].LastBR, want[i].LastBR);
        EXPECT_EQ(rec.seen[i].mxD, want[i].mxD);
    }
}

}  // namespace
