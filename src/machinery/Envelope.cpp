// Crown envelope: resetting, the two sampling passes (screen ENV and DXF
// ENVdxf, and the palm's tilted frame), the envelope-mode drawing sequence,
// projection, the mesh on the canvas and the DXF faces. The segment sinks and
// palm walkers feed the samples; the generators choose when to build.
#include "machinery/Envelope.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfWriter.h"
#include "machinery/DxfPasses.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/EnvelopeState.h"

namespace {

constexpr int kSlices = 10;
constexpr int kSectors = 12;

point4 minus(point4 a, point4 b) { return point4{a.x - b.x, a.y - b.y, a.z - b.z, 1.0}; }
point4 plus(point4 a, point4 b) { return point4{a.x + b.x, a.y + b.y, a.z + b.z, 1.0}; }

void resetTable(EnvelopeR* E)
{
    for (int i = 0; i < kSlices; ++i) {
        E[i].P = point4{0.0, 0.0, 0.0, 1.0};
        for (int j = 0; j < kSectors; ++j) {
            E[i].Pmax[j] = point4{0.0, 0.0, 0.0, 1.0};
            E[i].rmax[j] = 0.0;
        }
    }
    // Start values of the lowest and highest sample: the first sample
    // replaces both.
    E[0].P.z = 100.0;
    E[9].P.z = -100.0;
}

// The slice height of E and the middle-height axis point of every cell, as
// a frame point handed to toModel.
template <typename ToModel>
void setAxisPoints(EnvelopeR* E, ToModel toModel)
{
    ENVsl = (E[9].P.z - E[0].P.z) / ENVlr;
    for (int i = 0; i < kSlices; ++i)
        for (int j = 0; j < kSectors; ++j) {
            const point4 axis = {0.0, 0.0, E[0].P.z + ENVsl * i + ENVsl * 0.5, 1.0};
            E[i].Pmax[j] = toModel(axis);
            E[i].rmax[j] = 0.0;
        }
}

// ---- the sectors a sample can lie in, without its arc tangent
//
// Pass 2 needs a sample's sector only when the sample lies farther from the
// axis than the farthest sample so far of its cell, and most samples lie
// inside the crown. The "diamond angle" of a direction grows with its azimuth
// (0 to 4 for 0 to 360 degrees); compared with the diamond angles of the
// sector edges it gives the sector, or two neighbouring ones when the
// direction lies within a hair of an edge. Only when the sample could win in
// one of them is its azimuth (getTg) worked out and the cell chosen as ever.

double diamondAngle(double x, double y)
{
    if (y >= 0.0)
        return x >= 0.0 ? y / (x + y) : 1.0 - x / (y - x);
    return x < 0.0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
}

// The diamond angles of the edges of sectors 1..11 for sectors of 30
// degrees: whole degrees from 30 j on, so azimuths from 30 j - 0.5 on
// (sector 11 runs on to 360). Three edges lie in each quarter turn, the
// edge of sector j + 1 in quarter j / 3; a twelfth that is never passed
// fills the last quarter.
struct SectorEdges {
    double d[kSectors];
    SectorEdges()
    {
        const double degree = std::acos(-1.0) / 180.0;
        for (int k = 1; k < kSectors; ++k) {
            const double b = (30.0 * k - 0.5) * degree;
            d[k - 1] = diamondAngle(std::cos(b), std::sin(b));
        }
        d[kSectors - 1] = 5.0;
    }
};

// Far wider than the rounding of either way of finding the sector.
constexpr double kEdgeMargin = 1e-9;

// Whether the sample (x, y) at squared distance r2 can be the farthest of
// its sector in slice S; true also whenever the quick test cannot tell.
bool mayWin(const EnvelopeR& S, double x, double y, double r2)
{
    if (ENVtr != 30 || (x == 0.0 && y == 0.0))
        return true;
    const double d = diamondAngle(x, y);
    if (!std::isfinite(d))
        return true;
    static const SectorEdges edges;
    // The quarter's edges decide: those of the quarters before lie at least
    // half a degree behind it, those after it further ahead.
    const int q = d < 1.0 ? 0 : d < 2.0 ? 1 : d < 3.0 ? 2 : 3;
    int lo = 3 * q, hi = 3 * q;
    for (int k = 3 * q; k < 3 * q + 3; ++k) {
        lo += edges.d[k] < d - kEdgeMargin;
        hi += edges.d[k] <= d + kEdgeMargin;
    }
    for (int j = lo; j <= hi; ++j)
        if (!(r2 <= S.rmax[j]))
            return true;
    return false;
}

point4 project(point4 P)
{
    point4 r;
    Pproduct(P, &r, TM);
    return r;
}

void drawMesh(int16_t colour)
{
    auto line = [colour](const point4& a, const point4& b) {
        PenLinePrj(&a, &b, colour);
    };
    for (int i = 0; i < kSlices; ++i)
        for (int j = 0; j < kSectors; ++j)
            line(ENVprj[i].Pmax[j], ENVprj[i].Pmax[(j + 1) % kSectors]);
    for (int j = 0; j < kSectors; ++j)
        for (int i = 1; i < kSlices; ++i)
            line(ENVprj[i - 1].Pmax[j], ENVprj[i].Pmax[j]);
    for (int j = 0; j < kSectors; ++j)
        line(ENVprj[9].Pmax[j], ENVprj[9].P);
}

// 108 quads between neighbouring slices and sectors, then the 12 triangles
// of the top fan, each sector's ring closed from sector 11 back to 0.
void writeFaces(const EnvelopeR* E, point4 apex, int16_t colour, int16_t layer)
{
    auto M = [E](int i, int j) { return transP(&E[i].Pmax[j]); };
    for (int i = 1; i < kSlices; ++i) {
        for (int j = 1; j < kSectors; ++j)
            SaveDXFPoly4(M(i - 1, j - 1), M(i - 1, j), M(i, j), M(i, j - 1), colour, layer, &DXFError);
        SaveDXFPoly4(M(i - 1, 11), M(i - 1, 0), M(i, 0), M(i, 11), colour, layer, &DXFError);
    }
    const point4 top = transP(&apex);
    for (int j = 1; j < kSectors; ++j)
        SaveDXFPoly3(M(9, j - 1), M(9, j), top, colour, layer, &DXFError);
    SaveDXFPoly3(M(9, 11), M(9, 0), top, colour, layer, &DXFError);
}

}  // namespace

