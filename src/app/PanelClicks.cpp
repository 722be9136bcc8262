// Control panel clicks for any kind: selecting a parameter button (and
// opening its editor), refreshing a button's slider and value box after its
// value changed elsewhere, page tabs, level toggles with their model
// parameters, display modes with the envelope switch, the tool row, and the
// kind switch with the per-kind view state. The panel slider is PanelSlider.cpp.
#include <cstring>

#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/ValueBoxes.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/PanelButtons.h"
#include "app/PanelKinds.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/DefaultSets.h"
#include "files/Files.h"
#include "dialogs/Dialogs.h"
#include "base/StopPoll.h"
#include "platform/Platform.h"
#include "app/Zoom.h"
#include "machinery/Palette.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

void panelValueText(char* buf, int16_t v, int RealNo);   // PanelDraw.cpp
void drawSliderLevel(HDC hDC, int16_t cVy);               // PanelDraw.cpp

// Any kind other than 1, 2 or 3 gives null, and saveKindView and switchToKind rely on that to skip
// saving a view for a kind that does not exist.
const PanelKind* panelKind(int16_t type)
{
    switch (type) {
    case 1: return &kPanelB;
    case 2: return &kPanelC;
    case 3: return &kPanelP;
    default: return nullptr;
    }
}

namespace {

// Copies one piece of a page bitmap to its place in the window's offscreen. The size comes from
// the page rectangle alone, so both rectangles of a pair must have the same size.
void copyToWindowOffscreen(HDC pageDC, const RECT& window, const RECT& page)
{
    BitBlt(hORVAmemDC, window.left, window.top, page.right - page.left, page.bottom - page.top, pageDC,
           page.left, page.top, SRCCOPY);
    // This only marks the area for repainting, without erasing it first; the pixels reach the
    // screen with the next paint of the window.
    InvalidateRect(ORVAwnd, &window, FALSE);
}

// Fills the box before writing, so a shorter value leaves no digits of a longer one behind, as
// when 100 becomes 5. The text routine gets a copy of the rectangle, which keeps the layout record
// unchanged.
void drawBoxText(HDC dc, const RECT& r, const char* s, UINT align)
{
    RECT t = r;
    FillRect(dc, &t, ORVAbrush[255]);
    getText2(dc, &t, s, 255, 13, align);
}

// The button tables have 40 entries and ids start at 1, so 1 to 39 can be used as an index and 0
// means no button.
bool validButton(const PanelKind& k, int16_t theP)
{
    return theP >= 1 && theP < 40;
}

}  // namespace

// ---- parameter buttons

void selectPanelButton(const PanelKind& k, int16_t theP)
{
    // While a dialog is active a click only beeps, so the selection cannot change under an open
    // editor.
    if (DLGactive != 0) {
        MessageBeep(0);
        return;
    }
    const int16_t tab = *k.page;
    if (!validButton(k, theP) || tab < 0 || tab >= k.pages)
        return;
    HDC dc = hBPLmemDC[tab];
    const int16_t old = k.activeP[tab];
    // A click on the button already selected opens its editor if it has one. Broadleaf button 2
    // (hasSD 2) is therefore selected by the first click and opened by the second, while button 3
    // (hasSD 0) never opens anything.
    if (theP == old) {
        if (k.pars[theP].hasSD == 1 || k.pars[theP].hasSD == 2)
            getDialog(theP);
        return;
    }
    // The page may have no selection yet; the range test keeps such a value from being used as an
    // index.
    if (old > 0 && old < 40) {
        loadPbutton(dc, &k.parsBoff[old], 0, k.pars[old].pName, k.pars[old].hasSD);
        updatePObjectMem(dc, &k.parsB[old], &k.parsBoff[old]);
    }
    loadPbutton(dc, &k.parsBoff[theP], 1, k.pars[theP].pName, k.pars[theP].hasSD);
    updatePObjectMem(dc, &k.parsB[theP], &k.parsBoff[theP]);
    // Each page remembers its own selection, so returning to a page finds the same button pressed.
    k.activeP[tab] = theP;
    showPanelSlider(k, theP);
    // A button with an editor and no slider opens at once, since selecting it alone would offer
    // nothing to adjust.
    if (k.pars[theP].hasSD == 1)
        getDialog(theP);
}

