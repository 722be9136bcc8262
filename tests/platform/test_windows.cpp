// Windows, the message queue and input routing, headless: filters and order
// of get/peek, WM_PAINT bookkeeping, child z-order on the display, mouse
// capture for drags, accelerators and menu states, keys as the keyboard
// has them, and waits that do not dispatch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

namespace {

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM w;
    LPARAM l;
};
std::vector<Seen> gSeen;

LRESULT recordProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m != WM_SETCURSOR)
        gSeen.push_back({h, m, w, l});
    return DefWindowProc(h, m, w, l);
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestResetPlatform();
        gSeen.clear();
        WNDCLASS wc;
        wc.lpfnWndProc = recordProc;
        wc.lpszClassName = "TestTop";
        RegisterClass(&wc);
        wc.lpszClassName = "TestChild";
        RegisterClass(&wc);
        top = CreateWindow("TestTop", "Test", WS_SYSMENU | WS_MINIMIZEBOX, 10, 20, 631, 473,
                           nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override { TestResetPlatform(); }

    HWND child(int x, int y, int w, int h)
    {
        HWND c = CreateWindow("TestChild", "", WS_CHILD, x, y, w, h, top, nullptr, nullptr, nullptr);
        ShowWindow(c, SW_SHOW);
        return c;
    }
    // Takes every queued message except painting, in order.
    std::vector<MSG> drain(HWND filter = nullptr, UINT lo = 0, UINT hi = 0)
    {
        std::vector<MSG> out;
        MSG m;
        while (PeekMessage(&m, filter, lo, hi, PM_REMOVE)) {
            if (m.message == WM_PAINT) {
                ValidateRect(m.hwnd, nullptr);
                continue;
            }
            out.push_back(m);
        }
        return out;
    }
    HWND top = nullptr;
};

TEST_F(Windows, TopLevelHasTheFixedClientArea)
{
    RECT c, w;
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 629);
    EXPECT_EQ(c.bottom, 433);
    GetWindowRect(top, &w);
    EXPECT_EQ(w.right - w.left, 631);
    EXPECT_EQ(w.bottom - w.top, 473);
    EXPECT_EQ(FindWindow("TestTop", nullptr), top);
    EXPECT_EQ(FindWindow("Nope", nullptr), nullptr);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].msg, UINT(WM_CREATE));
}

TEST_F(Windows, PeekFiltersByWindowAndRangeAndKeepsOrder)
{
    HWND c = child(5, 5, 20, 10);
    PostMessage(top, WM_USER + 1, 1, 0);
    PostMessage(c, WM_LBUTTONDOWN, 2, MAKELPARAM(-3, 4));
    PostMessage(top, WM_MOUSEMOVE, 3, 0);
    PostMessage(c, WM_USER + 2, 4, 0);

    MSG m;
    ASSERT_TRUE(PeekMessage(&m, top, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 3u);
    ASSERT_TRUE(PeekMessage(&m, c, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_EQ(GET_X_LPARAM(m.lParam), -3);   // signed client coordinates
    EXPECT_EQ(GET_Y_LPARAM(m.lParam), 4);
    EXPECT_FALSE(PeekMessage(&m, c, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));

    std::vector<MSG> rest = drain();
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].wParam, 1u);
    EXPECT_EQ(rest[1].wParam, 3u);
    EXPECT_EQ(rest[2].wParam, 4u);

    PostQuitMessage(7);
    ASSERT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(Windows, PaintIsLastAndPendingUntilValidated)
{
    ShowWindow(top, SW_SHOW);
    PostMessage(top, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_USER));
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_PAINT));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_PAINT));   // still invalid
    PAINTSTRUCT ps;
    BeginPaint(top, &ps);
    EXPECT_EQ(ps.rcPaint.right, 629);
    EndPaint(top, &ps);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));

    // A destroyed child uncovers its rectangle of the parent.
    HWND c = child(93, 40, 447, 314);
    drain();
    DestroyWindow(c);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u.left, 93);
    EXPECT_EQ(u.top, 40);
    EXPECT_EQ(u.right, 540);
    EXPECT_EQ(u.bottom, 354);
    EXPECT_FALSE(IsWindow(c));
}

