// Trunk mold: ridge widths from a fixed random anchor sequence (reseeded from
// TRMoldRS at every query, so a ridge runs continuously up the trunk), the
// profile and its step rule, and the trunk's tube and fan emitters. Which
// segments are drawn at all is decided by the trunk sinks.
#include "machinery/TrunkMold.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/SegmentRing.h"
#include "machinery/DxfWriter.h"
#include "machinery/Rendering.h"
#include "machinery/LawsState.h"
#include "machinery/DxfState.h"
#include "machinery/TrunkWalkState.h"

namespace {

// DXF layer of trunk faces, whatever the caller's layer.
constexpr int16_t kTrunkLayer = 1;
// A tube or fan stops this short of a full turn so no sliver face is made.
constexpr double kTurnEnd = 359.9;
// Shortest step the mold's step rule hands out, metres.
constexpr double kMinMoldStep = 1e-6;

double ridgeHeight(double Wc, double K)
{
    return Wc + std::fabs(RandomG() / 32768.0) * K * TRMoldW;
}

// Anchor walk shared by both ridge forms: from the ring's start angle in steps
// of TRMoldA to the anchor interval holding Aw. smooth: per-anchor widths
// (w1 at a1, w2 at a2); sharp: one width per arch (in w1).
struct Anchors {
    double a1, a2, w1, w2;
};

Anchors findAnchors(double Aw, double Wc, double Hc, double moldH, double Alpha, double st, bool smooth)
{
    Anchors a;
    a.a1 = st - Alpha;
    a.a2 = a.a1 + TRMoldA;
    const double aend = a.a1 + 360.0;
    const double K = Hc < moldH ? getMoldConvexity(Hc, moldH) : 0.0;
    a.w1 = ridgeHeight(Wc, K);
    const double w0 = a.w1;
    a.w2 = smooth ? ridgeHeight(Wc, K) : 0.0;
    while (Aw > a.a2) {
        a.a1 = a.a2;
        a.a2 = a.a2 + TRMoldA;
        if (smooth) {
            a.w1 = a.w2;
            a.w2 = ridgeHeight(Wc, K);
        } else {
            a.w1 = ridgeHeight(Wc, K);
        }
        if (std::fabs(aend - a.a2) <= TRMoldA / 2.0) {
            a.a2 = aend;
            if (smooth)
                a.w2 = w0;
        }
    }
    return a;
}

double blendAngle(const Anchors& a, double Aw)
{
    return 180.0 * std::fabs(Aw - a.a1) / std::fabs(a.a2 - a.a1);
}

// The ring-corner shade: c = horizontal part of the normal against the light,
// mapped through BTRtcnc (rebuilt from the ring's colour while BTRlcnA is 1).
int16_t cornerShade(const point4& n, int16_t ringColour)
{
    if (BTRlcnA == 1)
        BTRtcnc = clVal(1.0, 15.0, -1.0, ringColour);
    const double c = n.x * BTRtcnv.x + n.y * BTRtcnv.y;
    return roundT16(std::fabs(c * BTRtcnc.a + BTRtcnc.b));
}

point4 relative(const point4& P, const point4& Ppr)
{
    return point4{P.x - Ppr.x, P.y - Ppr.y, P.z - Ppr.z, 1.0};
}

struct TrunkTube {
    int16_t TR;
    point4 Ppr, Pr, Nr, Pabs, Nabs;
    double AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, st2, st3;
    int16_t Cs, Ce, minC, maxC;
    bool shaded;
};

struct RingVertex {
    point4 Q;
    int16_t c;
};

// Corresponding vertices of both rings at angles aP, aN; *A1 takes the step
// set at the start ring's vertex unless A1 is null.
void ringPair(const TrunkTube& t, double aP, double aN, double* A1, point4* V, point4* W)
{
    double scratch = 0.0;
    const double WP = getWidthM(aP, t.Ws, t.Hs, A1 ? A1 : &scratch, t.Alpha2, t.st2);
    const double WN = getWidthM(aN, t.We, t.He, &scratch, t.Alpha3, t.st3);
    getPointPair4Tr(&t.Pr, &t.Nr, V, W, WP, WN, aP, aN, &t.Ppr, t.AgP, t.AgN, t.TgP, t.TgN);
}

// Shades of the vertex pair at (aP, aN): radial normals without the mold,
// else normals of the faces towards the next pair (computed ahead at + A1).
void shadePair(const TrunkTube& t, double aP, double aN, double A1, RingVertex* V, RingVertex* W)
{
    point4 nV, nW;
    if (MoldActive == 0) {
        nV = getCNormal(&V->Q, &t.Pabs);
        nW = getCNormal(&W->Q, &t.Nabs);
    } else {
        point4 V1, W1;
        ringPair(t, aP + A1, aN + A1, nullptr, &V1, &W1);
        nV = getNormal1(&V->Q, &V1, &W->Q);
        nW = getNormal1(&V1, &W1, &W->Q);
    }
    V->c = cornerShade(nV, t.Cs);
    W->c = cornerShade(nW, t.Ce);
}

void trunkFace(const TrunkTube& t, const RingVertex& p1, const RingVertex& p2, const RingVertex& n2,
               const RingVertex& n1)
{
    if (ModelMode == 5) {
        const int16_t c = t.shaded ? p1.c : t.Cs;
        if (TRtriangulate == 1) {
            SaveDXFPoly3(transP(&p1.Q), transP(&p2.Q), transP(&n2.Q), c, kTrunkLayer, &DXFError);
            SaveDXFPoly3(transP(&p1.Q), transP(&n2.Q), transP(&n1.Q), c, kTrunkLayer, &DXFError);
        } else {
            SaveDXFPoly4(transP(&p1.Q), transP(&p2.Q), transP(&n2.Q), transP(&n1.Q), c, kTrunkLayer, &DXFError);
        }
        return;
    }
    if (t.shaded)
        RenderPolygon4TC(&p1.Q, &p2.Q, &n2.Q, &n1.Q, p1.c, p2.c, n2.c, n1.c, t.minC, t.maxC, ActiveLevel3);
    else
        RenderPolygon4(&p1.Q, &p2.Q, &n2.Q, &n1.Q, t.Cs, t.Ce, t.minC, t.maxC, ActiveLevel3);
}

void trunkTube(TrunkTube& t)
{
    if (t.TR < 1)
        return;
    double A1 = 360.0 / t.TR;
    t.Pr = relative(t.Pabs, t.Ppr);
    t.Nr = relative(t.Nabs, t.Ppr);
    t.st2 = yVal(&TRMoldSPsc, t.Hs);
    t.st3 = yVal(&TRMoldSPsc, t.He);
    double aP = t.st2 - t.Alpha2, aN = t.st3 - t.Alpha3;
    const double a0 = aP;

    RingVertex P1{}, N1{};
    ringPair(t, aP, aN, &A1, &P1.Q, &N1.Q);
    if (t.shaded)
        shadePair(t, aP, aN, A1, &P1, &N1);
    const RingVertex P0 = P1, N0 = N1;
    // A step that does not turn the ring would never close it: end the ring.
    if (!(A1 > 0.0))
        return;
    aP += A1;
    aN += A1;
    while (aP - a0 < kTurnEnd && JumpToEventLoop == 0) {
        RingVertex P2{}, N2{};
        ringPair(t, aP, aN, &A1, &P2.Q, &N2.Q);
        if (t.shaded)
            shadePair(t, aP, aN, A1, &P2, &N2);
        trunkFace(t, P1, P2, N2, N1);
        P1 = P2;
        N1 = N2;
        StopDrawing();
        if (!(A1 > 0.0))
            break;
        aP += A1;
        aN += A1;
    }
    if (JumpToEventLoop == 0)
        trunkFace(t, P1, P0, N0, N1);
}

void emitTube(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
              double Alpha2, double Alpha3, double Ws, double We, double Hs, double He, int16_t Cs, int16_t Ce,
              int16_t minC, int16_t maxC, bool shaded)
{
    TrunkTube t{};
    t.TR = TR;
    t.Ppr = Ppr;
    t.Pabs = P;
    t.Nabs = N;
    t.AgP = AgP, t.AgN = AgN, t.TgP = TgP, t.TgN = TgN;
    t.Alpha2 = Alpha2, t.Alpha3 = Alpha3;
    t.Ws = Ws, t.We = We, t.Hs = Hs, t.He = He;
    t.Cs = Cs, t.Ce = Ce, t.minC = minC, t.maxC = maxC;
    t.shaded = shaded;
    trunkTube(t);
}

}  // namespace

