// Polygon emitters: tubes, first-segment tubes from a footprint ring, cap
// fans (plain or shaded per corner) and the flat DXF quad. One ring walk
// serves all tube forms; where each polygon goes (canvas renderer or DXF
// face) is decided per polygon from ModelMode. Visibility is the sinks' job.
#include "machinery/Emitters.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfWriter.h"
#include "machinery/Rendering.h"
#include "machinery/SegmentRing.h"
#include "machinery/DxfState.h"

namespace {

// How the start ring of a tube is built: square to the segment like every
// ring, or as the footprint of a child on its parent's surface.
struct StartRing {
    bool footprint;
    // ordinary ring, and the turns of its direction when the caller has them
    double AgP, TgP;
    const DirTurns* dir;
    // footprint: the element's point and the parent's point in the parent's
    // local frame, the parent's point, direction and the element's azimuth
    point4 ttP, ttPp;
    const point4* Ppp;
    double Appg, Tppg, TP;
};

struct TubeArgs {
    int16_t TR;
    const point4* P;
    const point4* N;
    StartRing start;
    double AgN, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1, Ws2, We1, We2;
    int16_t Cs, Ce, minC, maxC, DXFLayerID;
    bool shaded;
};

// A ring's corners, their shades (the plain forms leave them unused) and, in
// DXF output, their texts, each written once for the faces that share it.
struct Ring {
    std::vector<point4> Q;
    std::vector<int16_t> shade;
    std::vector<DXFCornerText> text;
    bool textsShort = false;   // as DXFCornerTextsOf said of text
};

// Everything a ring's corners, shades and texts are made from: two rings with
// the same key, compared bit for bit (a -0.0 is not a 0.0 here, so such a
// ring is made again), have the same corners bit for bit. The end ring of one
// segment is most often the start ring of the next and the ring of the cap
// that closes the element: those are taken from the element's last tube
// instead of made again.
struct RingKey {
    double C[3], W1, W2, Alpha, As, Ts, Agx, Tgx, Roll, TR;
    double base, lcnA, tcnvX, tcnvY, tcncA, tcncB;   // the shade's, all 0 when unshaded
    double texts, K;                                 // 1 and the unit factor when the corners carry DXF texts
};
static_assert(sizeof(RingKey) == 20 * sizeof(double));

// The key of a ring with these arguments, written into k.
void setKey(RingKey& k, int16_t TR, const point4* C, double W1, double W2, double Alpha, double As, double Ts,
            double Agx, double Tgx, double Roll, bool shaded, int16_t base)
{
    k = RingKey{{C->x, C->y, C->z}, W1, W2, Alpha, As, Ts, Agx, Tgx, Roll, double(TR), 0, 0, 0, 0, 0, 0, 0, 0};
    if (shaded) {
        k.base = base;
        k.lcnA = BTRlcnA;
        k.tcnvX = BTRtcnv.x;
        k.tcnvY = BTRtcnv.y;
        if (BTRlcnA != 1) {   // else BTRtcnc is made from base
            k.tcncA = BTRtcnc.a;
            k.tcncB = BTRtcnc.b;
        }
    }
    if (ModelMode == 5) {
        k.texts = 1;
        k.K = DXFUnitsK[DXFUnits & 7];
    }
}

// Whether k is the key setKey would write for these arguments, bit for bit;
// the centre first, as most rings that differ differ there.
bool keyIs(const RingKey& k, int16_t TR, const point4* C, double W1, double W2, double Alpha, double As, double Ts,
           double Agx, double Tgx, double Roll, bool shaded, int16_t base)
{
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    if ((bits(k.C[0]) ^ bits(C->x)) != 0)
        return false;
    uint64_t d = (bits(k.C[1]) ^ bits(C->y)) | (bits(k.C[2]) ^ bits(C->z)) | (bits(k.W1) ^ bits(W1)) |
                 (bits(k.W2) ^ bits(W2)) | (bits(k.Alpha) ^ bits(Alpha)) | (bits(k.As) ^ bits(As)) |
                 (bits(k.Ts) ^ bits(Ts)) | (bits(k.Agx) ^ bits(Agx)) | (bits(k.Tgx) ^ bits(Tgx)) |
                 (bits(k.Roll) ^ bits(Roll)) | (bits(k.TR) ^ bits(double(TR)));
    if (shaded) {
        d |= (bits(k.base) ^ bits(double(base))) | (bits(k.lcnA) ^ bits(double(BTRlcnA))) |
             (bits(k.tcnvX) ^ bits(BTRtcnv.x)) | (bits(k.tcnvY) ^ bits(BTRtcnv.y));
        if (BTRlcnA != 1)
            d |= (bits(k.tcncA) ^ bits(BTRtcnc.a)) | (bits(k.tcncB) ^ bits(BTRtcnc.b));
        else
            d |= bits(k.tcncA) | bits(k.tcncB);
    } else {
        d |= bits(k.base) | bits(k.lcnA) | bits(k.tcnvX) | bits(k.tcnvY) | bits(k.tcncA) | bits(k.tcncB);
    }
    if (ModelMode == 5)
        d |= (bits(k.texts) ^ bits(1.0)) | (bits(k.K) ^ bits(DXFUnitsK[DXFUnits & 7]));
    else
        d |= bits(k.texts) | bits(k.K);
    return d == 0;
}

// The last end ring of each lane (a DXF layer, shaded or plain: a twig's
// segments keep their lane while its leaf stems take another), in one of the
// lane's two rings; and one ring to make a ring in that is no lane's.
// The turns of a ring frame (Agx, Tgx, Roll) met last, as ringTurnsOf takes
// them: the rings of one element share their frame.
struct FrameTurns {
    uint64_t agx = 0, tgx = 0, roll = 0;
    bool valid = false;
    Turn a, r, t;
    // The ring direction (As, Ts) turned by last: a straight piece ends in
    // the direction it starts in.
    uint64_t as = 0, ts = 0;
    bool dirValid = false;
    Turn as_, ts_;
};

struct RingLane {
    Ring ring[2];
    int last = 0;
    bool valid = false;
    RingKey key{};
    FrameTurns frame;
};
constexpr int kRingLanes = 64;
struct RingStore {
    RingLane lane[kRingLanes];
    Ring scratch;
};
RingStore gRings;

// ringTurnsOf(As, Ts, Agx, Tgx, Roll), the frame's three turns kept in f;
// dir, when given, holds turnOf(-As) and turnOf(-Ts).
[[gnu::always_inline]] inline RingTurns ringTurnsKept(FrameTurns& f, double As, double Ts, double Agx, double Tgx,
                                                      double Roll, const DirTurns* dir = nullptr)
{
    const uint64_t agx = std::bit_cast<uint64_t>(Agx), tgx = std::bit_cast<uint64_t>(Tgx),
                   roll = std::bit_cast<uint64_t>(Roll);
    if (!f.valid || ((f.agx ^ agx) | (f.tgx ^ tgx) | (f.roll ^ roll)) != 0) {
        f.a = turnOf(Agx);
        f.r = turnOf(-Roll);
        f.t = turnOf(Tgx);
        f.agx = agx, f.tgx = tgx, f.roll = roll;
        f.valid = true;
    }
    const uint64_t as = std::bit_cast<uint64_t>(As), ts = std::bit_cast<uint64_t>(Ts);
    if (!f.dirValid || ((f.as ^ as) | (f.ts ^ ts)) != 0) {
        f.as_ = dir ? dir->as : turnOf(-As);
        f.ts_ = dir ? dir->ts : turnOf(-Ts);
        f.as = as, f.ts = ts;
        f.dirValid = true;
    }
    return RingTurns{f.a, f.r, f.t, f.as_, f.ts_};
}

// The turns of a ring's corner angles, the first alpha0 and each next one
// 360 / TR further (the angle summed corner by corner); kept for
// the (alpha0, TR) met last in each of a few slots, as the rings of an
// element mostly start at one angle.
struct CornerTurns {
    uint64_t alpha0 = 0;
    int TR = 0;
    std::vector<Turn> t;
};
std::array<CornerTurns, 16> gCornerTurns;

[[gnu::always_inline]] inline const Turn* cornerTurnsOf(double alpha0, int16_t TR)
{
    const uint64_t key = std::bit_cast<uint64_t>(alpha0);
    CornerTurns& c = gCornerTurns[((key * 0x9E3779B97F4A7C15ull) >> 60 ^ uint64_t(TR)) & 15];
    if (c.TR != TR || c.alpha0 != key) {
        if (c.t.size() < size_t(TR))
            c.t.resize(size_t(TR));
        const double step = 360.0 / TR;
        double alpha = alpha0;
        for (int k = 0; k < TR; ++k) {
            if (k > 0)
                alpha += step;
            c.t[size_t(k)] = turnOf(alpha);
        }
        c.alpha0 = key;
        c.TR = TR;
    }
    return c.t.data();
}

RingLane& laneOf(int16_t DXFLayerID, bool shaded)
{
    return gRings.lane[(DXFLayerID * 2 + (shaded ? 1 : 0)) & (kRingLanes - 1)];
}

Ring& sized(Ring& r, int16_t TR)
{
    if (r.Q.size() < size_t(TR)) {
        r.Q.resize(size_t(TR));
        r.shade.resize(size_t(TR));
        r.text.resize(size_t(TR));
    }
    return r;
}

// The line from a corner's light cosine to its shade: BTRtcnc, first made
// from base while BTRlcnA is 1 (the same for every corner of a ring).
inline lCoef shadeLineOf(int16_t base)
{
    if (BTRlcnA == 1)
        BTRtcnc = clVal(1.0, 15.0, -1.0, base);
    return BTRtcnc;
}

inline int16_t cornerShade(const point4* Q, const point4* C, const lCoef& line)
{
    const point4 n = getCNormal(Q, C);
    return roundT16(std::fabs((n.x * BTRtcnv.x + n.y * BTRtcnv.y) * line.a + line.b));
}

// The TR corners of a ring, corner k from point(at[k], &Q) (at: the turns
// of the corner angles, cornerTurnsOf); their shades, and their texts when
// the faces go to the DXF file.
template <class Point>
void makeRing(int16_t TR, const Turn* at, Point&& point, const point4* C, bool shaded, int16_t base, Ring& out)
{
    const lCoef line = shaded ? shadeLineOf(base) : lCoef{};
    point4* const Q = out.Q.data();
    for (int k = 0; k < TR; ++k) {
        point(at[k], &Q[k]);
        if (shaded)
            out.shade[size_t(k)] = cornerShade(&Q[k], C, line);
    }
    if (ModelMode == 5)
        out.textsShort = DXFCornerTextsOf(Q, TR, DXFUnitsK[DXFUnits & 7], out.text.data());
}

// The ring of these arguments, centre C, the first corner at angle -Alpha
// and the ring turned by (As, Ts) in the frame (Agx, Tgx, Roll): the lane's
// last end ring when its key is theirs, else made in the scratch ring.
const Ring& ringFor(RingLane& lane, int16_t TR, const point4* C, double W1, double W2, double Alpha,
                    double As, double Ts, double Agx, double Tgx, double Roll, bool shaded, int16_t base,
                    const DirTurns* dir = nullptr)
{
    if (lane.valid && keyIs(lane.key, TR, C, W1, W2, Alpha, As, Ts, Agx, Tgx, Roll, shaded, base))
        return lane.ring[lane.last];
    const RingTurns turns = ringTurnsKept(lane.frame, As, Ts, Agx, Tgx, Roll, dir);
    Ring& r = sized(gRings.scratch, TR);
    makeRing(
        TR, cornerTurnsOf(-Alpha, TR), [&](Turn a, point4* Q) { getPointPair3g(C, Q, W1, W2, a, turns); }, C,
        shaded, base, r);
    return r;
}

// TR quads (start k, start k+1, end k+1, end k) round the segment; the order
// keeps every face's normal pointing outwards for the back-face test. The
// closing quad reuses the first corners exactly, so the tube has no seam.
// The start ring is made before the end ring, which becomes the last ring.
void emitTube(const TubeArgs& a)
{
    if (a.TR < 1)
        return;
    RingLane& lane = laneOf(a.DXFLayerID, a.shaded);
    const Ring* start;
    if (a.start.footprint) {
        // The footprint start ring turns by its own angles (getPointPair32).
        Ring& r = sized(gRings.scratch, a.TR);
        makeRing(
            a.TR, cornerTurnsOf(-a.Alpha2, a.TR),
            [&](Turn t, point4* Q) {
                getPointPair32(&a.start.ttP, Q, a.Ws1, a.Ws2, t, &a.start.ttPp, a.start.Ppp, a.start.Appg,
                               90.0, a.start.Tppg, a.start.TP);
            },
            a.P, a.shaded, a.Cs, r);
        start = &r;
    } else {
        start = &ringFor(lane, a.TR, a.P, a.Ws1, a.Ws2, a.Alpha2, a.start.AgP, a.start.TgP, a.Agx, a.Tgx, a.Roll,
                         a.shaded, a.Cs, a.start.dir);
    }
    const RingTurns endTurns = ringTurnsKept(lane.frame, a.AgN, a.TgN, a.Agx, a.Tgx, a.Roll);
    const int endAt = 1 - lane.last;
    Ring& end = sized(lane.ring[endAt], a.TR);
    makeRing(
        a.TR, cornerTurnsOf(-a.Alpha3, a.TR),
        [&](Turn t, point4* Q) { getPointPair3g(a.N, Q, a.We1, a.We2, t, endTurns); }, a.N, a.shaded, a.Ce, end);
    lane.last = endAt;
    setKey(lane.key, a.TR, a.N, a.We1, a.We2, a.Alpha3, a.AgN, a.TgN, a.Agx, a.Tgx, a.Roll, a.shaded, a.Ce);
    lane.valid = true;
    if (ModelMode == 5) {
        SaveDXFTubeFaces(start->text.data(), end.text.data(), a.TR, start->textsShort && end.textsShort,
                         a.shaded ? start->shade.data() : nullptr, a.Cs, a.DXFLayerID, &DXFError);
        return;
    }
    const point4 *s = start->Q.data(), *e = end.Q.data();
    const int16_t *ss = start->shade.data(), *es = end.shade.data();
    for (int k = 0; k < a.TR; ++k) {
        const int k1 = k + 1 < a.TR ? k + 1 : 0;
        if (a.shaded)
            RenderPolygon4TC(&s[k], &s[k1], &e[k1], &e[k], ss[k], ss[k1], es[k1], es[k], a.minC, a.maxC,
                             ActiveLevel3);
        else
            RenderPolygon4(&s[k], &s[k1], &e[k1], &e[k], a.Cs, a.Ce, a.minC, a.maxC, ActiveLevel3);
    }
}

TubeArgs tubeArgs(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                  double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1, double Ws2,
                  double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t DXFLayerID,
                  bool shaded)
{
    // Every field an ordinary tube reads is set; the footprint's are set by
    // firstSegmentArgs, the only reader of them.
    TubeArgs a;
    a.TR = TR;
    a.P = P;
    a.N = N;
    a.start.footprint = false;
    a.start.AgP = AgP;
    a.start.TgP = TgP;
    a.start.dir = nullptr;
    a.AgN = AgN, a.TgN = TgN, a.Agx = Agx, a.Tgx = Tgx, a.Roll = Roll;
    a.Alpha2 = Alpha2, a.Alpha3 = Alpha3;
    a.Ws1 = Ws1, a.Ws2 = Ws2, a.We1 = We1, a.We2 = We2;
    a.Cs = Cs, a.Ce = Ce, a.minC = minC, a.maxC = maxC, a.DXFLayerID = DXFLayerID;
    a.shaded = shaded;
    return a;
}

// The element's start point P in the parent's local frame (parent axis along
// +z), relative to the parent's point Ppr expressed the same way.
TubeArgs firstSegmentArgs(int16_t TR, const point4* Ppp, double Appg, double Tppg, const point4* Ppr,
                          const point4* P, const point4* N, double AgN, double TP, double TgN, double Agx,
                          double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1, double Ws2, double We1,
                          double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t DXFLayerID,
                          bool shaded)
{
    TubeArgs a = tubeArgs(TR, P, N, 0.0, AgN, 0.0, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1, Ws2, We1, We2, Cs,
                          Ce, minC, maxC, DXFLayerID, shaded);
    point4 ttPp = {Ppr->x - Ppp->x, Ppr->y - Ppp->y, Ppr->z - Ppp->z, 1.0};
    rotZ(ttPp, &ttPp, Tppg);
    point4 ttP = {P->x - Ppp->x, P->y - Ppp->y, P->z - Ppp->z, 1.0};
    rotZ(ttP, &ttP, Tppg);
    ttP = {ttP.x - ttPp.x, ttP.y - ttPp.y, ttP.z - ttPp.z, 1.0};
    rotY(ttP, &ttP, Appg);
    a.start.footprint = true;
    a.start.ttP = ttP;
    a.start.ttPp = ttPp;
    a.start.Ppp = Ppp;
    a.start.Appg = Appg;
    a.start.Tppg = Tppg;
    a.start.TP = TP;
    return a;
}

// TR triangles from the circular ring of radius Ws at P to the apex N.
void emitCap(int16_t TR, const point4* P, const point4* N, double AgP, double TgP, double Agx, double Tgx,
             double Roll, double Alpha2, double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
             int16_t DXFLayerID, bool shaded)
{
    if (TR < 1)
        return;
    const Ring& ring =
        ringFor(laneOf(DXFLayerID, shaded), TR, P, Ws, Ws, Alpha2, AgP, TgP, Agx, Tgx, Roll, shaded, Cs);
    if (ModelMode == 5) {
        // A triangle is a face whose fourth corner repeats the apex.
        DXFCornerText apex;
        const bool apexShort = DXFCornerTextsOf(N, 1, DXFUnitsK[DXFUnits & 7], &apex);
        SaveDXFFanFaces(ring.text.data(), TR, apex, ring.textsShort && apexShort, shaded ? ring.shade.data() : nullptr,
                        Cs, DXFLayerID, &DXFError);
        return;
    }
    const point4* Q = ring.Q.data();
    for (int k = 0; k < TR; ++k) {
        const int k1 = k + 1 < TR ? k + 1 : 0;
        if (shaded)
            RenderPolygon3TC(&Q[k], &Q[k1], N, ring.shade[size_t(k)], ring.shade[size_t(k1)], Ce, minC, maxC,
                             ActiveLevel3);
        else
            RenderPolygon3(&Q[k], &Q[k1], N, Cs, Ce, minC, maxC, ActiveLevel3);
    }
}

}  // namespace

