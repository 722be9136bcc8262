// The counting and writing passes of each kind around a small hand-built
// walk, the leaf blocks and the plate grids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/DxfWriter.h"
#include "machinery/DxfPasses.h"
#include "machinery/LeafLibrary.h"
#include "machinery/dxf_test_support.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"

namespace {

// What the passes did to the DXF envelope: reset by the counting pass,
// axis points set by the writing pass (both skipped in model-part mode).
struct Calls {
    // Each field counts exports in which the envelope changed as expected. runExport plants
    // sentinels before each pass and adds one when the pass has replaced them, so a value of 0
    // means the envelope was left alone.
    int initEnv = 0, updateEnv = 0;
};
Calls gCalls;

// Plants values that neither pass would leave behind: after a reset rmax[0] reads 0.0 instead of
// 777, and after the axis points are set Pmax[0].h reads 1.0 instead of -7. Must run before each
// prepare call, or a result of the earlier pass could be mistaken for one of the current pass.
void markEnvelope()
{
    ENVdxf[0].rmax[0] = 777.0;
    ENVdxf[0].Pmax[0].h = -7.0;
}

// Grows the global extents by one point. It only ever widens them, so the prepare call of a
// counting pass has to restart them first.
void widen(point4 p)
{
    minXYZ.x = std::min(minXYZ.x, p.x), maxXYZ.x = std::max(maxXYZ.x, p.x);
    minXYZ.y = std::min(minXYZ.y, p.y), maxXYZ.y = std::max(maxXYZ.y, p.y);
    minXYZ.z = std::min(minXYZ.z, p.z), maxXYZ.z = std::max(maxXYZ.z, p.z);
}

// A tiny tree: a trunk line, two bough faces, a twig triangle and three
// leaves (faces, or INSERTs of blocks 1, 2, 1 with leaf blocks). The counting
// pass gathers extents and counts; the writing pass writes. `upTo` stops the
// writing walk early, as a click would.
const point4 kBase{0, 0, 0, 1}, kTop{0.5, -0.25, 3, 1};
const point4 kQuad[4] = {{0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0.5, 1.5, 1}, {0, 0.5, 1.5, 1}};
const point4 kTri[3] = {{-1, 0, 2, 1}, {-1.5, 0.25, 2.5, 1}, {-1, 0.5, 2, 1}};
const point4 kLeaf[3] = {{1, 1, 2, 1}, {-0.75, 1, 2.5, 1}, {0.25, -1.25, 2.75, 1}};
const int kLeafBlock[3] = {1, 2, 1};
// Set by runExport before the counting pass and left alone until both passes are done, so that
// counting and writing take the same branch.
bool gWalkInserts = false;  // broadleaf leaves as INSERTs of leaf blocks

void tinyWalk(int upTo = 1000)
{
    if (CountSegments == 1) {
        // kQuad[1] and kQuad[3] can be left out because kQuad[0] and kQuad[2] already span their
        // coordinates. The resulting box is x -1.5 to 1, y -1.25 to 1, z 0 to 3, from which the
        // header test derives its numbers.
        for (point4 p : {kBase, kTop, kQuad[0], kQuad[2], kTri[0], kTri[1], kTri[2], kLeaf[0], kLeaf[1], kLeaf[2]})
            widen(p);
        BTRsgC += 1;
        BBGsgC += 2;
        BTWsgC += 1;
        BLFC[1] += 3;
        // The cap is the same as in the writing branch, so numRef agrees with the INSERTs that
        // follow. With DXFLFBlock = 1, for example, leaves 1, 2, 1 all count for block 1.
        if (gWalkInserts)
            for (int k : kLeafBlock)
                ++DXFBlockInfo1[std::min<int>(k, DXFLFBlock)].numRef;
        return;
    }
    // n rises at every test, also at those that fail, so once the limit is reached nothing later
    // is written. With upTo = 2 the trunk takes 0, the first face takes 1, and the second face
    // already fails at 2.
    int n = 0;
    if (n++ < upTo)
        SaveDXFLine(transP(&kBase), transP(&kTop), 20, 1, &DXFError);
    for (int i = 0; i < 2 && n++ < upTo; ++i)
        SaveDXFPoly4(kQuad[0], kQuad[1], kQuad[2], kQuad[3], 20, 2, &DXFError);
    if (n++ < upTo)
        SaveDXFPoly3(kTri[0], kTri[1], kTri[2], 20, 6, &DXFError);
    for (int i = 0; i < 3 && n++ < upTo; ++i) {
        if (gWalkInserts) {
            int k = std::min<int>(kLeafBlock[i], DXFLFBlock);  // a walk uses only defined blocks
            // The last flag is true for the blocks up to DXFLFBScale, the same ones that
            // updateBlockNames marks with vs. With a limit of 2 that means blocks 1 and 2 but not
            // 3.
            InsertDXFBlock(&DXFLayers[10], &DXFBlockInfo1[k], kLeaf[i], {0, 0, 1, 30.0 * i},
                           {1.25, 1.25, 1.25, 1}, k <= DXFLFBScale, &DXFError);
        } else {
            SaveDXFPoly4(kLeaf[i], kTop, kQuad[0], kTri[0], 200, 10, &DXFError);
        }
    }
}

// Indexed by tree kind: 1 broadleaf, 2 conifer, 3 palm. Entry 0 is null, so runExport must not be
// called with kind 0.
void (*const kPrepare[4])() = {nullptr, PrepareDXFB, PrepareDXFC, PrepareDXFP};

// Runs a whole export as two passes over the same walk, each in the order prepare, walk, close.
// CountSegments has to be set before the prepare call, since it selects the pass. upTo affects
// only the writing pass; the counting pass covers the full tree either way.
void runExport(int kind, int upTo = 1000)
{
    // Only broadleaf trees insert leaf blocks. Conifers and palms write their leaves as faces even
    // when DXFLFBlock is set.
    gWalkInserts = kind == 1 && DXFLFBlock > 0;
    CountSegments = 1;
    markEnvelope();
    kPrepare[kind]();
    tinyWalk();
    closeDXFStatus();
    gCalls.initEnv += ENVdxf[0].rmax[0] == 0.0;
    CountSegments = 0;
    markEnvelope();
    kPrepare[kind]();
    tinyWalk(upTo);
    // The flag must be up before closeDXFStatus, which then treats the file as incomplete, and
    // down again afterwards so that the next export is not taken for a stopped one.
    if (upTo < 1000)
        JumpToEventLoop = 1;   // the walk ended early because a click stopped it
    closeDXFStatus();
    JumpToEventLoop = 0;
    gCalls.updateEnv += ENVdxf[0].Pmax[0].h == 1.0;
}

// Positions of the sections in a file's text (npos when absent).
struct Sections {
    size_t header, tables, blocks, entities, eof;
};

// An absent section yields npos, the largest size_t. An EXPECT_LT therefore fails when its
// left-hand section is missing, while the last section of a chain needs a check of its own.
Sections sectionsOf(const std::string& t)
{
    return {t.find("2\r\nHEADER\r\n"), t.find("2\r\nTABLES\r\n"), t.find("2\r\nBLOCKS\r\n"),
            t.find("2\r\nENTITIES\r\n"), t.find("0\r\nEOF\r\n")};
}

std::string layerDecl(const char* name, const char* color)
{
    return std::string("0\r\nLAYER\r\n2\r\n") + name + "\r\n70\r\n64\r\n62\r\n" + color + "\r\n6\r\nCONTINUOUS\r\n";
}

// Gives each test freshly reset globals, a scratch directory and a target path in it. The tests
// then set their options, call updateBlockNames if they use blocks, and start runExport.
class DXFPasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        initDXF();
        setTestPalette();
        gCalls = Calls{};
        // With no sink installed the plate faces go to the DXF file. The PlateGrid fixture
        // installs one in the same global, hence the reset here and in TearDown.
        DXFPlateSink = nullptr;
        path = dir.file("tree.dxf");
        setDXFTarget(path);
        BLFpc[0] = 200;  // dark red: colour 12
        BLFpc[1] = 10;   // dark green: colour 94
        BPP[94].ccv = 3;  // the tiny tree's leaves are on
    }
    void TearDown() override { DXFPlateSink = nullptr; }
    ScratchDir dir;
    std::string path;
};

}  // namespace

