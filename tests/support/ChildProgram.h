// A copy of a program started by a test: ended (and reaped) when the test
// leaves it, however the test ends; it may stop itself and be continued.
// With it, waitUntil: the bounded wait for an event in another process.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace testchild {

class Program {
public:
    // errors: a file that takes what it writes to stderr ("": the test's own).
    explicit Program(std::vector<std::string> args, const std::string& errors = "")
    {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);   // a test ended from outside takes its programs along
            const int err = errors.empty() ? -1 : open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (err >= 0)
                dup2(err, 2);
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

// Waits for an event in another process: done() is asked every 20 ms or so
// until it holds or the time allowed has passed; false when it never held.
// The time allowed is tries times those 20 ms, on the clock however long
// done() itself takes (a look through /proc takes a fifth of a second on a
// busy machine): kTries, the default, is a minute. A start takes a fraction
// of a second here, so a machine many times slower still passes, and a
// program that never does it fails with a message, well before the suite's
// time limit.
constexpr int kTries = 3000;
inline bool waitUntil(const std::function<bool()>& done, int tries = kTries)
{
    const auto deadline = std::chrono::steady_clock::now() + tries * std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        usleep(20000);
    }
    return done();
}

// Waits until a program has stopped itself where it was told to.
inline ::testing::AssertionResult stopsItself(Program& p)
{
    if (!waitUntil([&] { return p.stopped() || p.exitCode() >= 0; }))
        return ::testing::AssertionFailure() << "it neither stopped nor ended after " << kTries << " tries";
    if (!p.stopped())
        return ::testing::AssertionFailure() << "it ended (" << p.exitCode() << ") instead of stopping";
    return ::testing::AssertionSuccess();
}

// Whether a program's notes file holds the line.
inline bool noted(const std::string& notes, const char* line)
{
    std::ifstream in(notes);
    for (std::string l; std::getline(in, l);)
        if (l == line)
            return true;
    return false;
}

} // namespace testchild
