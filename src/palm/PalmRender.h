// The palm in render mode: filled polygons in painter's order, farthest
// first, without a depth buffer. renderTrunk3P records the trunk and the
// crownshaft and files every frond behind or in front of the crownshaft;
// a painter's order then paints fronds, crownshaft and trunk. A frond is
// walked again when it is painted: its base and rachis become node chains,
// its leaflets are filed behind or in front of its rachis, and it is painted
// between its back and its front leaflets.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "palm/PalmRenderState.h"

// ---- trunk and crownshaft (PalmRenderTrunk.cpp)

void renderTrunk3P(point4 Ppr);
// Record passes of one width section of the plain trunk and of the crownshaft
// (PalmTrunk.cpp: the polygon walkers' stepping with the record sink).
void renderTRPSegmentD(int32_t* Pn, point4* P, double Sp, double* Ag2, double* AgP, const lCoef* Apc, double* Tg2,
                       double* TgP, const double* H, double* Hc, int16_t* Nc, double sg, double HCut, int* isCut);
void renderCSPSegmentD(int32_t* Pn, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                       double* Hc, double sg, double HCut, int* isCut);
// Painters of the recorded plain trunk and crownshaft (records 1..Pntr from
// the switch points; records 1..Pn); pass 1 paints a crownshaft leaning
// away, pass 2 one leaning toward the eye.
void renderTRPSegment(point4 Ppr, double HCut);
void renderCSPSegment(int16_t pass, int32_t Pn, point4 Ppr, double HCut);
// The six painter's orders, by trunk texture and whether the trunk lies
// behind the crown (bst).
void renderPalmS(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut);
void renderPalmSbst(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut);
void renderPalmR(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut);
void renderPalmRbst(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut);
void renderPalmDP(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut);
void renderPalmDPbst(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut);

// ---- trunk textures in render mode (PalmRenderTextures.cpp; getTRwTX in PalmTextureLaws.cpp)

double getTRwTX(double Ls);
void renderTRPTexture1D(int32_t* Pn, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                        double* Hc, double HCut, int* isCut);
void renderTRPTexture1(point4 Ppr, double HCut);
void renderTRPTexture2D(int32_t* Pn, point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2,
                        double* TgP, double* Hc, double HCut, PSTlink** firstSTb, PSTlink** lastSTb,
                        PSTlink** firstSTf, PSTlink** lastSTf, int* isCut);
void renderTRPTexture2(point4 Ppr, double HCut);
void renderTRPTexture2ST(int isBackST, point4 Ppr, PSTlink** firstSTb, PSTlink** lastSTb, PSTlink** firstSTf,
                         PSTlink** lastSTf);

// ---- fronds (PalmRenderFronds.cpp)

// Files one frond into the back or the front list.
void saveStem2P(PalmRenderLists& lists, int isPRST, int32_t STn, double Apg2, double Tpg2, double Hcs, double Wcs,
                point4 Pc2, point4 P1, double L, double Lnpr, double S, double A, double Ag, double T, double Tg);
// Paints the back list (drooping fronds from the highest down, then the
// others from the lowest up) or the front list (raised fronds from the
// highest down, then the others from the lowest up); a frond is painted once.
void renderBackStems(PalmRenderLists& lists, point4 Ppr);
void renderFrontStems(PalmRenderLists& lists, point4 Ppr);
// Walks frond STn again (base into PStemB, rachis into PStem, leaflets into
// the lists) and paints it between its back and front leaflets.
void renderStem2P(PalmRenderLists& lists, int isPRST, int16_t isBackST, point4 Ppp, double Appg, double Tppg,
                  double Hcs, int32_t STn, point4 Ppr, point4 P1, double Lp, double Lpnpr, double Sp, double Ap,
                  double Apg, double Tp, double Tpg);

// ---- frond painting (PalmFrondPainters.cpp), from PStemB 1..PnB and PStem 1..Pn

void renderSTPSegment(int16_t TR, int isBackST, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg,
                      double Tppg, double HCut);
void renderBackPStem(int16_t TR, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg, double Tppg,
                     double HCut);
void renderFrontPStem(int16_t TR, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg, double Tppg,
                      double HCut);
void renderSTPSegmentP(int16_t isBackST, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg,
                       double Tppg);
// The rachis section frame from the base's last node and rachis node 1.
void getAlphaRollB(point4 Ppp, double Appg, double Tppg, point4 Ppr, point4 P, point4 Pg, double AP, double TP,
                   double AgP, double TgP, double* Agx, double* Tgx, double* Roll, double Ws);

// ---- leaflets (PalmRenderLeaflets.cpp)

void saveLeafP(PalmRenderLists& lists, int32_t LFn, double Ag2, double Tg2, double Hcs, point4 Pc, double L,
               double A, double Ag, double T, double Tg);
void renderBackLeafs(PalmRenderLists& lists, int isBackST, int32_t STn);
void renderFrontLeafs(PalmRenderLists& lists, int isBackST, int32_t STn);
// Paints one leaflet: tip-inward (isBackLF 1, recorded into PLeaf first) or
// base-outward (the polygon walk, filled).
void renderLeafP(int isBackLF, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr,
                 double Lp, double Ap, double Apg, double Tp, double Tpg);
// Paints PLeaf[1..Pn] from the tip inward; fewer than two records paint nothing.
void renderLeafletP(int32_t Pn);