TEST_F(DXFPasses, BroadleafWithoutBlocksWritesHeaderTablesAndEntities)
{
    runExport(1);
    ASSERT_EQ(DXFError, 0u);
    const std::string t = readWholeFile(path);
    Sections s = sectionsOf(t);
    EXPECT_LT(s.header, s.tables);
    EXPECT_LT(s.tables, s.entities);
    EXPECT_LT(s.entities, s.eof);
    EXPECT_EQ(s.blocks, std::string::npos);
    // The 12 is the number of layers the table announces, directly followed by the first
    // declaration. The next two checks pin neighbours in the middle and the end of the table.
    EXPECT_NE(t.find("2\r\nLAYER\r\n70\r\n12\r\n" + layerDecl("TR", "10")), std::string::npos);
    EXPECT_NE(t.find(layerDecl("CP", "10") + layerDecl("S1", "94")), std::string::npos);
    EXPECT_NE(t.find(layerDecl("EV", "94") + "0\r\nENDTAB\r\n0\r\nENDSEC\r\n"), std::string::npos);
    // The tail is 19 bytes long: 11 for ENDSEC with its group code and line ends, 8 for EOF.
    EXPECT_TRUE(t.size() >= 19 && t.compare(t.size() - 19, 19, "0\r\nENDSEC\r\n0\r\nEOF\r\n") == 0);

    // Extents of the counting pass, doubled about their centre.
    EXPECT_EQ(readBack(path)["HEADER"], "-2.750000 -2.375000 -1.500000 2.250000 2.125000 4.500000");
    EXPECT_EQ(readBackCounts(path),
              (std::map<std::string, int>{{"ENTITIES TR LINE", 1}, {"ENTITIES BG 3DFACE", 2},
                                          {"ENTITIES TW 3DFACE", 1}, {"ENTITIES L1 3DFACE", 3}}));

    // Counting pass: flag cleared; writing pass: closed with the bar full.
    EXPECT_EQ(CountSegments, 0);
    EXPECT_EQ(DXFPassClosed, 1);
    EXPECT_EQ(gCalls.initEnv, 1);
    EXPECT_EQ(gCalls.updateEnv, 1);
    EXPECT_EQ(DXFSBar.right, DXFSBar.left + DXFSBoxL);
    // The segment counts must outlive the writing pass: its prepare call may not clear them, and
    // its walk does not add to them.
    EXPECT_EQ(BTRsgC, 1);
    EXPECT_EQ(BLFC[1], 3);
}

