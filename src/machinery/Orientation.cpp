// Element orientation along curved segments: the azimuth and inclination
// rules, the composition of a child's direction with its parent's frame, the
// child's start point, and the joint direction and roll between segments.
// The wind bending that may feed the roll variants lives with the wind model.
#include "machinery/Orientation.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "base/KeptPairs.h"

namespace {

// Unit direction of (A, T): (0, 0, 1) by rotY with -A, then rotZ with -T.
point4 unitDir(double A, double T)
{
    point4 v = {0.0, 0.0, 1.0, 1.0};
    rotY(v, &v, -A);
    rotZ(v, &v, -T);
    return v;
}

// The roll of the ring at a joint moves by the azimuth change, in whichever
// sense ends nearer the reference R. Not reduced into [0, 360).
double chooseRoll(double Tgw3, double TgP, double alpha, double R)
{
    double tdiff = std::fabs(Tgw3 - TgP);
    if (tdiff > 180.0)
        tdiff = 360.0 - tdiff;
    if (R < 0.0)
        R += 360.0;
    double alphaP = alpha + tdiff;
    if (alphaP < 0.0)
        alphaP += 360.0;
    double alphaPD = std::fabs(alphaP - R);
    if (alphaPD > 180.0)
        alphaPD = 360.0 - alphaPD;
    double alphaM = alpha - tdiff;
    if (alphaM < 0.0)
        alphaM += 360.0;
    double alphaMD = std::fabs(alphaM - R);
    if (alphaMD > 180.0)
        alphaMD = 360.0 - alphaMD;
    return alphaPD <= alphaMD ? alphaP : alphaM;
}

}  // namespace

void getAgwTgw1(point4* P2, double* Agw, double* Tgw)
{
    const double tgw = azimuthRule(P2->x, P2->y);
    rotZ(*P2, P2, tgw);
    *Tgw = tgw;
    *Agw = inclinationRule(P2->x, P2->z);
}

void getTgw1(const point4* P2, double* Tgw) { *Tgw = azimuthRule(P2->x, P2->y); }

double getAx(double Py, double Pz)
{
    if (Py == 0.0 && Pz == 0.0)
        return 0.0;
    if (Py == 0.0)
        return Pz > 0.0 ? 90.0 : -90.0;
    if (Pz == 0.0)
        return Py > 0.0 ? 0.0 : 180.0;
    const double t = atanDegOf(Pz / Py);
    if (Py < 0.0)
        return t + 180.0;
    if (Pz < 0.0)
        return t + 360.0;
    return t;
}

void getAgTgTR(double Agw22, double Tgw22, double A, double T, double* Ag, double* Tg)
{
    point4 v = {0.0, 0.0, 1.0, 1.0};
    rotY(v, &v, -A);
    rotZ(v, &v, -T);
    rotY(v, &v, -Agw22);
    rotZ(v, &v, -Tgw22);
    getAgwTgw1(&v, Ag, Tg);
}

namespace {

// The axis (0, 0, 1) turned into a ring frame (Agx, Tgx, Roll), kept for the
// frames met last: every child of an element is placed in the element's frame.
struct FrameAxis {
    uint64_t key[3];
    point4 v;
    bool full;
};
constexpr int kFrameBits = 4;
std::array<FrameAxis, size_t(1) << kFrameBits> gFrameAxes{};

[[gnu::always_inline]] inline point4 axisOf(const RingFrame& frame)
{
    point4 v = {0.0, 0.0, 1.0, 1.0};
    rotY(v, &v, frame.agx);
    rotX(v, &v, frame.roll);
    rotZ(v, &v, frame.tgx);
    return v;
}

// The direction of a child turned by a, t inside its parent's frame
// (agw22, tgw22), its own frame's axis v first.
[[gnu::always_inline]] inline void agTgAlong(point4 v, Turn agw22, Turn tgw22, Turn a, Turn t, double* Ag, double* Tg)
{
    rotY(v, &v, a);
    rotZ(v, &v, t);
    rotY(v, &v, agw22);
    rotZ(v, &v, tgw22);
    getAgwTgw1(&v, Ag, Tg);
}

[[gnu::always_inline]] inline void p1Along(point4 P, point4* P1, Turn agw22, Turn tgw22, Turn t, const RingFrame& frame,
                                           double Wp, double Ws)
{
    point4 v = {Wp - Ws, 0.0, 0.0, 1.0};
    rotY(v, &v, frame.agx);
    rotX(v, &v, frame.roll);
    rotZ(v, &v, frame.tgx);
    rotZ(v, &v, t);
    rotY(v, &v, agw22);
    rotZ(v, &v, tgw22);
    *P1 = {P.x + v.x, P.y + v.y, P.z + v.z, 1.0};
}

point4 frameAxis(double Agx, double Tgx, double Roll)
{
    const uint64_t k0 = std::bit_cast<uint64_t>(Agx), k1 = std::bit_cast<uint64_t>(Tgx),
                   k2 = std::bit_cast<uint64_t>(Roll);
    const uint64_t h = (((k0 ^ (k0 >> 29) ^ k1) * 0x9E3779B97F4A7C15ull) ^ k2) * 0x9E3779B97F4A7C15ull;
    FrameAxis& f = gFrameAxes[h >> (64 - kFrameBits)];
    if (!(f.full && f.key[0] == k0 && f.key[1] == k1 && f.key[2] == k2))
        f = FrameAxis{{k0, k1, k2}, axisOf(RingFrame{turnOf(Agx), turnOf(-Roll), turnOf(Tgx)}), true};
    return f.v;
}

}  // namespace

