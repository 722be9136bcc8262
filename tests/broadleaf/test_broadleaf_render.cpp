// Render mode of the broadleaf generator: the trunk level's painting order,
// one element painted in both directions, the node store's edge cases, the
// render tree against the drawing walk's tree, freeing of every list, and the
// default tree against a stored reference picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestCanvas.h"
#include "broadleaf/BroadPaint.h"
#include "broadleaf/BroadElement.h"
#include "machinery/ElementPainters.h"
#include "broadleaf_fixture.h"
#include "base/GeneralUtils.h"
#include "app/ViewPoint.h"
#include "app/MainWindow.h"
#include "machinery/Palette.h"
#include "machinery/ElementLists.h"
#include "machinery/Rendering.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "machinery/LawsState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/ElementListsState.h"

namespace {

// A window-sized surface whose palette index i reads back as 0x100 + i, the
// default tree seen from (azimuth, elevation), render mode.
class RenderTest : public BroadTest {
protected:
    Surface surf;
    void SetUp() override
    {
        BroadTest::SetUp();
        ORVAheap = HeapCreate(0, 1024, 0);
        openWindowCanvas(surf);
        view(30, 10);
        ScaleFactor = 100.0;
        setMode(3);
    }
    void TearDown() override
    {
        CanvasSurface = nullptr;
        HeapDestroy(ORVAheap);
        ORVAheap = nullptr;
    }
    static void view(int16_t az, int16_t el)
    {
        Azimuth = az, Elevation = el;
        getVPmatrix(az, el);
        getEyeP();
    }
    int index(int x, int y) const
    {
        const uint32_t p = surf.pixels[size_t(y) * surf.width + x];
        return p == 0 ? -1 : int(p) - 0x100;
    }
    int setPixels() const
    {
        int n = 0;
        for (uint32_t p : surf.pixels)
            n += p != 0;
        return n;
    }
    void clear() { std::fill(surf.pixels.begin(), surf.pixels.end(), 0u); }
};

// ---- the trunk level's painting order

// Records what the trunk level paints, in order: 'T' for the trunk, else the
// bough number of each record.
struct TraceTrunk : TrunkPainter {
    std::string trace;
    void trunk() override { trace += 'T'; }
    void record(const BRlink& e) override { trace += char('0' + e.BGn); }
};

// Boughs 1..5 from the crown base up: 1 and 4 behind the trunk, 2, 3 and 5 in
// front, 6 the top bough (behind the trunk, still at the front list's end).
struct BoughLists {
    BRlink *firstBG1, *lastBG1, *firstBG2, *lastBG2, *topBG2;
    BoughLists()
    {
        firstBG1 = lastBG1 = initBRList();
        firstBG2 = lastBG2 = topBG2 = initBRList();
        const int behind[] = {1, 0, 0, 1, 0};
        for (int n = 1; n <= 5; ++n) {
            BRlink*& tail = behind[n - 1] ? lastBG1 : lastBG2;
            tail = add(int16_t(n), behind[n - 1], 0, tail);
        }
    }
    void addTop() { topBG2 = add(6, 1, 1, lastBG2); }
    static BRlink* add(int16_t BGn, int behind, int last, BRlink* tail)
    {
        return addBGElement(0, behind, last, BGn, point4{}, point4{}, 0.1 * BGn, 1, 1, 0, 0, lCoef{}, 0, 0, 0, 0,
                            0, 0, 0, 0, lCoef{}, tail);
    }
    TrunkLists lists() const { return TrunkLists{firstBG1, lastBG1, firstBG2, lastBG2, topBG2}; }
    ~BoughLists()
    {
        disposeBRList(firstBG1);
        disposeBRList(firstBG2);
    }
};

TEST_F(RenderTest, TrunkLevelPaintsInTheOrderTheViewGives)
{
    BBGa = 60;   // back list forwards above -30 degrees, front list forwards above 30
    struct Case {
        int behindBoughs;
        int16_t isBackTR, elevation;
        bool top;
        const char* trace;
    };
    const Case cases[] = {
        // trunk behind the boughs: trunk, back list, front list with the top bough at its upper end
        {1, 0, 40, true, "T14 2356"},
        {1, 0, 10, true, "T14 6532"},
        {1, 1, -40, true, "T41 6532"},
        // trunk in front: back list, top bough and trunk by isBackTR, front list without the top bough
        {0, 0, 40, true, "14T6 235"},
        {0, 0, 30, true, "14T6 532"},      // exactly 90 - BBGa: backwards
        {0, 1, -30, true, "416T 532"},     // exactly BBGa - 90: backwards
        {0, 1, -29, true, "146T 532"},
        // a sawn trunk has no top bough: the front list is painted whole
        {0, 0, 40, false, "14T 235"},
        {1, 0, 10, false, "T14 532"},
    };
    for (const Case& c : cases) {
        BoughLists b;
        if (c.top)
            b.addTop();
        TraceTrunk t;
        Elevation = c.elevation;
        paintTrunkOrder(b.lists(), c.behindBoughs, c.isBackTR, t);
        std::string want = c.trace;
        want.erase(want.find(' '), 1);
        EXPECT_EQ(t.trace, want) << "behind " << c.behindBoughs << " isBackTR " << c.isBackTR << " elevation "
                                 << c.elevation << " top " << c.top;
    }
}

TEST_F(RenderTest, TrunkLevelStopsBeforeTheNextRecordAfterAClick)
{
    struct StopAfter : TraceTrunk {
        size_t n;
        explicit StopAfter(size_t k) : n(k) {}
        void record(const BRlink& e) override
        {
            TraceTrunk::record(e);
            if (trace.size() >= n)
                JumpToEventLoop = 1;
        }
    };
    BoughLists b;
    b.addTop();
    StopAfter t(1);
    Elevation = 40;
    BBGa = 60;
    paintTrunkOrder(b.lists(), 0, 0, t);
    // the back list stops after its first record and no list record follows;
    // the trunk and the top bough are still handed on (their own painters
    // return at their entry test)
    EXPECT_EQ(t.trace, "1T6");
}

// ---- one element in both directions

// Five nodes along the screen's x axis, 0.3 m apart, each segment in a colour
// of its own; the element's segments cover separate columns of the canvas.
class ElementTest : public RenderTest {
protected:
    point4 dirScreenX{};
    double Ag = 90, Tg = 0;
    int32_t Pn = 5;
    void SetUp() override
    {
        RenderTest::SetUp();
        view(0, 0);
        // the horizontal direction that projects onto the screen's +x
        for (double t : {0.0, 90.0, 180.0, 270.0}) {
            point4 d = {std::cos(t * euler), std::sin(t * euler), 0, 1}, q;
            Pproduct(d, &q, TM);
            if (q.x > 0.99)
                Tg = t, dirScreenX = d;
        }
        BRANCH[0].C1 = 15, BRANCH[0].C2 = 94;
        for (int i = 1; i <= Pn; ++i) {
            BRnode& n = BRANCH[i];
            n = BRnode{};
            n.P = point4{dirScreenX.x * 0.3 * (i - 3), dirScreenX.y * 0.3 * (i - 3), 2.0, 1};
            n.AgP = Ag, n.TgP = Tg, n.Alpha = Tg;
            n.W1 = n.W2 = i == Pn ? 0.0 : 0.08;
            n.C2 = int16_t(20 + 10 * i);
        }
    }
    // Pixel column at the middle of segment i (node i to i + 1), and the row of the axis.
    int column(int i) const
    {
        point4 m = {(BRANCH[i].P.x + BRANCH[i + 1].P.x) / 2, (BRANCH[i].P.y + BRANCH[i + 1].P.y) / 2, 2.0, 1}, q;
        Pproduct(m, &q, TM);
        return winX32(q.x);
    }
    int row() const
    {
        point4 q;
        Pproduct(BRANCH[3].P, &q, TM);
        return winY32(q.y);
    }
    // Which of the four segments left paint at their middle column.
    std::string painted() const
    {
        std::string s;
        for (int i = 1; i <= 4; ++i) {
            bool any = false;
            for (int dy = -6; dy <= 6; ++dy)
                any = any || index(column(i), row() + dy) >= 0;
            s += any ? char('0' + i) : '.';
        }
        return s;
    }
    void paint(int isBack, double HCut)
    {
        renderBough(0, 1, isBack, Pn, 8, point4{0, 0, 0, 1}, 0, 0, point4{0, 0, 0, 1}, point4{0, 0, 0, 1}, 0, 0, 0, 0,
                    HCut);
    }
};

TEST_F(ElementTest, BothDirectionsPaintEverySegment)
{
    for (int isBack : {0, 1}) {
        clear();
        paint(isBack, 100);
        EXPECT_EQ(painted(), "1234") << "isBack " << isBack;
    }
}

// A click during the element: from the base up its last segment is still
// painted, from the tip down its first one is not.
TEST_F(ElementTest, AStopKeepsTheTipGoingUpAndDropsTheBaseGoingDown)
{
    struct Case {
        int isBack;
        const char* painted;
    };
    for (const Case& c : {Case{0, "12.4"}, Case{1, "..34"}}) {
        clear();
        JumpToEventLoop = 0;
        gStopCalls = 0;
        gStopAt = 1;   // the first poll after a segment
        paint(c.isBack, 100);
        EXPECT_EQ(painted(), c.painted) << "isBack " << c.isBack;
    }
}

// A sawn element keeps its full width up to its cut (plain last segment and
// cut face); an uncut one narrows to the apex of its cone.
TEST_F(ElementTest, CutElementKeepsItsWidthUncutEndsInACone)
{
    BRANCH[Pn].W1 = BRANCH[Pn].W2 = 0.08;   // a cut end keeps its width
    point4 near = {BRANCH[4].P.x + 0.85 * (BRANCH[5].P.x - BRANCH[4].P.x),
                   BRANCH[4].P.y + 0.85 * (BRANCH[5].P.y - BRANCH[4].P.y), 2.0, 1}, q;
    Pproduct(near, &q, TM);
    struct Case {
        int isBack;
        double HCut;
        bool wide;
    };
    for (const Case& c : {Case{0, 1.0, true}, Case{1, 1.0, true}, Case{0, 100, false}, Case{1, 100, false}}) {
        clear();
        paint(c.isBack, c.HCut);
        const bool wide = index(winX32(q.x), winY32(q.y) - 5) >= 0 && index(winX32(q.x), winY32(q.y) + 5) >= 0;
        EXPECT_EQ(wide, c.wide) << "isBack " << c.isBack << " HCut " << c.HCut;
    }
}

TEST_F(ElementTest, TooFewNodesPaintNothingAndAThinElementIsLines)
{
    // a stale neighbour in node 2 must not be read
    for (int32_t n : {0, 1}) {
        clear();
        const point4 maxBefore = maxXYZp;
        renderBough(0, 1, 0, n, 8, point4{}, 0, 0, point4{}, point4{}, 0, 0, 0, 0, 100);
        EXPECT_EQ(setPixels(), 0) << n;
        if (n == 0) {
            EXPECT_EQ(maxXYZp.x, maxBefore.x);
        }
    }
    // two pen lines for three nodes, each in its start node's colour
    clear();
    renderBoughL(3);
    EXPECT_EQ(index(column(1), row()), BRANCH[1].C2);
    EXPECT_EQ(index(column(2), row()), BRANCH[2].C2);
    EXPECT_LT(index(column(3), row()), 0);
}

TEST_F(ElementTest, TrunkWithOneNodePaintsNothingButWidensTheExtents)
{
    maxXYZp = minXYZp = point4{0, 0, 0, 1};
    paintTrunkR2(0, 1, 8, point4{0, 0, 0, 1}, 100);
    EXPECT_EQ(setPixels(), 0);
    EXPECT_NE(maxXYZp.y, 0.0);
}

// ---- the render tree is the drawing walk's tree

TEST_F(RenderTest, TrunkListsHoldTheBoughsTheDrawingWalkPlaces)
{
    for (int16_t lock : {0, 1}) {
        TreeParametersB();
        TBGlock = lock;
        // the drawing walk's boughs, minimum ones included
        struct Boughs : BroadSink {
            std::vector<BoughArgs> g;
            std::vector<BranchArgs> b;
            void bough(const BoughArgs& a) override { g.push_back(a); }
            void branch(const BranchArgs& a) override { b.push_back(a); }
        } drawn;
        setMode(1);
        getBmm();
        walkTrunk(point4{0, 0, 0, 1}, BTRh, BBTh, BBGd, 0, 0, getBarkColorLine(), drawn);
        setMode(3);
        TrunkLists lists{};
        {
            TrunkListPass pass(100);
            walkTrunk(point4{0, 0, 0, 1}, BTRh, BBTh, BBGd, 0, 0, getBarkColorLine(), pass);
            lists = pass.lists();
            int n = 0;
            auto check = [&](const BRlink* e) {
                bool found = false;
                for (const BoughArgs& a : drawn.g)
                    if (a.BGn == e->BGn) {
                        found = true;
                        EXPECT_EQ(e->minBR, 0);
                        EXPECT_EQ(e->L, a.Lp);
                        EXPECT_EQ(e->Ag, a.Apg);
                        EXPECT_EQ(e->Tg, a.Tpg);
                        EXPECT_EQ(e->Last, a.LastBG);
                        EXPECT_EQ(e->BehindParent, a.BehindParent);
                    }
                for (const BranchArgs& a : drawn.b)
                    if (a.BGn == e->BGn) {
                        found = true;
                        EXPECT_EQ(e->minBR, 1);
                        EXPECT_EQ(e->L, a.Lp);
                        // a tied top bough at its minimum length leaves the trunk's top as drawn
                        EXPECT_EQ(e->Ag, a.Apg);
                        EXPECT_EQ(e->Tg, a.Tpg);
                        EXPECT_EQ(e->A, a.Ap);
                    }
                EXPECT_TRUE(found) << e->BGn;
                ++n;
            };
            for (const BRlink* e = lists.firstBG1->next; e; e = e->next)
                check(e);
            for (const BRlink* e = lists.firstBG2->next; e; e = e->next)
                check(e);
            EXPECT_EQ(n, int(drawn.g.size() + drawn.b.size())) << "lock " << lock;
            EXPECT_NE(lists.topBG2, lists.firstBG2);
            EXPECT_EQ(lists.topBG2->Last, 1);
            EXPECT_EQ(lists.lastBG2->next, lists.topBG2);
        }
    }
}

// A branch of level 1 or 2 at its minimum length is painted whole as a
// terminal branch, shown or hidden with its own level as in every mode.
// The painter's order of one element: the children behind it, then the
// element, then the children in front. Each child here is a bare leaf stem
// whose painter polls once; the element is one thin segment, painted as a pen
// line before its one poll. A stop at the n-th poll shows what came n-th: at
// the second the element is not yet painted, at the third it is, and no child
// in front follows it.
namespace order {
void walk(const TwigArgs& a, BroadSink& sink)
{
    for (int i = 0; i < 5; ++i) {
        StemArgs s{};
        s.BGn = 1, s.STn = int16_t(i + 1), s.rs = 17 + i, s.Ppr = a.Ppr, s.Lp = 0.01, s.Apg = 90;
        s.BehindParent = i < 2 ? 1 : 0;   // two behind, three in front
        sink.stem(s);
    }
    int32_t Pn = 0;
    if (sink.Psave != 0) {
        savePoint(&Pn, point4{1, 1, 0, 1}, 0, 0, 0, 0.01, 0.01, 0, 40);
        savePoint(&Pn, point4{2, 2, 0, 1}, 0, 0, 0, 0.01, 0.01, 0.1, 40);
    }
    sink.ended(WalkEnd{a.Ppr, Pn, 0, 1, 0, 0, 0, 0});
}
}  // namespace order

TEST_F(RenderTest, ChildrenBehindComeBeforeTheElementAndChildrenInFrontAfter)
{
    TreeParametersB();
    BLFm = 0, BSTm = 0;   // the stems paint nothing: one poll each
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;   // the element's line lies on the canvas as given
    TwigArgs a{};
    a.Ppr = a.Ppr1 = a.Ppp = point4{0, 0, 1, 1};
    const ElementLook look{0, 0, 0, 8, 1, a.Ppp, 0, 0, a.Ppr, a.Ppr1, 0};
    struct Case {
        int stopAt;
        bool elementPainted;
        int polls;
    };
    for (const Case& c : {Case{2, false, 2}, Case{3, true, 3}, Case{0, true, 6}}) {
        clear();
        JumpToEventLoop = 0;
        gStopCalls = 0;
        gStopAt = c.stopAt;
        paintTwigElement(a, order::walk, 100.0, look, ChildLevel{a.Ppr, 3, 3});
        EXPECT_EQ(setPixels() > 0, c.elementPainted) << "stop at " << c.stopAt;
        EXPECT_EQ(gStopCalls, c.polls) << "stop at " << c.stopAt;
    }
}

TEST_F(RenderTest, MinimumBranchFollowsItsOwnLevel)
{
    // a level-1 branch of the default tree, taken as one that ended at its
    // minimum length (its last depth is its own level)
    struct FirstLevel1 : BroadSink {
        std::vector<BranchArgs> found;
        void branch(const BranchArgs& a) override
        {
            if (a.BR1n != 0 && a.BR2n == 0)
                found.push_back(a);
        }
    } walked;
    setMode(1);
    modelTree1xWith(walked);
    ASSERT_FALSE(walked.found.empty());
    BranchArgs a = walked.found.front();
    a.mxD = a.d;
    const int level = 1;
    setMode(3);
    struct Case {
        int16_t own, level3;
        bool painted;
    };
    for (const Case& c : {Case{3, 0, true}, Case{0, 3, false}}) {
        clear();
        BBRm[level] = c.own;
        BBRm[3] = c.level3;
        BTWm = 0, BSTm = 0, BLFm = 0;
        adjustFlagsActive();
        paintTFBranch1x(a);
        EXPECT_EQ(setPixels() > 0, c.painted) << "own " << c.own << " level 3 " << c.level3;
    }
}

// ---- whole renders

TEST_F(RenderTest, CompleteAndInterruptedRendersFreeEveryList)
{
    fillBParameters(BPP);
    const size_t before = HeapAllocationCount(ORVAheap);
    paintTree1x();
    EXPECT_GT(setPixels(), 1000);
    EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
    for (int stopAt : {2, 40, 400}) {
        clear();
        gStopCalls = 0;
        gStopAt = stopAt;
        paintTree1x();
        EXPECT_EQ(JumpToEventLoop, 1) << stopAt;
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before) << stopAt;
    }
}

