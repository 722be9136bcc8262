// The parameter file against the program state: what a save takes from the
// current kind, and every step a load applies (kind switch, header, values,
// panel, saw cuts, level toggles, envelope switch, scale and offset,
// interface, redraw). The bytes themselves are ParamFileFormat's; the menu
// commands with their dialogs are in ParamFileCommands.cpp.
#pragma once
#include <cstdint>
#include <string>

#include "files/ParamFileFormat.h"

// ---- save
// The current kind's state as a record; the values are the table's current
// values (a completed save commits them).
ParamFileRecord captureParamFile();
// The committed copy of the kind := its current values.
void commitCurrentValues(int16_t kind);

// ---- load
// Applies an accepted record: switches to its kind, takes over header,
// values and cuts, rebuilds panel and ramps, fits or restores the scale and
// redraws. `path` becomes the kind's parameter file.
void applyParamFile(const ParamFileRecord& r, const char* path);

// The steps of applying, in the order applyParamFile runs them.
void loadFileHeader(const ParamFileRecord& r, double* scale, LPoint32* offset);
void loadParameters();
void transferParametersB();
void transferParametersC();
void transferParametersP();
void loadSAWcuts(const ParamFileRecord& r);
void getActiveLevels2();
void getActiveLevels3();
void adjustScaleFactor(double scale, LPoint32 offset);
void updateInterface(int16_t previousKind);

// The heights the fit-to-canvas scale of an unzoomed load uses for the
// current kind's table (broadleaf and conifer: trunk height and bough
// length; palm: trunk plus crownshaft height and stem length, randomised as
// the palm derivation does for the table's own randomize switches).
struct FitHeights {
    double height = 0.0, width = 0.0;
};
FitHeights loadedFitHeights();
