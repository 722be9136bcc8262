// The DXF writer: number texts, the bytes of a small file, faces, inserts,
// the first-error rule with a failing disk, colour numbers, units, extents and
// the size estimate. Every written file is also read by an independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "machinery/DxfWriter.h"
#include "platform/PlatformTest.h"
#include "machinery/DxfPasses.h"
#include "machinery/dxf_test_support.h"
#include "machinery/real6_reference.h"
#include "platform/Surface.h"
#include "machinery/DxfState.h"
#include "machinery/PaletteState.h"

namespace {

std::string lines(std::initializer_list<const char*> ls)
{
    std::string s;
    for (const char* l : ls)
        s += std::string(l) + "\r\n";
    return s;
}

class DXFWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        initDXF();
        setTestPalette();
        getDXFColorsFrom(hPalette2);
        TestFailWritesAfter(-1, 0);
    }
    void TearDown() override
    {
        uint32_t err = 1;  // discard anything a failed test left open
        CloseDXFFile(&err);
        TestFailWritesAfter(-1, 0);
    }
    ScratchDir dir;
};

}  // namespace

TEST(Real6ToString, WritesSignIntegerPointAndSixTruncatedDigits)
{
    struct Case {
        double n;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.000000"},          {1234.5, "1234.500000"},   {-7.0, "-7.000000"},
        {-0.25, "-0.250000"},       {-0.0000001, "-0.000000"}, {2.9999999, "2.999999"},
        {-0.0, "0.000000"},         {0.9999999999999999, "0.999999"},
        {5e9, "5000000000.000000"}, {-9.0e18, "-9000000000000000000.000000"},
        // a seventh decimal of 5 or more is cut, never rounded
        {0.1234567, "0.123456"},    {-1.0000009, "-1.000000"}, {0.0000005, "0.000000"},
    };
    for (const Case& c : cases) {
        char s[DXFnumberMax];
        int16_t Ls = -1;
        ASSERT_TRUE(real6TOstring(c.n, s, &Ls)) << c.text;
        EXPECT_EQ(std::string(s, size_t(Ls)), std::string(c.text) + "\r\n");
    }
}

TEST(Real6ToString, RefusesValuesWithoutANumberText)
{
    for (double n : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 9.3e18, -1e300}) {
        char s[DXFnumberMax] = "unchanged";
        int16_t Ls = 77;
        EXPECT_FALSE(real6TOstring(n, s, &Ls)) << n;
        EXPECT_EQ(Ls, 77);
        EXPECT_STREQ(s, "unchanged");
    }
}

