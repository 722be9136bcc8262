// The palm at its edges: each randomise switch turning on its own
// amplitudes only, the randomised trunk and frond values held to their
// parameters' ranges, the rachis node store at its capacity, and the written
// DXF file layer by layer: the leaflets and fronds of each colour set on
// their own layer in their own ramp, the trunk's cut lid and rings in the
// wood's light end, and a model-part export leaving the envelope alone.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/AppGlobals2.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/Envelope.h"
#include "machinery/SawState.h"
#include "machinery/dxf_test_support.h"
#include "palm/Palm.h"
#include "palm/PalmLaws.h"
#include "palm_fixture.h"

namespace {

// ---- randomise switches -------------------------------------------------------------------

struct Amplitude {
    const char* name;
    double (*value)();
};

const Amplitude kAmplitudes[] = {
    {"trunk height", [] { return PTRrh; }},          {"trunk width", [] { return PTRrw; }},
    {"trunk angle", [] { return double(PTRra); }},   {"trunk twist", [] { return double(PTRrtw); }},
    {"trunk curving regions", [] { return PTRrcfr; }}, {"trunk curving angles", [] { return double(PTRrcfc); }},
    {"crownshaft height", [] { return PCSrh; }},     {"crownshaft width", [] { return PCSrw; }},
    {"frond length", [] { return PSTrl; }},          {"frond angle", [] { return double(PSTra); }},
    {"frond twist", [] { return double(PSTrtw); }},  {"frond curving regions", [] { return PSTrcfr; }},
    {"frond curving angles", [] { return double(PSTrcfc); }}, {"frond density", [] { return PSTrd; }},
    {"first frond", [] { return PST1r; }},           {"leaflet density", [] { return PLFrd; }},
    {"petiole length", [] { return PLFrpl; }},
};

TEST_F(PalmTest, EachRandomiseSwitchTurnsOnItsOwnAmplitudes)
{
    const struct {
        int16_t param;
        std::set<std::string> on;
    } cases[] = {
        {2, {"trunk height"}},
        {3, {"trunk width"}},
        {4, {"trunk angle"}},
        {5, {"trunk twist"}},
        {6, {"trunk curving regions", "trunk curving angles"}},
        {7, {"crownshaft height"}},
        {8, {"crownshaft width"}},
        {95, {"frond length"}},
        {96, {"frond angle"}},
        {97, {"frond twist"}},
        {98, {"frond curving regions", "frond curving angles"}},
        {99, {"frond density"}},
        {100, {"first frond"}},
        {181, {"leaflet density"}},
        {182, {"petiole length"}},
    };
    for (const auto& c : cases) {
        for (const auto& other : cases)
            PPP[other.param].ccv = 0;
        PPP[c.param].ccv = 1;
        getTRRandomOffsets();
        getSTRandomOffsets();
        getLFRandomOffsets();
        std::set<std::string> on;
        for (const Amplitude& a : kAmplitudes)
            if (a.value() != 0)
                on.insert(a.name);
        EXPECT_EQ(on, c.on) << "switch " << c.param;
    }
}

// ---- randomised values held to their ranges ----------------------------------------------

// A randomised value set at either end of its parameter's range stays
// inside the range whatever the draw, and some draws take it to the end.
TEST_F(PalmTest, RandomisedValuesStayInTheirParametersRange)
{
    const struct {
        const char* name;
        int16_t param, randomise, seedParam;
        double scale;   // the value is the parameter times this
        double (*value)();
    } cases[] = {
        {"trunk height", 10, 2, 1, 0.1, [] { return PTRh; }},
        {"trunk angle", 28, 4, 1, 1, [] { return double(PTRa); }},
        {"trunk twist", 29, 5, 1, 1, [] { return double(PTRtw); }},
        {"crownshaft height", 72, 7, 1, 0.1, [] { return PCSh; }},
        {"frond length", 104, 95, 94, 0.1, [] { return PSTl; }},
    };
    for (const auto& c : cases) {
        PPP[c.randomise].ccv = 1;
        for (const bool high : {true, false}) {
            const int16_t end = high ? PPP[c.param].cmx : PPP[c.param].cmn;
            PPP[c.param].ccv = end;
            int atEnd = 0;
            for (int16_t seed = 1; seed <= 40; ++seed) {
                PPP[c.seedParam].ccv = seed;
                PalmParameters();
                const double v = c.value();
                EXPECT_GE(v, PPP[c.param].cmn * c.scale - 1e-12) << c.name << " seed " << seed;
                EXPECT_LE(v, PPP[c.param].cmx * c.scale + 1e-12) << c.name << " seed " << seed;
                atEnd += std::fabs(v - end * c.scale) < 1e-12;
            }
            EXPECT_GT(atEnd, 0) << c.name << (high ? " at its maximum" : " at its minimum");
        }
        PPP[c.randomise].ccv = 0;
    }
}

// ---- the rachis node store at its capacity -----------------------------------------------

// Node n asked of a store of any size is inside the store: the store grows
// past n, and a write to node n stays inside (the checking build reports
// one that does not).
TEST_F(PalmTest, RachisNodeAtTheStoresCapacityIsInside)
{
    for (int32_t first : {0, 505, 506, 507, 1011, 1012, 4096}) {
        resetPStem();
        PStemPR* p = PStemAt(first);
        ASSERT_NE(p, nullptr) << first;
        EXPECT_GT(PStemCap, first);
        p->H = first;
        // the next node at the store's capacity
        const int32_t cap = PStemCap;
        PStemPR* q = PStemAt(cap);
        ASSERT_NE(q, nullptr) << cap;
        EXPECT_GT(PStemCap, cap) << "node " << cap << " of a store of " << cap;
        q->H = cap;
        EXPECT_EQ(PStemAt(first)->H, first);
        EXPECT_EQ(PStemAt(cap)->H, cap);
    }
}

// ---- the written DXF file, entity by entity ---------------------------------------------

constexpr int kRed = 10, kGreen = 90, kGrey = 253;
constexpr uint32_t kRedRGB = 0xFE0000, kGreenRGB = 0x00E600, kGreyRGB = 0x8F8F8F;

class PalmDxfLayers : public PalmTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        PalmTest::SetUp();
        for (uint32_t& c : hPalette2)
            c = kGreyRGB;
        initDXF();
        ModelMode = ActiveLevel3 = 2;
        PPP[14].ccv = PPP[76].ccv = PPP[111].ccv = 3;
        PPP[196].ccv = 2;
        PPP[277].ccv = 0;
    }
    std::vector<DxfEntity> export2(const char* name)
    {
        resetDXFSegCounters();
        CountSegments = 1;
        modelPalmDXF();
        EXPECT_EQ(CountSegments, 0);
        const std::string path = dir.file(name);
        setDXFTarget(path);
        DXFError = 0;
        modelPalmDXF();
        EXPECT_EQ(DXFError, 0u);
        return readEntities(path);
    }
    static std::map<std::string, std::set<int>> coloursPerLayer(const std::vector<DxfEntity>& es)
    {
        std::map<std::string, std::set<int>> m;
        for (const DxfEntity& e : es)
            m[e.layer].insert(e.colour);
        return m;
    }
    static int64_t on(const std::vector<DxfEntity>& es, const char* layer)
    {
        int64_t n = 0;
        for (const DxfEntity& e : es)
            n += e.layer == layer;
        return n;
    }
};

