// Numeric and geometric utilities: rounding, value text, straight-line laws,
// matrices, rotations, normals, angle normalisation, window and DXF
// transforms, direction-angle conversions. Stateless: reads only the view,
// scale and DXF unit globals; text drawing is left to the platform layer.
#include "base/GeneralUtils.h"

#include <array>
#include <cmath>
#include <cstring>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/KeptPairs.h"
#include "base/RandomG.h"

// ---- rounding and value text

// Inserts a point before the last `digits` characters, padding with zeros
// after the point when the text is shorter (a leading minus counts as a char).
static void insertPoint(char* S, int16_t L, int digits)
{
    if (L <= 0)
        return;
    if (L > digits) {
        std::memmove(S + L - digits + 1, S + L - digits, static_cast<size_t>(digits) + 1);
        S[L - digits] = '.';
        return;
    }
    const int zeros = digits - L;
    std::memmove(S + 2 + zeros, S, static_cast<size_t>(L) + 1);
    S[0] = '0';
    S[1] = '.';
    for (int i = 0; i < zeros; ++i)
        S[2 + i] = '0';
}

void ToRealNo1(char* S, int16_t L)
{
    insertPoint(S, L, 1);
}

void ToRealNo2(char* S, int16_t L)
{
    insertPoint(S, L, 2);
}

// ---- straight-line laws

double xVal(const lCoef* cl, double yc)
{
    if (cl->a == 0.0)
        return cl->b;
    return (yc - cl->b) / cl->a;
}

double Ratio(double x1, double y1, double x2, double y2, double x)
{
    if (x2 - x1 == 0.0)
        return y2 - y1 == 0.0 ? y1 : x1;
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

point4 LineIntersection2D(lCoef L1, lCoef L2)
{
    // Each line as A x + B y + C = 0; vertical and null lines keep x = b.
    const double A1 = L1.dx != 0.0 ? L1.a : -1.0, B1 = L1.dx != 0.0 ? -1.0 : 0.0, C1 = L1.b;
    const double A2 = L2.dx != 0.0 ? L2.a : -1.0, B2 = L2.dx != 0.0 ? -1.0 : 0.0, C2 = L2.b;
    const double D = A1 * B2 - A2 * B1;
    if (D == 0.0)
        return point4{0.0, 0.0, -1.0, 1.0};
    return point4{(C2 * B1 - C1 * B2) / D, (A2 * C1 - A1 * C2) / D, 0.0, 1.0};
}

// ---- matrices and rotations

static void setRows(double M[4][4], const double v[16])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            M[r][c] = v[r * 4 + c];
}

void GetRx(double sinA, double cosA, double Rx[4][4])
{
    const double v[16] = {1, 0, 0, 0, 0, cosA, sinA, 0, 0, -sinA, cosA, 0, 0, 0, 0, 1};
    setRows(Rx, v);
}

void GetRz(double sinA, double cosA, double Rz[4][4])
{
    const double v[16] = {cosA, sinA, 0, 0, -sinA, cosA, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    setRows(Rz, v);
}

void GetS1(double Sx, double Sy, double Sz, double SS1[4][4])
{
    const double v[16] = {Sx, 0, 0, 0, 0, Sy, 0, 0, 0, 0, Sz, 0, 0, 0, 0, 1};
    setRows(SS1, v);
}

void Mproduct(const double M1[4][4], const double M2[4][4], double M3[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += M2[r][k] * M1[k][c];
            M3[r][c] = s;
        }
}

namespace {

constexpr std::array<TurnSlot, size_t(1) << kTurnBits> zeroTurns()
{
    std::array<TurnSlot, size_t(1) << kTurnBits> t{};
    for (TurnSlot& slot : t)
        slot = TurnSlot{0, Turn{0.0, 1.0}};
    return t;
}

}  // namespace

constinit std::array<TurnSlot, size_t(1) << kTurnBits> gTurnSlots = zeroTurns();

void takeTurn(double A, TurnSlot& slot)
{
    slot.key = std::bit_cast<uint64_t>(A);
    slot.t = Turn{std::sin(A * euler), std::cos(A * euler)};
}

namespace {

// Every slot starts holding an argument whose value is exact: atan(+0) = +0,
// acos(1) = +0 (and +0 / euler = +0).
constexpr std::array<KeptValue, size_t(1) << kKeptBits> keptStart(double q)
{
    std::array<KeptValue, size_t(1) << kKeptBits> slots{};
    for (KeptValue& s : slots)
        s = KeptValue{std::bit_cast<uint64_t>(q), 0.0};
    return slots;
}

}  // namespace

constinit std::array<KeptValue, size_t(1) << kKeptBits> gAtanSlots = keptStart(0.0);
constinit std::array<KeptValue, size_t(1) << kKeptBits> gAcosSlots = keptStart(1.0);

void takeAtan(double q, KeptValue& slot)
{
    slot.key = std::bit_cast<uint64_t>(q);
    slot.v = std::atan(q) / euler;
}

void takeAcos(double q, KeptValue& slot)
{
    slot.key = std::bit_cast<uint64_t>(q);
    slot.v = std::acos(q) / euler;
}

// ---- points, normals and angles

point4 getNormal1(const point4* P1, const point4* P2, const point4* P3)
{
    const double ux = P2->x - P1->x, uy = P2->y - P1->y, uz = P2->z - P1->z;
    const double vx = P3->x - P1->x, vy = P3->y - P1->y, vz = P3->z - P1->z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len == 0.0)
        return point4{0.0, 0.0, 0.0, 1.0};
    return point4{nx / len, ny / len, nz / len, 1.0};
}

