// Leaf-stem laws of the broadleaf generator that the element walks need, and
// the curving limiter every curved element passes through (also called by
// the conifer generator).
#pragma once
#include <cstdint>
#include "core/Types.h"

// Places stem STn on its parent; two draws, one for a leader.
void StemParameters2(int isLeader, int LastST, int16_t* isBackST, int* BehindParent, int16_t STn, double Apg,
                     double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT, double Agx,
                     double Tgx, double Roll, double Alpha);
// Curving lines, stem spacing and segment length of a leaf-bearing element.
void StemParameters1(double Hbg, double Apg, double Tpg, double Lp, double* Sp, double* sg, double TWcf,
                     lCoef TWcfc, lCoef* Apc, lCoef* Tpc, double* Hae);
// Keeps every curving step (of TWwres degrees) at least 1 mm long.
void adjustCurving(double Lp, double Apg, double Adiff, lCoef* Apc);
// The stem's own curving line and tube sides; one draw when BSTcf is not 0.
void StemParameters(double Apg, double Lp, lCoef* Apc, int16_t* TR);

// Walks one stem and its leaf into the current sink.
void modelStemx(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
                double Tp, double Tpg, double FCn);
