// Global state of the shared modelling machinery: palette, walk state, sinks,
// saw, envelope, DXF settings. Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals2() at the bottom calls them all so a test starts clean.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include "base/Types.h"

// ---- DXF units (set by the DXF settings; read by transP)
inline int16_t DXFUnits = 2;                      // scene unit, index into DXFUnitsK (2 = metre)
inline double DXFUnitsK[8] = {};                  // factor from model metres to each unit; filled by getDXFUnitsK

inline void resetDXFUnits()
{
    DXFUnits = 2;
    for (double& k : DXFUnitsK)
        k = 0.0;
}

// ---- generator working values read by the laws (set by each kind's parameter
//      derivation before every walk; lengths in metres, angles in degrees;
//      per-level arrays are indexed by level 1..3, entry 0 unused)
inline double BBRs[4] = {};                       // start of level-d branch growth on the parent, percent of its length
inline double BBRd[4] = {};                       // spacing between successive level-d branches
inline double BBRl[4] = {};                       // length ratio of level-d branches to their parent
inline double BBRlc[4] = {};                      // length change of level-d branches along the parent (signed fraction)
inline int16_t BBRpf[4] = {};                     // pruning percentage of level-d branches
inline double BBRa[4] = {};                       // branch angle of level d
inline double BBRac[4] = {};                      // branch angle change of level d (fraction)
inline double minBrS = 0.01;                      // smallest first-branch distance and spacing
inline double BBGmnlA = 0.01;                     // small-length threshold of boughs
inline double BBRmnlA = 0.01;                     // small-length threshold of branches
inline int16_t BBRmna = 20;                       // minimum branch angle
inline int16_t BCmaxCurve = 50;                   // largest step of a needle or leaf-stem angle towards its target
inline double BBRmnl = 0.0;                       // minimum branch length
inline double BTWl = 0.0;                         // twig length
inline double BTWrl = 0.0;                        // random share of the twig length (fraction)
inline double BTWmnl = 0.0;                       // minimum twig length
inline int16_t BTWpf = 0;                         // twig pruning percentage
inline double BSTl = 0.0;                         // leaf-stem length
inline double BSTrl = 0.0;                        // random share of the leaf-stem length (fraction)
inline double BSTmnl = 0.0;                       // minimum leaf-stem length
inline double BSTcf = 0.0;                        // leaf-stem curving, percent (its sign picks the bend)
inline int16_t BLFpf = 0;                         // leaf pruning percentage
inline double BBGl = 0.0;                         // bough length
inline double BBGmnl = 0.0;                       // minimum bough length
inline int16_t BBGpf = 0;                         // bough pruning percentage
inline int16_t BBGa = 0;                          // bough angle
inline double BBGac = 0.0;                        // bough angle change, percent
inline int16_t BBGacs = 0;                        // percent of the crown height where the bough angle change starts
inline int16_t TBGlock = 0;                       // 1 when the top bough is tied to the trunk top
inline double BTRh = 0.0;                         // trunk height
inline double BBTh = 0.0;                         // height of the crown bottom
inline double BCrC = 0.0;                         // height of the crown centre
inline double CBGll = 0.0;                        // conifer factor for the length of the top bough
inline double HornAt = 0.0, HornBt = 0.0, HornCt = 0.0;  // crown profile a, b, c above the crown centre (conifer)
inline double HornAb = 0.0, HornBb = 0.0, HornCb = 0.0;  // crown profile a, b, c below the crown centre (conifer)

inline void resetLawValues()
{
    for (int d = 0; d < 4; ++d) {
        BBRs[d] = BBRd[d] = BBRl[d] = BBRlc[d] = BBRa[d] = BBRac[d] = 0.0;
        BBRpf[d] = 0;
    }
    minBrS = BBGmnlA = BBRmnlA = 0.01;
    BBRmna = 20;
    BCmaxCurve = 50;
    BBRmnl = BTWl = BTWrl = BTWmnl = BSTl = BSTrl = BSTmnl = BSTcf = 0.0;
    BTWpf = BLFpf = BBGpf = 0;
    BBGl = BBGmnl = BBGac = 0.0;
    BBGa = BBGacs = TBGlock = 0;
    BTRh = BBTh = BCrC = CBGll = 0.0;
    HornAt = HornBt = HornCt = HornAb = HornBb = HornCb = 0.0;
}

