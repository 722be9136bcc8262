// Single instance across processes: copies of the program started by the
// test, each stopped where the test must act (at a step of its claim, with
// its window open, or ending) and continued when the test has acted, so
// that every race is forced the same way on any machine: a start while the
// program ends, starts at the same moment, what a normal end removes and
// what it leaves, and a start after a killed program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace {

// A copy of the program, started for a test and ended (and reaped) when the
// test leaves it, however the test ends.
class Program {
public:
    // exe with its arguments, the program itself by default.
    explicit Program(std::vector<std::string> args = {ORVA_EXE})
    {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);   // a test ended from outside takes its programs along
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Program()
    {
        if (pid_ > 0 && exitCode() < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int sig) { kill(pid_, sig); }
    // The exit code (128 + the signal that ended it); -1 while it runs.
    int exitCode()
    {
        poll();
        return status_;
    }
    // Whether it has stopped itself and not been continued since.
    bool stopped()
    {
        poll();
        return stopped_;
    }
    void resume()
    {
        stopped_ = false;
        kill(pid_, SIGCONT);
    }

private:
    void poll()
    {
        int status = 0;
        if (status_ >= 0 || pid_ <= 0 || waitpid(pid_, &status, WNOHANG | WUNTRACED) != pid_)
            return;
        if (WIFSTOPPED(status))
            stopped_ = true;
        else
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t pid_ = -1;
    int status_ = -1;
    bool stopped_ = false;
};

// Waits for an event in another process: a bounded number of tries, a short
// sleep between them; false when it never came. The count ends the wait, at
// a minute or more: a start takes a fraction of a second here, so a machine
// many times slower still passes, and a program that never does it fails
// with a message instead of running into the suite's time limit.
constexpr int kTries = 3000;
bool waitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < kTries; i++) {
        if (done())
            return true;
        usleep(20000);
    }
    return done();
}

// Waits until a program has stopped itself where it was told to.
::testing::AssertionResult stopsItself(Program& p)
{
    if (!waitUntil([&] { return p.stopped() || p.exitCode() >= 0; }))
        return ::testing::AssertionFailure() << "it neither stopped nor ended after " << kTries << " tries";
    if (!p.stopped())
        return ::testing::AssertionFailure() << "it ended (" << p.exitCode() << ") instead of stopping";
    return ::testing::AssertionSuccess();
}

sockaddr_un unixAddress(const std::string& path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    return a;
}

// Whether a program takes a connection at the socket path.
bool listensAt(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = unixAddress(path);
    const bool taken = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return taken;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The lines a program's notes file holds (the steps of its claim).
bool noted(const std::string& notes, const char* step)
{
    std::ifstream in(notes);
    for (std::string line; std::getline(in, line);)
        if (line == step)
            return true;
    return false;
}

// What a folder holds, by name, but Qt's own runtime-<user> folder (Qt
// makes it beside the temporary files where no runtime folder is set).
std::vector<std::string> heldBesidesQt(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("runtime-", 0) != 0)
            names.push_back(name);
    }
    return names;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "nothing" : s;
}

// The places of one test's programs: a temporary folder of the test's own,
// a runtime folder in it or none (as in a CI shell), the registration files
// and Qt's runtime folder kept inside it too.
struct Places {
    testtmp::TempFolder dir{"orva-instance"};
    std::string run, tmp, folder, socket, lock;

    explicit Places(bool withRuntime)
        : run(dir.path() + "/run"), tmp(dir.path() + "/tmp"),
          folder(tmp + "/Orva-" + std::to_string(getuid())),
          socket(withRuntime ? run + "/Orva" : folder + "/socket"),
          lock(withRuntime ? run + "/Orva.lock" : folder + "/lock"),
          tmpdir("TMPDIR", tmp.c_str()), runtime("XDG_RUNTIME_DIR", withRuntime ? run.c_str() : nullptr),
          data("XDG_DATA_HOME", (dir.path() + "/data").c_str()), qpa("QT_QPA_PLATFORM", "offscreen")
    {
        ::mkdir(run.c_str(), 0700);
        ::mkdir(tmp.c_str(), 0700);
    }
    std::string notes(const char* who) const { return dir.path() + "/" + who + ".notes"; }
    // instance_program's arguments (see there).
    std::vector<std::string> program(const char* how, const char* who = "-", const char* stops = "") const
    {
        return {ORVA_INSTANCE_EXE, how, socket, who[0] == '-' ? "-" : notes(who), stops};
    }
    // Nothing of a program is left: no socket, no lock file, no folder of
    // its own, nothing in the runtime folder, nothing beside Qt's in TMPDIR.
    void expectNothingLeft(const std::string& what) const
    {
        EXPECT_FALSE(exists(socket)) << what << ": the socket " << socket << " is left";
        EXPECT_FALSE(exists(lock)) << what << ": the lock file " << lock << " is left";
        EXPECT_FALSE(exists(folder)) << what << ": the folder " << folder << " is left";
        EXPECT_EQ(joined(heldBesidesQt(run)), "nothing") << what << ": in the runtime folder";
        EXPECT_EQ(joined(heldBesidesQt(tmp)), "nothing") << what << ": in TMPDIR";
    }

private:
    testtmp::ScopedEnv tmpdir, runtime, data, qpa;
};

