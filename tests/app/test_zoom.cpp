// Zoom trail, Auto Scale suspension, the canvas drag tracking, and the zoom,
// translate and view-point tools driven by posted mouse input.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ProgramState.h"
#include "ViewStandIns.h"
#include "base/AppGlobals1.h"
#include "base/CanvasGeometry.h"
#include "base/GeneralUtils.h"
#include "base/AppGlobals2.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/DefaultSets.h"
#include "files/Files.h"
#include "dialogs/Dialogs.h"
#include "machinery/Palette.h"
#include "base/StopPoll.h"
#include "platform/Platform.h"
#include "app/ViewPoint.h"
#include "app/Zoom.h"
#include "platform/PlatformTest.h"
#include "support/HeadlessShell.h"

namespace {

// Window pixel of a model point as the generators draw it: projected with TM
// from the tree base TreeP = minus the zoom trail's sum.
POINT windowOf(point4 model)
{
    point4 base = {0, 0, 0, 1};
    for (int i = 0; i <= ZoomFactor; ++i) {
        base.x -= ZoomTrail[i].x;
        base.y -= ZoomTrail[i].y;
        base.z -= ZoomTrail[i].z;
    }
    point4 q;
    Pproduct(point4{model.x + base.x, model.y + base.y, model.z + base.z, 1}, &q, TM);
    return POINT{transX(q.x), transY(q.y)};
}

struct ZoomFixture : ::testing::Test {
    void SetUp() override
    {
        setUpViewShell();
        initViewPoint();
        initZoom();
        initTranslate();
        Azimuth = 35;
        Elevation = 20;
        stepElevation(0, 0);   // anchor for elevation 20
        ActiveAnchorOffset = AnchorOffset;
        getVPmatrix(Azimuth, Elevation);
        getVPmatrixR(Azimuth, Elevation);
        ScaleFactor = 40;
        gWalk.steps = 1;
    }
    void TearDown() override { tearDownViewShell(); }

    static void zoomClick(int x, int y, bool ctrl)
    {
        TestSetKeyState(VK_CONTROL, ctrl);
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, x, y);
        TestMouse(ORVAwnd, WM_MOUSEMOVE, x + 30, y - 20);   // moving before the release changes nothing
        TestMouse(ORVAwnd, WM_LBUTTONUP, x + 30, y - 20);
        MSG m;
        PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        DoZoom(POINT{x, y});
        TestSetKeyState(VK_CONTROL, false);
    }
};

TEST_F(ZoomFixture, ClickedPointComesToTheCanvasMiddle)
{
    // A model point on the tree and where the unzoomed picture shows it.
    const point4 P = {0.8, -0.3, 2.6, 1};
    const POINT before = windowOf(P);
    ZoomFactor = 1;
    getZoomTrail(before);
    ScaleFactor *= 2;
    ActiveAnchorOffset = ZoomAnchorOffset;
    const POINT after = windowOf(P);
    // Within the rounding of the clicked pixel, doubled by the zoom.
    EXPECT_NEAR(after.x, 212, 2);
    EXPECT_NEAR(after.y, 200, 2);
}

TEST_F(ZoomFixture, TrailPointLiesInThePictureFacingTheViewer)
{
    ZoomFactor = 1;
    getZoomTrail(POINT{212 + 40, 300});   // 40 px right of the anchor, 300 px row
    point4 q;
    Pproduct(ZoomTrail[1], &q, TM);
    EXPECT_NEAR(q.x, (212 + 40 - 27 - ActiveAnchorOffset.x) / 40.0, 1e-12);
    EXPECT_NEAR(q.y, (375 - 300 - ActiveAnchorOffset.y) / 40.0, 1e-12);
    EXPECT_NEAR(q.z, 0, 1e-12);
}

