// The DXF export from the menu against the whole program: the dialog's
// choices and sliders, Count, Save and Cancel through real clicks, the save
// driver with stale and valid counts, the written file read back by the
// independent reader against the counting pass, the estimate against the
// written size, a stop that leaves no file, and the model-part window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../app/files_fixture.h"
#include "../machinery/dxf_test_support.h"
#include "app/ParamFileCommands.h"
#include "app/DialogRouting.h"
#include "app/DxfCommands.h"
#include "app/KindDispatch.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/SawState.h"
#include "base/MainWindowState.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadWalk.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "files/DxfEstimate.h"
#include "files/DxfExportDialog.h"
#include "files/DxfSaveDriver.h"
#include "files/DxfSubDialogs.h"
#include "files/Files.h"
#include "files/ParamFileSave.h"
#include "files/ModelPart.h"
#include "files/SavingErrorPrompt.h"
#include "machinery/DxfPasses.h"
#include "platform/PlatformTest.h"
#include "platform/Surface.h"
#include "support/KillPoints.h"

namespace {

// Counting and writing passes seen through the kind's row; gStopAfter stops
// the walk that writes (the count of a one-walk save, else the writing pass).
int gCounts = 0, gWrites = 0, gStopAfter = 0;

// Stops the walk at its first branch, as a click in the main window would.
struct StoppingSink : BroadSink {
    void branch(const BranchArgs& a) override
    {
        JumpToEventLoop = 1;
        BroadSink::branch(a);
    }
};

void recordingEntry()
{
    if (CountSegments == 1)
        ++gCounts;
    else
        ++gWrites;
    if (gStopAfter != 0 && (CountSegments == 0 || DXFOneWalkAsked)) {
        StoppingSink sink;
        modelTree1DXFxWith(sink);
    } else {
        modelTree1DXFx();
    }
}

class DxfExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUpFileState();
        openDxfMainWindow("OrvaDxfExportTest");
        KindRows[1].dxf = recordingEntry;
        gCounts = gWrites = gStopAfter = 0;
    }
    void TearDown() override
    {
        if (SaveMsgActive)
            closePrompt();
        closeDxfDialogs();
    }

    // Window pixels of a dialog point (the dialog stands at (18, 32)).
    static POINT onMain(POINT p) { return POINT{18 + p.x, 32 + p.y}; }
    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // A press and release at p, routed as the dialog window's procedure does.
    void click(POINT p, POINT releaseAt)
    {
        const POINT m = onMain(p), u = onMain(releaseAt);
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, m.x, m.y);
        MSG msg;
        while (PeekMessage(&msg, DLGwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        if (releaseAt.x != p.x || releaseAt.y != p.y)
            PostMessage(DLGwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(releaseAt.x, releaseAt.y));
        TestMouse(ORVAwnd, WM_LBUTTONUP, u.x, u.y);
        doDIALOGin(DLGwnd, p);
    }
    void click(POINT p) { click(p, p); }

    // Save in the dialog to path: the counts are complete afterwards and the
    // dialog's figures are those of the written file.
    void saveInTheDialog(const std::string& path)
    {
        doSaveAsDXF();
        TestQueueFileDialog(path.c_str());
        click(centre(DLGsave));
        ASSERT_TRUE(fileExists(path));
        ASSERT_EQ(CountOK, 1);
        Diagnostics2();
    }

    const DxfRowLayout& row(int figureRow)
    {
        int n = 0;
        const DxfRowLayout* rows = dxfDialogRows(&n);
        for (int i = 0; i < n; ++i)
            if (rows[i].figureRow == figureRow)
                return rows[i];
        return rows[0];
    }

    ScratchDir dir;
};

// ---- the dialog

TEST_F(DxfExport, DialogOpensPerKindAndGreysTheMenus)
{
    struct Case {
        int16_t kind;
        int part;
        LONG height;
    };
    for (const Case& c : {Case{1, 0, 336}, Case{2, 0, 296}, Case{3, 0, 216}, Case{1, 1, 316}, Case{3, 1, 196}}) {
        TreeType = c.kind;
        SaveModelPart = c.part;
        doSaveAsDXF2();
        ASSERT_EQ(DXFDLGactive, 1);
        EXPECT_EQ(DLGwndR.right, 570);
        EXPECT_EQ(DLGwndR.bottom, c.height) << c.kind << " " << c.part;
        for (UINT pos = 0; pos < 5; ++pos)
            EXPECT_TRUE(GetMenuState(ORVAmenu, pos, MF_BYPOSITION) & MF_GRAYED) << pos;
        closeDXFDialog();
        EXPECT_EQ(DXFDLGactive, 0);
        for (UINT pos = 0; pos < 5; ++pos)
            EXPECT_FALSE(GetMenuState(ORVAmenu, pos, MF_BYPOSITION) & MF_GRAYED) << pos;
    }
    // Save Model as DXF switches model-part mode off first.
    TreeType = 1;
    SaveModelPart = 1;
    doSaveAsDXF();
    EXPECT_EQ(SaveModelPart, 0);
    EXPECT_EQ(DLGwndR.bottom, 336);
}

// Three-choice boxes: a click marks its value, a click on the marked box
// clears the row (mode 0); the single box toggles 3 and 0 and clears any
// other value set elsewhere.
TEST_F(DxfExport, ChoiceBoxTransitions)
{
    doSaveAsDXF();
    const DxfRowLayout& bough = row(kRowBough);
    struct Step {
        int box;
        int16_t mode;
    };
    BPP[36].ccv = 3;
    for (const Step& s : {Step{1, 1}, Step{2, 2}, Step{2, 0}, Step{3, 3}, Step{3, 0}, Step{1, 1}}) {
        click(centre(dxfChoiceBox(bough, s.box)));
        EXPECT_EQ(BPP[36].ccv, s.mode) << "box " << s.box;
    }
    const DxfRowLayout& caps = row(kRowCaps);
    for (int16_t expect : {3, 0, 3}) {
        click(centre(dxfChoiceBox(caps, 3)));
        EXPECT_EQ(BPP[276].ccv, expect);
    }
    closeDXFDialog();
    BPP[277].ccv = 1;   // set elsewhere: shows checked, one click clears it
    doSaveAsDXF();
    click(centre(dxfChoiceBox(row(kRowEnvelope), 3)));
    EXPECT_EQ(BPP[277].ccv, 0);
}

// A curving-resolution slider makes the count stale; a transversal one, the
// fraction and the choices change the figures at once without a count.
TEST_F(DxfExport, WhichSlidersMakeTheCountStale)
{
    BPP[21].ccv = 3;
    doSaveAsDXF();
    click(centre(DLGcount));
    ASSERT_EQ(CountOK, 1);
    const int64_t trunk = dxfRowCount(kRowTrunk);
    ASSERT_GT(trunk, 0);
    const DxfRowLayout& t = row(kRowTrunk);
    const RECT tr = dxfSliderBar(t, false), curv = dxfSliderBar(t, true);
    click(POINT{tr.left + 10, (tr.top + tr.bottom) / 2}, POINT{tr.right - 5, (tr.top + tr.bottom) / 2});
    EXPECT_EQ(CountOK, 1);
    EXPECT_GT(BPP[20].ccv, 8);
    EXPECT_EQ(dxfRowCount(kRowTrunk), trunk / 8 * BPP[20].ccv);
    click(centre(dxfChoiceBox(t, 2)));
    EXPECT_EQ(CountOK, 1);
    EXPECT_EQ(BTRPoly4, trunk / 8);
    click(POINT{curv.left + 60, (curv.top + curv.bottom) / 2}, POINT{curv.left + 20, (curv.top + curv.bottom) / 2});
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(dxfRowCount(kRowTrunk), 0);
    EXPECT_EQ(DXFFileSize, 0);
}

// Cancel keeps the dialog's changes and commits them; the envelope choice
// holds for every kind and switches the display mode to 4, and back to 2
// when it is turned off.
TEST_F(DxfExport, CancelKeepsChangesAndTheEnvelopeSwitchesTheMode)
{
    BPP[277].ccv = 0;
    doSaveAsDXF();
    click(centre(dxfChoiceBox(row(kRowEnvelope), 3)));
    click(centre(dxfChoiceBox(row(kRowBough), 3)));
    EXPECT_EQ(BPP[36].ccv, 0);
    click(centre(DLGcancelD));
    EXPECT_EQ(DXFDLGactive, 0);
    EXPECT_EQ(BPP[277].ccv, 3);
    EXPECT_EQ(BPPc[277], 3);
    EXPECT_EQ(CPP[277].ccv, 3);
    EXPECT_EQ(PPPc[277], 3);
    EXPECT_EQ(BPPc[36], 0);
    EXPECT_EQ(ActiveLevel2B[1], -1);   // the bough's level toggle is off
    EXPECT_EQ(ActiveLevel3, 4);
    EXPECT_EQ(ModelMode, 4);
    doSaveAsDXF();
    click(centre(dxfChoiceBox(row(kRowEnvelope), 3)));
    click(centre(DLGcancelD));
    EXPECT_EQ(ActiveLevel3, 2);
}

