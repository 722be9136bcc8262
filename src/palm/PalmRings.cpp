// Trunk and crownshaft ring and cap builders: the band of faces between two
// consecutive rings and the fan that closes a cut end. One call draws filled
// polygons (render), outlines (other display modes) or, in a palm DXF writing
// pass, writes 3DFACEs.
#include "palm/PalmRings.h"

#include <cmath>
#include <cstdlib>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "palm/PalmValues.h"
#include "base/GeneralUtils.h"
#include "machinery/SegmentRing.h"
#include "machinery/DxfWriter.h"
#include "base/Extents.h"
#include "machinery/Rendering.h"
#include "palm/PalmValues.h"

namespace {

// The shading of one tube: contrast switches, light angle, colour lines and
// the ramp the corner colours are offsets above.
struct TubeShade {
    // A tcnA other than 0 shades by corner angle, an lcnA of 1 makes band rebuild both lines from
    // Cs and Ce, and tcn shifts the angle.
    int16_t tcnA, lcnA, tcn;
    lCoef* tcns;
    lCoef* tcne;
    int16_t first, last;   // ramp bounds: fill clamp and colour offset base
    bool fileStartColour = false;  // a DXF face takes Cs even with the contrast on
    bool rebuildLines = false;     // the contrast lines follow Cs and Ce on every tube
};

// The tilts of a tube's two rims (degrees about x and y); none for a plain tube.
struct RimTilts {
    double AxP = 0, AyP = 0, AxN = 0, AyN = 0;
    bool any = false;
};

int16_t cornerColour(double c, const lCoef& L, const TubeShade& s) { return ringCornerColour(c, L, s.tcn, s.first); }

void emitQuad(const point4& p0, const point4& p1, const point4& n1, const point4& n0, int16_t c0, int16_t c1,
              int16_t c2, int16_t c3, bool contrast, int16_t Cs, int16_t Ce, const TubeShade& s,
              int16_t layer)
{
    if (savePalm == 1) {
        // The corners go round the face, out along the start rim and back along the end rim. A
        // file face has one colour, so Ce and the ramp bounds play no part here.
        SaveDXFPoly4(transP(&p0), transP(&p1), transP(&n1), transP(&n0), contrast && !s.fileStartColour ? c0 : Cs,
                     layer, &DXFError);
        return;
    }
    if (contrast)
        RenderPolygon4TC(&p0, &p1, &n1, &n0, c0, c1, c2, c3, s.first, s.last, ActiveLevel3);
    else
        RenderPolygon4(&p0, &p1, &n1, &n0, Cs, Ce, s.first, s.last, ActiveLevel3);
}

void band(int16_t TR, const point4* Ppr, const point4* P, const point4* N, double AgP, double AgN, double TgP,
          double TgN, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce,
          int16_t layer, const TubeShade& s, const RimTilts& t = RimTilts{})
{
    const double A1 = 360.0 / TR;
    // The colour angles start at 0 while the corner angles start at -Alpha, so the shading is
    // counted from corner 0 and turns with the start angle.
    double aP = -Alpha2, aN = -Alpha3, cP = 0, cN = 0;
    const bool contrast = s.tcnA != 0;
    // Rebuilding writes through the pointers into the caller's lines, so the new values remain for
    // later tubes that use the same lines without rebuilding them.
    if (contrast && (s.lcnA == 1 || s.rebuildLines)) {
        *s.tcns = clVal(0, Cs - s.first, 180, 0);
        *s.tcne = clVal(0, Ce - s.first, 180, 0);
    }
    const point4 Pr = {P->x - Ppr->x, P->y - Ppr->y, P->z - Ppr->z, 1.0};
    const point4 Nr = {N->x - Ppr->x, N->y - Ppr->y, N->z - Ppr->z, 1.0};
    // The angles are captured by reference: step aP and aN first, then call. The centres go in
    // relative to Ppr, which is passed along to place the corners.
    auto pair = [&](point4* Pk, point4* Nk) {
        if (t.any)
            getPointPair4tx1(Pr, Nr, Pk, Nk, Ws, We, aP, aN, t.AxP, t.AyP, t.AxN, t.AyN, *Ppr, AgP, AgN, TgP, TgN);
        else
            getPointPair4Tr(&Pr, &Nr, Pk, Nk, Ws, We, aP, aN, Ppr, AgP, AgN, TgP, TgN);
    };
    point4 P0, N0;
    pair(&P0, &N0);
    int16_t cP0 = contrast ? cornerColour(cP, *s.tcns, s) : Cs;
    int16_t cN0 = contrast ? cornerColour(cN, *s.tcne, s) : Ce;
    point4 Pk1 = P0, Nk1 = N0;
    int16_t cPk1 = cP0, cNk1 = cN0;
    // With TR 8 the step is 45 degrees: the loop emits 7 faces and the call after it adds the
    // eighth.
    for (int k = 1; k < TR; ++k) {
        aP += A1;
        aN += A1;
        cP += A1;
        cN += A1;
        point4 Pk, Nk;
        pair(&Pk, &Nk);
        const int16_t cPk = contrast ? cornerColour(cP, *s.tcns, s) : Cs;
        const int16_t cNk = contrast ? cornerColour(cN, *s.tcne, s) : Ce;
        emitQuad(Pk1, Pk, Nk, Nk1, cPk1, cPk, cNk, cNk1, contrast, Cs, Ce, s, layer);
        Pk1 = Pk, Nk1 = Nk, cPk1 = cPk, cNk1 = cNk;
    }
    // Reuses the stored first pair instead of computing it again at 360 degrees, so rounding
    // cannot open a gap at the seam.
    emitQuad(Pk1, P0, N0, Nk1, cPk1, cP0, cN0, cNk1, contrast, Cs, Ce, s, layer);
}

}  // namespace

