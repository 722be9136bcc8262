// The saving-error prompt in a headless main window: its three or four
// lines, its place and size, the OK button's press and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "machinery/Palette.h"
#include "machinery/PaletteState.h"
#include "platform/PlatformTest.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

namespace {

LRESULT mainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestResetPlatform();
        resetProgramState();
        for (const InterfaceTextR& t : InterfaceTexts)
            LoadString(nullptr, UINT(t.id), t.buf, t.size);
        initColor();
        PaintZoneIn2 = RECT{28, 28, 396, 375};
        WNDCLASS wc;
        wc.lpfnWndProc = mainProc;
        wc.lpszClassName = "OrvaPromptTest";
        RegisterClass(&wc);
        ORVAwnd = CreateWindow("OrvaPromptTest", "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473,
                               nullptr, nullptr, nullptr, nullptr);
        ShowWindow(ORVAwnd, SW_SHOW);
        ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
    }
    void TearDown() override
    {
        if (SaveMsgActive)
            closePrompt();
    }
};

// Dark pixels (text) inside a rectangle of a window's surface.
int darkPixels(HWND w, RECT r)
{
    Surface s;
    if (!TestReadWindow(w, &s))
        return -1;
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = s.row(y)[x];
            if (((p >> 16) & 255) < 100 && ((p >> 8) & 255) < 100 && (p & 255) < 100)
                ++n;
        }
    return n;
}

// The colour a palette index shows as, in the surfaces' 0x00RRGGBB form.
uint32_t rgbOf(int index)
{
    const PaletteEntryR& e = pORVApalette[index];
    return uint32_t(e.r) << 16 | uint32_t(e.g) << 8 | e.b;
}

// The OK button's face where no bevel line or text lies, in the window.
uint32_t okFace()
{
    Surface s;
    if (!TestReadWindow(DLGwnd2, &s))
        return 0xFFFFFFFFu;
    const RECT ok = promptOkRect();
    return s.row(ok.top + 5)[ok.left + 5] & 0xFFFFFFu;
}

} // namespace

TEST(SavingErrorLines, ThreeLinesOrFourForADiskFull)
{
    const std::vector<std::string> access = savingErrorLines(5);
    ASSERT_EQ(access.size(), 3u);
    EXPECT_EQ(access[0], "Saving Error!");
    EXPECT_EQ(access[1], "The system has reported error 5!");
    EXPECT_EQ(access[2], "Saving has been aborted!");
    const std::vector<std::string> full = savingErrorLines(112);
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(full[1], "The system has reported error 112!");
    EXPECT_EQ(full[3], "Disk full!");
}

TEST_F(FileCommands, PromptIsCentredOnTheCanvasAndShowsItsLines)
{
    getPrompt(200, 150, 112);
    ASSERT_EQ(SaveMsgActive, 1);
    ASSERT_NE(DLGwnd2, nullptr);
    RECT main, prompt;
    GetWindowRect(ORVAwnd, &main);
    GetWindowRect(DLGwnd2, &prompt);
    POINT at{prompt.left, prompt.top};
    ScreenToClient(ORVAwnd, &at);
    EXPECT_EQ(at.x, 112);
    EXPECT_EQ(at.y, 126);
    EXPECT_EQ(prompt.right - prompt.left, 200);
    EXPECT_EQ(prompt.bottom - prompt.top, 150);
    const RECT ok = promptOkRect();
    EXPECT_EQ(ok.left, 130);
    EXPECT_EQ(ok.top, 120);
    EXPECT_EQ(ok.right - ok.left, 61);
    EXPECT_EQ(ok.bottom - ok.top, 21);
    for (const RECT line : {RECT{21, 40, 179, 52}, RECT{21, 62, 179, 74}, RECT{21, 76, 179, 88},
                            RECT{21, 90, 179, 102}})
        EXPECT_GT(darkPixels(DLGwnd2, line), 0);

    getPrompt(200, 150, 5);   // one prompt at a time: the new one replaces it
    EXPECT_EQ(darkPixels(DLGwnd2, RECT{21, 90, 179, 102}), 0) << "no fourth line";
    EXPECT_GT(darkPixels(DLGwnd2, RECT{21, 76, 179, 88}), 0);
}

