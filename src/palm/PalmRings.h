// Trunk and crownshaft ring and cap builders. A ring is its centre, radius,
// axis angles (lean A from the vertical, azimuth T) and start angle; corner k
// lies at -start + k 360 / TR. Faces go to the canvas (display mode
// ActiveLevel3, or wActiveLevel for the cap) or, while savePalm is 1 (ring
// bands) or ModelMode is 5 (caps), to the DXF file on layer DXFLayerID.
#pragma once
#include <cstdint>
#include "base/Types.h"

// The TR faces between the ring at P and the ring at N of the trunk (wood
// ramp 15..94, trunk contrast) and of the crownshaft (PCSpis..PCSpie).
void processSegment22TrP(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                         double TgN, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce,
                         int16_t DXFLayerID);
void processSegment22CsP(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                         double TgN, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce,
                         int16_t DXFLayerID);
// The ringed trunk's tube between two tilted rims: rim k corner at angle
// -Alpha + k 360 / TR of radius W lifted onto the rim plane tilted by Ax about
// x and Ay about y, then turned into the direction (As, Ts). With the
// transversal contrast on, both contrast lines follow Cs and Ce; a DXF face
// always takes Cs. Off the file, the end point widens the projected extents.
void processSegment22tx1(int16_t TR, point4 Ppr, point4 P, point4 N, double AxP, double AyP, double AxN, double AyN,
                         double AgP, double AgN, double TgP, double TgN, double Alpha2, double Alpha3, double Ws,
                         double We, int16_t Cs, int16_t Ce, int16_t DXFLayerID);
// The corner pair of one side of that tube (P and R relative to Ppr; corners absolute).
void getPointPair4tx1(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP, double AlphaR,
                      double AxP, double AyP, double AxR, double AyR, point4 Ppr, double AsP, double AsR, double TsP,
                      double TsR);
// The thin trunk under the leaf bases: TR faces in the one colour Cs.
void processSegment22tx2(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
                         double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t DXFLayerID);
// The fan of TR triangles from the ring at P to the apex N (a flat disc when
// N is P): ring corners in Cs, apex in Ce, screen fill clamped to minC..maxC.
void processCap2gTRP(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double TgP, double Alpha2,
                     double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t wActiveLevel,
                     int16_t DXFLayerID);
// The transversal shade of a ring corner at colour angle c: its distance k
// from the light angle tcn (0..359) put into the line L, plus the ramp's first
// index.
int16_t ringCornerColour(double c, const lCoef& L, int16_t tcn, int16_t first);
