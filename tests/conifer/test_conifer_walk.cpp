// The conifer element walk: the same element sequence in every drawing mode,
// the saw search and both DXF passes; interruption, saw cuts, a missing trunk,
// and trees that do not depend on the tree drawn before.
#include <algorithm>
#include <cmath>

#include "conifer/ConiferValues.h"
#include "conifer_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"

namespace {

using WalkTest = ConiferTest;

// A saw search whose saw line lies far off the tree: no segment is hit, so
// the search walks what the drawing walks.
void sawFarAway()
{
    CalculateSAW = 1;
    SAWincl1 = SAWincl2 = Real2DRect{500, 501, 501, 500};
    SAWline = clVal(500, 500, 501, 501);
}

// Every level carries something: twigs on the terminal branches, needles on.
void everyLevel()
{
    CPP[76].ccv = 8;     // twig length 0.08 m
    CPP[239].ccv = 60;   // level-2 branches 60 % of their parent
    CPP[240].ccv = 50;   // level-3 branches 50 % of theirs
    CPP[48].ccv = 2;     // minimum branch length 2 cm
    CPP[57].ccv = 4, CPP[58].ccv = 3;   // spacing of levels 2 and 3
    CPP[82].ccv = 3;     // twig spacing
    CPP[121].ccv = 1;    // needles as lines
}

// A dense crown: crosswise pairs, twigs set into the gaps, pruning, winding,
// a curved and locked leader.
void denseCrossedPairs()
{
    everyLevel();
    CPP[66].ccv = CPP[67].ccv = CPP[68].ccv = CPP[84].ccv = 184;
    CPP[181].ccv = 1;               // twigs in the gaps
    CPP[63].ccv = 30;               // level-2 pruning
    CPP[186].ccv = 10, CPP[187].ccv = 20;   // trunk winding
    CPP[191].ccv = 8, CPP[192].ccv = 15;    // bough winding
    CPP[30].ccv = 40;               // bough curving
    CPP[120].ccv = 1;               // needle areas
}

// A sparse spiral crown on a taller trunk: spirals and alternate sides,
// random bough twist, bough pruning, an unlocked top with its cap.
void denseSpiral()
{
    everyLevel();
    CPP[2].ccv = 60;
    CPP[66].ccv = 120, CPP[67].ccv = 180, CPP[68].ccv = 120, CPP[84].ccv = 120;
    CPP[237].ccv = 1;               // random bough twist
    CPP[32].ccv = 25;               // bough pruning
    CPP[227].ccv = 0;               // top bough not locked: the trunk is capped
    CPP[221].ccv = -60, CPP[222].ccv = 50;  // level-1 curving down
    CPP[111].ccv = 60;              // curved needles
    CPP[119].ccv = 7;
}

void defaultConifer() {}

using Fixture = void (*)();
const Fixture kFixtures[] = {defaultConifer, denseCrossedPairs, denseSpiral};

// Lines start every element on its parent's axis, not its surface: the
// same elements (kind, address, length) in the same directions, up to the
// rounding of the frames taken from those start points.
void expectSameElementsFromTheAxis(const std::vector<Placed>& lines, const std::vector<Placed>& wire)
{
    ASSERT_EQ(lines.size(), wire.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const Placed& a = lines[i];
        const Placed& b = wire[i];
        ASSERT_TRUE(a.kind == b.kind && a.BGn == b.BGn && a.BR1n == b.BR1n && a.BR2n == b.BR2n &&
                    a.BR3n == b.BR3n && a.TWn == b.TWn)
            << "element " << i;
        ASSERT_EQ(a.L, b.L) << "element " << i;
        ASSERT_NEAR(a.Apg, b.Apg, 1e-6) << "element " << i;
        ASSERT_NEAR(a.Tpg, b.Tpg, 1e-6) << "element " << i;
    }
}

TEST_F(WalkTest, EveryModeAndBothDXFPassesWalkTheSameElements)
{
    for (size_t f = 0; f < std::size(kFixtures); ++f) {
        SCOPED_TRACE("fixture " + std::to_string(f));
        SetUp();
        kFixtures[f]();
        setMode(2);
        const RecordingSink wire = walk();
        ASSERT_GT(wire.count('G'), 5);
        ASSERT_GT(wire.count('W'), 20);
        if (f > 0) {
            ASSERT_GT(wire.count('T'), 20);
        }

        setMode(1);
        expectSameElementsFromTheAxis(walk().seen, wire.seen);

        setMode(4);
        EnvelopeOK = 0;
        const RecordingSink env = walk();
        ASSERT_EQ(env.seen.size(), 2 * wire.seen.size());
        EXPECT_TRUE(std::equal(wire.seen.begin(), wire.seen.end(), env.seen.begin())) << "envelope pass 1";
        EXPECT_TRUE(std::equal(wire.seen.begin(), wire.seen.end(), env.seen.begin() + wire.seen.size()))
            << "envelope pass 2";
        EXPECT_EQ(EnvelopeOK, 1);
        EXPECT_EQ(walk().seen, wire.seen) << "envelope kept";

        setMode(2);
        sawFarAway();
        EXPECT_EQ(walk().seen, wire.seen) << "saw search";
        CalculateSAW = 0;

        RecordingSink counting;
        CountSegments = 1;
        modelTree1CDXFxWith(counting);
        EXPECT_EQ(counting.seen, wire.seen) << "counting pass";
        EXPECT_EQ(ModelMode, 2);
        EXPECT_EQ(CountSegments, 0);
    }
}

TEST_F(WalkTest, SameTreeWhateverWasDrawnBefore)
{
    // A crown centre at the top leaves the upper crown profile unused; the
    // top boughs stand exactly at the top and take the nominal length.
    CPP[4].ccv = 100;
    setMode(2);
    const RecordingSink alone = walk();
    SetUp();
    setMode(2);
    denseSpiral();
    walk();   // another conifer first
    CPP[1].ccv = 1, CPP[2].ccv = 22;
    fillCParameters(CPP);
    fillCColors(CPP);
    CPP[4].ccv = 100;
    EXPECT_EQ(walk().seen, alone.seen);
}

TEST_F(WalkTest, BoughNumbersCountEveryGrownBoughAndSeedsItsBranches)
{
    setMode(2);
    const RecordingSink s = walk();
    std::vector<int32_t> numbers;
    for (const Placed& p : s.seen)
        if (p.kind == 'G' || (p.kind == 'W' && p.BR1n == 0))
            numbers.push_back(p.BGn);
    ASSERT_GT(numbers.size(), 5u);
    // 1, 2, 3, ... and the top bough repeats the number after the last
    for (size_t i = 0; i + 1 < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], int32_t(i + 1));
    EXPECT_EQ(numbers.back(), numbers[numbers.size() - 2] + 1);
}

