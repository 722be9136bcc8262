// The palm colour editors: layout, click order and commit/restore of Trunk
// Color, Crownshaft Color, Stem Color and Leaflet Color. The crownshaft
// pointers stand for a percentage of their ramp; each keeps the percentage
// it was opened with while it still shows it, so an opening and OK never
// move the stored value. Stem and Leaflet Color share their component boxes,
// the shown set and the sync switch.
#include "editors/PalmColourEditors.h"

#include <algorithm>

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/ColourBoxes.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/PalettePointers.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/ValueSlider.h"
#include "editors/ColourEditors.h"
#include "editors/EditorState.h"
#include "machinery/Palette.h"

namespace {

// ---- parameter lists (commit and restore)
const int16_t kPTRcParams[] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
                               52, 238, 239, 240, 241, 242, 243, 244, 245, 53, 54, 55};
const int16_t kPCScParams[] = {89, 90, 91, 92, 93};
// Stem Color: its own 48, then the leaflets' mix it keeps in step.
const int16_t kPSTcParams[] = {147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 163, 164,
                               165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 246, 247,
                               248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 236};
// Leaflet Color: its own 48, then the stems' mix it keeps in step.
const int16_t kPLFcParams[] = {148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 164, 165, 166, 167, 168,
                               169, 170, 171, 172, 173, 174, 175, 179, 230, 231, 232, 233, 234, 235, 236, 246, 247,
                               248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 178};
constexpr size_t kOwnCount = 48;

// ---- Trunk Color: the wood editor on the palm's parameters
const int16_t kTrunkFirst5[5] = {41, 45, 238, 49, 242};
const WoodEditor kPTRc = {525,       &PTRcpS,   {{&PTRcrS, &PTRcgS, &PTRcbS, &PTRckS, &PTRcwS}},
                          kTrunkFirst5, &PTRclcaS, &PTRctcaS, &PTRctcS, 40, 53, 54, 55};

// ---- Crownshaft Color
constexpr int16_t kRampFirst[3] = {kSet1First, kSet2First, kWoodFirst};   // by ramp choice 0, 1, 2
constexpr int kStripTop[3] = {60, 38, 82};                                 // strip and selector rows

int16_t chosenRamp(int16_t v) { return std::clamp<int16_t>(v, 0, 2); }

// The percentage pointer k stands for, kept with it.
int16_t crownshaftPercent(int k)
{
    PCSprc[k] = pointerPercent(PCScpS[k].ccv, kRampFirst[k], PCSprc[k]);
    return PCSprc[k];
}

void repaintCrownshaftPointers()
{
    for (const ORVA1Pcc1& p : PCScpS)
        updateContrast(hDLGmemDC, &p, PCSclcaS.ccv, PCSctcaS.ccv);
}

// ---- Stem and Leaflet Color: one layout, two sets of records
struct TwoSetEditor {
    int16_t titleId;
    ORVA1Pcc1* cp;        // [2] pointers, green and dry set
    ORVA1Pcc12* cs;       // the mix
    ORVA1Pcc1* clc;       // [2] longitudinal contrast strength
    CheckR* clca;         // [2] longitudinal contrast on
    int16_t syncLabel;
    int16_t otherMix;     // the other editor's mix, kept in step while synced
    const int16_t* params;
    void (*update)(int16_t);
};

RampBoxes setBoxes(int set) { return {{&PSTcrS[set], &PSTcgS[set], &PSTcbS[set], &PSTckS[set], &PSTcwS[set]}}; }

void drawShownSetControls(const TwoSetEditor& e)
{
    const int a = PSTcpttaS.a;
    updateSlider2(hDLGmemDC, &e.clc[a].Rs, e.clc[a].ccv, e.clc[a].cVx, &e.clc[a].Rv, 0, 12);
    initCheck1a(hDLGmemDC, &e.clca[a].R, e.clca[a].ccv == 1, nullptr, nullptr, 0, 0);
    for (int k = 0; k < 2; ++k)
        initCheck1a(hDLGmemDC, &PSTcpttaS.R[k], PSTcpttaS.a == k, nullptr, nullptr, 0, 0);
}

