// Single instance across processes: copies of the program started by the
// test, each stopped where the test must act (at a step of its claim, with
// its window open, or ending) and continued when the test has acted, so
// that every race is forced the same way on any machine: a start while the
// program ends, starts at the same moment, a start after a cleaner went
// through the runtime and temporary folders, a holder that never answers,
// and a start after a killed program. A start that was answered tells it
// by its exit code, and the tests wait for that answer far less long than a
// start waits before it gives up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ios>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ClaimLook.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "platform/SocketDiagnostics.h"
#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace {

using testchild::kTries;
using testchild::noted;
using testchild::Program;
using testchild::stopsItself;
using testchild::waitUntil;

// instance_program's exit codes (see there).
constexpr int kAnswered = 3, kRanUnclaimed = 4;

// How long a test waits for the answer to a start that has asked: an idle
// program answers within milliseconds, and a start gives up only after a
// minute, so a program that never answers fails here within seconds.
constexpr int kAnswerTries = 250;

// What a folder holds, by path below it.
std::vector<std::filesystem::path> held(const std::string& folder)
{
    std::vector<std::filesystem::path> paths;
    std::error_code e;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, e);
         it != std::filesystem::recursive_directory_iterator(); it.increment(e))
        paths.push_back(it->path());
    return paths;
}

std::string joined(const std::vector<std::filesystem::path>& paths)
{
    std::string s;
    for (const auto& p : paths)
        s += (s.empty() ? "" : ", ") + p.string();
    return s.empty() ? "nothing" : s;
}

// The places of one test's programs: a temporary folder of the test's own,
// a runtime folder in it or none (as in a CI shell), and the registration
// files kept inside it too.
struct Places {
    testtmp::TempFolder dir{"orva-instance"};
    std::string run, tmp;

    explicit Places(bool withRuntime)
        : run(dir.path() + "/run"), tmp(dir.path() + "/tmp"), tmpdir("TMPDIR", tmp.c_str()),
          runtime("XDG_RUNTIME_DIR", withRuntime ? run.c_str() : nullptr),
          data("XDG_DATA_HOME", (dir.path() + "/data").c_str()), qpa("QT_QPA_PLATFORM", "offscreen")
    {
        ::mkdir(run.c_str(), 0700);
        ::mkdir(tmp.c_str(), 0700);
    }
    std::string notes(const char* who) const { return dir.path() + "/" + who + ".notes"; }
    // instance_program's arguments (see there).
    std::vector<std::string> program(const char* how, const char* who = "-", const char* stops = "",
                                     const char* giveUpMs = nullptr) const
    {
        std::vector<std::string> args{ORVA_INSTANCE_EXE, how, who[0] == '-' ? "-" : notes(who), stops};
        if (giveUpMs)
            args.push_back(giveUpMs);
        return args;
    }
    // The program keeps nothing in the runtime folder nor in TMPDIR (nor
    // does Qt): nothing a cleaner could take away, nothing left at its end.
    void expectNothingKept(const std::string& what) const
    {
        EXPECT_EQ(joined(held(run)), "nothing") << what << ": in the runtime folder";
        EXPECT_EQ(joined(held(tmp)), "nothing") << what << ": in TMPDIR";
    }

private:
    testtmp::ScopedEnv tmpdir, runtime, data, qpa;
};

// Waits until a program noted that its window is open and it holds the claim.
::testing::AssertionResult runs(const Places& at, Program& p, const char* who)
{
    if (!waitUntil([&] { return noted(at.notes(who), "started") || p.exitCode() >= 0; }))
        return ::testing::AssertionFailure() << "the " << who << " program did not open its window after " << kTries
                                             << " tries";
    if (p.exitCode() >= 0)
        return ::testing::AssertionFailure() << "the " << who << " program ended with " << p.exitCode()
                                             << " before it opened its window (3: another answered it, "
                                             << kRanUnclaimed << ": it did not hold the claim)";
    return ::testing::AssertionSuccess();
}

// Waits until a start was answered by the running program: it ends with
// kAnswered within kAnswerTries of its first step, and the running program
// (whose notes are holder's) raised its window for it.
::testing::AssertionResult answered(const Places& at, Program& p, const char* who, const char* holder)
{
    const std::string notes = at.notes(who);
    const auto ranOn = [&] { return noted(notes, "started"); };
    const auto stepped = [&] { return noted(notes, "first") || noted(notes, "asked") || noted(notes, "waiting"); };
    if (!waitUntil([&] { return stepped() || p.exitCode() >= 0; }))
        return ::testing::AssertionFailure() << "the " << who << " start did not claim after " << kTries << " tries";
    if (!waitUntil([&] { return p.exitCode() >= 0 || ranOn(); }, kAnswerTries))
        return ::testing::AssertionFailure() << "the " << who << " start was not answered after " << kAnswerTries
                                             << " tries: the running program cannot be reached or does not answer";
    if (ranOn())
        return ::testing::AssertionFailure() << "the " << who
                                             << " start ran as a program of its own: two programs run";
    if (p.exitCode() == kExitUnanswered)
        return ::testing::AssertionFailure() << "the " << who
                                             << " start gave up waiting: the running program never answered";
    if (p.exitCode() != kAnswered)
        return ::testing::AssertionFailure() << "the " << who << " start ended with " << p.exitCode();
    if (!waitUntil([&] { return noted(at.notes(holder), "raised"); }, kAnswerTries))
        return ::testing::AssertionFailure() << "the " << who << " start ended as answered, but the " << holder
                                             << " program raised no window for it";
    return ::testing::AssertionSuccess();
}

// The program's own second start (its exit code says what became of it) is
// answered by the running program, which raises its window; so is a claim
// made in this process, with or without a runtime folder.
TEST(SingleInstance, ASecondStartRaisesTheFirstAndEnds)
{
    for (const bool withRuntime : {true, false}) {
        const std::string what = withRuntime ? "runtime folder" : "no runtime folder";
        const Places at(withRuntime);
        ASSERT_FALSE(at.dir.path().empty());
        Program first(at.program("run", "first"));
        ASSERT_TRUE(runs(at, first, "first")) << what;

        // It asks at once (it takes a small part of a second here to get there).
        Program second({ORVA_EXE});
        ASSERT_TRUE(waitUntil([&] { return second.exitCode() >= 0; }, kAnswerTries))
            << what << ": the second start did not end after " << kAnswerTries
            << " tries: the running program does not answer, or the start runs on";
        EXPECT_EQ(second.exitCode(), 0) << what << ": the second start was not answered (" << kExitUnanswered
                                        << ": it gave up waiting)";
        EXPECT_TRUE(waitUntil([&] { return noted(at.notes("first"), "raised"); }, kAnswerTries))
            << what << ": the first program did not raise its window";
        EXPECT_EQ(first.exitCode(), -1) << what << ": the first program must keep running";
        EXPECT_FALSE(ClaimSingleInstance("Orva")) << what << ": a claim made now must be answered";
        EXPECT_FALSE(SingleInstanceGaveUp()) << what;

        first.signal(SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return first.exitCode() >= 0; }))
            << what << ": the first program did not end at SIGTERM after " << kTries << " tries";
        EXPECT_EQ(first.exitCode(), 128 + SIGTERM) << what << ": the first program must run until it is ended";
    }
}

