// The application shell, headless: start-up state and menu check marks, the
// menu toggles, About by menu and accelerators, click routing order, repaint
// from the offscreen, the cursor table and choice, clipboard pixels, the
// document-type files, Quit and close (single instance across processes is
// test_single_instance.cpp's).
//
// The zones' handlers and the redraw entry belong to other modules; this file
// replaces them with recorders (and shell_doubles.cpp with the least they must
// do), so a test sees exactly which handlers a click or command reached.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "app/Splash.h"
#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/Clipboard.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/DefaultSets.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/Zoom.h"
#include "dialogs/Dialogs.h"
#include "app/ParamFileCommands.h"
#include "files/Files.h"
#include "machinery/DxfPasses.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"
#include "support/TempFolder.h"

// ---- recorders in place of the other modules' handlers ----------------------

namespace {
// Start-up already logs a drawing, so tests that check this list clear it just before the action
// they measure.
std::vector<std::string> gLog;        // handlers reached, in order
// A zone claims a click when the exact name its recorder passes to zone() is in this set. An empty
// set means each zone declines, which sends a click on through to the canvas tool.
std::set<std::string> gClaimers;      // zone tests that claim the click
std::vector<int> gDrawSplashState;    // SPLASHactive at each activateDrawing(1)

// The name is logged before the claim is looked up, so the zone that claims a click is the last
// entry of the log. The flag is only ever raised here, so the caller must have set it to 0 before
// the first zone.
void zone(const char* name, int* found)
{
    gLog.push_back(name);
    if (gClaimers.count(name))
        *found = 1;
}
}  // namespace

// These definitions satisfy the linker in place of the real handlers, so their parameter lists
// must match the headers exactly. A different list would declare an overload and leave the real
// name undefined.
void doBParameters(POINT, int* f) { zone("doBParameters", f); }
void doCParameters(POINT, int* f) { zone("doCParameters", f); }
void doPParameters(POINT, int* f) { zone("doPParameters", f); }
void doSlider(HWND, POINT, int* f) { zone("doSlider", f); }
void doLevelGroup1B(HDC, POINT, int* f) { zone("doLevelGroup1B", f); }
void doLevelGroup1C(HDC, POINT, int* f) { zone("doLevelGroup1C", f); }
void doLevelGroup1P(HDC, POINT, int* f) { zone("doLevelGroup1P", f); }
void doLevelGroup2B(HDC, POINT, int* f) { zone("doLevelGroup2B", f); }
void doLevelGroup2C(HDC, POINT, int* f) { zone("doLevelGroup2C", f); }
void doLevelGroup2P(HDC, POINT, int* f) { zone("doLevelGroup2P", f); }
void doLevelGroup33(HDC, POINT, int* f) { zone("doLevelGroup33", f); }
void doDraw(HDC, POINT, int* f) { zone("doDraw", f); }
void doLevelGroup4(POINT, int* f) { zone("doLevelGroup4", f); }
// The canvas tools take no found flag because they end the routing: nothing is asked after them,
// so they only log.
void DoViewPoint(POINT) { gLog.push_back("DoViewPoint"); }
void DoZoom(POINT) { gLog.push_back("DoZoom"); }
void DoTranslate(POINT) { gLog.push_back("DoTranslate"); }
void DoSaw(POINT) { gLog.push_back("DoSaw"); }
void DoSaveModelPart(HWND, POINT) { gLog.push_back("DoSaveModelPart"); }
void doLoadORVAparameters() { gLog.push_back("doLoadORVAparameters"); }
void doSaveORVAparameters() { gLog.push_back("doSaveORVAparameters"); }
void doSaveImageAsBMP() { gLog.push_back("doSaveImageAsBMP"); }
void doSaveAsDXF() { gLog.push_back("doSaveAsDXF"); }
// These three leave no trace in the log on purpose of the comparisons: tests match the whole log,
// and an entry from here would break them.
void initFiles() {}
void showStatusBar() {}
void getPrompt(int, int, uint32_t) {}
void doBroadleaves() { gLog.push_back("doBroadleaves"); }
void doConifers() { gLog.push_back("doConifers"); }
void doPalms() { gLog.push_back("doPalms"); }
// The argument becomes part of the log entry, so a test can tell activateDrawing(1) from
// activateDrawing(0). The splash state is sampled at the moment of the call, because it may have
// changed by the time a test looks.
void activateDrawing(int ADraw)
{
    gLog.push_back("activateDrawing(" + std::to_string(ADraw) + ")");
    if (ADraw)
        gDrawSplashState.push_back(SPLASHactive);
}

// ---- fixture -------------------------------------------------------------------

namespace {

std::string makeTempDir() { return testtmp::makeTempFolder("orva-shell"); }

// Reads in binary mode so that PNG bytes compare exactly. A file that cannot be opened yields an
// empty string, which then fails the caller's search or comparison instead of stopping the test
// here.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Reads the surface memory directly, so the result is in the RGBpix form, not the RGB form that
// SetPixel takes. The coordinates must lie inside the surface.
uint32_t pixel(HDC dc, int x, int y)
{
    return GetDCSurface(dc)->row(y)[x];
}

// Each test gets a freshly started program with its start-up messages already handled. Input
// helpers post to the main window and then run the message loop, so their effects can be checked
// as soon as they return.
class Shell : public ::testing::Test {
protected:
    std::string tempDir;
    std::string dataDir;
    // Manual-clock readings taken just before and just after InitInstance; their difference is the
    // time that start-up let pass.
    DWORD startTicks = 0;
    DWORD upTicks = 0;
    // Raised by pump() when it takes WM_QUIT from the queue, and not lowered again within the
    // test.
    bool quit = false;

