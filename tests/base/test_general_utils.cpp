// Rounding, value text, line laws, matrices, rotations, normals, angle
// normalisation, transforms and direction angles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <cstring>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"

namespace {

// Absolute tolerance. Doubles near 1000, the largest coordinate compared with it, lie about
// 1.1e-13 apart, so a few roundings still pass.
constexpr double kTol = 1e-12;

// Compares x, y and z within tol but h exactly, because h is set or carried over and never
// rounded. The default of 1 is what the rotations and point builders must leave there, whatever h
// came in.
void expectPoint(const point4& P, double x, double y, double z, double h = 1.0, double tol = kTol)
{
    EXPECT_NEAR(P.x, x, tol);
    EXPECT_NEAR(P.y, y, tol);
    EXPECT_NEAR(P.z, z, tol);
    EXPECT_EQ(P.h, h);
}

// Unit vector at inclination A from +z and azimuth T from +x towards +y. The rotations turn by
// minus their angle, hence the negated arguments. The turn about y has to come first: a turn about
// z leaves the starting vector (0, 0, 1) where it is, and T would be lost.
point4 dir(double A, double T)
{
    point4 V{0.0, 0.0, 1.0, 1.0};
    rotY(V, &V, -A);
    rotZ(V, &V, -T);
    return V;
}

// For tests that write the program's globals, such as ScaleFactor or DXFUnits. Every test starts
// from the reset state and leaves it behind, so the result does not depend on the order in which
// tests run.
class GlobalsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
    }
    void TearDown() override
    {
        resetProgramState();
    }
};

}  // namespace

// ---- rounding and value text

TEST(Rounding, HalfAwayFromZeroWithSixteenBitWrap)
{
    // r16 is the rounded whole number reduced to its low 16 bits, read as signed: 40000 - 65536 =
    // -25536, and 32767.5 rounds to 32768, which wraps to -32768. -32768.4 rounds back into the
    // range and does not wrap.
    const struct {
        double in;
        int16_t r16;
        int32_t r32;
    } cases[] = {
        {2.5, 3, 3},
        {-2.5, -3, -3},
        {0.4999, 0, 0},
        {-0.5, -1, -1},
        {-0.4999, 0, 0},
        {40000.0, -25536, 40000},
        {32767.5, -32768, 32768},
        {-32768.4, -32768, -32768},
        {-32769.0, 32767, -32769},
        {65536.2, 0, 65536},
        {1234.98, 1235, 1235},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundT16(c.in), c.r16);
        EXPECT_EQ(roundT32(c.in), c.r32);
    }
}

TEST(Rounding, BeyondThirtyTwoBitsSaturatesInsteadOfUndefined)
{
    EXPECT_EQ(roundT32(3e9), INT32_MAX);
    EXPECT_EQ(roundT32(-3e9), INT32_MIN);
    EXPECT_EQ(roundT32(std::nan("")), 0);
    EXPECT_EQ(roundT16(3e9), -1);  // low 16 bits of 0x7FFFFFFF
}

// The whole number comes from the conversion inside the 32-bit range and from
// trunc beyond it: both give what trunc then the saturating conversion gives,
// at the range's ends, at the halves and on random values of every size.
TEST(Rounding, DirectConversionAgreesWithTruncEverywhere)
{
    // Reference result: half a unit is added away from zero, then the fraction is cut off, so -0.5
    // becomes -1.0 and gives -1.
    auto byTrunc = [](double A) -> int32_t {
        const double r = A >= 0.0 ? std::trunc(A + 0.5) : std::trunc(A - 0.5);
        // Only NaN differs from itself. It has to be caught before the limits, since both
        // comparisons below are false for NaN and the cast would then be undefined.
        if (!(r == r))
            return 0;
        if (r >= 2147483647.0)
            return INT32_MAX;
        if (r <= -2147483648.0)
            return INT32_MIN;
        return static_cast<int32_t>(r);
    };
    std::vector<double> values = {0.0,           -0.0,          0.5,           -0.5,          1.5,
                                  -1.5,          2147483646.5,  2147483646.49, 2147483647.0,  2147483646.6,
                                  -2147483647.5, -2147483647.6, -2147483648.0, -2147483648.5, -2147483649.0,
                                  4503599627370495.5,           -4503599627370495.5,           1e300,
                                  -1e300,        std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::nan("")};
    // The neighbouring doubles on each side of a critical value. Just below 0.5, adding 0.5 ties
    // and rounds to exactly 1.0, so the reference gives 1 there and roundT32 must give 1 too.
    for (double v : {0.5, 2147483647.0, -2147483648.0, 2147483646.5, -2147483647.5}) {
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, v > 0 ? 1e300 : -1e300));
    }
    // A fixed, nonzero start makes the same values come up in every run, so a failure can be
    // repeated. Zero would stay zero under the shifts and xors.
    uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        // The top 53 bits divided by 2^53 give a value from 0 up to but not including 1, and less
        // 0.5 it takes both signs. The power of two, 0 to 69, then spreads the sizes from
        // fractions to far outside the 32-bit range.
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
        values.push_back(unit * std::ldexp(1.0, static_cast<int>(state % 70)));
    }
    // ASSERT stops at the first mismatch, where EXPECT could print some 200000 of them.
    for (double v : values)
        ASSERT_EQ(roundT32(v), byTrunc(v)) << v;
}

