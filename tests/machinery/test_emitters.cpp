// Polygon emitters and segment sinks: polygons per emitter (counted as DXF
// faces), the closed tube, corner shading, and what each sink draws, counts,
// writes or samples in its mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/GeneralUtils.h"
#include "machinery/DxfWriter.h"
#include "machinery/DxfPasses.h"
#include "machinery/Emitters.h"
#include "machinery/SegmentRing.h"
#include "machinery/Envelope.h"
#include "machinery/Sinks.h"
#include "render_fixture.h"
#include "machinery/DxfState.h"
#include "support/TempFolder.h"

namespace {

// One entity of a written file: its type, layer name and coordinate values in
// the order written (10, 20, 30, 11, ...).
struct Entity {
    std::string type, layer, colour;
    std::vector<std::string> coords;
};

// Runs emit() between the start and the end of a DXF file's entities and
// returns the entities the file holds.
std::vector<Entity> writeDXF(const std::function<void()>& emit)
{
    std::string name = testtmp::tempTemplate("orva-render");
    char* path = name.data();
    const int fd = mkstemp(path);
    close(fd);
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path);
    DXFError = 0;
    OpenDXFFile(&DXFError);
    StartDXFModel(&DXFError);
    emit();
    EndDXFModel(&DXFError);
    CloseDXFFile(&DXFError);

    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::remove(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(ss, line))
        lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));

    std::vector<Entity> out;
    bool inEntities = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (code == "2" && value == "ENTITIES")
            inEntities = true;
        if (!inEntities)
            continue;
        if (code == "0" && (value == "3DFACE" || value == "LINE"))
            out.push_back({value, "", "", {}});
        else if (code == "0")
            inEntities = value != "ENDSEC";
        else if (!out.empty() && code == "8")
            out.back().layer = value;
        else if (!out.empty() && code == "62")
            out.back().colour = value;
        else if (!out.empty() && code.size() == 2 && code[0] >= '1' && code[0] <= '3')
            out.back().coords.push_back(value);
    }
    return out;
}

int countType(const std::vector<Entity>& es, const char* type)
{
    int n = 0;
    for (const Entity& e : es)
        n += e.type == type;
    return n;
}

std::string layerName(int layer)
{
    const DXFLayersR& l = DXFLayers[layer];
    std::string s(l.s, l.s + (l.Ls > 0 ? l.Ls : 0));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

class EmitterTest : public CanvasTest {
protected:
    const point4 P = {0.0, 0.0, 1.0, 1.0}, N = {0.0, 0.0, 2.0, 1.0};
    const point4 Ppp = {0.0, 0.0, 1.0, 1.0};

    void SetUp() override
    {
        CanvasTest::SetUp();
        initDXF();
        getDXFColors();
        DXFUnits = 2;
        getDXFUnitsK();
        ModelMode = 5;
    }

    void tube(int16_t TR, bool shaded)
    {
        (shaded ? processSegment2TCg : processSegment2g)(TR, &P, &N, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.1, 0.08,
                                                         0.08, 40, 60, 15, 94, 3);
    }
    void firstSegment(int16_t TR, bool shaded)
    {
        const point4 S = {0.2, 0.0, 1.0, 1.0}, E = {0.6, 0.0, 1.2, 1.0};
        (shaded ? processSegment2TCsg1g : processSegment2sg1g)(TR, &Ppp, 0, 0, &S, &S, &E, 70, 0, 0, 0, 0, 0, 0,
                                                               0, 0.05, 0.07, 0.04, 0.04, 40, 60, 15, 94, 3);
    }
    void cap(int16_t TR, bool shaded)
    {
        (shaded ? processCap2TCg : processCap2g)(TR, &N, &N, 0, 0, 0, 0, 0, 0, 0.08, 40, 60, 15, 94, 3);
    }
};

}  // namespace

// ---- emitters

