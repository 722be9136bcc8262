// Canvas rendering primitives. Lines and triangles are set pixel by pixel into
// the canvas target (CanvasSurface, its origin and clip, set by the redraw
// entry) in the RGB colour hPalette2 gives each palette index. What is drawn
// when, and with which colours, is left to the emitters and sinks.
#include "machinery/Rendering.h"

#include "base/WindowGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/SegmentRing.h"
#include "platform/Surface.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"

namespace {

// The visible pixel rectangle of the current target, in window pixels:
// the canvas clip intersected with the surface. Empty when there is no surface.
struct PixelClip {
    int left, top, right, bottom;  // right and bottom exclusive
    bool empty() const { return left >= right || top >= bottom; }
};

[[gnu::always_inline]] inline PixelClip currentClip()
{
    PixelClip c{0, 0, 0, 0};
    if (CanvasSurface == nullptr)
        return c;
    c.left = std::max<int>(CanvasClip.left, CanvasOrigin.x);
    c.top = std::max<int>(CanvasClip.top, CanvasOrigin.y);
    c.right = std::min<int>(CanvasClip.right, CanvasOrigin.x + CanvasSurface->width);
    c.bottom = std::min<int>(CanvasClip.bottom, CanvasOrigin.y + CanvasSurface->height);
    return c;
}

// Palette indices outside the table are a caller's error; they are held to
// its ends rather than read past it.
inline uint32_t paletteRGB(int c)
{
    if (c < 0)
        c = 0;
    else if (c > 255)
        c = 255;
    return hPalette2[c];
}

inline int clampColor(int c, int Cs, int Ce)
{
    if (c < Cs)
        return Cs;
    if (c > Ce)
        return Ce;
    return c;
}

// One pixel at window pixel (x, y); pixels outside the clip are not set.
inline void putPixel(const PixelClip& clip, int x, int y, int c)
{
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    CanvasSurface->row(y - CanvasOrigin.y)[x - CanvasOrigin.x] = paletteRGB(c);
}

inline int sign(int v) { return (v > 0) - (v < 0); }

// Bresenham's steps from (x1, y1) with an integer error term: put(x, y) for
// max(|dx|, |dy|) pixels, the start pixel first, the end pixel (x1 + dx,
// y1 + dy) not. Ties (|dx| = |dy|) run y-major.
template <class Put>
[[gnu::always_inline]] inline void lineSteps(int x1, int y1, int dx, int dy, Put put)
{
    const int adx = std::abs(dx), ady = std::abs(dy);
    int x = x1, y = y1;
    if (adx > ady) {
        const int xs = dx > 0 ? 1 : -1, ys = sign(dy);
        int e = 2 * ady - adx;
        for (int k = 1; k <= adx; ++k) {
            put(x, y);
            if (e <= 0) {
                e += 2 * ady;
            } else {
                y += ys;
                e += 2 * ady - 2 * adx;
            }
            x += xs;
        }
    } else {
        const int ys = dy > 0 ? 1 : -1, xs = sign(dx);
        int e = 2 * adx - ady;
        for (int k = 1; k <= ady; ++k) {
            put(x, y);
            if (e <= 0) {
                e += 2 * adx;
            } else {
                x += xs;
                e += 2 * adx - 2 * ady;
            }
            y += ys;
        }
    }
}

// The pixels of bresenham() below in one RGB value: the same steps, each
// pixel tested against the clip unless the line's box lies inside it.
void solidRun(const PixelClip& clip, int x1, int y1, int dx, int dy, uint32_t rgb)
{
    const int n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0)
        return;
    if (n == 1) {   // the start pixel alone
        if (x1 >= clip.left && x1 < clip.right && y1 >= clip.top && y1 < clip.bottom)
            CanvasSurface->pixels[size_t((y1 - CanvasOrigin.y) * int64_t(CanvasSurface->width) + (x1 - CanvasOrigin.x))] = rgb;
        return;
    }
    const bool inside = std::min(x1, x1 + dx) >= clip.left && std::max(x1, x1 + dx) < clip.right &&
                        std::min(y1, y1 + dy) >= clip.top && std::max(y1, y1 + dy) < clip.bottom;
    uint32_t* const pixels = CanvasSurface->pixels.data();
    const int64_t stride = CanvasSurface->width;
    lineSteps(x1, y1, dx, dy, [&](int x, int y) {
        if (inside || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom))
            pixels[(y - CanvasOrigin.y) * stride + (x - CanvasOrigin.x)] = rgb;
    });
}

