// Frond faces: the D-shaped cross-section of a frond (a half circle of TR
// corners closed by a flat side through the axis), the corners of the stem
// base in the crownshaft's frame and of the frond in a fixed section frame,
// and the builders that turn one segment into TR faces, a cut lid or a tip
// lid. Every face goes to the canvas (filled and shaded after a back-face
// test in render mode, outlined otherwise) or, while savePalm is 1, to the
// DXF file.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Entry 1: corner 0 (-90) of the last stem-base segment's end section; entry
// 0: the middle of its curved side (0), both in world coordinates.
inline point4 PStemP40[40] = {};

// ---- corners

void getPointPair3ST(point4 P, point4* P1, double Ws, double AlphaP, point4 Pc, point4 Ppr, double Tp, double TsP,
                     double Ap, double AsP);
void getPointPair4ST(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, point4 Pc, point4 Ppr, double Tp, double TsP, double TsR, double Ap, double AsP,
                     double AsR);
void getPointPair3STg(point4 P, point4* P1, double Ws, double AlphaP, double AsP, double TsP, double Agx,
                      double Tgx, double Roll);
void getPointPair4STg(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                      double AlphaR, double AsP, double AsR, double TsP, double TsR, double Agx, double Tgx,
                      double Roll);

// The two entries of PStemP40 for a base segment ending at the axis point N
// (base frame) of width We and inclination AN.
void baseEndSection(point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tp, point4 N, double AN, double We,
                    point4* corner0, point4* middle);

// ---- builders

void processSTPsg22g(int isBackST, int16_t TR, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
                     double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, double We,
                     int16_t Cs, int16_t Ce, int16_t DXFLayerID);
void processSTPcapg(int isBackST, int16_t TR, point4 P, point4 N, double AgP, double TgP, double Agx, double Tgx,
                    double Roll, double Alpha2, double Ws, int16_t Cs, int16_t DXFLayerID);
void processSTPcap3g(point4 P, double AgP, double TgP, double Agx, double Tgx, double Roll, double Alpha2,
                     double Ws, int16_t Cs, int16_t Cmin, int16_t Cmax, int16_t DXFLayerID);
void processSTPsg22b(int isBackST, int16_t TR, point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tp,
                     point4 P, point4 N, double AP, double AN, double Ws, double We, int16_t Cs, int16_t Ce,
                     int16_t DXFLayerID);

// One flat DXF quad per segment along the D-section's flat side (the flat
// detail mode): of a frond segment (written unconditionally, its caller has
// made the model-part test) and of a stem base segment (model-part test of
// its own; PStemP40 as processSTPsg22b leaves it).
void processSTPsg21g(point4 P, point4 N, double AgP, double AgN, double TgP, double TgN, double Agx, double Tgx,
                     double Roll, double Alpha2, double Alpha3, double Ws, double We, int16_t Cs,
                     int16_t DXFLayerID);
void processSTPsg21b(point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tp, point4 P, point4 N, double AP,
                     double AN, double Ws, double We, int16_t Cs, int16_t DXFLayerID);

// ---- face output

void RenderPolygon4PST(int isBackST, point4 P1, point4 P2, point4 N2, point4 N1, int16_t Cs, int16_t Ce,
                       int16_t minC, int16_t maxC, int16_t i, int16_t NPolyD2);
void RenderPolygon3PST(int isBackST, point4 P1, point4 P2, point4 N, int16_t Cs, int16_t minC, int16_t maxC,
                       int16_t i, int16_t NPolyD2);