TEST(ValueText, PointInsertedForTenthsAndHundredths)
{
    // The text is a whole number of tenths (digits 1) or hundredths (digits 2), so "123" with 2
    // reads 1.23. A short positive text gains a leading zero, "-5" in tenths becomes "-.5" without
    // one, and an empty text stays empty.
    const struct {
        const char* in;
        int digits;
        const char* out;
    } cases[] = {
        {"12", 1, "1.2"},   {"7", 1, "0.7"},    {"5", 1, "0.5"},     {"-15", 1, "-1.5"},
        {"-5", 1, "-.5"},   {"123", 2, "1.23"}, {"1234", 2, "12.34"}, {"23", 2, "0.23"},
        {"7", 2, "0.07"},   {"3", 2, "0.03"},   {"", 1, ""},         {"", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " / " + std::to_string(c.digits));
        char buf[16];
        // The insertion moves the end of the text past its old terminator. With 'x' behind it, a
        // result that was not terminated anew shows up as trailing x's, where a zeroed buffer
        // would hide it.
        std::memset(buf, 'x', sizeof buf);
        std::strcpy(buf, c.in);
        const int16_t L = static_cast<int16_t>(std::strlen(c.in));
        if (c.digits == 1)
            ToRealNo1(buf, L);
        else
            ToRealNo2(buf, L);
        EXPECT_STREQ(buf, c.out);
    }
}

// ---- straight-line laws