int16_t ringCornerColour(double c, const lCoef& L, int16_t tcn, int16_t first)
{
    // tcn is added before the wrap: c 315 and tcn 90 give 405, so k is 45. The remainder keeps the
    // sign of the sum, so abs is needed when tcn makes it negative: -30 becomes 30.
    const int32_t k = std::abs((int32_t(roundT16(c)) + tcn) % 360);
    // fabs mirrors the line where it falls below zero. With L.a -0.25, L.b 45 and first 15, k 60
    // gives 30 and k 300 gives -30; both end at index 45, so the two sides shade alike.
    return int16_t(roundT16(std::fabs(k * L.a + L.b)) + first);
}

void processSegment22TrP(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                         double TgN, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce,
                         int16_t DXFLayerID)
{
    const TubeShade s = {PTRtcnA, PTRlcnA, PTRtcn, &PTRtcns, &PTRtcne, 15, 94};
    band(TR, &Ppr, &P, &N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Cs, Ce, DXFLayerID, s);
}

void processSegment22CsP(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                         double TgN, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce,
                         int16_t DXFLayerID)
{
    const TubeShade s = {PCStcnA, PCSlcnA, PCStcn, &PCStcns, &PCStcne, PCSpis, PCSpie};
    band(TR, &Ppr, &P, &N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Cs, Ce, DXFLayerID, s);
}

void getPointPair4tx1(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP, double AlphaR,
                      double AxP, double AyP, double AxR, double AyR, point4 Ppr, double AsP, double AsR, double TsP,
                      double TsR)
{
    auto corner = [&](const point4& C, double W, double Alpha, double Ax, double Ay, double As, double Ts) {
        const Turn a = turnOf(Alpha), ax = turnOf(Ax), ay = turnOf(Ay);
        // x and y stay on a circle of radius W and only z carries the tilt. With W 0.2, Ax 0 and
        // an Ay whose sine is 0.5, z is 0.1 at angle 0 and -0.1 at 180; without tilts it is 0.
        point4 v = {W * a.c, W * a.s, W * (a.c * ay.s - a.s * ax.s * ay.c), 1.0};
        // The lean must come before the azimuth: the two turns do not commute, so swapping them
        // would move the corner.
        rotY(v, &v, -As);
        rotZ(v, &v, -Ts);
        return point4{C.x + Ppr.x + v.x, C.y + Ppr.y + v.y, C.z + Ppr.z + v.z, 1.0};
    };
    *P1 = corner(P, Ws, AlphaP, AxP, AyP, AsP, TsP);
    *R1 = corner(R, We, AlphaR, AxR, AyR, AsR, TsR);
}

void processSegment22tx1(int16_t TR, point4 Ppr, point4 P, point4 N, double AxP, double AyP, double AxN, double AyN,
                         double AgP, double AgN, double TgP, double TgN, double Alpha2, double Alpha3, double Ws,
                         double We, int16_t Cs, int16_t Ce, int16_t DXFLayerID)
{
    TubeShade s = {PTRtcnA, PTRlcnA, PTRtcn, &PTRtcns, &PTRtcne, 15, 94};
    s.fileStartColour = true;
    s.rebuildLines = true;
    // The flag, not the values, picks the tilted path, so tilts of 0 go through getPointPair4tx1
    // as well.
    const RimTilts t = {AxP, AyP, AxN, AyN, true};
    band(TR, &Ppr, &P, &N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Cs, Ce, DXFLayerID, s, t);
    if (savePalm != 1) {
        point4 Nprj;
        Pproduct(N, &Nprj, TM);
        DoMaxMinCoordinates2(Nprj);
    }
}

void processSegment22tx2(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
                         double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t DXFLayerID)
{
    // One flat colour: the trunk under the leaf bases takes no contrast.
    static lCoef unused;
    // With tcnA 0 band neither rebuilds nor reads the lines, so the two pointers only fill their
    // fields.
    const TubeShade s = {0, 0, 0, &unused, &unused, 15, 94};
    band(TR, &Ppr, &P, &N, AgP, AgN, TgP, TgN, Alpha2, Alpha3, Ws, We, Cs, Cs, DXFLayerID, s);
}

void processCap2gTRP(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double TgP, double Alpha2,
                     double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t wActiveLevel,
                     int16_t DXFLayerID)
{
    const double A1 = 360.0 / TR;
    // Starts and steps like band, so with the same TR and Alpha2 the cap's corners lie at the
    // tube's corner angles.
    double a = -Alpha2;
    const point4 Pr = {P.x - Ppr.x, P.y - Ppr.y, P.z - Ppr.z, 1.0};
    point4 R0;
    getPointPair3Tr(&Pr, &R0, Ws, a, &Ppr, AgP, TgP);
    auto emit = [&](const point4& r1, const point4& r2) {
        // The file switch here is ModelMode, while emitQuad looks at savePalm; a tube and its cap
        // reach the file together only when both are set. The file takes Cs alone.
        if (ModelMode == 5)
            SaveDXFPoly3(transP(&r1), transP(&r2), transP(&N), Cs, DXFLayerID, &DXFError);
        else
            RenderPolygon3(&r1, &r2, &N, Cs, Ce, minC, maxC, wActiveLevel);
    };
    point4 Rk1 = R0;
    for (int k = 1; k < TR; ++k) {
        a += A1;
        point4 Rk;
        getPointPair3Tr(&Pr, &Rk, Ws, a, &Ppr, AgP, TgP);
        emit(Rk1, Rk);
        Rk1 = Rk;
    }
    emit(Rk1, R0);
}
