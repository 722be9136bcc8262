// Leaflet strips: a leaflet is a flat strip along its centre line, a pair of
// points at the half-width W either side of the line per cross-section. The
// first segment is a triangle from the base point, a segment ending at width
// 0 a tip triangle, every other one a quadrilateral. Faces go to the canvas
// (filled with edges in render mode, outlined otherwise) or, while savePalm
// is 1, to the DXF file. The roll of a cross-section comes from PLFtw2c.
#pragma once
#include <cstdint>
#include "base/Types.h"

void getPointPair3LF(point4 P, point4* P1, double Ws, double AlphaP, double AzP, double AyP, double AxP);
void getPointPair4LF(point4 P, point4 R, point4* P1, point4* R1, double Ws, double We, double AlphaP,
                     double AlphaR, double AzP, double AzR, double AyP, double AyR, double AxP, double AxR);

void processLFPsg12pi(point4 P, point4 N, double AgN, double TgN, double Alpha3, double W, int16_t Cs, int16_t Ce,
                      int16_t DXFLayerID);
void processLFPsg21pi(point4 P, point4 N, double AgP, double TgP, double Alpha2, double W, int16_t Cs, int16_t Ce,
                      int16_t DXFLayerID);
void processLFPsg22pi(point4 P, point4 N, double AgP, double AgN, double TgP, double TgN, double Alpha2,
                      double Alpha3, double Ws, double We, int16_t Cs, int16_t Ce, int16_t DXFLayerID);

void RenderPolygon4PLF(point4 P1, point4 P2, point4 N2, point4 N1, int16_t Cs, int16_t Ce, int16_t minC,
                       int16_t maxC, int16_t Cedge);
void RenderPolygon3PLF21(point4 P1, point4 P2, point4 N, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                         int16_t Cedge);
void RenderPolygon3PLF12(point4 P, point4 N1, point4 N2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                         int16_t Cedge);
