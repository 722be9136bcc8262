// Leaves of the broadleaf tree: the colour choice of a stem and its leaf, the
// leaf's variant and orientation (computed once for every output), the canvas
// leaf in every display mode and the DXF leaf as faces or block inserts. The
// leaf library and the block definitions belong to the shared machinery; the
// stem walk decides when a leaf is drawn.
#include "broadleaf/BroadLeaf.h"

#include <cmath>
#include <cstdlib>

#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfWriter.h"
#include "machinery/Laws.h"
#include "machinery/Rendering.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"

namespace {

// Variant 1..39 from one draw; 40 only for the draw -32768.
int16_t variantOf(int16_t r)
{
    // A draw of -16384 gives 0.5 * 39 = 19.5, cut to 19, so variant 20; 32767 gives 38.99, so
    // variant 39.
    return static_cast<int16_t>(std::abs(static_cast<int32_t>(r)) / 32768.0 * 39.0) + 1;
}

// A library polygon row's vertex number held to the variant's vertices, so
// a malformed row can never index outside the list.
int16_t vertexIndex(const polygon42A* LFp, int j, int k, const vertexA2* LFv)
{
    // Slots 1 to 4 of a row hold vertex numbers; slot 0 holds the corner count that the senders
    // test.
    int16_t v = LFp->polys[j][k];
    if (v < 1 || v > LFv->Np)
        return 1;
    return v;
}

// Rows are counted from 1, so a negative count held to 0 sends no polygon, and a count above 20
// stops at row 20.
int polygonCount(const polygon42A* LFp)
{
    return LFp->Np < 0 ? 0 : (LFp->Np > 20 ? 20 : LFp->Np);
}

// Turns the variant's vertices by roll, inclination and azimuth and moves them
// to P; the three turns are the same for every vertex.
int16_t placeLeaf(int16_t Gi, double roll, double Ag, double Tg, point4 P, vertexA2* LFv)
{
    // The library variant is only read; the turned copy goes to the caller's LFv, with the vertex
    // count held to 0..20. Gi is handed back so that the caller can fetch the polygon rows of the
    // same variant.
    const vertexA2& src = FLibrary2[Gi].LFv;
    LFv->Np = src.Np < 0 ? 0 : (src.Np > 20 ? 20 : src.Np);
    const Turn byRoll = turnOf(roll), byAg = turnOf(-Ag), byTg = turnOf(-Tg);
    for (int i = 1; i <= LFv->Np; ++i) {
        point4 Q = src.pts[i].P;
        // The order matters: roll about the leaf's own z axis first, then the inclination, then
        // the azimuth. The shift to P comes last, because the turns are about the origin and would
        // otherwise swing P itself round.
        rotZ(Q, &Q, byRoll);
        rotY(Q, &Q, byAg);
        rotZ(Q, &Q, byTg);
        Q.x += P.x;
        Q.y += P.y;
        Q.z += P.z;
        LFv->pts[i].P = Q;
        LFv->pts[i].C = src.pts[i].C;
    }
    return Gi;
}

// Projects every vertex with the view matrix and widens the drawing's extents.
void projectLeaf(vertexA2* LFv)
{
    // Overwrites the model coordinates in place, so it belongs after placeLeaf and before
    // sendLeafPolygons. The DXF routes leave it out because they write the unprojected points.
    for (int i = 1; i <= LFv->Np; ++i) {
        point4 Q;
        Pproduct(LFv->pts[i].P, &Q, TM);
        LFv->pts[i].P = Q;
        DoMaxMinCoordinates2(Q);
    }
}

// The vertex's C is a share of the range: 0 gives Cmin, 1 gives Cmax. With Cmin 100 and Cmax 151,
// C = 0.5 gives 125.5, cut to 125.
int16_t leafColour(const vertexR2* V, int16_t Cmin, int16_t Cmax)
{
    return static_cast<int16_t>(V->C * (Cmax - Cmin) + Cmin);
}

// The leaf's axis (inclination Ag, azimuth Tg) as a unit vector.
point4 axisOf(double Ag, double Tg)
{
    // Uses the same two negated turns as placeLeaf, so block inserts point the way the faces do.
    // The roll is missing because a turn about z leaves the z axis where it is; inserts carry it
    // as their rotation.
    point4 N = {0, 0, 1, 1};
    rotY(N, &N, -Ag);
    rotZ(N, &N, -Tg);
    return N;
}

// One insert of the front block Gi, and of the back block when the blocks
// are double-sided plates.
void insertLeaf(int16_t Gi, int16_t Si, point4 P, double Ag, double Tg, double rotation, bool alwaysScale,
                int16_t DXFLFID)
{
    point4 N = axisOf(Ag, Tg);
    const point4 loc = toObjectCoords(P, N);
    // The h member of the axis is reused to carry the insert's rotation in degrees.
    N.h = rotation;
    // Gi picks the block and Si the library variant whose scale applies. Blocks numbered above
    // DXFLFBScale are inserted at scale 1, and varSca is then raised only if the caller asks for
    // it through alwaysScale.
    const bool own = Gi <= DXFLFBScale;
    const double s = own ? DXFLeafScale[Si] : 1.0;
    const point4 sca = {s, s, s, 1};
    const int16_t varSca = (own || alwaysScale) ? 1 : 0;
    InsertDXFBlock(&DXFLayers[DXFLFID], &DXFBlockInfo1[Gi], transP(&loc), N, sca, varSca, &DXFError);
    // The counting pass in modelLeafDXF adds to DXFBlockInfo2's numRef under this same condition;
    // the two must change together or the counted references no longer match the inserts.
    if (DXFLFBPlates == 1 && DXFLFBdsPlates == 1)
        InsertDXFBlock(&DXFLayers[DXFLFID], &DXFBlockInfo2[Gi], transP(&loc), N, sca, varSca, &DXFError);
}

}  // namespace

