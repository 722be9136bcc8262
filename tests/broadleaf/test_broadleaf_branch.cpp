// The branch level of the broadleaf walk: the level-2 branches a level-1
// branch places, their ordinals, lengths, last depths and foliage colour
// positions, and the twigs on pruned positions.
#include <cmath>
#include <vector>

#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"

namespace {

using BranchTest = BroadTest;

struct Child {
    char kind;      // 'B' branch, 'W' twig
    int16_t n;      // level-2 ordinal
    double L;
    int LastBR;
    int16_t mxD;
    double FCn;
};

struct ChildRecorder : BroadSink {
    std::vector<Child> seen;
    void branch(const BranchArgs& a) override { seen.push_back({'B', a.BR2n, a.Lp, a.LastBR, a.mxD, a.FCnp}); }
    void tfBranch(const BranchArgs& a) override { branch(a); }
    void twig(const TwigArgs& a) override { seen.push_back({'W', a.BR2n, a.Lp, a.LastTW, 0, a.FCn}); }
};

void expectSame(const std::vector<Child>& got, const std::vector<Child>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "child " << i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].n, want[i].n);
        EXPECT_NEAR(got[i].L, want[i].L, 1e-12);
        EXPECT_EQ(got[i].LastBR, want[i].LastBR);
        EXPECT_EQ(got[i].mxD, want[i].mxD);
        EXPECT_NEAR(got[i].FCn, want[i].FCn, 1e-9);
    }
}

// The level-2 children of a 0.5 m level-1 branch (bough 2, branch 5, tree
// seed 1, so its seed is 1 + 5 * 1000 + 2 = 5003): B2 spacing 0.08 m, B2 length
// half the parent's (0.25 m at the tip), growing by 40 % along it (0.15 m at
// the base), minimum branch length 0.2 m, B2 pruning 35 %, twigs 0.1 m.
// Both ends of the length line are raised to the minimum, so the line runs
// from 0.2 m at the base to 0.25 m at the tip and no child is a minimum
// branch. Draws recorded from the generator:
//   5003: 2733 (first distance 0.1 * (1 + 0.5 * 2733 / 32768) = 0.104170)
//   2733: -7205 (start roll)
//   -7205: -15830 (length), -28327 (pruning gate 87: kept)
//   -28327: -4772 (next spacing, then the length share), 26141 (gate 80)
//   26141: -1557, -16197 (gate 50)        -16197: -18358, 15258 (gate 47)
//   15258: -1162, 2001 (gate 7: pruned), then the twig's 10899 and 6810
//   2001: 10839 (spacing 0.093231 passes the tip), -18744 (tip length),
//         4624 (gate 15: pruned)
// Positions after the 0.04 m joint: 0.144170, 0.218345, 0.296444, 0.354035,
// 0.432616; int((0.5 - 0.104170) / 0.08) = 4 spacings, so the foliage colour
// position runs from 25 at child 1 to 100 at child 5 in steps of 18.75. The
// pruned position carries a twig (colour 25); the pruned tip leaves one
// child, handed on as the last.
TEST_F(BranchTest, LevelTwoChildrenOfAHalfMetreBranch)
{
    BPP[57].ccv = 8;      // B2 spacing 0.08 m
    BPP[242].ccv = 40;    // B2 length grows by 40 % along the parent
    BPP[63].ccv = 35;     // B2 pruning
    BPP[48].ccv = 20;     // minimum branch length 0.2 m
    TreeParametersB();
    allFlagsActive();
    BranchArgs a{};
    a.Hbg = 0.5, a.BGn = 2, a.BR1n = 5, a.d = 1, a.mxD = 3;
    a.Ppp = point4{0, 0, 0, 1}, a.Ppr = a.Ppr1 = point4{0.1, 0, 0.5, 1};
    a.Appg = 60, a.Tppg = 0, a.Lp = 0.5, a.Sp1 = 0.1, a.Ap = 50, a.Apg = 70, a.Tp = 30, a.Tpg = 20;
    a.Wpc = clVal(0, 0.01, 0.5, 0.002), a.LCpc = clVal(0, 40, 1, 40), a.FCnp = 25;
    ChildRecorder rec;
    walkBranch(a, rec);

    // positions: the joint, the first distance, then spacings 0.08 m +- 50 %
    const double x1 = 0.04 + 0.1 * (1 + 0.5 * 2733 / 32768.0);
    const double x2 = x1 + 0.08 * (1 + 0.5 * -4772 / 32768.0);
    const double x3 = x2 + 0.08 * (1 + 0.5 * -1557 / 32768.0);
    const double x4 = x3 + 0.08 * (1 + 0.5 * -18358 / 32768.0);
    auto L = [](double x, int16_t d) { return (0.2 + 0.1 * x) * (1 + 0.25 * d / 32768.0); };
    const std::vector<Child> want = {
        {'B', 1, L(x1, -15830), 0, 3, 25},      // 0.188521
        {'B', 2, L(x2, -4772), 0, 3, 43.75},    // 0.213758
        {'B', 3, L(x3, -1557), 0, 3, 62.5},     // 0.226917
        {'B', 4, L(x4, -18358), 0, 3, 81.25},   // 0.202433
        {'W', 5, 0.1, 0, 0, 25},
        {'B', 6, L(0.5, -18744), 1, 3, 118.75}, // 0.214249
    };
    expectSame(rec.seen, want);
}

}  // namespace