// A cleaner of the runtime folder or of the temporary files removes what it
// finds there while the program runs (sockets, or every other file): a new
// start is still answered, and one program runs. The program keeps nothing
// there for a cleaner to take.
TEST(SingleInstance, AStartAfterACleanerIsAnswered)
{
    struct Case {
        const char* what;
        bool withRuntime;
        bool sockets;   // the cleaner removes sockets; else every other file
    };
    const Case cases[] = {
        {"sockets removed from the runtime folder", true, true},
        {"files removed from the runtime folder", true, false},
        {"sockets removed from TMPDIR", false, true},
        {"files removed from TMPDIR", false, false},
    };
    for (const Case& c : cases) {
        const Places at(c.withRuntime);
        ASSERT_FALSE(at.dir.path().empty());
        Program first(at.program("run", "first"));
        ASSERT_TRUE(runs(at, first, "first")) << c.what;
        for (const auto& p : held(c.withRuntime ? at.run : at.tmp)) {
            const bool socket = std::filesystem::is_socket(std::filesystem::symlink_status(p));
            if (socket == c.sockets && !std::filesystem::is_directory(std::filesystem::symlink_status(p)))
                std::filesystem::remove(p);
        }
        Program second(at.program("quit", "second"));
        EXPECT_TRUE(answered(at, second, "second", "first")) << c.what;
        EXPECT_EQ(first.exitCode(), -1) << c.what << ": the first program must keep running";
        at.expectNothingKept(c.what + std::string(", while the program runs"));
    }
}

// A program that ends normally, by Quit or by closing its window, leaves
// nothing of its single instance, with a runtime folder or without one.
TEST(SingleInstance, ANormalEndLeavesNothing)
{
    for (const bool withRuntime : {true, false}) {
        for (const char* how : {"quit", "close"}) {
            const std::string what = std::string(how) + (withRuntime ? ", runtime folder" : ", no runtime folder");
            const Places at(withRuntime);
            ASSERT_FALSE(at.dir.path().empty());
            Program program(at.program(how));
            ASSERT_TRUE(program.started()) << what;
            ASSERT_TRUE(waitUntil([&] { return program.exitCode() >= 0; }))
                << what << ": the program did not end after " << kTries << " tries";
            ASSERT_EQ(program.exitCode(), 0) << what << " (4: it did not hold the claim)";
            at.expectNothingKept(what);
        }
    }
}

// Where no runtime folder is set, Qt makes runtime-<user> beside the
// temporary files as it starts, and the program takes it away again. A
// folder of that name stays as it was where it was there before the start
// (someone else's, empty or not), and where XDG_RUNTIME_DIR names it: a
// named runtime folder that is missing is made as the program starts, on
// every Qt release, and the claim is scoped by it. Its parents are not
// made: one named in a missing folder leaves nothing. A folder made is
// the user's alone (mode 0700).
TEST(SingleInstance, QtsRuntimeFolderStaysWhereItIsNotOnlyQts)
{
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    struct Case {
        const char* what;
        bool there;      // made before the start
        bool holding;    // with a file in it
        bool named;      // XDG_RUNTIME_DIR names it
        bool inMissing;  // XDG_RUNTIME_DIR names a folder of that name in a missing folder
    };
    const Case cases[] = {
        {"an empty folder there before", true, false, false, false},
        {"a folder holding a file", true, true, false, false},
        {"the runtime folder XDG_RUNTIME_DIR names", false, false, true, false},
        {"a runtime folder XDG_RUNTIME_DIR names in a missing folder", false, false, false, true},
    };
    for (const Case& c : cases) {
        const Places at(false);
        ASSERT_FALSE(at.dir.path().empty());
        const std::string folder = at.tmp + "/runtime-" + user->pw_name, file = folder + "/theirs";
        const std::string named = c.inMissing ? at.tmp + "/gone/runtime-" + user->pw_name : folder;
        const testtmp::ScopedEnv runtime("XDG_RUNTIME_DIR", c.named || c.inMissing ? named.c_str() : nullptr);
        if (c.there) {
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << c.what;
        }
        if (c.holding)
            testtmp::put(file, "in use");
        Program program(at.program("quit"));
        ASSERT_TRUE(program.started()) << c.what;
        ASSERT_TRUE(waitUntil([&] { return program.exitCode() >= 0; }))
            << c.what << ": the program did not end after " << kTries << " tries";
        ASSERT_EQ(program.exitCode(), 0) << c.what << " (4: it did not hold the claim)";
        EXPECT_EQ(joined(held(at.tmp)), c.inMissing ? "nothing" : c.holding ? folder + ", " + file : folder)
            << c.what;
        struct stat st {};
        if (c.named && ::stat(folder.c_str(), &st) == 0) {
            EXPECT_EQ(st.st_mode & 07777, 0700u)
                << c.what << ": the folder made is the user's alone, not mode " << std::oct << (st.st_mode & 07777);
        }
    }
}

// A relative XDG_RUNTIME_DIR names no runtime folder the program uses (the
// claim is scoped by the temporary folder then), but Qt makes the folder it
// names in the working folder as it starts: the program takes that away
// again, unless it was there before.
TEST(SingleInstance, AFolderARelativeRuntimePathMadeIsTakenAwayAgain)
{
    for (const bool there : {false, true}) {
        const std::string what = there ? "a folder there before" : "no folder there before";
        const Places at(false);
        ASSERT_FALSE(at.dir.path().empty());
        const std::string cwd = at.dir.path() + "/cwd";
        ASSERT_EQ(::mkdir(cwd.c_str(), 0700), 0);
        if (there) {
            ASSERT_EQ(::mkdir((cwd + "/rel").c_str(), 0700), 0);
        }
        const testtmp::ScopedWorkingFolder in(cwd);
        ASSERT_TRUE(in.moved());
        const testtmp::ScopedEnv runtime("XDG_RUNTIME_DIR", "rel");
        Program program(at.program("quit"));
        ASSERT_TRUE(program.started()) << what;
        ASSERT_TRUE(waitUntil([&] { return program.exitCode() >= 0; }))
            << what << ": the program did not end after " << kTries << " tries";
        ASSERT_EQ(program.exitCode(), 0) << what << " (4: it did not hold the claim)";
        EXPECT_EQ(joined(held(cwd)), there ? cwd + "/rel" : "nothing") << what;
    }
}

// A start made while the program ends: the ending program has no window to
// raise, so it must not answer, and the start runs once it has let go. The
// ending program is held after its Quit, still holding its claim, until
// the new start has asked it or waits. So it goes for a start that cannot
// tell who holds a name and claims the first name alone: it tries that
// name before it asks and again after the program has ended, and says
// only once that it cannot tell.
TEST(SingleInstance, AStartWhileTheProgramEndsRunsOnceItHasEnded)
{
    for (const char* diagnostics : {"", "no-users"}) {   // ORVA_INSTANCE_DIAGNOSTICS for the start
        const std::string what = *diagnostics ? diagnostics : "diagnostics as given";
        const Places at(false);
        ASSERT_FALSE(at.dir.path().empty());
        Program ending(at.program("quit", "ending", "ending"));
        ASSERT_TRUE(stopsItself(ending)) << what << ": the first program, after its Quit";

        const testtmp::ScopedEnv env("ORVA_INSTANCE_DIAGNOSTICS", *diagnostics ? diagnostics : nullptr);
        const std::string errors = at.dir.path() + "/start.errors";
        Program start(at.program("quit", "start"), errors);
        const auto asked = [&] { return noted(at.notes("start"), "asked") || noted(at.notes("start"), "waiting"); };
        ASSERT_TRUE(waitUntil([&] { return asked() || start.exitCode() >= 0; }))
            << what << ": the new start neither asked nor ended after " << kTries << " tries";
        ending.resume();
        EXPECT_NE(start.exitCode(), kAnswered) << what << ": the ending program answered the new start, which "
                                                          "ended: no program is left to show a window";
        ASSERT_TRUE(waitUntil([&] { return ending.exitCode() >= 0 && start.exitCode() >= 0; }))
            << what << ": after " << kTries << " tries the ending program's exit is " << ending.exitCode()
            << ", the new start's " << start.exitCode();
        EXPECT_EQ(ending.exitCode(), 0) << what;
        EXPECT_EQ(start.exitCode(), 0) << what << ": the new start must run as the first once the ending program "
                                                  "has ended (3: answered, 4: did not hold the claim)";
        const std::string said = testtmp::textOf(errors);
        int lines = 0;
        for (size_t i = said.find("cannot tell who holds"); i != std::string::npos;
             i = said.find("cannot tell who holds", i + 1))
            lines++;
        EXPECT_EQ(lines, *diagnostics ? 1 : 0) << what << ": it said: " << said;
        at.expectNothingKept(what + ", after both ended");
    }
}