// The writer's formatter against the plain digit-at-a-time one: every digit
// count of the integer part, the edges of the fraction's truncation and of
// the 64-bit range, and a million values drawn over every magnitude.
TEST(Real6ToString, SameTextAsThePlainFormatter)
{
    auto same = [](double n) {
        char fast[DXFnumberMax], slow[DXFnumberMax];
        int16_t Ls = -1;
        const int Lr = referenceReal6(n, slow);
        const bool ok = real6TOstring(n, fast, &Ls);
        if (Lr < 0)
            return !ok;
        return ok && Ls == Lr && std::memcmp(fast, slow, size_t(Lr)) == 0;
    };
    std::vector<double> edges = {0.0, -0.0, 0.5, -0.5, 1e-7, -1e-7, 0.9999995, 0.999999, 0.9999999999999999,
                                 4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                                 9223372036854774784.0, -9223372036854774784.0, 9223372036854775808.0,
                                 std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    // integer parts split into a head and four digits with inner zeros, and
    // the largest magnitudes written without a call
    for (double n : {10000005.5, 1000000.25, 99990000.0, 12340056.000001, 10009999.999999, 99999999.9999999,
                     99999999.999999, 100000000.5, 9999.9999999})
        for (double sign : {1.0, -1.0})
            edges.push_back(sign * n);
    for (double p = 1.0; p < 1e19; p *= 10.0)
        for (double d : {-1.0, -1e-6, -1e-9, 0.0, 1e-9, 1e-6, 0.5})
            for (double sign : {1.0, -1.0})
                edges.push_back(sign * (p + d));
    for (double n : edges)
        EXPECT_TRUE(same(n)) << std::hexfloat << n;

    std::mt19937_64 draw(20261214);
    int wrong = 0;
    for (int i = 0; i < 1000000; ++i) {
        // coordinates of every size: a random mantissa at a random power of two up to 2^64
        const double m = std::ldexp(double(draw() >> 11), -53);
        const int e = int(draw() % 90) - 24;
        const double n = (draw() & 1 ? -1.0 : 1.0) * std::ldexp(m, e);
        if (!same(n) && ++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << n;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DXFWriter, SmallModelIsWrittenByteForByte)
{
    const std::string path = dir.file("small.dxf");
    setDXFTarget(path);
    minXYZ = point4{0, 0, 0, 1};
    maxXYZ = point4{1, 2, 3, 1};
    uint32_t err = 0;
    EXPECT_EQ(OpenDXFFile(&err), 1);
    EXPECT_EQ(InitDXFLayerTable(2, &err), 1);
    EXPECT_EQ(SetDXFLayer(1, 12, &err), 1);
    EXPECT_EQ(SetDXFLayer(12, 10, &err), 1);
    EXPECT_EQ(EndDXFLayer(&err), 1);
    EXPECT_EQ(StartDXFModel(&err), 1);
    EXPECT_EQ(SaveDXFLine({1, 2, 3, 1}, {-0.25, 0, 1234.5, 1}, 12, 1, &err), 1);
    EXPECT_EQ(SaveDXFPoly3({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, -7, 1}, 200, 12, &err), 1);
    EXPECT_EQ(EndDXFModel(&err), 1);
    CloseDXFFile(&err);
    ASSERT_EQ(err, 0u);

    const std::string expected = lines({
        "0", "SECTION", "2", "HEADER", "999", "ORVA MODEL FROM ORVA PRO BY VANTREL DESIGN",
        "9", "$EXTMIN", "10", "-0.500000", "20", "-1.000000", "30", "-1.500000",
        "9", "$EXTMAX", "10", "1.500000", "20", "3.000000", "30", "4.500000",
        "0", "ENDSEC",
        "0", "SECTION", "2", "TABLES",
        "0", "TABLE", "2", "LTYPE", "70", "1",
        "0", "LTYPE", "2", "CONTINUOUS", "70", "64", "3", "Solid line", "72", "65", "73", "0", "40", "0.0",
        "0", "ENDTAB",
        "0", "TABLE", "2", "LAYER", "70", "2",
        "0", "LAYER", "2", "TR", "70", "64", "62", "10", "6", "CONTINUOUS",
        "0", "LAYER", "2", "EV", "70", "64", "62", "94", "6", "CONTINUOUS",
        "0", "ENDTAB", "0", "ENDSEC",
        "0", "SECTION", "2", "ENTITIES",
        "0", "LINE", "8", "TR", "62", "10",
        "10", "1.000000", "20", "2.000000", "30", "3.000000",
        "11", "-0.250000", "21", "0.000000", "31", "1234.500000",
        // A triangle is a face whose fourth corner repeats the third.
        "0", "3DFACE", "8", "EV", "62", "12",
        "10", "0.000000", "20", "0.000000", "30", "0.000000",
        "11", "1.000000", "21", "0.000000", "31", "0.000000",
        "12", "0.000000", "22", "1.000000", "32", "-7.000000",
        "13", "0.000000", "23", "1.000000", "33", "-7.000000",
        "0", "ENDSEC",
        "0", "EOF"});
    EXPECT_EQ(readWholeFile(path), expected);

    auto counts = readBackCounts(path);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"ENTITIES TR LINE", 1}, {"ENTITIES EV 3DFACE", 1}}));
    EXPECT_EQ(readBack(path)["HEADER"], "-0.500000 -1.000000 -1.500000 1.500000 3.000000 4.500000");
}

