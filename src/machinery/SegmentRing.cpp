// Segment ring geometry: ring-frame angles (Agx, Tgx, Roll) fixed once per
// element from its natural frame on the parent, and the ring points of segment
// ends and of a child's footprint on its parent. Pure functions of their
// arguments; the emitters decide which points to join.
#include "machinery/SegmentRing.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"

namespace {

point4 add3(const point4& a, const point4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, 1.0}; }

[[gnu::always_inline]] inline void pp1p2(const point4* Ppp, const point4* tPpr, point4* P, point4* P1, point4* P2,
                                         double Ws, Turn ap, Turn a, Turn tp, Turn t)
{
    point4 tP = {tPpr->x, tPpr->y, tPpr->z, 1.0};
    rotZ(tP, &tP, tp);
    *P = add3(tP, *Ppp);

    point4 v = {0.0, -Ws, 0.0, 1.0};
    rotZ(v, &v, t);
    rotY(v, &v, ap);
    v = add3(v, *tPpr);
    rotZ(v, &v, tp);
    *P1 = add3(v, *Ppp);

    v = {Ws, 0.0, 0.0, 1.0};
    rotY(v, &v, a);
    rotZ(v, &v, t);
    rotY(v, &v, ap);
    v = add3(v, *tPpr);
    rotZ(v, &v, tp);
    *P2 = add3(v, *Ppp);
}

// Every test is an exact comparison with 0: the frames the generators pass
// are built from whole-degree turns, and the zero cases are the exact ones.
[[gnu::always_inline]] inline void alphaRoll(const point4* P, point4* P1, point4* P2, Turn ag, Turn tg, double* Agx,
                                             double* Tgx, double* Roll)
{
    *P1 = {P1->x - P->x, P1->y - P->y, P1->z - P->z, 1.0};
    *P2 = {P2->x - P->x, P2->y - P->y, P2->z - P->z, 1.0};
    rotZ(*P1, P1, tg);
    rotY(*P1, P1, ag);
    rotZ(*P2, P2, tg);
    rotY(*P2, P2, ag);

    double tgx;
    if (P1->x == 0.0 && P1->y == 0.0)
        tgx = 0.0;
    else if (P1->y == 0.0)
        tgx = P1->x >= 0.0 ? -90.0 : 90.0;
    else
        tgx = atanDegOf(P1->x / P1->y);
    if (P1->y > 0.0)
        tgx -= 180.0;
    *Tgx = tgx;

    const Turn back = turnOf(-tgx);
    rotZ(*P1, P1, back);
    rotZ(*P2, P2, back);

    if (P1->y == 0.0 && P1->z == 0.0)
        *Roll = 0.0;
    else if (P1->y == 0.0)
        *Roll = P1->z >= 0.0 ? 90.0 : -90.0;
    else
        *Roll = atanDegOf(P1->z / P1->y);

    if (P2->x == 0.0 && P2->z == 0.0)
        *Agx = 0.0;
    else if (P2->x == 0.0)
        *Agx = P2->z >= 0.0 ? 90.0 : -90.0;
    else
        *Agx = atanDegOf(P2->z / P2->x);
}

[[gnu::always_inline]] inline void alphaRollBB(const point4* Ppp, const ParentTurns& parent, const point4* Ppr, Turn ap,
                                               Turn tp, Turn apg, Turn tpg, double* Agx, double* Tgx, double* Roll,
                                               double Ws1)
{
    point4 tPpr = {Ppr->x - Ppp->x, Ppr->y - Ppp->y, Ppr->z - Ppp->z, 1.0};
    rotZ(tPpr, &tPpr, parent.tppgBack);
    point4 P, P1, P2;
    // The parent's angles go into getPP1P2's slots of the frame it turns in,
    // the element's own into those of the turn inside that frame.
    pp1p2(Ppp, &tPpr, &P, &P1, &P2, Ws1, parent.appg, ap, parent.tppg, tp);
    alphaRoll(&P, &P1, &P2, apg, tpg, Agx, Tgx, Roll);
}

}  // namespace

void getPP1P2(const point4* Ppp, const point4* tPpr, point4* P, point4* P1, point4* P2, double Ws, double Ap,
              double A, double Tp, double T)
{
    pp1p2(Ppp, tPpr, P, P1, P2, Ws, turnOf(-Ap), turnOf(-A), turnOf(-Tp), turnOf(-T));
}

