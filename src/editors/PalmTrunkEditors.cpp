// The palm trunk and crownshaft editors: each lays out its controls from its
// tables, hands a click to OK, Cancel or the first control hit in its fixed
// order, and commits or restores its own parameter list.
#include "editors/PalmTrunkEditors.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"

namespace {

// ---- Random Seed: the randomize switches of the trunk and crownshaft
const CheckRow kPTRrsChecks[] = {
    {&PTRrhS, 32, 70, 503, 2, 100},   {&PTRrwS, 32, 96, 504, 3, 100},   {&PTRraS, 32, 122, 505, 4, 100},
    {&PTRrtwS, 32, 148, 506, 5, 100}, {&PTRrcfS, 32, 174, 507, 6, 100}, {&PCSrhS, 32, 200, 508, 7, 100},
    {&PCSrwS, 32, 226, 509, 8, 100},
};
const CheckRow kPTRrsEqualize = {&PrsequS, 32, 252, 518, 9, 100};
const int16_t kPTRrsParams[] = {2, 3, 4, 5, 6, 7, 8, 9, 94, 180};

// ---- Trunk Width: six widths beside the station scale, bottom station first
const SliderRow kPTRwSliders[] = {
    {&PTRw0S, 58, scaleBarTop(0), 0, 21, cmS, 1, 14, 0}, {&PTRw1S, 58, scaleBarTop(20), 0, 22, cmS, 1, 11, 0},
    {&PTRw2S, 58, scaleBarTop(40), 0, 23, cmS, 1, 9, 0},  {&PTRw3S, 58, scaleBarTop(60), 0, 24, cmS, 1, 12, 0},
    {&PTRw4S, 58, scaleBarTop(80), 0, 25, cmS, 1, 10, 0},  {&PTRw5S, 58, scaleBarTop(100), 0, 26, cmS, 1, 1, 0},
};
const CheckRow kPTRwEqualize = {&PTRwequS, 58, 217, 519, 27, 125};
const int16_t kPTRwParams[] = {16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 83};

// ---- Trunk Twist: the twist change, its sign folded into 237
const SignedSliderRow kPTRtwSlider = {&PTRtwcS, 32, 44, 522, 237, 237, degS, 15, 12};
const int16_t kPTRtwParams[] = {237};

// ---- Trunk Curving: an angle per region, lower region first, each with its own sign
const SignedSliderRow kPTRcfAngles[] = {
    {&PTRc1S, 58, curveBarTop(25), 0, 33, 36, degS, 15, 1},
    {&PTRc2S, 58, curveBarTop(50), 0, 34, 37, degS, 15, 10},
    {&PTRc3S, 58, curveBarTop(75), 0, 35, 38, degS, 15, 9},
};
const SliderRow kPTRcfResolutions[] = {
    {&PTRwresS, 58, 212, 306, 11, degS, 1, 12, 0},
    {&PTRtrS, 58, 238, 307, 13, sidesS, 1, 12, 0},
};
const int16_t kPTRcfParams[] = {30, 31, 33, 34, 35, 36, 37, 38, 11, 13};

// ---- Trunk Texture: the choice and the controls of the ringed and leaf-base variants
const char* const kTexturePictures[3] = {"TSimpleBM", "TRingedBM", "TDryPetioleBM"};
const SliderRow kPTRtx1Before[] = {
    {&PTRtx1lS, 32, 122, 527, 57, cmS, 15, 12, 0},
    {&PTRtx1lcsS, 32, 148, 528, 58, prcS, 15, 12, 0},
};
const SignedSliderRow kPTRtx1Change = {&PTRtx1lcS, 32, 174, 529, 59, 60, prcS, 15, 12};
const SliderRow kPTRtx1After[] = {
    {&PTRtx1rlS, 32, 200, 361, 61, prcS, 15, 12, 0}, {&PTRtx1rsS, 32, 226, 530, 62, degS, 15, 12, 0},
    {&PTRtx1woS, 32, 252, 531, 63, mmS, 15, 12, 0},  {&PTRtx1loS, 32, 278, 532, 64, mmS, 15, 12, 0},
};
const CheckRow kPTRtx1Inverse = {&PTRtx1iS, 32, 304, 533, 65, 100};
const SliderRow kPTRtx2Sliders[] = {
    {&PTRtx2wS, 32, 122, 394, 66, cmS, 15, 12, 0},   {&PTRtx2lS, 32, 148, 510, 67, cmS, 15, 12, 0},
    {&PTRtx2lcsS, 32, 174, 528, 68, prcS, 15, 12, 0}, {&PTRtx2lcS, 32, 200, 529, 69, prcS, 15, 12, 0},
    {&PTRtx2aS, 32, 226, 511, 70, degS, 15, 12, 0},  {&PTRtx2dS, 32, 252, 514, 71, mmS, 15, 12, 0},
};
// Each variant's own list; Cancel in any variant restores them all.
const int16_t kPTRtx1Own[] = {56};
const int16_t kPTRtx2Own[] = {56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
const int16_t kPTRtx3Own[] = {56, 66, 67, 68, 69, 70, 71};
const int16_t kPTRtxParams[] = {56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};

// ---- Crownshaft Width: the Trunk Width layout for the crownshaft
const SliderRow kPCSwSliders[] = {
    {&PCSw0S, 58, scaleBarTop(0), 0, 83, cmS, 1, 14, 0}, {&PCSw1S, 58, scaleBarTop(20), 0, 84, cmS, 1, 11, 0},
    {&PCSw2S, 58, scaleBarTop(40), 0, 85, cmS, 1, 9, 0},  {&PCSw3S, 58, scaleBarTop(60), 0, 86, cmS, 1, 12, 0},
    {&PCSw4S, 58, scaleBarTop(80), 0, 87, cmS, 1, 10, 0},  {&PCSw5S, 58, scaleBarTop(100), 0, 88, cmS, 1, 1, 0},
};
const CheckRow kPCSwEqualize = {&PTRwequS, 58, 217, 520, 27, 125};
const SliderRow kPCSwSides = {&PCStrS, 58, 248, 307, 75, sidesS, 1, 12, 0};
const int16_t kPCSwParams[] = {78, 79, 80, 81, 83, 84, 85, 86, 87, 88, 27, 75, 26};

// The bracket from the "Randomize:" heading to each randomize check.
BracketSpan spanOf(const CtlRect& r) { return BracketSpan{r.bottom, r.top}; }

void heightsScale(TRwrgnsR& wr, int16_t p1)
{
    const EditorText heights = editorText(369);
    initSlider16(hDLGmemDC, heights.s, &wr, p1, int16_t(p1 + 1), int16_t(p1 + 2), int16_t(p1 + 3), kScaleX, kScaleY,
                 kScaleW, kScaleH, kScaleTitleY);
}

// The crownshaft's bottom width follows the trunk's top width (or the other
// way round) while parameter 27 is set; clearing the check gives the
// follower back its committed value.
void followWidth(int16_t follower, int16_t leader)
{
    PPP[follower].ccv = PPP[27].ccv == 1 ? PPP[leader].ccv : PPPc[follower];
}

// ---- the texture choice

void texturePictures()
{
    getCvalues(56, &PTRtxtyS.ccv, &PTRtxtyS.Pi);
    for (int i = 0; i < 3; ++i) {
        const int x = 22 + 62 * i;
        PTRtxtyS.tR[i] = CtlRect{x, 44, x + 52, 96};
        initCheckP(hDLGmemDC, "", 0, &PTRtxtyS.tR[i], PTRtxtyS.ccv == i, kTexturePictures[i]);
    }
}

void openTextureVariant(int16_t texture)
{
    switch (texture) {
    case 0: initPTRtx1D(); break;
    case 1: initPTRtx2D(); break;
    default: initPTRtx3D(); break;
    }
}

// A click on a texture picture. The chosen one does nothing; another one is
// marked, the open variant writes its values into the table only, and the
// window is replaced by the variant of the new texture, which stays the
// editor of button 8 to the rest of the program.
bool chooseTexture(POINT pnt, int* pChanged, void (*update)(int16_t))
{
    for (int16_t i = 0; i < 3; ++i) {
        if (!ctlHit(PTRtxtyS.tR[i], pnt))
            continue;
        const int16_t old = PTRtxtyS.ccv;
        if (i == old)
            return true;
        handleCheckP(hDLGmemDC, &PTRtxtyS.tR[i], old, i, 1, pChanged);
        if (old >= 0 && old <= 2)
            handleCheckP(hDLGmemDC, &PTRtxtyS.tR[old], old, old, 0, pChanged);
        PTRtxtyS.ccv = i;
        update(2);
        closeDialog();
        UpdateWindow(ORVAwnd);
        DLGactive = 1;
        BDLGactive = 8;
        openTextureVariant(i);
        return true;
    }
    return false;
}

// OK commits the open variant and discards what the other two left in the
// table; Cancel restores all three.
void closeTexture1(int16_t isOK)
{
    updatePTRtx1P(isOK);
    updatePTRtx2P(0);
    updatePTRtx3P(0);
}

void closeTexture2(int16_t isOK)
{
    updatePTRtx2P(isOK);
    updatePTRtx1P(0);
    updatePTRtx3P(0);
}

void closeTexture3(int16_t isOK)
{
    updatePTRtx3P(isOK);
    updatePTRtx1P(0);
    updatePTRtx2P(0);
}

// The chosen texture goes into parameter 56 (the table, and for OK the
// committed copy); the variant's other values are in the table already.
void updateTexture(std::span<const int16_t> own, int16_t isOK)
{
    if (isOK != 0)
        PPP[56].ccv = PTRtxtyS.ccv;
    commitParams(own, isOK);
}

}  // namespace

// ---- Random Seed (button 1)

void initPTRrsD()
{
    openEditorFrame(501, 317);
    randomizeHeading();
    layOut(kPTRrsChecks);
    layOut(kPTRrsEqualize);
    BracketSpan spans[8] = {{56, 44}};
    for (int i = 0; i < 7; ++i)
        spans[i + 1] = spanOf(kPTRrsChecks[i].rec->R);
    drawPointer8(hDLGmemDC, 32, spans);
    showEditor();
}

void doPTRrsD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePTRrsP))
        return;
    for (const CheckRow& c : kPTRrsChecks)
        if (check(c, pnt, pChanged))
            return;
    if (check(kPTRrsEqualize, pnt, pChanged))
        equalizeSeeds(1, 94, 180);
}

