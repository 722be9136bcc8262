// The control panels of the three kinds and the button rows below the canvas:
// their layout (window rectangles and their page-bitmap twins), the drawing
// of pages, buttons, value boxes and the slider, the click handlers, the panel
// slider and the kind switch. Integer state (pages, level toggles, file names)
// is in AppGlobals1.h; the layout records live here because their types come
// from the platform layer.
#pragma once
#include <cstdint>

#include "app/ValueBoxes.h"
#include "platform/Platform.h"

// A bitmap or label button of the rows below the canvas: the first name
// (ending "P") is drawn while it is not the current one, the second (ending
// "N") while it is; a level toggle keeps its label in the first name.
struct LevelGR {
    RECT cR;
    char BMname[2][10];
};

// ---- parameter buttons and value boxes, index = button id (window, page)
inline RECT BParsB[40] = {}, BParsBoff[40] = {};
inline RECT CParsB[40] = {}, CParsBoff[40] = {};
inline RECT PParsB[40] = {}, PParsBoff[40] = {};
inline ThreeRects BParsD[40] = {}, BParsDoff[40] = {};   // all zero for editor-only buttons
inline ThreeRects CParsD[40] = {}, CParsDoff[40] = {};
inline ThreeRects PParsD[40] = {}, PParsDoff[40] = {};

// ---- file-name box and slider (window, page)
inline ThreeRects FileNameD = {}, FileNameDoff = {};
inline RECT SliderB = {}, SliderBoff = {};             // the bar, 303 pixels high
inline RECT SliderUpB = {}, SliderUpBoff = {};         // the arrow buttons
inline RECT SliderDwB = {}, SliderDwBoff = {};

// ---- level groups (window pixels)
inline LevelGR LevelG1B[4] = {}, LevelG1C[4] = {}, LevelG1P[3] = {};   // page tabs
inline LevelGR LevelG2B[8] = {}, LevelG2C[8] = {}, LevelG2P[4] = {};   // level toggles
inline LevelGR LevelG3[5] = {};                        // display modes 1..4 (entry 0 unused)
inline LevelGR LevelG4[3] = {};                        // tools: 0 Zoom, 1 Translate, 2 Saw
inline LevelGR Draw = {};                              // the Draw button
inline RECT DrawBlink = {};                            // its blink strip
inline ThreeRects SawV = {};                           // saw-count box (ZoomV is with the view code)

inline void resetPanelLayout()
{
    for (int i = 0; i < 40; ++i) {
        BParsB[i] = BParsBoff[i] = CParsB[i] = CParsBoff[i] = PParsB[i] = PParsBoff[i] = RECT{};
        BParsD[i] = BParsDoff[i] = CParsD[i] = CParsDoff[i] = PParsD[i] = PParsDoff[i] = ThreeRects{};
    }
    FileNameD = FileNameDoff = SawV = ThreeRects{};
    SliderB = SliderBoff = SliderUpB = SliderUpBoff = SliderDwB = SliderDwBoff = DrawBlink = RECT{};
    for (int i = 0; i < 8; ++i)
        LevelG2B[i] = LevelG2C[i] = LevelGR{};
    for (int i = 0; i < 5; ++i)
        LevelG3[i] = LevelGR{};
    for (int i = 0; i < 4; ++i)
        LevelG1B[i] = LevelG1C[i] = LevelG2P[i] = LevelGR{};
    for (int i = 0; i < 3; ++i)
        LevelG1P[i] = LevelG4[i] = LevelGR{};
    Draw = LevelGR{};
}