TEST_F(WalkTest, FullBoughPruningLeavesABareCappedTrunk)
{
    CPP[32].ccv = 100;
    CPP[227].ccv = 0;
    setMode(2);
    const RecordingSink s = walk();
    EXPECT_EQ(s.seen.size(), 0u);
    EXPECT_GT(maxXYZ.z, BTRh);   // the cap rises above the top
}

TEST_F(WalkTest, StopEndsTheWalkAndKeepsThePreviousExtents)
{
    setMode(2);
    walk();
    const point4 mx = maxXYZp, mn = minXYZp;
    const double fitted = cScaleFactor;
    ASSERT_GT(mx.z, 1.0);
    const int fullPolls = gStopCalls;
    gStopCalls = 0;
    gStopAt = 40;
    CPP[3].ccv = 40;   // another tree, stopped early
    const RecordingSink s = walk();
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_LT(gStopCalls, fullPolls);
    EXPECT_EQ(maxXYZp.z, mx.z);
    EXPECT_EQ(minXYZp.x, mn.x);
    EXPECT_EQ(cScaleFactor, fitted);
}

// The trunk climb polls within a long stretch: a tall trunk with a high
// crown bottom stops before it reaches the first whorl, whose boughs are
// still placed but return at once.
TEST_F(WalkTest, LongClimbPollsBeforeTheFirstWhorl)
{
    CPP[2].ccv = 300;
    CPP[3].ccv = 90;
    setMode(2);
    gStopAt = 5;
    const RecordingSink s = walk();
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_LT(gStopCalls, 20);
    EXPECT_EQ(s.count('B') + s.count('W') + s.count('T'), 0);
    EXPECT_LT(maxXYZ.z, 27.0);
}

TEST_F(WalkTest, StoppedFirstEnvelopeWalkLeavesNoFirstPass)
{
    setMode(4);
    EnvelopeOK = 0;
    gStopAt = 20;
    walk();
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(ENVpass1, 0);
}

TEST_F(WalkTest, SawSearchInEnvelopeModeBuildsNoEnvelope)
{
    setMode(4);
    EnvelopeOK = 0;
    sawFarAway();
    walk();
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(ENVpass1, 0);
}

TEST_F(WalkTest, MissingTrunkHeightDrawsNothingAndEndsTheCount)
{
    CPP[2].ccv = 0;
    setMode(2);
    maxXYZp = point4{7, 7, 7, 1};
    EXPECT_EQ(walk().seen.size(), 0u);
    EXPECT_EQ(maxXYZp.x, 7);
    setMode(4);
    CountSegments = 1;
    RecordingSink dxf;
    modelTree1CDXFxWith(dxf);
    EXPECT_EQ(CountSegments, 0);
    EXPECT_EQ(ModelMode, 4);
    EXPECT_EQ(BTRsgC, 0);
}

TEST_F(WalkTest, TrunkCutBelowTheWhorlsLeavesNoBoughs)
{
    SAWn = 1;
    SAWbrsC[1] = SAWbrsR{1, 0, 0, 0, 0, 0, 0, 0, 0.2, 0};
    setMode(2);
    const RecordingSink s = walk();
    EXPECT_EQ(s.seen.size(), 0u);
    EXPECT_NEAR(maxXYZ.z, 0.2, 1e-9);
}

