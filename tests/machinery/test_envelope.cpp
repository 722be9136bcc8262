// Crown envelope: cells of the two sampling passes with their caps, the axis
// points between them, the empty envelope, the 120 DXF faces in order, the
// palm frame on screen and in DXF, and the envelope-mode drawing sequence on
// the hand-built tree (a stopped build, a saw search, a view change).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"
#include "app/ViewPoint.h"
#include "machinery/DxfWriter.h"
#include "machinery/DxfPasses.h"
#include "machinery/Envelope.h"
#include "app/SawTool.h"
#include "platform/PlatformTest.h"
#include "platform/Surface.h"
#include "dxf_test_support.h"
#include "saw_fixture.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/EnvelopeState.h"

namespace {

point4 polar(double r, double azimuthDeg, double z)
{
    const double a = azimuthDeg * 3.14159265358979323846 / 180.0;
    return point4{r * std::cos(a), r * std::sin(a), z, 1.0};
}

// ENV sampled from 0 to 10 m: slice height 1.
void envelopeFromZeroToTen()
{
    initEnvelope();
    sampleEnvelopePass1(ENV, point4{1, 0, 4, 1});
    sampleEnvelopePass1(ENV, point4{0, 2, 10, 1});
    sampleEnvelopePass1(ENV, point4{0, -1, 0, 1});
    updateEnvelope();
}

struct Face {
    std::string layer;
    std::vector<point4> corners;   // four; a triangle repeats its third
};

std::vector<Face> readFaces(const std::string& path)
{
    const std::string text = readWholeFile(path);
    std::vector<std::string> lines;
    for (size_t at = 0;;) {
        const size_t e = text.find("\r\n", at);
        if (e == std::string::npos)
            break;
        lines.push_back(text.substr(at, e - at));
        at = e + 2;
    }
    std::vector<Face> faces;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "3DFACE")
            continue;
        Face f;
        f.layer = lines[i + 2];
        size_t k = i + 5;
        for (int c = 0; c < 4; ++c, k += 6)
            f.corners.push_back(point4{std::atof(lines[k + 1].c_str()), std::atof(lines[k + 3].c_str()),
                                       std::atof(lines[k + 5].c_str()), 1.0});
        faces.push_back(f);
    }
    return faces;
}

void expectPoint(const point4& a, const point4& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class EnvelopeTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
    }
};

}  // namespace

TEST_F(EnvelopeTables, PassOneFindsTheLowestAndHighestSample)
{
    initEnvelope();
    EXPECT_EQ(ENVpass1, 1);
    EXPECT_EQ(envelopeHasSamples(ENV), 0);
    sampleEnvelopePass1(ENV, point4{1, 1, 3, 1});   // the first sample is both
    expectPoint(ENV[0].P, {1, 1, 3, 1});
    expectPoint(ENV[9].P, {1, 1, 3, 1});
    sampleEnvelopePass1(ENV, point4{5, 0, 9, 1});
    sampleEnvelopePass1(ENV, point4{0, 2, -1, 1});
    expectPoint(ENV[9].P, {5, 0, 9, 1});             // the apex, far off the axis
    expectPoint(ENV[0].P, {0, 2, -1, 1});
    updateEnvelope();
    EXPECT_EQ(ENVpass1, 0);
    EXPECT_DOUBLE_EQ(ENVsl, 1.0);
    for (int i : {0, 3, 9})
        for (int j : {0, 11}) {
            expectPoint(ENV[i].Pmax[j], {0, 0, -1 + i + 0.5, 1});
            EXPECT_EQ(ENV[i].rmax[j], 0.0);
        }
}

