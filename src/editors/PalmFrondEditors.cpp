// The palm stem editors: each lays out its region scale and its sliders from
// its tables, hands a click to OK, Cancel or the first control hit in its
// fixed order, and commits or restores its own parameter list. Those whose
// panel button has a slider show the committed value on it after OK.
#include "editors/PalmFrondEditors.h"

#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/ValueSlider.h"

namespace {

// ---- Random Seed: the randomize switches of the stems
const CheckRow kPSTrsChecks[] = {
    {&PSTrlS, 32, 70, 510, 95, 100},  {&PSTraS, 32, 96, 511, 96, 100},  {&PSTrtwS, 32, 122, 512, 97, 100},
    {&PSTrcfS, 32, 148, 513, 98, 100}, {&PSTrdS, 32, 174, 514, 99, 100}, {&PSTrs1S, 32, 200, 515, 100, 100},
};
// Kept out of the table above because a click on it must also run equalizeSeeds, and because the
// bracket drawn from the heading spans just the six randomize checks.
const CheckRow kPSTrsEqualize = {&PrsequS, 32, 226, 518, 9, 100};
// Holds the other two seeds, 1 and 180, since the equalize check overwrites them and Cancel has to
// bring them back. Seed 94 is absent because this editor reads it but does not write it.
const int16_t kPSTrsParams[] = {95, 96, 97, 98, 99, 100, 9, 1, 180};

// ---- Stem Length: lengths at the base, halfway and the tip, base first
const SliderRow kPSTlSliders[] = {
    {&PSTl0S, 58, scaleBarTop(0), 0, 105, prcS, 1, 1, 0},
    {&PSTl1S, 58, scaleBarTop(50), 537, 104, mS, 1, 10, 1},
    {&PSTl2S, 58, scaleBarTop(100), 0, 107, prcS, 1, 9, 0},
};
// Includes 102, the region scale's parameter, beside those of the three bars. A parameter that a
// control writes but this list lacks would be neither committed by OK nor restored by Cancel.
const int16_t kPSTlParams[] = {102, 104, 105, 107};

// ---- Stem Width
const SliderRow kPSTwSliders[] = {
    {&PSTw0S, 58, scaleBarTop(0), 0, 115, prcS, 1, 10, 0},
    {&PSTw1S, 58, scaleBarTop(50), 0, 116, prcS, 1, 9, 0},
};
const int16_t kPSTwParams[] = {113, 115, 116};

// ---- Stem Angle: the share of dry leaves at the base repaints the scale while dragged
const SliderRow kPSTaDry = {&PSTdlS, 58, scaleBarTop(0), 539, 123, prcS, 1, 1, 0};
// The dry share has its own row above, because its drag needs a different handler from the one
// slideAny calls.
const SliderRow kPSTaSliders[] = {
    {&PSTa1S, 58, scaleBarTop(50), 0, 120, degS, 1, 10, 0},
    {&PSTa2S, 58, scaleBarTop(100), 0, 122, degS, 1, 9, 0},
};
const int16_t kPSTaParams[] = {118, 120, 122, 123};

// ---- Stem Twist
const SliderRow kPSTtwSliders[] = {
    {&PSTtw1S, 58, scaleBarTop(20), 512, 124, degS, 1, 10, 0},
    {&PSTtw2S, 58, scaleBarTop(80), 541, 127, degS, 1, 9, 0},
};
const int16_t kPSTtwParams[] = {124, 125, 127};

// ---- Stem Curving: per region an angle and a signed change, lower region first
const SliderRow kPSTcfAngles[] = {
    {&PSTcf0S, 58, 162, 0, 131, degS, 15, 1, 0},
    {&PSTcf1S, 58, 111, 0, 132, degS, 15, 10, 0},
    {&PSTcf2S, 58, 61, 0, 133, degS, 15, 9, 0},
};
// Each bar sits 16 pixels below the angle bar of its region (162 and 178, 111 and 127, 61 and 77).
// The signs have parameters of their own, 137 to 139, so they are not folded into the values.
const SignedSliderRow kPSTcfChanges[] = {
    {&PSTcfc0S, 58, 178, 0, 134, 137, prcS, 15, 1},
    {&PSTcfc1S, 58, 127, 0, 135, 138, prcS, 15, 10},
    {&PSTcfc2S, 58, 77, 0, 136, 139, prcS, 15, 9},
};
const SliderRow kPSTcfResolutions[] = {
    {&PSTwresS, 58, 212, 306, 108, degS, 1, 12, 0},
    {&PSTtrS, 58, 238, 307, 110, sidesS, 1, 12, 0},
};
// Covers the two scale parameters 128 and 129, the angles, the changes with their signs, and the
// two resolutions 108 and 110. A control added to this editor needs its parameter here too.
const int16_t kPSTcfParams[] = {128, 129, 131, 132, 133, 134, 135, 136, 137, 138, 139, 108, 110};

// ---- Stem Density
const SliderRow kPSTdSliders[] = {
    {&PSTdS, 32, 44, 514, 140, mmS, 15, 12, 0},
    {&PSTprS, 32, 70, 328, 141, prcS, 15, 12, 0},
    {&PSTrprS, 32, 96, 544, 142, prcS, 15, 12, 0},
};
const SignedSliderRow kPSTdPruningLength = {&PSTprlS, 32, 122, 545, 143, 144, prcS, 15, 12};
const int16_t kPSTdParams[] = {140, 141, 142, 143, 144};

// A bracket span is given bottom first, then top, the reverse of the usual rectangle order.
BracketSpan spanOf(const CtlRect& r) { return BracketSpan{r.bottom, r.top}; }

// OK shows the committed value of the button's own parameter on the panel.
void commitShowing(std::span<const int16_t> params, int16_t isOK, int16_t button)
{
    // Commits before asking for the refresh, so that the panel button shows the new value. Cancel
    // asks for no refresh, as the committed value has not changed.
    commitParams(params, isOK);
    if (isOK == 1)
        EditorFollowUp.refresh = button;
}

// The scale's title, "heights", above it.
EditorText heightsTitle() { return editorText(369); }

}  // namespace

