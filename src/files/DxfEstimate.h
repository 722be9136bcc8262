// What a DXF export will hold before it is written: the segment counters of
// the last counting pass turned into lines, 3-corner and 4-corner faces per
// element by each element's detail mode and resolutions, the DXF dialog's
// figures (count and share per row, total) and the approximate file size.
// Everything here is arithmetic on counters; the counting pass itself is in
// DxfCounting.h.
#pragma once
#include <cstdint>
#include <initializer_list>

// ---- figures of the DXF dialog (set by Diagnostics2)
inline int32_t TRppN = 0, BGppN = 0, BR1ppN = 0, BR2ppN = 0, BR3ppN = 0, TWppN = 0;  // percentages
inline int32_t STppN = 0, LFppN = 0, NDppN = 0, CAPppN = 0, ENVppN = 0;
inline int32_t PTRppN = 0, PCSppN = 0, PSTppN = 0, PLFppN = 0;
inline int64_t FilePN = 0;      // lines and polygons in all
inline double FileMB = 0.0;     // DXFFileSize in MB (1048576 bytes)

inline void resetDXFFigures()
{
    for (int32_t* p : {&TRppN, &BGppN, &BR1ppN, &BR2ppN, &BR3ppN, &TWppN, &STppN, &LFppN, &NDppN,
                       &CAPppN, &ENVppN, &PTRppN, &PCSppN, &PSTppN, &PLFppN})
        *p = 0;
    FilePN = 0;
    FileMB = 0.0;
}

// The rows of the dialog's figures, all kinds.
enum DxfRow : int {
    kRowTrunk, kRowBough, kRowBranch1, kRowBranch2, kRowBranch3, kRowTwig, kRowCaps, kRowStems,
    kRowLeaves, kRowNeedles, kRowEnvelope, kRowPTrunk, kRowPCrownshaft, kRowPStems, kRowPLeaflets,
    kDxfRows
};
// Lines and polygons of a row (from the entity counters).
int64_t dxfRowCount(int row);
// Its percentage of the total (the global the row shows).
int32_t* dxfRowPercent(int row);

// ---- counters
void initPCounters();     // the entity counters to 0
void initSegCounters();   // the segment counters to 0

// ---- the arithmetic
// mode 1: lines; 2: one 4-corner face; 3: tr 4-corner faces per segment; Rf
// percent of them (truncated). Any other mode sets nothing.
void calculatePolygons2(int16_t mode, int64_t* lines, int64_t* poly4, int64_t sg, int64_t tr, int64_t Rf);
// The trunk of broadleaf trees and conifers (the trunk mold and the
// triangulation switch enter); with cutEnds the faces are cut ends, added
// to poly3 and never doubled.
void calculateTRPolygons2(int16_t mode, int64_t* lines, int64_t* poly3, int64_t* poly4, int64_t sg,
                          int64_t tr, int64_t Rf, int cutEnds);
// Faces of one leaf of the current leaf type (0 for a type without a figure).
int64_t leafFacesPerType(int16_t type);
void calculateLFPolygons(int16_t mode, int64_t* poly4, const int64_t* leaves);
void calculateLFPolygonsB(int16_t mode, int64_t* poly4);
void calculatePolygonsB();
void calculatePolygonsC();
void calculatePolygonsP();

// Totals of the current kind and the size estimate into DXFFileSize; the
// totals come back through lines, poly4, poly3 (caps and cut ends included).
void getFileSizeBytes(int64_t numLayers, int layerNameLen, int64_t numBlocks, int blockNameLen,
                      int64_t* lines, int64_t* poly4, int64_t* poly3);

// All figures of the current kind (Diagnostics2B/C/P by TreeType).
void Diagnostics2();
void Diagnostics2B();
void Diagnostics2C();
void Diagnostics2P();

// The size as the dialog shows it: tenths of a MB cut, not rounded, and any
// size above 0 and below 0.1 MB shown as "0.1". out holds at least 24 chars.
void fileSizeText(double mb, char* out);
