// The saw: the segment-crossing test, the nearest-hit rule, whole saw actions
// on a hand-built tree (view from the front: model x right, z up, y the
// depth), the 50-cut limit, Ctrl+click removal, the per-kind counts and the
// search that a click cannot stop.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"
#include "machinery/Palette.h"
#include "machinery/SawCuts.h"
#include "app/SawTool.h"
#include "platform/PlatformTest.h"
#include "platform/Surface.h"
#include "saw_fixture.h"
#include "support/HeadlessShell.h"
#include "machinery/SawState.h"

namespace {

FixElement el(std::initializer_list<int32_t> addr, std::vector<point4> pts, bool stem = false)
{
    FixElement e;
    int i = 0;
    for (int32_t a : addr)
        e.addr[i++] = a;
    e.pts = std::move(pts);
    e.stem = stem;
    return e;
}

point4 m(double x, double depth, double z) { return point4{x, depth, z, 1.0}; }

// A straight element from a to b in segments of one tenth, as short as the
// search margin needs them.
std::vector<point4> seg(point4 a, point4 b)
{
    std::vector<point4> pts;
    for (int i = 0; i <= 10; ++i)
        pts.push_back(point4{a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10, a.z + (b.z - a.z) * i / 10, 1.0});
    return pts;
}

// A saw drag from picture point (x1, y1) to (x2, y2).
void saw(double x1, double y1, double x2, double y2)
{
    queueDrag(pixelOf(x1, y1), pixelOf(x2, y2));
    DoSaw(pixelOf(x1, y1));
}

// The trunk (10 m up the z axis) and a bough leaving it at 4 m towards +x.
void trunkAndBough()
{
    gSaw.elements = {el({0, 0, 0, 0, 0, 0}, seg(m(0, 0, 0), m(0, 0, 10))),
                     el({1, 0, 0, 0, 0, 0}, seg(m(0, 0, 4), m(6, 0, 4)))};
}

void fillCuts(SAWbrsR* table, int n)
{
    for (int i = 1; i <= n; ++i)
        table[i] = SAWbrsR{1, int16_t(100 + i), 0, 0, 0, 0, 0, 0, 1.0, 0};
}

using SawAction = SawShellTest;

}  // namespace

// ---- the segment test

