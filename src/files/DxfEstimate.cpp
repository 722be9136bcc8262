// The DXF estimate: entity counts per element from the segment counters, the
// dialog's figures and the approximate file size. All counts are 64-bit and
// the size is measured with the file's own CR LF line ends.
#include "files/DxfEstimate.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfWriter.h"
#include "machinery/Envelope.h"
#include "machinery/TrunkMold.h"

namespace {

// TreeType picks the parameter table: 2 the conifer's, 3 the palm's, any other value the
// broadleaf's. Diagnostics2 splits the kinds the same way, so a new kind has to be added in both
// places.
IvalueA* kindTable()
{
    return TreeType == 2 ? CPP : TreeType == 3 ? PPP : BPP;
}

int16_t par(int n)
{
    return kindTable()[n].ccv;
}

// The caps and envelope switches hold 0 or 3; anything else than 0 is 3.
int16_t switchMode(int16_t v)
{
    return v != 0 ? int16_t(3) : int16_t(0);
}

// Caps and cut ends: the same rule with both outputs on one 3-corner counter.
void addTriangles(int16_t mode, int64_t* poly3, int64_t sg, int64_t tr, int64_t Rf)
{
    // calculatePolygons2 assigns its outputs and writes nothing for a mode outside 1 to 3, so the
    // result is taken in a zeroed local and then added. That lets several calls build up one
    // counter. In mode 3, 5 ends of a 6-sided tube add 30 triangles.
    int64_t n = 0;
    calculatePolygons2(mode, &n, &n, sg, tr, Rf);
    *poly3 += n;
}

// One row of the wood estimate. modePar and trPar are indices into the current kind's table, not
// values, and layer selects the row of DXFborrowed. The pointers lead to the global entity
// counters that the row fills.
struct WoodRow {
    int16_t modePar, trPar, layer;
    int64_t *lines, *poly3, *poly4, *capPoly3;
};

// The sides of the level whose tube an element on another level's layer takes.
int64_t sidesOf(int from)
{
    // A source other than the trunk or the third branch level gets the twig's sides, parameter 86.
    switch (from) {
    case kSidesOfTrunk: return par(20);
    case kSidesOfBranch3: return par(72);
    default: return par(86);
    }
}

// Bough, branch levels and twig of broadleaf trees and conifers. The tubes of
// another level's sides on the row's layer (a locked top bough, an element
// at its minimum length) count with those sides. The caps counted are those
// written (a needle area covers a needled tip); cut ends only with cuts.
void woodRow(const WoodRow& r, int64_t sg, int64_t caps, int64_t cuts, bool withCuts, bool needleAreas)
{
    // All segments are first counted with the row's own side count, and the borrowed ones are
    // corrected afterwards by the difference. This call must come before the corrections because
    // it overwrites poly4, while they add to it.
    const int16_t mode = par(r.modePar);
    const int64_t tr = par(r.trPar);
    calculatePolygons2(mode, r.lines, r.poly4, sg, tr, 100);
    // In modes 1 and 2 a segment is a single line or face whatever its side count, so there is
    // nothing to correct, and no caps or cut ends are counted.
    if (mode != 3)
        return;
    const bool capsOn = switchMode(par(276)) == 3;
    for (int from = 0; from < kSidesOfCount; ++from) {
        const DXFBorrowedSides& b = DXFborrowed[r.layer][from];
        // The extra sides per borrowed segment, negative when the other level has fewer. With tr 6
        // and 100 segments, 10 of them on 12 sides, the first count gives 600 and the correction
        // adds 6 * 10, which makes 660: 90 * 6 plus 10 * 12.
        const int64_t more = sidesOf(from) - tr;
        *r.poly4 += more * (needleAreas ? b.sg - b.NDsg : b.sg);
        if (capsOn)
            *r.capPoly3 += more * b.sgc;
        if (withCuts)
            *r.poly3 += more * b.cut;
    }
    // These calls add to what the loop left in the counters. The sum is right only if both
    // counters were zero at the start, which figures sees to through initPCounters.
    addTriangles(switchMode(par(276)), r.capPoly3, caps, tr, 100);
    if (withCuts)
        addTriangles(mode, r.poly3, cuts, tr, 100);
}

void woodRowsOf(bool withCuts, bool needleAreas)
{
    // A tube trunk's dome closes with a cone: a fan of single triangles, as
    // a cut end is, however the tube faces are written.
    const int64_t fans = par(21) == 3 ? BTRdomeC + (withCuts ? STRsgcC : 0) : 0;
    // Dome segments counted as fans are taken out of the tubes here, so that they are not counted
    // twice. Segments covered by needle areas come off as well, since calculatePolygonsC counts
    // their faces.
    const int64_t tubes = (needleAreas ? BTRsgC - CNDtrsgC : BTRsgC) - (par(21) == 3 ? BTRdomeC : 0);
    // The tubes must go before the fans: with TRtriangulate on, this call assigns BTRPoly3, and
    // the fan call then adds to it. In the reverse order the fans would be lost.
    calculateTRPolygons2(par(21), &BTRLines, &BTRPoly3, &BTRPoly4, tubes, par(20), 100, 0);
    if (fans != 0)
        calculateTRPolygons2(3, &BTRLines, &BTRPoly3, &BTRPoly4, fans, par(20), 100, 1);

    woodRow({36, 35, 2, &BBGLines, &BBGPoly3, &BBGPoly4, &BBGcPoly3},
            needleAreas ? BBGsgC - CNDbgsgC : BBGsgC, BBGsgcC, SBGsgcC, withCuts, needleAreas);
    // The empty first entry lets d serve as the index both here and in the per-level segment
    // counters, which are used from 1 to 3.
    const WoodRow levels[4] = {{},
                               {73, 70, 3, &BBR1Lines, &BBR1Poly3, &BBR1Poly4, &BBR1cPoly3},
                               {74, 71, 4, &BBR2Lines, &BBR2Poly3, &BBR2Poly4, &BBR2cPoly3},
                               {75, 72, 5, &BBR3Lines, &BBR3Poly3, &BBR3Poly4, &BBR3cPoly3}};
    for (int d = 1; d <= 3; ++d)
        woodRow(levels[d], needleAreas ? BBRsgC[d] - CNDbrsgC[d] : BBRsgC[d], BBRsgcC[d], SBRsgcC[d],
                withCuts, needleAreas);
    woodRow({87, 86, 6, &BTWLines, &BTWPoly3, &BTWPoly4, &BTWcPoly3},
            needleAreas ? BTWsgC - CNDtwsgC : BTWsgC, BTWsgcC, STWsgcC, withCuts, needleAreas);
}

void envelopeFaces()
{
    // The writer skips an envelope whose count found no crown to sample.
    const bool sampled = CountOK != 1 || envelopeHasSamples(ENVdxf);
    // ENVtr > 0 also guards the divisions below. With ENVtr 30 and ENVlr 10 there are 12 sectors,
    // giving 12 * 9 = 108 four-corner faces and 12 triangles. If the condition fails, both
    // counters keep the zeros from initPCounters.
    if (SaveModelPart == 0 && par(277) > 0 && ENVtr > 0 && sampled) {
        ENVPoly4 = int64_t(360 / ENVtr) * (ENVlr - 1);
        ENVPoly3 = 360 / ENVtr;
    }
}

int32_t percentOf(int64_t n, int64_t total)
{
    // total must not be 0; figures returns before calling this when the file has no entities.
    return roundT32(double(n) / double(total) * 100.0);
}

}  // namespace

