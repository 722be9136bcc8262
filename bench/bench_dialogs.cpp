// One drag step of a value slider (bar and value redrawn and copied to the
// window, the table written at the release) and one redraw of an editor
// window (the Bough Curving editor, the tallest of its kind, drawn complete
// into its offscreen and shown), headless.
#include <benchmark/benchmark.h>

#include "app/PanelState.h"
#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "app/PanelButtons.h"
#include "app/DefaultSets.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "app/DialogRouting.h"
#include "editors/Editors.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"


namespace {

LRESULT mainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

void startUp()
{
    TestResetPlatform();
    TestUseManualClock(true);
    resetProgramState();
    resetEditorWindow();
    WNDCLASS wc;
    wc.lpfnWndProc = mainProc;
    wc.lpszClassName = "OrvaBenchMain";
    RegisterClass(&wc);
    WNDCLASS dc;
    dc.lpfnWndProc = DlgProc;
    dc.lpszClassName = szDlgName;
    RegisterClass(&dc);
    ORVAwnd = CreateWindow("OrvaBenchMain", "Orva Studio", WS_SYSMENU, 10, 10, 631, 473, nullptr, nullptr,
                           nullptr, nullptr);
    ShowWindow(ORVAwnd, SW_SHOW);
    initBTree();
    initCTree();
    initPTree();
    initBControlP();
    initColor();
    hORVADC = GetDC(ORVAwnd);
    for (const InterfaceTextR& t : InterfaceTexts)
        LoadString(nullptr, UINT(t.id), t.buf, t.size);
    ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
}

void BM_ValueSliderDragStep(benchmark::State& state)
{
    startUp();
    AutoDraw = 0;   // the redraw after a change is not part of what is measured
    getDialog(7);   // Bough Angle: one slider
    ORVA1Pcc1 s{};
    s.Rs = CtlRect{32, 44, 132, 52};
    initSlider2(hDLGmemDC, "bench", &s.Rs, 27, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0, "%", 12,
                255, 0);
    int changed = 0;
    int x = 60;
    for (auto _ : state) {
        const POINT at = {s.cVx, 48};
        x = x == 60 ? 61 : 60;
        PostMessage(DLGwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 48));
        PostMessage(DLGwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, 48));
        handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, at, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12, s.Pi, 1,
                      &changed);
    }
    closeDialog();
}
BENCHMARK(BM_ValueSliderDragStep);

void BM_EditorWindowRedraw(benchmark::State& state)
{
    startUp();
    for (auto _ : state) {
        getDialog(9);
        closeDialog();
    }
}
BENCHMARK(BM_EditorWindowRedraw);

}  // namespace
