// The render mode's element lists and node store. A list holds the children
// of one parent (boughs, branches, twigs, leaf stems) with everything their
// painters need, so those behind the parent can be painted before it; its
// records come from the private heap ORVAheap and are freed per parent. The
// node store BRANCH holds one element's axis nodes while it is painted.
//
// A failed allocation never hands out a null record: initBRList then returns
// a shared empty head (never freed, nothing can be linked after it), the
// append operations return their E unchanged, and the walk is stopped as a
// click would stop it (JumpToEventLoop), with WalkAllocFailed set.
#pragma once
#include <cstdint>
#include "base/Types.h"

struct BRlink {
    BRlink* next;            // following record; null at the tail
    BRlink* prev;            // preceding record; null at the head
    int16_t isBackBR;        // 1 when the element points away from the viewer
    int BehindParent;        // 1 painted before the parent, 0 after it
    point4 P;                // start point
    point4 P1;               // second point (a leaf stem stores its start again)
    double Hbg;              // height on the trunk of the element's bough
    double Lbgp;             // second length handed on (boughs and branches)
    double L;                // length
    double S;                // spacing along the parent
    lCoef Wc;                // width line
    double Agw22;            // parent's inclination where the element leaves it
    double A;                // inclination relative to the parent
    double Ag;               // model inclination
    double Agt;              // inclination at the top (boughs)
    double Tgw22;            // parent's azimuth where the element leaves it
    double T;                // roll around the parent
    double Tg;               // model azimuth
    double Tgt;              // azimuth at the top (boughs)
    lCoef LCc;               // bark colour line
    double FCn;              // foliage colour value (broadleaf)
    lCoef FCc;               // foliage colour line (conifer)
    double FCk;              // foliage colour value (conifer)
    int32_t BGn, BR1n, BR2n, BR3n, TWn, STn;  // address in the tree
    int32_t rs;              // stored random value the painter reseeds from
    int Last;                // 1 for the last element along its parent
    int16_t whichEL;         // painter: 0 bough or branch, 1 twig, 2 leaf stem
    int minBR;               // 1 when built at its minimum length
    double Wlc;              // width coefficient of a bough's last branch (conifer)
};

BRlink* initBRList();
BRlink* addBGElement(int16_t isBackBG, int BehindParent, int Last, int32_t BGn, point4 P, point4 P1, double Hbg,
                     double Lbgp, double L, int minBough, double S, lCoef Wc, double Agw22, double A, double Ag,
                     double Agt, double Tgw22, double T, double Tg, double Tgt, lCoef LCc, BRlink* E);
BRlink* addBGElementC(int16_t isBackBG, int BehindParent, int Last, int32_t BGn, point4 P, point4 P1, double Hbg,
                      double Lbgp, double L, int minBough, double S, lCoef Wc, double Agw22, double A, double Ag,
                      double Agt, double Tgw22, double T, double Tg, double Tgt, lCoef LCc, lCoef FCc, double FCk,
                      BRlink* E);
BRlink* addBRElement(int16_t isBackBR, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                     int32_t BR3n, point4 P, point4 P1, double Hbg, double Lbgp, double L, int minBranch, double S,
                     lCoef Wc, double Agw22, double A, double Ag, double Tgw22, double T, double Tg, lCoef LCc,
                     double FCn, BRlink* E);
BRlink* addBRElementC(int16_t isBackBR, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                      int32_t BR3n, int32_t rs, point4 P, point4 P1, double Hbg, double Lbgp, double L,
                      int minBranch, double S, lCoef Wc, double Agw22, double A, double Ag, double Tgw22, double T,
                      double Tg, lCoef LCc, lCoef FCc, double FCk, BRlink* E);
BRlink* addTWElement(int16_t isBackTW, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                     int32_t BR3n, int32_t TWn, int32_t rs, point4 P, point4 P1, double Hbg, double L, double Agw22,
                     double A, double Ag, double Tgw22, double T, double Tg, lCoef Wc, lCoef LCc, double FCn,
                     BRlink* E);
BRlink* addTWElementC(int16_t isBackTW, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                      int32_t BR3n, int32_t TWn, int32_t rs, point4 P, point4 P1, double Hbg, double L,
                      double Agw22, double A, double Ag, double Tgw22, double T, double Tg, lCoef Wc, lCoef LCc,
                      lCoef FCc, double FCk, BRlink* E);
BRlink* addSTElement(int16_t isBackST, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                     int32_t BR3n, int32_t TWn, int32_t STn, int32_t rs, point4 P, double Hbg, double L,
                     double Agw22, double A, double Ag, double Tgw22, double T, double Tg, double FCn, BRlink* E);
// Frees E and every record after it; returns the last record freed (never
// to be used again). Null and the shared empty head are accepted.
BRlink* disposeBRList(BRlink* E);

// ---- node store

// Appends one axis node to BRANCH: *Pn grows by one, then node *Pn gets P,
// the angles, widths and height, Tg2 = 0, C2 = C and AN = 0 (C1 is kept).
// The store grows as needed; when it cannot, nothing is stored and the walk
// is stopped (JumpToEventLoop, WalkAllocFailed).
void savePoint(int32_t* Pn, point4 P, double AgP, double TgP, double Alpha, double W1, double W2, double Hs,
               int16_t C);
// Makes room for nodes 0..n; false (store unchanged) when memory ran out.
bool reserveBRANCH(int32_t n);