int64_t trunkRingFaces(int16_t TR)
{
    if (TR < 1)
        return 0;
    double A1 = 360.0 / TR;
    getWidthM(0.0, 1.0, 0.0, &A1, 0.0, 0.0);
    if (!(A1 > 0.0))
        return 0;
    int64_t faces = 1;   // the closing face
    for (double a = A1; a < kTurnEnd; a += A1) {
        getWidthM(a, 1.0, 0.0, &A1, 0.0, 0.0);
        ++faces;
        if (!(A1 > 0.0))
            break;
    }
    return faces;
}

double moldReach()
{
    return MoldActive != 0 && TRMoldA > 0 ? std::fabs(TRMoldW) : 0.0;
}

double getMoldConvexity(double Hc, double moldH)
{
    return XexpN(1.0 - XexpN(Hc / moldH, TRMoldC), 1.0 / TRMoldC);
}

double getMold1(double Aw, double Wc, double Hc, double moldH, double* A1, double Alpha, double st)
{
    const int32_t saved = randSeedG;
    randSeedG = TRMoldRS;
    const Anchors a = findAnchors(Aw, Wc, Hc, moldH, Alpha, st, true);
    const double m = blendAngle(a, Aw);
    const double cm = std::cos(m * euler);
    const double W = a.w1 < a.w2 ? a.w1 + (a.w2 - a.w1) / 2.0 * (1.0 - cm) : a.w2 + (a.w1 - a.w2) / 2.0 * (1.0 + cm);
    *A1 = (TRMoldRAmn + TRMoldRAmx + (TRMoldRAmx - TRMoldRAmn) * std::cos(2.0 * m * euler)) / 2.0;
    randSeedG = saved;
    return W;
}