TEST_F(Windows, LaterChildIsOnTopForDisplayAndClicks)
{
    ShowWindow(top, SW_SHOW);
    HWND a = child(2, 1, 4, 3);
    HWND b = child(4, 2, 4, 3);
    auto paint = [](HWND w, uint32_t c) {
        HDC dc = GetDC(w);
        HBRUSH br = CreateSolidBrush(c);
        RECT r;
        GetClientRect(w, &r);
        FillRect(dc, &r, br);
        DeleteObject(br);
        ReleaseDC(w, dc);
    };
    paint(top, 0x000000);
    paint(a, 0xFF0000);
    paint(b, 0x0000FF);
    Surface s;
    ASSERT_TRUE(TestReadDisplay(top, &s));
    EXPECT_EQ(s.row(1)[2], 0xFF0000u);
    EXPECT_EQ(s.row(2)[5], 0x0000FFu);   // overlap: the later child
    EXPECT_EQ(s.row(2)[1], 0x000000u);
    EXPECT_EQ(s.row(4)[7], 0x0000FFu);
    EXPECT_EQ(s.row(4)[8], 0x000000u);

    drain();
    TestMouse(top, WM_LBUTTONDOWN, 5, 2);
    TestMouse(top, WM_LBUTTONUP, 5, 2);
    TestMouse(top, WM_LBUTTONDOWN, 3, 1);
    std::vector<MSG> q = drain(nullptr, WM_MOUSEFIRST, WM_MOUSELAST);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].hwnd, b);
    EXPECT_EQ(GET_X_LPARAM(q[0].lParam), 1);
    EXPECT_EQ(GET_Y_LPARAM(q[0].lParam), 0);
    EXPECT_EQ(q[2].hwnd, a);
    EXPECT_EQ(q[2].wParam, MK_LBUTTON);

    BringWindowToTop(a);
    TestReadDisplay(top, &s);
    EXPECT_EQ(s.row(2)[5], 0xFF0000u);
}

TEST_F(Windows, DragKeepsTheMouseUntilReleaseOutside)
{
    HWND c = child(10, 10, 20, 20);
    drain();
    TestMouse(top, WM_MOUSEMOVE, -5, 3);   // outside, no button: nobody gets it
    EXPECT_TRUE(drain().empty());

    TestMouse(top, WM_LBUTTONDOWN, 12, 15);
    EXPECT_EQ(GetCapture(), c);
    TestMouse(top, WM_MOUSEMOVE, 700, -40);   // beyond the window: still the child
    TestMouse(top, WM_LBUTTONUP, 700, -40);
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<MSG> q = drain(nullptr, WM_MOUSEFIRST, WM_MOUSELAST);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1].hwnd, c);
    EXPECT_EQ(GET_X_LPARAM(q[1].lParam), 690);
    EXPECT_EQ(GET_Y_LPARAM(q[1].lParam), -50);
    EXPECT_EQ(q[2].message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(q[2].hwnd, c);

    // Losing the activation mid-drag delivers the release.
    TestMouse(top, WM_LBUTTONDOWN, 40, 40);
    TestSetAppActive(false);
    q = drain(nullptr, WM_MOUSEFIRST, WM_MOUSELAST);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(q[1].hwnd, top);
    EXPECT_FALSE(IsAppActive());

    // An explicit capture outlives the button.
    drain();
    SetCapture(c);
    TestMouse(top, WM_MOUSEMOVE, 0, 0);
    q = drain();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].hwnd, c);
    ReleaseCapture();
}

TEST_F(Windows, MouseMovesCoalesceAndDisabledWindowsGetNothing)
{
    drain();
    for (int x = 1; x <= 5; x++)
        TestMouse(top, WM_MOUSEMOVE, x, 1);
    std::vector<MSG> q = drain();
    ASSERT_EQ(q.size(), 2u);   // one set-cursor, one move
    EXPECT_EQ(q[0].message, UINT(WM_SETCURSOR));
    EXPECT_EQ(GET_X_LPARAM(q[1].lParam), 5);

    EnableWindow(top, FALSE);
    TestMouse(top, WM_LBUTTONDOWN, 3, 3);
    EXPECT_TRUE(drain().empty());
}

const char* kMenus =
    "MENU Main Alias\n"
    "  POPUP \"&File\"\n"
    "    ITEM \"&Load...\" 101 GRAYED\n"
    "    SEPARATOR\n"
    "    ITEM \"&Quit\" 107\n"
    "  END\n"
    "  POPUP \"&Help\"\n"
    "    ITEM \"About &Orva...\" 501\n"
    "  END\n"
    "END\n";

