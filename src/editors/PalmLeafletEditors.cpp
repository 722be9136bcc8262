// The palm leaflet editors: each lays out its controls from its tables,
// hands a click to OK, Cancel or the first control hit in its fixed order,
// and commits or restores its own parameter list. Those whose panel button
// has a slider show the committed value on it after OK; the Leaf Type
// editor's OK leaves the palmate or pinnate set-up of the leaflet buttons to
// the panel.
#include "editors/PalmLeafletEditors.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/ValueSlider.h"

namespace {

// ---- Random Seed: the randomize switches of the leaflets
const CheckRow kPLFrsChecks[] = {
    {&PLFrdS, 32, 70, 516, 181, 100},
    {&PLFrplS, 32, 96, 517, 182, 100},
};
const CheckRow kPLFrsEqualize = {&PrsequS, 32, 122, 518, 9, 100};
const int16_t kPLFrsParams[] = {181, 182, 9, 1, 94};

// ---- Leaf Type: palmate or pinnate fronds, the leaflet outline, width and resolution
const SliderRow kPLFtySliders[] = {
    {&PLFwS, 32, 250, 548, 185, cmS, 15, 12, 0},
    {&PLFwresS, 32, 276, 549, 109, mmS, 15, 12, 0},
};
const char* const kLeafTypePictures[2] = {"PalmateBM", "PinnateBM"};
const char* const kOutlinePictures[4] = {"LDiamondBM", "ADiamondBM", "LFanBM", "AFanBM"};
const int16_t kPLFtyParams[] = {183, 229, 184, 185, 109};

// ---- Leaflet Length: lengths at the base, halfway and the tip, base first
const SliderRow kPLFlSliders[] = {
    {&PLFl0S, 58, scaleBarTop(0), 0, 190, prcS, 1, 1, 0},
    {&PLFl1S, 58, scaleBarTop(50), 0, 186, mS, 1, 10, 1},
    {&PLFl2S, 58, scaleBarTop(100), 0, 192, prcS, 1, 9, 0},
};
const SliderRow kPLFlRandom = {&PLFrlS, 58, 243, 327, 194, prcS, 1, 12, 0};
// The proximal length belongs to the diamond outlines (184 is 0 or 1) only.
const SliderRow kPLFlProximal = {&PLFpxlS, 58, 217, 551, 193, prcS, 1, 12, 0};
const int16_t kPLFlParams[] = {188, 186, 190, 192, 194, 193};
const int16_t kPLFlParamsNoProximal[] = {188, 186, 190, 192, 194};
bool gProximalShown = false;

// ---- Leaflet Angle
const SliderRow kPLFaFirst = {&PLFa1S, 58, scaleBarTop(0), 553, 200, degS, 1, 10, 0};
const SliderRow kPLFaRandom = {&PLFraS, 58, 217, 327, 201, degS, 1, 12, 0};
const SliderRow kPLFaTip = {&PLFa2S, 58, scaleBarTop(100), 0, 199, prcS, 1, 9, 0};
const int16_t kPLFaParams[] = {197, 200, 201, 199};

// ---- Leaflet Twist: three sliders in rows, three beside the region scale below
const SliderRow kPLFtwRows[] = {
    {&PLFtwS, 32, 44, 555, 202, degS, 15, 12, 0},
    {&PLFrtwS, 32, 70, 556, 203, prcS, 15, 12, 0},
    {&PLFtwcmrS, 32, 96, 557, 204, prcS, 15, 12, 0},
};
constexpr int kTwistScaleBottom = 264;
const SliderRow kPLFtwRolls[] = {   // in click order
    {&PLFrtwcopS, 53, kTwistScaleBottom - 8, 560, 209, prcS, 1, 12, 0},
    {&PLFtwcopS, 53, kTwistScaleBottom - 63, 559, 208, degS, 1, 9, 0},
    {&PLFatwcopS, 53, kTwistScaleBottom - 113, 558, 207, prcS, 1, 12, 0},
};
const int16_t kPLFtwParams[] = {202, 203, 204, 205, 206, 207, 208, 209};

// ---- Leaflet Curving: per region an angle and a signed change, inner region first
const SliderRow kPLFcfAngles[] = {
    {&PLFcf0S, 58, 162, 0, 214, degS, 15, 1, 0},
    {&PLFcf1S, 58, 111, 0, 215, degS, 15, 10, 0},
    {&PLFcf2S, 58, 61, 0, 216, degS, 15, 9, 0},
};
const SignedSliderRow kPLFcfChanges[] = {
    {&PLFcfc0S, 58, 178, 0, 218, 221, prcS, 15, 1},
    {&PLFcfc1S, 58, 127, 0, 219, 222, prcS, 15, 10},
    {&PLFcfc2S, 58, 77, 0, 220, 223, prcS, 15, 9},
};
const SliderRow kPLFcfRandom[] = {
    {&PLFrcfrS, 58, 228, 0, 213, prcS, 1, 12, 0},
    {&PLFrcfS, 58, 244, 0, 217, prcS, 1, 12, 0},
    {&PLFrer1S, 58, 260, 0, 224, prcS, 1, 12, 0},
};
const int16_t kPLFcfRandomTitles[] = {563, 524, 564};
const SliderRow kPLFcfResolution = {&PLFwresS, 58, 286, 306, 195, degS, 1, 12, 0};
const int16_t kPLFcfParams[] = {210, 211, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 213, 224, 195};

// ---- Leaflet Density: the pruning (the density itself is the panel slider)
const SliderRow kPLFdPruning = {&PLFprS, 32, 44, 328, 227, prcS, 10, 12, 0};
const int16_t kPLFdParams[] = {227};

void commitShowing(std::span<const int16_t> params, int16_t isOK, int16_t button)
{
    commitParams(params, isOK);
    if (isOK == 1)
        EditorFollowUp.refresh = button;
}

EditorText heightsTitle() { return editorText(369); }

// ---- the Leaf Type pictures

void layOutChoice(LeafType2R& c, int n, int x0, int dx, int y, int w, int h, const char* const* pictures)
{
    c.ccv = PPP[c.Pi].ccv;
    for (int i = 0; i < n; ++i) {
        const int x = x0 + dx * i;
        c.tR[i] = CtlRect{x, y, x + w, y + h};
        initCheckP(hDLGmemDC, "", 0, &c.tR[i], c.ccv == i, pictures[i]);
    }
}

// Palmate leaves take the whole petiole (100 %), pinnate ones the length
// kept for them.
int16_t petioleFor(int16_t leafType) { return leafType == 0 ? int16_t(100) : PPPLFpl; }

// A click on picture i of a choice: another than the chosen one is marked,
// the old one unmarked, and the value written; the chosen one does nothing.
void choose(LeafType2R& c, int16_t i, int* pChanged)
{
    const int16_t old = c.ccv;
    if (i == old)
        return;
    handleCheckP(hDLGmemDC, &c.tR[i], old, i, 1, pChanged);
    if (old >= 0 && old < 4)
        handleCheckP(hDLGmemDC, &c.tR[old], old, old, 0, pChanged);
    c.ccv = i;
    updateCvalues(c.Pi, i);
}

bool pickFrom(LeafType2R& c, int n, POINT pnt, int* pChanged)
{
    for (int16_t i = 0; i < n; ++i) {
        if (ctlHit(c.tR[i], pnt)) {
            choose(c, i, pChanged);
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- Random Seed (button 21)

void initPLFrsD()
{
    openEditorFrame(501, 187);
    randomizeHeading();
    layOut(kPLFrsChecks);
    const CtlRect& a = PLFrdS.R;
    const CtlRect& b = PLFrplS.R;
    drawPointer3(hDLGmemDC, 32, 56, 44, a.bottom, a.top, b.bottom, b.top);
    layOut(kPLFrsEqualize);
    showEditor();
}

void doPLFrsD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFrsP))
        return;
    for (const CheckRow& c : kPLFrsChecks)
        if (check(c, pnt, pChanged))
            return;
    if (check(kPLFrsEqualize, pnt, pChanged))
        equalizeSeeds(180, 1, 94);
}

void updatePLFrsP(int16_t isOK)
{
    if (isOK == 1 && PrsequS.ccv == 1) {
        PPP[1].ccv = PPP[94].ccv = PPP[180].ccv;
        EditorFollowUp.refreshAlso[0] = 1;
        EditorFollowUp.refreshAlso[1] = 12;
    }
    commitParams(kPLFrsParams, isOK);
}

// ---- Leaf Type (button 22)

void initPLFtyD()
{
    openEditorFrame(385, 333);
    layOutChoice(PLFtyS, 2, 28, 87, 44, 77, 77, kLeafTypePictures);
    layOutChoice(PLFttyS, 4, 17, 47, 141, 42, 83, kOutlinePictures);
    layOut(kPLFtySliders);
    showEditor();
}

void doPLFtyD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFtyP))
        return;
    if (slideAny(kPLFtySliders, pnt, pChanged))
        return;
    if (pickFrom(PLFtyS, 2, pnt, pChanged)) {
        PPP[229].ccv = petioleFor(PLFtyS.ccv);
        return;
    }
    pickFrom(PLFttyS, 4, pnt, pChanged);
}

