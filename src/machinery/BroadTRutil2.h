// Trunk ring points: the corners of the circular rings a trunk tube is spanned
// between. The trunk sinks that use them come with the trunk walkers.
#pragma once
#include "core/Types.h"

// *P1 = Ppr + P + the point at angle AlphaP of the ring of half-width Ws that
// lies across the direction (AsP, TsP); P is the centre relative to Ppr.
void getPointPair3Tr(const point4* P, point4* P1, double Ws, double AlphaP, const point4* Ppr, double AsP,
                     double TsP);
// The corresponding points of two rings at once.
void getPointPair4Tr(const point4* P, const point4* R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, const point4* Ppr, double AsP, double AsR, double TsP, double TsR);
