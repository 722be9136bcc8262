// Wind load model and wind bending of segment directions. The switch
// WindActive is 0 for every drawing (RenderTree clears it, nothing sets it),
// and every walker tests it before calling anything here; the settings live
// in AppGlobals2.h ("wind load model settings").
#pragma once
#include <cstdint>
#include "base/Types.h"

extern int WindActive;   // nonzero lets the walkers call the wind operations

// Settings to their start values, WindActive 0 (broadleaf start-up).
void initWindP();

// ---- per-element wind set-up (entry points; each saves and restores randSeedG)

void getWind2(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double MCF,
              double FCF, double* windSF, double* windDF);
void getWindLF(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double MCF,
               double FCF, double Tg, lCoef* windLFxc, lCoef* windLFyc, lCoef* windLFzc, double* windSF,
               double* windDF);
void getWindND(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double Ag,
               double Tg, lCoef* windLFyc, lCoef* windLFzc, double* windSF, double* windDF);
void getWind2P(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double MCF,
               double FCF, int16_t wEL, double* windSF, double* windDF);
void getWind2PLF(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast,
                 lCoef* windPLFyc, double* windSF, double* windDF);

// Leaf-stem foliage mass and force factors.
void getFMCFlf(double* FCF, double* MCF);

// ---- building blocks

// Tip rotation in degrees of a cantilever of length L, diameter D under the wind.
double getMeanWindS(double L, double D, double Wspeed, double melast, double Mi, double FCF, int last);
double getWindSF(double L, double D, double melast, double Mi, double Mass, long saveRR);
double getWindSFPLF(double L, double melast, double Mi, double Mass, long saveRR);
double getWindS(double windS, double windSF, double off);
double getWindDir(double windSF, double off, double Wspeed, double* windDF);
double getGust2(double pGustBegin, double gustBegin, double nGustBegin, double pGustEnd, double gustEnd, long Rs,
                double L, double D, double melast, double Mi, double meanWindS, double windSF, double FCF,
                int last);
void getWindLFx(double Tdiff, double Wspeed, double Lp, lCoef* c);
void getWindLFy(double Tdiff, double Wspeed, double Lp, lCoef* c);
void getWindLFz(double Tdiff, double Wspeed, double Lp, lCoef* c);
void getWindNDyzc(double Lp, double Ag, double Tg, lCoef* windTc, double windD, double windS, lCoef* windLFyc,
                  lCoef* windLFzc);
void getWindPLFyc(double Lp, lCoef* c);
// The angle between the wind and the needle tip bent by windTc at Lp.
double getWindAngle(double Lp, double Ag, double Tg, lCoef* windTc, double windD, double* windT);

// ---- bending of one segment direction (Agw, Tgw out; Alpha in/out)

void getAgTgWIND(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD, double Lp,
                 double* inMaxWindT, double windSF, double windDF, double* Alpha, double* Alpha0, int16_t wv);
void getAgTgWINDLF(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                   double Lp, double* inMaxWindT, lCoef* windLFxc, lCoef* windLFyc, lCoef* windLFzc,
                   double windSF, double windDF, double* Alpha, int16_t wv);
void getAgTgWINDND(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                   double Lp, double* inMaxWindT, lCoef* windLFyc, lCoef* windLFzc, double windSF, double windDF,
                   double* Alpha, int16_t wv);
void getAgTgWINDP(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                  double Lp, double* inMaxWindT, double windSF, double windDF, double* Alpha);
void getAgTgWINDPLF(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                    double Lp, double* inMaxWindT, lCoef* windPLFyc, double windSF, double windDF,
                    double* Alpha);

// The travelling wave near an element's tip: in-plane and out-of-plane
// offsets in degrees; the first request on an element records its position.
void getMaxWindOffset(double* wToffset, double* wAoffset, double Hc, double Lp, double* inMaxWindT,
                      double windSF, double windDF);