TEST_F(EmitterTest, PolygonsPerEmitter)
{
    for (int16_t TR : {int16_t(3), int16_t(8), int16_t(32)}) {
        for (bool shaded : {false, true}) {
            const auto t = writeDXF([&] { tube(TR, shaded); });
            EXPECT_EQ(countType(t, "3DFACE"), TR) << "tube " << TR << " shaded " << shaded;
            const auto f = writeDXF([&] { firstSegment(TR, shaded); });
            EXPECT_EQ(countType(f, "3DFACE"), TR) << "first segment " << TR << " shaded " << shaded;
            const auto c = writeDXF([&] { cap(TR, shaded); });
            EXPECT_EQ(countType(c, "3DFACE"), TR) << "cap " << TR << " shaded " << shaded;
            for (const Entity& e : c)  // a triangle repeats its third corner
                EXPECT_EQ(std::vector<std::string>(e.coords.begin() + 6, e.coords.begin() + 9),
                          std::vector<std::string>(e.coords.begin() + 9, e.coords.end()));
        }
    }
}

TEST_F(EmitterTest, TubeClosesOnItsFirstCorners)
{
    const auto faces = writeDXF([&] { tube(5, false); });
    ASSERT_EQ(faces.size(), 5u);
    auto corner = [](const Entity& e, int k) {
        return std::vector<std::string>(e.coords.begin() + 3 * k, e.coords.begin() + 3 * k + 3);
    };
    for (size_t i = 0; i + 1 < faces.size(); ++i) {  // each quad starts where the last one turned
        EXPECT_EQ(corner(faces[i + 1], 0), corner(faces[i], 1));
        EXPECT_EQ(corner(faces[i + 1], 3), corner(faces[i], 2));
    }
    EXPECT_EQ(corner(faces.back(), 1), corner(faces.front(), 0));
    EXPECT_EQ(corner(faces.back(), 2), corner(faces.front(), 3));
    // A vertical tube rolled by its azimuth has its first corner on +x.
    EXPECT_EQ(corner(faces.front(), 0), (std::vector<std::string>{"0.100000", "0.000000", "1.000000"}));
}

TEST_F(EmitterTest, FlatQuadIsOneFaceInEveryMode)
{
    for (int16_t mode : {int16_t(1), int16_t(3), int16_t(5)}) {
        ModelMode = mode;
        ActiveLevel3 = 3;
        const auto faces = writeDXF([&] {
            processSegment21DXFg(&P, &N, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.05, 40, 3);
        });
        ASSERT_EQ(countType(faces, "3DFACE"), 1);
        // A strip through the axis: +-Ws across at the start, +-We at the end.
        EXPECT_EQ(faces[0].coords[1], "-0.100000");
        EXPECT_EQ(faces[0].coords[4], "0.100000");
        EXPECT_EQ(faces[0].coords[7], "0.050000");
        EXPECT_EQ(faces[0].coords[10], "-0.050000");
        EXPECT_EQ(setCount(), 0);
    }
}

TEST_F(EmitterTest, CornerShadeFromTheLightDirection)
{
    BTRtcnv = {1.0, 0.0, 0.0, 1.0};
    BTRlcnA = 1;
    const point4 C = {1, 1, 1, 1};
    const struct {
        point4 Q;
        int shade;
    } cases[] = {
        {{2, 1, 1, 1}, 15},    // facing the light
        {{0, 1, 1, 1}, 94},    // facing away: its base
        {{1, 1, 2, 1}, 55},    // straight up: round((15 + 94) / 2)
        {{1, 1, 0, 1}, 55},    // straight down
        {{1, 2, 1, 1}, 55},    // across the light
    };
    for (const auto& c : cases)
        EXPECT_EQ(ringCornerShade(&c.Q, &C, 94), c.shade) << c.Q.x << "," << c.Q.y << "," << c.Q.z;
    EXPECT_EQ(BTRtcnc.b, 54.5);  // the line left from the last corner
}

