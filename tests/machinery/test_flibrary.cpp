// The leaf shape library: shape sizes per type, reproducibility, the exact
// number and order of random draws, and the nominal variants of a DXF pass
// with leaf blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/RandomG.h"
#include "machinery/LeafLibrary.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"

namespace {

struct TypeCase {
    int16_t type;
    int vertices, polygons, drawsPerVariant;
    double medium;  // BLFLength of size class 2
};

// Draws: the size factor, then the shape's own (birch: u1, u2, 3 warps; maple:
// 3 lobe lengths, 5 pairs of 4, the tip's warp; Japanese maple the same without
// the lobe lengths; horse chestnut: 5 leaflets of 6).
const TypeCase kTypes[] = {
    {0, 4, 1, 6, 0.09},  {1, 20, 5, 31, 0.2}, {2, 12, 5, 25, 0.1}, {3, 16, 9, 16, 0.15},
    {4, 4, 1, 6, 0.09},  {5, 12, 5, 22, 0.08}, {6, 6, 2, 6, 0.06}, {7, 4, 1, 4, 0.15},
    {8, 10, 4, 11, 0.09}};

void build(int16_t type, int16_t size, int16_t seed)
{
    BLFty = type;
    BLFsz = size;
    BRS = seed;
    updateFoliageLibrary2();
}

class LeafLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        ModelMode = 1;
    }
};

}  // namespace

TEST_F(LeafLibrary, EachTypeHasItsShapeSizeLengthAndDrawCount)
{
    for (const TypeCase& c : kTypes) {
        build(c.type, 2, 777);
        // The generator has advanced by exactly 40 variants' draws.
        int32_t expected = 777;
        std::swap(expected, randSeedG);
        for (int i = 0; i < 40 * c.drawsPerVariant; ++i)
            RandomG();
        std::swap(expected, randSeedG);
        EXPECT_EQ(randSeedG, expected) << "type " << c.type;
        EXPECT_DOUBLE_EQ(BLFLength, c.medium) << c.type;
        for (int v = 1; v <= 40; ++v) {
            ASSERT_EQ(FLibrary2[v].LFv.Np, c.vertices) << c.type;
            ASSERT_EQ(FLibrary2[v].LFp.Np, c.polygons) << c.type;
            for (int p = 1; p <= c.polygons; ++p) {
                const int16_t* row = FLibrary2[v].LFp.polys[p];
                ASSERT_TRUE(row[0] == 3 || row[0] == 4);
                for (int k = 1; k <= row[0]; ++k)
                    ASSERT_TRUE(row[k] >= 1 && row[k] <= c.vertices) << c.type;
            }
        }
    }
    EXPECT_DOUBLE_EQ(BLFWidth, 0.09 * 0.72);
}

TEST_F(LeafLibrary, SameSeedGivesIdenticalVariantsAndAnotherSeedChangesEvery)
{
    for (const TypeCase& c : kTypes) {
        build(c.type, 1, -4242);
        static FGroupR2 first[41];
        std::memcpy(first, FLibrary2, sizeof first);
        build(c.type, 1, -4242);
        EXPECT_EQ(std::memcmp(first, FLibrary2, sizeof first), 0) << c.type;
        build(c.type, 1, 4243);
        for (int v = 1; v <= 40; ++v)
            EXPECT_NE(std::memcmp(&first[v], &FLibrary2[v], sizeof(FGroupR2)), 0) << c.type << " variant " << v;
    }
}

TEST_F(LeafLibrary, BambooVariantFollowsItsDraws)
{
    build(7, 0, 99);
    // Variant 1 takes the first four draws from seed 99: size, then three warps.
    randSeedG = 99;
    double s = std::abs(int32_t(RandomG())) / 32768.0 + 0.5;
    double L = s * 0.05;
    double w2 = RandomG() / 32768.0 * 0.1 * L;
    double w3 = RandomG() / 32768.0 * 0.1 * L;
    double w4 = RandomG() / 32768.0 * 0.1 * L;
    const vertexR2* p = FLibrary2[1].LFv.pts;
    EXPECT_EQ(p[1].P.x, 0.0);
    EXPECT_EQ(p[1].C, 0.0);
    EXPECT_DOUBLE_EQ(p[2].P.x, w2);
    EXPECT_DOUBLE_EQ(p[2].P.y, -0.15 * L);
    EXPECT_DOUBLE_EQ(p[2].P.z, 0.5 * L);
    EXPECT_DOUBLE_EQ(p[3].P.x, w3);
    EXPECT_DOUBLE_EQ(p[3].P.z, L);
    EXPECT_EQ(p[3].C, 1.0);
    EXPECT_DOUBLE_EQ(p[4].P.x, w4);
    EXPECT_DOUBLE_EQ(p[4].P.y, 0.15 * L);
    EXPECT_EQ(p[4].C, 0.5);
}

