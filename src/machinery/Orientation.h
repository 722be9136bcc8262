// Element orientation along curved segments: direction angles of vectors,
// a child's model direction and start point on its parent, and the direction
// and roll of the ring at a joint between two segments. Degrees throughout.
#pragma once
#include "base/GeneralUtils.h"
#include "base/Types.h"

// *Agw in 0..180, *Tgw in [0, 360); *P2 is left turned into the x-z plane.
void getAgwTgw1(point4* P2, double* Agw, double* Tgw);
void getTgw1(const point4* P2, double* Tgw);
double getAx(double Py, double Pz);

void getAgTgTR(double Agw22, double Tgw22, double A, double T, double* Ag, double* Tg);
void getAgTgBR(double Agw22, double Tgw22, double A, double T, double* Ag, double* Tg, double Agx, double Tgx,
               double Roll);
void getP1TR(point4 P, point4* P1, double Agw22, double Tgw22, double T, double Wp, double Ws);
void getP1BR(point4 P, point4* P1, double Agw22, double Tgw22, double T, double Agx, double Tgx, double Roll,
             double Wp, double Ws);
// The turns of a ring frame (Agx, Tgx, Roll) as the rotations use them:
// turnOf(Agx), turnOf(-Roll), turnOf(Tgx).
struct RingFrame {
    Turn agx, roll, tgx;
};
// The frame's z axis, (0, 0, 1) turned by the frame; and getAgTgBR with the
// turns of -Agw22, -Tgw22, -A and -T and the axis of its frame at hand: the
// needles of one piece share the parent's turns and their frame.
point4 frameAxisOf(const RingFrame& frame);
void getAgTgBR(Turn agw22, Turn tgw22, Turn a, Turn t, double* Ag, double* Tg, const point4& axis);
// getP1BR with the turns of -Agw22, -Tgw22 and -T and the frame's at hand.
void getP1BR(point4 P, point4* P1, Turn agw22, Turn tgw22, Turn t, const RingFrame& frame, double Wp, double Ws);

void getAgPTgPBC2(double Ag2, double Tg2, double Ag3, double Tg3, double* AgP, double* TgP);
void getAgPTgPBC1(double Agw2, double Tgw2, double Agw3, double Tgw3, double* AgP, double* TgP, double* Alpha,
                  double oldAlpha);
void getAgPTgP(double Agw2, double Tgw2, double Agw3, double Tgw3, double* AgP, double* TgP, double* Alpha,
               double oldAlpha);
