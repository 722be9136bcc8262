// Leaf Type, Leaf Density, Stem Length, Stem Angle, Stem Curving and the
// leaf Phyllotaxy. Picture and box choices write the table at the click, so
// the tree redrawn while the editor is open already shows them (the
// broadleaf derivation rebuilds the leaf library from the leaf type and size
// at every redraw); Cancel restores the committed values. "Flat leaves"
// (275) is edited, committed and saved like the rest, but no walk reads it.
#include "editors/LeafStemEditors.h"

#include "base/InterfaceState.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/ControlRows.h"

using editorrows::check;
using editorrows::checkAt;
using editorrows::sliderRow;
using editorrows::slide;

namespace {

// ---- Leaf Type: pictures by leaf type, size boxes by size class

struct LeafPicture {
    int x, y;
    const char* name;
};
const LeafPicture kLeafPictures[9] = {
    {83, 44, "BirchBM"},  {17, 114, "HorseBM"}, {149, 114, "MapleBM"}, {17, 184, "OakBM"},       {83, 184, "WillowBM"},
    {83, 114, "JMapleBM"}, {149, 44, "GinkgoBM"}, {17, 44, "BambooBM"}, {149, 184, "HawthornBM"},
};
// Size class k: "miniature" and "medium" on the top row, "small" and
// "large" below.
const POINT kSizeBoxes[4] = {{67, 254}, {67, 272}, {142, 254}, {142, 272}};

bool inRange(int16_t v, int n) { return v >= 0 && v < n; }

// A click on the chosen type's picture passes on and so does nothing.
bool pickLeafType(POINT pnt, int* pChanged)
{
    LeafTypeR& t = BLFtyS;
    for (int16_t k = 0; k < 9; ++k) {
        if (k == t.Tccv || !ctlHit(t.tR[k], pnt))
            continue;
        handleCheckP(hDLGmemDC, &t.tR[k], t.Tccv, k, 1, pChanged);
        if (inRange(t.Tccv, 9))
            handleCheckP(hDLGmemDC, &t.tR[t.Tccv], t.Tccv, t.Tccv, 0, pChanged);
        t.Tccv = k;
        updateCvalues(t.PiT, k);
        return true;
    }
    return false;
}

bool pickLeafSize(POINT pnt, int* pChanged)
{
    LeafTypeR& t = BLFtyS;
    for (int16_t k = 0; k < 4; ++k) {
        if (k == t.Sccv || !ctlHit(t.sR[k], pnt))
            continue;
        int16_t on = 0;
        handleCheck(hDLGmemDC, &t.sR[k], &on, -1, pChanged);
        if (inRange(t.Sccv, 4)) {
            int16_t off = 1;
            handleCheck(hDLGmemDC, &t.sR[t.Sccv], &off, -1, pChanged);
        }
        t.Sccv = k;
        updateCvalues(t.PiS, k);
        return true;
    }
    return false;
}

bool toggleFlat(POINT pnt, int* pChanged)
{
    if (!ctlHit(BLFtyS.flR, pnt))
        return false;
    handleCheck(hDLGmemDC, &BLFtyS.flR, &BLFtyS.FLccv, BLFtyS.PiFL, pChanged);
    return true;
}

// ---- Phyllotaxy: a click on the chosen arrangement changes nothing

bool pickArrangement(int16_t v, POINT pnt, int* pChanged)
{
    PhytxyR& ph = BLFphS;
    const CtlRect& mine = v == 120 ? ph.PH120R : ph.PH180R;
    const CtlRect& other = v == 120 ? ph.PH180R : ph.PH120R;
    if (!ctlHit(mine, pnt))
        return false;
    handleCheckP(hDLGmemDC, &mine, ph.ccv, v, 1, pChanged);
    handleCheckP(hDLGmemDC, &other, ph.ccv, int16_t(v == 120 ? 180 : 120), 0, pChanged);
    ph.ccv = v;
    updateCvalues(93, v);
    return true;
}

// ---- parameter lists (commit and restore)
const int16_t kBLFtyParams[] = {88, 89, 275};
const int16_t kBLFdParams[] = {92};
const int16_t kBSTlParams[] = {96, 97};
const int16_t kBSTaParams[] = {102};
const int16_t kBSTcfParams[] = {178, 98, 99};
const int16_t kBLFphParams[] = {93, 90};

}  // namespace

// ---- Leaf Type (an editor-only button: released again at closing)

