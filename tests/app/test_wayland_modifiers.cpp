// Modifiers under a real Wayland compositor: weston on its X11 backend,
// inside the Xvfb that ctest starts the test under, with two outputs (an X
// window each). The whole program runs in the test's process on Qt's
// Wayland plugin, on the first output; weston's event demo, a client of its
// own, on the second. The test's hands are the X server's test extension:
// weston takes what the server brings to its windows as its seat's keyboard
// and pointer, gives the keyboard to the window clicked (with no modifier
// held) and tells the client under the pointer which modifiers are held.
// Each window is larger than its output's free area, so weston puts it at
// that area's top-left corner; the first move the program sees tells where
// its client area lies. Each step waits for what it brings about in the
// program (a move, the activation, the zoom), so nothing here waits on the
// clock; a wait that never ends fails at a deadline with what it waited for.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "support/ChildProgram.h"
#include "support/TempFolder.h"
#include "support/WholeProgram.h"
#include "support/XConnection.h"

namespace {

constexpr uint32_t kControlL = 0xffe3;   // the keysym of the left Ctrl key
constexpr char kSocket[] = "orva-wl";
constexpr char kRuntimeStem[] = "orva-wl";
// Each output's size: less than the program's window (629 × 452 without a
// title bar) in both directions once weston's panel (32 pixels) is taken
// off, so that weston puts the window at the free area's corner; the event
// demo is made larger still. The second output's X window is moved beside
// the first.
constexpr int kOutputWidth = 620, kOutputHeight = 480, kSecondOutputX = 660;

using programwindow::runProgramUntil;

bool listening(const std::string& path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (path.size() >= sizeof a.sun_path)
        return false;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The test's hands on the X server weston runs in: keys and the pointer
// through the test extension, at places of the root window.
class Hands : public testx11::Server {
public:
    Hands()
    {
        if (ok())
            ctrl_ = keycode(kControlL);
    }
    bool ready() const { return ok() && ctrl_ != 0; }
    void ctrl(bool down) { fake(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, ctrl_, 0, 0); }
    void move(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, int16_t(x), int16_t(y)); }
    void click(int x, int y)
    {
        move(x, y);
        fake(XCB_BUTTON_PRESS, 1, 0, 0);
        fake(XCB_BUTTON_RELEASE, 1, 0, 0);
    }
    // weston's X window of the output named ("screen0", "screen1"); 0
    // while there is none.
    xcb_window_t output(const std::string& name)
    {
        const std::string title = "Weston Compositor - " + name;
        const char kName[] = "_NET_WM_NAME";   // weston names its windows by it alone
        auto* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t nameAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        xcb_window_t found = 0;
        auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            auto* p = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, children[i], nameAtom, XCB_ATOM_ANY, 0, 256), nullptr);
            if (p && std::string(static_cast<const char*>(xcb_get_property_value(p)),
                                 size_t(xcb_get_property_value_length(p))) == title)
                found = children[i];
            std::free(p);
        }
        std::free(tree);
        return found;
    }
    // Moves an X window (there is no window manager to ask).
    void place(xcb_window_t w, int x, int y)
    {
        const uint32_t at[] = {uint32_t(x), uint32_t(y)};
        xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));   // done once answered
    }

private:
    void fake(uint8_t type, uint8_t detail, int16_t x, int16_t y)
    {
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, x, y,
                            0);
        xcb_flush(c_);
    }

    xcb_keycode_t ctrl_ = 0;
};

// weston for the run, in a runtime folder of its own that the program (in
// this process) and the event demo share. It is left running to the end of
// the process, which Qt's plugin stays connected to (a compositor gone
// ends a Wayland program), and ends with it (see testchild::Program).
struct Compositor {
    std::unique_ptr<testtmp::TempFolder> files, runtime;
    testchild::Program* weston = nullptr;   // never deleted: it ends with the process
    std::string failure;                     // empty: weston listens with both outputs in place

