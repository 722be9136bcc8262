// Fronds: the per-frond derivation (stem base, widths, curving regions,
// horizontal curving, colour, and a living frond's leaflet values), the frond
// length and stub length along the crown, and the line-mode frond walk with
// its leaflet placement. The frond and leaflet segment walkers share one
// stepping routine (curving regions of per-region step lengths).
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- derivation

// All per-frond working values; the caller sets randSeedG to PSTrs + STn.
void getParameters1(int32_t STn, int Pruned, double Hcs, double Ap, double Apg, double Tpg, double Lp,
                    double Lpnpr, lCoef* Tpc);
// Frond length at crown height Hc (last 1 for a crown-top frond); sets
// PSTispr and advances PSTcrs.
double getSTl(int last, double Hc);
// Stub length of a pruned frond at Hc; draws nothing.
double getSTprl(double Hc);

// ---- line mode

void drawStem2P(int isPRST, double Hcs, int32_t STn, point4 Ppr, double Lp, double Lpnpr, double Sp, double Ap,
                double Apg, double Tpg);
// The frond's centre line from position *Hc over Sp; cApg, cTpg the direction
// at the end.
void drawSTPSegment(point4* P, double L, double Sp, double* cApg, const lCoef* Apc, double Tpg, double* cTpg,
                    lCoef Tpc, const double* H, double* Hc, int16_t* Nc, const double* sg, double HCut, int* isCut,
                    int32_t STn);
// The same, appending a rachis node (PStem) per drawn step to *Ncc.
void drawSTPSegmentD(point4* P, double L, double Sp, double* cApg, const lCoef* Apc, double Tpg, double* cTpg,
                     lCoef Tpc, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc, const double* sg,
                     double HCut, int* isCut, int32_t STn);
// A leaflet's centre line: inclination from getAsPLF into *Ag2, azimuth Tpg.
void drawLFPSegment(point4* P, double L, double Sp, double* Ag2, const lCoef* Apc, double Tpg, const double* H,
                    double* Hc, int16_t* Nc, const double* sg, double HCut, int* isCut, int32_t STn, int32_t LFn);

// The first curving region of a frond or leaflet walk (regions ending at 0 skipped).
int16_t firstCurveRegion(const double* cr);
