// The program under a real Wayland compositor: weston's headless backend,
// started by the test with a runtime folder of its own, runs copies of the
// program on Qt's Wayland plugin, with Qt's own title bar and without one
// (QT_WAYLAND_DISABLE_WINDOWDECORATION). The compositor may maximize the
// window or make it fill the screen; the program lives on and shows its
// content whole at the top left. A second start is answered and passes its
// activation token on; weston offers no activation, so the window cannot
// come forward, and the start says so. The tree is drawn on the canvas at
// the start and at a redraw. The programs note what they saw
// (wayland_program, instance_program); the test reads the notes, so it
// never speaks Wayland itself.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace {

using testchild::noted;
using testchild::Program;
using testchild::waitUntil;

constexpr int kAnswered = 3;   // instance_program: another program answered its claim
constexpr char kSocket[] = "orva-wl";

// Whether a listener takes connections at the path.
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

constexpr char kRuntimeStem[] = "orva-wl";   // the runtime folder's name, less its random end

// The folder the runtime folder is made in: TMPDIR, as for everything else
// the test makes, where weston's socket's path fits there in a socket's
// name (108 bytes with its end), else /tmp.
const char* runtimeBase()
{
    return testtmp::tempTemplate(kRuntimeStem).size() + 1 + sizeof kSocket <= sizeof(sockaddr_un{}.sun_path)
               ? nullptr
               : "/tmp";
}

// weston on its headless backend for the scope, its socket in a runtime
// folder of its own that the programs the test starts share, its log and
// their files in a temporary folder; the environment names them to the
// programs, with Qt's Wayland plugin and no X display. At the end weston is
// ended and both folders removed, whatever the test did; a test killed
// takes weston along (see Program).
class Weston {
public:
    Weston()
        : files_("orva-weston"), runtime_(kRuntimeStem, runtimeBase()),
          runtimeEnv_("XDG_RUNTIME_DIR", runtime_.path().c_str()), display_("WAYLAND_DISPLAY", kSocket),
          qpa_("QT_QPA_PLATFORM", "wayland"), x11_("DISPLAY", nullptr),
          data_("XDG_DATA_HOME", path("data").c_str()), state_("XDG_STATE_HOME", path("state").c_str())
    {
        if (files_.path().empty() || runtime_.path().empty() || ::access(ORVA_WESTON_EXE, X_OK) != 0)
            return;
        weston_ = std::make_unique<Program>(
            std::vector<std::string>{ORVA_WESTON_EXE, "--backend=headless-backend.so",
                                     std::string("--socket=") + kSocket, "--idle-time=0", "--no-config",
                                     "--width=1600", "--height=1200", "--log=" + path("weston.log")},
            path("weston.errors"));
        waitUntil([&] { return weston_->exitCode() >= 0 || listening(socket()); });
    }
    ~Weston()
    {
        if (weston_ && weston_->exitCode() < 0) {
            weston_->signal(SIGTERM);   // it takes its socket and lock away as it ends
            waitUntil([&] { return weston_->exitCode() >= 0; });
        }
    }
    // Empty where weston listens; else why not.
    std::string failure() const
    {
        if (files_.path().empty() || runtime_.path().empty())
            return "no temporary or runtime folder could be made";
        if (!weston_)
            return std::string("no weston at ") + ORVA_WESTON_EXE;
        if (listening(socket()))
            return {};
        const int ended = weston_->exitCode();
        return (ended >= 0 ? "weston ended (exit code " + std::to_string(ended) + ") without listening"
                           : "weston did not listen after " + std::to_string(testchild::kTries) + " tries") +
               "; its log:\n" + testtmp::textOf(path("weston.log")) + "its errors:\n" +
               testtmp::textOf(path("weston.errors"));
    }
    // A file or folder in the test's temporary folder.
    std::string path(const std::string& name) const { return files_.path() + "/" + name; }

private:
    std::string socket() const { return runtime_.path() + "/" + kSocket; }
    testtmp::TempFolder files_, runtime_;
    testtmp::ScopedEnv runtimeEnv_, display_, qpa_, x11_, data_, state_;
    std::unique_ptr<Program> weston_;
};

// Qt's own title bar (as on GNOME), and none (as with a compositor that
// draws its own, or where the user turned Qt's off).
struct Decorations {
    const char* what;
    const char* disable;   // QT_WAYLAND_DISABLE_WINDOWDECORATION
};
const Decorations kDecorations[] = {{"Qt's title bar", nullptr}, {"no title bar", "1"}};

