// A key held down on a real X server, with every core busy: the whole
// program on the X11 backend (run under Xvfb, whose auto-repeat the ctest
// entry makes quick), the key pressed and released through XTest by a hand
// of the test's own (a thread with its own connection), so that the server
// brings its repeats as it brings a user's. Held or tapped, Return, the
// keypad's Enter and Escape do what one press does, in each window where
// they can go down: the program's own (the DXF dialog, its units and leaf
// blocks windows, an editor, About) and Qt's file dialogs (a save over an
// existing name, a load of a file that is not a parameter file). The
// server sends the repeats as presses alone (detectable auto-repeat, which
// the program asks for), or as a release and a press each, as a server
// that refuses that does. What counts is which windows are open after the
// key's release and which files exist. Nothing here waits on the clock:
// each wait is for an event, and gives up after a bounded number of tries.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/ParamFileCommands.h"
#include "app/Splash.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "dialogs/EditorWindow.h"
#include "files/DxfExportDialog.h"
#include "files/DxfSubDialogs.h"
#include "files/SavingErrorPrompt.h"
#include "machinery/DxfState.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"
#include "support/TempFolder.h"
#include "support/WholeProgram.h"
#include "support/XConnection.h"

namespace {

using programwindow::kRounds;
using programwindow::runProgramUntil;

// How many repeats a held key waits for before its release.
constexpr long kRepeats = 20;
// How many times the hand looks again for what it waits for, a millisecond
// or more apart: minutes on any machine.
constexpr int kTries = 300000;

// How many times the hand looks for what one press would leave on the
// screen before it looks at what is there.
constexpr int kSettleTries = 20000;

bool waitFor(const std::function<bool()>& done, int tries = kTries)
{
    for (int i = 0; i < tries; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// One busy-looping child per core, for as long as it lives. A child ends
// with the thread that made it, also where the test is killed before it
// could end them, so that none spins on after the test.
class BusyMachine {
public:
    BusyMachine()
    {
        const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
        const pid_t parent = getpid();
        for (long i = 0; i < cores; ++i) {
            const pid_t p = fork();
            if (p == 0) {
                if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                    _exit(0);
                for (volatile unsigned long spin = 0;; spin = spin + 1) {
                }
            }
            if (p > 0)
                children_.push_back(p);
        }
    }
    ~BusyMachine()
    {
        for (pid_t p : children_)
            kill(p, SIGKILL);
        for (pid_t p : children_)
            waitpid(p, nullptr, 0);
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<pid_t> children_;
};

// The user's hand and eyes: keys through XTest, and the windows the server
// shows, on a connection of the hand's own.
class Hand : public testx11::Server {
public:
    explicit Hand(xcb_window_t main) : main_(main) {}

    xcb_keycode_t keycode(xcb_keysym_t sym)
    {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t code = 0;
        if (r) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
            for (int i = 0; i < count * r->keysyms_per_keycode && code == 0; ++i)
                if (syms[i] == sym)
                    code = xcb_keycode_t(setup->min_keycode + i / r->keysyms_per_keycode);
            free(r);
        }
        return code;
    }

    bool key(xcb_keycode_t code, bool down)
    {
        xcb_generic_error_t* e = xcb_request_check(
            c_, xcb_test_fake_input_checked(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                                            XCB_NONE, 0, 0, 0));
        free(e);
        return e == nullptr;
    }

    // The keyboard to the program's main window, as a window manager gives it.
    void focusMain() { focus(main_); }
    // The keyboard to the top one of Qt's dialogs shown, as a window manager
    // gives it; false where none is shown or it does not take it.
    bool focusTopDialog()
    {
        const std::vector<xcb_window_t> s = shown();
        std::vector<xcb_window_t> parents;
        for (xcb_window_t w : s)
            parents.push_back(transientFor(w));
        // The top one is the dialog no other shown is over (a question is
        // over its file dialog, which is over the main window).
        for (xcb_window_t w : s)
            if (w != main_ && std::find(parents.begin(), parents.end(), w) == parents.end()) {
                focus(w);
                return focus() == w;
            }
        return false;
    }

    xcb_window_t focus()
    {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t w = r ? r->focus : 0;
        free(r);
        return w;
    }

    // The top-level windows shown other than the main window (Qt's
    // dialogs), by their titles, in stacking order.
    std::vector<std::string> dialogs()
    {
        std::vector<std::string> out;
        for (xcb_window_t w : shown())
            if (w != main_)
                out.push_back(title(w));
        return out;
    }
private:
    void focus(xcb_window_t w)
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    std::vector<xcb_window_t> shown()
    {
        std::vector<xcb_window_t> out;
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (!t)
            return out;
        const xcb_window_t* kids = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kids[i]), nullptr);
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect)
                out.push_back(kids[i]);
            free(a);
        }
        free(t);
        return out;
    }
    xcb_window_t transientFor(xcb_window_t w)
    {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t over = 0;
        if (p && xcb_get_property_value_length(p) == sizeof over)
            std::memcpy(&over, xcb_get_property_value(p), sizeof over);
        free(p);
        return over;
    }
    std::string title(xcb_window_t w)
    {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::string s = p ? std::string(static_cast<const char*>(xcb_get_property_value(p)),
                                        size_t(xcb_get_property_value_length(p)))
                          : std::string();
        free(p);
        return s;
    }

    xcb_window_t main_;
};