TEST_F(DXFPasses, ConiferAndPalmDeclareTheirLayersAndNoBlocks)
{
    struct Case {
        int kind;
        std::string table;
        int savePalm;
    };
    const Case cases[] = {
        {2, "70\r\n9\r\n" + layerDecl("TR", "10") + layerDecl("BG", "10") + layerDecl("B1", "10") +
                layerDecl("B2", "10") + layerDecl("B3", "10") + layerDecl("TW", "10") +
                layerDecl("CP", "10") + layerDecl("ND", "94") + layerDecl("EV", "94") + "0\r\nENDTAB\r\n",
         0},
        {3, "70\r\n15\r\n" + layerDecl("TR1", "10") + layerDecl("T1C", "10") + layerDecl("TR2", "10") +
                layerDecl("TR3", "10") + layerDecl("CRS", "10") + layerDecl("CSC", "10") +
                layerDecl("ST1", "94") + layerDecl("S1C", "94") + layerDecl("ST2", "94") +
                layerDecl("S2C", "94") + layerDecl("PST", "94") + layerDecl("PSC", "94") +
                layerDecl("LF1", "94") + layerDecl("LF2", "94") + layerDecl("EV", "94") + "0\r\nENDTAB\r\n",
         1},
    };
    for (const Case& c : cases) {
        // The fixture has already run SetUp once. Running it again per case clears the globals and
        // gCalls, so updateEnv is 1 for each kind and not a running total.
        SetUp();
        DXFLFBlock = 2;  // leaf blocks belong to broadleaf trees only
        updateBlockNames();
        runExport(c.kind);
        ASSERT_EQ(DXFError, 0u);
        const std::string t = readWholeFile(path);
        EXPECT_NE(t.find(c.table), std::string::npos) << c.kind;
        EXPECT_EQ(sectionsOf(t).blocks, std::string::npos) << c.kind;
        EXPECT_EQ(gCalls.updateEnv, 1) << c.kind;
        EXPECT_EQ(savePalm, c.savePalm);
        // The faces appear on L1 for each kind because tinyWalk passes the same layer index 10
        // whichever prepare function ran.
        EXPECT_EQ(readBackCounts(path)["ENTITIES L1 3DFACE"], 3) << c.kind;
    }
}

