// The palm in wire frame and envelope: faces of fronds and leaflets, the same
// fronds and leaflets in every walk (lines, render, saw and DXF included), the section frame of a frond, leaflets
// of length 0, the envelope of a palm and an envelope of no height.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/Envelope.h"
#include "machinery/SawCuts.h"
#include "palm/PalmFrondFaces.h"
#include "palm/PalmFronds.h"
#include "palm/PalmLeafletStrips.h"
#include "palm/PalmPolygonWalk.h"
#include "palm/PalmRender.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmWalkRecord.h"
#include "machinery/dxf_test_support.h"
#include "palm_fixture.h"

namespace {

constexpr int kLeafletColour = 200;

std::vector<PalmElementR> only(const std::vector<PalmElementR>& r, bool leaflets)
{
    std::vector<PalmElementR> o;
    for (const auto& e : r)
        if ((e.LFn != 0) == leaflets)
            o.push_back(e);
    return o;
}

}  // namespace

class PalmPolygons : public PalmTest {
protected:
    std::vector<PalmElementR> rec;

    void SetUp() override
    {
        PalmTest::SetUp();
        PPP[230].ccv = kLeafletColour;
        ActiveLevel3 = ModelMode = 2;
        PalmFaceTally = {};
    }
    void TearDown() override
    {
        PalmWalkRecord = nullptr;
        PalmTest::TearDown();
    }
    // The elements one run walks.
    template <typename Run>
    std::vector<PalmElementR> recorded(Run run)
    {
        rec.clear();
        PalmWalkRecord = &rec;
        run();
        PalmWalkRecord = nullptr;
        return rec;
    }
};

TEST_F(PalmPolygons, FaceBuildersEmitTheirFaceCounts)
{
    deriveValues();
    struct Case {
        int16_t TR;
        long tube, lid;
    } cases[] = {{3, 3, 3}, {5, 5, 5}, {6, 6, 6}, {32, 32, 32}};
    const point4 P = {0, 0, 1, 1}, N = {0, 0, 1.2, 1};
    for (const auto& c : cases) {
        PalmFaceTally = {};
        processSTPsg22g(0, c.TR, P, N, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05, 0.05, 200, 200, 0);
        EXPECT_EQ(PalmFaceTally.frond, c.tube) << c.TR;
        PalmFaceTally = {};
        processSTPcapg(0, c.TR, N, N, 0, 0, 0, 0, 0, 0, 0.05, 200, 0);
        EXPECT_EQ(PalmFaceTally.frond, c.lid) << c.TR;
    }
    PalmFaceTally = {};
    processSTPcap3g(N, 0, 0, 0, 0, 0, 0, 0.05, 200, 175, 254, 0);
    EXPECT_EQ(PalmFaceTally.frond, 1);
    PalmFaceTally = {};
    processLFPsg12pi(P, N, 0, 0, 0, 0.02, 200, 210, 0);
    processLFPsg22pi(P, N, 0, 0, 0, 0, 0, 0, 0.02, 0.02, 200, 210, 0);
    processLFPsg21pi(P, N, 0, 0, 0, 0.02, 200, 210, 0);
    EXPECT_EQ(PalmFaceTally.leaflet, 3);
}