    // The order matters: platform and program state are reset first, then the recorders are
    // emptied, so that what they hold afterwards comes from this start-up alone. The data
    // directory has to be redirected before InitInstance, which writes the document-type files.
    void SetUp() override
    {
        TestResetPlatform();
        // With a manual clock the two seconds of the splash are counted in ticks, which makes the
        // measured time repeatable.
        TestUseManualClock(true);
        resetProgramState();
        gLog.clear();
        gClaimers.clear();
        gDrawSplashState.clear();
        tempDir = makeTempDir();
        dataDir = tempDir + "/data";
        // Without this, start-up would write its desktop entry, MIME file and icons into the data
        // directory of whoever runs the tests.
        setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
        TestSetDesktopDatabaseTools("", "");   // nothing rebuilds there while TearDown removes it

        hhInstance = GetModuleHandle(nullptr);
        nnCmdShow = SW_SHOWNORMAL;
        registerORVAclass(hhInstance);   // a second registration in this process is refused: harmless
        startTicks = GetTickCount();
        // A failed start ends SetUp here, and GoogleTest then skips the test body, which relies on
        // the window and its menu.
        ASSERT_EQ(InitInstance(hhInstance, SW_SHOWNORMAL), 1);
        upTicks = GetTickCount();
        hAccelORVA = LoadAccelerators(hhInstance, szAppName);
        // Drains what start-up posted, so the first click or command of a test is not mixed with
        // older messages.
        pump();
    }

    // The platform is reset before the folder goes, and the error_code overload keeps a failed
    // removal from throwing out of the teardown.
    void TearDown() override
    {
        TestResetPlatform();
        std::error_code ignored;
        std::filesystem::remove_all(tempDir, ignored);
    }

    // The message loop's body until the queue is empty.
    void pump()
    {
        // PeekMessage returns at once on an empty queue, where GetMessage would wait for input
        // that no one sends. On WM_QUIT the function returns immediately, leaving later messages
        // in the queue undispatched.
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                quit = true;
                return;
            }
            dispatchORVAmessage(&m);
        }
    }

    // Chooses the item as a user would, so a greyed item is refused. The ASSERT leaves only this
    // helper: the calling test goes on, but without the pump. To deliver a command past a grey
    // menu, post WM_COMMAND directly.
    void command(UINT id)
    {
        ASSERT_TRUE(TestMenuCommand(ORVAwnd, id)) << "menu item " << id << " not choosable";
        pump();
    }

    // Press and release are both queued before the loop runs, so one call is one complete click in
    // client coordinates.
    void click(int x, int y)
    {
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, x, y);
        TestMouse(ORVAwnd, WM_LBUTTONUP, x, y);
        pump();
    }

    UINT menuState(UINT id) { return GetMenuState(ORVAmenu, id, MF_BYCOMMAND); }
};

// ---- start-up ------------------------------------------------------------------

TEST_F(Shell, StartUpCreatesTheFixedTitledWindow)
{
    EXPECT_EQ(FindWindow("Orva", "Orva Studio"), ORVAwnd);
    RECT r;
    GetClientRect(ORVAwnd, &r);
    // The client area is 629 by 433, so its last pixel is (628, 432), the corner that the
    // background test probes.
    EXPECT_EQ(r.right, 629);
    EXPECT_EQ(r.bottom, 433);
    EXPECT_TRUE(IsWindowVisible(ORVAwnd));
    EXPECT_EQ(TestMenuText(ORVAwnd), "&File|&Edit|&Type|&Special|&Help");
}

TEST_F(Shell, StartUpMenuStatesAndCheckMarks)
{
    struct Row {
        UINT id;
        bool checked;
    };
    // The checked items agree with the start-up state tested below: 301 is the broadleaf kind, 401
    // AutoDraw, 403 AutoScale and 405 the white background.
    const Row rows[] = {
        {101, false}, {102, false}, {103, false}, {104, false}, {105, false}, {107, false},
        {201, false}, {301, true},  {302, false}, {303, false}, {401, true},  {405, true},
        {406, false}, {403, true},  {404, false}, {501, false},
    };
    for (const Row& row : rows) {
        const UINT s = menuState(row.id);
        // An unknown id returns a failure value instead of state bits, so the row stops here
        // before that value is read as flags.
        ASSERT_NE(s, kMenuFail) << row.id;
        EXPECT_EQ(s & (MF_GRAYED | MF_DISABLED), 0u) << "item " << row.id << " enabled";
        EXPECT_EQ((s & MF_CHECKED) != 0, row.checked) << "item " << row.id << " check mark";
    }
}

TEST_F(Shell, StartUpStateAndInterfaceTexts)
{
    EXPECT_EQ(AutoDraw, 1);
    EXPECT_EQ(TBackground, 1);
    EXPECT_EQ(AutoScale, 1);
    EXPECT_EQ(oldAutoScale, 1);
    EXPECT_EQ(ContUpdate, 0);
    EXPECT_EQ(SaveModelPart, 0);
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(SPLASHactive, 0);
    EXPECT_EQ(CZoomActive, 0);
    EXPECT_NE(ORVAheap, nullptr);
    EXPECT_NE(hPalette, nullptr);
    EXPECT_NE(ORVAfont, nullptr);
    EXPECT_EQ(cursAEcur, cursAE);
    EXPECT_EQ(CCTranslate, CTranslateA);
    EXPECT_EQ(CCurrent, cursAE);
    // texts exactly as the table holds them, typos included; sizes cut them
    EXPECT_STREQ(okS, "OK");
    EXPECT_STREQ(stopS, "Stop");
    EXPECT_STREQ(RandomSeedS, "Random Seed");
    EXPECT_STREQ(LeaftLengthS, "Leaft Length");
    EXPECT_STREQ(PetioleLengthS, "Petiole Length");
    EXPECT_STREQ(TwS, "T");
    EXPECT_STREQ(eS, "E");
    EXPECT_STREQ(prcS, "%");
    EXPECT_STREQ(eaS, "ea");
}