// ---- trunk width profile (set by the parameter derivation; BTRwrc moved by
//      the trunk walkers through getBTRw2)
inline double BTRwr[6] = {};                      // control heights, metres; [0] = 0, [5] = trunk height
inline double BTRw[6] = {};                       // trunk half-widths at the control heights, metres
inline double BTRwtv[6] = {};                     // profile tangents at the control heights; [0] = [5] = 0
inline lCoef BTRwrn[6] = {};                      // region i: height to position 0..1 inside it; [0] null line
inline int16_t BTRwrc = 1;                        // current region 1..5; walkers set 1 before each climb

inline void resetTrunkWidth()
{
    for (int i = 0; i < 6; ++i) {
        BTRwr[i] = BTRw[i] = BTRwtv[i] = 0.0;
        BTRwrn[i] = lCoef{0.0, 0.0, 0.0, 0.0};
    }
    BTRwrc = 1;
}

// ---- DXF export state (set by the export driver and the DXF entries; read
//      by the sinks, the passes and the abort polling)
inline int16_t ModelMode = 1;                     // sink of the current walk: 1 lines, 2 wire, 3 render, 4 envelope, 5 DXF
inline int CountSegments = 0;                     // 1 while a DXF counting pass runs; closeDXFStatus clears it
inline int CountOK = 0;                           // 1 while the counters belong to the current tree and settings
inline int SaveModelPart = 0;                     // model-part mode: export only the part in CanvasW, no envelope
inline int savePalm = 0;                          // 1 while a palm writing pass runs (set by initDXFPFile)
inline int16_t ENVm = 0;                          // DXF "Envelope": 1 = write the crown envelope (set by each kind's derivation)

inline void resetDXFExportState()
{
    ModelMode = 1;
    CountSegments = CountOK = SaveModelPart = savePalm = 0;
    ENVm = 0;
}

// ---- DXF writer and tables (DXFLayers fixed by initDXF; DXFColors rebuilt
//      from the palette at the start of every written file)
inline uint32_t DXFError = 0;                     // first error number of the current file (0 none); 112 disk full
inline char DXFfileName[4096] = {};               // target path chosen in the save dialog, NUL-terminated
inline int64_t DXFFileSize = 0;                   // last size estimate, bytes
inline DXFLayersR DXFLayers[30] = {};             // layer names by layer number 1..29; entry 0 unused
inline DXFColorsR DXFColors[256] = {};            // DXF colour number of every palette index
inline int16_t DXFPStemID[2] = {21, 23};          // palm stem face layer per colour set
inline int16_t DXFPStemcID[2] = {22, 24};         // palm stem cap layer per colour set
inline int16_t DXFPLeafID[2] = {27, 28};          // palm leaflet layer per colour set

inline void resetDXFWriter()
{
    DXFError = 0;
    DXFfileName[0] = 0;
    DXFFileSize = 0;
    for (DXFLayersR& l : DXFLayers)
        l = DXFLayersR{};
    for (DXFColorsR& c : DXFColors)
        c = DXFColorsR{};
    DXFPStemID[0] = 21, DXFPStemID[1] = 23;
    DXFPStemcID[0] = 22, DXFPStemcID[1] = 24;
    DXFPLeafID[0] = 27, DXFPLeafID[1] = 28;
}

// ---- DXF dialogs and progress bar (window pixels; the bar lies in the canvas)
inline int SaveMsgActive = 0;                     // 1 while the saving-error prompt is open
inline int DXFDLGactive = 0;                      // 1 while the DXF dialog is open
inline int DXFDLGunitsA = 0;                      // 1 while the units sub-dialog is open
inline int DXFDLGblocksA = 0;                     // 1 while the leaf-blocks sub-dialog is open
inline LRect32 DXFSBar = {33, 33, 33, 38};        // progress bar of the writing pass; right grows with the walk
inline int32_t DXFSBoxL = 358;                    // full length of the bar, pixels (canvas width - 10)

inline void resetDXFDialogs()
{
    SaveMsgActive = DXFDLGactive = DXFDLGunitsA = DXFDLGblocksA = 0;
    DXFSBar = LRect32{33, 33, 33, 38};
    DXFSBoxL = 358;
}