TEST_F(ZoomFixture, ThreeClicksInThenThreeCtrlClicksBack)
{
    const double S0 = ScaleFactor;
    const LPoint32 A0 = ActiveAnchorOffset;
    zoomClick(150, 120, false);
    zoomClick(250, 250, false);
    zoomClick(100, 300, false);
    EXPECT_EQ(ZoomFactor, 3);
    EXPECT_EQ(ScaleFactor, 8 * S0);
    EXPECT_EQ(ActiveAnchorOffset.x, 185);
    EXPECT_EQ(ActiveAnchorOffset.y, 175);
    EXPECT_EQ(ignoreTranslate, 0);
    const point4 t2 = ZoomTrail[2];
    zoomClick(200, 200, true);
    EXPECT_EQ(ZoomFactor, 2);
    EXPECT_EQ(ScaleFactor, 4 * S0);
    EXPECT_EQ(ZoomTrail[2].x, t2.x);   // back through the same centres
    zoomClick(200, 200, true);
    zoomClick(200, 200, true);
    EXPECT_EQ(ZoomFactor, 0);
    EXPECT_EQ(ScaleFactor, S0);
    EXPECT_EQ(ActiveAnchorOffset.x, A0.x);
    EXPECT_EQ(ActiveAnchorOffset.y, A0.y);
    EXPECT_EQ(ignoreTranslate, 1);
    EXPECT_EQ(gWalk.walks, 6);   // every click redraws
    zoomClick(200, 200, true);   // at step 0: no change, still a redraw
    EXPECT_EQ(ZoomFactor, 0);
    EXPECT_EQ(gWalk.walks, 7);
}

