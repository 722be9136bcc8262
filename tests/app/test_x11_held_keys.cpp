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
// key's release and which files exist. A second table presses a key again
// after it opened or closed something (a menu item chosen by its letter
// or by Return, Qt's dialog opened by Return, the replace question, the
// loading message, Qt's dialog closed under an editor): Qt drops the first
// press's release where a modal dialog blocks its window, and the next
// press, tapped, typed in a word or held, must act once all the same.
// Each wait is for an event, and fails with a message after a deadline.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <sched.h>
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
#include <regex>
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

using programwindow::runProgramUntil;

// How many repeats a held key waits for before its release.
constexpr long kRepeats = 20;
// How long the hand waits for what it waits for: far longer than any
// machine takes, short of ctest's limit.
constexpr std::chrono::seconds kDeadline{60};
// How long the hand looks for what one press would leave on the screen
// before it looks at what is there.
constexpr std::chrono::seconds kSettle{10};

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds within = kDeadline)
{
    const auto end = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The processors the program and the busy children share: two of those
// the test may use (one where it may use only one), so that a busy
// machine is played on two cores however many the machine has, and the
// rest of the tests that run meanwhile keep theirs. The whole process is
// kept to them from its start, before any thread is made.
std::vector<int> gCores;
const bool gPinned = [] {
    cpu_set_t may;
    CPU_ZERO(&may);
    if (sched_getaffinity(0, sizeof may, &may) != 0)
        return false;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (int c = 0; c < CPU_SETSIZE && gCores.size() < 2; ++c)
        if (CPU_ISSET(c, &may)) {
            CPU_SET(c, &pinned);
            gCores.push_back(c);
        }
    return sched_setaffinity(0, sizeof pinned, &pinned) == 0;
}();

// One busy-looping child on each of those processors, for as long as it
// lives. A child ends with the thread that made it, also where the test
// is killed before it could end them, so that none spins on after the test.
class BusyMachine {
public:
    BusyMachine()
    {
        const pid_t parent = getpid();
        for (int core : gCores) {
            const pid_t p = fork();
            if (p == 0) {
                if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                    _exit(0);
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(core, &one);
                sched_setaffinity(0, sizeof one, &one);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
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

    bool key(xcb_keycode_t code, bool down)
    {
        xcb_generic_error_t* e = xcb_request_check(
            c_, xcb_test_fake_input_checked(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                                            XCB_NONE, 0, 0, 0));
        free(e);
        return e == nullptr;
    }

    void tap(xcb_keycode_t code)
    {
        key(code, true);
        key(code, false);
    }
    // A word typed as a quick hand types it: no two keys in the same
    // millisecond, which no hand can do and the server would stamp alike.
    void type(const std::string& word)
    {
        for (char ch : word) {
            tap(keycode(xcb_keysym_t(ch)));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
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

    // Whether a menu of the program's is shown (a window the window
    // manager never frames).
    bool menuShown()
    {
        bool menu = false;
        for (xcb_window_t w : shown(true))
            menu = menu || w != main_;
        return menu;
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

    // The top-level windows shown: those a window manager frames, or
    // (overrideRedirect) those it never does, such as menus.
    std::vector<xcb_window_t> shown(bool overrideRedirect = false)
    {
        std::vector<xcb_window_t> out;
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (!t)
            return out;
        const xcb_window_t* kids = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kids[i]), nullptr);
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && bool(a->override_redirect) == overrideRedirect)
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
    // Typed into Qt's dialog before the key goes down: the start of a
    // file's name there, whose completions Qt lists in a window over it.
    const char* completing = nullptr;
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
// A file there already, and the save proposes another name.
void saveBesideAFile()
{
    writeText(homeFile("dlist.orv"), "kept");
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
    // Escape closes the list of completions, and no more.
    {"CompletionsOverTheSaveDialog", nullptr, saveBesideAFile, "Escape", {"Save Parameters..."},
     [] { EXPECT_EQ(readText(homeFile("dlist.orv")), "kept"); }, "dl"},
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

// The program, started once for both tables, with the user's home where
// its dialogs open; the rule it chose at its start for telling a held
// key's repeats, before any row set one.
std::string gRoot;
wholeprogram::Started gProgram;
xcb_window_t gMain = 0;
TestRepeatRule gRuleAtStart = TestRepeatRule::Marked;
// The names of the last parameter files, from which every file dialog
// proposes its name, as at the start: each row's dialogs propose the same.
std::vector<std::pair<char*, std::string>> gNamesAtStart;

class ProgramOnX11 : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        gRoot = testtmp::makeTempFolder("orva-held-keys");
        gHome = gRoot + "/home";
        std::filesystem::create_directories(gHome);
        setenv("HOME", gHome.c_str(), 1);
        setenv("XDG_STATE_HOME", (gRoot + "/state").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        gProgram = wholeprogram::start();
        gRuleAtStart = TestRepeatRuleAtStart();
        for (char* name : {ORVfileName, ORVfileNameB, ORVfileNameC, ORVfileNameP, ORVfileNameBB, ORVfileNameCC,
                           ORVfileNamePP})
            gNamesAtStart.emplace_back(name, name);
        unsigned long w = 0;
        int nx = 0, ny = 0;
        if (gProgram.exposed && TestNativePoint(ORVAwnd, 0, 0, &w, &nx, &ny))
            gMain = xcb_window_t(w);
    }
    void TearDown() override
    {
        wholeprogram::removeDataHome(gProgram);
        std::error_code ignored;
        if (!gRoot.empty())
            std::filesystem::remove_all(gRoot, ignored);
    }
};
const ::testing::Environment* const kProgram = ::testing::AddGlobalTestEnvironment(new ProgramOnX11);

// Each row: the program started, the server asked for the repeats as the
// row plays them, the home emptied; afterwards every window of the
// program's that a row opened is closed.
class OnX11 : public ::testing::Test {
protected:
    // open: a program window the row opens first, or nullptr.
    void startRow(bool repeatsAlone, void (*open)() = nullptr)
    {
        wholeprogram::checkStarted(gProgram);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_FALSE(gRoot.empty());
        ASSERT_TRUE(x_.ok()) << "no connection to the X server";
        ASSERT_EQ(TestAskDetectableRepeat(repeatsAlone), repeatsAlone)
            << "the server would not send a held key's repeats alone";
        for (const auto& f : std::filesystem::directory_iterator(gHome))
            std::filesystem::remove_all(f.path());
        for (const auto& [name, atStart] : gNamesAtStart)
            std::snprintf(name, sizeof ORVfileName, "%s", atStart.c_str());
        if (open)
            open();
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

    testx11::Connection x_;
};

class X11HeldKeys : public OnX11, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override { startRow(GetParam().play != Play::HeldReleaseAndPress, GetParam().row.open); }
};

// How many times the hand gives the top dialog an Escape before it takes
// that dialog as one that stays.
constexpr int kEscapes = 10;

// Closes Qt's dialogs shown, the top one first; false where one stays. Qt
// gives a key to the window it has last been told has the keyboard: an
// Escape that comes before it has taken the focus the hand gave (a
// question just shown over its file dialog) goes to the window below,
// which the question keeps from taking keys. So where the dialog stays up
// a while, it gets another.
bool closeDialogs(Hand& hand, xcb_keycode_t escape)
{
    int escapes = 0;
    for (size_t open = hand.dialogs().size(); open > 0; open = hand.dialogs().size()) {
        if (++escapes > kEscapes || !waitFor([&] { return hand.focusTopDialog(); }, kSettle))
            return false;
        hand.tap(escape);
        waitFor([&] { return hand.dialogs().size() < open; }, kSettle / kEscapes);
    }
    return true;
}

xcb_keysym_t keysym(const std::string& key)
{
    if (key.size() == 1)
        return xcb_keysym_t(key[0]);   // a letter: its keysym is its code
    return key == "Return" ? 0xff0d : key == "Enter" ? 0xff8d : key == "Down" ? 0xff54 : key == "Alt" ? 0xffe9 : 0xff1b;
}

// Presses a key through the hand and holds it, on a busy machine, until
// the server has sent kRepeats repeats; "" or what went wrong. The repeats
// the program took as repeats, as its hooks count them, are each press
// after the first, however the server sends them.
std::string hold(Hand& hand, xcb_keycode_t code, bool repeatsAlone)
{
    const long pressed = TestKeyPressesTaken(), released = TestKeyReleasesTaken();
    const long repeated = TestXRepeatsTaken();
    {
        const BusyMachine busy;
        if (!hand.key(code, true))
            return "XTest refused the press";
        if (!waitFor([&] { return TestKeyPressesTaken() - pressed > kRepeats; }))
            return "the server sent no repeats";
        if (!hand.key(code, false))
            return "XTest refused the release";
    }
    // Every release the server sent (one a repeat, where it sends them
    // with a release each) is taken.
    const long presses = TestKeyPressesTaken() - pressed;
    const long releases = repeatsAlone ? 1 : presses;
    if (!waitFor([&] { return TestKeyReleasesTaken() - released >= releases; }))
        return "the program never took the release";
    if (const long repeats = TestXRepeatsTaken() - repeated; repeats != presses - 1)
        return "of " + std::to_string(presses) + " presses, " + std::to_string(repeats) + " were taken as repeats";
    return "";
}

// The hand plays while the program runs its loop (or a Qt dialog's, where
// command opens one). Once play is done, the hand closes any dialog that
// still comes up (a repeat taken as a press opens one) until the program
// is back in its own loop. What play said went wrong ("" where nothing
// did), and the titles of Qt's dialogs that came up late.
std::vector<std::string> playWhileTheProgramRuns(Hand& hand, void (*command)(), const std::function<std::string()>& play,
                                                 std::string* failed)
{
    const xcb_keycode_t escape = hand.keycode(0xff1b);
    std::atomic<bool> done{false}, back{false};
    std::vector<std::string> late;
    std::thread handThread([&] {
        *failed = play();
        done = true;
        while (!back) {
            if (const std::vector<std::string> now = hand.dialogs(); !now.empty()) {
                late.insert(late.end(), now.begin(), now.end());
                closeDialogs(hand, escape);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    if (command)
        command();
    const bool ended = runProgramUntil([&] { return done.load(); });
    back = true;
    handThread.join();
    if (!ended && failed->empty())
        *failed = "the hand never ended";
    return late;
}

}  // namespace

TEST(X11HeldKeysStart, TheProgramAsksForRepeatsAsPressesAlone)
{
    wholeprogram::checkStarted(gProgram);
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(gRuleAtStart, TestRepeatRule::HeldKey) << "the rule the program chose at its start";
}

TEST_P(X11HeldKeys, DoesWhatOnePressDoes)
{
    const Case& c = GetParam();
    // The keyboard to the main window, and the program has taken that.
    Hand hand(gMain);
    ASSERT_TRUE(hand.ok());
    if (!c.row.command) {
        hand.focusMain();
        x_.note(gMain);
        ASSERT_TRUE(runProgramUntil([&] { return x_.noteSeen(); }));
    }
    const xcb_keycode_t code = hand.keycode(keysym(c.row.key));
    const xcb_keycode_t escape = hand.keycode(0xff1b);
    ASSERT_NE(code, 0) << "no key for " << c.row.key;

    std::string failed;
    std::vector<std::string> shown;
    const std::vector<std::string> late = playWhileTheProgramRuns(hand, c.row.command, [&]() -> std::string {
        if (c.row.command && !waitFor([&] { return hand.focusTopDialog(); }))
            return "Qt's dialog never had the keyboard";
        if (c.row.completing) {
            const long typed = TestKeyPressesTaken();
            hand.type(c.row.completing);
            if (!waitFor([&] {
                    return TestKeyPressesTaken() - typed >= long(std::strlen(c.row.completing)) && hand.menuShown();
                }))
                return "Qt's dialog listed no completions";
        }
        if (c.play == Play::Tapped) {
            const long released = TestKeyReleasesTaken();
            hand.tap(code);
            if (!waitFor([&] { return TestKeyReleasesTaken() > released; }))
                return "the program never took the release";
        } else if (std::string held = hold(hand, code, c.play == Play::HeldPressesAlone); !held.empty()) {
            return held;
        }
        // The dialogs that one press opens or closes are up or gone
        // before they are looked at (where they never come to be, they are
        // looked at after a while).
        waitFor([&] { return hand.dialogs().size() == c.row.dialogs.size(); }, kSettle);
        shown = hand.dialogs();
        // Escape closes each of Qt's dialogs (a question first), so that
        // the command ends.
        return closeDialogs(hand, escape) ? "" : "a dialog shown stayed";
    }, &failed);
    ASSERT_EQ(failed, "");
    EXPECT_EQ(shown, c.row.dialogs) << "Qt's dialogs shown after the release";
    EXPECT_EQ(late, kNone) << "Qt's dialogs that came up after that";
    c.row.check();
}

INSTANTIATE_TEST_SUITE_P(Windows, X11HeldKeys, ::testing::ValuesIn(cases()), caseName);

// ---- a key pressed again after it opened or closed something --------------
namespace {

// How the key first goes down, opening or closing something.
enum class Opener {
    MenuLetter,       // Alt+F, then the key: the File menu's item of that letter
    MenuReturn,       // Alt+F, Down, then the key: the File menu's second item
    InMainWindow,     // the key in the main window (a program window open there)
    InQtDialog,       // the key in Qt's dialog that the row's command opened
};

// How it goes down again, in whatever has the keyboard then.
enum class Again { Tapped, Typed, HeldPressesAlone, HeldReleaseAndPress };

struct AgainRow {
    const char* name;
    const char* key;          // "Return", "Enter", "Escape" or a letter
    Opener opener;
    void (*open)();           // a program window opened before, or nullptr
    void (*command)();        // the command whose Qt dialog the key goes down in first, or nullptr
    size_t dialogsOpened;     // Qt's dialogs shown once the first press has acted
    // A letter's word: typed after the letter's dialog opened, then Return.
    const char* word;
    // After the key went down again: Qt's dialogs shown, then what the
    // program shows and wrote.
    std::vector<std::string> dialogs;
    void (*check)(Again again);
};

struct AgainCase {
    AgainRow row;
    Again again;
};

// The only file in the home: its name.
std::string onlyFile()
{
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(gHome))
        names.push_back(f.path().filename().string());
    return names.size() == 1 ? names[0] : "(" + std::to_string(names.size()) + " files)";
}

// The name a letter typed again (once, as a word, or held) gives a save
// whose dialog the letter opened.
void expectSavedAs(Again again, const char* letter, const char* word, const char* extension)
{
    const std::string name = onlyFile();
    switch (again) {
    case Again::Tapped: EXPECT_EQ(name, std::string(letter) + extension); break;
    case Again::Typed: EXPECT_EQ(name, std::string(word) + extension); break;
    default:
        EXPECT_TRUE(std::regex_match(name, std::regex(std::string(letter) + letter + "+\\" + extension)))
            << name << ": the letter held gives one at the press and one at each repeat";
    }
}

void saveParameters() { doSaveORVAparameters(); }

const AgainRow kAgainRows[] = {
    {"SaveParametersByItsLetter", "s", Opener::MenuLetter, nullptr, nullptr, 1, "sass", kNone,
     [](Again a) { expectSavedAs(a, "s", "sass", ".orv"); }},
    {"SaveImageByItsLetter", "i", Opener::MenuLetter, nullptr, nullptr, 1, "iris", kNone,
     [](Again a) { expectSavedAs(a, "i", "iris", ".bmp"); }},
    {"SaveParametersByReturn", "Return", Opener::MenuReturn, nullptr, nullptr, 1, nullptr, kNone,
     [](Again) { EXPECT_EQ(onlyFile(), "Default.orv"); }},
    {"DxfDialogsReturn", "Return", Opener::InMainWindow, openDxf, nullptr, 1, nullptr, kNone,
     [](Again) { EXPECT_EQ(onlyFile(), "Default.dxf"); }},
    {"DxfDialogsEnter", "Enter", Opener::InMainWindow, openDxf, nullptr, 1, nullptr, kNone,
     [](Again) { EXPECT_EQ(onlyFile(), "Default.dxf"); }},
    // Return opens the question whether to replace the file; its answer
    // by Return is No, back to the save dialog.
    {"ReplaceQuestion", "Return", Opener::InQtDialog, nullptr, saveOverAFile, 2, nullptr, {"Save Parameters..."},
     [](Again) { EXPECT_EQ(readText(homeFile("Default.orv")), "kept"); }},
    {"LoadingMessage", "Return", Opener::InQtDialog, nullptr, loadAFileThatIsNot, 0, nullptr, kNone,
     [](Again) { EXPECT_EQ(SaveMsgActive, 0) << "the loading message"; }},
    // Qt's save dialog closed by the key over an editor, which the key
    // then closes: Escape restores the slider's value, Return keeps it.
    {"EditorAfterAQtDialogEscape", "Escape", Opener::InQtDialog, openEditor, saveParameters, 0, nullptr, kNone,
     [](Again) { EXPECT_EQ(DLGactive, 0); EXPECT_EQ(BPPc[27], gBefore); EXPECT_EQ(onlyFile(), "(0 files)"); }},
    {"EditorAfterAQtDialogReturn", "Return", Opener::InQtDialog, openEditor, saveParameters, 0, nullptr, kNone,
     [](Again) { EXPECT_EQ(DLGactive, 0); EXPECT_NE(BPPc[27], gBefore); EXPECT_EQ(onlyFile(), "Default.orv"); }},
};

std::vector<AgainCase> againCases()
{
    std::vector<AgainCase> out;
    for (const AgainRow& r : kAgainRows)
        for (Again a : {Again::Tapped, Again::Typed, Again::HeldPressesAlone, Again::HeldReleaseAndPress})
            if (a != Again::Typed || r.word)
                out.push_back({r, a});
    return out;
}

std::string againText(const AgainCase& c)
{
    return std::string(c.row.name) + (c.again == Again::Tapped               ? "Tapped"
                                      : c.again == Again::Typed              ? "Typed"
                                      : c.again == Again::HeldPressesAlone   ? "HeldPressesAlone"
                                                                             : "HeldReleaseAndPress");
}
std::string againName(const ::testing::TestParamInfo<AgainCase>& info) { return againText(info.param); }
void PrintTo(const AgainCase& c, std::ostream* os) { *os << againText(c); }

}  // namespace

class X11KeyPressedAgain : public OnX11, public ::testing::WithParamInterface<AgainCase> {
protected:
    void SetUp() override { startRow(GetParam().again != Again::HeldReleaseAndPress, GetParam().row.open); }
};

TEST_P(X11KeyPressedAgain, ActsOnce)
{
    const AgainCase& c = GetParam();
    Hand hand(gMain);
    ASSERT_TRUE(hand.ok());
    const xcb_keycode_t code = hand.keycode(keysym(c.row.key));
    const xcb_keycode_t escape = hand.keycode(0xff1b);
    const xcb_keycode_t ret = hand.keycode(0xff0d);
    ASSERT_NE(code, 0) << "no key for " << c.row.key;

    // The keyboard to the top one of Qt's dialogs, or to the main window
    // where none is shown, and the program has taken that.
    const auto keyboardToTheTop = [&]() -> bool {
        if (hand.dialogs().empty())
            hand.focusMain();
        else if (!waitFor([&] { return hand.focusTopDialog(); }))
            return false;
        x_.note(gMain);
        return waitFor([&] { return x_.noteSeen(); });
    };
    std::string failed;
    std::vector<std::string> shown;
    const std::vector<std::string> late = playWhileTheProgramRuns(hand, c.row.command, [&]() -> std::string {
        // The first press, and what it opens or closes.
        if (c.row.command && !waitFor([&] { return !hand.dialogs().empty(); }))
            return "Qt's dialog never came up";
        if (!keyboardToTheTop())
            return "the keyboard never went where the key goes down first";
        if (c.row.opener == Opener::MenuLetter || c.row.opener == Opener::MenuReturn) {
            const xcb_keycode_t alt = hand.keycode(0xffe9), f = hand.keycode('f');
            hand.key(alt, true);
            hand.tap(f);
            hand.key(alt, false);
            if (!waitFor([&] { return hand.menuShown(); }))
                return "the File menu never came up";
            if (c.row.opener == Opener::MenuReturn)
                hand.tap(hand.keycode(0xff54));
        }
        // Held until what it opens has come up, as a hand holds a key for
        // a while: Qt drops a release meant for a window a dialog blocks.
        hand.key(code, true);
        const bool opened = waitFor([&] { return hand.dialogs().size() == c.row.dialogsOpened && !hand.menuShown(); });
        hand.key(code, false);
        if (!opened)
            return "the first press left " + std::to_string(hand.dialogs().size()) + " of Qt's dialogs";
        if (!keyboardToTheTop())
            return "the keyboard never went where the key goes down again";
        // The key again: tapped, a word that begins with it, or held; a
        // name typed is then saved with Return.
        const long released = TestKeyReleasesTaken();
        if (c.again == Again::Typed) {
            hand.type(c.row.word);
        } else if (c.again == Again::Tapped) {
            hand.tap(code);
        } else if (std::string held = hold(hand, code, c.again == Again::HeldPressesAlone); !held.empty()) {
            return held;
        }
        if (!waitFor([&] { return TestKeyReleasesTaken() > released; }))
            return "the program never took the release";
        if (c.row.word)
            hand.tap(ret);
        waitFor([&] { return hand.dialogs().size() == c.row.dialogs.size(); }, kSettle);
        shown = hand.dialogs();
        return closeDialogs(hand, escape) ? "" : "a dialog shown stayed";
    }, &failed);
    ASSERT_EQ(failed, "");
    EXPECT_EQ(shown, c.row.dialogs) << "Qt's dialogs shown after the key went down again";
    EXPECT_EQ(late, kNone) << "Qt's dialogs that came up after that";
    c.row.check(c.again);
}

INSTANTIATE_TEST_SUITE_P(Windows, X11KeyPressedAgain, ::testing::ValuesIn(againCases()), againName);

// ---- the keyboard elsewhere, and shortcuts held -------------------------
class X11Keys : public OnX11 {
protected:
    void SetUp() override { startRow(true); }
};

// A key released while a window of another program has the keyboard is up
// for the program when it has the keyboard back: its next press acts.
TEST_F(X11Keys, AKeyReleasedElsewhereIsPressedAnew)
{
    Hand hand(gMain);
    ASSERT_TRUE(hand.ok());
    const xcb_keycode_t ret = hand.keycode(0xff0d);
    const auto keyboardToMain = [&] {
        hand.focusMain();
        x_.note(gMain);
        ASSERT_TRUE(runProgramUntil([&] { return x_.noteSeen() && GetActiveWindow() != nullptr; }))
            << "the program never had the keyboard";
    };
    openAbout();
    keyboardToMain();
    hand.key(ret, true);
    ASSERT_TRUE(runProgramUntil([] { return SPLASHactive == 0; })) << "Return never closed About";

    // The keyboard to a window of the test's own, where Return is let go.
    const xcb_window_t elsewhere = xcb_generate_id(hand.c());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(hand.c())).data;
    xcb_create_window(hand.c(), XCB_COPY_FROM_PARENT, elsewhere, hand.root(), 700, 600, 100, 60, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(hand.c(), elsewhere);
    xcb_set_input_focus(hand.c(), XCB_INPUT_FOCUS_POINTER_ROOT, elsewhere, XCB_CURRENT_TIME);
    xcb_flush(hand.c());
    const bool left = runProgramUntil([] { return GetActiveWindow() == nullptr; });
    hand.key(ret, false);
    xcb_destroy_window(hand.c(), elsewhere);
    xcb_flush(hand.c());
    ASSERT_TRUE(left) << "the program never lost the keyboard";

    openAbout();
    keyboardToMain();
    const long released = TestKeyReleasesTaken();
    hand.tap(ret);
    ASSERT_TRUE(runProgramUntil([&] { return TestKeyReleasesTaken() > released; }));
    EXPECT_EQ(SPLASHactive, 0) << "the press after the keyboard came back was taken as a repeat";
}

// A shortcut held: where it runs only at presses, it runs once, its
// repeats' checks run again marked; in a Qt without the entry that does
// that, the checks run unmarked and it runs at each repeat too, and the
// program goes on.
TEST_F(X11Keys, AHeldShortcutThatRunsOnlyAtPressesRunsOnce)
{
    Hand hand(gMain);
    ASSERT_TRUE(hand.ok());
    hand.focusMain();
    x_.note(gMain);
    ASSERT_TRUE(runProgramUntil([&] { return x_.noteSeen(); }));
    const xcb_keycode_t ctrl = hand.keycode(0xffe3), k = hand.keycode('k');
    ASSERT_EQ(TestShortcutRuns(ORVAwnd, "Ctrl+K", false), 0);
    for (bool entry : {true, false}) {
        SCOPED_TRACE(entry ? "with QtGui's entry" : "without it");
        ASSERT_EQ(TestUseShortcutCheck(entry), entry) << "QtGui's entry for the shortcut check";
        const int before = TestShortcutRuns(ORVAwnd, "Ctrl+K", false);
        long presses = 0;
        std::string failed;
        playWhileTheProgramRuns(hand, nullptr, [&]() -> std::string {
            const long ctrlPressed = TestKeyPressesTaken();
            hand.key(ctrl, true);
            if (!waitFor([&] { return TestKeyPressesTaken() > ctrlPressed; }))
                return "the program never took Ctrl";
            const long pressed = TestKeyPressesTaken();
            std::string held = hold(hand, k, true);
            presses = TestKeyPressesTaken() - pressed;
            hand.key(ctrl, false);
            return held;
        }, &failed);
        ASSERT_EQ(failed, "");
        EXPECT_EQ(TestShortcutRuns(ORVAwnd, "Ctrl+K", false) - before, entry ? 1 : presses);
    }
    TestUseShortcutCheck(true);
}