// ---- counters

void initPCounters()
{
    resetDXFEntityCounters();
}

void initSegCounters()
{
    const int64_t all1 = ALL1Branches;
    resetDXFSegCounters();
    // The 100 % mark of the progress bar belongs to the last complete count.
    ALL1Branches = all1;
}

// ---- the arithmetic

void calculatePolygons2(int16_t mode, int64_t* lines, int64_t* poly4, int64_t sg, int64_t tr, int64_t Rf)
{
    // Mode 1 gives one line per segment, mode 2 one face, mode 3 one face per side; an output the
    // mode does not use is left untouched. Rf is a percentage, applied before the integer division
    // so that only the final result is cut: 6 sides, 7 segments and Rf 50 give 2100 / 100 = 21.
    switch (mode) {
    case 1: *lines = Rf * sg / 100; break;
    case 2: *poly4 = Rf * sg / 100; break;
    case 3: *poly4 = tr * sg * Rf / 100; break;
    default: break;
    }
}

// The trunk's version of calculatePolygons2. Cut ends are counted in mode 3 alone and are added to
// poly3, whereas the tube results are assigned.
void calculateTRPolygons2(int16_t mode, int64_t* lines, int64_t* poly3, int64_t* poly4, int64_t sg,
                          int64_t tr, int64_t Rf, int cutEnds)
{
    if (mode == 1 && !cutEnds) {
        *lines = Rf * sg / 100;
        return;
    }
    if (mode == 2 && !cutEnds) {
        *poly4 = Rf * sg / 100;
        return;
    }
    if (mode != 3)
        return;
    int64_t n;
    // The faces of one ring come from trunkRingFaces when both mold parameters, 215 and 216, are
    // nonzero; if either is 0, a ring has one face per side. With triangulation on, each of these
    // faces later counts as two triangles.
    if (par(216) != 0 && par(215) != 0)
        n = trunkRingFaces(int16_t(tr)) * sg;
    else
        n = tr * sg;
    n = n * Rf / 100;
    if (cutEnds)
        *poly3 += n;
    else if (TRtriangulate == 1)
        *poly3 = 2 * n;
    else
        *poly4 = n;
}

