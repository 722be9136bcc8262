// A desktop of two monitors (tests/data/two-screens.json on Qt's offscreen
// platform): the primary, 1024 x 768, stands to the right of a lower one,
// 1024 x 600, their top edges level. Screen pixels count from the primary's
// top-left, so the other monitor lies at negative places. A window lies on
// the screens where every pixel of it is on one monitor or the other,
// wherever the primary is; the box round both monitors has a gap below the
// lower one that is no screen.
#include <gtest/gtest.h>

#include "platform/PlatformTest.h"

namespace {

LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

class TwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestResetPlatform();
        WNDCLASS wc;
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = "TestTop";
        RegisterClass(&wc);
        top = CreateWindow("TestTop", "Test", WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 631, 473,
                           nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(top, nullptr);
        ShowWindow(top, SW_SHOW);
        // The primary's size, not the box round both: the program centres
        // its window on the primary with these.
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "run with the two-screen file (see the CMake file)";
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768) << "run with the two-screen file (see the CMake file)";
    }
    void TearDown() override { TestResetPlatform(); }
    HWND top = nullptr;
};

TEST_F(TwoScreens, AWindowLiesOnTheScreensWhereEveryPixelIsOnAMonitor)
{
    // The window's outer rectangle is 631 x 473 from its place.
    const struct {
        const char* where;
        int x, y;
        bool on;
    } rows[] = {
        {"on the primary", 100, 100, true},
        {"filling the primary to its right and bottom edges", 393, 295, true},
        {"on the monitor left of the primary", -900, 50, true},
        {"across both monitors where they meet", -300, 50, true},
        {"filling the left monitor to its left and bottom edges", -1024, 127, true},
        {"a pixel below the left monitor", -900, 128, false},
        {"across both, below the left monitor's bottom", -300, 200, false},
        {"past the primary's right edge", 500, 100, false},
        {"past the left monitor's left edge", -1100, 50, false},
        {"above both", 100, -10, false},
        {"below the primary", 100, 400, false},
    };
    for (const auto& r : rows) {
        MoveWindow(top, r.x, r.y, 631, 473, TRUE);
        RECT w;
        ASSERT_TRUE(GetWindowRect(top, &w));
        ASSERT_EQ(w.left, r.x) << r.where;
        EXPECT_EQ(IsWindowOnScreens(top), r.on ? TRUE : FALSE) << r.where;
    }
}

}  // namespace