void getPP1P2(const point4* Ppp, const point4* tPpr, point4* P, point4* P1, point4* P2, double Ws, Turn ap, Turn a,
              Turn tp, Turn t)
{
    pp1p2(Ppp, tPpr, P, P1, P2, Ws, ap, a, tp, t);
}

void getAlphaRoll(const point4* P, point4* P1, point4* P2, double Ag, double Tg, double* Agx, double* Tgx,
                  double* Roll)
{
    alphaRoll(P, P1, P2, turnOf(Ag), turnOf(Tg), Agx, Tgx, Roll);
}

void getAlphaRoll(const point4* P, point4* P1, point4* P2, Turn ag, Turn tg, double* Agx, double* Tgx, double* Roll)
{
    alphaRoll(P, P1, P2, ag, tg, Agx, Tgx, Roll);
}

void getAlphaRollBB(const point4* Ppp, double Appg, double Tppg, const point4* Ppr, double Ap, double Apg,
                    double Tp, double Tpg, double* Agx, double* Tgx, double* Roll, double Ws1)
{
    const ParentTurns parent{turnOf(Tppg), turnOf(-Appg), turnOf(-Tppg)};
    alphaRollBB(Ppp, parent, Ppr, turnOf(-Ap), turnOf(-Tp), turnOf(Apg), turnOf(Tpg), Agx, Tgx, Roll, Ws1);
}

void getAlphaRollBB(const point4* Ppp, const ParentTurns& parent, const point4* Ppr, Turn ap, Turn tp, Turn apg,
                    Turn tpg, double* Agx, double* Tgx, double* Roll, double Ws1)
{
    alphaRollBB(Ppp, parent, Ppr, ap, tp, apg, tpg, Agx, Tgx, Roll, Ws1);
}

void getPointPair3g(const point4* P, point4* P1, double Ws1, double Ws2, double AlphaP, double AsP, double TsP,
                    double Agx, double Tgx, double Roll)
{
    getPointPair3g(P, P1, Ws1, Ws2, AlphaP, ringTurnsOf(AsP, TsP, Agx, Tgx, Roll));
}

void getPointPair4g(const point4* P, const point4* R, point4* P1, point4* R1, double Ws1, double Ws2, double We1,
                    double We2, double AlphaP, double AlphaR, double AsP, double AsR, double TsP, double TsR,
                    double Agx, double Tgx, double Roll)
{
    getPointPair3g(P, P1, Ws1, Ws2, AlphaP, AsP, TsP, Agx, Tgx, Roll);
    getPointPair3g(R, R1, We1, We2, AlphaR, AsR, TsR, Agx, Tgx, Roll);
}

void getPointPair32(const point4* P, point4* P1, double Ws1, double Ws2, double AlphaP, const point4* Pc,
                    const point4* Ppr, double Ap, double AsP, double Tp, double TsP)
{
    getPointPair32(P, P1, Ws1, Ws2, turnOf(AlphaP), Pc, Ppr, Ap, AsP, Tp, TsP);
}

void getPointPair32(const point4* P, point4* P1, double Ws1, double Ws2, Turn a, const point4* Pc,
                    const point4* Ppr, double Ap, double AsP, double Tp, double TsP)
{
    point4 v = {Ws2 * a.c, Ws1 * a.s, 0.0, 1.0};
    rotY(v, &v, -AsP);
    rotZ(v, &v, -TsP);
    v = add3(v, *P);
    rotY(v, &v, -Ap);
    v = add3(v, *Pc);
    rotZ(v, &v, -Tp);
    *P1 = add3(v, *Ppr);
}

// Trunk ring points (pure geometry). The trunk's screen and DXF sinks, the flat
// quad and the mold emitters that call these belong to the trunk walkers.


void getPointPair3Tr(const point4* P, point4* P1, double Ws, double AlphaP, const point4* Ppr, double AsP,
                     double TsP)
{
    const Turn a = turnOf(AlphaP);
    point4 v = {Ws * a.c, Ws * a.s, 0.0, 1.0};
    rotY(v, &v, -AsP);
    rotZ(v, &v, -TsP);
    *P1 = {v.x + P->x + Ppr->x, v.y + P->y + Ppr->y, v.z + P->z + Ppr->z, 1.0};
}

void getPointPair4Tr(const point4* P, const point4* R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, const point4* Ppr, double AsP, double AsR, double TsP, double TsR)
{
    getPointPair3Tr(P, P1, Ws, AlphaP, Ppr, AsP, TsP);
    getPointPair3Tr(R, R1, We, AlphaR, Ppr, AsR, TsR);
}
