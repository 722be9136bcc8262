// DXF model-output support: colour numbers, layers and units; leaf blocks and
// plates; the start and end of the counting and writing passes of each kind.
#pragma once
#include <cstdint>
#include "base/AppGlobals2.h"
#include "base/Types.h"

// ---- the plate sink: where a plate grid goes when it is not written to the
// file (the plates dialog's preview sets it while it draws).
using DXFPlateSinkFn = void (*)(point4 P1, point4 P2, point4 P3, point4 P4, int Xoff, int Yoff);
inline DXFPlateSinkFn DXFPlateSink = nullptr;

// Set by closeDXFStatus: the pass ended and closed (its outcome is to be shown).
inline int DXFPassClosed = 0;
// Set by closeDXFStatus: a writing pass was stopped by a click and left no file.
inline int DXFPassStopped = 0;

// ---- colours, layers, units
void initDXF();
void getDXFUnitsK();
// DXFColors from hPalette2, the palette the model is drawn in.
void getDXFColors();
// Fills DXFColors from 256 palette colours (0x00RRGGBB).
void getDXFColorsFrom(const uint32_t* rgb);
// DXF colour number (7, 10..249, 250..255) of a colour 0x00RRGGBB.
int16_t getDXFColor(uint32_t rgb);
void RGBtoHSLplusB(int16_t r, int16_t g, int16_t b, double* hue, double* sat, double* bri);
double CMaximum(int16_t a, int16_t b, int16_t c);
double CMinimum(int16_t a, int16_t b, int16_t c);
// Doubles the box about its centre and converts it to the file's unit.
void RelaxMinMaxValues(double x1, double y1, double z1, double x2, double y2, double z2, double* x1r,
                       double* y1r, double* z1r, double* x2r, double* y2r, double* z2r);
void initDXFStatus();

// ---- leaf blocks and plates
void initLeafBlocks();
void updateBlockNames();
void updateLeafBlocks();
void writeLeafBlocks();
void writeLeaf(const vertexA2* LFv, const polygon42A* LFp);
void writeBPlates(double Doffset, int16_t blockN, int16_t C);
void getOnePlate(double Lmax, double offset, point4* P1, point4* P2, point4* P3, point4* P4);
// The leaf block variants there are: DXFLFBlock held to the library's 40;
// an insert names only blocks 1..this.
int16_t leafBlocksDefined();
// The leaf blocks a broadleaf file defines: DXFLFBlock held to the 40
// variants, or none while the leaves are off (no leaf would insert them).
int leafBlocksInFile();
// The faces of one plate block as the file holds them (one flat face at
// resolution 0, else the grid's cells).
int64_t plateFaces();
// Builds the plate grid of block blockN into Plate and sends it to the file
// (sendDXF 1, metres) or to DXFPlateSink (sendDXF 0, preview units).
// Returns the last row of the grid.
int multiPlate2W(int16_t blockN, double Lmax, double Doffset, int16_t C, int sendDXF, int Xoff,
                 int Yoff, double dPoff);
// Builds that grid alone: its last row (0 for a resolution the grid cannot
// hold) and in An half its nominal bend, by which double-sided plates part.
int buildPlate(int16_t blockN, double Lmax, double dPoff, double* An);
void sendPlate(int resBB, int res, double Doffset, int16_t C, int sendDXF, int Xoff, int Yoff, double An);
void sendPlate3(int resBB, int res, double Doffset, int16_t C, double An);
void sendPlate1(int resBB, int res, int16_t C, int sendDXF, int Xoff, int Yoff);

// ---- counting an element whose tube takes another level's sides: what its
// walk adds to its level's counters (segments, caps, cut ends, band-carrying
// segments) is noted in DXFborrowed[layer][from] as well. Only the counting
// pass notes anything; a null counter is not followed.
class BorrowedSidesTally {
public:
    BorrowedSidesTally(int16_t layer, DXFSidesOf from, int64_t* sg, int64_t* sgc, int64_t* cut, int64_t* NDsg);
    ~BorrowedSidesTally();
    BorrowedSidesTally(const BorrowedSidesTally&) = delete;
    BorrowedSidesTally& operator=(const BorrowedSidesTally&) = delete;

private:
    DXFBorrowedSides* to_ = nullptr;
    int64_t* c_[4];
    int64_t at_[4];
};

// ---- passes: call Prepare… before a kind's DXF walk and closeDXFStatus after
// it; the DXF driver shows the outcome (runDXFPass).
void PrepareDXFB();
void PrepareDXFC();
void PrepareDXFP();
void initDXFBFile();
void initDXFCFile();
void initDXFPFile();
void closeDXFStatus();
// The writing pass of a save whose counting pass wrote the entities (a body
// waits, DXFBodyWaits): the header of kind 1, 2 or 3 (the count's extents),
// tables and blocks are made, the body moved behind them where the guess
// missed (a click there stops the save: DXFPassStopped), they are written in
// front, and the file is ended, closed and renamed over the target; a
// failure leaves DXFError and the target as it was. The body goes in every
// case.
void writeDXFFileFromBody(int16_t kind);
