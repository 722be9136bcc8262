// The conifer's DXF passes: the writing pass walks what the counting pass
// walked, and the written file, read by the independent reader, holds per
// layer exactly the counted entities.
#include "conifer_fixture.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfWriter.h"
#include "machinery/Envelope.h"
#include "machinery/dxf_test_support.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"

namespace {

class DXFTest : public ConiferTest {
protected:
    void SetUp() override
    {
        ConiferTest::SetUp();
        setTestPalette();
        initDXF();
        setMode(2);
        // every wood level a tube of three sides, so a layer's faces are
        // three per counted segment and cap
        CPP[35].ccv = CPP[70].ccv = CPP[71].ccv = CPP[72].ccv = CPP[86].ccv = 3;
        CPP[227].ccv = 0;     // an unlocked top bough: the trunk gets its cap
        CPP[276].ccv = 1;     // end caps written
        CPP[76].ccv = 8;      // twigs
    }
    ScratchDir dir;
    int64_t cutsCounted = 0;

    // Counting pass then writing pass into the recording sinks.
    void export2(const std::string& path, RecordingSink* counting, RecordingSink* writing)
    {
        resetDXFSegCounters();
        CountSegments = 1;
        modelTree1CDXFxWith(*counting);
        ASSERT_EQ(CountSegments, 0);
        cutsCounted = SBGsgcC;
        setDXFTarget(path);
        DXFError = 0;
        modelTree1CDXFxWith(*writing);
        ASSERT_EQ(DXFError, 0u);
        ASSERT_EQ(ModelMode, 2);
    }
};

int64_t woodFaces(int64_t segments, int64_t caps) { return 3 * (segments + caps); }

// Needles as lines, one piece each: the file holds one LINE per counted
// needle piece on "ND", and three faces per counted segment and cap of every
// wood level; the envelope adds its 120 faces on "EV".
TEST_F(DXFTest, FileHoldsTheCountedEntitiesPerLayer)
{
    CPP[121].ccv = 1;
    CPP[277].ccv = 1;     // the crown envelope
    RecordingSink counting, writing;
    const std::string path = dir.file("conifer.dxf");
    export2(path, &counting, &writing);
    EXPECT_EQ(writing.seen, counting.seen);
    ASSERT_GT(CNDsgC, 500);
    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    EXPECT_EQ(counts["ENTITIES ND LINE"], CNDsgC);
    EXPECT_EQ(counts["ENTITIES BG 3DFACE"], woodFaces(BBGsgC, BBGsgcC));
    EXPECT_EQ(counts["ENTITIES B1 3DFACE"], woodFaces(BBRsgC[1], BBRsgcC[1]));
    EXPECT_EQ(counts["ENTITIES B2 3DFACE"], woodFaces(BBRsgC[2], BBRsgcC[2]));
    EXPECT_EQ(counts["ENTITIES B3 3DFACE"], woodFaces(BBRsgC[3], BBRsgcC[3]));
    EXPECT_EQ(counts["ENTITIES TW 3DFACE"], woodFaces(BTWsgC, BTWsgcC));
    EXPECT_EQ(counts["ENTITIES TR 3DFACE"], BTRtr * BTRsgC);
    EXPECT_EQ(counts["ENTITIES EV 3DFACE"], 120);
    EXPECT_EQ(counts.count("ENTITIES CP 3DFACE"), 0u);
}

// Needle areas: every needle-bearing segment becomes a band of two faces,
// counted as such; no single needle and no tuft is counted or written.
TEST_F(DXFTest, NeedleAreaBandsAreCountedAsTheyAreWritten)
{
    CPP[121].ccv = 2;
    CPP[120].ccv = 1;
    RecordingSink counting, writing;
    const std::string path = dir.file("bands.dxf");
    export2(path, &counting, &writing);
    const int64_t bands = CNDtrsgC + CNDbgsgC + CNDbrsgC[1] + CNDbrsgC[2] + CNDbrsgC[3] + CNDtwsgC;
    ASSERT_GT(bands, 100);
    EXPECT_EQ(CNDsgC, 0);
    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    EXPECT_EQ(counts["ENTITIES ND 3DFACE"], 2 * bands);
    // the bark of a needled trunk segment gives way to its band
    EXPECT_EQ(counts["ENTITIES TR 3DFACE"], BTRtr * (BTRsgC - CNDtrsgC));
}

// A sawn bough: its cut face goes on "CP" in the wood's light end, and the
// saw cut counter takes it.
TEST_F(DXFTest, CutFaceOnItsOwnLayer)
{
    SAWn = 1;
    SAWbrsC[1] = SAWbrsR{1, 2, 0, 0, 0, 0, 0, 0, 0.2, 0};
    RecordingSink counting, writing;
    const std::string path = dir.file("cut.dxf");
    export2(path, &counting, &writing);
    EXPECT_EQ(cutsCounted, 1);
    auto counts = readBackCounts(path);
    EXPECT_EQ(counts["ENTITIES CP 3DFACE"], 3);
}

// A save with stale counts walks once: the counting pass writes the entities
// into a body beside the target and the writing pass puts the file together
// around them. The file is the two-walk file byte for byte, with needles in
// every form, as bands, not exported, with a saw cut and for a model part;
// only the crown envelope (sampled again by the writing walk) keeps two walks.
TEST_F(DXFTest, OneWalkFileIsTheTwoWalkFile)
{
    const struct {
        const char* what;
        void (*set)();
        bool oneWalk;
    } cases[] = {
        {"needles as lines", [] { CPP[121].ccv = 1; }, true},
        {"needles as flat strips", [] { CPP[121].ccv = 2; }, true},
        {"needles as tubes", [] { CPP[121].ccv = 3; }, true},
        {"needle-area bands", [] { CPP[121].ccv = 2, CPP[120].ccv = 1; }, true},
        {"needles not exported", [] { CPP[121].ccv = 0; }, true},
        {"wood as lines", [] { CPP[121].ccv = 1, CPP[21].ccv = CPP[36].ccv = CPP[73].ccv = 1; }, true},
        {"a sawn bough",
         [] {
             CPP[121].ccv = 1;
             SAWn = 1;
             SAWbrsC[1] = SAWbrsR{1, 2, 0, 0, 0, 0, 0, 0, 0.2, 0};
         },
         true},
        {"part of the tree",
         [] {
             CPP[121].ccv = 1;
             SaveModelPart = 1;
             CanvasW = RRect{0.3, -1000.0, 1000.0, 1000.0};
         },
         true},
        {"the crown envelope", [] { CPP[121].ccv = 1, CPP[277].ccv = 1; }, false},
    };
    for (const auto& c : cases) {
        std::string files[2];
        for (int oneWalk = 0; oneWalk < 2; ++oneWalk) {
            TearDown();
            SetUp();
            c.set();
            uint32_t err = 0;
            const bool body =
                exportThroughCount(dir.file("walks.dxf"), 2, modelTree1CDXFx, oneWalk == 1, &files[oneWalk], &err);
            EXPECT_EQ(body, oneWalk == 1 && c.oneWalk) << c.what;
            EXPECT_EQ(err, 0u) << c.what;
            EXPECT_EQ(countEntriesIn(dir.path()), 0) << c.what << ": no body left beside the file";
        }
        EXPECT_GT(files[0].size(), 10000u) << c.what;
        EXPECT_EQ(files[1].size(), files[0].size()) << c.what;
        EXPECT_TRUE(files[1] == files[0]) << c.what;
    }
}

// Stopping a writing pass or an error before it leaves ModelMode as shown.
TEST_F(DXFTest, FileThatCannotBeOpenedEndsThePass)
{
    setDXFTarget(dir.file("missing/dir/x.dxf"));
    CountSegments = 0;
    RecordingSink writing;
    modelTree1CDXFxWith(writing);
    EXPECT_NE(DXFError, 0u);
    EXPECT_EQ(writing.seen.size(), 0u);
    EXPECT_EQ(ModelMode, 2);
}

}  // namespace
