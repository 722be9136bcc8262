// Leaflets: where each points and how it is twisted, how long it is and
// whether it is pruned, its own shape (curving regions, step lengths, width
// laws, colour and roll), the shape functions the leaflet walks share, and
// the line-mode leaflet walk.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Direction and twist of leaflet leafN at Ppr-relative point P, position Hc on
// a frond of direction (Apg, Tpg); draws on the PLFcrs chain.
void getParameters2(int32_t leafN, point4 Ppr, point4 P, double Hc, double Apg, double* A, double* Ag, double Tpg,
                    double* Tg, double* T, double* tT, double Alpha);
double getLFa(double Hc);                 // pinnate leaflet angle before randomisation
double getLFlpa(int32_t leafN);           // palmate leaflet length; sets PLFispr
double getLFl(int last, double Hc);       // pinnate leaflet length; sets PLFispr
// One leaflet's shape; the caller seeds with the leaflet's own seed first
// (seedLeaflet). Outputs Lp1 (kinds 0, 1), Wpc1 (kinds 0, 2), Wpc2 (kind 0).
void getParameters1LF(double Hsb, double Appg, double Tppg, double Ap, double Apg, double Tpg, double Lp,
                      double* Lp1, lCoef* Wpc1, lCoef* Wpc2);
// The seed of leaflet LFn's shape on frond STn: LFn x 1000 + STn + PLFrs.
void seedLeaflet(int32_t LFn, int32_t STn);
double getLFdaw(double Ls);
double getLFmxwidth(double Lp, double Lp1, lCoef Wpc1);
double getAsPLF(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc);
double getAsPLF2(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc, double* Alpha, double* Tg);

// One leaflet's centre line in the line mode.
void drawLeaf1P(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp, double Ap,
                double Apg, double Tpg);