TEST_F(PalmPolygons, RenderedTubeFacesDarkenTowardTheMiddleOfTheCurve)
{
    // A face square to the eye, filled at colour 240 (ramp 175..254): the
    // shading step k of face i for each resolution, 7 indices per step.
    ActiveLevel3 = 3;
    struct Case {
        int16_t TR;
        std::vector<int> k;   // faces i = 2 .. TR
    } cases[] = {{3, {1, 1}}, {4, {1, 1, 0}}, {5, {1, 2, 2, 1}}, {6, {1, 2, 2, 1, 0}}};
    const point4 P1 = {1, 0, 1, 1}, P2 = {-1, 0, 1, 1}, N2 = {-1, 0, 3, 1}, N1 = {1, 0, 3, 1};
    for (const auto& c : cases)
        for (int16_t i = 2; i <= c.TR; ++i) {
            clearCanvas();
            RenderPolygon4PST(0, P1, P2, N2, N1, 240, 240, 175, 254, i, int16_t((c.TR - 1) / 2));
            const auto n = colours();
            ASSERT_EQ(n.size(), 1u) << c.TR << " " << i;
            EXPECT_EQ(n.begin()->first, 240 - 7 * c.k[size_t(i - 2)]) << c.TR << " " << i;
        }
    // Turned away from the eye it is not filled; with isBackST it is.
    clearCanvas();
    RenderPolygon4PST(0, P2, P1, N1, N2, 240, 240, 175, 254, 2, 2);
    EXPECT_TRUE(colours().empty());
    RenderPolygon4PST(1, P2, P1, N1, N2, 240, 240, 175, 254, 2, 2);
    EXPECT_FALSE(colours().empty());
    // Shading never goes below the ramp's first index.
    clearCanvas();
    RenderPolygon4PST(0, P1, P2, N2, N1, 180, 180, 175, 254, 16, 15);
    EXPECT_EQ(colours().begin()->first, 175);
}

TEST_F(PalmPolygons, LeafletPairLiesLevelAcrossTheCentreLine)
{
    // No blade angle and no roll: the plus side at P + W (-sin Az, cos Az, 0).
    PLFtw2c = lCoef{};
    for (double Az : {0.0, 30.0, 90.0, 200.0})
        for (double Ay : {0.0, 45.0, 120.0}) {
            point4 plus;
            getPointPair3LF(point4{1, 2, 3, 1}, &plus, 0.5, 90, Az, Ay, 0);
            EXPECT_NEAR(plus.x, 1 - 0.5 * std::sin(Az * euler), 1e-12);
            EXPECT_NEAR(plus.y, 2 + 0.5 * std::cos(Az * euler), 1e-12);
            EXPECT_NEAR(plus.z, 3, 1e-12);
        }
}

TEST_F(PalmPolygons, DefaultPalmInWireFrameDrawsFrondsAndLeaflets)
{
    modelPalm();
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_GT(pixelsOf(kLeafletColour), 50);
    // Every frond step is five faces, every leaflet step one. The default
    // palm has six fronds of eight palmate leaflets, each leaflet shorter
    // than two steps in either piece of its outline: the first-segment
    // triangle to the widest point, then the tip triangle.
    EXPECT_GT(PalmFaceTally.frond, 6 * 5 * 3);
    EXPECT_EQ(PalmFaceTally.leaflet, 6 * 8 * 2);
    // Frond faces come in whole tubes of PSTtr faces, with no lids; a
    // second drawing makes the same faces.
    EXPECT_EQ(PalmFaceTally.frond % 5, 0);
    const PalmFaceTallyR first = PalmFaceTally;
    PalmFaceTally = {};
    const auto r = recorded([] { modelPalm(); });
    EXPECT_EQ(only(r, false).size(), 6u);
    EXPECT_EQ(only(r, true).size(), 6u * 8u);
    EXPECT_EQ(PalmFaceTally.frond, first.frond);
    EXPECT_EQ(PalmFaceTally.leaflet, first.leaflet);
}

