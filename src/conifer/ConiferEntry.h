// The conifer generator's entry points: the model walk of the display modes
// lines, wire frame and envelope (also the saw search), and the DXF export's
// counting and writing passes.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "conifer/Conifer.h"

struct ConiferSink;

// The bark colour line over the trunk height and the trunk's needle colour
// line, built from the working values and CPP[163].
struct ConiferColourLines {
    lCoef LCc;   // bark: 15 at the foot rising to BTRpc with the longitudinal contrast, else BTRpc
    lCoef FCc;   // needles: from the start colour at 1 m to CLFpc at 10 m
    int16_t Cs;  // the needle start colour
};
ConiferColourLines coniferColourLines();

// The same entries walking into any sink.
void modelTree1CxWith(ConiferSink& sink);
void modelTree1CDXFxWith(ConiferSink& sink);
