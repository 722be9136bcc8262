// The conifer in render mode: the stored picture of the default conifer, the
// render passes against the wire-frame walk, the painter's colours and
// needle bands, and every list freed also after a stop.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/TestCanvas.h"
#include "conifer_fixture.h"
#include "broadleaf/BroadEntries.h"
#include "conifer/ConiferNeedleLists.h"
#include "conifer/ConiferPainters.h"
#include "conifer/ConiferRender.h"
#include "conifer/ConiferSinks.h"
#include "conifer/ConiferValues.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/MainWindowState.h"
#include "machinery/ElementLists.h"
#include "machinery/Palette.h"
#include "machinery/Rendering.h"
#include "machinery/Sinks.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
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

// What a walk left of one element: where it ended and with how many sides.
struct Ended {
    double x, y, z;
    int16_t TR;
    bool operator<(const Ended& o) const { return std::tie(x, y, z, TR) < std::tie(o.x, o.y, o.z, o.TR); }
    bool operator==(const Ended& o) const { return std::tie(x, y, z, TR) == std::tie(o.x, o.y, o.z, o.TR); }
};

// The wire-frame walk, noting every placed element (with its width line) and
// every element's end.
struct WireRecorder : RecordingSink {
    std::vector<Ended> ends;
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, double, double>> widths;
    void branch(const ConiferBranchArgs& a) override
    {
        widths.emplace_back(a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, a.Wpc.a, a.Wpc.b);
        RecordingSink::branch(a);
    }
    void ended(const WalkEnd& w, int16_t TR) override { ends.push_back({w.P.x, w.P.y, w.P.z, TR}); }
};

bool lessPlaced(const Placed& a, const Placed& b)
{
    return std::tie(a.kind, a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.x, a.y, a.z, a.Apg, a.Tpg, a.L) <
           std::tie(b.kind, b.BGn, b.BR1n, b.BR2n, b.BR3n, b.TWn, b.x, b.y, b.z, b.Apg, b.Tpg, b.L);
}

// The render levels' passes over the whole tree, in the order the painters
// run them: each element's list pass gives its children (as records turned
// back into walker arguments), its node pass its end.
struct RenderPasses {
    WireRecorder seen;   // filled by hand: nothing here walks on by itself
    std::vector<double> lastBranchCoefs;   // per bough record