// Starts at the same moment: the first to claim is held between its claim
// and its listening, while two more start. Exactly one runs; the others
// wait for it to listen, ask it to raise its window and end. A killed
// program then stops no later start.
TEST(SingleInstance, OfStartsAtOnceExactlyOneRuns)
{
    const Places at(false);
    ASSERT_FALSE(at.dir.path().empty());
    Program first(at.program("run", "first", "first"));
    ASSERT_TRUE(stopsItself(first)) << "the first start, at its claim";

    const char* names[] = {"second", "third"};
    Program second(at.program("quit", "second")), third(at.program("quit", "third"));
    Program* others[] = {&second, &third};
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(waitUntil([&] {
            return noted(at.notes(names[i]), "waiting") || others[i]->exitCode() >= 0 ||
                   noted(at.notes(names[i]), "started");
        })) << "the "
            << names[i] << " start neither waited nor ended after " << kTries << " tries";
        EXPECT_LT(others[i]->exitCode(), 0)
            << "the " << names[i] << " start ended with " << others[i]->exitCode()
            << " while the first held the claim (0: it ran as a program of its own, 3: another answered it)";
        EXPECT_FALSE(noted(at.notes(names[i]), "started"))
            << "the " << names[i] << " start runs while the first holds the claim";
    }
    first.resume();
    ASSERT_TRUE(runs(at, first, "first"));
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(answered(at, *others[i], names[i], "first"));
    EXPECT_EQ(first.exitCode(), -1) << "the first must run on";
    EXPECT_FALSE(ClaimSingleInstance("Orva")) << "a start now must ask the first";

    first.signal(SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return first.exitCode() >= 0; }));
    Program after(at.program("quit"));
    ASSERT_TRUE(waitUntil([&] { return after.exitCode() >= 0; }))
        << "a start after the killed program did not end after " << kTries << " tries";
    EXPECT_EQ(after.exitCode(), 0) << "a start after a killed program must run (3: answered, 4: did not hold the "
                                      "claim)";
    at.expectNothingKept("after a killed program and a start that ended normally");
}

// The address of an abstract name in *a (the name without its leading
// NUL) and its length; 0 where the name does not fit.
socklen_t abstractAddress(const std::string& name, sockaddr_un* a)
{
    *a = sockaddr_un{};
    a->sun_family = AF_UNIX;
    if (name.empty() || name.size() + 1 > sizeof a->sun_path)
        return 0;
    std::memcpy(a->sun_path + 1, name.data(), name.size());
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

// Requests of the test's own left in the queue of the listener under an
// abstract name until it has room for no more, as the requests of earlier
// starts fill the queue of a program that answers none; they stay there
// until the end of the scope.
class QueueFiller {
public:
    explicit QueueFiller(const std::string& name)
    {
        sockaddr_un a;
        const socklen_t length = abstractAddress(name, &a);
        if (length == 0)
            return;
        for (int i = 0; i < 1024 && !full_; i++) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return;
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0) {
                fds_.push_back(fd);
                continue;
            }
            full_ = errno == EAGAIN;
            ::close(fd);
            return;
        }
    }
    ~QueueFiller()
    {
        for (int fd : fds_)
            ::close(fd);
    }
    QueueFiller(const QueueFiller&) = delete;
    QueueFiller& operator=(const QueueFiller&) = delete;

    bool full() const { return full_; }

private:
    std::vector<int> fds_;
    bool full_ = false;
};

// A running program that answers nothing (here stopped with its window
// open): a start gives up after its bound, says so and ends with a status
// of its own; its request is left with the program, which raises its
// window once it is continued. So it goes where the requests of earlier
// starts have filled the program's queue, with no room for the start's
// own, and for a start that cannot tell who holds a name too.
TEST(SingleInstance, AStartGivesUpOnAProgramThatDoesNotAnswer)
{
    const struct {
        const char* what;
        const char* diagnostics;   // ORVA_INSTANCE_DIAGNOSTICS for the start
        bool full;                 // earlier requests fill the program's queue
    } cases[] = {
        {"a queue with room", "", false},
        {"a full queue", "", true},
        {"a full queue, no users named", "no-users", true},
    };
    for (const auto& c : cases) {
        const Places at(true);
        ASSERT_FALSE(at.dir.path().empty());
        Program stopped(at.program("run", "stopped", "started"));
        ASSERT_TRUE(stopsItself(stopped)) << c.what << ": the running program, with its window open";
        std::unique_ptr<QueueFiller> earlier;
        if (c.full) {
            earlier = std::make_unique<QueueFiller>(TestInstanceAddress("Orva"));
            ASSERT_TRUE(earlier->full()) << c.what << ": the program's queue could not be filled";
        }

        const testtmp::ScopedEnv diagnostics("ORVA_INSTANCE_DIAGNOSTICS", *c.diagnostics ? c.diagnostics : nullptr);
        const std::string errors = at.dir.path() + "/start.errors";
        Program start(at.program("quit", "start", "", "200"), errors);
        ASSERT_TRUE(waitUntil([&] { return start.exitCode() >= 0; }))
            << c.what << ": the start did not give up after " << kTries << " tries";
        EXPECT_EQ(start.exitCode(), kExitUnanswered)
            << c.what << ": a start that gave up must say so by its exit code (3: answered, 0: it ran)";
        EXPECT_NE(testtmp::textOf(errors).find("Orva: the running program does not answer; this start ends.\n"),
                  std::string::npos)
            << c.what << ": it said: " << testtmp::textOf(errors);
        EXPECT_EQ(noted(at.notes("start"), "asked"), !c.full)
            << c.what << (c.full ? ": a full queue takes no request" : ": the start must have left its request");
        EXPECT_FALSE(noted(at.notes("stopped"), "raised")) << c.what;

        stopped.resume();
        EXPECT_TRUE(waitUntil([&] { return noted(at.notes("stopped"), "raised"); }, kAnswerTries))
            << c.what << ": the continued program did not take the requests left with it";
        EXPECT_EQ(stopped.exitCode(), -1) << c.what;
    }
}

// The abstract names a start of the program may answer under, first to last.
std::vector<std::string> rowOfNames(const char* program = "Orva")
{
    const std::string first = TestInstanceAddress(program);
    std::vector<std::string> row{first};
    for (int n = 1; n < 8; n++)
        row.push_back(first + "/" + std::to_string(n));
    return row;
}