TEST_F(DXFWriter, InsertWritesScaleLinesOnlyForVariableScale)
{
    const std::string path = dir.file("insert.dxf");
    setDXFTarget(path);
    DXFLFBlock = 2;
    DXFLFBScale = 1;
    updateBlockNames();
    uint32_t err = 0;
    OpenDXFFile(&err);
    InitDXFLayerTable(1, &err);
    SetDXFLayer(10, 10, &err);
    EndDXFLayer(&err);
    StartDXFBlocks(&err);
    for (int b = 1; b <= 2; ++b) {
        StartDXFBlock(&DXFLayers[10], &DXFBlockInfo1[b], &err);
        SaveDXFPoly4({0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 1}, 10, 10, &err);
        EndDXFBlock(&DXFLayers[10], &err);
    }
    EndDXFBlocks(&err);
    StartDXFModel(&err);
    const std::string before = std::to_string(err);
    EXPECT_EQ(InsertDXFBlock(&DXFLayers[10], &DXFBlockInfo1[1], {1, 2, 3, 1}, {0, 0, 1, 45},
                             {1.5, 1.5, 1.5, 1}, 1, &err), 1);
    EXPECT_EQ(InsertDXFBlock(&DXFLayers[10], &DXFBlockInfo1[2], {4, 5, 6, 1}, {0, -1, 0, 90},
                             {9, 9, 9, 1}, 0, &err), 1);
    EndDXFModel(&err);
    CloseDXFFile(&err);
    ASSERT_EQ(err, 0u);

    const std::string text = readWholeFile(path);
    const std::string scaled = lines({"0", "INSERT", "8", "L1", "2", "Lf01vs", "70", "1",
                                      "10", "1.000000", "20", "2.000000", "30", "3.000000",
                                      "210", "0.000000", "220", "0.000000", "230", "1.000000",
                                      "50", "45.000000",
                                      "41", "1.500000", "42", "1.500000", "43", "1.500000"});
    const std::string plain = lines({"0", "INSERT", "8", "L1", "2", "Lf02es", "70", "1",
                                     "10", "4.000000", "20", "5.000000", "30", "6.000000",
                                     "210", "0.000000", "220", "-1.000000", "230", "0.000000",
                                     "50", "90.000000"});
    EXPECT_NE(text.find(scaled + plain + lines({"0", "ENDSEC", "0", "EOF"})), std::string::npos);

    auto counts = readBackCounts(path);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"ENTITIES L1 INSERT", 2},
                                                  {"BLOCK:Lf01vs L1 3DFACE", 1},
                                                  {"BLOCK:Lf02es L1 3DFACE", 1}}));
}


TEST_F(DXFWriter, WriteErrorMidEntityStopsAllOutputAndKeepsTheOldFile)
{
    const std::string path = dir.file("model.dxf");
    {
        std::ofstream old(path, std::ios::binary);
        old << "the user's earlier file";
    }
    setDXFTarget(path);

    uint32_t err = 0;
    ASSERT_EQ(OpenDXFFile(&err), 1);
    TestFailWritesAfter(1000, ENOSPC);  // the disk fills inside the first buffer flush
    InitDXFLayerTable(1, &err);
    SetDXFLayer(1, 12, &err);
    EndDXFLayer(&err);
    StartDXFModel(&err);
    // About 1.4 MB of faces: the buffer overflows inside one of them.
    int written = 0;
    for (int i = 0; i < 10000 && err == 0; ++i)
        written += SaveDXFPoly4({-1.5, -2.5, 3.5, 1}, {1.25, 2.25, 3.25, 1}, {4, 5, 6, 1}, {7, 8, 9, 1},
                                12, 1, &err);
    EXPECT_EQ(err, DXFerrDiskFull);
    EXPECT_GT(written, 1000);
    EXPECT_LT(written, 10000);
    // Every later writer does nothing and says so.
    EXPECT_EQ(SaveDXFLine({0, 0, 0, 1}, {1, 1, 1, 1}, 12, 1, &err), 0);
    EXPECT_EQ(EndDXFModel(&err), 0);
    EXPECT_EQ(WritePoint(1, 2, 3, "10\r\n", "20\r\n", "30\r\n", 4, &err), 1);
    CloseDXFFile(&err);
    EXPECT_EQ(err, DXFerrDiskFull);
    EXPECT_FALSE(DXFFileIsOpen());

    EXPECT_EQ(readWholeFile(path), "the user's earlier file");
    EXPECT_EQ(countEntriesIn(dir.path()), 1) << "the temporary file is removed";
}

// The entities a count wrote move to where the header ends when the guess
// missed, and what is moved is kept by the disk every 16 MiB as it moves:
// the sync that ends the save, which a click cannot stop, then waits for the
// last stretch only, not for the whole move.
TEST_F(DXFWriter, AMovedBodyIsSyncedEvery16MiBAsItMoves)
{
    const std::string path = dir.file("model.dxf");
    setDXFTarget(path);
    uint32_t err = 0;
    ASSERT_EQ(OpenDXFBody(0, 0, &err), 1);   // no guess: from the file's start
    for (int i = 0; i < 180000 && err == 0; ++i)
        SaveDXFPoly4({-1.5, -2.5, 3.5, 1}, {1.25, 2.25, 3.25, 1}, {4, 5, 6, 1}, {7, 8, 9, 1}, 12, 1, &err);
    SetDXFBodyAside(&err);
    ASSERT_EQ(err, 0u);
    ASSERT_TRUE(DXFBodyWaits());
    OpenDXFFile(&err);
    InitDXFLayerTable(1, &err);
    SetDXFLayer(1, 12, &err);
    EndDXFLayer(&err);
    StartDXFModel(&err);
    const long before = TestFlushCount();
    ASSERT_EQ(AppendDXFBody(&err), 1);
    const long syncs = TestFlushCount() - before;
    EndDXFModel(&err);
    CloseDXFFile(&err);
    ASSERT_EQ(err, 0u);
    const int64_t moved = int64_t(readWholeFile(path).size()) - DXFEntitiesAt;
    ASSERT_GE(moved >> 24, 2) << "a body of 32 MiB at least";
    EXPECT_GE(syncs, moved >> 24) << "the moved body kept by the disk every 16 MiB as it moves (" << moved
                                  << " bytes moved)";
}