// ---- Random Seed (button 12)

void initPSTrsD()
{
    openEditorFrame(501, 291);
    randomizeHeading();
    layOut(kPSTrsChecks);
    layOut(kPSTrsEqualize);
    // The first span is the heading's box, bottom 56 and top 44, as placed by randomizeHeading.
    // The other six come from the checks' rectangles, which layOut has to fill first; the check at
    // y 70 gives {83, 70}.
    BracketSpan spans[7] = {{56, 44}};
    for (int i = 0; i < 6; ++i)
        spans[i + 1] = spanOf(kPSTrsChecks[i].rec->R);
    drawPointer7(hDLGmemDC, 32, spans);
    showEditor();
}

void doPSTrsD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTrsP))
        return;
    for (const CheckRow& c : kPSTrsChecks)
        if (check(c, pnt, pChanged))
            return;
    // By the time check returns true the switch has already been flipped, and equalizeSeeds acts
    // on its new state.
    if (check(kPSTrsEqualize, pnt, pChanged))
        equalizeSeeds(94, 1, 180);
}

void updatePSTrsP(int16_t isOK)
{
    // The seeds are copied again on OK because the switch may have been set when the editor
    // opened, with no click to run equalizeSeeds. The copy comes before commitParams so that the
    // equal seeds are what gets committed. Buttons 1 and 21 are refreshed as well, since their
    // seeds changed from outside their own editors.
    if (isOK == 1 && PrsequS.ccv == 1) {
        PPP[1].ccv = PPP[180].ccv = PPP[94].ccv;
        EditorFollowUp.refreshAlso[0] = 1;
        EditorFollowUp.refreshAlso[1] = 21;
    }
    commitParams(kPSTrsParams, isOK);
}

// ---- Stem Length (button 13)

void initPSTlD()
{
    openEditorFrame(393, 252);
    initSlider12(hDLGmemDC, heightsTitle().s, &PSTlrS, 102, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    centredTitle(536, 58, 44);
    layOut(kPSTlSliders);
    showEditor();
}

// Tries the buttons, then the value bars, then the region scale, and stops at the first that takes
// the click. The scale covers x 37 to 53 and the bars begin at 58, so their rectangles do not
// overlap.
void doPSTlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTlP))
        return;
    if (slideAny(kPSTlSliders, pnt, pChanged))
        return;
    if (ctlHit(PSTlrS.Rs, pnt))
        handleSlider12(DLGwnd, hDLGmemDC, pnt, &PSTlrS, pChanged);
}

void updatePSTlP(int16_t isOK) { commitShowing(kPSTlParams, isOK, 13); }

// ---- Stem Width (button 14)

void initPSTwD()
{
    openEditorFrame(538, 252);
    initSlider13(hDLGmemDC, heightsTitle().s, &PSTwrS, 113, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    centredTitle(370, 58, 44);
    // The bars line up with the heights they stand for: height 0 gives y 184 - 0 - 4 = 180, and
    // height 50 gives 184 - 61 - 4 = 119, where 60.5 has been rounded up to 61.
    layOut(kPSTwSliders);
    showEditor();
}

void doPSTwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTwP))
        return;
    if (slideAny(kPSTwSliders, pnt, pChanged))
        return;
    if (ctlHit(PSTwrS.Rs, pnt))
        handleSlider13(DLGwnd, hDLGmemDC, pnt, &PSTwrS, pChanged);
}

void updatePSTwP(int16_t isOK) { commitShowing(kPSTwParams, isOK, 14); }

// ---- Stem Angle (button 15)

