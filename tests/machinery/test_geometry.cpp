// Ring-frame angles, ring points and element orientation: the worked cases
// of the ring geometry and of the orientation along curved segments.
#include <gtest/gtest.h>

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "machinery/Orientation.h"
#include "machinery/SegmentRing.h"

namespace {

constexpr double kEps = 1e-9;

struct Frame {
    double Agx, Tgx, Roll;
};

Frame ringFrame(double Appg, double Tppg, double Ap, double Tp, double Apg, double Tpg, double Ws1 = 0.1)
{
    const point4 Ppp = {0.3, -0.2, 1.5, 1}, Ppr = {0.35, -0.2, 1.6, 1};
    Frame f{};
    getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr, Ap, Apg, Tp, Tpg, &f.Agx, &f.Tgx, &f.Roll, Ws1);
    return f;
}

void expectPoint(const point4& p, double x, double y, double z, double eps = kEps)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
    EXPECT_NEAR(p.z, z, eps);
    EXPECT_EQ(p.h, 1.0);
}

}  // namespace

// ---- ring-frame angles

TEST(RingFrame, ChildAlongItsNaturalAxisHasOnlyATurn)
{
    double Ag, Tg;
    getAgTgTR(30, 0, 45, 90, &Ag, &Tg);  // the child's true direction
    EXPECT_NEAR(Ag, 52.24, 0.01);
    EXPECT_NEAR(Tg, 63.43, 0.01);
    const Frame f = ringFrame(30, 0, 45, 90, Ag, Tg);
    EXPECT_NEAR(f.Agx, 0.0, 1e-7);
    EXPECT_NEAR(f.Roll, 0.0, 1e-7);
    EXPECT_NEAR(f.Tgx, -39.23, 0.01);
}

TEST(RingFrame, WorkedCases)
{
    struct Case {
        double Appg, Tppg, Ap, Tp, Apg, Tpg, Ws1;
        double Agx, Tgx, Roll;
    } cases[] = {
        {10, 20, 40, 60, 45, 30, 0.0, 0, 0, 0},      // zero width: both reference points on the start point
        {37, 211, 0, 0, 37, 211, 0.1, 0, 0, 0},      // leaf stem prolonging its twig
        {0, 0, 45, 30, 45, 30, 0.1, 0, 0, 0},        // vertical parent, child along its natural axis
        {10, 20, 40, 60, 10, 20, 0.1, -40, -60, 0},  // child given its parent's direction
    };
    for (const Case& c : cases) {
        const Frame f = ringFrame(c.Appg, c.Tppg, c.Ap, c.Tp, c.Apg, c.Tpg, c.Ws1);
        EXPECT_NEAR(f.Agx, c.Agx, 1e-7) << c.Appg << "/" << c.Ap;
        EXPECT_NEAR(f.Tgx, c.Tgx, 1e-7) << c.Appg << "/" << c.Ap;
        EXPECT_NEAR(f.Roll, c.Roll, 1e-7) << c.Appg << "/" << c.Ap;
    }
    const Frame tilted = ringFrame(0, 0, 45, 30, 45, 0);
    EXPECT_NE(tilted.Agx, 0.0);
    EXPECT_NE(tilted.Tgx, 0.0);
    EXPECT_NE(tilted.Roll, 0.0);
}

TEST(RingFrame, TurnAboutTheCommonAxis)
{
    // Natural frame F(0, 0) R_z(Tp) R_y(0) against F(0, 0): a pure turn by Tp.
    const struct {
        double Tp, Tgx;
    } cases[] = {{90, -90}, {180, -180}, {-90, 90}};
    for (const auto& c : cases) {
        const Frame f = ringFrame(0, 0, 0, c.Tp, 0, 0);
        EXPECT_NEAR(f.Tgx, c.Tgx, 1e-9) << c.Tp;
        EXPECT_NEAR(f.Roll, 0.0, 1e-9);
        EXPECT_NEAR(f.Agx, 0.0, 1e-9);
    }
}

// ---- ring points