TEST(SawSegmentTest, CrossingsOfOneSawLine)
{
    resetProgramState();
    TreeType = 1;
    BPP[190].ccv = 200;   // the widest winding step: a 2 m search margin
    ScaleFactor = 10.0;
    ActiveAnchorOffset = LPoint32{185, 5};
    // The saw line from (-2, 5) to (2, 5) in the picture plane.
    prepareSaw(192, 320, 232, 320);
    ASSERT_DOUBLE_EQ(SAWfirst.x, -2.0);
    ASSERT_DOUBLE_EQ(SAWfirst.y, 5.0);
    ASSERT_DOUBLE_EQ(SAWlast.x, 2.0);
    EXPECT_DOUBLE_EQ(SAWincl1.xL, -4.0);
    EXPECT_DOUBLE_EQ(SAWincl1.yT, 7.0);
    EXPECT_DOUBLE_EQ(SAWincl2.yT, 5.0);

    struct Case {
        const char* name;
        point4 P, N;
        double sg, H1;
        bool hit;
        double H;
    };
    const Case cases[] = {
        {"vertical, across the middle", {0, 4, 0, 1}, {0, 6, 0, 1}, 2.0, 1.0, true, 2.0},
        {"diagonal, fraction from x", {-1, 4, 0, 1}, {1, 6, 0, 1}, 4.0, 0.0, true, 2.0},
        {"ends on the saw line", {0, 3, 0, 1}, {0, 5, 0, 1}, 2.0, 0.5, true, 2.5},
        {"through the saw line's end point", {2, 4, 0, 1}, {2, 6, 0, 1}, 1.0, 0.0, true, 0.5},
        {"beyond the saw line's end", {2.5, 4, 0, 1}, {2.5, 6, 0, 1}, 1.0, 0.0, false, 100.0},
        {"parallel, on the line itself", {-1, 5, 0, 1}, {1, 5, 0, 1}, 1.0, 0.0, false, 100.0},
        {"stops short of the line", {0, 5.5, 0, 1}, {0, 6.5, 0, 1}, 1.0, 0.0, false, 100.0},
        {"both ends outside the margin", {0, -10, 0, 1}, {0, 20, 0, 1}, 30.0, 0.0, false, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
        int isCut = 0;
        doCalculateSaw(1, 2, 3, 4, 5, 0, c.P, c.N, &isCut, c.sg, c.H1);
        EXPECT_EQ(isCut, c.hit ? 1 : 0);
        EXPECT_EQ(SAWbranch.TRn, c.hit ? 1 : 0);
        EXPECT_DOUBLE_EQ(SAWbranch.H, c.H);
        if (c.hit) {
            EXPECT_EQ(SAWbranch.BGn, 1);
            EXPECT_EQ(SAWbranch.TWn, 5);
            EXPECT_EQ(SAWbranch.isStem, 0);
        }
    }
}

TEST(SawSegmentTest, NearestCrossingWinsAndTiesKeepTheFirst)
{
    resetProgramState();
    TreeType = 1;
    BPP[185].ccv = 100;
    ScaleFactor = 10.0;
    ActiveAnchorOffset = LPoint32{185, 5};
    prepareSaw(192, 320, 232, 320);
    SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};

    struct Step {
        int16_t BGn;
        double zP, zN;   // depth at the ends; the crossing lies halfway
        int isCutIn;
        int isCutOut;
        int16_t bestBGn;
        double bestZ;
    };
    const Step steps[] = {
        {1, 2.0, 4.0, 0, 1, 1, 3.0},    // first crossing: the best so far
        {2, 5.0, 5.0, 0, 0, 1, 3.0},    // farther: state and flag untouched
        {3, 5.0, 5.0, 1, 1, 1, 3.0},    // farther, flag already set by a stored cut: stays 1
        {4, 0.0, 2.0, 0, 1, 4, 1.0},    // nearer: replaces the best hit
        {5, 1.0, 1.0, 0, 0, 4, 1.0},    // same depth: the first one met stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.BGn);
        int isCut = s.isCutIn;
        doCalculateSaw(s.BGn, 0, 0, 0, 0, 7, point4{0, 4, s.zP, 1}, point4{0, 6, s.zN, 1}, &isCut, 2.0, 0.0);
        EXPECT_EQ(isCut, s.isCutOut);
        EXPECT_EQ(SAWbranch.BGn, s.bestBGn);
        EXPECT_DOUBLE_EQ(SAWbranch.z, s.bestZ);
    }
    EXPECT_EQ(SAWbranch.isStem, 1);   // STn 7: a leaf stem
}

TEST(SawSegmentTest, SearchMarginByKind)
{
    resetProgramState();
    BPP[205].ccv = 150;
    BPP[185].ccv = 90;
    CPP[210].ccv = 40;
    PPP[186].ccv = 30;
    const struct {
        int16_t kind;
        double margin;
    } cases[] = {{1, 1.5}, {2, 0.4}, {3, 1.5}, {0, 0.0}};
    for (const auto& c : cases) {
        TreeType = c.kind;
        EXPECT_DOUBLE_EQ(sawSearchMargin(), c.margin) << "kind " << c.kind;
    }
}

// ---- whole saw actions

TEST_F(SawAction, SawingTheTrunkStoresItsAddressAndEndsItThere)
{
    trunkAndBough();
    BPP[185].ccv = 100;
    CountOK = EnvelopeOK = 1;
    saw(-1, 6, 1, 6);

    ASSERT_EQ(SAWn, 1);
    const SAWbrsR& c = SAWbrsB[1];
    EXPECT_EQ(c.TRn, 1);
    EXPECT_EQ(c.BGn + c.BR1n + c.BR2n + c.BR3n + c.TWn + c.STn, 0);
    EXPECT_DOUBLE_EQ(c.H, 6.0);
    EXPECT_EQ(c.Found, 0);   // reset after the redraw's complete walk
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(CalculateSAW, 0);
    EXPECT_EQ(gSaw.entries, 2);   // the search, then the redraw
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[0], 6.0);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[1], 6.0);
    EXPECT_EQ(SAWbrsC[1].TRn, 0);   // the conifer's table is untouched
}