void updatePTRrsP(int16_t isOK)
{
    if (isOK == 1 && PrsequS.ccv == 1) {
        PPP[94].ccv = PPP[180].ccv = PPP[1].ccv;
        EditorFollowUp.refreshAlso[0] = 12;
        EditorFollowUp.refreshAlso[1] = 21;
    }
    commitParams(kPTRrsParams, isOK);
}

// ---- Trunk Width (button 3)

void initPTRwD()
{
    openEditorFrame(368, 291);
    heightsScale(PTRwrS, 16);
    centredTitle(370, 58, 44);
    layOut(kPTRwSliders);
    layOut(kPTRwEqualize);
    showEditor();
}

void doPTRwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePTRwP))
        return;
    for (const SliderRow& s : kPTRwSliders) {
        if (slide(s, pnt, pChanged)) {
            if (s.rec == &PTRw5S && PPP[27].ccv == 1)
                followWidth(83, 26);
            return;
        }
    }
    if (ctlHit(PTRwrS.Rs, pnt)) {
        handleSlider16(DLGwnd, hDLGmemDC, pnt, &PTRwrS, pChanged);
        return;
    }
    if (check(kPTRwEqualize, pnt, pChanged))
        followWidth(83, 26);
}

void updatePTRwP(int16_t isOK)
{
    if (isOK == 1 && PTRwequS.ccv == 1)
        PPP[83].ccv = PTRw5S.ccv;
    commitParams(kPTRwParams, isOK);
}

