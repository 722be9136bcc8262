// The palm's DXF sinks: what a segment of the trunk, the crownshaft, a frond,
// a stem base or a leaflet becomes in the two DXF passes. The counting pass
// counts it (and gathers the extents and the envelope's first pass); the
// writing pass writes it by the part's DXF detail mode (1 lines, 2 flat faces,
// 3 tubes with cut caps) on the part's layer. The walks of the screen modes
// call these in place of their screen sinks while ModelMode is 5.
#pragma once
#include <cstdint>
#include "base/Types.h"

// The model-part test of a segment: its start point, projected, lies in the
// chosen window (always true when no part is chosen). Sets OnCanvas.
bool dxfStartInPart(const point4& P);
// Counting pass: the segment from P to IT counts when its start lies in the
// part; a counted segment widens the model extents with P and IT grown by
// reach (the farthest its faces lie from the axis), adds 1 to *sgC and, when
// cut, 1 to *cC (cC may be null). Feeds the envelope's first pass with IT
// when `envelope` and no part is chosen.
void dxfCountSegment(const point4& P, const point4& IT, double reach, int64_t* sgC, int64_t* cC, bool cut,
                     bool envelope);
// Writing pass, after a frond or leaflet segment: the envelope's second pass
// takes IT when the envelope is exported and no part is chosen.
void dxfEnvelopeSample(const point4& IT);

// ---- writers (writing pass)

// Trunk (layers 15, cut cap 16) and crownshaft (layers 19, cut cap 20).
void modelTrunkSG(point4 Ppr, const point4* P, const point4* IT, double AgP, double ITAgN, double TgP,
                  double ITTgN, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs, int16_t ITCe,
                  int isCut);
void modelCShaftSG(point4 Ppr, const point4* P, const point4* IT, double AgP, double ITAgN, double TgP,
                   double ITTgN, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs, int16_t ITCe,
                   int isCut);
// One petiole or rachis segment (last 1: the closing tip of a pruned frond at IT).
void modelStemSG(const point4* P, const point4* IT, double AgP, double ITAgN, double TgP, double ITTgN, double Agx,
                 double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs,
                 int16_t ITCe, int16_t TR, int16_t DXFL1ID, int16_t DXFL2ID, int isCut, int last);
// One stem base segment between the local points lP and lN of the frond's frame.
void modelStemBaseSG(point4 Ppp, point4 Ppr, const point4* lP, const point4* lN, double Appg, double Tppg,
                     double Tp, double tAP, double tAN, double Ws, double We, int16_t Cs, int16_t TR,
                     int16_t DXFLayerID);
// One leaflet step; *firstSG is 1 until the strip's first triangle is written.
void modelLeafletSG(const point4* P, const point4* IT, double AgP, double ITAgN, double TgP, double ITTgN,
                    double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs, int16_t ITCe, int* firstSG);