TEST_F(DXFWriter, OpeningInAMissingDirectoryReportsMissingPath)
{
    setDXFTarget(dir.file("no-such-dir/model.dxf"));
    uint32_t err = 0;
    EXPECT_EQ(OpenDXFFile(&err), 0);
    EXPECT_EQ(err, DXFerrFileNotFound);
    EXPECT_FALSE(DXFFileIsOpen());
    EXPECT_EQ(InitDXFLayerTable(12, &err), 0);
    CloseDXFFile(&err);  // nothing was opened: nothing to close
    EXPECT_EQ(err, DXFerrFileNotFound);
    EXPECT_EQ(countEntriesIn(dir.path()), 0);
}

TEST_F(DXFWriter, ValueWithoutNumberTextIsAWriteError)
{
    const std::string path = dir.file("nan.dxf");
    setDXFTarget(path);
    uint32_t err = 0;
    OpenDXFFile(&err);
    StartDXFModel(&err);
    EXPECT_EQ(SaveDXFLine({0, 0, 0, 1}, {std::nan(""), 0, 0, 1}, 12, 1, &err), 0);
    EXPECT_EQ(err, DXFerrInvalidData);
    CloseDXFFile(&err);
    EXPECT_FALSE(fileExists(path));
}

// A triangle writes its third corner's text once and copies it as the fourth:
// the copy must match a face given that corner twice, whatever the lengths of
// the three numbers (signs, long integer parts, the out-of-line long form).
TEST_F(DXFWriter, TriangleIsTheFaceWithItsThirdCornerRepeated)
{
    const point4 thirds[] = {
        {0, 0, 0, 1},           {-1.5, 22.25, -333.125, 1},   {123456789.5, -7, 0.000001, 1},
        {-1e12, 1e15, -2.5, 1}, {99999999.999999, -0.5, 1e8, 1}, {3, -12345678.25, 4444.75, 1},
    };
    auto write = [&](const std::string& path, bool triangles) {
        setDXFTarget(path);
        uint32_t err = 0;
        OpenDXFFile(&err);
        StartDXFModel(&err);
        for (const point4& c : thirds) {
            const point4 a{1, -2, 3, 1}, b{-40.5, 50.25, 6e9, 1};
            if (triangles)
                EXPECT_EQ(SaveDXFPoly3(a, b, c, 200, 12, &err), 1);
            else
                EXPECT_EQ(SaveDXFPoly4(a, b, c, c, 200, 12, &err), 1);
        }
        EndDXFModel(&err);
        CloseDXFFile(&err);
        EXPECT_EQ(err, 0u);
        return readWholeFile(path);
    };
    const std::string faces = write(dir.file("faces.dxf"), false);
    EXPECT_EQ(write(dir.file("triangles.dxf"), true), faces);

    // A third corner without a number text is the same write error as in a face.
    const std::string path = dir.file("nan3.dxf");
    setDXFTarget(path);
    uint32_t err = 0;
    OpenDXFFile(&err);
    StartDXFModel(&err);
    EXPECT_EQ(SaveDXFPoly3({0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, std::nan(""), 1}, 12, 1, &err), 0);
    EXPECT_EQ(err, DXFerrInvalidData);
    CloseDXFFile(&err);
    EXPECT_FALSE(fileExists(path));
}