// ---- colour choice

void getLFColorDXF(int16_t* Cmin, int16_t* Cmax, int16_t* CPmin, int16_t* CPmax, double FCn, int16_t* DXFLFID,
                   int16_t* DXFSTID, int16_t* LFc, int16_t* STc)
{
    // Must run first: the set below is read from the CPmin this call fills in.
    getLFColor(Cmin, Cmax, CPmin, CPmax, FCn);
    // The ramp tells the set: 95..174 is set 1, 175..254 set 2.
    const int16_t set = *CPmin == 95 ? 1 : 2;
    *LFc = *STc = set;
    *DXFLFID = kLeafLayer[set];
    *DXFSTID = kStemLayer[set];
}

// Replaces the inclination by the sky-sensitive one when BLFpos is 1. The line is read at the
// magnitude, the result is held to 90..130 and the sign is put back: if the line yields 140 for an
// Apg of -60, Apg becomes -130. A zero Apg counts as positive.
void checkFSSky(double* Apg)
{
    if (BLFpos != 1)
        return;
    const double s = *Apg < 0 ? -1.0 : 1.0;
    double a = yVal(&FSSkyAc, std::fabs(*Apg));
    if (a < 90)
        a = 90;
    else if (a > 130)
        a = 130;
    *Apg = s * a;
}

// ---- geometry

int16_t placeLeaf120(double Apg, double Tpg, double Alpha2, point4 P, vertexA2* LFv)
{
    // The callers set randSeedG to the stem's rs just before, so the same leaf gets the same
    // variant in every pass.
    const int16_t Gi = variantOf(RandomG());
    checkFSSky(&Apg);
    return placeLeaf(Gi, Alpha2, Apg, Tpg, P, LFv);
}

// Extra roll of a leaf in the two-ranked arrangement: the twist line for this stem and its parent,
// read at the leaf's own inclination Apg1. Faces and block inserts both add it to Alpha2, which
// keeps the two outputs alike.
double leafTwist180(double Appg, double Tppg, double Apg, double Apg1, double Tpg)
{
    lCoef tw = getLFtw2c(Appg, Tppg, Apg, Apg1, Tpg, 0);
    return yVal(&tw, Apg1);
}

