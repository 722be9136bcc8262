// The conifer at its edges: the needle colour contrast and the needle angle
// at their clamps, each needle-spread parameter reaching its own level, the
// twig's base width against its parent's, and the written DXF file layer by
// layer: which element kind goes on which layer in which colour ramp, the end
// caps following their switch, and needle-area bands in the needle minimum.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "conifer/ConiferNeedles.h"
#include "conifer/ConiferValues.h"
#include "conifer_fixture.h"
#include "machinery/DxfPasses.h"
#include "machinery/dxf_test_support.h"

namespace {

using ConiferEdges = ConiferTest;

// ---- needle colour contrast, mode 2 ------------------------------------------------------

// Colour line 200 at 0 to 250 at 1, read at 0.5: 225; base colour 175,
// strength 0.5. The contrast angle A = 0.5 * FCpk is held to 0..180 degrees,
// so the maximum is 225 - 50 * 0.5 * sin A and beyond 180 stays as at 180.
TEST_F(ConiferEdges, ContrastAngleIsHeldTo180Degrees)
{
    CLFpc = 250;
    CLFcnA = 2;
    CLFcnc = 0.5;
    const lCoef line = clVal(0, 200, 1, 250);
    const struct {
        double A;
        int16_t mx, mn;
    } cases[] = {
        {0, 225, 192},     // 225 - 0.65 * 50 = 192.5
        {90, 200, 183},    // 200 - 0.65 * 25 = 183.75
        {180, 225, 192},
        {200, 225, 192},   // held at 180 (sin 200 would lighten it to 233)
        {270, 225, 192},   // held at 180 (sin 270 would lighten it to 250)
    };
    for (const auto& c : cases) {
        int16_t mx = 0, mn = 0;
        getNeedleContrast(line, 2 * c.A, 175, 0.5, &mx, &mn);
        EXPECT_EQ(mx, c.mx) << "contrast angle " << c.A;
        EXPECT_EQ(mn, c.mn) << "contrast angle " << c.A;
    }
}

// ---- needle angle ------------------------------------------------------------------------

// A single needle's angle is the mean plus a draw of the variation, never
// below the parameter's minimum.
TEST_F(ConiferEdges, NeedleAngleNeverFallsBelowTheMinimum)
{
    TreeParametersC();
    const point4 P{0, 0, 0, 1};
    const struct {
        double mean, variation;
        bool atMinimum;
    } cases[] = {{-40, 20, true}, {0, 0, true}, {30, 0, false}};
    CNDmna = 0;
    for (const auto& c : cases) {
        CNDa = c.mean;
        CNDra = c.variation;
        for (int32_t seed : {1, 99, 12345}) {
            randSeedG = seed;
            const NeedleShape s = NeedleParameters(1, P, 0, clValNull(), 0, 0, 0, 0, 0, 0, 0, 0);
            if (c.atMinimum)
                EXPECT_EQ(s.And, CNDmna) << "mean " << c.mean << " seed " << seed;
            else
                EXPECT_EQ(s.And, c.mean) << "mean " << c.mean;
        }
    }
}

// ---- needle spread per level ------------------------------------------------------------

// Parameters 113 to 118 are the needle spread of trunk, boughs, branches 1 to
// 3 and twigs; the bare part of each is 1 - spread / 100.
TEST_F(ConiferEdges, EachNeedleSpreadReachesItsOwnLevel)
{
    for (int16_t p = 113; p <= 118; ++p)
        CPP[p].ccv = int16_t(10 * (p - 112));
    TreeParametersC();
    const struct {
        const char* level;
        double value, expected;
    } cases[] = {
        {"trunk", CNDstr, 0.9},      {"boughs", CNDsbg, 0.8},     {"branch 1", CNDsbr[1], 0.7},
        {"branch 2", CNDsbr[2], 0.6}, {"branch 3", CNDsbr[3], 0.5}, {"twigs", CNDstw, 0.4},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.value, c.expected) << c.level;
}

// ---- twig base width --------------------------------------------------------------------

// A twig starts at its own width, or at its parent's where the parent is
// thinner there, and keeps it to its tip.
TEST_F(ConiferEdges, TwigBaseIsNoWiderThanItsParent)
{
    TreeParametersC();
    const lCoef line = clVal(0, 200, 1, 200);
    const point4 P{0, 0, 1, 1};
    const struct {
        double parent, twig, expected;
    } cases[] = {{0.01, 0.005, 0.005}, {0.01, 0.02, 0.01}, {0.01, 0.01, 0.01}};
    for (const auto& c : cases) {
        BTWw = c.twig;
        const lCoef Wpc = clVal(0, c.parent, 1, c.parent);
        lCoef Wc, LCc, FCc;
        double A, Ag, Tg, T, rT, FCk;
        int16_t back;
        int behind;
        point4 P1;
        TwigParameters2C(0, &back, &behind, 1, 1, P, &P1, 0.2, 1, 0.1, 90, &A, &Ag, 0, 10, &Tg, &T, &rT, 0, 0, 0, 0,
                         Wpc, &Wc, line, &LCc, line, &FCc, &FCk);
        EXPECT_DOUBLE_EQ(yVal(&Wc, 0), c.expected) << "parent " << c.parent << " twig " << c.twig;
        EXPECT_DOUBLE_EQ(yVal(&Wc, 0.1), c.expected) << "parent " << c.parent << " twig " << c.twig;
    }
}

// ---- the written DXF file, entity by entity ---------------------------------------------

// DXF colour numbers of the test palettes.
constexpr int kRed = 10, kGreen = 90;
constexpr uint32_t kRedRGB = 0xFE0000, kGreenRGB = 0x00E600;

class ConiferDxfLayers : public ConiferTest {
protected:
    void SetUp() override
    {
        ConiferTest::SetUp();
        setTestPalette();
        initDXF();
        setMode(2);
        // every wood level written as a three-sided tube, end caps written
        CPP[35].ccv = CPP[70].ccv = CPP[71].ccv = CPP[72].ccv = CPP[86].ccv = 3;
        CPP[21].ccv = CPP[36].ccv = CPP[73].ccv = CPP[74].ccv = CPP[75].ccv = CPP[87].ccv = 3;
        CPP[227].ccv = 0;
        CPP[276].ccv = 1;
        CPP[76].ccv = 8;
        CPP[277].ccv = 0;
    }
    // The wood ramp red, the needle ramp green, all else grey.
    static void rampPalette()
    {
        for (int i = 15; i <= 94; ++i)
            hPalette2[i] = kRedRGB;
        for (int i = 175; i <= 254; ++i)
            hPalette2[i] = kGreenRGB;
    }
    std::vector<DxfEntity> export2()
    {
        resetDXFSegCounters();
        CountSegments = 1;
        ConiferSink counting;
        modelTree1CDXFxWith(counting);
        const std::string path = dir.file("conifer.dxf");
        setDXFTarget(path);
        DXFError = 0;
        ConiferSink writing;
        modelTree1CDXFxWith(writing);
        EXPECT_EQ(DXFError, 0u);
        return readEntities(path);
    }
    static std::map<std::string, int64_t> perLayer(const std::vector<DxfEntity>& es, const char* type)
    {
        std::map<std::string, int64_t> n;
        for (const DxfEntity& e : es)
            if (e.type == type)
                ++n[e.layer];
        return n;
    }
    ScratchDir dir;
};

// Needles as lines: every wood level on its own layer in the wood ramp, the
// needles on "ND" in the needle ramp, nothing else written.
TEST_F(ConiferDxfLayers, EveryElementKindOnItsLayerInItsRamp)
{
    CPP[121].ccv = 1;
    rampPalette();
    const std::vector<DxfEntity> es = export2();
    ASSERT_FALSE(es.empty());
    std::map<std::string, std::set<int>> colours;
    std::map<std::string, int64_t> count;
    for (const DxfEntity& e : es) {
        colours[e.layer].insert(e.colour);
        ++count[e.layer + " " + e.type];
    }
    // The default conifer has no third branch level and no twigs: their
    // layers stay empty.
    const std::map<std::string, int64_t> expected = {
        {"TR 3DFACE", BTRtr * BTRsgC},
        {"BG 3DFACE", 3 * (BBGsgC + BBGsgcC)},
        {"B1 3DFACE", 3 * (BBRsgC[1] + BBRsgcC[1])},
        {"B2 3DFACE", 3 * (BBRsgC[2] + BBRsgcC[2])},
        {"ND LINE", CNDsgC},
    };
    for (const auto& [k, n] : expected)
        EXPECT_GT(n, 0) << k;
    EXPECT_EQ(BBRsgC[3] + BTWsgC, 0);
    EXPECT_EQ(count, expected);
    for (const char* wood : {"TR", "BG", "B1", "B2"}) {
        EXPECT_EQ(colours[wood], std::set<int>{kRed}) << wood << " in the wood ramp";
    }
    EXPECT_EQ(colours["ND"], std::set<int>{kGreen}) << "needles in the needle ramp";
}

// End caps are written only with the caps switch on; their count is taken
// whatever the switch.
TEST_F(ConiferDxfLayers, EndCapsFollowTheCapsSwitch)
{
    CPP[121].ccv = 0;   // no needles, so every tip may carry a cap
    for (int16_t caps : {1, 0}) {
        CPP[276].ccv = caps;
        auto faces = perLayer(export2(), "3DFACE");
        ASSERT_GT(BBGsgcC, 0);
        ASSERT_GT(BBRsgcC[1] + BBRsgcC[2], 0);
        const int64_t withCaps = caps != 0 ? 1 : 0;
        EXPECT_EQ(faces["BG"], 3 * (BBGsgC + withCaps * BBGsgcC)) << "caps " << caps;
        EXPECT_EQ(faces["B1"], 3 * (BBRsgC[1] + withCaps * BBRsgcC[1])) << "caps " << caps;
        EXPECT_EQ(faces["B2"], 3 * (BBRsgC[2] + withCaps * BBRsgcC[2])) << "caps " << caps;
    }
}

// Needle-area bands run from the needle minimum to the maximum and a face
// of the file takes the first: with contrast mode 1 the minimum is the
// needle ramp's first colour (175) and the maximum the needle colour.
TEST_F(ConiferDxfLayers, NeedleAreaBandsTakeTheNeedleMinimum)
{
    CPP[121].ccv = 2;
    CPP[120].ccv = 1;
    CPP[172].ccv = 1;
    CPP[162].ccv = 230;
    for (int i = 176; i <= 254; ++i)
        hPalette2[i] = kRedRGB;
    hPalette2[175] = kGreenRGB;
    const std::vector<DxfEntity> es = export2();
    std::set<int> band;
    int64_t n = 0;
    for (const DxfEntity& e : es)
        if (e.layer == "ND") {
            band.insert(e.colour);
            ++n;
        }
    EXPECT_GT(n, 0);
    EXPECT_EQ(band, std::set<int>{kGreen});
}

}  // namespace
