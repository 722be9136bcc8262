// Leaf-stem laws of the broadleaf generator, the curving limiter every curved
// element passes through (also called by the conifer generator), the stem
// segment walker with its DXF sink, and the stem walk.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Whether the walk works out the placement of a stem before handing it to its
// sink: always, except in the envelope's first walk within a level the
// drawing leaves out. That walk walks no stem (only the leaf's draw is
// taken, which leaves the generator as a whole stem walk leaves it), and no
// drawing has such a stem, so its placement would be read by nobody.
bool stemPlaced();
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

// ---- stem segment walker
// Regular segment length of a stem of length Lp: the whole stem when it bends
// by at most BSTsg degrees, else a length that bends by about BSTsg each.
double getSTsg(double Lp, double Ag2, double Tg2, const lCoef* Apc);
// Walks one stem of length Sp from Ppr into the sink of the mode (saw search,
// DXF, screen; with Rpass 0 and Psave 1 its nodes go to BRANCH instead) and
// closes it with a pointed tip. Leaves the tip in *P, the law direction at the
// last segment's start in *Ag2, *Tg2 and the end roll in *Alpha2. A stem of
// no length leaves *P = Ppr, *Ag2 = Apg, *Tg2 = Tpg and touches nothing else.
void modelSTSegment1(int64_t* sgCount, int64_t* sgcCount, int16_t TR, point4 Ppr, point4* P, double Sp, double Apg,
                     lCoef Apc, double* Ag2, double Tpg, double* Tg2, const double* Agx, const double* Tgx,
                     const double* Roll, double* Alpha2, int* isCut, int16_t C, int Rpass, int Psave, int32_t* Pn,
                     int* Line, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn,
                     int16_t DXFLayerID);
// DXF sink of one stem segment: counted (counting pass) or written by sgModel
// (1 line, 2 flat quad, 3 tube).
void doDXFFileST(int16_t TR, const point4* P, const point4* N, const point4* Pprj, double AgP, double AgN,
                 double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3,
                 double Ws2, double We2, int16_t Cs, int64_t* sgCount, int16_t sgModel, int16_t DXFLayerID);

// ---- the stem walk
// What a stem walk sets up before its segments (colour choice, curving,
// frame, end state), shared by the drawing/DXF walk and the render walk.
struct StemStart {
    int16_t Cmin = 0, Cmax = 0, CPmin = 0, CPmax = 0;   // leaf colours at stalk and tip; its ramp
    int16_t DXFLFID = 0, DXFSTID = 0, LFc = 1, STc = 1;  // layers and colour sets of leaf and stem
    lCoef Apc{};                                         // the stem's inclination over its length
    int16_t TR = 3;                                      // sides of the stem tube
    double Agx = 0, Tgx = 0, Roll = 0;                   // frame relative to the parent
    point4 P{};                                          // end point (the base until walked)
    double Ag2 = 0, Tg2 = 0, Alpha2 = 0;                 // end direction and roll
    int isCut = 0, Line = 0;
    int32_t Pn = 0;                                      // nodes stored in render mode
};
// Three colour draws, then one curving draw when BSTcf is not 0. Without
// frame (a stem whose sinks read none) Agx, Tgx and Roll are left 0.
void startStem(point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
               double Tp, double Tpg, double FCn, StemStart* s, bool frame);
// Whether a sink of a stem walked with Rpass and Psave in the current mode
// reads the stem's frame (startStem's frame): the walker works out its
// segment directions for the same sinks.
bool stemFrameRead(int Rpass, int Psave);

// Walks one stem and its leaf into the current sink.
void modelStemx(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
                double Tp, double Tpg, double FCn);
