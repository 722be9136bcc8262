// The palm's DXF passes: the written file, read back by the independent
// reader, holds per layer exactly what the counting pass counted, in every
// detail mode and for both leaf types; the exported palm is the palm the
// screen walk draws, point for point; a stop ends the export promptly and
// leaves no file.
#include "palm_fixture.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/AppGlobals2.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfWriter.h"
#include "machinery/DxfState.h"
#include "machinery/dxf_test_support.h"
#include "palm/Palm.h"
#include "platform/PlatformTest.h"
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

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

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

// Saw cuts: the part ends at its cut with its lid on its own cap layer (a
// leaflet gets none), and nothing above a trunk cut is walked. Every layer
// still holds what the count says.
TEST_F(PalmDxf, CutPartsEndWithTheirLids)
{
    deriveValues();
    struct Case {
        const char* part;
        SAWbrsRP cut;
        int64_t* capCounter;
    };
    int64_t frondCaps = 0, none = 0;
    const Case cases[] = {
        {"trunk", SAWbrsRP{1, 0, 0, 0, 1, 0.9, 0}, &PTR1cC},
        {"crownshaft", SAWbrsRP{1, 1, 0, 0, 2, PTRh + 0.05, 0}, &PCScC},
        {"frond", SAWbrsRP{1, 1, 1, 0, 3, 0.5, 0}, &frondCaps},
        {"leaflet", SAWbrsRP{1, 1, 1, 3, 4, 0.05, 0}, &none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        SAWn = 1;
        SAWbrsP[1] = c.cut;
        count();
        frondCaps = PSTcC[0] + PSTcC[1];
        none = PTR1cC + PCScC + PSTcC[0] + PSTcC[1] + PSTpcC;
        EXPECT_EQ(*c.capCounter, c.capCounter == &none ? 0 : 1);
        if (c.capCounter == &PTR1cC) {
            EXPECT_EQ(PCSsgC + PSTsgC[0] + PSTsgC[1] + PLFsgC[0] + PLFsgC[1], 0);
        }
        const std::string path = dir.file("cut.dxf");
        write(path);
        auto counts = readBackCounts(path);
        for (const Expected& x : expectedEntities(3, 2, false))
            EXPECT_EQ(counts.count(x.key) != 0 ? counts[x.key] : 0, x.n) << x.key;
    }
}

// A part in detail mode 0 is walked and counted (its extents and what it
// carries are exported) but writes nothing.
TEST_F(PalmDxf, HiddenPartsAreCountedButNotWritten)
{
    PPP[76].ccv = 0;   // crownshaft
    PPP[111].ccv = 0;  // fronds, whose leaflets are still written
    count();
    EXPECT_GT(PCSsgC, 0);
    EXPECT_GT(PSTsgC[0] + PSTsgC[1], 0);
    const std::string path = dir.file("hidden.dxf");
    write(path);
    auto counts = readBackCounts(path);
    EXPECT_EQ(counts["ENTITIES TR1 3DFACE"], PTRtr * PTR1sgC);
    EXPECT_EQ(counts["ENTITIES LF1 3DFACE"] + counts["ENTITIES LF2 3DFACE"], PLFsgC[0] + PLFsgC[1]);
    for (const char* layer : {"CRS", "CSC", "ST1", "ST2", "S1C", "S2C", "PST", "PSC"})
        EXPECT_EQ(counts.count(std::string("ENTITIES ") + layer + " 3DFACE"), 0u) << layer;
}

// A model part: a segment counts and is written when its start lies in the
// chosen window, so the counts describe the part's file; no envelope is
// gathered or written for a part.
TEST_F(PalmDxf, ModelPartCountsWhatItWrites)
{
    PPP[277].ccv = 1;
    count();
    const int64_t whole = PLFsgC[0] + PLFsgC[1] + PSTsgC[0] + PSTsgC[1];
    SaveModelPart = 1;
    CanvasW = RRect{0.05, -1000, 1000, 1000};   // the palm's side of positive x
    count();
    const int64_t part = PLFsgC[0] + PLFsgC[1] + PSTsgC[0] + PSTsgC[1];
    EXPECT_GT(part, 0);
    EXPECT_LT(part, whole);
    const std::string path = dir.file("part.dxf");
    write(path);
    auto counts = readBackCounts(path);
    ASSERT_EQ(counts.count("ERROR"), 0u);
    EXPECT_EQ(counts["ENTITIES LF1 3DFACE"] + counts["ENTITIES LF2 3DFACE"], PLFsgC[0] + PLFsgC[1]);
    EXPECT_EQ(counts["ENTITIES CRS 3DFACE"], PCStr * PCSsgC);
    // A stem base segment is written when either end lies in the window but
    // counted by its start.
    EXPECT_GE(counts["ENTITIES ST1 3DFACE"] + counts["ENTITIES ST2 3DFACE"], PSTtr * (PSTsgC[0] + PSTsgC[1]));
    EXPECT_EQ(counts.count("ENTITIES EV 3DFACE"), 0u);
    SaveModelPart = 0;
}

// The corners of every 3DFACE on one layer of a written file, in file order.
std::vector<std::array<point4, 4>> facesOn(const std::string& text, const std::string& layer)
{
    std::vector<std::array<point4, 4>> faces;
    const std::string head = "0\r\n3DFACE\r\n8\r\n" + layer + "\r\n";
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
        std::array<point4, 4> f{};
        size_t p = at + head.size();
        for (int k = 0; k < 13; ++k) {   // the colour, then 12 coordinates
            const size_t e = text.find("\r\n", p);
            const int code = std::atoi(text.c_str() + p);
            const size_t v = e + 2;
            const double x = std::atof(text.c_str() + v);
            p = text.find("\r\n", v) + 2;
            if (code >= 10 && code <= 33) {
                point4& c = f[size_t(code % 10)];
                (code < 20 ? c.x : code < 30 ? c.y : c.z) = x;
            }
        }
        faces.push_back(f);
    }
    return faces;
}

