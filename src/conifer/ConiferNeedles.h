// Needles of the conifer: single needles set on a spiral along a segment,
// the tuft at an element's tip, the needle-area bands that stand for the
// needles of a segment, and the needle colours. One module serves the screen
// (lines, wire frame, envelope) and both DXF passes. The needle code saves
// the generator state on entry and restores it on return, so needles never
// change the shape of the tree.
#pragma once
#include <cstdint>
#include "base/GeneralUtils.h"
#include "base/Types.h"
#include "machinery/Emitters.h"
#include "machinery/Orientation.h"
#include "machinery/SegmentRing.h"

// The needle state of one element, owned by its walk.
struct NeedleState {
    int16_t NDT1 = 0;      // spiral phase, whole degrees 0..359
    int32_t NDn = 1;       // needle counter; the first needle is number 2
    double NDhc = 0.0;     // position of the next needle along the element
};

// Colour bounds (palette indices of the needle ramp) at the position Hc of an
// element with needle colour line FCpc, contrast rate FCpk and base colour FCpc1.
void getNeedleContrast(lCoef FCpc, double FCpk, int16_t FCpc1, double Hc, int16_t* mxC1, int16_t* mnC1);

// The single needles of the segment P..N of length L starting at position Hc
// along its element (direction Appg, Tppg at its start; Ppp the element's
// reference point; Wps, Wpe the element's half-widths at both ends). Draws
// or writes only while OnCanvas is 1; the counter and position advance for
// every needle.
void processNeedles22(const point4* Ppp, double Appg, double Tppg, double Alpha, const point4* P, const point4* N,
                      double L, int16_t NDT1, int32_t* NDn, double* NDhc, double Hc, double Wps, double Wpe,
                      int16_t mxC1, int16_t mnC1);
// The tuft of CNDtg needles at the tip point Pnd.
void processNeedleG22(const point4* Ppp, double Appg, double Tppg, double Alpha, const point4* Pnd, int16_t NDT1,
                      int32_t* NDn, int16_t mxC1, int16_t mnC1);

// One needle's values (draws: length, then the angle unless NDgn > 0).
struct NeedleShape {
    point4 Pnd1;           // base point, where its drawing starts
    double Lnd;            // length
    double And;            // angle to the parent's axis
    double Andg, Tndg;     // global inclination and azimuth at the base
    double Andge;          // inclination at the end of the bend
    lCoef Andgc;           // inclination over the distance along the needle
    int16_t isBackND;      // render display mode only
    int BehindParent;      // render display mode only
    Turn and_, tnd;        // turnOf(-And), turnOf(-Tnd)
};
// The turns every needle of one parent piece takes from the parent's
// direction (Appg, Tppg) and from the frame (Agx, Tgx, Roll) it is set in.
struct NeedleBase {
    ParentTurns parent;
    RingFrame frame;
    point4 axis;   // frameAxisOf(frame)
    // The needle angle met last and turnOf(-And): without a random share
    // every needle of the piece has the same angle.
    double And = 0;
    Turn andTurn{};
    bool andKnown = false;
};
NeedleBase needleBaseOf(double Appg, double Tppg, double Agx, double Tgx, double Roll);
// turnOf(-And), taken again only when And differs from the last needle's.
Turn needleAngleTurn(NeedleBase& base, double And);
NeedleShape NeedleParameters(int lastND, point4 Pnd, int16_t NDgn, lCoef Andc, double Appg, double Tppg,
                             double NDcf, double Tnd, double Agx, double Tgx, double Roll, double Wpp);
// The same with base = needleBaseOf(Appg, Tppg, Agx, Tgx, Roll) at hand.
NeedleShape NeedleParameters(NeedleBase& base, int lastND, point4 Pnd, int16_t NDgn, lCoef Andc, double Appg,
                             double Tppg, double NDcf, double Tnd, double Wpp);
// Draws or writes one needle piece by piece. A needle of no length is skipped.
void processNeedle2(const point4* Ppp, double Appg, double Tppg, const point4* Ppr1, double Lp, double Ap,
                    double Apg, double Apge, double NDcf, lCoef Apc, double Tp, double Tpg, int16_t Cnd);
// The same with base = needleBaseOf(Appg, Tppg, 0, 0, 0), ap = turnOf(-Ap) and
// tp = turnOf(-Tp) at hand.
void processNeedle2(const NeedleBase& base, const point4* Ppp, const point4* Ppr1, double Lp, Turn ap, double Apg,
                    double Apge, double NDcf, lCoef Apc, Turn tp, double Tpg, int16_t Cnd);
// Length of one drawn piece of a needle of length Lp: the whole needle when
// it turns by at most CNDsg degrees.
double getNDsg(double Lp, double Ag2, double Tg2, const lCoef* Apc, double Apge, double NDcf);
// DXF output of one needle piece: counted, or written on layer 13 by CNDm;
// start, when not null, holds the turns of the start direction (AgP, TgP).
void doDXFFileND2(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN, double Agx,
                  double Tgx, double Roll, double Alpha2, double Alpha3, int16_t Cnd, const DirTurns* start);

// The needle-area band of an element segment: two crossed quads of half-width
// Ws along the axis P..N.
void processSegment2AN(const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                       double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, int16_t Cs,
                       int16_t Ce);
// The needle-area band of a trunk segment (ring centres taken from the foot Ppr).
void processSegment2TrAN(const point4* Ppr, const point4* P, const point4* N, double AgP, double AgN, double TgP,
                         double TgN, double Alpha2, double Alpha3, double Ws, int16_t Cs, int16_t Ce);