enum class Play { Tapped, HeldPressesAlone, HeldReleaseAndPress };

struct HeldRow {
    const char* window;
    void (*open)();            // the window where the key goes down (a program window)
    void (*command)();         // or the command whose Qt dialog it goes down in
    const char* key;           // "Return", "Enter" (the keypad's), "Escape"
    // After the release: the titles of Qt's dialogs shown, then (once the
    // hand has closed them with Escape) what the program shows and wrote.
    std::vector<std::string> dialogs;
    void (*check)();
};

struct Case {
    HeldRow row;
    Play play;
};

std::string gHome;   // the user's home of the run: the dialogs open there

std::string homeFile(const char* name) { return gHome + "/" + name; }
bool isThere(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void pump()
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        dispatchORVAmessage(&m);
}
void clickAt(HWND w, POINT p)
{
    PostMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    pump();
}
POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int16_t gBefore = 0;   // the setting a row's window changed, as it was

void openDxf()
{
    doSaveAsDXF();
    ASSERT_EQ(DXFDLGactive, 1);
}
void openUnits()
{
    openDxf();
    clickAt(DLGwnd, centre(DLGunits));
    ASSERT_EQ(DXFDLGunitsA, 1);
    gBefore = DXFUnits;
    clickAt(DLGwnd2, centre(dxfUnitBox(int16_t((DXFUnits + 1) % 8))));
}
void openBlocks()
{
    BPP[94].ccv = 3;
    DXFLFBlock = DXFLFBlockC = 2;
    DXFLFBPlates = DXFLFBPlatesC = 0;
    openDxf();
    clickAt(DLGwnd, centre(DLGblocks));
    ASSERT_EQ(DXFDLGblocksA, 1);
    gBefore = BPPc[275];
    clickAt(DLGwnd2, centre(DXFflatR));
}
// Bough Angle, its slider dragged.
void openEditor()
{
    BPP[27].ccv = BPPc[27] = BPP[27].cmn;
    gBefore = BPP[27].ccv;
    getDialog(7);
    ASSERT_EQ(DLGactive, 1);
    PostMessage(DLGwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 48));
    PostMessage(DLGwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 48));
    PostMessage(DLGwnd, WM_LBUTTONUP, 0, MAKELPARAM(120, 48));
    pump();
    ASSERT_NE(BPP[27].ccv, gBefore);
}
void openAbout() { getSplash(2); }

