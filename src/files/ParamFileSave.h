// The parameter file as a save takes it from the program state: the current
// kind's record, the commit of its values, and the complete write of a file.
// Adopting the file's name in the panel is the caller's (app/ParamFileCommands).
#pragma once
#include <cstdint>

#include "files/ParamFileFormat.h"

// The current kind's state as a record; the values are the table's current
// values (a completed save commits them).
ParamFileRecord captureParamFile();
// The committed copy of the kind := its current values.
void commitCurrentValues(int16_t kind);
// Writes the current kind into `path` and, once the file is complete,
// commits its values: 0, or the error number (nothing committed then, and an
// existing file keeps what it held).
uint32_t saveParameterFile(const char* path);
