// What the application shell calls in parts of the program that are built
// elsewhere: the panels, the redraw entry, the canvas tools, the palette's
// objects, the files and export commands, the dialog window procedures.
// ShellSeams.cpp gives each a minimal weak stand-in so the shell runs on its
// own; a part's real (strong) definition replaces the stand-in when it is
// linked, and its owner then deletes the entry here.
#pragma once
#include "platform/Platform.h"

// ---- palette objects and default parameter sets (their own modules)
#include "core/TreeBInit.h"
#include "core/TreeCInit.h"
#include "core/TreePInit.h"
#include "machinery/DialogsCC1.h"
#include "machinery/PaletteBrushes.h"

// ---- interface state set up by initInterface
void initHeightSpread();
void initViewPoint();
void initZoom();
void initTranslate();
void initSaw();
void initBInterface();
void initCInterface();
void initPInterface();
void initDrawClipRegion();
void initFiles();
void initDXF();

// ---- control panel: offscreens and the click tests of its zones
void LoadBInterface(int16_t full);
void doBParameters(POINT pnt, int* found);
void doCParameters(POINT pnt, int* found);
void doPParameters(POINT pnt, int* found);
void doSlider(HWND hWnd, POINT pnt, int* found);
void doLevelGroup1B(HDC hDC, POINT pnt, int* found);
void doLevelGroup1C(HDC hDC, POINT pnt, int* found);
void doLevelGroup1P(HDC hDC, POINT pnt, int* found);
void doLevelGroup2B(HDC hDC, POINT pnt, int* found);
void doLevelGroup2C(HDC hDC, POINT pnt, int* found);
void doLevelGroup2P(HDC hDC, POINT pnt, int* found);
void doLevelGroup33(HDC hDC, POINT pnt, int* found);
void doLevelGroup4(POINT pnt, int* found);
void doBroadleaves();
void doConifers();
void doPalms();

// ---- redraw entry and canvas tools
void activateDrawing(int ADraw);
void doAutoScale();
void doDraw(HDC hDC, POINT pnt, int* found);
void DoViewPoint(POINT pnt);
void DoZoom(POINT pnt);
void DoTranslate(POINT pnt);
void DoSaw(POINT pnt);

// ---- files and export
void doLoadORVAparameters();
void doSaveORVAparameters();
void doSaveImageAsBMP();
void doSaveAsDXF();
void aSaveModelPart();
void DoSaveModelPart(HWND hWnd, POINT pnt);
void disableDXFDLGMenus(int16_t flags);

// ---- dialog toolkit window procedures and click router
LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void doDIALOG(POINT pnt);