    void start(Hands& hands)
    {
        files = std::make_unique<testtmp::TempFolder>("orva-weston");
        const char* base =
            testtmp::tempTemplate(kRuntimeStem).size() + 1 + sizeof kSocket <= sizeof(sockaddr_un{}.sun_path)
                ? nullptr
                : "/tmp";
        runtime = std::make_unique<testtmp::TempFolder>(kRuntimeStem, base);
        if (files->path().empty() || runtime->path().empty()) {
            failure = "no temporary or runtime folder could be made";
            return;
        }
        if (::access(ORVA_WESTON_EXE, X_OK) != 0 || ::access(ORVA_EVENTDEMO_EXE, X_OK) != 0) {
            failure = std::string("no weston at ") + ORVA_WESTON_EXE + " or no event demo at " + ORVA_EVENTDEMO_EXE;
            return;
        }
        setenv("XDG_RUNTIME_DIR", runtime->path().c_str(), 1);
        setenv("WAYLAND_DISPLAY", kSocket, 1);
        weston = new testchild::Program(
            {ORVA_WESTON_EXE, "--backend=x11-backend.so", "--use-pixman", std::string("--socket=") + kSocket,
             "--idle-time=0", "--no-config", "--output-count=2", "--width=" + std::to_string(kOutputWidth),
             "--height=" + std::to_string(kOutputHeight), "--log=" + files->path() + "/weston.log"},
            files->path() + "/weston.errors");
        const std::string socket = runtime->path() + "/" + kSocket;
        xcb_window_t second = 0;
        if (!testchild::waitUntil([&] {
                second = hands.output("screen1");
                return weston->exitCode() >= 0 || (listening(socket) && hands.output("screen0") && second);
            }) ||
            weston->exitCode() >= 0) {
            failure = "weston did not listen with two outputs; its log:\n" +
                      testtmp::textOf(files->path() + "/weston.log") + "its errors:\n" +
                      testtmp::textOf(files->path() + "/weston.errors");
            return;
        }
        hands.place(second, kSecondOutputX, 0);
    }
};

class WaylandModifiers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        hands_ = new Hands;
        if (!hands_->ready())
            return;
        compositor_.start(*hands_);
        if (!compositor_.failure.empty())
            return;
        // The program on Qt's Wayland plugin, without Qt's title bar, on the
        // first output (weston puts a new window on the pointer's).
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
        hands_->move(kOutputWidth / 2, kOutputHeight / 2);
        program_ = wholeprogram::start();
    }
    static void TearDownTestSuite()
    {
        delete demo_;
        demo_ = nullptr;
        wholeprogram::removeDataHome(program_);
        compositor_.files.reset();   // weston's socket goes with its folder; the connections stay
        compositor_.runtime.reset();
    }

    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (ctest runs this test under xvfb-run)";
        ASSERT_TRUE(hands_->ready()) << "no connection to the X server, or no Ctrl key in its map";
        ASSERT_EQ(compositor_.failure, "");
        ASSERT_TRUE(program_.started);
        ASSERT_TRUE(program_.exposed) << "the main window was never shown";
    }

    // The client point where the program saw the pointer last.
    static POINT seen()
    {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(ORVAwnd, &p);
        return p;
    }
    // The pointer to the program's client point (x, y), once the program has
    // seen it there (and so everything before it).
    void moveTo(int x, int y)
    {
        hands_->move(at_.x + x, at_.y + y);
        ASSERT_TRUE(runProgramUntil([&] {
            const POINT p = seen();
            return p.x == x && p.y == y;
        })) << "the program never saw the pointer at (" << x << ", " << y << ")";
    }
    // A click at the program's client point (x, y), taken whole: the pointer
    // then moves a pixel or two on, to a point where the program did not see
    // it last, and the program sees that after the click.
    void clickAt(int x, int y)
    {
        hands_->click(at_.x + x, at_.y + y);
        const POINT last = seen();
        const int dx = last.x == x + 1 && last.y == y ? 2 : 1;
        moveTo(x + dx, y);
    }
    // The keyboard to the event demo: a click on the second output, which it
    // covers; the program then loses the activation.
    void keyboardToTheDemo()
    {
        hands_->click(kSecondOutputX + kOutputWidth / 2, kOutputHeight / 2);
        ASSERT_TRUE(runProgramUntil([] { return !IsAppActive(); }))
            << "the program kept the activation after a click on the event demo";
    }
    // weston's event demo, a client of its own, opened on the second output:
    // it takes the keyboard as it opens.
    void openDemo()
    {
        hands_->move(kSecondOutputX + kOutputWidth / 2, kOutputHeight / 2);
        demo_ = new testchild::Program({ORVA_EVENTDEMO_EXE, "--width=700", "--height=520"},
                                       compositor_.files->path() + "/demo.errors");
        ASSERT_TRUE(runProgramUntil([] { return !IsAppActive() || demo_->exitCode() >= 0; }))
            << "the program kept the activation as the event demo opened";
        ASSERT_LT(demo_->exitCode(), 0) << "the event demo ended; it said: "
                                        << testtmp::textOf(compositor_.files->path() + "/demo.errors");
    }

    static Hands* hands_;
    static Compositor compositor_;
    static wholeprogram::Started program_;
    static testchild::Program* demo_;
    POINT at_{};   // the root window's point of the program's client (0, 0)
};

