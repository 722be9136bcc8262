// Trunk ring points (pure geometry). The trunk's screen and DXF sinks, the flat
// quad and the mold emitters that call these belong to the trunk walkers.
#include "machinery/BroadTRutil2.h"

#include <cmath>

#include "core/AppGlobals1.h"
#include "core/GeneralUtils.h"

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