// Apg1 is the inclination the leaf is placed with; Apg, Appg and Tppg matter only for the twist.
// The sky-sensitive inclination is not applied here, unlike in placeLeaf120.
int16_t placeLeaf180(double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2, point4 P,
                     vertexA2* LFv)
{
    const int16_t Gi = variantOf(RandomG());
    const double AxP = leafTwist180(Appg, Tppg, Apg, Apg1, Tpg);
    return placeLeaf(Gi, Alpha2 + AxP, Apg1, Tpg, P, LFv);
}

// ---- canvas

void drawLeaf120(int32_t rs, double Apg, double Tpg, double Alpha2, point4 P, int16_t CPmin, int16_t CPmax,
                 int16_t Cmin, int16_t Cmax)
{
    // Seeding comes before the stop test, so a leaf abandoned there leaves the seed at rs with the
    // variant draw not taken.
    randSeedG = rs;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    vertexA2 LFv;
    const int16_t Gi = placeLeaf120(Apg, Tpg, Alpha2, P, &LFv);
    projectLeaf(&LFv);
    sendLeafPolygons(CPmin, CPmax, Cmin, Cmax, &LFv, &FLibrary2[Gi].LFp);
}

// As drawLeaf120, but the azimuth is the stem's starting Tpg, while the inclination Apg1 is the
// one reached at the stem's end; the caller passes its Ag2 for it.
void drawLeaf180(int32_t rs, double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2, point4 P,
                 int16_t CPmin, int16_t CPmax, int16_t Cmin, int16_t Cmax)
{
    randSeedG = rs;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    vertexA2 LFv;
    const int16_t Gi = placeLeaf180(Appg, Tppg, Apg, Apg1, Tpg, Alpha2, P, &LFv);
    projectLeaf(&LFv);
    sendLeafPolygons(CPmin, CPmax, Cmin, Cmax, &LFv, &FLibrary2[Gi].LFp);
}

// Expects vertices already projected. LFp must be the polygon list of the variant that LFv was
// made from, since its rows are vertex numbers into LFv.
void sendLeafPolygons(int16_t CPmin, int16_t CPmax, int16_t Cmin, int16_t Cmax, const vertexA2* LFv,
                      const polygon42A* LFp)
{
    for (int j = 1, n = polygonCount(LFp); j <= n; ++j) {
        const vertexR2* V1 = &LFv->pts[vertexIndex(LFp, j, 1, LFv)];
        const vertexR2* V2 = &LFv->pts[vertexIndex(LFp, j, 2, LFv)];
        const vertexR2* V3 = &LFv->pts[vertexIndex(LFp, j, 3, LFv)];
        // Any corner count other than 4 is drawn as a triangle from the first three vertices.
        if (LFp->polys[j][0] == 4)
            renderLeafPolygon4(V1, V2, V3, &LFv->pts[vertexIndex(LFp, j, 4, LFv)], CPmin, CPmax, Cmin, Cmax);
        else
            renderLeafPolygon3(V1, V2, V3, CPmin, CPmax, Cmin, Cmax);
    }
}

void renderLeafPolygon4(const vertexR2* P1, const vertexR2* P2, const vertexR2* P3, const vertexR2* P4,
                        int16_t CPmin, int16_t CPmax, int16_t Cmin, int16_t Cmax)
{
    // A polygon failing the canvas test is dropped whole, not clipped. The global OnCanvas is left
    // at 0 or 1 to tell the outcome of the last polygon.
    if (OnCanvas4(&P1->P, &P2->P, &P3->P, &P4->P) != 1) {
        OnCanvas = 0;
        return;
    }
    // Mode 3 fills with colours blended from the corners, within CPmin..CPmax; the other modes
    // draw the closed outline in the single colour Cmin and ignore the vertex shares.
    if (ActiveLevel3 == 3) {
        const int x1 = winX32(P1->P.x), x2 = winX32(P2->P.x), x3 = winX32(P3->P.x), x4 = winX32(P4->P.x);
        const int y1 = winY32(P1->P.y), y2 = winY32(P2->P.y), y3 = winY32(P3->P.y), y4 = winY32(P4->P.y);
        const int16_t c1 = leafColour(P1, Cmin, Cmax), c2 = leafColour(P2, Cmin, Cmax);
        const int16_t c3 = leafColour(P3, Cmin, Cmax), c4 = leafColour(P4, Cmin, Cmax);
        // The quad is split along the diagonal P1-P3. Both triangles use the same colours c1 and
        // c3 at its ends, so the shading agrees along the shared edge.
        ColorPolygon3(x1, x2, x3, y1, y2, y3, c1, c2, c3, CPmin, CPmax);
        ColorPolygon3(x1, x3, x4, y1, y3, y4, c1, c3, c4, CPmin, CPmax);
    } else {
        PenLinePrj(&P1->P, &P2->P, Cmin);
        PenLinePrj(&P2->P, &P3->P, Cmin);
        PenLinePrj(&P3->P, &P4->P, Cmin);
        PenLinePrj(&P4->P, &P1->P, Cmin);
    }
    OnCanvas = 1;
}