// OK also sets up the panel for the committed type (EditorFollowUp.leafType):
// button 28 shows the petiole length, button 27 edits the palmate leaflet
// count (225, "ea") or the pinnate spacing (226, "mm"), and button 24 opens
// the Leaflet Angle editor only for pinnate leaves.
void updatePLFtyP(int16_t isOK)
{
    if (isOK == 1) {
        PPP[183].ccv = PLFtyS.ccv;
        PPP[229].ccv = petioleFor(PLFtyS.ccv);
        EditorFollowUp.leafType = int16_t(PLFtyS.ccv == 0 ? 1 : 2);
        commitParams(kPLFtyParams, 1);
        return;
    }
    commitParams(kPLFtyParams, 0);
    PPP[229].ccv = petioleFor(PPP[183].ccv);
}

// ---- Leaflet Length (button 23)

void initPLFlD()
{
    openEditorFrame(550, 309);
    initSlider12(hDLGmemDC, heightsTitle().s, &PLFlrS, 188, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    centredTitle(536, 58, 44);
    layOut(kPLFlSliders);
    gProximalShown = PPP[184].ccv == 0 || PPP[184].ccv == 1;
    if (gProximalShown)
        layOut(kPLFlProximal);
    layOut(kPLFlRandom);
    showEditor();
}

void doPLFlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFlP))
        return;
    if (slideAny(kPLFlSliders, pnt, pChanged))
        return;
    if (ctlHit(PLFlrS.Rs, pnt)) {
        handleSlider12(DLGwnd, hDLGmemDC, pnt, &PLFlrS, pChanged);
        return;
    }
    if (slide(kPLFlRandom, pnt, pChanged))
        return;
    if (gProximalShown)
        slide(kPLFlProximal, pnt, pChanged);
}