TEST_F(DXFPasses, LeafBlocksLieBetweenTablesAndEntities)
{
    BLFty = 3;  // oak: 9 faces per variant
    BLFsz = 1;
    BRS = 1234;
    // The leaf shape and the block options have to be in place before runExport, which calls
    // neither updateFoliageLibrary2 nor updateBlockNames itself.
    updateFoliageLibrary2();
    DXFLFBlock = 3;
    DXFLFBScale = 2;
    updateBlockNames();
    DXFBlockInfo1[1].numRef = 99;  // stale counts of an earlier export
    runExport(1);
    ASSERT_EQ(DXFError, 0u);
    // The walk uses blocks 1, 2, 1, hence 2, 1 and 0 references. Block 3 is still defined in the
    // file, as the counts below show, although nothing inserts it.
    EXPECT_EQ(DXFBlockInfo1[1].numRef, 2);
    EXPECT_EQ(DXFBlockInfo1[2].numRef, 1);
    EXPECT_EQ(DXFBlockInfo1[3].numRef, 0);

    const std::string t = readWholeFile(path);
    Sections s = sectionsOf(t);
    EXPECT_LT(s.tables, s.blocks);
    EXPECT_LT(s.blocks, s.entities);
    EXPECT_EQ(readBackCounts(path),
              (std::map<std::string, int>{{"BLOCK:Lf01vs L1 3DFACE", 9}, {"BLOCK:Lf02vs L1 3DFACE", 9},
                                          {"BLOCK:Lf03es L1 3DFACE", 9}, {"ENTITIES TR LINE", 1},
                                          {"ENTITIES BG 3DFACE", 2}, {"ENTITIES TW 3DFACE", 1},
                                          {"ENTITIES L1 INSERT", 3}}));
    // Block faces are in the leaf colour of set 2 on layer L1.
    EXPECT_NE(t.find("2\r\nLf01vs\r\n70\r\n0\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n"
                     "0\r\n3DFACE\r\n8\r\nL1\r\n62\r\n94\r\n"),
              std::string::npos);
}

TEST_F(DXFPasses, DoubleSidedPlatesWriteAFrontAndABackBlock)
{
    BLFLength = 2.0;
    DXFLFBlock = 2;
    DXFLFBPlates = 1;
    DXFLFBdsPlates = 1;
    DXFLFBPres = 2;
    DXFLFBPdist = 0.5;
    DXFLFBPlcnvx = DXFLFBPtcnvx = DXFLFBPcnvxo = 0;  // flat: the sides lie apart along x
    updateBlockNames();
    runExport(1);
    ASSERT_EQ(DXFError, 0u);
    const std::string t = readWholeFile(path);
    const std::string blockHead = "\r\n70\r\n0\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n0\r\n3DFACE\r\n8\r\nL1\r\n62\r\n";
    // The distance of 0.5 is split evenly, the front lying at x = -0.25 and the back at +0.25.
    // With a length of 2 the first corner is at y = -1. The front uses leaf colour 94, the back
    // 12.
    EXPECT_NE(t.find("2\r\nLf01es" + blockHead + "94\r\n10\r\n-0.250000\r\n20\r\n-1.000000\r\n30\r\n0.000000\r\n"),
              std::string::npos);
    EXPECT_NE(t.find("2\r\nLb01es" + blockHead + "12\r\n10\r\n0.250000\r\n20\r\n-1.000000\r\n30\r\n0.000000\r\n"),
              std::string::npos);
    auto counts = readBackCounts(path);
    // Resolution 2 gives 2 x 2 = 4 steps each way, so 4 x 4 = 16 faces per side.
    for (const char* b : {"Lf01es", "Lb01es", "Lf02es", "Lb02es"})
        EXPECT_EQ(counts[std::string("BLOCK:") + b + " L1 3DFACE"], 16) << b;
    // Each block ends with its own ENDBLK.
    size_t ends = 0;
    for (size_t p = t.find("ENDBLK"); p != std::string::npos; p = t.find("ENDBLK", p + 1))
        ++ends;
    // Two blocks with two sides each make four definitions.
    EXPECT_EQ(ends, 4u);
}

