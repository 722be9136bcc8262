// The leaf shape library: builds the 40 variants of the broadleaf leaf type
// and size from the root seed, each with its own size factor, proportions and
// warp. The leaf drawers pick and place variants; the DXF leaf blocks write
// them. The order of the random draws below is what makes a library
// reproducible: every builder draws exactly in the order it lists.
#include "machinery/LeafLibrary.h"

#include <cstdlib>

#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"

namespace {

// u = |R| / 32768 in [0, 1], |R| taken in 32 bits so -32768 gives 1.
double drawU()
{
    return std::abs(int32_t(RandomG())) / 32768.0;
}

// A signed draw R / 32768 in [-1, 1).
double drawS()
{
    return RandomG() / 32768.0;
}

// The callers number vertices from 1, so pts[0] stays untouched. Each caller makes at most one
// draw inside its argument list, so the unspecified evaluation order of arguments cannot reorder
// the random sequence.
void setVertex(vertexA2* LFv, int n, double x, double y, double z, double C)
{
    LFv->pts[n].P = point4{x, y, z, 1.0};
    LFv->pts[n].C = C;
}

void stalk(vertexA2* LFv)
{
    setVertex(LFv, 1, 0.0, 0.0, 0.0, 0.0);
}

// Row layout: the vertex count first, then up to four vertex numbers. Triangles leave d at its
// default, so their last slot holds 0.
void setPolygon(polygon42A* LFp, int row, int n, int a, int b, int c, int d = 0)
{
    int16_t* p = LFp->polys[row];
    p[0] = int16_t(n), p[1] = int16_t(a), p[2] = int16_t(b), p[3] = int16_t(c), p[4] = int16_t(d);
}

using ShapeFn = void (*)(double, vertexA2*, polygon42A*);

// The common builder: size factor s in 0.5..1.5; in a DXF pass with leaf
// blocks the variant stays nominal and s becomes its block scale.
void buildVariant(ShapeFn shape, double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    // Drawn before the branch, so both modes consume the same number of draws and the shape that
    // follows gets the same random values. A draw of 16384 gives u = 0.5 and s = 1.0.
    double s = drawU() + 0.5;
    double L;
    // Every shape coordinate is proportional to L, so a nominal leaf scaled by s matches, up to
    // rounding, the leaf the other branch builds directly.
    if (ModelMode == 5 && DXFLFBlock >= 1) {
        L = Lmax;
        if (LFn >= 0 && LFn < 41)
            DXFLeafScale[LFn] = s;
    } else {
        L = s * Lmax;
    }
    shape(L, LFv, LFp);
}

// Birch, willow and bamboo: stalk, two sides at Lz and the tip.
void fourPointLeaf(double L, double halfW, double Lz, vertexA2* LFv, polygon42A* LFp)
{
    // Warp bound: each x offset falls in [-0.1 L, 0.1 L), out of the y-z plane that holds the
    // outline.
    const double roff = 0.1 * L;
    LFv->Np = 4;
    stalk(LFv);
    setVertex(LFv, 2, drawS() * roff, -halfW, Lz, 0.5);
    setVertex(LFv, 3, drawS() * roff, 0.0, L, 1.0);
    setVertex(LFv, 4, drawS() * roff, halfW, Lz, 0.5);
    SimpleLeafPolygons(LFp);
}

struct LobePair {
    int a, b;       // vertex numbers: a on the -y side, b on the +y side
    double d;       // base distance from the stalk point
    double alpha;   // angle from the axis, degrees
    double C;
};

// One mirror pair of the maple shapes; draws a's distance, b's distance, a's
// warp, b's warp.
void lobePair(const LobePair& q, double roff, vertexA2* LFv)
{
    // Each side gets its own deviation of up to 10 percent, so the pair is only roughly symmetric:
    // with d = 0.1 both distances fall in [0.09, 0.11).
    double da = q.d + q.d * 0.1 * drawS();
    double db = q.d + q.d * 0.1 * drawS();
    point4 Pa, Pb;
    rotX(point4{0.0, 0.0, da, 1.0}, &Pa, -q.alpha);
    rotX(point4{0.0, 0.0, db, 1.0}, &Pb, q.alpha);
    // The points start on the z axis and turn about x, so the warp can be set afterwards without
    // disturbing the y and z just computed.
    Pa.x = drawS() * roff;
    Pb.x = drawS() * roff;
    LFv->pts[q.a].P = Pa;
    LFv->pts[q.a].C = q.C;
    LFv->pts[q.b].P = Pb;
    LFv->pts[q.b].C = q.C;
}

// The fixed outlines: y and z as fractions of the length.
struct OutlinePoint {
    double y, z;
};

// Indexed by vertex number: entry 0 is a filler and entry 1 is the stalk point, so the shape loop
// starts at 2.
const OutlinePoint kOak[17] = {
    {0, 0},        {0, 0},         {-0.27, 0.21}, {-0.12, 0.33}, {-0.33, 0.58}, {-0.36, 0.7},
    {-0.15, 0.67}, {-0.14, 0.88},  {-0.06, 0.85}, {-0.03, 1},    {0.03, 0.85},  {0.09, 0.88},
    {0.12, 0.7},   {0.3, 0.79},    {0.33, 0.61},  {0.12, 0.39},  {0.33, 0.3}};

const OutlinePoint kHawthorn[11] = {
    {0, 0},        {0, 0},       {-0.12, -0.05}, {-0.37, 0.09}, {-0.21, 0.17}, {-0.18, 0.49},
    {0, 1},        {0.05, 0.72}, {0.16, 0.21},   {0.35, 0.15},  {0.09, -0.02}};

// The builder must match the row, since the width factor only feeds BLFWidth and does not alter
// the outline that is built.
struct LeafType {
    void (*builder)(double, vertexA2*, polygon42A*, int16_t);
    double length[4];  // metres by size class
    double widthFactor;
};

// Indexed by BLFty, 0 to 8. Rows 2 and 5 share one builder, which looks at BLFty again to pick its
// shape, so moving either row means changing that test too.
const LeafType kLeafTypes[9] = {
    {BirchLeafG2, {0.03, 0.06, 0.09, 0.12}, 0.75},
    {HorseCLeafG2, {0.05, 0.1, 0.2, 0.3}, 1.0},
    {MapleLeafG2, {0.06, 0.08, 0.1, 0.12}, 1.0},
    {OakLeafG2, {0.05, 0.1, 0.15, 0.2}, 0.75},
    {WillowLeafG2, {0.03, 0.06, 0.09, 0.12}, 0.15},
    {MapleLeafG2, {0.02, 0.05, 0.08, 0.11}, 1.0},
    {GinkgoLeafG2, {0.02, 0.04, 0.06, 0.08}, 0.75},
    {BambooLeafG2, {0.05, 0.1, 0.15, 0.2}, 0.3},
    {HawthornLeafG2, {0.03, 0.06, 0.09, 0.12}, 0.72}};

}  // namespace