TEST_F(Shell, SplashShowsForTwoSecondsThenTheFirstDrawing)
{
    // Only a lower limit is checked, since start-up may spend further ticks besides the splash.
    EXPECT_GE(upTicks - startTicks, 2000u);
    EXPECT_EQ(DLGwnd2, nullptr);
    // the first drawing comes from closing the start-up splash, while it still counts as showing
    ASSERT_EQ(gDrawSplashState.size(), 1u);
    // 1 marks the start-up splash, while About uses 2. Seeing 1 here proves that the drawing began
    // before the state was cleared to 0.
    EXPECT_EQ(gDrawSplashState[0], 1);
}

// ---- menu commands and toggles ----------------------------------------------------

TEST_F(Shell, MenuCommandsReachTheirFunctions)
{
    struct Row {
        UINT id;
        const char* handler;
    };
    const Row rows[] = {
        {101, "doLoadORVAparameters"}, {102, "doSaveORVAparameters"}, {103, "doSaveImageAsBMP"},
        {104, "doSaveAsDXF"},          {301, "doBroadleaves"},        {302, "doConifers"},
        {303, "doPalms"},
    };
    for (const Row& row : rows) {
        gLog.clear();
        // The whole log must equal the one handler, so a command that also drew or reached a
        // second handler would fail.
        command(row.id);
        EXPECT_EQ(gLog, std::vector<std::string>{row.handler}) << "command " << row.id;
    }
}

TEST_F(Shell, TogglesFlipTheirCheckMarkAndNeverRedraw)
{
    struct Row {
        UINT id;
        int* flag;
    };
    const Row rows[] = {{401, &AutoDraw}, {403, &AutoScale}, {404, &ContUpdate}, {105, &SaveModelPart}};
    for (const Row& row : rows) {
        const int start = *row.flag;
        // Two rounds test both directions and put the flag back. AutoDraw starts at 1: round 1
        // expects !1, which is 0 with the check mark gone, and round 2 expects 1 with the mark
        // back.
        for (int round = 1; round <= 2; ++round) {
            gLog.clear();
            command(row.id);
            const int expected = round == 1 ? !start : start;
            EXPECT_EQ(*row.flag, expected) << "command " << row.id << " round " << round;
            EXPECT_EQ((menuState(row.id) & MF_CHECKED) != 0, expected != 0) << row.id;
            EXPECT_TRUE(gLog.empty()) << "command " << row.id << " redrew";
        }
    }
    // After the two rounds above AutoScale is 1 again, so this third choice turns it to 0. Both
    // variables start equal at 1, and only an odd number of changes shows that oldAutoScale
    // follows.
    command(403);
    EXPECT_EQ(oldAutoScale, AutoScale);
}

TEST_F(Shell, BackgroundSwitchesOnlyWhenItChanges)
{
    gLog.clear();
    command(405);   // already white: nothing, no drawing
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(TBackground, 1);

    command(406);
    EXPECT_EQ(TBackground, 2);
    // CZoomActive goes with the background: 1 on black selects the cursors whose names end in N,
    // such as CZoomInN, and 0 on white the plain ones.
    EXPECT_EQ(CZoomActive, 1);
    EXPECT_EQ(menuState(405) & MF_CHECKED, 0u);
    EXPECT_NE(menuState(406) & MF_CHECKED, 0u);
    EXPECT_EQ(gLog, std::vector<std::string>{"activateDrawing(1)"});

    gLog.clear();
    // Choosing the background already in use must not draw again, so the log stays empty the
    // second time too.
    command(406);
    EXPECT_TRUE(gLog.empty());

    // 402, the old White command, still means white
    PostMessage(ORVAwnd, WM_COMMAND, 402, 0);
    pump();
    EXPECT_EQ(TBackground, 1);
    EXPECT_EQ(CZoomActive, 0);
    EXPECT_NE(menuState(405) & MF_CHECKED, 0u);
    EXPECT_EQ(menuState(406) & MF_CHECKED, 0u);
    EXPECT_EQ(gLog, std::vector<std::string>{"activateDrawing(1)"});
}

// ---- About -------------------------------------------------------------------------

class AboutOpening : public Shell, public ::testing::WithParamInterface<char> {};

TEST_P(AboutOpening, OpensTheAboutSplashAndGreysTheMenus)
{
    // A zero character stands for the menu route; the other two values are typed on the same key,
    // VK_OEM_2, since both characters of that key open About.
    const char key = GetParam();
    if (key == 0) {
        command(501);
    } else {
        TestKey(VK_OEM_2, true, key, true);
        TestKey(VK_OEM_2, false, key, true);
        pump();
    }
    EXPECT_EQ(SPLASHactive, 2);
    ASSERT_NE(DLGwnd2, nullptr);
    EXPECT_TRUE(IsWindowVisible(DLGwnd2));
    RECT r;
    GetClientRect(DLGwnd2, &r);
    EXPECT_EQ(r.right, 447);
    EXPECT_EQ(r.bottom, 314);
    for (UINT pos = 0; pos < 5; ++pos)
        EXPECT_NE(GetMenuState(ORVAmenu, pos, MF_BYPOSITION) & MF_GRAYED, 0u) << "menu " << pos;
    // A greyed menu must also refuse its items, so the toggle 401 cannot be chosen while the
    // splash shows.
    EXPECT_FALSE(TestMenuCommand(ORVAwnd, 401));
    // the splash picture is on the display over the main window
    Surface shown, picture;
    ASSERT_TRUE(TestReadWindow(DLGwnd2, &shown));
    // This copies the splash's memory picture, so the comparison is between two independent pixel
    // arrays of the same layout.
    picture = *GetDCSurface(hDLGmemDC2);
    EXPECT_EQ(shown.pixels, picture.pixels);
    // Pixels are stored row by row, 447 to a row, so index 447 * 150 + 300 = 67350 is column 300
    // of row 150, compared with the top-left pixel.
    EXPECT_NE(picture.pixels[0], picture.pixels[447 * 150 + 300]);   // a picture, not a flat fill
}

INSTANTIATE_TEST_SUITE_P(MenuAndAccelerators, AboutOpening, ::testing::Values('\0', '?', '/'));

