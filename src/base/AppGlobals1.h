// Global state of the application core: view, scale, modes and flags that the
// rest of the program reads. Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals1() at the bottom calls them all so a test starts clean.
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

// ---- interface texts (string table entries loaded by initGeneral; the
//      buffer sizes count the terminator; empty when an entry is missing)
inline char okS[10] = {};   // string 101
inline char cancelS[10] = {}; // string 102
inline char saveS[10] = {}; // string 103
inline char countS[10] = {}; // string 104
inline char unitsS[10] = {}; // string 105
inline char blocksS[10] = {}; // string 106
inline char stopS[10] = {}; // string 107
inline char RandomSeedS[15] = {}; // string 121
inline char TrunkHeightS[15] = {}; // string 122
inline char BottomHeightS[15] = {}; // string 123
inline char CrownCenterS[15] = {}; // string 124
inline char BoughLengthS[15] = {}; // string 125
inline char LengthChangeS[15] = {}; // string 126
inline char BoughAngleS[15] = {}; // string 127
inline char AngleChangeS[15] = {}; // string 128
inline char BoughCurvingS[15] = {}; // string 129
inline char BoughDensityS[15] = {}; // string 130
inline char BoughTwistS[15] = {}; // string 131
inline char BranchLengthS[15] = {}; // string 132
inline char BranchAngleS[15] = {}; // string 133
inline char BranchCurvingS[15] = {}; // string 134
inline char BranchDensityS[15] = {}; // string 135
inline char TwigLengthS[15] = {}; // string 136
inline char TwigAngleS[15] = {}; // string 137
inline char TwigCurvingS[15] = {}; // string 138
inline char TwigDensityS[15] = {}; // string 139
inline char PhyllotaxyS[15] = {}; // string 140
inline char TrunkWidthS[15] = {}; // string 141
inline char TrunkMoldS[15] = {}; // string 142
inline char BranchWidthS[15] = {}; // string 143
inline char ColorS[15] = {}; // string 144
inline char LeafTypeS[15] = {}; // string 145
inline char LeafDensityS[15] = {}; // string 146
inline char StemLengthS[15] = {}; // string 147
inline char StemAngleS[15] = {}; // string 148
inline char StemCurvingS[15] = {}; // string 149
inline char NeedleLengthS[15] = {}; // string 150
inline char NeedleAngleS[15] = {}; // string 151
inline char NeedleCurvingS[15] = {}; // string 152
inline char NeedleDensityS[15] = {}; // string 153
inline char TrunkAngleS[15] = {}; // string 154
inline char TrunkTwistS[15] = {}; // string 155
inline char TrunkCurvingS[15] = {}; // string 156
inline char TrunkColorS[15] = {}; // string 157
inline char TextureS[15] = {}; // string 158
inline char CShaftHeightS[15] = {}; // string 159
inline char CShaftWidthS[15] = {}; // string 160
inline char CShaftColorS[15] = {}; // string 161
inline char StemWidthS[15] = {}; // string 162
inline char StemTwistS[15] = {}; // string 163
inline char StemDensityS[15] = {}; // string 164
inline char FirstStemS[15] = {}; // string 165
inline char LeaftLengthS[15] = {}; // string 166
inline char LeaftAngleS[15] = {}; // string 167
inline char LeaftTwistS[15] = {}; // string 168
inline char LeaftCurvingS[15] = {}; // string 169
inline char LeaftDensityS[15] = {}; // string 170
inline char PetioleLengthS[15] = {}; // string 171
inline char TrS[3] = {};    // string 211
inline char CsS[3] = {};    // string 212
inline char BgS[3] = {};    // string 213
inline char B1S[3] = {};    // string 214
inline char B2S[3] = {};    // string 215
inline char B3S[3] = {};    // string 216
inline char TwS[3] = {};    // string 217
inline char StS[3] = {};    // string 218
inline char LfS[3] = {};    // string 219
inline char hS[3] = {};     // string 221
inline char sS[3] = {};     // string 222
inline char aS[3] = {};     // string 223
inline char eS[3] = {};     // string 224
inline char kmS[10] = {};   // string 231
inline char mS[10] = {};    // string 232
inline char cmS[10] = {};   // string 233
inline char mmS[10] = {};   // string 234
inline char inchS[10] = {}; // string 235
inline char feetS[10] = {}; // string 236
inline char yardS[10] = {}; // string 237
inline char mileS[10] = {}; // string 238
inline char prcS[10] = {};  // string 239
inline char sidesS[10] = {}; // string 241
inline char boughsS[10] = {}; // string 242
inline char needlesS[10] = {}; // string 243
inline char eaS[10] = {};   // string 244

