// Modifiers under a real window system: the whole program on the X11
// backend (run under Xvfb, no window manager), with the keyboard and the
// pointer driven through the server's test extension by a second
// connection, as a user's hands would drive them. Ctrl goes down while a
// window of the test's own has the keyboard, stays down while the program
// gets the keyboard back, and a click on the canvas with the zoom tool
// then zooms out: the click's own event says Ctrl is held, though the
// program never saw its press. Each step ends with a note to the program
// (a client message), so nothing here waits on the clock.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include "app/MainWindow.h"
#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"
#include "support/WholeProgram.h"
#include "support/XConnection.h"

namespace {

constexpr uint32_t kControlL = 0xffe3;   // the keysym of the left Ctrl key

// The test's hands: keys and the pointer through the test extension, the
// keyboard's focus, and a window of the test's own to hold it.
class Hands : public testx11::Connection {
public:
    Hands()
    {
        if (!ok())
            return;
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        elsewhere_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, elsewhere_, root_, 700, 600, 100, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c_, elsewhere_);
        ctrl_ = keycode(kControlL);
        xcb_flush(c_);
    }
    ~Hands()
    {
        if (ok())
            xcb_destroy_window(c_, elsewhere_);
    }
    bool ready() const { return ok() && ctrl_ != 0; }

    void focus(xcb_window_t w)
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }
    xcb_window_t elsewhere() const { return elsewhere_; }
    void ctrl(bool down) { fake(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, ctrl_, 0, 0); }
    // A left click at (x, y) of window w.
    void click(xcb_window_t w, int x, int y)
    {
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, int16_t(x), int16_t(y)), nullptr);
        ASSERT_NE(at, nullptr);
        fake(XCB_MOTION_NOTIFY, 0, at->dst_x, at->dst_y);
        std::free(at);
        fake(XCB_BUTTON_PRESS, 1, 0, 0);
        fake(XCB_BUTTON_RELEASE, 1, 0, 0);
    }

private:
    void fake(uint8_t type, uint8_t detail, int16_t x, int16_t y)
    {
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, x, y,
                            0);
        xcb_flush(c_);
    }

    xcb_window_t elsewhere_ = 0;
    xcb_keycode_t ctrl_ = 0;
};

using programwindow::runProgramUntil;

class X11Modifiers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") != nullptr)
            program_ = wholeprogram::start();
    }
    static void TearDownTestSuite() { wholeprogram::removeDataHome(program_); }

    void SetUp() override
    {
        wholeprogram::checkStarted(program_);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(hands_.ready()) << "no connection to the X server, or no Ctrl key in its map";
    }

    // Where the X server reports the main window's client pixel (x, y).
    static void nativePoint(int x, int y, xcb_window_t* w, int* nx, int* ny)
    {
        unsigned long window = 0;
        ASSERT_TRUE(TestNativePoint(ORVAwnd, x, y, &window, nx, ny));
        *w = xcb_window_t(window);
    }
    // The program's loop until the backend has taken all the test did.
    void settle()
    {
        hands_.note(window_);
        ASSERT_TRUE(runProgramUntil([&] { return hands_.noteSeen(); })) << "the note never came";
    }
    void clickAt(int x, int y)
    {
        int nx = 0, ny = 0;
        nativePoint(x, y, &window_, &nx, &ny);
        hands_.click(window_, nx, ny);
        settle();
    }

    static wholeprogram::Started program_;
    Hands hands_;
    xcb_window_t window_ = 0;   // the program's main window, where the X server has it
};

wholeprogram::Started X11Modifiers::program_;

}  // namespace

TEST_F(X11Modifiers, CtrlHeldIntoTheWindowMakesTheClickZoomOut)
{
    int nx = 0, ny = 0;
    nativePoint(0, 0, &window_, &nx, &ny);
    hands_.focus(window_);
    settle();
    clickAt(334, 397);   // the zoom tool
    ASSERT_EQ(ActiveLevel4, 0) << "the zoom tool is not chosen";
    clickAt(200, 200);
    clickAt(200, 200);
    ASSERT_EQ(ZoomFactor, 2);

    // Ctrl goes down while the test's window has the keyboard, and is held
    // while the program gets the keyboard back.
    hands_.focus(hands_.elsewhere());
    settle();
    hands_.ctrl(true);
    settle();
    hands_.focus(window_);
    settle();
    clickAt(200, 200);
    EXPECT_EQ(ZoomFactor, 1) << "the click zoomed in: its Ctrl was not counted";

    // Released in the program's window, Ctrl is up for the next click.
    hands_.ctrl(false);
    settle();
    clickAt(200, 200);
    EXPECT_EQ(ZoomFactor, 2);
}