// Bresenham from (x1, y1) to (x2, y2), the end pixel not set (see
// lineSteps). The colour of a pixel is its position along the major axis
// mapped from c1 to c2 and clamped to Cs..Ce; a pen line passes
// c1 = c2 = Cs = Ce.
void bresenham(int x1, int y1, int x2, int y2, int c1, int c2, int Cs, int Ce)
{
    const PixelClip clip = currentClip();
    if (clip.empty())
        return;
    const int dx = x2 - x1, dy = y2 - y1, dc = c2 - c1;
    if (dc == 0) {
        // One colour along the whole line (a pen line): the position term is
        // a finite number times 0, so every pixel gets roundT16(c1).
        solidRun(clip, x1, y1, dx, dy, paletteRGB(clampColor(roundT16(double(c1)), Cs, Ce)));
        return;
    }
    if (std::abs(dx) > std::abs(dy))
        lineSteps(x1, y1, dx, dy, [&](int x, int y) {
            putPixel(clip, x, y, clampColor(roundT16(double(x - x1) / dx * dc + c1), Cs, Ce));
        });
    else
        lineSteps(x1, y1, dx, dy, [&](int x, int y) {
            putPixel(clip, x, y, clampColor(roundT16(double(y - y1) / dy * dc + c1), Cs, Ce));
        });
}

// A model point projected to window pixels.
struct WinPt {
    int x, y;
};

WinPt project(const point4* P)
{
    point4 Q;
    Pproduct(*P, &Q, TM);
    return {winX32(Q.x), winY32(Q.y)};
}

// Culling renderers fill only a face turned towards the viewer (Vcos >= 0);
// a zero normal has no direction and is not drawn.
bool facesViewer(const point4* P1, const point4* P2, const point4* P3)
{
    const point4 n = getNormal(P1, P2, P3);
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len == 0.0)
        return false;
    const double vcos = (n.x * eyeP.x + n.y * eyeP.y + n.z * eyeP.z) / len;
    return vcos >= 0.0;
}

// Each edge goes through the model pen line, which clips a far edge to the
// guard box along its own direction before rounding; the pixels of edges
// inside the box are those of the window transform.
void outline(const point4* const* pts, int n, int16_t c)
{
    point4 first, prev;
    Pproduct(*pts[0], &first, TM);
    prev = first;
    for (int i = 1; i < n; ++i) {
        point4 cur;
        Pproduct(*pts[i], &cur, TM);
        PenLinePrj(&prev, &cur, c);
        prev = cur;
    }
    PenLinePrj(&prev, &first, c);
}

// Fills the triangle of model points a, b, c with corner colours ca, cb, cc.
void fillTriangle(const point4* a, const point4* b, const point4* c, int16_t ca, int16_t cb, int16_t cc,
                  int16_t minC, int16_t maxC)
{
    const WinPt A = project(a), B = project(b), C = project(c);
    ColorPolygon3(A.x, B.x, C.x, A.y, B.y, C.y, ca, cb, cc, minC, maxC);
}

}  // namespace

// ---- canvas tests

namespace {
[[gnu::always_inline]] inline bool inRect(const point4* P, const RRect* R)
{
    return R->left <= P->x && P->x <= R->right && R->top <= P->y && P->y <= R->bottom;
}
}  // namespace

int RPtInRect(const point4* P, const RRect* R) { return inRect(P, R) ? 1 : 0; }

int OnCanvas1(const point4* P1) { return inRect(P1, &CanvasW) ? 1 : 0; }

int OnCanvas2(const point4* P1, const point4* P2)
{
    return (inRect(P1, &CanvasW) || inRect(P2, &CanvasW)) ? 1 : 0;
}

int OnCanvas3(const point4* P1, const point4* P2, const point4* P3)
{
    return (inRect(P1, &CanvasW) || inRect(P2, &CanvasW) || inRect(P3, &CanvasW)) ? 1 : 0;
}

int OnCanvas4(const point4* P1, const point4* P2, const point4* P3, const point4* P4)
{
    return (inRect(P1, &CanvasW) || inRect(P2, &CanvasW) || inRect(P3, &CanvasW) || inRect(P4, &CanvasW)) ? 1 : 0;
}