TEST_F(Shell, ClickOnTheAboutSplashOnlyClosesIt)
{
    command(501);
    // The handle is kept because DLGwnd2 is cleared on closing, and IsWindow needs the old value
    // to show that the window itself is gone.
    HWND splash = DLGwnd2;
    gLog.clear();
    // The click is given in main-window coordinates: 200 right and 150 down from (93, 40), which
    // is (293, 190). The log must stay empty, so the click that closes the splash is used up by
    // it.
    click(93 + 200, 40 + 150);   // inside the splash
    EXPECT_EQ(SPLASHactive, 0);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_TRUE(gLog.empty());
    for (UINT pos = 0; pos < 5; ++pos)
        EXPECT_EQ(GetMenuState(ORVAmenu, pos, MF_BYPOSITION) & MF_GRAYED, 0u) << "menu " << pos;
    EXPECT_TRUE(TestMenuCommand(ORVAwnd, 401));
}

TEST_F(Shell, ClickBesideTheAboutSplashClosesItAndActs)
{
    command(501);
    gLog.clear();
    // Letting the Draw zone claim the click stops the routing there. The zones asked earlier are
    // logged as well, which is why only the last entry is compared.
    gClaimers = {"doDraw"};
    click(383, 407);   // the Draw button, below the splash
    EXPECT_EQ(SPLASHactive, 0);
    EXPECT_EQ(DLGwnd2, nullptr);
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog.back(), "doDraw");
}

TEST_F(Shell, AboutWhileAboutShowsKeepsOneSplash)
{
    command(501);
    HWND first = DLGwnd2;
    // A posted message goes round the grey menu check in command(), so the handler itself must
    // cope with a second About. It has to keep the first window, or the old handle would be lost
    // while its window stayed open.
    PostMessage(ORVAwnd, WM_COMMAND, 501, 0);   // the menu is grey; the message still comes
    pump();
    EXPECT_EQ(DLGwnd2, first);
    click(93 + 10, 40 + 10);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(DLGwnd2, nullptr);
    EXPECT_EQ(SPLASHactive, 0);
}

// ---- click routing -----------------------------------------------------------------

TEST_F(Shell, ClicksGoToTheFirstZoneThatClaimsThem)
{
    // This is the order for the broadleaf, the kind at start-up. Changing the order in the
    // window's click handling changes which zone wins where two overlap.
    const std::vector<std::string> order = {"doBParameters", "doSlider", "doLevelGroup1B",
                                            "doLevelGroup2B", "doLevelGroup33", "doDraw",
                                            "doLevelGroup4"};
    for (size_t k = 0; k < order.size(); ++k) {
        gLog.clear();
        gClaimers = {order[k]};
        click(200, 200);
        // The expected log is the order up to and including the claiming zone. For k = 2 that is
        // doBParameters, doSlider and doLevelGroup1B, with no later zone and no canvas tool.
        std::vector<std::string> expected(order.begin(), order.begin() + long(k) + 1);
        EXPECT_EQ(gLog, expected) << "claimed by " << order[k];
    }
    gLog.clear();
    gClaimers.clear();
    click(200, 200);
    std::vector<std::string> expected = order;
    // When no zone claims it, a click at (200, 200) lies on the canvas and goes to the current
    // tool, which at start-up is the view point.
    expected.push_back("DoViewPoint");
    EXPECT_EQ(gLog, expected);
}

TEST_F(Shell, PerKindZonesFollowTheTreeType)
{
    struct Row {
        int16_t type;
        std::vector<std::string> log;
    };
    // Types 2 and 3 swap in their own parameter and level handlers at the same places in the
    // order. For 0 and 4, which are no tree kind, those handlers and doLevelGroup33 are left out,
    // while the slider, Draw and tool zones are still asked.
    const Row rows[] = {
        {2, {"doCParameters", "doSlider", "doLevelGroup1C", "doLevelGroup2C", "doLevelGroup33",
             "doDraw", "doLevelGroup4", "DoViewPoint"}},
        {3, {"doPParameters", "doSlider", "doLevelGroup1P", "doLevelGroup2P", "doLevelGroup33",
             "doDraw", "doLevelGroup4", "DoViewPoint"}},
        {0, {"doSlider", "doDraw", "doLevelGroup4", "DoViewPoint"}},
        {4, {"doSlider", "doDraw", "doLevelGroup4", "DoViewPoint"}},
    };
    for (const Row& row : rows) {
        TreeType = row.type;
        gLog.clear();
        click(50, 60);
        EXPECT_EQ(gLog, row.log) << "TreeType " << row.type;
    }
}

TEST_F(Shell, CanvasToolsByTheCurrentTool)
{
    struct Row {
        int16_t tool;
        int modelPart;
        const char* handler;
    };
    // SaveModelPart changes the outcome only with tool -1, where it replaces the view point. The
    // last row shows that an active saw keeps the click even when the flag is set.
    const Row rows[] = {{-1, 0, "DoViewPoint"}, {-1, 1, "DoSaveModelPart"}, {0, 0, "DoZoom"},
                        {1, 0, "DoTranslate"},  {2, 0, "DoSaw"},            {2, 1, "DoSaw"}};
    for (const Row& row : rows) {
        ActiveLevel4 = row.tool;
        SaveModelPart = row.modelPart;
        gLog.clear();
        click(100, 100);
        ASSERT_FALSE(gLog.empty());
        EXPECT_EQ(gLog.back(), row.handler) << "tool " << row.tool << " model part " << row.modelPart;
    }
}

TEST_F(Shell, ClicksAreIgnoredWhileTheDXFDialogOrThePromptIsOpen)
{
    int* flags[] = {&DXFDLGactive, &SaveMsgActive};
    for (int* flag : flags) {
        *flag = 1;
        gLog.clear();
        // The count runs on across clicks, so the test compares with the value before this click
        // rather than with zero.
        const int beeps = TestBeepCount();
        click(200, 200);
        EXPECT_TRUE(gLog.empty());
        // The prompt is modal: a click beside it beeps.
        EXPECT_EQ(TestBeepCount(), beeps + (flag == &SaveMsgActive ? 1 : 0));
        *flag = 0;
    }
}

