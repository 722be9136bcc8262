// The steppers under a real window system: the whole program on the X11
// backend (run under Xvfb), its input sent as X events by a second
// connection, so presses and releases come in through the backend exactly
// when they would from a user's mouse: during a redraw the slider started,
// during the stepper's own repeat pauses, or between them. Whatever the
// moment, the counting ends at the release and OK then closes the editor.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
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

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point t0)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}

// One X connection of the test's own, sending pointer events to the
// program's window as the server would deliver them.
class XPointer {
public:
    XPointer()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) == 0)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~XPointer() { xcb_disconnect(c_); }
    bool ok() const { return root_ != 0; }

    void button(xcb_window_t w, int x, int y, bool down) { send(w, x, y, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE); }
    void motion(xcb_window_t w, int x, int y) { send(w, x, y, XCB_MOTION_NOTIFY); }

private:
    void send(xcb_window_t w, int x, int y, uint8_t type)
    {
        xcb_button_press_event_t e{};   // the motion event has the same layout
        e.response_type = type;
        e.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
        e.time = xcb_timestamp_t(msSince(start_) + 100000);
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

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    bool held_ = false;
    Clock::time_point start_ = Clock::now();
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

// The program's own loop, until done() or the time is up.
bool runProgramUntil(const std::function<bool()>& done, long ms,
                     const std::function<void(const MSG&)>& dispatched = {})
{
    const Clock::time_point t0 = Clock::now();
    while (!done()) {
        if (msSince(t0) > ms)
            return false;
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            dispatchORVAmessage(&m);
            if (dispatched)
                dispatched(m);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

class X11Stepper : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        // The program registers its file type with the desktop: keep that
        // in a folder of the test's own.
        char dir[] = "/tmp/orva-x11-XXXXXX";
        if (mkdtemp(dir) != nullptr)
            setenv("XDG_DATA_HOME", dir, 1);
        registerORVAclass(GetModuleHandle(nullptr));
        started_ = InitInstance(GetModuleHandle(nullptr), SW_SHOWNORMAL) != 0;
        // The window is mapped and shown before any input goes to it.
        runProgramUntil([] { return false; }, 300);
        // A dense tree (boughs every 10 cm, twigs every 2 cm, leaves every
        // 1 cm) in render mode with twigs, stems and leaves: its redraw
        // takes some hundred milliseconds, time for input to come during it.
        for (const auto& [p, v] : {std::pair{31, 10}, std::pair{82, 2}, std::pair{91, 1}})
            BPP[p].ccv = BPPc[p] = int16_t(v);
        updateG3Button(hORVADC, 3);
        for (int16_t i = 0; i < kPanelB.levels; ++i)
            if (kPanelB.level[i] != i)
                togglePanelLevel(kPanelB, hORVADC, i);
    }

    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (ctest runs this test under xvfb-run)";
        ASSERT_TRUE(started_);
        ASSERT_TRUE(x_.ok()) << "no connection to the X server";
    }

    static bool started_;
    XPointer x_;
};

bool X11Stepper::started_ = false;

struct StepperCase {
    const char* editor;
    int16_t button;          // the panel button that opens it
    ORVA1Pcc1* slider;       // a slider whose release starts a redraw
    PlsMnsR* stepper;
    int sign;                // +1 the plus button, -1 the minus button
    int releaseMs;           // how long the stepper is held
};

std::string caseName(const StepperCase& c)
{
    return std::string(c.editor) + (c.sign > 0 ? " plus" : " minus") + ", held " + std::to_string(c.releaseMs) +
           " ms";
}

}  // namespace

// The press on a stepper comes 30 ms after the release of a slider, while
// the redraw that release started still runs; the release comes after 0 to
// 300 ms. The count stops at the release (one step at once, one more per
// 100 ms held) and OK closes the editor with that value. A release the
// program never sees keeps the stepper counting and the editor deaf to OK:
// a watchdog then ends the test program with a message.
TEST_F(X11Stepper, CountingEndsAtTheReleaseWhenThePressComesDuringARedraw)
{
    std::vector<StepperCase> cases;
    for (int sign : {1, -1})
        for (int ms : {0, 20, 50, 100, 300}) {
            cases.push_back({"Trunk Mold", 24, &BTRmcS, &BTRmrsPM, sign, ms});
            cases.push_back({"Bough Curving", 9, &BBGwaS, &BBGwrsPM, sign, ms});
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
        const NativePoint button = middleOf(c.sign > 0 ? c.stepper->Rinc : c.stepper->Rdec);
        const NativePoint ok = middleOf(DLGok);

        std::atomic<bool> finished{false};
        std::atomic<long> pressAt{-1}, releaseAt{-1};
        const Clock::time_point t0 = Clock::now();
        std::thread user([&] {
            const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
            x_.button(grab.w, grab.x, grab.y, true);
            pause(40);
            x_.motion(drop.w, drop.x, drop.y);
            pause(40);
            x_.button(drop.w, drop.x, drop.y, false);   // the redraw starts
            pause(30);
            pressAt = msSince(t0);
            x_.button(button.w, button.x, button.y, true);
            pause(c.releaseMs);
            x_.button(button.w, button.x, button.y, false);
            releaseAt = msSince(t0);
            pause(400);
            x_.button(ok.w, ok.x, ok.y, true);
            pause(30);
            x_.button(ok.w, ok.x, ok.y, false);
            for (int t = 0; t < 150 && !finished; ++t)
                pause(100);
            if (!finished) {
                std::fprintf(stderr, "%s: the editor still open 15 s after OK; the stepper counts on\n",
                             caseName(c).c_str());
                std::_Exit(1);
            }
        });

        // The first press is the slider's: its drag and the redraw after
        // its release run inside its dispatch.
        long sliderDone = -1;
        const bool closed = runProgramUntil([] { return DLGactive == 0; }, 10000, [&](const MSG& m) {
            if (sliderDone < 0 && m.message == WM_LBUTTONDOWN)
                sliderDone = msSince(t0);
        });
        finished = true;
        user.join();

        EXPECT_TRUE(closed) << "OK did not close the editor";
        EXPECT_LT(pressAt.load(), sliderDone) << "the stepper was pressed after the redraw had ended";
        const int steps = (kindTable()[p].ccv - 100) * c.sign;
        EXPECT_GE(steps, 1);
        EXPECT_LE(steps, 2 + c.releaseMs / int(kStepperRepeatMs)) << "counted on after the release";
        if (DLGactive != 0)
            break;
    }
}