int64_t leafFacesPerType(int16_t type)
{
    // The faces of one leaf, indexed by leaf type; a type outside 0 to 8 counts as no faces.
    static const int64_t kFaces[9] = {1, 5, 5, 9, 1, 5, 2, 1, 4};
    return type >= 0 && type <= 8 ? kFaces[type] : 0;
}

void calculateLFPolygons(int16_t mode, int64_t* poly4, const int64_t* leaves)
{
    // The outputs stay untouched on this return, so the caller has to zero them first. leaves is
    // read at 1 and 2, while the results go to 0 and 1.
    if (mode <= 0 || BLFty < 0 || BLFty > 8)
        return;
    const int64_t f = leafFacesPerType(BLFty);
    poly4[0] = leaves[1] * f;
    poly4[1] = leaves[2] * f;
}

void calculateLFPolygonsB(int16_t mode, int64_t* poly4)
{
    *poly4 = 0;
    // With leaf blocks, faces are counted once per block definition, not once per leaf. The leaves
    // themselves enter the size as inserts, in getFileSizeBytes.
    if (CountOK != 1 || mode < 1)
        return;
    if (DXFLFBPlates == 1) {
        const int64_t faces = plateFaces() * leafBlocksDefined();
        *poly4 = DXFLFBdsPlates == 1 ? 2 * faces : faces;
    } else {
        *poly4 = leafFacesPerType(BLFty) * leafBlocksDefined();
    }
}

void calculatePolygonsB()
{
    woodRowsOf(true, false);
    const int16_t stemMode = BPP[100].ccv;
    // The count walks with the foliage reduction on: its stems and leaves are
    // those the file gets.
    const int64_t stemTr = BPP[99].ccv, Rf = 100;
    calculatePolygons2(stemMode, &BST1Lines, &BST1Poly4, BSTsgC[1], stemTr, Rf);
    calculatePolygons2(stemMode, &BST2Lines, &BST2Poly4, BSTsgC[2], stemTr, Rf);
    // Stem caps are counted only when the stems are tubes, and then only if the caps switch,
    // parameter 276, is on.
    if (stemMode == 3) {
        addTriangles(switchMode(BPP[276].ccv), &BST1cPoly3, BSTsgcC[1], stemTr, Rf);
        addTriangles(switchMode(BPP[276].ccv), &BST2cPoly3, BSTsgcC[2], stemTr, Rf);
    }
    if (DXFLFBlock == 0) {
        int64_t faces[2] = {0, 0};
        calculateLFPolygons(BPP[94].ccv, faces, BLFC);
        BLF1Poly4 = faces[0];
        BLF2Poly4 = faces[1];
    } else {
        // The faces of the block definitions all go to BLF2Poly4, where getFileSizeBytes picks
        // them up as blockFaces. BLF1Poly4 stays 0.
        calculateLFPolygonsB(BPP[94].ccv, &BLF2Poly4);
    }
    envelopeFaces();
}

void calculatePolygonsC()
{
    const int16_t needleMode = CPP[121].ccv;
    // Needle areas replace the tubes of needled segments. The wood rows then leave those segments
    // and the cut ends out, and each needled segment counts as two faces instead.
    const bool areas = needleMode >= 1 && CPP[120].ccv != 0;
    woodRowsOf(!areas, areas);
    if (needleMode >= 1) {
        if (areas)
            CNDPoly4 = 2 * (CNDtrsgC + CNDbgsgC + CNDbrsgC[1] + CNDbrsgC[2] + CNDbrsgC[3] + CNDtwsgC);
        else
            calculatePolygons2(needleMode, &CNDLines, &CNDPoly4, CNDsgC, CPP[108].ccv, 100);
    }
    envelopeFaces();
}

