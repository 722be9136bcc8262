// The frond and leaflet walks of the polygon modes (wire frame, the envelope
// passes, the saw search off the line mode). One stepping routine serves
// frond pieces and leaflet pieces; each step goes to the sink of the run: the
// saw test, the envelope samples with or without faces, or the face builders.
#pragma once
#include <cstdint>
#include "base/Types.h"

// One frond walk: the frond in the crownshaft frame (Ppp, Appg, Tppg, Ppr, Tp)
// from its start P1 on the crownshaft surface.
void modelStem2P(int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs, int32_t STn, point4 Ppr, point4 P1,
                 double Lp, double Lpnpr, double Sp, double Ap, double Apg, double Tp, double Tpg);
// The stem base in the crownshaft frame; the section frame of the frond
// (Agx, Tgx, Roll) is computed from the base's last end section.
void modelSTPbase(int16_t TR, point4 Ppp, double Appg, double Tppg, double Hcs, point4 Ppr, point4* P, double Sp,
                  lCoef Apc, double* Ag2, double* AgP, double Tp, double* Tg2, double* Agx, double* Tgx,
                  double* Roll, double* Hc, double sg);
// One piece of the petiole and rachis; Ncc non-null records rachis nodes.
void modelSTPSegment(int last, int16_t TR, point4* P, double L, double Sp, double* Ag2, double* AgP,
                     const lCoef* Apc, double Tpg, double* Tg2, double* TgP, lCoef Tpc, double Agx, double Tgx,
                     double Roll, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc, const double* sg,
                     double HCut, int* isCut, int32_t STn);
// The same frond in the DXF passes: counted in the counting pass, written in
// the writing pass by the frond's detail mode (layers 21 to 26), its leaflets
// by modelLeaf1PDXF.
void modelStem2PDXF(int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs, int32_t STn, point4 Ppr,
                    point4 P1, double Lp, double Lpnpr, double Sp, double Ap, double Apg, double Tp, double Tpg);
// One leaflet as a strip.
void modelLeaf1P(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp, double Ap,
                 double Apg, double Tpg);
// The same leaflet in the DXF passes (layers 27 and 28).
void modelLeaf1PDXF(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp,
                    double Ap, double Apg, double Tpg);