// Faces and triangles from corner texts (written once, copied into each face
// that shares the corner) are the bytes of SaveDXFPoly4 and SaveDXFPoly3 of
// the points: short and long texts (past the first 64 bytes, the long form
// >= 1e8), every corner place, across the buffer's flushes.
TEST_F(DXFWriter, FacesFromCornerTextsAreTheFacesOfTheirPoints)
{
    const point4 corners[] = {
        {0, 0, 0, 1},        {-1.5, 22.25, -333.125, 1},          {123456789.5, -7, 0.000001, 1},
        {-1e12, 1e15, -2.5, 1}, {-9.2e18, 9.2e18, -9.2e18, 1}, {3, -12345678.25, 4444.75, 1},
    };
    constexpr int n = int(std::size(corners));
    auto write = [&](const std::string& path, bool texts) {
        setDXFTarget(path);
        uint32_t err = 0;
        OpenDXFFile(&err);
        StartDXFModel(&err);
        DXFCornerText t[n];
        for (int i = 0; i < n; ++i)
            DXFCornerTextOf(corners[i], &t[i]);
        for (int round = 0; round < 1000; ++round)
            for (int i = 0; i < n; ++i) {
                const int j = (i + 1) % n, k = (i + round) % n, l = (i + 3) % n;
                if (texts) {
                    EXPECT_EQ(SaveDXFFace(t[i], t[j], t[k], t[l], 200, 12, &err), 1);
                    EXPECT_EQ(SaveDXFFace(t[l], t[i], t[j], t[j], 3, 2, &err), 1);
                } else {
                    EXPECT_EQ(SaveDXFPoly4(corners[i], corners[j], corners[k], corners[l], 200, 12, &err), 1);
                    EXPECT_EQ(SaveDXFPoly3(corners[l], corners[i], corners[j], 3, 2, &err), 1);
                }
            }
        EndDXFModel(&err);
        CloseDXFFile(&err);
        EXPECT_EQ(err, 0u);
        return readWholeFile(path);
    };
    const std::string points = write(dir.file("points.dxf"), false);
    EXPECT_GT(points.size(), size_t(2) << 20);
    EXPECT_EQ(write(dir.file("texts.dxf"), true), points);

    // A corner without a number text, in any place, is the points' write error.
    for (int place = 0; place < 4; ++place) {
        const std::string path = dir.file("nan.dxf");
        setDXFTarget(path);
        uint32_t err = 0;
        OpenDXFFile(&err);
        StartDXFModel(&err);
        DXFCornerText t[4];
        for (int i = 0; i < 4; ++i)
            DXFCornerTextOf(i == place ? point4{1, std::nan(""), 2, 1} : corners[i], &t[i]);
        EXPECT_EQ(t[place].n, 0);
        EXPECT_EQ(SaveDXFFace(t[0], t[1], t[2], t[3], 12, 1, &err), 0) << place;
        EXPECT_EQ(err, DXFerrInvalidData) << place;
        CloseDXFFile(&err);
        EXPECT_FALSE(fileExists(path)) << place;
    }
}