// The same palm in every walk: every mode, the saw searches, the envelope
// passes, the render record pass and both DXF passes (whole and as a model
// part) place every frond and leaflet where wire frame does, with the same
// length and angles, on plain, curved and textured trunks, with the trunk or
// the crownshaft hidden. The line walk's fronds stand on the same crownshaft
// axis points (the crown frame); its leaflets stand on the frond's centre
// line, so only their lengths and angles are compared.
TEST_F(PalmPolygons, EveryWalkPlacesTheSameFrondsAndLeaflets)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int16_t>> set;
    };
    const std::vector<std::pair<int, int16_t>> curved = {{33, 40}, {34, 30}, {35, 20}};
    auto with = [](std::vector<std::pair<int, int16_t>> a, const std::vector<std::pair<int, int16_t>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"default palm", {}},
        {"curved trunk", curved},
        {"curved trunk, step 20", with(curved, {{11, 20}})},
        {"curved 20 m trunk", with(curved, {{10, 200}, {11, 20}})},
        {"ringed trunk, random length", {{56, 1}, {61, 20}, {62, 10}}},
        {"ringed 20 m trunk, random length", {{10, 200}, {56, 1}, {61, 20}}},
        {"ringed trunk hidden", {{56, 1}, {61, 20}, {14, 0}}},
        {"ringed trunk, crownshaft hidden", {{56, 1}, {61, 20}, {76, 0}}},
        {"curved ringed trunk", with(curved, {{56, 1}, {61, 20}})},
        {"curved leaf-base trunk, random length", with(curved, {{56, 2}, {61, 20}})},
        {"curved leaf-base trunk hidden", with(curved, {{56, 2}, {14, 0}})},
        {"ringed trunk in lines and written plain", {{56, 1}, {61, 20}, {14, 1}}},
        {"curved leaf-base trunk written plain", with(curved, {{56, 2}, {14, 2}})},
        {"fronds shrinking to length 0", {{105, 100}}},
        {"fronds shrinking to length 0 at the top", {{107, 100}}},
    };
    ScratchDir dir;
    initDXF();
    const RRect whole = CanvasW;
    // Both DXF passes; a model part keeps what stands above 0.5 m.
    auto exported = [&](bool part) {
        SaveModelPart = part ? 1 : 0;
        if (part)
            CanvasW = RRect{-1000, 0.5, 1000, 1000};
        ActiveLevel3 = ModelMode = 2;
        resetDXFSegCounters();
        CountSegments = 1;
        auto both = recorded([] { modelPalmDXF(); });
        ALL1Branches = ALL2Branches;
        setDXFTarget(dir.file("same.dxf"));
        DXFError = 0;
        CountSegments = 0;
        const auto written = recorded([] { modelPalmDXF(); });
        EXPECT_EQ(DXFError, 0u);
        both.insert(both.end(), written.begin(), written.end());
        SaveModelPart = 0;
        CanvasW = whole;
        return both;
    };
    auto sawSearch = [&](int16_t mode, void (*walk)()) {
        ActiveLevel3 = ModelMode = mode;
        CalculateSAW = 1;
        SAWincl1 = SAWincl2 = setReal2DRect(-0.5, 0.5, 0.5, 0.5);
        SAWline = clVal(-0.5, 0.5, 0.5, 0.5);
        const auto r = recorded(walk);
        CalculateSAW = 0;
        return r;
    };
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9; };
    // Same element, length and angles; with base, the same base point.
    auto same = [&](const PalmElementR& a, const PalmElementR& b, bool base) {
        return a.STn == b.STn && a.LFn == b.LFn && near(a.L, b.L) && near(a.A, b.A) && near(a.Ag, b.Ag) &&
               near(a.Tg, b.Tg) && (!base || (near(a.P.x, b.P.x) && near(a.P.y, b.P.y) && near(a.P.z, b.P.z)));
    };
    auto byAddress = [](std::vector<PalmElementR> r) {
        std::stable_sort(r.begin(), r.end(), [](const PalmElementR& a, const PalmElementR& b) {
            return a.STn != b.STn ? a.STn < b.STn : a.LFn < b.LFn;
        });
        return r;
    };
    // One palm: a failed assertion ends its comparison, not the others'.
    auto check = [&](const Case& c, int16_t type) {
        SCOPED_TRACE(std::string(c.name) + (type == 0 ? ", palmate" : ", pinnate"));
        fillPParameters(PPP);
        PPP[230].ccv = kLeafletColour;
        PPP[183].ccv = type;
        PPP[96].ccv = PPP[97].ccv = PPP[99].ccv = 1;
        for (const auto& [n, v] : c.set)
            PPP[n].ccv = v;

        ActiveLevel3 = ModelMode = 2;
        const auto wire = recorded([] { modelPalm(); });
        ActiveLevel3 = ModelMode = 4;
        EnvelopeOK = 0;
        const auto env = recorded([] { modelPalm(); });
        const auto saw = sawSearch(2, [] { modelPalm(); });
        const auto dxf = exported(false);
        const auto part = exported(true);
        ActiveLevel3 = ModelMode = 3;
        const auto render = recorded([] { modelPalmR(); });
        ActiveLevel3 = ModelMode = 1;
        const auto lines = recorded([] { drawPalm(); });
        const auto lineSaw = sawSearch(1, [] { drawPalm(); });

        ASSERT_GT(wire.size(), 6u);
        // Each run against wire frame, element by element (base: with the
        // base points); a mismatch ends that run's comparison only.
        auto compare = [&](const char* name, const std::vector<PalmElementR>& got,
                           const std::vector<PalmElementR>& want, bool base) {
            ASSERT_EQ(got.size(), want.size()) << name;
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_TRUE(same(got[i], want[i], base))
                    << name << ": frond " << want[i].STn << " leaflet " << want[i].LFn;
        };
        // In wire frame's order: the envelope's two passes, the saw search,
        // each export's counting and writing pass.
        auto twice = [](std::vector<PalmElementR> r) {
            const size_t n = r.size();
            r.insert(r.end(), r.begin(), r.begin() + long(n));
            return r;
        };
        compare("envelope", env, twice(wire), true);
        compare("saw search", saw, wire, true);
        compare("export", dxf, twice(wire), true);
        compare("model part", part, twice(wire), true);
        // The render walk paints in painter's order: the same elements in
        // another order.
        compare("render", byAddress(render), byAddress(wire), true);
        compare("lines: fronds", only(lines, false), only(wire, false), true);
        compare("lines: leaflets", only(lines, true), only(wire, true), false);
        compare("lines saw search: fronds", only(lineSaw, false), only(wire, false), true);
        compare("lines saw search: leaflets", only(lineSaw, true), only(wire, true), false);
    };
    for (const Case& c : cases)
        for (int16_t type : {0, 1})
            check(c, type);
}