void updatePLFlP(int16_t isOK)
{
    if (gProximalShown)
        commitShowing(kPLFlParams, isOK, 23);
    else
        commitShowing(kPLFlParamsNoProximal, isOK, 23);
}

// ---- Leaflet Angle (button 24; opens only for pinnate leaves)

void initPLFaD()
{
    openEditorFrame(552, 283);
    initSlider14LF(hDLGmemDC, heightsTitle().s, &PLFarS, 197, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    centredTitle(524, 58, 44);
    layOut(kPLFaTip);
    layOut(kPLFaFirst);
    layOut(kPLFaRandom);
    showEditor();
}

void doPLFaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFaP))
        return;
    if (slide(kPLFaFirst, pnt, pChanged))
        return;
    if (ctlHit(PLFarS.Rs, pnt)) {
        handleSlider14LF(DLGwnd, hDLGmemDC, pnt, &PLFarS, pChanged);
        return;
    }
    slide(kPLFaRandom, pnt, pChanged) || slide(kPLFaTip, pnt, pChanged);
}

// The angle at the tip is shown and edited whatever the leaf type, so OK
// keeps it with the others and Cancel restores it with them.
void updatePLFaP(int16_t isOK) { commitShowing(kPLFaParams, isOK, 24); }

// ---- Leaflet Twist (button 25)