TEST_F(EnvelopeTables, PassTwoCellsWithSectorAndSliceCaps)
{
    struct Case {
        const char* name;
        point4 S;
        int slice, sector;
    };
    const Case cases[] = {
        {"azimuth 359.6 rounds to 360: sector 11", polar(2, 359.6, 5.5), 5, 11},
        {"azimuth 29.47 rounds to 29: sector 0", polar(2, 29.47, 5.5), 5, 0},
        {"azimuth 29.52 rounds to 30: sector 1", polar(2, 29.52, 5.5), 5, 1},
        {"exactly the lowest height: slice 0", polar(1, 100, 0.0), 0, 3},
        {"exactly the highest height: slice 9", polar(1, 200, 10.0), 9, 6},
        {"just below a slice boundary", polar(1, 300, 6.999), 6, 10},
        {"below the lowest sample: slice 0", polar(1, 45, -3.0), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        envelopeFromZeroToTen();
        sampleEnvelopePass2(ENV, c.S);
        int filled = 0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 12; ++j)
                if (ENV[i].rmax[j] > 0.0) {
                    ++filled;
                    EXPECT_EQ(i, c.slice);
                    EXPECT_EQ(j, c.sector);
                    expectPoint(ENV[i].Pmax[j], c.S);
                    EXPECT_NEAR(ENV[i].rmax[j], c.S.x * c.S.x + c.S.y * c.S.y, 1e-12);
                }
        EXPECT_EQ(filled, 1);
    }
}

// A sample that lies no farther out than its cell's farthest is passed over
// without its azimuth; near a sector edge that must not put it into a
// fuller neighbour. Sectors hold alternately far (r 3) and near (r 1)
// samples; samples at r 2 around every edge and axis must land where their
// whole-degree azimuth puts them.
TEST_F(EnvelopeTables, SamplesNearSectorEdgesFindTheirCellsAmongFullerNeighbours)
{
    envelopeFromZeroToTen();
    double rmax[12];
    point4 Pmax[12];
    for (int j = 0; j < 12; ++j) {
        const point4 S = polar(j % 2 == 0 ? 3 : 1, 30 * j + 15, 5.5);
        sampleEnvelopePass2(ENV, S);
        rmax[j] = S.x * S.x + S.y * S.y;
        Pmax[j] = S;
    }
    std::vector<double> azimuths = {0, 90, 180, 270, 359.5, 359.9999, 360};
    for (int k = 1; k <= 12; ++k)
        for (double off : {-1e-3, -1e-7, -1e-12, 0.0, 1e-12, 1e-7, 1e-3})
            azimuths.push_back(30.0 * k - 0.5 + off);
    azimuths.push_back(-1e-12);   // just below the +x axis
    for (double a : azimuths) {
        const point4 S = polar(2, a, 5.5);
        int j = getTg(S) / 30;
        if (j > 11)
            j = 11;
        const double r2 = S.x * S.x + S.y * S.y;
        if (r2 > rmax[j]) {
            rmax[j] = r2;
            Pmax[j] = S;
        }
        sampleEnvelopePass2(ENV, S);
    }
    int nearFilled = 0;
    for (int j = 0; j < 12; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(ENV[5].rmax[j], rmax[j]);
        expectPoint(ENV[5].Pmax[j], Pmax[j], 0.0);
        nearFilled += j % 2 == 1 && rmax[j] > 2.0;
    }
    EXPECT_EQ(nearFilled, 6);   // every near sector took a sample at r 2
}

TEST_F(EnvelopeTables, TheFarthestSampleStaysAndTiesKeepTheFirst)
{
    envelopeFromZeroToTen();
    sampleEnvelopePass2(ENV, point4{0, 0, 3.2, 1});   // on the axis: r2 = 0 never replaces
    expectPoint(ENV[3].Pmax[0], {0, 0, 3.5, 1});
    sampleEnvelopePass2(ENV, point4{2, 0.5, 3.2, 1});
    sampleEnvelopePass2(ENV, point4{1, 0.1, 3.8, 1});   // nearer: ignored
    sampleEnvelopePass2(ENV, point4{0.5, 2, 3.1, 1});   // same distance, same cell: the first stays
    expectPoint(ENV[3].Pmax[0], {2, 0.5, 3.2, 1});
    EXPECT_DOUBLE_EQ(ENV[3].rmax[0], 4.25);
}