point4 getNormal(const point4* P1, const point4* P2, const point4* P3)
{
    const double ax = P2->x - P1->x, ay = P2->y - P1->y, az = P2->z - P1->z;
    const double bx = P3->x - P1->x, by = P3->y - P1->y, bz = P3->z - P1->z;
    return {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0};
}

// ---- pixel primitives

void ColorLine2(int x1, int y1, int x2, int y2, int16_t c1, int16_t c2, int16_t Cs, int16_t Ce)
{
    bresenham(x1, y1, x2, y2, c1, c2, Cs, Ce);
}

// bresenham(x1, y1, x2, y2, c, c, c, c): one colour, roundT16(c) = c held to c..c.
void PenLine(int x1, int y1, int x2, int y2, int16_t c)
{
    const PixelClip clip = currentClip();
    if (clip.empty())
        return;
    solidRun(clip, x1, y1, x2 - x1, y2 - y1, paletteRGB(c));
}

// A triangle of zero area: the first edge when it has length, else the edge to
// the third point, else the single pixel (clamped like every other pixel).
void ColorLine(int x1, int x2, int x3, int y1, int y2, int y3, int16_t c1, int16_t c2, int16_t c3,
               int16_t Cs, int16_t Ce)
{
    if (x1 != x2 || y1 != y2) {
        ColorLine2(x1, y1, x2, y2, c1, c2, Cs, Ce);
        return;
    }
    if (x1 != x3 || y1 != y3) {
        ColorLine2(x1, y1, x3, y3, c1, c3, Cs, Ce);
        return;
    }
    const PixelClip clip = currentClip();
    if (!clip.empty())
        putPixel(clip, x1, y1, clampColor(c1, Cs, Ce));
}

namespace {

// The rows of a triangle whose corners are sorted by y into A (top), B, C
// (bottom). Each row's span runs between the two edges met on it, ends by
// truncating integer division: the quotient of two products in 64 bits
// (window coordinates span 16 bits, their products do not fit 32), or in 32
// bits when every product of the triangle fits there, which truncates alike.
// The span's pixels are set by span(y, xl, xr), xl <= xr, on the clip's rows
// and columns only.
template <class Span>
inline void triangleRows(const PixelClip& clip, int xA, int yA, int xB, int yB, int xC, int yC, bool narrow,
                         Span&& span)
{
    // Each span with its ends in order and clipped; a span wholly outside
    // the clip is not handed on.
    auto clipped = [&](int y, int xa, int xb) {
        if (xa > xb)
            std::swap(xa, xb);
        xa = std::max(xa, clip.left);
        xb = std::min(xb, clip.right - 1);
        if (xa <= xb)
            span(y, xa, xb);
    };
    const int upperFirst = std::max(yA, clip.top), upperLast = std::min(yB - 1, clip.bottom - 1);
    const int lowerFirst = std::max(yB, clip.top), lowerLast = std::min(yC - 1, clip.bottom - 1);
    if (narrow) {
        for (int y = upperFirst; y <= upperLast; ++y)
            clipped(y, xB + (xA - xB) * (y - yB) / (yA - yB), xA + (xC - xA) * (y - yA) / (yC - yA));
        for (int y = lowerFirst; y <= lowerLast; ++y)
            clipped(y, xB + (xC - xB) * (y - yB) / (yC - yB), xC + (xA - xC) * (y - yC) / (yA - yC));
    } else {
        for (int y = upperFirst; y <= upperLast; ++y)
            clipped(y, xB + int(int64_t(xA - xB) * (y - yB) / (yA - yB)), xA + int(int64_t(xC - xA) * (y - yA) / (yC - yA)));
        for (int y = lowerFirst; y <= lowerLast; ++y)
            clipped(y, xB + int(int64_t(xC - xB) * (y - yB) / (yC - yB)), xC + int(int64_t(xA - xC) * (y - yC) / (yA - yC)));
    }
    if (yC < clip.top || yC >= clip.bottom)
        return;
    if (yC == yB)
        clipped(yC, xB, xC);
    else
        clipped(yC, xC, xC);
}

}  // namespace