// ---- Trunk Twist (button 5)

void initPTRtwD()
{
    openEditorFrame(521, 109);
    layOut(kPTRtwSlider);
    showEditor();
}

void doPTRtwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePTRtwP))
        return;
    slideOrFlip(kPTRtwSlider, pnt, pChanged);
}

void updatePTRtwP(int16_t isOK) { commitParams(kPTRtwParams, isOK); }

// ---- Trunk Curving (button 6)

void initPTRcfD()
{
    openEditorFrame(523, 303);
    const EditorText heights = editorText(369);
    initSlider22(hDLGmemDC, heights.s, &PTRcfrS, 30, 31, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    centredTitle(524, 58, 44);
    for (const SignedSliderRow& s : kPTRcfAngles)
        layOut(s);
    layOut(kPTRcfResolutions);
    showEditor();
}

void doPTRcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePTRcfP))
        return;
    for (const SignedSliderRow& s : kPTRcfAngles)
        if (slideOrFlip(s, pnt, pChanged))
            return;
    if (ctlHit(PTRcfrS.Rs, pnt)) {
        handleSlider22(DLGwnd, hDLGmemDC, pnt, &PTRcfrS, pChanged);
        return;
    }
    slideAny(kPTRcfResolutions, pnt, pChanged);
}

