// The File menu's commands in a real (headless) main window: the dialogs
// they show, the saving-error prompt with its three or four lines and its OK
// button, and the canvas saved as a bitmap.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "core/AboutORVA1.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/Interface1.h"
#include "core/Orva.h"
#include "core/Panel.h"
#include "files/BmpImage.h"
#include "files/ParamFileCommands.h"
#include "files/SavingErrorPrompt.h"
#include "files_fixture.h"
#include "machinery/PaletteBrushes.h"
#include "platform/PlatformTest.h"

namespace {

// Both window classes get default handling only, so messages sent to these windows run no command
// by themselves; the tests call the commands directly.
LRESULT mainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
LRESULT promptProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

// Builds the main window afresh for each test. The window must exist before its DC is fetched, and
// the DC before the palette goes in. Several tests end with the prompt open or a write failure
// armed, and TearDown undoes both.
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
        ORVAwnd = CreateWindow("OrvaFilesTest", "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473,
                               nullptr, nullptr, nullptr, nullptr);
        SetMenu(ORVAwnd, ORVAmenu);
        ShowWindow(ORVAwnd, SW_SHOW);
        hORVADC = GetDC(ORVAwnd);
        // RealizePalette works on the palette currently selected into the DC, so the selection has
        // to come first.
        SelectPalette(hORVADC, hPalette, FALSE);
        RealizePalette(hORVADC);
        ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
        LoadBInterface(1);
        dir = makeScratch();
    }
    void TearDown() override
    {
        // A negative count turns the forced write failure off, so one armed by a test cannot spoil
        // the next.
        TestFailWritesAfter(-1, 0);
        if (SaveMsgActive)
            closePrompt();
        removeScratch(dir);
    }

    std::string dir;
};

// Dark pixels (text) inside a rectangle of a window's surface.
int darkPixels(HWND w, RECT r)
{
    // An unreadable window gives -1, which fails both the "greater than 0" and the "equal to 0"
    // checks instead of passing for a blank line.
    Surface s;
    if (!TestReadWindow(w, &s))
        return -1;
    int n = 0;
    // Right and bottom are exclusive: {21, 90, 179, 102} covers columns 21 to 178 and rows 90 to
    // 101.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = s.row(y)[x];
            // All three channels must be below 100, so a grey of 99 counts and one of 100 does
            // not, nor does a saturated colour such as pure red.
            if (((p >> 16) & 255) < 100 && ((p >> 8) & 255) < 100 && (p & 255) < 100)
                ++n;
        }
    return n;
}

} // namespace

TEST(SavingErrorLines, ThreeLinesOrFourForADiskFull)
{
    setUpFileState();
    const std::vector<std::string> access = savingErrorLines(5);
    // Fatal check, because the indexing below would run past a shorter vector.
    ASSERT_EQ(access.size(), 3u);
    EXPECT_EQ(access[0], "Saving Error!");
    EXPECT_EQ(access[1], "The system has reported error 5!");
    EXPECT_EQ(access[2], "Saving has been aborted!");
    const std::vector<std::string> full = savingErrorLines(112);
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(full[1], "The system has reported error 112!");
    EXPECT_EQ(full[3], "Disk full!");
}

TEST_F(FileCommands, PromptIsCentredOnTheCanvasAndShowsItsLines)
{
    getPrompt(200, 150, 112);
    ASSERT_EQ(SaveMsgActive, 1);
    ASSERT_NE(DLGwnd2, nullptr);
    RECT main, prompt;
    GetWindowRect(ORVAwnd, &main);
    GetWindowRect(DLGwnd2, &prompt);
    POINT at{prompt.left, prompt.top};
    ScreenToClient(ORVAwnd, &at);
    // The canvas starts at 28, 28 and is 368 by 347, so its centre is 28 + 184 = 212 and 28 + 173
    // = 201 in whole numbers. Half the prompt, 100 and 75, taken off gives 112 and 126.
    EXPECT_EQ(at.x, 112);
    EXPECT_EQ(at.y, 126);
    EXPECT_EQ(prompt.right - prompt.left, 200);
    EXPECT_EQ(prompt.bottom - prompt.top, 150);
    const RECT ok = promptOkRect();
    // With its size of 61 by 21 the button ends at 191 and 141, 9 pixels short of the prompt's
    // right and bottom edges.
    EXPECT_EQ(ok.left, 130);
    EXPECT_EQ(ok.top, 120);
    EXPECT_EQ(ok.right - ok.left, 61);
    EXPECT_EQ(ok.bottom - ok.top, 21);
    for (const RECT line : {RECT{21, 40, 179, 52}, RECT{21, 62, 179, 74}, RECT{21, 76, 179, 88},
                            RECT{21, 90, 179, 102}})
        EXPECT_GT(darkPixels(DLGwnd2, line), 0);

    getPrompt(200, 150, 5);   // one prompt at a time: the new one replaces it
    EXPECT_EQ(darkPixels(DLGwnd2, RECT{21, 90, 179, 102}), 0) << "no fourth line";
    EXPECT_GT(darkPixels(DLGwnd2, RECT{21, 76, 179, 88}), 0);
}

