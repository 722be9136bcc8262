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

// One stretch of length Sp from *Hc (to the next child or to the tip), in
// pieces of sg, renewing the winding at *Hwstep.
void modelBGSegment1(int64_t* sgCount, int16_t sgModel, int16_t TR, int LastBG, int Line, point4* P,
                     point4* Pprj, double Lp, double Sp, double sg, double Apg, lCoef* Apc1, lCoef* Apc2,
                     lCoef* Apc3, double* Ag2, double* Agw2, double* Agw22, double* AgP, double Tpg, lCoef* Tpc1,
                     double Htpc, lCoef* Tpc3, lCoef* windTc, double* inMaxWindT, double windD, double* Tg2,
                     double* Tgw2, double* Tgw22, double* TgP, double cf, double* Agx, double* Tgx, double* Roll,
                     double* Alpha2, double* Alpha02, double* Hc, double* Hwstep, double wstep, int16_t wa,
                     int16_t wt, int16_t wres, double HCut, int* isCut, lCoef* Wpc, double* Ws1, double* Ws2,
                     lCoef* LCpc, int16_t* Cs, int Rpass, int Psave, int32_t* Pn, int32_t* saveRw, int16_t BGn,
                     int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, double windSF, double windDF,
                     int16_t DXFLayerID);
// One piece of length sg from *Hc in bend-limited steps.
void modelBGSegment2(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* P, point4* Pprj, double Lp,
                     double sg, lCoef* Apc3, double* Agw22, double* AgP, lCoef* Tpc3, double* Tgw22, double* TgP,
                     double* Agx, double* Tgx, double* Roll, double* Alpha2, double* Alpha02, lCoef* windTc,
                     double* inMaxWindT, double windD, double windSF, double windDF, double* Hc, int16_t wres,
                     double HCut, int* isCut, lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs,
                     int Rpass, int Psave, int32_t* Pn, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n,
                     int16_t TWn, int16_t DXFLayerID);
// The first segment, straight along the start direction (Apg, Tpg) from the
// element's footprint on its parent (Ppp, Appg, Tppg; *TP the azimuth round
// the parent; on entry *Ws1, *Ws2 the footprint's semi-axes).
void modelBGSG1(int64_t* sgCount, int16_t sgModel, int16_t TR, int Line, point4* Ppp, double Appg, double Tppg,
                point4* Ppr, point4* P, point4* Pprj, double sg, double Apg, double* AgP, double Tpg, double* TP,
                double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2, double* Hc, double HCut,
                int* isCut, lCoef* Wpc, double* Ws1, double* Ws2, lCoef* LCpc, int16_t* Cs, int Rpass, int Psave,
                int32_t* Pn, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn,
                int16_t DXFLayerID);
// The tip cone of an uncut element (not during a saw search).
void modelBGCap(int64_t* sgcCount, int16_t sgModel, int16_t TR, int Line, point4* P, point4* Pprj, double Agw22,
                double* AgP, double Tgw22, double* TgP, double* Agx, double* Tgx, double* Roll, double Alpha2,
                double* Hc, double HCut, double* Ws1, int16_t* Cs, int Rpass, int Psave, int32_t* Pn,
                int16_t DXFLayerID);
