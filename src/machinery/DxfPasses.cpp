// DXF model-output support around the writer (DXFLIB): the colour number of
// every palette index, the layer table, the unit factors and relaxed extents;
// the leaf blocks with their plate grids; and the start and end of each
// kind's counting and writing passes. The walks between Prepare… and
// closeDXFStatus, and the entities they write, belong to the generators.
//
// Sections: colours, layers and units | leaf blocks and plates | passes.
#include "machinery/DxfPasses.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/RandomG.h"
#include "machinery/DxfWriter.h"
#include "machinery/Envelope.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"

namespace {

void setText(char* s, int16_t* Ls, const char* text, bool withTerminator)
{
    size_t n = std::strlen(text);
    std::memcpy(s, text, n);
    if (withTerminator) {
        std::memcpy(s + n, DXFlterm, DXFltermLen);
        n += DXFltermLen;
    }
    *Ls = static_cast<int16_t>(n);
}

// Layer names by layer number 1..29 (14 and 29 repeat "EV": the conifer and
// palm envelopes).
const char* const kLayerNames[30] = {
    "",    "TR",  "BG",  "B1",  "B2",  "B3",  "TW",  "CP",  "S1",  "S2",
    "L1",  "L2",  "EV",  "ND",  "EV",  "TR1", "T1C", "TR2", "TR3", "CRS",
    "CSC", "ST1", "S1C", "ST2", "S2C", "PST", "PSC", "LF1", "LF2", "EV"};

constexpr int16_t kLeafLayer = 10;

}  // namespace

// ======================================================================
// ---- colours, layers and units

void getDXFUnitsK()
{
    DXFUnitsK[0] = 1000.0;      // millimetre
    DXFUnitsK[1] = 100.0;       // centimetre
    DXFUnitsK[2] = 1.0;         // metre
    DXFUnitsK[3] = 0.001;       // kilometre
    DXFUnitsK[4] = 39.370079;   // inch
    DXFUnitsK[5] = 3.28084;     // foot
    DXFUnitsK[6] = 1.093613;    // yard
    DXFUnitsK[7] = 0.000621;    // mile
}

void initDXF()
{
    CountOK = 0;
    // The bar sits 5 pixels inside the canvas (28, 28)-(396, 375), zero width.
    DXFSBar = LRect32{28 + 5, 28 + 5, 28 + 5, 28 + 10};
    DXFSBoxL = (396 - 28) - 10;
    for (int i = 1; i < 30; ++i)
        setText(DXFLayers[i].s, &DXFLayers[i].Ls, kLayerNames[i], true);
    DXFPStemID[0] = 21, DXFPStemID[1] = 23;
    DXFPStemcID[0] = 22, DXFPStemcID[1] = 24;
    DXFPLeafID[0] = 27, DXFPLeafID[1] = 28;
    SaveMsgActive = DXFDLGactive = DXFDLGunitsA = DXFDLGblocksA = 0;
    DXFUnits = 2;
    getDXFUnitsK();
    resetDXFLeafBlockSettings();
    initLeafBlocks();
}

double CMaximum(int16_t a, int16_t b, int16_t c)
{
    int16_t m = a > b ? a : b;
    return m > c ? m : c;
}

double CMinimum(int16_t a, int16_t b, int16_t c)
{
    int16_t m = a < b ? a : b;
    return m < c ? m : c;
}

void RGBtoHSLplusB(int16_t r, int16_t g, int16_t b, double* hue, double* sat, double* bri)
{
    double mx = CMaximum(r, g, b), mn = CMinimum(r, g, b);
    *bri = mx / 255.0 * 100.0;
    if (mx == mn) {
        *sat = 0.0;
        *hue = 0.0;
        return;
    }
    double l = (mx + mn) / 2.0;
    if (l < 127.5)
        *sat = (mx - mn) / (mx + mn) * 100.0;
    else
        *sat = (mx - mn) / (510.0 - (mx + mn)) * 100.0;
    double rc = (mx - r) / (mx - mn), gc = (mx - g) / (mx - mn), bc = (mx - b) / (mx - mn);
    double h;
    if (r == mx)
        h = bc - gc;
    else if (g == mx)
        h = 2.0 + rc - bc;
    else
        h = 4.0 + gc - rc;
    *hue = 60.0 * h;
    if (*hue < 0.0)
        *hue += 360.0;
}

