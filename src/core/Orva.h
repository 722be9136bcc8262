// The program's spine: entry, main window and its procedure, start-up order,
// menus and their toggles, cursors and the cursor choice, the message loop
// and the clean-up of Quit. Also the window-system handles the whole program
// shares (windows, device contexts, offscreens, font, cursors); they live
// here rather than in AppGlobals1.h because their types come from the
// platform layer.
#pragma once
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

// ---- entry and window procedure
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow);
int InitApplication(HINSTANCE hInstance);
// The main window class "Orva" (the second half of InitApplication).
int registerORVAclass(HINSTANCE hInstance);
int RegisterWin95(const WNDCLASS* wc);
int InitInstance(HINSTANCE hInstance, int nCmdShow);
LRESULT WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void centerWindow(int width, int height, int* left, int* top);
int getDlgClass(HINSTANCE hInstance);
int getDlgClass2(HINSTANCE hInstance);
void initDLGWndClasses();

// The loop of WinMain, split so tests can drive it: one message through the
// accelerators, translation and dispatch; and the blocking loop itself.
void dispatchORVAmessage(const MSG* msg);
int runMessageLoop();

// ---- start-up steps, in the order OpenORVA runs them
void OpenORVA();
void initMemory();
void initMenus();
void loadCursors();
void initORVA();
void initIFGlobals();
void initInterface();
void initGeneral();
void getORVAfont();
void StartDrawing1(HWND hWnd, HDC* hDC);
void StartDrawing(HWND hWnd, HDC* hDC);

// ---- menu commands, toggles, cursor
void exitORVA();
void doAutoDraw();
void doBackground(int16_t wB);
// The background and its menu check marks without a redraw (1 white, 2 black).
void setBackground(int16_t wB);
void doAutoScale();
void doContUpdate();
void doCursor();
HCURSOR getCCurrent();