// Same canvas rule, fill mode and outline colour as renderLeafPolygon4, for three corners.
void renderLeafPolygon3(const vertexR2* P1, const vertexR2* P2, const vertexR2* P3, int16_t CPmin, int16_t CPmax,
                        int16_t Cmin, int16_t Cmax)
{
    if (OnCanvas3(&P1->P, &P2->P, &P3->P) != 1) {
        OnCanvas = 0;
        return;
    }
    if (ActiveLevel3 == 3) {
        ColorPolygon3(winX32(P1->P.x), winX32(P2->P.x), winX32(P3->P.x), winY32(P1->P.y), winY32(P2->P.y),
                      winY32(P3->P.y), leafColour(P1, Cmin, Cmax), leafColour(P2, Cmin, Cmax),
                      leafColour(P3, Cmin, Cmax), CPmin, CPmax);
    } else {
        PenLinePrj(&P1->P, &P2->P, Cmin);
        PenLinePrj(&P2->P, &P3->P, Cmin);
        PenLinePrj(&P3->P, &P1->P, Cmin);
    }
    OnCanvas = 1;
}

// ---- DXF

// The draw's magnitude 0..32768 spread evenly over blocks 1..n; only -32768
// would reach n + 1 and takes block n.
int16_t leafBlockOf(int16_t r)
{
    // With 5 blocks a draw of -20000 gives 0.61 * 5 = 3.05, cut to 3, so block 4. With no blocks
    // defined the result is still 1, a valid number for the caller.
    const int16_t n = leafBlocksDefined();
    if (n < 1)
        return 1;
    const int block = static_cast<int>(std::abs(static_cast<int32_t>(r)) / 32768.0 * n) + 1;
    return static_cast<int16_t>(block > n ? n : block);
}

// Coordinates of P in the object system that DXF derives from an extrusion direction N. N is
// brought to unit length first, since both the 1/64 test and the projections below rely on it; a
// zero N becomes world z.
point4 toObjectCoords(point4 P, point4 N)
{
    const double len = std::sqrt(N.x * N.x + N.y * N.y + N.z * N.z);
    if (len > 0) {
        N.x /= len;
        N.y /= len;
        N.z /= len;
    } else {
        N = point4{0, 0, 1, 1};
    }
    // x axis: world z (or, near the vertical, world y) crossed with N.
    point4 Ax;
    // The 1/64 limit is part of the DXF convention: a reader rebuilds the axes from N alone, so
    // another limit would misplace inserts. N = (0, 0, 1) gives back P unchanged; N = (1, 0, 0)
    // gives (P.y, P.z, P.x).
    if (std::fabs(N.x) < 1.0 / 64.0 && std::fabs(N.y) < 1.0 / 64.0)
        Ax = point4{N.z, 0, -N.x, 1};   // (0, 1, 0) x N
    else
        Ax = point4{-N.y, N.x, 0, 1};   // (0, 0, 1) x N
    // The length cannot be zero: in the first case N.z is close to 1 or -1, in the second N.x or
    // N.y is at least 1/64 in size.
    const double la = std::sqrt(Ax.x * Ax.x + Ax.y * Ax.y + Ax.z * Ax.z);
    Ax.x /= la;
    Ax.y /= la;
    Ax.z /= la;
    const point4 Ay = {N.y * Ax.z - N.z * Ax.y, N.z * Ax.x - N.x * Ax.z, N.x * Ax.y - N.y * Ax.x, 1};
    return point4{P.x * Ax.x + P.y * Ax.y + P.z * Ax.z, P.x * Ay.x + P.y * Ay.y + P.z * Ay.z,
                  P.x * N.x + P.y * N.y + P.z * N.z, 1};
}

