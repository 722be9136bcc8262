// A main window with the program's palette, font, menu, parameter tables
// and panel button records, and an editor window slot, for the tests of the
// dialog toolkit and the editors. Input is synthetic: a press through the
// window system (so the press captures the mouse) and the following moves
// and release queued for the window as a tracker will take them.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "base/MainWindowState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/PanelButtons.h"
#include "app/PanelState.h"
#include "app/ProgramState.h"
#include "base/InterfaceState.h"
#include "app/DefaultSets.h"
#include "dialogs/EditorWindow.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"

namespace dialogtest {

inline LRESULT mainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

// Paints the editor slot from its offscreen, as the toolkit's procedure does.
inline LRESULT slotProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m != WM_PAINT)
        return DefWindowProc(w, m, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    HDC mem = w == DLGwnd2 ? hDLGmemDC2 : hDLGmemDC;
    if (mem != nullptr)
        BitBlt(dc, 0, 0, 1000, 1000, mem, 0, 0, SRCCOPY);
    EndPaint(w, &ps);
    return 0;
}

using programwindow::registerClass;

// What a set-up made that the platform's reset does not free: the palette's
// brushes and pens, the font and the menu.
inline void freeProgramObjects()
{
    deleteORVAbrush(0, 255);
    deleteORVApens(0, 255);
    if (ORVAfont != nullptr)
        DeleteObject(ORVAfont);
    ORVAfont = nullptr;
    if (ORVAmenu != nullptr)
        DestroyMenu(ORVAmenu);
    ORVAmenu = nullptr;
}

class DialogFixture : public ::testing::Test {
protected:
    // dlgProc / dlgProc2: the procedures of the two slots (the toolkit tests
    // use a plain painter; the editor tests the program's own).
    void startUp(WNDPROC dlgProc, WNDPROC dlgProc2)
    {
        TestResetPlatform();
        TestUseManualClock(true);
        resetProgramState();
        resetEditorWindow();
        registerClass("OrvaDialogTestMain", mainProc);
        registerClass(szDlgName, dlgProc);
        registerClass(szDlgName2, dlgProc2);
        ORVAwnd = CreateWindow("OrvaDialogTestMain", "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473,
                               nullptr, nullptr, nullptr, nullptr);
        ORVAmenu = LoadMenu(nullptr, "Orva");
        SetMenu(ORVAwnd, ORVAmenu);
        for (UINT id : {101u, 102u, 103u, 104u, 105u, 201u, 301u, 302u, 303u})
            EnableMenuItem(ORVAmenu, id, MF_BYCOMMAND | MF_ENABLED);
        ShowWindow(ORVAwnd, SW_SHOW);
        programwindow::loadTablesPaletteTextsFont();
        initBControlP();
        initCControlP();
        initPControlP();
    }
    // The window and canvas offscreens a redraw paints through.
    static void makeMainOffscreens()
    {
        const auto make = [](HDC& dc, HBITMAP& bitmap, HBITMAP& old, int w, int h) {
            bitmap = CreateCompatibleBitmap(hORVADC, w, h);
            dc = CreateCompatibleDC(hORVADC);
            SelectPalette(dc, hPalette, FALSE);
            RealizePalette(dc);
            old = SelectObject(dc, bitmap);
            SelectObject(dc, ORVAfont);
        };
        make(hORVAmemDC, ORVAmem, oldORVAmem, 629, 433);
        make(hCANVASmemDC, CANVASmem, oldCANVASmem, 368, 347);
    }
    void TearDown() override
    {
        if (DLGwnd != nullptr && IsWindow(DLGwnd))
            closeDialog();
        DLGwnd = nullptr;
        TestResetPlatform();
    }

    // ---- the editor slot
    void openSlot(int w, int h)
    {
        initDLGglobals(w, h);
        initDialog(0);
        getDLGback(hDLGmemDC, &DLGwndR);
        ShowWindow(DLGwnd, SW_SHOW);
        UpdateWindow(DLGwnd);
    }

    // ---- input in editor window pixels
    static POINT onMain(POINT p) { return POINT{kEditorX + p.x, kEditorY + p.y}; }
    // The press as the window system delivers it, taken off the queue as a
    // window procedure would (the window keeps the mouse until the release).
    void press(POINT p)
    {
        const POINT m = onMain(p);
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, m.x, m.y);
        MSG msg;
        while (PeekMessage(&msg, DLGwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
    }
    // Moves queued one by one (never merged), then the release.
    void moves(std::vector<POINT> pts)
    {
        for (POINT p : pts)
            PostMessage(DLGwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    void release(POINT p)
    {
        const POINT m = onMain(p);
        TestMouse(ORVAwnd, WM_LBUTTONUP, m.x, m.y);
    }
    // A message that arrives `ms` later than now on the test clock.
    void releaseAfter(DWORD ms, POINT p)
    {
        TestAdvanceClock(ms);
        release(p);
        TestAdvanceClock(DWORD(0) - ms);
    }
    void moveAfter(DWORD ms, POINT p)
    {
        TestAdvanceClock(ms);
        PostMessage(DLGwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        TestAdvanceClock(DWORD(0) - ms);
    }
    // Dispatches everything queued (clicks reach the window procedures).
    static void pump()
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    // A click through the window system: press, moves, release, dispatched.
    void click(POINT at, std::vector<POINT> path = {})
    {
        const POINT m = onMain(at);
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, m.x, m.y);
        moves(path);
        release(path.empty() ? at : path.back());
        pump();
    }

    // ---- pixels
    static uint32_t colour(int i) { return ResolveColor(hORVADC, PALETTEINDEX(i)); }
    static uint32_t mem(int x, int y) { return GetDCSurface(hDLGmemDC)->row(y)[x]; }
    static uint32_t shown(int x, int y)
    {
        Surface s;
        TestReadWindow(DLGwnd, &s);
        return s.row(y)[x];
    }
};

}  // namespace dialogtest