int16_t getDXFColor(uint32_t rgb)
{
    double hue, sat, bri;
    RGBtoHSLplusB(int16_t((rgb >> 16) & 255), int16_t((rgb >> 8) & 255), int16_t(rgb & 255), &hue,
                  &sat, &bri);
    if (sat < 25.0) {
        if (bri < 22.0)
            return 250;
        if (bri > 92.0)
            return 7;
        return static_cast<int16_t>(249 + std::trunc((bri + 7.145) / 14.29));
    }
    int step = static_cast<int>(std::trunc((bri + 20.1) / 20.1));
    int units = (sat >= 75.0 ? 10 : 11) - 2 * step;
    int tens = hue > 352.4 ? 10 : static_cast<int>(std::trunc((hue + 7.5) / 15.0)) * 10 + 10;
    return static_cast<int16_t>(tens + units);
}

void getDXFColorsFrom(const uint32_t* rgb)
{
    for (int i = 0; i < 256; ++i) {
        std::string text = std::to_string(getDXFColor(rgb[i]));
        setText(DXFColors[i].s, &DXFColors[i].Ls, text.c_str(), true);
    }
}

void getDXFColors()
{
    getDXFColorsFrom(hPalette2);
}

void RelaxMinMaxValues(double x1, double y1, double z1, double x2, double y2, double z2, double* x1r,
                       double* y1r, double* z1r, double* x2r, double* y2r, double* z2r)
{
    const double K = DXFUnitsK[DXFUnits & 7];
    auto relax = [K](double lo, double hi, double* lor, double* hir) {
        double c = (lo + hi) / 2.0;
        double d = c - lo;
        *lor = (c - 2.0 * d) * K;
        *hir = (c + 2.0 * d) * K;
    };
    relax(x1, x2, x1r, x2r);
    relax(y1, y2, y1r, y2r);
    relax(z1, z2, z1r, z2r);
}

BorrowedSidesTally::BorrowedSidesTally(int16_t layer, DXFSidesOf from, int64_t* sg, int64_t* sgc, int64_t* cut,
                                       int64_t* NDsg)
    : c_{sg, sgc, cut, NDsg}, at_{}
{
    if (ModelMode != 5 || CountSegments != 1 || layer < 0 || layer >= 7)
        return;
    to_ = &DXFborrowed[layer][from];
    for (int i = 0; i < 4; ++i)
        at_[i] = c_[i] != nullptr ? *c_[i] : 0;
}

BorrowedSidesTally::~BorrowedSidesTally()
{
    if (to_ == nullptr)
        return;
    int64_t* to[4] = {&to_->sg, &to_->sgc, &to_->cut, &to_->NDsg};
    for (int i = 0; i < 4; ++i)
        if (c_[i] != nullptr)
            *to[i] += *c_[i] - at_[i];
}

void initDXFStatus()
{
    DXFSBar.right = DXFSBar.left;
}

// ======================================================================
// ---- leaf blocks and plates

// Blocks beyond the 40 library variants have no table entry.
int16_t leafBlocksDefined()
{
    return DXFLFBlock < 0 ? 0 : (DXFLFBlock > 40 ? 40 : DXFLFBlock);
}

namespace {

// One draw of the plate grid: the generator's value also becomes its seed.
double plateDraw()
{
    int16_t r = RandomG();
    randSeedG = r;
    return r / 32768.0;
}

point4 add(point4 a, double dx, double dy, double dz)
{
    return point4{a.x + dx, a.y + dy, a.z + dz, 1.0};
}

}  // namespace

void initLeafBlocks()
{
    for (int i = 0; i < 41; ++i) {
        setText(DXFBlockInfo1[i].s, &DXFBlockInfo1[i].Ls, "Lf", false);
        setText(DXFBlockInfo2[i].s, &DXFBlockInfo2[i].Ls, "Lb", false);
        DXFBlockInfo1[i].numRef = DXFBlockInfo2[i].numRef = 0;
        DXFBlockInfo1[i].index = DXFBlockInfo2[i].index = 0;
    }
}