TEST_F(Shell, AcceleratorsAreInertWhileAnyDialogIsOpen)
{
    // Each flag is raised alone and lowered again at the end of its round, so a block by one
    // dialog cannot hide a missing check for another.
    int* flags[] = {&DLGactive, &DXFDLGactive, &SaveMsgActive};
    for (int* flag : flags) {
        *flag = 1;
        TestKey(VK_OEM_2, true, '?', true);
        TestKey(VK_OEM_2, false, '?', true);
        pump();
        EXPECT_EQ(SPLASHactive, 0);
        *flag = 0;
    }
}

TEST_F(Shell, RightClickDoesNothing)
{
    gLog.clear();
    TestMouse(ORVAwnd, WM_RBUTTONDOWN, 200, 200);
    TestMouse(ORVAwnd, WM_RBUTTONUP, 200, 200);
    pump();
    EXPECT_TRUE(gLog.empty());
}

// ---- window background, pictures and repaint -------------------------------------------

TEST_F(Shell, WindowBackgroundPixels)
{
    // These are in the RGBpix form that pixel() returns. Light and dark are the two edge tones
    // that make frames look raised or sunken against the grey face.
    const uint32_t black = 0, light = RGBpix(215, 215, 215), dark = RGBpix(104, 104, 104);
    const uint32_t grey = RGBpix(167, 167, 167), white = RGBpix(255, 255, 255);
    struct Row {
        int x, y;
        uint32_t rgb;
        const char* what;
    };
    // The points sit on both sides of each edge, where a shift by one pixel shows. The canvas runs
    // from (28, 28) to (395, 374), so its black frame is at 27 on the left and at 396 and 375 on
    // the far sides.
    const Row rows[] = {
        {0, 0, black, "outer frame"},           {628, 432, black, "outer frame"},
        {1, 200, light, "raised left"},         {2, 2, light, "raised top"},
        {626, 1, light, "light top line stops before the corner"},
        {627, 1, dark, "dark right line starts at the corner"},
        {627, 431, dark, "raised right"},       {1, 431, dark, "dark bottom reaches the left edge"},
        {10, 10, grey, "face"},
        {425, 100, light, "groove"},            {424, 100, light, "groove"},
        {423, 100, black, "groove"},            {422, 100, dark, "groove"},
        {421, 100, dark, "groove"},             {500, 380, light, "groove under the panel"},
        {500, 379, black, "groove under the panel"}, {500, 378, dark, "groove under the panel"},
        {24, 200, dark, "bevel left"},          {26, 26, dark, "bevel corner"},
        {399, 200, light, "bevel right"},       {200, 378, light, "bevel bottom"},
        {27, 200, black, "canvas frame"},       {396, 375, black, "canvas frame"},
        {28, 28, white, "canvas"},              {395, 374, white, "canvas"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pixel(hORVAmemDC, row.x, row.y), row.rgb)
            << row.what << " at (" << row.x << ", " << row.y << ")";
}

// The background colour is read when the zones are drawn. Only the canvas turns black; the face at
// (10, 10) keeps its grey.
TEST_F(Shell, BlackBackgroundFillsTheCanvasBlack)
{
    TBackground = 2;
    DrawWindowZones(hORVAmemDC);
    EXPECT_EQ(pixel(hORVAmemDC, 28, 28), 0u);
    EXPECT_EQ(pixel(hORVAmemDC, 395, 374), 0u);
    EXPECT_EQ(pixel(hORVAmemDC, 10, 10), RGBpix(167, 167, 167));
}

TEST_F(Shell, RepaintCopiesTheOffscreenWithoutDrawing)
{
    // the window shows something else, e.g. after being covered
    RECT all = {0, 0, 629, 433};
    // The window is made to differ from the offscreen, so the equality below can only come from
    // the repaint copying it back.
    FillRect(hORVADC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(GetDC(ORVAwnd), 5, 5, RGB(1, 2, 3));
    SetPixel(hORVAmemDC, 30, 30, RGB(9, 8, 7));   // the picture drawn last
    gLog.clear();
    InvalidateRect(ORVAwnd, nullptr, FALSE);
    pump();
    Surface shown;
    ASSERT_TRUE(TestReadWindow(ORVAwnd, &shown));
    EXPECT_EQ(shown.pixels, GetDCSurface(hORVAmemDC)->pixels);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(Shell, LoadPictureDrawsClippedToTheBoxAndSkipsMissingPictures)
{
    HBITMAP splash = LoadBitmap(hhInstance, "SplashBM");
    ASSERT_NE(splash, nullptr);
    // This is a reference into the bitmap's own pixels, so the bitmap must not be deleted until
    // the comparison loop is done.
    const Surface& pic = *GetBitmapSurface(splash);
    ASSERT_EQ(pic.width, 447);
    ASSERT_EQ(pic.height, 314);

    // Right and bottom are exclusive, so the box is 47 - 40 = 7 wide and 35 - 30 = 5 high.
    RECT box = {40, 30, 47, 35};   // 7 x 5 of the picture's top-left
    LoadPicture(hhInstance, hORVAmemDC, "SplashBM", &box);
    // The loops cover the box and a border one pixel wide around it. Inside, (40, 30) must show
    // picture pixel (0, 0) and (46, 34) pixel (6, 4); the border must still be the white canvas.
    for (int y = 29; y <= 35; ++y)
        for (int x = 39; x <= 47; ++x) {
            const bool inside = x >= 40 && x < 47 && y >= 30 && y < 35;
            if (inside)
                EXPECT_EQ(pixel(hORVAmemDC, x, y), pic.row(y - 30)[x - 40]) << x << "," << y;
            else
                EXPECT_EQ(pixel(hORVAmemDC, x, y), RGBpix(255, 255, 255)) << x << "," << y;
        }
    // A copy of the pixels, not a reference, so it keeps the state from before the call with the
    // unknown name.
    const std::vector<uint32_t> before = GetDCSurface(hORVAmemDC)->pixels;
    RECT other = {100, 100, 150, 150};
    LoadPicture(hhInstance, hORVAmemDC, "NoSuchPicture", &other);
    EXPECT_EQ(GetDCSurface(hORVAmemDC)->pixels, before);
    DeleteObject(splash);
}

TEST_F(Shell, UpdatePObjectMemCopiesIntoOffscreenAndWindow)
{
    // an object drawn in its own page bitmap at (3, 4)-(8, 6)
    for (int y = 4; y < 6; ++y)
        for (int x = 3; x < 8; ++x)
            SetPixel(hBPLmemDC[1], x, y, RGB(x * 10, y * 20, 7));
    // The boxes have equal size and differ by 430 - 3 = 427 across and 9 - 4 = 5 down. Page pixel
    // (3, 4), drawn as RGB(30, 80, 7), must therefore appear at (430, 9) both offscreen and in the
    // window.
    RECT box = {430, 9, 435, 11};
    RECT boxOff = {3, 4, 8, 6};
    updatePObjectMem(hBPLmemDC[1], &box, &boxOff);
    Surface shown;
    ASSERT_TRUE(TestReadWindow(ORVAwnd, &shown));
    for (int y = 4; y < 6; ++y)
        for (int x = 3; x < 8; ++x) {
            const uint32_t want = RGBpix(x * 10, y * 20, 7);
            EXPECT_EQ(pixel(hORVAmemDC, x + 427, y + 5), want);
            EXPECT_EQ(shown.row(y + 5)[x + 427], want);
        }
    EXPECT_NE(pixel(hORVAmemDC, 435, 9), RGBpix(80, 80, 7));
}

TEST_F(Shell, CanvasWAtTheStartAnchor)
{
    struct Row {
        double S;
        LPoint32 aao;
        double left, right, top, bottom;
    };
    // The shift is ActiveAnchorOffset minus AnchorOffset, divided by the scale. In the last row
    // 200 - 185 = 15, so left is (-15 - 194) / 4 = -52.25 and right (-15 + 194) / 4 = 44.75. Top
    // is -45 / 4 = -11.25 and bottom (-45 + 367) / 4 = 80.5.
    const Row rows[] = {
        {2.0, {185, 5}, -194 / 2.0, 194 / 2.0, -5 / 2.0, 362 / 2.0},
        {1.0, {185, 5}, -194.0, 194.0, -5.0, 362.0},
        // translated 15 pixels right and 40 up: the window moves the other way
        {4.0, {200, 45}, -15 / 4.0 - 194 / 4.0, -15 / 4.0 + 194 / 4.0, -45 / 4.0, -45 / 4.0 + 367 / 4.0},
    };
    for (const Row& row : rows) {
        ScaleFactor = row.S;
        AnchorOffset = {185, 5};
        ActiveAnchorOffset = row.aao;
        getCanvasW();
        EXPECT_DOUBLE_EQ(CanvasW.left, row.left);
        EXPECT_DOUBLE_EQ(CanvasW.right, row.right);
        EXPECT_DOUBLE_EQ(CanvasW.top, row.top);
        EXPECT_DOUBLE_EQ(CanvasW.bottom, row.bottom);
    }
}

// ---- cursors ---------------------------------------------------------------------------

TEST_F(Shell, TheTwentyTwoCursorsLoadByName)
{
    // The set drops repeated handles, so a size of 22 shows that no two table entries ended up
    // with the same cursor.
    std::set<HCURSOR> distinct;
    for (const CursorTableR& c : CursorTable) {
        ASSERT_NE(*c.handle, nullptr) << c.name;
        EXPECT_EQ(TestCursorName(*c.handle), c.name);
        distinct.insert(*c.handle);
    }
    EXPECT_EQ(distinct.size(), 22u);
}

TEST_F(Shell, CursorChoice)
{
    struct Row {
        const char* what;
        POINT at;             // client point
        bool ctrl;
        int16_t tool;         // ActiveLevel4 with its flags
        int16_t zoom;         // ZoomFactor
        int ignoreT;
        int16_t saws;
        int modelPart, counting, dxfDialog, prompt, splash;
        int16_t mode, zoomVariant;
        const char* cursor;
    };
    // The canvas ends at column 395, so x = 410 is just right of it, at the same height as the
    // inside point.
    const POINT in = {200, 200}, out = {410, 200};
    // The rows show which state wins. Counting and the writing pass show a clock even outside the
    // canvas, and an open dialog, prompt or splash beats the tool. Zoom loses its in or out sign
    // at the limits, step 6 and step 0 with Ctrl. With 50 cuts the saw is CSawD, unless Ctrl makes
    // it CSawU.
    const Row rows[] = {
        {"outside the canvas", out, false, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, "ORVAcrs"},
        {"view point", in, false, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, "cursAE"},
        {"view point, model part", in, false, -1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, "CCross"},
        {"zoom in", in, false, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, "CZoomIn"},
        {"zoom in, black", in, false, 0, 2, 1, 0, 0, 0, 0, 0, 0, 1, 1, "CZoomInN"},
        {"zoom at step 6", in, false, 0, 6, 1, 0, 0, 0, 0, 0, 0, 1, 0, "CZoom"},
        {"zoom out with Ctrl", in, true, 0, 3, 1, 0, 0, 0, 0, 0, 0, 1, 0, "CZoomOut"},
        {"zoom out at step 0", in, true, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, "CZoomN"},
        {"translate, not zoomed", in, false, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, "CTranslateNA"},
        {"translate", in, false, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, "CTranslateA"},
        {"saw", in, false, 2, 0, 1, 3, 0, 0, 0, 0, 0, 1, 0, "CSaw"},
        {"saw with Ctrl", in, true, 2, 0, 1, 50, 0, 0, 0, 0, 0, 1, 0, "CSawU"},
        {"saw, table full", in, false, 2, 0, 1, 50, 0, 0, 0, 0, 0, 1, 0, "CSawD"},
        {"DXF dialog", in, false, 2, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, "ORVAcrs"},
        {"prompt", in, false, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, "ORVAcrs"},
        {"splash", in, false, -1, 0, 1, 0, 0, 0, 0, 0, 2, 1, 0, "ORVAcrs"},
        {"count, dialog open", out, false, -1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "CClock"},
        {"count, dialog closed", in, false, -1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, "CClockC"},
        {"writing pass", out, false, -1, 0, 1, 0, 0, 0, 1, 0, 0, 5, 0, "CClockS"},
    };
    // Every field of the row is written before doCursor runs, so no row depends on what the one
    // before it left behind.
    for (const Row& row : rows) {
        POINT screen = row.at;
        ClientToScreen(ORVAwnd, &screen);
        TestSetCursorPos(screen.x, screen.y);
        TestSetKeyState(VK_CONTROL, row.ctrl);
        ActiveLevel4 = row.tool;
        ZoomActive = row.tool == 0;
        TranslateActive = row.tool == 1;
        SawActive = row.tool == 2;
        ZoomFactor = row.zoom;
        ignoreTranslate = row.ignoreT;
        SAWn = row.saws;
        SaveModelPart = row.modelPart;
        CountSegments = row.counting;
        DXFDLGactive = row.dxfDialog;
        SaveMsgActive = row.prompt;
        SPLASHactive = row.splash;
        ModelMode = row.mode;
        CZoomActive = row.zoomVariant;
        doCursor();
        EXPECT_EQ(TestCursorName(GetCursor()), row.cursor) << row.what;
    }
}

TEST_F(Shell, MouseMovesSetTheCursorOfTheZone)
{
    ActiveLevel4 = 0;
    ZoomActive = 1;
    struct Row {
        int x, y;
        const char* cursor;
    };
    // The edge points fix the limits: (28, 28) and (395, 374) still count as canvas, while column
    // 27 and column 396 get the ordinary cursor.
    const Row rows[] = {{200, 200, "CZoomIn"}, {28, 28, "CZoomIn"}, {27, 200, "ORVAcrs"},
                        {396, 374, "ORVAcrs"}, {500, 100, "ORVAcrs"}, {395, 374, "CZoomIn"}};
    for (const Row& row : rows) {
        TestMouse(ORVAwnd, WM_MOUSEMOVE, row.x, row.y);
        pump();
        EXPECT_EQ(TestCursorName(GetCursor()), row.cursor) << row.x << "," << row.y;
    }
}

TEST_F(Shell, CtrlSwitchesTheZoomCursorAtOnce)
{
    ActiveLevel4 = 0;
    ZoomActive = 1;
    ZoomFactor = 2;
    POINT screen = {150, 150};
    ClientToScreen(ORVAwnd, &screen);
    TestSetCursorPos(screen.x, screen.y);
    // The pointer stays where it is; the key message alone must change the cursor, without waiting
    // for a mouse move.
    TestKey(VK_CONTROL, true);
    pump();
    EXPECT_EQ(TestCursorName(GetCursor()), "CZoomOut");
    EXPECT_EQ(TestCursorName(getCCurrent()), "CZoomIn");   // without regard to keys
    TestKey(VK_CONTROL, false);
    pump();
    EXPECT_EQ(TestCursorName(GetCursor()), "CZoomIn");
}

// ---- clipboard ---------------------------------------------------------------------------

TEST_F(Shell, CopyPutsTheCanvasOnTheClipboard)
{
    // an asymmetric picture on the canvas of the window offscreen
    SetPixel(hORVAmemDC, 28, 28, RGB(200, 0, 0));
    SetPixel(hORVAmemDC, 395, 374, RGB(0, 0, 200));
    SetPixel(hORVAmemDC, 100, 40, RGB(0, 150, 0));
    SetPixel(hORVAmemDC, 27, 28, RGB(1, 1, 1));   // frame: not part of the canvas
    command(201);
    Surface clip;
    ASSERT_TRUE(TestReadClipboardImage(&clip));
    // The canvas includes both its end pixels: 395 - 28 + 1 = 368 wide and 374 - 28 + 1 = 347
    // high.
    ASSERT_EQ(clip.width, 368);
    ASSERT_EQ(clip.height, 347);
    for (int y = 0; y < 347; ++y)
        for (int x = 0; x < 368; ++x)
            ASSERT_EQ(clip.row(y)[x], pixel(hORVAmemDC, x + 28, y + 28)) << x << "," << y;
    EXPECT_EQ(clip.row(0)[0], RGBpix(200, 0, 0));
    EXPECT_EQ(clip.row(346)[367], RGBpix(0, 0, 200));
    // Clipboard coordinates start at the canvas corner, so the mark at (100, 40) is found at
    // column 100 - 28 = 72 of row 40 - 28 = 12. The three marks differ in colour and place, so a
    // flipped picture or swapped colour channels would show.
    EXPECT_EQ(clip.row(12)[72], RGBpix(0, 150, 0));

    // later drawing leaves the copy as it was
    SetPixel(hORVAmemDC, 28, 28, RGB(0, 0, 0));
    Surface again;
    ASSERT_TRUE(TestReadClipboardImage(&again));
    EXPECT_EQ(again.row(0)[0], RGBpix(200, 0, 0));
}

// ---- document-type registration ----------------------------------------------------------

TEST_F(Shell, StartUpWritesTheDocumentTypeFiles)
{
    char exe[4096];
    DWORD n = GetModuleFileName(hhInstance, exe, sizeof exe);
    ASSERT_GT(n, 0u);
    const std::string desktop = readFile(dataDir + "/applications/orva-studio.desktop");
    // The program path stands in quotes and the line ends right after it, so no argument can
    // follow unnoticed.
    EXPECT_NE(desktop.find("Exec=\"" + std::string(exe, n) + "\"\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("MimeType=application/x-orva-parameters;\n"), std::string::npos);
    // the name the program's windows carry, by which the desktop finds the entry of a window
    EXPECT_NE(desktop.find("StartupWMClass=orva-studio\n"), std::string::npos) << desktop;
    EXPECT_EQ(desktop.find("%f"), std::string::npos);   // no file argument
    const std::string mime = readFile(dataDir + "/mime/packages/orva-studio.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.orv\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<icon name=\"application-x-orva-parameters\"/>"), std::string::npos);
    for (int size : {16, 32, 48, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        std::vector<uint8_t> doc;
        // The expected bytes come from the program's own resource, and the installed document icon
        // must match them byte for byte.
        ASSERT_TRUE(GetResourceBytes(("icons/OrvaDoc-" + std::to_string(size) + ".png").c_str(), &doc));
        const std::string written =
            readFile(dataDir + "/icons/hicolor/" + dim + "/mimetypes/application-x-orva-parameters.png");
        EXPECT_EQ(written, std::string(doc.begin(), doc.end())) << dim;
        EXPECT_TRUE(fileExists(dataDir + "/icons/hicolor/" + dim + "/apps/orva-studio.png")) << dim;
    }
}

TEST_F(Shell, RegistrationFailsQuietlyAndFallsBackToHome)
{
    // the data directory is a file: nothing can be written, nothing breaks
    const std::string base = makeTempDir();
    const std::string blocker = base + "/file";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the registration runs.
    std::ofstream(blocker) << "x";
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    EXPECT_EQ(RegisterORV(), 0);
    EXPECT_EQ(RegisterORVicon(), 0);

    // unset or relative: the XDG default under HOME
    const char* oldHome = std::getenv("HOME");
    // The text is copied because the pointer from getenv may no longer be valid after the setenv
    // below.
    const std::string keepHome = oldHome ? oldHome : "";
    setenv("HOME", base.c_str(), 1);
    // The XDG rules treat an empty value as unset and tell programs to ignore a relative path, so
    // both must lead to .local/share under HOME.
    for (const char* xdg : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(RegisterORV(), 1) << xdg;
        EXPECT_TRUE(fileExists(base + "/.local/share/applications/orva-studio.desktop"));
    }
    setenv("HOME", keepHome.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
}

TEST(DesktopExec, QuotesThePathAsOneArgument)
{
    struct Row {
        const char* path;
        const char* value;
    };
    // Two layers of escaping apply, one for the quoted argument and one for the string value of
    // the entry. A quote, backtick or dollar sign therefore gets two backslashes in front, and one
    // backslash becomes four. A percent sign is doubled, since a single one starts a field code.
    const Row rows[] = {
        {"/usr/bin/orva", "\"/usr/bin/orva\""},
        {"/opt/my apps/orva", "\"/opt/my apps/orva\""},
        {"/x/100%/orva", "\"/x/100%%/orva\""},
        {"/x/$HOME/`a`/\"q\"/orva", "\"/x/\\\\$HOME/\\\\`a\\\\`/\\\\\"q\\\\\"/orva\""},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(desktopExecQuote(row.path), row.value) << row.path;
}

TEST(IconPath, ProgramPathCommaTwo)
{
    char out[32];
    // Filling the buffer with a visible character means a missing end-of-string would show up in
    // the comparison instead of being hidden by a zero already there.
    std::memset(out, '#', sizeof out);
    // 13 is the full length of the path. The next call passes 4, so only /usr is kept before the
    // suffix, although the source text goes on.
    getORViconPath(out, "/usr/bin/orva", 13);
    EXPECT_STREQ(out, "/usr/bin/orva,2");
    getORViconPath(out, "/usr/bin/orva", 4);   // only the first L characters
    EXPECT_STREQ(out, "/usr,2");
}

// ---- Quit and close ---------------------------------------------------------------------

class Ending : public Shell, public ::testing::WithParamInterface<bool> {};

TEST_P(Ending, FreesEverythingAndEndsTheLoop)
{
    const bool byClose = GetParam();
    // Keeps the handle for the IsWindow check, independent of what closing does to ORVAwnd.
    HWND w = ORVAwnd;
    if (byClose) {
        TestCloseWindow(ORVAwnd);
        pump();
    } else {
        command(107);
    }
    // Destroying the window is not enough: WM_QUIT must also arrive, or the real message loop
    // would go on waiting.
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(hORVAmemDC, nullptr);
    EXPECT_EQ(hCANVASmemDC, nullptr);
    for (HDC dc : hBPLmemDC)
        EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(hORVADC, nullptr);
    EXPECT_EQ(hPalette, nullptr);
    EXPECT_EQ(ORVAfont, nullptr);
    // Samples the start, a low index and the last of 256 entries, so a release loop that stops one
    // short is noticed.
    for (int i : {0, 2, 255}) {
        EXPECT_EQ(ORVAbrush[i], nullptr) << i;
        EXPECT_EQ(ORVApens[i], nullptr) << i;
        EXPECT_EQ(ORVAbrush2[i], nullptr) << i;
        EXPECT_EQ(ORVApens2[i], nullptr) << i;
    }
}

// False takes the Quit menu item, true the window's close request; both must free the same things.
INSTANTIATE_TEST_SUITE_P(QuitAndClose, Ending, ::testing::Values(false, true));

TEST_F(Shell, QuitWhileAboutShowsFreesTheSplash)
{
    command(501);
    HWND splash = DLGwnd2;
    // Closing the window does not go through the menus, which are grey while About shows, so this
    // end can be reached with the splash still open.
    TestCloseWindow(ORVAwnd);
    pump();
    EXPECT_TRUE(quit);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(DLGwnd2, nullptr);
}

}  // namespace