// Runs wayland_program with the steps until it ends: its notes' lines, in
// *why what went wrong ("" nothing), and in *said what it wrote on stderr.
std::vector<std::string> play(const Weston& w, const std::vector<std::string>& steps, std::string* why,
                              std::string* said = nullptr)
{
    const std::string notes = w.path("program.notes"), errors = w.path("program.errors");
    std::remove(notes.c_str());
    std::vector<std::string> args{ORVA_WAYLAND_PROGRAM_EXE, notes};
    args.insert(args.end(), steps.begin(), steps.end());
    Program p(args, errors);
    why->clear();
    if (!waitUntil([&] { return p.exitCode() >= 0; }))
        *why = "the program did not end after " + std::to_string(testchild::kTries) + " tries";
    else if (p.exitCode() != 0)
        *why = "the program ended with " + std::to_string(p.exitCode()) + "; it said:\n" + testtmp::textOf(errors);
    if (said)
        *said = testtmp::textOf(errors);
    std::vector<std::string> lines;
    std::ifstream in(notes);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    std::remove(notes.c_str());
    std::remove(errors.c_str());
    return lines;
}

struct WindowSeen {
    std::string state;
    int width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
};

WindowSeen windowOf(const std::string& line)
{
    WindowSeen w;
    std::istringstream(line) >> w.state >> w.width >> w.height >> w.left >> w.top >> w.right >> w.bottom;
    return w;
}

// The compositor maximizes the window or makes it fill the screen, as the
// title bar's button or the compositor's own keys ask, and back: the
// program lives on (xdg-shell binds a maximized window to the size it is
// given, and the compositor ends a client that takes another), and its
// client area keeps its size and its place under the menu bar, whatever
// room the window has around it. Back to normal, the window has its own
// size again.
TEST(Wayland, MaximizedOrFullScreenTheProgramLivesAndShowsItsContentWhole)
{
    const Weston weston;
    ASSERT_EQ(weston.failure(), "");
    for (const Decorations& d : kDecorations) {
        for (const char* state : {"maximized", "fullscreen"}) {
            SCOPED_TRACE(std::string(d.what) + ", " + state);
            const testtmp::ScopedEnv decorations("QT_WAYLAND_DISABLE_WINDOWDECORATION", d.disable);
            std::string why;
            const std::vector<std::string> seen = play(weston, {state, "normal"}, &why);
            EXPECT_EQ(why, "");
            if (seen.size() != 3)
                continue;
            const WindowSeen before = windowOf(seen[0]), during = windowOf(seen[1]), after = windowOf(seen[2]);
            EXPECT_EQ(before.state, "normal");
            EXPECT_EQ(during.state, state) << "the compositor did not take the state";
            EXPECT_GE(during.width, before.width);
            EXPECT_GE(during.height, before.height);
            EXPECT_TRUE(during.left == before.left && during.top == before.top && during.right == before.right &&
                        during.bottom == before.bottom)
                << "the client area moved or changed its size: " << seen[0] << " became " << seen[1];
            EXPECT_EQ(after.state, "normal");
            EXPECT_EQ(after.width, before.width);
            EXPECT_EQ(after.height, before.height);
        }
    }
}

// The first tree is drawn on the canvas as the program starts, and drawn
// again at a redraw (here the black background chosen from the menu): the
// screen shows the canvas in its background colour with the tree's pixels
// on it.
TEST(Wayland, TheTreeIsDrawnOnTheCanvasAtTheStartAndAtARedraw)
{
    const Weston weston;
    ASSERT_EQ(weston.failure(), "");
    for (const Decorations& d : kDecorations) {
        SCOPED_TRACE(d.what);
        const testtmp::ScopedEnv decorations("QT_WAYLAND_DISABLE_WINDOWDECORATION", d.disable);
        std::string why;
        const std::vector<std::string> seen = play(weston, {"canvas", "black", "canvas"}, &why);
        EXPECT_EQ(why, "");
        if (seen.size() != 3)
            continue;
        for (const auto& [line, background] : {std::pair{seen[1], "ffffff"}, std::pair{seen[2], "000000"}}) {
            std::string word, colour;
            long tree = 0;
            std::istringstream(line) >> word >> colour >> tree;
            EXPECT_EQ(colour, background) << "the canvas shows no " << background << " background: " << line;
            EXPECT_GE(tree, 500) << "the canvas shows no tree: " << line;
        }
    }
}