// Recomputes the stored position from the current value and shows it on the current page. With a
// range of 0 to 100 and a value of 25, three quarters of the 303 pixels lie above the filled part,
// which then begins at 24 + 227 = 251.
void showPanelSlider(const PanelKind& k, int16_t theP)
{
    const int16_t tab = *k.page;
    if (!validButton(k, theP) || tab < 0 || tab >= k.pages)
        return;
    ORVA1Pc& b = k.pars[theP];
    b.cVy = getSliderPos(b.cmn, b.cmx, b.ccv);
    drawSliderLevel(hBPLmemDC[tab], b.cVy);
    updatePObjectMem(hBPLmemDC[tab], &SliderB, &SliderBoff);
}

// The bar is redrawn only on the page where theP is the selected button: a
// page's bar always shows its own selection, also for a button that an
// editor of another page changed.
void refreshPanelButton(const PanelKind& k, int16_t theP, int RealNo, int16_t wLevel)
{
    if (!validButton(k, theP) || wLevel < 0 || wLevel >= k.pages)
        return;
    HDC dc = hBPLmemDC[wLevel];
    // The page bitmap is updated even when its page is hidden, because selectPanelPage later
    // copies it in without redrawing any values. Only the visible page is also copied to the
    // window.
    const bool shown = wLevel == *k.page;
    ORVA1Pc& b = k.pars[theP];
    b.cVy = getSliderPos(b.cmn, b.cmx, b.ccv);
    if (k.activeP[wLevel] == theP) {
        drawSliderLevel(dc, b.cVy);
        if (shown)
            copyToWindowOffscreen(dc, SliderB, SliderBoff);
    }
    char buf[16];
    // Any nonzero RealNo is passed on as 1, so a caller's 2 gives the same text as 1.
    panelValueText(buf, b.ccv, RealNo ? 1 : 0);
    drawBoxText(dc, k.parsDoff[theP].tR, buf, DT_RIGHT);
    if (shown)
        copyToWindowOffscreen(dc, k.parsD[theP].tR, k.parsDoff[theP].tR);
}

// Palm-only refresh that can also replace the unit text, for a button whose unit depends on
// another choice, such as button 27 with "ea" or "mm".
void updatePDisplayPP(int16_t theP, int RealNo, int16_t wLevel, const char* unit, int noUnit)
{
    const PanelKind& k = kPanelP;
    if (!validButton(k, theP) || wLevel < 0 || wLevel >= k.pages)
        return;
    HDC dc = hBPLmemDC[wLevel];
    const bool shown = wLevel == ActiveLevel1P;
    ORVA1Pc& b = k.pars[theP];
    b.cVy = getSliderPos(b.cmn, b.cmx, b.ccv);
    if (k.activeP[wLevel] == theP)
        drawSliderLevel(dc, b.cVy);
    char buf[16];
    panelValueText(buf, b.ccv, RealNo ? 1 : 0);
    drawBoxText(dc, k.parsDoff[theP].tR, buf, DT_RIGHT);
    if (shown)
        copyToWindowOffscreen(dc, k.parsD[theP].tR, k.parsDoff[theP].tR);
    // Here noUnit 0 means that the unit is to be rewritten; any other value leaves both the record
    // and the unit box as they are.
    if (noUnit == 0) {
        // A null unit is stored as an empty text. strncpy does not terminate a text that fills the
        // field, so the last byte is set separately.
        std::strncpy(b.unit, unit ? unit : "", sizeof b.unit - 1);
        b.unit[sizeof b.unit - 1] = '\0';
        drawBoxText(dc, k.parsDoff[theP].uR, b.unit, DT_CENTER);
        if (shown)
            copyToWindowOffscreen(dc, k.parsD[theP].uR, k.parsDoff[theP].uR);
    }
}

