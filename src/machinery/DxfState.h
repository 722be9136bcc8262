// State of the DXF writer and passes: layer and colour tables, leaf blocks
// and plates, and the segment and entity counters of the counting pass.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- DXF writer and tables (DXFLayers fixed by initDXF; DXFColors rebuilt
//      from the palette at the start of every written file)
inline char DXFfileName[4096] = {};               // target path chosen in the save dialog, NUL-terminated
inline int64_t DXFFileSize = 0;                   // last size estimate, bytes
inline DXFLayersR DXFLayers[30] = {};             // layer names by layer number 1..29; entry 0 unused
inline DXFColorsR DXFColors[256] = {};            // DXF colour number of every palette index
inline int16_t DXFPStemID[2] = {21, 23};          // palm stem face layer per colour set
inline int16_t DXFPStemcID[2] = {22, 24};         // palm stem cap layer per colour set
inline int16_t DXFPLeafID[2] = {27, 28};          // palm leaflet layer per colour set
inline int64_t DXFEntitiesAt = 0;                 // where the entities of the last file made from a counting
                                                  // pass's body start (0: none yet)
inline int64_t DXFEntitiesDrawnAt = 0;            // where the drawn tree's header put them for that file (0: no guess)

inline void resetDXFWriter()
{
    DXFfileName[0] = 0;
    DXFFileSize = 0;
    for (DXFLayersR& l : DXFLayers)
        l = DXFLayersR{};
    for (DXFColorsR& c : DXFColors)
        c = DXFColorsR{};
    DXFPStemID[0] = 21, DXFPStemID[1] = 23;
    DXFPStemcID[0] = 22, DXFPStemcID[1] = 24;
    DXFPLeafID[0] = 27, DXFPLeafID[1] = 28;
    DXFEntitiesAt = 0;
    DXFEntitiesDrawnAt = 0;
}

// ---- DXF leaf blocks and plates (edited by the leaf-block and plate
//      sub-dialogs; each C copy is the committed value Cancel restores)
inline int16_t DXFLFBlock = 0, DXFLFBlockC = 0;         // number of leaf blocks, 0 = leaves as faces
inline int16_t DXFLFBScale = 0, DXFLFBScaleC = 0;       // blocks 1..DXFLFBScale are variable-scale
inline int16_t DXFLFBPlates = 0, DXFLFBPlatesC = 0;     // 1 = blocks hold plates, not leaf shapes
inline int16_t DXFLFBPres = 3, DXFLFBPresC = 3;         // plate grid resolution (0 = one flat face)
inline int16_t DXFMaxBPres = 5;                         // highest plate resolution
inline int16_t DXFLFBPlcnvx = 2, DXFLFBPlcnvxC = 2;     // longitudinal bend per grid step at the highest resolution, degrees
inline int16_t DXFLFBPtcnvx = 4, DXFLFBPtcnvxC = 4;     // transversal bend per grid step, degrees
inline int16_t DXFLFBPcnvxo = 2, DXFLFBPcnvxoC = 2;     // random variation of both bends per plate, degrees either way
inline double DXFLFBPcnvxn = 0.0, DXFLFBPcnvxnC = 0.0;  // noise of the bend per grid step, degrees (half either way)
inline int16_t DXFLFBdsPlates = 0, DXFLFBdsPlatesC = 0; // 1 = double-sided plates
inline double DXFLFBPdist = 0.0001, DXFLFBPdistC = 0.0001;  // distance between the two sides, metres
inline double DXFLFBPoff = 0.0, DXFLFBPoffC = 0.0;      // plate offset along the leaf, fraction of its length
inline DXFBlockInfoR DXFBlockInfo1[41] = {};            // front blocks by block number 1..40
inline DXFBlockInfoR DXFBlockInfo2[41] = {};            // back blocks of double-sided plates
inline point4 Plate[15][15] = {};                       // plate grid [row][column], metres; row 0 at the leaf base

// The leaf-block settings and their dialog copies at their start values.
inline void resetDXFLeafBlockSettings()
{
    DXFLFBlock = DXFLFBlockC = 0;
    DXFLFBScale = DXFLFBScaleC = 0;
    DXFLFBPlates = DXFLFBPlatesC = 0;
    DXFLFBPres = DXFLFBPresC = 3;
    DXFMaxBPres = 5;
    DXFLFBPlcnvx = DXFLFBPlcnvxC = 2;
    DXFLFBPtcnvx = DXFLFBPtcnvxC = 4;
    DXFLFBPcnvxo = DXFLFBPcnvxoC = 2;
    DXFLFBPcnvxn = DXFLFBPcnvxnC = 0.0;
    DXFLFBdsPlates = DXFLFBdsPlatesC = 0;
    DXFLFBPdist = DXFLFBPdistC = 0.0001;
    DXFLFBPoff = DXFLFBPoffC = 0.0;
}

inline void resetDXFLeafBlocks()
{
    resetDXFLeafBlockSettings();
    for (int i = 0; i < 41; ++i)
        DXFBlockInfo1[i] = DXFBlockInfo2[i] = DXFBlockInfoR{};
    for (auto& row : Plate)
        for (point4& p : row)
            p = point4{0.0, 0.0, 0.0, 0.0};
}


// ---- reset of every group
inline void resetDxfState()
{
    resetDXFWriter();
    resetDXFLeafBlockSettings();
    resetDXFLeafBlocks();
}
