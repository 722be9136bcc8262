// The file dialogs' titles and buffers and their start-up: the parameter
// file's dialog buffer is ORVfileName (base/AppGlobals1.h); the BMP export
// has its own. Both propose the current kind's parameter-file display name.
#pragma once

#include "platform/Platform.h"

inline char ORVAtitle1S[64] = {};   // string 745 "Save Parameters..."
inline char ORVAtitle2S[64] = {};   // string 746 "Load Parameters..."
inline char BMPtitleS[64] = {};     // string 743 "Save Image as BMP..."
inline char BMPfileName[4096] = {}; // the BMP dialog's path buffer

inline void resetFileDialogs()
{
    ORVAtitle1S[0] = ORVAtitle2S[0] = BMPtitleS[0] = BMPfileName[0] = '\0';
}

// Start-up: titles, dialog buffers (the proposed names are "Default" until
// a parameter file is loaded or saved).
void initORVfiles();
void initBMPfiles();
// The save dialog of every file command: a chosen path too long for the
// dialog's buffer shows the name-too-long prompt, as a long name does when
// the file is made. Whether a path was chosen.
bool askSaveFileName(OPENFILENAME* ofn);
// The current kind's parameter-file display name.
const char* shownParamFileName();
