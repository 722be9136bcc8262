// Global state of the application core: view, scale, modes and flags that the
// rest of the program reads. Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals1() at the bottom calls them all; resetProgramState()
// (app/ProgramState.h) resets the whole program.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "base/ControlRecords.h"

// ---- constants
inline const double euler = 3.14159265358979323846 / 180.0;  // degrees to radians

// ---- view and scale (the model-to-window transform reads these)
inline double ScaleFactor = 1.0;                 // pixels per model metre; set by auto-scale and zoom
inline LPoint32 AnchorOffset = {185, 5};          // canvas pixel of the tree base while not zoomed
inline LPoint32 ActiveAnchorOffset = {185, 5};    // anchor the screen transform uses now (zoom, translate)

inline void resetViewScale()
{
    ScaleFactor = 1.0;
    AnchorOffset = {185, 5};
    ActiveAnchorOffset = {185, 5};
}

// ---- view point (the drag tools set these; the view matrices and the
//      behind-the-parent decision read them)
inline int16_t Azimuth = 0;                       // degrees around the vertical axis, kept in 0..359
inline int16_t Elevation = 0;                     // degrees above the horizon, clamped to -90..90

inline void resetViewPoint()
{
    Azimuth = 0;
    Elevation = 0;
}

// ---- tree kind
inline int16_t TreeType = 1;                      // kind shown: 1 broadleaf, 2 conifer, 3 palm; set by initBTree and the kind switch

inline void resetTreeKind()
{
    TreeType = 1;
}

// ---- display mode (set with ModelMode by the display-mode buttons)
inline int16_t ActiveLevel3 = 1;                  // display mode: 1 lines, 2 wire frame, 3 render, 4 envelope

inline void resetDisplayMode()
{
    ActiveLevel3 = 1;
}

// ---- parameter tables (filled by initBTree, initCTree, initPTree; index =
// parameter number 1..300, entry 0 unused)
inline IvalueA BPP[301] = {};                     // broadleaf parameters {current, min, max}
inline IvalueA CPP[301] = {};                     // conifer parameters
inline IvalueA PPP[301] = {};                     // palm parameters
inline int16_t BPPc[301] = {};                    // broadleaf values last committed (editor OK, save, load)
inline int16_t CPPc[301] = {};                    // conifer committed copy
inline int16_t PPPc[301] = {};                    // palm committed copy
inline int16_t PPPLFpl = 15;                      // petiole length (param 229) kept for pinnate palm leaves, percent

inline void resetParameterTables()
{
    for (int i = 0; i < 301; ++i) {
        BPP[i] = CPP[i] = PPP[i] = IvalueA{0, 0, 0};
        BPPc[i] = CPPc[i] = PPPc[i] = 0;
    }
    PPPLFpl = 15;
}

// ---- drawn tree size (set by initBTree and every complete drawing)
inline double TreeH = 0.0;                        // height of the drawn tree, metres
inline double TreeS = 0.0;                        // spread of the drawn tree, metres

inline void resetTreeSize()
{
    TreeH = 0.0;
    TreeS = 0.0;
}

// ---- view matrices and anchors (built from Azimuth and Elevation by the
//      view-point code; TM projects every model point, TMr takes canvas
//      points back into the model)
inline double TM[4][4] = {};                      // view matrix, model metres -> projected (X right, Y up, Z depth)
inline double TMr[4][4] = {};                     // inverse of TM (its transpose)
inline point4 eyeP = {0.0, -1.0, 0.0, 1.0};       // unit vector from the model toward the viewer
inline lCoef AnchorOffsetC = {};                  // anchor height above the canvas bottom against |Elevation|
inline LPoint32 ZoomAnchorOffset = {185, 175};    // anchor while zoomed: the canvas middle
inline LPoint32 ActiveAnchorOffsetB = {185, 5};   // per-kind copies of ActiveAnchorOffset, swapped on a kind switch
inline LPoint32 ActiveAnchorOffsetC = {185, 5};
inline LPoint32 ActiveAnchorOffsetP = {185, 5};
inline int InContUpdate = 0;                      // 1 while a continuous-update drag redraws (drawing goes offscreen)
inline point4 VPcube[8] = {};                     // proxy box corners, pixels, filled by initVPcube
inline int16_t VPcubePLYS[6][4] = {};             // proxy box faces as corner numbers
inline int16_t VPcubePTSinPLYS[8][3] = {};        // the three faces meeting in each corner
inline point4 VPcubePrj[8] = {};                  // corners projected with TM