void initPLFtwD()
{
    openEditorFrame(554, 329);
    layOut(kPLFtwRows);
    initSlider22(hDLGmemDC, heightsTitle().s, &PLFtwrS, 205, 206, 32, kTwistScaleBottom - kScaleH, kScaleW, kScaleH,
                 122);
    layOut(kPLFtwRolls);
    showEditor();
}

void doPLFtwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFtwP))
        return;
    if (slideAny(kPLFtwRows, pnt, pChanged) || slideAny(kPLFtwRolls, pnt, pChanged))
        return;
    if (ctlHit(PLFtwrS.Rs, pnt))
        handleSlider22(DLGwnd, hDLGmemDC, pnt, &PLFtwrS, pChanged);
}

void updatePLFtwP(int16_t isOK) { commitShowing(kPLFtwParams, isOK, 25); }

// ---- Leaflet Curving (button 26)

void initPLFcfD()
{
    openEditorFrame(561, 351);
    initSlider22(hDLGmemDC, heightsTitle().s, &PLFcfrS, 210, 211, kScaleX, kScaleY, kScaleW, kScaleH,
                 kScaleTitleY);
    centredTitle(542, 58, 44);
    layOut(kPLFcfAngles);
    for (const SignedSliderRow& s : kPLFcfChanges)
        layOut(s);
    const EditorText heading = editorText(562);
    getTitle(hDLGmemDC, heading.s, 58, 212, 100, 12, DT_LEFT);
    layOut(kPLFcfRandom);
    for (int i = 0; i < 3; ++i) {
        // A short title left of each bar, beginning 3 pixels above it.
        const EditorText t = editorText(kPLFcfRandomTitles[i]);
        const int y = kPLFcfRandom[i].y - 3;
        const RECT box = fitLabel(hDLGmemDC, RECT{21, y, 53, y + 12}, t.s, kPLFcfRandom[i].x - 1);
        textC(hDLGmemDC, box, t.s, 255, 3, DT_LEFT);
    }
    layOut(kPLFcfResolution);
    showEditor();
}

void doPLFcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFcfP))
        return;
    if (slideAny(kPLFcfAngles, pnt, pChanged))
        return;
    for (const SignedSliderRow& s : kPLFcfChanges)
        if (slideOrFlip(s, pnt, pChanged))
            return;
    if (ctlHit(PLFcfrS.Rs, pnt)) {
        handleSlider22(DLGwnd, hDLGmemDC, pnt, &PLFcfrS, pChanged);
        return;
    }
    slideAny(kPLFcfRandom, pnt, pChanged) || slide(kPLFcfResolution, pnt, pChanged);
}

void updatePLFcfP(int16_t isOK) { commitParams(kPLFcfParams, isOK); }

// ---- Leaflet Density (button 27)

void initPLFdD()
{
    openEditorFrame(565, 109);
    layOut(kPLFdPruning);
    showEditor();
}

void doPLFdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePLFdP))
        return;
    slide(kPLFdPruning, pnt, pChanged);
}

void updatePLFdP(int16_t isOK) { commitParams(kPLFdParams, isOK); }

// ---- the rows' data

const EditorFns kPLFrsEditor = {initPLFrsD, doPLFrsD, updatePLFrsP, kPLFrsParams};
const EditorFns kPLFtyEditor = {initPLFtyD, doPLFtyD, updatePLFtyP, kPLFtyParams};
const EditorFns kPLFlEditor = {initPLFlD, doPLFlD, updatePLFlP, kPLFlParams};
const EditorFns kPLFaEditor = {initPLFaD, doPLFaD, updatePLFaP, kPLFaParams};
const EditorFns kPLFtwEditor = {initPLFtwD, doPLFtwD, updatePLFtwP, kPLFtwParams};
const EditorFns kPLFcfEditor = {initPLFcfD, doPLFcfD, updatePLFcfP, kPLFcfParams};
const EditorFns kPLFdEditor = {initPLFdD, doPLFdD, updatePLFdP, kPLFdParams};
