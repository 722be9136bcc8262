// The main window on two monitors of a real X server, where the desktop has
// the window's place and the program keeps its own in screen pixels, which
// count from the primary monitor's corner. Each test starts Xorg with its
// dummy video driver and sets two outputs with xrandr: a larger monitor and
// a smaller one, 1024 x 600, the larger the primary at the start, right of
// the other, so that screen pixels are not the desktop's. The program starts
// in the test's process; scene by scene, the monitors change or the program
// moves its window, and the test reads from the X server where the window
// lies, then asks the program where it is and draws the tree. The first
// test runs with no window manager, so the window has no frame; the second
// under openbox, which frames it.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainWindow.h"
#include "app/Redraw.h"
#include "base/CanvasGeometry.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "support/ChildProgram.h"
#include "support/ProgramWindow.h"
#include "support/TempFolder.h"
#include "support/XConnection.h"

namespace {

using programwindow::runProgramUntil;

// A framebuffer for both monitors side by side, one of them 100 pixels
// lower; the smaller one's mode, which the driver does not list; no input
// devices and no VT switch, so that a machine's own console and devices are
// left alone.
constexpr char kXorgConfig[] = R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 32768
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "1024x600" 49 1024 1072 1168 1312 600 603 613 624 -hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2048 868
    EndSubSection
EndSection
)";

// The dummy driver's first two outputs: the larger monitor and the smaller.
constexpr int kLargeW = 1024, kLargeH = 768, kSmallW = 1024, kSmallH = 600;

struct Layout {
    int largeX, largeY, smallX, smallY;   // the monitors' corners on the desktop
    bool largePrimary;
    bool operator==(const Layout&) const = default;
};

// Where Xorg cannot run here; empty where it can.
std::string whyNoXorg()
{
    if (::geteuid() != 0)
        return "the test starts an X server of its own, Xorg, which runs as root only";
    if (std::string(ORVA_XORG).empty() || ::access(ORVA_XORG, X_OK) != 0)
        return "no Xorg (xserver-xorg-core)";
    if (std::string(ORVA_XORG_DUMMY).empty() || ::access(ORVA_XORG_DUMMY, R_OK) != 0)
        return "no dummy video driver for Xorg (xserver-xorg-video-dummy)";
    if (std::string(ORVA_XRANDR).empty() || ::access(ORVA_XRANDR, X_OK) != 0)
        return "no xrandr (x11-xserver-utils)";
    if (std::string(ORVA_XAUTH).empty() || ::access(ORVA_XAUTH, X_OK) != 0)
        return "no xauth";
    return {};
}

// A tool run to its end; whether it ended with 0.
bool ran(std::vector<std::string> args, const std::string& errors)
{
    testchild::Program p(std::move(args), errors);
    return testchild::waitUntil([&] { return p.exitCode() >= 0; }) && p.exitCode() == 0;
}

// A key for the X server: 16 random bytes in hex; empty where none can be read.
std::string randomCookie()
{
    unsigned char b[16];
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    const bool got = fd >= 0 && ::read(fd, b, sizeof b) == ssize_t(sizeof b);
    if (fd >= 0)
        ::close(fd);
    if (!got)
        return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string cookie;
    for (unsigned char c : b)
        cookie += {hex[c >> 4], hex[c & 15]};
    return cookie;
}

std::string programWindowsOnServer(xcb_connection_t* c, xcb_window_t root);

// How a wait for what a window manager does ended: at its minute, or where
// the manager (if any) ended first.
std::string managerEnded(testchild::Program* wm)
{
    return wm && wm->exitCode() >= 0 ? "before openbox ended with " + std::to_string(wm->exitCode())
                                     : "within a minute";
}