TEST(SingleInstance, ASecondStartRaisesTheFirstAndEnds)
{
    const Places at(false);
    ASSERT_FALSE(at.dir.path().empty());

    Program first;
    ASSERT_TRUE(first.started());
    // The socket folder is a directory of the user's own, closed to
    // everyone else (it is made so at once: never open for a moment).
    struct stat made {};
    const auto folderMade = [&] { return lstat(at.folder.c_str(), &made) == 0; };
    const auto folderPrivate = [&] {
        return S_ISDIR(made.st_mode) && made.st_uid == getuid() && (made.st_mode & 077) == 0;
    };
    waitUntil([&] { return listensAt(at.socket) || first.exitCode() >= 0 || (folderMade() && !folderPrivate()); });
    if (folderMade()) {
        ASSERT_TRUE(folderPrivate()) << "the socket folder " << at.folder << " is open to others: mode " << std::oct
                                     << (made.st_mode & 0777) << ", owner " << std::dec << made.st_uid;
    }
    ASSERT_LT(first.exitCode(), 0) << "the first instance ended (with " << first.exitCode() << ") before it listened";
    ASSERT_TRUE(listensAt(at.socket)) << "the first instance did not listen on " << at.socket << " after " << kTries
                                      << " tries";

    // A second start that missed the first would run on and listen itself,
    // over a socket of its own (the first's, still bound, keeps its number).
    struct stat listening {};
    ASSERT_EQ(stat(at.socket.c_str(), &listening), 0);
    const auto socketReplaced = [&] {
        struct stat now {};
        return stat(at.socket.c_str(), &now) == 0 && now.st_ino != listening.st_ino;
    };
    Program second;
    ASSERT_TRUE(second.started());
    waitUntil([&] { return second.exitCode() >= 0 || socketReplaced(); });
    ASSERT_GE(second.exitCode(), 0) << (socketReplaced() ? "the second start ran on as a program of its own"
                                                         : "the second start neither ended nor listened")
                                    << " (after at most " << kTries << " tries)";
    EXPECT_EQ(second.exitCode(), 0) << "the second start ended with an error";
    EXPECT_EQ(first.exitCode(), -1) << "the first instance must keep running";
    // this process, started now, would be refused as well
    EXPECT_FALSE(ClaimSingleInstance("Orva"));

    first.signal(SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return first.exitCode() >= 0; }))
        << "the first instance did not end at SIGTERM after " << kTries << " tries";
    EXPECT_EQ(first.exitCode(), 128 + SIGTERM) << "the first instance must run until it is ended";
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
            ASSERT_EQ(program.exitCode(), 0) << what << " (4: it did not listen on " << at.socket << ")";
            at.expectNothingLeft(what);
        }
    }
}

