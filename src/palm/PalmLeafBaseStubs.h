// The old leaf bases of a palm trunk: short half-elliptic stubs on the
// 137-degree spiral, each buried in the trunk at its base, tapering to 0.4 of
// its base width, with a slanted end cap. This file places the stubs of one
// trunk step, builds one stub and emits its segments, and starts and extends
// the render mode's stub lists (back and front of the trunk), which the
// render drawing owns and frees.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "palm/PalmRenderState.h"   // PSTlink, disposePSTList

// A new head record; null (and the walk stopped as a click stops it, with
// WalkAllocFailed set) when the heap has none.
PSTlink* initPSTList();
// A stub linked after E; returns the new last record, or E unchanged (walk
// stopped) when the heap has none, or null when E is null.
PSTlink* addPSTElement(double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T, double Tg,
                       double Hc, PSTlink* E);

// The stubs of one trunk step from P to N (length PNsg, starting at height
// *Hc, advanced by PNsg): one every PTRtx2d along the axis and one at the
// step's end. STEMn counts the stubs of the trunk walk.
// Screen: each stub is built and drawn now (none while PTRm <= 0).
void modelSTPbaseTX2(point4 Ppr, double Apg2, double Tpg2, double We, int32_t* STEMn, point4 P, point4 N,
                     double PNsg, double* Hc);
// Render records: each stub is appended to the back or the front list.
void renderSTPbaseTX2D(point4 Ppr, double Apg2, double Tpg2, double We, int32_t* STEMn, point4 P, point4 N,
                       double PNsg, double* Hc, PSTlink** lastSTb, PSTlink** lastSTf);
// DXF passes: the spiral less the trunk's start angle Alpha2; every stub built.
void modelSTPbaseTX2DXF(point4 Ppr, double Apg2, double Tpg2, double Alpha2, double We, int32_t* STEMn, point4 P,
                        point4 N, double PNsg, double* Hc);

// One stub: drawn (screen and render painting) or counted and written (DXF).
void modelSTPbaseTX22(point4 Ppr, double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T,
                      double Tg, double Hc);
void modelSTPbaseTX22DXF(point4 Ppr, double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T,
                         double Tg, double Hc);

// One stub segment: three quads (two curved sides, the flat side toward the
// trunk) and, when last is 1, the end cap slanted by AxN and AyN.
void processSTPsg22TX2(int last, point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tpg, point4 P, point4 N,
                       double AxN, double AyN, double A, double AgP, double AgN, double Ws, double We, int16_t Cs,
                       int16_t Ce, int16_t Cs2, int16_t Cmin, int16_t Cmax, int16_t DXFLayer1ID,
                       int16_t DXFLayer2ID);
