// Pieces of the program's start-up that the tests of whole-window behaviour
// share: registering a window class, loading the tables, palette, texts and
// font onto the main window, and building the zones and panels; the whole
// program in a shown window, a saw stroke on its canvas, and the program's
// loop until an event of a real window system.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "app/DefaultSets.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"

namespace programwindow {

inline void registerClass(const char* name, WNDPROC proc)
{
    UnregisterClass(name, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// All three kinds' tables and the palette, the main window's DC with the
// palette realised, the interface texts and the 12-pixel font.
inline void loadTablesPaletteTextsFont()
{
    initBTree();
    initCTree();
    initPTree();
    initColor();
    hORVADC = GetDC(ORVAwnd);
    SelectPalette(hORVADC, hPalette, FALSE);
    RealizePalette(hORVADC);
    for (const InterfaceTextR& t : InterfaceTexts)
        LoadString(nullptr, UINT(t.id), t.buf, t.size);
    ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
}

// The window zones, view point, zoom, height-and-spread boxes and the three
// kinds' panels.
inline void initZonesAndPanels()
{
    initWindowZones();
    initViewPoint();
    initZoom();
    initHeightSpread();
    initBInterface();
    initCInterface();
    initPInterface();
}

// The program in a shown main window of the class `name` (registered with
// `proc`), on a manual clock, with the broadleaf panel up.
inline void openProgram(const char* name, WNDPROC proc)
{
    TestResetPlatform();
    TestUseManualClock(true);
    resetAppGlobals1();
    resetAppGlobals2();
    resetMainWindow();
    resetOffscreens();
    resetPanelLayout();
    resetWindowZones();
    registerClass(name, proc);
    ORVAwnd = CreateWindow(name, "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473, nullptr, nullptr,
                           nullptr, nullptr);
    ShowWindow(ORVAwnd, SW_SHOW);
    TestSetAppActive(true);
    initMemory();
    loadTablesPaletteTextsFont();
    initZonesAndPanels();
    LoadBInterface(1);
}

// Frees what openProgram made.
inline void closeProgram()
{
    HeapDestroy(ORVAheap);
    ORVAheap = nullptr;
    resetKindRows();
    TestResetPlatform();
}

// A saw stroke from `from` to `to` as the window delivers it to the saw tool.
inline void sawStroke(POINT from, POINT to)
{
    MSG m;
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, from.x, from.y);
    while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    TestMouse(ORVAwnd, WM_MOUSEMOVE, to.x, to.y);
    TestMouse(ORVAwnd, WM_LBUTTONUP, to.x, to.y);
    DoSaw(from);
    while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

// How long a wait for a real window system may take before the test gives
// up on the event: a minute on the clock, however long each round of the
// program's loop takes. The event comes within a second or so here, so a
// machine many times slower still passes, and one the window system never
// brings fails the test with a message, well before the suite's time limit.
constexpr std::chrono::seconds kWait{60};

// The program's own loop until done() holds with the queue empty; false when
// it did not within kWait.
inline bool runProgramUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    do {
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            dispatchORVAmessage(&m);
        else if (done())
            return true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));   // the window system's turn
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace programwindow