TEST(RingPoints, AngleZeroLiesOnTheFrameXAndTheUndersideOfHorizontals)
{
    const point4 P = {1, 2, 3, 1};
    point4 Q;
    getPointPair3g(&P, &Q, 1, 1, 0, 0, 0, 0, 0, 0);
    expectPoint(Q, 2, 2, 3);
    getPointPair3g(&P, &Q, 1, 1, 90, 0, 0, 0, 0, 0);
    expectPoint(Q, 1, 3, 3);
    getPointPair3g(&P, &Q, 1, 1, 0, 90, 0, 0, 0, 0);
    expectPoint(Q, 1, 2, 2);
    // Ellipse: Ws2 along angle 0, Ws1 along angle 90.
    getPointPair3g(&P, &Q, 1, 2, 0, 0, 0, 0, 0, 0);
    expectPoint(Q, 3, 2, 3);
    getPointPair3g(&P, &Q, 1, 2, 90, 0, 0, 0, 0, 0);
    expectPoint(Q, 1, 3, 3);
}

TEST(RingPoints, PairIsTwoSingleRingPoints)
{
    const point4 P = {0.1, 0.2, 0.3, 1}, R = {0.4, 0.1, 0.9, 1};
    point4 P1, R1, p, r;
    getPointPair4g(&P, &R, &P1, &R1, 0.1, 0.2, 0.05, 0.07, 33, 47, 20, 25, 100, 110, 3, -40, 7);
    getPointPair3g(&P, &p, 0.1, 0.2, 33, 20, 100, 3, -40, 7);
    getPointPair3g(&R, &r, 0.05, 0.07, 47, 25, 110, 3, -40, 7);
    EXPECT_EQ(P1.x, p.x);
    EXPECT_EQ(P1.y, p.y);
    EXPECT_EQ(P1.z, p.z);
    EXPECT_EQ(R1.x, r.x);
    EXPECT_EQ(R1.y, r.y);
    EXPECT_EQ(R1.z, r.z);
}

TEST(RingPoints, FootprintRingOfAChildOnAVerticalParent)
{
    // Parent vertical at the origin, child azimuth 0 (radial direction +x):
    // the footprint lies in the plane x = const, Ws2 along the parent's axis
    // (angle 0 towards its base), Ws1 across.
    const point4 zero = {0, 0, 0, 1}, P = {0.2, 0, 1, 1};
    point4 Q;
    getPointPair32(&P, &Q, 0.1, 0.3, 0, &zero, &zero, 0, 90, 0, 0);
    expectPoint(Q, 0.2, 0, 0.7);
    getPointPair32(&P, &Q, 0.1, 0.3, 90, &zero, &zero, 0, 90, 0, 0);
    expectPoint(Q, 0.2, 0.1, 1);
}

// ---- orientation along curved segments

TEST(Orientation, ChildDirectionOnTheTrunk)
{
    const struct {
        double Agw22, Tgw22, A, T, Ag, Tg;
    } cases[] = {
        {0, 0, 30, 0, 30, 0},   {0, 0, 30, 90, 30, 90},    {90, 0, 90, 0, 180, 0},
        {90, 0, 90, 90, 90, 90}, {25, 140, 0, 77, 25, 140}, {10, 20, 180, 0, 170, 200},
    };
    for (const auto& c : cases) {
        double Ag, Tg;
        getAgTgTR(c.Agw22, c.Tgw22, c.A, c.T, &Ag, &Tg);
        EXPECT_NEAR(Ag, c.Ag, 1e-9) << c.Agw22 << "," << c.Tgw22 << " " << c.A << "," << c.T;
        EXPECT_NEAR(Tg, c.Tg, 1e-9) << c.Agw22 << "," << c.Tgw22 << " " << c.A << "," << c.T;
    }
}

TEST(Orientation, RingFrameEntersTheBranchDirection)
{
    double Ag, Tg, Ag2, Tg2;
    getAgTgBR(40, 70, 35, 15, &Ag, &Tg, 0, 0, 0);
    getAgTgTR(40, 70, 35, 15, &Ag2, &Tg2);
    EXPECT_EQ(Ag, Ag2);
    EXPECT_EQ(Tg, Tg2);
    getAgTgBR(0, 0, 0, 0, &Ag, &Tg, 30, 0, 0);
    EXPECT_NEAR(Ag, 30, 1e-9);
    EXPECT_NEAR(Tg, 180, 1e-9);
    getAgTgBR(0, 0, 0, 0, &Ag, &Tg, 0, 0, 30);
    EXPECT_NEAR(Ag, 30, 1e-9);
    EXPECT_NEAR(Tg, 270, 1e-9);
    getAgTgBR(0, 0, 0, 0, &Ag, &Tg, 0, 50, 0);
    EXPECT_NEAR(Ag, 0, 1e-9);
}