// The proposed name, Default.orv, is there already.
void saveOverAFile()
{
    writeText(homeFile("Default.orv"), "kept");
    doSaveORVAparameters();
}
// The proposed name is a file that is not a parameter file.
void loadAFileThatIsNot()
{
    writeText(homeFile("notes.orv"), "not parameters");
    std::snprintf(ORVfileName, sizeof ORVfileName, "%s", homeFile("notes.orv").c_str());
    doLoadORVAparameters();
}

void expectDxf(bool open)
{
    EXPECT_EQ(DXFDLGactive, open ? 1 : 0) << "the DXF dialog";
    EXPECT_FALSE(isThere(homeFile("Default.dxf"))) << "a DXF was written";
}
void expectSubClosed()
{
    EXPECT_EQ(DXFDLGunitsA + DXFDLGblocksA, 0) << "the units or blocks window";
    expectDxf(true);
}

const std::vector<std::string> kNone;
const std::vector<std::string> kDxfFileDialog{"Save Model as DXF..."};
// The replace question (titled as its dialog) over the dialog.
const std::vector<std::string> kQuestionOverTheSaveDialog{"Save Parameters...", "Save Parameters..."};

const HeldRow kRows[] = {
    {"Dxf", openDxf, nullptr, "Return", kDxfFileDialog, [] { expectDxf(false); }},
    {"Dxf", openDxf, nullptr, "Enter", kDxfFileDialog, [] { expectDxf(false); }},
    {"Dxf", openDxf, nullptr, "Escape", kNone, [] { expectDxf(false); }},
    {"Units", openUnits, nullptr, "Return", kNone, [] { expectSubClosed(); EXPECT_EQ(DXFUnits, (gBefore + 1) % 8); }},
    {"Units", openUnits, nullptr, "Enter", kNone, [] { expectSubClosed(); EXPECT_EQ(DXFUnits, (gBefore + 1) % 8); }},
    {"Units", openUnits, nullptr, "Escape", kNone, [] { expectSubClosed(); EXPECT_EQ(DXFUnits, gBefore); }},
    {"Blocks", openBlocks, nullptr, "Return", kNone, [] { expectSubClosed(); EXPECT_EQ(BPPc[275], 1 - gBefore); }},
    {"Blocks", openBlocks, nullptr, "Enter", kNone, [] { expectSubClosed(); EXPECT_EQ(BPPc[275], 1 - gBefore); }},
    {"Blocks", openBlocks, nullptr, "Escape", kNone, [] { expectSubClosed(); EXPECT_EQ(BPPc[275], gBefore); }},
    {"Editor", openEditor, nullptr, "Return", kNone,
     [] { EXPECT_EQ(DLGactive, 0); EXPECT_NE(BPPc[27], gBefore); EXPECT_EQ(BPP[27].ccv, BPPc[27]); }},
    {"Editor", openEditor, nullptr, "Enter", kNone,
     [] { EXPECT_EQ(DLGactive, 0); EXPECT_NE(BPPc[27], gBefore); EXPECT_EQ(BPP[27].ccv, BPPc[27]); }},
    {"Editor", openEditor, nullptr, "Escape", kNone,
     [] { EXPECT_EQ(DLGactive, 0); EXPECT_EQ(BPPc[27], gBefore); EXPECT_EQ(BPP[27].ccv, gBefore); }},
    {"About", openAbout, nullptr, "Return", kNone, [] { EXPECT_EQ(SPLASHactive, 0); }},
    {"About", openAbout, nullptr, "Escape", kNone, [] { EXPECT_EQ(SPLASHactive, 0); }},
    {"SaveOverAFile", nullptr, saveOverAFile, "Return", kQuestionOverTheSaveDialog,
     [] { EXPECT_EQ(readText(homeFile("Default.orv")), "kept"); }},
    {"SaveOverAFile", nullptr, saveOverAFile, "Enter", kQuestionOverTheSaveDialog,
     [] { EXPECT_EQ(readText(homeFile("Default.orv")), "kept"); }},
    {"SaveOverAFile", nullptr, saveOverAFile, "Escape", kNone,
     [] { EXPECT_EQ(readText(homeFile("Default.orv")), "kept"); }},
    {"LoadAFileThatIsNot", nullptr, loadAFileThatIsNot, "Return", kNone,
     [] { EXPECT_EQ(SaveMsgActive, 1) << "the loading message"; }},
    {"LoadAFileThatIsNot", nullptr, loadAFileThatIsNot, "Enter", kNone,
     [] { EXPECT_EQ(SaveMsgActive, 1) << "the loading message"; }},
    {"LoadAFileThatIsNot", nullptr, loadAFileThatIsNot, "Escape", kNone, [] { EXPECT_EQ(SaveMsgActive, 0); }},
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const HeldRow& r : kRows)
        for (Play p : {Play::Tapped, Play::HeldPressesAlone, Play::HeldReleaseAndPress})
            out.push_back({r, p});
    return out;
}

