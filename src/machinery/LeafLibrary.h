// The leaf shape library: 40 variants of the current leaf type and size, each
// a small polygon mesh in its own leaf frame (stalk at the origin, axis +z).
#pragma once
#include <cstdint>
#include "base/Types.h"

// Rebuilds BLFLength, BLFWidth and FLibrary2[1..40] for BLFty and BLFsz from
// the root seed BRS; leaves randSeedG advanced past the library's draws.
void updateFoliageLibrary2();

// Variant builders: draw the size factor, then build variant LFn.
void BirchLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void HorseCLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void MapleLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void OakLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void WillowLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void GinkgoLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void BambooLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);
void HawthornLeafG2(double Lmax, vertexA2* LFv, polygon42A* LFp, int16_t LFn);

// Shapes of length Lmax.
void BirchLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void MapleLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void JMapleLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void OakLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void WillowLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void GinkgoLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void BambooLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void HawthornLeaf2(double Lmax, vertexA2* LFv, polygon42A* LFp);
void HorseCLeafG22(double Lmax, vertexA2* LFv, polygon42A* LFp);

// Fixed polygon lists.
void SimpleLeafPolygons(polygon42A* LFp);
void MapleLeafPolygons(polygon42A* LFp);
void OakLeafPolygons(polygon42A* LFp);
void GinkgoLeafPolygons(polygon42A* LFp);
void HawthornLeafPolygons(polygon42A* LFp);

// Horse-chestnut parts: one leaflet's four vertices from *wP (left at the
// fourth), the turn of vertices wP1..wP2 about x by Ax degrees, and polygon
// row wP of Vn vertices numbered from Vi.
void HorseCLeaf2(double Lmax, int16_t* wP, vertexA2* LFv);
void positionHCL2(vertexA2* LFv, double Ax, int16_t wP1, int16_t wP2);
void HorseCLeafPolygon(polygon42A* LFp, int16_t wP, int16_t Vn, int16_t Vi);
