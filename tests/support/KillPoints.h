// Saves killed part way: a child process runs a save and is killed (by the
// platform's test hook) just before its first, second, ... system call on
// the file that replaces the target, until one run completes. After every
// run the folder must hold the old file as it was, or the new one complete,
// and nothing else.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/PlatformTest.h"

namespace killpoints {

inline std::string textOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The save's own run first gives the new file; then the target is the old
// file again before every killed run. The number of runs killed.
inline int killAtEveryFileCall(const std::string& dir, const std::string& target, const std::string& oldText,
                               const std::function<void()>& save, const char* what)
{
    put(target, oldText);
    save();
    const std::string newText = textOf(target);
    EXPECT_NE(newText, oldText) << what;
    int killed = 0;
    for (long n = 1; n < 100000; ++n) {
        put(target, oldText);
        const pid_t child = ::fork();
        if (child == 0) {
            TestKillAtFileCall(n);
            save();
            ::_exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << what << ": no child process";
            return killed;
        }
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            entries += e.path() == target ? 1 : 100;
        const std::string now = textOf(target);
        const bool was = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_EQ(entries, 1) << what << ", killed at call " << n << ": the target alone";
        if (was)
            EXPECT_TRUE(now == oldText || now == newText) << what << ", killed at call " << n;
        else
            EXPECT_TRUE(now == newText) << what << ": the save after " << n - 1 << " killed runs";
        if (!was || ::testing::Test::HasFailure())
            break;
        ++killed;
    }
    return killed;
}

}  // namespace killpoints