// Pixel rule: the corners are sorted by y into A (top), B, C (bottom). Rows
// yA..yB-1 and yB..yC-1 are spans between the two edges met on that row (ends
// by truncating integer division), both ends set; the last row yC is the span
// xB..xC when the bottom edge is flat, else the pixel xC. So a triangle owns
// both edges of every row, and of two triangles sharing an edge the later wins.
// Each span is clipped before its loop; the colour of a pixel depends on its
// position alone, so clipping changes no visible pixel. Every span lies within
// the corners' bounding box, so a triangle whose box misses the clip sets
// nothing.
void ColorPolygon3(int x1, int x2, int x3, int y1, int y2, int y3, int16_t c1, int16_t c2, int16_t c3,
                   int16_t Cs, int16_t Ce)
{
    const double D = double(x3 - x1) * (y2 - y1) - double(y3 - y1) * (x2 - x1);
    if (D == 0.0) {
        ColorLine(x1, x2, x3, y1, y2, y3, c1, c2, c3, Cs, Ce);
        return;
    }
    const PixelClip clip = currentClip();
    if (clip.empty())
        return;
    const int minX = std::min({x1, x2, x3}), maxX = std::max({x1, x2, x3});
    const int minY = std::min({y1, y2, y3}), maxY = std::max({y1, y2, y3});
    if (maxX < clip.left || minX >= clip.right || maxY < clip.top || minY >= clip.bottom)
        return;

    // Colour plane c = c1 + round(((x-x1)*kx + (y-y1)*ky) / D); the integer
    // numerator is exact in 64 bits and in a double, as the plain formula is.
    const int64_t kx = int64_t(c3 - c1) * (y2 - y1) - int64_t(c2 - c1) * (y3 - y1);
    const int64_t ky = int64_t(c2 - c1) * (x3 - x1) - int64_t(c3 - c1) * (x2 - x1);

    int xA = x1, yA = y1, xB = x2, yB = y2, xC, yC;
    if (y2 < y1) {
        std::swap(xA, xB);
        std::swap(yA, yB);
    }
    if (y3 < yA) {
        xC = xB, yC = yB;
        xB = xA, yB = yA;
        xA = x3, yA = y3;
    } else if (y3 < yB) {
        xC = xB, yC = yB;
        xB = x3, yB = y3;
    } else {
        xC = x3, yC = y3;
    }
    // Every edge product (x difference times y difference) fits 32 bits.
    const bool narrow = int64_t(maxX - minX) * (maxY - minY) <= int64_t(INT32_MAX);

    uint32_t* const pixels = CanvasSurface->pixels.data();
    const int64_t stride = CanvasSurface->width;
    auto rowAt = [&](int y) { return pixels + (y - CanvasOrigin.y) * stride - CanvasOrigin.x; };

    const bool inRamp = 0 <= Cs && Cs <= Ce && Ce <= 255;
    if (inRamp && kx == 0 && ky == 0) {
        // Every numerator is 0, every quotient +/-0: each pixel is c1 held to the ramp.
        const uint32_t rgb = hPalette2[c1 < Cs ? Cs : (c1 > Ce ? Ce : c1)];
        triangleRows(clip, xA, yA, xB, yB, xC, yC, narrow, [&](int y, int xa, int xb) {
            std::fill(rowAt(y) + xa, rowAt(y) + xb + 1, rgb);
        });
        return;
    }
    // The quick rows: the plane's quotient stays within 2^29 on the whole box
    // (so rounding half away from zero is one truncating conversion of q +/- 0.5
    // and its low 16 bits are those of the 32-bit rounding), and the ramp
    // Cs..Ce lies in the palette. The numerator steps by kx along a row: the
    // same integers, as |num| < 2^61.
    const double wx = std::max(std::fabs(double(minX) - x1), std::fabs(double(maxX) - x1));
    const double wy = std::max(std::fabs(double(minY) - y1), std::fabs(double(maxY) - y1));
    const double bound = std::fabs(double(kx)) * wx + std::fabs(double(ky)) * wy;
    const double absD = std::fabs(D);
    const bool quick = inRamp && absD < 4294967296.0 && bound <= 536870912.0 * absD;
    if (quick) {
        const int lo = Cs, hi = Ce;
        triangleRows(clip, xA, yA, xB, yB, xC, yC, narrow, [&](int y, int xa, int xb) {
            uint32_t* row = rowAt(y);
            int64_t num = int64_t(xa - x1) * kx + int64_t(y - y1) * ky;
            for (int x = xa; x <= xb; ++x, num += kx) {
                const double q = double(num) / D;
                const int r = static_cast<int>(q + std::copysign(0.5, q));
                int c = c1 + static_cast<int16_t>(static_cast<uint16_t>(r));
                c = c < lo ? lo : (c > hi ? hi : c);
                row[x] = hPalette2[c];
            }
        });
        return;
    }
    triangleRows(clip, xA, yA, xB, yB, xC, yC, narrow, [&](int y, int xa, int xb) {
        uint32_t* row = rowAt(y);
        const int64_t rowTerm = int64_t(y - y1) * ky;
        for (int x = xa; x <= xb; ++x) {
            const int64_t num = int64_t(x - x1) * kx + rowTerm;
            const int c = c1 + roundT16(double(num) / D);
            row[x] = paletteRGB(clampColor(c, Cs, Ce));
        }
    });
}