// The end ring of a tube is taken again as the start ring of the next tube
// of its kind and as its cap's ring when everything the ring is made from is
// the same: what follows a tube is written as if written after a tube
// elsewhere, whatever changed in between (light, shade line, units, width,
// turn, base colour) or stayed.
TEST_F(EmitterTest, NextSegmentAndCapAreWrittenAsIfAlone)
{
    const point4 M = {0.1, 0.0, 2.9, 1.0}, Far = {5.0, 5.0, 5.0, 1.0}, FarN = {5.0, 5.0, 6.0, 1.0};
    const int16_t TR = 8;
    struct Change {
        const char* name;
        std::function<void()> apply;
        double Ws, Alpha;
        int16_t Cs;
    };
    const Change changes[] = {
        {"nothing", [] {}, 0.08, 0.0, 60},
        {"light", [] { BTRtcnv = {0.0, 1.0, 0.0, 1.0}; }, 0.08, 0.0, 60},
        {"shade line", [] { BTRtcnc = clVal(1.0, 94.0, -1.0, 15.0); }, 0.08, 0.0, 60},
        {"units", [] { DXFUnits = 0; }, 0.08, 0.0, 60},
        {"width", [] {}, 0.09, 0.0, 60},
        {"turn", [] {}, 0.08, 12.5, 60},
        {"base colour", [] {}, 0.08, 0.0, 94},
    };
    // Each face's colour number is its palette index, so every shade shows.
    for (int i = 0; i < 256; ++i)
        DXFColors[i].Ls = int16_t(std::snprintf(DXFColors[i].s, sizeof DXFColors[i].s, "%d\r\n", i));
    for (const Change& c : changes)
        for (int16_t lcnA : {int16_t(0), int16_t(1)})
            for (bool shaded : {false, true}) {
                auto next = [&] {
                    c.apply();
                    (shaded ? processSegment2TCg : processSegment2g)(TR, &N, &M, 0, 0, 0, 0, 0, 0, 0, c.Alpha, 0,
                                                                     c.Ws, c.Ws, 0.06, 0.06, c.Cs, 80, 15, 94, 3);
                    (shaded ? processCap2TCg : processCap2g)(TR, &N, &M, 0, 0, 0, 0, 0, c.Alpha, c.Ws, c.Cs, 80, 15,
                                                             94, 3);
                };
                auto written = [&](const point4& from, const point4& to) {
                    BTRtcnv = {1.0, 0.0, 0.0, 1.0};
                    BTRtcnc = clVal(1.0, 15.0, -1.0, 40.0);
                    BTRlcnA = lcnA;
                    DXFUnits = 2;
                    auto es = writeDXF([&] {
                        (shaded ? processSegment2TCg : processSegment2g)(TR, &from, &to, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                        0.1, 0.1, 0.08, 0.08, 40, 60, 15, 94, 3);
                        next();
                    });
                    EXPECT_EQ(es.size(), size_t(3 * TR));
                    es.erase(es.begin(), es.begin() + TR);
                    return es;
                };
                const auto after = written(P, N), alone = written(Far, FarN);
                ASSERT_EQ(after.size(), alone.size());
                for (size_t i = 0; i < after.size(); ++i) {
                    EXPECT_EQ(after[i].coords, alone[i].coords)
                        << c.name << " lcnA " << lcnA << " shaded " << shaded << " face " << i;
                    EXPECT_EQ(after[i].colour, alone[i].colour)
                        << c.name << " lcnA " << lcnA << " shaded " << shaded << " face " << i;
                }
            }
    DXFUnits = 2;
}

