// Numeric and geometric utilities shared by every part of the program:
// rounding, decimal-point insertion, straight-line laws, 4 x 4 matrices,
// rotations, steps along a direction, normals, angle normalisation, the
// model-to-window and model-to-DXF transforms, direction-angle conversions.
//
// All angles are degrees. A direction (A, T) has inclination A from +z and
// azimuth T in the x-y plane from +x towards +y; its unit vector is
// (sin A cos T, sin A sin T, cos A) = (0, 0, 1) turned by rotY(-A), rotZ(-T).
// Matrices are 4 x 4 doubles stored row by row and act on column vectors.
#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include "base/AppGlobals2.h"
#include "base/Types.h"

// ---- rounding and value text

namespace numeric_detail {

// Half away from zero into the 32-bit range. Values beyond it (and NaN) have
// no specified result; they saturate so the conversion is always defined.
inline int32_t round32(double A)
{
    const double x = A >= 0.0 ? A + 0.5 : A - 0.5;
    // Inside the range the conversion truncates towards zero exactly as
    // trunc does, so the whole number comes without the rounding call.
    if (x > -2147483648.0 && x < 2147483647.0)
        return static_cast<int32_t>(x);
    const double r = std::trunc(x);
    if (!(r == r))
        return 0;
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(r);
}

// Whole turns in A, truncated towards zero (the 16-bit count of turns; past
// that range the exact count keeps the remainder within one turn).
inline double turns16(double A)
{
    const double k = std::trunc(A / 360.0);
    return k == k ? k : 0.0;
}

}  // namespace numeric_detail

// Half away from zero; formed as a 32-bit integer, its low 16 bits returned
// (so 40000.0 gives -25536, wrapping like the hardware). Values beyond the
// 32-bit range saturate to it.
inline int16_t roundT16(double A)
{
    const uint32_t v = static_cast<uint32_t>(numeric_detail::round32(A));
    return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFFu));
}
// Half away from zero as a signed 32-bit value (saturating beyond its range).
inline int32_t roundT32(double A)
{
    return numeric_detail::round32(A);
}
// S holds the decimal text (length L) of an integer counting tenths; inserts
// the point in place ("12" -> "1.2", "7" -> "0.7"). Needs room for L + 3 chars.
void ToRealNo1(char* S, int16_t L);
// The same for hundredths ("123" -> "1.23", "3" -> "0.03"). Room for L + 4.
void ToRealNo2(char* S, int16_t L);

// ---- straight-line laws

// The line through (P1x, P1y) and (P2x, P2y). Coincident points give the null
// line; a vertical line is stored as a = 0, b = its x.
inline lCoef clValNull()
{
    return lCoef{0.0, 0.0, 0.0, 0.0};
}
inline lCoef clVal(double P1x, double P1y, double P2x, double P2y)
{
    if (P1x == P2x && P1y == P2y)
        return clValNull();
    lCoef cl;
    cl.dx = P2x - P1x;
    cl.dy = P2y - P1y;
    if (cl.dy == 0.0) {
        cl.a = 0.0;
        cl.b = P1y;
    } else if (cl.dx == 0.0) {
        cl.a = 0.0;
        cl.b = P1x;
    } else {
        cl.a = cl.dy / cl.dx;
        cl.b = P1y - cl.a * P1x;
    }
    return cl;
}
// xc * a + b
inline double yVal(const lCoef* cl, double xc)
{
    return xc * cl->a + cl->b;
}
double xVal(const lCoef* cl, double yc);   // b when a = 0, else (yc - b) / a
// y at x on the line through (x1, y1), (x2, y2); x2 = x1 gives y1 when the
// points coincide and x1 otherwise.
double Ratio(double x1, double y1, double x2, double y2, double x);
// Crossing point of two lines of the plane; z = 0 on success, -1 when parallel.
point4 LineIntersection2D(lCoef L1, lCoef L2);

// ---- matrices and rotations