// Gate for one leaf in both DXF passes. Whatever the outcome, the generator restarts from rs, and
// a leaf that is skipped or merely counted still takes its one draw, so what follows sees the same
// sequence.
void modelLeafDXF(int32_t rs, const point4* P, double Appg, double Tppg, double Apg, double Tpg, double Ag2,
                  double Tg2, double Alpha2, int16_t Cmin, int16_t Cmax, int16_t LFc, int16_t DXFLFID)
{
    // When a part of the model is saved, the leaf's base point alone decides: the leaf is kept or
    // left out whole, even if its blade crosses the edge.
    if (SaveModelPart == 1) {
        point4 Pprj;
        Pproduct(*P, &Pprj, TM);
        OnCanvas = OnCanvas1(&Pprj);
    } else {
        OnCanvas = 1;
    }
    if (OnCanvas != 1) {
        // The leaf is left out of the file, its draw is still taken.
        randSeedG = rs;
        RandomG();
        return;
    }
    if (CountSegments == 1) {
        // Counted per colour set even when the leaf model is off; a set number other than 2 goes
        // to the first counter.
        ++BLFC[LFc == 2 ? 2 : 1];
        randSeedG = rs;
        const int16_t r = RandomG();
        // The inserts the writing pass will make, per block.
        if (leafBlocksDefined() > 0 && BLFm >= 1) {
            // Same draw and same mapping as the block routines use, so the reference is booked on
            // the block that will be inserted.
            const int16_t Gi = leafBlockOf(r);
            ++DXFBlockInfo1[Gi].numRef;
            if (DXFLFBPlates == 1 && DXFLFBdsPlates == 1)
                ++DXFBlockInfo2[Gi].numRef;
        }
        if (DXFCountWrites && BLFm >= 1) {
            // writeLeafDXF reseeds from rs and can return before its draw when JumpToEventLoop is
            // set. Putting the seed back leaves the generator one draw past rs either way.
            const int32_t seed = randSeedG;
            writeLeafDXF(rs, P, Appg, Tppg, Apg, Tpg, Ag2, Tg2, Alpha2, Cmin, Cmax, DXFLFID);
            randSeedG = seed;
        }
        return;
    }
    if (BLFm < 1) {
        randSeedG = rs;
        RandomG();
        return;
    }
    writeLeafDXF(rs, P, Appg, Tppg, Apg, Tpg, Ag2, Tg2, Alpha2, Cmin, Cmax, DXFLFID);
}

// Without defined blocks the leaf is written as coloured faces, otherwise as inserts, which take
// no Cmin or Cmax. The 120 routines get the stem's end direction Ag2, Tg2; the 180 ones get Ag2
// with the starting Tpg, plus the parent's direction for the twist.
void writeLeafDXF(int32_t rs, const point4* P, double Appg, double Tppg, double Apg, double Tpg, double Ag2,
                  double Tg2, double Alpha2, int16_t Cmin, int16_t Cmax, int16_t DXFLFID)
{
    if (leafBlocksDefined() == 0) {
        if (BLFph == 120)
            drawLeaf120DXF(rs, Ag2, Tg2, Alpha2, *P, Cmin, Cmax, DXFLFID);
        else
            drawLeaf180DXF(rs, Appg, Tppg, Apg, Ag2, Tpg, Alpha2, *P, Cmin, Cmax, DXFLFID);
    } else {
        if (BLFph == 120)
            drawLeaf120DXFblock(rs, Ag2, Tg2, Alpha2, *P, DXFLFID);
        else
            drawLeaf180DXFblock(rs, Appg, Tppg, Apg, Ag2, Tpg, Alpha2, *P, DXFLFID);
    }
}