TEST_F(PalmPolygons, FrondSectionFrameComesFromItsOwnBase)
{
    // The frame must not depend on what an earlier frond left in PStemP40,
    // nor on whether the base was drawn (saw search, fronds hidden).
    deriveValues();
    lCoef Tpc{};
    seedPalm(PSTrs + 1);
    getParameters1(1, 0, PSTst1, 30, 30, 40, PSTl, PSTl, &Tpc);
    PCSwrc = 1;
    auto frame = [&](int saw, int16_t mode, point4 stale) {
        PStemP40[0] = PStemP40[1] = stale;
        CalculateSAW = saw;
        PSTm = mode;
        point4 P = {0.1, 0, PSTst1, 1};
        double Ag2 = 30, AgP = 30, Tg2 = 40, Agx = 0, Tgx = 0, Roll = 0, Hc = -PSTbl;
        modelSTPbase(5, point4{0, 0, 0, 1}, 0, 0, PSTst1, point4{0, 0, PSTst1, 1}, &P, PSTbl, PSTbac, &Ag2, &AgP,
                     40, &Tg2, &Agx, &Tgx, &Roll, &Hc, PSTbsg);
        CalculateSAW = 0;
        return std::vector<double>{Agx, Tgx, Roll};
    };
    const auto drawn = frame(0, 1, point4{0, 0, 0, 1});
    EXPECT_EQ(frame(1, 1, point4{5, -3, 9, 1}), drawn);
    EXPECT_EQ(frame(0, 0, point4{-7, 2, 1, 1}), drawn);

    // The render mode records the base and builds the frame from its last
    // node when it paints: the same frame, whatever PStemP40 holds.
    PStemP40[0] = PStemP40[1] = point4{3, 3, 3, 1};
    int32_t PnB = 1;
    point4 P = {0.1, 0, PSTst1, 1};
    double Ag2 = 30, AgP = 30, Tg2 = 40, Hc = -PSTbl;
    renderSTPbaseD(&PnB, point4{0, 0, 0, 1}, 0, 0, PSTst1, point4{0, 0, PSTst1, 1}, &P, PSTbl, PSTbac, &Ag2, &AgP,
                   40, &Tg2, &Hc, PSTbsg);
    ASSERT_GT(PnB, 1);
    const PStemPR& last = PStemB[PnB];
    double Agx = 0, Tgx = 0, Roll = 0;
    getAlphaRollB(point4{0, 0, 0, 1}, 0, 0, point4{0, 0, PSTst1, 1}, last.P, P, last.A, last.T, AgP, Tg2, &Agx,
                  &Tgx, &Roll, last.W);
    EXPECT_EQ((std::vector<double>{Agx, Tgx, Roll}), drawn);
}