// ---- polygon renderers

void RenderPolygon3(const point4* P1, const point4* P2, const point4* N, int16_t Cs, int16_t Ce,
                    int16_t minC, int16_t maxC, int16_t wActiveLevel)
{
    if (wActiveLevel == 3) {
        if (facesViewer(P1, P2, N))
            fillTriangle(P2, N, P1, Cs, Ce, Cs, minC, maxC);
        return;
    }
    const point4* pts[] = {P1, P2, N};
    outline(pts, 3, Cs);
}

void RenderPolygon3TC(const point4* P1, const point4* P2, const point4* N, int16_t P1c, int16_t P2c,
                      int16_t Nc, int16_t minC, int16_t maxC, int16_t wActiveLevel)
{
    if (wActiveLevel == 3) {
        if (facesViewer(P1, P2, N))
            fillTriangle(P2, N, P1, P2c, Nc, P1c, minC, maxC);
        return;
    }
    const point4* pts[] = {P1, P2, N};
    outline(pts, 3, P1c);
}

void RenderPolygon4(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t Cs,
                    int16_t Ce, int16_t minC, int16_t maxC, int16_t wActiveLevel)
{
    if (wActiveLevel == 3) {
        if (!facesViewer(P1, P2, N2))
            return;
        fillTriangle(P2, N2, P1, Cs, Ce, Cs, minC, maxC);
        fillTriangle(P1, N1, N2, Cs, Ce, Ce, minC, maxC);
        return;
    }
    const point4* pts[] = {P1, P2, N2, N1};
    outline(pts, 4, Cs);
}

void RenderPolygon4TC(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t P1c,
                      int16_t P2c, int16_t N2c, int16_t N1c, int16_t minC, int16_t maxC, int16_t wActiveLevel)
{
    if (wActiveLevel == 3) {
        if (!facesViewer(P1, P2, N2))
            return;
        fillTriangle(P2, N2, P1, P2c, N2c, P1c, minC, maxC);
        fillTriangle(P1, N1, N2, P1c, N1c, N2c, minC, maxC);
        return;
    }
    const point4* pts[] = {P1, P2, N2, N1};
    outline(pts, 4, P1c);
}

// Two-sided: leaves and plates are seen from both sides, so nothing is culled.
void RenderPolygon4AN(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t Cs,
                      int16_t Ce, int16_t minC, int16_t maxC)
{
    if (ActiveLevel3 == 3) {
        fillTriangle(P2, N2, P1, Cs, Cs, Ce, minC, maxC);
        fillTriangle(P1, N1, N2, Ce, Ce, Cs, minC, maxC);
        return;
    }
    const point4* pts[] = {P1, P2, N2, N1};
    outline(pts, 4, Cs);
}

// ---- directions and visibility

point4 getBranchUV(double A, double T)
{
    const Turn a = turnOf(A), t = turnOf(T);
    return {-a.s * t.c, a.s * t.s, a.c, 1.0};
}

int16_t isBack(double A, double T)
{
    const point4 v = getBranchUV(-A, -T);
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    const double d = (v.x * eyeP.x + v.y * eyeP.y + v.z * eyeP.z) / len;
    return d < 0.0 ? 1 : 0;
}

int isTRVisible(const point4* P1, const point4* P2, const point4* N2) { return facesViewer(P1, P2, N2) ? 1 : 0; }