void calculatePolygonsP()
{
    const int16_t trunk = PPP[14].ccv, crown = PPP[76].ccv, stems = PPP[111].ccv, leaflets = PPP[196].ccv;
    calculatePolygons2(trunk, &PTR1Lines, &PTR1Poly4, PTR1sgC, PPP[13].ccv, 100);
    addTriangles(trunk, &PTR1Poly3, PTR1cC, PPP[13].ccv, 100);
    if (trunk == 3) {
        // Parameter 56 selects the extra trunk faces: 1 gives a face per trunk side for each
        // counted segment, 2 gives three faces per segment plus the separately counted triangles.
        if (PPP[56].ccv == 1) {
            PTR2Poly4 = int64_t(PPP[13].ccv) * PTR2sgC;
        } else if (PPP[56].ccv == 2) {
            PTR2Poly4 = 3 * PTR2sgC;
            PTR3Poly3 = PTR3sgC;
        }
    }
    calculatePolygons2(crown, &PCSLines, &PCSPoly4, PCSsgC, PPP[75].ccv, 100);
    addTriangles(crown, &PCSPoly3, PCScC, PPP[75].ccv, 100);
    calculatePolygons2(stems, &PST1Lines, &PST1Poly4, PSTsgC[0], PPP[110].ccv, 100);
    calculatePolygons2(stems, &PST2Lines, &PST2Poly4, PSTsgC[1], PPP[110].ccv, 100);
    addTriangles(stems, &PST1Poly3, PSTcC[0], PPP[110].ccv, 100);
    addTriangles(stems, &PST2Poly3, PSTcC[1], PPP[110].ccv, 100);
    // Here the side count is fixed at 3 instead of being read from parameter 110, so 10 segments
    // in mode 3 make 30 faces.
    calculatePolygons2(stems, &PST3Lines, &PST3Poly4, PSTpsgC, 3, 100);
    // a pruned frond's tip is closed only on a tube
    PST3Poly3 = stems == 3 ? PSTpcC : 0;
    // With a side count of 1, modes 2 and 3 both give one face per leaflet segment.
    calculatePolygons2(leaflets, &PLF1Lines, &PLF1Poly4, PLFsgC[0], 1, 100);
    calculatePolygons2(leaflets, &PLF2Lines, &PLF2Poly4, PLFsgC[1], 1, 100);
    envelopeFaces();
}

// ---- totals and size

