// The broadleaf generator's entry points, walk set-up and working-value
// derivation. The element walks themselves are declared in BroadWalk.h.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "base/WalkStart.h"

// ---- working values (derived from BPP before every walk)
void TreeParametersB();      // screen modes and saw search
void TreePBDXFxxx();         // DXF passes: the same derivation, the same draws
void getHornParameters();    // conifer crown profile coefficients (HornAc, HornAt..HornCb)

// ---- walk set-up (also called by the conifer and palm entries)
void allFlagsActive();       // every level-walk flag 1
void adjustFlagsActive();    // flags from the level modes, deepest level first
void getBmm();               // picks one of the two by the current sink

// The bark colour line over the distance from the tree base: index 15 at the
// base rising to BTRpc at the nominal full reach when the longitudinal
// contrast is on, else the constant BTRpc.
lCoef getBarkColorLine();

// ---- entries
void modelTree1x();          // lines, wire frame, envelope, saw search
void modelTree1DXFx();       // both DXF passes

// The DXF entry walking into any sink (both passes; CountSegments chooses).
struct BroadSink;
void modelTree1DXFxWith(BroadSink& sink);