TEST_F(DXFPasses, ResolutionZeroWritesOneFlatFacePerBlock)
{
    BLFLength = 0.5;
    DXFLFBlock = 1;
    DXFLFBPlates = 1;
    DXFLFBPres = 0;  // convexities stay at their defaults 2, 4, 2
    updateBlockNames();
    runExport(1);
    ASSERT_EQ(DXFError, 0u);
    const std::string t = readWholeFile(path);
    // A length of 0.5 spans y from -0.25 to 0.25 and z from 0 to 0.5. All x are 0, so the
    // convexities have no effect here, and ENDBLK right after the fourth corner shows that no
    // further face follows.
    EXPECT_NE(t.find("62\r\n94\r\n"
                     "10\r\n0.000000\r\n20\r\n-0.250000\r\n30\r\n0.000000\r\n"
                     "11\r\n0.000000\r\n21\r\n-0.250000\r\n31\r\n0.500000\r\n"
                     "12\r\n0.000000\r\n22\r\n0.250000\r\n32\r\n0.500000\r\n"
                     "13\r\n0.000000\r\n23\r\n0.250000\r\n33\r\n0.000000\r\n0\r\nENDBLK\r\n"),
              std::string::npos);
    EXPECT_EQ(readBackCounts(path)["BLOCK:Lf01es L1 3DFACE"], 1);
}

TEST_F(DXFPasses, ModelPartModeNeitherPreparesNorUpdatesTheEnvelope)
{
    SaveModelPart = 1;
    runExport(1);
    // Zero means that both sentinels of markEnvelope survived their pass.
    EXPECT_EQ(gCalls.initEnv, 0);
    EXPECT_EQ(gCalls.updateEnv, 0);
    EXPECT_EQ(DXFError, 0u);
}

TEST_F(DXFPasses, EveryCountingPassRestartsItsExtentsAtTheBase)
{
    CountSegments = 1;
    PrepareDXFB();
    // A point far outside the tiny tree. If the next prepare call kept the old extents, -40 would
    // show up in minXYZ.x below.
    widen({-40, 50, 60, 1});
    closeDXFStatus();
    CountSegments = 1;
    PrepareDXFB();
    tinyWalk();
    closeDXFStatus();
    const point4 lo = minXYZ, hi = maxXYZ;
    CountSegments = 1;
    PrepareDXFB();
    tinyWalk();
    closeDXFStatus();
    EXPECT_EQ(minXYZ.x, lo.x);
    EXPECT_EQ(maxXYZ.z, hi.z);
    EXPECT_EQ(minXYZ.x, -1.5);
    EXPECT_EQ(maxXYZ.y, 1.0);
}

TEST_F(DXFPasses, FileThatCannotBeCreatedShowsThePromptAndWritesNothing)
{
    // The directory "missing" does not exist, so the file cannot be opened. tinyWalk does not look
    // at DXFError and goes on calling the save functions, which must then leave the disk
    // untouched.
    setDXFTarget(dir.file("missing/tree.dxf"));
    DXFLFBlock = 1;
    updateBlockNames();
    runExport(1);
    EXPECT_EQ(DXFError, DXFerrFileNotFound);
    EXPECT_EQ(DXFPassClosed, 1);   // the driver shows the saving-error prompt
    EXPECT_EQ(gCalls.updateEnv, 0);
    EXPECT_EQ(DXFSBar.right, DXFSBar.left);
    EXPECT_EQ(countEntriesIn(dir.path()), 0);
}

