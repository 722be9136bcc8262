// Global state read from the bottom of the build up: DXF units and export
// state, the progress bar, segment output, the start limits, foliage colours,
// the envelope switches and the DXF counters. The state a single part owns
// lives beside that part (machinery/*State.h, app/PanelState.h, ...).
// Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit or space, who sets it).
// Each group has an inline reset function restoring its start values;
// resetAppGlobals2() at the bottom calls them all; resetProgramState()
// (app/ProgramState.h) resets the whole program.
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

// ---- DXF export state (set by the export driver and the DXF entries; read
//      by the sinks, the passes and the abort polling)
inline int16_t ModelMode = 1;                     // sink of the current walk: 1 lines, 2 wire, 3 render, 4 envelope, 5 DXF
inline int CountSegments = 0;                     // 1 while a DXF counting pass runs; closeDXFStatus clears it
// Asked by the save driver for a counting pass that its writing pass follows
// at once: the counting pass then writes the entities as it walks (into a
// body file beside the target) where both passes walk the same elements, and
// the writing pass only puts the file together around them.
inline bool DXFOneWalkAsked = false;
inline bool DXFCountWrites = false;               // true while a counting pass also writes the entities
inline int CountOK = 0;                           // 1 while the counters belong to the current tree and settings
inline int SaveModelPart = 0;                     // model-part mode: export only the part in CanvasW, no envelope
inline int savePalm = 0;                          // 1 while a palm writing pass runs (set by initDXFPFile)
inline int16_t ENVm = 0;                          // DXF "Envelope": 1 = write the crown envelope (set by each kind's derivation)

inline uint32_t DXFError = 0;                     // first error number of the current file (0 none); 112 disk full

inline void resetDXFExportState()
{
    ModelMode = 1;
    CountSegments = CountOK = SaveModelPart = savePalm = 0;
    DXFOneWalkAsked = DXFCountWrites = false;
    ENVm = 0;
    DXFError = 0;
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

// ---- DXF counters (the walks' DXF sinks fill the segment counters in the
//      counting pass; the export arithmetic fills the entity counters). All
//      64-bit: dense trees pass 2^31 bytes. Level arrays use 1..3, set arrays
//      1..2 (palm sets 0..1).
inline int64_t BTRsgC, BBGsgC, BBRsgC[4], BTWsgC, BSTsgC[3];             // segments
inline int64_t BBGsgcC, BBRsgcC[4], BTWsgcC, BSTsgcC[3];                 // end caps
inline int64_t STRsgcC, SBGsgcC, SBRsgcC[4], STWsgcC;                    // cut ends
inline int64_t BTRdomeC;                                                 // trunk domes closed by a cone (also in BTRsgC)
inline int64_t BLFC[3];                                                  // leaves per foliage set
inline int64_t CNDsgC, CNDtrsgC, CNDbgsgC, CNDbrsgC[4], CNDtwsgC;        // needle pieces, needle-area segments
inline int64_t PTR1sgC, PTR1cC, PTR2sgC, PTR3sgC, PCSsgC, PCScC;         // palm trunk, texture, stubs, crownshaft
inline int64_t PSTsgC[2], PSTcC[2], PSTpsgC, PSTpcC, PLFsgC[2];          // palm stems, petiole bases, leaflets
inline int64_t ALL1Branches = 0;                  // elements walked by the last complete count (100 % of the bar)
inline int64_t ALL2Branches = 0;                  // elements walked so far in the current pass

// Segments, end caps and cut ends written on a wood level's layer as tubes of
// another level's sides; they are also in the level's own counters above. A
// top bough locked to the trunk takes the trunk's sides; a broadleaf bough or
// branch at its minimum length, walked as a terminal branch, those of branch
// level 3; a conifer one, walked as a simple element, the twig's. NDsg: how
// many of the segments carry a needle-area band. By layer (2 bough, 3..5
// branch levels, 6 twig) and by the level whose sides are taken.
enum DXFSidesOf : int { kSidesOfTrunk, kSidesOfBranch3, kSidesOfTwig, kSidesOfCount };
struct DXFBorrowedSides {
    int64_t sg, sgc, cut, NDsg;
};
inline DXFBorrowedSides DXFborrowed[7][kSidesOfCount];

inline void resetDXFSegCounters()
{
    BTRsgC = BBGsgC = BTWsgC = BBGsgcC = BTWsgcC = STRsgcC = SBGsgcC = STWsgcC = BTRdomeC = 0;
    CNDsgC = CNDtrsgC = CNDbgsgC = CNDtwsgC = 0;
    for (int i = 0; i < 4; ++i)
        BBRsgC[i] = BBRsgcC[i] = SBRsgcC[i] = CNDbrsgC[i] = 0;
    for (int i = 0; i < 3; ++i)
        BSTsgC[i] = BSTsgcC[i] = BLFC[i] = 0;
    PTR1sgC = PTR1cC = PTR2sgC = PTR3sgC = PCSsgC = PCScC = PSTpsgC = PSTpcC = 0;
    for (int i = 0; i < 2; ++i)
        PSTsgC[i] = PSTcC[i] = PLFsgC[i] = 0;
    for (auto& layer : DXFborrowed)
        for (DXFBorrowedSides& b : layer)
            b = DXFBorrowedSides{};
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

// ---- reset of every group (add each group's reset here)
inline void resetAppGlobals2()
{
    resetSegmentOutput();
    resetFoliageColors();
    resetEnvelopeTables();
    resetStartLimits();
    resetDXFUnits();
    resetDXFExportState();
    resetDXFDialogs();
    resetDXFSegCounters();
    resetDXFEntityCounters();
}