// A cut position beyond a bough's end leaves the bough as it is: the walk
// never meets the cut, so no cut face may replace its tip.
TEST_F(RenderTest, CutBeyondAnElementsEndChangesNothing)
{
    paintTree1x();
    const std::vector<uint32_t> uncut = surf.pixels;
    clear();
    SAWnB = SAWn = 1;
    SAWbrsB[1] = SAWbrsR{1, 1, 0, 0, 0, 0, 0, 0, 99.0, 0};
    paintTree1x();
    EXPECT_EQ(surf.pixels, uncut);
}

// With leaves and stems shown every stem and leaf is painted with its
// parent, in the foliage ramps, and every list is freed again.
TEST_F(RenderTest, LeafyTreePaintsItsFoliage)
{
    BPP[94].ccv = 3;    // leaves
    BPP[100].ccv = 3;   // stems as tubes
    ScaleFactor = 70.0;
    const size_t before = HeapAllocationCount(ORVAheap);
    paintTree1x();
    int foliage = 0, wood = 0;
    for (int y = 28; y < 375; ++y)
        for (int x = 28; x < 396; ++x) {
            const int i = index(x, y);
            foliage += i >= 95 && i <= 254;
            wood += i >= 15 && i <= 94;
        }
    EXPECT_GT(foliage, 5000);
    EXPECT_GT(wood, 1000);
    EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
    if (std::getenv("ORVA_WRITE_REFERENCE") != nullptr) {
        initORVApalette();
        std::string ppm = "P6\n368 347\n255\n";
        for (int y = 28; y < 375; ++y)
            for (int x = 28; x < 396; ++x) {
                const uint32_t c = index(x, y) < 0 ? 0xffffffu : hPalette2[index(x, y)];
                ppm += char((c >> 16) & 255), ppm += char((c >> 8) & 255), ppm += char(c & 255);
            }
        std::ofstream("/tmp/broadleaf_render_leafy.ppm", std::ios::binary) << ppm;
    }
}