// With the colour switch half way up the crown, the lower fronds and their
// leaflets take the first colour set (ramp 175..254) and the upper ones the
// second (95..174), each set on its own layer.
TEST_F(PalmDxfLayers, EachColourSetOnItsOwnLayerInItsOwnRamp)
{
    PPP[178].ccv = 50;   // fronds
    PPP[236].ccv = 50;   // leaflets
    for (int i = 175; i <= 254; ++i)
        hPalette2[i] = kGreenRGB;
    for (int i = 95; i <= 174; ++i)
        hPalette2[i] = kRedRGB;
    const std::vector<DxfEntity> es = export2("sets.dxf");
    ASSERT_GT(PLFsgC[0], 0);
    ASSERT_GT(PLFsgC[1], 0);
    EXPECT_EQ(on(es, "LF1"), PLFsgC[0]);
    EXPECT_EQ(on(es, "LF2"), PLFsgC[1]);
    auto colours = coloursPerLayer(es);
    EXPECT_EQ(colours["LF1"], std::set<int>{kGreen}) << "first leaflet set";
    EXPECT_EQ(colours["LF2"], std::set<int>{kRed}) << "second leaflet set";
    ASSERT_GT(PSTsgC[0], 0);
    ASSERT_GT(PSTsgC[1], 0);
    EXPECT_EQ(colours["ST1"], std::set<int>{kGreen}) << "first frond set";
    EXPECT_EQ(colours["ST2"], std::set<int>{kRed}) << "second frond set";
}