void updateBlockNames()
{
    for (int i = 1, n = leafBlocksDefined(); i <= n; ++i) {
        char name[8] = {'L', 'f', char('0' + i / 10), char('0' + i % 10), 'e', 's', 0, 0};
        if (i <= DXFLFBScale)
            name[4] = 'v';
        setText(DXFBlockInfo1[i].s, &DXFBlockInfo1[i].Ls, name, true);
        name[1] = 'b';
        setText(DXFBlockInfo2[i].s, &DXFBlockInfo2[i].Ls, name, true);
    }
}

void updateLeafBlocks()
{
    for (int i = 1, n = leafBlocksDefined(); i <= n; ++i) {
        DXFBlockInfo1[i].numRef = DXFBlockInfo2[i].numRef = 0;
        DXFBlockInfo1[i].index = DXFBlockInfo2[i].index = 0;
    }
}

void writeLeaf(const vertexA2* LFv, const polygon42A* LFp)
{
    for (int k = 1; k <= LFp->Np && k < 21; ++k) {
        const int16_t* row = LFp->polys[k];
        point4 P[4];
        int n = row[0] == 4 ? 4 : 3;
        for (int v = 0; v < n; ++v)
            P[v] = transP(&LFv->pts[row[1 + v]].P);
        if (n == 4)
            SaveDXFPoly4(P[0], P[1], P[2], P[3], BLFpc[1], kLeafLayer, &DXFError);
        else
            SaveDXFPoly3(P[0], P[1], P[2], BLFpc[1], kLeafLayer, &DXFError);
    }
}

void getOnePlate(double Lmax, double offset, point4* P1, point4* P2, point4* P3, point4* P4)
{
    *P1 = point4{offset, -Lmax / 2.0, 0.0, 1.0};
    *P2 = point4{offset, -Lmax / 2.0, Lmax, 1.0};
    *P3 = point4{offset, Lmax / 2.0, Lmax, 1.0};
    *P4 = point4{offset, Lmax / 2.0, 0.0, 1.0};
}

// The hinge of a plate offset along its leaf, as the file has it: metres.
constexpr double kFileHinge = 0.001;

int leafBlocksInFile()
{
    return BPP[94].ccv >= 1 ? leafBlocksDefined() : 0;
}

int64_t plateFaces()
{
    if (DXFLFBPres == 0)
        return 1;
    double An = 0.0;
    return int64_t(buildPlate(1, BLFLength, kFileHinge, &An)) * 2 * DXFLFBPres;
}

void writeBPlates(double Doffset, int16_t blockN, int16_t C)
{
    if (DXFLFBPres != 0) {
        multiPlate2W(blockN, BLFLength, Doffset, C, 1, 0, 0, kFileHinge);
        return;
    }
    point4 P1, P2, P3, P4;
    getOnePlate(BLFLength, Doffset, &P1, &P2, &P3, &P4);
    SaveDXFPoly4(transP(&P1), transP(&P2), transP(&P3), transP(&P4), C, kLeafLayer, &DXFError);
}

void writeLeafBlocks()
{
    const DXFLayersR* layer = &DXFLayers[kLeafLayer];
    for (int16_t i = 1, n = leafBlocksDefined(); i <= n; ++i) {
        StartDXFBlock(layer, &DXFBlockInfo1[i], &DXFError);
        if (DXFLFBPlates == 0) {
            writeLeaf(&FLibrary2[i].LFv, &FLibrary2[i].LFp);
        } else if (DXFLFBdsPlates == 0) {
            writeBPlates(0.0, i, BLFpc[1]);
        } else {
            writeBPlates(-DXFLFBPdist / 2.0, i, BLFpc[1]);
            EndDXFBlock(layer, &DXFError);
            StartDXFBlock(layer, &DXFBlockInfo2[i], &DXFError);
            writeBPlates(DXFLFBPdist / 2.0, i, BLFpc[0]);
        }
        EndDXFBlock(layer, &DXFError);
    }
    EndDXFBlocks(&DXFError);
}

int multiPlate2W(int16_t blockN, double Lmax, double Doffset, int16_t C, int sendDXF, int Xoff,
                 int Yoff, double dPoff)
{
    double An = 0.0;
    const int last = buildPlate(blockN, Lmax, dPoff, &An);
    if (last > 0)
        sendPlate(last, 2 * DXFLFBPres, Doffset, C, sendDXF, Xoff, Yoff, An);
    return last;
}