// Counterpart of drawLeaf120 in model coordinates: no projection, no extents, and the stop flag is
// only read, not polled.
void drawLeaf120DXF(int32_t rs, double Apg, double Tpg, double Alpha2, point4 P, int16_t Cmin, int16_t Cmax,
                    int16_t DXFLFID)
{
    randSeedG = rs;
    if (JumpToEventLoop)
        return;
    vertexA2 LFv;
    const int16_t Gi = placeLeaf120(Apg, Tpg, Alpha2, P, &LFv);
    sendLeafPolygonsDXF(Cmin, Cmax, &LFv, &FLibrary2[Gi].LFp, DXFLFID);
}

void drawLeaf180DXF(int32_t rs, double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2,
                    point4 P, int16_t Cmin, int16_t Cmax, int16_t DXFLFID)
{
    randSeedG = rs;
    if (JumpToEventLoop)
        return;
    vertexA2 LFv;
    const int16_t Gi = placeLeaf180(Appg, Tppg, Apg, Apg1, Tpg, Alpha2, P, &LFv);
    sendLeafPolygonsDXF(Cmin, Cmax, &LFv, &FLibrary2[Gi].LFp, DXFLFID);
}

// Faces have one flat colour, so only Cmin is used.
void sendLeafPolygonsDXF(int16_t Cmin, int16_t /*Cmax*/, const vertexA2* LFv, const polygon42A* LFp,
                         int16_t DXFLayerID)
{
    // The mask keeps the unit index within 0..7.
    const double K = DXFUnitsK[DXFUnits & 7];
    for (int j = 1, n = polygonCount(LFp); j <= n; ++j) {
        const point4* P1 = &LFv->pts[vertexIndex(LFp, j, 1, LFv)].P;
        const point4* P2 = &LFv->pts[vertexIndex(LFp, j, 2, LFv)].P;
        const point4* P3 = &LFv->pts[vertexIndex(LFp, j, 3, LFv)].P;
        // Quads pass their raw corners with the unit factor K, while triangle corners go through
        // transP.
        if (LFp->polys[j][0] == 4)
            SaveDXFPoly4Scaled(P1, P2, P3, &LFv->pts[vertexIndex(LFp, j, 4, LFv)].P, K, Cmin, DXFLayerID, &DXFError);
        else
            SaveDXFPoly3(transP(P1), transP(P2), transP(P3), Cmin, DXFLayerID, &DXFError);
    }
}

void drawLeaf120DXFblock(int32_t rs, double Apg, double Tpg, double Alpha2, point4 P, int16_t DXFLFID)
{
    randSeedG = rs;
    if (JumpToEventLoop)
        return;
    // One draw serves both the block and the variant; a second draw would break the one-draw rule
    // that modelLeafDXF keeps. With 39 blocks the two numbers agree for every draw but -32768.
    const int16_t r = RandomG();
    checkFSSky(&Apg);
    // The insert's rotation runs opposite to the roll and is offset by 90 degrees: an Alpha2 of 30
    // gives -120.
    insertLeaf(leafBlockOf(r), variantOf(r), P, Apg, Tpg, -(Alpha2 + 90.0), false, DXFLFID);
}

void drawLeaf180DXFblock(int32_t rs, double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2,
                         point4 P, int16_t DXFLFID)
{
    randSeedG = rs;
    if (JumpToEventLoop)
        return;
    const int16_t r = RandomG();
    const double AxP = leafTwist180(Appg, Tppg, Apg, Apg1, Tpg);
    // The twist joins the roll before the sign change: Alpha2 30 and a twist of 15 give -135. Here
    // varSca is raised for every block, also those inserted at scale 1.
    insertLeaf(leafBlockOf(r), variantOf(r), P, Apg1, Tpg, -(Alpha2 + AxP + 90.0), true, DXFLFID);
}
