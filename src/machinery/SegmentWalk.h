// Bough, branch and twig segment walkers: one curved element of a broadleaf
// tree or conifer turned into straight segments along its inclination and
// azimuth laws and its random winding, each handed to the sink of the current
// mode. They neither poll StopDrawing nor test JumpToEventLoop: an element
// once begun is finished. Positions are metres along the element, widths
// half-thicknesses, angles degrees, colours wood-ramp palette indices.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- a kind's own output of element pieces and caps (the conifer's carry
//      needles). While ElementOut is set, every piece a stretch walker makes
//      goes to it in place of the envelope, DXF, screen and node sinks (the
//      saw search and the extents stay with the walker), and every cap goes
//      to it whole (extents included). The joint segment keeps the plain
//      sinks. The kind sets it around each stretch or cap of its own walk.
struct ElementPiece {
    int16_t sgModel, TR;
    int Line;
    const point4 *P, *N, *Pprj, *Nprj;   // start and end (a cap: tip and apex)
    double AgP, AgN, TgP, TgN;            // ring planes at both ends (a cap: the tip's twice)
    double Agx, Tgx, Roll;                // the element's frame
    double Alpha2, Alpha02, Alpha3;       // ring rolls
    double Ws2, We2;                      // half-widths at both ends (a cap: Ws1 twice)
    int16_t Cs, Ce;                       // wood colours at both ends
    int isCut;                            // 1 when the piece ends at the saw cut
    double Ag2, Tg2;                      // the piece's direction (a cap: the tip's)
    double Ls, sg;                        // start position along the element, length (a cap: tip, 0)
    int64_t* sgCount;                     // the level's segment (cap) counter
    int16_t DXFLayerID;
    int Rpass, Psave;
    int32_t* Pn;
};
struct ElementOutput {
    virtual ~ElementOutput() = default;
    virtual void piece(const ElementPiece& p) = 0;
    virtual void cap(const ElementPiece& p) = 0;
};
inline ElementOutput* ElementOut = nullptr;

// One curved element on its way through the stretch and piece walkers: the
// constants its level sets once and the running state the walkers advance in
// place (read and written through one record, never copied per step).
struct ElementStretch {
    // ---- constants of the element (set by its level)
    int64_t* sgCount = nullptr;    // segment counter of the level (DXF counting pass)
    int16_t sgModel = 0, TR = 3;   // model of the level, tube sides
    int LastBG = 0;                // top-bough flag for getAs
    int Line = 0;                  // 1: drawn as pen lines (thin element)
    double Lp = 0;                 // the element's length (wind bending)
    double Apg = 0, Tpg = 0;       // start inclination and azimuth
    double Htpc = 0;               // position up to which the azimuth line holds
    double cf = 0;                 // curving, percent
    double wstepLevel = 1;         // the level's winding step: each renewal's advance
    int16_t wa = 0, wt = 0, wres = 5;   // winding angle, twist, curving resolution
    int32_t BGn = 0, BR1n = 0, BR2n = 0, BR3n = 0, TWn = 0;  // address
    int16_t layer = 0;             // DXF layer
    int Rpass = 1, Psave = 0;      // pass flags of the segment walkers
    double windD = 0, windSF = 0, windDF = 0;   // wind direction and factors

    // ---- running state
    point4 P{}, Pprj{};
    lCoef Apc1{}, Apc2{}, Apc3{}, Tpc1{}, Tpc3{}, windTc{}, Wpc{}, LCpc{};
    double Ag2 = 0, Agw2 = 0, Agw22 = 0, AgP = 0;
    double Tg2 = 0, Tgw2 = 0, Tgw22 = 0, TgP = 0;
    double Agx = 0, Tgx = 0, Roll = 0, Alpha2 = 0, Alpha02 = 0;
    double Hc = 0;                 // position reached along the element
    double Hwstep = 0;             // position of the next winding renewal
    double wstep = 0;              // piece length of a stretch
    double Ws1 = 0, Ws2 = 0, inMaxWindT = 0;
    double HCut = 100;             // saw cut position (100: none)
    int isCut = 0;
    int16_t Cs = 15;
    int32_t saveRw = 0, Pn = 0;    // winding seed, node count
};

// One stretch of length Sp from w.Hc (to the next child or to the tip), in
// pieces of w.wstep, renewing the winding at w.Hwstep.
void modelBGSegment1(ElementStretch& w, double Sp);
// One piece of length sg from w.Hc in bend-limited steps.
void modelBGSegment2(ElementStretch& w, double sg);
// The first segment, straight along the start direction (Apg, Tpg) from the
// element's footprint on its parent (Ppp, Appg, Tppg; *TP the azimuth round
// the parent; on entry *Ws1, *Ws2 the footprint's semi-axes).
void modelBGSG1(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* Ppp, double Appg, double Tppg,
                point4* Ppr, point4* P, point4* Pprj, double sg, double Apg, double* AgP, double Tpg, double* TP,
                double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2, double* Hc, double HCut,
                int* isCut, lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                int32_t* Pn, int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn,
                int16_t DXFLayerID);
// The tip cone of an uncut element (not during a saw search).
void modelBGCap(int64_t* sgcCount, int16_t sgModel, int16_t TR, int Line, point4* P, point4* Pprj, double Agw22,
                double* AgP, double Tgw22, double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2,
                double* Hc, double HCut, double* Ws1, int16_t* Cs, int Rpass, int Psave, int32_t* Pn,
                int16_t DXFLayerID);