// ---- layout (start-up)
void initBInterface();
void initCInterface();
void initPInterface();
void initFileNameD();
void initSlider();
void initBControlTB();
void initCControlTB();
void initPControlTB();
void initBDisplayTB();
void initCDisplayTB();
void initPDisplayTB();
void initBLevelGroup1();
void initCLevelGroup1();
void initPLevelGroup1();
void initBLevelGroup2();
void initCLevelGroup2();
void initPLevelGroup2();
void initLevelGroup3();
void initLevelGroup4();
void initControlTB1(int16_t wP, int left, int top, int right, int bottom, int16_t wType);
void initDisplayTB1(int16_t wP, int left, int top, int right, int bottom, int boxSplit, int16_t wType);

// ---- building the offscreens (firstLoad != 0 creates them)
void LoadBInterface(int16_t firstLoad);
void LoadCInterface(int16_t firstLoad);
void LoadPInterface(int16_t firstLoad);
void loadOffScreensB(int16_t firstLoad);
void loadOffScreensC(int16_t firstLoad);
void loadOffScreensP(int16_t firstLoad);
void loadBBGLOffscreen(int16_t firstLoad);
void loadBBRLOffscreen(int16_t firstLoad);
void loadBPTLOffscreen(int16_t firstLoad);
void loadBFLOffscreen(int16_t firstLoad);
void loadCBGLOffscreen(int16_t firstLoad);
void loadCBRLOffscreen(int16_t firstLoad);
void loadCPTLOffscreen(int16_t firstLoad);
void loadCFLOffscreen(int16_t firstLoad);
void loadPTRLOffscreen(int16_t firstLoad);
void loadPSTLOffscreen(int16_t firstLoad);
void loadPLFLOffscreen(int16_t firstLoad);
void loadTheOffScreenB(int16_t firstLoad);
void loadTheOffScreenC(int16_t firstLoad);
void loadTheOffScreenP(int16_t firstLoad);
void loadOffScreenCanvas();

// ---- drawing pieces
void loadPButton(HDC hDC, int16_t theP, int pressed);
void loadPbutton(HDC hDC, const RECT* DButton, int pressed, const char* name, int16_t hasSD);
void loadPDisplay(HDC hDC, int16_t theP);
// tJust 1 centred, 2 right; RealNo 0 integer, 1 tenths, 2 hundredths.
void getPDisplay(HDC hDC, const RECT* pR, const RECT* tR, const RECT* uR, int16_t PValue,
                 const char* unit, int noUnit, int tJust, int RealNo);
void loadSlider(HDC hDC, int16_t cVy);      // cVy -1: an empty track
void loadSliderUp(HDC hDC);
void loadSliderDw(HDC hDC);
void loadG2button(HDC hDC, const RECT* DButton, int pressed, const char* name);
void getDButton(HDC hDC, const RECT* pR, const char* name);
void ShowBLevelGroup1(HDC hDC);
void ShowCLevelGroup1(HDC hDC);
void ShowPLevelGroup1(HDC hDC);
void ShowBLevelGroup2(HDC hDC);
void ShowCLevelGroup2(HDC hDC);
void ShowPLevelGroup2(HDC hDC);
void ShowLevelGroup3(HDC hDC);
void ShowLevelGroup4(HDC hDC);
void ShowAEdisplays(HDC hDC);
void ShowHSdisplays(HDC hDC);

// ---- file-name box
void getFileNameD(HDC hDC, const RECT* pR, const RECT* tR, const char* FileName, int tJust);
void updateFileNameD2(HDC hDC, const RECT* tR, const char* FileName, int tJust);
// FileName1 (room for strlen(FileName2) + 1) = the last path part without
// its extension, whatever its length and separators ('/' or '\\').
void saveFileName(char* FileName1, const char* FileName2);
void updateFileNameD(const char* FileName);

// ---- parameter buttons: selection and the refresh after a value changed elsewhere
void updatePButtonB(int16_t theP);
void updatePButtonC(int16_t theP);
void updatePButtonP(int16_t theP);
void updateSliderB(int16_t theP);
void updateSliderC(int16_t theP);
void updateSliderP(int16_t theP);
void updateSliderBB(int16_t theP, int RealNo);
void updateSliderCC(int16_t theP, int RealNo);
void updateSliderPP(int16_t theP, int RealNo, int16_t wLevel);
void updatePDisplayPP(int16_t theP, int RealNo, int16_t wLevel, const char* unit, int noUnit);

