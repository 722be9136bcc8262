// Stand-ins of the shell, palette, saw and DXF dialog names the view code
// links against, and the long test walk that takes the generators' place.
#include "app/ProgramState.h"
#include "ViewStandIns.h"

#include "support/HeadlessShell.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/KindDispatch.h"
#include "base/WalkStart.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadPaint.h"
#include "conifer/Conifer.h"
#include "palm/Palm.h"
#include "base/StopPoll.h"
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
#include "app/KindDispatch.h"



WalkFixture gWalk;
std::vector<std::string> gButtonShown;
int gCanvasWCalls = 0;

HCURSOR getCCurrent() { return cursAEcur; }
void doCursor() {}
void getCanvasW() { ++gCanvasWCalls; }

void setBtnValue(HDC hDC, HDC hMemDC, RECT* BBox, const char* BMname)
{
    gButtonShown.push_back(BMname);
}

// ---- the long walk



static void longWalk()
{
    ++gWalk.walks;
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    resetMax();
    initTreeAnchor();
    gWalk.stepsDone = 0;
    for (int i = 0; i < gWalk.steps; ++i) {
        TestAdvanceClock(gWalk.msPerStep);
        if (gWalk.atStep)
            gWalk.atStep(i);
        // A complete step grows the tree: 1 m per step, spread 0.5 m.
        maxXYZ.z = i + 1;
        maxXYZ.x = 0.5;
        const int64_t before = oldCheckMouseTime;
        StopDrawing();
        if (oldCheckMouseTime != before)
            ++gWalk.polls;
        if (JumpToEventLoop == 1)
            return;
        ++gWalk.stepsDone;
    }
}


// ---- the shell around the view code

static LRESULT testWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefWindowProc(w, msg, wp, lp);
}

// Every drawing and saw-search entry of every kind runs the test walk.
void installTestWalk()
{
    for (int k = 1; k <= 3; ++k)
        for (int m = 1; m <= 4; ++m)
            KindRows[k].draw[m] = KindRows[k].sawSearch[m] = longWalk;
}

void setUpViewShell()
{
    installTestWalk();
    openHeadlessMainWindow("OrvaViewTest", testWndProc);
    // A small test palette: index i as grey i, with white 0, black 255 and
    // the interface red 12 and yellow 13 the blink and the boxes use.
    static LOGPALETTE lp;
    lp.palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        uint32_t rgb = RGB(i, i, i);
        if (i == 12) rgb = RGB(255, 0, 0);
        if (i == 13) rgb = RGB(255, 255, 0);
        if (i == 0) rgb = RGB(255, 255, 255);
        if (i == 255) rgb = RGB(0, 0, 0);
        lp.palPalEntry[i] = PALETTEENTRY{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 0};
        ORVAbrush[i] = CreateSolidBrush(rgb);
        ORVApens[i] = CreatePen(PS_SOLID, 1, rgb);
    }
    HPALETTE pal = CreatePalette(&lp);
    for (HDC dc : {hORVADC, hORVAmemDC, hCANVASmemDC}) {
        SelectPalette(dc, pal, FALSE);
        RealizePalette(dc);
    }
    PaintZoneIn2 = RECT{28, 28, 396, 375};
    initDrawClipRegion();
    static const char* const cursorNames[] = {"ORVAcrs", "cursAE", "cursAR", "cursAL", "cursED", "cursEU"};
    HCURSOR* cursors[] = {&ORVAcrs, &cursAE, &cursAR, &cursAL, &cursED, &cursEU};
    for (int i = 0; i < 6; ++i)
        *cursors[i] = LoadCursor(nullptr, cursorNames[i]);
    CZoom[0] = LoadCursor(nullptr, "CZoom");
    CTranslate = LoadCursor(nullptr, "CTranslate");
    CTranslateA = LoadCursor(nullptr, "CTranslateA");
    cursAEcur = cursAE;
    AutoScale = oldAutoScale = 1;
    ContUpdate = 0;
    TBackground = 1;
    ActiveLevel3 = 1;
    ActiveLevel4 = -1;
    CalculateSAW = 0;
    SawActive = 0;
    OnCanvas = 1;
    gWalk = WalkFixture{};
    gButtonShown.clear();
    gCanvasWCalls = 0;
}

void tearDownViewShell()
{
    resetKindRows();
    TestResetPlatform();
}