TEST_F(EnvelopeTables, AllSamplesAtOneHeightGiveSliceZeroWithoutDividing)
{
    initEnvelope();
    sampleEnvelopePass1(ENV, point4{1, 0, 2, 1});
    sampleEnvelopePass1(ENV, point4{0, 1, 2, 1});
    updateEnvelope();
    ASSERT_EQ(ENVsl, 0.0);
    sampleEnvelopePass2(ENV, point4{0, 1, 2, 1});
    EXPECT_EQ(ENV[0].rmax[3], 1.0);
    expectPoint(ENV[0].Pmax[3], {0, 1, 2, 1});
}

TEST_F(EnvelopeTables, DXFFacesAreWrittenInOrderOnTheGivenLayer)
{
    initDXF();
    getDXFColorsFrom(hPalette2);
    ScratchDir dir;
    const std::string path = dir.file("env.dxf");
    setDXFTarget(path);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 12; ++j)
            ENVdxf[i].Pmax[j] = point4{double(j), double(i), 0.25, 1};
    ENVdxf[0].P = point4{0, 0, -1, 1};
    ENVdxf[9].P = point4{7, 8, 9, 1};
    BLFpc[0] = 200;
    uint32_t err = 0;
    ASSERT_EQ(OpenDXFFile(&err), 1);
    SaveDXFEnvelope(12);
    CloseDXFFile(&err);
    ASSERT_EQ(err, 0u);

    const std::vector<Face> faces = readFaces(path);
    ASSERT_EQ(faces.size(), 120u);
    auto M = [](int i, int j) { return point4{double(j), double(i), 0.25, 1}; };
    int k = 0;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 12; ++j, ++k) {
            SCOPED_TRACE(k);
            const int a = j - 1, b = j % 12;   // j = 12 is the closing quad (11, 0)
            expectPoint(faces[k].corners[0], M(i - 1, a));
            expectPoint(faces[k].corners[1], M(i - 1, b));
            expectPoint(faces[k].corners[2], M(i, b));
            expectPoint(faces[k].corners[3], M(i, a));
        }
    for (int j = 1; j <= 12; ++j, ++k) {
        SCOPED_TRACE(k);
        expectPoint(faces[k].corners[0], M(9, j - 1));
        expectPoint(faces[k].corners[1], M(9, j % 12));
        expectPoint(faces[k].corners[2], {7, 8, 9, 1});
        expectPoint(faces[k].corners[3], {7, 8, 9, 1});
    }
    for (const Face& f : faces)
        EXPECT_EQ(f.layer, "EV");
}

TEST_F(EnvelopeTables, TheCountingPassResetsTheDXFEnvelopeOutsideModelPartMode)
{
    ENVdxf[0].P.z = 3.0;
    ENVdxf[4].rmax[2] = 9.0;
    CountSegments = 1;
    SaveModelPart = 1;
    PrepareDXFC();
    EXPECT_EQ(ENVdxf[0].P.z, 3.0);   // model-part mode: no envelope
    SaveModelPart = 0;
    PrepareDXFC();
    EXPECT_EQ(ENVdxf[0].P.z, 100.0);
    EXPECT_EQ(ENVdxf[9].P.z, -100.0);
    EXPECT_EQ(ENVdxf[4].rmax[2], 0.0);
}

TEST_F(EnvelopeTables, AnEnvelopeWithoutSamplesWritesNothing)
{
    initDXF();
    getDXFColorsFrom(hPalette2);
    ScratchDir dir;
    const std::string path = dir.file("empty.dxf");
    setDXFTarget(path);
    initEnvelopeDXF();
    updateEnvelopeDXF();
    uint32_t err = 0;
    ASSERT_EQ(OpenDXFFile(&err), 1);
    SaveDXFEnvelope(12);
    SaveDXFEnvelopeP(29);
    CloseDXFFile(&err);
    EXPECT_TRUE(readFaces(path).empty());
}

