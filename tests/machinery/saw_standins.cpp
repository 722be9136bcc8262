// Stand-ins of the generator entries (a walk over the hand-built tree of
// saw_fixture.h) and of the few shell and DXF dialog names the redraw code
// links against.
#include "app/ProgramState.h"
#include "saw_fixture.h"

#include "support/HeadlessShell.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "app/KindDispatch.h"
#include "base/WalkStart.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadPaint.h"
#include "conifer/Conifer.h"
#include "palm/Palm.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"
#include "app/ViewPoint.h"
#include "machinery/Envelope.h"
#include "machinery/Palette.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "app/SawTool.h"
#include "machinery/Sinks.h"
#include "platform/PlatformTest.h"
#include "app/KindDispatch.h"
#include "machinery/PaletteState.h"

SawWalk gSaw;

HCURSOR getCCurrent() { return ORVAcrs; }
void doCursor() {}
void setBtnValue(HDC, HDC, RECT*, const char*) {}


bool envelopeDrawsNow();

namespace {

point4 projected(const point4& P)
{
    point4 r;
    Pproduct(P, &r, TM);
    return r;
}

// One walk of the element list as the walkers do it: the cut look-up before
// each element, steps ending at a stored cut, the search test in a search,
// else the envelope sink in envelope mode or a pen line.
void elementWalk()
{
    ++gSaw.walks;
    const size_t n = gSaw.elements.size();
    if (CalculateSAW == 1)
        gSaw.searchedSegments.assign(n, 0);
    else
        gSaw.drawnTo.assign(n, -1.0);
    for (size_t i = 0; i < n; ++i) {
        TestAdvanceClock(gSaw.msPerElement);
        if (gSaw.atElement)
            gSaw.atElement(gSaw.walks, int(i));
        StopDrawing();
        if (JumpToEventLoop == 1)
            return;
        const FixElement& e = gSaw.elements[i];
        const int32_t* a = e.addr;
        double Hcut = 100.0;
        if (e.stem) {
            if (ENVpass1 == 1)
                continue;
            if (CalculateSAW != 1 && isCutOffST(a[0], a[1], a[2], a[3], a[4], a[5]) == 1)
                continue;
        } else if (TreeType == 3) {
            Hcut = whereCutOffP(1, a[0], a[1], a[2]);
        } else {
            Hcut = whereCutOff(a[0], a[1], a[2], a[3], a[4], a[5]);
        }
        int isCut = 0;
        double H1 = 0.0;
        for (size_t s = 0; s + 1 < e.pts.size() && isCut == 0; ++s) {
            const point4 P = e.pts[s];
            point4 N = e.pts[s + 1];
            double sg = std::sqrt((N.x - P.x) * (N.x - P.x) + (N.y - P.y) * (N.y - P.y) + (N.z - P.z) * (N.z - P.z));
            if (H1 + sg >= Hcut) {
                const double f = (Hcut - H1) / sg;
                N = point4{P.x + (N.x - P.x) * f, P.y + (N.y - P.y) * f, P.z + (N.z - P.z) * f, 1.0};
                sg = Hcut - H1;
                isCut = 1;
            }
            const point4 Pw = {P.x + TreeP.x, P.y + TreeP.y, P.z + TreeP.z, 1.0};
            const point4 Nw = {N.x + TreeP.x, N.y + TreeP.y, N.z + TreeP.z, 1.0};
            const point4 Pprj = projected(Pw), Nprj = projected(Nw);
            if (CalculateSAW == 1) {
                ++gSaw.searchedSegments[i];
                if (TreeType == 3)
                    doCalculateSawP(1, a[0], a[1], a[2], Pprj, Nprj, &isCut, sg, H1);
                else
                    doCalculateSaw(a[0], a[1], a[2], a[3], a[4], a[5], Pprj, Nprj, &isCut, sg, H1);
            } else {
                if (ModelMode == 4 && !e.stem) {
                    const double z = 0.0;
                    getEnvelope2(1, 3, 1, &Pw, &Nw, &Pprj, &Nprj, 0, 0, 0, 0, &z, &z, &z, 0, 0, 0.01, 0.01, 40, 40);
                } else if (ModelMode != 4 || envelopeDrawsNow()) {
                    PenLine(transX(Pprj.x), transY(Pprj.y), transX(Nprj.x), transY(Nprj.y), 40);
                }
                if (ModelMode != 4 || envelopeDrawsNow())
                    gSaw.drawnTo[i] = H1 + sg;
            }
            H1 += sg;
        }
    }
}

void entry()
{
    ++gSaw.entries;
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    resetMax();
    initTreeAnchor();
    ModelMode = ActiveLevel3;
    if (ActiveLevel3 == 4)
        envelopeDrawing(elementWalk, TreeType == 1 ? resetSAWbrsFB : resetSAWbrsFC, 0);
    else {
        elementWalk();
        TreeType == 1 ? resetSAWbrsFB() : TreeType == 2 ? resetSAWbrsFC() : resetSAWbrsFP();
    }
}

}  // namespace

// In envelope mode the tree is drawn except in the first walk of a build.
bool envelopeDrawsNow() { return EnvelopeOK == 1 || ENVpass1 == 0; }


// ---- the shell around the saw

namespace {

LRESULT testWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(w, msg, wp, lp); }

}  // namespace

POINT pixelOf(double x, double y) { return POINT{transX(x), transY(y)}; }

void queueDrag(POINT a, POINT b)
{
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, a.x, a.y);
    MSG down;
    PeekMessage(&down, ORVAwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    TestMouse(ORVAwnd, WM_MOUSEMOVE, b.x, b.y);
    TestMouse(ORVAwnd, WM_LBUTTONUP, b.x, b.y);
}

// Every drawing and saw-search entry of every kind runs the test walk.
void installTestWalk()
{
    for (int k = 1; k <= 3; ++k)
        for (int m = 1; m <= 4; ++m)
            KindRows[k].draw[m] = KindRows[k].sawSearch[m] = entry;
}

void setUpSawShell()
{
    installTestWalk();
    openHeadlessMainWindow("OrvaSawTest", testWndProc);
    for (int i = 0; i < 256; ++i) {
        const uint32_t rgb = i == 0 ? RGB(255, 255, 255) : RGB(i, i, 255 - i);
        hPalette2[i] = (uint32_t(i) << 16) | (uint32_t(i) << 8) | uint32_t(255 - i);
        ORVAbrush[i] = CreateSolidBrush(rgb);
        ORVApens[i] = CreatePen(PS_SOLID, 1, rgb);
    }
    ORVAcrs = LoadCursor(nullptr, "ORVAcrs");
    PaintZoneIn2 = RECT{28, 28, 396, 375};
    clipDrawR = CreateRectRgn(28, 28, 396, 375);
    // View from the front: model x to the right, model z up, depth = model y.
    Azimuth = 0;
    Elevation = 0;
    getVPmatrix(0, 0);
    ScaleFactor = 10.0;
    ActiveAnchorOffset = LPoint32{185, 5};
    TreeType = 1;
    ActiveLevel3 = 1;
    ActiveLevel4 = 2;
    SawActive = 1;
    TBackground = 1;
    initSaw();
    gSaw = SawWalk{};
}

void tearDownSawShell()
{
    for (int i = 0; i < 256; ++i) {
        DeleteObject(ORVAbrush[i]);
        DeleteObject(ORVApens[i]);
    }
    DeleteObject(clipDrawR);
    resetKindRows();
    TestSetKeyState(VK_CONTROL, false);
    TestResetPlatform();
}