void initBLFtyD()
{
    LeafTypeR& t = BLFtyS;
    openEditorFrame(385, 353);
    t.PiT = 88;
    t.PiS = 89;
    t.PiFL = 275;
    t.Tccv = kindTable()[88].ccv;
    t.Sccv = kindTable()[89].ccv;
    for (int k = 0; k < 9; ++k) {
        const LeafPicture& lp = kLeafPictures[k];
        t.tR[k] = CtlRect{lp.x, lp.y, lp.x + 50, lp.y + 50};
        initCheckP(hDLGmemDC, nullptr, 0, &t.tR[k], k == t.Tccv, lp.name);
    }
    const EditorText size = editorText(386);
    getTitle(hDLGmemDC, size.s, 17, 254, 50, 12, DT_LEFT);
    for (int k = 0; k < 4; ++k) {
        t.sR[k] = CtlRect{kSizeBoxes[k].x, kSizeBoxes[k].y, kSizeBoxes[k].x + 13, kSizeBoxes[k].y + 13};
        const EditorText label = editorText(int16_t(387 + k));
        int16_t chosen = k == t.Sccv ? 1 : 0;
        int16_t none = -1;
        initCheck(hDLGmemDC, label.s, &t.sR[k], -1, &chosen, &none, 100);
    }
    t.flR = CtlRect{17, 296, 30, 309};
    const EditorText flat = editorText(391);
    initCheck(hDLGmemDC, flat.s, &t.flR, t.PiFL, &t.FLccv, &t.PiFL, 100);
    showEditor();
}

void doBLFtyD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBLFtyP))
        return;
    pickLeafType(pnt, pChanged) || pickLeafSize(pnt, pChanged) || toggleFlat(pnt, pChanged);
}

void updateBLFtyP(int16_t isOK) { commitParams(kBLFtyParams, isOK); }

// ---- Leaf Density

void initBLFdD()
{
    openEditorFrame(392, 109);
    sliderRow(BLFpfS, 44, 328, 92, prcS);
    showEditor();
}

void doBLFdD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBLFdP))
        return;
    slide(BLFpfS, pnt, pChanged);
}

void updateBLFdP(int16_t isOK) { commitParams(kBLFdParams, isOK); }

// ---- Stem Length

void initBSTlD()
{
    openEditorFrame(393, 135);
    sliderRow(BSTrlS, 44, 361, 96, prcS);
    sliderRow(BSTwS, 70, 394, 97, mmS);
    showEditor();
}

void doBSTlD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBSTlP))
        return;
    slide(BSTrlS, pnt, pChanged) || slide(BSTwS, pnt, pChanged);
}

void updateBSTlP(int16_t isOK) { commitParams(kBSTlParams, isOK); }

// ---- Stem Angle

void initBSTaD()
{
    openEditorFrame(395, 109);
    sliderRow(BSTraS, 44, 364, 102, degS);
    showEditor();
}

void doBSTaD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBSTaP))
        return;
    slide(BSTraS, pnt, pChanged);
}

void updateBSTaP(int16_t isOK) { commitParams(kBSTaParams, isOK); }

// ---- Stem Curving

void initBSTcfD()
{
    openEditorFrame(396, 161);
    sliderRow(BSTcfcS, 44, 397, 178, prcS);
    sliderRow(BSTwresS, 70, 306, 98, degS);
    sliderRow(BSTtrS, 96, 307, 99, sidesS);
    showEditor();
}

void doBSTcfD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBSTcfP))
        return;
    slide(BSTcfcS, pnt, pChanged) || slide(BSTwresS, pnt, pChanged) || slide(BSTtrS, pnt, pChanged);
}

void updateBSTcfP(int16_t isOK) { commitParams(kBSTcfParams, isOK); }

// ---- Leaf Phyllotaxy (an editor-only button)

void initBLFphD()
{
    PhytxyR& ph = BLFphS;
    openEditorFrame(367, 155);
    ph.PH120R = CtlRect{32, 44, 66, 78};
    ph.PH180R = CtlRect{72, 44, 106, 78};
    ph.ccv = kindTable()[93].ccv;
    initCheckP(hDLGmemDC, nullptr, 0, &ph.PH120R, ph.ccv == 120, "Ph120L");
    initCheckP(hDLGmemDC, nullptr, 0, &ph.PH180R, ph.ccv == 180, "Ph180L");
    checkAt(BLFskysS, 32, 98, 398, 90);
    showEditor();
}

void doBLFphD(POINT pnt, int* pChanged)
{
    if (editorButtons(pnt, pChanged, updateBLFphP))
        return;
    pickArrangement(120, pnt, pChanged) || pickArrangement(180, pnt, pChanged) || check(BLFskysS, pnt, pChanged);
}

void updateBLFphP(int16_t isOK) { commitParams(kBLFphParams, isOK); }

// ---- the rows' data

const EditorFns kBLFtyEditor = {initBLFtyD, doBLFtyD, updateBLFtyP, kBLFtyParams};
const EditorFns kBLFdEditor = {initBLFdD, doBLFdD, updateBLFdP, kBLFdParams};
const EditorFns kBSTlEditor = {initBSTlD, doBSTlD, updateBSTlP, kBSTlParams};
const EditorFns kBSTaEditor = {initBSTaD, doBSTaD, updateBSTaP, kBSTaParams};
const EditorFns kBSTcfEditor = {initBSTcfD, doBSTcfD, updateBSTcfP, kBSTcfParams};
const EditorFns kBLFphEditor = {initBLFphD, doBLFphD, updateBLFphP, kBLFphParams};
