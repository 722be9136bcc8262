// The palm's trunk and crownshaft: the segment walkers that carry a point up
// the axis and hand every segment to the sink of the current walk (pen lines,
// ring bands, the saw test), and the trunk walk of the line and polygon modes
// that walks the trunk, places the fronds along the crownshaft and last walks
// the crownshaft. Walk state travels through the in/out arguments so one part
// can be walked in several calls that continue one another.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- segment walkers

// The trunk in the line mode, over Sp from *Hc in steps of sg (the line walk
// takes the polygon walk's stretches and steps, so its crown stands where the
// wire frame's does).
void drawTRPSegment(point4* P, double Sp, double* Ag2, const lCoef* Apc, double* Tg2, const double* H, double* Hc,
                    int16_t* Nc, double sg, double HCut, int* isCut);
// The straight crownshaft in the line mode (Hc by value).
void drawCSPSegment(point4* P, double Sp, double Apg, double Tpg, double Hc, double sg, double HCut, int* isCut);
// The crownshaft advance with no output: where a frond stands.
void drawCSPSegmentD(point4* P, double Sp, double Apg, double Tpg, double* Hc, double sg);
// The trunk and crownshaft in the polygon modes (ring bands, a cap at a cut).
void modelTRPSegment(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, const lCoef* Apc, double* Tg2,
                     double* TgP, const double* H, double* Hc, int16_t* Nc, double sg, double HCut, int* isCut);
void modelCSPSegment(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                     double* Hc, double sg, double HCut, int* isCut);

// ---- DXF segment walkers (both passes; ModelMode 5)
//
// They step as the polygon walkers do and hand every segment to the palm's
// DXF sinks: counted in the counting pass, written by the part's detail mode
// in the writing pass. Ag2, Tg2 carry the direction the laws give (the one the
// steps take); Agw2, Tgw2 the same direction with the inclination folded into
// 0..180 and Alpha2 its ring start (0 or 180); AgP, TgP the ring plane (the
// bisector of the two directions at a joint) and Alpha2w the start angle the
// last ring was given, carried from ring to ring. The walkers poll for a stop
// after every full segment and end at the next segment once it is set.

// The plain trunk over Sp from *Hc (layers 15 and 16).
void modelTRPSegmentDXF(point4 Ppr, point4* P, double Sp, double* Ag2, double* Agw2, double* AgP, const lCoef* Apc,
                        double* Tg2, double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, const double* H,
                        double* Hc, int16_t* Nc, double sg, double HCut, int* isCut);
// The straight crownshaft in the direction (Apg, Tpg), folded as *Agw2, *Tgw2
// with the ring start Alpha2 (layers 19 and 20).
void modelCSPSegmentDXF(point4 Ppr, point4* P, double Sp, double Apg, double* Ag2, double* Agw2, double* AgP,
                        double Tpg, double* Tg2, double* Tgw2, double* TgP, double Alpha2, double* Alpha2w,
                        double* Hc, double sg, double HCut, int* isCut);
// The ringed trunk and the trunk covered with leaf bases in both DXF passes
// (trunk detail mode 3): the whole trunk height Sp from *P.
void modelTRPTexture1DXF(point4 Ppr, point4* P, double Sp, double* Ag2, double* Agw2, double* AgP, double* Tg2,
                         double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut,
                         int* isCut);
void modelTRPTexture2DXF(point4 Ppr, point4* P, double Sp, double* Ag2, double* Agw2, double* AgP, double* Tg2,
                         double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut,
                         int* isCut);

// ---- trunk walks

void drawTrunk3P(point4 Ppr);    // line mode
void modelTrunk3P(point4 Ppr);   // wire frame, envelope passes, saw search off the line mode
void modelTrunk3PDXF(point4 Ppr); // both DXF passes

// ---- the trunk walk the modes share

// The walk state of one trunk walk.
struct TrunkWalk {
    point4 Ppr;
    point4 Pc1;
    double Hc1 = 0;
    double Ag2 = 0, Tg2 = 0, AgP = 0, TgP = 0;
    double Agw2 = 0, Tgw2 = 0, Alpha2 = 0, Alpha2w = 0;   // the DXF walk's rings
    int16_t Nc = 1;
    double TRHCut = 100.0, CSHCut = 100.0;
    int isTRCut = 0, isCSCut = 0;
};

// One frond as the trunk walk places it.
struct FrondPlace {
    int isPRST;
    double Hc2;
    int32_t STn;
    point4 Pc2, P1;
    double Ag22, Tg22;
    double L, Lpnpr, S, A, Ag, T, Tg;
    double Wcs;
};

// What differs between the modes' trunk walks: the trunk, whether fronds are
// placed, what becomes of a placed frond, and the crownshaft.
struct TrunkWalkMode {
    virtual ~TrunkWalkMode() = default;
    virtual void trunk(TrunkWalk& w) = 0;
    virtual bool placesFronds() const = 0;
    virtual void atCrownshaftBase(TrunkWalk&) {}
    virtual void atFrondPosition() {}
    virtual bool updatesHeight() const { return true; }
    virtual void frond(const TrunkWalk& w, const FrondPlace& f) = 0;
    virtual void crownshaft(TrunkWalk& w) = 0;
};

// The walk: seeds and working values, the trunk, then (unless it is cut) the
// fronds placed along the crownshaft and the crownshaft.
void walkPalmTrunk(point4 Ppr, TrunkWalkMode& mode);

// The first curving region a trunk walk starts in (leading empty regions skipped).
int16_t firstTrunkRegion();