TEST_F(WalkTest, BoughCutRemovesItsChildren)
{
    setMode(2);
    const RecordingSink whole = walk();
    SAWn = 1;
    SAWbrsC[1] = SAWbrsR{1, 2, 0, 0, 0, 0, 0, 0, 0.001, 0};
    const RecordingSink cut = walk();
    auto onBough2 = [](const RecordingSink& s) {
        return std::count_if(s.seen.begin(), s.seen.end(), [](const Placed& p) { return p.BGn == 2 && p.kind != 'G'; });
    };
    EXPECT_GT(onBough2(whole), 0);
    EXPECT_EQ(onBough2(cut), 0);
    EXPECT_EQ(cut.count('G'), whole.count('G'));
}

// Elements whose curving line is constant, needles of no length and a
// winding step behind the walk all end.
TEST_F(WalkTest, DegenerateElementsEnd)
{
    everyLevel();
    CPP[105].ccv = 100;   // needle length share 100 %: a draw of -1 gives no length
    CPP[121].ccv = 3;
    CPP[81].ccv = 0;      // straight twigs: a constant curving line
    CPP[221].ccv = 400, CPP[222].ccv = 0;    // level-1 branches bend past upright
    CPP[210].ccv = 1;     // twig winding step 1 cm
    for (int16_t mode : {1, 2, 4}) {
        setMode(mode);
        EnvelopeOK = 0;
        EXPECT_GT(walk().count('W'), 0) << "mode " << mode;
    }
}

// A crown centre of 100 % is the trunk top itself, whatever the trunk height
// and crown bottom; so the top bough keeps the crown's full length where the
// centre's height used to come out an ulp short (a 5.2 m trunk with its crown
// bottom at 19 % gave a 0.25 m twig between boughs of 2.62 m at 18 % and
// 2.54 m at 20 %).
TEST_F(WalkTest, CrownCentreAtTheTopGivesNeighbouringTrees)
{
    CPP[4].ccv = 100;
    int below = 0;
    for (int16_t height = CPP[2].cmn; height <= CPP[2].cmx; ++height)
        for (int16_t bottom = CPP[3].cmn; bottom <= CPP[3].cmx; ++bottom) {
            CPP[2].ccv = height > 0 ? height : 1, CPP[3].ccv = bottom;
            TreeParametersC();
            below += BCrC != BTRh;
        }
    EXPECT_EQ(below, 0);

    setMode(2);
    CPP[2].ccv = 52;
    std::vector<Placed> tops;
    for (int16_t bottom : {18, 19, 20}) {
        CPP[3].ccv = bottom;
        const RecordingSink s = walk();
        const Placed* top = nullptr;   // the top bough is the last one walked
        for (const Placed& p : s.seen)
            if (p.BR1n == 0 && p.BR2n == 0 && p.BR3n == 0 && p.TWn == 0)
                top = &p;
        ASSERT_NE(top, nullptr);
        tops.push_back(*top);
    }
    for (const Placed& t : tops)
        EXPECT_EQ(t.kind, 'G');
    EXPECT_NEAR(tops[1].L, tops[0].L, 0.2);
    EXPECT_NEAR(tops[1].L, tops[2].L, 0.2);
}

}  // namespace

namespace {

using SawTest = ConiferTest;

// A saw line drawn across one bough (seen from above, boughs without
// branches): the saw search finds that bough and the cut's distance along it.
TEST_F(SawTest, SearchFindsTheBoughUnderTheSawLine)
{
    CPP[59].ccv = 100;   // boughs without branches
    setMode(2);
    const RecordingSink s = walk();
    const Placed* target = nullptr;
    for (const Placed& p : s.seen)
        if (p.kind == 'G' && p.BGn == 4)
            target = &p;
    ASSERT_NE(target, nullptr);
    // the point 0.25 m out along the bough's start direction, and a short
    // saw line across it
    const double A = target->Apg * euler, T = target->Tpg * euler;
    const double cx = target->x + 0.25 * std::sin(A) * std::cos(T);
    const double cy = target->y + 0.25 * std::sin(A) * std::sin(T);
    const double dx = -std::sin(T) * 0.05, dy = std::cos(T) * 0.05;
    SAWline = clVal(cx - dx, cy - dy, cx + dx, cy + dy);
    SAWincl2 = Real2DRect{std::min(cx - dx, cx + dx), std::max(cy - dy, cy + dy), std::max(cx - dx, cx + dx),
                          std::min(cy - dy, cy + dy)};
    SAWincl1 = Real2DRect{SAWincl2.xL - 1, SAWincl2.yT + 1, SAWincl2.xR + 1, SAWincl2.yB - 1};
    SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
    CalculateSAW = 1;
    walk();
    EXPECT_EQ(SAWbranch.TRn, 1);
    EXPECT_EQ(SAWbranch.BGn, 4);
    EXPECT_EQ(SAWbranch.BR1n, 0);
    EXPECT_GT(SAWbranch.H, 0.15);
    EXPECT_LT(SAWbranch.H, 0.35);
}

}  // namespace
