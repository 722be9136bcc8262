// The frond and leaflet walks of the polygon modes (wire frame, the envelope
// passes, the saw search off the line mode), their DXF route and the render
// mode's record passes over the same steps. One stepping routine serves frond
// pieces and leaflet pieces; each step goes to the sink of the run: the saw
// test, the envelope samples with or without faces, the face builders, the
// DXF writer, or a record.
#pragma once
#include <cstdint>
#include "base/Types.h"

// One frond walk: the frond in the crownshaft frame (Ppp, Appg, Tppg, Ppr, Tp)
// from its start P1 on the crownshaft surface.
void modelStem2P(int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs, int32_t STn, point4 Ppr, point4 P1,
                 double Lp, double Lpnpr, double Sp, double Ap, double Apg, double Tp, double Tpg);
// The stem base in the crownshaft frame; the section frame of the frond
// (Agx, Tgx, Roll) is computed from the base's last end section.
void modelSTPbase(int16_t TR, point4 Ppp, double Appg, double Tppg, double Hcs, point4 Ppr, point4* P, double Sp,
                  lCoef Apc, double* Ag2, double* AgP, double Tp, double* Tg2, double* Agx, double* Tgx,
                  double* Roll, double* Hc, double sg);
// One piece of the petiole and rachis; Ncc non-null records rachis nodes.
void modelSTPSegment(int last, int16_t TR, point4* P, double L, double Sp, double* Ag2, double* AgP,
                     const lCoef* Apc, double Tpg, double* Tg2, double* TgP, lCoef Tpc, double Agx, double Tgx,
                     double Roll, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc, const double* sg,
                     double HCut, int* isCut, int32_t STn);
// The same frond in the DXF passes: counted in the counting pass, written in
// the writing pass by the frond's detail mode (layers 21 to 26), its leaflets
// by modelLeaf1PDXF.
void modelStem2PDXF(int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs, int32_t STn, point4 Ppr,
                    point4 P1, double Lp, double Lpnpr, double Sp, double Ap, double Apg, double Tp, double Tpg);
// One leaflet as a strip.
void modelLeaf1P(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp, double Ap,
                 double Apg, double Tpg);
// The same leaflet in the DXF passes (layers 27 and 28).
void modelLeaf1PDXF(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp,
                    double Ap, double Apg, double Tpg);

// ---- the render mode's record passes (the same steps, a record per step)

// The stem base into PStemB: node *Pn (1 for a new frond) at its start, one
// more per step (P in the crownshaft frame, A the step's mean inclination).
void renderSTPbaseD(int32_t* Pn, point4 Ppp, double Appg, double Tppg, double Hcs, point4 Ppr, point4* P,
                    double Sp, lCoef Apc, double* Ag2, double* AgP, double Tp, double* Tg2, double* Hc, double sg);
// One piece of the petiole and rachis into PStem from node *Ncc + 1 on, the
// step's mean section angles in Ag, AgP, Tg and TgP.
void renderSTPSegmentD(point4* P, double L, double Sp, double* Ag2, double* AgP, const lCoef* Apc, double Tpg,
                       lCoef Tpc, double* Tg2, double* TgP, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc,
                       const double* sg, double HCut, int* isCut, int32_t STn);

// What the render mode's frond walk hands on besides its node chains: the
// leaflets it places, when they are walked at all.
struct FrondWalkSink {
    virtual ~FrondWalkSink() = default;
    virtual bool leafletsWalked() const = 0;
    // Leaflet leafN of frond STn at Pc, on a rachis of direction (Appg, Tppg).
    virtual void leaflet(double Hcs, int32_t STn, int32_t leafN, double Appg, double Tppg, point4 Pc, double L,
                         double A, double Ag, double T, double Tg) = 0;
};

// Where a frond walk ended: whether it walked at all (walk flag, stop),
// rachis nodes (PStem 1..Ncc) and base nodes (PStemB 1..PnB), the frond's cut
// position and its sides.
struct FrondWalkEnd {
    bool walked = false;
    int32_t Ncc = 1, PnB = 1;
    double HCut = 100.0;
    int16_t TR = 3;
};

// The frond walk as the render mode's record pass: the polygon modes' walk
// with base and rachis recorded and the leaflets handed to the sink.
FrondWalkEnd walkStem2P(FrondWalkSink& sink, int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs,
                        int32_t STn, point4 Ppr, point4 P1, double Lp, double Lpnpr, double Sp, double Ap,
                        double Apg, double Tp, double Tpg);

// The leaflet walk after the walk flag and the poll: leaflet LFn's
// derivation and pieces, drawn as the polygon modes draw them, recorded into
// PLeaf from its base record on (*Pn the records written), or drawn as the
// render mode draws a leaflet from its base (nothing when cut at its base).
enum LeafletOut { kLeafletFaces, kLeafletRecords, kLeafletRenderFaces };
void walkLeaflet1P(LeafletOut out, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr,
                   double Lp, double Ap, double Apg, double Tpg, int32_t* Pn);
