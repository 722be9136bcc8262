// Saves killed part way: a child process runs a save and is killed (by the
// platform's test hook) just before its first, second, ... system call on
// the file that replaces the target, until one run completes; once where the
// file system has files without a name and once where it has none. After
// every run the folder must hold the old file as it was, or the new one
// complete, and nothing else; where the file system has no files without a
// name a killed run may leave the file it wrote under its hidden name.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "platform/PlatformTest.h"
#include "support/TempFolder.h"

namespace killpoints {

using testtmp::put;
using testtmp::textOf;

// The save's own run first gives the new file; then the target is the old
// file again before every killed run. The number of runs killed.
inline int killAtEveryFileCallOneWay(const std::string& dir, const std::string& target, const std::string& oldText,
                                     const std::function<void()>& save, const std::string& what, bool unnamed)
{
    TestRefuseUnnamedFiles(!unnamed);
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
        const bool was = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        int entries = 0, hidden = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path() == target) {
                ++entries;
            } else if (was && !unnamed && e.path().filename().string().rfind(".orva-", 0) == 0) {
                ++hidden;
                std::filesystem::remove(e.path());
            } else {
                entries += 100;
            }
        }
        const std::string now = textOf(target);
        EXPECT_EQ(entries, 1) << what << ", killed at call " << n << ": the target alone";
        EXPECT_LE(hidden, 1) << what << ", killed at call " << n << ": one hidden file at most";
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

// Both ways; the fewer runs killed.
inline int killAtEveryFileCall(const std::string& dir, const std::string& target, const std::string& oldText,
                               const std::function<void()>& save, const char* what)
{
    int fewest = INT_MAX;
    for (const bool unnamed : {true, false})
        fewest = std::min(fewest, killAtEveryFileCallOneWay(dir, target, oldText, save,
                                                            std::string(what) + (unnamed ? "" : ", no unnamed files"),
                                                            unnamed));
    TestRefuseUnnamedFiles(false);
    return fewest;
}

}  // namespace killpoints
