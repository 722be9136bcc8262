// The trunk walk from foot to dome: stretches, pieces and bend-limited steps
// along the random winding of the axis, the saw cut, the dome, and the trunk's
// screen and DXF sinks. Heights are positions along the trunk axis (metres),
// widths half-thicknesses, angles degrees. The walkers poll StopDrawing after
// every segment and return as soon as JumpToEventLoop is set.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Walks the stretch from *Hc to *Hc + Sp in pieces of sg, renewing the
// winding at *Hwstep. Unless it returns at once (Sp <= 0, or cut), *Hc ends
// at the stretch's end, also when interrupted or cut on the way.
void modelTRSegment1(point4* Ppr, point4* P, point4* Pprj, double Lp, double Sp, double sg, double Apg,
                     lCoef* Apc1, lCoef* Apc3, double* Ag2, double* Agw2, double* Agw22, double* AgP, double Tpg,
                     lCoef* Tpc3, double* Alpha2, double* Alpha02, lCoef* windTc, double* inMaxWindT, double windD,
                     double* Tg2, double* Tgw2, double* Tgw22, double* TgP, double* Hc, double* wstep,
                     double* Hwstep, double HCut, int* isCut, double* Ws, lCoef* LCpc, int16_t* Cs,
                     int32_t* saveRw, double windSF, double windDF, int Rpass, int Psave, int32_t* Pn);
// Walks one piece of length sg from *Hc along the winding lines.
void modelTRSegment2(point4* Ppr, point4* P, point4* Pprj, double Lp, double sg, lCoef* Apc3, double* Agw22,
                     double* AgP, lCoef* Tpc3, double* Tgw22, double* TgP, double* Alpha2, double* Alpha02,
                     lCoef* windTc, double* inMaxWindT, double windD, double windSF, double windDF, double* Hc,
                     double HCut, int* isCut, double* Ws, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                     int32_t* Pn);
// The dome on top of the trunk: height and base radius *Ws; leaves *Hc,
// *Agw22, *Tgw22 unchanged.
void modelTRCap(point4* Ppr, point4* P, point4* Pprj, double* Agw22, double* AgP, double* Tgw22, double* TgP,
                double Alpha2, double* Hc, double* Ws, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                int32_t* Pn);
// The apex of that dome, walked without drawing: the tree's top where the
// lines mode draws no dome.
point4 trunkDomeTop(const point4& P, double Ws, double Hc, double Agw22, double Tgw22);

// Half-width of the joint ring between a segment along (A1, T1) and the next
// along (A2, T2), so the tube keeps its thickness across the bend.
double adjustWidth(double A1, double T1, double A2, double T2, double Wc);
double getCapSG(double Ws);   // dome step: Ws sin(TRwres)
void initSavePICT();          // PICTcalculate = 0

// Wood colour of a position: the colour law truncated, clamped to 15..BTRpc.
int16_t woodColourAt(const lCoef* LCpc, double H);

// The wind of a winding element (trunk, bough, branch, twig), as handed to
// the bending.
struct ElementWind {
    lCoef* windTc;
    double* inMaxWindT;
    double windD, Lp, windSF, windDF;
};

// One step of a winding element: length s from P along (Ag2, Tg2) to the
// position H, where the winding lines Apc3, Tpc3 give the direction (bent by
// the wind while it blows, the end ring's roll then chosen against oldAlpha's
// ring) and the element's half-width is W (We: adjusted for the bend).
struct StepEnd {
    point4 N, Nprj;
    double Ag3, Tg3;         // direction at the step's end
    double AgN, TgN, Alpha3, Alpha03, We, W;
    int16_t Ce;
};
// ring false (only without wind): no sink reads the end ring, whose plane, roll
// and bent width are then not worked out (AgN, TgN, Alpha3 hold the end
// direction's angles and We is W).
StepEnd stepEndAt(const point4* P, double s, double Ag2, double Tg2, double H, double W, const lCoef* Apc3,
                  const lCoef* Tpc3, const lCoef* LCpc, const ElementWind& wind, double oldAlpha, bool ring = true);

// ---- a kind's own output of trunk segments (the conifer's carry needles)

// One segment of a trunk climb as handed past the saw search.
struct TrunkPiece {
    point4 *Ppr, *P, *N, *Pprj, *Nprj;
    double AgP, AgN, TgP, TgN;            // ring planes at both ends
    double Alpha2, Alpha02, Alpha3;       // ring rolls
    double Ws, We, Hs, He;                // half-widths and heights at both ends
    int16_t Cs, Ce;                       // bark colours at both ends
    int isCut;                            // 1 when the segment ends at the saw cut
    double Ag2, Tg2;                      // the segment's direction
    int Rpass, Psave;
    int32_t* Pn;
};
struct TrunkOutput {
    virtual ~TrunkOutput() = default;
    virtual void segment(const TrunkPiece& p) = 0;
};
// While set, the segments of a climb (not of the dome) go here in place of
// the DXF, screen and node sinks; the saw search and the extents stay with
// the climb. The kind sets it around its own climbs.
inline TrunkOutput* TrunkOut = nullptr;

// ---- trunk sinks

// Screen: a line in ModelMode 1, else the (molded) tube and, at the saw cut,
// the flat cut face. Nothing when neither end projects inside CanvasW.
void doRenderTR(int16_t TR, point4* Ppr, point4* P, point4* N, point4* Pprj, point4* Nprj, double AgP,
                double AgN, double TgP, double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs,
                double He, int16_t Cs, int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut, int16_t tcnA);
// DXF: counts in the counting pass, writes by sgModel in the writing pass.
void doDXFFileTR(int16_t TR, point4* Ppr, point4* P, point4* N, point4* Pprj, double AgP, double AgN, double TgP,
                 double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs, double He, int16_t Cs,
                 int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut, int64_t* sgCount, int16_t sgModel,
                 int16_t DXFLayerID);
// The writing part of doDXFFileTR: one visible trunk segment by sgModel.
void dxfWriteSegmentTR(int16_t TR, const point4* Ppr, const point4* P, const point4* N, double AgP, double AgN,
                       double TgP, double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs,
                       double He, int16_t Cs, int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut, int16_t sgModel,
                       int16_t DXFLayerID);
// One flat quad through the axis, twice the width wide, turned with the roll.
void processSegment21TrDXF(point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP, double TgN,
                           double Alpha2, double Alpha3, double Ws, double We, int16_t Cs, int16_t DXFLayerID);