TEST(Orientation, StartPointOnTheTrunk)
{
    const point4 O = {0, 0, 0, 1};
    point4 P1;
    getP1TR(O, &P1, 0, 0, 0, 0.2, 0.05);
    expectPoint(P1, 0.15, 0, 0);
    getP1TR(O, &P1, 0, 0, 90, 0.2, 0.05);
    expectPoint(P1, 0, 0.15, 0);
    getP1TR(O, &P1, 0, 0, 0, 0.2, 0.005);  // counts as 0.01
    expectPoint(P1, 0.19, 0, 0);
    getP1TR(O, &P1, 0, 0, 0, 0.2, 0.2);  // no room: the least offset
    expectPoint(P1, 0.001, 0, 0);
    getP1TR(O, &P1, 90, 0, 0, 0.2, 0.05);  // horizontal parent: the underside
    expectPoint(P1, 0, 0, -0.15);
    // Branches: a needle wider than its twig starts beyond the twig's axis.
    getP1BR(O, &P1, 0, 0, 0, 0, 0, 0, 0.01, 0.03);
    expectPoint(P1, -0.02, 0, 0);
}

TEST(Orientation, JointDirectionAndAngleRules)
{
    double AgP, TgP;
    getAgPTgPBC2(0, 0, 90, 0, &AgP, &TgP);
    EXPECT_NEAR(AgP, 45, 1e-9);
    EXPECT_NEAR(TgP, 0, 1e-9);
    getAgPTgPBC2(63, 250, 63, 250, &AgP, &TgP);
    EXPECT_NEAR(AgP, 63, 1e-9);
    EXPECT_NEAR(TgP, 250, 1e-9);
    point4 zero = {0, 0, 0, 1};  // a zero vector has inclination 0 and azimuth 0
    getAgwTgw1(&zero, &AgP, &TgP);
    EXPECT_EQ(AgP, 0);
    EXPECT_EQ(TgP, 0);

    EXPECT_EQ(getAx(0, -1), -90);
    EXPECT_EQ(getAx(-1, 0), 180);
    EXPECT_NEAR(getAx(-1, -1), 225, 1e-12);
    EXPECT_NEAR(getAx(1, -1), 315, 1e-12);
    EXPECT_EQ(getAx(0, 0), 0);

    point4 v = {0, -2, 0, 1};
    double Agw, Tgw;
    getAgwTgw1(&v, &Agw, &Tgw);
    EXPECT_EQ(Tgw, 270);
    EXPECT_EQ(Agw, 90);
    EXPECT_NEAR(v.x, 2, 1e-12);
}

TEST(Orientation, RollFollowsTheAzimuthChange)
{
    double AgP, TgP, alpha = 100;
    getAgPTgPBC1(10, 0, 10, 40, &AgP, &TgP, &alpha, 0);
    EXPECT_NEAR(AgP, 9.408, 1e-3);
    EXPECT_NEAR(TgP, 20, 1e-9);
    EXPECT_NEAR(alpha, 80, 1e-9);  // 60 from the reference 20, against 100
    for (double oldAlpha : {0.0, 90.0}) {
        alpha = 100;
        getAgPTgP(10, 0, 10, 40, &AgP, &TgP, &alpha, oldAlpha);
        EXPECT_NEAR(alpha, 80, 1e-9) << oldAlpha;
    }
    // Across north: azimuths 350 and 10 differ by 20, not 340.
    alpha = 0;
    getAgPTgP(10, 330, 10, 350, &AgP, &TgP, &alpha, 0);
    EXPECT_NEAR(TgP, 340, 1e-9);
    EXPECT_NEAR(alpha, 10, 1e-9);
    alpha = 0;
    getAgPTgP(10, 30, 10, 350, &AgP, &TgP, &alpha, 0);
    EXPECT_NEAR(TgP, 10, 1e-9);
    EXPECT_NEAR(alpha, 20, 1e-9);  // Tdiff 20 (not 340): candidates 20 and 340 tie, the first wins
}
