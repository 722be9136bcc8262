// The palm's small shared laws: the line every palm law is built with, the
// seed and draw helpers of its three random streams, the trunk and crownshaft
// width profiles and lean laws, and the frond's direction, width and rachis
// look-ups. They read the working values of PalmValues.h.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- lines and draws

// The line through (x1, y1) and (x2, y2) for a palm law. Two points on one
// vertical (x1 = x2, coincident points included) give the constant y1, never
// a line whose value is a height where an angle or a colour is expected.
lCoef palmLine(double x1, double y1, double x2, double y2);
// Stores a seed as the palm streams do: its low 16 bits, sign-extended; a
// seed whose state would be 0 (0 stays 0 for ever) is stored as 1.
void seedPalm(int32_t seed);
// One draw r = RandomG() / 32768, in [-1, 1).
double drawPalmR();
// One percent draw: roundT16(1 + |r| 99), 1..100.
int16_t drawPalmPercent();
// One draw kept as a chain head: the drawn value, 1 when it is 0.
int16_t drawPalmSeed();
// A value clamped to [lo, hi], compared with hi first.
double clampHiLo(double v, double lo, double hi);

// ---- trunk and crownshaft width profiles and lean

double getPTRw(double Ls);    // trunk radius in section PTRwrc
double getPTRw2(double Ls);   // moves PTRwrc up to the section of Ls first
double getCSw(double Ls);     // crownshaft radius in section PCSwrc
double getCSw2(double Ls);
// Lean (inclination) at height Hc; *Nc the caller's curving-region counter.
double getAsPTR(const lCoef* Ac, const double* H, double Hc, int16_t* Nc);
// The same normalised to 0..180: *Alpha gets the ring start 0 or 180, *Tg is
// turned by 180 when the lean flips.
double getAsPTR2(const lCoef* Ac, const double* H, double Hc, int16_t* Nc, double* Alpha, double* Tg);

// ---- frond laws

double getAsPST(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc);
// The same folded into 0..180: above 180 it becomes 360 - A with *Tg turned by
// 180 and *Alpha 180 (the same direction seen from the other side), else
// *Alpha 0.
double getAsPST2(const lCoef* Ac, double L, const double* H, double Hc, int16_t* Nc, double* Alpha, double* Tg);
// An inclination folded into 0..180 as the trunk's lean law folds it: -180..0
// becomes its magnitude with *Tg turned by 180 and *Alpha 180, below -180
// 360 + A with *Alpha 0, above 180 360 - A with *Tg turned and *Alpha 180.
double foldInclination(double A, double* Tg, double* Alpha);
double getTsPST(double T, lCoef Tc, double Hc);
double getAsPSTb(lCoef Ac, double Hc);
double getSTw2(double Ls);

// ---- rachis records of the current frond

// One node of a frond chain; the line walk writes P, Ag, Tg and H.
struct PStemPR {
    point4 P;
    double A, Ag, AxP, AyP, Alpha, AgP, T, Tg, TP, TgP, W;
    int16_t C, C2;
    double H;
};

// The rachis nodes of the current frond, used from index 1. The store grows as
// a long frond needs; PStemN is the count of the last walk.
PStemPR* PStemAt(int32_t n);       // node n, growing the store to hold it (nullptr when out of memory)
inline PStemPR* PStem = nullptr;    // the store (valid until the next growth)
inline int32_t PStemCap = 0;        // nodes the store can hold, index 0 included
void resetPStem();

// Point at position Hc between the recorded nodes Ncc1 and Ncc2; *isCut = 1
// and *Pc untouched when Hc is at or beyond HCut. Nodes at one position give
// the first node's point.
void getPc(double Hc, int32_t Ncc1, int32_t Ncc2, point4* Pc, double HCut, int* isCut);