TEST_F(FileCommands, OkReleasedInsideClosesThePromptAndClearsTheError)
{
    // Set to a nonzero value so that the zero expected at the end proves closing the prompt
    // cleared it.
    DXFError = 112;
    getPrompt(200, 150, 112);
    // Released outside the button: the prompt stays.
    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // The press at 150, 130 lies inside the button. Its release is posted beforehand because
    // nothing else could post it while this call runs.
    doPrompt(POINT{150, 130});
    EXPECT_EQ(SaveMsgActive, 1);
    // A click beside the button does nothing.
    doPrompt(POINT{20, 130});
    EXPECT_EQ(SaveMsgActive, 1);
    PostMessage(DLGwnd2, WM_LBUTTONUP, 0, MAKELPARAM(150, 130));
    doPrompt(POINT{150, 130});
    EXPECT_EQ(SaveMsgActive, 0);
    EXPECT_EQ(DXFError, 0u);
    EXPECT_EQ(DLGwnd2, nullptr);
}

TEST_F(FileCommands, SaveAndLoadDialogs)
{
    const std::string file = dir + "/tree";
    // The answer is queued before the command, which shows its dialog and finishes within the one
    // call.
    TestQueueFileDialog(file.c_str());
    doSaveORVAparameters();
    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.title, "Save Parameters...");
    EXPECT_EQ(seen.proposed, "Default");
    EXPECT_EQ(seen.flags, DWORD(OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // The name was given without an extension, so the command added ".orv"; the name it keeps has
    // neither folder nor extension.
    EXPECT_EQ(readAll(file + ".orv").size(), kParamFileSize);
    EXPECT_STREQ(ORVfileNameBB, "tree");

    TestQueueFileDialog(nullptr);   // cancelled: the dialog buffer comes back
    doLoadORVAparameters();
    seen = TestLastFileDialog();
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.title, "Load Parameters...");
    EXPECT_EQ(seen.flags & OFN_CREATEPROMPT, 0u) << "the open dialog never offers to create a file";
    EXPECT_EQ(std::string(ORVfileName), file + ".orv");

    // Changed only in memory, after the save, so getting 1 back shows that the value came from the
    // file.
    BPP[1].ccv = 777;
    TestQueueFileDialog((file + ".orv").c_str());
    doLoadORVAparameters();
    EXPECT_EQ(BPP[1].ccv, 1);
    EXPECT_EQ(SaveMsgActive, 0);
}

TEST_F(FileCommands, FailedSaveShowsThePromptAndAdoptsNothing)
{
    // With a count of 0 even the first write fails, and ENOSPC must surface as the disk-full
    // error, the one with a fourth line.
    TestFailWritesAfter(0, ENOSPC);
    TestQueueFileDialog((dir + "/full.orv").c_str());
    doSaveORVAparameters();
    EXPECT_EQ(SaveMsgActive, 1);
    EXPECT_GT(darkPixels(DLGwnd2, RECT{21, 90, 179, 102}), 0) << "Disk full!";
    EXPECT_STREQ(ORVfileNameBB, "Default");
    EXPECT_TRUE(readAll(dir + "/full.orv").empty());
}

TEST_F(FileCommands, RefusedLoadSaysWhy)
{
    writeAll(dir + "/short.orv", std::vector<uint8_t>(100, 1));
    // Taken before the load, so the comparison catches any value a refused file managed to change.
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
    // The pixels follow 54 header bytes. A row takes 368 * 3 = 1104 bytes, a multiple of 4, so it
    // needs no padding. Rows are stored bottom up, which puts the canvas's top row last, at
    // 382038.
    const size_t lastRow = 54 + 1104 * 346;
    // Each pixel is stored blue, green, red, so 0x12, 0x34, 0x56 reads back reversed.
    EXPECT_EQ(b[lastRow], 0x56);
    EXPECT_EQ(b[lastRow + 1], 0x34);
    EXPECT_EQ(b[lastRow + 2], 0x12);
    // The first stored row is the canvas's bottom one; its last pixel, number 367, starts at 54 +
    // 1101 = 1155.
    EXPECT_EQ(b[54 + 367 * 3], 0xEF);
    EXPECT_EQ(b[54 + 367 * 3 + 2], 0xAB);
    EXPECT_EQ(b[54 + 3], 0);   // black background

    // This time the failure comes after some writes have succeeded, on a path that already holds a
    // good picture.
    TestFailWritesAfter(10, ENOSPC);
    TestQueueFileDialog((dir + "/pic").c_str());
    doSaveImageAsBMP();
    EXPECT_EQ(SaveMsgActive, 1);
    EXPECT_EQ(readAll(dir + "/pic.bmp"), b) << "a failed save keeps the old file";
}
