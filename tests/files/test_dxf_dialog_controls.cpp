// The DXF Model dialog and its sub-windows, control by control: which
// parameter every choice box and slider of every kind's rows writes, what
// Save and Cancel leave behind, which live setting each control of the
// plates window writes and what its OK and Cancel do with it; Return and
// Escape in each of the program's own windows, with modifiers (also one
// held since another program had the keyboard, or released before the
// program takes the key), after a release never seen and as repeats of
// another window's press; and the estimate against the file actually
// written, for each kind and option.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../app/files_fixture.h"
#include "../machinery/dxf_test_support.h"
#include "app/DialogRouting.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Splash.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "files/DxfEstimate.h"
#include "files/DxfExportDialog.h"
#include "files/DxfSubDialogs.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"
#include "support/TempFolder.h"

namespace {

class DxfDialog : public ::testing::Test {
public:
    void SetUp() override
    {
        setUpFileState();
        openDxfMainWindow("OrvaDxfDialogTest");
    }
    void TearDown() override { closeDxfDialogs(); }

    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // A press at p and release at `to` in a dialog window standing at `origin`
    // of the main window, routed as the window's procedure routes it.
    void clickIn(HWND w, POINT origin, POINT p, POINT to)
    {
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, origin.x + p.x, origin.y + p.y);
        MSG msg;
        while (PeekMessage(&msg, w, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        if (to.x != p.x || to.y != p.y)
            PostMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        TestMouse(ORVAwnd, WM_LBUTTONUP, origin.x + to.x, origin.y + to.y);
        doDIALOGin(w, p);
    }
    void click(POINT p, POINT to) { clickIn(DLGwnd, POINT{18, 32}, p, to); }
    void click(POINT p) { click(p, p); }
    // The blocks and plates window: the wide one (plates) stands further left.
    void clickSub(POINT p, POINT to)
    {
        clickIn(DLGwnd2, POINT{DLGwndR2.right > 200 ? 31 : 395, 55}, p, to);
    }
    void clickSub(POINT p) { clickSub(p, p); }

    // Save in the dialog with `path` as the file dialog's answer; the counts
    // are complete afterwards and the figures of the written file are shown.
    void saveFromTheDialog(const std::string& path)
    {
        doSaveAsDXF();
        TestQueueFileDialog(path.c_str());
        click(centre(DLGsave));
        ASSERT_TRUE(fileExists(path));
        ASSERT_EQ(CountOK, 1);
        Diagnostics2();
    }

    static IvalueA* kindTable() { return TreeType == 2 ? CPP : TreeType == 3 ? PPP : BPP; }
    static std::array<int16_t, 301> values()
    {
        std::array<int16_t, 301> v{};
        for (int i = 0; i < 301; ++i)
            v[size_t(i)] = kindTable()[i].ccv;
        return v;
    }
    // The parameters that differ from `before`, in order.
    static std::vector<int> changedSince(const std::array<int16_t, 301>& before)
    {
        std::vector<int> out;
        const auto now = values();
        for (int i = 0; i < 301; ++i)
            if (now[size_t(i)] != before[size_t(i)])
                out.push_back(i);
        return out;
    }

    ScratchDir dir;
};

// ---- Save and Cancel ---------------------------------------------------------------------

TEST_F(DxfDialog, CancelClosesWithoutAskingForAFileOrWriting)
{
    doSaveAsDXF();
    ASSERT_EQ(DXFDLGactive, 1);
    const int dialogs = TestFileDialogCount();
    TestQueueFileDialog(dir.file("never.dxf").c_str());
    click(centre(DLGcancelD));
    EXPECT_EQ(DXFDLGactive, 0);
    EXPECT_EQ(TestFileDialogCount(), dialogs) << "Cancel asked for a file";
    EXPECT_EQ(countEntriesIn(dir.path()), 0) << "Cancel wrote a file";
    TestQueueFileDialog(nullptr);   // drop the queued answer
}

TEST_F(DxfDialog, SaveClosesAsksForAFileAndWritesIt)
{
    doSaveAsDXF();
    const int dialogs = TestFileDialogCount();
    const std::string path = dir.file("tree.dxf");
    TestQueueFileDialog(path.c_str());
    click(centre(DLGsave));
    EXPECT_EQ(DXFDLGactive, 0);
    EXPECT_EQ(TestFileDialogCount(), dialogs + 1) << "Save asked for no file";
    EXPECT_TRUE(fileExists(path)) << "Save wrote nothing";
}

// ---- Return and Escape in the program's own windows -------------------------------------

// Keys come to the main window and go through the program's loop; clicks are
// queued for the window they are meant for.
class DialogKeys : public DxfDialog {
public:
    void SetUp() override
    {
        DxfDialog::SetUp();
        programwindow::registerClass(szDlgName2, SplashDlgProc2);   // the About box's class, as the program has it
        TreeType = 1;
    }
    void TearDown() override
    {
        if (SaveMsgActive)
            closePrompt();
        if (SPLASHactive)
            releaseSplashWindow();
        if (DLGactive)
            closeDialog();
        TestQueueFileDialog(nullptr);   // an answer no dialog took
        DxfDialog::TearDown();
    }
    static void pump()
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            dispatchORVAmessage(&m);
    }
    static void press(int vk)
    {
        TestKey(vk, true, vk == VK_RETURN ? '\r' : '\x1b');
        TestKey(vk, false);
        pump();
    }
    // A press at p, moves to `to`, the release there, in window w's pixels.
    static void clickAt(HWND w, POINT p, POINT to)
    {
        PostMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        PostMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        pump();
    }
    static void clickAt(HWND w, POINT p) { clickAt(w, p, p); }