// ---- DXF leaf blocks and plates (edited by the leaf-block and plate
//      sub-dialogs; each C copy is the committed value Cancel restores)
inline int16_t DXFLFBlock = 0, DXFLFBlockC = 0;         // number of leaf blocks, 0 = leaves as faces
inline int16_t DXFLFBScale = 0, DXFLFBScaleC = 0;       // blocks 1..DXFLFBScale are variable-scale
inline int16_t DXFLFBPlates = 0, DXFLFBPlatesC = 0;     // 1 = blocks hold plates, not leaf shapes
inline int16_t DXFLFBPres = 3, DXFLFBPresC = 3;         // plate grid resolution (0 = one flat face)
inline int16_t DXFMaxBPres = 5;                         // highest plate resolution
inline int16_t DXFLFBPlcnvx = 2, DXFLFBPlcnvxC = 2;     // longitudinal bend per grid step at the highest resolution, degrees
inline int16_t DXFLFBPtcnvx = 4, DXFLFBPtcnvxC = 4;     // transversal bend per grid step, degrees
inline int16_t DXFLFBPcnvxo = 2, DXFLFBPcnvxoC = 2;     // random variation of both bends per plate, degrees either way
inline double DXFLFBPcnvxn = 0.0, DXFLFBPcnvxnC = 0.0;  // noise of the bend per grid step, degrees (half either way)
inline int16_t DXFLFBdsPlates = 0, DXFLFBdsPlatesC = 0; // 1 = double-sided plates
inline double DXFLFBPdist = 0.0001, DXFLFBPdistC = 0.0001;  // distance between the two sides, metres
inline double DXFLFBPoff = 0.0, DXFLFBPoffC = 0.0;      // plate offset along the leaf, fraction of its length
inline DXFBlockInfoR DXFBlockInfo1[41] = {};            // front blocks by block number 1..40
inline DXFBlockInfoR DXFBlockInfo2[41] = {};            // back blocks of double-sided plates
inline point4 Plate[15][15] = {};                       // plate grid [row][column], metres; row 0 at the leaf base

// The leaf-block settings and their dialog copies at their start values.
inline void resetDXFLeafBlockSettings()
{
    DXFLFBlock = DXFLFBlockC = 0;
    DXFLFBScale = DXFLFBScaleC = 0;
    DXFLFBPlates = DXFLFBPlatesC = 0;
    DXFLFBPres = DXFLFBPresC = 3;
    DXFMaxBPres = 5;
    DXFLFBPlcnvx = DXFLFBPlcnvxC = 2;
    DXFLFBPtcnvx = DXFLFBPtcnvxC = 4;
    DXFLFBPcnvxo = DXFLFBPcnvxoC = 2;
    DXFLFBPcnvxn = DXFLFBPcnvxnC = 0.0;
    DXFLFBdsPlates = DXFLFBdsPlatesC = 0;
    DXFLFBPdist = DXFLFBPdistC = 0.0001;
    DXFLFBPoff = DXFLFBPoffC = 0.0;
}

inline void resetDXFLeafBlocks()
{
    resetDXFLeafBlockSettings();
    for (int i = 0; i < 41; ++i)
        DXFBlockInfo1[i] = DXFBlockInfo2[i] = DXFBlockInfoR{};
    for (auto& row : Plate)
        for (point4& p : row)
            p = point4{0.0, 0.0, 0.0, 0.0};
}

// ---- leaf library (rebuilt by updateFoliageLibrary2 at every broadleaf
//      derivation; BLFty, BLFsz, BRS and BLFpc set by that derivation)
inline int16_t BLFty = 0;                         // leaf type 0..8 (parameter 88)
inline int16_t BLFsz = 0;                         // leaf size class 0..3 (parameter 89)
inline int16_t BRS = 0;                           // broadleaf root random seed (parameter 1)
inline int16_t BLFpc[2] = {};                     // foliage colour of set 1 (175..254) and set 2 (95..174), palette index
inline double BLFLength = 0.0;                    // nominal leaf length of the type and size, metres
inline double BLFWidth = 0.0;                     // nominal leaf width, metres
inline double DXFLeafScale[41] = {};              // size factor of variant 1..40 in a DXF pass with leaf blocks
inline FGroupR2 FLibrary2[41] = {};               // leaf variants 1..40; entry 0 unused

inline void resetLeafLibrary()
{
    BLFty = BLFsz = BRS = 0;
    BLFpc[0] = BLFpc[1] = 0;
    BLFLength = BLFWidth = 0.0;
    for (int i = 0; i < 41; ++i) {
        DXFLeafScale[i] = 0.0;
        FLibrary2[i] = FGroupR2{};
    }
}