int16_t getTg(point4 P1)
{
    double t;
    getTgw1(&P1, &t);
    return roundT16(t);
}

// ---- sampling

void sampleEnvelopePass1(EnvelopeR* E, point4 S)
{
    if (S.z > E[9].P.z)
        E[9].P = S;
    if (S.z < E[0].P.z)
        E[0].P = S;
}

void sampleEnvelopePass2At(EnvelopeR* E, point4 F, point4 stored)
{
    // The slice is bounded at both ends: the highest sample gives 10, and a
    // sample below the lowest (or a slice height of 0, all samples at one
    // height) falls into slice 0 rather than forming an undefined quotient.
    int i = 0;
    if (ENVsl > 0.0) {
        const double q = (F.z - E[0].P.z) / ENVsl;
        if (q >= 9.0)
            i = 9;
        else if (q > 0.0)
            i = int(q);
    }
    const double r2 = F.x * F.x + F.y * F.y;
    if (!mayWin(E[i], F.x, F.y, r2))
        return;
    int j = ENVtr > 0 ? getTg(F) / ENVtr : 0;
    if (j > 11)
        j = 11;
    if (r2 > E[i].rmax[j]) {
        E[i].rmax[j] = r2;
        E[i].Pmax[j] = stored;
    }
}

void sampleEnvelopePass2(EnvelopeR* E, point4 S) { sampleEnvelopePass2At(E, S, S); }

int envelopeHasSamples(const EnvelopeR* E) { return E[0].P.z < E[9].P.z ? 1 : 0; }

void getEnvelope1DXF(point4 N) { sampleEnvelopePass1(ENVdxf, N); }

void getEnvelope2DXF(point4 N) { sampleEnvelopePass2(ENVdxf, N); }

// ---- the palm frame
//
// ENVP is set by the palm trunk walk in the walk's own coordinates, which
// include the tree anchor of that walk. Subtracting ENVP alone therefore puts
// the frame's origin at the crownshaft base both on screen (zoomed or not)
// and in the DXF walk, whose anchor is the origin.

point4 envelopeFrameP(point4 N)
{
    point4 T = minus(N, ENVP);
    rotZ(T, &T, ENVTg);
    rotY(T, &T, ENVAg);
    return T;
}

point4 envelopeFrameBackP(point4 T, point4 A)
{
    point4 R;
    rotY(T, &R, -ENVAg);
    rotZ(R, &R, -ENVTg);
    return minus(plus(R, ENVP), A);
}

