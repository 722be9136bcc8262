// The DXF export's steps that run a kind's DXF entry or reach the panel and
// the canvas: the counting pass, the save driver, and what follows a click
// in the DXF dialog (a count, or the dialog's close with its settings taken
// into the tables, the level toggles and display mode shown, and a save).
#pragma once

// The counting pass of the current kind; true when it ran to its end.
bool Diagnostics1();
// Save driver: the file dialog, a fresh count when the counts are stale,
// then the writing pass. False when nothing was written.
bool doSaveModel();
// The part of doSaveModel after a confirmed file dialog.
bool writeDXFModel();
// After the DXF dialog closed: the level toggles follow the modes, the
// dialog's parameters are committed, the envelope switch holds for every
// kind, and the display mode follows the envelope switch (redrawn when it
// changed).
void updateDXFpars();
// What the DXF dialog left to do after a click (DXFDialogFollowUp).
void runDXFDialogFollowUp();