// ---- DXF counters (the walks' DXF sinks fill the segment counters in the
//      counting pass; the export arithmetic fills the entity counters). All
//      64-bit: dense trees pass 2^31 bytes. Level arrays use 1..3, set arrays
//      1..2 (palm sets 0..1).
inline int64_t BTRsgC, BBGsgC, BBRsgC[4], BTWsgC, BSTsgC[3];             // segments
inline int64_t BBGsgcC, BBRsgcC[4], BTWsgcC, BSTsgcC[3];                 // end caps
inline int64_t STRsgcC, SBGsgcC, SBRsgcC[4], STWsgcC;                    // cut ends
inline int64_t BLFC[3];                                                  // leaves per foliage set
inline int64_t CNDsgC, CNDtrsgC, CNDbgsgC, CNDbrsgC[4], CNDtwsgC;        // needle pieces, needle-area segments
inline int64_t PTR1sgC, PTR1cC, PTR2sgC, PTR3sgC, PCSsgC, PCScC;         // palm trunk, texture, stubs, crownshaft
inline int64_t PSTsgC[2], PSTcC[2], PSTpsgC, PSTpcC, PLFsgC[2];          // palm stems, petiole bases, leaflets
inline int64_t ALL1Branches = 0;                  // elements walked by the last complete count (100 % of the bar)
inline int64_t ALL2Branches = 0;                  // elements walked so far in the current pass

inline void resetDXFSegCounters()
{
    BTRsgC = BBGsgC = BTWsgC = BBGsgcC = BTWsgcC = STRsgcC = SBGsgcC = STWsgcC = 0;
    CNDsgC = CNDtrsgC = CNDbgsgC = CNDtwsgC = 0;
    for (int i = 0; i < 4; ++i)
        BBRsgC[i] = BBRsgcC[i] = SBRsgcC[i] = CNDbrsgC[i] = 0;
    for (int i = 0; i < 3; ++i)
        BSTsgC[i] = BSTsgcC[i] = BLFC[i] = 0;
    PTR1sgC = PTR1cC = PTR2sgC = PTR3sgC = PCSsgC = PCScC = PSTpsgC = PSTpcC = 0;
    for (int i = 0; i < 2; ++i)
        PSTsgC[i] = PSTcC[i] = PLFsgC[i] = 0;
    ALL1Branches = ALL2Branches = 0;
}

inline int64_t BTRLines, BTRPoly3, BTRPoly4;                             // trunk
inline int64_t BBGLines, BBGPoly3, BBGPoly4, BBGcPoly3;                  // bough: lines, cut ends, faces, caps
inline int64_t BBR1Lines, BBR1Poly3, BBR1Poly4, BBR1cPoly3;              // branch level 1
inline int64_t BBR2Lines, BBR2Poly3, BBR2Poly4, BBR2cPoly3;              // branch level 2
inline int64_t BBR3Lines, BBR3Poly3, BBR3Poly4, BBR3cPoly3;              // branch level 3
inline int64_t BTWLines, BTWPoly3, BTWPoly4, BTWcPoly3;                  // twig
inline int64_t BST1Lines, BST1Poly4, BST1cPoly3, BST2Lines, BST2Poly4, BST2cPoly3;  // leaf stems per set
inline int64_t BLF1Poly4, BLF2Poly4;                                     // leaves per set (block faces in BLF2Poly4)
inline int64_t CNDLines, CNDPoly4;                                       // needles
inline int64_t ENVPoly3, ENVPoly4;                                       // envelope
inline int64_t PTR1Lines, PTR1Poly3, PTR1Poly4, PTR2Lines, PTR2Poly4, PTR3Poly3;     // palm trunk
inline int64_t PCSLines, PCSPoly3, PCSPoly4;                                         // palm crownshaft
inline int64_t PST1Lines, PST1Poly3, PST1Poly4, PST2Lines, PST2Poly3, PST2Poly4;     // palm stems per set
inline int64_t PST3Lines, PST3Poly3, PST3Poly4;                                      // palm petiole bases
inline int64_t PLF1Lines, PLF1Poly4, PLF2Lines, PLF2Poly4;                           // palm leaflets per set
inline int64_t PTRLines, PTRPoly3, PTRPoly4, PSTLines, PSTPoly3, PSTPoly4;           // palm row sums
inline int64_t PLFLines, PLFPoly3, PLFPoly4;