// A user who has bound names a program of the user's may answer under, in
// one of the ways a user can hold a name in the abstract namespace, until
// the end of the scope or until it leaves: another user (nobody, which
// takes root to act as), or the test's own user with sockets that are no
// program. A toggling one binds the names, holds them for toggleMs, lets
// them go for as long, and again, until it leaves.
class Squatter {
public:
    enum How {
        BoundOnly,
        FullQueue,
        AcceptsNothing,
        AnswersAnything,   // the first name's listener answers every request as a program of ours would
        Connected,         // bound, then connected to a listener of its own
        PairEnd,           // one end of a socket pair, bound
        Datagram,
        SeqPacket,         // a sequenced-packet listener
    };
    static constexpr bool kNobody = true, kSelf = false;

    Squatter(const std::vector<std::string>& names, How how, bool asNobody = kNobody, int toggleMs = 0)
    {
        int report[2];
        if (::pipe(report) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(report[0]);
            bool ready = !asNobody || (::setgid(65534) == 0 && ::setuid(65534) == 0);
            for (const std::string& name : names)
                ready = ready && squat(name, how);
            (void)!::write(report[1], ready ? "r" : "x", 1);
            while (toggleMs > 0) {
                ::usleep(useconds_t(toggleMs) * 1000);
                letGo();
                ::usleep(useconds_t(toggleMs) * 1000);
                for (const std::string& name : names)
                    squat(name, how);   // a name a program holds meanwhile stays its own
            }
            for (;;) {
                const int c = how == AnswersAnything ? ::accept(firstSocket_, nullptr, nullptr) : -1;
                if (c < 0) {
                    ::pause();
                    continue;
                }
                (void)!::send(c, "raised\n", 7, MSG_NOSIGNAL);
                ::close(c);
            }
        }
        ::close(report[1]);
        char got = 0;
        ready_ = pid_ > 0 && ::read(report[0], &got, 1) == 1 && got == 'r';
        ::close(report[0]);
    }
    Squatter(const std::string& name, How how, bool asNobody = kNobody)
        : Squatter(std::vector<std::string>{name}, how, asNobody)
    {
    }
    ~Squatter() { leave(); }
    Squatter(const Squatter&) = delete;
    Squatter& operator=(const Squatter&) = delete;

    bool ready() const { return ready_; }
    // Ends it; the names are free once it returns.
    void leave()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    int keep(int fd)
    {
        if (fd >= 0)
            fds_.push_back(fd);
        return fd;
    }
    void letGo()
    {
        for (int fd : fds_)
            ::close(fd);
        fds_.clear();
        firstSocket_ = -1;
    }
    bool squat(const std::string& name, How how)
    {
        sockaddr_un a;
        const socklen_t length = abstractAddress(name, &a);
        if (length == 0)
            return false;
        int fd = -1, pair[2];
        if (how == PairEnd)
            fd = ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0 ? (keep(pair[1]), keep(pair[0])) : -1;
        else
            fd = keep(::socket(AF_UNIX, how == Datagram ? SOCK_DGRAM : how == SeqPacket ? SOCK_SEQPACKET : SOCK_STREAM, 0));
        if (firstSocket_ < 0)
            firstSocket_ = fd;
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&a), length) != 0)
            return false;
        if (how == BoundOnly || how == PairEnd || how == Datagram)
            return true;
        if (how == Connected) {
            // its own listener, under a name the kernel picks
            const int own = keep(::socket(AF_UNIX, SOCK_STREAM, 0));
            sockaddr_un at{};
            at.sun_family = AF_UNIX;
            socklen_t atLength = sizeof(sa_family_t);
            return ::bind(own, reinterpret_cast<const sockaddr*>(&at), atLength) == 0 && ::listen(own, 4) == 0 &&
                   ::getsockname(own, reinterpret_cast<sockaddr*>(&at), (atLength = sizeof at, &atLength)) == 0 &&
                   ::connect(fd, reinterpret_cast<const sockaddr*>(&at), atLength) == 0;
        }
        if (::listen(fd, how == FullQueue ? 0 : 16) != 0)
            return false;
        // a full queue: its own connections fill it until one is refused
        for (int i = 0; how == FullQueue && i < 64; i++) {
            const int c = keep(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0));
            if (::connect(c, reinterpret_cast<const sockaddr*>(&a), length) != 0)
                return errno == EAGAIN;
        }
        return how != FullQueue;
    }

    pid_t pid_ = -1;
    int firstSocket_ = -1;
    std::vector<int> fds_;   // every socket it made, to let go of
    bool ready_ = false;
};

// The name of the row a program of the test's user listens under; -1
// where none does, or the kernel's socket diagnostics cannot tell.
int listensUnder(const std::vector<std::string>& row)
{
    std::vector<NamedSocket> sockets;
    std::string why;
    if (listAbstractSockets(row[0], &sockets, &why) != SocketLook::Read)
        return -1;
    for (size_t n = 0; n < row.size(); n++)
        for (const NamedSocket& s : sockets)
            if (s.name == row[n] && s.type == SOCK_STREAM && s.state == kSocketListening && s.uid == ::getuid())
                return int(n);
    return -1;
}

// Who may play the other user: nobody, for root; else the test's own user
// with sockets that are no program, which the claim judges alike.
bool otherUser() { return ::getuid() == 0 ? Squatter::kNobody : Squatter::kSelf; }

// The names of the row before its n-th held by the other user (see
// otherUser); none where n is 0.
std::unique_ptr<Squatter> namesBeforeHeld(const std::vector<std::string>& row, int n)
{
    if (n <= 0)
        return nullptr;
    return std::make_unique<Squatter>(std::vector<std::string>(row.begin(), row.begin() + n),
                                      ::getuid() == 0 ? Squatter::BoundOnly : Squatter::Connected, otherUser());
}

// The line a start writes where it passed over a name another user holds
// and answers under the next.
std::string passedOverLine(const std::string& name, const std::string& answersUnder)
{
    return "Orva: another user (uid 65534) holds the local socket name @" + name + "; this start answers under @" +
           answersUnder + ".\n";
}

