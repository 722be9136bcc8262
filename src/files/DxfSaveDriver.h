// The pieces of the DXF save that are the files subsystem's: the save
// dialog's record and the name it proposes, what the canvas shows after a
// writing pass (the filled progress bar, or the word that it was stopped).
// The save itself runs the kind's DXF entry and lives in the application
// (doSaveModel, app/DxfCommands.h).
#pragma once
#include "platform/Platform.h"

inline char DXFtitleS[64] = {};      // string 744 "Save Model as DXF..."
inline OPENFILENAME DXFfiles = {};   // the save dialog's record (initDXFfiles)

inline void resetDXFSaveDialog()
{
    DXFtitleS[0] = '\0';
    DXFfiles = OPENFILENAME{};
}

// Start-up: the save dialog's record (owner, filter, title, flags, buffer).
void initDXFfiles();
// DXFfileName := the current kind's parameter-file display name; the
// dialog's owner follows the main window.
void proposeDXFFileName();
// The text the canvas shows where the progress bar runs after a writing pass
// stopped by a click.
inline constexpr char kExportStoppedText[] = "DXF export stopped: no file written.";
void showExportStopped();