TEST_F(PalmPolygons, LeafletOfLengthZeroPaintsNothing)
{
    PPP[186].ccv = 0;   // leaflets of length 0
    const auto r = recorded([] { modelPalm(); });
    ASSERT_FALSE(only(r, true).empty());
    for (const auto& e : only(r, true))
        EXPECT_EQ(e.L, 0.0);
    EXPECT_EQ(PalmFaceTally.leaflet, 0);
    EXPECT_EQ(pixelsOf(kLeafletColour), 0);
}

TEST_F(PalmPolygons, EnvelopeModeBuildsDrawsAndKeepsTheCrownEnvelope)
{
    ActiveLevel3 = ModelMode = 4;
    EnvelopeOK = 0;
    modelPalm();
    EXPECT_EQ(EnvelopeOK, 1);
    EXPECT_EQ(ENVpass1, 0);
    EXPECT_GT(ENV[9].P.z, ENV[0].P.z);
    EXPECT_GT(pixelsOf(PLFpc[0]), 100);   // the mesh over the faces
    // Once built, one walk draws the palm and the kept envelope.
    gStopCalls = 0;
    modelPalm();
    const int oneWalk = gStopCalls;
    EnvelopeOK = 0;
    gStopCalls = 0;
    modelPalm();
    EXPECT_EQ(gStopCalls, 2 * oneWalk);
}

TEST_F(PalmPolygons, EnvelopeOfNoHeightDrawsNothingAndIsBuilt)
{
    // Every sample at one height, then no sample at all.
    ActiveLevel3 = ModelMode = 4;
    ENVP = point4{0, 0, 1, 1};
    ENVAg = ENVTg = 0;
    static int samples;
    for (int n : {3, 0}) {
        samples = n;
        EnvelopeOK = 0;
        clearCanvas();
        envelopeDrawing(
            [] {
                JumpToEventLoop = 0;
                for (int k = 0; k < samples; ++k) {
                    point4 S = {0.3 * k - 0.3, 0.1 * k, 1.5, 1};
                    if (ENVpass1 == 1)
                        getEnvelope1P(S);
                    else
                        getEnvelope2P(&S);
                }
            },
            [] {}, 1);
        EXPECT_EQ(EnvelopeOK, 1) << n;
        EXPECT_EQ(ENVpass1, 0) << n;
        EXPECT_TRUE(colours().empty()) << n;
    }
}

TEST_F(PalmPolygons, StoppedWireFrameAndEnvelopeEndAtThePoll)
{
    for (int mode : {2, 4}) {
        ActiveLevel3 = ModelMode = int16_t(mode);
        EnvelopeOK = 0;
        gStopCalls = 0;
        modelPalm();
        const int whole = gStopCalls;
        EnvelopeOK = 0;
        gStopAt = 12;
        gStopCalls = 0;
        modelPalm();
        EXPECT_EQ(JumpToEventLoop, 1) << mode;
        EXPECT_LT(gStopCalls, whole / 2) << mode;
        EXPECT_EQ(ENVpass1, 0) << mode;
        EXPECT_EQ(EnvelopeOK, 0) << mode;
        gStopAt = 0;
    }
}