// A start made while the program ends: the ending program has no window to
// raise, so it must not answer, and the start runs once it has let go. The
// ending program is held after its Quit, still holding its claim, until
// the new start has asked it or waits.
TEST(SingleInstance, AStartWhileTheProgramEndsRunsOnceItHasEnded)
{
    const Places at(false);
    ASSERT_FALSE(at.dir.path().empty());
    Program ending(at.program("quit", "ending", "ending"));
    ASSERT_TRUE(stopsItself(ending)) << "the first program, after its Quit";

    Program start(at.program("quit", "start"));
    const auto asked = [&] { return noted(at.notes("start"), "asked") || noted(at.notes("start"), "waiting"); };
    ASSERT_TRUE(waitUntil([&] { return asked() || start.exitCode() >= 0; }))
        << "the new start neither asked nor ended after " << kTries << " tries";
    ending.resume();
    EXPECT_NE(start.exitCode(), 3) << "the ending program answered the new start, which ended: no program is "
                                      "left to show a window";
    ASSERT_TRUE(waitUntil([&] { return ending.exitCode() >= 0 && start.exitCode() >= 0; }))
        << "after " << kTries << " tries the ending program's exit is " << ending.exitCode()
        << ", the new start's " << start.exitCode();
    EXPECT_EQ(ending.exitCode(), 0);
    EXPECT_EQ(start.exitCode(), 0) << "the new start must run as the first once the ending program has ended "
                                      "(3: answered, 4: did not listen)";
    at.expectNothingLeft("after both ended");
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
            return noted(at.notes(names[i]), "waiting") || others[i]->exitCode() >= 0 || listensAt(at.socket);
        })) << "the "
            << names[i] << " start neither waited nor ended after " << kTries << " tries";
        EXPECT_LT(others[i]->exitCode(), 0)
            << "the " << names[i] << " start ended with " << others[i]->exitCode()
            << " while the first held the claim (0: it ran as a program of its own, 3: another answered it)";
        EXPECT_FALSE(listensAt(at.socket)) << "a program listens while the first holds the claim";
    }
    first.resume();
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(waitUntil([&] { return others[i]->exitCode() >= 0; }))
            << "the " << names[i] << " start did not end after " << kTries << " tries";
        EXPECT_EQ(others[i]->exitCode(), 3) << "the " << names[i] << " start must ask the first and end";
    }
    EXPECT_EQ(first.exitCode(), -1) << "the first must run on";
    EXPECT_FALSE(ClaimSingleInstance("Orva")) << "a start now must ask the first";

    first.signal(SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return first.exitCode() >= 0; }));
    Program after(at.program("quit"));
    ASSERT_TRUE(waitUntil([&] { return after.exitCode() >= 0; }))
        << "a start after the killed program did not end after " << kTries << " tries";
    EXPECT_EQ(after.exitCode(), 0) << "a start after a killed program must run (3: answered, 4: did not listen)";
    at.expectNothingLeft("after a killed program and a start that ended normally");
}

// What a normal end removes is only its own: another program's socket or
// lock file at the same path, and a user's file in the folder, are left.
TEST(SingleInstance, ANormalEndLeavesWhatIsNotItsOwn)
{
    struct Case {
        const char* what;
        std::function<std::string(const Places&)> place;   // puts it there; its path
    };
    const Case cases[] = {
        {"another program's socket at the socket path",
         [](const Places& at) {
             ::unlink(at.socket.c_str());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const sockaddr_un a = unixAddress(at.socket);
             const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
             ::close(fd);
             return bound ? at.socket : std::string();
         }},
        {"another program's lock file at the lock path",
         [](const Places& at) {
             ::unlink(at.lock.c_str());
             const int fd = ::open(at.lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
             ::close(fd);
             return fd >= 0 ? at.lock : std::string();
         }},
        {"a user's file in the folder",
         [](const Places& at) {
             const std::string kept = at.folder + "/kept";
             std::ofstream(kept) << "the user's";
             return kept;
         }},
    };
    for (const Case& c : cases) {
        const Places at(false);
        ASSERT_FALSE(at.dir.path().empty());
        Program program(at.program("quit", "-", "started"));
        ASSERT_TRUE(stopsItself(program)) << c.what << ": the program, started";
        const std::string path = c.place(at);
        ASSERT_FALSE(path.empty()) << c.what << ": could not be put there";
        struct stat put {};
        ASSERT_EQ(::lstat(path.c_str(), &put), 0);
        program.resume();
        ASSERT_TRUE(waitUntil([&] { return program.exitCode() >= 0; })) << c.what;
        EXPECT_EQ(program.exitCode(), 0) << c.what;
        struct stat left {};
        if (::lstat(path.c_str(), &left) != 0)
            ADD_FAILURE() << c.what << ": removed at the program's end";
        else
            EXPECT_EQ(left.st_ino, put.st_ino) << c.what << ": replaced at the program's end";
        for (const std::string& own : {at.socket, at.lock}) {
            if (own != path) {
                EXPECT_FALSE(exists(own)) << c.what << ": the program's own " << own << " is left";
            }
        }
    }
}

}  // namespace
