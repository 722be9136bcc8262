// The same tree in every walk: each element, found by its address, starts,
// ends and rolls where wire frame puts it in the render list and node passes,
// the saw search, both envelope passes and both DXF passes, on the default
// tree and on a leafy tree whose top bough is not tied to the trunk (there the
// parent frames are not trivial and a leader that drew from another state
// would move with everything on it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/WalkStart.h"
#include "broadleaf/BroadElement.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadPaint.h"
#include "broadleaf_fixture.h"
#include "machinery/DxfPasses.h"
#include "machinery/ElementLists.h"
#include "machinery/SawCuts.h"
#include "machinery/SawState.h"
#include "support/TempFolder.h"
#include "base/RandomG.h"

namespace {

// ---- one walk's tree by element address

struct Key {
    char kind;   // 'R' trunk, 'G' bough, 'B' branch (any level), 'W' twig, 'S' stem
    int16_t BGn, BR1n, BR2n, BR3n, TWn, STn;
    bool operator<(const Key& o) const
    {
        return std::tie(kind, BGn, BR1n, BR2n, BR3n, TWn, STn) <
               std::tie(o.kind, o.BGn, o.BR1n, o.BR2n, o.BR3n, o.TWn, o.STn);
    }
    std::string name() const
    {
        char s[80];
        std::snprintf(s, sizeof s, "%c %d.%d.%d.%d.%d.%d", kind, BGn, BR1n, BR2n, BR3n, TWn, STn);
        return s;
    }
};

struct Element {
    point4 Ppr{}, Ppr1{};        // base on the parent's axis and on its surface
    double Ap = 0, Apg = 0, Tp = 0, Tpg = 0, Lp = 0;
    bool ended = false;          // the element's own walk reported its end
    bool cut = false;            // ... ended at a cut or a saw search hit
    point4 P{};                  // last axis point
    double Agx = 0, Tgx = 0, Roll = 0;
};

using Tree = std::map<Key, Element>;

void place(Tree& t, const Key& k, point4 Ppr, point4 Ppr1, double Ap, double Apg, double Tp, double Tpg, double Lp)
{
    Element& e = t[k];
    e.Ppr = Ppr, e.Ppr1 = Ppr1, e.Ap = Ap, e.Apg = Apg, e.Tp = Tp, e.Tpg = Tpg, e.Lp = Lp;
}

void end(Tree& t, const Key& k, const WalkEnd& w)
{
    Element& e = t[k];
    e.ended = true, e.cut = w.isCut != 0, e.P = w.P, e.Agx = w.Agx, e.Tgx = w.Tgx, e.Roll = w.Roll;
}

Key boughKey(int16_t BGn) { return Key{'G', BGn, 0, 0, 0, 0, 0}; }
Key branchKey(const BranchArgs& a) { return Key{'B', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, 0}; }
Key twigKey(const TwigArgs& a) { return Key{'W', a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, 0}; }
Key stemKey(const StemArgs& a) { return Key{'S', a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn}; }

// A drawing-walk sink that notes every element it is handed and, through a
// stack of the walks under way, the end each walk reports. The envelope's
// first pass goes to a tree of its own.
struct TreeRecorder : BroadSink {
    Tree tree, pass1;
    std::vector<Key> walking;
    Tree& now() { return ENVpass1 == 1 ? pass1 : tree; }
    template <class F>
    void within(const Key& k, F walk)
    {
        walking.push_back(k);
        walk();
        walking.pop_back();
    }
    void bough(const BoughArgs& a) override
    {
        place(now(), boughKey(a.BGn), a.Ppr, a.Ppr1, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp);
        within(boughKey(a.BGn), [&] { BroadSink::bough(a); });
    }
    void branch(const BranchArgs& a) override
    {
        place(now(), branchKey(a), a.Ppr, a.Ppr1, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp);
        within(branchKey(a), [&] { BroadSink::branch(a); });
    }
    void tfBranch(const BranchArgs& a) override
    {
        within(branchKey(a), [&] { BroadSink::tfBranch(a); });
    }
    void twig(const TwigArgs& a) override
    {
        place(now(), twigKey(a), a.Ppr, a.Ppr1, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp);
        within(twigKey(a), [&] { BroadSink::twig(a); });
    }
    void stem(const StemArgs& a) override
    {
        place(now(), stemKey(a), a.Ppr, a.Ppr, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp);
        BroadSink::stem(a);
    }
    void ended(const WalkEnd& w) override
    {
        end(now(), walking.empty() ? Key{'R', 0, 0, 0, 0, 0, 0} : walking.back(), w);
    }
};

// ---- the render mode's passes, element by element as its painters run them

struct RenderRecorder {
    Tree tree;

