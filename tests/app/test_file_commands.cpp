// The File menu's commands in a real (headless) main window: the dialogs
// they show, the prompt after a failed save or a refused load, and the
// canvas saved as a bitmap.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/Splash.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "files/BmpImage.h"
#include "app/ParamFileCommands.h"
#include "files/FileDialogs.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "files_fixture.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "support/TempFolder.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

namespace {

LRESULT mainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
LRESULT promptProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUpFileState();
        WNDCLASS wc;
        wc.lpfnWndProc = mainProc;
        wc.lpszClassName = "OrvaFilesTest";
        RegisterClass(&wc);
        WNDCLASS dc;
        dc.lpfnWndProc = promptProc;
        dc.lpszClassName = szDlgName2;
        RegisterClass(&dc);
        openFilesMainWindow("OrvaFilesTest");
        dir = makeScratch();
    }
    void TearDown() override
    {
        TestFailWritesAfter(-1, 0);
        TestOnFolderSync(nullptr);
        if (SaveMsgActive)
            closePrompt();
        removeScratch(dir);
    }

    std::string dir;
};

// Dark pixels (text) inside a rectangle of a window's surface.
int darkPixels(HWND w, RECT r)
{
    Surface s;
    if (!TestReadWindow(w, &s))
        return -1;
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = s.row(y)[x];
            if (((p >> 16) & 255) < 100 && ((p >> 8) & 255) < 100 && (p & 255) < 100)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(FileCommands, SaveAndLoadDialogs)
{
    std::strcpy(ORVfileName, "/kept.orv");
    TestQueueFileDialog(nullptr);   // a cancelled save changes nothing
    const Snapshot untouched = takeSnapshot();
    doSaveORVAparameters();
    EXPECT_TRUE(takeSnapshot() == untouched);
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    const std::string file = dir + "/Oak tree.v2";
    TestQueueFileDialog((file + ".orv").c_str());
    doSaveORVAparameters();
    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.title, "Save Parameters...");
    EXPECT_EQ(seen.proposed, "Default");
    EXPECT_EQ(seen.flags, DWORD(OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(readAll(file + ".orv").size(), kParamFileSize);
    EXPECT_STREQ(ORVfileNameBB, "Oak tree.v2");
    EXPECT_EQ(std::string(ORVfileNameB), file + ".orv");

    TestQueueFileDialog(nullptr);   // cancelled: the dialog buffer comes back
    doLoadORVAparameters();
    seen = TestLastFileDialog();
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.title, "Load Parameters...");
    EXPECT_EQ(seen.flags & OFN_CREATEPROMPT, 0u) << "the open dialog never offers to create a file";
    EXPECT_EQ(std::string(ORVfileName), file + ".orv");

    BPP[1].ccv = 777;
    TestQueueFileDialog((file + ".orv").c_str());
    doLoadORVAparameters();
    EXPECT_EQ(BPP[1].ccv, 1);
    EXPECT_EQ(SaveMsgActive, 0);
}

// The file commands' dialogs name no folder. A fresh user's first opens in
// home, not in the working folder the program was started from; every later
// one opens in the folder of the file last chosen, whichever command chose
// it, until that folder is removed. A name typed bare is saved there.
TEST_F(FileCommands, DialogsOpenWhereTheLastFileWasChosenNeverInTheWorkingFolder)
{
    const testtmp::TempFolder root("orva-user");
    ASSERT_FALSE(root.path().empty());
    const std::string home = root.path() + "/home", work = root.path() + "/work", trees = root.path() + "/trees";
    for (const std::string& d : {home, work, trees})
        ASSERT_TRUE(std::filesystem::create_directory(d)) << d;
    const testtmp::ScopedEnv homeEnv("HOME", home.c_str()), state("XDG_STATE_HOME", nullptr),
        config("XDG_CONFIG_HOME", nullptr), documents("XDG_DOCUMENTS_DIR", nullptr);
    struct InFolder {
        std::filesystem::path was = std::filesystem::current_path();
        explicit InFolder(const std::string& d) { std::filesystem::current_path(d); }
        ~InFolder() { std::filesystem::current_path(was); }
    } started(work);

    TestQueueFileDialog(nullptr);
    doLoadORVAparameters();
    EXPECT_EQ(TestLastFileDialog().folder, home);
    TestQueueFileDialog("Default");   // the proposed name, accepted
    doSaveORVAparameters();
    EXPECT_EQ(TestLastFileDialog().proposed, "Default");
    EXPECT_EQ(TestLastFileDialog().folder, home);
    EXPECT_EQ(readAll(home + "/Default.orv").size(), kParamFileSize);

    TestQueueFileDialog((trees + "/oak.orv").c_str());
    doSaveORVAparameters();
    TestQueueFileDialog("pic");
    doSaveImageAsBMP();
    EXPECT_EQ(TestLastFileDialog().folder, trees);
    EXPECT_EQ(readAll(trees + "/pic.bmp").size(), kBmpCanvasFileSize);

    std::filesystem::remove_all(trees);
    TestQueueFileDialog("pic");
    doSaveImageAsBMP();
    EXPECT_EQ(TestLastFileDialog().folder, home);
    EXPECT_EQ(readAll(home + "/pic.bmp").size(), kBmpCanvasFileSize);
    EXPECT_EQ(SaveMsgActive, 0);
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "nothing lands in the working folder";
}

TEST_F(FileCommands, FailedSaveShowsThePromptAndAdoptsNothing)
{
    TestFailWritesAfter(0, ENOSPC);
    TestQueueFileDialog((dir + "/full.orv").c_str());
    doSaveORVAparameters();
    EXPECT_EQ(SaveMsgActive, 1);
    EXPECT_GT(darkPixels(DLGwnd2, RECT{21, 90, 179, 102}), 0) << "Disk full!";
    EXPECT_STREQ(ORVfileNameBB, "Default");
    EXPECT_TRUE(readAll(dir + "/full.orv").empty());
}

// Where the file system does not sync folders (it answers EOPNOTSUPP, as
// some FUSE mounts do) the save goes without and the file is saved; where
// the folder's sync says the disk failed, the prompt shows and the old file
// stays, with nothing beside it.
TEST_F(FileCommands, SaveWhereTheFolderCannotBeSynced)
{
    const std::string file = dir + "/Mounted.orv";
    const struct {
        const char* what;
        int answer;   // every sync of the folder
        bool saved;
    } cases[] = {{"the disk failed (EIO)", EIO, false}, {"no folder syncs (EOPNOTSUPP)", EOPNOTSUPP, true}};
    for (const auto& c : cases) {
        writeAll(file, std::vector<uint8_t>(3, 7));
        int syncs = 0;
        TestOnFolderSync([&](const std::string&) {
            ++syncs;
            return c.answer;
        });
        TestQueueFileDialog(file.c_str());
        doSaveORVAparameters();
        TestOnFolderSync(nullptr);
        EXPECT_GT(syncs, 0) << c.what;
        EXPECT_EQ(SaveMsgActive, c.saved ? 0 : 1) << c.what << ": the saving-error prompt";
        EXPECT_STREQ(ORVfileNameBB, c.saved ? "Mounted" : "Default") << c.what;
        EXPECT_EQ(readAll(file).size(), c.saved ? kParamFileSize : 3u) << c.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1)
            << c.what << ": nothing beside the file";
        if (SaveMsgActive)
            closePrompt();
    }
}

