// Frond faces: corners of the D-section and the builders of tube segments and
// lids, with their canvas output. Corner k of a section of resolution TR lies
// at -90 - Alpha + k 180 / (TR - 1); the TR - 1 curved faces are followed by
// the flat side, which closes the tube.
#include "palm/PalmFrondFaces.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfWriter.h"
#include "machinery/Rendering.h"
#include "machinery/SegmentRing.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

point4 project(const point4& p)
{
    point4 r;
    Pproduct(p, &r, TM);
    return r;
}

// Shading step of face i: darker toward the middle of the curved side.
int16_t shade(int16_t C, int16_t i, int16_t NPolyD2, int16_t minC)
{
    // With TR = 7, NPolyD2 is 3 and faces 2 to 7 get k = 1, 2, 3, 3, 2, 1. A colour of 60 becomes
    // 53, 46, 39, 39, 46, 53, held at minC or above.
    const int k = i <= NPolyD2 + 1 ? i - 1 : 2 * NPolyD2 + 2 - i;
    const int c = C - 7 * k;
    return int16_t(c < minC ? minC : c);
}

void fill(const point4& a, const point4& b, const point4& c, int16_t ca, int16_t cb, int16_t cc, int16_t minC,
          int16_t maxC)
{
    ColorPolygon3(transX(a.x), transX(b.x), transX(c.x), transY(a.y), transY(b.y), transY(c.y), ca, cb, cc, minC,
                  maxC);
}

void outline(const point4* prj, int n, int16_t C)
{
    // The modulo joins the last corner back to the first, closing the outline.
    for (int k = 0; k < n; ++k)
        PenLinePrj(&prj[k], &prj[(k + 1) % n], C);
}

bool facesEye(const point4& n)
{
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A face without area has a zero normal and counts as hidden; the negated test also catches a
    // length that is not a number and avoids dividing by it.
    if (!(len > 0))
        return false;
    // eyeP is used as a direction from the origin, the same for faces at any place. A face seen
    // exactly edge-on gives 0 and counts as visible.
    return (n.x * eyeP.x + n.y * eyeP.y + n.z * eyeP.z) / len >= 0;
}

void addTo(point4* a, const point4& b)
{
    a->x += b.x;
    a->y += b.y;
    a->z += b.z;
    a->h = 1;
}

}  // namespace

// ---- corners

void getPointPair3ST(point4 P, point4* P1, double Ws, double AlphaP, point4 Pc, point4 Ppr, double Tp, double TsP,
                     double Ap, double AsP)
{
    // The argument order changes here: this function takes the two T angles before the two A
    // angles, the shared one takes them after. Ws is passed for both widths.
    getPointPair32(&P, P1, Ws, Ws, AlphaP, &Pc, &Ppr, Ap, AsP, Tp, TsP);
}

void getPointPair4ST(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, point4 Pc, point4 Ppr, double Tp, double TsP, double TsR, double Ap, double AsP,
                     double AsR)
{
    // Both ends share the frame angles Tp and Ap, while each has its own section angles, width and
    // corner angle.
    getPointPair3ST(P, P1, Ws, AlphaP, Pc, Ppr, Tp, TsP, Ap, AsP);
    getPointPair3ST(R, R1, We, AlphaR, Pc, Ppr, Tp, TsR, Ap, AsR);
}

void getPointPair3STg(point4 P, point4* P1, double Ws, double AlphaP, double AsP, double TsP, double Agx,
                      double Tgx, double Roll)
{
    getPointPair3g(&P, P1, Ws, Ws, AlphaP, AsP, TsP, Agx, Tgx, Roll);
}

void getPointPair4STg(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                      double AlphaR, double AsP, double AsR, double TsP, double TsR, double Agx, double Tgx,
                      double Roll)
{
    getPointPair3STg(P, P1, Ws, AlphaP, AsP, TsP, Agx, Tgx, Roll);
    getPointPair3STg(R, R1, We, AlphaR, AsR, TsR, Agx, Tgx, Roll);
}