// The trunk's cut lid (on "T1C") and the rings of a ringed trunk (on "TR2",
// shaded on screen with the contrast on) are written in the wood ramp's
// light end, colour 94, whatever the bark around them.
TEST_F(PalmDxfLayers, TrunkLidAndRingsInTheWoodsLightEnd)
{
    for (int i = 15; i <= 93; ++i)
        hPalette2[i] = kRedRGB;
    hPalette2[94] = kGreenRGB;
    const struct {
        const char* name;
        int16_t texture;
        const char* layer;
    } cases[] = {{"plain trunk lid", 0, "T1C"}, {"ringed trunk lid", 1, "T1C"}, {"rings", 1, "TR2"}};
    for (const auto& c : cases) {
        PPP[56].ccv = c.texture;
        PPP[54].ccv = 1;   // transversal contrast
        SAWn = 1;
        SAWbrsP[1] = SAWbrsRP{1, 0, 0, 0, 1, 0.6, 0};
        const std::vector<DxfEntity> es = export2("lid.dxf");
        EXPECT_GT(on(es, c.layer), 0) << c.name;
        EXPECT_EQ(coloursPerLayer(es)[c.layer], std::set<int>{kGreen}) << c.name;
        EXPECT_EQ(coloursPerLayer(es)["TR1"].count(kGrey), 0u) << c.name << ": bark in the wood ramp";
    }
}

// A model part has no crown envelope: neither pass samples it. A fresh
// envelope stays fresh through a part's counting pass, and the envelope of
// a whole export, its distances cleared, stays as it is through a part's
// export.
TEST_F(PalmDxfLayers, ModelPartExportLeavesTheEnvelopeAlone)
{
    PPP[277].ccv = 1;
    CanvasW = RRect{0.05, -1000, 1000, 1000};
    EnvelopeR before[10];
    initEnvelopeDXF();
    std::memcpy(before, ENVdxf, sizeof before);
    SaveModelPart = 1;
    resetDXFSegCounters();
    CountSegments = 1;
    modelPalmDXF();
    SaveModelPart = 0;
    EXPECT_EQ(std::memcmp(before, ENVdxf, sizeof before), 0) << "the counting pass sampled the envelope";

    export2("whole.dxf");
    for (EnvelopeR& e : ENVdxf)
        for (double& r : e.rmax)
            r = 0;
    std::memcpy(before, ENVdxf, sizeof before);
    SaveModelPart = 1;
    const std::vector<DxfEntity> es = export2("part.dxf");
    SaveModelPart = 0;
    EXPECT_GT(es.size(), 0u);
    EXPECT_EQ(on(es, "EV"), 0);
    EXPECT_EQ(std::memcmp(before, ENVdxf, sizeof before), 0) << "the writing pass sampled the envelope";
}

}  // namespace