void initTwoSetEditor(const TwoSetEditor& e)
{
    openEditorFrame(e.titleId, 399);
    const int a = PSTcpttaS.a;
    for (int s = 0; s < 2; ++s) {
        e.clca[s].R = CtlRect{43, 313, 56, 326};
        getCvalues(e.clca[s].Pi, &e.clca[s].ccv, &e.clca[s].Pi);
        e.clc[s].Rs = CtlRect{58, 316, 158, 324};
        initSlider2m(&e.clc[s].Rs, e.clc[s].Pi, &e.clc[s].ccv, &e.clc[s].cmn, &e.clc[s].cmx, &e.clc[s].cVx,
                     &e.clc[s].Pi, &e.clc[s].Rv, 15, 15, 0);
    }
    e.cp[0].Rs = CtlRect{58, 38, 158, 55};
    e.cp[1].Rs = CtlRect{58, 82, 158, 99};
    for (int s = 0; s < 2; ++s)
        initPalette2(hDLGmemDC, &e.cp[s], e.cp[s].Pi, e.clca[s].ccv, e.clca[s].ccv);
    PSTcpttaS.R[0] = CtlRect{164, 42, 177, 55};
    PSTcpttaS.R[1] = CtlRect{164, 86, 177, 99};
    e.cs->Rs = CtlRect{58, 60, 158, 77};
    initColorSpread(hDLGmemDC, e.cs, e.cs->Pi, kSet1First, kSet1Last, kSet2First, kSet2Last);
    initRampBoxes(hDLGmemDC, setBoxes(PSTcpttaS.na), 126, 0);
    initRampBoxes(hDLGmemDC, setBoxes(a), 126, 1);
    const EditorText label = editorText(383);
    drawSlider2(hDLGmemDC, label.s, &e.clc[a].Rs, e.clc[a].ccv, e.clc[a].cVx, &e.clc[a].Rv, 0, prcS, 12);
    drawShownSetControls(e);
    editorCheckAt(PSTsyncS, CtlRect{43, 337, 56, 350}, e.syncLabel, PSTsyncS.Pi);
    drawPointers(hDLGmemDC, 36, {{350, 337}, {77, 60}});
    showEditor();
}

void redrawTwoSetEditor(const TwoSetEditor& e)
{
    updateRampBoxes(hDLGmemDC, setBoxes(PSTcpttaS.a));
    drawShownSetControls(e);
    showRect(hDLGmemDC, DLGwndR);
}

// While synced, the other editor's mix follows this one's.
void keepMixInStep(const TwoSetEditor& e)
{
    if (PSTsyncS.ccv == 1)
        updatePvalues(e.otherMix, e.cs->ccv, 1);
}

void clickTwoSetEditor(const TwoSetEditor& e, POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, e.update))
        return;
    const int a = PSTcpttaS.a;
    CheckR& chk = e.clca[a];
    if (onKnob(e.cp[a].cVx, e.cp[a].Rs, pnt)) {
        handlePColor(DLGwnd, hDLGmemDC, pnt, &e.cp[a], chk.ccv, chk.ccv, pChanged);
    } else if (onKnob(e.cs->cVx, e.cs->Rs, pnt)) {
        handleColorSpread(DLGwnd, hDLGmemDC, pnt, e.cs, kSet1First, kSet1Last, kSet2First, kSet2Last, pChanged);
        keepMixInStep(e);
    } else if (ctlHit(chk.R, pnt)) {
        handleCheck(hDLGmemDC, &chk.R, &chk.ccv, chk.Pi, pChanged);
        updateContrast(hDLGmemDC, &e.cp[a], chk.ccv, chk.ccv);
    } else if (editorSlide(e.clc[a], pnt, pChanged)) {
    } else if (ctlHit(PSTsyncS.R, pnt)) {
        handleCheck(hDLGmemDC, &PSTsyncS.R, &PSTsyncS.ccv, PSTsyncS.Pi, pChanged);
        keepMixInStep(e);
    } else if ((a == 1 && ctlHit(PSTcpttaS.R[0], pnt)) || (a == 0 && ctlHit(PSTcpttaS.R[1], pnt))) {
        PSTcpttaS.na = PSTcpttaS.a;
        PSTcpttaS.a = int16_t(1 - PSTcpttaS.na);
        redrawTwoSetEditor(e);
    } else {
        clickRampBoxes(DLGwnd, hDLGmemDC, pnt, setBoxes(a),
                       RampLink{{}, PSTpis[a], PSTpie[a], chk.ccv, chk.ccv, &e.cp[a], e.cs}, pChanged);
    }
}

// OK: the editor's own 48 values, and while synced the other mix as well.
// Cancel: all of them back, then both colour sets' ramps from the table.
void updateTwoSetEditor(const TwoSetEditor& e, int16_t isOK)
{
    if (isOK != 1) {
        commitParams(std::span<const int16_t>(e.params, kOwnCount + 1), isOK);
        if (isOK == 0)
            resetPalettePSTP();
        return;
    }
    keepMixInStep(e);
    commitParams(std::span<const int16_t>(e.params, kOwnCount), 1);
    if (PSTsyncS.ccv == 1)
        commitParams(std::span<const int16_t>(e.params + kOwnCount, 1), 1);
}

const TwoSetEditor kPSTc = {546, PSTcpS, &PSTcsS, PSTclcS, PSTclcaS, 547, 236, kPSTcParams, updatePSTcP};
const TwoSetEditor kPLFc = {566, PLFcpS, &PLFcsS, PLFclcS, PLFclcaS, 567, 178, kPLFcParams, updatePLFcP};

}  // namespace

// ---- Trunk Color

void initPTRcD() { initWoodEditor(kPTRc); }

void doPTRcD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePTRcP))
        return;
    clickWoodEditor(kPTRc, pnt, pChanged);
}