TEST_F(DXFPasses, StoppedWalkLeavesNoFileAndTheOldOneAsItWas)
{
    runExport(1, 2);  // stopped after the trunk and one bough face
    ASSERT_EQ(DXFError, 0u);
    EXPECT_EQ(DXFPassStopped, 1);
    EXPECT_EQ(DXFSBar.right, DXFSBar.left);   // the bar is not filled
    // Zero entries also rules out a leftover temporary file, not just the target itself.
    EXPECT_EQ(countEntriesIn(dir.path()), 0);
    {
        std::ofstream old(path, std::ios::binary);
        old << "old";
    }
    runExport(1, 2);
    EXPECT_EQ(readWholeFile(path), "old");
    EXPECT_EQ(countEntriesIn(dir.path()), 1);
    runExport(1);
    EXPECT_EQ(DXFPassStopped, 0);
    // rfind with position 0 can match only at the start, which makes this a "begins with" test.
    EXPECT_EQ(readWholeFile(path).rfind("0\r\nSECTION\r\n", 0), 0u);
}

TEST_F(DXFPasses, ANewExportReplacesAnExistingFileOnlyWhenComplete)
{
    {
        std::ofstream old(path, std::ios::binary);
        old << "old";
    }
    runExport(2);
    ASSERT_EQ(DXFError, 0u);
    EXPECT_EQ(readWholeFile(path).rfind("0\r\nSECTION\r\n2\r\nHEADER\r\n", 0), 0u);
    EXPECT_EQ(countEntriesIn(dir.path()), 1);
}

TEST(LeafBlockNames, NumberAndScaleMarkInTheName)
{
    resetProgramState();
    initDXF();
    DXFLFBlock = 13;
    DXFLFBScale = 12;
    updateBlockNames();
    // Takes exactly Ls characters, so the check covers the stored length as well as the text. The
    // length includes the line end, as in the 6 + DXFltermLen below.
    auto name = [](const DXFBlockInfoR& b) { return std::string(b.s, size_t(b.Ls)); };
    EXPECT_EQ(name(DXFBlockInfo1[12]), "Lf12vs\r\n");
    EXPECT_EQ(name(DXFBlockInfo1[13]), "Lf13es\r\n");
    EXPECT_EQ(name(DXFBlockInfo2[3]), "Lb03vs\r\n");
    EXPECT_EQ(name(DXFBlockInfo1[14]), "Lf");  // past the block count: start-up name
    DXFLFBScale = 2;
    updateBlockNames();
    EXPECT_EQ(name(DXFBlockInfo1[3]), "Lf03es\r\n");
    EXPECT_EQ(DXFBlockInfo1[3].Ls, 6 + DXFltermLen);
    DXFLFBlock = 99;  // more blocks than variants: only the 40 table entries are named
    updateBlockNames();
    // Entry 40 is the last one in the table; a loop running to 99 would write past it.
    EXPECT_EQ(name(DXFBlockInfo1[40]), "Lf40es\r\n");
}

// ---- plate grids

namespace {

class PlateGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        initDXF();
        // Diverts the plate faces from the file to a counter, so these tests need no target. The
        // lambda captures nothing, which is why faces has to be static.
        DXFPlateSink = [](point4, point4, point4, point4, int, int) { ++faces; };
        faces = 0;
    }
    void TearDown() override { DXFPlateSink = nullptr; }
    static int faces;
};
int PlateGrid::faces = 0;

}  // namespace

TEST_F(PlateGrid, WithoutConvexityThePlateIsTheFlatSquare)
{
    DXFLFBPlcnvx = DXFLFBPtcnvx = DXFLFBPcnvxo = 0;
    DXFLFBPres = 3;
    // Resolution 3 gives 6 steps of 0.6 / 6 = 0.1 each way, so 7 x 7 points and 36 faces. Row i
    // runs along z from the base, column j across y with the middle at j = 3.
    int last = multiPlate2W(5, 0.6, 0, 10, 0, 0, 0, 1.0);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(faces, 36);
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
            EXPECT_NEAR(Plate[i][j].x, 0.0, 1e-15);
            EXPECT_NEAR(Plate[i][j].y, (j - 3) * 0.1, 1e-12) << i << "," << j;
            EXPECT_NEAR(Plate[i][j].z, i * 0.1, 1e-12) << i << "," << j;
        }
}

