// The folder a file dialog opens in when the program names none: the
// documents folder or home the first time, then the folder of the file last
// chosen in any dialog, also in a later process, until that folder is gone.
// The state file that keeps it may be missing, malformed or unwritable: a
// dialog works on regardless. Each test has a home, a state and a
// configuration folder of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/PlatformTest.h"
#include "support/AsRoot.h"
#include "support/TempFolder.h"

namespace {

using testtmp::ModesHoldForTheSuperuser;
using testtmp::put;
using testtmp::textOf;

class DialogFolder : public ::testing::Test {
protected:
    testtmp::TempFolder root{"orva-dialogs"};
    const std::string home = root.path() + "/home", state = root.path() + "/state",
                      config = root.path() + "/config", stateFile = state + "/orva-studio/dialog-folder";
    testtmp::ScopedEnv homeEnv{"HOME", home.c_str()}, stateEnv{"XDG_STATE_HOME", state.c_str()},
        configEnv{"XDG_CONFIG_HOME", config.c_str()}, documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
    char file[4096] = "Default";
    OPENFILENAME ofn;

    void SetUp() override
    {
        ASSERT_FALSE(root.path().empty());
        for (const std::string& d : {home, config})
            ASSERT_EQ(::mkdir(d.c_str(), 0700), 0) << d;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFilter = "ORVA files (*.orv)\0*.orv\0\0";
        ofn.lpstrDefExt = "orv";
    }
    void TearDown() override
    {
        TestFailNextClose(0);
        TestFailWritesAfter(-1, 0);
    }

    std::string folderAt(const char* name)
    {
        const std::string path = root.path() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }

    // A save dialog proposing `proposed`, answered as the user types
    // `answer`: the folder it opened in; the chosen path in `chosen` ("" when
    // the dialog gave none).
    std::string saveDialog(const std::string& answer, std::string* chosen = nullptr,
                           const char* proposed = "Default")
    {
        std::snprintf(file, sizeof file, "%s", proposed);
        TestQueueFileDialog(answer.c_str());
        const bool ok = GetSaveFileName(&ofn);
        if (chosen)
            *chosen = ok ? file : "";
        return TestLastFileDialog().folder;
    }