std::string caseText(const Case& c)
{
    return std::string(c.row.window) + c.row.key +
           (c.play == Play::Tapped ? "Tapped" : c.play == Play::HeldPressesAlone ? "HeldPressesAlone" : "HeldReleaseAndPress");
}
std::string caseName(const ::testing::TestParamInfo<Case>& info) { return caseText(info.param); }
// A row prints as its name, not as the bytes of the record.
void PrintTo(const Case& c, std::ostream* os) { *os << caseText(c); }

class X11HeldKeys : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        // The user's home, where the dialogs open.
        root_ = testtmp::makeTempFolder("orva-held-keys");
        gHome = root_ + "/home";
        std::filesystem::create_directories(gHome);
        setenv("HOME", gHome.c_str(), 1);
        setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        program_ = wholeprogram::start();
        unsigned long w = 0;
        int nx = 0, ny = 0;
        if (program_.exposed && TestNativePoint(ORVAwnd, 0, 0, &w, &nx, &ny))
            main_ = xcb_window_t(w);
    }
    static void TearDownTestSuite()
    {
        wholeprogram::removeDataHome(program_);
        std::error_code ignored;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
    }

    void SetUp() override
    {
        wholeprogram::checkStarted(program_);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_FALSE(root_.empty());
        ASSERT_TRUE(x_.ok()) << "no connection to the X server";
        const bool alone = GetParam().play != Play::HeldReleaseAndPress;
        ASSERT_EQ(TestAskDetectableRepeat(alone), alone) << "the server would not send a held key's repeats alone";
        for (const auto& f : std::filesystem::directory_iterator(gHome))
            std::filesystem::remove_all(f.path());
    }
    void TearDown() override
    {
        if (SaveMsgActive)
            closePrompt();
        if (SPLASHactive)
            releaseSplashWindow();
        if (DLGactive)
            closeDialog();
        if (DXFDLGunitsA || DXFDLGblocksA)
            closeDXFDialog2(nullptr, "");
        if (DXFDLGactive)
            closeDXFDialog();
        pump();
    }

    static std::string root_;
    static wholeprogram::Started program_;
    static xcb_window_t main_;
    testx11::Connection x_;
};

std::string X11HeldKeys::root_;
wholeprogram::Started X11HeldKeys::program_;
xcb_window_t X11HeldKeys::main_ = 0;

// Escape on each of Qt's dialogs shown, the top one first, until none is
// left; false where one stays.
// How many times the hand gives the top dialog an Escape before it takes
// that dialog as one that stays.
constexpr int kEscapes = 10;