class X11Monitors : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        why_ = whyNoXorg();
        if (!why_.empty())
            return;
        dir_ = std::make_unique<testtmp::TempFolder>("orva-xorg");
        const std::string config = dir_->path() + "/xorg.conf";
        testtmp::put(config, kXorgConfig);
        // Only this test's clients get in: the server takes every key in its
        // file at its start, whatever display the key names, and the clients'
        // key for the display it picks is added once that is known.
        const std::string auth = dir_->path() + "/auth", cookie = randomCookie();
        const std::string xauthOut = dir_->path() + "/xauth.out";
        if (cookie.empty() || !ran({ORVA_XAUTH, "-q", "-f", auth, "add", ":0", ".", cookie}, xauthOut))
            return;
        // The server picks a free display itself and writes its number.
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        xorg_ = std::make_unique<testchild::Program>(
            std::vector<std::string>{ORVA_XORG, "-displayfd", std::to_string(pipeEnds[1]), "-config", config, "-noreset",
                                     "-auth", auth, "-nolisten", "tcp", "-sharevts", "-novtswitch", "-logfile",
                                     dir_->path() + "/xorg.log"},
            dir_->path() + "/xorg.out");
        ::close(pipeEnds[1]);
        ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
        std::string number;
        testchild::waitUntil([&] {
            char b[16];
            const ssize_t n = ::read(pipeEnds[0], b, sizeof b);
            if (n > 0)
                number.append(b, size_t(n));
            return n == 0 || (!number.empty() && number.back() == '\n') || xorg_->exitCode() >= 0;
        });
        ::close(pipeEnds[0]);
        if (number.empty() || number.back() != '\n' || xorg_->exitCode() >= 0)
            return;
        const std::string display = ":" + number.substr(0, number.size() - 1);
        if (!ran({ORVA_XAUTH, "-q", "-f", auth, "add", display, ".", cookie}, xauthOut))
            return;
        display_ = display;
        setenv("XAUTHORITY", auth.c_str(), 1);
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_DATA_HOME", (dir_->path() + "/data").c_str(), 1);   // the program's desktop entry
        TestSetDesktopDatabaseTools("", "");   // nothing rebuilds there while the folder is removed
        // The window manager's log, and its settings: the system's, not a
        // user's own.
        setenv("XDG_CACHE_HOME", (dir_->path() + "/cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_->path() + "/config").c_str(), 1);
        ran({ORVA_XRANDR, "--addmode", "DUMMY1", "1024x600"}, dir_->path() + "/xrandr.out");
    }

    static void TearDownTestSuite()
    {
        // Ended as asked, the server leaves no lock or socket behind.
        if (xorg_ && xorg_->exitCode() < 0) {
            xorg_->signal(SIGTERM);
            testchild::waitUntil([] { return xorg_->exitCode() >= 0; });
        }
        xorg_.reset();
        dir_.reset();
    }

    void SetUp() override
    {
        if (!why_.empty())
            GTEST_SKIP() << why_;
        ASSERT_FALSE(display_.empty()) << "Xorg did not start: " << testtmp::textOf(dir_->path() + "/xorg.out")
                                       << testtmp::textOf(dir_->path() + "/xauth.out");
    }

    // The monitors as layout has them; the primary is made by a change of
    // its own.
    ::testing::AssertionResult setMonitors(const Layout& l)
    {
        const auto at = [](int x, int y) { return std::to_string(x) + "x" + std::to_string(y); };
        const std::string out = dir_->path() + "/xrandr.out";
        if (!ran({ORVA_XRANDR, "--output", "DUMMY0", "--mode", "1024x768", "--pos", at(l.largeX, l.largeY), "--output",
                  "DUMMY1", "--mode", "1024x600", "--pos", at(l.smallX, l.smallY)},
                 out) ||
            !ran({ORVA_XRANDR, "--output", l.largePrimary ? "DUMMY0" : "DUMMY1", "--primary"}, out))
            return ::testing::AssertionFailure() << "xrandr could not set the monitors: " << testtmp::textOf(out);
        return ::testing::AssertionSuccess();
    }

    // The program starts in the test's process, once: its main window,
    // shown, and that window's own on the X server. Each test starts it on
    // a desktop of its own, so only the first test a process runs can
    // (ctest runs each alone). Under a window manager (wm, which prints to
    // wmOut) the window shows once the manager has mapped it: the wait
    // nudges it (see nudgeOf) and ends too where it has ended. A window
    // never shown is told as the server has it: never mapped, or mapped and
    // never taken by the program.
    static constexpr char kStartedBefore[] =
        "the program has started in this process already, on the desktop of another test (run this test alone)";
    static ::testing::AssertionResult startProgram(testchild::Program* wm = nullptr, const std::string& wmOut = {},
                                                   const std::function<void()>& nudge = [] {})
    {
        if (!registerORVAclass(GetModuleHandle(nullptr)) || !InitInstance(GetModuleHandle(nullptr), SW_SHOWNORMAL))
            return ::testing::AssertionFailure() << "the program did not start";
        unsigned long w = 0;
        int nx = 0, ny = 0;
        const auto shown = [&] { return TestNativePoint(ORVAwnd, 0, 0, &w, &nx, &ny); };
        if (!runProgramUntil([&] {
                nudge();
                return shown() || (wm && wm->exitCode() >= 0);
            }) ||
            !shown()) {
            testx11::Server x;
            auto failure = ::testing::AssertionFailure()
                           << "the main window was not shown " << managerEnded(wm) << "; the X server has "
                           << (x.ok() ? programWindowsOnServer(x.c(), x.root()) : "no connection");
            if (wm)
                failure << "; openbox printed: " << testtmp::textOf(wmOut);
            return failure;
        }
        window_ = xcb_window_t(w);
        return ::testing::AssertionSuccess();
    }

    static std::string why_;
    static std::unique_ptr<testtmp::TempFolder> dir_;
    static std::unique_ptr<testchild::Program> xorg_;
    static std::string display_;
    static xcb_window_t window_;   // 0 until the program has started
};

