// Loading a parameter file into the program: the whole check of a file and
// every step that applies it (kind switch, header, values, panel, saw cuts,
// level toggles, envelope switch, scale and offset, interface, redraw). The
// bytes are files/ParamFileFormat's, the save files/ParamFileSave's; the menu
// commands with their dialogs are in ParamFileCommands.cpp.
#pragma once
#include <cstdint>
#include <string>

#include "files/ParamFileFormat.h"

// readParamFile, and then the values against the kind's validity table: the
// complete check a file passes before anything changes.
ParamFileCheck readParamFileChecked(const uint8_t* bytes, size_t size, ParamFileRecord* out);
// Checks the bytes of `path` and applies them when accepted; otherwise
// `reason` (if given) says why and nothing has changed.
bool loadParameterBytes(const uint8_t* bytes, size_t size, const char* path, std::string* reason);
// Reads and loads the file `path` the same way. Only a regular file is
// read, and the read never waits for a pipe's writer.
bool loadParameterFile(const char* path, std::string* reason);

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
