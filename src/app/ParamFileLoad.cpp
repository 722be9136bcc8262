// Loading a parameter file into the program: the full check of a file
// (its layout, then its values against the kind's validity table), and the
// steps that apply an accepted record in the order the rest of the program
// expects: kind switch, header, file name, values, panel, cuts, level
// toggles, envelope switch, scale, interface and the redraw.
#include "app/ParamFileLoad.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

#include <cmath>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelButtons.h"
#include "app/ParamValidity.h"
#include "app/Redraw.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/RandomG.h"
#include "base/WalkStart.h"
#include "files/FileBytes.h"
#include "machinery/Palette.h"
#include "palm/PalmValues.h"

namespace {

// The per-kind state a file touches.
struct KindTables {
    IvalueA* PP;              // parameter table
    int16_t* PPc;             // committed copy
    ORVA1Pc* pars;            // panel buttons
    int buttons;              // panel buttons 1..N
    int16_t* SAWnKept;        // cut count kept while another kind is shown
    point4* maxP;             // projected extents kept per kind
    point4* minP;
    int16_t* zoom;            // zoom step kept per kind
    point4* trail;            // zoom points kept per kind
    double* cScale;           // fitted scale kept per kind
    double* scale;            // scale in use kept per kind
    LPoint32* anchor;         // anchor offset kept per kind
    int menuItem;             // Type menu item
};

KindTables kindTables(int16_t kind)
{
    switch (kind) {
    case 1:
        return {BPP, BPPc, BPars, kBButtons, &SAWnB, &maxXYZpB, &minXYZpB, &ZoomFactorB, ZoomTrailB,
                &cScaleFactorB, &ScaleFactorB, &ActiveAnchorOffsetB, 301};
    case 2:
        return {CPP, CPPc, CPars, kCButtons, &SAWnC, &maxXYZpC, &minXYZpC, &ZoomFactorC, ZoomTrailC,
                &cScaleFactorC, &ScaleFactorC, &ActiveAnchorOffsetC, 302};
    default:
        return {PPP, PPPc, PPars, kPButtons, &SAWnP, &maxXYZpP, &minXYZpP, &ZoomFactorP, ZoomTrailP,
                &cScaleFactorP, &ScaleFactorP, &ActiveAnchorOffsetP, 303};
    }
}

// Each button that carries a parameter takes its current value, and every
// slider position follows its button's value and range.
void transferParameters(const KindTables& k)
{
    for (int id = 1; id <= k.buttons; ++id) {
        ORVA1Pc& b = k.pars[id];
        if (b.Pi >= 1 && b.Pi <= 300)
            b.ccv = k.PP[b.Pi].ccv;
        b.cVy = getSliderPos(b.cmn, b.cmx, b.ccv);
    }
}

point4 withExtents(point4 kept, int32_t x, int32_t y, int32_t z)
{
    kept.x = x / 1000.0;
    kept.y = y / 1000.0;
    kept.z = z / 1000.0;
    return kept;
}

// A value of the table in tenths of a metre, spread by the random amplitude
// as the palm derivation does (one draw), clamped to the parameter's range
// (compared with the maximum first).
double palmSpreadHeight(int n, double spread)
{
    double v = PPP[n].ccv / 10.0;
    v = RandomG() / 32768.0 * v * spread + v;
    const double hi = PPP[n].cmx / 10.0, lo = PPP[n].cmn / 10.0;
    if (v > hi)
        v = hi;
    else if (v < lo)
        v = lo;
    return v;
}

// A randomize switch gives its amplitude only when it is exactly 1.
double palmAmplitude(int n) { return PPP[n].ccv == 1 ? 0.1 : 0.0; }

} // namespace

// ---- check and load -------------------------------------------------------------

ParamFileCheck readParamFileChecked(const uint8_t* bytes, size_t size, ParamFileRecord* out)
{
    ParamFileRecord r;
    ParamFileCheck c = readParamFile(bytes, size, &r);
    if (!c.ok())
        return c;
    // Element 0 is no parameter: it is carried along whatever it holds.
    for (int16_t n = 1; n < kParamFileValues; ++n)
        if (!isParameterValueValid(r.Tty, n, r.values[n]))
            return ParamFileCheck{ParamFileProblem::BadParameter, n};
    if (out != nullptr)
        *out = r;
    return c;
}