TEST(LineLaws, ClValStoresSlopeInterceptAndExtent)
{
    // The line is y = a x + b, with dx and dy running from the first point to the second. Last
    // row: dx = -4, dy = 8, so a = -2 and b = 3 + 2 * 2 = 7.
    const struct {
        double x1, y1, x2, y2;
        double a, b, dx, dy;
    } cases[] = {
        {1, 2, 1, 2, 0, 0, 0, 0},        // coincident: null line
        {1, 2, 1, 5, 0, 1, 0, 3},        // vertical: b is its x
        {0, 2, 4, 2, 0, 2, 4, 0},        // horizontal
        {0, 1.2, 4, 2, 0.2, 1.2, 4, 0.8},
        {2, 3, -2, 11, -2, 7, -4, 8},
    };
    for (const auto& c : cases) {
        // Packs the coordinates into one number that tells the failing row: 1212 for the first,
        // 1215 for the second.
        SCOPED_TRACE(c.x1 * 1000 + c.y1 * 100 + c.x2 * 10 + c.y2);
        const lCoef cl = clVal(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(cl.a, c.a, kTol);
        EXPECT_NEAR(cl.b, c.b, kTol);
        EXPECT_EQ(cl.dx, c.dx);
        EXPECT_NEAR(cl.dy, c.dy, kTol);
    }
}

TEST(LineLaws, ValuesAlongLinesAndTheirDegenerateForms)
{
    // This is y = -2x + 7, so x = 1.5 gives 4 and back. All values are exact in binary, which
    // allows EXPECT_EQ.
    const lCoef sloped = clVal(2, 3, -2, 11);
    EXPECT_EQ(yVal(&sloped, 1.5), 4.0);
    EXPECT_EQ(xVal(&sloped, 4.0), 1.5);
    // A vertical line has no single y for an x: both functions return b, its x. A caller of yVal
    // therefore gets an x here, not a height.
    const lCoef vertical = clVal(1, 2, 1, 5);
    EXPECT_EQ(xVal(&vertical, 99.0), 1.0);
    EXPECT_EQ(yVal(&vertical, -7.0), 1.0);
    const lCoef null = clValNull();
    EXPECT_EQ(yVal(&null, 123.0), 0.0);
    EXPECT_EQ(xVal(&null, 123.0), 0.0);

    // Takes two points and an x, and gives the y there on their line: 10 - 2 * 1 = 8 in the third
    // call. A vertical pair gives its x, as yVal does, but coincident points give their y (2),
    // where the null line gives 0.
    EXPECT_EQ(Ratio(1, 2, 1, 5, 7.5), 1.0);
    EXPECT_EQ(Ratio(1, 2, 1, 2, 7.5), 2.0);
    EXPECT_EQ(Ratio(0, 10, 4, 2, 1.0), 8.0);
    EXPECT_EQ(Ratio(0, 10, 4, 2, 6.0), -2.0);  // beyond the points: extrapolated
}

TEST(LineLaws, IntersectionOfCrossingParallelAndVerticalLines)
{
    const lCoef yx = clVal(0, 0, 1, 1);
    expectPoint(LineIntersection2D(yx, clVal(0, 2, 2, 0)), 1, 1, 0);
    expectPoint(LineIntersection2D(clVal(3, 0, 3, 5), yx), 3, 3, 0);
    // Parallel lines are reported by z = -1 with x and y zero, and a real crossing has z = 0.
    // Since (0, 0) can also be a crossing, a caller has to look at z.
    expectPoint(LineIntersection2D(yx, clVal(0, 4, 1, 5)), 0, 0, -1);
    expectPoint(LineIntersection2D(clVal(3, 0, 3, 5), clVal(-1, 0, -1, 5)), 0, 0, -1);
}

// ---- matrices and rotations

TEST(Rotations, TurnByMinusAngleAndSetHToOne)
{
    point4 P;
    // The h of 7 going in shows that the rotation sets h to 1 and does not copy it.
    rotZ(point4{1, 0, 0, 7}, &P, 90);
    expectPoint(P, 0, -1, 0);
    rotY(point4{0, 0, 1, 7}, &P, -90);
    expectPoint(P, 1, 0, 0);
    rotX(point4{0, 1, 0, 7}, &P, 90);
    expectPoint(P, 0, 0, -1);
    rotX(point4{0, 0, 1, 7}, &P, 90);
    expectPoint(P, 0, 1, 0);
    expectPoint(dir(90, 90), 0, 1, 0);
    expectPoint(dir(180, 0), 0, 0, -1);
}

TEST(Rotations, SourceMayBeTheTarget)
{
    point4 P{1, 2, 3, 1};
    // The new x and the new y each need both old coordinates. If one were stored in P before the
    // other was worked out, turning by 30 and back would not return to (1, 2, 3).
    rotZ(P, &P, 30);
    rotZ(P, &P, -30);
    expectPoint(P, 1, 2, 3);
    rotY(P, &P, 180);
    expectPoint(P, -1, 2, -3);
}

TEST(Matrices, ProductAppliesFirstMatrixFirst)
{
    double Rz[4][4], Rx[4][4], M[4][4], Mswap[4][4];
    // The arguments are the sine and the cosine, not an angle.
    GetRz(1.0, 0.0, Rz);  // 90 degrees
    GetRx(1.0, 0.0, Rx);
    Mproduct(Rz, Rx, M);
    Mproduct(Rx, Rz, Mswap);

    const point4 p{1, 2, 3, 1};
    point4 step, both, swapped;
    Pproduct(p, &step, Rz);
    expectPoint(step, 2, -1, 3);
    Pproduct(step, &step, Rx);
    expectPoint(step, 2, 3, 1);
    Pproduct(p, &both, M);
    expectPoint(both, 2, 3, 1);
    // In the other order the point goes to (1, 3, -2) and then (3, -1, -2), so x is 3 where the
    // right order gives 2.
    Pproduct(p, &swapped, Mswap);
    EXPECT_NE(swapped.x, both.x);
}

TEST(Matrices, ScaleAndHomogeneousComponentKept)
{
    double S[4][4];
    GetS1(2, -1, 0.5, S);
    point4 P{3, 4, 6, 2};
    // Unlike the rotations, the matrix product carries h through: it stays 2.
    Pproduct(P, &P, S);
    expectPoint(P, 6, -4, 3, 2);
}

// ---- points, normals and angles

TEST(PointsAndNormals, StepAlongTwoAngles)
{
    const point4 P{1, 2, 3, 9};
    // The arguments are a length, an inclination from +z and an azimuth. Whole turns change
    // nothing, so 450 and 360 act as 90 and 0, and at inclination 0 or 180 the azimuth has no
    // effect.
    expectPoint(getN(&P, 2, 90, 0), 3, 2, 3);
    expectPoint(getN(&P, 2, 450, 360), 3, 2, 3);
    expectPoint(getN(&P, 2, 90, 90), 1, 4, 3);
    expectPoint(getN(&P, 4, 0, 123), 1, 2, 7);
    expectPoint(getN(&P, 1, 180, 0), 1, 2, 2);
}

TEST(PointsAndNormals, UnitNormalsAndZeroForDegenerateInput)
{
    const point4 O{0, 0, 0, 1}, X{1, 0, 0, 1}, Y{0, 1, 0, 1}, X2{2, 0, 0, 1};
    // The normal follows the right-hand rule, so swapping the last two points flips it. Three
    // points on one line have no normal, and the zero vector comes back instead of a division by
    // zero length.
    expectPoint(getNormal1(&O, &X, &Y), 0, 0, 1);
    expectPoint(getNormal1(&O, &Y, &X), 0, 0, -1);
    expectPoint(getNormal1(&O, &X, &X2), 0, 0, 0);
    const point4 A{3, 4, 0, 1};
    // Unit vector from the second point to the first: (3, 4, 0) / 5. Coincident points give zero.
    expectPoint(getCNormal(&A, &O), 0.6, 0.8, 0);
    expectPoint(getCNormal(&A, &A), 0, 0, 0);
}

TEST(AngleNormalisation, TableOfReductions)
{
    const struct {
        int32_t in;
        int16_t out;
    } whole[] = {{-30, 330}, {720, 0}, {359, 359}, {360, 0}, {-360, 0}, {-721, 359}, {0, 0}};
    for (const auto& c : whole)
        EXPECT_EQ(A0360(c.in), c.out) << c.in;

    // A0360R brings the angle into 0 up to but not including 360, while A0360minR only drops whole
    // turns and keeps the sign: -400 gives 320 from the one and -40 from the other.
    const struct {
        double in, r, minR;
    } real[] = {{-30.5, 329.5, -30.5}, {-400, 320, -40}, {400, 40, 40},
                {720.25, 0.25, 0.25},   {-720, 0, 0},     {359.75, 359.75, 359.75}};
    for (const auto& c : real) {
        EXPECT_NEAR(A0360R(c.in), c.r, kTol) << c.in;
        EXPECT_NEAR(A0360minR(c.in), c.minR, kTol) << c.in;
    }
    // Beyond 32767 whole turns the remainder still lies within one turn.
    EXPECT_NEAR(A0360R(360.0 * 40000 + 10), 10.0, 1e-6);
}

// Within one turn the reductions skip the division by 360; they must give
// bit for bit what subtracting the whole turns gives, signed zeros included.
TEST(AngleNormalisation, ShortcutWithinOneTurnKeepsEveryBit)
{
    auto byTurns = [](double A) { return A - 360.0 * numeric_detail::turns16(A); };
    const double below360 = std::nextafter(360.0, 0.0);
    const double cases[] = {0.0,       -0.0,      1e-300,   -1e-300,   0.5,    -0.5,       89.999999999999,
                            -179.75,   359.75,    -359.75,  below360,  -below360, 360.0, -360.0,
                            720.25,    -720.0,    1e9,      -1e9,      std::numeric_limits<double>::infinity()};
    for (double A : cases) {
        // Compared as bit patterns because == takes 0.0 and -0.0 for equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint64_t>(A0360minR(A)), std::bit_cast<uint64_t>(byTurns(A))) << A;
        const double r = byTurns(A);
        EXPECT_EQ(std::bit_cast<uint64_t>(A0360R(A)), std::bit_cast<uint64_t>(r < 0.0 ? r + 360.0 : r)) << A;
    }
    EXPECT_TRUE(std::isnan(A0360minR(std::nan(""))));
}

TEST(AngleNormalisation, VectorAngleIsDefinedAtBothEnds)
{
    EXPECT_EQ(vectorAngle(8, 8, 0, 0), 0.0);  // dot product rounds to just above 1
    // The arguments are the two inclinations, then the two azimuths: here a horizontal and a
    // vertical direction, below two horizontal ones a quarter turn apart.
    EXPECT_NEAR(vectorAngle(90, 0, 90, 0), 90.0, 1e-9);
    EXPECT_NEAR(vectorAngle(90, 90, 0, 90), 90.0, 1e-9);
    // Opposite directions whose dot product rounds to just below -1.
    const double opposite = vectorAngle(8, 172, 22, 202);
    // An arc cosine of anything outside -1 to 1 is NaN, so the rounded dot product has to be
    // brought back into that range first.
    EXPECT_FALSE(std::isnan(opposite));
    EXPECT_NEAR(opposite, 180.0, 1e-9);
}

TEST(PointsAndNormals, ChildStartOnParentSurface)
{
    point4 P1;
    // The start lies 0.5 - 0.2 = 0.3 from the parent's point, along +x for an upright parent. That
    // offset is turned by the roll (the third angle) about the parent's axis, then by its
    // inclination and azimuth.
    getP1(point4{1, 2, 3, 1}, &P1, 0, 0, 0, 0.5, 0.2);
    expectPoint(P1, 1.3, 2, 3);
    getP1(point4{1, 2, 3, 1}, &P1, 0, 0, 90, 0.5, 0.2);  // roll 90 about a vertical parent
    expectPoint(P1, 1, 2.3, 3);
    getP1(point4{1, 2, 3, 1}, &P1, 90, 0, 0, 0.5, 0.2);  // parent lying along +x
    expectPoint(P1, 1, 2, 2.7);
    getP1(point4{1, 2, 3, 1}, &P1, 90, 90, 0, 0.5, 0.2);  // parent lying along +y
    expectPoint(P1, 1, 2, 2.7);
    getP1(point4{1, 2, 3, 1}, &P1, 90, 90, 90, 0.5, 0.2);
    expectPoint(P1, 0.7, 2, 3);
}

TEST(PowerFunction, ExpLnWithZeroAndNegativeBases)
{
    EXPECT_NEAR(XexpN(2, 10), 1024.0, 1e-9);
    EXPECT_NEAR(XexpN(9, 0.5), 3.0, 1e-12);
    EXPECT_EQ(XexpN(0, 3), 0.0);
    EXPECT_EQ(XexpN(-8, 1.0 / 3.0), 0.0);  // no real power: 0, never NaN
}

// ---- model to window and to file

TEST_F(GlobalsFixture, WindowTransformsRoundAndWrapOnSixteenBits)
{
    ScaleFactor = 10.0;
    ActiveAnchorOffset = {185, 5};
    AnchorOffset = {180, 7};
    EXPECT_EQ(transX(1.25), 225);   // 224.5 rounds up
    // The window's y grows downwards: 375 - 2 * 10 = 355, less the active offset 5. Rounding comes
    // before the offset is taken off.
    EXPECT_EQ(transX(-1.25), 200);  // 199.5 rounds up
    EXPECT_EQ(transY(2.0), 350);
    EXPECT_EQ(transY(-0.05), 371);  // 375.5 -> 376, less 5
    EXPECT_EQ(transXc(10.5), 191);  // 190.5 -> 191
    EXPECT_EQ(transYc(3.0), 338);

    ScaleFactor = 1.0;
    EXPECT_EQ(transY(375.0 + 32768.0), 32763);  // -32768 - 5 wraps on 16 bits
}

TEST_F(GlobalsFixture, DxfTransformScalesToTheChosenUnit)
{
    DXFUnitsK[2] = 1.0;
    DXFUnitsK[4] = 1000.0;
    // DXFUnits is the index of the factor in DXFUnitsK, so choosing another unit changes the index
    // and leaves the table alone.
    DXFUnits = 4;
    const point4 P{1, -2, 0.5, 7};
    expectPoint(transP(&P), 1000, -2000, 500);
    DXFUnits = 2;
    expectPoint(transP(&P), 1, -2, 0.5);
}

// ---- direction angles

TEST(DirectionAngles, ChildAnglesComposedWithTheParent)
{
    const struct {
        double Apg, Tpg, A, T, Ag, Tg;
    } cases[] = {
        {0, 0, 30, 0, 30, 0},   {0, 0, 30, 90, 30, 90}, {45, 90, 0, 0, 45, 90},
        {0, 0, 180, 0, 180, 0}, {10, 20, 180, 0, 170, 200}, {90, 0, 90, 90, 90, 90},
    };
    // The step between these points has the direction of no row below, so the expected angles can
    // only come from the angle arguments.
    const point4 Ppr{1, 2, 3, 1}, P{1.5, 2.25, 4, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Apg << "/" << c.Tpg << " " << c.A << "/" << c.T);
        // -1 is no expected result, so an output left unwritten fails.
        double Ag = -1, Tg = -1;
        getAgTg(Ppr, P, c.Apg, c.Tpg, c.A, c.T, &Ag, &Tg);
        EXPECT_NEAR(Ag, c.Ag, 1e-9);
        EXPECT_NEAR(Tg, c.Tg, 1e-9);
        EXPECT_GE(Tg, 0.0);
        EXPECT_LT(Tg, 360.0);
    }
}