// Whether Ctrl is held is what the click's own events say, whatever the
// program saw of the key: Ctrl pressed while another program had the
// keyboard and held into the window zooms out; pressed here and released
// there, the click zooms in. The click comes through the backend.
TEST_F(ZoomFixture, CtrlIsWhatTheClicksEventsSay)
{
    struct Row {
        const char* what;
        bool pressedHere;   // the program saw Ctrl's press
        const char* held;   // the modifiers the click's events carry
        int factor;         // afterwards, from 2
    };
    const Row rows[] = {{"held into the window", false, "Ctrl", 1}, {"released elsewhere", true, "", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ZoomFactor = 2;
        keyboardAwayAndBack(row.pressedHere);
        MSG m;
        ASSERT_TRUE(TestBackendMouse(ORVAwnd, WM_LBUTTONDOWN, 200, 200, row.held));
        ASSERT_TRUE(TestBackendMouse(ORVAwnd, WM_LBUTTONUP, 200, 200, row.held));
        ASSERT_TRUE(PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
        DoZoom(POINT{200, 200});
        EXPECT_EQ(ZoomFactor, row.factor);
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_PAINT) {   // painting comes last
        }
    }
}

TEST_F(ZoomFixture, ZoomStopsAtSixSteps)
{
    const double S0 = ScaleFactor;
    for (int i = 0; i < 7; ++i)
        zoomClick(200, 200, false);
    EXPECT_EQ(ZoomFactor, 6);
    EXPECT_EQ(ScaleFactor, 64 * S0);
}

TEST_F(ZoomFixture, ClickOutsideTheCanvasDoesNothing)
{
    DoZoom(POINT{10, 200});
    EXPECT_EQ(ZoomFactor, 0);
    EXPECT_EQ(gWalk.walks, 0);
}

TEST(AutoScaleChoice, ToolsSuspendAndRestoreTheUsersChoice)
{
    resetProgramState();
    AutoScale = oldAutoScale = 1;
    ActiveLevel4 = 0;   // zoom tool chosen
    UpdateZoom();
    EXPECT_EQ(AutoScale, 0);
    ActiveLevel4 = -1;  // left without zooming
    UpdateZoom();
    EXPECT_EQ(AutoScale, 1);

    ActiveLevel4 = 0;
    UpdateZoom();
    ZoomFactor = 2;
    ActiveLevel4 = 1;   // translate while zoomed keeps the zoomed scale
    UpdateZoom();
    UpdateTranslate();
    EXPECT_EQ(AutoScale, 0);
    EXPECT_EQ(TranslateActive, 1);
    EXPECT_EQ(ZoomActive, 0);
}

TEST(AutoScaleChoice, MenuWhileZoomedFlipsOnlyTheChoice)
{
    resetProgramState();
    AutoScale = 0;
    oldAutoScale = 1;
    ZoomFactor = 3;
    doAutoScale();
    EXPECT_EQ(oldAutoScale, 0);
    EXPECT_EQ(AutoScale, 0);
    doAutoScale();
    EXPECT_EQ(oldAutoScale, 1);
    EXPECT_EQ(AutoScale, 0);   // still suspended by the zoom
    // Back at step 0 with no zoom tool the choice applies at once.
    ZoomFactor = 0;
    doAutoScale();
    EXPECT_EQ(oldAutoScale, 0);
    EXPECT_EQ(AutoScale, 0);
    doAutoScale();
    EXPECT_EQ(AutoScale, 1);
}

TEST(CanvasTrack, FollowsInsideStopsAtTheEdgeOutside)
{
    PaintZoneIn2 = RECT{28, 28, 396, 375};
    struct Step { int mx, my; int tx, ty, legal; TrackPlace place; };
    const Step steps[] = {
        {100, 100, 100, 100, 1, TrackPlace::Inside},
        {10, 120, 28, 100, 0, TrackPlace::Outside},     // left of the canvas: x stops at the edge
        {10, 500, 28, 100, 0, TrackPlace::Outside},     // the first rule that applies wins
        {396, 200, 28, 100, 0, TrackPlace::Outside},    // exactly on the right edge: nothing changes
        {60, 130, 60, 130, 1, TrackPlace::Returned},
        {200, 375, 60, 130, 1, TrackPlace::Outside},    // on the bottom edge keeps the legal flag
        {200, 400, 60, 375, 0, TrackPlace::Outside},
    };
    CanvasTrack t;
    for (const Step& s : steps) {
        EXPECT_EQ(trackCanvasPoint(&t, s.mx, s.my), s.place) << s.mx << "," << s.my;
        EXPECT_EQ(t.tx, s.tx) << s.mx << "," << s.my;
        EXPECT_EQ(t.ty, s.ty) << s.mx << "," << s.my;
        EXPECT_EQ(t.legal, s.legal) << s.mx << "," << s.my;
    }
}

struct DragFixture : ZoomFixture {
    void SetUp() override
    {
        ZoomFixture::SetUp();
        Azimuth = 0;
        Elevation = 0;
        stepElevation(0, 0);
    }
    // Posts a drag from `from` through `points` to a release at the last one.
    static void drag(POINT from, std::initializer_list<POINT> points)
    {
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, from.x, from.y);
        POINT last = from;
        for (POINT p : points) {
            TestMouse(ORVAwnd, WM_MOUSEMOVE, p.x, p.y);
            // Keeps the next move from merging into this one in the queue;
            // the tools only take mouse messages.
            PostMessage(ORVAwnd, WM_USER, 0, 0);
            last = p;
        }
        TestMouse(ORVAwnd, WM_LBUTTONUP, last.x, last.y);
        MSG m;
        PeekMessage(&m, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
};

TEST_F(DragFixture, FirstHorizontalMoveLocksTheAzimuth)
{
    drag({200, 200}, {{210, 201}, {220, 240}, {230, 260}});
    DoViewPoint(POINT{200, 200});
    EXPECT_EQ(Azimuth, 30);
    EXPECT_EQ(Elevation, 0);
    EXPECT_EQ(gWalk.walks, 1);   // drawn once, at the release
}

TEST_F(DragFixture, DiagonalFirstMoveLocksTheElevation)
{
    drag({200, 200}, {{205, 205}, {260, 215}});
    DoViewPoint(POINT{200, 200});
    EXPECT_EQ(Azimuth, 0);
    EXPECT_EQ(Elevation, 15);
}

TEST_F(DragFixture, DownHundredPixelsClampsAndRaisesTheBase)
{
    drag({200, 150}, {{200, 200}, {200, 250}});
    DoViewPoint(POINT{200, 150});
    EXPECT_EQ(Elevation, 90);
    EXPECT_EQ(AnchorOffset.y, 175);
    EXPECT_EQ(ActiveAnchorOffset.y, 175);
}

TEST_F(DragFixture, CtrlMovesBothAngles)
{
    TestSetKeyState(VK_CONTROL, true);
    drag({200, 200}, {{210, 195}});
    DoViewPoint(POINT{200, 200});
    TestSetKeyState(VK_CONTROL, false);
    EXPECT_EQ(Azimuth, 10);
    EXPECT_EQ(Elevation, -5);
}

TEST_F(DragFixture, LeavingTheCanvasStopsAtTheEdge)
{
    // Azimuth locked; the move out still applies in full, then nothing until
    // the mouse comes back, measured from the edge.
    drag({100, 200}, {{90, 201}, {10, 200}, {5, 200}, {40, 200}});
    DoViewPoint(POINT{100, 200});
    EXPECT_EQ(Azimuth, A0360(-10 - 80 + 12));
}

TEST_F(DragFixture, ProxyBoxGoesToTheWindowOnlyInThePenOfTheBackground)
{
    const RECT canvas = {28, 28, 396, 375};
    FillRect(hORVAmemDC, &canvas, ORVAbrush[0]);
    FillRect(hORVADC, &canvas, ORVAbrush[0]);
    Azimuth = 30;
    Elevation = 20;
    UpdateView();
    // The nearest corner (4: top, left, front) sits on the canvas at the
    // unzoomed anchor plus its projection.
    const int x = transXc(VPcubePrj[4].x) + 28, y = transYc(VPcubePrj[4].y) + 28;
    EXPECT_EQ(GetDCSurface(hORVADC)->row(y)[x], RGB(0, 0, 0));
    int black = 0;
    for (int yy = 28; yy < 375; ++yy)
        for (int xx = 28; xx < 396; ++xx)
            black += GetDCSurface(hORVAmemDC)->row(yy)[xx] == RGB(0, 0, 0);
    EXPECT_EQ(black, 0);   // the last picture stays clean

    TBackground = 2;
    FillRect(hORVAmemDC, &canvas, ORVAbrush[255]);
    UpdateView();
    EXPECT_EQ(GetDCSurface(hORVADC)->row(y)[x], RGB(255, 255, 255));
}

TEST_F(DragFixture, ClickWithoutMovingRedrawsFromTheSameViewPoint)
{
    drag({200, 200}, {});
    DoViewPoint(POINT{200, 200});
    EXPECT_EQ(Azimuth, 0);
    EXPECT_EQ(gWalk.walks, 1);
}

TEST_F(DragFixture, ContinuousUpdateRedrawsEveryStepWithTheButtonHeld)
{
    ContUpdate = 1;
    drag({200, 200}, {});
    DoViewPoint(POINT{200, 200});
    EXPECT_EQ(gWalk.walks, 0);   // a click alone only presses and releases Draw
    EXPECT_EQ(gButtonShown, (std::vector<std::string>{"DrawN", "DrawP"}));

    gButtonShown.clear();
    drag({200, 200}, {{205, 200}, {215, 201}, {220, 230}});
    DoViewPoint(POINT{200, 200});
    EXPECT_EQ(Azimuth, 20);
    EXPECT_EQ(gWalk.walks, 3);
    EXPECT_EQ(InContUpdate, 0);
    EXPECT_EQ(gButtonShown, (std::vector<std::string>{"DrawN", "DrawP"}));
}

struct TranslateFixture : ZoomFixture {
    void SetUp() override
    {
        ZoomFixture::SetUp();
        ZoomFactor = 1;
        ignoreTranslate = 0;
        ActiveAnchorOffset = ZoomAnchorOffset;
    }
};

TEST_F(TranslateFixture, DragMovesTheAnchorWithTheMouse)
{
    DragFixture::drag({200, 200}, {{220, 195}, {240, 190}});
    DoTranslate(POINT{200, 200});
    EXPECT_EQ(ActiveAnchorOffset.x, 185 + 40);
    EXPECT_EQ(ActiveAnchorOffset.y, 175 + 10);
    EXPECT_EQ(gWalk.walks, 1);
}

TEST_F(TranslateFixture, OutOfTheCanvasTheDisplacementStopsAtTheEdge)
{
    DragFixture::drag({380, 200}, {{390, 200}, {450, 200}, {500, 200}, {390, 200}});
    DoTranslate(POINT{380, 200});
    // 380 -> 390 (+10), -> edge 396 (+6), nothing, back to 390 (-6).
    EXPECT_EQ(ActiveAnchorOffset.x, 185 + 10);
}

TEST_F(TranslateFixture, IgnoredWhileNotZoomed)
{
    ignoreTranslate = 1;
    DoTranslate(POINT{200, 200});
    EXPECT_EQ(ActiveAnchorOffset.x, 185);
    EXPECT_EQ(gWalk.walks, 0);
}

}  // namespace
