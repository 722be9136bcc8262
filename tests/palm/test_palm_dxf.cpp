// The palm's DXF passes: the written file, read back by the independent
// reader, holds per layer exactly what the counting pass counted, in every
// detail mode and for both leaf types; the exported palm is the palm the
// screen walk draws, point for point; a stop ends the export promptly and
// leaves no file.
#include "palm_fixture.h"

#include <string>
#include <vector>

#include "base/AppGlobals2.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/dxf_test_support.h"
#include "palm/Palm.h"
#include "palm/PalmWalkRecord.h"
#include "machinery/SawState.h"

namespace {

class PalmDxf : public PalmTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        PalmTest::SetUp();
        initDXF();
        ModelMode = ActiveLevel3 = 2;
    }
    void TearDown() override
    {
        PalmWalkRecord = nullptr;
        PalmAxisRecord = nullptr;
        PalmTest::TearDown();
    }

    void detail(int16_t mode)
    {
        PPP[14].ccv = PPP[76].ccv = PPP[111].ccv = mode;
        PPP[196].ccv = mode > 2 ? int16_t(2) : mode;
    }
    void count()
    {
        resetDXFSegCounters();
        CountSegments = 1;
        modelPalmDXF();
        ASSERT_EQ(CountSegments, 0);
        ASSERT_EQ(JumpToEventLoop, 0);
        ALL1Branches = ALL2Branches;
    }
    void write(const std::string& path)
    {
        setDXFTarget(path);
        DXFError = 0;
        CountSegments = 0;
        modelPalmDXF();
        ASSERT_EQ(DXFError, 0u);
        ASSERT_EQ(ModelMode, 2);
    }
};

// What one counted segment or cap of a part becomes in the file.
struct Expected {
    std::string key;
    int64_t n;
};

std::vector<Expected> expectedEntities(int16_t mode, int16_t leaflets, bool envelope)
{
    std::vector<Expected> e;
    const char* kind = mode == 1 ? "LINE" : "3DFACE";
    auto tube = [&](const char* layer, int64_t segments, int16_t sides) {
        e.push_back({std::string("ENTITIES ") + layer + " " + kind, mode == 3 ? sides * segments : segments});
    };
    auto caps = [&](const char* layer, int64_t n) {
        if (mode == 3)
            e.push_back({std::string("ENTITIES ") + layer + " 3DFACE", n});
    };
    tube("TR1", PTR1sgC, PTRtr);
    caps("T1C", PTRtr * PTR1cC);
    tube("CRS", PCSsgC, PCStr);
    caps("CSC", PCStr * PCScC);
    tube("ST1", PSTsgC[0], PSTtr);
    caps("S1C", PSTtr * PSTcC[0]);
    tube("ST2", PSTsgC[1], PSTtr);
    caps("S2C", PSTtr * PSTcC[1]);
    tube("PST", PSTpsgC, 3);
    caps("PSC", PSTpcC);   // uncut stubs: one closing triangle each
    const char* leafKind = leaflets == 1 ? "LINE" : "3DFACE";
    e.push_back({std::string("ENTITIES LF1 ") + leafKind, PLFsgC[0]});
    e.push_back({std::string("ENTITIES LF2 ") + leafKind, PLFsgC[1]});
    if (envelope)
        e.push_back({"ENTITIES EV 3DFACE", 9 * 12 + 12});
    return e;
}

struct DetailCase {
    const char* name;
    int16_t leafType;   // 0 palmate, 1 pinnate
    int16_t mode;       // trunk, crownshaft and fronds; leaflets at most 2
    bool envelope;
};

class PalmDxfModes : public PalmDxf, public ::testing::WithParamInterface<DetailCase> {};

// The default palm (with a pruned lower crown, so the stub layers are used)
// counted, then written: every layer holds what the count says it will.
TEST_P(PalmDxfModes, FileHoldsTheCountedEntitiesPerLayer)
{
    const DetailCase c = GetParam();
    PPP[183].ccv = c.leafType;
    PPP[141].ccv = 40;
    PPP[277].ccv = c.envelope ? 1 : 0;
    detail(c.mode);
    count();
    ASSERT_GT(PSTsgC[0] + PSTsgC[1], 0);
    ASSERT_GT(PSTpsgC, 0);
    ASSERT_GT(PLFsgC[0] + PLFsgC[1], 0);
    const int64_t steps = ALL2Branches;
    const std::string path = dir.file("palm.dxf");
    write(path);
    EXPECT_EQ(ALL2Branches, steps) << "both passes take the same positions";

    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    int64_t listed = 0;
    for (const Expected& x : expectedEntities(c.mode, PPP[196].ccv, c.envelope)) {
        EXPECT_EQ(counts.count(x.key) != 0 ? counts[x.key] : 0, x.n) << x.key;
        listed += x.n;
    }
    int64_t total = 0;
    for (const auto& [k, v] : counts)
        total += v;
    EXPECT_EQ(total, listed) << "no entity outside the counted layers";
}

