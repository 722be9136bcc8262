// The three save commands through the real file dialog, played as a user
// plays it: a name that names an existing file once its default extension
// is added asks whether to replace that file; the question's default answer
// and Escape keep the file as it was and leave the user in the dialog; Yes
// replaces it. A name with an extension of its own, and a name of no
// existing file, save without a question. A name is judged in the folder the
// dialog shows, never in the working folder: one that names a folder there
// goes into it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/DxfCommands.h"
#include "app/ParamFileCommands.h"
#include "base/AppGlobals2.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "files_fixture.h"
#include "platform/PlatformTest.h"
#include "support/TempFolder.h"

namespace {

struct SaveCommand {
    const char* name;
    const char* extension;   // the dialog's default extension
    void (*run)();
};

const SaveCommand kCommands[] = {
    {"Save Parameters", "orv", [] { doSaveORVAparameters(); }},
    {"Save Image", "bmp", [] { doSaveImageAsBMP(); }},
    {"Save Model as DXF", "dxf", [] { doSaveModel(); }},
};

// What the user does: in the file dialog, Return on the name it holds, or
// Escape; in the question, Return (its default answer), Escape, or Yes.
const TestDialogInput kAccept{false, "", VK_RETURN, ""};
const TestDialogInput kCancel{false, "", VK_ESCAPE, ""};
const TestDialogInput kReturnToQuestion{true, "", VK_RETURN, ""};
const TestDialogInput kEscapeToQuestion{true, "", VK_ESCAPE, ""};
const TestDialogInput kYes{true, "", 0, "Yes"};

TestDialogInput typed(const char* name) { return TestDialogInput{false, name, VK_RETURN, ""}; }

// A file as the user's: which file it is and what it holds.
struct FileSeen {
    ino_t inode = 0;
    std::vector<uint8_t> bytes;
    bool operator==(const FileSeen& o) const { return inode == o.inode && bytes == o.bytes; }
};

FileSeen seen(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return FileSeen{st.st_ino, readAll(path)};
}

// The names that came, went or changed from `before` to `after`, each with
// what happened to it; "" when none did.
std::string changes(const std::map<std::string, FileSeen>& before, const std::map<std::string, FileSeen>& after)
{
    std::string out;
    for (const auto& [name, was] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            out += " " + name + " (gone)";
        else if (!(now->second == was))
            out += " " + name + " (replaced)";
    }
    for (const auto& [name, now] : after)
        if (!before.count(name))
            out += " " + name + " (new)";
    return out;
}

class SaveDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.path().empty());
        ASSERT_TRUE(std::filesystem::create_directory(home));
        setUpFileState();
        openDxfMainWindow("OrvaSaveDialogsTest");
    }
    void TearDown() override
    {
        if (SaveMsgActive)
            closePrompt();
        closeDxfDialogs();
    }

    // The command with its dialog played from `inputs`; what went wrong in
    // the play ("" nothing).
    static std::string save(const SaveCommand& c, std::vector<TestDialogInput> inputs)
    {
        TestDriveFileDialog(std::move(inputs));
        c.run();
        return TestDrivenDialogOutcome();
    }

    // Default.<extension> in home, saved by the command and then changed in
    // place, so that a replaced file shows in its bytes as well as its inode.
    FileSeen savedOnce(const SaveCommand& c)
    {
        EXPECT_EQ(save(c, {kAccept}), "");
        const std::string path = home + "/Default." + c.extension;
        EXPECT_GT(seen(path).bytes.size(), 0u) << "the first save wrote nothing";
        writeAll(path, {'k', 'e', 'p', 't'});
        return seen(path);
    }

    // Every file and folder under home by its name there, each file as the
    // user's (a folder as an empty FileSeen).
    std::map<std::string, FileSeen> homeNow() const
    {
        std::map<std::string, FileSeen> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home))
            all[e.path().lexically_relative(home).string()] = e.is_directory() ? FileSeen{} : seen(e.path().string());
        return all;
    }

    testtmp::TempFolder root{"orva-save-dialogs"};
    const std::string home = root.path() + "/home";
    // A fresh user: the dialogs open in home.
    testtmp::ScopedEnv homeEnv{"HOME", home.c_str()}, stateEnv{"XDG_STATE_HOME", (root.path() + "/state").c_str()},
        documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
};

} // namespace

// The proposed name accepted again: the question comes; its default answer
// and Escape keep the file and leave the dialog open (Escape then cancels
// the save), Yes replaces the file.
TEST_F(SaveDialogs, TheProposedNameAcceptedAgainAsksBeforeReplacing)
{
    for (const SaveCommand& c : kCommands) {
        SCOPED_TRACE(c.name);
        const std::string path = home + "/Default." + c.extension;
        const FileSeen kept = savedOnce(c);
        for (const TestDialogInput& answer : {kReturnToQuestion, kEscapeToQuestion}) {
            EXPECT_EQ(save(c, {kAccept, answer, kCancel}), "") << "answered with key " << answer.vk;
            EXPECT_TRUE(seen(path) == kept) << "answered with key " << answer.vk << ": the file was replaced";
        }
        EXPECT_EQ(save(c, {kAccept, kYes}), "");
        const FileSeen replaced = seen(path);
        EXPECT_NE(replaced.inode, kept.inode);
        EXPECT_GT(replaced.bytes.size(), kept.bytes.size()) << "Yes did not save the file";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 3) << "one file a command";
    EXPECT_EQ(SaveMsgActive, 0);
    // Qt's dialog kept its own settings with the program's state, not in
    // the configuration every Qt program of the user's shares.
    EXPECT_TRUE(std::filesystem::exists(root.path() + "/state/orva-studio/QtProject.conf"));
}