inline void resetDXFEntityCounters()
{
    for (int64_t* c : {&BTRLines, &BTRPoly3, &BTRPoly4, &BBGLines, &BBGPoly3, &BBGPoly4, &BBGcPoly3,
                       &BBR1Lines, &BBR1Poly3, &BBR1Poly4, &BBR1cPoly3, &BBR2Lines, &BBR2Poly3,
                       &BBR2Poly4, &BBR2cPoly3, &BBR3Lines, &BBR3Poly3, &BBR3Poly4, &BBR3cPoly3,
                       &BTWLines, &BTWPoly3, &BTWPoly4, &BTWcPoly3, &BST1Lines, &BST1Poly4,
                       &BST1cPoly3, &BST2Lines, &BST2Poly4, &BST2cPoly3, &BLF1Poly4, &BLF2Poly4,
                       &CNDLines, &CNDPoly4, &ENVPoly3, &ENVPoly4, &PTR1Lines, &PTR1Poly3,
                       &PTR1Poly4, &PTR2Lines, &PTR2Poly4, &PTR3Poly3, &PCSLines, &PCSPoly3,
                       &PCSPoly4, &PST1Lines, &PST1Poly3, &PST1Poly4, &PST2Lines, &PST2Poly3,
                       &PST2Poly4, &PST3Lines, &PST3Poly3, &PST3Poly4, &PLF1Lines, &PLF1Poly4,
                       &PLF2Lines, &PLF2Poly4, &PTRLines, &PTRPoly3, &PTRPoly4, &PSTLines,
                       &PSTPoly3, &PSTPoly4, &PLFLines, &PLFPoly3, &PLFPoly4})
        *c = 0;
}

// ---- palette (built by initORVApalette; ramps 15..254 recomputed by the
// palette functions whenever a kind's colour parameters change)
struct PaletteEntryR {
    uint8_t r, g, b;  // colour
    uint8_t flags;    // 1 (reserved) for the fixed entries 0..14 and 255, else 0
};
inline PaletteEntryR pORVApalette[256] = {};     // the logical palette: fixed entries only, 15..254 black
inline uint32_t hPalette2[256] = {};              // 0x00RRGGBB of every index as the model draws it (ramps included)

inline void resetPalette()
{
    for (int i = 0; i < 256; ++i) {
        pORVApalette[i] = PaletteEntryR{0, 0, 0, 0};
        hPalette2[i] = 0;
    }
}

// ---- envelope, DXF trunk and palm start-up values (set by initBTree and initPTree)
inline int EnvelopeOK = 0;                        // 1 while the crown envelope belongs to the current tree
inline int ENVpass1 = 0;                          // 1 during the envelope's first sampling pass
inline int16_t ENVtr = 30;                        // envelope sector width, degrees
inline int16_t ENVlr = 10;                        // envelope height slices
inline int16_t TRtriangulate = 0;                 // 1: DXF trunk faces written as triangle pairs (DXF dialog toggle)
inline int16_t MaxStemN = 400;                    // most stems per palm
inline int16_t MaxLeafN = 800;                    // most leaflets per palm leaf
inline double PTRmnsg = 0.05;                     // shortest palm trunk section, metres
inline double PSTmnbsg = 0.01;                    // shortest palm stem-base segment, metres
inline double SPECWwP[4] = {0, 530, 400, 300};    // specific weights of the palm's parts for the wind model

inline void resetStartLimits()
{
    EnvelopeOK = 0;
    ENVpass1 = 0;
    ENVtr = 30;
    ENVlr = 10;
    TRtriangulate = 0;
    MaxStemN = 400;
    MaxLeafN = 800;
    PTRmnsg = 0.05;
    PSTmnbsg = 0.01;
    SPECWwP[0] = 0;
    SPECWwP[1] = 530;
    SPECWwP[2] = 400;
    SPECWwP[3] = 300;
}

// ---- canvas drawing target (set by the redraw entry around every walk: the
//      model's pixels go straight into this surface, clipped to the canvas)
struct Surface;
inline Surface* CanvasSurface = nullptr;          // surface holding the window's pixels; nullptr draws nothing
inline LPoint32 CanvasOrigin = {0, 0};            // window pixel of the surface's pixel (0, 0)
inline LRect32 CanvasClip = {28, 28, 396, 375};   // window pixels a walk may set (the canvas; right, bottom exclusive)

