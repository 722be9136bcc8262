// Segment ring geometry: the ring-frame angles of a child element and the
// points of the elliptic rings a segment's surface is spanned between.
// Angles in degrees; every point produced has h = 1.
#pragma once
#include "base/GeneralUtils.h"
#include "base/Types.h"

void getPP1P2(const point4* Ppp, const point4* tPpr, point4* P, point4* P1, point4* P2, double Ws, double Ap,
              double A, double Tp, double T);
// Overwrites *P1 and *P2 with their transformed offsets: pass scratch copies.
void getAlphaRoll(const point4* P, point4* P1, point4* P2, double Ag, double Tg, double* Agx, double* Tgx,
                  double* Roll);
void getAlphaRollBB(const point4* Ppp, double Appg, double Tppg, const point4* Ppr, double Ap, double Apg,
                    double Tp, double Tpg, double* Agx, double* Tgx, double* Roll, double Ws1);
// The turns getAlphaRollBB takes from the parent's direction (Appg, Tppg):
// turnOf(Tppg), turnOf(-Appg) and turnOf(-Tppg), the same for all the children
// (or needles) of one parent piece.
struct ParentTurns {
    Turn tppgBack, appg, tppg;
};
// getPP1P2, getAlphaRoll and getAlphaRollBB with their turns at hand: ap, a,
// tp and t are turnOf(-Ap), turnOf(-A), turnOf(-Tp) and turnOf(-T); ag, tg,
// apg and tpg are turnOf(Ag), turnOf(Tg), turnOf(Apg) and turnOf(Tpg).
void getPP1P2(const point4* Ppp, const point4* tPpr, point4* P, point4* P1, point4* P2, double Ws, Turn ap, Turn a,
              Turn tp, Turn t);
void getAlphaRoll(const point4* P, point4* P1, point4* P2, Turn ag, Turn tg, double* Agx, double* Tgx, double* Roll);
void getAlphaRollBB(const point4* Ppp, const ParentTurns& parent, const point4* Ppr, Turn ap, Turn tp, Turn apg,
                    Turn tpg, double* Agx, double* Tgx, double* Roll, double Ws1);

void getPointPair3g(const point4* P, point4* P1, double Ws1, double Ws2, double AlphaP, double AsP, double TsP,
                    double Agx, double Tgx, double Roll);
// The turns getPointPair3g takes from a ring's direction (AsP, TsP) and frame
// (Agx, Tgx, Roll): the same for every corner of the ring, so a ring walk
// looks them up once.
struct RingTurns {
    Turn agx, roll, tgx, asp, tsp;
};
inline RingTurns ringTurnsOf(double AsP, double TsP, double Agx, double Tgx, double Roll)
{
    return RingTurns{turnOf(Agx), turnOf(-Roll), turnOf(Tgx), turnOf(-AsP), turnOf(-TsP)};
}
// getPointPair3g with the ring's turns and the corner's turn a = turnOf(AlphaP)
// at hand; inline, as the ring walks call it for every corner.
inline void getPointPair3g(const point4* P, point4* P1, double Ws1, double Ws2, Turn a, const RingTurns& t)
{
    point4 v = {Ws2 * a.c, Ws1 * a.s, 0.0, 1.0};
    rotY(v, &v, t.agx);
    rotX(v, &v, t.roll);
    rotZ(v, &v, t.tgx);
    rotY(v, &v, t.asp);
    rotZ(v, &v, t.tsp);
    *P1 = point4{P->x + v.x, P->y + v.y, P->z + v.z, 1.0};
}
inline void getPointPair3g(const point4* P, point4* P1, double Ws1, double Ws2, double AlphaP, const RingTurns& t)
{
    getPointPair3g(P, P1, Ws1, Ws2, turnOf(AlphaP), t);
}
void getPointPair4g(const point4* P, const point4* R, point4* P1, point4* R1, double Ws1, double Ws2, double We1,
                    double We2, double AlphaP, double AlphaR, double AsP, double AsR, double TsP, double TsR,
                    double Agx, double Tgx, double Roll);
void getPointPair32(const point4* P, point4* P1, double Ws1, double Ws2, double AlphaP, const point4* Pc,
                    const point4* Ppr, double Ap, double AsP, double Tp, double TsP);
// getPointPair32 with the corner's turn a = turnOf(AlphaP) at hand.
void getPointPair32(const point4* P, point4* P1, double Ws1, double Ws2, Turn a, const point4* Pc,
                    const point4* Ppr, double Ap, double AsP, double Tp, double TsP);

// Trunk ring points: the corners of the circular rings a trunk tube is spanned
// between. The trunk sinks that use them come with the trunk walkers.

// *P1 = Ppr + P + the point at angle AlphaP of the ring of half-width Ws that
// lies across the direction (AsP, TsP); P is the centre relative to Ppr.
void getPointPair3Tr(const point4* P, point4* P1, double Ws, double AlphaP, const point4* Ppr, double AsP,
                     double TsP);
// The corresponding points of two rings at once.
void getPointPair4Tr(const point4* P, const point4* R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, const point4* Ppr, double AsP, double AsR, double TsP, double TsR);