TEST_F(SawAction, TheElementNearerTheViewerIsCut)
{
    // Two boughs through the same picture point x = 2: the one walked first
    // lies behind (depth +1), the second in front (depth -1).
    BPP[185].ccv = 100;
    gSaw.elements = {el({1, 0, 0, 0, 0, 0}, seg(m(2, 1, 0), m(2, 1, 10))),
                     el({2, 0, 0, 0, 0, 0}, seg(m(2, -1, 0), m(2, -1, 10)))};
    saw(1, 3, 3, 3);
    ASSERT_EQ(SAWn, 1);
    EXPECT_EQ(SAWbrsB[1].BGn, 2);
    EXPECT_DOUBLE_EQ(SAWbrsB[1].H, 3.0);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[0], 10.0);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[1], 3.0);
}

TEST_F(SawAction, TheRemovedPartIsNotSearchedSoTheElementBehindIsCut)
{
    BPP[185].ccv = 100;
    gSaw.elements = {el({0, 0, 0, 0, 0, 0}, seg(m(0, -1, 0), m(0, -1, 10))),
                     el({3, 0, 0, 0, 0, 0}, seg(m(0, 2, 0), m(0, 2, 10)))};
    saw(-1, 4, 1, 4);
    ASSERT_EQ(SAWbrsB[1].BGn, 0);   // the trunk, in front
    saw(-1, 8, 1, 8);                // above the trunk's cut
    ASSERT_EQ(SAWn, 2);
    EXPECT_EQ(SAWbrsB[2].BGn, 3);
    EXPECT_DOUBLE_EQ(SAWbrsB[2].H, 8.0);
    EXPECT_EQ(gSaw.searchedSegments[0], 4);   // only up to the first cut
}

TEST_F(SawAction, TwoCutsOnOneElementKeepBothAndTheLowerApplies)
{
    gSaw.elements = {el({0, 0, 0, 0, 0, 0}, seg(m(0, 0, 0), m(0, 0, 10)))};
    BPP[185].ccv = 100;
    saw(-1, 8, 1, 8);
    saw(-1, 2, 1, 2);
    ASSERT_EQ(SAWn, 2);
    EXPECT_DOUBLE_EQ(SAWbrsB[1].H, 8.0);
    EXPECT_DOUBLE_EQ(SAWbrsB[2].H, 2.0);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[0], 2.0);
    EXPECT_DOUBLE_EQ(whereCutOff(0, 0, 0, 0, 0, 0), 2.0);
    EXPECT_EQ(SAWbrsB[1].Found + SAWbrsB[2].Found, 2);
}

TEST_F(SawAction, ASawnLeafStemDisappearsWhole)
{
    BPP[185].ccv = 100;
    gSaw.elements = {el({1, 2, 0, 0, 4, 9}, {m(0, 0, 0), m(0, 0, 2)}, true)};
    saw(-1, 1.5, 1, 1.5);
    ASSERT_EQ(SAWn, 1);
    EXPECT_EQ(SAWbrsB[1].STn, 9);
    EXPECT_EQ(SAWbrsB[1].isStem, 1);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[0], -1.0);
}

TEST_F(SawAction, ALineCrossingNothingStoresNothingButRedraws)
{
    trunkAndBough();
    BPP[185].ccv = 100;
    CountOK = EnvelopeOK = 1;
    saw(10, 20, 12, 20);
    EXPECT_EQ(SAWn, 0);
    EXPECT_EQ(SAWbrsB[1].TRn, 0);
    EXPECT_EQ(CountOK, 1);
    EXPECT_EQ(EnvelopeOK, 1);
    EXPECT_EQ(gSaw.entries, 2);
}