// Finds the button of one page under the point. On a miss found is left untouched, so a caller can
// try several areas in turn with the same flag.
void panelPageHit(const PanelKind& k, int16_t page, POINT pnt, int* found)
{
    if (page < 0 || page >= k.pages)
        return;
    const PanelPage& pg = k.pageSpec[page];
    int16_t hit = 0;
    // The button shared by the pages lies outside the first to last range and is tested on its
    // own; shared 0 means that the page has none.
    if (pg.shared > 0 && PtInRect(&k.parsB[pg.shared], pnt))
        hit = pg.shared;
    // The loop ends at the first hit. An id whose rectangle is still all zero can never match,
    // because PtInRect excludes the right and bottom edges.
    for (int16_t id = pg.first; hit == 0 && id <= pg.last; ++id)
        if (PtInRect(&k.parsB[id], pnt))
            hit = id;
    if (hit == 0)
        return;
    *found = 1;
    selectPanelButton(k, hit);
}

// ---- page tabs

void panelTabHit(const PanelKind& k, HDC hDC, POINT pnt, int* found)
{
    for (int16_t t = 0; t < k.pages; ++t) {
        if (PtInRect(&k.tabs[t].cR, pnt)) {
            *found = 1;
            selectPanelPage(k, hDC, t);
            return;
        }
    }
}

// The page bitmap already shows its selection, slider and values: the switch
// only swaps the tab faces and copies the page in.
void selectPanelPage(const PanelKind& k, HDC hDC, int16_t theP)
{
    if (DLGactive != 0) {
        MessageBeep(0);
        return;
    }
    const int16_t cur = *k.page;
    if (theP == cur || theP < 0 || theP >= k.pages)
        return;
    // The old tab face is restored only if the current page is a valid index.
    if (cur >= 0 && cur < k.pages)
        setBtnValue(hDC, hORVAmemDC, &k.tabs[cur].cR, k.tabs[cur].BMname[0]);
    setBtnValue(hDC, hORVAmemDC, &k.tabs[theP].cR, k.tabs[theP].BMname[1]);
    *k.page = theP;
    updatePObjectMem(hBPLmemDC[theP], &MaxParameterZone, &MaxParameterZoneOff);
}

// ---- level toggles

void panelToggleHit(const PanelKind& k, HDC hDC, POINT pnt, int* found)
{
    // A slot with no label is not a toggle of this kind and is passed over.
    for (int16_t i = 0; i < k.levels; ++i) {
        if (k.toggles[i].BMname[0][0] != '\0' && PtInRect(&k.toggles[i].cR, pnt)) {
            *found = 1;
            togglePanelLevel(k, hDC, i);
            return;
        }
    }
}

// A toggle writes the level's model for good (value and committed copy) and
// redraws whatever the Auto Draw setting.
void togglePanelLevel(const PanelKind& k, HDC hDC, int16_t theP)
{
    if (theP < 0 || theP >= k.levels)
        return;
    const LevelGR& g = k.toggles[theP];
    // An entry holds its own index while the level is shown and -1 while it is hidden. If level[2]
    // is -1, a click stores 2; the next click stores -1 again.
    const bool show = k.level[theP] != theP;
    // The button is drawn in the offscreen first and then copied to the same coordinates on the
    // screen, so a later repaint from the offscreen shows the new state.
    loadG2button(hORVAmemDC, &g.cR, show ? 1 : 0, g.BMname[0]);
    BitBlt(hDC, g.cR.left, g.cR.top, g.cR.right - g.cR.left, g.cR.bottom - g.cR.top, hORVAmemDC, g.cR.left,
           g.cR.top, SRCCOPY);
    k.level[theP] = show ? theP : int16_t(-1);
    // A hidden level gets model 0. A shown one gets 3, except the kind's flatLevel, which gets 2.
    const int16_t m = !show ? 0 : theP == k.flatLevel ? 2 : 3;
    adjustPanelModel(k, theP, m);
    activateDrawing(1);
}

