// The DXF estimate as plain arithmetic: entity counts per detail mode and
// resolution, the trunk mold and triangulation, caps and cut ends, leaves by
// type and as blocks, the envelope, the conifer's needle areas and the palm
// rows, percentages, the size text and the counting pass's outcome.
#include <gtest/gtest.h>

#include <cstring>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "files/DxfCounting.h"
#include "files/DxfEstimate.h"
#include "machinery/DxfPasses.h"
#include "machinery/TrunkMold.h"
#include "machinery/TrunkWalkState.h"

namespace {

class DxfEstimate : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAppGlobals1();
        resetAppGlobals2();
        resetDXFFigures();
        getDXFUnitsK();
        TreeType = 1;
        SaveModelPart = 0;
        // every element off; each test switches on what it looks at
        for (IvalueA* t : {BPP, CPP, PPP})
            for (int i = 0; i < 301; ++i)
                t[i].ccv = 0;
    }
};

// mode 1 one line per segment, mode 2 one face, mode 3 tr faces; the
// fraction cuts (truncates) each; other modes set nothing.
TEST_F(DxfEstimate, ModesAndResolutionsGiveLinesAndFaces)
{
    struct Case {
        int16_t mode;
        int64_t sg, tr, Rf, lines, poly4;
    };
    const Case cases[] = {
        {1, 37, 6, 100, 37, 0}, {2, 37, 6, 100, 0, 37}, {3, 37, 6, 100, 0, 222},
        {1, 37, 6, 70, 25, 0},  {2, 37, 6, 70, 0, 25},  {3, 37, 6, 70, 0, 155},
        {0, 37, 6, 100, 0, 0},  {4, 37, 6, 100, 0, 0},  {3, 0, 6, 100, 0, 0},
        // far beyond 32 bits: 3e9 segments of 8 sides
        {3, 3000000000LL, 8, 100, 0, 24000000000LL},
    };
    for (const Case& c : cases) {
        int64_t lines = 0, poly4 = 0;
        calculatePolygons2(c.mode, &lines, &poly4, c.sg, c.tr, c.Rf);
        EXPECT_EQ(lines, c.lines) << "mode " << c.mode << " Rf " << c.Rf;
        EXPECT_EQ(poly4, c.poly4) << "mode " << c.mode << " Rf " << c.Rf;
    }
}

// The trunk mold (anchors 30 degrees apart, steps of 15 to 7.5 degrees
// between them): every ring has the faces the mold's step rule makes, 10
// segments ten rings' worth, twice as many triangles when triangulated; cut
// ends take the same count per cut and are never doubled. (The export test
// holds these against the faces the tube emitter writes.)
TEST_F(DxfEstimate, TrunkMoldAndTriangulation)
{
    BPP[216].ccv = 1;
    BPP[215].ccv = 30;
    BPP[228].ccv = 2;
    BPP[229].ccv = 4;
    MoldActive = 1, TRMoldA = 30, TRMoldW = 0.01, TRMoldType = 1, TRMoldRAmn = 15.0, TRMoldRAmx = 7.5;
    const int64_t ring = trunkRingFaces(8);
    EXPECT_GE(ring, 360 / 15);
    EXPECT_LE(ring, 360 / 7.5);
    EXPECT_NE(ring, 8);
    struct Case {
        int16_t tri;
        int64_t poly3, poly4;
    };
    for (const Case& c : {Case{0, 0, 10 * ring}, Case{1, 20 * ring, 0}}) {
        TRtriangulate = c.tri;
        int64_t L = 0, P3 = 0, P4 = 0;
        calculateTRPolygons2(3, &L, &P3, &P4, 10, 8, 100, 0);
        EXPECT_EQ(P3, c.poly3);
        EXPECT_EQ(P4, c.poly4);
        calculateTRPolygons2(3, &L, &P3, &P4, 2, 8, 100, 1);
        EXPECT_EQ(P3, c.poly3 + 2 * ring);
        EXPECT_EQ(L, 0);
    }
    // mold off: tr faces per segment
    BPP[216].ccv = 0;
    TRtriangulate = 0;
    int64_t L = 0, P3 = 0, P4 = 0;
    calculateTRPolygons2(3, &L, &P3, &P4, 10, 8, 100, 0);
    EXPECT_EQ(P4, 80);
}

