// The palm in the program: the kind switch draws the default palm in the
// line mode on the canvas, the saw cuts it through the trunk and a Ctrl+click
// puts the cut back, the picture coming back pixel for pixel.
#include <gtest/gtest.h>

#include <vector>

#include "machinery/SawState.h"
#include "base/InterfaceState.h"
#include "app/DefaultSets.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Redraw.h"
#include "app/Panel.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "machinery/Palette.h"
#include "base/InterfaceState.h"
#include "machinery/SawState.h"
#include "platform/PlatformTest.h"
#include "platform/Surface.h"
#include "support/ProgramWindow.h"

void getDialog(int16_t) {}

namespace {

LRESULT testWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class PalmInProgram : public ::testing::Test {
protected:
    void SetUp() override { programwindow::openProgram("OrvaPalmTest", testWndProc); }
    void TearDown() override { programwindow::closeProgram(); }

    // The canvas of the window's offscreen (what repaints show).
    std::vector<uint32_t> canvas() const
    {
        const Surface* s = GetDCSurface(hORVAmemDC);
        std::vector<uint32_t> px;
        for (int y = PaintZoneIn2.top; y < PaintZoneIn2.bottom; ++y)
            for (int x = PaintZoneIn2.left; x < PaintZoneIn2.right; ++x)
                px.push_back(s->row(y)[x]);
        return px;
    }
    static int modelPixels(const std::vector<uint32_t>& px)
    {
        int n = 0;
        for (uint32_t v : px)
            n += v != px.front();
        return n;
    }
    // The lowest canvas row holding model pixels, and one of its columns.
    POINT trunkFoot() const
    {
        const Surface* s = GetDCSurface(hORVAmemDC);
        const uint32_t bg = s->row(PaintZoneIn2.top)[PaintZoneIn2.left];
        for (int y = PaintZoneIn2.bottom - 1; y >= PaintZoneIn2.top; --y)
            for (int x = PaintZoneIn2.left; x < PaintZoneIn2.right; ++x)
                if (s->row(y)[x] != bg)
                    return POINT{x, y};
        return POINT{-1, -1};
    }
};

}  // namespace

TEST_F(PalmInProgram, KindSwitchDrawsThePalmAndTheSawCutsAndRestores)
{
    doPalms();
    ASSERT_EQ(TreeType, 3);
    ASSERT_EQ(ActiveLevel3, 1);
    const std::vector<uint32_t> whole = canvas();
    ASSERT_GT(modelPixels(whole), 100);

    // Saw through the trunk a little above its foot.
    ActiveLevel4 = 2;
    UpdateSaw();
    const POINT foot = trunkFoot();
    ASSERT_GE(foot.x, 0);
    programwindow::sawStroke(POINT{foot.x - 15, foot.y - 5}, POINT{foot.x + 15, foot.y - 5});
    ASSERT_EQ(SAWn, 1);
    EXPECT_EQ(SAWbrsP[1].TRn, 1);
    EXPECT_EQ(SAWbrsP[1].CSn, 0);
    const std::vector<uint32_t> sawn = canvas();
    EXPECT_LT(modelPixels(sawn), 20);   // a stump of a few pixels

    // Ctrl+click takes the last cut back: the whole palm again.
    TestSetKeyState(VK_CONTROL, true);
    DoSaw(POINT{200, 200});
    TestSetKeyState(VK_CONTROL, false);
    EXPECT_EQ(SAWn, 0);
    EXPECT_EQ(canvas(), whole);
}

// The render display mode button draws the palm filled, palmate and pinnate,
// level and from 45 degrees up.
TEST_F(PalmInProgram, RenderModeDrawsThePalmThroughTheKindSwitch)
{
    doPalms();
    ASSERT_EQ(TreeType, 3);
    updateG3Button(hORVADC, 3);
    ASSERT_EQ(ActiveLevel3, 3);
    std::vector<std::vector<uint32_t>> pictures;
    for (int16_t type : {0, 1})
        for (int16_t E : {0, 45}) {
            PPP[183].ccv = type;
            Elevation = E;
            getVPmatrix(Azimuth, Elevation);
            getEyeP();
            activateDrawing(1);
            pictures.push_back(canvas());
            EXPECT_GT(modelPixels(pictures.back()), 500) << type << " " << E;
        }
    for (size_t i = 1; i < pictures.size(); ++i)
        EXPECT_NE(pictures[i], pictures[i - 1]) << i;
}

// Every trunk texture through the kind switch in wire frame, render and
// envelope: each draws, a textured trunk differs from the plain one, and the
// saw cuts a textured trunk.
TEST_F(PalmInProgram, TrunkTexturesDrawInEveryPolygonModeAndTheSawCutsThem)
{
    doPalms();
    ASSERT_EQ(TreeType, 3);
    for (int16_t mode : {2, 3, 4}) {
        updateG3Button(hORVADC, mode);
        ASSERT_EQ(ActiveLevel3, mode);
        std::vector<std::vector<uint32_t>> pictures;
        for (int16_t texture : {0, 1, 2}) {
            PPP[56].ccv = texture;
            activateDrawing(1);
            pictures.push_back(canvas());
            EXPECT_GT(modelPixels(pictures.back()), 100) << mode << " " << texture;
        }
        EXPECT_NE(pictures[1], pictures[0]) << mode;
        EXPECT_NE(pictures[2], pictures[0]) << mode;
    }
    for (int16_t texture : {1, 2}) {
        updateG3Button(hORVADC, 2);
        PPP[56].ccv = texture;
        activateDrawing(1);
        ActiveLevel4 = 2;
        UpdateSaw();
        const POINT foot = trunkFoot();
        ASSERT_GE(foot.x, 0);
        programwindow::sawStroke(POINT{foot.x - 15, foot.y - 5}, POINT{foot.x + 15, foot.y - 5});
        ASSERT_EQ(SAWn, 1) << texture;
        EXPECT_EQ(SAWbrsP[1].TRn, 1) << texture;
        EXPECT_EQ(SAWbrsP[1].CSn, 0) << texture;
        TestSetKeyState(VK_CONTROL, true);
        DoSaw(POINT{200, 200});
        TestSetKeyState(VK_CONTROL, false);
        ASSERT_EQ(SAWn, 0);
        ActiveLevel4 = 0;
        UpdateSaw();
    }
}