// The faces round a tube and the triangles of a fan, written from rings of
// corner texts in one call, are SaveDXFPoly4's and SaveDXFPoly3's faces of
// the scaled points, face by face: the closing face, one colour or a colour
// per face, short and long texts, rings of one to seven corners, across the
// buffer's flushes. A corner without a text is the points' write error.
TEST_F(DXFWriter, TubeAndFanFacesAreTheFacesOfTheirRings)
{
    const point4 points[] = {
        {0, 0, 0, 1},          {-1.5, 22.25, -333.125, 1}, {123456789.5, -7, 0.000001, 1}, {-1e12, 1e15, -2.5, 1},
        {3, -12345678.25, 4444.75, 1}, {0.5, 0.25, -0.125, 1}, {7, 8, 9, 1},
    };
    constexpr int kMax = int(std::size(points));
    const double K = 2.5;
    auto scaled = [&](const point4& q) { return point4{K * q.x, K * q.y, K * q.z, 1}; };
    // Each face's colour number its palette index, so every colour shows.
    for (int i = 0; i < 256; ++i)
        DXFColors[i].Ls = int16_t(std::snprintf(DXFColors[i].s, sizeof DXFColors[i].s, "%d\r\n", i));
    int16_t colours[kMax];
    for (int i = 0; i < kMax; ++i)
        colours[i] = int16_t(17 * i + 3);
    auto write = [&](const std::string& path, bool rings) {
        setDXFTarget(path);
        uint32_t err = 0;
        OpenDXFFile(&err);
        StartDXFModel(&err);
        for (int round = 0; round < 700; ++round)
            for (int TR = 1; TR <= kMax; ++TR) {
                // The start ring from corner `round`, the end ring and the apex the next ones.
                point4 s[kMax], e[kMax];
                for (int k = 0; k < TR; ++k) {
                    s[k] = points[(round + k) % kMax];
                    e[k] = points[(round + 3 * k + 1) % kMax];
                }
                const point4 apex = points[(round + TR) % kMax];
                const int16_t* perFace = round % 2 == 0 ? colours : nullptr;
                if (rings) {
                    DXFCornerText st[kMax], et[kMax], at;
                    const bool sShort = DXFCornerTextsOf(s, TR, K, st), eShort = DXFCornerTextsOf(e, TR, K, et);
                    const bool aShort = DXFCornerTextsOf(&apex, 1, K, &at);
                    // Told of short texts or not, the same faces.
                    const bool told = round % 4 < 2;
                    EXPECT_EQ(SaveDXFTubeFaces(st, et, TR, told && sShort && eShort, perFace, 200, 12, &err), 1);
                    EXPECT_EQ(SaveDXFFanFaces(et, TR, at, told && eShort && aShort, perFace, 3, 2, &err), 1);
                    continue;
                }
                for (int k = 0; k < TR; ++k) {
                    const int k1 = (k + 1) % TR;
                    EXPECT_EQ(SaveDXFPoly4(scaled(s[k]), scaled(s[k1]), scaled(e[k1]), scaled(e[k]),
                                           perFace ? perFace[k] : 200, 12, &err),
                              1);
                }
                for (int k = 0; k < TR; ++k)
                    EXPECT_EQ(SaveDXFPoly3(scaled(e[k]), scaled(e[(k + 1) % TR]), scaled(apex),
                                           perFace ? perFace[k] : 3, 2, &err),
                              1);
            }
        EndDXFModel(&err);
        CloseDXFFile(&err);
        EXPECT_EQ(err, 0u);
        return readWholeFile(path);
    };
    const std::string points4 = write(dir.file("points.dxf"), false);
    EXPECT_GT(points4.size(), size_t(2) << 20);
    const std::string rings = write(dir.file("rings.dxf"), true);
    // Where the two files part, rather than the whole of both.
    const auto parted = std::mismatch(rings.begin(), rings.end(), points4.begin(), points4.end());
    const auto near = [](const std::string& s, std::string::const_iterator at) {
        return std::string(at, at + std::min<std::ptrdiff_t>(60, s.end() - at));
    };
    EXPECT_EQ(parted.first - rings.begin(), std::ptrdiff_t(points4.size()))
        << "rings: " << near(rings, parted.first) << "\npoints: " << near(points4, parted.second);
    EXPECT_EQ(rings.size(), points4.size());

    // A ring corner without a number text, in any place of either ring or as
    // the apex: the write error, and no file.
    for (int bad = 0; bad < 9; ++bad) {
        const std::string path = dir.file("nan.dxf");
        setDXFTarget(path);
        uint32_t err = 0;
        OpenDXFFile(&err);
        StartDXFModel(&err);
        point4 s[4] = {points[0], points[1], points[5], points[6]}, e[4] = {points[6], points[5], points[1], points[0]};
        point4 apex = points[4];
        const point4 nan = {1, std::nan(""), 2, 1};
        (bad < 4 ? s[bad] : bad < 8 ? e[bad - 4] : apex) = nan;
        DXFCornerText st[4], et[4], at;
        const bool sShort = DXFCornerTextsOf(s, 4, K, st), eShort = DXFCornerTextsOf(e, 4, K, et);
        const bool aShort = DXFCornerTextsOf(&apex, 1, K, &at);
        EXPECT_FALSE(bad < 4 ? sShort : bad < 8 ? eShort : aShort) << bad;
        const int written = bad < 8 ? SaveDXFTubeFaces(st, et, 4, sShort && eShort, colours, 0, 1, &err)
                                    : SaveDXFFanFaces(et, 4, at, eShort && aShort, nullptr, 5, 1, &err);
        EXPECT_EQ(written, 0) << bad;
        EXPECT_EQ(err, DXFerrInvalidData) << bad;
        CloseDXFFile(&err);
        EXPECT_FALSE(fileExists(path)) << bad;
    }
}

// The writer shows the system's number as every other file does; only a
// failure that left none becomes 31.
TEST(DXFErrors, ErrnoMapsToTheNumbersUsersSee)
{
    const std::pair<int, uint32_t> cases[] = {{ENOSPC, 112}, {EDQUOT, 112}, {EACCES, 5},
                                              {EPERM, 5},    {EROFS, 5},    {ENOENT, 2},
                                              {ENOTDIR, 3},  {EIO, 1117},   {0, 31},
                                              {EFBIG, 223},  {ENAMETOOLONG, 206}};
    for (auto [e, n] : cases)
        EXPECT_EQ(DXFErrorFromSystem(ErrorFromErrno(e)), n) << e;
}