int16_t A0360(int32_t A)
{
    int32_t r = A % 360;
    if (r < 0)
        r += 360;
    return static_cast<int16_t>(r);
}

namespace {

// a22 and t22 are turnOf(-Agw22) and turnOf(-Tgw22).
double angleBetween(double Agw22, double Agw33, double Tgw22, double Tgw33, Turn a22, Turn t22)
{
    const point4 up{0.0, 0.0, 1.0, 1.0};
    point4 V1, V2;
    rotY(up, &V1, a22);
    rotZ(V1, &V1, t22);
    if (sameBits(Agw33, Agw22) && sameBits(Tgw33, Tgw22)) {
        V2 = V1;   // the same turns of the same vector
    } else {
        rotY(up, &V2, -Agw33);
        rotZ(V2, &V2, -Tgw33);
    }
    double c = V1.x * V2.x + V1.y * V2.y + V1.z * V2.z;
    // Rounding can push the dot product of (near) equal or opposite unit
    // directions just past +-1, where arccos has no value.
    if (c >= 1.0)
        return 0.0;   // the arc cosine of 1 is exactly 0: one direction
    if (c < -1.0)
        c = -1.0;
    return acosDegOf(c);
}

// The angles between the direction pairs met last.
KeptPairs<10> gVectorAngles;

}  // namespace

double vectorAngle(double Agw22, double Agw33, double Tgw22, double Tgw33)
{
    bool hit;
    KeptPair& kept = gVectorAngles.find(Agw22, Agw33, Tgw22, Tgw33, &hit);
    if (!hit) {
        kept.r0 = angleBetween(Agw22, Agw33, Tgw22, Tgw33, turnOf(-Agw22), turnOf(-Tgw22));
        kept.full = true;
    }
    return kept.r0;
}

// A caller with the turns at hand (a needle's first piece) asks once per
// direction: nothing is kept.
double vectorAngle(double Agw22, double Agw33, double Tgw22, double Tgw33, Turn a22, Turn t22)
{
    return angleBetween(Agw22, Agw33, Tgw22, Tgw33, a22, t22);
}

void getP1(point4 P, point4* P1, double Apg, double Tpg, double T, double Wp, double Ws)
{
    point4 Q, V{Wp - Ws, 0.0, 0.0, 1.0};
    rotZ(P, &Q, Tpg);
    rotZ(V, &V, -T);
    rotY(V, &V, -Apg);
    V.x += Q.x;
    V.y += Q.y;
    V.z += Q.z;
    rotZ(V, &V, -Tpg);
    *P1 = V;
}

double XexpN(double x, double n)
{
    if (x <= 0.0)
        return 0.0;
    return std::exp(n * std::log(x));
}

// ---- model to window and to file

int16_t transX(double x)
{
    return roundT16(ScaleFactor * x + 27.0 + ActiveAnchorOffset.x);
}

int16_t transY(double y)
{
    const uint16_t r = static_cast<uint16_t>(roundT16(375.0 - ScaleFactor * y));
    return static_cast<int16_t>(static_cast<uint16_t>(r - static_cast<uint16_t>(ActiveAnchorOffset.y)));
}

int16_t transXc(double x)
{
    return roundT16(AnchorOffset.x + x);
}

int16_t transYc(double y)
{
    const uint16_t r = static_cast<uint16_t>(roundT16(348.0 - y));
    return static_cast<int16_t>(static_cast<uint16_t>(r - static_cast<uint16_t>(AnchorOffset.y)));
}

// ---- direction angles

// Azimuth of the vector (x, y) in [0, 360), measured from +x towards +y.
double azimuthRule(double x, double y)
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    if (x == 0.0)
        return y > 0.0 ? 90.0 : 270.0;
    if (y == 0.0)
        return x > 0.0 ? 0.0 : 180.0;
    const double t = atanDegOf(y / x);
    if (x < 0.0)
        return t + 180.0;
    if (y < 0.0)
        return t + 360.0;
    return t;
}

