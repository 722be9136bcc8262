// The drawing entries of the three kinds in one record each: what RenderTree
// runs for a display mode, what the saw search walks, and the DXF entry of
// both export passes. A new generator fills its row in KindDispatch.cpp.
#pragma once
#include <cstdint>

using KindEntry = void (*)();

struct KindEntries {
    KindEntry draw[5];        // by display mode ActiveLevel3 1..4 (entry 0 unused)
    KindEntry sawSearch[5];   // the saw search walk, by display mode
    KindEntry dxf;            // counting and writing passes (CountSegments chooses)
};

// The rows by TreeType: 1 broadleaf, 2 conifer, 3 palm (row 0 unused). A test
// may put its own walks in a row and restore it with resetKindRows.
extern KindEntries KindRows[4];
void resetKindRows();

// The record of kind treeType; nullptr for no kind.
const KindEntries* kindEntries(int16_t treeType);

// Runs the drawing entry of a kind and display mode; nothing for an unknown one.
void drawKind(int16_t treeType, int16_t mode);
// Runs the saw search walk of a kind in a display mode.
void sawSearchKind(int16_t treeType, int16_t mode);
// The DXF driver's pass: runs the kind's DXF entry, then shows the outcome of
// a pass that closed (the cursor after a count; the full progress bar, or the
// saving-error prompt after a write).
void runDXFPass(int16_t treeType);
// What the canvas shows after a writing pass: the full progress bar, that the
// export was stopped, or the saving-error prompt.
void showDXFWriteOutcome();