namespace {

// The crownshaft-frame offset of the base builders: Ppr - Ppp turned about z
// by Tppg.
point4 baseOffset(point4 Ppp, double Tppg, point4 Ppr)
{
    point4 t = {Ppr.x - Ppp.x, Ppr.y - Ppp.y, Ppr.z - Ppp.z, 1};
    rotZ(t, &t, Tppg);
    return t;
}

// The model-part test of a stem base segment: one of its axis points, carried
// into the world and projected, in the chosen window (always 1 without a part).
int baseOnCanvas(double Appg, double Tppg, point4 Ppr, point4 P, point4 N)
{
    if (SaveModelPart == 0)
        return 1;
    // Turns and shift follow the order of baseWorld in the DXF sinks: about y, about z, then to
    // Ppr. Changing it would test a place other than the one where the segment stands.
    auto world = [&](point4 a) {
        rotY(a, &a, -Appg);
        rotZ(a, &a, -Tppg);
        addTo(&a, Ppr);
        return project(a);
    };
    const point4 a = world(P), b = world(N);
    return OnCanvas2(&a, &b);
}

}  // namespace

void baseEndSection(point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tp, point4 N, double AN, double We,
                    point4* corner0, point4* middle)
{
    // Gives the same two points the base builders leave in PStemP40, corner0 as entry 1 and middle
    // as entry 0, without writing or drawing a face.
    const point4 tt = baseOffset(Ppp, Tppg, Ppr);
    getPointPair3ST(N, corner0, We, -90, tt, Ppp, Tppg, Tp, Appg, AN);
    getPointPair3ST(N, middle, We, 0, tt, Ppp, Tppg, Tp, Appg, AN);
}

// ---- builders