TEST(DirectionAngles, RelativeAnglesAndTheirSignedRange)
{
    const point4 Ppp{0.5, -1, 2, 1}, Ppr{0.5, -1, 3, 1}, P1{0.5, -1, 2.5, 1};
    double T1 = -1, A1 = -1;
    // The 1 or -1 before the child's inclination matters here by its sign, which picks the range
    // of A1.
    getAPTP(Ppp, 0, 0, Ppr, 0, &T1, P1, 1, 0, &A1);  // along the vertical parent
    EXPECT_EQ(T1, 0.0);
    EXPECT_EQ(A1, 0.0);
    getAPTP(Ppp, 0, 0, Ppr, 0, &T1, P1, -1, 0, &A1);  // 0 stays 0 for A < 0
    EXPECT_EQ(A1, 0.0);

    getAPTP(Ppp, 0, 0, Ppr, 45, &T1, P1, 1, 30, &A1);
    EXPECT_NEAR(T1, 45, 1e-9);
    EXPECT_NEAR(A1, 30, 1e-9);
    // The negative range names the same direction a whole turn lower: 30 - 360 = -330.
    getAPTP(Ppp, 0, 0, Ppr, 45, &T1, P1, -1, 30, &A1);
    EXPECT_NEAR(A1, -330, 1e-9);

    // Straight down and horizontal directions take the range of A's sign.
    getAPTP(Ppp, 0, 0, Ppr, 0, &T1, P1, 1, 180, &A1);
    EXPECT_EQ(A1, 180.0);
    getAPTP(Ppp, 0, 0, Ppr, 0, &T1, P1, -1, 180, &A1);
    EXPECT_EQ(A1, -180.0);
    getAPTP(Ppp, 0, 0, Ppr, 0, &T1, P1, -1, 90, &A1);
    EXPECT_NEAR(A1, -270.0, 1e-9);
    EXPECT_NEAR(T1, 0.0, 1e-9);
}

