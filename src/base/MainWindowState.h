// The window-system handles the whole program shares: names, the main window
// and its DC, the offscreens and regions, the cursors, the window's fixed zones
// and the palette's drawing objects. They are set by the shell and the palette
// at start-up and read everywhere a walk draws or polls, so they sit at the
// bottom of the build; their types come from the platform layer.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// ---- names
inline const char* const szAppName = "Orva";         // main class, menu, accelerators, main icon
inline const char* const szTitle = "Orva Studio";    // main window title
inline const char* const szDlgName = "OrvaDLG";      // editor window class
inline const char* const szDlgName2 = "OrvaDLG2";    // splash and DXF sub-dialog class

// ---- instance and main window (set once at start-up)
inline HINSTANCE hhInstance = nullptr;             // this program's module
inline int16_t nnCmdShow = SW_SHOWNORMAL;          // show command given at start
inline HWND ORVAwnd = nullptr;                     // the main window
inline HMENU ORVAmenu = nullptr;                   // its menu bar (initMenus)
inline HANDLE ORVAheap = nullptr;                  // private growable heap (initMemory)
inline HFONT ORVAfont = nullptr;                   // 12-pixel proportional sans (getORVAfont)
inline HFONT oldORVAfont = nullptr;                // font the DCs held before ORVAfont was selected
inline HDC hORVADC = nullptr;                      // the main window's own DC, palette selected
inline HPALETTE oldPalette = nullptr;              // palette hORVADC held before hPalette
inline HACCEL hAccelORVA = nullptr;                // accelerator table "Orva"

inline void resetMainWindow()
{
    hhInstance = nullptr;
    nnCmdShow = SW_SHOWNORMAL;
    ORVAwnd = nullptr;
    ORVAmenu = nullptr;
    ORVAheap = nullptr;
    ORVAfont = oldORVAfont = nullptr;
    hORVADC = nullptr;
    oldPalette = nullptr;
    hAccelORVA = nullptr;
}

// ---- offscreens and regions of the main window (built by LoadBInterface;
//      repaints copy from hORVAmemDC; exitORVA deletes them)
inline HDC hORVAmemDC = nullptr;                   // whole client area, 629 x 433
inline HBITMAP ORVAmem = nullptr, oldORVAmem = nullptr;
inline HDC hCANVASmemDC = nullptr;                 // the canvas, 368 x 347
inline HBITMAP CANVASmem = nullptr, oldCANVASmem = nullptr;
inline HDC hBPLmemDC[4] = {};                      // the four panel pages, 196 x 372 each
inline HBITMAP BPLmem[4] = {}, oldBPLmem[4] = {};
inline HRGN SliderUpRgn = nullptr, SliderUpRgnOff = nullptr;  // panel slider arrows (window, page)
inline HRGN SliderDwRgn = nullptr, SliderDwRgnOff = nullptr;
inline HRGN clipDrawR = nullptr;                   // the canvas as a clip region

inline void resetOffscreens()
{
    hORVAmemDC = hCANVASmemDC = nullptr;
    ORVAmem = oldORVAmem = CANVASmem = oldCANVASmem = nullptr;
    for (int i = 0; i < 4; ++i) {
        hBPLmemDC[i] = nullptr;
        BPLmem[i] = oldBPLmem[i] = nullptr;
    }
    SliderUpRgn = SliderUpRgnOff = SliderDwRgn = SliderDwRgnOff = clipDrawR = nullptr;
}

// ---- cursors (loadCursors; the pairs are indexed by CZoomActive)
inline HCURSOR ORVAcrs = nullptr;                  // plain arrow outside the canvas
inline HCURSOR cursAE = nullptr, cursAR = nullptr, cursAL = nullptr;  // view point: free, azimuth right/left
inline HCURSOR cursEU = nullptr, cursED = nullptr; // view point: elevation up/down
inline HCURSOR CZoom[2] = {}, CZoomIn[2] = {}, CZoomOut[2] = {};      // zoom at its limit, in, out
inline HCURSOR CTranslate = nullptr, CTranslateA = nullptr, CTranslateNA = nullptr;
inline HCURSOR CSaw = nullptr, CSawU = nullptr, CSawD = nullptr;
inline HCURSOR CCross = nullptr;                   // view-point tool in model-part mode
inline HCURSOR CClock = nullptr, CClockC = nullptr, CClockS = nullptr;  // DXF passes
inline HCURSOR cursAEcur = nullptr;                // view-point cursor now chosen
inline HCURSOR CCTranslate = nullptr;              // translate cursor now chosen
inline HCURSOR CCurrent = nullptr;                 // cursor over the canvas while a drawing runs