void processSTPsg22g(int isBackST, int16_t TR, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
                     double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, double We,
                     int16_t Cs, int16_t Ce, int16_t DXFLayerID)
{
    // TR corners span the half circle in TR - 1 steps, so TR must be above 1. TR = 7 gives steps
    // of 30 and corners from -90 to 90 when Alpha2 is 0.
    const double A1 = 180.0 / (TR - 1);
    const int16_t NPolyD2 = int16_t((TR - 1) / 2);
    // Each end starts from its own Alpha and both advance by the same step, so corner k at P is
    // joined to corner k at N even where the section turns along the segment.
    double aP = -90 - Alpha2, aN = -90 - Alpha3;
    point4 P1, N1, P2, N2;
    getPointPair4STg(P, N, &P1, &N1, Ws, We, aP, aN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
    // The first corners are kept because the loop overwrites P1 and N1, and the flat side needs
    // them at the end.
    const point4 P0 = P1, N0 = N1;
    // A DXF face carries the single colour Cs; on screen the colour runs from Cs at P to Ce at N.
    auto emit = [&](const point4& a, const point4& b, const point4& c, const point4& d, int16_t i) {
        if (savePalm == 1)
            SaveDXFPoly4(transP(&a), transP(&b), transP(&c), transP(&d), Cs, DXFLayerID, &DXFError);
        else
            RenderPolygon4PST(isBackST, a, b, c, d, Cs, Ce, PSTc1mn, PSTc2, i, NPolyD2);
    };
    for (int16_t i = 2; i <= TR; ++i) {
        aP += A1;
        aN += A1;
        getPointPair4STg(P, N, &P2, &N2, Ws, We, aP, aN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
        // The corners go round the face in this order, and the visibility test takes its normal
        // from the first three. Swapping them would turn the face inside out.
        emit(P1, P2, N2, N1, i);
        P1 = P2;
        N1 = N2;
    }
    // The flat side joins the last corner to the first. It reuses index TR, so it is shaded like
    // the last curved face.
    emit(P1, P0, N0, N1, TR);
}

// A fan of triangles from the section's corners around P to the point N. N equal to P gives a flat
// lid; N away from P gives a pointed one.
void processSTPcapg(int isBackST, int16_t TR, point4 P, point4 N, double AgP, double TgP, double Agx, double Tgx,
                    double Roll, double Alpha2, double Ws, int16_t Cs, int16_t DXFLayerID)
{
    const double A1 = 180.0 / (TR - 1);
    const int16_t NPolyD2 = int16_t((TR - 1) / 2);
    double aP = -90 - Alpha2;
    point4 C0, prev, next;
    getPointPair3STg(P, &C0, Ws, aP, AgP, TgP, Agx, Tgx, Roll);
    prev = C0;
    auto emit = [&](const point4& a, const point4& b, int16_t i) {
        if (savePalm == 1)
            SaveDXFPoly3(transP(&a), transP(&b), transP(&N), Cs, DXFLayerID, &DXFError);
        else
            RenderPolygon3PST(isBackST, a, b, N, Cs, PSTc2mx, PSTc2mx, i, NPolyD2);
    };
    for (int16_t i = 2; i <= TR; ++i) {
        aP += A1;
        getPointPair3STg(P, &next, Ws, aP, AgP, TgP, Agx, Tgx, Roll);
        emit(prev, next, i);
        prev = next;
    }
    // The last triangle spans the flat side, so the fan has TR triangles, as many as the tube has
    // faces.
    emit(prev, C0, TR);
}

void processSTPcap3g(point4 P, double AgP, double TgP, double Agx, double Tgx, double Roll, double Alpha2,
                     double Ws, int16_t Cs, int16_t Cmin, int16_t Cmax, int16_t DXFLayerID)
{
    point4 c[3];
    // A reduced lid from three corners of the half circle, its two ends and its middle, whatever
    // the tube's resolution.
    getPointPair3STg(P, &c[0], Ws, -90 - Alpha2, AgP, TgP, Agx, Tgx, Roll);
    getPointPair3STg(P, &c[1], Ws, -Alpha2, AgP, TgP, Agx, Tgx, Roll);
    getPointPair3STg(P, &c[2], Ws, 90 - Alpha2, AgP, TgP, Agx, Tgx, Roll);
    // The colour moves 30 percent of the way toward Cmax: Cs = 40 with Cmax = 90 gives 55.
    const int16_t tCs = int16_t(Cs + 0.3 * (Cmax - Cs));
    // The tally rises before the visibility and window tests, so it counts faces built, not faces
    // drawn.
    ++PalmFaceTally.frond;
    if (savePalm == 1) {
        SaveDXFPoly3(transP(&c[0]), transP(&c[1]), transP(&c[2]), tCs, DXFLayerID, &DXFError);
        return;
    }
    // Hidden faces are dropped only in the render; the wire frame outlines both sides.
    if (ActiveLevel3 == 3 && !facesEye(getNormal(&c[0], &c[1], &c[2])))
        return;
    const point4 prj[3] = {project(c[0]), project(c[1]), project(c[2])};
    if (OnCanvas3(&prj[0], &prj[1], &prj[2]) == 0) {
        OnCanvas = 0;
        return;
    }
    if (ActiveLevel3 == 3)
        fill(prj[0], prj[1], prj[2], tCs, tCs, tCs, Cmin, Cmax);
    else
        outline(prj, 3, tCs);
    OnCanvas = 1;
}

void processSTPsg22b(int isBackST, int16_t TR, point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tp,
                     point4 P, point4 N, double AP, double AN, double Ws, double We, int16_t Cs, int16_t Ce,
                     int16_t DXFLayerID)
{
    const double A1 = 180.0 / (TR - 1);
    const int16_t NPolyD2 = int16_t((TR - 1) / 2);
    const point4 tt = baseOffset(Ppp, Tppg, Ppr);
    // Both ends start at -90 with no Alpha of their own, so the base's flat side does not turn
    // along its length.
    double aP = -90, aN = -90;
    point4 P1, N1, P2, N2;
    getPointPair4ST(P, N, &P1, &N1, Ws, We, aP, aN, tt, Ppp, Tppg, Tp, Tp, Appg, AP, AN);
    const point4 P0 = P1, N0 = N1;
    // The end section's first corner and its middle corner go into the shared PStemP40, where they
    // remain until the next base segment overwrites them.
    PStemP40[1] = N0;
    getPointPair3ST(N, &PStemP40[0], We, 0, tt, Ppp, Tppg, Tp, Appg, AN);
    OnCanvas = baseOnCanvas(Appg, Tppg, Ppr, P, N);
    // One test decides for the whole segment, so the DXF gets its faces together or not at all. On
    // screen RenderPolygon4PST tests each face and overwrites OnCanvas, hence the local copy.
    const int onCanvas = OnCanvas;
    auto emit = [&](const point4& a, const point4& b, const point4& c, const point4& d, int16_t i) {
        if (savePalm == 0)
            RenderPolygon4PST(isBackST, a, b, c, d, Cs, Ce, PSTc1mn, PSTc2, i, NPolyD2);
        else if (onCanvas == 1)
            SaveDXFPoly4(transP(&a), transP(&b), transP(&c), transP(&d), Cs, DXFLayerID, &DXFError);
    };
    for (int16_t i = 2; i <= TR; ++i) {
        aP += A1;
        aN += A1;
        getPointPair4ST(P, N, &P2, &N2, Ws, We, aP, aN, tt, Ppp, Tppg, Tp, Tp, Appg, AP, AN);
        emit(P1, P2, N2, N1, i);
        P1 = P2;
        N1 = N2;
    }
    emit(P1, P0, N0, N1, TR);
}

void processSTPsg21g(point4 P, point4 N, double AgP, double AgN, double TgP, double TgN, double Agx, double Tgx,
                     double Roll, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs,
                     int16_t DXFLayerID)
{
    const double aP = -90 - Alpha2, aN = -90 - Alpha3;
    point4 P1, N1, P2, N2;
    getPointPair4STg(P, N, &P1, &N1, Ws, We, aP, aN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
    // Half a turn from the first corner lies the other end of the flat side, so a single quad
    // across the section's full width stands for the tube.
    getPointPair4STg(P, N, &P2, &N2, Ws, We, aP + 180, aN + 180, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
    SaveDXFPoly4(transP(&P1), transP(&P2), transP(&N2), transP(&N1), Cs, DXFLayerID, &DXFError);
}

void processSTPsg21b(point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tp, point4 P, point4 N, double AP,
                     double AN, double Ws, double We, int16_t Cs, int16_t DXFLayerID)
{
    const point4 tt = baseOffset(Ppp, Tppg, Ppr);
    point4 P1, N1, P2, N2;
    getPointPair4ST(P, N, &P1, &N1, Ws, We, -90, -90, tt, Ppp, Tppg, Tp, Tp, Appg, AP, AN);
    getPointPair4ST(P, N, &P2, &N2, Ws, We, 90, 90, tt, Ppp, Tppg, Tp, Tp, Appg, AP, AN);
    // The flat form stores the same two end points as the tube form, so PStemP40 holds the same
    // values in either detail mode. Storing comes before the window test, so they are set even
    // when nothing is written.
    PStemP40[1] = N1;
    getPointPair3ST(N, &PStemP40[0], We, 0, tt, Ppp, Tppg, Tp, Appg, AN);
    OnCanvas = baseOnCanvas(Appg, Tppg, Ppr, P, N);
    if (OnCanvas == 1)
        SaveDXFPoly4(transP(&P1), transP(&P2), transP(&N2), transP(&N1), Cs, DXFLayerID, &DXFError);
}

// ---- face output

void RenderPolygon4PST(int isBackST, point4 P1, point4 P2, point4 N2, point4 N1, int16_t Cs, int16_t Ce,
                       int16_t minC, int16_t maxC, int16_t i, int16_t NPolyD2)
{
    ++PalmFaceTally.frond;
    const bool render = ActiveLevel3 == 3;
    // Taking the corners in reverse flips the normal, so with isBackST at 1 the opposite side
    // counts as the visible one. A face dropped here leaves OnCanvas as it was.
    if (render && !facesEye(isBackST == 1 ? getNormal(&N2, &P2, &P1) : getNormal(&P1, &P2, &N2)))
        return;
    const point4 prj[4] = {project(P1), project(P2), project(N2), project(N1)};
    if (OnCanvas4(&prj[0], &prj[1], &prj[2], &prj[3]) == 0) {
        OnCanvas = 0;
        return;
    }
    if (render) {
        // Both end colours are darkened by the same step, which keeps the change along the segment
        // while the shade varies around it.
        const int16_t tcs = shade(Cs, i, NPolyD2, minC), tce = shade(Ce, i, NPolyD2, minC);
        // The quad is split along the diagonal from P1 to N2. Those two corners have the same
        // colours in both triangles, so the shading meets without a seam.
        fill(prj[1], prj[2], prj[0], tcs, tce, tcs, minC, maxC);
        fill(prj[0], prj[3], prj[2], tcs, tce, tce, minC, maxC);
    } else {
        // The wire frame takes Cs as given, without the shading step or the end colour.
        outline(prj, 4, Cs);
    }
    OnCanvas = 1;
}

void RenderPolygon3PST(int isBackST, point4 P1, point4 P2, point4 N, int16_t Cs, int16_t minC, int16_t maxC,
                       int16_t i, int16_t NPolyD2)
{
    ++PalmFaceTally.frond;
    const bool render = ActiveLevel3 == 3;
    if (render && !facesEye(isBackST == 1 ? getNormal(&N, &P2, &P1) : getNormal(&P1, &P2, &N)))
        return;
    const point4 prj[3] = {project(P1), project(P2), project(N)};
    if (OnCanvas3(&prj[0], &prj[1], &prj[2]) == 0) {
        OnCanvas = 0;
        return;
    }
    if (render) {
        // A lid triangle has one colour, darkened by its place in the fan just as the tube face
        // beside it is.
        const int16_t tcs = shade(Cs, i, NPolyD2, minC);
        fill(prj[1], prj[2], prj[0], tcs, tcs, tcs, minC, maxC);
    } else {
        outline(prj, 3, Cs);
    }
    OnCanvas = 1;
}