// The window carries the name of the desktop entry that the program writes
// (its app id), by which the desktop shows it with the entry's name and
// icon. The request is read from libwayland's log of the program's own
// (WAYLAND_DEBUG=client).
TEST(Wayland, TheWindowNamesTheDesktopEntryTheProgramWrites)
{
    const Weston weston;
    ASSERT_EQ(weston.failure(), "");
    const testtmp::ScopedEnv debug("WAYLAND_DEBUG", "client");
    std::string why, said;
    play(weston, {}, &why, &said);
    EXPECT_EQ(why, "");
    const std::string request = ".set_app_id(\"";
    const size_t at = said.find(request);
    ASSERT_NE(at, std::string::npos) << "the window was given no app id";
    const size_t from = at + request.size();
    const std::string id = said.substr(from, said.find('"', from) - from);
    EXPECT_TRUE(std::filesystem::exists(weston.path("data/applications/" + id + ".desktop")))
        << "the window's app id is \"" << id << "\", but the program wrote no desktop entry of that name";
}

// The last line of a notes file that begins with prefix, without it; "-"
// where none does.
std::string lastNoted(const std::string& notes, const std::string& prefix)
{
    std::ifstream in(notes);
    std::string last = "-";
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0)
            last = l.substr(prefix.size());
    return last;
}

// A second start is answered by the running program, which shows its
// window, and passes on the activation token its desktop gave it (a token
// that is none, too long or with a character no token has, it keeps to
// itself); the running program hands it to Qt's plugin, in the environment
// where the plugin takes it, as it asks for the window to come forward.
// weston takes no token, so the window cannot come forward: the start says
// so. The running program's own start token leaves its environment once its
// window shows.
TEST(Wayland, ASecondStartPassesItsTokenOnAndSaysTheWindowMayStayBehind)
{
    const Weston weston;
    ASSERT_EQ(weston.failure(), "");
    struct Case {
        const char* what;
        const char* token;    // XDG_ACTIVATION_TOKEN of the start (nullptr: unset)
        const char* passed;   // what the running program got
    };
    const std::string longest(255, 't'), tooLong = longest + "t";
    const Case cases[] = {
        {"a token", "orva-test/4242_TIME17", "orva-test/4242_TIME17"},
        {"no token", nullptr, ""},
        {"the longest token", longest.c_str(), longest.c_str()},
        {"a token too long", tooLong.c_str(), ""},
        {"a token with a tab", "orva\ttest", ""},
    };
    for (const Decorations& d : kDecorations) {
        SCOPED_TRACE(d.what);
        const testtmp::ScopedEnv decorations("QT_WAYLAND_DISABLE_WINDOWDECORATION", d.disable);
        const std::string notes = weston.path("running.notes");
        std::unique_ptr<Program> running;
        {
            const testtmp::ScopedEnv own("XDG_ACTIVATION_TOKEN", "orva-test/own");
            running = std::make_unique<Program>(std::vector<std::string>{ORVA_INSTANCE_EXE, "run", notes});
        }
        ASSERT_TRUE(waitUntil([&] { return noted(notes, "started") || running->exitCode() >= 0; }))
            << "the running program did not open its window after " << testchild::kTries << " tries";
        ASSERT_LT(running->exitCode(), 0) << "the running program ended";
        EXPECT_FALSE(noted(notes, "token kept")) << "its own start's token stayed in its environment";

        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const testtmp::ScopedEnv token("XDG_ACTIVATION_TOKEN", c.token);
            const std::string errors = weston.path("start.errors");
            Program start({ORVA_INSTANCE_EXE, "quit", "-"}, errors);
            ASSERT_TRUE(waitUntil([&] { return start.exitCode() >= 0; })) << "the start did not end";
            EXPECT_EQ(start.exitCode(), kAnswered) << "the start was not answered";
            EXPECT_EQ(lastNoted(notes, "token: "), c.passed) << "the running program got another token";
            EXPECT_EQ(lastNoted(notes, "handed: "), c.passed)
                << "Qt's plugin found another token in the environment as it was asked to raise the window";
            EXPECT_NE(testtmp::textOf(errors).find("was asked to show its window"), std::string::npos)
                << "the start said nothing of a window that may stay behind; it said: " << testtmp::textOf(errors);
            std::remove(errors.c_str());
        }
        running->signal(SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return running->exitCode() >= 0; }));
        std::remove(notes.c_str());
    }
}

}  // namespace