// Every ring corner stands where its own angle puts it, whatever ring was
// made before: tubes one after another that change their sides, their start
// angle or a turn of their frame (and change back) have the corners of the
// ring point function, start and end rings alike, shaded or plain.
TEST_F(EmitterTest, RingCornersStandAtTheirAnglesWhateverRingCameBefore)
{
    struct Tube {
        int16_t TR;
        double Alpha, Agx, Tgx, Roll;
    };
    const Tube tubes[] = {
        {8, 0, 0, 0, 0},      {6, 0, 0, 0, 0},       {8, 0, 0, 0, 0},       {6, 12.5, 0, 0, 0},
        {6, 12.5, 10, 0, 0},  {6, 12.5, 10, 20, 0},  {6, 12.5, 10, 20, 30}, {6, 12.5, 0, 20, 30},
        {6, 12.5, 0, 0, 30},  {3, 12.5, 0, 0, 30},   {3, -12.5, 0, 0, 30},  {19, -12.5, 0, 0, 30},
        {3, -12.5, 0, 0, 30}, {8, 0, 0, 0, 0},
    };
    const point4 S = {0.3, -0.2, 1.0, 1.0}, E = {0.35, -0.1, 2.0, 1.0};
    const double Ws = 0.1, We = 0.08, AgP = 5, AgN = 7, TgP = 40, TgN = 45;
    const double K = DXFUnitsK[DXFUnits & 7];
    // The number texts of ring corner k, as the point function places it.
    auto corner = [&](const Tube& t, bool start, int k) {
        double alpha = -t.Alpha;
        for (int i = 1; i <= k; ++i)
            alpha += 360.0 / t.TR;
        point4 Q;
        if (start)
            getPointPair3g(&S, &Q, Ws, Ws, alpha, AgP, TgP, t.Agx, t.Tgx, t.Roll);
        else
            getPointPair3g(&E, &Q, We, We, alpha, AgN, TgN, t.Agx, t.Tgx, t.Roll);
        std::vector<std::string> texts;
        for (double v : {K * Q.x, K * Q.y, K * Q.z}) {
            char s[DXFnumberMax];
            int16_t Ls = 0;
            EXPECT_TRUE(real6TOstring(v, s, &Ls));
            texts.emplace_back(s, s + Ls - 2);
        }
        return texts;
    };
    for (bool shaded : {false, true}) {
        const auto es = writeDXF([&] {
            for (const Tube& t : tubes)
                (shaded ? processSegment2TCg : processSegment2g)(t.TR, &S, &E, AgP, AgN, TgP, TgN, t.Agx, t.Tgx,
                                                                 t.Roll, t.Alpha, t.Alpha, Ws, Ws, We, We, 40, 60, 15,
                                                                 94, 3);
        });
        size_t face = 0;
        for (const Tube& t : tubes)
            for (int k = 0; k < t.TR; ++k, ++face) {
                ASSERT_LT(face, es.size());
                const int k1 = (k + 1) % t.TR;
                std::vector<std::string> want;
                for (const auto& c :
                     {corner(t, true, k), corner(t, true, k1), corner(t, false, k1), corner(t, false, k)})
                    want.insert(want.end(), c.begin(), c.end());
                // The file holds x, y, z of each corner in turn.
                EXPECT_EQ(es[face].coords, want) << "shaded " << shaded << " sides " << t.TR << " alpha " << t.Alpha
                                                 << " frame " << t.Agx << "," << t.Tgx << "," << t.Roll << " face " << k;
            }
        EXPECT_EQ(es.size(), face);
    }
}

// A ring drawn on the screen carries no DXF text: a DXF tube that starts
// where it ended makes its ring again, even with a unit factor of 0 (the
// factors not filled in), where every corner text is the same.
TEST_F(EmitterTest, RingDrawnOnTheScreenIsNotTakenForAFileRing)
{
    const point4 M = {0.1, 0.0, 2.9, 1.0}, Far = {5.0, 5.0, 5.0, 1.0}, FarN = {5.0, 5.0, 6.0, 1.0};
    DXFUnitsK[DXFUnits] = 0.0;
    auto written = [&](const point4& from, const point4& to) {
        return writeDXF([&] {
            ModelMode = 3;
            processSegment2g(8, &from, &to, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.1, 0.08, 0.08, 40, 60, 15, 94, 3);
            ModelMode = 5;
            processSegment2g(8, &N, &M, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.08, 0.08, 0.06, 0.06, 40, 60, 15, 94, 3);
        });
    };
    const auto after = written(P, N);
    EXPECT_EQ(DXFError, 0u);
    const auto alone = written(Far, FarN);
    ASSERT_EQ(alone.size(), size_t(8));
    ASSERT_EQ(after.size(), alone.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].coords, alone[i].coords) << "face " << i;
    getDXFUnitsK();
}

// ---- screen sinks

class ScreenSinkTest : public CanvasTest {
protected:
    // A vertical segment standing at model x = 3: window column 3, rows 4..1.
    const point4 P = {3.0, 1.0, 0.0, 1.0}, N = {3.0, 4.0, 0.0, 1.0};

    void SetUp() override
    {
        CanvasTest::SetUp();
        CanvasW = RRect{0.0, 0.0, 6.0, 5.0};
        ModelMode = 2;
        ActiveLevel3 = 2;
    }
    void render(int Line, const point4& p, const point4& n)
    {
        doRender(Line, 4, &p, &n, &p, &n, 90, 90, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.5, 40, 60, 15, 94, 0, 0);
    }
};