int16_t ringCornerShade(const point4* Q, const point4* C, int16_t base)
{
    return cornerShade(Q, C, shadeLineOf(base));
}

void processSegment2g(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                          double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                          double Ws2, double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                      int16_t DXFLayerID)
{
    emitTube(tubeArgs(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1, Ws2, We1, We2, Cs, Ce,
                      minC, maxC, DXFLayerID, false));
}

void processSegment2gFrom(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                          double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                          double Ws2, double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                          int16_t DXFLayerID, DirTurns start)
{
    TubeArgs a = tubeArgs(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1, Ws2, We1, We2, Cs, Ce,
                          minC, maxC, DXFLayerID, false);
    a.start.dir = &start;
    emitTube(a);
}

void processSegment2TCg(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                        double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                        double Ws2, double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                        int16_t DXFLayerID)
{
    emitTube(tubeArgs(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1, Ws2, We1, We2, Cs, Ce,
                      minC, maxC, DXFLayerID, true));
}

void processSegment2sg1g(int16_t TR, const point4* Ppp, double Appg, double Tppg, const point4* Ppr,
                         const point4* P, const point4* N, double AgN, double TP, double TgN, double Agx,
                         double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1, double Ws2, double We1,
                         double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t DXFLayerID)
{
    emitTube(firstSegmentArgs(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1,
                              Ws2, We1, We2, Cs, Ce, minC, maxC, DXFLayerID, false));
}