inline void resetCanvasTarget()
{
    CanvasSurface = nullptr;
    CanvasOrigin = {0, 0};
    CanvasClip = LRect32{28, 28, 396, 375};
}

// ---- segment output (OnCanvas written by the sinks; the shading and caps
//      values set by the generators' parameter derivations before a walk)
inline int OnCanvas = 0;                          // 1 = the last segment a sink tested lies at least partly on the canvas
inline int16_t CalculateSAW = 0;                  // 1 during a saw search walk, 2 in the redraw after a cut, else 0
inline int16_t CAPm = 0;                          // DXF "Caps": 1 = write the end caps of tube elements
inline int16_t BTRpc = 0;                         // bark colour in the wood ramp 15..94, upper clamp of wood colours
inline int16_t BTRlcnA = 0;                       // 1 = rebuild BTRtcnc from each ring corner's own base colour
inline int16_t BTRtcnA = 0;                       // 1 = shaded (transversal contrast) polygon variants
inline int16_t BTRtcn = 0;                        // light angle, degrees
inline point4 BTRtcnv = {1.0, 0.0, 0.0, 1.0};     // light direction (cos, sin, 0) of BTRtcn
inline lCoef BTRtcnc = {0.0, 0.0, 0.0, 0.0};      // cosine to the light -> palette index

inline void resetSegmentOutput()
{
    OnCanvas = 0;
    CalculateSAW = 0;
    CAPm = BTRpc = BTRlcnA = BTRtcnA = BTRtcn = 0;
    BTRtcnv = point4{1.0, 0.0, 0.0, 1.0};
    BTRtcnc = lCoef{0.0, 0.0, 0.0, 0.0};
}

// ---- foliage colour choice (set by the broadleaf parameter derivation;
//      the set colours BLFpc are with the leaf library)
inline int16_t BLFcs = 0;                         // colour mix 0..100: chance in percent of colour set 1
inline int16_t BLFcnA[2] = {};                    // contrast mode per set: 0 fixed, 1 random, 2 directional
inline lCoef BLFdcn[2] = {};                      // directional contrast per set: position 0..100 -> palette index

inline void resetFoliageColors()
{
    BLFcs = 0;
    BLFcnA[0] = BLFcnA[1] = 0;
    BLFdcn[0] = BLFdcn[1] = lCoef{0.0, 0.0, 0.0, 0.0};
}

// ---- crown envelope tables (reset, updated and drawn by the envelope
//      module; the envelope and DXF sinks sample into them)
inline EnvelopeR ENV[10] = {};                    // screen envelope, relative to TreeP; slice 0 at the bottom
inline EnvelopeR ENVprj[10] = {};                 // ENV projected for drawing
inline EnvelopeR ENVdxf[10] = {};                 // DXF envelope, built by the two DXF passes
inline double ENVsl = 0.0;                        // slice height of the envelope being built, metres

inline void resetEnvelopeTables()
{
    for (int i = 0; i < 10; ++i)
        ENV[i] = ENVprj[i] = ENVdxf[i] = EnvelopeR{};
    ENVsl = 0.0;
}

// ---- saw cut count (the saw tool and the parameter file keep it; the
//      cursor choice reads it)
inline int16_t SAWn = 0;                         // cuts in the current kind's table, 0..50

inline void resetSawCount()
{
    SAWn = 0;
}

// ---- trunk walk settings (set by the broadleaf and conifer parameter
//      derivations before every walk; read by the trunk walkers)
inline int16_t TRwres = 5;                        // largest change of direction within one trunk segment, and the dome step, degrees
inline double TRwstep = 1.0;                      // trunk winding step (renewal spacing), metres
inline int16_t TRwa = 0;                          // trunk winding angle: random inclination range, degrees
inline double TRwt = 0.0;                         // trunk winding twist: azimuth range or spiral advance per renewal, degrees
inline int16_t TRws = 0;                          // winding sense: 0 random about the trunk azimuth, >0 / <0 spiral either way
inline double BTRwsg[6] = {};                     // width region lengths 1..5 (cap on the step length), metres; 0 = none
inline int16_t BTRtr = 8;                         // sides of the trunk tube (without the mold)
inline int16_t BTRm = 3;                          // trunk model: 0 none, 1 lines, 2 flat quads, 3 tubes
inline int PICTcalculate = 0;                     // image-computation flag; initSavePICT sets 0 and nothing sets 1