std::string X11Monitors::why_;
std::unique_ptr<testtmp::TempFolder> X11Monitors::dir_;
std::unique_ptr<testchild::Program> X11Monitors::xorg_;
std::string X11Monitors::display_;
xcb_window_t X11Monitors::window_ = 0;

// The program's window as the X server has it: its top-left corner on the
// desktop and its size.
struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
};

bool placed(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, Placed* p)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> t(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr), &std::free);
    if (!g || !t)
        return false;
    *p = Placed{t->dst_x, t->dst_y, g->width, g->height};
    return true;
}

// The window as it lies on the desktop with its frame: the window's
// ancestor that is the root's child (the window itself where no window
// manager framed it), border included. framed: whether that is a frame.
bool outerPlaced(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, Placed* p, bool* framed)
{
    xcb_window_t top = w;
    for (int depth = 0; depth < 16; depth++) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
            xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!t)
            return false;
        if (t->parent == root)
            break;
        top = t->parent;
    }
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr), &std::free);
    if (!g)
        return false;
    *p = Placed{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
    *framed = top != w;
    return true;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window named by w's property, 0 where w has none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> p(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!p || p->type != XCB_ATOM_WINDOW || p->format != 32 || xcb_get_property_value_length(p.get()) != 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(p.get()));
}

// openbox can leave a request it was sent (a window's map, a move) unhandled
// while it sleeps, until another event reaches it: on a desktop the pointer's
// moves bring one soon enough, but this server has no input devices. Under
// load that left the program's window unmapped for minutes, openbox asleep;
// a change of a root property woke it at once. So a wait for openbox nudges
// it with one, at most every quarter second.
std::function<void()> nudgeOf(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t property = atomNamed(c, "_ORVA_TEST_NUDGE");
    return [c, root, property, last = std::chrono::steady_clock::time_point()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < std::chrono::milliseconds(250))
            return;
        last = now;
        const uint32_t value = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, property, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(c);
    };
}

