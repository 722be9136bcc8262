// The whole program as the editor tests drive it: the main window with its
// menu, the editor window classes, all three kinds' tables, palette, texts,
// font, zones and panels, with each kind's drawing replaced by a counter.
// Header only: the editor test targets include it beside their own fixtures.
#pragma once
#include <vector>

#include "app/DefaultSets.h"
#include "app/DialogRouting.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelState.h"
#include "app/ProgramState.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "dialogs/EditorWindow.h"
#include "editors/EditorDispatch.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"

namespace editorprogram {

using programwindow::registerClass;

// Resets the platform and the program, then builds the main window (class
// mainClass) and everything the panel and the editors read; every kind's
// drawing calls draw instead of walking a tree.
inline void setUp(const char* mainClass, void (*draw)())
{
    TestResetPlatform();
    TestUseManualClock(true);
    resetProgramState();
    resetPanelLayout();
    resetWindowZones();
    resetEditorWindow();
    resetEditorDispatch();
    registerClass(mainClass, WndProc);
    registerClass(szDlgName, DlgProc);
    registerClass(szDlgName2, DlgProc2);
    ORVAwnd = CreateWindow(mainClass, "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473, nullptr,
                           nullptr, nullptr, nullptr);
    ORVAmenu = LoadMenu(nullptr, "Orva");
    SetMenu(ORVAwnd, ORVAmenu);
    ShowWindow(ORVAwnd, SW_SHOW);
    for (int k = 1; k <= 3; ++k)
        for (int m = 1; m <= 4; ++m)
            KindRows[k].draw[m] = draw;
    programwindow::loadTablesPaletteTextsFont();
    programwindow::initZonesAndPanels();
}

// Closes an editor left open and resets the kind rows and the platform.
inline void tearDown()
{
    if (DLGwnd != nullptr && IsWindow(DLGwnd))
        closeDialog();
    resetKindRows();
    TestResetPlatform();
}

inline void pump()
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        dispatchORVAmessage(&m);
}

// A press at `at`, moves along `path` and the release at its end, in
// main-window pixels (landing in whichever window is there), then the queue.
inline void click(POINT at, const std::vector<POINT>& path = {})
{
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, at.x, at.y);
    for (POINT p : path)
        TestMouse(ORVAwnd, WM_MOUSEMOVE, p.x, p.y);
    const POINT up = path.empty() ? at : path.back();
    TestMouse(ORVAwnd, WM_LBUTTONUP, up.x, up.y);
    pump();
}

}  // namespace editorprogram