bool loadParameterBytes(const uint8_t* bytes, size_t size, const char* path, std::string* reason)
{
    ParamFileRecord r;
    const ParamFileCheck c = readParamFileChecked(bytes, size, &r);
    if (!c.ok()) {
        if (reason != nullptr)
            *reason = describeParamFileProblem(c);
        return false;
    }
    applyParamFile(r, path);
    return true;
}

bool loadParameterFile(const char* path, std::string* reason)
{
    std::vector<uint8_t> bytes;
    const DWORD err = readFileBytes(path, kParamFileSize, &bytes);
    if (err != ERROR_SUCCESS) {
        if (reason != nullptr)
            *reason = err == ERROR_BAD_FILE_TYPE ? "This is not a regular file."
                                                 : "Error " + std::to_string(err) + " reading the file.";
        return false;
    }
    return loadParameterBytes(bytes.data(), bytes.size(), path, reason);
}


void applyParamFile(const ParamFileRecord& r, const char* path)
{
    const int16_t previousKind = TreeType;
    // Leaving a kind keeps its view state exactly as the Type menu does.
    if (r.Tty != previousKind && previousKind >= 1 && previousKind <= 3)
        saveKindView(previousKind);

    double scale = 1.0;
    LPoint32 offset{};
    loadFileHeader(r, &scale, &offset);
    updateFileNameD(path);
    const KindTables k = kindTables(TreeType);
    for (int n = 0; n < kParamFileValues; ++n)
        k.PPc[n] = r.values[n];

    loadParameters();
    loadSAWcuts(r);
    getActiveLevels2();
    getActiveLevels3();
    adjustScaleFactor(scale, offset);
    updateInterface(previousKind);
    activateDrawing(1);
}

void loadFileHeader(const ParamFileRecord& r, double* scale, LPoint32* offset)
{
    TreeType = r.Tty;
    TreeH = r.Th / 1000.0;
    TreeS = r.Ts / 1000.0;
    // Through the menu's own path, so the check marks and the zoom cursor
    // follow; the drawing comes at the end of the load.
    setBackground(r.Tbcg);
    Elevation = r.TE;
    Azimuth = r.TA;
    maxXYZp = withExtents(maxXYZp, r.maxX, r.maxY, r.maxZ);
    minXYZp = withExtents(minXYZp, r.minX, r.minY, r.minZ);

    const KindTables k = kindTables(TreeType);
    *k.maxP = maxXYZp;
    *k.minP = minXYZp;
    ZoomFactor = *k.zoom = r.ZoomFactor;
    for (int i = 0; i < 7; ++i)
        ZoomTrail[i] = k.trail[i] = r.ZoomTrail[i];
    ActiveLevel3 = r.AL3;
    ModelMode = r.AL3;
    *scale = r.ScaleFactor;
    *offset = LPoint32{r.offsetX, r.offsetY};
}

void loadParameters()
{
    const KindTables k = kindTables(TreeType);
    for (int n = 0; n < kParamFileValues; ++n)
        k.PP[n].ccv = k.PPc[n];
    if (TreeType == 1)
        transferParametersB();
    else if (TreeType == 2)
        transferParametersC();
    else
        transferParametersP();
    CountOK = 0;
}

void transferParametersB() { transferParameters(kindTables(1)); }
void transferParametersC() { transferParameters(kindTables(2)); }

void transferParametersP()
{
    // The leaflet density button shows the palmate leaflet count or the
    // pinnate spacing, and the leaflet angle has an editor only for pinnate
    // leaves, as the Leaf Type editor's OK sets them.
    const bool palmate = PPP[183].ccv == 0;
    // A pinnate file's petiole length is the one kept for pinnate leaves, so
    // choosing pinnate again in the Leaf Type editor brings it back.
    if (!palmate)
        PPPLFpl = PPP[229].ccv;
    // The crownshaft is drawn on the ramp the file chose.
    setCrownshaftRamp(PPP[89].ccv);
    const int16_t n = palmate ? 225 : 226;
    initControlP1(27, PPP[n].cmn, PPP[n].cmx, PPP[n].ccv, palmate ? eaS : mmS, 0, 2, "Leaflet Density...",
                  LeaftDensityS, n, 3);
    PPars[24].hasSD = palmate ? 0 : 2;
    transferParameters(kindTables(3));
}