void processSegment2TCsg1g(int16_t TR, const point4* Ppp, double Appg, double Tppg, const point4* Ppr,
                           const point4* P, const point4* N, double AgN, double TP, double TgN, double Agx,
                           double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1, double Ws2,
                           double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                           int16_t DXFLayerID)
{
    emitTube(firstSegmentArgs(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1,
                              Ws2, We1, We2, Cs, Ce, minC, maxC, DXFLayerID, true));
}

void processCap2g(int16_t TR, const point4* P, const point4* N, double AgP, double TgP, double Agx, double Tgx,
                  double Roll, double Alpha2, double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                  int16_t DXFLayerID)
{
    emitCap(TR, P, N, AgP, TgP, Agx, Tgx, Roll, Alpha2, Ws, Cs, Ce, minC, maxC, DXFLayerID, false);
}

void processCap2TCg(int16_t TR, const point4* P, const point4* N, double AgP, double TgP, double Agx, double Tgx,
                    double Roll, double Alpha2, double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                    int16_t DXFLayerID)
{
    emitCap(TR, P, N, AgP, TgP, Agx, Tgx, Roll, Alpha2, Ws, Cs, Ce, minC, maxC, DXFLayerID, true);
}

// A strip through the axis across the ring directions 90 degrees either side
// of the tube's first corner: width 2 Ws at the start, 2 We at the end.
void processSegment21DXFg(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                          double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, double We,
                          int16_t Cs, int16_t DXFLayerID)
{
    double alphaP = -90.0 - Alpha2, alphaN = -90.0 - Alpha3;
    point4 P1, N1, P2, N2;
    getPointPair4g(P, N, &P1, &N1, Ws, Ws, We, We, alphaP, alphaN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
    alphaP += 180.0;
    alphaN += 180.0;
    getPointPair4g(P, N, &P2, &N2, Ws, Ws, We, We, alphaP, alphaN, AgP, AgN, TgP, TgN, Agx, Tgx, Roll);
    SaveDXFPoly4(transP(&P1), transP(&P2), transP(&N2), transP(&N1), Cs, DXFLayerID, &DXFError);
}