TEST_F(Windows, AcceleratorsAndMenuCommandsRespectGreyedItems)
{
    HMENU menu = parseMenuText(kMenus, "Alias");
    ASSERT_NE(menu, nullptr);
    SetMenu(top, menu);
    ShowWindow(top, SW_SHOW);
    const ACCEL acc[] = {{FALT, '?', 501}, {FALT, '/', 501}};
    HACCEL table = CreateAcceleratorTable(acc, 2);

    auto press = [&](char ch) {
        drain();
        gSeen.clear();
        TestKey(VK_OEM_2, true, ch, true);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_PAINT) {
                ValidateRect(m.hwnd, nullptr);
                continue;
            }
            if (!TranslateAccelerator(top, table, &m)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
        }
        int commands = 0;
        for (const Seen& s : gSeen)
            commands += s.msg == WM_COMMAND && LOWORD(s.w) == 501;
        TestKey(VK_OEM_2, false);
        drain();
        return commands;
    };
    EXPECT_EQ(press('?'), 1);
    EXPECT_EQ(press('/'), 1);
    EXPECT_EQ(press('x'), 0);

    // Greying the Help menu silences both its item and the accelerator.
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(press('?'), 0);
    EXPECT_FALSE(TestMenuCommand(top, 501));
    EXPECT_EQ(TestMenuText(top), "&File|&Help(grey)");
    EnableMenuItem(menu, 1, MF_BYPOSITION | MF_ENABLED);
    EXPECT_TRUE(TestMenuCommand(top, 501));

    EXPECT_FALSE(TestMenuCommand(top, 101));   // greyed in the resource
    EXPECT_EQ(EnableMenuItem(menu, 101, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(menu, 101, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_TRUE(TestMenuCommand(top, 101));
    std::vector<MSG> q = drain();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].message, UINT(WM_COMMAND));
    EXPECT_EQ(LOWORD(q[0].wParam), 501);
    EXPECT_EQ(LOWORD(q[1].wParam), 101);
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), kMenuFail);
    SetMenu(top, nullptr);
    DestroyMenu(menu);
    DestroyAcceleratorTable(table);
}

// The window system brings a held key's repeats as a release and a press
// each: the window sees key-downs alone, the repeats marked, and the key
// stays down until its real release.
TEST_F(Windows, AHeldKeyRepeatsAsKeyDownsWithoutRelease)
{
    ShowWindow(top, SW_SHOW);
    drain();
    TestKey(VK_ESCAPE, true);
    for (int i = 0; i < 2; ++i) {
        TestKey(VK_ESCAPE, false, 0, false, true);
        EXPECT_NE(GetAsyncKeyState(VK_ESCAPE), 0) << "released between repeats";
        TestKey(VK_ESCAPE, true, 0, false, true);
    }
    TestKey(VK_ESCAPE, false);
    const std::vector<MSG> q = drain(nullptr, WM_KEYDOWN, WM_KEYUP);
    ASSERT_EQ(q.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(q[i].message, UINT(WM_KEYDOWN)) << i;
        EXPECT_EQ((uint32_t(q[i].lParam) >> 30) & 1, i == 0 ? 0u : 1u) << "the repeat bit of key-down " << i;
    }
    EXPECT_EQ(q[3].message, UINT(WM_KEYUP));
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
}

// The keys as the window hears them and as the key state has them, where
// the keyboard went to another window between a press and its release
// (another program, or a Qt dialog of the program's own), where repeats come
// whose press went to another window, and where keys come through the
// backend as the window system gives them. Each row plays its keys to a
// shown window; then what the window heard, the keys held, and the held
// modifiers a click carries.
struct KeyboardRow {
    const char* name;
    void (*play)(HWND top);
    const char* heard;   // the key messages queued, in order
    const char* held;    // the keys held afterwards
};

void PrintTo(const KeyboardRow& r, std::ostream* os) { *os << r.name; }

void backend(HWND top, const char* keys, bool down, bool autoRepeat = false)
{
    ASSERT_TRUE(TestBackendKey(top, keys, down, autoRepeat)) << keys;
}

// A held key's repeat as the window system brings it: a release and a press.
void backendRepeat(HWND top, const char* keys)
{
    backend(top, keys, false, true);
    backend(top, keys, true, true);
}

// Return as an X server sends it, at the server's time `at`, to top's
// window (nullptr: to a window where Qt drops it).
void xkey(HWND top, bool down, unsigned long at)
{
    ASSERT_TRUE(TestXKey(top, "Return", 36, down, at));
}

// Another program takes the keyboard, and gives it back.
void elsewhereAndBack(HWND)
{
    TestSetAppActive(false);
    TestSetAppActive(true);
}

