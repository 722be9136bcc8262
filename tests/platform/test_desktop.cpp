// The document type made known to the desktop: a registration rebuilds the
// user's MIME database and desktop entry database from the files it wrote,
// once for each change of them, and never waits for the rebuild, nor leaves
// a tool that ended unreaped. Each test has a data folder (XDG_DATA_HOME) of
// its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/PlatformTest.h"
#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace {

using testchild::waitUntil;
using testtmp::put;
using testtmp::textOf;

constexpr char kMimeTool[] = "/usr/bin/update-mime-database";
constexpr char kDesktopTool[] = "/usr/bin/update-desktop-database";

// This process's children as /proc has them, each with its state letter
// (Z: ended, and not reaped by its parent).
std::map<pid_t, char> childProcesses()
{
    std::map<pid_t, char> children;
    const pid_t self = ::getpid();
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and
        // parentheses, so the fields are read after its last ')'.
        const std::string stat = textOf(it->path().string() + "/stat");
        const size_t nameEnd = stat.rfind(')');
        char state = 0;
        int parent = 0;
        if (nameEnd != std::string::npos && std::sscanf(stat.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2 &&
            parent == self)
            children[pid_t(std::stoi(name))] = state;
    }
    return children;
}

const DesktopDocumentType kType = {
    "Orva Studio", "Interactive 3D tree modeller", "Graphics;3DGraphics;", "application/x-orva-parameters",
    "Orva Studio parameters", "*.orv", "application-x-orva-parameters", "orva-studio",
};

class DesktopDatabases : public ::testing::Test {
protected:
    testtmp::TempFolder root{"orva-desktop"};
    // A name a shell would take apart: the tools get it as one argument.
    const std::string data = root.path() + "/data $(touch made); x";
    const std::string mime = data + "/mime", package = mime + "/packages/orva-studio.xml",
                      applications = data + "/applications", entry = applications + "/orva-studio.desktop";
    testtmp::ScopedEnv dataEnv{"XDG_DATA_HOME", data.c_str()};
    const std::map<pid_t, char> childrenBefore = childProcesses();

    void TearDown() override
    {
        // Nothing may write into the folder while it is removed.
        EXPECT_TRUE(waitUntil(TestDesktopDatabaseRunsEnded)) << "a rebuild had not ended after a minute";
        // Once the rebuilds have ended, their tools are reaped: none is left
        // a zombie, nor running on. Each look goes through /proc, which is
        // slow on a busy machine: the wait is a minute on the clock.
        std::string left;
        const bool reaped = waitUntil([&] {
            left.clear();
            for (const auto& [pid, state] : childProcesses())
                if (!childrenBefore.count(pid))
                    left += " " + std::to_string(pid) + " (state " + state + ")";
            return left.empty();
        });
        EXPECT_TRUE(reaped) << "children left a minute after the rebuilds ended:" << left;
        TestSetDesktopDatabaseTools(nullptr, nullptr);
    }
};

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A run of starts, each after a change a user's machine sees: each
// database is rebuilt where what it is built from changed or where it was
// never built, and only there. A rebuilt database is a new file (both tools
// write it anew and rename it over the old one).
TEST_F(DesktopDatabases, AreRebuiltOnceForEachChange)
{
    if (::access(kMimeTool, X_OK) != 0 || ::access(kDesktopTool, X_OK) != 0)
        GTEST_SKIP() << "update-mime-database (shared-mime-info) or update-desktop-database "
                        "(desktop-file-utils) is not installed";
    ASSERT_FALSE(root.path().empty());
    const std::string cache = mime + "/mime.cache", globs = mime + "/globs2",
                      mimeinfo = applications + "/mimeinfo.cache";
    struct Step {
        const char* what;
        std::function<void()> before;
        const char* program;   // the program path the entry names
        bool toolsInstalled;
        bool mimeRebuilt, desktopRebuilt;
    };
    const Step steps[] = {
        {"the tools not installed yet", [] {}, "/usr/bin/orva", false, false, false},
        {"the first start with the tools: files written before, no database", [] {}, "/usr/bin/orva", true, true,
         true},
        {"a start with nothing changed", [] {}, "/usr/bin/orva", true, false, false},
        {"another start with nothing changed", [] {}, "/usr/bin/orva", true, false, false},
        {"the program started from another place", [] {}, "/opt/orva/orva", true, false, true},
        {"the package an older program wrote", [&] { put(package, "<mime-info/>\n"); }, "/opt/orva/orva", true,
         true, false},
        {"the MIME database removed", [&] { ::unlink(cache.c_str()); }, "/opt/orva/orva", true, true, false},
        {"the entry database removed", [&] { ::unlink(mimeinfo.c_str()); }, "/opt/orva/orva", true, false, true},
    };
    for (const Step& s : steps) {
        s.before();
        const ino_t cacheWas = inodeOf(cache), mimeinfoWas = inodeOf(mimeinfo);
        if (s.toolsInstalled)
            TestSetDesktopDatabaseTools(kMimeTool, kDesktopTool);
        else
            TestSetDesktopDatabaseTools((root.path() + "/none/update-mime-database").c_str(),
                                        (root.path() + "/none/update-desktop-database").c_str());
        const int runs = TestDesktopDatabaseRuns();
        ASSERT_TRUE(RegisterDesktopDocumentType(kType, s.program)) << s.what;
        EXPECT_EQ(TestDesktopDatabaseRuns() - runs, int(s.mimeRebuilt) + int(s.desktopRebuilt)) << s.what;
        ASSERT_TRUE(waitUntil(TestDesktopDatabaseRunsEnded)) << s.what << ": a rebuild never ended";
        if (!s.toolsInstalled) {
            EXPECT_EQ(inodeOf(cache), 0u) << s.what;
            EXPECT_EQ(inodeOf(mimeinfo), 0u) << s.what;
            continue;
        }
        EXPECT_EQ(inodeOf(cache) != cacheWas, s.mimeRebuilt) << s.what << ": mime.cache";
        EXPECT_EQ(inodeOf(mimeinfo) != mimeinfoWas, s.desktopRebuilt) << s.what << ": mimeinfo.cache";
        // What the desktop reads: the type of a *.orv name, and the program
        // that opens that type.
        EXPECT_NE(textOf(globs).find(":application/x-orva-parameters:*.orv\n"), std::string::npos)
            << s.what << ":\n" << textOf(globs);
        EXPECT_NE(textOf(mimeinfo).find("\napplication/x-orva-parameters=orva-studio.desktop;\n"), std::string::npos)
            << s.what << ":\n" << textOf(mimeinfo);
        EXPECT_NE(textOf(entry).find(std::string("Exec=\"") + s.program + "\"\n"), std::string::npos) << s.what;
    }
    EXPECT_FALSE((::access((root.path() + "/made").c_str(), F_OK) == 0)) << "a shell took the folder's name apart";
}

