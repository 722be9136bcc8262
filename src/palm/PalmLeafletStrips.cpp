// Leaflet strip builders and their painters.
#include "palm/PalmLeafletStrips.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfWriter.h"
#include "machinery/Rendering.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

// Applies the current matrix TM. The painters project each corner once and use the result for both
// the canvas test and the drawing.
point4 project(const point4& p)
{
    point4 r;
    Pproduct(p, &r, TM);
    return r;
}

// Corners and colours pair up by position, ca with a and so on, while ColorPolygon3 wants the
// three x values before the three y values.
void fill(const point4& a, const point4& b, const point4& c, int16_t ca, int16_t cb, int16_t cc, int16_t minC,
          int16_t maxC)
{
    ColorPolygon3(transX(a.x), transX(b.x), transX(c.x), transY(a.y), transY(b.y), transY(c.y), ca, cb, cc, minC,
                  maxC);
}

// Each end is drawn 10 colour steps below the face but never below Cedge: with Cs 40 and Cedge 35
// the start takes max(30, 35) = 35.
void edge(const point4& a, const point4& b, int16_t Cs, int16_t Ce, int16_t Cedge, int16_t maxC)
{
    ColorLine2(transX(a.x), transY(a.y), transX(b.x), transY(b.y), std::max<int16_t>(int16_t(Cs - 10), Cedge),
               std::max<int16_t>(int16_t(Ce - 10), Cedge), Cedge, maxC);
}

// The modulo closes the loop: with n = 4 the last line runs from corner 3 back to corner 0.
void outline(const point4* prj, int n, int16_t C)
{
    for (int k = 0; k < n; ++k)
        PenLinePrj(&prj[k], &prj[(k + 1) % n], C);
}

// Evaluates the roll line at the section's inclination. getParameters1LF sets PLFtw2c per leaflet,
// so it must have run for this leaflet before any strip is built.
double roll(double Ag) { return yVal(&PLFtw2c, Ag); }

}  // namespace

// Starts from a vector of length Ws in the xy plane at AlphaP degrees, then rolls, inclines and
// turns it before moving it to P. Rotations do not commute, so the roll must come first, while the
// section still lies flat. A width of 0 gives P itself.
void getPointPair3LF(point4 P, point4* P1, double Ws, double AlphaP, double AzP, double AyP, double AxP)
{
    const double a = AlphaP * euler;
    point4 v = {Ws * std::cos(a), Ws * std::sin(a), 0, 1};
    rotZ(v, &v, AxP);
    rotY(v, &v, -AyP);
    rotZ(v, &v, -AzP);
    *P1 = {v.x + P.x, v.y + P.y, v.z + P.z, 1};
}

// Yields one long side of a segment. The caller repeats it with both angles raised by 180 for the
// other side.
void getPointPair4LF(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, double AzP, double AzR, double AyP, double AyR, double AxP, double AxR)
{
    getPointPair3LF(P, P1, Ws, AlphaP, AzP, AyP, AxP);
    getPointPair3LF(R, R1, We, AlphaR, AzR, AyR, AxR);
}

// The base triangle needs a roll only at its wide end N, because P is a bare point. The DXF face
// takes the single colour Cs; the canvas blends Cs to Ce.
void processLFPsg12pi(point4 P, point4 N, double AgN, double TgN, double Alpha3, double W, int16_t Cs, int16_t Ce,
                      int16_t DXFLayerID)
{
    const double aN = 90 - Alpha3, xN = roll(AgN);
    point4 N1, N2;
    getPointPair3LF(N, &N1, W, aN, TgN, AgN, xN);
    getPointPair3LF(N, &N2, W, aN + 180, TgN, AgN, xN);
    if (savePalm == 1)
        SaveDXFPoly3(transP(&P), transP(&N1), transP(&N2), Cs, DXFLayerID, &DXFError);
    else
        RenderPolygon3PLF12(P, N1, N2, Cs, Ce, PLFc1, PLFc2, PLFc1mn);
}

// Mirror case of the base triangle: the width W stands at P and the strip closes in the point N.
void processLFPsg21pi(point4 P, point4 N, double AgP, double TgP, double Alpha2, double W, int16_t Cs, int16_t Ce,
                      int16_t DXFLayerID)
{
    const double aP = 90 - Alpha2, xP = roll(AgP);
    point4 P1, P2;
    getPointPair3LF(P, &P1, W, aP, TgP, AgP, xP);
    getPointPair3LF(P, &P2, W, aP + 180, TgP, AgP, xP);
    if (savePalm == 1)
        SaveDXFPoly3(transP(&P1), transP(&N), transP(&P2), Cs, DXFLayerID, &DXFError);
    else
        RenderPolygon3PLF21(P1, P2, N, Cs, Ce, PLFc1, PLFc2, PLFc1mn);
}