// Any user can work out the names a user's program answers under and bind
// them first, and the user's own sockets that are no program can hold them
// too. Whatever holds them, of any socket type and in any state, the
// program's start runs without waiting, and listens under the first name
// that only sockets of other types hold, or none; where it passed over a
// name it says so on one line, and only then. The user's later starts find
// it, and still once the names are let go. Acting as another user takes
// root: those rows are skipped for other users.
TEST(SingleInstance, AStartRunsWhateverElseHoldsItsName)
{
    const struct {
        const char* what;
        Squatter::How how;
        bool asNobody;
        bool withRuntime;
        bool allButTheFirst;   // every name of the row but the first is held
        int listens;           // the name the start listens under
        const char* line;      // the start of the line it writes, "" none
    } cases[] = {
        {"bound only", Squatter::BoundOnly, Squatter::kNobody, true, false, 1, "another user (uid 65534)"},
        {"listening with a full queue", Squatter::FullQueue, Squatter::kNobody, false, false, 1,
         "another user (uid 65534)"},
        {"listening, accepting nothing", Squatter::AcceptsNothing, Squatter::kNobody, true, false, 1,
         "another user (uid 65534)"},
        {"accepting and answering anything", Squatter::AnswersAnything, Squatter::kNobody, false, false, 1,
         "another user (uid 65534)"},
        {"bound, then connected to a listener of its own", Squatter::Connected, Squatter::kNobody, true, false, 1,
         "another user (uid 65534)"},
        {"one end of a socket pair", Squatter::PairEnd, Squatter::kNobody, false, false, 1, "another user (uid 65534)"},
        {"a datagram socket", Squatter::Datagram, Squatter::kNobody, true, false, 0, ""},
        {"a sequenced-packet listener", Squatter::SeqPacket, Squatter::kNobody, false, false, 0, ""},
        {"every name but the first, bound only", Squatter::BoundOnly, Squatter::kNobody, true, true, 0, ""},
        {"the user's own socket, bound then connected", Squatter::Connected, Squatter::kSelf, false, false, 1,
         "a socket of this user's that is not the program's"},
        {"the user's own socket pair's end", Squatter::PairEnd, Squatter::kSelf, true, false, 1,
         "a socket of this user's that is not the program's"},
        {"the user's own sockets of other types", Squatter::SeqPacket, Squatter::kSelf, true, false, 0, ""},
    };
    for (const auto& c : cases) {
        if (c.asNobody && ::getuid() != 0)
            continue;   // acting as another user takes root
        const Places at(c.withRuntime);
        ASSERT_FALSE(at.dir.path().empty());
        const std::vector<std::string> row = rowOfNames();
        Squatter squatter(c.allButTheFirst ? std::vector<std::string>(row.begin() + 1, row.end())
                                           : std::vector<std::string>{row[0]},
                          c.how, c.asNobody);
        ASSERT_TRUE(squatter.ready()) << c.what << ": the name could not be taken";

        const std::string errors = at.dir.path() + "/first.errors";
        Program first(at.program("run", "first"), errors);
        const auto waited = [&] { return noted(at.notes("first"), "waiting"); };
        ASSERT_TRUE(waitUntil([&] { return noted(at.notes("first"), "started") || first.exitCode() >= 0 || waited(); }))
            << c.what << ": the start neither ran, waited nor ended after " << kTries << " tries";
        ASSERT_FALSE(waited()) << c.what << ": the start waits on a name it cannot have (it gives up after a minute)";
        ASSERT_TRUE(runs(at, first, "first")) << c.what;
        EXPECT_EQ(listensUnder(row), c.listens) << c.what;
        const std::string said = testtmp::textOf(errors);
        if (*c.line)
            EXPECT_NE(said.find(std::string("Orva: ") + c.line + " holds the local socket name @" + row[0] +
                                "; this start answers under @" + row[1] + ".\n"),
                      std::string::npos)
                << c.what << ": it said: " << said;
        else
            EXPECT_EQ(said.find("holds the local socket name"), std::string::npos) << c.what << ": it said: " << said;

        Program second(at.program("quit", "second"));
        EXPECT_TRUE(answered(at, second, "second", "first")) << c.what;
        squatter.leave();
        Program third(at.program("quit", "third"));
        EXPECT_TRUE(answered(at, third, "third", "first")) << c.what << ", once the names were let go";
        EXPECT_EQ(first.exitCode(), -1) << c.what << ": the first program must keep running";
        first.signal(SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return first.exitCode() >= 0; })) << c.what;
    }
}

// A start that waits on a name whose socket takes no request gives up
// after its bound as on a program that does not answer, and says what it
// knows: a socket that takes no request holds the name it asked under, no
// running program. So it waits on a socket of the user's that has bound
// the name and does not listen, which a look cannot tell from a program
// between its bind and its listen (under the second name too, where
// another user holds the first), and, where the kernel names no socket's
// user, on any socket that holds the first name and takes no request. A
// listener whose queue is full is no such socket: a start that cannot tell
// whose it is, and finds no program under any name and the first name
// held, takes it for the user's program that does not answer, under a
// later name too. Acting as another user takes root: those rows are
// skipped for other users.
TEST(SingleInstance, AStartThatGivesUpOnANameThatTakesNoRequestSaysSo)
{
    const struct {
        const char* what;
        const char* diagnostics;   // ORVA_INSTANCE_DIAGNOSTICS
        Squatter::How how;
        bool asNobody;
        int under;                 // the name of the row the socket holds; another user holds those before it
        bool full;                 // a full queue: the running program does not answer
    } cases[] = {
        {"the user's own bound socket", "", Squatter::BoundOnly, Squatter::kSelf, 0, false},
        {"the user's own bound socket under the second name", "", Squatter::BoundOnly, Squatter::kSelf, 1, false},
        {"the user's own bound socket, no users named", "no-users", Squatter::BoundOnly, Squatter::kSelf, 0, false},
        {"the user's own socket, bound then connected, no users named", "no-users", Squatter::Connected,
         Squatter::kSelf, 0, false},
        {"another user's bound socket, no users named", "no-users", Squatter::BoundOnly, Squatter::kNobody, 0, false},
        {"another user's full queue, no users named", "no-users", Squatter::FullQueue, Squatter::kNobody, 0, true},
        {"a full queue under the second name, no users named", "no-users", Squatter::FullQueue, Squatter::kSelf, 1,
         true},
        {"another user's socket, bound then connected, no users named", "no-users", Squatter::Connected,
         Squatter::kNobody, 0, false},
        {"another user's socket pair's end, no users named", "no-users", Squatter::PairEnd, Squatter::kNobody, 0,
         false},
    };
    for (const auto& c : cases) {
        if (c.asNobody && ::getuid() != 0)
            continue;   // acting as another user takes root
        const Places at(true);
        ASSERT_FALSE(at.dir.path().empty());
        const std::vector<std::string> row = rowOfNames();
        std::unique_ptr<Squatter> before = namesBeforeHeld(row, c.under);
        if (before) {
            ASSERT_TRUE(before->ready()) << c.what << ": the names before could not be taken";
        }
        Squatter squatter(row[size_t(c.under)], c.how, c.asNobody);
        ASSERT_TRUE(squatter.ready()) << c.what << ": the name could not be taken";
        const testtmp::ScopedEnv diagnostics("ORVA_INSTANCE_DIAGNOSTICS", *c.diagnostics ? c.diagnostics : nullptr);
        const std::string errors = at.dir.path() + "/start.errors";
        Program start(at.program("quit", "start", "", "200"), errors);
        ASSERT_TRUE(waitUntil([&] { return start.exitCode() >= 0; }))
            << c.what << ": the start did not give up after " << kTries << " tries";
        EXPECT_EQ(start.exitCode(), kExitUnanswered) << c.what << " (0: it ran, 3: answered)";
        const std::string said = testtmp::textOf(errors);
        const std::string line = c.full ? "Orva: the running program does not answer; this start ends.\n"
                                        : "Orva: a socket that takes no request holds the local socket name @" +
                                              row[size_t(c.under)] + "; this start ends.\n";
        EXPECT_NE(said.find(line), std::string::npos) << c.what << ": it said: " << said;
        EXPECT_EQ(said.find(c.full ? "takes no request" : "running program"), std::string::npos)
            << c.what << ": it said: " << said;
    }
}

