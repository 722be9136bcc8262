// The palm generator's entries as the kind dispatch calls them.
#pragma once

void drawPalm();      // lines, and the saw search in lines
void modelPalm();     // wire frame, envelope, and the saw search in the other modes
void modelPalmR();    // render
void modelPalmDXF();  // both DXF passes
