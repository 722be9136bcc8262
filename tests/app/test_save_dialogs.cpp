// The three save commands through the real file dialog, played as a user
// plays it: a name that names an existing file once its default extension
// is added asks whether to replace that file; the question's default answer
// and Escape keep the file as it was and leave the user in the dialog; Yes
// replaces it. A name with an extension of its own, and a name of no
// existing file, save without a question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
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
