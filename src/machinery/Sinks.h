// Per-mode segment sinks: what becomes of one segment (or end cap) of a bough,
// branch, twig or leaf stem in the current output mode: screen lines or
// polygons, DXF entities and counts, or envelope drawing and sampling.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- screen (lines and wire-frame modes)
void doRender(int Line, int16_t TR, const point4* P, const point4* N, const point4* Pprj, const point4* Nprj,
              double AgP, double AgN, double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2,
              double Alpha3, double Ws2, double We2, int16_t Cs, int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut,
              int16_t tcnA);
void doRenderSG1(int Line, int16_t TR, const point4* Ppp, const point4* Ppr, const point4* P, const point4* N,
                 const point4* Pprj, const point4* Nprj, double Appg, double Tppg, double AgN, double TP,
                 double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                 double Ws2, double We2, int16_t Cs, int16_t Ce, int isCut);
void doRenderCap(int16_t TR, const point4* P, const point4* N, const point4* Pprj, const point4* Nprj, double AgP,
                 double TgP, double Agx, double Tgx, double Roll, double Alpha2, double Ws1, int16_t Cs, int16_t Ce,
                 int16_t Cmn, int16_t Cmx, int16_t tcnA);

// ---- DXF passes (ModelMode 5): count in the counting pass, write in the writing pass
// The first step of every DXF sink of a segment or cap from Pprj's point to N:
// sets OnCanvas (in model-part mode whether Pprj lies in the selected window,
// else 1, N then sampling the DXF envelope when sampleEnvelope); in the
// counting pass a visible segment widens the model extents with P and N grown
// by reach (the farthest its faces lie from the axis) and adds 1 to *sgCount.
// True only in the writing pass for a visible segment.
bool dxfSegmentWrites(const point4* Pprj, const point4* P, const point4* N, double reach, int64_t* sgCount,
                      bool sampleEnvelope);
// Writes one visible segment by its element model: 1 a line, 2 a flat strip,
// 3 a tube of TR sides (with the texture contrast when `contrast`), closed by
// the cut face when isCut.
void dxfWriteSegment(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                     double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws2, double We2,
                     int16_t Cs, int16_t Ce, int isCut, int16_t sgModel, int16_t DXFLayerID, bool contrast);
void doDXFFile(int16_t TR, const point4* P, const point4* N, const point4* Pprj, double AgP, double AgN,
               double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3,
               double Ws2, double We2, int16_t Cs, int16_t Ce, int isCut, int64_t* sgCount, int16_t sgModel,
               int16_t DXFLayerID);
void doDXFFileSG1(int16_t TR, const point4* Ppp, const point4* Ppr, const point4* P, const point4* N,
                  const point4* Pprj, double Appg, double Tppg, double AgP, double AgN, double TP, double TgP,
                  double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                  double Ws2, double We2, int16_t Cs, int16_t Ce, int isCut, int64_t* sgCount, int16_t sgModel,
                  int16_t DXFLayerID);
void doDXFFileCap(int16_t TR, const point4* P, const point4* N, const point4* Pprj, double AgP, double TgP,
                  double Agx, double Tgx, double Roll, double Alpha2, double Ws1, int16_t Cs, int16_t Ce,
                  int64_t* sgCount, int16_t sgModel, int16_t DXFLayerID, int16_t tcnA);

// ---- envelope mode (ModelMode 4): draw over the envelope and sample into ENV
void getEnvelope2(int16_t sgModel, int16_t TR, int Line, const point4* P, const point4* N, const point4* Pprj,
                  const point4* Nprj, double AgP, double AgN, double TgP, double TgN, const double* Agx,
                  const double* Tgx, const double* Roll, double Alpha2, double Alpha3, double Ws2, double We,
                  int16_t Cs, int16_t Ce);
void getEnvelopeSG1(int16_t sgModel, int16_t TR, int Line, const point4* Ppp, double Appg, double Tppg,
                    const point4* Ppr, const point4* P, const point4* N, const point4* Pprj, const point4* Nprj,
                    double AgN, double TP, double TgN, const double* Agx, const double* Tgx, const double* Roll,
                    double Alpha2, double Alpha3, double Ws1, double Ws2, double We, int16_t Cs, int16_t Ce);