TEST_F(EnvelopeTables, ZoomedPalmEnvelopeSharesTheDXFFrame)
{
    // The same crown sampled on screen with the tree anchored at TreeP and in
    // a DXF walk anchored at the origin; each walk sets ENVP in its own
    // coordinates.
    const point4 base = {0.5, -0.25, 6.0, 1};
    const point4 anchor = {-3, 2, -1.5, 1};
    const point4 crown[] = {{0.5, 0.0, 8.0, 1}, {2.0, 1.0, 7.0, 1}, {-1.5, 0.5, 9.5, 1},
                            {0.0, -2.0, 6.5, 1}, {1.0, 1.0, 11.0, 1}};
    ENVAg = 20;
    ENVTg = 45;

    TreeP = anchor;
    ENVP = point4{base.x + anchor.x, base.y + anchor.y, base.z + anchor.z, 1};
    initEnvelope();
    for (point4 R : crown)
        getEnvelope1P(point4{R.x + anchor.x, R.y + anchor.y, R.z + anchor.z, 1});
    updateEnvelopeP();
    for (point4 R : crown) {
        point4 N = {R.x + anchor.x, R.y + anchor.y, R.z + anchor.z, 1};
        getEnvelope2P(&N);
    }

    ENVP = base;
    initEnvelopeDXF();
    for (point4 R : crown)
        getEnvelope1DXFP(R);
    updateEnvelopeDXFP();
    for (point4 R : crown) {
        point4 N = R;
        getEnvelope2DXFP(&N);
    }

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        expectPoint(ENV[i].P, ENVdxf[i].P);
        for (int j = 0; j < 12; ++j) {
            expectPoint(ENV[i].Pmax[j], ENVdxf[i].Pmax[j]);
            EXPECT_NEAR(ENV[i].rmax[j], ENVdxf[i].rmax[j], 1e-9);
        }
    }
    // The frame's axis leaves the crownshaft base: its lowest axis point is
    // the base turned back from (0, 0, lowest + slice / 2).
    const point4 F = envelopeFrameP(crown[0]);
    expectPoint(envelopeFrameBackP(F, point4{0, 0, 0, 1}), crown[0]);
    point4 axisModel = envelopeFrameBackP(point4{0, 0, 0, 1}, point4{0, 0, 0, 1});
    expectPoint(axisModel, base);

    // Drawn after a screen walk (which sets the frame again), the zoomed
    // envelope lies on the crown: its apex is the DXF apex moved by the anchor.
    const point4 apex = envelopeFrameBackP(ENVdxf[9].P, point4{0, 0, 0, 1});
    ENVP = point4{base.x + anchor.x, base.y + anchor.y, base.z + anchor.z, 1};
    getVPmatrix(30, 20);
    getENVprjP();
    point4 expected;
    Pproduct(point4{apex.x + anchor.x, apex.y + anchor.y, apex.z + anchor.z, 1}, &expected, TM);
    expectPoint(ENVprj[9].P, expected);
    expectPoint(apex, crown[4]);   // the highest sample in the tilted frame
}

// ---- the drawing sequence on the hand-built tree