TEST(DirectionAngles, ParentsOwnDirectionHasNoInclination)
{
    // Along a tilted parent the inclination vanishes to rounding; the azimuth
    // of a (near) zero vector is then not meaningful and is not asserted.
    const point4 Ppp{0.5, -1, 2, 1}, Ppr{0.7, -1.2, 3, 1}, P1{0.6, -1.1, 2.5, 1};
    double T1 = -1, A1 = -1;
    getAPTP(Ppp, 30, 60, Ppr, 60, &T1, P1, 1, 30, &A1);
    EXPECT_NEAR(A1, 0.0, 1e-12);
    EXPECT_GE(T1, 0.0);
    EXPECT_LT(T1, 360.0);
}

TEST(DirectionAngles, RoundTripThroughATiltedParent)
{
    // getAPTP undoes getAgTg: the child's relative angles come back.
    const point4 Ppr{0.3, 0.1, 1.0, 1}, P{0.3, 0.1, 1.0, 1};
    double Ag, Tg, T1, A1;
    getAgTg(Ppr, P, 35, 120, 50, 70, &Ag, &Tg);
    // The positive sign asks for the range in which 50 comes back as 50 and not as -310. The
    // points coincide, so the angles alone carry the direction.
    getAPTP(Ppr, 35, 120, Ppr, Tg, &T1, P, 1, Ag, &A1);
    EXPECT_NEAR(A1, 50, 1e-9);
    EXPECT_NEAR(T1, 70, 1e-9);
}