// The grid holds 15 x 15 points; a row loop stops at the table's last row,
// which also ends the stalk and bend loops when the cell size is zero.
int buildPlate(int16_t blockN, double Lmax, double dPoff, double* An)
{
    constexpr int kMaxRow = 14;
    const int P = DXFLFBPres;
    if (P <= 0 || 2 * P > kMaxRow)
        return 0;
    const int32_t keptSeed = randSeedG;
    randSeedG = blockN;

    const int res = 2 * P;
    const double maxres = 2.0 * DXFMaxBPres;
    const double L = Lmax / res;
    const double Al = (maxres / res) * DXFLFBPlcnvx + plateDraw() * DXFLFBPcnvxo;
    const double At = (maxres / res) * DXFLFBPtcnvx + plateDraw() * DXFLFBPcnvxo;
    const double Aloff = DXFLFBPcnvxn / 2.0, Atoff = Aloff;
    *An = Al * res / 2.0;
    const double Poff = DXFLFBPoff * Lmax;

    randSeedG = blockN;
    int last = 0, firstNoisy = 0;
    if (Poff == 0.0) {
        Plate[0][P] = point4{0.0, 0.0, 0.0, 1.0};
        for (int i = 1; i <= res; ++i) {
            double a = (Al + plateDraw() * Aloff) * i * euler;
            Plate[i][P] = add(Plate[i - 1][P], L * std::sin(a), 0.0, L * std::cos(a));
        }
        last = res;
    } else {
        // Straight stalk below the base, a hinge at z = 0 and z = dPoff, then the bent part.
        Plate[0][P] = point4{0.0, 0.0, -Poff, 1.0};
        double z = -Poff;
        while (z + L <= -L / 2.0 && last < kMaxRow - 3) {
            Plate[last + 1][P] = add(Plate[last][P], 0.0, 0.0, L);
            z += L;
            ++last;
        }
        Plate[last + 1][P] = Plate[last][P];
        Plate[last + 1][P].z = 0.0;
        Plate[last + 2][P] = Plate[last + 1][P];
        Plate[last + 2][P].z = dPoff;
        last += 2;
        firstNoisy = last + 1;
        double Hc = dPoff;
        int k = 1;
        while (L + Hc < Lmax - Poff && last < kMaxRow - 1) {
            double a = (Al + plateDraw() * Aloff) * k * euler;
            Plate[last + 1][P] = add(Plate[last][P], L * std::sin(a), 0.0, L * std::cos(a));
            Hc += L;
            ++k;
            ++last;
        }
        double a = (Al + plateDraw() * Aloff) * k * euler;
        double rest = Lmax - Poff - Hc;
        Plate[last + 1][P] = add(Plate[last][P], rest * std::sin(a), 0.0, rest * std::cos(a));
        ++last;
    }

    // Across the plate both halves bend towards +x.
    for (int i = 0; i <= last; ++i) {
        const bool noisy = i >= firstNoisy;
        for (int j = 1; j <= P; ++j) {
            double u = plateDraw();
            double t = (At + (noisy ? u * Atoff : 0.0)) * j * euler;
            Plate[i][P + j] = add(Plate[i][P + j - 1], L * std::sin(t), L * std::cos(t), 0.0);
            u = plateDraw();
            t = (At + (noisy ? u * Atoff : 0.0)) * j * euler;
            Plate[i][P - j] = add(Plate[i][P - j + 1], L * std::sin(t), -L * std::cos(t), 0.0);
        }
    }

    randSeedG = keptSeed;
    return last;
}

void sendPlate(int resBB, int res, double Doffset, int16_t C, int sendDXF, int Xoff, int Yoff, double An)
{
    if (sendDXF == 0)
        sendPlate1(resBB, res, C, 0, Xoff, Yoff);
    else if (DXFLFBdsPlates != 0)
        sendPlate3(resBB, res, Doffset, C, An);
    else
        sendPlate1(resBB, res, C, 1, 0, 0);
}

