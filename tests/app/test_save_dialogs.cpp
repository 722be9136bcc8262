// The three save commands and Load Parameters through the real file
// dialog, played as a user plays it: a name that names an existing file
// once its default extension is added asks whether to replace that file;
// the question's default answer and Escape keep the file as it was and
// leave the user in the dialog; Yes replaces it. A name with an extension of
// its own, and a name of no existing file, save without a question. A name
// is judged in the folder the dialog shows, never in the working folder: one
// that names a folder there goes into it, and one longer than that folder's
// file system takes stays in the dialog, as does one into a folder the
// system would refuse the save in, saying why. Load opens the file a name names
// with the default extension, else the one it names as typed. A typed name
// is one name, double quotes and all. A held Return's repeats whose press
// went to another window answer neither the dialog nor its question.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/DxfCommands.h"
#include "app/Panel.h"
#include "app/ParamFileCommands.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "files_fixture.h"
#include "platform/PlatformTest.h"
#include "support/AsRoot.h"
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

TestDialogInput typed(const std::string& name) { return TestDialogInput{false, name, VK_RETURN, ""}; }

// A name of `bytes` bytes as the file system stores it (UTF-8): as many
// three-byte characters as fit, then ASCII letters.
std::string wideName(long bytes)
{
    std::string name;
    for (long i = 0; i < bytes / 3; ++i)
        name += "\xe6\x9c\xa8";   // U+6728, three bytes in UTF-8
    return name + std::string(size_t(bytes % 3), 'a');
}

// A typed name as a failure names it: a long one by its length.
std::string traced(const std::string& typed)
{
    return typed.empty() ? "nothing" : typed.size() > 40 ? std::to_string(typed.size()) + " bytes" : typed;
}

// Whether `text` holds the parts of `pattern` between its '*'s, in order.
bool holdsInOrder(const std::string& text, const std::string& pattern)
{
    size_t at = 0;
    for (size_t from = 0; from <= pattern.size();) {
        const size_t star = std::min(pattern.find('*', from), pattern.size());
        at = text.find(pattern.substr(from, star - from), at);
        if (at == std::string::npos)
            return false;
        at += star - from;
        from = star + 1;
    }
    return true;
}

// Whether the one question the dialog put up said `says`: its parts
// between '*'s, in order (nullptr: none came).
::testing::AssertionResult questionsSaid(const char* says)
{
    const std::vector<std::string> said = TestDrivenDialogQuestions();
    if (said.size() == (says ? 1u : 0u) && (!says || holdsInOrder(said[0], says)))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "expected " << (says ? says : "no question") << "; came:";
    for (const std::string& q : said)
        failure << " [" << q << "]";
    return failure;
}

// A file as the user's: which file it is and what it holds.
struct FileSeen {
    ino_t inode = 0;
    std::vector<uint8_t> bytes;
    bool operator==(const FileSeen& o) const { return inode == o.inode && bytes == o.bytes; }
};

// A pipe, socket or device (whose read would wait or never end) by its
// inode alone.
FileSeen seen(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return FileSeen{st.st_ino, S_ISREG(st.st_mode) ? readAll(path) : std::vector<uint8_t>{}};
}