// Whether a window manager runs on the server: the root names its check
// window, which names itself (a manager gone leaves no such window).
bool windowManagerRuns(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = atomNamed(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t w = check == XCB_ATOM_NONE ? 0 : windowProperty(c, root, check);
    return w != 0 && windowProperty(c, w, check) == w;
}

// The program's top-level windows on the X server (Qt names the process on
// each), the root's children and those in a frame, each with its map state.
std::string programWindowsOnServer(xcb_connection_t* c, xcb_window_t root)
{
    static const char* const kStates[] = {"unmapped", "mapped in an unmapped frame", "viewable"};
    const xcb_atom_t pidAtom = atomNamed(c, "_NET_WM_PID");
    std::string found;
    std::vector<std::pair<xcb_window_t, int>> parents{{root, 0}};   // each with its depth below the root
    while (!parents.empty()) {
        const auto [parent, depth] = parents.back();
        parents.pop_back();
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
            xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr), &std::free);
        for (int i = 0; t && i < xcb_query_tree_children_length(t.get()); i++) {
            const xcb_window_t w = xcb_query_tree_children(t.get())[i];
            if (depth < 2)
                parents.push_back({w, depth + 1});
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> pid(
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
            if (pid && a && pid->format == 32 && xcb_get_property_value_length(pid.get()) == 4 &&
                *static_cast<const uint32_t*>(xcb_get_property_value(pid.get())) == uint32_t(::getpid()))
                found += std::string(found.empty() ? "" : ", ") + "window " + std::to_string(w) + " " +
                         (a->map_state <= 2 ? kStates[a->map_state] : "?") + (depth > 0 ? " in a frame" : "");
        }
    }
    return found.empty() ? "no window of the program's" : found;
}

// Whether a redraw draws the tree: the canvas is marked, and anything but
// the mark in it after RenderTree was drawn.
bool drawsTheTree()
{
    constexpr uint32_t kMark = 0x123456u;
    Surface* s = GetDCSurface(hORVADC);
    const LRect32 c = canvasRect();
    if (!s)
        return false;
    for (int y = c.top; y < c.bottom; y++)
        for (int x = c.left; x < c.right; x++)
            s->row(y)[x] = kMark;
    RenderTree();
    for (int y = c.top; y < c.bottom; y++)
        for (int x = c.left; x < c.right; x++)
            if (s->row(y)[x] != kMark)
                return true;
    return false;
}