// A bent, twisted, leaning trunk, its crownshaft and a single frond (stem
// base, petiole and rachis) as tubes: the sections carry their start angle
// from segment to segment, so each segment starts on the very corners the one
// before it ended on and the tube has no gap.
TEST_F(PalmDxf, TubesAreClosedFromSegmentToSegment)
{
    PPP[33].ccv = PPP[34].ccv = 60;
    PPP[237].ccv = 60;
    PPP[28].ccv = 20;
    PPP[145].ccv = 100;   // one frond
    count();
    const std::string path = dir.file("bent.dxf");
    write(path);
    const std::string text = readWholeFile(path);
    struct Tube {
        const char* layer;
        int16_t sides;
        int64_t segments;
    };
    int tubes = 0;
    for (const Tube t : {Tube{"TR1", PTRtr, PTR1sgC}, Tube{"CRS", PCStr, PCSsgC}, Tube{"ST1", PSTtr, PSTsgC[0]},
                         Tube{"ST2", PSTtr, PSTsgC[1]}}) {
        SCOPED_TRACE(t.layer);
        const auto faces = facesOn(text, t.layer);
        ASSERT_EQ(int64_t(faces.size()), t.sides * t.segments);
        if (t.segments == 0)
            continue;
        ASSERT_GT(t.segments, 5);
        ++tubes;
        auto same = [](const point4& a, const point4& b) {
            return std::fabs(a.x - b.x) < 2e-6 && std::fabs(a.y - b.y) < 2e-6 && std::fabs(a.z - b.z) < 2e-6;
        };
        for (size_t f = size_t(t.sides); f < faces.size(); ++f) {
            // corners 3 and 2 end the face the corners 0 and 1 of the next
            // segment's face on the same side start from
            const auto& before = faces[f - size_t(t.sides)];
            ASSERT_TRUE(same(before[3], faces[f][0]) && same(before[2], faces[f][1])) << "face " << f;
        }
    }
    EXPECT_EQ(tubes, 3);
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
    // The leaf-base trunk, which has no colour line, is written in the trunk's
    // colour on the wood ramp.
    hPalette2[PTRpc] = 0xFE0000;   // red (DXF colour 10) among near-black
    PTRlcn = lCoef{};              // as in a run that never derived a colour line
    write(dir.file("textured.dxf"));
    const std::string text = readWholeFile(dir.file("textured.dxf"));
    const std::string trunkFace = "0\r\n3DFACE\r\n8\r\nTR1\r\n62\r\n";
    const size_t at = text.find(trunkFace);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(std::atoi(text.c_str() + at + trunkFace.size()), 10) << "palette index " << PTRpc;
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

// A save with stale counts walks once: the counting pass writes the entities
// into a body beside the target and the writing pass puts the file together
// around them. The file is the two-walk file byte for byte in every detail
// mode, with hidden parts, textured trunks, a saw cut and for a model part;
// only the crown envelope (sampled again by the writing walk) keeps two walks.
TEST_F(PalmDxf, OneWalkFileIsTheTwoWalkFile)
{
    const struct {
        const char* what;
        std::function<void()> set;
        bool oneWalk;
    } cases[] = {
        {"the default palm", [] {}, true},
        {"every part as tubes, pinnate, pruned", [this] { detail(3), PPP[183].ccv = 1, PPP[141].ccv = 40; }, true},
        {"every part as flat faces", [this] { detail(2); }, true},
        {"every part as lines", [this] { detail(1); }, true},
        {"crownshaft and fronds hidden", [this] { detail(3), PPP[76].ccv = 0, PPP[111].ccv = 0; }, true},
        {"leaflets hidden", [this] { detail(3), PPP[196].ccv = 0; }, true},
        {"ringed trunk", [this] { detail(3), PPP[56].ccv = 1; }, true},
        {"leaf-base trunk", [this] { detail(3), PPP[56].ccv = 2; }, true},
        {"a sawn frond",
         [this] {
             detail(3);
             SAWn = 1;
             SAWbrsP[1] = SAWbrsRP{1, 1, 1, 0, 3, 0.5, 0};
         },
         true},
        {"part of the palm",
         [this] {
             detail(3);
             SaveModelPart = 1;
             CanvasW = RRect{0.05, -1000, 1000, 1000};
         },
         true},
        {"the crown envelope", [this] { detail(3), PPP[277].ccv = 1; }, false},
    };
    for (const auto& c : cases) {
        std::string files[2];
        for (int oneWalk = 0; oneWalk < 2; ++oneWalk) {
            TearDown();
            SetUp();
            c.set();
            uint32_t err = 0;
            const bool body =
                exportThroughCount(dir.file("walks.dxf"), 3, modelPalmDXF, oneWalk == 1, &files[oneWalk], &err);
            EXPECT_EQ(body, oneWalk == 1 && c.oneWalk) << c.what;
            EXPECT_EQ(err, 0u) << c.what;
            EXPECT_EQ(savePalm, 0) << c.what;
            EXPECT_EQ(countEntriesIn(dir.path()), 0) << c.what << ": no body left beside the file";
        }
        EXPECT_GT(files[0].size(), 1000u) << c.what;
        EXPECT_EQ(files[1].size(), files[0].size()) << c.what;
        EXPECT_TRUE(files[1] == files[0]) << c.what;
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

// A disk that fills during a long export: the first failed write of the
// file's buffer stops the walks at their next poll, so the rest of the palm
// is not walked; no file is left.
TEST_F(PalmDxf, AFullDiskEndsTheExportAtTheNextPoll)
{
    // A palm of over 400 long pinnate fronds, far more than one buffer of file.
    PPP[72].ccv = 30;
    PPP[145].ccv = 0;
    PPP[140].ccv = 1;
    PPP[104].ccv = 100;
    PPP[183].ccv = 1;
    PPP[229].ccv = 0;
    PPP[226].ccv = 1;
    PPP[108].ccv = 1;
    PPP[131].ccv = 60;
    std::vector<point4> counted, written;
    PalmAxisRecord = &counted;
    count();
    PalmAxisRecord = &written;
    gStopOnFileError = true;
    TestFailWritesAfter(0, ENOSPC);
    setDXFTarget(dir.file("palm.dxf"));
    CountSegments = 0;
    modelPalmDXF();
    TestFailWritesAfter(-1, 0);
    gStopOnFileError = false;
    PalmAxisRecord = nullptr;
    EXPECT_EQ(DXFError, 112u);
    EXPECT_EQ(DXFPassStopped, 0);
    ASSERT_GT(counted.size(), 100000u);
    EXPECT_LT(written.size(), counted.size() / 20) << "the walks went on after the failed write";
    EXPECT_EQ(countEntriesIn(dir.path()), 0);
    JumpToEventLoop = 0;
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