void GetRx(double sinA, double cosA, double Rx[4][4]);
void GetRz(double sinA, double cosA, double Rz[4][4]);
void GetS1(double Sx, double Sy, double Sz, double SS1[4][4]);
// M3 = M2 x M1: applying M3 applies M1 first. M3 must differ from M1 and M2.
void Mproduct(const double M1[4][4], const double M2[4][4], double M3[4][4]);
// *P2 = M1 x P1, all four components. P2 may be the variable P1 came from.
inline void Pproduct(point4 P1, point4* P2, const double M1[4][4])
{
    // Written out row by row: every row the same sum in the same order.
    const double x = P1.x, y = P1.y, z = P1.z, h = P1.h;
    *P2 = point4{M1[0][0] * x + M1[0][1] * y + M1[0][2] * z + M1[0][3] * h,
                 M1[1][0] * x + M1[1][1] * y + M1[1][2] * z + M1[1][3] * h,
                 M1[2][0] * x + M1[2][1] * y + M1[2][2] * z + M1[2][3] * h,
                 M1[3][0] * x + M1[3][1] * y + M1[3][2] * z + M1[3][3] * h};
}
// The sine and cosine of A degrees, s = sin(A euler) and c = cos(A euler),
// bit for bit the values every rotation and direction below uses. The values
// of the angles met last are kept, so the angles an element, a ring or a leaf
// turns by again and again have their sine and cosine taken once.
struct Turn {
    double s, c;
};
// One kept angle (its bits) with its two values; a slot is only ever
// replaced, never wrong. Every slot starts as the angle +0 (sine 0, cosine 1).
struct TurnSlot {
    uint64_t key;
    Turn t;
};
inline constexpr int kTurnBits = 11;
extern std::array<TurnSlot, size_t(1) << kTurnBits> gTurnSlots;
// Takes the sine and cosine of A and keeps them in slot.
void takeTurn(double A, TurnSlot& slot);

// The values are read from the slot on both paths, so a caller's registers
// take them straight from memory.
inline Turn turnOf(double A)
{
    const uint64_t key = std::bit_cast<uint64_t>(A);
    TurnSlot& slot = gTurnSlots[(key * 0x9E3779B97F4A7C15ull) >> (64 - kTurnBits)];
    if (slot.key != key) [[unlikely]]
        takeTurn(A, slot);
    return Turn{slot.t.s, slot.t.c};
}

// The arc tangent and arc cosine in degrees (std::atan(q) / euler,
// std::acos(q) / euler) of values met last, kept the way turnOf keeps sines
// and cosines: the walks ask for the direction of the same vector again and
// again (a stem's frame, a segment's end), so each value is taken once by the
// same calls and then reused. A slot holds one argument's bits and its value;
// it is only ever replaced.
struct KeptValue {
    uint64_t key;
    double v;
};
inline constexpr int kKeptBits = 11;
extern std::array<KeptValue, size_t(1) << kKeptBits> gAtanSlots;
extern std::array<KeptValue, size_t(1) << kKeptBits> gAcosSlots;
void takeAtan(double q, KeptValue& slot);
void takeAcos(double q, KeptValue& slot);

// The value of q kept in slots, taken by take on a miss.
template <std::array<KeptValue, size_t(1) << kKeptBits>& slots, void (*take)(double, KeptValue&)>
inline double keptValueOf(double q)
{
    const uint64_t key = std::bit_cast<uint64_t>(q);
    KeptValue& slot = slots[(key * 0x9E3779B97F4A7C15ull) >> (64 - kKeptBits)];
    if (slot.key != key) [[unlikely]]
        take(q, slot);
    return slot.v;
}

inline double atanDegOf(double q) { return keptValueOf<gAtanSlots, takeAtan>(q); }
inline double acosDegOf(double q) { return keptValueOf<gAcosSlots, takeAcos>(q); }