TEST_F(LeafLibrary, DXFBlockVariantsScaledByTheirFactorAreTheScreenVariants)
{
    for (const TypeCase& c : kTypes) {
        ModelMode = 1;
        build(c.type, 3, 31337);
        static FGroupR2 screen[41];
        std::memcpy(screen, FLibrary2, sizeof screen);
        ModelMode = 5;
        DXFLFBlock = 1;
        build(c.type, 3, 31337);
        for (int v = 1; v <= 40; ++v) {
            double s = DXFLeafScale[v];
            ASSERT_GE(s, 0.5);
            ASSERT_LE(s, 1.5);
            for (int k = 1; k <= c.vertices; ++k) {
                const point4& n = FLibrary2[v].LFv.pts[k].P;
                const point4& w = screen[v].LFv.pts[k].P;
                ASSERT_NEAR(n.x * s, w.x, 1e-13) << c.type;
                ASSERT_NEAR(n.y * s, w.y, 1e-13) << c.type;
                ASSERT_NEAR(n.z * s, w.z, 1e-13) << c.type;
                // The warp stays within a tenth of the building length (a
                // horse-chestnut leaflet is at most 1.1 of it).
                ASSERT_LE(std::fabs(n.x), (c.type == 1 ? 0.11 : 0.1) * BLFLength) << c.type;
            }
        }
        DXFLFBlock = 0;
    }
}

TEST_F(LeafLibrary, LobesAndLeafletsLieOnTheirSides)
{
    build(2, 2, 5);  // maple: vertex 3 at 90 degrees on -y, 11 on +y, tip 7 on the axis
    const vertexR2* m = FLibrary2[3].LFv.pts;
    EXPECT_LT(m[3].P.y, -0.5 * 0.5 * 0.1);
    EXPECT_NEAR(m[3].P.z, 0.0, 1e-15);
    EXPECT_GT(m[11].P.y, 0.0);
    EXPECT_EQ(m[7].P.y, 0.0);
    EXPECT_EQ(m[7].C, 1.0);
    EXPECT_LT(m[2].P.z, 0.0);  // 112.5 degrees: the first sinus points backwards

    build(1, 2, 5);  // horse chestnut: leaflet 4 turned to +y, leaflet 5 to -y
    const vertexR2* h = FLibrary2[9].LFv.pts;
    EXPECT_GT(h[15].P.y, 0.0);
    EXPECT_NEAR(h[15].P.z, 0.0, 1e-15);
    EXPECT_LT(h[19].P.y, 0.0);
    for (int k : {1, 5, 9, 13, 17})
        EXPECT_EQ(h[k].P.z, 0.0) << "every leaflet starts at the stalk point";
    const int16_t* row = FLibrary2[9].LFp.polys[4];
    EXPECT_EQ((std::vector<int16_t>{row[0], row[1], row[2], row[3], row[4]}),
              (std::vector<int16_t>{4, 13, 14, 15, 16}));
}

TEST_F(LeafLibrary, InvalidTypeChangesNothingAndInvalidSizeKeepsTheLength)
{
    build(3, 2, 11);
    static FGroupR2 oak[41];
    std::memcpy(oak, FLibrary2, sizeof oak);
    build(9, 0, 12);
    EXPECT_EQ(std::memcmp(oak, FLibrary2, sizeof oak), 0);
    EXPECT_DOUBLE_EQ(BLFLength, 0.15);
    build(0, 7, 12);  // birch with the previous length
    EXPECT_DOUBLE_EQ(BLFLength, 0.15);
    EXPECT_DOUBLE_EQ(BLFWidth, 0.15 * 0.75);
    EXPECT_EQ(FLibrary2[1].LFv.Np, 4);
}

namespace {

// Replays the generator from a seed: u and signed draws as the library takes them.
struct Replay {
    explicit Replay(int16_t seed) { randSeedG = seed; }
    double u() { return std::abs(int32_t(RandomG())) / 32768.0; }
    double s() { return RandomG() / 32768.0; }
};

void expectVertex(const vertexR2& v, double x, double y, double z, double C, const char* what, int n)
{
    EXPECT_DOUBLE_EQ(v.P.x, x) << what << " vertex " << n;
    EXPECT_NEAR(v.P.y, y, 1e-15) << what << " vertex " << n;
    EXPECT_NEAR(v.P.z, z, 1e-15) << what << " vertex " << n;
    EXPECT_EQ(v.C, C) << what << " vertex " << n;
}

}  // namespace

