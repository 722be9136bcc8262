// The File menu's parameter-file commands and the start-up of the file
// dialogs: Save Parameters (102), Load Parameters (101) and Save Image as
// BMP (103), with a path-based load that tests and the fuzzer drive.
#pragma once
#include <cstdint>
#include <string>

#include "files/ParamFileFormat.h"

inline char ORVAtitle1S[64] = {};   // string 745 "Save Parameters..."
inline char ORVAtitle2S[64] = {};   // string 746 "Load Parameters..."
inline char BMPtitleS[64] = {};     // string 743 "Save Image as BMP..."
inline char BMPfileName[4096] = {}; // the BMP dialog's path buffer

inline void resetFileCommands()
{
    ORVAtitle1S[0] = ORVAtitle2S[0] = BMPtitleS[0] = BMPfileName[0] = '\0';
}

// Start-up: titles, dialog buffers (the proposed names are "Default" until
// a parameter file is loaded or saved).
void initFiles();
void initORVfiles();
void initBMPfiles();

// Menu commands.
void doSaveORVAparameters();
void doLoadORVAparameters();
void doSaveImageAsBMP();

// Saves the current kind into `path`: 0, or the error number (nothing
// adopted or committed then).
uint32_t saveParameterFile(const char* path);
// Parses bytes read from `path` and applies them when accepted; otherwise
// `reason` (if given) says why and nothing has changed.
bool loadParameterBytes(const uint8_t* bytes, size_t size, const char* path, std::string* reason);
// Reads and loads the file `path` the same way.
bool loadParameterFile(const char* path, std::string* reason);
// Saves the canvas as a BMP file: 0, or the error number.
uint32_t saveCanvasBmp(const char* path);
