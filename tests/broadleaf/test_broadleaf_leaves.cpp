// Leaf stems and leaves: the colour sets and their layers, the sky option,
// both leaf arrangements on a hand-made leaf, the stem segment walker, the
// same stems in every mode and both DXF passes, and written files read back
// by the independent reader with counts equal to the counting pass's.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "broadleaf/BroadLeaf.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/DxfPasses.h"
#include "machinery/dxf_test_support.h"
#include "machinery/LawsState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/SawState.h"

namespace {

using LeafTest = BroadTest;

constexpr double kEps = 1e-9;

void expectNear(const point4& a, const point4& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// ---- colour sets

struct ColourCase {
    int16_t cs;           // share of set 2, percent
    int16_t mode;         // contrast mode of both sets
    double FCn;           // directional position
    int16_t set, CPmin, CPmax, leafLayer, stemLayer;
    int16_t Cmin, Cmax;   // -1: not fixed by the case
};

// Set 1: BLFpc[1] = 134 on 95..174; set 2: BLFpc[0] = 214 on 175..254.
TEST_F(LeafTest, ColourSetsTakeTheirRampLayersAndContrast)
{
    const ColourCase cases[] = {
        {0, 0, 50, 1, 95, 174, 10, 8, 134, 134},     // no share: always set 1, one colour
        {100, 0, 50, 2, 175, 254, 11, 9, 214, 214},  // full share: always set 2
        {0, 2, 500, 1, 95, 174, 10, 8, -1, 134},     // directional beyond the line: the set's colour
        {100, 2, -50, 2, 175, 254, 11, 9, 175, 175}, // directional below the line: the ramp start
        {0, 2, 50, 1, 95, 174, 10, 8, -1, 114},      // halfway: 95 + (134 - 95) / 2, truncated
    };
    for (const ColourCase& c : cases) {
        TreeParametersB();
        BLFcs = c.cs;
        BLFcnA[0] = BLFcnA[1] = c.mode;
        for (int32_t seed : {1, 77, 4242, 99999}) {
            randSeedG = seed;
            int16_t Cmin, Cmax, CPmin, CPmax, LF, ST, LFc, STc;
            getLFColorDXF(&Cmin, &Cmax, &CPmin, &CPmax, c.FCn, &LF, &ST, &LFc, &STc);
            SCOPED_TRACE("share " + std::to_string(c.cs) + " mode " + std::to_string(c.mode) + " seed " +
                         std::to_string(seed));
            EXPECT_EQ(LFc, c.set);
            EXPECT_EQ(STc, c.set);
            EXPECT_EQ(CPmin, c.CPmin);
            EXPECT_EQ(CPmax, c.CPmax);
            EXPECT_EQ(LF, c.leafLayer);
            EXPECT_EQ(ST, c.stemLayer);
            EXPECT_EQ(Cmax, c.Cmax);
            if (c.Cmin >= 0) {
                EXPECT_EQ(Cmin, c.Cmin);
            }
            EXPECT_GE(Cmin, CPmin);
            EXPECT_LE(Cmin, Cmax);
            // always three draws
            randSeedG = seed;
            RandomG(), RandomG(), RandomG();
            const int32_t after3 = randSeedG;
            randSeedG = seed;
            getLFColorDXF(&Cmin, &Cmax, &CPmin, &CPmax, c.FCn, &LF, &ST, &LFc, &STc);
            EXPECT_EQ(randSeedG, after3);
        }
    }
}

// A mixed share gives both sets, each with its own ramp and layers.
TEST_F(LeafTest, MixedShareGivesBothSetsConsistently)
{
    TreeParametersB();
    BLFcs = 50;
    int seen[3] = {};
    for (int32_t seed = 1; seed < 400; ++seed) {
        randSeedG = seed;
        int16_t Cmin, Cmax, CPmin, CPmax, LF, ST, LFc, STc;
        getLFColorDXF(&Cmin, &Cmax, &CPmin, &CPmax, 25, &LF, &ST, &LFc, &STc);
        ASSERT_TRUE(LFc == 1 || LFc == 2);
        ++seen[LFc];
        EXPECT_EQ(CPmin, LFc == 1 ? 95 : 175);
        EXPECT_EQ(LF, LFc == 1 ? 10 : 11);
        EXPECT_EQ(ST, LFc == 1 ? 8 : 9);
    }
    EXPECT_GT(seen[1], 100);
    EXPECT_GT(seen[2], 100);
}

TEST_F(LeafTest, SkySensitiveInclinationLiesBetweenHorizontalAndFortyBelow)
{
    TreeParametersB();
    struct {
        double in, out;
    } cases[] = {{0, 90}, {20, 90}, {75, 110}, {130, 130}, {170, 130}, {-75, -110}, {-10, -90}};
    BLFpos = 1;
    for (auto c : cases) {
        double a = c.in;
        checkFSSky(&a);
        EXPECT_NEAR(a, c.out, 1e-9) << c.in;
    }
    BLFpos = 0;
    double a = 20;
    checkFSSky(&a);
    EXPECT_EQ(a, 20);
}

// ---- both arrangements

// Stems on one parent: spiral stems turn 137 degrees further each, two-ranked
// ones alternate sides; a leader grows along its parent on one draw.
TEST_F(LeafTest, StemTurnsByArrangementAndLeaderDraws)
{
    TreeParametersB();
    BSTa = 40;
    BSTra = 0;
    struct {
        int16_t ph;
        double T[4];
    } cases[] = {{120, {147, 284, 61, 198}}, {180, {190, 10, 190, 10}}};
    for (auto c : cases) {
        BLFph = c.ph;
        for (int16_t n = 1; n <= 4; ++n) {
            int16_t isBackST;
            int behind;
            double A, Ag, Tg, T, rT;
            randSeedG = 5;
            StemParameters2(0, 0, &isBackST, &behind, n, 90, &A, &Ag, 0, 10, &Tg, &T, &rT, 0, 0, 0, 0);
            EXPECT_NEAR(T, c.T[n - 1], 1e-9) << "phyllotaxy " << c.ph << " stem " << n;
            EXPECT_EQ(rT, T);
            EXPECT_EQ(A, 40);
        }
    }
    int16_t isBackST;
    int behind;
    double A, Ag, Tg, T, rT;
    randSeedG = 5;
    RandomG();
    const int32_t oneDraw = randSeedG;
    randSeedG = 5;
    StemParameters2(1, 1, &isBackST, &behind, 1, 90, &A, &Ag, 0, 0, &Tg, &T, &rT, 0, 0, 0, 0);
    EXPECT_EQ(A, 0);
    EXPECT_EQ(randSeedG, oneDraw);
    // a last stem without the leader flag grows at 30 degrees (no random share here)
    StemParameters2(0, 1, &isBackST, &behind, 1, 90, &A, &Ag, 0, 0, &Tg, &T, &rT, 0, 0, 0, 0);
    EXPECT_EQ(A, 30);
}

TEST_F(LeafTest, TwoRankedStemsKeepThreeQuartersOfALeafWidthApart)
{
    TreeParametersB();
    BLFWidth = 0.04;
    for (auto [ph, d, expected] : {std::tuple{180, 0.01, 0.03}, {180, 0.05, 0.05}, {120, 0.01, 0.01}}) {
        BLFph = int16_t(ph);
        BLFd = d;
        double Sp, sg, Hae;
        lCoef Apc, Tpc;
        StemParameters1(0, 60, 0, 0.3, &Sp, &sg, 0, clVal(0, 0, 1, 0), &Apc, &Tpc, &Hae);
        EXPECT_NEAR(Sp, expected, 1e-12) << ph << " " << d;
    }
}

// A hand-made leaf in every library entry: stalk at the origin, tip 4 cm up
// its axis, one side 1 cm off the axis at 2 cm.
class LeafShapeTest : public LeafTest {
protected:
    void SetUp() override
    {
        LeafTest::SetUp();
        TreeParametersB();
        for (int g = 1; g <= 40; ++g) {
            FGroupR2& f = FLibrary2[g];
            f = FGroupR2{};
            f.LFv.Np = 4;
            f.LFv.pts[1] = {{0, 0, 0, 1}, 0};
            f.LFv.pts[2] = {{0, 0.01, 0.02, 1}, 0.5};
            f.LFv.pts[3] = {{0, 0, 0.04, 1}, 1};
            f.LFv.pts[4] = {{0, -0.01, 0.02, 1}, 0.5};
            f.LFp.Np = 2;
            int16_t tri1[5] = {3, 1, 2, 3, 0}, tri2[5] = {3, 1, 3, 4, 0};
            std::copy(tri1, tri1 + 5, f.LFp.polys[1]);
            std::copy(tri2, tri2 + 5, f.LFp.polys[2]);
        }
    }
};

TEST_F(LeafShapeTest, SpiralLeafFollowsTheStemEndAndRoll)
{
    const point4 P = {1, 2, 3, 1};
    struct {
        double Apg, Tpg, Alpha2;
        int16_t sky;
        point4 tip, side;
    } cases[] = {
        {0, 0, 0, 0, {1, 2, 3.04, 1}, {1, 2.01, 3.02, 1}},              // upright
        {90, 90, 0, 0, {1, 2.04, 3, 1}, {0.99, 2.02, 3, 1}},            // along +y, blade horizontal
        {90, 90, 90, 0, {1, 2.04, 3, 1}, {1, 2.02, 2.99, 1}},           // rolled a quarter: blade upright
        {20, 0, 0, 1, {1.04, 2, 3, 1}, {1.02, 2.01, 3, 1}},             // sky: laid horizontal
    };
    for (auto& c : cases) {
        BLFpos = c.sky;
        vertexA2 LFv;
        randSeedG = 3;
        placeLeaf120(c.Apg, c.Tpg, c.Alpha2, P, &LFv);
        ASSERT_EQ(LFv.Np, 4);
        SCOPED_TRACE("inclination " + std::to_string(c.Apg) + " roll " + std::to_string(c.Alpha2));
        expectNear(LFv.pts[1].P, P, "stalk");
        expectNear(LFv.pts[3].P, c.tip, "tip");
        expectNear(LFv.pts[2].P, c.side, "side");
        EXPECT_EQ(LFv.pts[3].C, 1.0);
    }
}

// A two-ranked leaf is turned by the angle at which its parent lies around
// the stem; the turn fades as a bending stem approaches hanging.
TEST_F(LeafShapeTest, TwoRankedLeafTurnsTowardsItsParent)
{
    EXPECT_NEAR(leafTwist180(45, 0, 90, 90, 90), 45, 1e-9);
    EXPECT_NEAR(leafTwist180(45, 0, 90, 135, 90), 22.5, 1e-9);
    EXPECT_NEAR(leafTwist180(90, 90, 90, 90, 90), 0, 1e-9);   // stem along its parent

    const point4 P = {0.5, -1, 2, 1};
    vertexA2 ranked, spiral;
    randSeedG = 11;
    const int16_t g1 = placeLeaf180(45, 0, 90, 90, 90, 10, P, &ranked);
    randSeedG = 11;
    const int16_t g2 = placeLeaf120(90, 90, 10 + 45, P, &spiral);
    EXPECT_EQ(g1, g2);
    for (int i = 1; i <= 4; ++i)
        expectNear(ranked.pts[i].P, spiral.pts[i].P, "vertex");
}

// ---- the stem segment walker, in the counting pass

class StemWalkTest : public LeafTest {
protected:
    void SetUp() override
    {
        LeafTest::SetUp();
        TreeParametersB();
        ModelMode = 5;
        CountSegments = 1;
        BSTw = 0.001;
        BSTsg = 5;
        BSTm = 3;
        BSTcf = 0;
        maxXYZ = minXYZ = point4{0, 0, 0, 1};
    }
    int64_t segs = 0, caps = 0;
    point4 P{};
    double Ag2 = 0, Tg2 = 0, Alpha2 = 0, frame[3] = {0, 0, 0};
    int isCut = 0, Line = 7;
    int32_t Pn = 0;

    void walk(double Sp, double Apg, double Tpg, lCoef Apc)
    {
        Ag2 = Apg, Tg2 = Tpg, Alpha2 = 0;
        modelSTSegment1(&segs, &caps, 3, point4{1, 1, 1, 1}, &P, Sp, Apg, Apc, &Ag2, Tpg, &Tg2, &frame[0],
                        &frame[1], &frame[2], &Alpha2, &isCut, 100, 1, 0, &Pn, &Line, 1, 0, 0, 0, 1, 1, 8);
    }
};

TEST_F(StemWalkTest, StraightStemIsOneSegmentAndATip)
{
    walk(0.05, 90, 0, clVal(0, 90, 0.05, 90));
    EXPECT_EQ(segs, 1);
    EXPECT_EQ(caps, 1);
    expectNear(P, point4{1.05, 1, 1, 1}, "tip");
    // the tip cone reaches four half-widths beyond the stem, and the extents
    // one more: the cone's apex grown by the ring's half-width
    EXPECT_NEAR(maxXYZ.x, 1.055, 1e-12);
}

TEST_F(StemWalkTest, BentStemIsCutIntoStepsOfTheResolution)
{
    // 90 -> 60 degrees: 30 degrees of bend at 5 per segment
    walk(0.06, 90, 0, clVal(0, 90, 0.06, 60));
    EXPECT_GE(segs, 5);
    EXPECT_LE(segs, 6);
    EXPECT_EQ(caps, 1);
    EXPECT_EQ(Tg2, 0);
    EXPECT_LT(Ag2, 90);   // the law angle of the last segment's start
    EXPECT_GT(Ag2, 60);
    // every segment runs forward, so the tip lies beyond the straight chord's start
    EXPECT_GT(P.x, 1.04);
    EXPECT_GT(P.z, 1.0);
}

TEST_F(StemWalkTest, ZeroLengthStemDrawsCountsAndStoresNothing)
{
    for (double Sp : {0.0, -0.02}) {
        Ag2 = 12, Tg2 = 34, Alpha2 = 56;
        P = point4{9, 9, 9, 1};
        Line = 7;
        modelSTSegment1(&segs, &caps, 3, point4{1, 2, 3, 1}, &P, Sp, 70, clVal(0, 70, 1, 70), &Ag2, 80, &Tg2,
                        &frame[0], &frame[1], &frame[2], &Alpha2, &isCut, 100, 1, 0, &Pn, &Line, 1, 0, 0, 0, 1, 1,
                        8);
        expectNear(P, point4{1, 2, 3, 1}, "tip at the base");
        EXPECT_EQ(Ag2, 70);
        EXPECT_EQ(Tg2, 80);
        EXPECT_EQ(Alpha2, 56);
        EXPECT_EQ(Line, 7);
        EXPECT_EQ(segs, 0);
        EXPECT_EQ(caps, 0);
        EXPECT_EQ(maxXYZ.x, 0);
    }
}

// With the stem level hidden the counting pass still counts its segments and
// tip; the writing pass writes none of them (checked with the file below).
TEST_F(StemWalkTest, HiddenStemsAreStillCounted)
{
    BSTm = 0;
    walk(0.05, 90, 0, clVal(0, 90, 0.05, 90));
    EXPECT_EQ(segs, 1);
    EXPECT_EQ(caps, 1);
}

TEST_F(StemWalkTest, StemsAreLinesWhenThin)
{
    ModelMode = 2;
    CountSegments = 0;
    ScaleFactor = 100;   // 100 px/m x 1 mm < 0.75 px
    walk(0.05, 90, 0, clVal(0, 90, 0.05, 90));
    EXPECT_EQ(Line, 1);
    ScaleFactor = 1000;
    walk(0.05, 90, 0, clVal(0, 90, 0.05, 90));
    EXPECT_EQ(Line, 0);
    ModelMode = 1;
    walk(0.05, 90, 0, clVal(0, 90, 0.05, 90));
    EXPECT_EQ(Line, 1);
}

// ---- one element sequence in every mode and both DXF passes

void showFoliage()
{
    BPP[94].ccv = 3;    // leaves
    BPP[100].ccv = 3;   // stems as tubes
    BPP[276].ccv = 1;   // caps written
}

class LeafFileTest : public LeafTest {
protected:
    void SetUp() override
    {
        LeafTest::SetUp();
        setTestPalette();
        initDXF();
        showFoliage();
    }
    ScratchDir dir;

    // Counting pass then writing pass into the recording sinks.
    void export2(const std::string& path, RecordingSink* counting, RecordingSink* writing)
    {
        resetDXFSegCounters();
        CountSegments = 1;
        modelTree1DXFxWith(*counting);
        ASSERT_EQ(CountSegments, 0);
        setDXFTarget(path);
        DXFError = 0;
        modelTree1DXFxWith(*writing);
        ASSERT_EQ(DXFError, 0u);
    }
};

TEST_F(LeafFileTest, EveryModeAndBothPassesWalkTheSameStems)
{
    setMode(1);
    RecordingSink lines = walk();
    ASSERT_GT(lines.count('S'), 50);
    setMode(2);
    EXPECT_EQ(walk().seen, lines.seen) << "wire frame";
    setMode(4);
    EnvelopeOK = 0;
    RecordingSink env = walk();
    // the envelope walks the tree twice; its second walk is the drawing
    ASSERT_EQ(env.seen.size(), 2 * lines.seen.size());
    EXPECT_TRUE(std::equal(lines.seen.begin(), lines.seen.end(), env.seen.begin() + lines.seen.size()));

    setMode(2);
    RecordingSink counting, writing;
    export2(dir.file("tree.dxf"), &counting, &writing);
    EXPECT_EQ(counting.seen, lines.seen) << "counting pass";
    EXPECT_EQ(writing.seen, lines.seen) << "writing pass";
    EXPECT_EQ(ModelMode, 2);
    // every stem carries one leaf, counted by colour set
    EXPECT_EQ(BLFC[1] + BLFC[2], lines.count('S'));
    EXPECT_GT(BLFC[1], 0);
    EXPECT_GT(BLFC[2], 0);
}

// A stem named by a saw cut goes whole, with its leaf and tip; its siblings
// stay.
TEST_F(LeafFileTest, SawnStemLosesItsLeaf)
{
    setMode(2);
    RecordingSink all = walk();
    resetDXFSegCounters();
    CountSegments = 1;
    modelTree1DXFx();
    const int64_t leaves = BLFC[1] + BLFC[2], segs = BSTsgC[1] + BSTsgC[2];

    const Placed* stem = nullptr;
    for (const Placed& p : all.seen)
        if (p.kind == 'S' && p.BR1n != 0 && p.STn == 2)
            stem = &p;
    ASSERT_NE(stem, nullptr);
    SAWn = 1;
    SAWbrsB[1] = SAWbrsR{1, stem->BGn, stem->BR1n, stem->BR2n, stem->BR3n, stem->TWn, stem->STn, 1, 0.0, 0};
    resetDXFSegCounters();
    CountSegments = 1;
    modelTree1DXFx();
    EXPECT_EQ(BLFC[1] + BLFC[2], leaves - 1);
    EXPECT_LT(BSTsgC[1] + BSTsgC[2], segs);
    EXPECT_EQ(BSTsgcC[1] + BSTsgcC[2], leaves - 1);   // one tip per stem still walked
}

// Stems of no length: no segment, tip or face anywhere, but every leaf is
// still counted and written, at its stem's base.
TEST_F(LeafFileTest, ZeroLengthStemsCarryTheirLeavesOnly)
{
    BPP[95].ccv = 0;   // stem length
    BPP[96].ccv = 0;   // its random share
    setMode(2);
    RecordingSink counting, writing;
    const std::string path = dir.file("nostems.dxf");
    export2(path, &counting, &writing);
    EXPECT_EQ(BSTsgC[1] + BSTsgC[2] + BSTsgcC[1] + BSTsgcC[2], 0);
    ASSERT_GT(BLFC[1] + BLFC[2], 0);
    auto counts = readBackCounts(path);
    EXPECT_EQ(counts.count("ENTITIES S1 3DFACE") + counts.count("ENTITIES S2 3DFACE"), 0u);
    EXPECT_EQ(counts["ENTITIES L1 3DFACE"] + counts["ENTITIES L2 3DFACE"], BLFC[1] + BLFC[2]);
}

// In model-part mode a leaf belongs to the part its stalk lies in: the two
// halves of the canvas split the leaves and stem segments of the whole tree.
TEST_F(LeafFileTest, ModelPartsSplitLeavesByTheirStalk)
{
    setMode(2);
    auto count = [](RRect w, int part) {
        SaveModelPart = part;
        CanvasW = w;
        resetDXFSegCounters();
        CountSegments = 1;
        modelTree1DXFx();
        return std::pair{BLFC[1] + BLFC[2], BSTsgC[1] + BSTsgC[2]};
    };
    const auto whole = count(RRect{-1000, -1000, 1000, 1000}, 0);
    // left: x <= 0; right: x > 0 (the bounds are inclusive)
    const auto left = count(RRect{-1000, -1000, 0, 1000}, 1);
    const auto right = count(RRect{std::nextafter(0.0, 1.0), -1000, 1000, 1000}, 1);
    EXPECT_GT(left.first, 0);
    EXPECT_GT(right.first, 0);
    EXPECT_EQ(left.first + right.first, whole.first);
    EXPECT_EQ(left.second + right.second, whole.second);
}

// Per layer, the file holds exactly what the counting pass counted: stems as
// tubes of 3 sides with their tip cones, one face per leaf of type 0.
TEST_F(LeafFileTest, LeavesAsFacesMatchTheCounts)
{
    setMode(2);
    RecordingSink counting, writing;
    const std::string path = dir.file("faces.dxf");
    export2(path, &counting, &writing);
    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    EXPECT_EQ(counts["ENTITIES S1 3DFACE"], 3 * (BSTsgC[1] + BSTsgcC[1]));
    EXPECT_EQ(counts["ENTITIES S2 3DFACE"], 3 * (BSTsgC[2] + BSTsgcC[2]));
    EXPECT_EQ(counts["ENTITIES L1 3DFACE"], BLFC[1]);
    EXPECT_EQ(counts["ENTITIES L2 3DFACE"], BLFC[2]);
    EXPECT_EQ(BSTsgcC[1], BLFC[1]);   // one tip per stem
    EXPECT_EQ(counts.count("ENTITIES L1 INSERT"), 0u);
    // level-3 branches too: tubes of their sides with end caps (the other
    // levels mix in minimum elements tubed with the level-3 sides)
    EXPECT_EQ(counts["ENTITIES B3 3DFACE"], BPP[72].ccv * (BBRsgC[3] + BBRsgcC[3]));
}

// Other leaf types have their own face count per leaf; stems as lines give
// one line per segment and no tip; hidden stems and leaves write nothing.
TEST_F(LeafFileTest, LeafTypesAndStemModelsPerLayer)
{
    struct {
        int16_t type, faces, stemModel, leafModel;
    } cases[] = {{3, 9, 1, 3}, {8, 4, 2, 3}, {0, 1, 0, 0}};
    setMode(2);
    for (auto c : cases) {
        SetUp();
        BPP[88].ccv = c.type;
        BPP[100].ccv = c.stemModel;
        BPP[94].ccv = c.leafModel;
        setMode(2);
        RecordingSink counting, writing;
        const std::string path = dir.file("types.dxf");
        export2(path, &counting, &writing);
        auto counts = readBackCounts(path);
        SCOPED_TRACE("type " + std::to_string(c.type) + " stems " + std::to_string(c.stemModel));
        ASSERT_GT(BLFC[1], 0);
        int64_t leafFaces = counts["ENTITIES L1 3DFACE"] + counts["ENTITIES L2 3DFACE"];
        EXPECT_EQ(leafFaces, c.leafModel ? c.faces * (BLFC[1] + BLFC[2]) : 0);
        int64_t stemLines = counts["ENTITIES S1 LINE"] + counts["ENTITIES S2 LINE"];
        int64_t stemFaces = counts["ENTITIES S1 3DFACE"] + counts["ENTITIES S2 3DFACE"];
        const int64_t segs = BSTsgC[1] + BSTsgC[2];
        EXPECT_GT(segs, 0);
        EXPECT_EQ(stemLines, c.stemModel == 1 ? segs : 0);
        EXPECT_EQ(stemFaces, c.stemModel == 2 ? segs : 0);
    }
}

// What the reader sees, with one line per block named by inserts.
std::map<std::string, int> readInserts(const std::string& path)
{
    const char* py = fileExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string cmd = std::string(py) + " '" + ORVA_DXF_READBACK + "' --inserts '" + path + "' 2>&1";
    std::map<std::string, int> out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        size_t sp = s.rfind(' ');
        if (s.rfind("HEADER", 0) == 0) {
            out["HEADER"] = 1;
            continue;
        }
        if (sp == std::string::npos)
            continue;
        out[s.substr(0, sp)] = std::atoi(s.c_str() + sp + 1);
    }
    ::pclose(p);
    return out;
}

std::string blockName(const DXFBlockInfoR& b)
{
    std::string s(b.s, b.s + b.Ls);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// Leaves as inserts of blocks: every insert names a defined block, per block
// as many inserts as the counting pass counted, per layer one (or two with
// double-sided plates) per leaf of the set.
TEST_F(LeafFileTest, LeavesAsBlockInsertsMatchTheCountsPerBlock)
{
    struct {
        int16_t blocks, scale, plates, ds;
    } cases[] = {{5, 2, 1, 1}, {3, 0, 0, 0}, {45, 40, 1, 0}};
    for (auto c : cases) {
        SetUp();
        setMode(2);
        DXFLFBlock = c.blocks;
        DXFLFBScale = c.scale;
        DXFLFBPlates = c.plates;
        DXFLFBdsPlates = c.ds;
        DXFLFBPres = 1;
        updateBlockNames();
        RecordingSink counting, writing;
        const std::string path = dir.file("blocks.dxf");
        export2(path, &counting, &writing);
        auto seen = readInserts(path);
        SCOPED_TRACE("blocks " + std::to_string(c.blocks) + " plates " + std::to_string(c.plates) +
                     std::to_string(c.ds));
        ASSERT_EQ(seen["HEADER"], 1) << "the reader could not read the file";
        const int perLeaf = c.plates && c.ds ? 2 : 1;
        EXPECT_EQ(seen["ENTITIES L1 INSERT"], perLeaf * BLFC[1]);
        EXPECT_EQ(seen["ENTITIES L2 INSERT"], perLeaf * BLFC[2]);
        EXPECT_EQ(seen.count("ENTITIES L1 3DFACE"), 0u);

        std::set<std::string> defined;
        for (const auto& [k, n] : seen)
            if (k.rfind("BLOCK:", 0) == 0)
                defined.insert(k.substr(6, k.find(' ') - 6));
        int64_t inserts = 0;
        for (const auto& [k, n] : seen) {
            if (k.rfind("INSERT:", 0) != 0)
                continue;
            const std::string name = k.substr(7, k.find(' ') - 7);
            EXPECT_TRUE(defined.count(name)) << name << " is inserted but not defined";
            inserts += n;
        }
        EXPECT_EQ(inserts, perLeaf * (BLFC[1] + BLFC[2]));
        const int nb = std::min<int>(c.blocks, 40);
        for (int i = 1; i <= nb; ++i) {
            const std::string f = blockName(DXFBlockInfo1[i]), b = blockName(DXFBlockInfo2[i]);
            EXPECT_EQ(seen["INSERT:" + f + " L1 INSERT"] + seen["INSERT:" + f + " L2 INSERT"],
                      DXFBlockInfo1[i].numRef)
                << f;
            if (perLeaf == 2) {
                EXPECT_EQ(seen["INSERT:" + b + " L1 INSERT"] + seen["INSERT:" + b + " L2 INSERT"],
                          DXFBlockInfo2[i].numRef)
                    << b;
            }
        }
        EXPECT_GT(DXFBlockInfo1[1].numRef, 0);
    }
}

// The colour-set share at its boundary: a drawn percentile equal to the
// share still takes set 2, one above it set 1.
TEST_F(LeafTest, ColourSetShareIncludesItsBoundary)
{
    TreeParametersB();
    BLFcnA[0] = BLFcnA[1] = 0;
    for (int32_t seed : {1, 77, 4242, 99999, 123456}) {
        randSeedG = seed;
        const int32_t r1 = std::abs(int32_t(RandomG()));
        const int16_t percentile = roundT16(1 + 99.0 * r1 / 32768.0);
        for (int16_t share : {percentile, int16_t(percentile - 1)}) {
            BLFcs = share;
            randSeedG = seed;
            int16_t Cmin, Cmax, CPmin, CPmax, LF, ST, LFc, STc;
            getLFColorDXF(&Cmin, &Cmax, &CPmin, &CPmax, 50, &LF, &ST, &LFc, &STc);
            EXPECT_EQ(LFc, share == percentile ? 2 : 1)
                << "seed " << seed << " percentile " << percentile << " share " << share;
        }
    }
}

// A leaf's block from its draw: the magnitude spread evenly over every
// defined block (at most 40), the most negative draw in the last block.
TEST(LeafBlock, DrawsSpreadOverEveryDefinedBlock)
{
    struct Case {
        int16_t defined;
        int16_t r0, r16384, r32767, rMin;   // blocks of the draws 0, 16384, 32767, -32768
    };
    const Case cases[] = {
        {0, 1, 1, 1, 1},        // no blocks: the one plain leaf
        {1, 1, 1, 1, 1},
        {2, 1, 2, 2, 2},
        {5, 1, 3, 5, 5},
        {40, 1, 21, 40, 40},
        {41, 1, 21, 40, 40},    // more than the table holds: 40
        {-3, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        DXFLFBlock = c.defined;
        SCOPED_TRACE("blocks " + std::to_string(c.defined));
        EXPECT_EQ(leafBlockOf(0), c.r0);
        EXPECT_EQ(leafBlockOf(16384), c.r16384);
        EXPECT_EQ(leafBlockOf(-16384), c.r16384);
        EXPECT_EQ(leafBlockOf(32767), c.r32767);
        EXPECT_EQ(leafBlockOf(-32767), c.r32767);
        EXPECT_EQ(leafBlockOf(-32768), c.rMin);
    }
    DXFLFBlock = 0;
}

// On a leafy tree every block takes its share of the leaves.
TEST_F(LeafFileTest, EveryLeafBlockTakesItsShare)
{
    for (int16_t blocks : {2, 5}) {
        SetUp();
        BPP[87].ccv = 3;   // twigs: many leaves
        setMode(2);
        DXFLFBlock = blocks;
        updateBlockNames();
        resetDXFSegCounters();
        CountSegments = 1;
        modelTree1DXFx();
        const int64_t leaves = BLFC[1] + BLFC[2];
        ASSERT_GT(leaves, 2000);
        int64_t total = 0;
        for (int i = 1; i <= blocks; ++i) {
            const double share = double(DXFBlockInfo1[i].numRef) / double(leaves);
            EXPECT_NEAR(share, 1.0 / blocks, 0.03) << "block " << i << " of " << blocks;
            total += DXFBlockInfo1[i].numRef;
        }
        EXPECT_EQ(total, leaves);
    }
}

// A leaf's insertion point in the object coordinates of its axis: hanging
// straight down takes the near-vertical branch of the arbitrary axis
// algorithm (x axis -x, y axis +y); a horizontal leaf along +x has x axis +y
// and y axis +z.
TEST(LeafInsert, InsertionPointInTheAxisCoordinates)
{
    const point4 P = {0.3, -0.7, 2.5, 1};
    expectNear(toObjectCoords(P, point4{0, 0, -1, 1}), point4{-0.3, -0.7, -2.5, 1}, "down");
    expectNear(toObjectCoords(P, point4{1, 0, 0, 1}), point4{-0.7, 2.5, 0.3, 1}, "along +x");
    expectNear(toObjectCoords(P, point4{0, 0, 1, 1}), point4{0.3, -0.7, 2.5, 1}, "up");
}

}  // namespace
