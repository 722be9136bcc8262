// The branch level of the broadleaf walk, replayed draw by draw: the
// level-2 branches a level-1 branch places, their ordinals, lengths, last
// depths and foliage colour positions, and the twigs on pruned positions.
#include <cmath>
#include <vector>

#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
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

double draw()
{
    return RandomG() / 32768.0;
}

bool prunedBy(int16_t p, int16_t pf)
{
    return roundT16(std::fabs(p / 32768.0) * 99 + 1) <= pf;
}

TEST_F(BranchTest, LevelTwoChildrenFollowTheBranchsOwnSequence)
{
    BPP[57].ccv = 8;      // B2 spacing 0.08 m
    BPP[242].ccv = 40;    // B2 length grows by 40 % along the parent
    BPP[63].ccv = 35;     // B2 pruning
    TreeParametersB();
    allFlagsActive();
    BranchArgs a{};
    a.Hbg = 0.5, a.BGn = 2, a.BR1n = 5, a.d = 1, a.mxD = 3;
    a.Ppp = point4{0, 0, 0, 1}, a.Ppr = a.Ppr1 = point4{0.1, 0, 0.5, 1};
    a.Appg = 60, a.Tppg = 0, a.Lp = 1.2, a.Sp1 = 0.1, a.Ap = 50, a.Apg = 70, a.Tp = 30, a.Tpg = 20;
    a.Wpc = clVal(0, 0.01, 1.2, 0.002), a.LCpc = clVal(0, 40, 1, 40), a.FCnp = 25;
    ChildRecorder rec;
    walkBranch(a, rec);

    // first distance +-50 %, then at most 90 nominal spacings to the tip
    int32_t saved = BRS + 5 * 1000 + 2;
    randSeedG = saved;
    saved = RandomG();
    double Sbx = a.Sp1 + a.Sp1 * 0.5 * saved / 32768.0;
    const double Sp = BBRd[2];
    const int16_t n = static_cast<int16_t>((a.Lp - Sbx) / Sp);
    ASSERT_LT(n, 90);
    // the length line rises from 60 % of the nominal B2 length to all of it
    const double Le = BBRl[2] * a.Lp, Ls = Le * (1 - BBRlc[2]);
    auto lengthAt = [&](double x, int16_t* mxD) {
        double l = Ls + (Le - Ls) * x / a.Lp;
        *mxD = 3;
        if (l < BBRmnl) {
            l = BBRmnl;
            *mxD = 2;
        }
        return l * (1 + 0.25 * draw());
    };
    // foliage colour position: 25 at ordinal 1, 100 at ordinal n + 1
    auto FC = [&](double k) { return 25 + (k - 1) * 75 / n; };
    std::vector<Child> want;
    double Hc = 4 * 0.01;   // the joining segment
    randSeedG = saved;
    saved = RandomG();      // start roll
    int16_t k = 1;
    int twigs = 0;
    while (Sbx < a.Lp - Hc) {
        Hc += Sbx;
        randSeedG = saved;
        int16_t mxD;
        const double L = lengthAt(Hc, &mxD);
        const int16_t p = RandomG();
        saved = p;
        if (!prunedBy(p, BBRpf[2])) {
            want.push_back({'B', k, L, 0, mxD, FC(k)});
        } else {
            const double Lt = BTWl * (1 + BTWrl * draw());
            if (!prunedBy(RandomG(), BTWpf)) {
                want.push_back({'W', k, Lt, 0, 0, 25});
                ++twigs;
            }
        }
        ++k;
        randSeedG = saved != 0 ? saved : 1;
        Sbx = Sp + draw() * Sp * 0.5;
        if (Sbx < minBrS)
            Sbx = minBrS;
    }
    int16_t mxD;
    const double L = lengthAt(a.Lp, &mxD);
    const int16_t p = RandomG();
    auto tipFC = [&](int16_t kk) { return FC(kk < 2 ? 2 : kk); };
    if (!prunedBy(p, BBRpf[2])) {
        want.push_back({'B', k, L, 0, mxD, tipFC(k)});
        want.push_back({'B', int16_t(k + 1), L, 1, mxD, tipFC(int16_t(k + 1))});
    } else {
        want.push_back({'B', k, L, p == -32768 ? 0 : 1, mxD, tipFC(k)});
    }
    EXPECT_GT(twigs, 0);
    EXPECT_GT(want.size(), 8u);

    ASSERT_EQ(rec.seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rec.seen[i].kind, want[i].kind) << i;
        EXPECT_EQ(rec.seen[i].n, want[i].n) << i;
        EXPECT_NEAR(rec.seen[i].L, want[i].L, 1e-12) << i;
        EXPECT_EQ(rec.seen[i].LastBR, want[i].LastBR) << i;
        EXPECT_EQ(rec.seen[i].mxD, want[i].mxD) << i;
        EXPECT_NEAR(rec.seen[i].FCn, want[i].FCn, 1e-9) << i;
    }
}

}  // namespace