// Whether two values are one and the same bit pattern (+0 and -0 differ):
// the same calls on them give the same results.
inline bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Turn P1 by -A about the x, y or z axis (clockwise seen from the positive
// axis) into *P2 with h = 1. P2 may be the variable P1 came from. The Turn
// forms take an angle whose sine and cosine are at hand.
inline void rotX(point4 P1, point4* P2, Turn t)
{
    const double s = t.s, c = t.c;
    *P2 = point4{P1.x, c * P1.y + s * P1.z, -s * P1.y + c * P1.z, 1.0};
}

inline void rotY(point4 P1, point4* P2, Turn t)
{
    const double s = t.s, c = t.c;
    *P2 = point4{c * P1.x - s * P1.z, P1.y, s * P1.x + c * P1.z, 1.0};
}

inline void rotZ(point4 P1, point4* P2, Turn t)
{
    const double s = t.s, c = t.c;
    *P2 = point4{c * P1.x + s * P1.y, -s * P1.x + c * P1.y, P1.z, 1.0};
}

inline void rotX(point4 P1, point4* P2, double A) { rotX(P1, P2, turnOf(A)); }
inline void rotY(point4 P1, point4* P2, double A) { rotY(P1, P2, turnOf(A)); }
inline void rotZ(point4 P1, point4* P2, double A) { rotZ(P1, P2, turnOf(A)); }

// ---- points, normals and angles

// Unit normal (P2 - P1) x (P3 - P1); the zero vector for collinear points.
point4 getNormal1(const point4* P1, const point4* P2, const point4* P3);
// Unit vector *P1 - *P; the zero vector when they coincide. Inline: the
// ring walks take one per shaded corner.
inline point4 getCNormal(const point4* P1, const point4* P)
{
    const double x = P1->x - P->x, y = P1->y - P->y, z = P1->z - P->z;
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0)
        return point4{0.0, 0.0, 0.0, 1.0};
    return point4{x / len, y / len, z / len, 1.0};
}
int16_t A0360(int32_t A);        // into 0..359
// remainder by 360 keeping A's sign, (-360, 360)
inline double A0360minR(double A)
{
    // Within one turn the count of turns is +-0 and A - 360 (+-0) is A
    // itself, a zero coming out +0: A + 0 gives the same without the division.
    if (std::fabs(A) < 360.0)
        return A + 0.0;
    return A - 360.0 * numeric_detail::turns16(A);
}
// into [0, 360)
inline double A0360R(double A)
{
    const double r = A0360minR(A);
    return r < 0.0 ? r + 360.0 : r;
}
// The point at distance sg from *P in the direction (Ag2, Tg2), h = 1.
inline point4 getN(const point4* P, double sg, double Ag2, double Tg2)
{
    const Turn a = turnOf(A0360minR(Ag2)), t = turnOf(A0360minR(Tg2));
    return point4{P->x + sg * (a.s * t.c),
                  P->y + sg * (a.s * t.s),
                  P->z + sg * a.c, 1.0};
}
// Angle in degrees between (Agw22, Tgw22) and (Agw33, Tgw33): both
// inclinations first, then both azimuths.
double vectorAngle(double Agw22, double Agw33, double Tgw22, double Tgw33);
// The same with a22 = turnOf(-Agw22) and t22 = turnOf(-Tgw22) at hand (a ring
// walk turns its first ring by the same two); nothing is kept.
double vectorAngle(double Agw22, double Agw33, double Tgw22, double Tgw33, Turn a22, Turn t22);
// Start point of a child on its parent's surface: P + Rz(-Tpg) Ry(-Apg)
// Rz(-T) (Wp - Ws, 0, 0), Wp the parent's and Ws the child's half-width.
void getP1(point4 P, point4* P1, double Apg, double Tpg, double T, double Wp, double Ws);
// x to the power n as exp(n ln x); 0 for x = 0 (and for negative x, where
// no real power is defined).
double XexpN(double x, double n);

// ---- model to window and to file (read ScaleFactor, ActiveAnchorOffset,
//      AnchorOffset, DXFUnits, DXFUnitsK)

int16_t transX(double x);        // window column of a projected model x
int16_t transY(double y);        // window row of a projected model y
int16_t transXc(double x);       // canvas-local column of a value in pixels
int16_t transYc(double y);       // canvas-local row of a value in pixels
// Model point scaled to the DXF unit, h = 1. Inline: every DXF face corner
// passes through it.
inline point4 transP(const point4* P)
{
    const double K = DXFUnitsK[DXFUnits & 7];
    return point4{K * P->x, K * P->y, K * P->z, 1.0};
}

// ---- direction angles

// Azimuth of the vector (x, y) in [0, 360), measured from +x towards +y; the
// axis cases are exact so whole-degree directions keep whole-degree azimuths.
double azimuthRule(double x, double y);
// Inclination from +z of a vector lying in the x-z plane with x >= 0.
double inclinationRule(double x, double z);

// Model angles of a child from its local inclination A and roll T around a
// parent of model angles (Apg, Tpg): *Ag in 0..180, *Tg in [0, 360).
void getAgTg(point4 Ppr, point4 P, double Apg, double Tpg, double A, double T,
             double* Ag, double* Tg);
// The direction (Ag, Tg) seen in the frame of the parent (Ppp, Appg, Tppg):
// *T1 in [0, 360); *A1 in [0, 360) when A >= 0, else the same angle less 360
// (0 stays 0).
void getAPTP(point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tg, double* T1,
             point4 P1, double A, double Ag, double* A1);

// ---- view matrices (angles in whole degrees)
void getVPmatrix(int16_t A, int16_t E);    // TM = S(1,-1,1) Rx(-E) Rx(-90) Rz(-A)
void getVPmatrixR(int16_t A, int16_t E);   // TMr, the exact inverse of TM
void getEyeP();                            // eyeP from Azimuth and Elevation


