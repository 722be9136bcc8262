// Polygon emitters: one segment of an element (between two rings) or one end
// cap turned into polygons, for the canvas or, while ModelMode is 5, for the
// DXF file as 3DFACE entities. The emitters test no visibility: the sinks do.
#pragma once
#include <cstdint>
#include "base/GeneralUtils.h"
#include "base/Types.h"

void processSegment2g(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                      double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                      double Ws2, double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                      int16_t DXFLayerID);
// The turns of a ring's direction (As, Ts): turnOf(-As) and turnOf(-Ts).
struct DirTurns {
    Turn as, ts;
};
// processSegment2g with the turns of the start direction (AgP, TgP) at hand.
void processSegment2gFrom(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                          double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                          double Ws2, double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                          int16_t DXFLayerID, DirTurns start);
void processSegment2TCg(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                        double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                        double Ws2, double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                        int16_t DXFLayerID);
void processSegment2sg1g(int16_t TR, const point4* Ppp, double Appg, double Tppg, const point4* Ppr,
                         const point4* P, const point4* N, double AgN, double TP, double TgN, double Agx,
                         double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1, double Ws2, double We1,
                         double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t DXFLayerID);
void processSegment2TCsg1g(int16_t TR, const point4* Ppp, double Appg, double Tppg, const point4* Ppr,
                           const point4* P, const point4* N, double AgN, double TP, double TgN, double Agx,
                           double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1, double Ws2,
                           double We1, double We2, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                           int16_t DXFLayerID);
void processCap2g(int16_t TR, const point4* P, const point4* N, double AgP, double TgP, double Agx, double Tgx,
                  double Roll, double Alpha2, double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                  int16_t DXFLayerID);
void processCap2TCg(int16_t TR, const point4* P, const point4* N, double AgP, double TgP, double Agx, double Tgx,
                    double Roll, double Alpha2, double Ws, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC,
                    int16_t DXFLayerID);
// Always one DXF face, whatever ModelMode is; nothing on the screen.
void processSegment21DXFg(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                          double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, double We,
                          int16_t Cs, int16_t DXFLayerID);

// Shade of a ring corner Q round the ring centre C with base colour base, from
// the light direction BTRtcnv and the line BTRtcnc (rebuilt from base while
// BTRlcnA is 1). Not clamped.
int16_t ringCornerShade(const point4* Q, const point4* C, int16_t base);