void updatePTRcP(int16_t isOK)
{
    commitParams(kPTRcParams, isOK);
    if (isOK == 0)
        resetWoodRamp(kTrunkFirst5);
}

// ---- Crownshaft Color

void initPCScD()
{
    openEditorFrame(535, 218);
    getCvalues(91, &PCSclcaS.ccv, &PCSclcaS.Pi);
    getCvalues(92, &PCSctcaS.ccv, &PCSctcaS.Pi);
    PCScpttaS.ccv = chosenRamp(PPP[89].ccv);
    PCScpttaS.Pi = 89;
    for (int16_t k = 0; k < 3; ++k) {
        PCSprc[k] = PPP[90].ccv;
        PCScpS[k].Rs = CtlRect{58, kStripTop[k], 158, kStripTop[k] + 17};
        initPalette2PCS(hDLGmemDC, &PCScpS[k], 90, PCSclcaS.ccv, PCSctcaS.ccv, k);
        PCScpttaS.R[k] = CtlRect{164, kStripTop[k] + 4, 177, kStripTop[k] + 17};
        initCheck1a(hDLGmemDC, &PCScpttaS.R[k], PCScpttaS.ccv == k, nullptr, nullptr, 0, 0);
    }
    editorCheckAt(PCSclcaS, CtlRect{43, 129, 56, 142}, 383, 91);
    editorSliderAt(PCSctcS, CtlRect{58, 161, 158, 169}, 384, 93, degS);
    editorCheckAt(PCSctcaS, CtlRect{43, 158, 56, 171}, 0, 92);
    showEditor();
}

void doPCScD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePCScP))
        return;
    const int16_t k = PCScpttaS.ccv;
    if (onKnob(PCScpS[k].cVx, PCScpS[k].Rs, pnt)) {
        const bool moved = dragPColor(DLGwnd, hDLGmemDC, pnt, &PCScpS[k], PCSclcaS.ccv, PCSctcaS.ccv);
        updatePvalues(90, crownshaftPercent(k), 1);
        if (moved)
            *pChanged = 1;
        return;
    }
    if (ctlHit(PCSclcaS.R, pnt) || ctlHit(PCSctcaS.R, pnt)) {
        CheckR& c = ctlHit(PCSclcaS.R, pnt) ? PCSclcaS : PCSctcaS;
        handleCheck(hDLGmemDC, &c.R, &c.ccv, c.Pi, pChanged);
        repaintCrownshaftPointers();
        return;
    }
    if (editorSlide(PCSctcS, pnt, pChanged))
        return;
    for (int16_t other : {int16_t(2), int16_t(0), int16_t(1)}) {
        if (other == k || !ctlHit(PCScpttaS.R[other], pnt))
            continue;
        // The crownshaft follows the new ramp at once through its bounds;
        // 89 itself is written at OK.
        PCScpttaS.ccv = other;
        for (int16_t r = 0; r < 3; ++r)
            handleCheck2(hDLGmemDC, &PCScpttaS.R[r], r == other);
        updatePvalues(90, crownshaftPercent(other), 1);
        setCrownshaftRamp(other);
        *pChanged = 1;
        return;
    }
}

void updatePCScP(int16_t isOK)
{
    if (isOK == 1) {
        PPP[89].ccv = PCScpttaS.ccv;
        PPP[90].ccv = crownshaftPercent(PCScpttaS.ccv);
        commitParams(kPCScParams, 1);
        setCrownshaftRamp(PCScpttaS.ccv);
        return;
    }
    commitParams(kPCScParams, isOK);
    if (isOK == 0)
        setCrownshaftRamp(chosenRamp(PPP[89].ccv));
}

// ---- Stem Color and Leaflet Color

void initPSTcD() { initTwoSetEditor(kPSTc); }
void doPSTcD(POINT pnt, int* pChanged) { clickTwoSetEditor(kPSTc, pnt, pChanged); }
void updatePSTcP(int16_t isOK) { updateTwoSetEditor(kPSTc, isOK); }
void updatePSTcD() { redrawTwoSetEditor(kPSTc); }

void initPLFcD() { initTwoSetEditor(kPLFc); }
void doPLFcD(POINT pnt, int* pChanged) { clickTwoSetEditor(kPLFc, pnt, pChanged); }
void updatePLFcP(int16_t isOK) { updateTwoSetEditor(kPLFc, isOK); }
void updatePLFcD() { redrawTwoSetEditor(kPLFc); }

// ---- the rows' data

const EditorFns kPTRcEditor = {initPTRcD, doPTRcD, updatePTRcP, kPTRcParams};
const EditorFns kPCScEditor = {initPCScD, doPCScD, updatePCScP, kPCScParams};
const EditorFns kPSTcEditor = {initPSTcD, doPSTcD, updatePSTcP, kPSTcParams};
const EditorFns kPLFcEditor = {initPLFcD, doPLFcD, updatePLFcP, kPLFcParams};