// Caps follow the caps switch: 3, and any other value set elsewhere, give tr
// triangles per cap; cut ends follow the element's mode.
TEST_F(DxfEstimate, CapsAndCutEndsOfTubes)
{
    BPP[36].ccv = 3;
    BPP[35].ccv = 5;
    BBGsgC = 40;
    BBGsgcC = 7;
    SBGsgcC = 2;
    for (int16_t caps : {3, 1, 2}) {
        BPP[276].ccv = caps;
        initPCounters();
        calculatePolygonsB();
        EXPECT_EQ(BBGPoly4, 200);
        EXPECT_EQ(BBGcPoly3, 35) << "caps switch " << caps;
        EXPECT_EQ(BBGPoly3, 10);
    }
    BPP[276].ccv = 0;
    initPCounters();
    calculatePolygonsB();
    EXPECT_EQ(BBGcPoly3, 0);
    // flat polygons have neither caps nor cut ends
    BPP[276].ccv = 3;
    BPP[36].ccv = 2;
    initPCounters();
    calculatePolygonsB();
    EXPECT_EQ(BBGPoly4, 40);
    EXPECT_EQ(BBGcPoly3 + BBGPoly3, 0);
}

// Leaves: f faces per leaf by type. The foliage reduction is the count's
// (its walk leaves the stems out), not the arithmetic's.
TEST_F(DxfEstimate, LeavesByTypeAndFoliageReduction)
{
    const int64_t faces[9] = {1, 5, 5, 9, 1, 5, 2, 1, 4};
    BPP[94].ccv = 3;
    BLFC[1] = 100;
    BLFC[2] = 51;
    for (int16_t t = 0; t < 9; ++t) {
        BLFty = t;
        initPCounters();
        calculatePolygonsB();
        EXPECT_EQ(BLF1Poly4, 100 * faces[t]) << "type " << t;
        EXPECT_EQ(BLF2Poly4, 51 * faces[t]) << "type " << t;
    }
    // The count walked with the foliage reduction on: its leaves and stems
    // are taken as counted.
    BLFty = 0;
    BPP[278].ccv = 30;
    BPP[100].ccv = 1;
    BSTsgC[1] = 10;
    initPCounters();
    calculatePolygonsB();
    EXPECT_EQ(BLF1Poly4, 100);
    EXPECT_EQ(BLF2Poly4, 51);
    EXPECT_EQ(BST1Lines, 10);
}

// Leaf blocks: the faces inside the block definitions, only with a complete
// count; plates 4 x res^2 per block, doubled when double-sided.
TEST_F(DxfEstimate, LeafBlocksAndPlates)
{
    BPP[94].ccv = 3;
    BLFty = 1;
    BLFC[1] = 100;
    DXFLFBlock = 4;
    struct Case {
        int countOK;
        int16_t plates, res, ds;
        int64_t faces;
    };
    const Case cases[] = {
        {0, 0, 3, 0, 0}, {1, 0, 3, 0, 20}, {1, 1, 0, 0, 4}, {1, 1, 3, 0, 144}, {1, 1, 3, 1, 288},
    };
    for (const Case& c : cases) {
        CountOK = c.countOK;
        DXFLFBPlates = c.plates;
        DXFLFBPres = c.res;
        DXFLFBdsPlates = c.ds;
        initPCounters();
        calculatePolygonsB();
        EXPECT_EQ(BLF1Poly4, 0);
        EXPECT_EQ(BLF2Poly4, c.faces) << c.countOK << c.plates << c.res << c.ds;
    }
}