inline void resetCursors()
{
    ORVAcrs = cursAE = cursAR = cursAL = cursEU = cursED = nullptr;
    for (int i = 0; i < 2; ++i)
        CZoom[i] = CZoomIn[i] = CZoomOut[i] = nullptr;
    CTranslate = CTranslateA = CTranslateNA = CSaw = CSawU = CSawD = CCross = nullptr;
    CClock = CClockC = CClockS = nullptr;
    cursAEcur = CCTranslate = CCurrent = nullptr;
}

// ---- the 22 cursor resources in loading order, with the handle each fills
struct CursorTableR {
    const char* name;   // resource name
    HCURSOR* handle;    // where loadCursors stores it
};
inline const CursorTableR CursorTable[22] = {
    {"ORVAcrs", &ORVAcrs},     {"cursAE", &cursAE},         {"cursAR", &cursAR},
    {"cursAL", &cursAL},       {"cursEU", &cursEU},         {"cursED", &cursED},
    {"CZoom", &CZoom[0]},      {"CZoomN", &CZoom[1]},       {"CZoomIn", &CZoomIn[0]},
    {"CZoomInN", &CZoomIn[1]}, {"CZoomOut", &CZoomOut[0]},  {"CZoomOutN", &CZoomOut[1]},
    {"CTranslate", &CTranslate}, {"CTranslateA", &CTranslateA}, {"CTranslateNA", &CTranslateNA},
    {"CSaw", &CSaw},           {"CSawU", &CSawU},           {"CSawD", &CSawD},
    {"CCross", &CCross},       {"CClock", &CClock},         {"CClockC", &CClockC},
    {"CClockS", &CClockS},
};

// ---- window zones (client pixels, right and bottom exclusive; initWindowZones)
inline RECT ParameterZoneOut = {};      // the whole client area, framed black
inline RECT ParameterZoneIn = {};       // grey face inside the raised frame
inline RECT PaintZoneOut = {};          // the canvas's sunken bevel
inline RECT PaintZoneIn1 = {};          // the canvas's black frame
inline RECT PaintZoneIn2 = {};          // the canvas, 368 x 347
inline RECT ScreenZone = {};            // what a repaint copies from the offscreen
inline RECT MaxParameterZone = {};      // the control panel in the window
inline RECT MaxParameterZoneOff = {};   // the control panel in its page bitmaps
inline int16_t offsetLevel1X = 427;     // window x of the panel page bitmaps' origin
inline int16_t offsetLevel1Y = 5;       // window y of the panel page bitmaps' origin

inline void resetWindowZones()
{
    ParameterZoneOut = ParameterZoneIn = PaintZoneOut = PaintZoneIn1 = PaintZoneIn2 = RECT{};
    ScreenZone = MaxParameterZone = MaxParameterZoneOff = RECT{};
    offsetLevel1X = 427;
    offsetLevel1Y = 5;
}

// ---- palette drawing objects (made by the palette at start-up)
inline HPALETTE hPalette = nullptr;               // logical palette from pORVApalette; never changed after creation
inline HBRUSH ORVAbrush[256] = {};                // solid brush in palette-relative colour of index i
inline HPEN ORVApens[256] = {};                   // solid pen, width 1, palette-relative colour of index i
inline HBRUSH ORVAbrush2[256] = {};               // solid brush in hPalette2[i]
inline HPEN ORVApens2[256] = {};                  // solid pen, width 1, in hPalette2[i]

// ---- the class "OrvaDLG2" window of the splash and the DXF sub-dialogs
//      (exists only while one shows)
inline HWND DLGwnd2 = nullptr;          // child of the main window, class "OrvaDLG2"
inline RECT DLGwndR2 = {0, 0, 447, 314};  // its client rectangle
inline HDC hDLGDC2 = nullptr;           // its DC, palette selected
inline HDC hDLGmemDC2 = nullptr;        // its offscreen's DC
inline HBITMAP DLGmem2 = nullptr;       // its offscreen, 447 x 314
inline HBITMAP oldDLGmem2 = nullptr;    // the bitmap hDLGmemDC2 held before

inline void resetSplashWindow()
{
    DLGwnd2 = nullptr;
    DLGwndR2 = RECT{0, 0, 447, 314};
    hDLGDC2 = hDLGmemDC2 = nullptr;
    DLGmem2 = oldDLGmem2 = nullptr;
}


// ---- the DXF dialog as the abort poll reads it (set by the dialog)
inline HWND DLGwnd = nullptr;      // the open DXF dialog window
inline RECT DLGcount = {};         // its Count button ("Stop" during a count), dialog client pixels

// ---- reset of every group
inline void resetMainWindowState()
{
    resetMainWindow();
    resetOffscreens();
    resetCursors();
    resetWindowZones();
    resetSplashWindow();
    DLGwnd = nullptr;
    DLGcount = RECT{};
}