void updatePTRcfP(int16_t isOK) { commitParams(kPTRcfParams, isOK); }

// ---- Trunk Texture (button 8): plain, ringed and leaf-base variants

void initPTRtx1D()
{
    openEditorFrame(526, 153);
    texturePictures();
    showEditor();
}

void doPTRtx1D(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, closeTexture1))
        return;
    chooseTexture(pnt, pChanged, updatePTRtx1P);
}

void updatePTRtx1P(int16_t isOK) { updateTexture(kPTRtx1Own, isOK); }

void initPTRtx2D()
{
    openEditorFrame(526, 361);
    texturePictures();
    layOut(kPTRtx1Before);
    layOut(kPTRtx1Change);
    layOut(kPTRtx1After);
    layOut(kPTRtx1Inverse);
    showEditor();
}

void doPTRtx2D(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, closeTexture2))
        return;
    chooseTexture(pnt, pChanged, updatePTRtx2P) || slideAny(kPTRtx1Before, pnt, pChanged) ||
        slideOrFlip(kPTRtx1Change, pnt, pChanged) || slideAny(kPTRtx1After, pnt, pChanged) ||
        check(kPTRtx1Inverse, pnt, pChanged);
}

void updatePTRtx2P(int16_t isOK) { updateTexture(kPTRtx2Own, isOK); }

void initPTRtx3D()
{
    openEditorFrame(526, 309);
    texturePictures();
    layOut(kPTRtx2Sliders);
    showEditor();
}

void doPTRtx3D(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, closeTexture3))
        return;
    chooseTexture(pnt, pChanged, updatePTRtx3P) || slideAny(kPTRtx2Sliders, pnt, pChanged);
}

void updatePTRtx3P(int16_t isOK) { updateTexture(kPTRtx3Own, isOK); }

// ---- Crownshaft Width (button 10)

void initPCSwD()
{
    openEditorFrame(534, 317);
    heightsScale(PCSwrS, 78);
    centredTitle(370, 58, 44);
    layOut(kPCSwSliders);
    layOut(kPCSwEqualize);
    layOut(kPCSwSides);
    showEditor();
}

void doPCSwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePCSwP))
        return;
    for (const SliderRow& s : kPCSwSliders) {
        if (slide(s, pnt, pChanged)) {
            if (s.rec == &PCSw0S && PPP[27].ccv == 1)
                followWidth(26, 83);
            return;
        }
    }
    if (ctlHit(PCSwrS.Rs, pnt)) {
        handleSlider16(DLGwnd, hDLGmemDC, pnt, &PCSwrS, pChanged);
        return;
    }
    if (check(kPCSwEqualize, pnt, pChanged)) {
        followWidth(26, 83);
        return;
    }
    slide(kPCSwSides, pnt, pChanged);
}

void updatePCSwP(int16_t isOK)
{
    if (isOK == 1 && PTRwequS.ccv == 1)
        PPP[26].ccv = PCSw0S.ccv;
    commitParams(kPCSwParams, isOK);
}

// ---- the rows' data

const EditorFns kPTRrsEditor = {initPTRrsD, doPTRrsD, updatePTRrsP, kPTRrsParams};
const EditorFns kPTRwEditor = {initPTRwD, doPTRwD, updatePTRwP, kPTRwParams};
const EditorFns kPTRtwEditor = {initPTRtwD, doPTRtwD, updatePTRtwP, kPTRtwParams};
const EditorFns kPTRcfEditor = {initPTRcfD, doPTRcfD, updatePTRcfP, kPTRcfParams};
const EditorFns kPTRtx1Editor = {initPTRtx1D, doPTRtx1D, updatePTRtx1P, kPTRtxParams};
const EditorFns kPTRtx2Editor = {initPTRtx2D, doPTRtx2D, updatePTRtx2P, kPTRtxParams};
const EditorFns kPTRtx3Editor = {initPTRtx3D, doPTRtx3D, updatePTRtx3P, kPTRtxParams};
const EditorFns kPCSwEditor = {initPCSwD, doPCSwD, updatePCSwP, kPCSwParams};