// The picture of the default tree, kept as a PGM of palette indices (0 for
// an unset pixel). ORVA_WRITE_REFERENCE=1 rewrites it; a PPM in the real
// palette goes beside it in /tmp for a look.
TEST_F(RenderTest, DefaultTreeMatchesTheStoredPicture)
{
    ScaleFactor = 70.0;
    paintTree1x();
    const int x0 = 28, y0 = 28, w = 368, h = 347;
    std::string pgm = "P5\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            pgm += char(index(x, y) < 0 ? 0 : index(x, y));
    const char* dataDir = std::getenv("ORVA_TEST_DATA");
    ASSERT_NE(dataDir, nullptr);
    const std::string path = std::string(dataDir) + "/broadleaf_render_default.pgm";
    if (std::getenv("ORVA_WRITE_REFERENCE") != nullptr) {
        std::ofstream(path, std::ios::binary) << pgm;
        initORVApalette();
        std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
        for (size_t i = pgm.size() - size_t(w) * h; i < pgm.size(); ++i) {
            const uint32_t c = pgm[i] == 0 ? 0xffffffu : hPalette2[uint8_t(pgm[i])];
            ppm += char((c >> 16) & 255), ppm += char((c >> 8) & 255), ppm += char(c & 255);
        }
        std::ofstream("/tmp/broadleaf_render_default.ppm", std::ios::binary) << ppm;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(stored.size(), pgm.size()) << path;
    int differ = 0, first = -1;
    for (size_t i = 0; i < pgm.size(); ++i)
        if (stored[i] != pgm[i]) {
            ++differ;
            if (first < 0)
                first = int(i);
        }
    EXPECT_EQ(differ, 0) << "first differing byte " << first;
}

}  // namespace