TEST_F(SawAction, ConiferCutsGoToTheConiferTable)
{
    trunkAndBough();
    TreeType = 2;
    CPP[185].ccv = 100;
    saw(-1, 6, 1, 6);
    EXPECT_EQ(SAWbrsC[1].TRn, 1);
    EXPECT_DOUBLE_EQ(SAWbrsC[1].H, 6.0);
    EXPECT_EQ(SAWbrsB[1].TRn, 0);
    EXPECT_DOUBLE_EQ(whereCutOff(0, 0, 0, 0, 0, 0), 6.0);   // the conifer's walks read the conifer's table
    TreeType = 1;
    resetSAWbrsFC();
    EXPECT_DOUBLE_EQ(whereCutOff(0, 0, 0, 0, 0, 0), 100.0);
}

// The walks number elements past 16 bits, a cut record holds 16: a saw line
// across bough 65,537 beeps and stores no cut (one would name bough 1), and a
// cut of bough 1 leaves bough 65,537 whole.
TEST_F(SawAction, AnElementNumberedPastTheCutRecordIsNotCut)
{
    TreeType = 2;
    CPP[185].ccv = 100;
    gSaw.elements = {el({0, 0, 0, 0, 0, 0}, seg(m(0, 0, 0), m(0, 0, 10))),
                     el({65537, 0, 0, 0, 0, 0}, seg(m(0, 0, 4), m(6, 0, 4))),
                     el({1, 0, 0, 0, 0, 0}, seg(m(0, 0, 8), m(6, 0, 8)))};
    const int beeps = TestBeepCount();
    saw(3, 3.5, 3, 4.5);
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(SAWn, 0);
    EXPECT_EQ(SAWbrsC[1].TRn, 0);
    EXPECT_EQ(gSaw.entries, 2);   // the search, then the redraw

    saw(3, 7.5, 3, 8.5);
    ASSERT_EQ(SAWn, 1);
    EXPECT_EQ(SAWbrsC[1].BGn, 1);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[1], 6.0);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[2], 3.0);
    EXPECT_EQ(TestBeepCount(), beeps + 1);
}

TEST_F(SawAction, PalmCutsRecordTheElementKind)
{
    TreeType = 3;
    PPP[186].ccv = 20;
    // Address (CSn, STn, LFn): trunk, crownshaft, frond 5, leaflet 7 of frond 5.
    gSaw.elements = {el({0, 0, 0}, seg(m(-3, 0, 0), m(-3, 0, 10))), el({1, 0, 0}, seg(m(-1, 0, 0), m(-1, 0, 10))),
                     el({1, 5, 0}, seg(m(1, 0, 0), m(1, 0, 10))), el({1, 5, 7}, seg(m(3, 0, 0), m(3, 0, 10)))};
    const int16_t expected[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const double x = -3.0 + 2.0 * i;
        saw(x - 0.5, 5, x + 0.5, 5);
        ASSERT_EQ(SAWn, i + 1);
        EXPECT_EQ(SAWbrsP[i + 1].wEL, expected[i]) << "element " << i;
        EXPECT_DOUBLE_EQ(SAWbrsP[i + 1].H, 5.0);
    }
    EXPECT_EQ(SAWbrsP[4].STn, 5);
    EXPECT_EQ(SAWbrsP[4].LFn, 7);
}