    template <class Args>
    void element(const Key& k, const Args& a, void (*walk)(const Args&, BroadSink&), const ChildLevel& lvl)
    {
        ElementPass pass(1, 100.0, true);   // children and nodes in one walk
        walk(a, pass);
        end(tree, k, pass.end);
        for (const BRlink* e = pass.first->next; e != nullptr; e = e->next) {
            switch (e->whichEL) {
            case 1: twig(twigFromRecord(*e, lvl.Ppr)); break;
            case 2: stem(stemFromRecord(*e, lvl.Ppr)); break;
            default: branch(branchFromRecord(*e, lvl)); break;
            }
        }
    }
    void branch(const BranchArgs& a)
    {
        place(tree, branchKey(a), a.Ppr, a.Ppr1, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp);
        if (branchFlag(a) != 1)
            return;
        if (a.d == a.mxD) {
            if (tfLevel(a).flag == 1)
                element(branchKey(a), a, walkTFBranch, ChildLevel{a.Ppr, a.d, a.mxD});
        } else {
            element(branchKey(a), a, walkBranch, ChildLevel{a.Ppr, a.d, a.mxD});
        }
    }
    void twig(const TwigArgs& a)
    {
        place(tree, twigKey(a), a.Ppr, a.Ppr1, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp);
        if (BTWmm == 1)
            element(twigKey(a), a, walkTwig, ChildLevel{a.Ppr, 3, 3});
    }
    void stem(const StemArgs& a) { place(tree, stemKey(a), a.Ppr, a.Ppr, a.Ap, a.Apg, a.Tp, a.Tpg, a.Lp); }
    void bough(const BRlink& e, point4 Ppp)
    {
        if (e.minBR == 1) {
            BranchArgs b{};
            b.Hbg = e.Hbg, b.BGn = e.BGn, b.Ppp = Ppp, b.Appg = e.Agw22, b.Tppg = e.Tgw22;
            b.LastBR = e.Last, b.LastBG = e.Last, b.Ppr = e.P, b.Ppr1 = e.P1, b.Lp = e.L, b.Sp1 = e.S;
            b.Ap = e.A, b.Apg = e.Ag, b.Tp = e.T, b.Tpg = e.Tg, b.Wpc = e.Wc, b.LCpc = e.LCc, b.FCnp = e.FCn;
            b.d = 1, b.mxD = 1;
            branch(b);
            return;
        }
        BoughArgs g{};
        g.Hbg = e.Hbg, g.BGn = e.BGn, g.Ppp = Ppp, g.Appg = e.Agw22, g.Tppg = e.Tgw22, g.LastBG = e.Last;
        g.Ppr = e.P, g.Ppr1 = e.P1, g.Lp = e.L, g.Sp1 = e.S, g.Ap = e.A, g.Apg = e.Ag, g.Apgt = e.Agt;
        g.Tp = e.T, g.Tpg = e.Tg, g.Tpgt = e.Tgt, g.Wpc = e.Wc, g.LCpc = e.LCc;
        place(tree, boughKey(g.BGn), g.Ppr, g.Ppr1, g.Ap, g.Apg, g.Tp, g.Tpg, g.Lp);
        if (BBGmm == 1)
            element(boughKey(g.BGn), g, walkBough, ChildLevel{g.Ppr, 0, 3});
    }
    void trunk()
    {
        TreeParametersB();
        resetMax();
        const point4 P = initTreeAnchor();
        const lCoef LCc = getBarkColorLine();
        getBmm();
        TrunkListPass list(100.0);
        walkTrunk(P, BTRh, BBTh, BBGd, 0, 0, LCc, list);
        TrunkListPass nodes(100.0, 1);
        walkTrunk(P, BTRh, BBTh, BBGd, 0, 0, LCc, nodes);
        end(tree, Key{'R', 0, 0, 0, 0, 0, 0}, nodes.end);
        for (const BRlink* head : {list.l.firstBG1, list.l.firstBG2})
            for (const BRlink* e = head->next; e != nullptr; e = e->next)
                bough(*e, P);
    }
};

// ---- the comparison

constexpr double kEps = 1e-9;

bool near(const point4& a, const point4& b)
{
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps && std::fabs(a.z - b.z) <= kEps;
}

// What a walk holds besides wire frame's elements.
enum class Holds {
    Same,        // every element and no other
    Part,        // no other (the saw search drops what lies beyond a hit)
    More,        // every element and those of levels the drawing hides
};

// Every element of `walk` against wire frame's: its base, its placement
// angles, and where its walk ended and with which roll (unless the walk ended
// at a hit of the saw search).
std::string differences(const Tree& wire, const Tree& walk, Holds holds)
{
    std::string out;
    int n = 0;
    auto note = [&](const Key& k, const char* what) {
        if (++n <= 5)
            out += k.name() + " " + what + "; ";
    };
    const bool whole = holds != Holds::Part;
    if (whole)
        for (const auto& [k, e] : wire)
            if (walk.count(k) == 0)
                note(k, "missing");
    for (const auto& [k, e] : walk) {
        auto it = wire.find(k);
        if (it == wire.end()) {
            if (holds != Holds::More)
                note(k, "not in wire frame");
            continue;
        }
        const Element& w = it->second;
        if (!near(e.Ppr, w.Ppr) || !near(e.Ppr1, w.Ppr1))
            note(k, "base");
        if (std::fabs(e.Ap - w.Ap) > kEps || std::fabs(e.Apg - w.Apg) > kEps || std::fabs(e.Tp - w.Tp) > kEps ||
            std::fabs(e.Tpg - w.Tpg) > kEps || std::fabs(e.Lp - w.Lp) > kEps)
            note(k, "placement");
        if (e.ended && w.ended && !e.cut) {
            if (!near(e.P, w.P))
                note(k, "end point");
            if (std::fabs(e.Roll - w.Roll) > kEps || std::fabs(e.Agx - w.Agx) > kEps ||
                std::fabs(e.Tgx - w.Tgx) > kEps)
                note(k, "roll");
        } else if (whole && w.ended && !e.ended) {
            note(k, "end reported");
        }
    }
    if (n > 0)
        out += std::to_string(n) + " differences";
    return out;
}

class SameTreeTest : public BroadTest {
protected:
    std::string dir;
    void SetUp() override
    {
        if (ORVAheap != nullptr)
            HeapDestroy(ORVAheap);   // the cases of a table set up again
        ORVAheap = nullptr;
        BroadTest::SetUp();
        ORVAheap = HeapCreate(0, 1024, 0);
        Azimuth = 30, Elevation = 10;
        getVPmatrix(Azimuth, Elevation);
        getEyeP();
        if (dir.empty()) {
            dir = testtmp::makeTempFolder("orva-modes");
        }
    }
    void TearDown() override
    {
        HeapDestroy(ORVAheap);
        ORVAheap = nullptr;
        if (!dir.empty())
            std::system(("rm -rf '" + dir + "'").c_str());
    }
    static Tree drawn(int16_t mode)
    {
        setMode(mode);
        TreeRecorder r;
        modelTree1xWith(r);
        return r.tree;
    }
};

// The leafy tree with an untied top bough: three boughs a group, bough
// curving -60 with change 40, twigs, stems and leaves shown.
void untiedTopBough()
{
    BPP[1].ccv = 313;
    BPP[227].ccv = 0;
    BPP[44].ccv = 3;
    BPP[30].ccv = -60;
    BPP[175].ccv = 40;
    BPP[87].ccv = 3;
    BPP[94].ccv = 3;
    BPP[100].ccv = 3;
}

TEST_F(SameTreeTest, EveryWalkBuildsWireFramesTree)
{
    struct Case {
        const char* name;
        void (*setUp)();
    };
    const Case trees[] = {{"default tree", [] {}}, {"untied top bough", untiedTopBough}};
    for (const Case& c : trees) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setUp();
        const Tree wire = drawn(2);
        ASSERT_GT(wire.size(), 20u);

        struct Walk {
            const char* name;
            Tree tree;
            Holds holds;
        };
        std::vector<Walk> walks;

        RenderRecorder render;
        setMode(3);
        render.trunk();
        walks.push_back({"render passes", render.tree, Holds::Same});

        // a saw line far off the tree: the search walks everything
        setMode(2);
        CalculateSAW = 1;
        SAWincl1 = SAWincl2 = Real2DRect{500, 501, 501, 500};
        SAWline = clVal(500, 500, 501, 501);
        TreeRecorder far;
        modelTree1xWith(far);
        walks.push_back({"saw search, no hit", far.tree, Holds::Same});
        // a saw line across the crown: what the search walks lies where it is drawn
        SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
        SAWincl1 = SAWincl2 = Real2DRect{-3, 0.6, 3, -0.6};
        SAWline = clVal(-3, 0.1, 3, 0.1);
        TreeRecorder across;
        modelTree1xWith(across);
        EXPECT_NE(SAWbranch.z, 100.0) << "the saw line hits the tree";
        walks.push_back({"saw search with hits", across.tree, Holds::Part});
        CalculateSAW = 0;

        setMode(4);
        EnvelopeOK = 0;
        TreeRecorder env;
        modelTree1xWith(env);
        // the envelope walks every level, shown or not
        walks.push_back({"envelope pass 1", env.pass1, Holds::More});
        walks.push_back({"envelope pass 2", env.tree, Holds::More});

        setMode(2);
        initDXF();
        resetDXFSegCounters();
        CountSegments = 1;
        TreeRecorder counting, writing;
        modelTree1DXFxWith(counting);
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s/tree.dxf", dir.c_str());
        DXFError = 0;
        modelTree1DXFxWith(writing);
        EXPECT_EQ(DXFError, 0u);
        // the counting pass counts every level, shown or not
        walks.push_back({"DXF counting pass", counting.tree, Holds::More});
        walks.push_back({"DXF writing pass", writing.tree, Holds::Same});

        for (const Walk& w : walks)
            EXPECT_EQ(differences(wire, w.tree, w.holds), "") << w.name;
    }
}

