// The leaf shape library: shape sizes per type, reproducibility, the exact
// number and order of random draws, and the nominal variants of a DXF pass
// with leaf blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/RandomG.h"
#include "machinery/FLibrary2.h"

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
        resetAppGlobals1();
        resetAppGlobals2();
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