void sendPlate3(int resBB, int res, double Doffset, int16_t C, double An)
{
    // The two sides lie apart along the plate's normal at half its bend.
    point4 shift;
    rotY(point4{Doffset, 0.0, 0.0, 1.0}, &shift, -An);
    for (int i = 0; i <= resBB; ++i)
        for (int j = 0; j <= res; ++j)
            Plate[i][j] = add(Plate[i][j], shift.x, shift.y, shift.z);
    sendPlate1(resBB, res, C, 1, 0, 0);
}

void sendPlate1(int resBB, int res, int16_t C, int sendDXF, int Xoff, int Yoff)
{
    for (int i = 0; i < resBB; ++i) {
        for (int j = 0; j < res; ++j) {
            const point4& P1 = Plate[i][j];
            const point4& P2 = Plate[i + 1][j];
            const point4& P3 = Plate[i + 1][j + 1];
            const point4& P4 = Plate[i][j + 1];
            if (sendDXF != 0)
                SaveDXFPoly4(transP(&P1), transP(&P2), transP(&P3), transP(&P4), C, kLeafLayer, &DXFError);
            else if (DXFPlateSink)
                DXFPlateSink(P1, P2, P3, P4, Xoff, Yoff);
        }
    }
}

// ======================================================================
// ---- passes

namespace {

struct LayerRun {
    int16_t first, last, color;
};

// Opens the file and writes the header and layer table; the layers of each
// run are declared in order with the run's palette index.
void initDXFFile(int16_t numLayers, const LayerRun* runs, int nRuns)
{
    DXFError = 0;
    getDXFColors();
    OpenDXFFile(&DXFError);
    if (DXFError != 0)
        return;
    InitDXFLayerTable(numLayers, &DXFError);
    if (DXFError != 0)
        return;
    for (int r = 0; r < nRuns; ++r)
        for (int16_t l = runs[r].first; l <= runs[r].last; ++l)
            SetDXFLayer(l, runs[r].color, &DXFError);
    EndDXFLayer(&DXFError);
}

// The header and layer table of a file of `kind` (1 broadleaf, 2 conifer, 3
// palm): its layers, in runs of one palette index each.
void initDXFFileOf(int16_t kind)
{
    static const LayerRun broadleaf[] = {{1, 7, 12}, {8, 12, 10}};
    static const LayerRun conifer[] = {{1, 7, 12}, {13, 14, 10}};
    static const LayerRun palm[] = {{15, 20, 12}, {21, 29, 10}};
    if (kind == 2)
        initDXFFile(9, conifer, 2);
    else if (kind == 3)
        initDXFFile(15, palm, 2);
    else
        initDXFFile(12, broadleaf, 2);
}

// Where the entities of a file of `kind` start when its header holds the
// extents of the tree as last drawn (its spread either way across the base
// and its height above it, as the H and S boxes show them), measured by the
// writers without a file. 0 without a drawn tree, or where leaf blocks come
// first: the count makes their text.
int64_t drawnTreeEntitiesAt(int16_t kind)
{
    if (!(TreeH > 0.0) || (kind == 1 && leafBlocksInFile() > 0))
        return 0;
    const point4 lo = minXYZ, hi = maxXYZ;
    minXYZ = point4{-TreeS, -TreeS, 0.0, 1.0};
    maxXYZ = point4{TreeS, TreeS, TreeH, 1.0};
    BeginDXFMeasure();
    initDXFFileOf(kind);
    StartDXFModel(&DXFError);
    const int64_t at = EndDXFMeasure();
    minXYZ = lo, maxXYZ = hi;
    const bool measured = DXFError == 0;
    DXFError = 0;
    return measured ? at : 0;
}

// A kind whose counting pass can write the entities as it walks passes
// canWrite: the count then writes them when the save driver asks for it and
// both passes walk the same elements (the crown envelope's second sampling
// runs in the writing pass's walk). Such a count starts the file's colours
// and its body; a body that cannot be made is the save's file error.
void startCountingPass(int16_t kind, bool canWrite)
{
    maxXYZ = minXYZ = point4{0.0, 0.0, 0.0, 1.0};
    if (SaveModelPart == 0)
        initEnvelopeDXF();
    DXFCountWrites = false;
    DiscardDXFBody();
    if (!DXFOneWalkAsked)
        return;
    DXFError = 0;
    if (!canWrite || (SaveModelPart == 0 && ENVm > 0))
        return;
    getDXFColors();
    // The body goes where the header of the tree as drawn ends; where the
    // last file made from a body had its entities when the drawn tree gives
    // the same guess as it gave for that file (the same tree saved again),
    // or when there is no drawn tree.
    const int64_t drawn = drawnTreeEntitiesAt(kind);
    const bool sameGuess = drawn == DXFEntitiesDrawnAt;
    const int64_t at = DXFEntitiesAt > 0 && (sameGuess || drawn == 0) ? DXFEntitiesAt : drawn;
    DXFCountWrites = OpenDXFBody(at, drawn, &DXFError) != 0;
}

// The part of a writing pass after the file's tables; skipped after an error.
void startWritingPass(void (*updateEnvelope)(), bool leafBlocks)
{
    if (DXFError != 0)
        return;
    initDXFStatus();
    if (SaveModelPart == 0 && updateEnvelope)
        updateEnvelope();
    if (leafBlocks)
        writeLeafBlocks();
    StartDXFModel(&DXFError);
}

}  // namespace