// Names typed over the proposed one, with Default.orv already saved: a name
// without an extension that names it once ".orv" is added asks as the name
// with it does; a name of no existing file, with an extension of its own or
// without one, saves without a question.
TEST_F(SaveDialogs, TypedNamesAskOnlyForAnExistingFile)
{
    const SaveCommand& params = kCommands[0];
    const FileSeen kept = savedOnce(params);
    EXPECT_GT(kept.bytes.size(), 0u);
    const std::string existing = home + "/Default.orv";
    struct Case {
        const char* typed;
        const char* saves;   // the file saved without a question; nullptr: the question comes
    };
    const Case cases[] = {
        {"Default", nullptr},
        {"Default.orv", nullptr},
        {"oak", "oak.orv"},
        {"oak.v2", "oak.v2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        const FileSeen before = seen(existing);
        if (k.saves) {
            EXPECT_EQ(save(params, {typed(k.typed)}), "");
            EXPECT_GT(readAll(home + "/" + k.saves).size(), 0u) << k.saves << " was not saved";
        } else {
            EXPECT_EQ(save(params, {typed(k.typed), kReturnToQuestion, kCancel}), "");
        }
        EXPECT_TRUE(seen(existing) == before) << "Default.orv was replaced";
    }
    EXPECT_EQ(save(params, {typed("Default"), kYes}), "");
    EXPECT_NE(seen(existing).inode, kept.inode) << "Yes did not replace Default.orv";
}

// Names judged in the folder the dialog shows, whatever the folder the
// program was started from holds. Folders there named like the typed names
// must not make the dialog take "Oak" or the proposed name for a folder and
// accept it as a name of no file, to be completed into the existing file
// unasked after the dialog has closed; an empty one must not make "sub"
// save sub.<ext> beside the folder, or "sub/" a hidden sub/.<ext> inside
// it. A name that names a folder, with or without the extension, goes into
// it; one that ends in a slash and names none stays in the dialog; neither
// saves anything.
TEST_F(SaveDialogs, NamesAreJudgedInTheShownFolderWhateverTheWorkingFolderHolds)
{
    struct Case {
        const char* typed;   // nullptr: the proposed name accepted as it is
        bool asks;           // the replace question comes (answered with its default, No)
        const char* shows;   // the folder in home the dialog shows then ("" home), '*' the extension
    };
    const Case cases[] = {
        {nullptr, true, ""},   // Default.<ext>
        {"Oak", true, ""},
        {"sub", false, "sub"},
        {"sub/", false, "sub"},
        {"pine", false, "pine.*"},
        {"gone/", false, ""},
    };
    const std::vector<uint8_t> kept{'k', 'e', 'p', 't'};
    ASSERT_TRUE(std::filesystem::create_directory(home + "/sub"));
    for (const SaveCommand& c : kCommands) {
        savedOnce(c);
        writeAll(home + "/Oak." + c.extension, kept);
        ASSERT_TRUE(std::filesystem::create_directory(home + "/pine." + c.extension));
    }
    const std::string holding = root.path() + "/cwd-holding", empty = root.path() + "/cwd-empty";
    for (const char* folder : {"Default", "Oak", "sub", "pine", "gone"})
        ASSERT_TRUE(std::filesystem::create_directories(holding + "/" + folder));
    ASSERT_TRUE(std::filesystem::create_directory(empty));

    for (const std::string& cwd : {holding, empty}) {
        const testtmp::ScopedWorkingFolder in(cwd);
        ASSERT_TRUE(in.moved()) << cwd;
        for (const SaveCommand& c : kCommands) {
            for (const Case& k : cases) {
                SCOPED_TRACE(std::string(c.name) + ", typed " + (k.typed ? k.typed : "nothing") + ", from " +
                             (cwd == holding ? "a working folder holding folders of those names"
                                             : "an empty working folder"));
                const TestDialogInput name = k.typed ? typed(k.typed) : kAccept;
                const auto before = homeNow();
                if (k.asks)
                    EXPECT_EQ(save(c, {name, kReturnToQuestion, kCancel}), "");
                else
                    EXPECT_EQ(save(c, {name, kCancel}), "");
                std::string shows = k.shows;
                if (const size_t star = shows.find('*'); star != std::string::npos)
                    shows.replace(star, 1, c.extension);
                EXPECT_EQ(TestDrivenDialogFolder(), shows.empty() ? home : home + "/" + shows);
                EXPECT_EQ(changes(before, homeNow()), "");
                // A save let through onto a folder's name fails with the
                // error prompt, which the next case must not find open.
                if (SaveMsgActive)
                    closePrompt();
            }
        }
    }
}