// Every name of the row bound and let go again and again, every 2 ms or
// every 20 ms: the first start binds a name in a moment it is free, and
// holds it; every later start finds it there and is answered. Played with
// the user's own connected sockets by any user, and as another user by
// root.
TEST(SingleInstance, AgainstARowTakenAndLetGoAgainAndAgainOneProgramRuns)
{
    const struct {
        const char* what;
        Squatter::How how;
        bool asNobody;
        int toggleMs;
    } cases[] = {
        {"the user's own connected sockets, every 2 ms", Squatter::Connected, Squatter::kSelf, 2},
        {"the user's own connected sockets, every 20 ms", Squatter::Connected, Squatter::kSelf, 20},
        {"another user's binds, every 2 ms", Squatter::BoundOnly, Squatter::kNobody, 2},
        {"another user's binds, every 20 ms", Squatter::BoundOnly, Squatter::kNobody, 20},
    };
    for (const auto& c : cases) {
        if (c.asNobody && ::getuid() != 0)
            continue;   // acting as another user takes root
        const Places at(true);
        ASSERT_FALSE(at.dir.path().empty());
        Squatter toggler(rowOfNames(), c.how, c.asNobody, c.toggleMs);
        ASSERT_TRUE(toggler.ready()) << c.what << ": the names could not be taken";
        Program first(at.program("run", "first"));
        ASSERT_TRUE(runs(at, first, "first")) << c.what;
        for (int i = 0; i < 4; i++) {
            const std::string who = "start" + std::to_string(i);
            Program start(at.program("quit", who.c_str()));
            EXPECT_TRUE(answered(at, start, who.c_str(), "first")) << c.what << ", " << who;
        }
        EXPECT_EQ(first.exitCode(), -1) << c.what << ": the first program must keep running";
    }
}

// Where sockets that are no program hold every name of the row for good, a
// start tries a while and runs on its own, and says so.
TEST(SingleInstance, AStartRunsOnItsOwnWhereEveryNameIsHeldForGood)
{
    const Places at(false);
    ASSERT_FALSE(at.dir.path().empty());
    const std::vector<std::string> row = rowOfNames();
    Squatter squatter(row, Squatter::Connected, Squatter::kSelf);
    ASSERT_TRUE(squatter.ready()) << "the names could not be taken";
    const std::string errors = at.dir.path() + "/alone.errors";
    Program start(at.program("run", "alone"), errors);
    ASSERT_TRUE(waitUntil([&] { return start.exitCode() >= 0; }))
        << "the start neither ran nor ended after " << kTries << " tries";
    EXPECT_EQ(start.exitCode(), kRanUnclaimed) << "the start must run on its own";
    EXPECT_NE(testtmp::textOf(errors).find("Orva: a socket of this user's that is not the program's holds the local "
                                           "socket name @" +
                                           row[0] + " and the rest of the row; this start runs on its own.\n"),
              std::string::npos)
        << "it said: " << testtmp::textOf(errors);
}

// A start that waits on a program between its bind and its listen (here
// held there) tries again and again until the program answers or it gives
// up: never more often than every 20 ms, so that the wait costs next to
// nothing. Each round but the first follows a pause of at least 20 ms, so
// their number is bounded by the time the claim took, however slow the
// machine.
TEST(SingleInstance, AWaitingStartPausesBetweenItsTries)
{
    const Places at(true);
    ASSERT_FALSE(at.dir.path().empty());
    Program holder(at.program("run", "holder", "first"));
    ASSERT_TRUE(stopsItself(holder)) << "the holder, between its bind and its listen";
    struct GiveUp {
        GiveUp() { TestInstanceGiveUpAfter(300); }
        ~GiveUp() { TestInstanceGiveUpAfter(60000); }
    } giveUp;
    timespec before{}, after{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    EXPECT_FALSE(ClaimSingleInstance("Orva"));
    clock_gettime(CLOCK_MONOTONIC, &after);
    ASSERT_TRUE(SingleInstanceGaveUp()) << "the claim must have waited on the held program until it gave up";
    const long long tookMs = (after.tv_sec - before.tv_sec) * 1000LL + (after.tv_nsec - before.tv_nsec) / 1000000;
    EXPECT_GT(TestInstanceRounds(), 1) << "it must have tried more than once";
    EXPECT_LE(TestInstanceRounds(), 1 + tookMs / 20) << "rounds in " << tookMs << " ms: it spins";
}

// While the program runs under its first name, another user binds that
// name with sockets of the other types, which take nothing from it: every
// later start is answered by the program, and none says a word of another
// user. (The kernel lists the sockets under a name in one order here; the
// claim's judgement of every order is ClaimLook's test.)
TEST(SingleInstance, SocketsOfOtherTypesUnderTheProgramsNameMakeNoSecondProgram)
{
    const Places at(true);
    ASSERT_FALSE(at.dir.path().empty());
    Program first(at.program("run", "first"));
    ASSERT_TRUE(runs(at, first, "first"));
    const std::string name = TestInstanceAddress("Orva");
    Squatter seqpacket(name, Squatter::SeqPacket, otherUser()), datagram(name, Squatter::Datagram, otherUser());
    ASSERT_TRUE(seqpacket.ready() && datagram.ready()) << "the name could not be bound";
    for (int i = 0; i < 4; i++) {
        const std::string who = "start" + std::to_string(i), errors = at.dir.path() + "/" + who + ".errors";
        Program start(at.program("quit", who.c_str()), errors);
        EXPECT_TRUE(answered(at, start, who.c_str(), "first")) << who;
        const std::string said = testtmp::textOf(errors);
        EXPECT_EQ(said.find("holds the local socket name"), std::string::npos) << who << " said: " << said;
    }
    EXPECT_EQ(first.exitCode(), -1);
}

// A start judges every name from its latest look. Here it looked while
// another user held the first name and is held before its first bind; the
// other user leaves, and a second start takes the first name and runs.
// Once continued, the first start finds the first name taken, binds the
// second, looks again, finds the program under the first and asks it: two
// never run.
TEST(SingleInstance, AStartThatLookedBeforeAnotherUserLeftAsksTheProgramThatCameSince)
{
    const Places at(false);
    ASSERT_FALSE(at.dir.path().empty());
    Squatter squatter(TestInstanceAddress("Orva"), ::getuid() == 0 ? Squatter::BoundOnly : Squatter::Connected,
                      otherUser());
    ASSERT_TRUE(squatter.ready()) << "the name could not be taken";
    Program early(at.program("quit", "early", "looked"));
    ASSERT_TRUE(stopsItself(early)) << "the early start, after its look";
    squatter.leave();

    Program program(at.program("run", "program"));
    ASSERT_TRUE(runs(at, program, "program"));
    early.resume();
    EXPECT_TRUE(answered(at, early, "early", "program"));
    EXPECT_EQ(program.exitCode(), -1);
}

// A look that fails is tried again, the claim's first look too, up to a few
// times in a row: here the program's start, whose first look fails, finds
// the first name held by another user and answers under the second (where
// one failure made it unable to tell, it would wait on that name); that
// user lets go, and a start whose first looks fail finds the program there
// and is answered. A start whose looks keep failing, or whose diagnostics
// are refused or name no socket's user, cannot tell who holds a name: it
// asks under the first name and, only where no program of the user's
// answers there, under every later name, the last too, before it claims the
// first. A listener that accepts no request (here one of the user's own,
// which such a start would take for the program and wait on) it does not
// ask while the program answers under the first name; a full queue under a
// name (as the requests of such starts fill that of another user's listener
// that accepts none) it passes over while it asks the others. Such a start
// is answered wherever the program answers. (Either, taking the free first
// name, would run as a second program.)
TEST(SingleInstance, AStartWhoseLooksFailFindsTheProgramUnderAnyName)
{
    const std::string failing = "fail:1-1000";
    const struct {
        const char* what;
        const char* own;       // ORVA_INSTANCE_DIAGNOSTICS of the program's own start
        int under;             // the name the program answers under: another user held those before it as it started
        Squatter::How how;     // how sockets of the user's that are no program hold names once the program runs
        std::vector<int> held;  // which names
        std::vector<std::string> starts;   // ORVA_INSTANCE_DIAGNOSTICS of each later start
    } scenes[] = {
        {"under the second name", "fail:1-1", 1, Squatter::AcceptsNothing, {},
         {"fail:1-1", "fail:1-" + std::to_string(kLookTries - 1), "fail:1-" + std::to_string(kLookTries), failing,
          "refused", "no-users"}},
        {"under the first name, a listener that accepts nothing under the second", "", 0, Squatter::AcceptsNothing,
         {1}, {failing, "refused", "no-users"}},
        {"under the first name, a full queue under the second", "", 0, Squatter::FullQueue, {1},
         {failing, "refused", "no-users"}},
        {"under the second name, a full queue under the first", "", 1, Squatter::FullQueue, {0}, {"refused", "no-users"}},
        {"under the last name, full queues under all the others", "", 7, Squatter::FullQueue, {0, 1, 2, 3, 4, 5, 6},
         {failing, "no-users"}},
    };
    for (const auto& c : scenes) {
        const Places at(true);
        ASSERT_FALSE(at.dir.path().empty());
        const std::vector<std::string> row = rowOfNames();
        std::unique_ptr<Squatter> before = namesBeforeHeld(row, c.under);
        if (before) {
            ASSERT_TRUE(before->ready()) << c.what << ": the names before could not be taken";
        }
        const testtmp::ScopedEnv own("ORVA_INSTANCE_DIAGNOSTICS", *c.own ? c.own : nullptr);
        Program program(at.program("run", "program"));
        ASSERT_TRUE(runs(at, program, "program")) << c.what;
        ASSERT_EQ(listensUnder(row), c.under) << c.what;
        before.reset();
        std::unique_ptr<Squatter> sockets;
        if (!c.held.empty()) {
            std::vector<std::string> names;
            for (int n : c.held)
                names.push_back(row[size_t(n)]);
            sockets = std::make_unique<Squatter>(names, c.how, Squatter::kSelf);
            ASSERT_TRUE(sockets->ready()) << c.what << ": the names could not be taken";
        }

        int starts = 0;
        for (const std::string& diagnostics : c.starts) {
            const std::string who = "start" + std::to_string(starts++);
            const testtmp::ScopedEnv env("ORVA_INSTANCE_DIAGNOSTICS", diagnostics.c_str());
            Program start(at.program("quit", who.c_str()));
            EXPECT_TRUE(answered(at, start, who.c_str(), "program")) << c.what << ", " << diagnostics;
        }
        EXPECT_EQ(program.exitCode(), -1) << c.what << ": the program must keep running";
    }
}

// Another user who holds every name of the row for a while and then lets
// go makes no start run on its own: the start tries round after round,
// about a second in all, and claims the first name once it is free. Here
// the row is let go at the claim's 20th round that found it held; rounds
// come at least 20 ms apart, so that is well within the second. (The claim
// is made in this process, under a program name of its own.)
TEST(SingleInstance, AStartOutlastsARowHeldForAWhile)
{
    const Places at(true);
    ASSERT_FALSE(at.dir.path().empty());
    const char* const program = "OrvaCrowded";
    const std::vector<std::string> row = rowOfNames(program);
    Squatter squatter(row, ::getuid() == 0 ? Squatter::BoundOnly : Squatter::Connected, otherUser());
    ASSERT_TRUE(squatter.ready()) << "the names could not be taken";
    constexpr int kHeldRounds = 20;
    int crowded = 0;
    TestOnInstanceStep([&](const char* step) {
        if (std::strcmp(step, "crowded") == 0 && ++crowded == kHeldRounds)
            squatter.leave();
    });
    const BOOL claimed = ClaimSingleInstance(program);
    TestOnInstanceStep(nullptr);
    EXPECT_TRUE(claimed);
    EXPECT_TRUE(TestHoldsInstance(program)) << "the start ran on its own after " << crowded
                                            << " rounds that found the row held";
    EXPECT_EQ(crowded, kHeldRounds);
    EXPECT_EQ(listensUnder(row), 0);
}

// A start asks only a program of the user's. Here its look found the
// program, which is killed before the start asks; another user then
// listens under the name and answers every request as the program would.
// The start is no answer of the program's: it runs, under the next name.
TEST(SingleInstance, AStartTakesNoAnswerFromAnotherUser)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "acting as another user takes root";
    const Places at(true);
    ASSERT_FALSE(at.dir.path().empty());
    auto program = std::make_unique<Program>(at.program("run", "program"));
    ASSERT_TRUE(runs(at, *program, "program"));
    const std::string errors = at.dir.path() + "/start.errors";
    Program start(at.program("run", "start", "looked"), errors);
    ASSERT_TRUE(stopsItself(start)) << "the start, after its look";
    program.reset();   // killed
    const std::vector<std::string> row = rowOfNames();
    Squatter squatter(row[0], Squatter::AnswersAnything);
    ASSERT_TRUE(squatter.ready()) << "the other user could not take the name";

    start.resume();
    ASSERT_TRUE(runs(at, start, "start")) << "(3: the other user's answer was taken for the program's)";
    const std::string said = testtmp::textOf(errors);
    EXPECT_NE(said.find(passedOverLine(row[0], row[1])), std::string::npos) << "it said: " << said;
}