// ---- click tests and their actions
void doBParameters(POINT pnt, int* found);
void doCParameters(POINT pnt, int* found);
void doPParameters(POINT pnt, int* found);
void doBBG1Parameters(POINT pnt, int* found);
void doBBR1Parameters(POINT pnt, int* found);
void doBPT1Parameters(POINT pnt, int* found);
void doBFL1Parameters(POINT pnt, int* found);
void doCBG1Parameters(POINT pnt, int* found);
void doCBR1Parameters(POINT pnt, int* found);
void doCPT1Parameters(POINT pnt, int* found);
void doCFL1Parameters(POINT pnt, int* found);
void doPTR1Parameters(POINT pnt, int* found);
void doPST1Parameters(POINT pnt, int* found);
void doPLF1Parameters(POINT pnt, int* found);
void doLevelGroup1B(HDC hDC, POINT pnt, int* found);
void doLevelGroup1C(HDC hDC, POINT pnt, int* found);
void doLevelGroup1P(HDC hDC, POINT pnt, int* found);
void updateG1ButtonB(HDC hDC, int16_t theP);
void updateG1ButtonC(HDC hDC, int16_t theP);
void updateG1ButtonP(HDC hDC, int16_t theP);
void doLevelGroup2B(HDC hDC, POINT pnt, int* found);
void doLevelGroup2C(HDC hDC, POINT pnt, int* found);
void doLevelGroup2P(HDC hDC, POINT pnt, int* found);
void updateG2ButtonB(HDC hDC, int16_t theP);
void updateG2ButtonC(HDC hDC, int16_t theP);
void updateG2ButtonP(HDC hDC, int16_t theP);
void adjustModelPB(int16_t whichLevel, int16_t m);
void adjustModelPC(int16_t whichLevel, int16_t m);
void adjustModelPP(int16_t whichLevel, int16_t m);
void doLevelGroup33(HDC hDC, POINT pnt, int* found);
void updateG3Button(HDC hDC, int16_t theP);
void checkEnvelope(int16_t oldMode, int16_t Mode);
void doLevelGroup4(POINT pnt, int* found);
void updateZTSButton(HDC hDC, int16_t theP);
void switchPLFd();

// ---- kind switch (Type menu 301, 302, 303)
void doBroadleaves();
void doConifers();
void doPalms();
// Keeps the view state of kind `type` (cut count, extents, scales, zoom,
// anchor) as leaving it through the Type menu does.
void saveKindView(int16_t type);

// ---- panel slider
void doSlider(HWND hWnd, POINT pnt, int* found);
void handleSlider(HWND hWnd, HDC hDC, POINT pnt, int16_t* ccv, int16_t cmn, int16_t cmx,
                  int16_t* cVy, const RECT* VBox, const RECT* VBoxOff, int16_t RealNo);
void handleSliderUpDw(HWND hWnd, HDC hDC, const RECT* SBox, const RECT* SBoxOff, int16_t* ccv,
                      int16_t cmn, int16_t cmx, const RECT* VBox, const RECT* VBoxOff, int16_t sign,
                      int16_t* cVy, int16_t RealNo);
void getUpDwButton(HDC hDC, int16_t sign, int pressed);

// ---- what the panel calls in parts built elsewhere
void getDialog(int16_t theP);     // opens the editor of a panel button (editors/EditorOpening.cpp)
void UpdateSaw();                 // the saw's own switch after the tool row changed (SawTool.cpp)

// Draws bitmap resource BMname into hMemDC at BBox and copies BBox to hDC
// (a bitmap button shown in a new state).
void setBtnValue(HDC hDC, HDC hMemDC, RECT* BBox, const char* BMname);