TEST_F(SawAction, FiftyCutsBeepAndCtrlClickMakesRoomAgain)
{
    trunkAndBough();
    BPP[185].ccv = 100;
    fillCuts(SAWbrsB, 50);
    SAWn = 50;
    const int beeps = TestBeepCount();
    queueDrag(pixelOf(-1, 6), pixelOf(1, 6));
    const int queued = TestQueueLength();
    DoSaw(pixelOf(-1, 6));
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(SAWn, 50);
    EXPECT_EQ(gSaw.entries, 0);
    EXPECT_EQ(TestQueueLength(), queued);   // the drag was not consumed

    MSG drop;
    while (PeekMessage(&drop, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    TestSetKeyState(VK_CONTROL, true);
    DoSaw(pixelOf(0, 6));
    TestSetKeyState(VK_CONTROL, false);
    EXPECT_EQ(SAWn, 49);
    EXPECT_EQ(SAWbrsB[50].TRn, 0);
    EXPECT_DOUBLE_EQ(SAWbrsB[50].H, 100.0);

    saw(-1, 6, 1, 6);
    EXPECT_EQ(SAWn, 50);
    EXPECT_DOUBLE_EQ(SAWbrsB[50].H, 6.0);
}

TEST_F(SawAction, CtrlClickRemovesInReverseOrderThenBeeps)
{
    trunkAndBough();
    BPP[185].ccv = 100;
    saw(-1, 8, 1, 8);
    saw(2, 3, 2, 5);   // the bough at x = 2
    ASSERT_EQ(SAWn, 2);
    ASSERT_EQ(SAWbrsB[2].BGn, 1);

    TestSetKeyState(VK_CONTROL, true);
    CountOK = EnvelopeOK = 1;
    const int entries = gSaw.entries;
    DoSaw(pixelOf(0, 1));
    EXPECT_EQ(SAWn, 1);
    EXPECT_EQ(SAWbrsB[2].TRn, 0);
    EXPECT_EQ(SAWbrsB[1].TRn, 1);
    EXPECT_EQ(CountOK + EnvelopeOK, 0);
    EXPECT_EQ(gSaw.entries, entries + 1);   // redrawn, not searched
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[1], 6.0);

    DoSaw(pixelOf(0, 1));
    EXPECT_EQ(SAWn, 0);
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[0], 10.0);

    const int beeps = TestBeepCount();
    JumpToEventLoop = 1;
    DoSaw(pixelOf(0, 1));
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_EQ(gSaw.entries, entries + 2);
}

// Whether Ctrl is held is what the drag's own events say, whatever the
// program saw of the key: Ctrl pressed while another program had the
// keyboard and held into the window removes the last cut; pressed here and
// released there, the drag cuts. The drag comes through the backend.
TEST_F(SawAction, CtrlIsWhatTheDragsEventsSay)
{
    struct Row {
        const char* what;
        bool pressedHere;   // the program saw Ctrl's press
        const char* held;   // the modifiers the drag's events carry
        int16_t cuts;       // afterwards, from one
    };
    const Row rows[] = {{"held into the window", false, "Ctrl", 0}, {"released elsewhere", true, "", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestSetKeyState(VK_CONTROL, false);   // as the last row's events left it: held
        initSaw();
        trunkAndBough();
        BPP[185].ccv = 100;
        saw(-1, 8, 1, 8);
        ASSERT_EQ(SAWn, 1);
        keyboardAwayAndBack(row.pressedHere);
        MSG m;
        const POINT a = pixelOf(-1, 6), b = pixelOf(1, 6);
        ASSERT_TRUE(TestBackendMouse(ORVAwnd, WM_LBUTTONDOWN, a.x, a.y, row.held));
        ASSERT_TRUE(TestBackendMouse(ORVAwnd, WM_MOUSEMOVE, b.x, b.y, row.held));
        ASSERT_TRUE(TestBackendMouse(ORVAwnd, WM_LBUTTONUP, b.x, b.y, row.held));
        ASSERT_TRUE(PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
        DoSaw(a);
        EXPECT_EQ(SAWn, row.cuts);
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_PAINT) {   // painting comes last
        }
    }
}

TEST_F(SawAction, ClickOutsideTheCanvasIsIgnored)
{
    trunkAndBough();
    queueDrag(POINT{200, 300}, POINT{300, 300});
    const int queued = TestQueueLength();
    const int beeps = TestBeepCount();
    DoSaw(POINT{20, 300});
    DoSaw(POINT{396, 300});   // right edge is outside
    EXPECT_EQ(gSaw.entries, 0);
    EXPECT_EQ(TestBeepCount(), beeps);
    EXPECT_EQ(TestQueueLength(), queued);
}

TEST_F(SawAction, ADragLeavingTheCanvasKeepsTheEndOnIt)
{
    trunkAndBough();
    queueDrag(pixelOf(0, 5), POINT{500, 600});
    DoSaw(pixelOf(0, 5));
    // Clamped to (395, 374): the canvas's last column and row.
    EXPECT_DOUBLE_EQ(SAWlast.x, (395 - 212) / 10.0);
    EXPECT_DOUBLE_EQ(SAWlast.y, -(374 - 370) / 10.0);
}

TEST_F(SawAction, TheSearchIgnoresClicksAndBlinksWhileTheRedrawStopsAtThem)
{
    trunkAndBough();
    BPP[185].ccv = 100;
    gSaw.msPerElement = 250;   // every element's poll acts
    int searchBlinksSeen = 0;
    gSaw.atElement = [&](int, int) {
        if (CalculateSAW == 1)
            ++searchBlinksSeen;
    };
    queueDrag(pixelOf(-1, 6), pixelOf(1, 6));
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, 300, 100);   // a click made during the search
    LastBlink = 1;
    DoSaw(pixelOf(-1, 6));

    EXPECT_EQ(SAWn, 1);                  // the search ran to its end
    EXPECT_EQ(searchBlinksSeen, 2);
    EXPECT_EQ(LastBlink, -1);            // left grey
    EXPECT_EQ(JumpToEventLoop, 1);       // the redraw stopped at the click
    EXPECT_DOUBLE_EQ(gSaw.drawnTo[0], -1.0);
    EXPECT_GE(TestQueueLength(), 1);

    Surface s;
    ASSERT_TRUE(TestReadWindow(ORVAwnd, &s));
    EXPECT_EQ(s.row(kDrawBlinkR.top)[kDrawBlinkR.left], RGBpix(5, 5, 250));   // palette index 5
}