    // Where the next dialog opens, by one that is cancelled.
    std::string nextFolder()
    {
        std::snprintf(file, sizeof file, "Default");
        TestQueueFileDialog(nullptr);
        EXPECT_FALSE(GetOpenFileName(&ofn));
        return TestLastFileDialog().folder;
    }
};

// The first time: XDG_DOCUMENTS_DIR, from the environment or from
// user-dirs.dirs in the configuration folder, where that folder exists;
// home otherwise. A cancelled dialog keeps nothing.
TEST_F(DialogFolder, TheFirstOpensInTheDocumentsFolderWhereItExistsElseHome)
{
    const std::string docs = folderAt("home/Dokumente"), quoted = folderAt("My \"Docs\" $1");
    const std::string gone = root.path() + "/gone";
    const struct {
        const char* what;
        const char* environment;   // XDG_DOCUMENTS_DIR (nullptr: unset)
        std::string userDirs;      // user-dirs.dirs ("": none)
        std::string folder;
    } cases[] = {
        {"nothing named", nullptr, "", home},
        {"the environment", docs.c_str(), "XDG_DOCUMENTS_DIR=\"/nowhere\"\n", docs},
        {"the environment names no folder", gone.c_str(), "", home},
        {"a relative environment", "Dokumente", "", home},
        {"user-dirs.dirs under $HOME", nullptr,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOCUMENTS_DIRS=\"/\"\n",
         docs},
        {"user-dirs.dirs absolute, escaped, the last line counting", nullptr,
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOCUMENTS_DIR=\"" + root.path() +
             "/My \\\"Docs\\\" \\$1\"\n",
         quoted},
        {"user-dirs.dirs names no folder", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", home},
        {"user-dirs.dirs with another variable", nullptr, "XDG_DOCUMENTS_DIR=\"$HOMEDIR/Dokumente\"\n", home},
    };
    for (const auto& c : cases) {
        const testtmp::ScopedEnv documents("XDG_DOCUMENTS_DIR", c.environment);
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (!c.userDirs.empty())
            put(config + "/user-dirs.dirs", c.userDirs);
        EXPECT_EQ(nextFolder(), c.folder) << c.what;
        EXPECT_FALSE(std::filesystem::exists(state)) << c.what << ": a cancelled dialog keeps nothing";
    }

    // XDG_CONFIG_HOME unset or relative: ~/.config (the XDG rule)
    std::filesystem::create_directories(home + "/.config");
    put(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    for (const char* value : {static_cast<const char*>(nullptr), "config"}) {
        const testtmp::ScopedEnv unset("XDG_CONFIG_HOME", value);
        EXPECT_EQ(nextFolder(), docs) << (value ? value : "unset");
    }
}

// After a choice every dialog opens in the chosen file's folder, open and
// save alike, and a name typed without a folder is one in it. A proposed
// name that holds a folder opens there and is shown as it is.
TEST_F(DialogFolder, OpensInTheFolderOfTheFileLastChosenInAnyDialog)
{
    const std::string trees = folderAt("trees"), young = folderAt("trees/young"), palms = folderAt("palms");
    std::string chosen;
    EXPECT_EQ(saveDialog(trees + "/oak", &chosen), home);
    EXPECT_EQ(chosen, trees + "/oak.orv");
    EXPECT_EQ(textOf(stateFile), trees + "\n") << "the folder's path and a newline";

    EXPECT_EQ(nextFolder(), trees) << "a cancelled dialog changes nothing";
    EXPECT_EQ(saveDialog("pine", &chosen), trees);
    EXPECT_EQ(chosen, trees + "/pine.orv");
    EXPECT_EQ(saveDialog("young/birch", &chosen), trees);
    EXPECT_EQ(chosen, young + "/birch.orv");
    EXPECT_EQ(nextFolder(), young) << "a folder typed with the name is remembered too";

    const std::string proposed = palms + "/date.orv";
    EXPECT_EQ(saveDialog("coconut", &chosen, proposed.c_str()), palms);
    EXPECT_EQ(TestLastFileDialog().proposed, proposed);
    EXPECT_EQ(chosen, palms + "/coconut.orv");
    EXPECT_EQ(nextFolder(), palms);

    // XDG_STATE_HOME unset or relative: ~/.local/state (the XDG rule)
    for (const char* value : {static_cast<const char*>(nullptr), "state"}) {
        const testtmp::ScopedEnv unset("XDG_STATE_HOME", value);
        saveDialog(trees + "/oak");
        EXPECT_EQ(textOf(home + "/.local/state/orva-studio/dialog-folder"), trees + "\n")
            << (value ? value : "unset");
        std::filesystem::remove_all(home + "/.local");
    }
}

// A process that starts after the choice, the one that chose having ended,
// opens where that one chose; once the folder is gone, where a first dialog
// opens.
TEST_F(DialogFolder, TheFolderOutlivesTheProcessUntilItIsRemoved)
{
    const std::string trees = folderAt("trees"), docs = folderAt("docs");
    const pid_t child = ::fork();
    if (child == 0) {
        std::string chosen;
        saveDialog(trees + "/oak", &chosen);
        ::_exit(chosen == trees + "/oak.orv" ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first process chose its file";
    EXPECT_EQ(nextFolder(), trees);

    std::filesystem::remove_all(trees);
    EXPECT_EQ(nextFolder(), home);
    const testtmp::ScopedEnv documents("XDG_DOCUMENTS_DIR", docs.c_str());
    EXPECT_EQ(nextFolder(), docs);
}

// A state file that names no folder, or cannot be read, or a state folder
// where nothing can be written: the dialog opens where a first one does and
// gives the path chosen, and the choice replaces a file it can replace (the
// file writer replaces only a regular file with write permission: neither
// a folder nor a pipe, which stays).
TEST_F(DialogFolder, AStateFileThatCannotBeReadOrWrittenNeverStopsADialog)
{
    const std::string trees = folderAt("trees"), elms = folderAt("elms");
    put(trees + "/oak.orv", "a file");
    enum Stands { Text, Unreadable, Folder, Pipe };
    const struct {
        const char* what;
        Stands stands;      // what stands where the state file is
        std::string text;   // its bytes (Text, Unreadable)
    } cases[] = {
        {"empty", Text, ""},
        {"a relative path", Text, "trees\n"},
        {"a NUL inside", Text, trees + std::string(1, '\0') + "junk\n"},
        {"a file, not a folder", Text, trees + "/oak.orv\n"},
        {"unreadable and read-only (mode 000)", Unreadable, trees + "\n"},
        {"a folder in its place", Folder, ""},
        {"a pipe in its place", Pipe, ""},   // opening it to read would wait for a writer
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(state);
        std::filesystem::create_directories(state + "/orva-studio");
        if (c.stands == Folder)
            std::filesystem::create_directories(stateFile + "/inside");
        else if (c.stands == Pipe)
            ASSERT_EQ(::mkfifo(stateFile.c_str(), 0600), 0);
        else
            put(stateFile, c.text);
        if (c.stands == Unreadable && (::chmod(stateFile.c_str(), 0) != 0 || ::access(stateFile.c_str(), R_OK) == 0))
            continue;   // the superuser reads it all the same
        std::string chosen;
        EXPECT_EQ(saveDialog(elms + "/elm", &chosen), home) << c.what;
        EXPECT_EQ(chosen, elms + "/elm.orv") << c.what;
        EXPECT_EQ(nextFolder(), c.stands == Text ? elms : home) << c.what;
        if (c.stands == Pipe) {
            EXPECT_TRUE(std::filesystem::is_fifo(stateFile)) << c.what;
        }
    }

    // the state folder's place taken by a file: nothing can be kept
    std::filesystem::remove_all(state);
    put(state, "a file");
    std::string chosen;
    EXPECT_EQ(saveDialog(elms + "/elm", &chosen), home);
    EXPECT_EQ(chosen, elms + "/elm.orv");
    EXPECT_EQ(nextFolder(), home);
}

// A folder the user can no longer list or enter (its mode changed since,
// or its own documents folder made so) is passed over like one that is
// gone: a dialog there would show an empty list and refuse every save.
TEST_F(DialogFolder, AFolderTheUserCannotListAndEnterIsPassedOver)
{
    const std::string trees = folderAt("trees"), docs = folderAt("docs");
    const struct {
        const char* what;
        mode_t mode;
    } cases[] = {
        {"no access (000)", 0},
        {"listed, not entered", 0600},
        {"entered, not listed", 0300},
    };
    for (const auto& c : cases) {
        saveDialog(trees + "/oak");
        ASSERT_EQ(nextFolder(), trees) << c.what;
        ASSERT_EQ(::chmod(trees.c_str(), c.mode), 0);
        ASSERT_EQ(::chmod(docs.c_str(), c.mode), 0);
        {
            const ModesHoldForTheSuperuser asAUser;
            if (::faccessat(AT_FDCWD, trees.c_str(), R_OK | X_OK, AT_EACCESS) == 0) {
                ADD_FAILURE() << c.what << ": the folder's mode does not hold here";
            } else {
                EXPECT_EQ(nextFolder(), home) << c.what << ": the remembered folder";
                const std::string remembered = textOf(stateFile);
                std::filesystem::remove(stateFile);
                const testtmp::ScopedEnv documents("XDG_DOCUMENTS_DIR", docs.c_str());
                EXPECT_EQ(nextFolder(), home) << c.what << ": the documents folder";
                put(stateFile, remembered);
            }
        }
        ASSERT_EQ(::chmod(trees.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(docs.c_str(), 0700), 0);
        EXPECT_EQ(nextFolder(), trees) << c.what << ": once the user may enter it again";
    }
}

// The file faults a test sets before a command aim at the file the command
// saves after its dialog: the dialog's own state file takes none of them.
TEST_F(DialogFolder, TheStateFileTakesNoFaultMeantForTheSave)
{
    const std::string trees = folderAt("trees");
    std::string chosen;
    TestFailNextClose(EIO);
    saveDialog(trees + "/oak", &chosen);
    EXPECT_EQ(nextFolder(), trees) << "the state file was kept";
    HANDLE f = CreateFile(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(f, "oak", 3, &n, nullptr));
    EXPECT_FALSE(CloseHandle(f)) << "the save's close took the failure";
    EXPECT_FALSE(std::filesystem::exists(chosen));
}

}  // namespace