TEST_F(ScreenSinkTest, OffCanvasSegmentDrawsNothing)
{
    const point4 a = {-3, 1, 0, 1}, b = {-2, 9, 0, 1};
    OnCanvas = 1;
    render(0, a, b);
    EXPECT_EQ(OnCanvas, 0);
    EXPECT_EQ(setCount(), 0);
    const point4 in = {1, 1, 0, 1};
    render(1, in, b);  // one end inside draws the whole segment
    EXPECT_EQ(OnCanvas, 1);
    EXPECT_GT(setCount(), 0);
}

TEST_F(ScreenSinkTest, ThinElementIsOneLineInItsStartColour)
{
    render(1, P, N);
    const std::vector<std::string> want = {".......", ".......", "...#...", "...#...", "...#..."};
    EXPECT_EQ(mask(), want);
    EXPECT_EQ(at(3, 4), 40);

    surf.pixels.assign(surf.pixels.size(), 0u);
    ModelMode = 1;  // line mode draws lines whatever the width
    render(0, P, N);
    EXPECT_EQ(mask(), want);
}

// ---- DXF sinks

class DXFSinkTest : public EmitterTest {
protected:
    int64_t count = 0;
    const point4 in = {0.5, 0.5, 0, 1}, out = {9, 9, 0, 1};

    void SetUp() override
    {
        EmitterTest::SetUp();
        CanvasW = RRect{0.0, 0.0, 1.0, 1.0};
        CountSegments = 0;
        SaveModelPart = 0;
        BTRtcnA = 0;
        for (int i = 0; i < 10; ++i)
            ENVdxf[i] = EnvelopeR{};
        ENVdxf[0].P.z = 100;
        ENVdxf[9].P.z = -100;
    }
    void segment(const point4& prj, int16_t model, int isCut)
    {
        doDXFFile(6, &P, &N, &prj, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.08, 40, 60, isCut, &count, model, 3);
    }
};