void getFileSizeBytes(int64_t numLayers, int layerNameLen, int64_t numBlocks, int blockNameLen,
                      int64_t* lines, int64_t* poly4, int64_t* poly3)
{
    int64_t L = 0, P4 = 0, P3 = 0, blockFaces = 0, inserts = 0;
    switch (TreeType) {
    case 2:
        L = BTRLines + BBGLines + BBR1Lines + BBR2Lines + BBR3Lines + BTWLines + CNDLines;
        P4 = BTRPoly4 + BBGPoly4 + BBR1Poly4 + BBR2Poly4 + BBR3Poly4 + BTWPoly4 + CNDPoly4 + ENVPoly4;
        P3 = BTRPoly3 + BBGPoly3 + BBR1Poly3 + BBR2Poly3 + BBR3Poly3 + BTWPoly3 + BBGcPoly3 + BBR1cPoly3 +
             BBR2cPoly3 + BBR3cPoly3 + BTWcPoly3 + ENVPoly3;
        break;
    case 3:
        L = PTR1Lines + PCSLines + PST1Lines + PST2Lines + PST3Lines + PLF1Lines + PLF2Lines;
        P4 = PTR1Poly4 + PTR2Poly4 + PCSPoly4 + PST1Poly4 + PST2Poly4 + PST3Poly4 + PLF1Poly4 + PLF2Poly4 +
             ENVPoly4;
        P3 = PTR1Poly3 + PTR3Poly3 + PCSPoly3 + PST1Poly3 + PST2Poly3 + PST3Poly3 + ENVPoly3;
        break;
    default:
        L = BTRLines + BBGLines + BBR1Lines + BBR2Lines + BBR3Lines + BTWLines + BST1Lines + BST2Lines;
        P4 = BTRPoly4 + BBGPoly4 + BBR1Poly4 + BBR2Poly4 + BBR3Poly4 + BTWPoly4 + BST1Poly4 + BST2Poly4 +
             ENVPoly4;
        P3 = BTRPoly3 + BBGPoly3 + BBR1Poly3 + BBR2Poly3 + BBR3Poly3 + BTWPoly3 + BBGcPoly3 + BBR1cPoly3 +
             BBR2cPoly3 + BBR3cPoly3 + BTWcPoly3 + BST1cPoly3 + BST2cPoly3 + ENVPoly3;
        if (DXFLFBlock == 0) {
            P4 += BLF1Poly4 + BLF2Poly4;
        } else if (numBlocks > 0) {
            // Faces inside block definitions are passed to the size calculation on their own and
            // stay out of P4, and so out of the entity total in FilePN.
            blockFaces = BLF2Poly4;
            if (CountOK != 0 && BPP[94].ccv >= 1)
                inserts = BLFC[1] + BLFC[2];
            if (DXFLFBPlates == 1 && DXFLFBdsPlates == 1) {
                // Double plates need two blocks and two inserts per leaf: 3 blocks and 500 leaves
                // become 6 and 1000. blockFaces is not doubled here because calculateLFPolygonsB
                // has already done it.
                inserts *= 2;
                numBlocks *= 2;
            }
        }
        break;
    }
    *lines = L;
    *poly4 = P4;
    *poly3 = P3;

    // Without a count the size is 0, but the entity totals above have already been handed back.
    DXFFileSize = 0;
    if (CountOK == 0)
        return;
    double x1, y1, z1, x2, y2, z2;
    RelaxMinMaxValues(minXYZ.x, minXYZ.y, minXYZ.z, maxXYZ.x, maxXYZ.y, maxXYZ.z, &x1, &y1, &z1, &x2, &y2, &z2);
    GetDXFFileSize(&DXFFileSize, L, P3 + P4, blockFaces, numLayers, numBlocks, inserts, layerNameLen,
                   blockNameLen, x1, y1, z1, x2, y2, z2, DXFltermLen);
}

// ---- figures

int64_t dxfRowCount(int row)
{
    // The palm rows for trunk, stems and leaflets read summed counters that figures fills in just
    // before it asks for the percentages. Caps have a row of their own and are not part of the
    // wood rows.
    switch (row) {
    case kRowTrunk: return BTRLines + BTRPoly3 + BTRPoly4;
    case kRowBough: return BBGLines + BBGPoly3 + BBGPoly4;
    case kRowBranch1: return BBR1Lines + BBR1Poly3 + BBR1Poly4;
    case kRowBranch2: return BBR2Lines + BBR2Poly3 + BBR2Poly4;
    case kRowBranch3: return BBR3Lines + BBR3Poly3 + BBR3Poly4;
    case kRowTwig: return BTWLines + BTWPoly3 + BTWPoly4;
    case kRowCaps:
        return BBGcPoly3 + BBR1cPoly3 + BBR2cPoly3 + BBR3cPoly3 + BTWcPoly3 + BST1cPoly3 + BST2cPoly3;
    case kRowStems: return BST1Lines + BST2Lines + BST1Poly4 + BST2Poly4;
    case kRowLeaves: return BLF1Poly4 + BLF2Poly4;
    case kRowNeedles: return CNDLines + CNDPoly4;
    case kRowEnvelope: return ENVPoly3 + ENVPoly4;
    case kRowPTrunk: return PTRLines + PTRPoly3 + PTRPoly4;
    case kRowPCrownshaft: return PCSLines + PCSPoly3 + PCSPoly4;
    case kRowPStems: return PSTLines + PSTPoly3 + PSTPoly4;
    case kRowPLeaflets: return PLFLines + PLFPoly3 + PLFPoly4;
    default: return 0;
    }
}

int32_t* dxfRowPercent(int row)
{
    // The order must match the kRow constants, which index this table.
    static int32_t* const kRows[kDxfRows] = {&TRppN, &BGppN, &BR1ppN, &BR2ppN, &BR3ppN, &TWppN, &CAPppN, &STppN,
                                             &LFppN, &NDppN, &ENVppN, &PTRppN, &PCSppN, &PSTppN, &PLFppN};
    return row >= 0 && row < kDxfRows ? kRows[row] : nullptr;
}

