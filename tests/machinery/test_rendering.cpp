// Canvas primitives: pixel rules of lines and triangles, clamping, clipping,
// culling against outlines, visibility tests and the leaf colour choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <set>
#include <utility>

#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/Rendering.h"
#include "render_fixture.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/RenderingState.h"

using Pixels = std::set<std::pair<int, int>>;

namespace {

Pixels setPixels(const CanvasTest& t, const Surface& s)
{
    Pixels p;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.pixels[size_t(y) * s.width + x] != 0)
                p.insert({x, y});
    return p;
}

}  // namespace

// ---- lines

struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
};

TEST_F(CanvasTest, ColorLine2SetsStartButNotEndPixel)
{
    const LineCase cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},  // the worked example: (3, 1) stays unset
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}}},  // reversed: a different pixel owns the step
        {0, 0, 2, 2, {{0, 0}, {1, 1}}},          // |dx| = |dy| runs y-major
        {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}}},  // vertical
        {5, 4, 1, 4, {{5, 4}, {4, 4}, {3, 4}, {2, 4}}},
        {2, 2, 2, 2, {}},                        // zero length sets nothing
    };
    for (const LineCase& c : cases) {
        surf.pixels.assign(surf.pixels.size(), 0u);
        ColorLine2(c.x1, c.y1, c.x2, c.y2, 40, 40, 0, 255);
        EXPECT_EQ(setPixels(*this, surf), c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST_F(CanvasTest, ColorLine2RunsColourAlongTheMajorAxisAndClamps)
{
    ColorLine2(0, 1, 4, 1, 0, 100, 0, 255);  // colours 0, 25, 50, 75
    EXPECT_EQ(at(0, 1), 0);
    EXPECT_EQ(at(1, 1), 25);
    EXPECT_EQ(at(2, 1), 50);
    EXPECT_EQ(at(3, 1), 75);
    ColorLine2(0, 3, 4, 3, 0, 100, 20, 60);
    EXPECT_EQ(at(0, 3), 20);
    EXPECT_EQ(at(1, 3), 25);
    EXPECT_EQ(at(2, 3), 50);
    EXPECT_EQ(at(3, 3), 60);
}

TEST_F(CanvasTest, PenLineSetsThePixelsOfThePlainStepping)
{
    // Pen lines of every direction and length, inside the clip, across its
    // edges and off it, on a surface at window (-7, 5): the plain error-term
    // stepping with every pixel clipped, the end pixel left out.
    useCanvas(60, 40);
    CanvasOrigin = {-7, 5};
    CanvasClip = LRect32{-3, 8, 49, 41};
    auto plain = [&](int x1, int y1, int x2, int y2, int c) {
        const int dx = x2 - x1, dy = y2 - y1, n = std::max(std::abs(dx), std::abs(dy));
        int x = x1, y = y1, e = 0;
        const bool xMajor = std::abs(dx) > std::abs(dy);
        for (int k = 0; k < n; ++k) {
            if (x >= -3 && x < 49 && y >= 8 && y < 41)
                surf.row(y - 5)[x + 7] = hPalette2[c];
            // The minor axis steps when the doubled error passes the major length.
            const int major = xMajor ? std::abs(dx) : std::abs(dy), minor = xMajor ? std::abs(dy) : std::abs(dx);
            e += 2 * minor;
            if (e > major) {
                (xMajor ? y : x) += xMajor ? (dy > 0) - (dy < 0) : (dx > 0) - (dx < 0);
                e -= 2 * major;
            }
            (xMajor ? x : y) += xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
        }
    };
    std::uint32_t state = 777;
    auto draw = [&](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + int((uint64_t(state >> 8) * uint64_t(hi - lo + 1)) >> 24);
    };
    for (int reach : {3, 20, 60}) {
        for (int n = 0; n < 2000; ++n) {
            const int x1 = 23 + draw(-reach, reach), y1 = 25 + draw(-reach, reach);
            const int x2 = 23 + draw(-reach, reach), y2 = 25 + draw(-reach, reach);
            const int c = draw(0, 255);
            surf.pixels.assign(surf.pixels.size(), 0u);
            plain(x1, y1, x2, y2, c);
            const std::vector<uint32_t> want = surf.pixels;
            surf.pixels.assign(surf.pixels.size(), 0u);
            PenLine(x1, y1, x2, y2, int16_t(c));
            ASSERT_EQ(surf.pixels, want) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        }
    }
}

// ---- triangles

TEST_F(CanvasTest, FlatTopTriangleSkipsFirstBandAndEndsInOnePixel)
{
    ColorPolygon3(0, 4, 0, 0, 0, 4, 30, 30, 30, 0, 255);
    const std::vector<std::string> want = {"#####..", "####...", "###....", "##.....", "#......"};
    EXPECT_EQ(mask(), want);
}

TEST_F(CanvasTest, FlatBottomTriangleEndsInTheSpanBC)
{
    ColorPolygon3(0, 0, 4, 0, 4, 4, 30, 30, 30, 0, 255);
    const std::vector<std::string> want = {"#......", "##.....", "###....", "####...", "#####.."};
    EXPECT_EQ(mask(), want);
}

TEST_F(CanvasTest, ColourPlaneIsExactAndClamped)
{
    // c1 10 at (0,0), c2 50 at (4,0), c3 90 at (0,4): the plane 10 + 10x + 20y.
    ColorPolygon3(0, 4, 0, 0, 0, 4, 10, 50, 90, 0, 255);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x + y <= 4; ++x)
            EXPECT_EQ(at(x, y), 10 + 10 * x + 20 * y) << x << "," << y;

    surf.pixels.assign(surf.pixels.size(), 0u);
    ColorPolygon3(0, 4, 0, 0, 0, 4, 10, 50, 90, 20, 60);
    EXPECT_EQ(at(0, 0), 20);  // 10 raised
    EXPECT_EQ(at(1, 1), 40);
    EXPECT_EQ(at(4, 0), 50);
    EXPECT_EQ(at(0, 4), 60);  // 90 lowered
}

TEST_F(CanvasTest, DegenerateTrianglesDrawOnlyTheirLine)
{
    // Collinear and distinct: the segment from the first to the second point only.
    ColorPolygon3(0, 2, 4, 0, 1, 2, 30, 30, 30, 0, 255);
    EXPECT_EQ(setPixels(*this, surf), (Pixels{{0, 0}, {1, 0}}));

    // First two equal: the line from the first to the third, coloured c1 -> c3.
    surf.pixels.assign(surf.pixels.size(), 0u);
    ColorPolygon3(1, 1, 4, 1, 1, 2, 30, 99, 60, 0, 255);
    EXPECT_EQ(setPixels(*this, surf), (Pixels{{1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(at(1, 1), 30);
    EXPECT_EQ(at(2, 1), 40);

    // All three equal: one pixel in c1, clamped like every other pixel.
    surf.pixels.assign(surf.pixels.size(), 0u);
    ColorPolygon3(2, 2, 2, 3, 3, 3, 5, 70, 80, 20, 60);
    EXPECT_EQ(setPixels(*this, surf), (Pixels{{2, 3}}));
    EXPECT_EQ(at(2, 3), 20);
}

TEST_F(CanvasTest, ClipKeepsThePictureInsideAndTouchesNothingOutside)
{
    // Reference: the whole triangle on a 21 x 15 canvas.
    useCanvas(21, 15);
    ColorPolygon3(-3, 19, 6, 2, 7, 16, 15, 94, 60, 15, 94);
    const std::vector<uint32_t> full = surf.pixels;

    // The same triangle clipped to a 7 x 5 window inside it.
    useCanvas(21, 15);
    CanvasClip = LRect32{5, 4, 12, 9};
    ColorPolygon3(-3, 19, 6, 2, 7, 16, 15, 94, 60, 15, 94);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 21; ++x) {
            const bool inside = x >= 5 && x < 12 && y >= 4 && y < 9;
            EXPECT_EQ(surf.pixels[size_t(y) * 21 + x], inside ? full[size_t(y) * 21 + x] : 0u) << x << "," << y;
        }
}

TEST_F(CanvasTest, HugeTriangleFillsOnlyTheCanvas)
{
    // Millions of rows and columns off the canvas at high zoom: only the
    // canvas's 35 pixels are visited, and all of them are covered.
    ColorPolygon3(-30000, 30000, 3, -30000, -30000, 30000, 40, 40, 40, 0, 255);
    EXPECT_EQ(setPixels(*this, surf).size(), 35u);
    EXPECT_EQ(at(6, 4), 40);
}

TEST_F(CanvasTest, NoSurfaceDrawsNothing)
{
    CanvasSurface = nullptr;
    ColorPolygon3(0, 4, 0, 0, 0, 4, 30, 30, 30, 0, 255);
    ColorLine2(0, 0, 3, 1, 30, 30, 0, 255);
    EXPECT_EQ(setCount(), 0);
}

namespace {

// The fill written plainly: every row's span clipped, every pixel's colour from
// the plane with its own division and rounding. ColorPolygon3 takes shortcuts
// (rejects boxes off the clip, steps the numerator, rounds with one
// conversion where that is exact, divides in 32 bits where products fit);
// its pixels must be these.
void plainTriangle(int x1, int x2, int x3, int y1, int y2, int y3, int16_t c1, int16_t c2, int16_t c3, int16_t Cs,
                   int16_t Ce)
{
    const double D = double(x3 - x1) * (y2 - y1) - double(y3 - y1) * (x2 - x1);
    if (D == 0.0) {
        ColorLine(x1, x2, x3, y1, y2, y3, c1, c2, c3, Cs, Ce);
        return;
    }
    const int left = std::max<int>(CanvasClip.left, CanvasOrigin.x);
    const int top = std::max<int>(CanvasClip.top, CanvasOrigin.y);
    const int right = std::min<int>(CanvasClip.right, CanvasOrigin.x + CanvasSurface->width);
    const int bottom = std::min<int>(CanvasClip.bottom, CanvasOrigin.y + CanvasSurface->height);
    const int64_t kx = int64_t(c3 - c1) * (y2 - y1) - int64_t(c2 - c1) * (y3 - y1);
    const int64_t ky = int64_t(c2 - c1) * (x3 - x1) - int64_t(c3 - c1) * (x2 - x1);
    auto span = [&](int y, int xa, int xb) {
        if (y < top || y >= bottom)
            return;
        if (xa > xb)
            std::swap(xa, xb);
        for (int x = std::max(xa, left); x <= std::min(xb, right - 1); ++x) {
            const int64_t num = int64_t(x - x1) * kx + int64_t(y - y1) * ky;
            int c = c1 + roundT16(double(num) / D);
            c = c < Cs ? Cs : (c > Ce ? Ce : c);
            c = c < 0 ? 0 : (c > 255 ? 255 : c);
            CanvasSurface->row(y - CanvasOrigin.y)[x - CanvasOrigin.x] = hPalette2[c];
        }
    };
    int xA = x1, yA = y1, xB = x2, yB = y2, xC, yC;
    if (y2 < y1) {
        std::swap(xA, xB);
        std::swap(yA, yB);
    }
    if (y3 < yA) {
        xC = xB, yC = yB, xB = xA, yB = yA, xA = x3, yA = y3;
    } else if (y3 < yB) {
        xC = xB, yC = yB, xB = x3, yB = y3;
    } else {
        xC = x3, yC = y3;
    }
    for (int y = std::max(yA, top); y <= std::min(yB - 1, bottom - 1); ++y)
        span(y, xB + int(int64_t(xA - xB) * (y - yB) / (yA - yB)), xA + int(int64_t(xC - xA) * (y - yA) / (yC - yA)));
    for (int y = std::max(yB, top); y <= std::min(yC - 1, bottom - 1); ++y)
        span(y, xB + int(int64_t(xC - xB) * (y - yB) / (yC - yB)), xC + int(int64_t(xA - xC) * (y - yC) / (yA - yC)));
    if (yC == yB)
        span(yC, xB, xC);
    else
        span(yC, xC, xC);
}

}  // namespace

TEST_F(CanvasTest, FillSetsThePixelsOfThePlainPlaneFormula)
{
    // A 60 x 40 surface at window (-7, 5), clipped inside it; each class of
    // triangles draws into a cleared surface and must leave it as the plain
    // fill does: leaf-sized ones with the leaf ramps, ones reaching past the
    // clip, ones whose products leave 32 bits, corners far off the canvas,
    // colours whose plane wraps 16 bits or leaves the palette, ramps outside it.
    struct Class {
        int reach;          // corners within +/- reach of the canvas's middle
        int cLo, cHi;       // corner colours
        int csLo, csHi;     // ramp ends Cs, Ce
    };
    const Class classes[] = {
        {6, 95, 174, 95, 174},           {6, 175, 254, 175, 254},       {40, 0, 255, 15, 94},
        {70000, 15, 94, 15, 94},         {1 << 27, 0, 255, 0, 255},     {30, -32768, 32767, 0, 255},
        {30, -32768, 32767, -300, 400},  {12, 0, 255, 200, 100},        {20, 90, 100, -5, 260},
        {6, 120, 120, 95, 174},          {40, 300, 300, 0, 255},        // one colour
    };
    std::uint32_t state = 12345;
    auto draw = [&](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + int((uint64_t(state >> 8) * uint64_t(int64_t(hi) - lo + 1)) >> 24);
    };
    useCanvas(60, 40);
    CanvasOrigin = {-7, 5};
    CanvasClip = LRect32{-3, 8, 49, 41};
    std::vector<uint32_t> want;
    int drawn = 0;
    for (const Class& k : classes)
        for (int n = 0; n < 3000; ++n) {
            int x[3], y[3];
            int16_t c[3];
            for (int i = 0; i < 3; ++i) {
                x[i] = 23 + draw(-k.reach, k.reach);
                y[i] = 25 + draw(-k.reach, k.reach);
                c[i] = int16_t(draw(k.cLo, k.cHi));
            }
            if (n % 7 == 0 && k.reach < 100000)   // a line walks every pixel of its length
                x[2] = x[1] + (x[1] - x[0]), y[2] = y[1] + (y[1] - y[0]);   // collinear
            const int16_t Cs = int16_t(draw(k.csLo, k.csLo + (k.csHi - k.csLo) / 4));
            const int16_t Ce = int16_t(draw(k.csHi - (k.csHi - k.csLo) / 4, k.csHi));
            surf.pixels.assign(surf.pixels.size(), 0u);
            plainTriangle(x[0], x[1], x[2], y[0], y[1], y[2], c[0], c[1], c[2], Cs, Ce);
            want = surf.pixels;
            drawn += want != std::vector<uint32_t>(want.size(), 0u);
            surf.pixels.assign(surf.pixels.size(), 0u);
            ColorPolygon3(x[0], x[1], x[2], y[0], y[1], y[2], c[0], c[1], c[2], Cs, Ce);
            ASSERT_EQ(surf.pixels, want) << "corners " << x[0] << "," << y[0] << " " << x[1] << "," << y[1] << " "
                                         << x[2] << "," << y[2] << " colours " << c[0] << " " << c[1] << " " << c[2]
                                         << " ramp " << Cs << ".." << Ce;
        }
    EXPECT_GT(drawn, 11000);   // most triangles reach the clip
}

// ---- polygon renderers

namespace {
// A front-facing triangle for eyeP = +z: window corners (1, 4), (4, 4), (1, 1).
const point4 kA = {1, 1, 0, 1}, kB = {4, 1, 0, 1}, kC = {1, 4, 0, 1};
const point4 kD = {4, 4, 0, 1};
}  // namespace

TEST_F(CanvasTest, RenderModeCullsBackFacesOtherModesOutlineThem)
{
    RenderPolygon3(&kA, &kB, &kC, 40, 40, 0, 255, 3);
    const int front = setCount();
    EXPECT_GT(front, 3);

    surf.pixels.assign(surf.pixels.size(), 0u);
    RenderPolygon3(&kA, &kC, &kB, 40, 40, 0, 255, 3);  // the same face seen from behind
    EXPECT_EQ(setCount(), 0);

    RenderPolygon3(&kA, &kC, &kB, 41, 80, 0, 255, 2);  // wire frame: outline in the first colour
    const std::vector<std::string> want = {".......", ".#.....", ".##....", ".#.#...", ".####.."};
    EXPECT_EQ(mask(), want);
    EXPECT_EQ(at(1, 4), 41);
    EXPECT_EQ(at(1, 1), 41);
    EXPECT_EQ(at(4, 4), 41);
}

TEST_F(CanvasTest, QuadRendererCullsAndTwoSidedRendererDoesNot)
{
    ActiveLevel3 = 3;
    RenderPolygon4(&kA, &kC, &kD, &kB, 40, 40, 0, 255, 3);  // normal -z: back face
    EXPECT_EQ(setCount(), 0);
    RenderPolygon4AN(&kA, &kC, &kD, &kB, 40, 40, 0, 255);
    EXPECT_EQ(setCount(), 16);  // the 4 x 4 square (1..4, 1..4)
    surf.pixels.assign(surf.pixels.size(), 0u);
    RenderPolygon4(&kA, &kB, &kD, &kC, 40, 40, 0, 255, 3);
    EXPECT_EQ(setCount(), 16);
}

TEST_F(CanvasTest, ZeroNormalIsNotFilled)
{
    const point4 same = kA;
    RenderPolygon3(&kA, &same, &kC, 40, 40, 0, 255, 3);
    EXPECT_EQ(setCount(), 0);
    EXPECT_EQ(isTRVisible(&kA, &same, &kC), 0);
    EXPECT_EQ(isTRVisible(&kA, &kB, &kC), 1);
}

// ---- canvas window tests

TEST_F(CanvasTest, OnCanvasCountsEdgesAsInside)
{
    CanvasW = RRect{-1.0, -2.0, 1.0, 2.0};  // left, top (lowest y), right, bottom (highest y)
    const point4 edge = {1.0, 2.0, 0, 1}, out = {1.001, 0, 0, 1}, in = {0, 0, 0, 1};
    EXPECT_EQ(OnCanvas1(&edge), 1);
    EXPECT_EQ(OnCanvas1(&out), 0);
    EXPECT_EQ(OnCanvas2(&out, &edge), 1);
    EXPECT_EQ(OnCanvas3(&out, &out, &out), 0);
    EXPECT_EQ(OnCanvas4(&out, &out, &out, &in), 1);
}

// ---- directions

TEST_F(CanvasTest, IsBackOfDirections)
{
    eyeP = {0.0, -1.0, 0.0, 1.0};  // the start view: looking along +y
    struct Case {
        double A, T;
        int back;
    } cases[] = {
        {90, 0, 0},    // perpendicular to the view: not back
        {0, 0, 0},     // straight up: perpendicular too
        {90, 90, 1},   // pointing away (+y)
        {90, -90, 0},  // pointing at the viewer
        {45, 90, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBack(c.A, c.T), c.back) << c.A << "," << c.T;
}

TEST_F(CanvasTest, TrunkConeVisibility)
{
    eyeP = {0.0, -1.0, 0.0, 1.0};
    const point4 Ppr = {0, 0, 0, 1}, P = {0, 0, 1, 1};
    const point4 below = {0, 0, 0.5, 1}, above = {0, 0, 2, 1};
    // A vertical trunk seen from the side: the far side faces look away.
    EXPECT_EQ(isTRBehindBoughs(8, &Ppr, &P, &above, 0, 0, 0.2), 0);
    // Seen from above, every side triangle of the ring (counter-clockwise
    // seen from above) faces the viewer, whichever side the apex lies on;
    // seen from below none does.
    eyeP = {0.0, 0.0, 1.0, 1.0};
    EXPECT_EQ(isTRBehindBoughs(8, &Ppr, &P, &below, 0, 0, 0.2), 1);
    EXPECT_EQ(isTRBehindBoughs(8, &Ppr, &P, &above, 0, 0, 0.2), 1);
    eyeP = {0.0, 0.0, -1.0, 1.0};
    EXPECT_EQ(isTRBehindBoughs(8, &Ppr, &P, &above, 0, 0, 0.2), 0);
}

// ---- leaf colour

class LeafColorTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        BLFpc[0] = 230;
        BLFpc[1] = 150;
        BLFdcn[0] = clVal(0, 175, 100, 230);
        BLFdcn[1] = clVal(0, 95, 100, 150);
    }
};

TEST_F(LeafColorTest, MixAtTheEndsPicksOneSetAndAlwaysDrawsThree)
{
    for (int16_t mix : {int16_t(0), int16_t(100)}) {
        BLFcs = mix;
        for (int32_t seed : {1, 12345, 2147483646}) {
            randSeedG = seed;
            RandomG();
            RandomG();
            RandomG();
            const int32_t after3 = randSeedG;
            randSeedG = seed;
            int16_t cmin, cmax, cpmin, cpmax;
            getLFColor(&cmin, &cmax, &cpmin, &cpmax, 50.0);
            EXPECT_EQ(randSeedG, after3);
            if (mix == 100) {
                EXPECT_EQ(cpmin, 175);
                EXPECT_EQ(cpmax, 254);
                EXPECT_EQ(cmax, 230);
            } else {
                EXPECT_EQ(cpmin, 95);
                EXPECT_EQ(cpmax, 174);
                EXPECT_EQ(cmax, 150);
            }
            EXPECT_EQ(cmin, cmax);  // fixed contrast
        }
    }
}

TEST_F(LeafColorTest, RandomAndDirectionalContrast)
{
    BLFcs = 100;
    BLFcnA[0] = 1;
    randSeedG = 777;
    RandomG();
    const int32_t r2 = std::abs(int32_t(RandomG()));
    const int32_t r3 = std::abs(int32_t(RandomG()));
    randSeedG = 777;
    int16_t cmin, cmax, cpmin, cpmax;
    getLFColor(&cmin, &cmax, &cpmin, &cpmax, 0.0);
    const int wantMax = int(r2 / 32768.0 * (230 - 175) + 175);
    EXPECT_EQ(cmax, wantMax);
    EXPECT_EQ(cmin, int(r3 / 32768.0 * (wantMax - 175) + 175));

    BLFcnA[0] = 2;
    struct Case {
        double FCn;
        int cmax;
    } cases[] = {{0, 175}, {50, 202}, {100, 230}, {-40, 175}, {180, 230}};
    for (const Case& c : cases) {
        randSeedG = 777;
        getLFColor(&cmin, &cmax, &cpmin, &cpmax, c.FCn);
        EXPECT_EQ(cmax, c.cmax) << c.FCn;
        EXPECT_GE(cmin, 175);
        EXPECT_LE(cmin, cmax);
    }
}
