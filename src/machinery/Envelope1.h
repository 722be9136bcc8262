// Crown envelope sampling: the azimuth of a sample and the two sampling passes
// shared by the screen envelope sinks and the DXF envelope. Building,
// drawing and writing the envelope come with the envelope itself.
#pragma once
#include <cstdint>
#include "core/Types.h"

// Azimuth of (P1.x, P1.y) rounded to whole degrees, 0..360.
int16_t getTg(point4 P1);

// Pass 1 of a build: widen the lowest (slice 0) and highest (slice 9) samples.
void sampleEnvelopePass1(EnvelopeR* E, point4 S);
// Pass 2: keep S in its slice and sector when it lies farther from the axis
// than the cell's farthest sample so far.
void sampleEnvelopePass2(EnvelopeR* E, point4 S);

// The DXF envelope ENVdxf: pass 1 in the counting pass, pass 2 in the writing pass.
void getEnvelope1DXF(point4 N);
void getEnvelope2DXF(point4 N);