TEST_F(FileCommands, OkReleasedInsideClosesThePromptAndClearsTheError)
{
    DXFError = 112;
    getPrompt(200, 150, 112);
    // Released outside the button: the prompt stays.
    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    doPrompt(POINT{150, 130});
    EXPECT_EQ(SaveMsgActive, 1);
    // A click beside the button does nothing.
    doPrompt(POINT{20, 130});
    EXPECT_EQ(SaveMsgActive, 1);
    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(150, 130));
    doPrompt(POINT{150, 130});
    EXPECT_EQ(SaveMsgActive, 0);
    EXPECT_EQ(DXFError, 0u);
    EXPECT_EQ(DLGwnd2, nullptr);
}

TEST_F(FileCommands, ClickInThePromptWindowReachesOk)
{
    getPrompt(200, 150, 2);
    ASSERT_NE(DLGwnd2, nullptr);
    // Press and release on OK through the window system, as a user would.
    POINT at{112 + 150, 126 + 130};
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, at.x, at.y);
    TestMouse(ORVAwnd, WM_LBUTTONUP, at.x, at.y);
    MSG m;
    while (SaveMsgActive && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    EXPECT_EQ(SaveMsgActive, 0);
}

// The sunken panel runs from x 11 to 189; its edge lines stand at x 12
// (pen 5) and x 188 (pen 6). A line too long for its place moves left and
// may take the panel's whole width, but its ink keeps two pixels clear of
// both edge lines: x 13, 14 and 186, 187 stay background.
TEST_F(FileCommands, LongLinesKeepTwoPixelsClearOfThePanelEdges)
{
    struct Case {
        const char* what;
        std::string text;
        int inkFrom;   // the leftmost ink column allowed
    };
    const Case cases[] = {
        {"a line that fits keeps its place", "Saving Error!", 21},
        {"a line a little too wide", savingErrorLines(112)[1], 15},
        {"a line wider than the panel", "The system has reported error 4294967295 while saving!", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPromptLines(200, 150, {"Saving Error!", c.text, "Saving has been aborted!"});
        Surface s;
        ASSERT_TRUE(TestReadWindow(DLGwnd2, &s));
        int inkLeft = 1000, inkRight = -1;
        for (int y = 62; y < 74; ++y)
            for (int x = 11; x < 189; ++x)
                if ((s.row(y)[x] & 0xFFFFFFu) != rgbOf(3) && x != 12 && x != 188) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        ASSERT_GE(inkRight, 0) << "the line drew no ink";
        EXPECT_GE(inkLeft, c.inkFrom) << "the line's ink starts too far left";
        EXPECT_LE(inkRight, 185) << "the line's ink reaches the two pixels beside the right edge line";
        for (int y = 40; y < 102; ++y) {
            for (int x : {13, 14, 186, 187})
                ASSERT_EQ(s.row(y)[x] & 0xFFFFFFu, rgbOf(3)) << "ink beside an edge line at x " << x << ", y " << y;
            ASSERT_EQ(s.row(y)[12] & 0xFFFFFFu, rgbOf(5)) << "the left edge line is broken at y " << y;
            ASSERT_EQ(s.row(y)[188] & 0xFFFFFFu, rgbOf(6)) << "the right edge line is broken at y " << y;
        }
    }
}

// Released, the button's face is 5; pressed, 13. A release outside leaves
// the button as it was last drawn: pressed when the pointer never left it,
// released when it was moved off before the release.
TEST_F(FileCommands, OkButtonFaceFollowsThePress)
{
    getPrompt(200, 150, 5);
    const RECT ok = promptOkRect();
    const POINT on{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2};
    EXPECT_EQ(okFace(), rgbOf(5)) << "the button does not open released";

    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    doPrompt(on);
    ASSERT_EQ(SaveMsgActive, 1);
    EXPECT_EQ(okFace(), rgbOf(13)) << "the button is not drawn pressed while the press stays on it";

    PostMessage(DLGwnd2, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    doPrompt(on);
    ASSERT_EQ(SaveMsgActive, 1);
    EXPECT_EQ(okFace(), rgbOf(5)) << "the button is not drawn released once the pointer left it";
}
