// Leaves at the ends of the leaf stems: the colour choice of a stem and its
// leaf, the sky-sensitive inclination, the canvas leaf of both arrangements
// (spiral 120, two ranks otherwise) and the DXF leaf, written as faces or as
// an insert of a leaf block. The leaf's variant and orientation are computed
// once (placeLeaf120/placeLeaf180) and handed to whichever output the mode
// picks, so every mode and both DXF passes place the same leaf.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Foliage colour sets: set 1 uses BLFpc[1] on the ramp 95..174 (stem layer 8,
// leaf layer 10), set 2 uses BLFpc[0] on the ramp 175..254 (layers 9, 11).
inline constexpr int16_t kLeafLayer[3] = {0, 10, 11};
inline constexpr int16_t kStemLayer[3] = {0, 8, 9};

// The colour choice of one stem and its leaf (always three draws), with the
// set number (1 or 2) of leaf and stem and their DXF layers.
void getLFColorDXF(int16_t* Cmin, int16_t* Cmax, int16_t* CPmin, int16_t* CPmax, double FCn, int16_t* DXFLFID,
                   int16_t* DXFSTID, int16_t* LFc, int16_t* STc);

// With BLFpos 1 the inclination is mapped through FSSkyAc and held to
// 90..130 (sign kept); otherwise unchanged.
void checkFSSky(double* Apg);

// ---- leaf geometry (no reseed, no poll: the caller reseeds from the stem's
//      seed). One variant draw; LFv receives the variant's vertices turned to
//      the leaf's orientation and moved to P (model metres, C copied). The
//      variant number 1..40 is returned.
int16_t placeLeaf120(double Apg, double Tpg, double Alpha2, point4 P, vertexA2* LFv);
int16_t placeLeaf180(double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2, point4 P,
                     vertexA2* LFv);
// The turn of a two-ranked leaf about its own axis (no draws).
double leafTwist180(double Appg, double Tppg, double Apg, double Apg1, double Tpg);

// ---- the canvas (lines, wire frame, envelope; filled in render mode)
void drawLeaf120(int32_t rs, double Apg, double Tpg, double Alpha2, point4 P, int16_t CPmin, int16_t CPmax,
                 int16_t Cmin, int16_t Cmax);
void drawLeaf180(int32_t rs, double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2, point4 P,
                 int16_t CPmin, int16_t CPmax, int16_t Cmin, int16_t Cmax);
// LFv holds projected vertices.
void sendLeafPolygons(int16_t CPmin, int16_t CPmax, int16_t Cmin, int16_t Cmax, const vertexA2* LFv,
                      const polygon42A* LFp);
void renderLeafPolygon4(const vertexR2* P1, const vertexR2* P2, const vertexR2* P3, const vertexR2* P4,
                        int16_t CPmin, int16_t CPmax, int16_t Cmin, int16_t Cmax);
void renderLeafPolygon3(const vertexR2* P1, const vertexR2* P2, const vertexR2* P3, int16_t CPmin, int16_t CPmax,
                        int16_t Cmin, int16_t Cmax);

// ---- DXF (ModelMode 5): counted in the counting pass, written in the writing pass
void modelLeafDXF(int32_t rs, const point4* P, double Appg, double Tppg, double Apg, double Tpg, double Ag2,
                  double Tg2, double Alpha2, int16_t Cmin, int16_t Cmax, int16_t LFc, int16_t DXFLFID);
// The writing part of modelLeafDXF for a leaf in the file: faces, or an
// insert of its block when leaf blocks are defined.
void writeLeafDXF(int32_t rs, const point4* P, double Appg, double Tppg, double Apg, double Tpg, double Ag2,
                  double Tg2, double Alpha2, int16_t Cmin, int16_t Cmax, int16_t DXFLFID);
void drawLeaf120DXF(int32_t rs, double Apg, double Tpg, double Alpha2, point4 P, int16_t Cmin, int16_t Cmax,
                    int16_t DXFLFID);
void drawLeaf180DXF(int32_t rs, double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2,
                    point4 P, int16_t Cmin, int16_t Cmax, int16_t DXFLFID);
// LFv holds model vertices; every face takes the stalk colour Cmin.
void sendLeafPolygonsDXF(int16_t Cmin, int16_t Cmax, const vertexA2* LFv, const polygon42A* LFp,
                         int16_t DXFLayerID);
void drawLeaf120DXFblock(int32_t rs, double Apg, double Tpg, double Alpha2, point4 P, int16_t DXFLFID);
void drawLeaf180DXFblock(int32_t rs, double Appg, double Tppg, double Apg, double Apg1, double Tpg, double Alpha2,
                         point4 P, int16_t DXFLFID);

// The block a leaf of the draw r is inserted from (1..leafBlocksDefined()).
int16_t leafBlockOf(int16_t r);
// A point expressed in the object coordinate system of the extrusion
// direction N (the DXF arbitrary axis algorithm).
point4 toObjectCoords(point4 P, point4 N);