// A Qt dialog of the program's own takes the keyboard until it is cancelled.
void aQtDialogInBetween(HWND)
{
    char file[64] = "";
    OPENFILENAME ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Load";
    TestDriveFileDialog({TestDialogInput{false, "", VK_ESCAPE, ""}});
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(TestDrivenDialogOutcome(), "");
}

const KeyboardRow kKeyboardRows[] = {
    {"CtrlReleasedWhileAnotherProgramHadTheKeyboard",
     [](HWND top) { TestKey(VK_CONTROL, true); elsewhereAndBack(top); }, "down Ctrl", ""},
    {"CtrlReleasedInAQtDialog",
     [](HWND top) { backend(top, "Control", true); aQtDialogInBetween(top); }, "down Ctrl", ""},
    {"ReturnPressedAgainAfterItsReleaseWentElsewhere",
     [](HWND top) {
         TestKey(VK_RETURN, true);
         elsewhereAndBack(top);
         TestKey(VK_RETURN, true);
         TestKey(VK_RETURN, false);
     },
     "down Return, down Return, up Return", ""},
    {"ReturnPressedAgainAfterAQtDialogTookItsRelease",
     [](HWND top) {
         backend(top, "Return", true);
         aQtDialogInBetween(top);
         backend(top, "Return", true);
     },
     "down Return, down Return", "Return"},
    {"ARepeatWhosePressWentElsewhereIsARepeat",
     [](HWND) {
         TestKey(VK_RETURN, false, 0, false, true);
         TestKey(VK_RETURN, true, 0, false, true);
     },
     "down Return (repeat)", "Return"},
    {"ThroughTheBackendARepeatWhosePressWentElsewhereIsDropped",
     [](HWND top) {
         backendRepeat(top, "Return");
         backendRepeat(top, "Return");
         backend(top, "Return", false);
     },
     "up Return", ""},
    {"ThroughTheBackendAHeldKeyRepeatsInItsOwnWindow",
     [](HWND top) {
         backend(top, "Escape", true);
         backendRepeat(top, "Escape");
         backend(top, "Escape", false);
     },
     "down Escape, down Escape (repeat), up Escape", ""},
    // As an X server sends them, each judged by the server's own events
    // (36 is Return's key code on the servers here; any would do), also
    // where Qt drops one (nullptr: no window takes it).
    {"OnX11ARepeatAtTheTimeOfTheReleaseRepeatsInItsOwnWindow",
     [](HWND top) {
         TestSetRepeatRule(TestRepeatRule::SameTime);
         xkey(top, true, 100);
         xkey(top, false, 130);
         xkey(top, true, 130);
         xkey(top, false, 160);
     },
     "down Return, up Return, down Return (repeat), up Return", ""},
    {"OnX11ARepeatAtTheTimeOfTheReleaseWhosePressWentElsewhereIsDropped",
     [](HWND top) {
         TestSetRepeatRule(TestRepeatRule::SameTime);
         xkey(nullptr, true, 100);
         xkey(nullptr, false, 130);
         xkey(top, true, 130);
         xkey(top, false, 160);
     },
     "up Return", ""},
    {"OnX11APressOfAKeyHeldRepeatsInItsOwnWindow",
     [](HWND top) {
         TestSetRepeatRule(TestRepeatRule::HeldKey);
         xkey(top, true, 100);
         xkey(top, true, 130);
         xkey(top, false, 160);
     },
     "down Return, down Return (repeat), up Return", ""},
    {"OnX11APressOfAKeyHeldWhosePressWentElsewhereIsDropped",
     [](HWND top) {
         TestSetRepeatRule(TestRepeatRule::HeldKey);
         xkey(nullptr, true, 100);
         xkey(top, true, 130);
         xkey(top, true, 160);
     },
     "", ""},
    {"OnX11APressAfterAReleaseQtDroppedIsAPress",
     [](HWND top) {
         TestSetRepeatRule(TestRepeatRule::HeldKey);
         xkey(top, true, 100);
         xkey(nullptr, false, 150);
         xkey(top, true, 400);
     },
     "down Return, down Return", "Return"},
    {"TheKeypadsEnterIsReturn",
     [](HWND top) {
         backend(top, "Num+Enter", true);
         backend(top, "Num+Enter", false);
     },
     "down Return, up Return", ""},
    {"CtrlAndShiftWithReturn",
     [](HWND top) {
         backend(top, "Control", true);
         backend(top, "Ctrl+Shift", true);
         backend(top, "Ctrl+Shift+Return", true);
     },
     "down Ctrl, down Shift, down Return", "Ctrl Shift Return"},
    {"AltWithEscape",
     [](HWND top) {
         backend(top, "Alt", true);
         backend(top, "Alt+Escape", true);
         backend(top, "Alt+Escape", false);
         backend(top, "Alt", false);
     },
     "alt down Alt, alt down Escape, alt up Escape, up Alt", ""},
    // Each event says which modifiers are held, also one pressed while
    // another program had the keyboard, and not one released there.
    {"ShiftHeldIntoTheWindow",
     [](HWND top) {
         elsewhereAndBack(top);
         backend(top, "Shift+Escape", true);
     },
     "down Escape", "Shift Escape"},
    {"CtrlHeldIntoTheWindowSaidByAMove",
     [](HWND top) {
         elsewhereAndBack(top);
         ASSERT_TRUE(TestBackendMouse(top, WM_MOUSEMOVE, 40, 40, "Ctrl"));
     },
     "", "Ctrl"},
    {"CtrlUpSaidByAMove",
     [](HWND top) {
         backend(top, "Control", true);
         ASSERT_TRUE(TestBackendMouse(top, WM_MOUSEMOVE, 40, 40, ""));
     },
     "down Ctrl", ""},
};