double getMold2(double Aw, double Wc, double Hc, double moldH, double* A1, double Alpha, double st)
{
    const int32_t saved = randSeedG;
    randSeedG = TRMoldRS;
    const Anchors a = findAnchors(Aw, Wc, Hc, moldH, Alpha, st, false);
    const double m = blendAngle(a, Aw);
    const double W = Wc + (a.w1 - Wc) * std::sin(m * euler);
    *A1 = (TRMoldRAmn + TRMoldRAmx - (TRMoldRAmx - TRMoldRAmn) * std::cos(2.0 * m * euler)) / 2.0;
    randSeedG = saved;
    return W;
}

double getWidthM(double Aw, double Wc, double Hc, double* A1, double Alpha, double st)
{
    // A non-positive anchor spacing (possible from a parameter file) has no
    // anchors to walk to: the ring stays plain.
    if (MoldActive == 0 || TRMoldA <= 0)
        return Wc;
    const double moldH = TRMoldH * BTRh;
    if (TRMoldType == 1)
        return getMold1(Aw, Wc, Hc, moldH, A1, Alpha, st);
    if (TRMoldType == 2)
        return getMold2(Aw, Wc, Hc, moldH, A1, Alpha, st);
    return Wc;
}

double getMoldAngle(double Hc, double moldH)
{
    double Hc1 = Hc + 0.0001;
    if (Hc1 > moldH) {
        Hc1 = moldH;
        Hc = moldH - 0.0001;
    }
    const double W = getMoldConvexity(Hc, moldH) * TRMoldW;
    const double W1 = getMoldConvexity(Hc1, moldH) * TRMoldW;
    if (W == W1)
        return 90.0;
    return std::atan(0.0001 / (W - W1)) / euler;
}

double getMoldSG(double Hs, double He, double prevSG, double sg22)
{
    const double moldH = TRMoldH * BTRh;
    if (!(Hs < moldH))
        return sg22;
    if (TRMoldC == 1.0)
        return prevSG;
    if (prevSG > moldH - Hs)
        return moldH - Hs;
    double s = (He <= moldH ? He : moldH) - Hs;
    const double A = getMoldAngle(Hs, moldH);
    // A step halved below a micrometre no longer changes the profile's probe
    // (a tenth of a millimetre): it counts as halved to 0, and the walker then
    // takes the rest of its piece in one step instead of slivers.
    while (std::fabs(A - getMoldAngle(Hs + s, moldH)) > TRwres) {
        s /= 2.0;
        if (s < kMinMoldStep)
            return 0.0;
    }
    return s;
}

void processSegment2TrM(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                        double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs, double He,
                        int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC)
{
    emitTube(TR, Ppr, P, N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce, minC, maxC, false);
}

void processSegment2TrTCM(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                          double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs, double He,
                          int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC)
{
    emitTube(TR, Ppr, P, N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Hs, He, Cs, Ce, minC, maxC, true);
}

void processCap2gTR(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double TgP, double Alpha2, double Ws,
                    double Hs, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t wActiveLevel,
                    int16_t DXFLayerID)
{
    if (TR < 1)
        return;
    double A1 = 360.0 / TR;
    const point4 Pr = relative(P, Ppr);
    const double st2 = yVal(&TRMoldSPsc, Hs);
    double a = st2 - Alpha2;
    const double a0 = a;
    auto vertex = [&](double angle) {
        point4 V;
        getPointPair3Tr(&Pr, &V, getWidthM(angle, Ws, Hs, &A1, Alpha2, st2), angle, &Ppr, AgP, TgP);
        return V;
    };
    auto triangle = [&](const point4& V1, const point4& V2) {
        if (ModelMode == 5)
            SaveDXFPoly3(transP(&V1), transP(&V2), transP(&N), Cs, DXFLayerID, &DXFError);
        else
            RenderPolygon3(&V1, &V2, &N, Cs, Ce, minC, maxC, wActiveLevel);
    };
    const point4 first = vertex(a);
    point4 prev = first;
    if (A1 > 0.0) {
        a += A1;
        while (a - a0 < kTurnEnd) {
            const point4 V = vertex(a);
            triangle(prev, V);
            prev = V;
            if (!(A1 > 0.0))
                break;
            a += A1;
        }
    }
    triangle(prev, first);
}