// The registration returns while the rebuild runs: the tool here waits until
// the test lets it go. It gets the folder as its one argument, as given.
TEST_F(DesktopDatabases, TheStartNeverWaitsForARebuild)
{
    ASSERT_FALSE(root.path().empty());
    const std::string tool = root.path() + "/held-tool", hold = tool + ".hold", args = tool + ".args";
    put(tool, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\nexec cat \"$0.hold\" > /dev/null\n");
    ASSERT_EQ(::chmod(tool.c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
    // Lets the tool end: it ends when the other end of its pipe is closed.
    const auto letGo = [&] {
        int fd = -1;
        const bool opened = waitUntil([&] { return (fd = ::open(hold.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
        if (opened)
            ::close(fd);
        return opened;
    };
    // A registration that waited for the tool would wait for ever: the
    // guard lets the tool go once it is plain that the registration waits.
    std::atomic<bool> returned{false}, heldUp{false};
    std::thread guard([&] {
        if (!waitUntil([&] { return returned || ::access(args.c_str(), F_OK) == 0; }))
            return;
        if (!waitUntil([&] { return returned.load(); })) {
            heldUp = true;
            letGo();
        }
    });
    TestSetDesktopDatabaseTools(tool.c_str(), "");
    const int runs = TestDesktopDatabaseRuns();
    const BOOL registered = RegisterDesktopDocumentType(kType, "/usr/bin/orva");
    // The tool cannot have ended: nothing let it go yet.
    const bool ended = TestDesktopDatabaseRunsEnded();
    returned = true;
    guard.join();
    ASSERT_FALSE(heldUp) << "the registration waited for the rebuild";
    EXPECT_TRUE(registered);
    EXPECT_EQ(TestDesktopDatabaseRuns() - runs, 1);
    EXPECT_FALSE(ended) << "the rebuild ended before the tool was let go";
    ASSERT_TRUE(letGo()) << "the tool never started";
    ASSERT_TRUE(waitUntil(TestDesktopDatabaseRunsEnded)) << "the rebuild was never waited for";
    EXPECT_EQ(textOf(args), "1\n" + mime + "\n");
    EXPECT_FALSE(::access((root.path() + "/made").c_str(), F_OK) == 0) << "a shell took the folder's name apart";
}

}  // namespace
