// Global state of the application core: view, scale, modes and flags that the
// rest of the program reads. Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals1() at the bottom calls them all so a test starts clean.
#pragma once
#include <cstdint>
#include "core/Types.h"
#include "core/ControlRecords.h"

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

// ---- control panel buttons (tables filled by initBControlP, initCControlP,
// initPControlP; index = button id, entry 0 and entries past the last id empty)
inline ORVA1Pc BPars[40] = {};                    // broadleaf buttons 1..33
inline ORVA1Pc CPars[40] = {};                    // conifer buttons 1..31
inline ORVA1Pc PPars[40] = {};                    // palm buttons 1..29
inline int16_t ActivePB[4] = {};                  // selected button per broadleaf page; 0 none, -1 after its editor closed
inline int16_t ActivePC[4] = {};                  // selected button per conifer page
inline int16_t ActivePP[3] = {};                  // selected button per palm page

inline void resetPanelButtons()
{
    for (int i = 0; i < 40; ++i)
        BPars[i] = CPars[i] = PPars[i] = ORVA1Pc{};
    for (int i = 0; i < 4; ++i)
        ActivePB[i] = ActivePC[i] = 0;
    for (int i = 0; i < 3; ++i)
        ActivePP[i] = 0;
}

// ---- colour editor records bound at start-up (initBColors1/2, initCColors1,
// initPColors1/2 set the parameter numbers; the editors fill the rest when they open)
inline ColorCR BLFcrS[2] = {}, BLFcgS[2] = {}, BLFcbS[2] = {};  // foliage red, green, blue boxes; [0] set 1, [1] set 2
inline ColorCR BLFckS[2] = {}, BLFcwS[2] = {};                  // foliage black and white boxes
inline Check3R BLFccaS[2] = {};                   // foliage contrast mode choice per set (params 170, 171)
inline Check2Ra BLFcpttaS = {};                   // foliage set shown by the editor: a shown, na the other
inline int16_t BLFpis[2] = {};                    // first palette index of foliage set 1 and set 2 (175, 95)
inline int16_t BLFpie[2] = {};                    // last palette index of foliage set 1 and set 2 (254, 174)
inline ColorCR PTRcrS = {}, PTRcgS = {}, PTRcbS = {}, PTRckS = {}, PTRcwS = {};  // palm trunk colour boxes
inline ORVA1Pcc1 PTRcpS = {};                     // palm trunk colour pointer (param 40)
inline CheckR PTRclcaS = {}, PTRctcaS = {};       // palm trunk longitudinal / transversal contrast switches (53, 54)
inline ORVA1Pcc1 PTRctcS = {};                    // palm trunk transversal contrast direction (55)
inline ORVA1Pcc1 PCScpS[3] = {};                  // crownshaft pointers on 175..254, 95..174, 15..94 (all param 90)
inline CheckR PCSclcaS = {}, PCSctcaS = {};       // crownshaft contrast switches (91, 92)
inline ORVA1Pcc1 PCSctcS = {};                    // crownshaft transversal contrast direction (93)
inline int16_t PCSpis = 15;                       // first palette index of the crownshaft's ramp
inline int16_t PCSpie = 94;                       // last palette index of the crownshaft's ramp
inline ColorCR PSTcrS[2] = {}, PSTcgS[2] = {}, PSTcbS[2] = {};  // palm stem/leaflet colour boxes; [0] set 1, [1] set 2
inline ColorCR PSTckS[2] = {}, PSTcwS[2] = {};
inline ORVA1Pcc1 PSTcpS[2] = {};                  // stem colour pointers (147, 163)
inline CheckR PSTclcaS[2] = {};                   // stem longitudinal contrast switches (160, 176)
inline ORVA1Pcc1 PSTclcS[2] = {};                 // stem longitudinal contrast sliders (161, 177)
inline ORVA1Pcc12 PSTcsS = {};                    // stem mix of the two sets (178)
inline CheckR PSTsyncS = {};                      // keep stem and leaflet mixes in step (179)
inline Check2Ra PSTcpttaS = {};                   // palm colour set shown by the stem and leaflet editors
inline int16_t PSTpis[2] = {};                    // first palette index of palm set 1 and set 2 (175, 95)
inline int16_t PSTpie[2] = {};                    // last palette index of palm set 1 and set 2 (254, 174)
inline ORVA1Pcc1 PLFcpS[2] = {};                  // leaflet colour pointers (230, 233)
inline CheckR PLFclcaS[2] = {};                   // leaflet longitudinal contrast switches (231, 234)
inline ORVA1Pcc1 PLFclcS[2] = {};                 // leaflet longitudinal contrast sliders (232, 235)
inline ORVA1Pcc12 PLFcsS = {};                    // leaflet mix of the two sets (236)

inline void resetColorEditorRecords()
{
    for (int s = 0; s < 2; ++s) {
        BLFcrS[s] = BLFcgS[s] = BLFcbS[s] = BLFckS[s] = BLFcwS[s] = ColorCR{};
        PSTcrS[s] = PSTcgS[s] = PSTcbS[s] = PSTckS[s] = PSTcwS[s] = ColorCR{};
        BLFccaS[s] = Check3R{};
        PSTcpS[s] = PSTclcS[s] = PLFcpS[s] = PLFclcS[s] = ORVA1Pcc1{};
        PSTclcaS[s] = PLFclcaS[s] = CheckR{};
        BLFpis[s] = BLFpie[s] = PSTpis[s] = PSTpie[s] = 0;
    }
    BLFcpttaS = PSTcpttaS = Check2Ra{};
    PTRcrS = PTRcgS = PTRcbS = PTRckS = PTRcwS = ColorCR{};
    PTRcpS = PTRctcS = PCSctcS = ORVA1Pcc1{};
    PTRclcaS = PTRctcaS = PCSclcaS = PCSctcaS = PSTsyncS = CheckR{};
    for (ORVA1Pcc1& p : PCScpS)
        p = ORVA1Pcc1{};
    PCSpis = 15;
    PCSpie = 94;
    PSTcsS = PLFcsS = ORVA1Pcc12{};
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

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals1()
{
    resetParameterTables();
    resetTreeSize();
    resetPanelButtons();
    resetColorEditorRecords();
    resetDisplayMode();
    resetViewScale();
    resetViewPoint();
    resetTreeKind();
    resetViewMatrices();
    resetZoomTranslate();
    resetExtents();
    resetRedrawPoll();
}
