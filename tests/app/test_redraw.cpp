// The redraw entry and the abort poll, driven headless: a long test walk
// polls StopDrawing on a manual clock while input is posted to the window.
#include <gtest/gtest.h>

#include <algorithm>

#include "ViewStandIns.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "app/ValueBoxes.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/DefaultSets.h"
#include "files/Files.h"
#include "dialogs/Dialogs.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"
#include "app/Zoom.h"
#include "platform/PlatformTest.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"

namespace {

struct RedrawFixture : ::testing::Test {
    void SetUp() override { setUpViewShell(); }
    void TearDown() override { tearDownViewShell(); }

    // A walk of `steps` steps, 50 ms each, that gets `action` before step `at`.
    static void longWalk(int steps, int at, std::function<void()> action)
    {
        gWalk.steps = steps;
        gWalk.msPerStep = 50;
        gWalk.atStep = [at, action](int i) {
            if (i == at)
                action();
        };
    }
    static bool clickWaiting(POINT* where)
    {
        MSG m;
        if (!PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
            return false;
        *where = POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        return true;
    }
    static uint32_t blinkPixel()
    {
        return GetDCSurface(hORVADC)->row(396)[372];
    }
};

const uint32_t kRed = RGB(255, 0, 0), kYellow = RGB(255, 255, 0);

TEST_F(RedrawFixture, ClickOnDrawStopsAndStartsNoNewDrawing)
{
    longWalk(100, 10, [] { TestMouse(ORVAwnd, WM_LBUTTONDOWN, 380, 400); });
    activateDrawing(1);
    // Polls act at 250, 500, 750 ms: the click at 550 ms stops the walk at 750.
    EXPECT_EQ(gWalk.stepsDone, 14);
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(DrawPressed, 1);
    EXPECT_EQ(gButtonShown, (std::vector<std::string>{"DrawN"}));

    // The stopping click, still queued, releases the button and draws nothing.
    POINT p;
    ASSERT_TRUE(clickWaiting(&p));
    int found = 0;
    doDraw(hORVADC, p, &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(DrawPressed, 0);
    EXPECT_EQ(gWalk.walks, 1);
    EXPECT_EQ(gButtonShown, (std::vector<std::string>{"DrawN", "DrawP"}));

    // When idle the same click draws.
    gWalk.steps = 3;
    gWalk.atStep = nullptr;
    doDraw(hORVADC, p, &found);
    EXPECT_EQ(gWalk.walks, 2);
    EXPECT_EQ(gWalk.stepsDone, 3);
}

TEST_F(RedrawFixture, WalkOutOfMemoryIsHeardOnceAndForgotten)
{
    // The element lists set the flag and stop the walk as a click would.
    longWalk(10, 3, [] {
        WalkAllocFailed = 1;
        JumpToEventLoop = 1;
    });
    const int beeps = TestBeepCount();
    activateDrawing(1);
    EXPECT_EQ(TestBeepCount(), beeps + 1);
    EXPECT_EQ(WalkAllocFailed, 0);

    // The next drawing that completes is silent.
    gWalk.atStep = nullptr;
    activateDrawing(1);
    EXPECT_EQ(TestBeepCount(), beeps + 1);
}

TEST_F(RedrawFixture, ClickElsewhereStopsAndStaysQueuedForItsZone)
{
    longWalk(100, 2, [] { TestMouse(ORVAwnd, WM_LBUTTONDOWN, 450, 60); });
    activateDrawing(1);
    EXPECT_EQ(gWalk.stepsDone, 4);   // stopped by the first poll at 250 ms
    EXPECT_EQ(DrawPressed, 0);
    EXPECT_EQ(gButtonShown, (std::vector<std::string>{"DrawN", "DrawP"}));
    POINT p;
    ASSERT_TRUE(clickWaiting(&p));
    EXPECT_EQ(p.x, 450);
    EXPECT_EQ(p.y, 60);
}

TEST_F(RedrawFixture, ShortDrawingNeverPolls)
{
    longWalk(4, 1, [] { TestMouse(ORVAwnd, WM_LBUTTONDOWN, 100, 100); });   // 200 ms in all
    activateDrawing(1);
    EXPECT_EQ(gWalk.polls, 0);
    EXPECT_EQ(gWalk.stepsDone, 4);
    EXPECT_EQ(JumpToEventLoop, 0);
    POINT p;
    EXPECT_TRUE(clickWaiting(&p));   // handled afterwards
}

TEST_F(RedrawFixture, NoDrawingWithoutRequest)
{
    gWalk.steps = 3;
    activateDrawing(0);
    EXPECT_EQ(gWalk.walks, 0);
    EXPECT_TRUE(gButtonShown.empty());
}

TEST_F(RedrawFixture, WindowPartlyOffTheScreenPressesButDrawsNothing)
{
    gWalk.steps = 3;
    MoveWindow(ORVAwnd, -40, 10, 631, 473, TRUE);
    activateDrawing(1);
    EXPECT_EQ(gWalk.walks, 0);
    EXPECT_EQ(gButtonShown, (std::vector<std::string>{"DrawN", "DrawP"}));
    MoveWindow(ORVAwnd, 10, 10, 631, 473, TRUE);
    activateDrawing(1);
    EXPECT_EQ(gWalk.walks, 1);
}

TEST_F(RedrawFixture, LostActivationStopsWithinOnePollWithoutAClickPoint)
{
    // An earlier stop on the Draw button left its point behind.
    mouseP = LPoint32{380, 400};
    longWalk(100, 6, [] { TestSetAppActive(false); });
    activateDrawing(1);
    EXPECT_EQ(gWalk.stepsDone, 9);   // the poll at 500 ms
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(mouseP.x, -1);
    EXPECT_EQ(DrawPressed, 0);       // not taken for a stop on Draw
    EXPECT_EQ(gButtonShown.back(), "DrawP");
}

// The pixels of a rectangle of the window.
std::vector<uint32_t> windowPixels(const RECT& r)
{
    std::vector<uint32_t> px;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            px.push_back(GetDCSurface(hORVADC)->row(y)[x]);
    return px;
}

TEST_F(RedrawFixture, StoppedWalkKeepsTheReportedSize)
{
    initHeightSpread();
    gWalk.steps = 3;
    activateDrawing(1);
    EXPECT_EQ(TreeH, 3.0);
    EXPECT_EQ(TreeS, 0.5);
    // The boxes show the values in yellow on black.
    const std::vector<uint32_t> hBox = windowPixels(HTextBox.tR);
    EXPECT_NE(std::count(hBox.begin(), hBox.end(), kYellow), 0);
    const std::vector<uint32_t> sBox = windowPixels(STextBox.tR);

    longWalk(100, 5, [] { TestMouse(ORVAwnd, WM_LBUTTONDOWN, 100, 100); });
    activateDrawing(1);
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(TreeH, 3.0);
    EXPECT_EQ(TreeS, 0.5);
    EXPECT_EQ(windowPixels(HTextBox.tR), hBox);
    EXPECT_EQ(windowPixels(STextBox.tR), sBox);
}

TEST_F(RedrawFixture, BlinkAlternatesWhileOffCanvasAndRestsYellow)
{
    OnCanvas = 0;
    std::vector<uint32_t> seen;
    std::vector<int> last;
    gWalk.steps = 12;
    gWalk.msPerStep = 101;   // a poll every other step
    gWalk.atStep = [&](int i) {
        if (i == 8)
            OnCanvas = 1;
        if (i % 2 == 0 && i > 0) {
            seen.push_back(blinkPixel());
            last.push_back(LastBlink);
        }
    };
    activateDrawing(1);
    // Polls after steps 1, 3, 5 (off the canvas), 7 (on), 9, 11.
    EXPECT_EQ(seen, (std::vector<uint32_t>{kYellow, kRed, kYellow, kRed, kYellow}));
    EXPECT_EQ(last, (std::vector<int>{-1, 1, -1, 1, -1}));
}

TEST_F(RedrawFixture, EnvelopeFirstPassBlinksOnCanvasToo)
{
    ActiveLevel3 = 4;
    ENVpass1 = 1;
    OnCanvas = 1;
    gWalk.steps = 6;
    gWalk.msPerStep = 201;   // every step polls
    activateDrawing(1);
    EXPECT_EQ(LastBlink, 1);   // yellow, red, yellow, red, yellow, red
    EXPECT_EQ(blinkPixel(), kRed);
}

TEST_F(RedrawFixture, PollsOnlyBlinkDuringSawSearchAndNeverStopContinuousUpdate)
{
    CalculateSAW = 1;
    longWalk(10, 1, [] { TestMouse(ORVAwnd, WM_LBUTTONDOWN, 100, 100); });
    // Every saw blink turns LastBlink over; count the turns step by step.
    static int sawBlinks;
    static int16_t lastSeen;
    sawBlinks = 0;
    lastSeen = LastBlink;
    const auto click = gWalk.atStep;
    gWalk.atStep = [click](int i) {
        if (LastBlink != lastSeen) {
            ++sawBlinks;
            lastSeen = LastBlink;
        }
        click(i);
    };
    activateDrawing(1);
    EXPECT_EQ(gWalk.stepsDone, 10);
    EXPECT_EQ(sawBlinks + (LastBlink != lastSeen ? 1 : 0), 2);
    CalculateSAW = 0;
    InContUpdate = 1;
    activateDrawing(1);
    EXPECT_EQ(gWalk.stepsDone, 10);
    InContUpdate = 0;
}

// The saw search's sign changes on the screen at every poll, not only in the
// window's pixels.
TEST_F(RedrawFixture, SawSearchBlinkReachesTheScreen)
{
    CalculateSAW = 1;
    LastBlink = -1;
    std::vector<uint32_t> shown;
    gWalk.steps = 5;
    gWalk.msPerStep = 201;   // every step polls
    gWalk.atStep = [&](int i) {
        Surface s;
        if (i > 0 && TestReadShown(ORVAwnd, &s))
            shown.push_back(s.row(396)[372]);
    };
    activateDrawing(1);
    EXPECT_EQ(LastBlink, 1);   // five blinks
    const uint32_t grey = RGB(5, 5, 5);
    EXPECT_EQ(shown, (std::vector<uint32_t>{kRed, grey, kRed, grey}));
    CalculateSAW = 0;
}

// A menu command chosen during a drawing stops it at the next poll and stays
// queued, to act as soon as the walk has unwound.
TEST_F(RedrawFixture, MenuCommandStopsTheDrawingAndWaitsForIt)
{
    const UINT quit = 107;   // File > Quit
    longWalk(100, 10, [quit] { PostMessage(ORVAwnd, WM_COMMAND, MAKEWPARAM(quit, 0), 0); });
    activateDrawing(1);
    // Polls act at 250, 500, 750 ms: the command at 550 ms stops the walk at 750.
    EXPECT_EQ(gWalk.stepsDone, 14);
    EXPECT_EQ(JumpToEventLoop, 1);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, ORVAwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(m.wParam), quit);
}

struct SavingFixture : RedrawFixture {
    void SetUp() override
    {
        RedrawFixture::SetUp();
        ModelMode = 5;
        oldCheckMouseTime = GetTickCount();
    }
    static void poll()
    {
        TestAdvanceClock(201);
        StopDrawing();
    }
};

TEST_F(SavingFixture, CountWithDialogOpenStopsOnlyOnItsStopButton)
{
    HWND dlg = CreateWindow("OrvaViewTest", "DXF", WS_CHILD | WS_VISIBLE, 93, 40, 300, 200, ORVAwnd,
                            nullptr, nullptr, nullptr);
    DLGwnd = dlg;
    DLGcount = RECT{10, 150, 60, 170};
    CountSegments = 1;
    DXFDLGactive = 1;
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, 93 + 200, 40 + 20);   // in the dialog, off the button
    poll();
    EXPECT_EQ(JumpToEventLoop, 0);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));   // consumed
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, 93 + 20, 40 + 160);   // on Stop
    poll();
    EXPECT_EQ(JumpToEventLoop, 1);
}

TEST_F(SavingFixture, WritingPassStopsOnErrorOrClickAndGrowsTheBar)
{
    CountSegments = 0;
    ALL1Branches = 200;
    ALL2Branches = 50;
    DXFSBar = LRect32{33, 33, 33, 38};
    DXFSBoxL = 358;
    poll();
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_EQ(DXFSBar.right, 33 + 89);   // 50 / 200 * 358 = 89.5, truncated
    EXPECT_EQ(GetDCSurface(hORVADC)->row(35)[33 + 88], kRed);

    ALL1Branches = 0;   // no complete count: the bar is left as it is
    poll();
    EXPECT_EQ(DXFSBar.right, 33 + 89);

    TestMouse(ORVAwnd, WM_LBUTTONDOWN, 100, 100);
    poll();
    EXPECT_EQ(JumpToEventLoop, 1);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));   // consumed

    JumpToEventLoop = 0;
    DXFError = 112;
    poll();
    EXPECT_EQ(JumpToEventLoop, 1);
}

}  // namespace