TEST_F(SawAction, CalculatingSignAlternatesRedAndGrey)
{
    // a drawing left the window clipped to the canvas
    HRGN canvas = CreateRectRgn(28, 28, 396, 375);
    SelectClipRgn(hORVADC, canvas);
    LastBlink = 1;
    Surface s;
    const uint32_t red = RGBpix(12, 12, 243), grey = RGBpix(5, 5, 250);
    const uint32_t expected[] = {grey, red, grey};
    for (uint32_t e : expected) {
        doBlinkCalcSaw();
        ASSERT_TRUE(TestReadWindow(ORVAwnd, &s));
        EXPECT_EQ(s.row(kDrawBlinkR.top)[kDrawBlinkR.left], e);
    }
    EXPECT_EQ(LastBlink, -1);
    doNotBlinkCalcSaw();   // already grey: nothing to do
    EXPECT_EQ(LastBlink, -1);
    SelectClipRgn(hORVADC, nullptr);
    DeleteObject(canvas);
}

// ---- counts per kind and from outside

TEST_F(SawAction, CountsFromOutsideAreBoundedBeforeUse)
{
    const struct {
        int32_t in;
        int16_t out;
    } cases[] = {{-4, 0}, {0, 0}, {17, 17}, {50, 50}, {51, 50}, {40000, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(setSawCount(1, c.in), c.out) << c.in;
        EXPECT_EQ(SAWnB, c.out);
        EXPECT_EQ(SAWn, c.out);
    }
    TreeType = 1;
    SAWn = 7;
    setSawCount(3, 99);
    EXPECT_EQ(SAWnP, 50);
    EXPECT_EQ(SAWn, 7);   // another kind's count leaves the current one alone

    // A corrupt count in SAWn itself is taken as the full table.
    trunkAndBough();
    SAWn = 300;
    const int beeps = TestBeepCount();
    DoSaw(pixelOf(0, 6));
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(gSaw.entries, 0);
    // ... and Ctrl+click removes the table's last entry.
    SAWbrsB[50].TRn = 1;
    TestSetKeyState(VK_CONTROL, true);
    DoSaw(pixelOf(0, 6));
    TestSetKeyState(VK_CONTROL, false);
    EXPECT_EQ(SAWn, 49);
    EXPECT_EQ(SAWbrsB[50].TRn, 0);
}

TEST_F(SawAction, CountBoxShowsTheCount)
{
    initBDisplayTB2(&SawV, 304, 408, 324, 425, -1);
    auto inkPixels = [] {
        Surface s;
        EXPECT_TRUE(TestReadWindow(ORVAwnd, &s));
        int ink = 0;
        for (int y = SawV.tR.top; y < SawV.tR.bottom; ++y)
            for (int x = SawV.tR.left; x < SawV.tR.right; ++x)
                ink += s.row(y)[x] != RGBpix(255, 255, 0);   // ORVAbrush[255] of the test palette
        return ink;
    };
    SAWn = 0;
    updateSawTextBox();
    const int one = inkPixels();
    SAWn = 48;
    updateSawTextBox();
    const int two = inkPixels();
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);   // two digits take more ink than one
}