inline void resetTrunkWalk()
{
    TRwres = 5;
    TRwstep = 1.0;
    TRwa = 0;
    TRwt = 0.0;
    TRws = 0;
    for (double& w : BTRwsg)
        w = 0.0;
    BTRtr = 8;
    BTRm = 3;
    PICTcalculate = 0;
}

// ---- trunk mold (buttress ridges; set by the parameter derivations)
inline int MoldActive = 0;                        // 1 when TRMoldA and TRMoldW are both non-zero
inline int16_t TRMoldA = 90;                      // angular spacing of the ridge anchors, degrees
inline double TRMoldW = 0.0;                      // largest ridge height, metres
inline double TRMoldH = 0.25;                     // mold zone height, fraction of BTRh
inline double TRMoldC = 0.5;                      // profile exponent (convexity) 0.5..1
inline int16_t TRMoldRS = 1;                      // random seed of the ridge heights
inline int16_t TRMoldType = 1;                    // ridge form: 1 smooth, 2 sharp
inline double TRMoldRAmn = 18.0;                  // coarse angular tessellation step, degrees
inline double TRMoldRAmx = 9.0;                   // fine angular tessellation step, degrees
inline double TRMoldSP = 0.0;                     // ridge spiral, degrees per metre (0 none)
inline lCoef TRMoldSPsc = {0.0, 0.0, 0.0, 0.0};   // ridge turn in degrees as a line of the height

inline void resetTrunkMold()
{
    MoldActive = 0;
    TRMoldA = 90;
    TRMoldW = 0.0;
    TRMoldH = 0.25;
    TRMoldC = 0.5;
    TRMoldRS = 1;
    TRMoldType = 1;
    TRMoldRAmn = 18.0;
    TRMoldRAmx = 9.0;
    TRMoldSP = 0.0;
    TRMoldSPsc = lCoef{0.0, 0.0, 0.0, 0.0};
}

// ---- saw cut tables and search state (cuts made by the saw tool, read by
//      every walker through whereCutOff and its kin; entries 1..50, 0 unused)
inline SAWbrsR SAWbrsB[51] = {};                  // broadleaf cuts
inline SAWbrsR SAWbrsC[51] = {};                  // conifer cuts
inline SAWbrsRP SAWbrsP[51] = {};                 // palm cuts
inline int16_t SAWnB = 0, SAWnC = 0, SAWnP = 0;   // cut count of each kind while another is shown
inline SAWbrR SAWbranch = {};                     // best hit of a broadleaf or conifer search
inline SAWbrRP SAWbranchP = {};                   // best hit of a palm search
inline point4 SAWfirst = {}, SAWlast = {};        // saw line ends in the picture plane, metres
inline lCoef SAWline = {};                        // the saw line
inline Real2DRect SAWincl1 = {}, SAWincl2 = {};   // saw line's box widened by the search margin, and the box itself
inline lCoef SEGline = {};                        // line of the segment under test
inline Real2DRect SEGincl = {};                   // box of the segment under test

inline void resetSawTables()
{
    for (int i = 0; i < 51; ++i) {
        SAWbrsB[i] = SAWbrsC[i] = SAWbrsR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 0};
        SAWbrsP[i] = SAWbrsRP{0, 0, 0, 0, 0, 100.0, 0};
    }
    SAWnB = SAWnC = SAWnP = 0;
    SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
    SAWbranchP = SAWbrRP{0, 0, 0, 0, 100.0, 100.0};
    SAWfirst = SAWlast = point4{0.0, 0.0, 0.0, 1.0};
    SAWline = SEGline = lCoef{0.0, 0.0, 0.0, 0.0};
    SAWincl1 = SAWincl2 = SEGincl = Real2DRect{0.0, 0.0, 0.0, 0.0};
}

// ---- render-mode node store (one element's axis nodes at a time; node 0
//      holds the colour range; grows past its first 3010 records as needed)
inline BRnode BRANCHbase[3010] = {};              // the first records, always present
inline BRnode* BRANCH = BRANCHbase;               // the store; a larger heap copy once it has grown
inline int32_t BRANCHcap = 3010;                  // records BRANCH can hold
inline int WalkAllocFailed = 0;                   // 1 once a list or store allocation failed (the walk was stopped)