// Closes Qt's dialogs shown, the top one first. Qt gives a key to the
// window it has last been told has the keyboard: an Escape that comes
// before it has taken the focus the hand gave (a question just shown over
// its file dialog) goes to the window below, which the question keeps from
// taking keys. So where the dialog stays up a while, it gets another.
bool closeDialogs(Hand& hand, xcb_keycode_t escape)
{
    int escapes = 0;
    for (size_t open = hand.dialogs().size(); open > 0; open = hand.dialogs().size()) {
        if (++escapes > kEscapes || !waitFor([&] { return hand.focusTopDialog(); }, kSettleTries))
            return false;
        hand.key(escape, true);
        hand.key(escape, false);
        waitFor([&] { return hand.dialogs().size() < open; }, kSettleTries / kEscapes);
    }
    return true;
}

xcb_keysym_t keysym(const std::string& key)
{
    return key == "Return" ? 0xff0d : key == "Enter" ? 0xff8d : 0xff1b;
}

}  // namespace

TEST_P(X11HeldKeys, DoesWhatOnePressDoes)
{
    const Case& c = GetParam();
    if (c.row.open) {
        c.row.open();
        if (HasFatalFailure())
            return;
    }
    // The keyboard to the main window, and the program has taken that.
    Hand hand(main_);
    ASSERT_TRUE(hand.ok());
    if (!c.row.command) {
        hand.focusMain();
        x_.note(main_);
        ASSERT_TRUE(runProgramUntil([&] { return x_.noteSeen(); }));
    }

    const xcb_keycode_t code = hand.keycode(keysym(c.row.key));
    const xcb_keycode_t escape = hand.keycode(0xff1b);
    ASSERT_NE(code, 0) << "no key for " << c.row.key;

    // The hand, while the program runs its loop (or a Qt dialog's). Once
    // done, it closes any dialog that still comes up (a repeat taken as a
    // press opens one) until the program is back in its own loop.
    std::atomic<bool> done{false}, back{false};
    std::string failed;
    std::vector<std::string> shown, late;
    const auto play = [&]() -> std::string {
        if (c.row.command && !waitFor([&] { return hand.focusTopDialog(); }))
            return "Qt's dialog never had the keyboard";
        const long pressed = TestKeyPressesTaken(), released = TestKeyReleasesTaken();
        {
            const BusyMachine busy;
            if (!hand.key(code, true))
                return "XTest refused the press";
            if (c.play != Play::Tapped && !waitFor([&] { return TestKeyPressesTaken() - pressed > kRepeats; }))
                return "the server sent no repeats";
            if (!hand.key(code, false))
                return "XTest refused the release";
        }
        // Every release the server sent (one a repeat, where it sends them
        // with a release each) is taken.
        const long presses = TestKeyPressesTaken() - pressed;
        const long releases = c.play == Play::HeldReleaseAndPress ? presses : 1;
        if (!waitFor([&] { return TestKeyReleasesTaken() - released >= releases; }))
            return "the program never took the release";
        // The dialogs that one press opens or closes are up or gone
        // before they are looked at (where they never come to be, they are
        // looked at after a while).
        waitFor([&] { return hand.dialogs().size() == c.row.dialogs.size(); }, kSettleTries);
        shown = hand.dialogs();
        // Escape closes each of Qt's dialogs (a question first), so that
        // the command ends.
        return closeDialogs(hand, escape) ? "" : "a dialog shown stayed";
    };
    std::thread handThread([&] {
        failed = play();
        done = true;
        while (!back) {
            if (const std::vector<std::string> now = hand.dialogs(); !now.empty()) {
                late.insert(late.end(), now.begin(), now.end());
                closeDialogs(hand, escape);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    if (c.row.command)
        c.row.command();
    const bool ended = runProgramUntil([&] { return done.load(); });
    back = true;
    handThread.join();
    ASSERT_TRUE(ended) << "the hand never ended (" << kRounds << " rounds)";
    ASSERT_EQ(failed, "");
    EXPECT_EQ(shown, c.row.dialogs) << "Qt's dialogs shown after the release";
    EXPECT_EQ(late, kNone) << "Qt's dialogs that came up after that";
    c.row.check();
}

INSTANTIATE_TEST_SUITE_P(Windows, X11HeldKeys, ::testing::ValuesIn(cases()), caseName);