// The window shows the count after every cut, the first of a session
// included: the search's sign, grey again at its end, leaves the window
// unclipped for the box copied after it.
TEST_F(SawAction, TheWindowShowsTheCountAfterEveryCut)
{
    initBDisplayTB2(&SawV, 304, 408, 324, 425, -1);
    trunkAndBough();
    auto boxOf = [](const Surface& s) {
        std::vector<uint32_t> px;
        for (int y = SawV.tR.top; y < SawV.tR.bottom; ++y)
            for (int x = SawV.tR.left; x < SawV.tR.right; ++x)
                px.push_back(s.row(y)[x]);
        return px;
    };
    SAWn = 0;
    updateSawTextBox();
    Surface shown;
    ASSERT_TRUE(TestReadWindow(ORVAwnd, &shown));
    std::vector<std::vector<uint32_t>> boxes = {boxOf(shown)};
    LastBlink = 1;   // as at the start of a session: the first search repaints its sign
    const struct {
        double x1, y1, x2, y2;
    } cuts[] = {{-1, 6, 1, 6}, {-1, 5, 1, 5}, {3, 3, 3, 5}};
    for (const auto& c : cuts) {
        saw(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(SAWn, int16_t(boxes.size()));
        ASSERT_TRUE(TestReadWindow(ORVAwnd, &shown));
        const Surface* drawn = GetDCSurface(hORVAmemDC);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(boxOf(shown), boxOf(*drawn)) << "cut " << SAWn;
        EXPECT_NE(boxOf(shown), boxes.back()) << "cut " << SAWn;
        boxes.push_back(boxOf(shown));
    }
}

TEST_F(SawAction, ToolSwitchAndStartUp)
{
    SAWn = SAWnB = SAWnC = SAWnP = 4;
    SAWbrsP[50].H = 3.0;
    SAWbrsC[7].BGn = 2;
    CalculateSAW = 2;
    initSaw();
    EXPECT_EQ(SAWn + SAWnB + SAWnC + SAWnP + CalculateSAW + SawActive, 0);
    EXPECT_DOUBLE_EQ(SAWbrsP[50].H, 100.0);
    EXPECT_EQ(SAWbrsC[7].BGn, 0);

    ActiveLevel4 = 2;
    ZoomActive = TranslateActive = 1;
    UpdateSaw();
    EXPECT_EQ(SawActive, 1);
    EXPECT_EQ(ZoomActive + TranslateActive, 0);

    ActiveLevel4 = 0;
    AutoScale = 0;
    oldAutoScale = 1;
    ZoomFactor = 2;
    UpdateSaw();
    EXPECT_EQ(SawActive, 0);
    EXPECT_EQ(AutoScale, 0);   // zoomed: the fit stays off
    ZoomFactor = 0;
    UpdateSaw();
    EXPECT_EQ(AutoScale, 1);
}