// The cone from the ring of half-width Ws round P to the apex N faces the
// viewer when every one of its TR side triangles does.
int isTRBehindBoughs(int16_t TR, const point4* Ppr, const point4* P, const point4* N, double AgP, double TgP,
                     double Ws)
{
    if (TR < 1)
        return 1;
    point4 centre = {P->x - Ppr->x, P->y - Ppr->y, P->z - Ppr->z, 1.0};
    point4 anchor = *Ppr;
    const double step = 360.0 / TR;
    double alpha = -TgP;
    point4 first, prev;
    getPointPair3Tr(&centre, &first, Ws, alpha, &anchor, AgP, TgP);
    prev = first;
    for (int k = 1; k < TR; ++k) {
        alpha += step;
        point4 cur;
        getPointPair3Tr(&centre, &cur, Ws, alpha, &anchor, AgP, TgP);
        if (!isTRVisible(&prev, &cur, N))
            return 0;
        prev = cur;
    }
    return isTRVisible(&prev, &first, N);
}

// ---- leaf colour

void getLFColor(int16_t* Cmin, int16_t* Cmax, int16_t* CPmin, int16_t* CPmax, double FCn)
{
    // Always three draws, in this order, so the tree's random sequence does
    // not depend on the foliage colour options.
    const int32_t r1 = std::abs(int32_t(RandomG()));
    const int32_t r2 = std::abs(int32_t(RandomG()));
    const int32_t r3 = std::abs(int32_t(RandomG()));

    int k = 0;  // colour set 1
    if (BLFcs == 0) {
        k = 1;
    } else {
        const int p = roundT16(r1 / 32768.0 * 99.0 + 1.0);
        if (BLFcs < p)
            k = 1;
    }
    const int S = k == 0 ? 175 : 95;
    const int pc = BLFpc[k];
    int cmax;
    if (BLFcnA[k] == 0) {
        cmax = pc;
        *Cmin = int16_t(pc);
    } else {
        if (BLFcnA[k] == 1) {
            cmax = int(r2 / 32768.0 * (pc - S) + S);
        } else {
            // Held to S..pc before truncating: the same whole number results,
            // and no out-of-range value is ever converted.
            double v = yVal(&BLFdcn[k], FCn);
            if (v < S)
                v = S;
            else if (v > pc)
                v = pc;
            cmax = int(v);
        }
        *Cmin = int16_t(int(r3 / 32768.0 * (cmax - S) + S));
    }
    *Cmax = int16_t(cmax);
    *CPmin = int16_t(S);
    *CPmax = int16_t(S + 79);
}

// ---- wrap-free window coordinates

namespace {
constexpr double kWinLimit = 268435456.0;  // 2^28 pixels

// roundT32(v) within the limits: half away from zero, v +/- 0.5 truncated by
// the conversion itself (exact, as |v| <= 2^28).
[[gnu::always_inline]] inline int holdRound(double v)
{
    if (!(v > -kWinLimit))
        return -static_cast<int>(kWinLimit);
    if (v > kWinLimit)
        return static_cast<int>(kWinLimit);
    return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5);
}
}  // namespace

// Same expressions as transX/transY (the row subtracts the anchor after
// rounding), evaluated without the 16-bit wrap.
int winX32(double x)
{
    return holdRound(ScaleFactor * x + 27.0 + ActiveAnchorOffset.x);
}

int winY32(double y)
{
    return holdRound(375.0 - ScaleFactor * y) - ActiveAnchorOffset.y;
}

void PenLinePrj(const point4* Aprj, const point4* Bprj, int16_t c)
{
    const double x1 = ScaleFactor * Aprj->x + 27.0 + ActiveAnchorOffset.x;
    const double x2 = ScaleFactor * Bprj->x + 27.0 + ActiveAnchorOffset.x;
    const double y1 = 375.0 - ScaleFactor * Aprj->y;
    const double y2 = 375.0 - ScaleFactor * Bprj->y;
    const int ay = ActiveAnchorOffset.y;
    auto inside = [](double x, double y) {
        return x >= kGuardMin && x <= kGuardMax && y >= kGuardMin && y <= kGuardMax;
    };
    // Ends inside the guard box keep the exact pixels of the screen transform.
    if (inside(x1, y1 - ay) && inside(x2, y2 - ay)) {
        PenLine(holdRound(x1), holdRound(y1) - ay, holdRound(x2), holdRound(y2) - ay, c);
        return;
    }
    double cx1 = x1, cy1 = y1 - ay, cx2 = x2, cy2 = y2 - ay;
    if (!clipToGuard(&cx1, &cy1, &cx2, &cy2))
        return;
    PenLine(holdRound(cx1), holdRound(cy1), holdRound(cx2), holdRound(cy2), c);
}