// Until the program has seen a note sent now to its window w.
::testing::AssertionResult noteSeen(testx11::Connection& x, xcb_window_t w)
{
    x.note(w);
    if (runProgramUntil([&] { return x.noteSeen(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program never saw the note within a minute";
}

// What happens in a scene before the window is judged.
enum class Act {
    kStart,    // the program starts: its window is centred on the primary
    kStay,     // nothing: the window stays where it is on the desktop
    kMove,     // the program moves its window to (x, y)
    kCorner,   // the program moves its window to touch the primary's right
               // and bottom edges, y pixels further down
};

struct Scene {
    const char* what;
    Layout monitors;
    Act act;
    int x, y;
    bool drawn;
};

// The larger monitor right of the smaller, the primary; it moves down; the
// smaller becomes the primary where it is.
constexpr Layout kRightOfOther{1024, 0, 0, 0, true};
constexpr Layout kMovedDown{1024, 100, 0, 0, true};
constexpr Layout kOtherPrimary{1024, 100, 0, 0, false};

// Scene by scene, the window lies where the program put it, in screen
// pixels from the primary's corner, and the program knows where it lies
// after the primary changes or moves under it; it draws the tree where the
// whole window lies on the monitors, which on a desktop without a window
// manager are the window's own pixels (it has no frame).
TEST_F(X11Monitors, TheWindowLiesWhereTheProgramPutsItAndDrawsWhollyOnTheMonitors)
{
    const Scene scenes[] = {
        {"the start, the primary right of the other monitor", kRightOfOther, Act::kStart, 0, 0, true},
        {"moved onto the other monitor", kRightOfOther, Act::kMove, -900, 50, true},
        {"the primary moved down", kMovedDown, Act::kStay, 0, 0, true},
        {"the other monitor made the primary", kOtherPrimary, Act::kStay, 0, 0, true},
        {"moved into the primary's bottom-right corner", kOtherPrimary, Act::kCorner, 0, 0, true},
        {"a pixel below it, where no monitor is", kOtherPrimary, Act::kCorner, 0, 1, false},
        {"moved back onto the primary", kOtherPrimary, Act::kMove, 100, 100, true},
    };
    if (window_)
        GTEST_SKIP() << kStartedBefore;
    // The program starts on the first scene's monitors.
    ASSERT_TRUE(setMonitors(scenes[0].monitors));
    Layout monitors = scenes[0].monitors;
    testx11::Connection x;
    ASSERT_TRUE(x.ok()) << "no connection to the X server " << display_;
    xcb_window_t window = 0;
    int deskX = 0, deskY = 0;   // where the window should lie on the desktop
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.what);
        if (!(s.monitors == monitors)) {
            ASSERT_TRUE(setMonitors(s.monitors));
            // The program takes the change before it acts.
            if (window) {
                ASSERT_TRUE(noteSeen(x, window));
            }
        }
        monitors = s.monitors;
        const int originX = monitors.largePrimary ? monitors.largeX : monitors.smallX;
        const int originY = monitors.largePrimary ? monitors.largeY : monitors.smallY;
        const int primaryW = monitors.largePrimary ? kLargeW : kSmallW;
        const int primaryH = monitors.largePrimary ? kLargeH : kSmallH;
        Placed before;
        if (s.act == Act::kStart) {
            ASSERT_TRUE(startProgram());
            window = window_;
            deskX = originX + primaryW / 2 - 631 / 2;
            deskY = originY + primaryH / 2 - 473 / 2;
        } else if (s.act != Act::kStay) {
            ASSERT_TRUE(placed(x.c(), x.root(), window, &before));
            deskX = originX + (s.act == Act::kMove ? s.x : primaryW - before.width);
            deskY = originY + (s.act == Act::kMove ? s.y : primaryH - before.height + s.y);
            MoveWindow(ORVAwnd, deskX - originX, deskY - originY, 631, 473, TRUE);
            // Until the X server has moved it, wherever that is.
            Placed now;
            ASSERT_TRUE(runProgramUntil([&] {
                return placed(x.c(), x.root(), window, &now) && (now.x != before.x || now.y != before.y);
            })) << "the window was never moved within a minute";
        }
        // What the server did before the note, the program has taken once
        // it sees the note: the monitors' change, the window's move.
        ASSERT_TRUE(noteSeen(x, window));

        Placed now;
        ASSERT_TRUE(placed(x.c(), x.root(), window, &now));
        EXPECT_EQ(now.x, deskX) << "where the window lies on the desktop";
        EXPECT_EQ(now.y, deskY) << "where the window lies on the desktop";
        RECT r;
        ASSERT_TRUE(GetWindowRect(ORVAwnd, &r));
        EXPECT_EQ(r.left, deskX - originX) << "where the program has its window, from the primary's corner";
        EXPECT_EQ(r.top, deskY - originY) << "where the program has its window, from the primary's corner";
        EXPECT_EQ(drawsTheTree(), s.drawn);
    }
}

// A window manager's frame is part of the window: under openbox, which frames
// it with a title bar and a border, the program's window is its frame, as
// large as the server has it, and the tree is drawn where the whole frame
// lies on the monitors. The frame is put flush against the primary's right
// and bottom edges, which are the desktop's there, and a pixel past each.
TEST_F(X11Monitors, UnderAWindowManagerTheWindowIsItsFrame)
{
    if (std::string(ORVA_OPENBOX).empty() || ::access(ORVA_OPENBOX, X_OK) != 0)
        GTEST_SKIP() << "no openbox, the window manager that frames the window in this scene";
    if (window_)
        GTEST_SKIP() << kStartedBefore;
    struct Row {
        const char* what;
        int pastRight, pastBottom;   // pixels of the frame past the primary's edge
        bool drawn;
    };
    const Row rows[] = {
        {"the frame flush against the primary's bottom-right corner", 0, 0, true},
        {"a pixel of the frame right of it, where no monitor is", 1, 0, false},
        {"a pixel of the frame below it, where no monitor is", 0, 1, false},
        {"flush against the corner again", 0, 0, true},
    };
    // The larger monitor the primary, right of the other: its right and
    // bottom edges are the desktop's.
    const Layout monitors = kRightOfOther;
    ASSERT_TRUE(setMonitors(monitors));
    testx11::Connection x;
    ASSERT_TRUE(x.ok()) << "no connection to the X server " << display_;

    // openbox for this test only, ended as asked when it leaves, however it
    // leaves; a window it framed goes back to the root then.
    struct WindowManager {
        testchild::Program p;
        ~WindowManager()
        {
            if (p.exitCode() < 0) {
                p.signal(SIGTERM);
                testchild::waitUntil([this] { return p.exitCode() >= 0; });
            }
        }
    };
    const std::string wmOut = dir_->path() + "/openbox.out";
    WindowManager wm{testchild::Program({ORVA_OPENBOX, "--sm-disable"}, wmOut)};
    ASSERT_TRUE(testchild::waitUntil([&] { return windowManagerRuns(x.c(), x.root()) || wm.p.exitCode() >= 0; }) &&
                wm.p.exitCode() < 0)
        << "openbox never took the desktop within a minute: " << testtmp::textOf(wmOut);
    // The program starts on the managed desktop; until openbox has framed
    // its window and the program has taken that.
    const std::function<void()> nudge = nudgeOf(x.c(), x.root());
    ASSERT_TRUE(startProgram(&wm.p, wmOut, nudge));
    Placed outer;
    bool framed = false;
    ASSERT_TRUE(runProgramUntil([&] {
        nudge();
        return (outerPlaced(x.c(), x.root(), window_, &outer, &framed) && framed) || wm.p.exitCode() >= 0;
    }) && framed) << "openbox did not frame the window " << managerEnded(&wm.p)
                  << "; it printed: " << testtmp::textOf(wmOut);
    ASSERT_TRUE(noteSeen(x, window_));
    Placed inner;
    ASSERT_TRUE(placed(x.c(), x.root(), window_, &inner));
    ASSERT_GT(outer.width, inner.width) << "the frame is wider than the window it holds";
    ASSERT_GT(outer.height, inner.height) << "the frame is taller than the window it holds";

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Where the frame's corner goes, from the primary's corner.
        const int left = kLargeW - outer.width + row.pastRight, top = kLargeH - outer.height + row.pastBottom;
        MoveWindow(ORVAwnd, left, top, 631, 473, TRUE);
        const int deskX = monitors.largeX + left, deskY = monitors.largeY + top;
        Placed now;
        ASSERT_TRUE(runProgramUntil([&] {
            nudge();
            return outerPlaced(x.c(), x.root(), window_, &now, &framed) && now.x == deskX && now.y == deskY;
        })) << "the frame never came to (" << deskX << ", " << deskY << ") on the desktop; it lies at (" << now.x
            << ", " << now.y << ") after a minute";
        ASSERT_TRUE(noteSeen(x, window_));
        ASSERT_TRUE(outerPlaced(x.c(), x.root(), window_, &now, &framed));
        ASSERT_TRUE(framed);
        EXPECT_EQ(now.width, outer.width) << "the frame's size on the desktop";
        EXPECT_EQ(now.height, outer.height) << "the frame's size on the desktop";
        RECT r;
        ASSERT_TRUE(GetWindowRect(ORVAwnd, &r));
        EXPECT_EQ(r.left, left) << "where the program has its window, from the primary's corner";
        EXPECT_EQ(r.top, top) << "where the program has its window, from the primary's corner";
        EXPECT_EQ(r.right - r.left, outer.width) << "the program's window is as wide as its frame";
        EXPECT_EQ(r.bottom - r.top, outer.height) << "the program's window is as tall as its frame";
        EXPECT_EQ(drawsTheTree(), row.drawn);
    }
}

}  // namespace