    int16_t before = 0;   // the setting a row's window changed, as it was
    int dialogs = 0;      // file dialogs shown before the key
    // Where a row's real file dialog opens: the scratch folder as the
    // user's home, with no folder remembered.
    std::optional<testtmp::ScopedEnv> home, state, documents;
};

// A window opened, one of its settings changed, the key, and what the key's
// click left. The key is vk's press and release, as the test hook gives
// them, or what `play` plays: keys through the backend as the window system
// gives them (TestBackendKey), with Ctrl, Shift or Alt, the keypad's Enter,
// repeats whose press went to another window.
struct KeyRow {
    const char* name;
    void (*open)(DialogKeys* t);
    int vk;
    void (*check)(DialogKeys* t);
    void (*play)(DialogKeys* t) = nullptr;
};

void backendKey(const char* keys, bool down, bool autoRepeat = false)
{
    ASSERT_TRUE(TestBackendKey(ORVAwnd, keys, down, autoRepeat)) << keys;
}

// `keys` with the modifier key `modifier` ("Control", "Shift", "Alt") held
// around it, as a user presses them.
void backendKeys(const char* modifier, const char* keys)
{
    backendKey(modifier, true);
    backendKey(keys, true);
    DialogKeys::pump();
    backendKey(keys, false);
    backendKey(modifier, false);
    DialogKeys::pump();
}

// The same, all four events come before the program takes the first.
void backendKeysQueued(const char* modifier, const char* keys)
{
    backendKey(modifier, true);
    backendKey(keys, true);
    backendKey(keys, false);
    backendKey(modifier, false);
    DialogKeys::pump();
}

// `keys` pressed and released with a modifier held since another program
// had the keyboard: the program never saw its press.
void backendKeysHeldIntoTheWindow(const char* keys)
{
    TestSetAppActive(false);
    TestSetAppActive(true);
    backendKey(keys, true);
    backendKey(keys, false);
    DialogKeys::pump();
}

void expectAboutOpen(DialogKeys*)
{
    EXPECT_EQ(SPLASHactive, 2);
    EXPECT_NE(DLGwnd2, nullptr);
}

// A held Return's repeats, its press having gone to another window: each a
// release and a press, then the release.
void repeatsOfReturn(DialogKeys*)
{
    for (int i = 0; i < 3; ++i) {
        backendKey("Return", false, true);
        backendKey("Return", true, true);
    }
    backendKey("Return", false);
    DialogKeys::pump();
}

// Return pressed, its release gone to a window that took the keyboard
// meanwhile (another program's).
void returnReleasedElsewhere(DialogKeys*)
{
    TestKey(VK_RETURN, true, '\r');
    DialogKeys::pump();
    TestSetAppActive(false);
    TestSetAppActive(true);
}

// The DXF dialog with the real file dialog to come on Save, played with
// `inputs`.
void openDxfForTheFileDialog(DialogKeys* t, std::vector<TestDialogInput> inputs)
{
    t->home.emplace("HOME", t->dir.path().c_str());
    t->state.emplace("XDG_STATE_HOME", t->dir.file("state").c_str());
    t->documents.emplace("XDG_DOCUMENTS_DIR", nullptr);
    doSaveAsDXF();
    ASSERT_EQ(DXFDLGactive, 1);
    t->dialogs = TestFileDialogCount();
    TestDriveFileDialog(std::move(inputs));
}

// Bough Angle: its one slider dragged to the right.
void openEditor(DialogKeys* t)
{
    t->before = BPP[27].ccv;
    getDialog(7);
    ASSERT_EQ(DLGactive, 1);
    DialogKeys::clickAt(DLGwnd, POINT{60, 48}, POINT{120, 48});
    ASSERT_NE(BPP[27].ccv, t->before);
}

void openDxf(DialogKeys* t)
{
    doSaveAsDXF();
    ASSERT_EQ(DXFDLGactive, 1);
    t->dialogs = TestFileDialogCount();
    TestQueueFileDialog(t->dir.file("keys.dxf").c_str());
}

// The units window with another unit chosen.
void openUnits(DialogKeys* t)
{
    openDxf(t);
    DialogKeys::clickAt(DLGwnd, DxfDialog::centre(DLGunits));
    ASSERT_EQ(DXFDLGunitsA, 1);
    t->before = DXFUnits;
    DialogKeys::clickAt(DLGwnd2, DxfDialog::centre(dxfUnitBox(int16_t((DXFUnits + 1) % 8))));
    ASSERT_NE(DXFunitsS, DXFUnits);
}

// The leaf-blocks window (plates: the plates window) with "flat leaves" or
// "double-sided" flipped.
void openBlocks(DialogKeys* t, bool plates)
{
    BPP[94].ccv = 3;
    DXFLFBlock = DXFLFBlockC = 2;
    DXFLFBPlates = DXFLFBPlatesC = plates ? 1 : 0;
    openDxf(t);
    DialogKeys::clickAt(DLGwnd, DxfDialog::centre(DLGblocks));
    ASSERT_EQ(DXFDLGblocksA, 1);
    ASSERT_EQ(DLGwndR2.right > 200, plates);
    t->before = plates ? DXFLFBdsPlatesC : BPPc[275];
    DialogKeys::clickAt(DLGwnd2, DxfDialog::centre(plates ? DXFdspR : DXFflatR));
}

void expectEditorClosed(int16_t committed, int16_t shown)
{
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(DLGwnd, nullptr);
    EXPECT_EQ(BPPc[27], committed);
    EXPECT_EQ(BPP[27].ccv, shown);
}

void expectDxfClosed(DialogKeys* t, bool saved)
{
    EXPECT_EQ(DXFDLGactive, 0);
    EXPECT_EQ(TestFileDialogCount(), t->dialogs + (saved ? 1 : 0));
    EXPECT_EQ(fileExists(t->dir.file("keys.dxf")), saved);
}

void expectSubClosed(DialogKeys*)
{
    EXPECT_EQ(DXFDLGunitsA + DXFDLGblocksA, 0);
    EXPECT_EQ(DLGwnd2, nullptr);
    EXPECT_EQ(DXFDLGactive, 1) << "the DXF dialog stays";
}

const KeyRow kKeyRows[] = {
    {"EditorReturnIsOk", openEditor, VK_RETURN,
     [](DialogKeys* t) { EXPECT_NE(BPPc[27], t->before); expectEditorClosed(BPPc[27], BPPc[27]); }},
    {"EditorEscapeIsCancel", openEditor, VK_ESCAPE,
     [](DialogKeys* t) { expectEditorClosed(t->before, t->before); }},
    {"PromptReturnIsOk", [](DialogKeys*) { getPrompt(200, 150, 112); }, VK_RETURN,
     [](DialogKeys*) { EXPECT_EQ(SaveMsgActive, 0); EXPECT_EQ(DLGwnd2, nullptr); }},
    {"LoadingMessageEscapeIsOk", [](DialogKeys*) { showPromptLines(200, 150, loadingErrorLines("Unknown kind.")); },
     VK_ESCAPE, [](DialogKeys*) { EXPECT_EQ(SaveMsgActive, 0); EXPECT_EQ(DLGwnd2, nullptr); }},
    {"PromptOverAnEditorEscapeClosesThePromptOnly",
     [](DialogKeys* t) { openEditor(t); getPrompt(200, 150, 5); }, VK_ESCAPE,
     [](DialogKeys* t) {
         EXPECT_EQ(SaveMsgActive, 0);
         EXPECT_EQ(DLGactive, 1);
         EXPECT_NE(BPP[27].ccv, t->before) << "the editor keeps its change";
     }},
    {"AboutEscapeCloses", [](DialogKeys*) { getSplash(2); }, VK_ESCAPE,
     [](DialogKeys*) {
         EXPECT_EQ(SPLASHactive, 0);
         EXPECT_EQ(DLGwnd2, nullptr);
         EXPECT_TRUE(TestMenuCommand(ORVAwnd, 501)) << "the menus are usable again";
     }},
    {"AboutReturnCloses", [](DialogKeys*) { getSplash(2); }, VK_RETURN,
     [](DialogKeys*) { EXPECT_EQ(SPLASHactive, 0); EXPECT_EQ(DLGwnd2, nullptr); }},
    {"DxfReturnIsSave", openDxf, VK_RETURN, [](DialogKeys* t) { expectDxfClosed(t, true); }},
    {"DxfEscapeIsCancel", openDxf, VK_ESCAPE, [](DialogKeys* t) { expectDxfClosed(t, false); }},
    {"UnitsReturnIsOk", openUnits, VK_RETURN,
     [](DialogKeys* t) { expectSubClosed(t); EXPECT_EQ(DXFUnits, (t->before + 1) % 8); }},
    {"UnitsEscapeIsCancel", openUnits, VK_ESCAPE,
     [](DialogKeys* t) { expectSubClosed(t); EXPECT_EQ(DXFUnits, t->before); }},
    {"BlocksReturnIsOk", [](DialogKeys* t) { openBlocks(t, false); }, VK_RETURN,
     [](DialogKeys* t) { expectSubClosed(t); EXPECT_EQ(BPPc[275], 1 - t->before); }},
    {"BlocksEscapeIsCancel", [](DialogKeys* t) { openBlocks(t, false); }, VK_ESCAPE,
     [](DialogKeys* t) { expectSubClosed(t); EXPECT_EQ(BPP[275].ccv, t->before); EXPECT_EQ(BPPc[275], t->before); }},
    {"PlatesReturnIsOk", [](DialogKeys* t) { openBlocks(t, true); }, VK_RETURN,
     [](DialogKeys* t) { expectSubClosed(t); EXPECT_EQ(DXFLFBdsPlatesC, 1 - t->before); }},
    {"PlatesEscapeIsCancel", [](DialogKeys* t) { openBlocks(t, true); }, VK_ESCAPE,
     [](DialogKeys* t) { expectSubClosed(t); EXPECT_EQ(DXFLFBdsPlates, t->before); EXPECT_EQ(DXFLFBdsPlatesC, t->before); }},
    // Keys through the backend. The keypad's Enter is Return; Return with
    // Ctrl, Shift or Alt is Return, and Escape with one of them nothing, as
    // in Qt's dialogs.
    {"DxfKeypadEnterIsSave", openDxf, 0, [](DialogKeys* t) { expectDxfClosed(t, true); },
     [](DialogKeys*) {
         backendKey("Num+Enter", true);
         backendKey("Num+Enter", false);
         DialogKeys::pump();
     }},
    {"DxfCtrlReturnIsSave", openDxf, 0, [](DialogKeys* t) { expectDxfClosed(t, true); },
     [](DialogKeys*) { backendKeys("Control", "Ctrl+Return"); }},
    {"DxfShiftReturnIsSave", openDxf, 0, [](DialogKeys* t) { expectDxfClosed(t, true); },
     [](DialogKeys*) { backendKeys("Shift", "Shift+Return"); }},
    {"DxfAltReturnIsSave", openDxf, 0, [](DialogKeys* t) { expectDxfClosed(t, true); },
     [](DialogKeys*) { backendKeys("Alt", "Alt+Return"); }},
    {"EditorCtrlEscapeKeepsIt", openEditor, 0,
     [](DialogKeys* t) { EXPECT_EQ(DLGactive, 1); EXPECT_NE(BPP[27].ccv, t->before); },
     [](DialogKeys*) { backendKeys("Control", "Ctrl+Escape"); }},
    {"EditorShiftEscapeKeepsIt", openEditor, 0,
     [](DialogKeys* t) { EXPECT_EQ(DLGactive, 1); EXPECT_NE(BPP[27].ccv, t->before); },
     [](DialogKeys*) { backendKeys("Shift", "Shift+Escape"); }},
    {"EditorAltEscapeKeepsIt", openEditor, 0,
     [](DialogKeys* t) { EXPECT_EQ(DLGactive, 1); EXPECT_NE(BPP[27].ccv, t->before); },
     [](DialogKeys*) { backendKeys("Alt", "Alt+Escape"); }},
    // The modifiers are the ones the Escape's own event says are held:
    // also one pressed while another program had the keyboard, and one
    // whose release came before the program took the Escape.
    {"AboutShiftEscapeWithShiftHeldIntoTheWindowKeepsIt", [](DialogKeys*) { getSplash(2); }, 0, expectAboutOpen,
     [](DialogKeys*) { backendKeysHeldIntoTheWindow("Shift+Escape"); }},
    {"AboutCtrlEscapeWithCtrlHeldIntoTheWindowKeepsIt", [](DialogKeys*) { getSplash(2); }, 0, expectAboutOpen,
     [](DialogKeys*) { backendKeysHeldIntoTheWindow("Ctrl+Escape"); }},
    {"AboutShiftEscapeAllQueuedKeepsIt", [](DialogKeys*) { getSplash(2); }, 0, expectAboutOpen,
     [](DialogKeys*) { backendKeysQueued("Shift", "Shift+Escape"); }},
    {"AboutCtrlEscapeAllQueuedKeepsIt", [](DialogKeys*) { getSplash(2); }, 0, expectAboutOpen,
     [](DialogKeys*) { backendKeysQueued("Control", "Ctrl+Escape"); }},
    // A release never seen: the next press is a press.
    {"AboutReturnAfterAReleaseNeverSeen",
     [](DialogKeys* t) { returnReleasedElsewhere(t); getSplash(2); }, VK_RETURN,
     [](DialogKeys*) { EXPECT_EQ(SPLASHactive, 0); EXPECT_EQ(DLGwnd2, nullptr); }},
    // Repeats whose press went to another window click nothing, through the
    // backend or as the test hook gives them.
    {"LoadingMessageTakesNoRepeatOfAnotherWindowsPress",
     [](DialogKeys*) { showPromptLines(200, 150, loadingErrorLines("Unknown kind.")); }, 0,
     [](DialogKeys*) { EXPECT_EQ(SaveMsgActive, 1); EXPECT_NE(DLGwnd2, nullptr); }, repeatsOfReturn},
    {"PromptTakesNoRepeatOfAnotherWindowsPress", [](DialogKeys*) { getPrompt(200, 150, 112); }, 0,
     [](DialogKeys*) { EXPECT_EQ(SaveMsgActive, 1); EXPECT_NE(DLGwnd2, nullptr); },
     [](DialogKeys*) {
         TestKey(VK_RETURN, true, '\r', false, true);
         DialogKeys::pump();
     }},
    // Return on the DXF dialog, held: Qt's save dialog that Save opens
    // takes none of its repeats (Escape then cancels it), and takes its
    // release, so that About, opened after, closes on the first Return.
    {"DxfHeldReturnLeavesTheFileDialogToTheUser",
     [](DialogKeys* t) {
         openDxfForTheFileDialog(t, {TestDialogInput{false, "", VK_RETURN, "", true},
                                     TestDialogInput{false, "", VK_ESCAPE, ""}});
     },
     0,
     [](DialogKeys* t) {
         EXPECT_EQ(TestDrivenDialogOutcome(), "");
         EXPECT_EQ(DXFDLGactive, 0);
         EXPECT_EQ(TestFileDialogCount(), t->dialogs + 1);
         EXPECT_EQ(TestDrivenDialogFolder(), t->dir.path());
         EXPECT_FALSE(fileExists(t->dir.file("Default.dxf"))) << "a repeat saved";
         getSplash(2);
         DialogKeys::press(VK_RETURN);
         EXPECT_EQ(SPLASHactive, 0) << "About took the first Return as a repeat";
     },
     [](DialogKeys*) {
         backendKey("Return", true);
         DialogKeys::pump();
     }},
};

void PrintTo(const KeyRow& r, std::ostream* os) { *os << r.name; }

class DialogKey : public DialogKeys, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(DialogKey, DoesWhatItsButtonsClickDoes)
{
    GetParam().open(this);
    if (HasFatalFailure())
        return;
    if (GetParam().play)
        GetParam().play(this);
    else
        press(GetParam().vk);
    if (HasFatalFailure())
        return;
    GetParam().check(this);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogKey, ::testing::ValuesIn(kKeyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Held down, a key clicks once: the prompt over an editor closes, the editor
// stays. The repeats come as the window system brings them.
TEST_F(DialogKeys, ARepeatClicksNothing)
{
    openEditor(this);
    getPrompt(200, 150, 5);
    TestKey(VK_ESCAPE, true);
    pump();
    ASSERT_EQ(SaveMsgActive, 0);
    TestKey(VK_ESCAPE, false, 0, false, true);
    TestKey(VK_ESCAPE, true, 0, false, true);
    pump();
    TestKey(VK_ESCAPE, false);
    pump();
    EXPECT_EQ(SaveMsgActive, 0);
    EXPECT_EQ(DLGactive, 1);
}

// ---- every row's controls and the parameter each writes --------------------------------------

// The rows of the three kinds as the dialog's table gives them: the mode
// parameter, the transversal (colour 12) and curving (colour 14) sliders.
struct RowParams {
    int16_t kind;
    const char* name;
    int figureRow;
    int choices;            // 3, 2 or 1 (single box)
    int16_t mode, tr, curv; // -1: no such slider
};

const RowParams kRowParams[] = {
    {1, "BroadleafTrunk", kRowTrunk, 3, 21, 20, 188},     {1, "BroadleafBough", kRowBough, 3, 36, 35, 193},
    {1, "BroadleafBranch1", kRowBranch1, 3, 73, 70, 198}, {1, "BroadleafBranch2", kRowBranch2, 3, 74, 71, 203},
    {1, "BroadleafBranch3", kRowBranch3, 3, 75, 72, 208}, {1, "BroadleafTwig", kRowTwig, 3, 87, 86, 213},
    {1, "BroadleafCaps", kRowCaps, 1, 276, -1, -1},       {1, "BroadleafLeafStem", kRowStems, 3, 100, 99, 98},
    {1, "BroadleafLeaf", kRowLeaves, 1, 94, 278, -1},     {1, "BroadleafEnvelope", kRowEnvelope, 1, 277, -1, -1},
    {2, "ConiferTrunk", kRowTrunk, 3, 21, 20, 188},       {2, "ConiferBough", kRowBough, 3, 36, 35, 193},
    {2, "ConiferBranch1", kRowBranch1, 3, 73, 70, 198},   {2, "ConiferBranch2", kRowBranch2, 3, 74, 71, 203},
    {2, "ConiferBranch3", kRowBranch3, 3, 75, 72, 208},   {2, "ConiferTwig", kRowTwig, 3, 87, 86, 213},
    {2, "ConiferCaps", kRowCaps, 1, 276, -1, -1},         {2, "ConiferNeedle", kRowNeedles, 3, 121, 108, 107},
    {2, "ConiferEnvelope", kRowEnvelope, 1, 277, -1, -1}, {3, "PalmTrunk", kRowPTrunk, 3, 14, 13, 11},
    {3, "PalmCrownshaft", kRowPCrownshaft, 3, 76, 75, -1}, {3, "PalmStem", kRowPStems, 3, 111, 110, 108},
    {3, "PalmLeaflet", kRowPLeaflets, 2, 196, -1, 195},   {3, "PalmEnvelope", kRowEnvelope, 1, 277, -1, -1},
};

void PrintTo(const RowParams& r, std::ostream* os) { *os << r.name; }

// The rows with a slider of each kind.
std::vector<RowParams> rowsWith(int16_t RowParams::*slider)
{
    std::vector<RowParams> v;
    for (const RowParams& r : kRowParams)
        if (r.*slider > 0)
            v.push_back(r);
    return v;
}

class DxfDialogRows : public DxfDialog, public ::testing::WithParamInterface<RowParams> {
protected:
    const DxfRowLayout* layout()
    {
        int n = 0;
        const DxfRowLayout* rows = dxfDialogRows(&n);
        for (int i = 0; i < n; ++i)
            if (rows[i].figureRow == GetParam().figureRow)
                return &rows[i];
        return nullptr;
    }
    // A drag across the slider's bar from one end to the other, starting
    // from the parameter's minimum: only that parameter moves.
    void dragWrites(bool curving, int16_t par)
    {
        kindTable()[par].ccv = kindTable()[par].cmn;
        doSaveAsDXF2();
        const DxfRowLayout* r = layout();
        ASSERT_NE(r, nullptr);
        const RECT bar = dxfSliderBar(*r, curving);
        const int y = (bar.top + bar.bottom) / 2;
        const auto before = values();
        click(POINT{bar.left + 1, y}, POINT{bar.right + 20, y});
        EXPECT_EQ(changedSince(before), std::vector<int>{par}) << (curving ? "curving" : "transversal") << " slider";
        closeDXFDialog();
    }
};

using DxfDialogChoices = DxfDialogRows;
using DxfDialogTransversal = DxfDialogRows;
using DxfDialogCurving = DxfDialogRows;

TEST_P(DxfDialogChoices, ChoiceBoxesWriteTheRowsMode)
{
    const RowParams& c = GetParam();
    TreeType = c.kind;
    kindTable()[c.mode].ccv = 0;
    doSaveAsDXF2();
    const DxfRowLayout* r = layout();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->choices, c.choices);
    struct Step {
        int box;
        int16_t mode;
    };
    const std::vector<Step> steps = c.choices == 3   ? std::vector<Step>{{1, 1}, {2, 2}, {3, 3}, {3, 0}}
                                    : c.choices == 2 ? std::vector<Step>{{1, 1}, {2, 2}, {2, 0}}
                                                     : std::vector<Step>{{3, 3}, {3, 0}};
    for (const Step& s : steps) {
        const auto before = values();
        click(centre(dxfChoiceBox(*r, s.box)));
        EXPECT_EQ(kindTable()[c.mode].ccv, s.mode) << "box " << s.box;
        std::vector<int> changed = changedSince(before);
        EXPECT_EQ(changed, std::vector<int>{c.mode}) << "box " << s.box;
    }
}

TEST_P(DxfDialogTransversal, SliderWritesItsOwnParameter)
{
    TreeType = GetParam().kind;
    dragWrites(false, GetParam().tr);
}

TEST_P(DxfDialogCurving, SliderWritesItsOwnParameterAndStalesTheCount)
{
    TreeType = GetParam().kind;
    CountOK = 1;
    dragWrites(true, GetParam().curv);
    EXPECT_EQ(CountOK, 0);
}

const auto kRowName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Rows, DxfDialogChoices, ::testing::ValuesIn(kRowParams), kRowName);
INSTANTIATE_TEST_SUITE_P(Rows, DxfDialogTransversal, ::testing::ValuesIn(rowsWith(&RowParams::tr)), kRowName);
INSTANTIATE_TEST_SUITE_P(Rows, DxfDialogCurving, ::testing::ValuesIn(rowsWith(&RowParams::curv)), kRowName);

// ---- the plates window ---------------------------------------------------------------------

// The plate settings, live and committed.
struct PlateSettings {
    int16_t ds, res, lcnvx, tcnvx, cnvxn, cnvxo;
    double dist, off;
    bool operator==(const PlateSettings&) const = default;
};

PlateSettings livePlates()
{
    return {DXFLFBdsPlates, DXFLFBPres, DXFLFBPlcnvx, DXFLFBPtcnvx, int16_t(DXFLFBPcnvxn), DXFLFBPcnvxo, DXFLFBPdist,
            DXFLFBPoff};
}

PlateSettings committedPlates()
{
    return {DXFLFBdsPlatesC, DXFLFBPresC, DXFLFBPlcnvxC, DXFLFBPtcnvxC, int16_t(DXFLFBPcnvxnC), DXFLFBPcnvxoC, DXFLFBPdistC,
            DXFLFBPoffC};
}

void setPlates(const PlateSettings& s)
{
    DXFLFBdsPlates = DXFLFBdsPlatesC = s.ds;
    DXFLFBPres = DXFLFBPresC = s.res;
    DXFLFBPlcnvx = DXFLFBPlcnvxC = s.lcnvx;
    DXFLFBPtcnvx = DXFLFBPtcnvxC = s.tcnvx;
    DXFLFBPcnvxn = DXFLFBPcnvxnC = s.cnvxn;
    DXFLFBPcnvxo = DXFLFBPcnvxoC = s.cnvxo;
    DXFLFBPdist = DXFLFBPdistC = s.dist;
    DXFLFBPoff = DXFLFBPoffC = s.off;
}

// One control of the plates window: how to use it, and the setting it must
// change (the value it leaves there).
struct PlateControl {
    const char* name;
    void (*use)(DxfDialog* t);
    int16_t PlateSettings::*field;   // nullptr: the distance (a real)
    int16_t expect;
};

// Every slider starts at 1 (distance 0.0002 m, offset 0.01) and is dragged
// to its right end; the sign boxes flip the convexities 2 and 3.
const PlateSettings kStart = {1, 1, 2, 3, 1, 1, 0.0002, 0.01};

void PrintTo(const PlateControl& c, std::ostream* os) { *os << c.name; }

class PlatesWindow : public DxfDialog, public ::testing::WithParamInterface<PlateControl> {
public:
    void drag(const ORVA1Pcc1& s)
    {
        const int y = (s.Rs.top + s.Rs.bottom) / 2;
        clickSub(POINT{s.Rs.left + 1, y}, POINT{s.Rs.right + 20, y});
    }
    void open()
    {
        BPP[94].ccv = 3;
        DXFLFBlock = DXFLFBlockC = 2;
        DXFLFBPlates = DXFLFBPlatesC = 1;
        setPlates(kStart);
        doSaveAsDXF();
        click(centre(DLGblocks));
        ASSERT_EQ(DXFDLGblocksA, 1);
        ASSERT_GT(DLGwndR2.right, 200) << "the plates window opens";
    }
};

const PlateControl kPlateControls[] = {
    {"Resolution", [](DxfDialog* t) { static_cast<PlatesWindow*>(t)->drag(DXFprsS); }, &PlateSettings::res,
     DXFMaxBPres},
    {"LengthConvexity", [](DxfDialog* t) { static_cast<PlatesWindow*>(t)->drag(DXFplcS); }, &PlateSettings::lcnvx, 5},
    {"LengthConvexitySign", [](DxfDialog* t) { t->clickSub(DxfDialog::centre(toRECT(DXFplcR))); },
     &PlateSettings::lcnvx, -2},
    {"TipConvexity", [](DxfDialog* t) { static_cast<PlatesWindow*>(t)->drag(DXFptcS); }, &PlateSettings::tcnvx, 10},
    {"TipConvexitySign", [](DxfDialog* t) { t->clickSub(DxfDialog::centre(toRECT(DXFptcR))); },
     &PlateSettings::tcnvx, -3},
    {"ConvexityCount", [](DxfDialog* t) { static_cast<PlatesWindow*>(t)->drag(DXFpcnS); }, &PlateSettings::cnvxn, 6},
    {"ConvexityRotation", [](DxfDialog* t) { static_cast<PlatesWindow*>(t)->drag(DXFprS); }, &PlateSettings::cnvxo,
     5},
    {"DoubleSided", [](DxfDialog* t) { t->clickSub(DxfDialog::centre(DXFdspR)); }, &PlateSettings::ds, 0},
    {"Distance", [](DxfDialog* t) { static_cast<PlatesWindow*>(t)->drag(DXFpdS); }, nullptr, 0},
};

PlateSettings expectedAfter(const PlateControl& c)
{
    PlateSettings s = kStart;
    if (c.field != nullptr)
        s.*(c.field) = c.expect;
    else
        s.dist = 10 / 10000.0;   // the distance slider's right end, 1 mm
    return s;
}

void PrintTo(const PlateSettings& s, std::ostream* os)
{
    *os << "{ds " << s.ds << ", res " << s.res << ", length cnvx " << s.lcnvx << ", tip cnvx " << s.tcnvx
        << ", count " << s.cnvxn << ", rotation " << s.cnvxo << ", dist " << s.dist << ", off " << s.off << "}";
}

TEST_P(PlatesWindow, ControlWritesItsOwnLiveSetting)
{
    open();
    GetParam().use(this);
    EXPECT_EQ(livePlates(), expectedAfter(GetParam()));
    EXPECT_EQ(committedPlates(), kStart) << "nothing committed before OK";
}

TEST_P(PlatesWindow, CancelRestoresEverySetting)
{
    open();
    GetParam().use(this);
    clickSub(centre(DLGcancel2));
    EXPECT_EQ(DXFDLGblocksA, 0);
    EXPECT_EQ(livePlates(), kStart);
    EXPECT_EQ(committedPlates(), kStart);
}

TEST_P(PlatesWindow, OkCommitsTheChangedSetting)
{
    open();
    GetParam().use(this);
    clickSub(centre(DLGok2));
    EXPECT_EQ(DXFDLGblocksA, 0);
    EXPECT_EQ(livePlates(), expectedAfter(GetParam()));
    EXPECT_EQ(committedPlates(), expectedAfter(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Controls, PlatesWindow, ::testing::ValuesIn(kPlateControls),
                         [](const auto& info) { return std::string(info.param.name); });

// The colours of the distance slider's texts as the plates window shows
// them: its label above the bar, its value and its unit right of it.
struct DistanceTexts {
    bool black = false, grey = false;
};
DistanceTexts distanceTexts()
{
    Surface s;
    TestReadWindow(DLGwnd2, &s);
    const CtlRect& bar = DXFpdS.Rs;
    const CtlRect& value = DXFpdS.Rv;
    const uint32_t black = ResolveColor(hDLGmemDC2, PALETTEINDEX(255));
    const uint32_t grey = ResolveColor(hDLGmemDC2, PALETTEINDEX(2));
    DistanceTexts t;
    const auto look = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                t.black |= s.row(y)[x] == black;
                t.grey |= s.row(y)[x] == grey;
            }
    };
    look(bar.left, bar.top - 13, bar.right, bar.top - 1);
    look(value.left, value.top, value.right + 20, value.bottom);
    return t;
}

TEST_F(PlatesWindow, TheDistanceTextsAreGreyWhileThePlatesAreSingleSided)
{
    open();
    ASSERT_EQ(DXFdspS, 1);
    DistanceTexts t = distanceTexts();
    EXPECT_TRUE(t.black && !t.grey) << "double-sided: label, value and unit in black";
    clickSub(centre(DXFdspR));
    ASSERT_EQ(DXFdspS, 0);
    t = distanceTexts();
    EXPECT_TRUE(t.grey && !t.black) << "single-sided: all in grey";
    clickSub(centre(DXFdspR));
    t = distanceTexts();
    EXPECT_TRUE(t.black && !t.grey) << "double-sided again";

    // Opened single-sided, it starts grey.
    clickSub(centre(DXFdspR));
    clickSub(centre(DLGok2));
    ASSERT_EQ(DXFLFBdsPlatesC, 0);
    click(centre(DLGblocks));
    ASSERT_EQ(DXFDLGblocksA, 1);
    t = distanceTexts();
    EXPECT_TRUE(t.grey && !t.black);
}

// ---- the estimate against the written file ----------------------------------------------------

struct ExportCase {
    const char* name;
    int16_t kind;
    void (*setUp)();
    double over = 1.06;   // how far the estimate may run over the written size
};

// Every element of the kind off: the file holds its header and layer table
// only, which the estimate knows exactly.
void nothingShown()
{
    IvalueA* t = TreeType == 2 ? CPP : TreeType == 3 ? PPP : BPP;
    for (int p : {21, 36, 73, 74, 75, 87, 276, 100, 94, 277, 121})
        if (TreeType != 3)
            t[p].ccv = 0;
    if (TreeType == 3)
        for (int p : {14, 76, 111, 196, 277})
            t[p].ccv = 0;
}

const ExportCase kEmptyCases[] = {
    {"Broadleaf", 1, nothingShown},
    {"Conifer", 2, nothingShown},
    {"Palm", 3, nothingShown},
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class EmptyModelFile : public DxfDialog, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(EmptyModelFile, EstimateCoversTheHeaderAndEveryLayer)
{
    TreeType = GetParam().kind;
    GetParam().setUp();
    const std::string path = dir.file("empty.dxf");
    ASSERT_NO_FATAL_FAILURE(saveFromTheDialog(path));
    EXPECT_EQ(FilePN, 0);
    const auto written = static_cast<int64_t>(std::filesystem::file_size(path));
    // A layer's entry takes some 47 bytes: the estimate comes closer to the
    // file than one layer (it runs a few dozen bytes short of the header).
    EXPECT_LT(std::abs(DXFFileSize - written), 47) << DXFFileSize << " estimated, " << written << " written";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptyModelFile, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Options whose entities the estimate counts: what the file holds, entity by
// entity, is what the estimate's totals say, and its size is covered.
void coniferNeedleLines() { CPP[121].ccv = 1, CPP[120].ccv = 0; }
// (with needle areas the estimate leaves all caps out, so the caps are off)
void coniferNeedleAreas() { CPP[121].ccv = 2, CPP[120].ccv = 1, CPP[276].ccv = 0; }
void coniferCapsNoNeedles() { CPP[121].ccv = 0, CPP[276].ccv = 3; }
void broadleafInches() { DXFUnits = 4; }
void broadleafMillimetres() { DXFUnits = 0; }
void broadleafLeafBlocks()
{
    BPP[94].ccv = 3;
    BPP[278].ccv = 0;
    DXFLFBlock = DXFLFBlockC = 3;
    updateBlockNames();
}
void broadleafDoublePlates()
{
    broadleafLeafBlocks();
    DXFLFBPlates = DXFLFBPlatesC = 1;
    DXFLFBdsPlates = DXFLFBdsPlatesC = 1;
}
// Forty blocks of fine plates while the leaves are off: no leaf inserts one.
void broadleafBlocksNoLeaves()
{
    BPP[94].ccv = 0;
    DXFLFBlock = DXFLFBlockC = 40;
    DXFLFBPlates = DXFLFBPlatesC = 1;
    DXFLFBPres = DXFLFBPresC = 5;
    updateBlockNames();
}
void palmTubes() { PPP[14].ccv = PPP[76].ccv = PPP[111].ccv = 3; }

const ExportCase kOptionCases[] = {
    {"ConiferNeedleLines", 2, coniferNeedleLines},    {"ConiferNeedleAreas", 2, coniferNeedleAreas},
    {"ConiferCapsNoNeedles", 2, coniferCapsNoNeedles}, {"BroadleafInches", 1, broadleafInches},
    {"BroadleafMillimetres", 1, broadleafMillimetres}, {"PalmTubes", 3, palmTubes},
    // an insert is estimated with every group its entity may carry, some
    // 40 bytes more than the file writes
    {"BroadleafLeafBlocks", 1, broadleafLeafBlocks, 1.2}, {"BroadleafDoublePlates", 1, broadleafDoublePlates, 1.2},
    {"BroadleafBlocksNoLeaves", 1, broadleafBlocksNoLeaves},
};

class OptionFile : public DxfDialog, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(OptionFile, EntitiesAndSizeAreWhatTheEstimateSays)
{
    TreeType = GetParam().kind;
    GetParam().setUp();
    const std::string path = dir.file("model.dxf");
    ASSERT_NO_FATAL_FAILURE(saveFromTheDialog(path));
    const int64_t estimate = DXFFileSize;
    int64_t L, P4, P3;
    getFileSizeBytes(0, 0, 0, 0, &L, &P4, &P3);
    const auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    int64_t lines = 0, faces = 0, inserts = 0;
    for (const auto& [k, v] : counts) {
        if (k.rfind("ENTITIES ", 0) != 0)
            continue;
        lines += k.find(" LINE") != std::string::npos ? v : 0;
        faces += k.find(" 3DFACE") != std::string::npos ? v : 0;
        inserts += k.find(" INSERT") != std::string::npos ? v : 0;
    }
    EXPECT_EQ(lines, L);
    EXPECT_EQ(faces, P3 + P4);
    EXPECT_EQ(inserts > 0, DXFLFBlock > 0 && BPP[94].ccv >= 1);
    if (TreeType == 2) {
        const int64_t needles = (counts.count("ENTITIES ND LINE") ? counts.at("ENTITIES ND LINE") : 0) +
                                (counts.count("ENTITIES ND 3DFACE") ? counts.at("ENTITIES ND 3DFACE") : 0);
        EXPECT_EQ(needles, dxfRowCount(kRowNeedles)) << "the Needle row's figure";
    }
    const auto written = static_cast<int64_t>(std::filesystem::file_size(path));
    EXPECT_GE(estimate, written);
    EXPECT_LE(double(estimate), GetParam().over * double(written)) << estimate << " estimated, " << written << " written";
}

// With needle areas every level's banded segments leave its wood and give
// two faces each: one level at a time, 10 segments of which 4 banded, three
// sides a segment.
TEST_F(DxfDialog, NeedleAreaEstimateTakesTheBandsOfEveryLevel)
{
    TreeType = 2;
    for (int p : {21, 36, 73, 74, 75, 87})
        CPP[p].ccv = 3;
    for (int p : {20, 35, 70, 71, 72, 86})
        CPP[p].ccv = 3;
    CPP[215].ccv = CPP[216].ccv = 0;
    CPP[121].ccv = 2;
    CPP[120].ccv = 1;
    TRtriangulate = 0;
    const struct {
        const char* level;
        int64_t *sg, *banded, *wood;
    } cases[] = {
        {"trunk", &BTRsgC, &CNDtrsgC, &BTRPoly4},        {"boughs", &BBGsgC, &CNDbgsgC, &BBGPoly4},
        {"branch 1", &BBRsgC[1], &CNDbrsgC[1], &BBR1Poly4}, {"branch 2", &BBRsgC[2], &CNDbrsgC[2], &BBR2Poly4},
        {"branch 3", &BBRsgC[3], &CNDbrsgC[3], &BBR3Poly4}, {"twigs", &BTWsgC, &CNDtwsgC, &BTWPoly4},
    };
    for (const auto& c : cases) {
        initSegCounters();
        *c.sg = 10;
        *c.banded = 4;
        initPCounters();
        calculatePolygonsC();
        EXPECT_EQ(CNDPoly4, 8) << c.level;
        EXPECT_EQ(*c.wood, 18) << c.level;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, OptionFile, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
