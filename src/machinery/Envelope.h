// Crown envelope: 10 height slices of 12 sectors holding the crown point
// farthest from the axis. Built from segment end points in two walks (pass 1
// the height range, pass 2 the farthest point per cell), drawn as rings,
// meridians and a top fan, and written to DXF as 108 quads and 12 triangles.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Azimuth of (P1.x, P1.y) rounded to whole degrees, 0..360.
int16_t getTg(point4 P1);

// ---- sampling into a slice table (ENV on screen, ENVdxf for DXF)

// Pass 1 of a build: widen the lowest (slice 0) and highest (slice 9) samples.
void sampleEnvelopePass1(EnvelopeR* E, point4 S);
// Pass 2: keep S in its slice and sector when it lies farther from the axis
// than the cell's farthest sample so far.
void sampleEnvelopePass2(EnvelopeR* E, point4 S);
// Pass 2 with the cell chosen by the frame point F but the point stored.
void sampleEnvelopePass2At(EnvelopeR* E, point4 F, point4 stored);
// 1 when pass 1 met samples of more than one height (the lowest lies below the
// highest); an envelope of no height has no slices to draw or write.
int envelopeHasSamples(const EnvelopeR* E);

// The DXF envelope ENVdxf: pass 1 in the counting pass, pass 2 in the writing pass.
void getEnvelope1DXF(point4 N);
void getEnvelope2DXF(point4 N);

// Palm samples, taken in the frame of the crownshaft base (ENVP, ENVAg, ENVTg).
void getEnvelope1P(point4 N);        // screen pass 1 into ENV
void getEnvelope2P(point4* N);       // screen pass 2 into ENV (stores N - TreeP)
void getEnvelope1DXFP(point4 N);     // DXF counting pass into ENVdxf
void getEnvelope2DXFP(point4* N);    // DXF writing pass into ENVdxf (stores N)

// The palm frame: model point (walk coordinates) to frame coordinates, and a
// frame point back to model coordinates relative to the anchor A.
point4 envelopeFrameP(point4 N);
point4 envelopeFrameBackP(point4 T, point4 A);

// ---- building

void initEnvelope();        // resets ENV and starts pass 1 (ENVpass1 = 1)
void initEnvelopeDXF();     // resets ENVdxf
void updateEnvelope();      // slice height and axis points of ENV; ENVpass1 = 0
void updateEnvelopeP();     // the same in the palm frame
void updateEnvelopeDXF();   // slice height and axis points of ENVdxf
void updateEnvelopeDXFP();  // the same in the palm frame

// One envelope-mode drawing of the current kind. walk is the kind's line and
// wire-frame walk (it clears JumpToEventLoop at its start and leaves it set
// when stopped); resetFound is the kind's saw reset after each complete walk.
// With EnvelopeOK 0 the envelope is built in two walks, drawn, and kept
// (EnvelopeOK 1); a stop in either walk ends the build with EnvelopeOK 0 and
// ENVpass1 0. With EnvelopeOK 1 one walk draws the tree and the kept envelope.
// A saw search (CalculateSAW 1) only walks: the envelope stays as it was.
void envelopeDrawing(void (*walk)(), void (*resetFound)(), int palm);

// ---- drawing and writing

void getENVprj();           // ENVprj = ENV projected by TM (samples relative to TreeP)
void getENVprjP();          // the same for a palm (slice 0 and 9 P in frame coordinates)
void RenderEnvelope();      // mesh of ENV in the first foliage colour
void RenderEnvelopeP();     // mesh of ENV in the first leaflet colour
void SaveDXFEnvelope(int16_t DXFLayerID);
void SaveDXFEnvelopeP(int16_t DXFLayerID);