// Variant 1 of the shapes whose draws interleave sizes, distances and warps,
// rebuilt from the same seed in the documented order.
TEST_F(LeafLibrary, MapleHawthornAndHorseChestnutTakeTheirDrawsInOrder)
{
    const double deg = 3.14159265358979323846 / 180.0;
    {
        build(2, 2, 321);  // maple, 0.1 m
        Replay r(321);
        const double L = (r.u() + 0.5) * 0.1, roff = 0.1 * L;
        const vertexR2* p = FLibrary2[1].LFv.pts;
        expectVertex(p[1], 0, 0, 0, 0, "maple", 1);
        struct Pair {
            int a, b;
            double alpha, C;
        };
        const double d1 = (0.5 + 0.2 * r.u()) * L;
        double d2 = 0, d3 = 0;
        const Pair pairs[5] = {{2, 12, 112.5, 0.5}, {3, 11, 90, 1}, {4, 10, 67.5, 0.5}, {5, 9, 45, 1}, {6, 8, 22.5, 0.5}};
        for (int k = 0; k < 5; ++k) {
            if (k == 2)
                d2 = (0.9 + 0.06 * r.u()) * L;
            if (k == 4)
                d3 = (0.96 + 0.14 * r.u()) * L;
            const double d = k == 0 ? d1 / 2 : k == 1 ? d1 : k == 2 ? d2 / 2 : k == 3 ? d2 : d3 / 2;
            const double da = d + d * 0.1 * r.s(), db = d + d * 0.1 * r.s();
            const double wa = r.s() * roff, wb = r.s() * roff;
            const double a = pairs[k].alpha * deg;
            expectVertex(p[pairs[k].a], wa, -da * std::sin(a), da * std::cos(a), pairs[k].C, "maple", pairs[k].a);
            expectVertex(p[pairs[k].b], wb, db * std::sin(a), db * std::cos(a), pairs[k].C, "maple", pairs[k].b);
        }
        expectVertex(p[7], r.s() * roff, 0, L, 1, "maple", 7);
    }
    {
        build(8, 1, -77);  // hawthorn, 0.06 m
        Replay r(-77);
        const double L = (r.u() + 0.5) * 0.06, roff = 0.1 * L;
        const double y[11] = {0, 0, -0.12, -0.37, -0.21, -0.18, 0, 0.05, 0.16, 0.35, 0.09};
        const double z[11] = {0, 0, -0.05, 0.09, 0.17, 0.49, 1, 0.72, 0.21, 0.15, -0.02};
        const vertexR2* p = FLibrary2[1].LFv.pts;
        for (int n = 2; n <= 10; ++n) {
            const double w = r.s() * roff;
            const double yn = n == 6 ? 0.1 * L * r.s() : y[n] * L;  // the tip's sideways draw follows its warp
            expectVertex(p[n], w, yn, z[n] * L, z[n] < 0 ? 0.0 : z[n], "hawthorn", n);
        }
    }
    {
        build(1, 0, 4096);  // horse chestnut, 0.05 m
        Replay r(4096);
        const double L = (r.u() + 0.5) * 0.05;
        const double base[5] = {0.9, 0.85, 0.85, 0.5, 0.5}, spread[5] = {0.2, 0.15, 0.15, 0.2, 0.2};
        const double angle[5] = {0, 45, -45, 90, -90};
        const vertexR2* p = FLibrary2[1].LFv.pts;
        for (int k = 0; k < 5; ++k) {
            const double l = (base[k] + spread[k] * r.u()) * L, roff = 0.1 * l;
            const double Lz = (0.75 + 0.1 * r.u()) * l, W = (0.35 + 0.3 * r.u()) * l;
            const double sn = std::sin(angle[k] * deg), cs = std::cos(angle[k] * deg);
            // (x, y, z) turned about x: (x, y cos a + z sin a, z cos a - y sin a).
            auto turned = [&](int n, double x, double yy, double zz, double C) {
                expectVertex(p[n], x, yy * cs + zz * sn, zz * cs - yy * sn, C, "horse chestnut", n);
            };
            const int v = 4 * k + 1;
            turned(v, 0, 0, 0, 0);
            const double w2 = r.s() * roff, w3 = r.s() * roff, w4 = r.s() * roff;
            turned(v + 1, w2, -W / 2, Lz, 0.5);
            turned(v + 2, w3, 0, l, 1);
            turned(v + 3, w4, W / 2, Lz, 0.5);
        }
    }
}
