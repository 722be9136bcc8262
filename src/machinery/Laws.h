// Generator laws shared by the broadleaf and conifer generators (and the palm
// twist laws): first-branch positions, lengths, spacings and pruning, trunk
// width profile, leaf twist, the behind-the-parent decision and angle laws.
//
// Laws read the working values of src/base/AppGlobals2.h. The number and
// order of RandomG draws of each law is part of its contract: every display
// mode and the DXF export must build the same tree. A law with an out-parameter
// saveR1 stores every draw there (sign-extended) as it is made, so after the
// call it holds the law's last draw; saveR1 may be null.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- draws

// One draw as a fraction r = draw / 32768 in [-1, 1); stores the draw in
// *saveR1 when given.
double drawR(int32_t* saveR1);
// One pruning draw: n = roundT16(|r| 99 + 1) in 1..100; 1 (pruned) when
// n <= pf, so pf 0 never prunes and pf 100 always does.
int pruneDraw(int16_t pf, int32_t* saveR1);

// ---- lengths, spacing, pruning

double firstSbrB(int16_t d, double L);
double firstSbrC(int16_t d, double L, double Lmax);
lCoef getLbrc(double Lp, double Sp1, int16_t d);
lCoef getLbrcC(double Lp, double Sp1, int16_t d);
void getBRlengthB(int* isPruned, double* L, int* minBranch, int16_t d, double Hc, lCoef Lc,
                  double rL, int32_t* saveR1);
void getBRlengthC(double* L, int* minBranch, double Hc, lCoef Lc, double rL, int32_t* saveR1);
int isPrunedF(int16_t pf, int last, int32_t* saveR1);
void getTWlengthB(int* isPruned, double* L, int32_t* saveR1);
void getTWlengthC(int16_t pf, int* isPruned, double* L, int32_t* saveR1);
void getSTlengthB(int* isPruned, double* L, int32_t* saveR1);
double getSbr(double Sp, double rS);
double getBGlengthB(int* isPruned, int last, int* minBough, double Hc, lCoef LBc, lCoef LTc,
                    int32_t* saveR1);
double getBGlengthC(int last, int* minBough, double Hc, int32_t* saveR1);
double getBGlengthC2(double Hc);
double HornY(double a, double b, double c, double x);
double getStr(double S1, double rS, int32_t* saveR1);
double getStrC(double Sp, double minSp, double Hc, double L, double rS, int32_t* saveR1);

// ---- trunk width and leaf twist

double getBTRw(double Hc);
double getBTRw2(double Hc);
double getBTRcapw(double Hs, double He, double Hc, double Ws);
double getLFtwx(double Appg, double Tppg, double Apg, double Tpg, double twcopv);
double getLFtwxP(double Appg, double Tppg, double Apg, double Tpg, double twcopv);
lCoef getLFtw2c(double Appg, double Tppg, double Apg, double Apg1, double Tpg, double tw2);

// ---- behind-the-parent decision (azimuths relative to the view, in [0, 360);
//      reads Elevation). *BehindParent: 1 paint before the parent, 0 after.

void whichBranch(int* BehindParent, double Apg2, double Tpg2, double Ag, double Tg);
void whichBranchP(int* BehindParent, double Apg2, double Tpg2, double Ag, double Tg);

// ---- angle laws (inclinations signed: 0 up, +-180 down)

int16_t Signum(double N);
double getAs(int LastBG, double Apg, double Cf, lCoef Apc1, lCoef Apc2, double Hc, double Htpc);
double getAsTR(double Apg, const lCoef* Apc1, double Hc);
double getAsND(double Apg, double Ag2, double Apge, double Cf, lCoef Apc1, double Hc);
double getAsST(double Apg, double Ag2, lCoef Apc, double Hc);
double checkTdual(double Tg2, double Tg3);
lCoef getAbrc(double Lp, double Sp1, int16_t d);
lCoef getAbgc();
double getAbg(lCoef Ac, double Hc);