void adjustPanelModel(const PanelKind& k, int16_t whichLevel, int16_t m)
{
    if (whichLevel < 0 || whichLevel >= k.levels)
        return;
    // A parameter number below 1 means that no model parameter belongs to this level, so nothing
    // is written.
    const int16_t p = k.levelParam[whichLevel];
    if (p < 1)
        return;
    // Both copies must change together; otherwise the working value and the committed one would
    // disagree about the level.
    k.PP[p].ccv = m;
    k.PPc[p] = m;
}

// ---- display modes

void doLevelGroup33(HDC hDC, POINT pnt, int* found)
{
    // The mode is kept before updateG3Button overwrites ActiveLevel3, since checkEnvelope needs
    // both the old and the new one. A click on the current mode counts as found but changes
    // nothing in either call.
    const int16_t oldMode = ActiveLevel3;
    for (int16_t i = 1; i <= 4; ++i) {
        if (PtInRect(&LevelG3[i].cR, pnt)) {
            *found = 1;
            updateG3Button(hDC, i);
            checkEnvelope(oldMode, i);
            return;
        }
    }
}

void updateG3Button(HDC hDC, int16_t theP)
{
    if (theP == ActiveLevel3 || theP < 1 || theP > 4)
        return;
    if (ActiveLevel3 >= 1 && ActiveLevel3 <= 4)
        setBtnValue(hDC, hORVAmemDC, &LevelG3[ActiveLevel3].cR, LevelG3[ActiveLevel3].BMname[0]);
    setBtnValue(hDC, hORVAmemDC, &LevelG3[theP].cR, LevelG3[theP].BMname[1]);
    ActiveLevel3 = theP;
    ModelMode = theP;
    activateDrawing(1);
}

// Parameter 277 is the envelope switch the generators read; it follows the
// display mode in all three kinds.
void checkEnvelope(int16_t oldMode, int16_t Mode)
{
    // Only entering or leaving mode 4 matters: 2 to 4 writes 3, 4 to 1 writes 0, and 1 to 3 or 4
    // to 4 leaves the parameter alone.
    int16_t v;
    if (Mode == 4 && oldMode != 4)
        v = 3;
    else if (Mode != 4 && oldMode == 4)
        v = 0;
    else
        return;
    BPP[277].ccv = CPP[277].ccv = PPP[277].ccv = v;
    BPPc[277] = CPPc[277] = PPPc[277] = v;
}

// ---- tools

void doLevelGroup4(POINT pnt, int* found)
{
    for (int16_t t = 0; t < 3; ++t) {
        if (!PtInRect(&LevelG4[t].cR, pnt))
            continue;
        *found = 1;
        // The row is updated first, so the tool's own routine already sees the new ActiveLevel4,
        // which is -1 if this click switched the tool off.
        updateZTSButton(hORVADC, t);
        if (t == 0)
            UpdateZoom();
        else if (t == 1)
            UpdateTranslate();
        else
            UpdateSaw();
        return;
    }
}

// At most one tool is active. With Zoom on, a click on Translate releases Zoom and sets
// ActiveLevel4 to 1; a second click on Translate sets it to -1, no tool.
void updateZTSButton(HDC hDC, int16_t theP)
{
    if (theP < 0 || theP > 2)
        return;
    if (theP == ActiveLevel4) {
        setBtnValue(hDC, hORVAmemDC, &LevelG4[theP].cR, LevelG4[theP].BMname[0]);
        ActiveLevel4 = -1;
        return;
    }
    if (ActiveLevel4 >= 0 && ActiveLevel4 <= 2)
        setBtnValue(hDC, hORVAmemDC, &LevelG4[ActiveLevel4].cR, LevelG4[ActiveLevel4].BMname[0]);
    setBtnValue(hDC, hORVAmemDC, &LevelG4[theP].cR, LevelG4[theP].BMname[1]);
    ActiveLevel4 = theP;
}