TEST_F(PlateGrid, TotalBendDoesNotDependOnTheResolution)
{
    DXFLFBPcnvxo = 0;  // no random variation: the spine turns by exactly 2 x 10 degrees
    for (int16_t pres : {1, 2, 5}) {
        DXFLFBPres = pres;
        int last = multiPlate2W(1, 1.0, 0, 10, 0, 0, 0, 1.0);
        const int P = pres;
        // Direction of the last spine segment, column P being the middle of 0 to 2P. It must stand
        // at the full 20 degrees however many segments share the bend; with pres = 1 it is 0.5
        // long, giving about 0.171 in x and 0.470 in z.
        point4 d{Plate[last][P].x - Plate[last - 1][P].x, 0, Plate[last][P].z - Plate[last - 1][P].z, 0};
        double L = 1.0 / (2 * pres);
        EXPECT_NEAR(d.x, L * std::sin(20 * euler), 1e-12) << pres;
        EXPECT_NEAR(d.z, L * std::cos(20 * euler), 1e-12) << pres;
        // Across the plate both halves bend towards +x, symmetric in y.
        EXPECT_GT(Plate[0][0].x, 0.0);
        EXPECT_NEAR(Plate[0][0].x, Plate[0][2 * P].x, 1e-12);
        EXPECT_NEAR(Plate[0][0].y, -Plate[0][2 * P].y, 1e-12);
    }
}

TEST_F(PlateGrid, SameBlockGivesTheSamePlateAndLeavesTheSeedAlone)
{
    DXFLFBPcnvxn = 3.0;  // noise per step too
    randSeedG = 424242;
    multiPlate2W(7, 0.3, 0, 10, 0, 0, 0, 1.0);
    std::vector<point4> first(&Plate[0][0], &Plate[0][0] + 15 * 15);
    // The plate's noise depends on the block number but must not advance the shared random seed,
    // or writing plates would alter whatever draws from it next.
    EXPECT_EQ(randSeedG, 424242);
    multiPlate2W(8, 0.3, 0, 10, 0, 0, 0, 1.0);
    EXPECT_NE(std::memcmp(first.data(), &Plate[0][0], sizeof(point4) * 15 * 15), 0);
    multiPlate2W(7, 0.3, 0, 10, 0, 0, 0, 1.0);
    // A bytewise comparison, as the repeat has to be exact and not merely within a tolerance.
    EXPECT_EQ(std::memcmp(first.data(), &Plate[0][0], sizeof(point4) * 15 * 15), 0);
}

TEST_F(PlateGrid, OffsetPlateHasAStalkAHingeAndTheBentPart)
{
    DXFLFBPlcnvx = DXFLFBPtcnvx = DXFLFBPcnvxo = 0;
    DXFLFBPres = 5;
    DXFLFBPoff = 0.5;
    int last = multiPlate2W(1, 1.0, 0, 10, 0, 0, 0, 0.001);
    EXPECT_EQ(last, 11);
    EXPECT_EQ(faces, 110);
    // The stalk takes half the length in 0.1 steps up to z = 0, then comes a hinge of 0.001, the
    // last argument. The steps go on from there, and the final one is cut to 0.099 so that the
    // plate ends at 0.5. Eleven rows of 10 faces make 110.
    const double z[12] = {-0.5, -0.4, -0.3, -0.2, -0.1, 0.0, 0.001, 0.101, 0.201, 0.301, 0.401, 0.5};
    for (int i = 0; i <= 11; ++i)
        EXPECT_NEAR(Plate[i][5].z, z[i], 1e-12) << i;
}

TEST_F(PlateGrid, ZeroLengthPlateEndsItsLoops)
{
    DXFLFBPoff = 0.5;
    int last = multiPlate2W(1, 0.0, 0, 10, 0, 0, 0, 0.001);
    // With length 0 each step is 0 as well, so a loop waiting for the end of the plate would make
    // no progress. Row 14 is the last of the 15 rows that the comparisons above read from Plate.
    EXPECT_LE(last, 14);
}