void getAgTgBR(double Agw22, double Tgw22, double A, double T, double* Ag, double* Tg, double Agx, double Tgx,
               double Roll)
{
    agTgAlong(frameAxis(Agx, Tgx, Roll), turnOf(-Agw22), turnOf(-Tgw22), turnOf(-A), turnOf(-T), Ag, Tg);
}

point4 frameAxisOf(const RingFrame& frame) { return axisOf(frame); }

void getAgTgBR(Turn agw22, Turn tgw22, Turn a, Turn t, double* Ag, double* Tg, const point4& axis)
{
    agTgAlong(axis, agw22, tgw22, a, t, Ag, Tg);
}

void getP1TR(point4 P, point4* P1, double Agw22, double Tgw22, double T, double Wp, double Ws)
{
    const double ws = Ws < 0.01 ? 0.01 : Ws;
    double d = Wp - ws;
    if (d <= 0.0)
        d = 0.001;
    point4 v = {d, 0.0, 0.0, 1.0};
    rotZ(v, &v, -T);
    rotY(v, &v, -Agw22);
    rotZ(v, &v, -Tgw22);
    *P1 = {P.x + v.x, P.y + v.y, P.z + v.z, 1.0};
}

// The offset is not bounded below: a needle wider than its thin twig starts on
// the far side of the twig's axis, at distance Ws - Wp from it.
void getP1BR(point4 P, point4* P1, double Agw22, double Tgw22, double T, double Agx, double Tgx, double Roll,
             double Wp, double Ws)
{
    p1Along(P, P1, turnOf(-Agw22), turnOf(-Tgw22), turnOf(-T), RingFrame{turnOf(Agx), turnOf(-Roll), turnOf(Tgx)},
            Wp, Ws);
}

void getP1BR(point4 P, point4* P1, Turn agw22, Turn tgw22, Turn t, const RingFrame& frame, double Wp, double Ws)
{
    p1Along(P, P1, agw22, tgw22, t, frame, Wp, Ws);
}

namespace {

// The joint directions of the direction pairs met last.
KeptPairs<10> gJointDirections;

}  // namespace

void getAgPTgPBC2(double Ag2, double Tg2, double Ag3, double Tg3, double* AgP, double* TgP)
{
    bool hit;
    KeptPair& kept = gJointDirections.find(Ag2, Tg2, Ag3, Tg3, &hit);
    if (!hit) {
        const point4 u2 = unitDir(Ag2, Tg2);
        const point4 u3 = sameBits(Ag3, Ag2) && sameBits(Tg3, Tg2) ? u2 : unitDir(Ag3, Tg3);
        point4 s = {u2.x + u3.x, u2.y + u3.y, u2.z + u3.z, 1.0};
        getAgwTgw1(&s, &kept.r0, &kept.r1);
        kept.full = true;
    }
    *AgP = kept.r0;
    *TgP = kept.r1;
}

void getAgPTgPBC1(double Agw2, double Tgw2, double Agw3, double Tgw3, double* AgP, double* TgP, double* Alpha,
                  double oldAlpha)
{
    getAgPTgPBC2(Agw2, Tgw2, Agw3, Tgw3, AgP, TgP);
    *Alpha = chooseRoll(Tgw3, *TgP, *Alpha, *TgP);
}

void getAgPTgP(double Agw2, double Tgw2, double Agw3, double Tgw3, double* AgP, double* TgP, double* Alpha,
               double oldAlpha)
{
    getAgPTgPBC2(Agw2, Tgw2, Agw3, Tgw3, AgP, TgP);
    *Alpha = chooseRoll(Tgw3, *TgP, *Alpha, oldAlpha);
}