TEST(DXFColors, ColourNumbersOfThePaletteEntries)
{
    struct Case {
        int r, g, b;
        int16_t number;
    };
    const Case cases[] = {
        {255, 255, 255, 7}, {0, 0, 0, 250},     {254, 0, 0, 10},     {0, 120, 0, 94},
        {0, 230, 0, 90},    {165, 0, 0, 12},    {254, 254, 0, 50},   {0, 127, 254, 150},
        {0, 0, 254, 170},   {104, 104, 104, 252}, {143, 143, 143, 253}, {167, 167, 167, 254},
        {191, 191, 191, 254}, {215, 215, 215, 255}, {239, 239, 239, 7}, {56, 56, 56, 250},
        {57, 57, 57, 251},
        // Hues from 352.5 degrees count as red; just below they are 240.
        {255, 0, 30, 10},   {255, 0, 40, 240},
        // Pale colours take the odd units digit.
        {200, 150, 150, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getDXFColor(RGBpix(c.r, c.g, c.b)), c.number) << c.r << "," << c.g << "," << c.b;
}

TEST(DXFColors, HueSaturationBrightness)
{
    double h, s, b;
    RGBtoHSLplusB(0, 127, 254, &h, &s, &b);
    EXPECT_DOUBLE_EQ(h, 210.0);
    EXPECT_DOUBLE_EQ(s, 100.0);
    EXPECT_NEAR(b, 99.6078, 1e-4);
    RGBtoHSLplusB(255, 128, 128, &h, &s, &b);  // lightness above 127.5: second form
    EXPECT_DOUBLE_EQ(h, 0.0);
    EXPECT_DOUBLE_EQ(s, 127.0 / (510.0 - 383.0) * 100.0);
    RGBtoHSLplusB(255, 0, 30, &h, &s, &b);  // negative hue wraps
    EXPECT_NEAR(h, 360.0 - 60.0 * 30.0 / 255.0, 1e-9);
}

TEST(DXFColors, TableTextsCarryTheirTerminator)
{
    resetProgramState();
    setTestPalette();
    getDXFColors();
    EXPECT_EQ(std::string(DXFColors[12].s, size_t(DXFColors[12].Ls)), "10\r\n");
    EXPECT_EQ(std::string(DXFColors[10].s, size_t(DXFColors[10].Ls)), "94\r\n");
    EXPECT_EQ(std::string(DXFColors[0].s, size_t(DXFColors[0].Ls)), "253\r\n");
}

TEST(DXFTables, LayerNamesUnitsAndStartValues)
{
    resetProgramState();
    initDXF();
    const std::pair<int, const char*> names[] = {{1, "TR"},   {7, "CP"},   {10, "L1"}, {12, "EV"},
                                                 {13, "ND"},  {14, "EV"},  {16, "T1C"}, {24, "S2C"},
                                                 {28, "LF2"}, {29, "EV"}};
    for (auto [n, name] : names) {
        EXPECT_EQ(std::string(DXFLayers[n].s, size_t(DXFLayers[n].Ls)), std::string(name) + "\r\n");
    }
    const double k[8] = {1000, 100, 1, 0.001, 39.370079, 3.28084, 1.093613, 0.000621};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(DXFUnitsK[i], k[i]) << i;
    EXPECT_EQ(DXFUnits, 2);
    EXPECT_EQ(DXFSBar.left, 33);
    EXPECT_EQ(DXFSBar.right, 33);
    EXPECT_EQ(DXFSBar.bottom - DXFSBar.top, 5);
    EXPECT_EQ(DXFSBoxL, 358);
    EXPECT_EQ(DXFPStemID[1], 23);
    EXPECT_EQ(DXFPLeafID[0], 27);
    EXPECT_EQ(std::string(DXFBlockInfo2[40].s, size_t(DXFBlockInfo2[40].Ls)), "Lb");
}

TEST(DXFTables, RelaxedExtentsAreDoubledAboutTheCentreAndConverted)
{
    resetProgramState();
    getDXFUnitsK();
    DXFUnits = 1;  // centimetres
    double x1, y1, z1, x2, y2, z2;
    RelaxMinMaxValues(0, 0, 0, 2, 4, 10, &x1, &y1, &z1, &x2, &y2, &z2);
    EXPECT_DOUBLE_EQ(x1, -100);
    EXPECT_DOUBLE_EQ(y1, -200);
    EXPECT_DOUBLE_EQ(z1, -500);
    EXPECT_DOUBLE_EQ(x2, 300);
    EXPECT_DOUBLE_EQ(y2, 600);
    EXPECT_DOUBLE_EQ(z2, 1500);
}

// ---- size estimate

TEST(DXFEstimate, OneByteTerminatorGivesTheFixedByteCounts)
{
    // Extents -1, -2, -5 .. 3, 6, 15: texts of 10, 10, 10, 9, 9, 10 bytes with
    // a one-byte terminator; each coordinate counted as 10 bytes.
    int Lx, Ly, Lz;
    EXPECT_EQ(getDXFHeaderSize(-1, -2, -5, 3, 6, 15, 1, &Lx, &Ly, &Lz), 113 + 58);
    EXPECT_EQ(Lx, 10);
    EXPECT_EQ(Ly, 10);
    EXPECT_EQ(Lz, 10);
    EXPECT_EQ(getDXFLayerSize(12, 3, 1), 126 + 3 + 12 * (3 + 35) + 18);
    EXPECT_EQ(getDXFBlockSize(4, 2, 3, 7, 10, 10, 10, 1),
              19 + 2 * (3 + 7 + 38) + 4 * (3 + 53 + 4 * 30) + 2 * (3 + 11) + 9);
    EXPECT_EQ(getDXFBlockSize(4, 0, 3, 7, 10, 10, 10, 1), 0);
    EXPECT_EQ(getDXFInsertSize(1, 3, 7, 10, 10, 10, 1), 3 + 7 + 30 + 123);
    EXPECT_EQ(getDXFModelSize(2, 3, 3, 10, 10, 10, 1), 21 + 3 * (3 + 53 + 120) + 2 * (3 + 33 + 60) + 9);

    int64_t size = 0;
    GetDXFFileSize(&size, 2, 3, 4, 12, 2, 40000, 3, 7, -1, -2, -5, 3, 6, 15, 1);
    EXPECT_EQ(size, 171 + 603 + 856 + 40000 * 163 + 750);
    int64_t noBlocks = 0;
    GetDXFFileSize(&noBlocks, 2, 3, 4, 12, 0, 40000, 3, 7, -1, -2, -5, 3, 6, 15, 1);
    EXPECT_EQ(noBlocks, 171 + 603 + 750);
}

TEST(DXFEstimate, CountsBeyondTwoGigabytesStayExact)
{
    int64_t size = 0;
    GetDXFFileSize(&size, 0, 20000000, 0, 12, 0, 0, 4, 8, -1, -1, -1, 1, 1, 1, 2);
    int Lx, Ly, Lz;
    int64_t header = getDXFHeaderSize(-1, -1, -1, 1, 1, 1, 2, &Lx, &Ly, &Lz);
    int64_t face = 4 + 36 + 17 * 2 + 4 * (Lx + Ly + Lz);
    EXPECT_EQ(size, header + getDXFLayerSize(12, 4, 2) + 17 + 8 + 20000000LL * face + 7 + 4);
    EXPECT_GT(size, int64_t(1) << 31);
}

TEST_F(DXFWriter, EstimateEqualsTheFileWhenTextsHaveTheAssumedLengths)
{
    // Relaxed extents -2..2 (x, y), -1..3 (z): the longest texts have 9
    // characters, as has every coordinate below; names of 2 characters and
    // colours of 2 digits.
    const std::string path = dir.file("estimate.dxf");
    setDXFTarget(path);
    minXYZ = point4{-1, -1, 0, 1};
    maxXYZ = point4{1, 1, 2, 1};
    uint32_t err = 0;
    OpenDXFFile(&err);
    InitDXFLayerTable(3, &err);
    SetDXFLayer(1, 12, &err);
    SetDXFLayer(2, 12, &err);
    SetDXFLayer(10, 10, &err);
    EndDXFLayer(&err);
    StartDXFModel(&err);
    const point4 a{-1.5, -2.5, -3.5, 1}, b{-4.25, -5.75, -6.125, 1};
    for (int i = 0; i < 5; ++i)
        SaveDXFLine(a, b, 12, 1, &err);
    for (int i = 0; i < 7; ++i)
        SaveDXFPoly4(a, b, a, b, 10, 10, &err);
    for (int i = 0; i < 2; ++i)
        SaveDXFPoly3(b, a, b, 200, 2, &err);
    EndDXFModel(&err);
    CloseDXFFile(&err);
    ASSERT_EQ(err, 0u);

    double x1, y1, z1, x2, y2, z2;
    RelaxMinMaxValues(minXYZ.x, minXYZ.y, minXYZ.z, maxXYZ.x, maxXYZ.y, maxXYZ.z, &x1, &y1, &z1, &x2, &y2, &z2);
    int64_t size = 0;
    GetDXFFileSize(&size, 5, 9, 0, 3, 0, 0, 2 + DXFltermLen, 6 + DXFltermLen, x1, y1, z1, x2, y2, z2,
                   DXFltermLen);
    const int64_t eof = 1 + 3 + 2 * DXFltermLen;  // "0", "EOF" is not counted
    EXPECT_EQ(size + eof, int64_t(readWholeFile(path).size()));
    auto counts = readBackCounts(path);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"ENTITIES TR LINE", 5}, {"ENTITIES L1 3DFACE", 7},
                                                  {"ENTITIES BG 3DFACE", 2}}));
}