// The conifer's needle-area toggle shows parameter 120 and flips it.
TEST_F(DxfExport, NeedleAreaToggleShowsAndFlipsParameter120)
{
    TreeType = 2;
    CPP[120].ccv = 1;
    doSaveAsDXF();
    EXPECT_EQ(CNDanS.ccv, 1);
    click(centre(toRECT(CNDanS.R)));
    EXPECT_EQ(CPP[120].ccv, 0);
    click(centre(toRECT(CNDanS.R)));
    EXPECT_EQ(CPP[120].ccv, 1);
}

// Units: OK takes the choice and changes the estimate; Cancel keeps the unit.
TEST_F(DxfExport, UnitsSubDialog)
{
    doSaveAsDXF();
    click(centre(DLGcount));
    const int64_t metres = DXFFileSize;
    click(centre(DLGunits));
    ASSERT_EQ(DXFDLGunitsA, 1);
    auto clickSub = [&](POINT p) {
        const POINT m{309 + p.x, 206 + p.y};
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, m.x, m.y);
        MSG msg;
        while (PeekMessage(&msg, DLGwnd2, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        TestMouse(ORVAwnd, WM_LBUTTONUP, m.x, m.y);
        doDIALOGin(DLGwnd2, p);
    };
    clickSub(centre(dxfUnitBox(4)));   // inch
    clickSub(centre(DLGcancel2));
    EXPECT_EQ(DXFDLGunitsA, 0);
    EXPECT_EQ(DXFUnits, 2);
    click(centre(DLGunits));
    clickSub(centre(dxfUnitBox(4)));
    clickSub(centre(DLGok2));
    EXPECT_EQ(DXFUnits, 4);
    EXPECT_GT(DXFFileSize, metres);
}

// Leaf blocks: the slider sets the number of blocks, "use plates" needs at
// least one; OK takes the choices over (flat leaves committed too), Cancel
// restores what held before the Blocks button.
TEST_F(DxfExport, LeafBlocksSubDialog)
{
    BPP[94].ccv = 3;
    doSaveAsDXF();
    auto press = [&](POINT p, POINT to) {
        const int x0 = DLGwndR2.right > 200 ? 31 : 395;   // the plates window is the wide one
        const POINT m{x0 + p.x, 55 + p.y}, u{x0 + to.x, 55 + to.y};
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, m.x, m.y);
        MSG msg;
        while (PeekMessage(&msg, DLGwnd2, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        if (to.x != p.x)
            PostMessage(DLGwnd2, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        TestMouse(ORVAwnd, WM_LBUTTONUP, u.x, u.y);
        doDIALOGin(DLGwnd2, p);
    };
    click(centre(DLGblocks));
    ASSERT_EQ(DXFDLGblocksA, 1);
    press(centre(DXFpR), centre(DXFpR));
    EXPECT_EQ(DXFpS, 0);   // no blocks: "use plates" stays off
    press(centre(DXFflatR), centre(DXFflatR));
    press(POINT{18, 84}, POINT{68, 84});
    EXPECT_GT(DXFbsS.ccv2, 0);
    press(centre(DXFpR), centre(DXFpR));
    EXPECT_EQ(DXFpS, 1);
    EXPECT_EQ(DLGwndR2.right, 548);   // the plates window took its place
    // single-sided: the distance does not move
    const int16_t dist = DXFpdS.ccv;
    press(POINT{20, 69}, POINT{110, 69});
    EXPECT_EQ(DXFpdS.ccv, dist);
    // a plate setting changes the live value at once
    press(POINT{int(DXFprsS.cVx), 95}, POINT{18, 95});
    EXPECT_EQ(DXFLFBPres, 0);
    press(centre(toRECT(DXFplcR)), centre(toRECT(DXFplcR)));
    EXPECT_EQ(DXFLFBPlcnvx, -2);
    press(centre(DLGcancel2), centre(DLGcancel2));
    EXPECT_EQ(DXFDLGblocksA, 0);
    EXPECT_EQ(DXFLFBlock, 0);
    EXPECT_EQ(DXFLFBPlates, 0);
    EXPECT_EQ(DXFLFBPres, 3);
    EXPECT_EQ(DXFLFBPlcnvx, 2);
    EXPECT_EQ(BPP[275].ccv, BPPc[275]);

    click(centre(DLGblocks));
    press(centre(DXFflatR), centre(DXFflatR));
    press(POINT{18, 84}, POINT{68, 84});
    const int16_t blocks = DXFbsS.ccv2;
    press(centre(DLGok2), centre(DLGok2));
    EXPECT_EQ(DXFLFBlock, blocks);
    EXPECT_EQ(DXFLFBlockC, blocks);
    EXPECT_EQ(BPP[275].ccv, 1);
    EXPECT_EQ(BPPc[275], 1);
    EXPECT_EQ(DXFBlockInfo1[1].s[0], 'L');

    // with plates on, Blocks opens the plates window; a negative convexity
    // is stored as magnitude x -1 on OK
    DXFLFBPlates = DXFLFBPlatesC = 1;
    click(centre(DLGblocks));
    ASSERT_EQ(DLGwndR2.right, 548);
    press(centre(toRECT(DXFptcR)), centre(toRECT(DXFptcR)));
    press(centre(DLGok2), centre(DLGok2));
    EXPECT_EQ(DXFLFBPtcnvx, -4);
    EXPECT_EQ(DXFLFBPtcnvxC, -4);
    // blocks back to 0 in the plates window: the leaf-blocks window returns
    click(centre(DLGblocks));
    press(POINT{int(DXFbsS.cVx2), 84}, POINT{382, 84});
    EXPECT_EQ(DXFbsS.ccv2, 0);
    EXPECT_EQ(DLGwndR2.right, 184);
    EXPECT_EQ(DXFpS, 0);
}

// ---- the save driver

// The save's dialog names no folder: a name typed bare is saved in the
// folder of the file last chosen.
TEST_F(DxfExport, ANameTypedBareSavesWhereTheLastFileWasChosen)
{
    const testtmp::ScopedEnv home("HOME", dir.path().c_str());   // where a first dialog opens
    TestQueueFileDialog(dir.file("first.dxf").c_str());
    ASSERT_TRUE(doSaveModel());
    TestQueueFileDialog("second");
    ASSERT_TRUE(doSaveModel());
    EXPECT_EQ(TestLastFileDialog().folder, dir.path());
    EXPECT_TRUE(readWholeFile(dir.file("second.dxf")) == readWholeFile(dir.file("first.dxf")));
}

// Saving with valid counts runs no counting pass, only the writing pass's
// walk; stale counts are counted by the one walk that also writes the
// entities (the writing pass then walks nothing), except where the writing
// pass walks differently (the crown envelope's second sampling); a cancelled
// file dialog writes nothing and keeps CountOK. Each file is the same.
TEST_F(DxfExport, StaleAndValidCounts)
{
    const std::string path = dir.file("tree.dxf");
    TestQueueFileDialog(nullptr);
    EXPECT_FALSE(doSaveModel());
    EXPECT_EQ(gCounts + gWrites, 0);
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(TestLastFileDialog().proposed, "Default");

    TestQueueFileDialog(path.c_str());
    EXPECT_TRUE(doSaveModel());
    EXPECT_EQ(gCounts, 1);
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(CountOK, 1);
    const std::string oneWalk = readWholeFile(path);
    EXPECT_GT(oneWalk.size(), 1000u);
    EXPECT_EQ(countEntriesIn(dir.path()), 1);
    TestQueueFileDialog(path.c_str());
    EXPECT_TRUE(doSaveModel());
    EXPECT_EQ(gCounts, 1);
    EXPECT_EQ(gWrites, 1);
    EXPECT_TRUE(readWholeFile(path) == oneWalk);

    BPP[277].ccv = 1;   // the envelope
    CountOK = 0;
    TestQueueFileDialog(path.c_str());
    EXPECT_TRUE(doSaveModel());
    EXPECT_EQ(gCounts, 2);
    EXPECT_EQ(gWrites, 2);
}

// A full disk during the one walk of a save with stale counts: the prompt
// shows the error, the old file stays as it was, no body is left beside it,
// and the counts stay stale.
TEST_F(DxfExport, AFullDiskDuringTheOneWalkLeavesTheOldFile)
{
    const std::string path = dir.file("tree.dxf");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("kept", f);
        std::fclose(f);
    }
    BPP[87].ccv = 3;   // twigs: a body of some MiB
    TestFailWritesAfter(1 << 20, ENOSPC);
    TestQueueFileDialog(path.c_str());
    EXPECT_FALSE(doSaveModel());
    TestFailWritesAfter(-1, 0);
    EXPECT_EQ(DXFError, 112u);
    EXPECT_EQ(SaveMsgActive, 1);
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(readWholeFile(path), "kept");
    EXPECT_EQ(countEntriesIn(dir.path()), 1);
}

// The first save after a drawing (no file made from a body yet) writes the
// entities where the header of the drawn tree ends: for each kind's default
// tree that is where they belong, so nothing is moved, and a save of the
// same tree again puts them there too. A drawn height whose header is longer
// than the file's (a wrong guess) still makes the same file.
TEST_F(DxfExport, TheFirstSaveAfterADrawingWritesTheEntitiesWhereTheHeaderEnds)
{
    for (const int16_t kind : {1, 2, 3}) {
        TreeType = kind;
        activateDrawing(1);
        ASSERT_GT(TreeH, 0.0) << kind;
        const std::string path = dir.file(("tree" + std::to_string(kind) + ".dxf").c_str());
        DXFEntitiesAt = DXFEntitiesDrawnAt = 0;
        CountOK = 0;
        TestQueueFileDialog(path.c_str());
        ASSERT_TRUE(doSaveModel()) << kind;
        EXPECT_GT(DXFEntitiesAt, 500) << kind;
        EXPECT_EQ(DXFEntitiesDrawnAt, DXFEntitiesAt) << kind << ": the drawn tree's guess was right";
        const std::string made = readWholeFile(path);
        const std::string head = "2\r\nENTITIES\r\n";
        ASSERT_LT(size_t(DXFEntitiesAt), made.size());
        EXPECT_EQ(made.substr(size_t(DXFEntitiesAt) - head.size(), head.size()), head) << kind;

        const int64_t at = DXFEntitiesAt;
        CountOK = 0;
        TestQueueFileDialog(path.c_str());
        ASSERT_TRUE(doSaveModel()) << kind;
        EXPECT_EQ(DXFEntitiesAt, at) << kind;
        EXPECT_TRUE(readWholeFile(path) == made) << kind << ": saved again";

        DXFEntitiesAt = DXFEntitiesDrawnAt = 0;
        TreeH = 5000.0;
        CountOK = 0;
        TestQueueFileDialog(path.c_str());
        ASSERT_TRUE(doSaveModel()) << kind;
        EXPECT_NE(DXFEntitiesDrawnAt, DXFEntitiesAt) << kind << ": a wrong guess";
        EXPECT_TRUE(readWholeFile(path) == made) << kind << ": moved into place";
        EXPECT_EQ(countEntriesIn(dir.path()), kind) << "no body left beside the files";
    }
}

// Models the count finds nothing to write in: a conifer without its trunk
// and with every bough pruned, a palm without trunk, crown shaft and stems
// and with every leaflet pruned, a broadleaf with every part switched off.
void emptyConifer()
{
    CPP[21].ccv = 0;
    CPP[32].ccv = 100;
}
void emptyPalm()
{
    PPP[227].ccv = 100;
    PPP[76].ccv = 0;
    PPP[111].ccv = 0;
    PPP[14].ccv = 0;
}
void emptyBroadleaf()
{
    for (int n : {21, 36, 73, 74, 75, 87, 94, 100})
        BPP[n].ccv = 0;
}

// A broadleaf with its leaves inserted from 20 blocks: its blocks section
// puts its entities thousands of bytes further in than an empty model's.
void leavesAsBlocks()
{
    BPP[94].ccv = 3;
    DXFLFBlock = DXFLFBlockC = 20;
    updateBlockNames();
}

struct EmptyModelCase {
    const char* name;
    int16_t kind;
    void (*empty)();
    bool savedFirst;   // the guess of the last file made (else of the tree as last drawn)
    bool countsValid;
    void (*first)() = nullptr;   // the model the first file is made of (nullptr: the default)
};

void PrintTo(const EmptyModelCase& c, std::ostream* os)
{
    *os << c.name;
}

class DxfEmptyModels : public DxfExport, public ::testing::WithParamInterface<EmptyModelCase> {};

// An empty model saved where the body of its entities was given a guessed
// place (where the header of the tree as last drawn ends, or where the last
// file had its entities, even thousands of bytes further in than its own
// header ends) saves as it does with nothing drawn and no file made before:
// no prompt, a file whose ENTITIES section is empty, the same file either
// way, and nothing beside it.
TEST_P(DxfEmptyModels, SaveAFileWithoutEntities)
{
    const EmptyModelCase& c = GetParam();
    TreeType = c.kind;
    const std::string first = dir.file("first.dxf"), path = dir.file("empty.dxf"), plain = dir.file("plain.dxf");
    if (c.first != nullptr)
        c.first();
    if (c.savedFirst) {
        TestQueueFileDialog(first.c_str());
        ASSERT_TRUE(doSaveModel());
        ASSERT_GT(DXFEntitiesAt, 0);
    } else {
        activateDrawing(1);
        ASSERT_GT(TreeH, 0.0);
    }
    c.empty();
    CountOK = 0;
    if (c.countsValid) {
        Diagnostics1();
        ASSERT_EQ(CountOK, 1);
    }
    TestQueueFileDialog(path.c_str());
    EXPECT_TRUE(doSaveModel());
    EXPECT_EQ(SaveMsgActive, 0) << "the saving-error prompt for " << DXFError;
    const std::string made = readWholeFile(path);
    const std::string end = "2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    EXPECT_TRUE(made.ends_with(end)) << made.size() << " bytes";
    const auto counts = readBackCounts(path);
    EXPECT_TRUE(counts.empty()) << counts.begin()->first;

    TreeH = 0.0;
    DXFEntitiesAt = DXFEntitiesDrawnAt = 0;
    CountOK = 0;
    TestQueueFileDialog(plain.c_str());
    ASSERT_TRUE(doSaveModel());
    EXPECT_TRUE(made == readWholeFile(plain)) << "the file written with no guess";
    EXPECT_EQ(countEntriesIn(dir.path()), c.savedFirst ? 3 : 2) << "nothing beside the files";
    if (c.first != nullptr && made.ends_with(end)) {
        // the case is what it stands for: the first file's entities lay
        // further in than the empty file's
        EXPECT_GT(readWholeFile(first).find("2\r\nENTITIES\r\n"), made.size() - end.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DxfEmptyModels,
    ::testing::Values(EmptyModelCase{"coniferCountsStale", 2, emptyConifer, false, false},
                      EmptyModelCase{"coniferCountsValid", 2, emptyConifer, false, true},
                      EmptyModelCase{"palmCountsStale", 3, emptyPalm, false, false},
                      EmptyModelCase{"palmCountsValid", 3, emptyPalm, false, true},
                      EmptyModelCase{"broadleafCountsStale", 1, emptyBroadleaf, true, false},
                      EmptyModelCase{"broadleafCountsValid", 1, emptyBroadleaf, true, true},
                      EmptyModelCase{"broadleafFromLeafBlocksCountsStale", 1, emptyBroadleaf, true, false,
                                     leavesAsBlocks},
                      EmptyModelCase{"broadleafFromLeafBlocksCountsValid", 1, emptyBroadleaf, true, true,
                                     leavesAsBlocks}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop during the one walk of a save with stale counts is a stopped count:
// nothing is written and the counts stay stale. A stop during the writing
// pass of a save with valid counts leaves no file and an existing one as it
// was; the canvas says the export was stopped.
TEST_F(DxfExport, AStopLeavesNoFile)
{
    const std::string path = dir.file("tree.dxf");
    gStopAfter = 1;
    TestQueueFileDialog(path.c_str());
    EXPECT_FALSE(doSaveModel());
    EXPECT_EQ(gCounts, 1);
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(countEntriesIn(dir.path()), 0);

    gStopAfter = 0;
    Diagnostics1();
    ASSERT_EQ(CountOK, 1);
    gStopAfter = 1;
    TestQueueFileDialog(path.c_str());
    EXPECT_FALSE(doSaveModel());
    EXPECT_EQ(gWrites, 1);
    EXPECT_EQ(DXFPassStopped, 1);
    EXPECT_EQ(countEntriesIn(dir.path()), 0);
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("kept", f);
        std::fclose(f);
    }
    TestQueueFileDialog(path.c_str());
    EXPECT_FALSE(doSaveModel());
    EXPECT_EQ(readWholeFile(path), "kept");
    EXPECT_EQ(countEntriesIn(dir.path()), 1);
}

// Save in the dialog: the dialog closes, the file is written, the counts are
// those of the file: per layer the reader finds what the arithmetic gives.
struct TreeCase {
    const char* name;
    void (*setUp)();
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

void leafyTree()
{
    BPP[94].ccv = 3;
    BPP[100].ccv = 3;
    BPP[276].ccv = 3;
    BPP[91].ccv = BPP[91].cmn;
}

// Boughs and branches at their minimum length (walked as terminal branches,
// with the sides of level 3) beside a top bough locked to the trunk (the
// trunk's sides): every level has sides of its own, and end caps are on.
void shortElementsTree()
{
    BPP[23].ccv = BPP[23].cmx;   // minimum bough length
    BPP[48].ccv = BPP[48].cmx;   // minimum branch length
    BPP[20].ccv = 9, BPP[35].ccv = 5, BPP[70].ccv = 6, BPP[71].ccv = 7, BPP[72].ccv = 4, BPP[86].ccv = 3;
    BPP[276].ccv = 3;
    BPP[227].ccv = 1;
}

// The same with every bough cut a little above its base: the cut faces go to
// the saw-cut layer with the sides of the tube they close.
void cutBoughsTree()
{
    shortElementsTree();
    SAWn = 50;
    for (int16_t i = 1; i <= SAWn; ++i)
        SAWbrsB[i] = SAWbrsR{1, i, 0, 0, 0, 0, 0, 0, 0.15, 0};
}

// The default tree with its crown envelope exported: the writing pass samples
// the envelope only then.
void envelopeTree()
{
    BPP[277].ccv = 1;
}

// Half the foliage left out: the writing pass thins the leaf stems by their
// own draws, not by a share of the count.
void foliageReducedTree()
{
    leafyTree();
    BPP[278].ccv = 50;
}

// Ridges round the trunk foot: the mold sets how many faces a ring has.
void moldedTree()
{
    BPP[216].ccv = 50;
}

class DxfExportTrees : public DxfExport, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(DxfExportTrees, WrittenFileMatchesTheCountAndTheEstimate)
{
    if (GetParam().setUp != nullptr)
        GetParam().setUp();
    const std::string path = dir.file("tree.dxf");
    doSaveAsDXF();
    TestQueueFileDialog(path.c_str());
    click(centre(DLGsave));
    EXPECT_EQ(DXFDLGactive, 0);
    ASSERT_TRUE(fileExists(path));
    ASSERT_EQ(CountOK, 1);
    Diagnostics2();

    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    int64_t lines = 0, faces = 0;
    for (const auto& [k, v] : counts) {
        if (k.find(" LINE") != std::string::npos)
            lines += v;
        if (k.find(" 3DFACE") != std::string::npos)
            faces += v;
    }
    int64_t L, P4, P3;
    getFileSizeBytes(0, 0, 0, 0, &L, &P4, &P3);
    EXPECT_EQ(lines, L);
    EXPECT_EQ(faces, P3 + P4);
    EXPECT_EQ(FilePN, L + P3 + P4);
    // cut ends are counted with their element and written on the saw-cut layer
    const std::map<std::string, int64_t> perLayer = {
        {"ENTITIES TR 3DFACE", BTRPoly3 + BTRPoly4},
        {"ENTITIES BG 3DFACE", BBGPoly4 + BBGcPoly3},
        {"ENTITIES CP 3DFACE", BBGPoly3 + BBR1Poly3 + BBR2Poly3 + BBR3Poly3 + BTWPoly3},
        {"ENTITIES B1 3DFACE", BBR1Poly4 + BBR1cPoly3},
        {"ENTITIES B2 3DFACE", BBR2Poly4 + BBR2cPoly3},
        {"ENTITIES B3 3DFACE", BBR3Poly4 + BBR3cPoly3},
        {"ENTITIES TW 3DFACE", BTWPoly4 + BTWcPoly3},
        {"ENTITIES S1 3DFACE", BST1Poly4 + BST1cPoly3},
        {"ENTITIES S2 3DFACE", BST2Poly4 + BST2cPoly3},
        {"ENTITIES L1 3DFACE", BLF1Poly4},
        {"ENTITIES L2 3DFACE", BLF2Poly4},
        {"ENTITIES EV 3DFACE", ENVPoly3 + ENVPoly4},
    };
    for (const auto& [k, v] : perLayer)
        EXPECT_EQ(counts.count(k) ? counts[k] : 0, v) << k;
    if (GetParam().setUp == envelopeTree) {
        EXPECT_GT(counts["ENTITIES EV 3DFACE"], 0);
    }

    const auto actual = static_cast<int64_t>(std::filesystem::file_size(path));
    // The estimate takes every number at the width of the widest extent, so
    // it runs a little over the written size (1 to 3 %): the size shown
    // matches the written one on the default tree.
    if (GetParam().setUp == nullptr) {
        char shown[24], real[24];
        fileSizeText(FileMB, shown);
        fileSizeText(double(actual) / 1048576.0, real);
        EXPECT_STREQ(shown, real) << DXFFileSize << " estimated, " << actual << " written";
    }
    EXPECT_GE(DXFFileSize, actual);
    EXPECT_LE(double(DXFFileSize), 1.03 * double(actual)) << DXFFileSize << " estimated, " << actual << " written";
}

INSTANTIATE_TEST_SUITE_P(Trees, DxfExportTrees,
                         ::testing::Values(TreeCase{"default", nullptr}, TreeCase{"leafy", leafyTree},
                                           TreeCase{"shortElements", shortElementsTree},
                                           TreeCase{"cutBoughs", cutBoughsTree},
                                           TreeCase{"envelope", envelopeTree},
                                           TreeCase{"foliageReduced", foliageReducedTree},
                                           TreeCase{"molded", moldedTree}),
                         [](const auto& info) { return std::string(info.param.name); });

// The palm from the menu: Save in the palm's dialog counts and writes the
// file; read back, each layer holds what the estimate's arithmetic makes of
// the count, and the estimated size covers the written file closely.
TEST_F(DxfExport, PalmFileMatchesTheCountAndTheEstimate)
{
    TreeType = 3;
    PPP[277].ccv = 1;   // with the crown envelope
    const std::string path = dir.file("palm.dxf");
    doSaveAsDXF();
    ASSERT_EQ(DXFDLGactive, 1);
    TestQueueFileDialog(path.c_str());
    click(centre(DLGsave));
    EXPECT_EQ(DXFDLGactive, 0);
    ASSERT_TRUE(fileExists(path));
    ASSERT_EQ(CountOK, 1);
    EXPECT_GT(ALL1Branches, 10);
    Diagnostics2();

    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    const std::map<std::string, int64_t> perLayer = {
        {"ENTITIES TR1 3DFACE", PTR1Poly4}, {"ENTITIES T1C 3DFACE", PTR1Poly3},
        {"ENTITIES CRS 3DFACE", PCSPoly4},  {"ENTITIES CSC 3DFACE", PCSPoly3},
        {"ENTITIES ST1 3DFACE", PST1Poly4}, {"ENTITIES S1C 3DFACE", PST1Poly3},
        {"ENTITIES ST2 3DFACE", PST2Poly4}, {"ENTITIES S2C 3DFACE", PST2Poly3},
        {"ENTITIES PST 3DFACE", PST3Poly4}, {"ENTITIES PSC 3DFACE", PST3Poly3},
        {"ENTITIES LF1 3DFACE", PLF1Poly4}, {"ENTITIES LF2 3DFACE", PLF2Poly4},
        {"ENTITIES EV 3DFACE", ENVPoly3 + ENVPoly4},
    };
    int64_t faces = 0, listed = 0;
    for (const auto& [k, v] : perLayer) {
        EXPECT_EQ(counts.count(k) ? counts[k] : 0, v) << k;
        listed += v;
    }
    for (const auto& [k, v] : counts)
        faces += v;
    EXPECT_EQ(faces, listed);
    EXPECT_GT(PST1Poly4 + PST2Poly4, 0);
    EXPECT_EQ(ENVPoly3 + ENVPoly4, 120);
    // Every number is estimated at the width of the widest extent: a few per
    // cent over on a palm whose points mostly lie near its axis.
    const auto actual = static_cast<int64_t>(std::filesystem::file_size(path));
    EXPECT_GE(DXFFileSize, actual);
    EXPECT_LE(double(DXFFileSize), 1.05 * double(actual)) << DXFFileSize << " estimated, " << actual << " written";
}

// The palm's leaflet row has the "as PLine" (2) and "as Line" (1) boxes: the
// dot stands in the box whose click chose the mode, when the dialog opens and
// after each click, and the file holds the leaflets as that box says.
TEST_F(DxfExport, PalmLeafletDotStandsWhereTheClickWasAndTheFileFollowsIt)
{
    TreeType = 3;
    const DxfRowLayout& leaflets = row(kRowPLeaflets);
    const RECT asPLine = dxfChoiceBox(leaflets, 2), asLine = dxfChoiceBox(leaflets, 1);
    // a box is marked when its centre differs from its empty inside
    auto marked = [](const RECT& box) {
        Surface s;
        EXPECT_TRUE(TestReadWindow(DLGwnd, &s));
        const POINT c = centre(box);
        return s.row(c.y - 1)[c.x] != s.row(box.top + 2)[box.left + 2];
    };
    auto leafletEntities = [](const std::string& path, const char* type) {
        int64_t n = 0;
        for (const auto& [k, v] : readBackCounts(path))
            if ((k.find(" LF1 ") != std::string::npos || k.find(" LF2 ") != std::string::npos) &&
                k.find(type) != std::string::npos)
                n += v;
        return n;
    };
    const struct {
        const RECT* click;   // nullptr: as the dialog opens
        int16_t mode;
        bool plineDot, lineDot;
        const char* written;   // the leaflets' entity in the file (nullptr: not saved)
        const char* absent;
    } steps[] = {
        {nullptr, 2, true, false, nullptr, nullptr},
        {&asLine, 1, false, true, " LINE", " 3DFACE"},
        {&asPLine, 2, true, false, " 3DFACE", " LINE"},
    };
    ASSERT_EQ(PPP[196].ccv, 2);   // the default: one flat polygon per segment
    for (const auto& st : steps) {
        doSaveAsDXF();
        ASSERT_EQ(DXFDLGactive, 1);
        if (st.click != nullptr)
            click(centre(*st.click));
        EXPECT_EQ(PPP[196].ccv, st.mode);
        EXPECT_EQ(marked(asPLine), st.plineDot) << st.mode;
        EXPECT_EQ(marked(asLine), st.lineDot) << st.mode;
        if (st.written == nullptr) {
            closeDXFDialog();
            continue;
        }
        const std::string path = dir.file(("palm" + std::to_string(st.mode) + ".dxf").c_str());
        TestQueueFileDialog(path.c_str());
        click(centre(DLGsave));
        ASSERT_TRUE(fileExists(path));
        EXPECT_GT(leafletEntities(path, st.written), 0) << st.mode;
        EXPECT_EQ(leafletEntities(path, st.absent), 0) << st.mode;
        // reopened, the dialog shows the mode the file was written with
        doSaveAsDXF();
        EXPECT_EQ(marked(asPLine), st.plineDot) << st.mode;
        EXPECT_EQ(marked(asLine), st.lineDot) << st.mode;
        closeDXFDialog();
    }
}


// ---- what the header and the figures say against the written file

// The written file as group pairs: the header's extents, every coordinate of
// a model-space entity (LINE ends, 3DFACE corners, INSERT points), the
// entity count per "<layer> <type>" and the faces inside block definitions.
struct WrittenFile {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    std::vector<std::array<double, 3>> vertices;
    std::map<std::string, int64_t> entities;
    int64_t total = 0;
    int64_t blockFaces = 0;
    // Every model-space entity with its layer, type and points in order.
    struct Entity {
        std::string layer, type;
        std::vector<std::array<double, 3>> points;
    };
    std::vector<Entity> list;
};

WrittenFile readWritten(const std::string& path)
{
    WrittenFile w;
    std::istringstream in(readWholeFile(path));
    std::string code, value, section, extent, type, layer;
    std::map<int, std::array<double, 3>> corners;
    auto closeEntity = [&] {
        if (!type.empty()) {
            ++w.entities[layer + " " + type];
            ++w.total;
            w.list.push_back({layer, type, {}});
            for (const auto& [i, c] : corners) {
                w.vertices.push_back(c);
                w.list.back().points.push_back(c);
            }
        }
        type.clear();
        layer.clear();
        corners.clear();
    };
    auto strip = [](std::string& t) {
        while (!t.empty() && (t.back() == '\r' || t.back() == '\n'))
            t.pop_back();
    };
    while (std::getline(in, code) && std::getline(in, value)) {
        strip(code);
        strip(value);
        const int g = std::atoi(code.c_str());
        if (g == 0) {
            if (section == "ENTITIES")
                closeEntity();
            if (value == "ENDSEC")
                section.clear();
            else if (section == "ENTITIES")
                type = value;
            else if (section == "BLOCKS" && value == "3DFACE")
                ++w.blockFaces;
            continue;
        }
        if (g == 2 && section.empty()) {
            section = value;
            continue;
        }
        if (section == "HEADER") {
            if (g == 9)
                extent = value;
            else if (g == 10 || g == 20 || g == 30)
                (extent == "$EXTMIN" ? w.lo : w.hi)[g / 10 - 1] = std::atof(value.c_str());
            continue;
        }
        if (section != "ENTITIES" || type.empty())
            continue;
        if (g == 8)
            layer = value;
        else if (g >= 10 && g <= 33 && g % 10 <= 3)
            corners[g % 10][g / 10 - 1] = std::atof(value.c_str());
    }
    return w;
}

struct BoxCase {
    const char* name;
    int16_t kind;
    void (*setUp)();
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// Only the trunk is left: its axis has no width, its faces have.
void conifer32() { CPP[32].ccv = 100; }
// A trunk 3 m across.
void thickTrunk()
{
    for (int i = 11; i <= 16; ++i)
        BPP[i].ccv = BPP[i].cmx;
}
// Trunk ridges half a metre high.
void moldedTrunk() { BPP[216].ccv = 50; }
// The widest crownshaft, with the leaf-base trunk under it.
void wideCrownshaft()
{
    for (int i = 83; i <= 88; ++i)
        PPP[i].ccv = PPP[i].cmx;
}
void leafBaseTrunk() { PPP[56].ccv = 2; }

class DxfHeaderBox : public DxfExport, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DxfHeaderBox, HoldsEveryWrittenVertex)
{
    TreeType = GetParam().kind;
    if (GetParam().setUp != nullptr)
        GetParam().setUp();
    const std::string path = dir.file("box.dxf");
    doSaveAsDXF();
    TestQueueFileDialog(path.c_str());
    click(centre(DLGsave));
    ASSERT_TRUE(fileExists(path));
    const WrittenFile w = readWritten(path);
    ASSERT_GT(w.vertices.size(), 0u);
    int outside = 0;
    for (const auto& v : w.vertices)
        for (int a = 0; a < 3; ++a)
            if (v[a] < w.lo[a] || v[a] > w.hi[a]) {
                if (++outside <= 3)
                    ADD_FAILURE() << "axis " << a << ": " << v[a] << " outside " << w.lo[a] << " .. " << w.hi[a];
            }
    EXPECT_EQ(outside, 0);
    for (int a = 0; a < 3; ++a)
        EXPECT_LT(w.lo[a], w.hi[a]) << "axis " << a;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DxfHeaderBox,
    ::testing::Values(BoxCase{"broadleaf", 1, nullptr}, BoxCase{"thickTrunk", 1, thickTrunk},
                      BoxCase{"moldedTrunk", 1, moldedTrunk}, BoxCase{"conifer", 2, nullptr},
                      BoxCase{"coniferBoughsPruned", 2, conifer32}, BoxCase{"palm", 3, nullptr},
                      BoxCase{"wideCrownshaft", 3, wideCrownshaft}, BoxCase{"leafBasePalm", 3, leafBaseTrunk}),
    [](const auto& info) { return std::string(info.param.name); });


// Each row of the palm's figures against the layers the file writes it on,
// with the plain trunk and with the leaf-base trunk (whose stubs cap their
// frond bases).
class DxfPalmRows : public DxfExport, public ::testing::WithParamInterface<int> {};

TEST_P(DxfPalmRows, EachRowIsWhatTheFileHolds)
{
    TreeType = 3;
    PPP[56].ccv = int16_t(GetParam());
    const std::string path = dir.file("palm.dxf");
    ASSERT_NO_FATAL_FAILURE(saveInTheDialog(path));
    const WrittenFile w = readWritten(path);
    auto on = [&](std::initializer_list<const char*> layers) {
        int64_t n = 0;
        for (const char* l : layers)
            for (const char* t : {" LINE", " 3DFACE"}) {
                auto it = w.entities.find(std::string(l) + t);
                n += it != w.entities.end() ? it->second : 0;
            }
        return n;
    };
    EXPECT_EQ(PTRLines + PTRPoly3 + PTRPoly4, on({"TR1", "T1C", "TR2", "TR3"}));
    EXPECT_EQ(PCSLines + PCSPoly3 + PCSPoly4, on({"CRS", "CSC"}));
    EXPECT_EQ(PSTLines + PSTPoly3 + PSTPoly4, on({"ST1", "S1C", "ST2", "S2C", "PST", "PSC"}));
    EXPECT_EQ(PLFLines + PLFPoly3 + PLFPoly4, on({"LF1", "LF2"}));
    EXPECT_EQ(FilePN, w.total);
}

INSTANTIATE_TEST_SUITE_P(Textures, DxfPalmRows, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string("texture") + char('0' + info.param); });

// The dialog's figures against the written file, layer by layer, in settings
// where an element is written otherwise than the rest of its kind: needle
// areas over capped tips, a crown envelope with nothing to sample, pruned
// fronds on stems that are no tubes, a trunk dome drawn as lines or flat
// faces. Every layer the file writes on is listed; none holds more or less.
struct FigureCase {
    const char* name;
    int16_t kind;
    void (*setUp)();
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

std::map<std::string, int64_t> figuresPerLayer()
{
    std::map<std::string, int64_t> f;
    if (TreeType == 3) {
        f = {{"TR", PTRLines + PTRPoly3 + PTRPoly4},   {"CS", PCSLines + PCSPoly3 + PCSPoly4},
             {"ST", PSTLines + PSTPoly3 + PSTPoly4},   {"LF", PLFLines + PLFPoly3 + PLFPoly4},
             {"EV", ENVPoly3 + ENVPoly4}};
    } else {
        f = {{"TR", BTRLines + BTRPoly3 + BTRPoly4},
             {"BG", BBGLines + BBGPoly4 + BBGcPoly3},
             {"B1", BBR1Lines + BBR1Poly4 + BBR1cPoly3},
             {"B2", BBR2Lines + BBR2Poly4 + BBR2cPoly3},
             {"B3", BBR3Lines + BBR3Poly4 + BBR3cPoly3},
             {"TW", BTWLines + BTWPoly4 + BTWcPoly3},
             {"CP", BBGPoly3 + BBR1Poly3 + BBR2Poly3 + BBR3Poly3 + BTWPoly3},
             {"S1", BST1Lines + BST1Poly4 + BST1cPoly3},
             {"S2", BST2Lines + BST2Poly4 + BST2cPoly3},
             {"L1", BLF1Poly4},
             {"L2", BLF2Poly4},
             {"ND", CNDLines + CNDPoly4},
             {"EV", ENVPoly3 + ENVPoly4}};
        // With leaf blocks the leaves row is the faces inside the block
        // definitions; the leaves themselves are inserts, in no row.
        if (DXFLFBlock > 0) {
            f.erase("L1");
            f.erase("L2");
            f["blocks"] = dxfRowCount(kRowLeaves);
        }
    }
    std::erase_if(f, [](const auto& kv) { return kv.second == 0; });
    return f;
}

// The palm's rows gather several layers each.
std::string figureLayer(const std::string& layer)
{
    static const std::map<std::string, std::string> kPalm = {
        {"TR1", "TR"}, {"T1C", "TR"}, {"TR2", "TR"}, {"TR3", "TR"}, {"CRS", "CS"}, {"CSC", "CS"},
        {"ST1", "ST"}, {"S1C", "ST"}, {"ST2", "ST"}, {"S2C", "ST"}, {"PST", "ST"}, {"PSC", "ST"},
        {"LF1", "LF"}, {"LF2", "LF"}};
    auto it = kPalm.find(layer);
    return TreeType == 3 && it != kPalm.end() ? it->second : layer;
}

void coniferNeedleAreasCapped()
{
    CPP[121].ccv = 2;
    CPP[120].ccv = 1;
    CPP[276].ccv = 1;
}
void coniferTrunkEnvelope()
{
    CPP[32].ccv = 100;
    CPP[277].ccv = 1;
}
void coniferEmptyEnvelope()
{
    coniferTrunkEnvelope();
    CPP[21].ccv = 0;
}
void palmEmptyEnvelope()
{
    PPP[141].ccv = 100;
    PPP[143].ccv = 0;
    PPP[277].ccv = 3;
}
template <int16_t stems, int pruned>
void palmPrunedFronds()
{
    PPP[111].ccv = stems;
    PPP[pruned].ccv = 100;
}
template <int16_t mode>
void broadOpenTopTrunk()
{
    BPP[21].ccv = mode;
    BPP[227].ccv = 0;
}
template <int16_t mode>
void coniferOpenTopTrunk()
{
    CPP[21].ccv = mode;
    CPP[227].ccv = 0;
}
// The dialog's triangulation toggle: the tube faces as triangle pairs, the
// dome's closing cone (a fan of triangles) as it is.
void broadTriangulatedOpenTop()
{
    broadOpenTopTrunk<3>();
    TRtriangulate = 1;
}
void coniferTriangulatedOpenTop()
{
    coniferOpenTopTrunk<3>();
    TRtriangulate = 1;
}
// Leaf blocks of plates at a resolution, offset along the leaf or not; with
// the leaves on or off (parameter 94).
template <int16_t leaves, int16_t res, int offsetPercent>
void broadPlateBlocks()
{
    BPP[94].ccv = leaves;
    DXFLFBlock = DXFLFBlockC = 1;
    DXFLFBPlates = DXFLFBPlatesC = 1;
    DXFLFBPres = DXFLFBPresC = res;
    DXFLFBPoff = DXFLFBPoffC = offsetPercent / 100.0;
    updateBlockNames();
}
void broadShapeBlocksNoLeaves()
{
    BPP[94].ccv = 0;
    DXFLFBlock = DXFLFBlockC = 1;
    updateBlockNames();
}

class DxfFigures : public DxfExport, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(DxfFigures, EveryLayerHoldsWhatTheDialogAnnounces)
{
    TreeType = GetParam().kind;
    GetParam().setUp();
    const std::string path = dir.file("figures.dxf");
    ASSERT_NO_FATAL_FAILURE(saveInTheDialog(path));
    const WrittenFile w = readWritten(path);
    std::map<std::string, int64_t> written;
    int64_t inserts = 0;
    for (const auto& [k, v] : w.entities) {
        if (k.ends_with(" INSERT"))
            inserts += v;
        else
            written[figureLayer(k.substr(0, k.find(' ')))] += v;
    }
    if (w.blockFaces != 0)
        written["blocks"] = w.blockFaces;
    EXPECT_EQ(figuresPerLayer(), written);
    EXPECT_EQ(FilePN, w.total - inserts);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DxfFigures,
    ::testing::Values(FigureCase{"coniferNeedleAreasCapped", 2, coniferNeedleAreasCapped},
                      FigureCase{"coniferTrunkEnvelope", 2, coniferTrunkEnvelope},
                      FigureCase{"coniferEmptyEnvelope", 2, coniferEmptyEnvelope},
                      FigureCase{"palmEmptyEnvelope", 3, palmEmptyEnvelope},
                      FigureCase{"palmPrunedNoStems", 3, palmPrunedFronds<0, 141>},
                      FigureCase{"palmPrunedLineStems", 3, palmPrunedFronds<1, 141>},
                      FigureCase{"palmPrunedFlatStems", 3, palmPrunedFronds<2, 141>},
                      FigureCase{"palmPrunedFlatStems142", 3, palmPrunedFronds<2, 142>},
                      FigureCase{"palmPrunedTubeStems", 3, palmPrunedFronds<3, 141>},
                      FigureCase{"broadleafLineTrunkOpenTop", 1, broadOpenTopTrunk<1>},
                      FigureCase{"broadleafFlatTrunkOpenTop", 1, broadOpenTopTrunk<2>},
                      FigureCase{"broadleafTubeTrunkOpenTop", 1, broadOpenTopTrunk<3>},
                      FigureCase{"coniferLineTrunkOpenTop", 2, coniferOpenTopTrunk<1>},
                      FigureCase{"coniferFlatTrunkOpenTop", 2, coniferOpenTopTrunk<2>},
                      FigureCase{"broadleafTriangulatedTrunkOpenTop", 1, broadTriangulatedOpenTop},
                      FigureCase{"coniferTriangulatedTrunkOpenTop", 2, coniferTriangulatedOpenTop},
                      FigureCase{"broadleafOffsetPlateBlock", 1, broadPlateBlocks<3, 1, 10>},
                      FigureCase{"broadleafShapeBlockNoLeaves", 1, broadShapeBlocksNoLeaves},
                      FigureCase{"broadleafPlateBlockNoLeaves", 1, broadPlateBlocks<0, 5, 0>}),
    [](const auto& info) { return std::string(info.param.name); });

// With the leaves off no leaf is inserted from a block: the file is, byte for
// byte, the one written without leaf blocks.
TEST_F(DxfExport, LeavesOffWriteTheFileWithoutLeafBlocks)
{
    BPP[94].ccv = 0;
    const std::string plain = dir.file("plain.dxf"), blocks = dir.file("blocks.dxf");
    ASSERT_NO_FATAL_FAILURE(saveInTheDialog(plain));
    broadPlateBlocks<0, 5, 0>();
    ASSERT_NO_FATAL_FAILURE(saveInTheDialog(blocks));
    EXPECT_EQ(readWholeFile(blocks).find("BLOCKS"), std::string::npos) << "a BLOCKS section no leaf uses";
    EXPECT_TRUE(readWholeFile(blocks) == readWholeFile(plain)) << "the files differ beyond their blocks";
}

// The group codes and values of a DXF text, in file order (CR LF lines).
std::vector<std::pair<std::string, std::string>> dxfGroups(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> groups;
    std::string code;
    bool isCode = true;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        std::string line = text.substr(at, end - at);
        if (isCode)
            code = line.erase(0, line.find_first_not_of(' '));
        else
            groups.emplace_back(code, line);
        isCode = !isCode;
    }
    return groups;
}

// A leaf inserted from a block is drawn once: an INSERT's group 70 is its
// column count, 1, where a BLOCK's 70 (its flags) is 0; in the file the one
// walk writes (counts stale) and in the writing pass's (counts valid).
TEST_F(DxfExport, EveryLeafInsertHasOneColumn)
{
    leavesAsBlocks();
    for (const bool countsValid : {false, true}) {
        const char* what = countsValid ? "counts valid" : "counts stale";
        const std::string path = dir.file("blocks.dxf");
        CountOK = 0;
        if (countsValid) {
            Diagnostics1();
            ASSERT_EQ(CountOK, 1);
        }
        TestQueueFileDialog(path.c_str());
        ASSERT_TRUE(doSaveModel()) << what;
        std::map<std::string, std::map<std::string, int>> seventy;   // entity -> value of 70 -> how often
        std::map<std::string, int> entities;
        std::string entity;
        for (const auto& [code, value] : dxfGroups(readWholeFile(path))) {
            if (code == "0")
                ++entities[entity = value];
            else if (code == "70" && (entity == "INSERT" || entity == "BLOCK"))
                ++seventy[entity][value];
        }
        EXPECT_GE(entities["BLOCK"], 20) << what;
        EXPECT_GT(entities["INSERT"], 1000) << what;
        EXPECT_EQ(seventy["INSERT"], (std::map<std::string, int>{{"1", entities["INSERT"]}})) << what;
        EXPECT_EQ(seventy["BLOCK"], (std::map<std::string, int>{{"0", entities["BLOCK"]}})) << what;
    }
}

// With needle areas a tip's needle tuft stands in for its element's cap, and
// every other tip keeps its cap. The tufts are read from the same conifer
// written with needle lines and no areas: there every tip has its cap, and a
// tuft is a group of needle lines starting at the cap's apex.
TEST_F(DxfExport, ConiferNeedleAreasCapEveryTipWithoutATuft)
{
    using Point = std::array<double, 3>;
    auto capApexes = [](const WrittenFile& w) {
        std::set<Point> apexes;
        for (const auto& e : w.list)
            if (e.type == "3DFACE" && e.points.size() == 4 && e.points[2] == e.points[3] &&
                std::set<std::string>{"BG", "B1", "B2", "B3", "TW"}.count(e.layer))
                apexes.insert(e.points[2]);
        return apexes;
    };
    TreeType = 2;
    CPP[276].ccv = 1;
    CPP[121].ccv = 1;
    CPP[120].ccv = 0;
    const std::string linesPath = dir.file("lines.dxf"), areasPath = dir.file("areas.dxf");
    ASSERT_NO_FATAL_FAILURE(saveInTheDialog(linesPath));
    CPP[121].ccv = 2;
    CPP[120].ccv = 1;
    ASSERT_NO_FATAL_FAILURE(saveInTheDialog(areasPath));

    const WrittenFile lines = readWritten(linesPath);
    const std::set<Point> tips = capApexes(lines);
    std::set<Point> needleStarts, bare;
    for (const auto& e : lines.list)
        if (e.layer == "ND" && e.type == "LINE")
            needleStarts.insert(e.points.begin(), e.points.end());
    for (const Point& t : tips)
        if (!needleStarts.count(t))
            bare.insert(t);
    ASSERT_FALSE(bare.empty()) << "the tree has no tip without a tuft";
    ASSERT_LT(bare.size(), tips.size()) << "the tree has no tufted tip";

    const std::set<Point> capped = capApexes(readWritten(areasPath));
    std::vector<Point> open, underTufts;
    std::set_difference(bare.begin(), bare.end(), capped.begin(), capped.end(), std::back_inserter(open));
    std::set_difference(capped.begin(), capped.end(), bare.begin(), bare.end(), std::back_inserter(underTufts));
    EXPECT_EQ(open.size(), 0u) << "of " << bare.size() << " tips without a tuft, left open without a cap";
    EXPECT_EQ(underTufts.size(), 0u) << "caps written at tufted tips (of " << tips.size() - bare.size() << ")";
}

// The height box reports the tree, not its drawing: a trunk whose top bough
// stands free ends in a dome, which the lines mode does not draw but which
// still tops the tree (a wide trunk with short boughs, where the dome is the
// highest point). Every display mode shows the same height.
TEST_F(DxfExport, TheHeightIsTheSameInEveryMode)
{
    struct Case {
        const char* name;
        int16_t kind;
        void (*setUp)();
    };
    const Case cases[] = {
        {"wide broadleaf", 1,
         [] {
             BPP[16].ccv = 300;
             BPP[22].ccv = 1;
             BPP[227].ccv = 0;
         }},
        {"wide conifer", 2,
         [] {
             CPP[16].ccv = 300;
             CPP[22].ccv = 1;
             CPP[227].ccv = 0;
         }},
    };
    for (const Case& c : cases) {
        TreeType = c.kind;
        c.setUp();
        int16_t height[5] = {};
        for (const int16_t mode : {1, 2, 3, 4}) {
            ActiveLevel3 = ModelMode = mode;
            activateDrawing(1);
            height[mode] = treeHeightHundredths();
        }
        EXPECT_GT(height[1], 0) << c.name;
        for (const int16_t mode : {2, 3, 4})
            EXPECT_EQ(height[mode], height[1]) << c.name << ", mode " << mode;
    }
}

// ---- model part

// A drag either way gives the same window; the moving corner is held on the
// canvas; a zero-size drag gives an empty window.
TEST_F(DxfExport, ModelPartWindowIsTheSameForEitherDrag)
{
    ScaleFactor = 50.0;
    ActiveAnchorOffset = LPoint32{185, 5};
    getCanvasWDXF(100, 300, 250, 120);
    const RRect a = CanvasW;
    getCanvasWDXF(250, 120, 100, 300);
    EXPECT_EQ(CanvasW.left, a.left);
    EXPECT_EQ(CanvasW.right, a.right);
    EXPECT_EQ(CanvasW.top, a.top);
    EXPECT_EQ(CanvasW.bottom, a.bottom);
    EXPECT_LT(a.left, a.right);
    EXPECT_LT(a.top, a.bottom);
    EXPECT_DOUBLE_EQ(a.right - a.left, 150.0 / 50.0);
    getCanvasWDXF(200, 200, 200, 200);
    EXPECT_EQ(CanvasW.left, CanvasW.right);
    EXPECT_EQ(CanvasW.top, CanvasW.bottom);

    const POINT held = clampToCanvas(POINT{1000, -50});
    EXPECT_EQ(held.x, PaintZoneIn2.right - 1);
    EXPECT_EQ(held.y, PaintZoneIn2.top);
}

// The rubber band: a drag on the canvas opens the dialog for the part, with
// stale counts and no Envelope row; a press outside the canvas does nothing.
TEST_F(DxfExport, RubberBandOpensTheDialogForThePart)
{
    aSaveModelPart();
    ASSERT_EQ(SaveModelPart, 1);
    CountOK = 1;
    DoSaveModelPart(ORVAwnd, POINT{5, 5});
    EXPECT_EQ(DXFDLGactive, 0);
    TestMouse(ORVAwnd, WM_MOUSEMOVE, 500, 60);
    TestMouse(ORVAwnd, WM_LBUTTONUP, 500, 60);
    MSG m;
    while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) &&
           m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP)
        PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
    DoSaveModelPart(ORVAwnd, POINT{100, 300});
    EXPECT_EQ(DXFDLGactive, 1);
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(DLGwndR.bottom, 316);
    const RRect part = CanvasW;
    getCanvasWDXF(100, 300, PaintZoneIn2.right - 1, 60);
    EXPECT_EQ(part.left, CanvasW.left);
    EXPECT_EQ(part.right, CanvasW.right);
    EXPECT_EQ(part.top, CanvasW.top);
}

// ---- every file the program writes: names and error numbers

// The three writers as their commands run them once the file dialog has
// given the path, each answering the number its saving-error prompt shows (0
// when the file was written): the parameter file, the canvas bitmap and the
// DXF save driver (for a trunk alone). The dialog is left out: it refuses a
// name longer than the folder takes before any writer sees it.
struct Writer {
    const char* ext;
    uint32_t (*save)(const std::string& path);
};

uint32_t saveOrv(const std::string& path) { return saveParameterFile(path.c_str()); }
uint32_t saveBmp(const std::string& path) { return saveCanvasBmp(path.c_str()); }
uint32_t saveDxf(const std::string& path)
{
    for (int n : {36, 73, 74, 75, 87, 100, 94, 276, 277})
        BPP[n].ccv = 0;
    DXFError = 0;
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    writeDXFModel();
    return DXFError;
}

const Writer kWriters[] = {{".orv", saveOrv}, {".bmp", saveBmp}, {".dxf", saveDxf}};

// Any name the folder accepts saves, up to 255 bytes, with nothing else
// left in the folder.
TEST_F(DxfExport, EveryWriterSavesNamesUpToTheFoldersLimit)
{
    for (const Writer& w : kWriters)
        for (size_t length : {248, 249, 255})
            for (const bool unnamed : {true, false}) {
                TestRefuseUnnamedFiles(!unnamed);
                const std::string path = dir.path() + "/" + std::string(length - 4, 'n') + w.ext;
                const char* way = unnamed ? "" : ", no unnamed files";
                EXPECT_EQ(w.save(path), 0u) << w.ext << " " << length << way;
                EXPECT_GT(readWholeFile(path).size(), 100u) << w.ext << " " << length << way;
                EXPECT_EQ(countEntriesIn(dir.path()), 1) << w.ext << " " << length << way;
                std::remove(path.c_str());
            }
    TestRefuseUnnamedFiles(false);
}

// A process killed at any system call of a writer's save leaves the old
// file or the new one, and nothing beside it (the DXF's counts stale: the
// count writes the entities as it walks); where the file system has no
// files without a name, at most the file under its hidden name.
TEST_F(DxfExport, AKilledSaveOfEveryWriterLeavesTheOldFileOrTheNewOne)
{
    for (const Writer& w : kWriters) {
        const std::string path = dir.path() + "/tree" + w.ext;
        const int killed = killpoints::killAtEveryFileCall(dir.path(), path, "kept", [&] {
            CountOK = 0;
            w.save(path);
        }, w.ext);
        EXPECT_GE(killed, 4) << w.ext << ": a write, the sync, the folder's syncs and the naming at least";
        std::remove(path.c_str());
    }
}

// The texts a command draws.
std::vector<std::string> textsDrawnBy(void (*command)())
{
    TestRecordTexts(true);
    command();
    std::vector<std::string> shown;
    for (const TestTextDrawn& t : TestTextsDrawn())
        shown.push_back(t.text);
    TestRecordTexts(false);
    return shown;
}

// A close that fails once the file is complete (as a network file system's
// may) fails the save before the file replaces the target: every command's
// prompt shows the number, and the target is the old file with nothing
// beside it; the DXF with its counts stale (the file the count wrote) and
// valid (the writing pass's), where the file system has files without a
// name and where it has none.
TEST_F(DxfExport, AFailedCloseShowsThePromptAndLeavesTheOldFile)
{
    const struct {
        const char* what;
        const char* ext;
        bool countsValid;
        void (*command)();
    } commands[] = {{".orv", ".orv", false, doSaveORVAparameters},
                    {".bmp", ".bmp", false, doSaveImageAsBMP},
                    {"DXF, counts stale", ".dxf", false, [] { doSaveModel(); }},
                    {"DXF, counts valid", ".dxf", true, [] { doSaveModel(); }}};
    const std::vector<std::string> prompt = savingErrorLines(1117);
    for (const auto& c : commands)
        for (const bool unnamed : {true, false}) {
            const std::string what = std::string(c.what) + (unnamed ? "" : ", no unnamed files");
            TestRefuseUnnamedFiles(!unnamed);
            for (int n : {36, 73, 74, 75, 87, 100, 94, 276, 277})
                BPP[n].ccv = 0;   // a trunk alone
            CountOK = 0;
            if (c.countsValid) {
                ASSERT_EQ(saveDxf(dir.file("counted.dxf")), 0u) << what;
                ASSERT_EQ(CountOK, 1) << what;
                std::remove(dir.file("counted.dxf").c_str());
            }
            const std::string path = dir.file((std::string("tree") + c.ext).c_str());
            killpoints::put(path, "kept");
            TestQueueFileDialog(path.c_str());
            TestFailNextClose(EIO);
            const std::vector<std::string> shown = textsDrawnBy(c.command);
            TestFailNextClose(0);
            EXPECT_EQ(SaveMsgActive, 1) << what << ": the prompt";
            for (const std::string& line : prompt)
                EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << what << ": " << line;
            EXPECT_TRUE(readWholeFile(path) == "kept") << what << ": the prompt says the save failed, the target is the old file";
            EXPECT_EQ(countEntriesIn(dir.path()), 1) << what << ": nothing beside the target";
            if (SaveMsgActive)
                closePrompt();
            std::remove(path.c_str());
        }
    TestRefuseUnnamedFiles(false);
}

// A path longer than the file dialog's buffer is a name too long: every
// writer's command shows the prompt for it (206) and writes nothing. Its
// folder is there (spelled long with "/."), as the dialog keeps a name in
// a folder that is not there.
TEST_F(DxfExport, APathLongerThanTheDialogsBufferShowsTheNameTooLongPrompt)
{
    const struct {
        const char* ext;
        void (*command)();
    } commands[] = {{".orv", doSaveORVAparameters}, {".bmp", doSaveImageAsBMP}, {".dxf", [] { doSaveModel(); }}};
    const std::vector<std::string> prompt = savingErrorLines(206);
    for (const auto& c : commands) {
        std::string path = dir.path();
        while (path.size() < 4100 - 9 - 200)
            path += "/.";
        path += "/" + std::string(4100 - 9 - path.size(), 'd') + c.ext;
        ASSERT_EQ(path.size(), 4100u - 8 + std::strlen(c.ext)) << c.ext;
        TestQueueFileDialog(path.c_str());
        const std::vector<std::string> shown = textsDrawnBy(c.command);
        EXPECT_EQ(SaveMsgActive, 1) << c.ext;
        for (const std::string& line : prompt)
            EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << c.ext << ": " << line;
        if (SaveMsgActive)
            closePrompt();
        EXPECT_EQ(countEntriesIn(dir.path()), 0) << c.ext;
    }
}

// One error number for each failure, whichever file is written; a file
// that exists is left as it was.
TEST_F(DxfExport, EveryWriterShowsTheSameErrorNumbers)
{
    const std::string plain = dir.file("plain"), kept = dir.file("kept");
    std::filesystem::create_directory(kept);
    {
        std::FILE* f = std::fopen(plain.c_str(), "wb");
        std::fputs("a file, not a folder", f);
        std::fclose(f);
    }
    struct Case {
        const char* name;
        std::string path;   // without the extension
        uint32_t shown;
    };
    const Case cases[] = {
        {"name too long", dir.path() + "/" + std::string(253, 'n'), 206},
        {"not a folder", plain + "/tree", 3},
        {"missing folder", dir.path() + "/missing/tree", 2},
        {"access denied", kept + "/protected", 5},
        {"disk full", kept + "/full", 112},
    };
    int protectedFiles = 0;
    for (const Writer& w : kWriters) {
        ++protectedFiles;
        const std::string protectedFile = kept + "/protected" + w.ext;
        {
            std::FILE* f = std::fopen(protectedFile.c_str(), "wb");
            std::fputs("the user's earlier file", f);
            std::fclose(f);
        }
        ASSERT_EQ(::chmod(protectedFile.c_str(), 0444), 0);
        for (const Case& c : cases)
            for (const bool unnamed : {true, false}) {
                TestRefuseUnnamedFiles(!unnamed);
                if (c.shown == 112)
                    TestFailWritesAfter(0, ENOSPC);
                EXPECT_EQ(w.save(c.path + w.ext), c.shown) << w.ext << ": " << c.name << (unnamed ? "" : ", no unnamed files");
                TestFailWritesAfter(-1, 0);
                if (SaveMsgActive)
                    closePrompt();
            }
        TestRefuseUnnamedFiles(false);
        EXPECT_EQ(readWholeFile(protectedFile), "the user's earlier file") << w.ext;
        EXPECT_EQ(countEntriesIn(kept), protectedFiles) << w.ext << ": nothing else is left";
        EXPECT_EQ(countEntriesIn(dir.path()), 2) << w.ext;
    }
}

// A model part exported after the envelope switch moved the display mode
// (on from wire frame, or off from the envelope mode): closing the dialog
// redraws the canvas in the new mode, and the file still holds the band's
// elements alone, the same as without a switch; the trunk below the band is
// not written.
TEST_F(DxfExport, ModelPartKeepsItsBandThroughADisplayModeSwitch)
{
    activateDrawing(1);
    const Surface* s = GetDCSurface(hORVAmemDC);
    const uint32_t bg = s->row(PaintZoneIn2.top)[PaintZoneIn2.left];
    int top = -1, bottom = -1;
    for (int y = PaintZoneIn2.top; y < PaintZoneIn2.bottom; ++y)
        for (int x = PaintZoneIn2.left; x < PaintZoneIn2.right; ++x)
            if (s->row(y)[x] != bg) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    ASSERT_GT(bottom - top, 100);
    // The upper half of the crown, the whole width of the canvas.
    const POINT from{PaintZoneIn2.left, top}, to{PaintZoneIn2.right - 1, top + (bottom - top) / 3};
    aSaveModelPart();
    ASSERT_EQ(SaveModelPart, 1);

    struct Case {
        const char* name;
        int16_t envelope, mode, modeAfter;
    };
    const Case cases[] = {{"band alone", 0, 2, 2}, {"envelope on", 1, 2, 4}, {"envelope off", 0, 4, 2}};
    std::string alone;
    for (const Case& c : cases) {
        BPP[277].ccv = c.envelope;
        ActiveLevel3 = ModelMode = c.mode;
        TestMouse(ORVAwnd, WM_MOUSEMOVE, to.x, to.y);
        TestMouse(ORVAwnd, WM_LBUTTONUP, to.x, to.y);
        MSG m;
        while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) &&
               m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP)
            PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
        DoSaveModelPart(ORVAwnd, from);
        ASSERT_EQ(DXFDLGactive, 1) << c.name;
        const std::string path = dir.file((std::string(c.name) + ".dxf").c_str());
        TestQueueFileDialog(path.c_str());
        click(centre(DLGsave));
        EXPECT_EQ(ActiveLevel3, c.modeAfter) << c.name;
        ASSERT_TRUE(fileExists(path)) << c.name;
        const auto counts = readBackCounts(path);
        EXPECT_EQ(counts.count("ERROR"), 0u) << c.name;
        EXPECT_EQ(counts.count("ENTITIES TR 3DFACE"), 0u) << c.name << ": the trunk lies below the band";
        EXPECT_GT(counts.size(), 0u) << c.name;
        if (alone.empty())
            alone = readWholeFile(path);
        else
            EXPECT_TRUE(readWholeFile(path) == alone) << c.name << ": the same entities as the band alone";
    }
}

}  // namespace