// Before any count the whole-model broadleaf dialog with the envelope on
// shows 120 (108 + 12), all of it the envelope, and size "0.0".
TEST_F(DxfEstimate, EnvelopeBeforeAnyCount)
{
    BPP[277].ccv = 3;
    BPP[21].ccv = 3;
    BPP[20].ccv = 6;
    BTRsgC = 50;   // stale counters count as zero
    CountOK = 0;
    Diagnostics2();
    EXPECT_EQ(ENVPoly4, 108);
    EXPECT_EQ(ENVPoly3, 12);
    EXPECT_EQ(FilePN, 120);
    EXPECT_EQ(ENVppN, 100);
    EXPECT_EQ(TRppN, 0);
    EXPECT_EQ(DXFFileSize, 0);
    char s[24];
    fileSizeText(FileMB, s);
    EXPECT_STREQ(s, "0.0");
    // in model-part mode the envelope is left out
    SaveModelPart = 1;
    Diagnostics2();
    EXPECT_EQ(FilePN, 0);
}

// All counts 0: every percentage 0 and size "0.0", for every kind.
TEST_F(DxfEstimate, NothingToExportShowsZeroes)
{
    for (int16_t kind : {1, 2, 3}) {
        TreeType = kind;
        CountOK = 1;
        Diagnostics2();
        EXPECT_EQ(FilePN, 0);
        for (int r = 0; r < kDxfRows; ++r)
            EXPECT_EQ(*dxfRowPercent(r), 0);
        EXPECT_EQ(FileMB, 0.0);
    }
}

// Percentages are rounded half away from zero of each row's share.
TEST_F(DxfEstimate, RowPercentages)
{
    BPP[21].ccv = 1;
    BPP[36].ccv = 1;
    BPP[73].ccv = 1;
    BTRsgC = 1;
    BBGsgC = 1;
    BBRsgC[1] = 6;
    CountOK = 1;
    Diagnostics2();
    EXPECT_EQ(FilePN, 8);
    EXPECT_EQ(TRppN, 13);   // 12.5
    EXPECT_EQ(BGppN, 13);
    EXPECT_EQ(BR1ppN, 75);
    EXPECT_GT(DXFFileSize, 0);
}

// The size text: cut, not rounded, to tenths; anything below 0.1 MB shows 0.1.
TEST_F(DxfEstimate, SizeText)
{
    struct Case {
        double bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0"},        {1, "0.1"},         {40000, "0.1"},          {104857, "0.1"},
        {104858, "0.1"},   {209715, "0.1"},    {209716, "0.2"},         {1572864, "1.5"},
        {1677721, "1.5"},  {1677722, "1.6"},   {12.34 * 1048576, "12.3"}, {3.0e10, "28610.2"},
    };
    for (const Case& c : cases) {
        char s[24];
        fileSizeText(c.bytes / 1048576.0, s);
        EXPECT_STREQ(s, c.text) << c.bytes;
    }
}

// A conifer with needle areas: the wood less its banded segments, the caps
// counted (those the areas leave), no cut ends, two faces per banded segment.
TEST_F(DxfEstimate, ConiferNeedleAreas)
{
    TreeType = 2;
    CPP[21].ccv = 2;
    CPP[36].ccv = 3;
    CPP[35].ccv = 4;
    CPP[276].ccv = 3;
    CPP[121].ccv = 2;
    BTRsgC = 20, CNDtrsgC = 5;
    BBGsgC = 30, CNDbgsgC = 10, BBGsgcC = 3, SBGsgcC = 1;
    CNDbrsgC[2] = 4;
    CNDsgC = 999;
    CPP[120].ccv = 1;
    initPCounters();
    calculatePolygonsC();
    EXPECT_EQ(BTRPoly4, 15);
    EXPECT_EQ(BBGPoly4, 80);
    // the caps counted are those an area leaves uncovered; cut ends are left out
    EXPECT_EQ(BBGcPoly3, 12);
    EXPECT_EQ(BBGPoly3, 0);
    EXPECT_EQ(CNDPoly4, 2 * (5 + 10 + 4));
    // without areas: needles by their own mode, and caps and cut ends back
    CPP[120].ccv = 0;
    initPCounters();
    calculatePolygonsC();
    EXPECT_EQ(BTRPoly4, 20);
    EXPECT_EQ(BBGcPoly3, 12);
    EXPECT_EQ(BBGPoly3, 4);
    EXPECT_EQ(CNDPoly4, 999);
}