namespace {

void figures(void (*arithmetic)(), int64_t layers, int nameLen, int64_t blocks, int blockNameLen,
             const int* rows, int nRows)
{
    // The entity counters must be cleared on each run, because caps, cut ends and borrowed sides
    // are added to them; a second run would otherwise count them twice.
    initPCounters();
    if (CountOK == 0)
        initSegCounters();
    arithmetic();
    if (CountOK != 1)
        layers = nameLen = blocks = blockNameLen = 0;
    int64_t L, P4, P3;
    getFileSizeBytes(layers, nameLen, blocks, blockNameLen, &L, &P4, &P3);
    FilePN = L + P3 + P4;
    // Every row is cleared, not just those of this kind, so that no percentage from another kind
    // or an earlier estimate remains.
    for (int r = 0; r < kDxfRows; ++r)
        *dxfRowPercent(r) = 0;
    FileMB = 0.0;
    if (FilePN == 0)
        return;
    // The palm's partial counters are gathered into one set per dialog row. This has to happen
    // before the percentages, since dxfRowCount reads the sums.
    if (TreeType == 3) {
        PTRLines = PTR1Lines;
        PTRPoly3 = PTR1Poly3 + PTR3Poly3;
        PTRPoly4 = PTR1Poly4 + PTR2Poly4;
        PSTLines = PST1Lines + PST2Lines + PST3Lines;
        PSTPoly3 = PST1Poly3 + PST2Poly3 + PST3Poly3;
        PSTPoly4 = PST1Poly4 + PST2Poly4 + PST3Poly4;
        PLFLines = PLF1Lines + PLF2Lines;
        PLFPoly3 = 0;
        PLFPoly4 = PLF1Poly4 + PLF2Poly4;
    }
    FileMB = double(DXFFileSize) / 1048576.0;
    for (int i = 0; i < nRows; ++i)
        *dxfRowPercent(rows[i]) = percentOf(dxfRowCount(rows[i]), FilePN);
}

}  // namespace

void Diagnostics2B()
{
    static const int rows[] = {kRowTrunk, kRowBough, kRowBranch1, kRowBranch2, kRowBranch3, kRowTwig,
                               kRowCaps,  kRowStems, kRowLeaves,  kRowEnvelope};
    figures(calculatePolygonsB, 12, 2, leafBlocksInFile(), 6, rows, int(sizeof rows / sizeof rows[0]));
}

void Diagnostics2C()
{
    static const int rows[] = {kRowTrunk, kRowBough, kRowBranch1, kRowBranch2, kRowBranch3,
                               kRowTwig,  kRowCaps,  kRowNeedles, kRowEnvelope};
    figures(calculatePolygonsC, 9, 2, 0, 0, rows, int(sizeof rows / sizeof rows[0]));
}

void Diagnostics2P()
{
    static const int rows[] = {kRowPTrunk, kRowPCrownshaft, kRowPStems, kRowPLeaflets, kRowEnvelope};
    // The palm file declares 15 layers (TR1 .. LF2 and its envelope layer).
    figures(calculatePolygonsP, 15, 3, 0, 0, rows, int(sizeof rows / sizeof rows[0]));
}

void Diagnostics2()
{
    switch (TreeType) {
    case 2: Diagnostics2C(); break;
    case 3: Diagnostics2P(); break;
    default: Diagnostics2B(); break;
    }
}

void fileSizeText(double mb, char* out)
{
    // A small but nonzero size shows as 0.1 rather than 0.0.
    if (mb > 0.0 && mb < 0.1)
        mb = 0.1;
    // Further decimals are cut off, not rounded: 12.37 becomes 123 tenths. Negative, huge or NaN
    // values fail the range test and give 0, and the limit of 1e15 keeps the number within 15
    // digits, well inside the buffer.
    const double tenths = std::trunc(mb * 10.0);
    const long long t = tenths >= 0.0 && tenths < 1e15 ? static_cast<long long>(tenths) : 0;
    // Whole tenths as digits, then the point put in place.
    char digits[24];
    int n = 0;
    long long v = t;
    // Digits come out lowest first, so 123 is stored as 3, 2, 1 and reversed below. Testing at the
    // end of the loop gives 0 its one digit.
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    // The terminator goes in before ToRealNo1 edits the text in place. out needs room for the
    // digits, the terminator and the added point.
    out[n] = 0;
    ToRealNo1(out, int16_t(n));
}