void initDXFBFile()
{
    initDXFFileOf(1);
    if (DXFError == 0 && leafBlocksInFile() > 0)
        StartDXFBlocks(&DXFError);
}

void initDXFCFile()
{
    initDXFFileOf(2);
}

void initDXFPFile()
{
    savePalm = 1;
    initDXFFileOf(3);
}

void PrepareDXFB()
{
    if (CountSegments == 1) {
        startCountingPass(1, true);
        if (DXFLFBlock > 0)
            updateLeafBlocks();
        return;
    }
    initDXFBFile();
    startWritingPass(updateEnvelopeDXF, leafBlocksInFile() > 0);
}

void PrepareDXFC()
{
    if (CountSegments == 1) {
        startCountingPass(2, true);
        return;
    }
    initDXFCFile();
    startWritingPass(updateEnvelopeDXF, false);
}

void PrepareDXFP()
{
    if (CountSegments == 1) {
        startCountingPass(3, true);
        // The palm's part writers write to the file while a palm file is made.
        if (DXFCountWrites)
            savePalm = 1;
        return;
    }
    initDXFPFile();
    startWritingPass(updateEnvelopeDXFP, false);
}

void closeDXFStatus()
{
    DXFPassClosed = 1;
    DXFPassStopped = 0;
    if (CountSegments == 1) {
        CountSegments = 0;
        if (DXFCountWrites) {
            DXFCountWrites = false;
            // A count stopped by a click or by a file error leaves no body.
            if (JumpToEventLoop == 1 || DXFError != 0)
                AbandonDXFFile();
            else
                SetDXFBodyAside(&DXFError);
        }
        // A save's count whose entities could not be written (or whose body
        // could not be made) is an incomplete count.
        if (DXFOneWalkAsked && DXFError != 0)
            JumpToEventLoop = 1;
        return;
    }
    // A pass stopped by a click (not by a file error) leaves no file, and an
    // existing file of that name as it was.
    DXFPassStopped = JumpToEventLoop == 1 && DXFError == 0 ? 1 : 0;
    // Closing (flush, sync, rename) or deleting the partial file can take a
    // while on a busy disk and cannot be stopped: the saving cursor says so.
    if (CClockS != nullptr)
        SetCursor(CClockS);
    if (DXFPassStopped) {
        AbandonDXFFile();
        return;
    }
    EndDXFModel(&DXFError);
    CloseDXFFile(&DXFError);
    if (DXFError == 0)
        DXFSBar.right = DXFSBar.left + DXFSBoxL;
}

void writeDXFFileFromBody(int16_t kind)
{
    const int16_t mode = ModelMode;
    ModelMode = 5;
    DXFPassClosed = 0;
    CountSegments = 0;
    JumpToEventLoop = 0;
    switch (kind) {
    case 2:
        initDXFCFile();
        startWritingPass(updateEnvelopeDXF, false);
        break;
    case 3:
        initDXFPFile();
        startWritingPass(updateEnvelopeDXFP, false);
        savePalm = 0;
        break;
    default:
        initDXFBFile();
        startWritingPass(updateEnvelopeDXF, leafBlocksInFile() > 0);
        break;
    }
    AppendDXFBody(&DXFError);
    closeDXFStatus();
    ModelMode = mode;
}
