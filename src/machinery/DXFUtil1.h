// DXF model-output support: colour numbers, layers and units; leaf blocks and
// plates; the start and end of the counting and writing passes of each kind.
#pragma once
#include <cstdint>
#include "core/Types.h"

// ---- services of other parts that the passes call
// The envelope's DXF preparation, the window's progress bar and error prompt,
// the cursor and the plate preview live outside this module (and above it in
// the build). The program sets these once at start-up; an unset one is skipped.
struct DXFPassServices {
    void (*initEnvelopeDXF)() = nullptr;     // counting pass, not in model-part mode
    void (*updateEnvelopeDXF)() = nullptr;   // writing pass, broadleaf and conifer
    void (*updateEnvelopeDXFP)() = nullptr;  // writing pass, palm
    void (*showStatusBar)() = nullptr;       // fills DXFSBar in the window (red)
    void (*waitMs)(int ms) = nullptr;        // pause with the full bar showing
    void (*getPrompt)(int dlgW, int dlgH, uint32_t err) = nullptr;  // saving-error prompt
    void (*doCursor)() = nullptr;            // cursor for the current state
    void (*drawPlate)(point4 P1, point4 P2, point4 P3, point4 P4, int Xoff, int Yoff) = nullptr;
};
inline DXFPassServices DXFServices;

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
// Builds the plate grid of block blockN into Plate and sends it to the file
// (sendDXF 1, metres) or to DXFServices.drawPlate (sendDXF 0, preview units).
// Returns the last row of the grid.
int multiPlate2W(int16_t blockN, double Lmax, double Doffset, int16_t C, int sendDXF, int Xoff,
                 int Yoff, double dPoff);
void sendPlate(int resBB, int res, double Doffset, int16_t C, int sendDXF, int Xoff, int Yoff, double An);
void sendPlate3(int resBB, int res, double Doffset, int16_t C, double An);
void sendPlate1(int resBB, int res, int16_t C, int sendDXF, int Xoff, int Yoff);

// ---- passes: call Prepare… before a kind's DXF walk and closeDXFStatus after it
void PrepareDXFB();
void PrepareDXFC();
void PrepareDXFP();
void initDXFBFile();
void initDXFCFile();
void initDXFPFile();
void closeDXFStatus();