// One row per buffer: string number, buffer, size. initGeneral walks it.
struct InterfaceTextR {
    int id;        // string table number
    char* buf;     // the buffer
    int size;      // its size, terminator included
};
inline const InterfaceTextR InterfaceTexts[] = {
    {101, okS, 10},
    {102, cancelS, 10},
    {103, saveS, 10},
    {104, countS, 10},
    {105, unitsS, 10},
    {106, blocksS, 10},
    {107, stopS, 10},
    {121, RandomSeedS, 15},
    {122, TrunkHeightS, 15},
    {123, BottomHeightS, 15},
    {124, CrownCenterS, 15},
    {125, BoughLengthS, 15},
    {126, LengthChangeS, 15},
    {127, BoughAngleS, 15},
    {128, AngleChangeS, 15},
    {129, BoughCurvingS, 15},
    {130, BoughDensityS, 15},
    {131, BoughTwistS, 15},
    {132, BranchLengthS, 15},
    {133, BranchAngleS, 15},
    {134, BranchCurvingS, 15},
    {135, BranchDensityS, 15},
    {136, TwigLengthS, 15},
    {137, TwigAngleS, 15},
    {138, TwigCurvingS, 15},
    {139, TwigDensityS, 15},
    {140, PhyllotaxyS, 15},
    {141, TrunkWidthS, 15},
    {142, TrunkMoldS, 15},
    {143, BranchWidthS, 15},
    {144, ColorS, 15},
    {145, LeafTypeS, 15},
    {146, LeafDensityS, 15},
    {147, StemLengthS, 15},
    {148, StemAngleS, 15},
    {149, StemCurvingS, 15},
    {150, NeedleLengthS, 15},
    {151, NeedleAngleS, 15},
    {152, NeedleCurvingS, 15},
    {153, NeedleDensityS, 15},
    {154, TrunkAngleS, 15},
    {155, TrunkTwistS, 15},
    {156, TrunkCurvingS, 15},
    {157, TrunkColorS, 15},
    {158, TextureS, 15},
    {159, CShaftHeightS, 15},
    {160, CShaftWidthS, 15},
    {161, CShaftColorS, 15},
    {162, StemWidthS, 15},
    {163, StemTwistS, 15},
    {164, StemDensityS, 15},
    {165, FirstStemS, 15},
    {166, LeaftLengthS, 15},
    {167, LeaftAngleS, 15},
    {168, LeaftTwistS, 15},
    {169, LeaftCurvingS, 15},
    {170, LeaftDensityS, 15},
    {171, PetioleLengthS, 15},
    {211, TrS, 3},
    {212, CsS, 3},
    {213, BgS, 3},
    {214, B1S, 3},
    {215, B2S, 3},
    {216, B3S, 3},
    {217, TwS, 3},
    {218, StS, 3},
    {219, LfS, 3},
    {221, hS, 3},
    {222, sS, 3},
    {223, aS, 3},
    {224, eS, 3},
    {231, kmS, 10},
    {232, mS, 10},
    {233, cmS, 10},
    {234, mmS, 10},
    {235, inchS, 10},
    {236, feetS, 10},
    {237, yardS, 10},
    {238, mileS, 10},
    {239, prcS, 10},
    {241, sidesS, 10},
    {242, boughsS, 10},
    {243, needlesS, 10},
    {244, eaS, 10},
};

inline void resetInterfaceTexts()
{
    for (const InterfaceTextR& t : InterfaceTexts)
        t.buf[0] = '\0';
}

// ---- panel pages, level toggles and file names (set by the panel's page
//      tabs and level toggles, the file commands and the kind switch)
inline int16_t ActiveLevel1B = 0;                 // current broadleaf page: 0 Bough, 1 Branch, 2 Paint, 3 Leaf
inline int16_t ActiveLevel1C = 0;                 // current conifer page: 0 Bough, 1 Branch, 2 Paint, 3 Needle
inline int16_t ActiveLevel1P = 0;                 // current palm page: 0 Trunk, 1 Stem, 2 Leaf
inline int16_t ActiveLevel2B[8] = {0, 1, 2, 3, 4, -1, -1, -1};  // entry i is i while level i is shown, -1 hidden
inline int16_t ActiveLevel2C[8] = {0, 1, 2, 3, 4, -1, -1, -1};  // conifer levels (6 unused)
inline int16_t ActiveLevel2P[4] = {0, 1, 2, 3};   // palm trunk, crownshaft, stems, leaflets
inline char ORVfileName[4096] = {};               // the file dialogs' path buffer (current kind's last file)
inline char ORVfileNameB[4096] = {};              // last parameter file of each kind, full path
inline char ORVfileNameC[4096] = {};
inline char ORVfileNameP[4096] = {};
inline char ORVfileNameBB[4096] = "Default";      // its name as the file-name box shows it
inline char ORVfileNameCC[4096] = "Default";
inline char ORVfileNamePP[4096] = "Default";

inline void resetPanelPages()
{
    ActiveLevel1B = ActiveLevel1C = ActiveLevel1P = 0;
    for (int i = 0; i < 8; ++i)
        ActiveLevel2B[i] = ActiveLevel2C[i] = int16_t(i < 5 ? i : -1);
    for (int i = 0; i < 4; ++i)
        ActiveLevel2P[i] = int16_t(i);
    ORVfileName[0] = ORVfileNameB[0] = ORVfileNameC[0] = ORVfileNameP[0] = '\0';
    char* shown[3] = {ORVfileNameBB, ORVfileNameCC, ORVfileNamePP};
    for (char* n : shown) {
        const char* d = "Default";
        int i = 0;
        for (; d[i]; ++i)
            n[i] = d[i];
        n[i] = '\0';
    }
}

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals1()
{
    resetShellModes();
    resetCanvasTool();
    resetVisibleModelWindow();
    resetInterfaceTexts();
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
    resetPanelPages();
}