inline void resetNodeStore()
{
    if (BRANCH != BRANCHbase)
        std::free(BRANCH);
    BRANCH = BRANCHbase;
    BRANCHcap = 3010;
    for (BRnode& n : BRANCHbase)
        n = BRnode{};
    WalkAllocFailed = 0;
}

// ---- palm envelope frame (set by the palm trunk walks at the crownshaft
//      base, in the walk's own coordinates; read by the palm envelope)
inline point4 ENVP = {0.0, 0.0, 0.0, 1.0};       // frame origin, including the walk's tree anchor
inline int16_t ENVAg = 0;                         // frame inclination, whole degrees
inline int16_t ENVTg = 0;                         // frame azimuth, whole degrees
inline int16_t PLFpc[2] = {254, 174};             // palm leaflet colour of set 1 and set 2 (palette index); [0] draws the envelope

inline void resetPalmEnvelopeFrame()
{
    ENVP = point4{0.0, 0.0, 0.0, 1.0};
    ENVAg = ENVTg = 0;
    PLFpc[0] = 254;
    PLFpc[1] = 174;
}

// ---- wind load model settings (set once by initWindP; the switch
//      WindActive itself lives with the wind model and stays 0)
inline double WindS = 0.0;                        // mean wind speed, m/s
inline double WindSA = 0.0;                       // relative amplitude of the speed oscillation
inline int16_t WindD = 0;                         // mean wind azimuth, degrees (towards which elements bend)
inline double WindDA = 0.0;                       // factor on the direction oscillation's amplitude
inline int32_t WindRS = 1;                        // added to an element's seed before its phase is drawn
inline int32_t WGustRS = 1;                       // added to an element's seed for its gusts
inline double WGustS = 0.0;                       // gust speed, m/s; gusts act only above 0
inline double WGustSA = 0.0;                      // relative random spread of a gust's speed
inline double WGustR = 1.0;                       // rise time of a gust, s
inline double WGustDF = 1.0;                      // frequency factor of the decay after a gust
inline double WGustDD = 0.2;                      // damping of the decay after a gust
inline double WGustBegin = -1.0, WGustEnd = -1.0;     // current gust, s (-1 none)
inline double WpGustBegin = -1.0, WpGustEnd = -1.0;   // previous gust, s
inline double WnGustBegin = -1.0;                 // next gust's begin, s; negative: no gust acts
inline double WMELAST = 1.0e8;                    // elastic modulus of wood
inline double BSTel = 1.0e8;                      // elastic modulus of leaf stems and palm leaflets
inline double WindSG = 0.1;                       // longest segment of stems, needles and leaflets while the wind acts, m
inline double WcTime = 0.0;                       // the model's time, s (never advanced)
inline double BSTms = 0.0, BSTf = 0.0;            // leaf-stem foliage mass and force factors
inline double CNDms = 0.0, CNDf = 0.0;            // needle foliage mass and force factors
inline double PLFms = 0.0, PLFf = 0.0;            // palm leaflet foliage mass and force factors

inline void resetWindSettings()
{
    WindS = WindSA = WindDA = 0.0;
    WindD = 0;
    WindRS = WGustRS = 1;
    WGustS = WGustSA = 0.0;
    WGustR = WGustDF = 1.0;
    WGustDD = 0.2;
    WGustBegin = WGustEnd = WpGustBegin = WpGustEnd = WnGustBegin = -1.0;
    WMELAST = BSTel = 1.0e8;
    WindSG = 0.1;
    WcTime = 0.0;
    BSTms = BSTf = CNDms = CNDf = PLFms = PLFf = 0.0;
}

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals2()
{
    resetTrunkWalk();
    resetTrunkMold();
    resetSawTables();
    resetNodeStore();
    resetSawCount();
    resetCanvasTarget();
    resetSegmentOutput();
    resetFoliageColors();
    resetEnvelopeTables();
    resetPalette();
    resetStartLimits();
    resetDXFUnits();
    resetLawValues();
    resetTrunkWidth();
    resetDXFExportState();
    resetDXFWriter();
    resetDXFDialogs();
    resetDXFLeafBlocks();
    resetLeafLibrary();
    resetDXFSegCounters();
    resetDXFEntityCounters();
    resetPalmEnvelopeFrame();
    resetWindSettings();
}
