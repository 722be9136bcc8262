// The drawing entries of the three generators as the dispatch calls them,
// and the generator services the view code relies on. The generators define
// them; GeneratorStubs.cpp stands in until they exist.
#pragma once
#include "core/Types.h"

void modelTree1x();    // broadleaf: lines, wire frame, envelope
void paintTree1x();    // broadleaf: render
void modelTree1Cx();   // conifer: lines, wire frame, envelope
void paintTree1Cx();   // conifer: render
void drawPalm();       // palm: lines
void modelPalm();      // palm: wire frame, envelope
void modelPalmR();     // palm: render

void resetMax();         // maxXYZ = (0, 0, 0, 1) before each walk
point4 initTreeAnchor(); // the tree base of this walk, also stored in TreeP