INSTANTIATE_TEST_SUITE_P(
    Details, PalmDxfModes,
    ::testing::Values(DetailCase{"PalmateLines", 0, 1, false}, DetailCase{"PalmateFlat", 0, 2, false},
                      DetailCase{"PalmateTubes", 0, 3, true}, DetailCase{"PinnateLines", 1, 1, false},
                      DetailCase{"PinnateFlat", 1, 2, false}, DetailCase{"PinnateTubes", 1, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A part in detail mode 0 is walked and counted but writes nothing; a cut
// trunk part ends with its cap on its own layer.
TEST_F(PalmDxf, HiddenPartsWriteNothingAndCutsGetTheirCaps)
{
    PPP[76].ccv = 0;   // crownshaft not written
    SAWn = 1;
    SAWbrsP[1] = SAWbrsRP{1, 0, 0, 0, 0, 0.9, 0};   // trunk cut at 0.9 m: nothing above it
    count();
    EXPECT_EQ(PTR1cC, 1);
    EXPECT_EQ(PCSsgC, 0);
    EXPECT_EQ(PSTsgC[0] + PSTsgC[1] + PLFsgC[0] + PLFsgC[1], 0);
    const std::string path = dir.file("cut.dxf");
    write(path);
    auto counts = readBackCounts(path);
    EXPECT_EQ(counts["ENTITIES TR1 3DFACE"], PTRtr * PTR1sgC);
    EXPECT_EQ(counts["ENTITIES T1C 3DFACE"], PTRtr);
    EXPECT_EQ(counts.count("ENTITIES CRS 3DFACE"), 0u);
}

// A textured trunk in detail mode 1 or 2 is written by the plain walk, and the
// counting pass walks it the same way: no texture part is counted that the
// file does not hold, and the trunk layer holds what was counted.
TEST_F(PalmDxf, TexturedTrunkIsCountedAsItIsWritten)
{
    struct Case {
        int16_t texture, mode;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(testing::Message() << "texture " << c.texture << " mode " << c.mode);
        PPP[56].ccv = c.texture;
        PPP[14].ccv = c.mode;
        count();
        EXPECT_EQ(PTR2sgC, 0);
        EXPECT_EQ(PTR3sgC, 0);
        const std::string path = dir.file("textured.dxf");
        write(path);
        auto counts = readBackCounts(path);
        EXPECT_EQ(counts[std::string("ENTITIES TR1 ") + (c.mode == 1 ? "LINE" : "3DFACE")], PTR1sgC);
        EXPECT_EQ(counts.count("ENTITIES TR2 3DFACE"), 0u);
        EXPECT_EQ(counts.count("ENTITIES TR3 3DFACE"), 0u);
    }
}

// The exported palm is the palm of the wire frame: the same fronds and
// leaflets at the same places with the same lengths, and every step of the
// trunk, crownshaft, fronds and leaflets reaching the same axis point, in the
// counting pass as in the writing pass.
TEST_F(PalmDxf, ExportedAxisPointsAndPlacementsAreTheScreenWalks)
{
    for (int16_t leafType : {0, 1}) {
        SCOPED_TRACE(leafType == 0 ? "palmate" : "pinnate");
        PPP[183].ccv = leafType;
        PPP[141].ccv = 40;
        std::vector<PalmElementR> screenElements, countElements, writeElements;
        std::vector<point4> screenAxis, countAxis, writeAxis;
        auto recordInto = [](std::vector<PalmElementR>* e, std::vector<point4>* a) {
            PalmWalkRecord = e;
            PalmAxisRecord = a;
        };
        ModelMode = ActiveLevel3 = 2;
        recordInto(&screenElements, &screenAxis);
        modelPalm();
        recordInto(&countElements, &countAxis);
        count();
        recordInto(&writeElements, &writeAxis);
        write(dir.file("same.dxf"));
        recordInto(nullptr, nullptr);

        ASSERT_GT(screenElements.size(), 10u);
        ASSERT_NE(screenElements.back().LFn, 0);
        ASSERT_GT(screenAxis.size(), 50u);
        for (const auto* run : {&countElements, &writeElements}) {
            ASSERT_EQ(run->size(), screenElements.size());
            for (size_t i = 0; i < run->size(); ++i) {
                const PalmElementR &a = (*run)[i], &b = screenElements[i];
                ASSERT_TRUE(a.STn == b.STn && a.LFn == b.LFn && a.P.x == b.P.x && a.P.y == b.P.y &&
                            a.P.z == b.P.z && a.L == b.L)
                    << "element " << i << " frond " << b.STn << " leaflet " << b.LFn;
            }
        }
        for (const auto* run : {&countAxis, &writeAxis}) {
            ASSERT_EQ(run->size(), screenAxis.size());
            for (size_t i = 0; i < run->size(); ++i)
                ASSERT_TRUE((*run)[i].x == screenAxis[i].x && (*run)[i].y == screenAxis[i].y &&
                            (*run)[i].z == screenAxis[i].z)
                    << "axis point " << i;
        }
    }
}

// A stop during the writing pass leaves no file; it takes effect at the next
// segment, so a stop in the trunk walks no frond and no leaflet, and a stop
// among the fronds walks fewer of them. Without a stop the polls change
// nothing.
TEST_F(PalmDxf, AStopEndsTheExportPromptlyAndLeavesNoFile)
{
    PPP[183].ccv = 1;
    count();
    std::vector<PalmElementR> full, stopped;
    std::vector<point4> fullAxis, stoppedAxis;
    PalmWalkRecord = &full;
    PalmAxisRecord = &fullAxis;
    gStopCalls = 0;
    const std::string path = dir.file("palm.dxf");
    write(path);
    const int polls = gStopCalls;
    ASSERT_GT(polls, 20);
    ASSERT_TRUE(fileExists(path));
    std::remove(path.c_str());

    struct Case {
        const char* where;
        int stopAt;
    };
    for (const Case c : {Case{"trunk", 3}, Case{"fronds", polls / 2}}) {
        SCOPED_TRACE(c.where);
        stopped.clear();
        stoppedAxis.clear();
        PalmWalkRecord = &stopped;
        PalmAxisRecord = &stoppedAxis;
        gStopCalls = 0;
        gStopAt = c.stopAt;
        setDXFTarget(path);
        CountSegments = 0;
        modelPalmDXF();
        gStopAt = 0;
        EXPECT_EQ(DXFPassStopped, 1);
        EXPECT_EQ(countEntriesIn(dir.path()), 0);
        EXPECT_LE(gStopCalls, c.stopAt + 2) << "the walks unwind at once";
        EXPECT_LT(stopped.size(), full.size());
        EXPECT_LT(stoppedAxis.size(), fullAxis.size());
        JumpToEventLoop = 0;
    }
    PalmWalkRecord = nullptr;
    PalmAxisRecord = nullptr;
}

// A stop in the trunk walks no frond: the trunk's walkers end at their next
// segment instead of finishing the trunk and the crownshaft.
TEST_F(PalmDxf, AStopInTheTrunkWalksNothingMore)
{
    std::vector<PalmElementR> elements;
    std::vector<point4> axis;
    PalmWalkRecord = &elements;
    PalmAxisRecord = &axis;
    PPP[33].ccv = PPP[34].ccv = 60;   // a bent trunk of many segments
    gStopCalls = 0;
    gStopAt = 2;   // the trunk walk's poll, then the first trunk segment's
    resetDXFSegCounters();
    CountSegments = 1;
    modelPalmDXF();
    gStopAt = 0;
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_TRUE(elements.empty());
    EXPECT_EQ(axis.size(), 1u);
    EXPECT_EQ(PCSsgC, 0);
    PalmWalkRecord = nullptr;
    PalmAxisRecord = nullptr;
}

// A file that cannot be opened: no walk, the error stands, the mode is back.
TEST_F(PalmDxf, FileThatCannotBeOpenedEndsThePass)
{
    std::vector<PalmElementR> elements;
    PalmWalkRecord = &elements;
    setDXFTarget(dir.file("missing/dir/palm.dxf"));
    CountSegments = 0;
    modelPalmDXF();
    EXPECT_NE(DXFError, 0u);
    EXPECT_TRUE(elements.empty());
    EXPECT_EQ(ModelMode, 2);
    EXPECT_EQ(savePalm, 0);
    PalmWalkRecord = nullptr;
}

}  // namespace