// Where the kernel's socket diagnostics are refused (here as a sandbox's
// system call filter refuses their socket), or name no socket's user
// (Linux before 5.3), a start cannot tell who holds a name: it says so
// once and, where no program of the user's answers under a name of the row
// (where the test runs as root, another user answers under the second, and
// another user's listener under the last has a full queue, as the requests
// of such starts fill that of a listener that accepts none), claims the
// first name alone, and a second start asks the program there.
// A look that fails otherwise is tried again, and the start claims as
// ever; one that keeps failing leaves it unable to tell, as above. Should
// another user answer under the first name of a start that cannot tell,
// the start takes no answer from it and runs on its own, and says so.
TEST(SingleInstance, AStartThatCannotTellWhoHoldsANameSaysSoAndClaimsTheFirstName)
{
    const struct {
        const char* diagnostics;   // ORVA_INSTANCE_DIAGNOSTICS
        const char* why;           // the reason the line gives, "" no line
    } cases[] = {
        {"refused", "cannot be opened here (Address family not supported by protocol)"},
        {"no-users", "name no socket's user"},
        {"fail:2-3", ""},   // the look after the bind, and the next round's
        {"fail:2-1000", "did not answer"},
    };
    for (const auto& c : cases) {
        const Places at(false);
        ASSERT_FALSE(at.dir.path().empty());
        const testtmp::ScopedEnv diagnostics("ORVA_INSTANCE_DIAGNOSTICS", c.diagnostics);
        const std::string name = TestInstanceAddress("Orva"), errors = at.dir.path() + "/first.errors";
        const std::string line = "Orva: this start cannot tell who holds the local socket name it answers under, as "
                                 "the kernel's socket diagnostics " +
                                 std::string(c.why) +
                                 "; it asks for the program under each name, and answers only under @" +
                                 name + ".\n";
        {
            std::unique_ptr<Squatter> later, last;
            if (::getuid() == 0) {
                later = std::make_unique<Squatter>(rowOfNames()[1], Squatter::AnswersAnything);
                last = std::make_unique<Squatter>(rowOfNames()[7], Squatter::FullQueue);
                ASSERT_TRUE(later->ready() && last->ready())
                    << c.diagnostics << ": the other user could not take the second and the last name";
            }
            Program first(at.program("run", "first"), errors);
            const auto waited = [&] { return noted(at.notes("first"), "waiting"); };
            ASSERT_TRUE(waitUntil([&] { return noted(at.notes("first"), "started") || first.exitCode() >= 0 || waited(); }))
                << c.diagnostics << ": the start neither ran, waited nor ended after " << kTries << " tries";
            ASSERT_FALSE(waited()) << c.diagnostics << ": the start waits on nothing (it gives up after a minute)";
            ASSERT_TRUE(runs(at, first, "first")) << c.diagnostics;
            const std::string said = testtmp::textOf(errors);
            if (*c.why) {
                const size_t at1 = said.find(line);
                EXPECT_NE(at1, std::string::npos) << c.diagnostics << ": it said: " << said;
                EXPECT_EQ(said.find(line, at1 + 1), std::string::npos) << c.diagnostics << ": said more than once: " << said;
            } else {
                EXPECT_EQ(said.find("cannot tell"), std::string::npos) << c.diagnostics << ": it said: " << said;
            }
            EXPECT_EQ(said.find("holds the local socket name @"), std::string::npos)
                << c.diagnostics << ": it passed over no name: " << said;
            Program second(at.program("quit", "second"));
            EXPECT_TRUE(answered(at, second, "second", "first")) << c.diagnostics;
        }
        if (::getuid() != 0 || !*c.why)
            continue;   // acting as another user takes root
        Squatter squatter(name, Squatter::AnswersAnything);
        ASSERT_TRUE(squatter.ready()) << c.diagnostics << ": the other user could not take the name";
        const std::string alone = at.dir.path() + "/alone.errors";
        Program start(at.program("run", "alone"), alone);
        ASSERT_TRUE(waitUntil([&] { return start.exitCode() >= 0; }))
            << c.diagnostics << ": the start neither ran nor ended after " << kTries << " tries";
        EXPECT_EQ(start.exitCode(), kRanUnclaimed)
            << c.diagnostics << ": the start must run on its own (3: the other user's answer was taken for the program's)";
        const std::string said = testtmp::textOf(alone);
        EXPECT_NE(said.find("Orva: another user (uid 65534) holds the local socket name @" + name +
                            "; this start runs on its own.\n"),
                  std::string::npos)
            << c.diagnostics << ": it said: " << said;
    }
}