    void nodePass(void (*walkOne)(const ConiferTwigArgs&, ConiferSink&), const ConiferTwigArgs& a)
    {
        ElementNeedleLists nl;
        ConiferPass nodes(1, 100);
        CollectNeedles collect(nl);
        walkOne(a, nodes);
        seen.ends.push_back({nodes.end.P.x, nodes.end.P.y, nodes.end.P.z, nodes.TR});
    }
    template <class Args>
    void ownNodes(void (*walkOne)(const Args&, ConiferSink&), const Args& a)
    {
        ElementNeedleLists nl;
        ConiferPass nodes(1, 100);
        CollectNeedles collect(nl);
        walkOne(a, nodes);
        seen.ends.push_back({nodes.end.P.x, nodes.end.P.y, nodes.end.P.z, nodes.TR});
    }
    void children(const BRlink* first, point4 Ppr, int16_t d)
    {
        for (const BRlink* e = first->next; e != nullptr; e = e->next) {
            if (e->whichEL == 1)
                twig(twigFromRecordC(*e, Ppr));
            else
                branch(branchFromRecordC(*e, Ppr, d));
        }
    }
    void twig(const ConiferTwigArgs& a)
    {
        seen.seen.push_back({'W', a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        if (a.level.TWmm == 1)
            ownNodes(walkTwigC, a);
    }
    void branch(const ConiferBranchArgs& a)
    {
        seen.seen.push_back({'B', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        seen.widths.emplace_back(a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, a.Wpc.a, a.Wpc.b);
        const bool tf = a.d >= a.mxD;
        if (tf)
            seen.seen.push_back(
                {'T', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        ConiferPass list(0, 100);
        (tf ? walkTFBranchC : walkBranchC)(a, list);
        children(list.first, a.Ppr, a.d);
        ownNodes(tf ? walkTFBranchC : walkBranchC, a);
    }
    void bough(const BRlink& e, point4 Ppp)
    {
        if (e.whichEL == 1) {
            twig(twigFromRecordC(e, Ppp));
            return;
        }
        const ConiferBoughArgs a = boughFromRecordC(e, Ppp);
        seen.seen.push_back({'G', a.BGn, 0, 0, 0, 0, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        BBRlwc = e.Wlc;   // as the bough painter does
        lastBranchCoefs.push_back(e.Wlc);
        ConiferPass list(0, 100);
        walkBoughC(a, list);
        children(list.first, a.Ppr, 0);
        ownNodes(walkBoughC, a);
    }
    void tree()
    {
        TreeParametersC();
        resetMax();
        const point4 P = initTreeAnchor();
        const ConiferColourLines lines = coniferColourLines();
        getBmm();
        ConiferPass lists(0, 100, true);
        walkTrunkC(P, BTRh, BBTh, BBGd, 0, 0, lines.LCc, lines.FCc, lists);
        for (const BRlink* l : {lists.firstBG1, lists.firstBG2})
            for (const BRlink* e = l->next; e != nullptr; e = e->next)
                bough(*e, P);
        ElementNeedleLists nl;
        ConiferPass nodes(1, 100, true);
        CollectNeedles collect(nl);
        walkTrunkC(P, BTRh, BBTh, BBGd, 0, 0, lines.LCc, lines.FCc, nodes);
        seen.ends.push_back({nodes.end.P.x, nodes.end.P.y, nodes.end.P.z, nodes.TR});
    }
};

class ConiferRenderTest : public ConiferTest {
protected:
    Surface surf;
    void SetUp() override
    {
        ConiferTest::SetUp();
        ORVAheap = HeapCreate(0, 1024, 0);
        openWindowCanvas(surf);
        view(30, 10);
        ScaleFactor = 100.0;
        setMode(3);
    }
    void TearDown() override
    {
        CanvasSurface = nullptr;
        HeapDestroy(ORVAheap);
        ORVAheap = nullptr;
    }
    static void view(int16_t az, int16_t el)
    {
        Azimuth = az, Elevation = el;
        getVPmatrix(az, el);
        getEyeP();
    }
    int index(int x, int y) const
    {
        const uint32_t p = surf.pixels[size_t(y) * surf.width + x];
        return p == 0 ? -1 : int(p) - 0x100;
    }
    int count(int lo, int hi) const
    {
        int n = 0;
        for (uint32_t p : surf.pixels)
            n += p != 0 && int(p) - 0x100 >= lo && int(p) - 0x100 <= hi;
        return n;
    }
    void clear() { std::fill(surf.pixels.begin(), surf.pixels.end(), 0u); }
    // The pixels a picture covers, whatever their colour.
    std::vector<bool> covered() const
    {
        std::vector<bool> out(surf.pixels.size());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = surf.pixels[i] != 0;
        return out;
    }

    // The wire-frame walk and the render passes of the same tree.
    std::vector<double> compareWithWireFrame(const char* what)
    {
        setMode(2);
        WireRecorder wire;
        modelTree1CxWith(wire);
        setMode(3);
        RenderPasses render;
        render.tree();
        auto a = wire.seen, b = render.seen.seen;
        std::sort(a.begin(), a.end(), lessPlaced);
        std::sort(b.begin(), b.end(), lessPlaced);
        EXPECT_GT(a.size(), 50u) << what;
        EXPECT_EQ(a, b) << what;
        auto ea = wire.ends, eb = render.seen.ends;
        std::sort(ea.begin(), ea.end());
        std::sort(eb.begin(), eb.end());
        EXPECT_EQ(ea, eb) << what;
        auto wa = wire.widths, wb = render.seen.widths;
        std::sort(wa.begin(), wa.end());
        std::sort(wb.begin(), wb.end());
        EXPECT_EQ(wa, wb) << what;
        return render.lastBranchCoefs;
    }
};

// ---- the passes walk the tree of the other modes

TEST_F(ConiferRenderTest, ListAndNodePassesWalkTheWireFrameTree)
{
    compareWithWireFrame("default");
    // single needles collected in the node passes never change the tree
    CPP[121].ccv = 3;
    compareWithWireFrame("needles");
}

// A locked top bough with its own width coefficient: every other bough's
// last branch keeps its own bough's coefficient, and the top bough keeps the
// trunk's number of sides only while it is locked (as in every mode).
TEST_F(ConiferRenderTest, LastBranchesAndTopBoughAsInTheOtherModes)
{
    CPP[227].ccv = 1;   // top bough locked to the trunk
    CPP[38].ccv = 0;    // its length not enforced
    CPP[174].ccv = 0;   // own width coefficient
    CPP[16].ccv = CPP[16].cmx;   // a thick trunk top: the top bough needs it
    const std::vector<double> coefs = compareWithWireFrame("locked top bough");
    // the fixture shows the fault: the top bough's coefficient is its own
    ASSERT_FALSE(coefs.empty());
    EXPECT_NE(*std::max_element(coefs.begin(), coefs.end()), *std::min_element(coefs.begin(), coefs.end()));
    CPP[227].ccv = 0;
    compareWithWireFrame("free top bough");
}

// ---- render paints the needle bands and cut faces of the wire frame

// With needles standing in their elements' geometry, the wire-frame walk
// (its polygons filled as render fills them) and the render painting cover
// the same pixels: every band runs over its own piece (not over the joint or
// bare base of an element whose level's model is hidden), and a cut face
// stands where the wire frame draws one (also on an element sawn inside its
// joint segment) and nowhere else.
TEST_F(ConiferRenderTest, RenderPaintsTheBandsAndCutFacesOfTheWireFrame)
{
    struct Case {
        const char* what;
        int16_t trunk, bough, level1, level2, level3, twig;   // models of the wood levels
        double cutAt;                                         // on bough 2; 100: none
    };
    const Case cases[] = {
        {"default models (twigs hidden)", 3, 3, 3, 3, 3, 0, 100},
        {"bough and level-1 models hidden", 3, 0, 0, 3, 3, 0, 100},
        {"only the bands", 0, 0, 0, 0, 0, 0, 100},
        {"a bough sawn inside its joint", 3, 3, 3, 3, 3, 3, 0.002},
        {"a bough sawn among its bands", 3, 3, 3, 3, 3, 3, 0.9},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        view(30, 35);
        ScaleFactor = 150.0;
        CPP[121].ccv = 3;   // needles
        CPP[120].ccv = 1;   // as needle areas
        CPP[21].ccv = c.trunk, CPP[36].ccv = c.bough, CPP[87].ccv = c.twig;
        CPP[73].ccv = c.level1, CPP[74].ccv = c.level2, CPP[75].ccv = c.level3;
        if (c.cutAt < 100) {
            SAWn = 1;
            SAWbrsC[1] = SAWbrsR{1, 2, 0, 0, 0, 0, 0, 0, c.cutAt, 0};
        }
        TreeParametersC();
        ASSERT_GE(CNDline, 1) << c.what << ": bands at this scale";
        ModelMode = 2, ActiveLevel3 = 3;   // the wire-frame walk, filled
        clear();
        modelTree1Cx();
        const std::vector<bool> wire = covered();
        setMode(3);
        clear();
        paintTree1Cx();
        const std::vector<bool> render = covered();
        int differ = 0, painted = 0;
        for (size_t i = 0; i < wire.size(); ++i) {
            differ += wire[i] != render[i];
            painted += wire[i];
        }
        EXPECT_GT(painted, 2000) << c.what;
        EXPECT_EQ(differ, 0) << c.what;
    }
}

// An element sawn inside its joint segment keeps two nodes, its base and the
// cut; render paints the joint and the flat cut face there as the wire
// frame's joint sink draws them, painted base first or tip first.
TEST_F(ConiferRenderTest, ElementSawnInItsJointEndsInACutFace)
{
    view(60, 25);
    ScaleFactor = 2000.0;
    CPP[121].ccv = 3, CPP[120].ccv = 1;
    TreeParametersC();
    ASSERT_TRUE(needlesInGeometry());
    const point4 Ppp{0, 0, 0.1, 1}, P{0.01, 0, 0.1, 1}, N{0.06, 0.01, 0.11, 1};
    const double Ag = 80, Tg = 10, Agx = 80, Tgx = 10, Roll = 0, TP = 12, W = 0.02;
    point4 Pprj, Nprj;
    Pproduct(P, &Pprj, TM);
    Pproduct(N, &Nprj, TM);
    // the wire frame's joint segment, cut at its end
    clear();
    doRenderSG1(0, 6, &Ppp, &P, &P, &N, &Pprj, &Nprj, 0, 0, Ag, TP, Tg, Agx, Tgx, Roll, 0, 0, W, W, W, 40, 50, 1);
    const std::vector<uint32_t> wire = surf.pixels;
    const std::vector<bool> wireCovers = covered();
    ASSERT_GT(count(15, 94), 200);
    for (int tipFirst : {0, 1}) {
        clear();
        int32_t Pn = 0;
        savePoint(&Pn, P, Ag, Tg, 0, W, W, 0, 40);
        savePoint(&Pn, N, Ag, Tg, 0, W, W, 0.05, 50);
        renderBoughC(0, tipFirst, Pn, 6, Ppp, 0, 0, P, TP, Agx, Tgx, Roll, 0.05, 0);
        // tip first the face comes before the joint, which may overlap it
        if (tipFirst == 0)
            EXPECT_TRUE(surf.pixels == wire);
        else
            EXPECT_TRUE(covered() == wireCovers);
    }
}

// ---- pictures

TEST_F(ConiferRenderTest, DefaultConiferMatchesTheStoredPicture)
{
    paintTree1Cx();
    const int x0 = 28, y0 = 28, w = 368, h = 347;
    std::string pgm = "P5\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            pgm += char(index(x, y) < 0 ? 0 : index(x, y));
    const char* dataDir = std::getenv("ORVA_TEST_DATA");
    ASSERT_NE(dataDir, nullptr);
    const std::string path = std::string(dataDir) + "/conifer_render_default.pgm";
    if (std::getenv("ORVA_WRITE_REFERENCE") != nullptr) {
        std::ofstream(path, std::ios::binary) << pgm;
        initORVApalette();
        std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
        for (size_t i = pgm.size() - size_t(w) * h; i < pgm.size(); ++i) {
            const uint32_t c = pgm[i] == 0 ? 0xffffffu : hPalette2[uint8_t(pgm[i])];
            ppm += char((c >> 16) & 255), ppm += char((c >> 8) & 255), ppm += char(c & 255);
        }
        std::ofstream("/tmp/conifer_render_default.ppm", std::ios::binary) << ppm;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(stored.size(), pgm.size()) << path;
    int differ = 0, first = -1;
    for (size_t i = 0; i < pgm.size(); ++i)
        if (stored[i] != pgm[i]) {
            ++differ;
            if (first < 0)
                first = int(i);
        }
    EXPECT_EQ(differ, 0) << "first differing byte " << first;
}

// The rendered tree reaches as far as the wire frame: same projected extents.
TEST_F(ConiferRenderTest, RenderHasTheExtentsOfTheWireFrame)
{
    setMode(2);
    walk();
    const point4 wmax = maxXYZp, wmin = minXYZp;
    setMode(3);
    paintTree1Cx();
    EXPECT_NEAR(maxXYZp.x, wmax.x, 1e-9);
    EXPECT_NEAR(maxXYZp.y, wmax.y, 1e-9);
    EXPECT_NEAR(minXYZp.x, wmin.x, 1e-9);
    EXPECT_NEAR(minXYZp.y, wmin.y, 1e-9);
}

// Needles too small to draw: the needled pieces are painted in the needle
// ramp, never clamped into the bark ramp.
TEST_F(ConiferRenderTest, NeedleColouredPiecesUseTheNeedleRamp)
{
    CPP[121].ccv = 3;
    CPP[120].ccv = 0;
    ScaleFactor = 30.0;
    paintTree1Cx();
    ASSERT_EQ(CNDline, 0) << "single needles too small to draw at this scale";
    EXPECT_GT(count(175, 254), 500);
}

// Needles too small to draw: a needled piece is coloured from the needle
// minimum at its start to the maximum at its end. Lines, wire frame and
// envelope draw a piece, a cap and a trunk segment unshaded in their start
// colour, so every pixel of each is the minimum; the bounds lie far apart.
TEST_F(ConiferRenderTest, TooSmallNeedlesDrawTheirPieceInTheNeedleMinimum)
{
    CPP[121].ccv = 3;
    TreeParametersC();
    CNDan = 0, CNDline = 0;
    BTRm = 3;
    BTRtcnA = 0;
    CLFcnA = 1;   // from the needle ramp's first colour up to the colour line
    const lCoef colours = clVal(0, 200, 1, 250);
    const point4 P{0, 0, 1, 1}, N{0.05, 0, 1.25, 1};
    point4 Pprj, Nprj;
    Pproduct(P, &Pprj, TM);
    Pproduct(N, &Nprj, TM);
    enum Sink { kPiece, kCap, kTrunk };
    struct Case {
        const char* what;
        int16_t mode;
        Sink sink;
        int line;
    };
    const Case cases[] = {
        {"lines, a piece", 1, kPiece, 0},
        {"wire frame, a piece", 2, kPiece, 0},
        {"wire frame, a piece of a thin element", 2, kPiece, 1},
        {"envelope, a piece", 4, kPiece, 0},
        {"wire frame, a cap", 2, kCap, 0},
        {"lines, a trunk segment", 1, kTrunk, 0},
        {"wire frame, a trunk segment", 2, kTrunk, 0},
    };
    for (const Case& c : cases) {
        clear();
        setMode(c.mode);
        EnvelopeOK = 1;
        NeedleState nd;
        nd.NDhc = 0.01;
        int32_t Pn = 0;
        point4 Ppr = P;
        const bool cap = c.sink == kCap;
        ElementPiece p{3, 4, c.line, &P, &N, &Pprj, &Nprj, 60, 60, 30, 30, 0, 0, 0, 0, 0, 0, 0.02, 0.02,
                       50, 50, 0, 60, 30, cap ? 0.25 : 0.0, cap ? 0.0 : 0.25, nullptr, 2, 1, 0, &Pn};
        ElementNeedles e;
        e.Ppr = P, e.nd = &nd, e.FCpc = colours, e.NDlg = 1;
        TrunkPiece t{&Ppr, const_cast<point4*>(&P), const_cast<point4*>(&N), &Pprj, &Nprj, 5, 5, 0, 0, 0, 0, 0,
                     0.02, 0.02, 0.0, 0.25, 50, 50, 0, 5, 0, 1, 0, &Pn};
        TrunkNeedles tn;
        tn.nd = &nd, tn.FCpc = colours;
        int16_t mx, mn;
        getNeedleContrast(colours, 0.0, 175, 0.25, &mx, &mn);
        ASSERT_GE(mx - mn, 20) << c.what << ": the bounds lie apart";
        switch (c.sink) {
        case kPiece: c.mode == 4 ? getEnvelopeC2(p, e) : doRenderC(p, e); break;
        case kCap: doRenderCapC(p, e); break;
        case kTrunk: doRenderTRC(t, tn); break;
        }
        const int drawn = count(0, 255);
        EXPECT_GT(drawn, 5) << c.what << ": nothing drawn";
        EXPECT_EQ(count(mn, mn), drawn) << c.what << ": pixels not in the needle minimum " << mn
                                        << " (the maximum " << mx << " has " << count(mx, mx) << ")";
    }
}

// Needle areas: no band on the bare base of the trunk, bands further up.
TEST_F(ConiferRenderTest, NoNeedleBandsOnTheBareTrunkFoot)
{
    CPP[121].ccv = 3;
    CPP[120].ccv = 1;   // needle areas
    CPP[113].ccv = 50;  // needles on the trunk's upper half
    TreeParametersC();
    resetMax();
    const point4 P = initTreeAnchor();
    const ConiferColourLines lines = coniferColourLines();
    ElementNeedleLists nl;
    ConiferPass nodes(1, 100, true);
    CollectNeedles collect(nl);
    walkTrunkC(P, BTRh, BBTh, BBGd, 0, 0, lines.LCc, lines.FCc, nodes);
    ASSERT_GT(nodes.end.Pn, 3);
    int banded = 0;
    for (int32_t i = 1; i <= nodes.end.Pn; ++i) {
        if (BRANCH[i].Hs <= CNDstr * BTRh) {
            EXPECT_EQ(BRANCH[i].AN, 0) << "node " << i << " at " << BRANCH[i].Hs;
        }
        banded += BRANCH[i].AN == 1;
    }
    EXPECT_GT(banded, 0);
    // no single needles are collected with needle areas
    EXPECT_EQ(nl.firstNDb->next, nullptr);
    EXPECT_EQ(nl.firstNDf->next, nullptr);
}

// An element of more nodes than the store's first records: the store grows,
// every node is painted and the extents reach the last one.
TEST_F(ConiferRenderTest, LongElementGrowsTheStoreAndReachesItsTip)
{
    TreeParametersC();
    const int32_t n = 5000;
    int32_t Pn = 0;
    BRANCH[0].C1 = 15, BRANCH[0].C2 = 94;
    for (int32_t i = 0; i < n; ++i)
        savePoint(&Pn, point4{0, 0, 0.001 * i, 1}, 0, 0, 0, 0.02, 0.02, 0.001 * i, 50);
    ASSERT_EQ(Pn, n);
    ASSERT_GE(BRANCHcap, n + 1);
    resetMinMaxScale();
    renderBoughC(1, 0, Pn, 4, point4{0, 0, 0, 1}, 0, 0, point4{0, 0, 0, 1}, 0, 0, 0, 0, 100, 0);
    point4 tip;
    Pproduct(BRANCH[n].P, &tip, TM);
    EXPECT_NEAR(maxXYZp.y, tip.y, 1e-9);
    EXPECT_GT(count(15, 94), 100);
}

// ---- needles

// Every needle of a list, by its number: its roll about the parent.
std::vector<std::pair<int32_t, double>> needleRolls(const ElementNeedleLists& l)
{
    std::vector<std::pair<int32_t, double>> out;
    for (const NDlink* first : {l.firstNDb, l.firstNDf})
        for (const NDlink* r = first->next; r != nullptr; r = r->next)
            out.emplace_back(r->NDn, r->Tnd);
    std::sort(out.begin(), out.end());
    return out;
}

// Render mode turns each needle about its parent by the start ring roll of
// its piece, where the screen turns it by the wind roll only: the node
// writers collect the needles the screen sinks place, each turned back by the
// difference of the two rolls (segment needles of a branch piece, the tip
// tuft of a cap, the needles of a trunk segment).
TEST_F(ConiferRenderTest, RenderNeedlesTurnByTheRingRollOfTheirPiece)
{
    CPP[121].ccv = 3;
    TreeParametersC();
    CNDan = 0, CNDline = 1;
    CNDtg = 5;
    const double ring = 40, wind = 5;
    const point4 P{0, 0, 1, 1}, N{0.05, 0, 1.25, 1};
    point4 Pprj, Nprj;
    Pproduct(P, &Pprj, TM);
    Pproduct(N, &Nprj, TM);
    const lCoef colours = clVal(0, 200, 1, 230);
    enum Writer { kPiece, kCap, kTrunk };
    auto collect = [&](Writer w, bool render) {
        ElementNeedleLists nl;
        CollectNeedles keep(nl);
        NeedleState nd;
        nd.NDT1 = 17, nd.NDhc = 0.01;
        int32_t Pn = 0;
        point4 Ppr = P;
        randSeedG = 4321;
        const bool cap = w == kCap;
        ElementPiece p{0, 4, 0, &P, &N, &Pprj, &Nprj, 60, 60, 30, 30, 0, 0, 0, ring, wind, ring + 10, 0.02, 0.02,
                       50, 50, 0, 60, 30, cap ? 0.25 : 0.0, cap ? 0.0 : 0.25, nullptr, 2, render ? 0 : 1,
                       render ? 1 : 0, &Pn};
        ElementNeedles e;
        e.Ppr = P, e.nd = &nd, e.FCpc = colours, e.NDlg = 1;
        TrunkPiece t{&Ppr, const_cast<point4*>(&P), const_cast<point4*>(&N), &Pprj, &Nprj, 5, 5, 0, 0, ring, wind,
                     ring + 10, 0.1, 0.1, 0.0, 0.25, 50, 50, 0, 5, 0, render ? 0 : 1, render ? 1 : 0, &Pn};
        TrunkNeedles tn;
        tn.nd = &nd, tn.FCpc = colours;
        BTRm = 0;
        switch (w) {
        case kPiece: render ? savePointC22(p, e) : doRenderC(p, e); break;
        case kCap: render ? savePointCapC22(p, e) : doRenderCapC(p, e); break;
        case kTrunk: render ? savePointTRC(t, tn) : doRenderTRC(t, tn); break;
        }
        EXPECT_EQ(randSeedG, 4321);
        return needleRolls(nl);
    };
    for (Writer w : {kPiece, kCap, kTrunk}) {
        const auto screen = collect(w, false), render = collect(w, true);
        ASSERT_GE(screen.size(), 5u) << w;
        ASSERT_EQ(render.size(), screen.size()) << w;
        for (size_t i = 0; i < screen.size(); ++i) {
            EXPECT_EQ(render[i].first, screen[i].first) << w;
            EXPECT_NEAR(render[i].second, screen[i].second - (ring - wind), 1e-9) << w << " needle " << i;
        }
    }
}

// Paints the trunk alone as the trunk level does, with its needle tubes
// turned by the azimuth Tg2.
void paintTrunkAlone(double Tg2)
{
    TreeParametersC();
    resetMax();
    const point4 P = initTreeAnchor();
    const ConiferColourLines lines = coniferColourLines();
    getBmm();
    ElementNeedleLists nl;
    ConiferPass nodes(1, 100, true);
    {
        CollectNeedles collect(nl);
        walkTrunkC(P, BTRh, BBTh, BBGd, 0, 0, lines.LCc, lines.FCc, nodes);
    }
    paintTrunkCR2(isBack(0, 0), nodes.end.Pn, BTRtr, P, 100, Tg2, nl.firstNDb, nl.lastNDb, nl.firstNDf,
                  nl.lastNDf);
}

// The trunk's single needles are drawn as tubes whose rings are turned by
// the trunk's azimuth at its top, where its walk ends: on a trunk that turns
// as it climbs, the render shows the trunk as painted with that azimuth and
// not with the start azimuth.
TEST_F(ConiferRenderTest, TrunkNeedleTubesFollowTheTrunksTopAzimuth)
{
    CPP[121].ccv = 3;                 // single needles
    CPP[113].ccv = 100;               // along the whole trunk
    CPP[106].ccv = CPP[106].cmx;      // wide enough to be tubes
    CPP[187].ccv = CPP[187].cmx;      // the trunk turns as it winds
    CPP[32].ccv = 100;                // every side bough pruned
    CPP[37].ccv = 0;                  // and no top bough: the trunk alone
    ScaleFactor = 250.0;
    TreeParametersC();
    ASSERT_EQ(CNDline, 2) << "needles drawn as tubes";
    ElementNeedleLists probe;
    ConiferPass nodes(1, 100, true);
    {
        TreeParametersC();
        resetMax();
        const point4 P = initTreeAnchor();
        const ConiferColourLines lines = coniferColourLines();
        CollectNeedles collect(probe);
        walkTrunkC(P, BTRh, BBTh, BBGd, 0, 0, lines.LCc, lines.FCc, nodes);
    }
    const double top = nodes.end.Tgw22;
    ASSERT_GT(std::fabs(top), 1.0) << "the trunk's azimuth changes on its way up";

    paintTree1Cx();
    const std::vector<uint32_t> rendered = surf.pixels;
    clear();
    paintTrunkAlone(top);
    const std::vector<uint32_t> atTop = surf.pixels;
    clear();
    paintTrunkAlone(0.0);
    EXPECT_NE(surf.pixels, atTop) << "the fixture shows the azimuth";
    EXPECT_GT(count(175, 254), 100);
    EXPECT_TRUE(rendered == atTop);
}

// Contrast mode 3 on boughs without branches (branch growth 100 %): their
// needles spread over the needle colours of their own stretch, as with a
// growth of 99 %, instead of all taking the ramp's first colour.
TEST_F(ConiferRenderTest, NeedlesOfBoughsWithoutBranchesKeepTheirColours)
{
    for (int16_t growth : {99, 100}) {
        TearDown();
        SetUp();
        CPP[59].ccv = growth;
        CPP[121].ccv = 3;    // single needles
        CPP[113].ccv = 0;    // none on the trunk: only the boughs' colours
        TreeParametersC();
        ASSERT_EQ(CLFcnA, 3);
        paintTree1Cx();
        std::set<int> colours;
        for (int y = 0; y < surf.height; ++y)
            for (int x = 0; x < surf.width; ++x)
                if (index(x, y) >= 175)
                    colours.insert(index(x, y));
        EXPECT_GT(count(175, 254), 500) << growth;
        EXPECT_GE(colours.size(), 8u) << growth;
    }
}

// ---- lists

// Element numbers run past 16 bits (a tall trunk of small bough groups); the
// render lists keep them whole, so render walks, seeds and cuts the elements
// the other modes do.
TEST_F(ConiferRenderTest, ListRecordsKeepElementNumbersPast16Bits)
{
    ConiferPass list(0, 100);
    ConiferBranchArgs b{};
    b.BGn = 70001, b.BR1n = 40000, b.BR2n = 3, b.BR3n = 0, b.d = 2, b.mxD = 3;
    list.branch(b);
    ConiferTwigArgs t{};
    t.BGn = 153628, t.BR1n = 2, t.TWn = 33000, t.level = twigLevelOfTwigs();
    list.twig(t);
    ASSERT_NE(list.first->next, nullptr);
    const ConiferBranchArgs rb = branchFromRecordC(*list.first->next, point4{}, 1);
    EXPECT_EQ(rb.BGn, 70001);
    EXPECT_EQ(rb.BR1n, 40000);
    EXPECT_EQ(rb.BR2n, 3);
    ASSERT_NE(list.first->next->next, nullptr);
    const ConiferTwigArgs rt = twigFromRecordC(*list.first->next->next, point4{});
    EXPECT_EQ(rt.BGn, 153628);
    EXPECT_EQ(rt.TWn, 33000);
}

TEST_F(ConiferRenderTest, CompleteAndInterruptedRendersFreeEveryList)
{
    CPP[121].ccv = 3;   // single needles: needle lists in every element
    const size_t before = HeapAllocationCount(ORVAheap);
    paintTree1Cx();
    EXPECT_GT(count(0, 255), 1000);
    EXPECT_GT(count(175, 254), 200);   // the single needles
    EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
    for (int stopAt : {2, 60, 900}) {
        clear();
        gStopCalls = 0;
        gStopAt = stopAt;
        paintTree1Cx();
        EXPECT_EQ(JumpToEventLoop, 1) << stopAt;
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before) << stopAt;
    }
}

// From above, level and from below (trunk and boughs tip first), with
// needles as lines, tubes and areas: the tree is painted and every list freed.
TEST_F(ConiferRenderTest, EveryViewAndNeedleStylePaintsAndFreesItsLists)
{
    struct Case {
        int16_t elevation;
        int needles, areas;
        double scale;
    };
    const Case cases[] = {{45, 3, 0, 100}, {-30, 3, 0, 100}, {10, 1, 0, 100}, {45, 3, 1, 100}, {-30, 3, 1, 30}};
    const size_t before = HeapAllocationCount(ORVAheap);
    for (const Case& c : cases) {
        clear();
        view(30, c.elevation);
        CPP[121].ccv = c.needles;
        CPP[120].ccv = c.areas;
        ScaleFactor = c.scale;
        paintTree1Cx();
        EXPECT_GT(count(15, 94), 100) << c.elevation << " " << c.needles << " " << c.areas;
        EXPECT_GT(count(175, 254), 100) << c.elevation << " " << c.needles << " " << c.areas;
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
    }
}

// A needle list is painted from its tail when its element points away.
TEST_F(ConiferRenderTest, NeedleListsKeepTheirOrderAndFreeWhole)
{
    const size_t before = HeapAllocationCount(ORVAheap);
    {
        ElementNeedleLists l;
        for (int32_t n = 1; n <= 3; ++n)
            l.lastNDb = addNDElement(0, point4{}, point4{}, 0.1, 0, 0, 0, 0, 0, lCoef{}, 0, 0, 180, n, l.lastNDb);
        EXPECT_EQ(l.firstNDb->next->NDn, 1);
        EXPECT_EQ(l.lastNDb->NDn, 3);
        EXPECT_EQ(l.lastNDb->prev->NDn, 2);
        EXPECT_EQ(l.firstNDf, l.lastNDf);
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before + 5);
    }
    EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
}

}  // namespace