// Inclination from +z of a vector lying in the x-z plane with x >= 0.
double inclinationRule(double x, double z)
{
    if (x == 0.0 && z == 0.0)
        return 0.0;
    if (x == 0.0)
        return z > 0.0 ? 0.0 : 180.0;
    if (z == 0.0)
        return 90.0;
    const double t = atanDegOf(x / z);
    return z < 0.0 ? t + 180.0 : t;
}

namespace {

// The relative inclination of getAPTP: the angle from the parent's axis in
// [0, 360) for A >= 0, that angle less 360 for A < 0 (0 stays 0).
double signedInclination(double x, double z, double A)
{
    const bool pos = A >= 0.0;
    if (x == 0.0 && z == 0.0)
        return 0.0;
    if (x == 0.0) {
        if (z >= 0.0)
            return 0.0;
        return pos ? 180.0 : -180.0;
    }
    if (z == 0.0) {
        if (x > 0.0)
            return pos ? 90.0 : -270.0;
        return pos ? 270.0 : -90.0;
    }
    const double t = atanDegOf(x / z);
    if (z > 0.0) {
        if (x > 0.0)
            return pos ? t : t - 360.0;
        return pos ? t + 360.0 : t;
    }
    return pos ? t + 180.0 : t - 180.0;
}

void addXYZ(point4* P, const point4& Q, double sign)
{
    P->x += sign * Q.x;
    P->y += sign * Q.y;
    P->z += sign * Q.z;
}

}  // namespace

void getAgTg(point4 Ppr, point4 P, double Apg, double Tpg, double A, double T,
             double* Ag, double* Tg)
{
    point4 D{0.0, 0.0, 1.0, 1.0};
    rotY(D, &D, -A);
    rotZ(D, &D, -T);
    rotY(D, &D, -Apg);
    // Through the parent's reference point and back: cancels apart from
    // rounding, kept so the result matches the other walks bit for bit.
    point4 Q{P.x - Ppr.x, P.y - Ppr.y, P.z - Ppr.z, 1.0};
    rotZ(Q, &Q, Tpg);
    addXYZ(&D, Q, 1.0);
    rotZ(D, &D, -Tpg);
    addXYZ(&D, Ppr, 1.0);
    addXYZ(&D, P, -1.0);

    const double tg = azimuthRule(D.x, D.y);
    rotZ(D, &D, tg);
    *Ag = inclinationRule(D.x, D.z);
    *Tg = tg;
}

void getAPTP(point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tg, double* T1,
             point4 P1, double A, double Ag, double* A1)
{
    point4 P2{0.0, 0.0, 1.0, 1.0};
    rotY(P2, &P2, -Ag);
    rotZ(P2, &P2, -Tg);
    addXYZ(&P2, P1, 1.0);

    addXYZ(&P1, Ppp, -1.0);
    addXYZ(&P2, Ppp, -1.0);
    addXYZ(&Ppr, Ppp, -1.0);
    rotZ(P1, &P1, Tppg);
    rotZ(P2, &P2, Tppg);
    rotZ(Ppr, &Ppr, Tppg);

    addXYZ(&P1, Ppr, -1.0);
    addXYZ(&P2, Ppr, -1.0);
    rotY(P1, &P1, Appg);
    rotY(P2, &P2, Appg);

    point4 V{P2.x - P1.x, P2.y - P1.y, P2.z - P1.z, 1.0};
    const double t = azimuthRule(V.x, V.y);
    *T1 = t;
    rotZ(V, &V, t);
    *A1 = signedInclination(V.x, V.z, A);
}

// ---- view matrices

void getVPmatrix(int16_t A, int16_t E)
{
    double Rz[4][4], Rx90[4][4], RxE[4][4], S[4][4], t1[4][4], t2[4][4];
    const double a = -A * euler, e = -E * euler, q = -90.0 * euler;
    GetRz(std::sin(a), std::cos(a), Rz);
    GetRx(std::sin(q), std::cos(q), Rx90);
    GetRx(std::sin(e), std::cos(e), RxE);
    GetS1(1.0, -1.0, 1.0, S);
    Mproduct(Rz, Rx90, t1);
    Mproduct(t1, RxE, t2);
    Mproduct(t2, S, TM);
}

void getVPmatrixR(int16_t A, int16_t E)
{
    double Rz[4][4], Rx90[4][4], RxE[4][4], S[4][4], t1[4][4], t2[4][4];
    const double a = A * euler, e = E * euler, q = 90.0 * euler;
    GetRz(std::sin(a), std::cos(a), Rz);
    GetRx(std::sin(q), std::cos(q), Rx90);
    GetRx(std::sin(e), std::cos(e), RxE);
    GetS1(1.0, -1.0, 1.0, S);
    Mproduct(S, RxE, t1);
    Mproduct(t1, Rx90, t2);
    Mproduct(t2, Rz, TMr);
}

void getEyeP()
{
    const double a = Azimuth * euler, e = Elevation * euler;
    eyeP = point4{-std::sin(a) * std::cos(e), -std::cos(a) * std::cos(e), std::sin(e), 1.0};
}
