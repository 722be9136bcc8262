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

double draw()
{
    return RandomG() / 32768.0;
}

int16_t gateValue(int32_t saved)
{
    return roundT16(1 + std::fabs(saved / 32768.0) * 99);
}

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

// With the spiral leaf arrangement the tip stem is a last stem at its own
// angle, handed on as a side stem; with two ranks it continues the twig.
// Once the foliage gate closes on a twig it stays closed.
TEST_F(TwigTest, TwigPlacesStemsThroughTheFoliageGate)
{
    struct Case {
        int16_t ph, reduction;
    } cases[] = {{120, 0}, {180, 10}};
    for (const Case& c : cases) {
        const int16_t ph = c.ph;
        SetUp();
        BPP[91].ccv = 2;     // leaf spacing 0.02 m
        BPP[92].ccv = 20;    // leaf pruning
        BPP[93].ccv = ph;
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

        double Sp = BLFd;
        if (ph == 180 && Sp < 0.75 * BLFWidth)
            Sp = 0.75 * BLFWidth;
        std::vector<Child> want;
        int32_t saved = a.rs;
        int16_t STn = 1;
        int gated = 0;
        auto stemStep = [&](int last) {
            if (gateValue(saved) > FRFactor) {
                ++gated;
                return;
            }
            double L = BSTl * (1 + BSTrl * draw());
            if (L < BSTmnl)
                L = BSTmnl;
            const int16_t p = RandomG();
            saved = p;
            if (gateValue(p) > BLFpf)
                want.push_back({'S', STn, saved, L, last});
        };
        randSeedG = saved;
        saved = RandomG();
        double Sbx = Sp + saved / 32768.0 * Sp * 0.5;
        double Hc = -0.01 + 0.01;    // the joining segment ends at 0
        randSeedG = saved;
        saved = RandomG();           // start roll
        while (Sbx < a.Lp - Hc) {
            Hc += Sbx;
            randSeedG = saved;
            stemStep(0);
            ++STn;
            randSeedG = saved != 0 ? saved : 1;
            Sbx = Sp + saved / 32768.0 * Sp * 0.5;
        }
        Sbx = (a.Lp - Hc) / 2;
        if (Sbx > 0.01)
            Sbx = (a.Lp - Hc) - 0.01;
        Hc += Sbx;
        randSeedG = saved != 0 ? saved : 1;
        stemStep(0);
        ++STn;
        randSeedG = saved != 0 ? saved : 1;
        stemStep(ph == 120 ? 0 : 1);
        EXPECT_GE(want.size(), 3u) << ph;
        if (c.reduction == 0) {
            EXPECT_EQ(gated, 0);
            ASSERT_FALSE(want.empty());
            EXPECT_EQ(want.back().n, STn) << "the tip stem";
        } else {
            EXPECT_GT(gated, 0) << ph;
        }
        expectSame(rec.seen, want);
    }
}

}  // namespace