TEST_F(DXFSinkTest, WritesByTheElementModel)
{
    const struct {
        int16_t model;
        int isCut, lines, faces, cutFaces;
    } cases[] = {
        {0, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, {2, 1, 0, 1, 0}, {3, 0, 0, 6, 0}, {3, 1, 0, 6, 6}, {4, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto es = writeDXF([&] { segment(in, c.model, c.isCut); });
        EXPECT_EQ(countType(es, "LINE"), c.lines) << c.model;
        EXPECT_EQ(countType(es, "3DFACE"), c.faces + c.cutFaces) << c.model;
        int onCutLayer = 0;
        for (const Entity& e : es)
            onCutLayer += e.layer == layerName(7);
        EXPECT_EQ(onCutLayer, c.cutFaces) << c.model;
    }
}

TEST_F(DXFSinkTest, CountingPassCountsEveryModelAndWidensExtents)
{
    CountSegments = 1;
    minXYZ = maxXYZ = point4{0, 0, 0, 1};
    const auto es = writeDXF([&] {
        segment(in, 0, 0);
        segment(in, 3, 1);
    });
    EXPECT_EQ(es.size(), 0u);
    EXPECT_EQ(count, 2);
    // the end grown by the wider of the two half-widths (0.1 and 0.08)
    EXPECT_DOUBLE_EQ(maxXYZ.z, 2.0 + 0.1);
    EXPECT_EQ(ENVdxf[9].P.z, 2.0);  // the end point fed the DXF envelope's first pass
}

TEST_F(DXFSinkTest, ModelPartTakesSegmentsByTheirStartOnly)
{
    SaveModelPart = 1;
    const auto es = writeDXF([&] {
        segment(in, 1, 0);
        segment(out, 1, 0);
    });
    EXPECT_EQ(countType(es, "LINE"), 1);
    EXPECT_EQ(OnCanvas, 0);
    EXPECT_EQ(ENVdxf[9].P.z, -100);  // no envelope sampling in model-part mode

    CountSegments = 1;
    segment(out, 1, 0);
    segment(in, 1, 0);
    EXPECT_EQ(count, 1);
}

TEST_F(DXFSinkTest, CapsAreCountedAlwaysAndWrittenOnlyForTubesWithCaps)
{
    CountSegments = 1;
    for (int16_t model : {int16_t(0), int16_t(1), int16_t(3)})
        doDXFFileCap(5, &P, &N, &in, 0, 0, 0, 0, 0, 0, 0.1, 40, 60, &count, model, 3, 0);
    EXPECT_EQ(count, 3);

    CountSegments = 0;
    const struct {
        int16_t model, caps;
        int faces;
    } cases[] = {{3, 0, 0}, {1, 1, 0}, {3, 1, 5}};
    for (const auto& c : cases) {
        CAPm = c.caps;
        const auto es = writeDXF([&] { doDXFFileCap(5, &P, &N, &in, 0, 0, 0, 0, 0, 0, 0.1, 40, 60, &count, c.model, 3, 1); });
        EXPECT_EQ(countType(es, "3DFACE"), c.faces) << c.model << "/" << c.caps;
    }
}

// ---- envelope sampling

TEST_F(EmitterTest, EnvelopeSamplesCapTheirSliceAndSector)
{
    EnvelopeR E[10] = {};
    E[0].P.z = 100;
    E[9].P.z = -100;
    sampleEnvelopePass1(E, point4{1, 0, 2, 1});  // the first sample is both lowest and highest
    EXPECT_EQ(E[0].P.z, 2);
    EXPECT_EQ(E[9].P.z, 2);
    sampleEnvelopePass1(E, point4{0, 1, 12, 1});
    EXPECT_EQ(E[9].P.z, 12);
    ENVsl = 1.0;

    const double a = 359.6 * euler;
    sampleEnvelopePass2(E, point4{std::cos(a), std::sin(a), 12, 1});  // azimuth 360, height index 10
    EXPECT_GT(E[9].rmax[11], 0.0);
    const double b = 29.6 * euler, c = 29.4 * euler;
    sampleEnvelopePass2(E, point4{2 * std::cos(b), 2 * std::sin(b), 2, 1});
    sampleEnvelopePass2(E, point4{3 * std::cos(c), 3 * std::sin(c), 2.5, 1});
    EXPECT_NEAR(E[0].rmax[1], 4.0, 1e-12);
    EXPECT_NEAR(E[0].rmax[0], 9.0, 1e-12);
    sampleEnvelopePass2(E, point4{0, 0, 3, 1});  // on the axis: never replaces a cell's point
    EXPECT_EQ(E[1].rmax[0], 0.0);
    EXPECT_EQ(getTg(point4{0, 0, 0, 1}), 0);
    EXPECT_EQ(getTg(point4{0, -1, 0, 1}), 270);

    ENVsl = 0.0;  // all samples at one height: slice 0, no undefined index
    sampleEnvelopePass2(E, point4{0, 5, 2, 1});
    EXPECT_EQ(E[0].rmax[3], 25.0);
}

TEST_F(ScreenSinkTest, EnvelopeSinkDrawsFromTheSecondPassAndSamplesWhileBuilding)
{
    ModelMode = 4;
    ActiveLevel3 = 4;
    TreeP = {1, 0, 0, 1};
    EnvelopeOK = 0;
    ENVpass1 = 1;
    ENV[0].P.z = 100;
    ENV[9].P.z = -100;
    const double zero = 0;
    getEnvelope2(3, 4, 1, &P, &N, &P, &N, 90, 90, 0, 0, &zero, &zero, &zero, 0, 0, 0.5, 0.5, 40, 60);
    EXPECT_EQ(setCount(), 0);     // the first pass draws nothing
    EXPECT_EQ(ENV[9].P.x, 2.0);   // relative to the tree's base
    ENVpass1 = 0;
    ENVsl = 1.0;
    getEnvelope2(3, 4, 1, &P, &N, &P, &N, 90, 90, 0, 0, &zero, &zero, &zero, 0, 0, 0.5, 0.5, 40, 60);
    EXPECT_EQ(setCount(), 3);
    EXPECT_EQ(OnCanvas, 1);
    EXPECT_EQ(ENV[0].rmax[2], 20.0);  // (2, 4): azimuth 63, sector 2
    EnvelopeOK = 1;
    ENV[0].rmax[2] = 0;
    getEnvelope2(3, 4, 1, &P, &N, &P, &N, 90, 90, 0, 0, &zero, &zero, &zero, 0, 0, 0.5, 0.5, 40, 60);
    EXPECT_EQ(ENV[0].rmax[2], 0.0);  // a built envelope is not sampled again
}