// A request is a line: "show", with the activation token the desktop gave
// the start where it gave one. The running program reads no more of a
// request than a request can be and passes on only a token that is one;
// whatever came, it shows its window and answers, also a start of an
// earlier release, which sends no line (after a pause of the program's),
// and one that sent part of a line and went quiet or closed its end.
TEST(SingleInstance, TheProgramAnswersEveryRequestAndTakesOnlyATokenThatIsOne)
{
    const std::string longest(255, 't');
    const struct {
        const char* what;
        std::string sent;
        bool closes;          // the requester closes its writing end after it
        std::string token;    // what the program took for the token
    } cases[] = {
        {"a token", "show orva-test/4242_TIME17\n", false, "orva-test/4242_TIME17"},
        {"the longest token", "show " + longest + "\n", false, longest},
        {"no token", "show\n", false, ""},
        {"a start of an earlier release", "", false, ""},
        {"a token too long", "show " + longest + "t\n", false, ""},
        {"a token with a control character", "show orva\x01test\n", false, ""},
        {"a line that is no request", "raise orva-test\n", false, ""},
        {"more than a request and no line end", std::string(100000, 's'), false, ""},
        {"a line cut short and closed", "show orva-test", true, "orva-test"},
        {"a line cut short", "show orva-test", false, "orva-test"},
    };
    const Places at(true);
    ASSERT_FALSE(at.dir.path().empty());
    Program program(at.program("run", "program"));
    ASSERT_TRUE(runs(at, program, "program"));
    sockaddr_un a;
    const socklen_t length = abstractAddress(TestInstanceAddress("Orva"), &a);
    int raised = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&a), length), 0);
        // Whatever of a long request the program does not read stays unsent.
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        (void)!::send(fd, c.sent.data(), c.sent.size(), MSG_NOSIGNAL);
        if (c.closes)
            ::shutdown(fd, SHUT_WR);
        std::string answer;
        EXPECT_TRUE(waitUntil([&] {
            char buf[16];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0)
                answer.append(buf, size_t(n));
            return n == 0 || (n < 0 && errno != EAGAIN);
        }, kAnswerTries)) << "the program did not answer and close after " << kAnswerTries << " tries";
        ::close(fd);
        EXPECT_EQ(answer, "raised\n");
        std::ifstream in(at.notes("program"));
        int raisedNow = 0;
        std::string token = "-";
        for (std::string l; std::getline(in, l);) {
            raisedNow += l == "raised";
            if (l.rfind("token: ", 0) == 0)
                token = l.substr(7);
        }
        EXPECT_EQ(raisedNow, ++raised) << "the program raised no window for it";
        EXPECT_EQ(token, c.token);
    }
    EXPECT_EQ(program.exitCode(), -1) << "the program must keep running";
}

// A start asks with its desktop's activation token and takes either answer
// of the program's: "raised", or "shown" where nothing could bring the
// window forward, which it says on stderr. A program of an earlier release
// (here a listener of the user's that answers without reading) reads no
// request line and answers "raised"; any answer else is none.
TEST(SingleInstance, AStartSendsItsTokenAndSaysWhereTheWindowMayStayBehind)
{
    const struct {
        const char* what;
        const char* token;      // XDG_ACTIVATION_TOKEN (nullptr: unset)
        const char* sent;       // the line the program must get (nullptr: it reads none)
        const char* answer;
        bool saysBehind;
    } cases[] = {
        {"a token, raised", "orva-test/4242_TIME17", "show orva-test/4242_TIME17\n", "raised\n", false},
        {"a token, shown", "orva-test/4242_TIME17", "show orva-test/4242_TIME17\n", "shown\n", true},
        {"no token, shown", nullptr, "show\n", "shown\n", true},
        {"a token that is none", "orva\ttest", "show\n", "shown\n", true},
        {"a program of an earlier release", "orva-test/4242_TIME17", nullptr, "raised\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Places at(true);
        ASSERT_FALSE(at.dir.path().empty());
        sockaddr_un a;
        const socklen_t length = abstractAddress(TestInstanceAddress("Orva"), &a);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&a), length), 0);
        ASSERT_EQ(::listen(listening, 4), 0);
        const testtmp::ScopedEnv token("XDG_ACTIVATION_TOKEN", c.token);
        const std::string errors = at.dir.path() + "/start.errors";
        Program start(at.program("quit", "start"), errors);
        int request = -1;
        std::string got;
        const bool ended = waitUntil([&] {
            if (request < 0 && (request = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
                // As the program reads a request: its line, or nothing.
                for (char ch = 0; c.sent && ch != '\n' && ::recv(request, &ch, 1, 0) == 1;)
                    got += ch;
                (void)!::send(request, c.answer, std::strlen(c.answer), MSG_NOSIGNAL);
                ::close(request);
            }
            return start.exitCode() >= 0;
        });
        ::close(listening);
        ASSERT_TRUE(ended) << "the start did not end after " << kTries << " tries";
        EXPECT_EQ(start.exitCode(), kAnswered);
        EXPECT_EQ(got, c.sent ? c.sent : "");
        const std::string said = testtmp::textOf(errors);
        EXPECT_EQ(said.find("Orva: the running program was asked to show its window; it may stay behind other windows"
                            ", as the window system took no activation token from this start") != std::string::npos,
                  c.saysBehind)
            << "it said: " << said;
    }
}

}  // namespace