void getEnvelope1P(point4 N) { sampleEnvelopePass1(ENV, envelopeFrameP(N)); }

void getEnvelope2P(point4* N) { sampleEnvelopePass2At(ENV, envelopeFrameP(*N), minus(*N, TreeP)); }

void getEnvelope1DXFP(point4 N) { sampleEnvelopePass1(ENVdxf, envelopeFrameP(N)); }

void getEnvelope2DXFP(point4* N)
{
    point4 stored = *N;
    stored.h = 1.0;
    sampleEnvelopePass2At(ENVdxf, envelopeFrameP(*N), stored);
}

// ---- building

void initEnvelope()
{
    if (CalculateSAW == 1)
        return;
    resetTable(ENV);
    ENVpass1 = 1;
}

void initEnvelopeDXF() { resetTable(ENVdxf); }

void updateEnvelope()
{
    if (CalculateSAW == 1)
        return;
    setAxisPoints(ENV, [](point4 a) { return a; });
    ENVpass1 = 0;
}

void updateEnvelopeP()
{
    if (CalculateSAW == 1)
        return;
    const point4 A = TreeP;
    setAxisPoints(ENV, [A](point4 a) { return envelopeFrameBackP(a, A); });
    ENVpass1 = 0;
}

void updateEnvelopeDXF() { setAxisPoints(ENVdxf, [](point4 a) { return a; }); }

void updateEnvelopeDXFP()
{
    setAxisPoints(ENVdxf, [](point4 a) { return envelopeFrameBackP(a, point4{0.0, 0.0, 0.0, 1.0}); });
}

void envelopeDrawing(void (*walk)(), void (*resetFound)(), int palm)
{
    if (CalculateSAW == 1 || EnvelopeOK == 1) {
        walk();
        resetFound();
        if (CalculateSAW != 1 && JumpToEventLoop != 1)
            palm ? RenderEnvelopeP() : RenderEnvelope();
        return;
    }
    EnvelopeOK = 0;
    initEnvelope();
    walk();
    resetFound();
    if (JumpToEventLoop == 1) {
        // A stopped first walk must not leave pass 1 standing: the walkers
        // would keep skipping leaf stems and leaves in every later drawing.
        ENVpass1 = 0;
        return;
    }
    palm ? updateEnvelopeP() : updateEnvelope();
    walk();
    resetFound();
    if (JumpToEventLoop == 1)
        return;
    palm ? RenderEnvelopeP() : RenderEnvelope();
    EnvelopeOK = 1;
}

// ---- projection and drawing

void getENVprj()
{
    for (int i = 0; i < kSlices; ++i) {
        ENVprj[i].P = project(plus(ENV[i].P, TreeP));
        for (int j = 0; j < kSectors; ++j) {
            ENVprj[i].Pmax[j] = project(plus(ENV[i].Pmax[j], TreeP));
            ENVprj[i].rmax[j] = ENV[i].rmax[j];
        }
    }
}

void getENVprjP()
{
    for (int i = 0; i < kSlices; ++i) {
        ENVprj[i].P = project(envelopeFrameBackP(ENV[i].P, point4{0.0, 0.0, 0.0, 1.0}));
        for (int j = 0; j < kSectors; ++j) {
            ENVprj[i].Pmax[j] = project(plus(ENV[i].Pmax[j], TreeP));
            ENVprj[i].rmax[j] = ENV[i].rmax[j];
        }
    }
}

// An envelope whose first walk met no crown segment, or met it only at one
// height, has no extent: nothing is drawn or written for it.
void RenderEnvelope()
{
    if (!envelopeHasSamples(ENV))
        return;
    getENVprj();
    drawMesh(BLFpc[0]);
}

void RenderEnvelopeP()
{
    if (!envelopeHasSamples(ENV))
        return;
    getENVprjP();
    drawMesh(PLFpc[0]);
}

void SaveDXFEnvelope(int16_t DXFLayerID)
{
    if (!envelopeHasSamples(ENVdxf))
        return;
    writeFaces(ENVdxf, ENVdxf[9].P, BLFpc[0], DXFLayerID);
}

void SaveDXFEnvelopeP(int16_t DXFLayerID)
{
    if (!envelopeHasSamples(ENVdxf))
        return;
    writeFaces(ENVdxf, envelopeFrameBackP(ENVdxf[9].P, point4{0.0, 0.0, 0.0, 1.0}), PLFpc[0], DXFLayerID);
}