// Two failed saves in a row leave one prompt: the second replaces the
// first, whose window and offscreen go with it, and its OK leaves the main
// window as it was before either save. A first prompt left alive would sit
// under the second and stay on the screen once the second is closed.
TEST_F(FileCommands, ASecondFailedSaveReplacesThePrompt)
{
    Surface before;
    ASSERT_TRUE(TestReadDisplay(ORVAwnd, &before));
    TestFailWritesAfter(0, ENOSPC);
    TestQueueFileDialog((dir + "/full.orv").c_str());
    doSaveORVAparameters();
    ASSERT_EQ(SaveMsgActive, 1);
    const HWND firstWindow = DLGwnd2;
    const HBITMAP firstOffscreen = DLGmem2;
    SIZE size{};
    ASSERT_TRUE(GetBitmapSize(firstOffscreen, &size));
    ASSERT_EQ(size.cx, 200);
    ASSERT_EQ(size.cy, 150);

    TestFailWritesAfter(10, ENOSPC);
    TestQueueFileDialog((dir + "/pic").c_str());
    doSaveImageAsBMP();
    ASSERT_EQ(SaveMsgActive, 1);
    ASSERT_TRUE(IsWindow(DLGwnd2));
    // A handle the first prompt freed may come back for one of the second's
    // objects; only the first's own window and bitmap would still be a
    // window other than the prompt's and a 200 x 150 bitmap other than its
    // offscreen.
    EXPECT_TRUE(firstWindow == DLGwnd2 || !IsWindow(firstWindow)) << "the first prompt's window is still alive";
    const bool firstOffscreenLive = firstOffscreen != DLGmem2 && GetBitmapSize(firstOffscreen, &size) &&
                                    size.cx == 200 && size.cy == 150;
    EXPECT_FALSE(firstOffscreenLive) << "the first prompt's offscreen is still alive";

    const RECT ok = promptOkRect();
    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(ok.left + 5, ok.top + 5));
    doPrompt(POINT{ok.left + 5, ok.top + 5});
    ASSERT_EQ(SaveMsgActive, 0);
    Surface after;
    ASSERT_TRUE(TestReadDisplay(ORVAwnd, &after));
    int promptPixels = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            promptPixels += after.row(y)[x] != before.row(y)[x];
    EXPECT_EQ(promptPixels, 0) << "a prompt still shows after OK";
}

