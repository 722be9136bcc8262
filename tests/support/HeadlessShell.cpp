/*
 * Fills the program's global window and DC handles for a test, each offscreen made from the
 * window's DC, and plays a loss and return of focus on that same platform.
 */
#include "support/HeadlessShell.h"

#include "app/ProgramState.h"
#include "base/MainWindowState.h"
#include "platform/PlatformTest.h"

void openHeadlessMainWindow(const char* className, WNDPROC proc)
{
    TestResetPlatform();
    TestUseManualClock(true);
    resetProgramState();
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    ORVAwnd = CreateWindow(className, "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473, nullptr,
                           nullptr, nullptr, nullptr);
    ShowWindow(ORVAwnd, SW_SHOW);
    hORVADC = GetDC(ORVAwnd);
    hORVAmemDC = CreateCompatibleDC(hORVADC);
    // A new memory DC has only a 1 x 1 monochrome bitmap; one made from the window's DC gives it
    // size and colour.
    SelectObject(hORVAmemDC, CreateCompatibleBitmap(hORVADC, 629, 433));
    hCANVASmemDC = CreateCompatibleDC(hORVADC);
    SelectObject(hCANVASmemDC, CreateCompatibleBitmap(hORVADC, 368, 347));
}

void keyboardAwayAndBack(bool ctrlPressedHere)
{
    if (ctrlPressedHere) {
        TestKey(VK_CONTROL, true);
        MSG m;
        // Messages are dropped undispatched, so no window procedure sees the press.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_PAINT) {   // painting comes last
        }
    }
    // No release of Ctrl is sent before focus goes.
    TestSetAppActive(false);
    TestSetAppActive(true);
}