void initPSTaD()
{
    openEditorFrame(395, 252);
    // Takes the dry share's parameter 123 along with the scale's own 118, because the scale's
    // picture depends on both.
    initSlider14(hDLGmemDC, heightsTitle().s, &PSTarS, 118, 123, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    centredTitle(524, 58, 44);
    layOut(kPSTaDry);
    layOut(kPSTaSliders);
    showEditor();
}

void doPSTaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTaP))
        return;
    ORVA1Pcc1& dl = PSTdlS;
    if (ctlHit(dl.Rs, pnt)) {
        // Works like slide, but also passes the region record PSTarS so that the handler can reach
        // the scale. Sending this bar through slideAny would leave the scale showing the old
        // share.
        handleSlider2LFdl(DLGwnd, hDLGmemDC, pnt, &dl.Rs, &dl.ccv, dl.cmn, dl.cmx, &dl.cVx, &dl.Rv, 0,
                          kPSTaDry.colour, &PSTarS, dl.Pi, pChanged);
        return;
    }
    if (slideAny(kPSTaSliders, pnt, pChanged))
        return;
    // The scale's handler needs the dry share's record too, so PSTdlS must have been laid out by
    // initPSTaD.
    if (ctlHit(PSTarS.Rs, pnt))
        handleSlider14(DLGwnd, hDLGmemDC, pnt, &PSTarS, &PSTdlS, pChanged);
}

void updatePSTaP(int16_t isOK) { commitShowing(kPSTaParams, isOK, 15); }

// ---- Stem Twist (button 16)

void initPSTtwD()
{
    openEditorFrame(540, 252);
    initSlider21(hDLGmemDC, heightsTitle().s, &PSTtwrS, 125, kScaleX, kScaleY, kScaleW, kScaleH, kScaleTitleY);
    // These bars stand at heights 20 and 80 rather than at the ends: 121 x 20 / 100 rounds to 24,
    // giving y 156, and 121 x 80 / 100 rounds to 97, giving y 83.
    layOut(kPSTtwSliders);
    showEditor();
}

void doPSTtwD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTtwP))
        return;
    if (slideAny(kPSTtwSliders, pnt, pChanged))
        return;
    if (ctlHit(PSTtwrS.Rs, pnt))
        handleSlider21(DLGwnd, hDLGmemDC, pnt, &PSTtwrS, pChanged);
}

void updatePSTtwP(int16_t isOK) { commitShowing(kPSTtwParams, isOK, 16); }

// ---- Stem Curving (button 17)

void initPSTcfD()
{
    openEditorFrame(396, 303);
    initSlider22(hDLGmemDC, heightsTitle().s, &PSTcfrS, 128, 129, kScaleX, kScaleY, kScaleW, kScaleH,
                 kScaleTitleY);
    centredTitle(542, 58, 44);
    layOut(kPSTcfAngles);
    // Signed rows are laid out one at a time, because layOut has no span form for them.
    for (const SignedSliderRow& s : kPSTcfChanges)
        layOut(s);
    layOut(kPSTcfResolutions);
    showEditor();
}

void doPSTcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTcfP))
        return;
    if (slideAny(kPSTcfAngles, pnt, pChanged))
        return;
    for (const SignedSliderRow& s : kPSTcfChanges)
        if (slideOrFlip(s, pnt, pChanged))
            return;
    // Returns after the scale's drag so that the same click is not tried on the resolution bars as
    // well.
    if (ctlHit(PSTcfrS.Rs, pnt)) {
        handleSlider22(DLGwnd, hDLGmemDC, pnt, &PSTcfrS, pChanged);
        return;
    }
    slideAny(kPSTcfResolutions, pnt, pChanged);
}

// Commits without setting EditorFollowUp.refresh, unlike the editors that go through
// commitShowing.
void updatePSTcfP(int16_t isOK) { commitParams(kPSTcfParams, isOK); }

// ---- Stem Density (button 18)

void initPSTdD()
{
    openEditorFrame(543, 187);
    layOut(kPSTdSliders);
    layOut(kPSTdPruningLength);
    showEditor();
}

void doPSTdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updatePSTdP))
        return;
    // The || stops at the first control that takes the click, so the pruning length is tried just
    // when none of the three bars was hit. The result is dropped because nothing follows.
    slideAny(kPSTdSliders, pnt, pChanged) || slideOrFlip(kPSTdPruningLength, pnt, pChanged);
}

void updatePSTdP(int16_t isOK) { commitShowing(kPSTdParams, isOK, 18); }

// ---- the rows' data

const EditorFns kPSTrsEditor = {initPSTrsD, doPSTrsD, updatePSTrsP, kPSTrsParams};
// The last member is the same array that the update function commits or restores, so both must go
// on naming one list.
const EditorFns kPSTlEditor = {initPSTlD, doPSTlD, updatePSTlP, kPSTlParams};
const EditorFns kPSTwEditor = {initPSTwD, doPSTwD, updatePSTwP, kPSTwParams};
const EditorFns kPSTaEditor = {initPSTaD, doPSTaD, updatePSTaP, kPSTaParams};
const EditorFns kPSTtwEditor = {initPSTtwD, doPSTtwD, updatePSTtwP, kPSTtwParams};
const EditorFns kPSTcfEditor = {initPSTcfD, doPSTcfD, updatePSTcfP, kPSTcfParams};
const EditorFns kPSTdEditor = {initPSTdD, doPSTdD, updatePSTdP, kPSTdParams};