namespace {

FixElement element(std::initializer_list<int16_t> addr, point4 a, point4 b, bool stem = false)
{
    FixElement e;
    int i = 0;
    for (int16_t v : addr)
        e.addr[i++] = v;
    for (int k = 0; k <= 4; ++k)
        e.pts.push_back(point4{a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4, a.z + (b.z - a.z) * k / 4, 1});
    e.stem = stem;
    return e;
}

void smallCrown()
{
    gSaw.elements = {element({0, 0, 0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 8, 1}),
                     element({1, 0, 0, 0, 0, 0}, {0, 0, 4, 1}, {4, 1, 6, 1}),
                     element({1, 0, 0, 0, 0, 3}, {4, 1, 6, 1}, {4.5, 1, 6.5, 1}, true),
                     element({2, 0, 0, 0, 0, 0}, {0, 0, 5, 1}, {-3, -2, 7, 1})};
}

void takeClicks()
{
    MSG m;
    while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

using EnvelopeDrawing = SawShellTest;

}  // namespace

TEST_F(EnvelopeDrawing, AStoppedFirstWalkLeavesNoPassOneBehind)
{
    smallCrown();
    ActiveLevel3 = 4;
    gSaw.msPerElement = 250;
    gSaw.atElement = [](int walk, int element) {
        if (walk == 1 && element == 1)
            TestMouse(ORVAwnd, WM_LBUTTONDOWN, 300, 300);
    };
    activateDrawing(1);
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(gSaw.walks, 1);
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(ENVpass1, 0);

    // A lines drawing afterwards draws every element, the leaf stem too.
    takeClicks();
    gSaw.atElement = nullptr;
    ActiveLevel3 = 1;
    activateDrawing(1);
    ASSERT_EQ(gSaw.drawnTo.size(), 4u);
    for (double d : gSaw.drawnTo)
        EXPECT_GT(d, 0.0);

    // And the next envelope drawing builds the envelope anew.
    ActiveLevel3 = 4;
    const int walks = gSaw.walks;
    activateDrawing(1);
    EXPECT_EQ(gSaw.walks, walks + 2);
    EXPECT_EQ(EnvelopeOK, 1);
    EXPECT_DOUBLE_EQ(ENV[9].P.z, 8.0);   // the trunk's top is the apex
    EXPECT_DOUBLE_EQ(ENV[0].P.z, 2.0);    // samples are segment ends: the trunk's first ends at 2 m
}

TEST_F(EnvelopeDrawing, ABuildDrawsTheMeshAndAViewChangeReusesIt)
{
    smallCrown();
    ActiveLevel3 = 4;
    BLFpc[0] = 180;
    activateDrawing(1);
    ASSERT_EQ(EnvelopeOK, 1);
    EXPECT_EQ(gSaw.walks, 2);
    EXPECT_GT(gSaw.drawnTo[2], 0.0);   // the second walk draws the tree
    const std::vector<EnvelopeR> built(ENV, ENV + 10);

    Surface s;
    ASSERT_TRUE(TestReadWindow(ORVAwnd, &s));
    int meshPixels = 0;
    for (int y = 28; y < 375; ++y)
        for (int x = 28; x < 396; ++x)
            meshPixels += s.row(y)[x] == hPalette2[180];
    EXPECT_GT(meshPixels, 100);

    getVPmatrix(90, 10);
    activateDrawing(1);
    EXPECT_EQ(gSaw.walks, 3);   // one walk: the envelope is kept
    EXPECT_EQ(EnvelopeOK, 1);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 12; ++j)
            expectPoint(ENV[i].Pmax[j], built[i].Pmax[j], 0.0);
    point4 apex = {ENV[9].P.x, ENV[9].P.y, ENV[9].P.z, 1};
    point4 projected;
    Pproduct(apex, &projected, TM);
    expectPoint(ENVprj[9].P, projected);
}

TEST_F(EnvelopeDrawing, ASawSearchLeavesTheEnvelopeAlone)
{
    smallCrown();
    ActiveLevel3 = 4;
    EnvelopeOK = 0;
    ENVpass1 = 0;
    ENV[3].rmax[2] = 42.0;
    ENVsl = 0.75;
    CalculateSAW = 1;
    BPP[185].ccv = 100;
    prepareSaw(100, 100, 110, 100);
    FindSAWTree();
    CalculateSAW = 0;
    EXPECT_EQ(gSaw.walks, 1);
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_EQ(ENVpass1, 0);
    EXPECT_EQ(ENV[3].rmax[2], 42.0);
    EXPECT_EQ(ENVsl, 0.75);
}

TEST_F(EnvelopeDrawing, AnEnvelopeWithoutSamplesDrawsNothing)
{
    gSaw.elements = {element({1, 0, 0, 0, 0, 3}, {0, 0, 2, 1}, {0, 0, 3, 1}, true)};   // only a stem
    ActiveLevel3 = 4;
    BLFpc[0] = 180;
    activateDrawing(1);
    EXPECT_EQ(envelopeHasSamples(ENV), 0);
    Surface s;
    ASSERT_TRUE(TestReadWindow(ORVAwnd, &s));
    for (int y = 28; y < 375; ++y)
        for (int x = 28; x < 396; ++x)
            ASSERT_NE(s.row(y)[x], hPalette2[180]) << x << "," << y;
}