// Palm rows: trunk with caps, ring texture, crownshaft, stems with petiole
// bases, leaflets; the row sums.
TEST_F(DxfEstimate, PalmRows)
{
    TreeType = 3;
    PPP[14].ccv = 3, PPP[13].ccv = 8, PPP[56].ccv = 1;
    PPP[76].ccv = 3, PPP[75].ccv = 6;
    PPP[111].ccv = 2, PPP[110].ccv = 5;
    PPP[196].ccv = 2;
    PTR1sgC = 10, PTR1cC = 1, PTR2sgC = 4;
    PCSsgC = 3, PCScC = 1;
    PSTsgC[0] = 7, PSTsgC[1] = 2, PSTpsgC = 3, PSTpcC = 2;
    PLFsgC[0] = 11, PLFsgC[1] = 1;
    CountOK = 1;
    Diagnostics2();
    EXPECT_EQ(PTRPoly4, 80 + 32);
    EXPECT_EQ(PTRPoly3, 8);
    EXPECT_EQ(PCSPoly4, 18);
    EXPECT_EQ(PCSPoly3, 6);
    EXPECT_EQ(PSTPoly4, 7 + 2 + 3);
    EXPECT_EQ(PSTPoly3, 0);   // pruned tips are closed on tubes only
    EXPECT_EQ(PLFPoly4, 12);
    EXPECT_EQ(FilePN, 112 + 8 + 24 + 12 + 12);
    PPP[111].ccv = 3;
    Diagnostics2();
    EXPECT_EQ(PSTPoly3, 2);
    // leaf bases: three faces per texture segment and one triangle per stub end
    PPP[56].ccv = 2;
    PTR3sgC = 5;
    Diagnostics2();
    EXPECT_EQ(PTRPoly4, 80 + 12);
    EXPECT_EQ(PTRPoly3, 8 + 5);
}

// The estimate grows with the unit's factor (extents written in inches take
// more digits than in metres), and is 0 without a complete count.
TEST_F(DxfEstimate, UnitsChangeTheSize)
{
    BPP[21].ccv = 3;
    BPP[20].ccv = 6;
    BTRsgC = 1000;
    minXYZ = point4{-3, -3, 0, 1};
    maxXYZ = point4{3, 3, 12, 1};
    CountOK = 1;
    Diagnostics2();
    const int64_t metres = DXFFileSize;
    DXFUnits = 4;
    Diagnostics2();
    EXPECT_GT(DXFFileSize, metres);
    CountOK = 0;
    Diagnostics2();
    EXPECT_EQ(DXFFileSize, 0);
}

// A complete count makes the counts valid; a stopped one, or an entry that
// never closed its pass, zeroes them and leaves them stale. The foliage
// reduction stays on: the count walks the stems the writing pass places.
TEST_F(DxfEstimate, CountingPassOutcome)
{
    BPP[278].ccv = 40;
    struct Case {
        bool closes, stops, complete;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        CountOK = 0;
        EnvelopeOK = 1;
        ALL1Branches = 7;
        beginCountingPass();
        EXPECT_EQ(CountSegments, 1);
        EXPECT_EQ(BPP[278].ccv, 40);
        BLFC[1] = 12;
        ALL2Branches = 33;
        if (c.closes)
            closeDXFStatus();
        if (c.stops)
            JumpToEventLoop = 1;
        EXPECT_EQ(endCountingPass(), c.complete);
        EXPECT_EQ(CountSegments, 0);
        EXPECT_EQ(BPP[278].ccv, 40);
        EXPECT_EQ(JumpToEventLoop, 0);
        EXPECT_EQ(CountOK, c.complete ? 1 : 0);
        EXPECT_EQ(BLFC[1], c.complete ? 12 : 0);
        EXPECT_EQ(ALL1Branches, c.complete ? 33 : 7);
        EXPECT_EQ(EnvelopeOK, c.complete ? 1 : 0);
    }
}

}  // namespace