TEST_F(FileCommands, RefusedLoadSaysWhy)
{
    writeAll(dir + "/short.orv", std::vector<uint8_t>(100, 1));
    const Snapshot before = takeSnapshot();
    TestQueueFileDialog((dir + "/short.orv").c_str());
    doLoadORVAparameters();
    EXPECT_EQ(SaveMsgActive, 1);
    EXPECT_GT(darkPixels(DLGwnd2, RECT{21, 62, 179, 74}), 0);
    EXPECT_TRUE(takeSnapshot() == before);
}

TEST_F(FileCommands, CanvasBitmapFromTheMainOffscreen)
{
    // A known picture in the canvas area of the main offscreen.
    Surface* off = GetDCSurface(hORVAmemDC);
    ASSERT_NE(off, nullptr);
    for (int y = 28; y < 375; ++y)
        for (int x = 28; x < 396; ++x)
            off->row(y)[x] = RGBpix(0, 0, 0);
    off->row(28)[28] = RGBpix(0x12, 0x34, 0x56);     // canvas top-left
    off->row(374)[395] = RGBpix(0xAB, 0xCD, 0xEF);   // canvas bottom-right
    TestQueueFileDialog((dir + "/pic").c_str());
    doSaveImageAsBMP();
    const TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_EQ(seen.title, "Save Image as BMP...");
    EXPECT_EQ(seen.proposed, "Default");
    const std::vector<uint8_t> b = readAll(dir + "/pic.bmp");
    ASSERT_EQ(b.size(), kBmpCanvasFileSize);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const size_t lastRow = 54 + 1104 * 346;
    EXPECT_EQ(b[lastRow], 0x56);
    EXPECT_EQ(b[lastRow + 1], 0x34);
    EXPECT_EQ(b[lastRow + 2], 0x12);
    EXPECT_EQ(b[54 + 367 * 3], 0xEF);
    EXPECT_EQ(b[54 + 367 * 3 + 2], 0xAB);
    EXPECT_EQ(b[54 + 3], 0);   // black background

    TestFailWritesAfter(10, ENOSPC);
    TestQueueFileDialog((dir + "/pic").c_str());
    doSaveImageAsBMP();
    EXPECT_EQ(SaveMsgActive, 1);
    EXPECT_EQ(readAll(dir + "/pic.bmp"), b) << "a failed save keeps the old file";
}
