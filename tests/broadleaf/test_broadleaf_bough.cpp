// The bough level of the broadleaf walk, replayed draw by draw: the level-1
// branches a bough places along its length and at its tip, their ordinals,
// lengths and last depths, and what a pruned position carries.
#include <cmath>
#include <vector>

#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"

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

// Walks the first bough and notes what it places, walking nothing below.
struct BoughRecorder : BroadSink {
    BoughArgs first{};
    bool haveFirst = false;
    std::vector<Child> seen;
    void bough(const BoughArgs& a) override
    {
        if (haveFirst)
            return;
        haveFirst = true;
        first = a;
        BroadSink::bough(a);
    }
    void branch(const BranchArgs& a) override
    {
        if (haveFirst)
            seen.push_back({'B', a.BR1n, a.Lp, a.LastBR, a.mxD});
    }
    void twig(const TwigArgs& a) override { seen.push_back({'W', a.BR1n, a.Lp, a.LastTW, 0}); }
    void stem(const StemArgs& a) override { seen.push_back({'S', a.BR1n, a.Lp, a.LastST, 0}); }
};

double draw()
{
    return RandomG() / 32768.0;
}

bool prunedBy(int16_t p, int16_t pf)
{
    return roundT16(std::fabs(p / 32768.0) * 99 + 1) <= pf;
}

// The bough's children from its own seed: the first distance and the
// children's start roll from BRS + BGn; at each position the spacing draw
// that led there is also the length share; the length line shrinks from
// half the bough's length at its base to 40 % of that at its tip.
std::vector<Child> replayChildren(const BoughArgs& a)
{
    const double Lp = a.Lp, Sp = BBRd[1];
    const double Ls = BBRl[1] * Lp, Le = Ls * (1 + BBRlc[1]);
    auto lengthAt = [&](double x, int16_t* mxD) {
        double l = Ls + (Le - Ls) * x / Lp;
        *mxD = 3;
        if (l < BBRmnl) {
            l = BBRmnl;
            *mxD = 1;
        }
        return l * (1 + 0.25 * draw());
    };
    std::vector<Child> out;
    int32_t saved = BRS + a.BGn;
    randSeedG = saved;
    saved = RandomG();
    double Sbx = a.Sp1 + a.Sp1 * 0.25 * saved / 32768.0;
    double Hc = 2 * yVal(&a.Wpc, 0);   // the joining segment
    randSeedG = saved;
    saved = RandomG();                 // the children's start roll
    int16_t n = 1;
    while (Sbx < Lp - Hc) {
        Hc += Sbx;
        randSeedG = saved;
        int16_t mxD;
        const double L = lengthAt(Hc, &mxD);
        const int16_t p = RandomG();
        saved = p;
        if (!prunedBy(p, BBRpf[1])) {
            out.push_back({'B', n, L, 0, mxD});
        } else {
            // a twig of length 0 (its two draws are made), then a stem when
            // the foliage gate lets it
            draw();
            RandomG();
            if (roundT16(std::fabs(p / 32768.0) * 99 + 1) <= FRFactor) {
                const double ls = BSTl * (1 + BSTrl * draw());
                if (!prunedBy(RandomG(), BLFpf))
                    out.push_back({'S', n, ls < BSTmnl ? BSTmnl : ls, 0, 0});
            }
        }
        ++n;
        randSeedG = saved != 0 ? saved : 1;
        Sbx = Sp + draw() * Sp * 0.25;
        if (Sbx < minBrS)
            Sbx = minBrS;
    }
    int16_t mxD;
    const double L = lengthAt(Lp, &mxD);
    const int16_t p = RandomG();
    if (!prunedBy(p, BBRpf[1])) {
        out.push_back({'B', n, L, 0, mxD});
        out.push_back({'B', int16_t(n + 1), L, 1, mxD});
    } else {
        out.push_back({'B', n, L, p == -32768 ? 0 : 1, mxD});
    }
    return out;
}

TEST_F(BoughTest, ChildrenFollowTheBoughsOwnSequence)
{
    int prunedPositions = 0;
    for (int16_t seed : {1, 40, 613}) {
        SetUp();
        BPP[1].ccv = seed;
        BPP[56].ccv = 10;    // B1 spacing 0.1 m
        BPP[59].ccv = 10;    // first B1 at 10 % of the bough
        BPP[241].ccv = -60;  // B1 length falls by 60 % along the bough
        BPP[62].ccv = 40;    // B1 pruning
        BPP[76].ccv = 0;     // no twigs: pruned positions carry stems
        BPP[94].ccv = 3;     // leaves shown, so every level is walked
        BoughRecorder rec;
        modelTree1xWith(rec);
        ASSERT_TRUE(rec.haveFirst);
        const std::vector<Child> want = replayChildren(rec.first);
        ASSERT_EQ(rec.seen.size(), want.size()) << "seed " << seed;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(rec.seen[i].kind, want[i].kind) << "seed " << seed << " child " << i;
            EXPECT_EQ(rec.seen[i].n, want[i].n) << "seed " << seed << " child " << i;
            EXPECT_NEAR(rec.seen[i].L, want[i].L, 1e-12) << "seed " << seed << " child " << i;
            EXPECT_EQ(rec.seen[i].LastBR, want[i].LastBR) << "seed " << seed << " child " << i;
            EXPECT_EQ(rec.seen[i].mxD, want[i].mxD) << "seed " << seed << " child " << i;
        }
        for (const Child& c : want)
            prunedPositions += c.kind == 'S';
        EXPECT_GT(want.size(), 5u) << "seed " << seed;
    }
    EXPECT_GT(prunedPositions, 0);
}

}  // namespace