void processLFPsg22pi(point4 P, point4 N, double AgP, double AgN, double TgP, double TgN, double Alpha2,
                      double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce, int16_t DXFLayerID)
{
    // Starting at -90 makes P1 and N1 the side that the triangles compute second, since 90 + 180
    // equals -90 on the circle. Both sides are used, so the strip still joins up.
    double aP = -90 - Alpha2, aN = -90 - Alpha3;
    const double xP = roll(AgP), xN = roll(AgN);
    point4 P1, N1, P2, N2;
    getPointPair4LF(P, N, &P1, &N1, Ws, We, aP, aN, TgP, TgN, AgP, AgN, xP, xN);
    aP += 180;
    aN += 180;
    getPointPair4LF(P, N, &P2, &N2, Ws, We, aP, aN, TgP, TgN, AgP, AgN, xP, xN);
    // Both outputs need the corners in order round the rim. Swapping N1 and N2 in either call
    // would give a crossed, bow-tie face.
    if (savePalm == 1)
        SaveDXFPoly4(transP(&P1), transP(&N1), transP(&N2), transP(&P2), Cs, DXFLayerID, &DXFError);
    else
        RenderPolygon4PLF(P1, P2, N2, N1, Cs, Ce, PLFc1, PLFc2, PLFc1mn);
}

void RenderPolygon4PLF(point4 P1, point4 P2, point4 N2, point4 N1, int16_t Cs, int16_t Ce, int16_t minC,
                       int16_t maxC, int16_t Cedge)
{
    // Counted before the canvas test, so faces off the canvas are in the tally too.
    ++PalmFaceTally.leaflet;
    const point4 p1 = project(P1), p2 = project(P2), n2 = project(N2), n1 = project(N1);
    if (OnCanvas4(&p1, &p2, &n2, &n1) == 0) {
        OnCanvas = 0;
        return;
    }
    OnCanvas = 1;
    if (ActiveLevel3 == 3) {
        // The quadrilateral is split along the diagonal p1 to n2; colours follow the corners, Cs
        // at the P end and Ce at the N end.
        fill(p2, n2, p1, Cs, Ce, Cs, minC, maxC);
        fill(p1, n1, n2, Cs, Ce, Ce, minC, maxC);
        // Only the long sides get an edge, so the joints between segments do not show as lines
        // across the leaflet. The outline mode below does draw them.
        edge(p1, n1, Cs, Ce, Cedge, maxC);
        edge(p2, n2, Cs, Ce, Cedge, maxC);
        return;
    }
    const point4 loop[4] = {p1, n1, n2, p2};
    outline(loop, 4, Cs);
}

void RenderPolygon3PLF21(point4 P1, point4 P2, point4 N, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                         int16_t Cedge)
{
    ++PalmFaceTally.leaflet;
    const point4 p1 = project(P1), p2 = project(P2), n = project(N);
    if (OnCanvas3(&p1, &p2, &n) == 0) {
        OnCanvas = 0;
        return;
    }
    OnCanvas = 1;
    if (ActiveLevel3 == 3) {
        // The tip n sits in the middle of the argument list, hence the colour order Cs, Ce, Cs.
        fill(p1, n, p2, Cs, Ce, Cs, minC, maxC);
        edge(p1, n, Cs, Ce, Cedge, maxC);
        edge(p2, n, Cs, Ce, Cedge, maxC);
        return;
    }
    const point4 loop[3] = {p1, n, p2};
    outline(loop, 3, Cs);
}

void RenderPolygon3PLF12(point4 P, point4 N1, point4 N2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                         int16_t Cedge)
{
    ++PalmFaceTally.leaflet;
    const point4 p = project(P), n1 = project(N1), n2 = project(N2);
    if (OnCanvas3(&p, &n1, &n2) == 0) {
        OnCanvas = 0;
        return;
    }
    OnCanvas = 1;
    if (ActiveLevel3 == 3) {
        fill(p, n1, n2, Cs, Ce, Ce, minC, maxC);
        edge(p, n1, Cs, Ce, Cedge, maxC);
        edge(p, n2, Cs, Ce, Cedge, maxC);
        return;
    }
    const point4 loop[3] = {p, n1, n2};
    outline(loop, 3, Cs);
}