void loadSAWcuts(const ParamFileRecord& r)
{
    const KindTables k = kindTables(TreeType);
    SAWn = *k.SAWnKept = r.SAWn;
    for (int i = 0; i < kParamFileCutEntries; ++i) {
        const ParamFileCut& c = r.cuts[i];
        if (TreeType == 3)
            SAWbrsP[i] = SAWbrsRP{c.TRn, c.CSn, c.STn, c.LFn, c.wEL, c.H, 0};
        else
            (TreeType == 1 ? SAWbrsB : SAWbrsC)[i] =
                SAWbrsR{c.TRn, c.BGn, c.BR1n, c.BR2n, c.BR3n, c.TWn, c.STn, int32_t(c.isStem), c.H, 0};
    }
}

void getActiveLevels2()
{
    // Toggle i follows the model parameter of its level (-1: none).
    static const int16_t kB[8] = {21, 36, 73, 74, 75, 87, 100, 94};
    static const int16_t kC[8] = {21, 36, 73, 74, 75, 87, -1, 121};
    static const int16_t kP[4] = {14, 76, 111, 196};
    const int16_t* params = TreeType == 1 ? kB : TreeType == 2 ? kC : kP;
    int16_t* toggles = TreeType == 1 ? ActiveLevel2B : TreeType == 2 ? ActiveLevel2C : ActiveLevel2P;
    const IvalueA* PP = kindTables(TreeType).PP;
    const int n = TreeType == 3 ? 4 : 8;
    for (int i = 0; i < n; ++i)
        if (params[i] >= 0)
            toggles[i] = PP[params[i]].ccv >= 1 ? int16_t(i) : int16_t(-1);
}

void getActiveLevels3()
{
    // The envelope's export switch is one setting for all three kinds.
    const int16_t v = kindTables(TreeType).PP[277].ccv;
    for (int16_t kind = 1; kind <= 3; ++kind) {
        const KindTables k = kindTables(kind);
        k.PP[277].ccv = v;
        k.PPc[277] = v;
    }
    EnvelopeOK = 0;
}

FitHeights loadedFitHeights()
{
    if (TreeType != 3)
        return {kindTables(TreeType).PP[2].ccv / 10.0, kindTables(TreeType).PP[22].ccv / 10.0};
    // The loaded palm's own amplitudes: the derivation would set them from
    // these switches before anything is drawn.
    randSeedG = PPP[1].ccv;
    const double trunk = palmSpreadHeight(10, palmAmplitude(2));
    RandomG();   // trunk angle and twist draws
    RandomG();
    const double crownshaft = palmSpreadHeight(72, palmAmplitude(7));
    randSeedG = PPP[94].ccv;
    const double stem = palmSpreadHeight(104, palmAmplitude(95));
    return {crownshaft + trunk, stem};
}

void adjustScaleFactor(double scale, LPoint32 offset)
{
    const KindTables k = kindTables(TreeType);
    AnchorOffset.y = roundT16(yVal(&AnchorOffsetC, std::abs(int(Elevation))));
    if (ZoomFactor == 0) {
        // Unzoomed: the stored scale and offset give way to a fresh fit.
        ActiveAnchorOffset = AnchorOffset;
        ignoreTranslate = 1;
        const FitHeights fit = loadedFitHeights();
        getScaleFactor(fit.height, fit.width);
        *k.cScale = *k.scale = cScaleFactor;
        *k.anchor = ActiveAnchorOffset;
        ScaleFactor = cScaleFactor;
        // Auto Scale follows the user's choice again unless the zoom tool
        // still holds it off.
        if (ZoomActive == 0)
            AutoScale = oldAutoScale;
    } else {
        ActiveAnchorOffset = offset;
        ignoreTranslate = 0;
        // oldAutoScale keeps the user's choice (the menu's check mark); it
        // comes back when the zoom returns to step 0.
        AutoScale = 0;
        ScaleFactor = scale;
        *k.cScale = *k.scale = scale;
        *k.anchor = offset;
    }
    cScaleFactor = ScaleFactor;
    getCanvasW();
    getVPmatrixR(Azimuth, Elevation);
    getVPmatrix(Azimuth, Elevation);
    getEyeP();
}

void updateInterface(int16_t previousKind)
{
    if (previousKind >= 1 && previousKind <= 3)
        CheckMenuItem(ORVAmenu, UINT(kindTables(previousKind).menuItem), MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(ORVAmenu, UINT(kindTables(TreeType).menuItem), MF_BYCOMMAND | MF_CHECKED);
    resetPaletteALL(TreeType);
    if (TreeType == 1)
        LoadBInterface(0);
    else if (TreeType == 2)
        LoadCInterface(0);
    else
        LoadPInterface(0);
}
