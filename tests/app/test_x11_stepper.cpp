// The steppers under a real window system: the whole program on the X11
// backend (run under Xvfb), its input sent as X events by a second
// connection, so presses and releases come in through the backend as a
// user's mouse would send them. The test sends them from inside the
// program's own sleeps (a platform hook), where input that the backend left
// aside would stay: a press during the sleep of a redraw the slider started,
// a release during the stepper's n-th repeat pause. Whatever the moment, the
// counting ends at the release and OK then closes the editor. A note sent
// after the input (a client message) tells when the backend has taken it,
// so nothing here waits on the clock.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelKinds.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/EditorDispatch.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/WidthMoldEditors.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"
#include "support/WholeProgram.h"
#include "support/XConnection.h"

namespace {

// One X connection of the test's own, sending pointer events to the
// program's window as the server would deliver them, and notes after them.
class XPointer : public testx11::Connection {
public:
    void button(xcb_window_t w, int x, int y, bool down) { send(w, x, y, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE); }
    void motion(xcb_window_t w, int x, int y) { send(w, x, y, XCB_MOTION_NOTIFY); }

private:
    void send(xcb_window_t w, int x, int y, uint8_t type)
    {
        xcb_button_press_event_t e{};   // the motion event has the same layout
        e.response_type = type;
        e.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
        e.time = xcb_timestamp_t(++time_);
        e.root = root_;
        e.event = w;
        e.event_x = int16_t(x);
        e.event_y = int16_t(y);
        e.root_x = int16_t(x);
        e.root_y = int16_t(y);
        // The state is that from before the event: the button is held
        // during a drag and at its release.
        e.state = held_ ? XCB_BUTTON_MASK_1 : 0;
        e.same_screen = 1;
        if (type == XCB_BUTTON_PRESS)
            held_ = true;
        else if (type == XCB_BUTTON_RELEASE)
            held_ = false;
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }

    bool held_ = false;
    xcb_timestamp_t time_ = 100000;
};

struct NativePoint {
    xcb_window_t w = 0;
    int x = 0, y = 0;
};

// The middle of an editor control, where the X server would report it.
NativePoint inEditor(LONG x, LONG y)
{
    POINT p{x, y};
    ClientToScreen(DLGwnd, &p);
    ScreenToClient(ORVAwnd, &p);
    unsigned long w = 0;
    NativePoint n;
    EXPECT_TRUE(TestNativePoint(ORVAwnd, p.x, p.y, &w, &n.x, &n.y));
    n.w = xcb_window_t(w);
    return n;
}

NativePoint middleOf(const CtlRect& r) { return inEditor((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
NativePoint middleOf(const RECT& r) { return inEditor((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

using programwindow::kWait;
using programwindow::runProgramUntil;

// Until the program is idle: the backend has taken every input sent (the
// last note is seen) and the queue is empty.
bool runUntilIdle(const XPointer& x) { return runProgramUntil([&] { return x.noteSeen(); }); }

class X11Stepper : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        program_ = wholeprogram::start();
        // A dense tree (boughs every 10 cm, twigs every 2 cm, leaves every
        // 1 cm) in render mode with twigs, stems and leaves: a long redraw,
        // which polls for clicks and sleeps as it goes.
        for (const auto& [p, v] : {std::pair{31, 10}, std::pair{82, 2}, std::pair{91, 1}})
            BPP[p].ccv = BPPc[p] = int16_t(v);
        updateG3Button(hORVADC, 3);
        for (int16_t i = 0; i < kPanelB.levels; ++i)
            if (kPanelB.level[i] != i)
                togglePanelLevel(kPanelB, hORVADC, i);
    }

    static void TearDownTestSuite() { wholeprogram::removeDataHome(program_); }

    void SetUp() override
    {
        wholeprogram::checkStarted(program_);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(x_.ok()) << "no connection to the X server";
    }
    void TearDown() override { TestHoldSleeps(nullptr); }

    static wholeprogram::Started program_;
    XPointer x_;
};

wholeprogram::Started X11Stepper::program_;

struct StepperCase {
    const char* editor;
    int16_t button;          // the panel button that opens it
    ORVA1Pcc1* slider;       // a slider whose release starts a redraw
    PlsMnsR* stepper;
    int sign;                // +1 the plus button, -1 the minus button
    bool duringRedraw;       // pressed during the redraw, else once the program is idle
    int pauses;              // released in this repeat pause (0: with the press)
};

std::string caseName(const StepperCase& c)
{
    return std::string(c.editor) + (c.sign > 0 ? " plus" : " minus") +
           (c.duringRedraw ? ", pressed during a redraw" : ", pressed when idle") + ", released in pause " +
           std::to_string(c.pauses);
}

}  // namespace

// The stepper is pressed inside a sleep of the redraw a slider's release
// started, or once the program is idle, and released inside its n-th repeat
// pause (or together with the press). It counts one step at the press and
// one after each pause it is still held, and not one more; OK then closes
// the editor with that value. A release the program never sees keeps the
// stepper counting (here: a repeat pause begins after the pause that took
// the release) and the editor deaf to OK; the test then releases the button
// through the platform's queue, so that it ends.
TEST_F(X11Stepper, CountingEndsAtTheReleaseWhereverThePressAndReleaseCome)
{
    std::vector<StepperCase> cases;
    for (bool duringRedraw : {false, true})
        for (int sign : {1, -1})
            for (int pauses : {0, 1, 2, 4}) {
                if (pauses == 0 && !duringRedraw)
                    continue;   // a release with the press: nothing to count through
                cases.push_back({"Trunk Mold", 24, &BTRmcS, &BTRmrsPM, sign, duringRedraw, pauses});
                cases.push_back({"Bough Curving", 9, &BBGwaS, &BBGwrsPM, sign, duringRedraw, pauses});
            }

    for (const StepperCase& c : cases) {
        SCOPED_TRACE(caseName(c));
        ASSERT_EQ(DLGactive, 0);
        getDialog(c.button);
        ASSERT_NE(DLGactive, 0);
        const int16_t p = c.stepper->Pi;
        // Room to count either way: the seed starts in the middle.
        kindTable()[p].ccv = 100;
        c.stepper->ccv = 100;

        const CtlRect& bar = c.slider->Rs;
        // The bar is taken where it stands and moved: the value changes.
        const LONG from = c.slider->cVx, to = from + 8 <= bar.right ? from + 8 : from - 8;
        const NativePoint grab = inEditor(from, (bar.top + bar.bottom) / 2);
        const NativePoint drop = inEditor(to, (bar.top + bar.bottom) / 2);
        const CtlRect& face = c.sign > 0 ? c.stepper->Rinc : c.stepper->Rdec;
        const NativePoint button = middleOf(face);
        const NativePoint ok = middleOf(DLGok);

        // The user's hand, moved by the program's sleeps.
        enum Stage { kSlid, kPressed, kReleased } stage = kPressed;
        int pausesBegun = 0;          // repeat pauses while the stepper is held
        bool countedOn = false;
        const int lastPause = std::max(c.pauses, 1);   // the pause after which the release is seen
        const auto press = [&] {
            x_.button(button.w, button.x, button.y, true);
            stage = kPressed;
        };
        const auto release = [&] {
            x_.button(button.w, button.x, button.y, false);
            stage = kReleased;
        };
        std::chrono::steady_clock::time_point sleepBegan;
        TestHoldSleeps([&](DWORD ms, int pass) {
            if (pass == 0)
                sleepBegan = std::chrono::steady_clock::now();
            if (pass == 0 && stage == kSlid && DrawPressed == 1) {
                press();
                if (c.pauses == 0)
                    release();
                x_.note(button.w);
            } else if (pass == 0 && stage != kSlid && ms == kStepperRepeatMs && DrawPressed == 0) {
                ++pausesBegun;
                if (stage == kPressed && pausesBegun == c.pauses) {
                    release();
                    x_.note(button.w);
                } else if (stage == kReleased && pausesBegun > lastPause && !countedOn) {
                    // The release has not come out: end the count as the
                    // user's release should have.
                    countedOn = true;
                    POINT at{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
                    ClientToScreen(DLGwnd, &at);
                    ScreenToClient(ORVAwnd, &at);
                    TestMouse(ORVAwnd, WM_LBUTTONUP, at.x, at.y);
                }
            }
            // The sleep lasts until the backend has taken what was sent, a
            // minute at most (the wait after it tells when it never does).
            return !x_.noteSeen() && std::chrono::steady_clock::now() - sleepBegan < kWait;
        });

        if (c.duringRedraw) {
            // The slider's press runs its drag and, after its release, the
            // redraw inside its dispatch.
            stage = kSlid;
            x_.button(grab.w, grab.x, grab.y, true);
            x_.motion(drop.w, drop.x, drop.y);
            x_.button(drop.w, drop.x, drop.y, false);
        } else {
            press();
        }
        x_.note(button.w);
        const bool idle = runUntilIdle(x_);
        TestHoldSleeps(nullptr);
        ASSERT_TRUE(idle) << "the backend never took the stepper's input within a minute";

        EXPECT_NE(stage, kSlid) << "the slider's release started no redraw that slept";
        EXPECT_FALSE(stage == kPressed && pausesBegun == 0)
            << "the press never reached the stepper: the program went idle with it left in the backend";
        EXPECT_FALSE(stage == kPressed && pausesBegun > 0)
            << "the stepper stopped counting after " << pausesBegun << " pauses, while still held";
        EXPECT_FALSE(countedOn) << "the stepper counted on after its release: the program never saw it";
        const int steps = (kindTable()[p].ccv - 100) * c.sign;
        EXPECT_EQ(steps, lastPause) << "one step at the press and one after each pause held";

        x_.button(ok.w, ok.x, ok.y, true);
        x_.button(ok.w, ok.x, ok.y, false);
        x_.note(ok.w);
        ASSERT_TRUE(runUntilIdle(x_)) << "the backend never took the press on OK within a minute";
        EXPECT_EQ(DLGactive, 0) << "the editor stayed open after OK once the program was idle: deaf to OK";
        if (HasFailure())
            break;
    }
}