inline void resetViewMatrices()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = TMr[r][c] = 0.0;
    eyeP = {0.0, -1.0, 0.0, 1.0};
    AnchorOffsetC = {};
    ZoomAnchorOffset = {185, 175};
    ActiveAnchorOffsetB = ActiveAnchorOffsetC = ActiveAnchorOffsetP = {185, 5};
    InContUpdate = 0;
    for (int i = 0; i < 8; ++i)
        VPcube[i] = VPcubePrj[i] = point4{};
    for (auto& f : VPcubePLYS)
        for (int16_t& v : f)
            v = 0;
    for (auto& f : VPcubePTSinPLYS)
        for (int16_t& v : f)
            v = 0;
}

// ---- zoom and translate (the zoom tool sets ZoomFactor and ZoomTrail; the
//      generators place the tree base at minus the trail's sum)
inline int16_t ZoomFactor = 0;                    // zoom step 0..6; each step doubles ScaleFactor
inline int16_t ZoomFactorB = 0, ZoomFactorC = 0, ZoomFactorP = 0;  // per-kind copies, swapped on a kind switch
inline point4 ZoomTrail[7] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                              {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};  // [k] model point clicked to reach step k; [0] origin
inline point4 ZoomTrailB[7] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                               {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
inline point4 ZoomTrailC[7] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                               {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
inline point4 ZoomTrailP[7] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                               {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
inline int16_t ZoomActive = 0;                    // 1 while the zoom tool is chosen
inline int16_t TranslateActive = 0;               // 1 while the translate tool is chosen
inline int ignoreTranslate = 1;                   // 1 while not zoomed: translate drags do nothing

inline void resetZoomTranslate()
{
    ZoomFactor = ZoomFactorB = ZoomFactorC = ZoomFactorP = 0;
    for (int k = 0; k < 7; ++k)
        ZoomTrail[k] = ZoomTrailB[k] = ZoomTrailC[k] = ZoomTrailP[k] = point4{0, 0, 0, 1};
    ZoomActive = 0;
    TranslateActive = 0;
    ignoreTranslate = 1;
}

// ---- extents and fitted scale (widened by the walks, read by the auto scale
//      and the height and spread report; TreeH/TreeS are in "drawn tree size")
inline point4 minXYZp = {0, 0, 0, 1};             // smallest projected x, y, z of the walk, metres
inline point4 maxXYZp = {0, 0, 0, 1};             // largest projected x, y, z of the walk, metres
inline point4 minXYZ = {0, 0, 0, 1};              // smallest model x, y, z (DXF passes)
inline point4 maxXYZ = {0, 0, 0, 1};              // DXF: largest model x, y, z; screen walks: top z, spread |x|, |y|
inline double cScaleFactor = 0.0;                 // fit-to-canvas scale, pixels per metre
inline point4 maxXYZpB = {0, 0, 0, 1}, minXYZpB = {0, 0, 0, 1};  // per-kind projected boxes, swapped on a kind switch
inline point4 maxXYZpC = {0, 0, 0, 1}, minXYZpC = {0, 0, 0, 1};
inline point4 maxXYZpP = {0, 0, 0, 1}, minXYZpP = {0, 0, 0, 1};
inline double cScaleFactorB = 0.0, cScaleFactorC = 0.0, cScaleFactorP = 0.0;  // per-kind fitted scales
inline double ScaleFactorB = 0.0, ScaleFactorC = 0.0, ScaleFactorP = 0.0;     // per-kind scales in use
inline point4 TreeP = {0, 0, 0, 1};               // tree base of the current walk (set by the generators)

inline void resetExtents()
{
    minXYZp = maxXYZp = minXYZ = maxXYZ = point4{0, 0, 0, 1};
    cScaleFactor = 0.0;
    maxXYZpB = minXYZpB = maxXYZpC = minXYZpC = maxXYZpP = minXYZpP = point4{0, 0, 0, 1};
    cScaleFactorB = cScaleFactorC = cScaleFactorP = 0.0;
    ScaleFactorB = ScaleFactorC = ScaleFactorP = 0.0;
    TreeP = point4{0, 0, 0, 1};
}

// ---- redraw and abort poll (StopDrawing sets JumpToEventLoop; every walker
//      tests it and unwinds; the generator entries clear it)
inline int JumpToEventLoop = 0;                   // 1 = the current walk must stop
inline LPoint32 mouseP = {-1, -1};                // client point of the click that stopped the walk; (-1, -1) none
inline int64_t oldCheckMouseTime = 0;             // tick count (ms) of the last poll; set by each generator entry
inline int DrawPressed = 0;                       // 1 while the Draw button shows pressed by a drawing or a stop on it
inline int16_t LastBlink = 1;                     // +1 or -1: which blink colour comes next
inline int16_t BlinkColors[3] = {12, 0, 13};      // by LastBlink + 1: red, unused, yellow
inline int16_t BlinkColorsCalcSaw[3] = {12, 0, 5};  // the saw search's blink colours

inline void resetRedrawPoll()
{
    JumpToEventLoop = 0;
    mouseP = {-1, -1};
    oldCheckMouseTime = 0;
    DrawPressed = 0;
    LastBlink = 1;
    BlinkColors[0] = 12; BlinkColors[1] = 0; BlinkColors[2] = 13;
    BlinkColorsCalcSaw[0] = 12; BlinkColorsCalcSaw[1] = 0; BlinkColorsCalcSaw[2] = 5;
}

// ---- application shell: menu toggles and modes (initGeneral sets the start
//      values again at start-up; the menu check marks follow these)
inline int AutoDraw = 1;                         // 1 = slider and editor changes redraw at once (menu Auto Draw)
inline int16_t TBackground = 1;                  // canvas background: 1 white, 2 black (menu Background)
inline int AutoScale = 1;                        // 1 = the scale is fitted to the canvas before each drawing
inline int oldAutoScale = 1;                     // the user's Auto Scale choice, restored by the zoom tools
inline int ContUpdate = 0;                       // 1 = view-point and translate drags redraw live
inline int16_t CZoomActive = 0;                  // zoom cursor variant: 0 for the white, 1 for the black background
inline int DLGactive = 0;                        // 1 while a parameter editor is open
inline int16_t SPLASHactive = 0;                 // 0 none, 1 start-up splash, 2 About splash

inline void resetShellModes()
{
    AutoDraw = 1;
    TBackground = 1;
    AutoScale = 1;
    oldAutoScale = 1;
    ContUpdate = 0;
    CZoomActive = 0;
    DLGactive = 0;
    SPLASHactive = 0;
}

// ---- canvas tool (chosen by the tool buttons below the canvas)
inline int16_t ActiveLevel4 = -1;                // current tool: -1 view point, 0 zoom, 1 translate, 2 saw
inline int16_t SawActive = 0;                    // 1 while the saw tool is chosen

inline void resetCanvasTool()
{
    ActiveLevel4 = -1;
    SawActive = 0;
}

// ---- visible model window (getCanvasW keeps CanvasW in step with the scale
//      and the anchors; the generators and the model-part export read it)
inline double ScreenL = 338.0;                   // canvas width less a 30-pixel margin, pixels
inline double ScreenH = 317.0;                   // canvas height less a 30-pixel margin, pixels
inline RRect CanvasW = {};                       // projected model metres the canvas shows; top is the lowest value

inline void resetVisibleModelWindow()
{
    ScreenL = 338.0;
    ScreenH = 317.0;
    CanvasW = RRect{};
}

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals1()
{
    resetShellModes();
    resetCanvasTool();
    resetVisibleModelWindow();
    resetParameterTables();
    resetTreeSize();
    resetDisplayMode();
    resetViewScale();
    resetViewPoint();
    resetTreeKind();
    resetViewMatrices();
    resetZoomTranslate();
    resetExtents();
    resetRedrawPoll();
}