class Keyboard : public Windows, public ::testing::WithParamInterface<KeyboardRow> {};

TEST_P(Keyboard, FollowsTheKeyboard)
{
    ShowWindow(top, SW_SHOW);
    drain();
    GetParam().play(top);
    if (HasFatalFailure())
        return;
    const struct {
        int vk;
        const char* name;
    } keys[] = {{VK_CONTROL, "Ctrl"}, {VK_SHIFT, "Shift"}, {VK_MENU, "Alt"},
                {VK_RETURN, "Return"}, {VK_ESCAPE, "Escape"}};
    auto nameOf = [&](WPARAM vk) {
        for (const auto& k : keys)
            if (WPARAM(k.vk) == vk)
                return std::string(k.name);
        return std::to_string(vk);
    };
    std::string heard;
    for (const MSG& m : drain()) {
        const bool sys = m.message == WM_SYSKEYDOWN || m.message == WM_SYSKEYUP;
        if (m.message != WM_KEYDOWN && m.message != WM_KEYUP && !sys)
            continue;
        heard += heard.empty() ? "" : ", ";
        const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
        heard += std::string(sys ? "alt " : "") + (down ? "down " : "up ") + nameOf(m.wParam) +
                 ((uint32_t(m.lParam) >> 30) & 1 ? " (repeat)" : "");
    }
    EXPECT_EQ(heard, GetParam().heard);
    std::string held;
    for (const auto& k : keys)
        if (GetAsyncKeyState(k.vk) & 0x8000)
            held += (held.empty() ? "" : " ") + std::string(k.name);
    EXPECT_EQ(held, GetParam().held);
    TestMouse(top, WM_LBUTTONDOWN, 40, 40);
    TestMouse(top, WM_LBUTTONUP, 40, 40);
    for (const MSG& m : drain(nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN)) {
        EXPECT_EQ((m.wParam & MK_CONTROL) != 0, held.find("Ctrl") != std::string::npos) << "the click's Ctrl";
        EXPECT_EQ((m.wParam & MK_SHIFT) != 0, held.find("Shift") != std::string::npos) << "the click's Shift";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Keyboard, ::testing::ValuesIn(kKeyboardRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A modifier pressed, a key pressed and released with it, the modifier
// released, all before the program takes any of them: each message taken
// answers GetKeyState, and the accelerators, as the keys were at its own
// event, while GetAsyncKeyState has the latest. So do a click's messages,
// their MK_ flags too.
TEST_F(Windows, ATakenMessageHasTheKeysOfItsEvent)
{
    ShowWindow(top, SW_SHOW);
    drain();
    const ACCEL acc[] = {{FVIRTKEY | FCONTROL, VK_ESCAPE, 7}, {FVIRTKEY | FSHIFT, VK_ESCAPE, 8},
                         {FVIRTKEY, VK_ESCAPE, 9}};
    HACCEL table = CreateAcceleratorTable(acc, 3);
    const struct {
        const char* key;   // the modifier key, and Escape with it
        const char* with;
        int vk;
        UINT command;
    } modifiers[] = {{"Control", "Ctrl+Escape", VK_CONTROL, 7}, {"Shift", "Shift+Escape", VK_SHIFT, 8}};
    for (const auto& mod : modifiers) {
        SCOPED_TRACE(mod.key);
        backend(top, mod.key, true);
        backend(top, mod.with, true);
        backend(top, mod.with, false);
        backend(top, mod.key, false);
        const struct {
            UINT message;
            int vk;
            bool modified, escape;
        } taken[] = {{WM_KEYDOWN, mod.vk, true, false},
                     {WM_KEYDOWN, VK_ESCAPE, true, true},
                     {WM_KEYUP, VK_ESCAPE, true, false},
                     {WM_KEYUP, mod.vk, false, false}};
        for (const auto& t : taken) {
            MSG m;
            ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
            EXPECT_EQ(m.message, t.message);
            EXPECT_EQ(m.wParam, WPARAM(t.vk));
            EXPECT_EQ((GetKeyState(mod.vk) & 0x8000) != 0, t.modified) << "at " << t.message << " of " << t.vk;
            EXPECT_EQ((GetKeyState(VK_ESCAPE) & 0x8000) != 0, t.escape) << "at " << t.message << " of " << t.vk;
            EXPECT_EQ(GetAsyncKeyState(mod.vk), 0);
            gSeen.clear();
            const bool accelerated = TranslateAccelerator(top, table, &m) != 0;
            EXPECT_EQ(accelerated, t.escape);
            if (t.escape) {
                ASSERT_EQ(gSeen.size(), 1u);
                EXPECT_EQ(LOWORD(gSeen[0].w), mod.command) << "Escape taken as with the modifier";
            }
        }
    }
    DestroyAcceleratorTable(table);

    ASSERT_TRUE(TestBackendMouse(top, WM_LBUTTONDOWN, 40, 40, "Ctrl+Shift"));
    ASSERT_TRUE(TestBackendMouse(top, WM_LBUTTONUP, 40, 40, ""));
    const std::vector<MSG> clicks = drain(nullptr, WM_LBUTTONDOWN, WM_LBUTTONUP);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].wParam, MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(clicks[1].wParam, WPARAM(0));
    MSG m;
    TestBackendMouse(top, WM_LBUTTONDOWN, 40, 40, "Ctrl");
    TestBackendMouse(top, WM_LBUTTONUP, 40, 40, "");
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_NE(GetKeyState(VK_CONTROL), 0) << "the press's Ctrl";
    EXPECT_NE(GetKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0) << "the latest event's";
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
}

// A key that a shortcut takes comes only as the shortcut check, never as a
// key press: held, its shortcut runs at the press and at each repeat, as
// the window system brings them (the repeats marked), and not after.
TEST_F(Windows, AHeldShortcutRunsAtThePressAndEachRepeat)
{
    ShowWindow(top, SW_SHOW);
    ASSERT_EQ(TestShortcutRuns(top, "Ctrl+K"), 0);
    ASSERT_TRUE(TestSystemKey(top, "Ctrl+K", true));
    ASSERT_EQ(TestShortcutRuns(top, "Ctrl+K"), 1) << "the press";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TestSystemKey(top, "Ctrl+K", true, true));
    ASSERT_TRUE(TestSystemKey(top, "Ctrl+K", false));
    EXPECT_EQ(TestShortcutRuns(top, "Ctrl+K"), 4) << "a run at the press and one at each repeat";
    EXPECT_TRUE(drain(nullptr, WM_KEYDOWN, WM_KEYDOWN).empty()) << "the shortcut's key reached the window";
}

TEST_F(Windows, SleepKeepsInputWaitingAndAdvancesTheClock)
{
    TestUseManualClock(true);
    const DWORD t0 = GetTickCount();
    drain();
    TestMouse(top, WM_LBUTTONDOWN, 1, 1);
    const int queued = TestQueueLength();
    gSeen.clear();
    Sleep(2000);
    EXPECT_EQ(GetTickCount() - t0, 2000u);
    EXPECT_EQ(TestQueueLength(), queued);
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(Windows, DestroyNotifiesParentFirstThenChildrenAndPurgesTheirMessages)
{
    HWND c = child(1, 1, 3, 3);
    PostMessage(c, WM_USER, 0, 0);
    gSeen.clear();
    DestroyWindow(top);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].hwnd, top);
    EXPECT_EQ(gSeen[0].msg, UINT(WM_DESTROY));
    EXPECT_EQ(gSeen[1].hwnd, c);
    EXPECT_EQ(TestQueueLength(), 0);
    EXPECT_FALSE(IsWindow(top));
    top = nullptr;
}

} // namespace