// ---- kind switch

namespace {

// The view state each kind keeps while another is shown.
struct KindView {
    int16_t* sawN;
    point4* maxP;
    point4* minP;
    double* cScale;
    double* scale;
    int16_t* zoom;
    // Points to the first of seven entries; saveView and restoreView both copy exactly that many.
    point4* trail;
    LPoint32* anchor;
};

// Any type other than 1 or 2 gets the palm's storage, so callers must make sure of a valid kind
// first.
KindView kindView(int16_t type)
{
    switch (type) {
    case 1: return {&SAWnB, &maxXYZpB, &minXYZpB, &cScaleFactorB, &ScaleFactorB, &ZoomFactorB, ZoomTrailB, &ActiveAnchorOffsetB};
    case 2: return {&SAWnC, &maxXYZpC, &minXYZpC, &cScaleFactorC, &ScaleFactorC, &ZoomFactorC, ZoomTrailC, &ActiveAnchorOffsetC};
    default: return {&SAWnP, &maxXYZpP, &minXYZpP, &cScaleFactorP, &ScaleFactorP, &ZoomFactorP, ZoomTrailP, &ActiveAnchorOffsetP};
    }
}

// Copies the shared view globals into the kind's own storage. restoreView is its mirror image, so
// a field added to one must be added to the other and to KindView.
void saveView(const KindView& v)
{
    *v.sawN = SAWn;
    *v.maxP = maxXYZp;
    *v.minP = minXYZp;
    *v.cScale = cScaleFactor;
    *v.scale = ScaleFactor;
    *v.zoom = ZoomFactor;
    for (int i = 0; i < 7; ++i)
        v.trail[i] = ZoomTrail[i];
    *v.anchor = ActiveAnchorOffset;
}

void restoreView(const KindView& v)
{
    SAWn = *v.sawN;
    maxXYZp = *v.maxP;
    minXYZp = *v.minP;
    cScaleFactor = *v.cScale;
    ScaleFactor = *v.scale;
    ZoomFactor = *v.zoom;
    for (int i = 0; i < 7; ++i)
        ZoomTrail[i] = v.trail[i];
    ActiveAnchorOffset = *v.anchor;
}

}  // namespace

void saveKindView(int16_t type)
{
    // Without this test an unknown type would fall into kindView's default case and overwrite the
    // palm's view.
    if (panelKind(type) != nullptr)
        saveView(kindView(type));
}

// Changes the shown kind. The leaving kind's view is saved while TreeType still names it; only
// then are TreeType and the shared view globals replaced. Choosing the kind already shown does
// nothing.
void switchToKind(const PanelKind& k)
{
    if (TreeType == k.type)
        return;
    if (const PanelKind* left = panelKind(TreeType)) {
        CheckMenuItem(ORVAmenu, UINT(left->menuItem), MF_BYCOMMAND | MF_UNCHECKED);
        saveView(kindView(left->type));
    }
    CheckMenuItem(ORVAmenu, UINT(k.menuItem), MF_BYCOMMAND | MF_CHECKED);
    TreeType = k.type;
    restoreView(kindView(k.type));
    getCanvasW();
    // The size is that of the destination, so k.fileName must point to a buffer at least as long
    // as ORVfileName.
    std::memcpy(ORVfileName, k.fileName, sizeof ORVfileName);
    // These two flags are cleared because what they vouched for belonged to the kind just left.
    CountOK = 0;
    EnvelopeOK = 0;
    resetPaletteALL(TreeType);
    // The 0 reuses the existing offscreens instead of creating them again.
    loadPanelInterface(k, 0);
    activateDrawing(1);
}