void updateFoliageLibrary2()
{
    // Reseeding comes first, even when the type is then rejected. All 40 variants share one
    // running sequence, so an extra draw in one variant changes every later one.
    randSeedG = BRS;
    if (BLFty < 0 || BLFty > 8)
        return;
    const LeafType& type = kLeafTypes[BLFty];
    // A size class outside 0..3 keeps the current BLFLength, and the width is still derived from
    // it. Type 3 with size 2 gives 0.15 m and 0.1125 m.
    if (BLFsz >= 0 && BLFsz <= 3)
        BLFLength = type.length[BLFsz];
    BLFWidth = BLFLength * type.widthFactor;
    // Slots 1 to 40 are filled and slot 0 is left alone. The index also selects the variant's
    // entry in DXFLeafScale.
    for (int16_t i = 1; i <= 40; ++i)
        type.builder(BLFLength, &FLibrary2[i].LFv, &FLibrary2[i].LFp, i);
}

// ---- variant builders

void BirchLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(BirchLeaf2, Lmax, LFv, LFp, LFn);
}

void HorseCLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(HorseCLeafG22, Lmax, LFv, LFp, LFn);
}

void MapleLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    // Type 2 takes the first shape and any other type the second; from the table that is only type
    // 5.
    buildVariant(BLFty == 2 ? MapleLeaf2 : JMapleLeaf2, Lmax, LFv, LFp, LFn);
}

void OakLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(OakLeaf2, Lmax, LFv, LFp, LFn);
}

void WillowLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(WillowLeaf2, Lmax, LFv, LFp, LFn);
}

void GinkgoLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(GinkgoLeaf2, Lmax, LFv, LFp, LFn);
}

void BambooLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(BambooLeaf2, Lmax, LFv, LFp, LFn);
}

void HawthornLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn)
{
    buildVariant(HawthornLeaf2, Lmax, LFv, LFp, LFn);
}

// ---- shapes

void BirchLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    // Named variables fix the draw order: u1 sets the height of the widest point, u2 the width,
    // although the width is passed first. The half-width runs from 0.3 L to 0.375 L.
    double u1 = drawU(), u2 = drawU();
    fourPointLeaf(L, (0.6 + 0.15 * u2) * L / 2.0, (0.3 + 0.2 * u1) * L, LFv, LFp);
}

void WillowLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    // Here the factor is already a half-width, 0.05 L to 0.075 L, and is not halved again.
    double u1 = drawU(), u2 = drawU();
    fourPointLeaf(L, (0.05 + 0.025 * u2) * L, (0.5 + 0.2 * u1) * L, LFv, LFp);
}

void BambooLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    // Proportions are fixed, so only the three warp draws and the size factor tell variants apart.
    fourPointLeaf(L, 0.15 * L, 0.5 * L, LFv, LFp);
}

void GinkgoLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    const double roff = 0.1 * L;
    LFv->Np = 6;
    stalk(LFv);
    setVertex(LFv, 2, drawS() * roff, -0.5 * L, 0.9 * L, 0.5);
    setVertex(LFv, 3, drawS() * roff, -0.1 * L, L, 1.0);
    // The notch between the two lobes, at half the length; both polygons share it.
    setVertex(LFv, 4, drawS() * roff, 0.0, 0.5 * L, 0.5);
    setVertex(LFv, 5, drawS() * roff, 0.1 * L, L, 1.0);
    setVertex(LFv, 6, drawS() * roff, 0.5 * L, 0.9 * L, 0.5);
    GinkgoLeafPolygons(LFp);
}

// Writes four vertices starting at *wP and leaves *wP on the last one written, not one past it. It
// does not touch Np, which the caller sets for the whole leaf.
void HorseCLeaf2(double l, int16_t* wP, vertexA2* LFv)
{
    const double roff = 0.1 * l;
    double u1 = drawU(), u2 = drawU();
    double Lz = (0.75 + 0.1 * u1) * l, W = (0.35 + 0.3 * u2) * l;
    int n = *wP;
    setVertex(LFv, n, 0.0, 0.0, 0.0, 0.0);
    setVertex(LFv, n + 1, drawS() * roff, -W / 2.0, Lz, 0.5);
    setVertex(LFv, n + 2, drawS() * roff, 0.0, l, 1.0);
    setVertex(LFv, n + 3, drawS() * roff, W / 2.0, Lz, 0.5);
    *wP = int16_t(n + 3);
}

// Turns vertices wP1 to wP2 inclusive about the origin, so a leaflet's stalk point stays in place.
void positionHCL2(vertexA2* LFv, double Ax, int16_t wP1, int16_t wP2)
{
    for (int n = wP1; n <= wP2; ++n)
        rotX(LFv->pts[n].P, &LFv->pts[n].P, Ax);
}

void HorseCLeafPolygon(polygon42A* LFp, int16_t wP, int16_t Vn, int16_t Vi)
{
    LFp->polys[wP][0] = Vn;
    for (int k = 0; k < Vn && k < 4; ++k)
        LFp->polys[wP][1 + k] = int16_t(Vi + k);
}

void HorseCLeafG22(double L, vertexA2* LFv, polygon42A* LFp)
{
    struct Leaflet {
        double base, spread, angle;
    };
    // Length ranges as fractions of L: 0.9 to 1.1 for the middle leaflet, 0.85 to 1.0 for its
    // neighbours, 0.5 to 0.7 for the outer pair.
    static const Leaflet leaflets[5] = {
        {0.9, 0.2, 0.0}, {0.85, 0.15, 45.0}, {0.85, 0.15, -45.0}, {0.5, 0.2, 90.0}, {0.5, 0.2, -90.0}};
    LFv->Np = 20;
    LFp->Np = 5;
    for (int k = 1; k <= 5; ++k) {
        const Leaflet& f = leaflets[k - 1];
        double l = (f.base + f.spread * drawU()) * L;
        // Leaflet k owns vertices 4k - 3 to 4k: k = 3 starts at 9, and wP comes back as 12.
        int16_t first = int16_t(4 * k - 3), wP = first;
        HorseCLeaf2(l, &wP, LFv);
        positionHCL2(LFv, f.angle, first, wP);
        HorseCLeafPolygon(LFp, int16_t(k), 4, first);
    }
}

void MapleLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    const double roff = 0.1 * L;
    LFv->Np = 12;
    stalk(LFv);
    // Length draws are interleaved with the pairs' own draws, so d2 and d3 cannot be moved up
    // beside d1 without changing the leaf. With L = 0.1 and u = 0.5, d1 is 0.06 and the notch
    // below it sits at 0.03.
    double d1 = (0.5 + 0.2 * drawU()) * L;
    lobePair({2, 12, d1 / 2.0, 112.5, 0.5}, roff, LFv);
    lobePair({3, 11, d1, 90.0, 1.0}, roff, LFv);
    double d2 = (0.9 + 0.06 * drawU()) * L;
    lobePair({4, 10, d2 / 2.0, 67.5, 0.5}, roff, LFv);
    lobePair({5, 9, d2, 45.0, 1.0}, roff, LFv);
    // d3 only places the last notches, at 0.48 L to 0.55 L; the tip stays at L.
    double d3 = (0.96 + 0.14 * drawU()) * L;
    lobePair({6, 8, d3 / 2.0, 22.5, 0.5}, roff, LFv);
    setVertex(LFv, 7, drawS() * roff, 0.0, L, 1.0);
    MapleLeafPolygons(LFp);
}

void JMapleLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    const double roff = 0.1 * L;
    LFv->Np = 12;
    stalk(LFv);
    // Distances are fixed fractions of L, so there are no length draws here; vertex numbering
    // matches MapleLeaf2, which lets both use the same polygon list.
    lobePair({2, 12, 0.1875 * L, 135.0, 0.5}, roff, LFv);
    lobePair({3, 11, 0.8125 * L, 90.0, 1.0}, roff, LFv);
    lobePair({4, 10, 0.25 * L, 67.5, 0.5}, roff, LFv);
    lobePair({5, 9, 0.9375 * L, 45.0, 1.0}, roff, LFv);
    lobePair({6, 8, 0.25 * L, 22.5, 0.5}, roff, LFv);
    setVertex(LFv, 7, drawS() * roff, 0.0, L, 1.0);
    MapleLeafPolygons(LFp);
}

void OakLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    const double roff = 0.1 * L;
    LFv->Np = 16;
    stalk(LFv);
    for (int n = 2; n <= 16; ++n)
        setVertex(LFv, n, drawS() * roff, kOak[n].y * L, kOak[n].z * L, kOak[n].z);
    OakLeafPolygons(LFp);
}

void HawthornLeaf2(double L, vertexA2* LFv, polygon42A* LFp)
{
    const double roff = 0.1 * L;
    LFv->Np = 10;
    stalk(LFv);
    for (int n = 2; n <= 10; ++n) {
        double x = drawS() * roff;
        double y = kHawthorn[n].y * L;
        // Replaces the table's 0 with a value in [-0.1 L, 0.1 L). This extra draw falls between
        // the warps of vertices 6 and 7.
        if (n == 6)
            y = 0.1 * L * drawS();  // the tip's sideways position, drawn after its warp
        double z = kHawthorn[n].z;
        // The two base lobe points lie below the stalk point (z of -0.05 and -0.02), so C is held
        // at 0 for them.
        setVertex(LFv, n, x, y, z * L, z < 0.0 ? 0.0 : z);
    }
    HawthornLeafPolygons(LFp);
}

// ---- polygon lists

void SimpleLeafPolygons(polygon42A* LFp)
{
    LFp->Np = 1;
    setPolygon(LFp, 1, 4, 1, 2, 3, 4);
}

void GinkgoLeafPolygons(polygon42A* LFp)
{
    LFp->Np = 2;
    setPolygon(LFp, 1, 4, 1, 2, 3, 4);
    setPolygon(LFp, 2, 4, 1, 4, 5, 6);
}

void MapleLeafPolygons(polygon42A* LFp)
{
    // Five quads fan out from the stalk, each running notch, lobe tip, notch. Neighbours share the
    // even-numbered notch: k = 0 gives 1, 2, 3, 4 and k = 4 gives 1, 10, 11, 12.
    LFp->Np = 5;
    for (int k = 0; k < 5; ++k)
        setPolygon(LFp, k + 1, 4, 1, 2 + 2 * k, 3 + 2 * k, 4 + 2 * k);
}

void OakLeafPolygons(polygon42A* LFp)
{
    // Polygons 1 and 2 form the base, 3 to 7 the lobes and tip, and 8 and 9 fill the middle
    // between them. The numbers depend on the order of kOak.
    LFp->Np = 9;
    setPolygon(LFp, 1, 3, 1, 2, 16);
    setPolygon(LFp, 2, 4, 2, 3, 15, 16);
    setPolygon(LFp, 3, 4, 3, 4, 5, 6);
    setPolygon(LFp, 4, 3, 6, 7, 8);
    setPolygon(LFp, 5, 3, 8, 9, 10);
    setPolygon(LFp, 6, 3, 10, 11, 12);
    setPolygon(LFp, 7, 4, 12, 13, 14, 15);
    setPolygon(LFp, 8, 4, 3, 6, 12, 15);
    setPolygon(LFp, 9, 4, 6, 8, 10, 12);
}

void HawthornLeafPolygons(polygon42A* LFp)
{
    LFp->Np = 4;
    setPolygon(LFp, 1, 4, 1, 2, 3, 4);
    setPolygon(LFp, 2, 4, 4, 5, 6, 7);
    // The central body, joined to the side lobes along edges 1-4 and 1-8 and to the tip part along
    // 4-7.
    setPolygon(LFp, 3, 4, 1, 4, 7, 8);
    setPolygon(LFp, 4, 4, 1, 8, 9, 10);
}