// A link as itself: its inode and the name it holds, not what it leads to.
// What it leads to in home has an entry of its own, so a save through it
// shows there. A look through a long chain of links (30 of them) that never
// changed failed now and then on a busy machine, twice in full runs.
FileSeen linkSeen(const std::string& path)
{
    struct stat st{};
    std::error_code failed;
    const std::string to = std::filesystem::read_symlink(path, failed).string();
    if (::lstat(path.c_str(), &st) != 0 || failed)
        return {};
    return FileSeen{st.st_ino, std::vector<uint8_t>(to.begin(), to.end())};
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

// A row of the names table: a name typed over the proposed one, and what
// comes of it.
struct NameRow {
    std::string typed;          // "": the proposed name accepted as it is
    const char* says;           // what the message over the dialog says (answered with Return:
                                // No to the replace question, else OK); nullptr: none comes
    const char* shows;          // the folder in home the dialog shows then ("" home), '*' the extension
    bool saves;                 // the dialog closes on the name, saved with the extension
    bool homeLocked = false;    // home is at mode 555 (r-x), not to be written in, while the row plays
    const char* names = nullptr;   // what the message's last line names, in home ("" home itself, '*' the
                                   // extension), by where it leads; nullptr: the message names no path
};

// `path` by where it leads, where it is there.
std::string ledTo(const std::string& path)
{
    std::error_code none;
    const std::filesystem::path real = std::filesystem::canonical(path, none);
    return none ? path : real.string();
}

// Whether the last line of `message` is `path`, whole or shortened in its
// middle (a beginning and an end of it, with an ellipsis between).
::testing::AssertionResult lastLineNames(const std::string& message, const std::string& path)
{
    const std::string line = message.substr(message.rfind('\n') + 1), dots = "\xe2\x80\xa6";
    const size_t cut = line.find(dots);
    const std::string head = line.substr(0, cut), tail = cut == std::string::npos ? "" : line.substr(cut + 3);
    const bool names = cut == std::string::npos
                           ? line == path
                           : head.size() + tail.size() < path.size() && path.compare(0, head.size(), head) == 0 &&
                                 path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    if (names)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the message's last line [" << line << "] does not name " << path;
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
        // Folders a test took the write or the search from get them back,
        // so that what is in them can be removed.
        for (const std::string& folder : {home + "/ro", home + "/locked", home + "/closed"})
            ::chmod(folder.c_str(), 0700);
        // and what a test marked immutable or append-only loses the mark
        for (const char* name : {"frozen", "Frozen.orv", "Frozen.bmp", "Frozen.dxf", "appending", "Appended.orv",
                                 "Appended.bmp", "Appended.dxf"})
            if (isThere(home + "/" + name))
                testtmp::markFile(home + "/" + name, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
        if (SaveMsgActive)
            closePrompt();
        closeDxfDialogs();
    }

    static bool isThere(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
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

    // Every file and folder under `folder` by its name there, each file as
    // the user's (a folder as an empty FileSeen).
    static std::map<std::string, FileSeen> filesIn(const std::string& folder)
    {
        std::map<std::string, FileSeen> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            std::error_code loop;   // a link that leads round a loop is no folder
            const std::string path = e.path().string();
            all[e.path().lexically_relative(folder).string()] = e.is_symlink()        ? linkSeen(path)
                                                                : e.is_directory(loop) ? FileSeen{}
                                                                                       : seen(path);
        }
        return all;
    }

    // A row of the names table played for `c` from the working folder the
    // process is in (`from` says what it holds): the message, the folder the
    // dialog shows and the name left in its field, and that nothing came,
    // went or changed in home or in the working folder but the file the row
    // saves, and that no error followed the dialog.
    void playRow(const SaveCommand& c, const NameRow& k, const std::string& from)
    {
        SCOPED_TRACE(std::string(c.name) + ", typed " + traced(k.typed) + ", from " + from);
        std::vector<TestDialogInput> inputs{k.typed.empty() ? kAccept : typed(k.typed)};
        if (k.says)
            inputs.push_back(kReturnToQuestion);
        if (!k.saves)
            inputs.push_back(kCancel);
        const std::string here = std::filesystem::current_path().string();
        const auto before = filesIn(home), beforeHere = filesIn(here);
        struct stat was {};
        ASSERT_EQ(::stat(home.c_str(), &was), 0);
        if (k.homeLocked) {
            ASSERT_EQ(::chmod(home.c_str(), 0555), 0);
        }
        EXPECT_EQ(save(c, inputs), "");
        ASSERT_EQ(::chmod(home.c_str(), was.st_mode & 07777), 0);
        EXPECT_TRUE(questionsSaid(k.says));
        const auto withExtension = [&c](std::string name) {
            if (const size_t star = name.find('*'); star != std::string::npos)
                name.replace(star, 1, c.extension);
            return name;
        };
        if (k.names && TestDrivenDialogQuestions().size() == 1) {
            const std::string named = withExtension(k.names);
            EXPECT_TRUE(lastLineNames(TestDrivenDialogQuestions()[0], ledTo(named.empty() ? home : home + "/" + named)));
        }
        const std::string shows = withExtension(k.shows);
        EXPECT_EQ(TestDrivenDialogFolder(), shows.empty() ? home : home + "/" + shows);
        const std::string saved = k.typed + "." + c.extension;
        EXPECT_EQ(changes(before, filesIn(home)), k.saves ? " " + saved + " (new)" : "");
        EXPECT_EQ(changes(beforeHere, filesIn(here)), "") << "in the working folder";
        if (!k.saves) {
            EXPECT_EQ(TestDrivenDialogName(), !shows.empty() ? "" : k.typed.empty() ? "Default" : k.typed);
        }
        // A save let through onto a folder's name, a name too long or into
        // a folder the system would refuse, would fail with the error prompt
        // after the dialog (closed, so that the next row does not find it
        // open).
        EXPECT_EQ(SaveMsgActive, 0) << "an error followed the dialog";
        if (SaveMsgActive)
            closePrompt();
        // A saved parameter file becomes the kind's file, whose name the
        // next dialogs propose: each row starts from Default.
        if (k.saves) {
            std::filesystem::remove(home + "/" + saved);
            updateFileNameD((home + "/Default.orv").c_str());
        }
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

// A held Return's repeats whose press went to another window (the
// program's, where Return opened the dialog, or the dialog, where it
// opened the question) answer nothing: the dialog, and the question over
// it, stay for the user's own keys.
TEST_F(SaveDialogs, RepeatsOfAReturnPressedElsewhereAnswerNothing)
{
    const TestDialogInput repeats{false, "", VK_RETURN, "", true}, repeatsToQuestion{true, "", VK_RETURN, "", true};
    for (const SaveCommand& c : kCommands) {
        SCOPED_TRACE(c.name);
        const std::string path = home + "/Default." + c.extension;
        EXPECT_EQ(save(c, {repeats, kCancel}), "");
        EXPECT_FALSE(std::filesystem::exists(path)) << "a repeat accepted the dialog";
        const FileSeen kept = savedOnce(c);
        EXPECT_EQ(save(c, {kAccept, repeatsToQuestion, kEscapeToQuestion, kCancel}), "");
        EXPECT_TRUE(seen(path) == kept) << "the file was replaced";
    }
    EXPECT_EQ(SaveMsgActive, 0);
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
// it; one that ends in a slash and names none stays in the dialog, which
// says that the folder is not there (or is a file); neither saves anything.
// A name whose bytes, with the extension added, are more
// than the shown folder's file system takes in a name stays in the dialog,
// which says so, and nothing is saved or reported after; one at the limit
// saves. A name that stays in the dialog stays in its field, unless it took
// the dialog into a folder. A double quote is part of the name, and a link
// that leads nowhere is a name that is there, to be asked about; Yes writes
// the file where it leads, and the link stays. A name that is, or leads
// through a link to, a pipe stays in the dialog, which says that only a
// regular file can be replaced, and so does a link into a folder that is
// not there, or into a file as its folder, which the dialog names; the pipe
// stays a pipe. A typed name in a folder that is not there, or under a file,
// stays in the dialog too, which says so of the name, and nothing is made. A
// name whose links lead round a loop, to itself or on its way, stays in the
// dialog, which says so: no save could write there; so does one through
// more links than the system follows (40), which says that, not loop. One
// through 40 links is asked about, and Yes writes the file at the chain's
// end. A name in a folder the user may not write in (mode 555), search
// (666) or either (444), or in a home that may not be written in, new or
// of an existing file, typed or reached through a link to a file or to a
// folder, stays in the dialog, which says which and names the folder by
// where it leads (its last line), where the save would have failed with
// error 5 after it; folder modes bind the superuser too while the table
// plays. Nothing comes, goes or changes in the working folder either.
TEST_F(SaveDialogs, NamesAreJudgedInTheShownFolderWhateverTheWorkingFolderHolds)
{
    // Every command's extension has three letters: with its dot, four bytes.
    const long limit = ::pathconf(home.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    ASSERT_LT(limit, 4096);
    const char* const kExists = "already exists";
    const char* const kTooLong = "too long";
    const char* const kNotRegular = "not a regular file.\nOnly a regular file can be replaced.";
    const char* const kNoFolder = "Astray.*\nThis link leads into a folder that is not there:\n";
    const char* const kNotAFolder = "Filed.*\nThis link leads into a name that is a file, not a folder:\n";
    const char* const kTypedNoFolder = "x.*\nThis name leads into a folder that is not there:\n";
    const char* const kTypedNotAFolder = "x.*\nThis name leads into a name that is a file, not a folder:\n";
    const char* const kSelfLoop = "Self.*\nThis name leads round a loop of links, never to a file.";
    const char* const kTooManyLinks = "Chain41.*\nThis name goes through too many links, more than the system follows.";
    const char* const kLoopOnTheWay = "oak.*\nThis name leads round a loop of links, never to a file.";
    const char* const kGone = "gone/\nThis name leads into a folder that is not there:\n";
    const char* const kPlainAsFolder = "plain/\nThis name leads into a name that is a file, not a folder:\n";
    const char* const kNewInReadOnly = "x.*\nThis name leads into a folder that cannot be written in:\n";
    const char* const kOldInReadOnly = "Default.*\nThis name leads into a folder that cannot be written in:\n";
    const char* const kLinkIntoReadOnly = "Into.*\nThis link leads into a folder that cannot be written in:\n";
    const char* const kUnsearchable = "x.*\nThis name leads into a folder that cannot be searched:\n";
    const char* const kClosed = "x.*\nThis name leads into a folder that can be neither written in nor searched:\n";
    const char* const kProposedInHome = "Default.*\nThis name leads into a folder that cannot be written in:\n";
    const char* const kNewInHome = "fresh.*\nThis name leads into a folder that cannot be written in:\n";
    const NameRow cases[] = {
        {"", kExists, "", false},   // Default.<ext>
        {"Oak", kExists, "", false},
        {"sub", nullptr, "sub", false},
        {"sub/", nullptr, "sub", false},
        {"pine", nullptr, "pine.*", false},
        {"gone/", kGone, "", false, false, "gone"},
        {"plain/", kPlainAsFolder, "", false, false, "plain"},
        {std::string(size_t(limit - 4), 'a'), nullptr, "", true},
        {std::string(size_t(limit - 3), 'a'), kTooLong, "", false},
        {wideName(limit - 4), nullptr, "", true},
        {wideName(limit - 3), kTooLong, "", false},
        {"14\" oak", nullptr, "", true},
        {"say \"hi\" oak", nullptr, "", true},
        {"Link", kExists, "", false},
        {"Pipe", kNotRegular, "", false},
        {"Piped", kNotRegular, "", false},
        {"Astray", kNoFolder, "", false, false, "astray"},
        {"Filed", kNotAFolder, "", false, false, "plain"},
        {"nodir/x", kTypedNoFolder, "", false, false, "nodir"},
        {"plain/x", kTypedNotAFolder, "", false, false, "plain"},
        {"Chain41", kTooManyLinks, "", false},
        {"Self", kSelfLoop, "", false},
        {"Circle/oak", kLoopOnTheWay, "", false},
        {"ro/x", kNewInReadOnly, "", false, false, "ro"},
        {"ro/Default", kOldInReadOnly, "", false, false, "ro"},
        {"Into", kLinkIntoReadOnly, "", false, false, "ro"},
        {"rolink/x", kNewInReadOnly, "", false, false, "ro"},
        {"locked/x", kUnsearchable, "", false, false, "locked"},
        {"closed/x", kClosed, "", false, false, "closed"},
        {"", kProposedInHome, "", false, true, ""},
        {"fresh", kNewInHome, "", false, true, ""},
    };
    const std::vector<uint8_t> kept{'k', 'e', 'p', 't'};
    ASSERT_TRUE(std::filesystem::create_directory(home + "/sub"));
    for (const SaveCommand& c : kCommands) {
        savedOnce(c);
        writeAll(home + "/Oak." + c.extension, kept);
        ASSERT_TRUE(std::filesystem::create_directory(home + "/pine." + c.extension));
        const std::string ext = c.extension;
        ASSERT_EQ(::symlink(("nowhere." + ext).c_str(), (home + "/Link." + ext).c_str()), 0);
        ASSERT_EQ(::mkfifo((home + "/Pipe." + ext).c_str(), 0600), 0);
        ASSERT_EQ(::symlink(("Pipe." + ext).c_str(), (home + "/Piped." + ext).c_str()), 0);
        ASSERT_EQ(::symlink(("astray/lost." + ext).c_str(), (home + "/Astray." + ext).c_str()), 0);
        ASSERT_EQ(::symlink(("plain/lost." + ext).c_str(), (home + "/Filed." + ext).c_str()), 0);
        ASSERT_EQ(::symlink(("Self." + ext).c_str(), (home + "/Self." + ext).c_str()), 0);
        ASSERT_EQ(::symlink(("ro/x." + ext).c_str(), (home + "/Into." + ext).c_str()), 0);
        ASSERT_TRUE(testtmp::linkChain(home + "/Chain40." + ext, 40, "Oak." + ext));
        ASSERT_TRUE(testtmp::linkChain(home + "/Chain41." + ext, 41, "Oak." + ext));
    }
    writeAll(home + "/plain", kept);
    ASSERT_EQ(::symlink("Circle", (home + "/Circle").c_str()), 0);
    // A folder that may be searched but not written in, holding a file of
    // each command's, and one that may be listed but not searched.
    ASSERT_TRUE(std::filesystem::create_directory(home + "/ro"));
    for (const SaveCommand& c : kCommands)
        writeAll(home + "/ro/Default." + c.extension, kept);
    ASSERT_EQ(::chmod((home + "/ro").c_str(), 0555), 0);
    ASSERT_EQ(::symlink("ro", (home + "/rolink").c_str()), 0);
    ASSERT_EQ(::mkdir((home + "/locked").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((home + "/locked").c_str(), 0666), 0);
    ASSERT_EQ(::mkdir((home + "/closed").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((home + "/closed").c_str(), 0444), 0);
    const std::string holding = root.path() + "/cwd-holding", empty = root.path() + "/cwd-empty";
    for (const char* folder : {"Default", "Oak", "sub", "pine", "gone"})
        ASSERT_TRUE(std::filesystem::create_directories(holding + "/" + folder));
    ASSERT_TRUE(std::filesystem::create_directory(empty));

    // Folder modes bind the superuser too while the table plays.
    const testtmp::ModesHoldForTheSuperuser asAUser;
    ASSERT_NE(::faccessat(AT_FDCWD, (home + "/ro").c_str(), W_OK, AT_EACCESS), 0)
        << "a folder at mode 555 may be written in here";
    for (const std::string& cwd : {holding, empty}) {
        const testtmp::ScopedWorkingFolder in(cwd);
        ASSERT_TRUE(in.moved()) << cwd;
        for (const SaveCommand& c : kCommands)
            for (const NameRow& k : cases)
                playRow(c, k,
                        cwd == holding ? "a working folder holding folders of those names" : "an empty working folder");
    }
    const struct {
        const char* typed;
        const char* writes;   // where its links lead
    } throughLinks[] = {{"Link", "nowhere"}, {"Chain40", "Oak"}};
    for (const SaveCommand& c : kCommands) {
        for (const auto& t : throughLinks) {
            SCOPED_TRACE(std::string(c.name) + ", typed " + t.typed + ", answered Yes");
            const std::string ext = c.extension;
            EXPECT_EQ(save(c, {typed(t.typed), kYes}), "");
            EXPECT_TRUE(std::filesystem::is_symlink(home + "/" + t.typed + "." + ext)) << "the link was replaced";
            EXPECT_GT(readAll(home + "/" + t.writes + "." + ext).size(), kept.size())
                << "nothing was written where the links lead";
            EXPECT_EQ(SaveMsgActive, 0) << "an error followed the dialog";
            if (SaveMsgActive)
                closePrompt();
        }
    }
}

// A folder on a file system mounted read-only, which binds the superuser
// too: a new name and one of an existing file stay in the dialog, which says
// so, and nothing is made or reported after.
TEST_F(SaveDialogs, AFolderOnAReadOnlyDiskIsSaidSo)
{
    const std::string disk = home + "/disk", here = root.path() + "/cwd";
    ASSERT_TRUE(std::filesystem::create_directory(here));
    const testtmp::ScopedWorkingFolder in(here);
    ASSERT_TRUE(in.moved());
    if (!testtmp::mountRoom(disk, size_t(1) << 20))
        GTEST_SKIP() << "no tmpfs can be mounted here (mounting one takes root)";
    for (const SaveCommand& c : kCommands)
        writeAll(disk + "/Default." + c.extension, {'k', 'e', 'p', 't'});
    if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
        const NameRow cases[] = {
            {"disk/x", "x.*\nThis name leads into a folder on a read-only disk:\n", "", false, false, "disk"},
            {"disk/Default", "Default.*\nThis name leads into a folder on a read-only disk:\n", "", false, false,
             "disk"},
        };
        for (const SaveCommand& c : kCommands)
            for (const NameRow& k : cases)
                playRow(c, k, "an empty working folder");
    } else {
        ADD_FAILURE() << "the tmpfs could not be made read-only";
    }
    testtmp::unmountRoom(disk);
}

// A save over a file that the save would refuse to replace stays in the
// dialog before the question whether to replace it, with a message that
// names the file and says why, where the save would have failed with error
// 5 after the question: the user's own file without any write permission
// (the file layer's rule, which binds the superuser too), or one a link
// leads to, named by where it leads; and, in rows that take root to play,
// another user's file in a folder with the sticky bit that all may write in
// (as /tmp), at mode 644 (not to be written) and 666 (not to be renamed
// over), a file marked immutable or append-only, and a new name in a folder
// marked immutable, and a new name and an existing file's in a folder
// marked append-only (where no name may be taken away, so the save could
// neither put its file in place nor remove it).
// Modes and the sticky bit bind the superuser while the table plays. Then,
// with only its power over other users' files (CAP_FOWNER) lowered, the
// other user's file in the sticky folder is refused at either mode; with
// all its powers, the question comes and Yes replaces it.
TEST_F(SaveDialogs, AFileTheSaveWouldRefuseToReplaceIsSaidBeforeTheQuestion)
{
    const std::string here = root.path() + "/cwd";
    ASSERT_TRUE(std::filesystem::create_directory(here));
    const testtmp::ScopedWorkingFolder in(here);
    ASSERT_TRUE(in.moved());
    const std::vector<uint8_t> kept{'k', 'e', 'p', 't'};
    std::vector<NameRow> cases = {
        {"Mine", "Mine.*\nThis file cannot be replaced: it is read-only.", "", false},
        {"MineLink", "MineLink.*\nThis link leads to a file that cannot be replaced, as it is read-only:\n", "",
         false, false, "Mine.*"},
    };
    for (const SaveCommand& c : kCommands) {
        const std::string ext = c.extension;
        writeAll(home + "/Mine." + ext, kept);
        ASSERT_EQ(::chmod((home + "/Mine." + ext).c_str(), 0444), 0);
        ASSERT_EQ(::symlink(("Mine." + ext).c_str(), (home + "/MineLink." + ext).c_str()), 0);
    }
    std::string skipped;
    const std::vector<NameRow> theirs = {
        {"shared/Theirs644", "Theirs644.*\nThis file cannot be replaced: you may not write to it.", "", false},
        {"shared/Theirs666",
         "Theirs666.*\nThis file cannot be replaced: it is another user's, in a folder where only its owner may "
         "replace it.",
         "", false},
    };
    // Where only CAP_FOWNER is lowered, either mode may be written to, but
    // the name is the owner's alone.
    const NameRow ownersOnly[] = {
        {"shared/Theirs644",
         "Theirs644.*\nThis file cannot be replaced: it is another user's, in a folder where only its owner may "
         "replace it.",
         "", false},
        theirs[1],
    };
    if (::getuid() == 0) {
        const std::string shared = home + "/shared";
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chown(shared.c_str(), 1234, 1234), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        for (const SaveCommand& c : kCommands)
            for (const auto& [name, mode] : {std::pair{"Theirs644.", 0644}, std::pair{"Theirs666.", 0666}}) {
                const std::string path = shared + "/" + name + c.extension;
                writeAll(path, kept);
                ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
                ASSERT_EQ(::chmod(path.c_str(), mode_t(mode)), 0);
            }
        cases.insert(cases.end(), theirs.begin(), theirs.end());
        ASSERT_EQ(::mkdir((home + "/frozen").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((home + "/appending").c_str(), 0700), 0);
        for (const SaveCommand& c : kCommands)
            writeAll(home + "/appending/Kept." + std::string(c.extension), kept);
        bool marked = testtmp::markImmutable(home + "/frozen", true) &&
                      testtmp::markFile(home + "/appending", FS_APPEND_FL, true);
        for (const SaveCommand& c : kCommands) {
            const std::string ext = c.extension;
            writeAll(home + "/Frozen." + ext, kept);
            writeAll(home + "/Appended." + ext, kept);
            marked = testtmp::markImmutable(home + "/Frozen." + ext, true) && marked;
            marked = testtmp::markFile(home + "/Appended." + ext, FS_APPEND_FL, true) && marked;
        }
        if (marked) {
            cases.push_back({"Frozen", "Frozen.*\nThis file cannot be replaced: it is marked immutable", "", false});
            cases.push_back({"Appended", "Appended.*\nThis file cannot be replaced: it is marked append-only", "",
                             false});
            cases.push_back({"frozen/x", "x.*\nThis name leads into a folder that cannot be written in:\n", "", false,
                             false, "frozen"});
            cases.push_back({"appending/x",
                             "x.*\nThis name leads into a folder marked append-only (no name in it may be replaced "
                             "or removed):\n",
                             "", false, false, "appending"});
            cases.push_back({"appending/Kept",
                             "Kept.*\nThis name leads into a folder marked append-only (no name in it may be "
                             "replaced or removed):\n",
                             "", false, false, "appending"});
        } else {
            skipped = "the file system here marks nothing immutable or append-only: those rows did not play";
        }
    }
    {
        const testtmp::ModesHoldForTheSuperuser asAUser;
        for (const SaveCommand& c : kCommands)
            for (const NameRow& k : cases)
                playRow(c, k, "an empty working folder");
    }
    if (::getuid() == 0) {
        {
            const testtmp::CapabilitiesLowered onlyOwnersPower(1u << CAP_FOWNER);
            for (const SaveCommand& c : kCommands)
                for (const NameRow& k : ownersOnly)
                    playRow(c, k, "an empty working folder, CAP_FOWNER lowered");
        }
        // Each dialog opens in home again: the parameters' proposal, and the
        // folder the dialogs remember, are put back after each save.
        for (const SaveCommand& c : kCommands)
            for (const char* typedName : {"shared/Theirs644", "shared/Theirs666"}) {
                updateFileNameD((home + "/Default.orv").c_str());
                std::filesystem::remove(root.path() + "/state/orva-studio/dialog-folder");
                SCOPED_TRACE(std::string(c.name) + ", typed " + typedName + " as the superuser, answered Yes");
                const std::string name = std::filesystem::path(typedName).filename().string();
                EXPECT_EQ(save(c, {typed(typedName), kYes}), "");
                EXPECT_TRUE(questionsSaid((name + ".*already exists").c_str()));
                EXPECT_GT(readAll(home + "/shared/" + name + "." + c.extension).size(), kept.size())
                    << "the file was not replaced";
                EXPECT_EQ(SaveMsgActive, 0) << "an error followed the dialog";
                if (SaveMsgActive)
                    closePrompt();
            }
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

namespace {
class LoadDialog : public SaveDialogs {};
} // namespace

// Load Parameters through the real dialog: a typed name opens the file it
// names with ".orv" added, as the list shows it, even where the name as
// typed names another; else the file it names as typed; by Return or by the
// Open button. A name that names neither stays in the dialog, with Qt's own
// "File not found" naming what was typed (shortened in its middle where
// long); one longer than the folder's file system takes in a name with a
// message that says so; one that names a pipe, which no read of it would
// get past, with a message that it is no regular file; one whose link
// leads round a loop, with a message that says so, and one through more
// links than the system follows with a message that says that; one
// through 40 links opens. A name in a folder that is not there, or under a
// file, is a file not found; one in a folder that cannot be searched, or
// under one, says which folder that is. Each stays in the
// field, and nothing is loaded or reported after. A folder's name goes into
// the folder; a regular file the name gives as typed comes before a folder
// or a pipe that only the name with ".orv" gives. Double quotes are part of
// a name; "~" at its start is home, unless the folder holds a file so named.
// The file opened is the path the command was given, loaded without an
// error.
TEST_F(LoadDialog, ATypedNameOpensItsFileElseTheOneWithTheDefaultExtension)
{
    const long limit = ::pathconf(home.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    ASSERT_LT(limit, 4096);
    EXPECT_EQ(save(kCommands[0], {kAccept}), "");
    const std::vector<uint8_t> parameters = readAll(home + "/Default.orv");
    ASSERT_GT(parameters.size(), 0u);
    const std::string atLimit(size_t(limit), 'a'), completedAtLimit(size_t(limit - 4), 'b');
    for (const std::string& name :
         {std::string("oak"), std::string("oak.orv"), std::string("ash"), std::string("elm.orv"), atLimit,
          completedAtLimit + ".orv", wideName(limit), std::string("14\" oak.orv"), std::string("say \"hi\" oak.orv")})
        writeAll(home + "/" + name, parameters);
    ASSERT_TRUE(std::filesystem::create_directory(home + "/sub"));
    ASSERT_EQ(::mkfifo((home + "/pine.orv").c_str(), 0600), 0);
    // A regular file beside what only the completed name gives; a folder
    // beside a file with the extension; a file "~" begins, with its "~"
    // naming a user's home.
    for (const char* name : {"fir", "pipe", "box.orv", "~root"})
        writeAll(home + "/" + name, parameters);
    ASSERT_TRUE(std::filesystem::create_directory(home + "/fir.orv"));
    ASSERT_TRUE(std::filesystem::create_directory(home + "/box"));
    ASSERT_EQ(::mkfifo((home + "/pipe.orv").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("ring.orv", (home + "/ring.orv").c_str()), 0);
    ASSERT_TRUE(testtmp::linkChain(home + "/c40.orv", 40, "oak.orv"));
    ASSERT_TRUE(testtmp::linkChain(home + "/c41.orv", 41, "oak.orv"));

    struct Case {
        std::string typed;
        std::string opens;   // the file loaded; "": none, the dialog stays
        const char* says;    // what the message over the dialog says (answered OK); nullptr: none comes
        bool clicksOpen;     // the Open button, in place of Return
        const char* shows;   // the folder in home the dialog shows then ("" home)
    };
    const char* const kNotFound = "File not found";
    const char* const kTooLong = "too long";
    const char* const kNotRegular = "not a regular file";
    const std::string longName(150, 'x');
    const Case cases[] = {
        {"oak", "oak.orv", nullptr, false, ""},
        {"oak.orv", "oak.orv", nullptr, false, ""},
        {"ash", "ash", nullptr, false, ""},
        {"elm", "elm.orv", nullptr, false, ""},
        {"elm", "elm.orv", nullptr, true, ""},
        {"yew", "", kNotFound, false, ""},
        {"sub", "", nullptr, false, "sub"},
        {atLimit, atLimit, nullptr, false, ""},
        {completedAtLimit, completedAtLimit + ".orv", nullptr, false, ""},
        {std::string(size_t(limit + 1), 'c'), "", kTooLong, false, ""},
        {wideName(limit), wideName(limit), nullptr, false, ""},
        {wideName(limit + 1), "", kTooLong, false, ""},
        {"14\" oak.orv", "14\" oak.orv", nullptr, false, ""},
        {"say \"hi\" oak", "say \"hi\" oak.orv", nullptr, false, ""},
        {"~/ash", "ash", nullptr, false, ""},
        {"~root", "~root", nullptr, false, ""},
        {"fir", "fir", nullptr, false, ""},
        {"pipe", "pipe", nullptr, false, ""},
        {"box", "", nullptr, false, "box"},
        {"pine", "", kNotRegular, false, ""},
        {"pine.orv", "", kNotRegular, true, ""},
        {"ring", "", "ring.orv\nThis name leads round a loop of links, never to a file.", false, ""},
        {"c40", "c40.orv", nullptr, false, ""},
        {"c41", "", "c41.orv\nThis name goes through too many links, more than the system follows.", false, ""},
        {"nodir/x", "", "nodir/x\nFile not found", false, ""},
        {"oak/x", "", "oak/x\nFile not found", false, ""},
        {"gone/", "", "gone/\nFile not found", false, ""},
        {longName, "", "x*\xe2\x80\xa6*x\nFile not found.\nPlease verify", false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("typed " + traced(k.typed) + (k.clicksOpen ? ", Open clicked" : ""));
        std::vector<TestDialogInput> inputs{k.clicksOpen ? TestDialogInput{false, k.typed, 0, "Open"} : typed(k.typed)};
        if (k.says)
            inputs.push_back(kReturnToQuestion);
        if (k.opens.empty())
            inputs.push_back(kCancel);
        std::snprintf(ORVfileName, sizeof ORVfileName, "none");
        TestDriveFileDialog(std::move(inputs));
        doLoadORVAparameters();
        EXPECT_EQ(TestDrivenDialogOutcome(), "");
        EXPECT_TRUE(questionsSaid(k.says));
        EXPECT_EQ(std::string(ORVfileName), k.opens.empty() ? "none" : home + "/" + k.opens) << "the file loaded";
        EXPECT_EQ(TestDrivenDialogFolder(), *k.shows ? home + "/" + k.shows : home);
        if (k.opens.empty()) {
            EXPECT_EQ(TestDrivenDialogName(), *k.shows ? "" : k.typed);
        }
        EXPECT_EQ(SaveMsgActive, 0) << "an error followed the dialog";
        if (SaveMsgActive)
            closePrompt();
    }

    // A file in a folder that may be listed but not searched (666) is not
    // said to be missing: the message names the folder that hides it
    // (modes bind the superuser while this plays).
    ASSERT_TRUE(std::filesystem::create_directories(home + "/locked/deep"));
    writeAll(home + "/locked/oak.orv", parameters);
    ASSERT_EQ(::chmod((home + "/locked").c_str(), 0666), 0);
    const testtmp::ModesHoldForTheSuperuser asAUser;
    for (const char* name : {"locked/oak", "locked/oak.orv", "locked/deep/oak"}) {
        SCOPED_TRACE(std::string("typed ") + name);
        std::snprintf(ORVfileName, sizeof ORVfileName, "none");
        TestDriveFileDialog({typed(name), kReturnToQuestion, kCancel});
        doLoadORVAparameters();
        EXPECT_EQ(TestDrivenDialogOutcome(), "");
        EXPECT_TRUE(questionsSaid("oak*\nThis name leads into a folder that cannot be searched:\n"));
        if (TestDrivenDialogQuestions().size() == 1) {
            EXPECT_TRUE(lastLineNames(TestDrivenDialogQuestions()[0], ledTo(home + "/locked")));
        }
        EXPECT_EQ(std::string(ORVfileName), "none") << "the file loaded";
        EXPECT_EQ(SaveMsgActive, 0) << "an error followed the dialog";
    }
}