Hands* WaylandModifiers::hands_ = nullptr;
Compositor WaylandModifiers::compositor_;
wholeprogram::Started WaylandModifiers::program_;
testchild::Program* WaylandModifiers::demo_ = nullptr;

struct Row {
    const char* name;
    bool press, release;   // Ctrl goes down, and comes up, while the event demo has the keyboard
    int zoom;              // then a click on the panel and one on the canvas: the zoom's step
};

const Row kRows[] = {
    {"no Ctrl", false, false, +1},
    {"Ctrl pressed while the demo has the keyboard, held into the window", true, false, -1},
    {"Ctrl pressed and released while the demo has the keyboard", true, true, +1},
};

}  // namespace

// Ctrl and the zoom tool, the keyboard with another client between the
// press and the click: a click zooms out where Ctrl is held as the click
// comes, wherever it went down, and zooms in where it came up before. The
// first click on the canvas counts; one more with Ctrl still held zooms out
// again, and after Ctrl comes up over the program's window the next zooms in.
TEST_F(WaylandModifiers, TheZoomClickHasTheCtrlTheKeyboardHas)
{
    openDemo();
    if (HasFatalFailure())
        return;

    // Where the program's client area lies: the first move it sees (once the
    // pointer has come into its window: the entry itself is no move).
    const POINT probe{kOutputWidth / 2, kOutputHeight / 2 + 20};
    const POINT before = seen();
    hands_->move(probe.x - 3, probe.y - 2);
    hands_->move(probe.x, probe.y);
    ASSERT_TRUE(runProgramUntil([&] {
        const POINT p = seen();
        return p.x != before.x || p.y != before.y;
    })) << "the program never saw the pointer move on the first output";
    const POINT first = seen();
    at_ = POINT{probe.x - first.x, probe.y - first.y};
    moveTo(first.x + 7, first.y + 5);

    clickAt(334, 397);   // the zoom tool
    ASSERT_EQ(ActiveLevel4, 0) << "the zoom tool is not chosen";
    ASSERT_TRUE(runProgramUntil([] { return IsAppActive(); })) << "a click gave the program no activation";
    for (int i = 0; i < 3; ++i)
        clickAt(200, 200);
    ASSERT_EQ(ZoomFactor, 3);

    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(ZoomFactor >= 2 && ZoomFactor <= 5) << "no room to zoom either way: " << ZoomFactor;
        keyboardToTheDemo();
        if (HasFatalFailure())
            return;
        if (r.press)
            hands_->ctrl(true);
        if (r.release)
            hands_->ctrl(false);
        const bool held = r.press && !r.release;

        clickAt(456, 310);   // the panel
        const int zoom = ZoomFactor;
        clickAt(200, 200);
        EXPECT_EQ(ZoomFactor, zoom + r.zoom) << (r.zoom < 0 ? "the click did not zoom out" : "the click did not zoom in");
        if (!held)
            continue;
        clickAt(200, 200);
        EXPECT_EQ(ZoomFactor, zoom + 2 * r.zoom) << "a second click with Ctrl held did not zoom out";
        hands_->ctrl(false);   // over the program's window, the demo still having the keyboard
        clickAt(200, 200);
        EXPECT_EQ(ZoomFactor, zoom + r.zoom) << "Ctrl let go over the window still counted";
    }
}
