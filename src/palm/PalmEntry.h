// The palm's run entry points: one per kind of output. Each prepares the run
// (poll timer, scale, extents, working values, anchor, the parts to walk, the
// canvas or the DXF file), calls the trunk walk of its mode and finishes the
// run (new fit scale or restored extents, saw marks, pen, DXF closing).
#pragma once

void drawPalm();       // display mode 1: centre lines (and the saw search there)
void modelPalm();      // display modes 2 and 4: wire frame, envelope (saw search off the line mode)
void modelPalmR();     // display mode 3: render in painter's order
void modelPalmDXF();   // DXF counting and writing passes

void getPmm();              // part flags for the current ModelMode
void adjustFlagsActiveP();  // a part is walked when shown or when a part it carries is walked
void allFlagsActiveP();     // every part walked