// A silent walk (walkDrawsOnly) walks only what decides where the generator
// ends, the children at each tip; every branch and twig of the tree walked
// that way leaves the generator where its drawing walk leaves it, sawn or not.
TEST_F(SameTreeTest, DrawsOnlyLeavesTheGeneratorAsTheDrawingWalk)
{
    struct Elements : BroadSink {
        std::vector<BranchArgs> branches;
        std::vector<TwigArgs> twigs;
        void branch(const BranchArgs& a) override
        {
            branches.push_back(a);
            BroadSink::branch(a);
        }
        void twig(const TwigArgs& a) override
        {
            twigs.push_back(a);
            BroadSink::twig(a);
        }
    };
    struct Case {
        const char* name;
        void (*setUp)();
        bool sawn;
    };
    const Case cases[] = {{"default tree", [] {}, false},
                          {"untied top bough", untiedTopBough, false},
                          {"untied top bough, sawn", untiedTopBough, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setUp();
        setMode(2);
        Elements tree;
        modelTree1xWith(tree);
        ASSERT_GT(tree.branches.size(), 20u);
        ASSERT_GT(tree.twigs.size(), 20u);
        if (c.sawn) {
            // a level-1 branch, the tenth branch of a deeper level and the tenth twig, each halfway
            const BranchArgs* level1 = nullptr;
            const BranchArgs* deeper = nullptr;
            int deeperSeen = 0;
            for (const BranchArgs& a : tree.branches) {
                if (a.d == 1 && level1 == nullptr && a.LastBR == 0)
                    level1 = &a;
                if (a.d > 1 && ++deeperSeen == 10)
                    deeper = &a;
            }
            ASSERT_NE(level1, nullptr);
            ASSERT_NE(deeper, nullptr);
            const TwigArgs& t = tree.twigs[9];
            SAWnB = SAWn = 3;
            SAWbrsB[1] = SAWbrsR{1, level1->BGn, level1->BR1n, 0, 0, 0, 0, 0, level1->Lp / 2, 0};
            SAWbrsB[2] = SAWbrsR{1, deeper->BGn, deeper->BR1n, deeper->BR2n, deeper->BR3n, 0, 0, 0, deeper->Lp / 2, 0};
            SAWbrsB[3] = SAWbrsR{1, t.BGn, t.BR1n, t.BR2n, t.BR3n, t.TWn, 0, 0, t.Lp / 2, 0};
        }
        auto generatorAfter = [](int16_t mode, auto walk) {
            setMode(mode);
            resetSAWbrsFB();
            randSeedG = 4711;
            walk();
            return randSeedG;
        };
        int branchesDiffer = 0, twigsDiffer = 0;
        for (const BranchArgs& a : tree.branches) {
            BroadSink drawing;
            branchesDiffer += generatorAfter(2, [&] { walkBranch(a, drawing); }) !=
                              generatorAfter(3, [&] { walkDrawsOnly(a); });
        }
        for (const TwigArgs& a : tree.twigs) {
            BroadSink drawing;
            twigsDiffer += generatorAfter(2, [&] { walkTwig(a, drawing); }) !=
                           generatorAfter(3, [&] { walkDrawsOnly(a); });
        }
        EXPECT_EQ(branchesDiffer, 0) << "of " << tree.branches.size() << " branches";
        EXPECT_EQ(twigsDiffer, 0) << "of " << tree.twigs.size() << " twigs";
    }
}

// Spacings of 0 can come from a parameter file: bough (31), branch levels
// 1..3 (56..58), twig (82) and leaf (91) spacing. Every walk ends by itself
// (the abort poll's safety net is never reached) and frees what it kept.
TEST_F(SameTreeTest, ZeroSpacingsEndInEveryWalk)
{
    for (int16_t parameter : {31, 56, 57, 58, 82, 91}) {
        SCOPED_TRACE("parameter " + std::to_string(parameter));
        SetUp();
        BPP[87].ccv = 3;   // twigs, stems and leaves shown
        BPP[94].ccv = 3;
        BPP[100].ccv = 3;
        BPP[parameter].ccv = 0;
        gStopAt = 2000000;
        const size_t kept = HeapAllocationCount(ORVAheap);

        setMode(1);
        TreeRecorder lines;
        modelTree1xWith(lines);
        EXPECT_EQ(JumpToEventLoop, 0) << "lines";
        EXPECT_LT(lines.tree.size(), 200000u) << "lines";

        setMode(3);
        gStopCalls = 0;
        paintTree1x();
        EXPECT_EQ(JumpToEventLoop, 0) << "render";
        EXPECT_EQ(HeapAllocationCount(ORVAheap), kept) << "render";

        setMode(2);
        gStopCalls = 0;
        initDXF();
        resetDXFSegCounters();
        CountSegments = 1;
        modelTree1DXFx();
        EXPECT_EQ(JumpToEventLoop, 0) << "DXF counting pass";
        EXPECT_EQ(CountSegments, 0);
    }
}

}  // namespace
