// Broadleaf control panel: the layout of its buttons, value boxes, page tabs
// and level toggles, the start-up of the shared pieces (file-name box,
// slider, display modes, tools), and the broadleaf names of the panel's
// operations. The operations themselves are written once, in PanelDraw.cpp
// and PanelClicks.cpp, over the kind's record.
#include "app/PanelButtons.h"
#include "app/PanelKinds.h"
#include "base/AppGlobals1.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

namespace {

// Button tops by id (1..33); every button spans x 496-579 and 21 pixels down.
constexpr int16_t kBTops[34] = {0,   26,  53,  73,  93,  120, 140, 160, 180, 200, 220, 240,
                                53,  73,  93,  113, 133, 153, 180, 200, 220, 240, 267,
                                53,  73,  93,  113, 53,  73,  100, 120, 140, 160, 187};

}  // namespace

// The values fill PanelKind by position, so their order must follow its fields. Page 0 has buttons
// 1-11 and no shared button; pages 1 to 3 draw button 1 first and then their own range, so page 1
// shows 1 and 12-22. Type 1 is also the kind whose first load creates the canvas offscreen in
// loadPanelInterface.
const PanelKind kPanelB = {
    1, 301, BPars, BParsB, BParsBoff, BParsD, BParsDoff, ActivePB, &ActiveLevel1B, 4,
    {{0, 1, 11}, {1, 12, 22}, {1, 23, 26}, {1, 27, 33}},
    LevelG1B, LevelG2B, ActiveLevel2B, 8, {21, 36, 73, 74, 75, 87, 100, 94}, -1,
    BPP, BPPc, ORVfileNameB, ORVfileNameBB,
};

// Button and value-box rectangles shared with the conifer panel (ids 1..26).
int16_t broadleafButtonTop(int16_t id)
{
    // The check keeps the index inside the 34 entries. Id 1 gives 26 and ids 12, 23 and 27 give
    // 53, which leaves the top row of the later pages free for the shared button 1.
    return id >= 1 && id <= 33 ? kBTops[id] : 0;
}

void initBControlTB()
{
    // Starts at 1 because id 0 stands for no button. The table is indexed directly, so kBButtons
    // must not exceed 33. Each call stores the rectangle twice, in window coordinates for parsB
    // and in page bitmap coordinates for parsBoff.
    for (int16_t id = 1; id <= kBButtons; ++id)
        initControlTB1(id, 496, kBTops[id], 579, kBTops[id] + 21, 1);
}

void initBDisplayTB()
{
    // Reads hasSD, so the button records must be filled first. Buttons with hasSD 1 get no box,
    // matching loadPanelPage, which draws none for them. A box is one pixel shorter than its
    // button at top and bottom: button 1 spans 26-47, its box 27-46. The split of 35 puts the
    // number in x 437-470 and the unit in 470-489.
    for (int16_t id = 1; id <= kBButtons; ++id)
        if (BPars[id].hasSD != 1)
            initDisplayTB1(id, 435, kBTops[id] + 1, 491, kBTops[id] + 20, 35, 1);
}

void initBLevelGroup1()
{
    // The array index is the page number. The first bitmap name is the unselected face and the
    // second the selected one, as showPanelTabs picks entry 1 for the current page. Tabs are 36
    // pixels square with 3 pixels between them.
    setLevelGR(&LevelG1B[0], 430, 389, 466, 425, "BoughP", "BoughN");
    setLevelGR(&LevelG1B[1], 469, 389, 505, 425, "BranchP", "BranchN");
    setLevelGR(&LevelG1B[2], 508, 389, 544, 425, "PaintP", "PaintN");
    setLevelGR(&LevelG1B[3], 547, 389, 583, 425, "LeafP", "LeafN");
    ActiveLevel1B = 0;
}

void initBLevelGroup2()
{
    // The order must match levelParam in kPanelB, because toggle i and parameter i share an index.
    // layOutToggles turns on the first five by storing their own index as state and sets the last
    // three to -1.
    const char* labels[8] = {TrS, BgS, B1S, B2S, B3S, TwS, StS, LfS};
    layOutToggles(LevelG2B, labels, ActiveLevel2B);
}

void initBInterface()
{
    // The pieces shared by the three kinds are laid out here and not in the conifer and palm
    // versions, so those panels depend on this call too. initBControlP has to come before
    // initBDisplayTB, which tests hasSD in the records. Calling this again also puts the display
    // mode and tool back to their start values.
    initFileNameD();
    initBControlP();
    initBControlTB();
    initBDisplayTB();
    initSlider();
    initBLevelGroup1();
    initBLevelGroup2();
    initLevelGroup3();
    initLevelGroup4();
    // 0 means that no button is selected on that page: loadPanelPage then draws no button pressed
    // and passes -1 to the slider, which leaves its bar black.
    for (int16_t& a : ActivePB)
        a = 0;
}

// ---- the broadleaf names of the panel's operations

void LoadBInterface(int16_t firstLoad) { loadPanelInterface(kPanelB, firstLoad); }
void loadOffScreensB(int16_t firstLoad) { loadPanelPages(kPanelB, firstLoad); }
void loadBBGLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelB, 0, firstLoad); }
void loadBBRLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelB, 1, firstLoad); }
void loadBPTLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelB, 2, firstLoad); }
void loadBFLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelB, 3, firstLoad); }
// Copies the current page's bitmap into the window offscreen as it stands, so a changed page must
// be redrawn with its own loader before this call.
void loadTheOffScreenB(int16_t firstLoad) { loadPanelWindow(kPanelB, firstLoad); }
void ShowBLevelGroup1(HDC hDC) { showPanelTabs(kPanelB, hDC); }
void ShowBLevelGroup2(HDC hDC) { showPanelToggles(kPanelB, hDC); }

void updatePButtonB(int16_t theP) { selectPanelButton(kPanelB, theP); }
void updateSliderB(int16_t theP) { showPanelSlider(kPanelB, theP); }
// Passes the current page as wLevel, where the palm counterpart leaves that choice to its caller.
void updateSliderBB(int16_t theP, int RealNo) { refreshPanelButton(kPanelB, theP, RealNo, ActiveLevel1B); }

// Tests the page now shown; the four functions below fix the page number instead.
void doBParameters(POINT pnt, int* found) { panelPageHit(kPanelB, ActiveLevel1B, pnt, found); }
void doBBG1Parameters(POINT pnt, int* found) { panelPageHit(kPanelB, 0, pnt, found); }
void doBBR1Parameters(POINT pnt, int* found) { panelPageHit(kPanelB, 1, pnt, found); }
void doBPT1Parameters(POINT pnt, int* found) { panelPageHit(kPanelB, 2, pnt, found); }
void doBFL1Parameters(POINT pnt, int* found) { panelPageHit(kPanelB, 3, pnt, found); }

void doLevelGroup1B(HDC hDC, POINT pnt, int* found) { panelTabHit(kPanelB, hDC, pnt, found); }
void updateG1ButtonB(HDC hDC, int16_t theP) { selectPanelPage(kPanelB, hDC, theP); }
void doLevelGroup2B(HDC hDC, POINT pnt, int* found) { panelToggleHit(kPanelB, hDC, pnt, found); }
void updateG2ButtonB(HDC hDC, int16_t theP) { togglePanelLevel(kPanelB, hDC, theP); }
void adjustModelPB(int16_t whichLevel, int16_t m) { adjustPanelModel(kPanelB, whichLevel, m); }

void doBroadleaves() { switchToKind(kPanelB); }

// Conifer control panel: its layout (buttons 1-26 sit where the broadleaf
// ones do, the Needle page has its own), page tabs and level toggles (no
// leaf-stem level), and the conifer names of the panel's operations, which
// are written once over the kind's record (PanelDraw.cpp, PanelClicks.cpp).

namespace {

// Indexed by id - 27, so id 30 takes entry 3, which is 113.
constexpr int16_t kCNeedleTops[5] = {53, 73, 93, 113, 133};   // ids 27..31

int16_t coniferButtonTop(int16_t id)
{
    // Ids 27 and up must not pass 31, the end of the needle table. The two panels part from id 29
    // on: it sits at 93 here but at 100 on the broadleaf page.
    return id >= 27 ? kCNeedleTops[id - 27] : broadleafButtonTop(id);
}

}  // namespace

// Differs from the broadleaf record in its last page, which ends at button 31, and in two levels:
// level 6 has no parameter and level 7 uses 121 instead of 94.
const PanelKind kPanelC = {
    2, 302, CPars, CParsB, CParsBoff, CParsD, CParsDoff, ActivePC, &ActiveLevel1C, 4,
    {{0, 1, 11}, {1, 12, 22}, {1, 23, 26}, {1, 27, 31}},
    LevelG1C, LevelG2C, ActiveLevel2C, 8, {21, 36, 73, 74, 75, 87, -1, 121}, -1,
    CPP, CPPc, ORVfileNameC, ORVfileNameCC,
};

void initCControlTB()
{
    for (int16_t id = 1; id <= kCButtons; ++id) {
        const int top = coniferButtonTop(id);
        initControlTB1(id, 496, top, 579, top + 21, 2);
    }
}

void initCDisplayTB()
{
    for (int16_t id = 1; id <= kCButtons; ++id) {
        const int top = coniferButtonTop(id);
        // The box shares its top with the button from initCControlTB, so both loops must go
        // through coniferButtonTop to stay aligned on the last page.
        if (CPars[id].hasSD != 1)
            initDisplayTB1(id, 435, top + 1, 491, top + 20, 35, 2);
    }
}

void initCLevelGroup1()
{
    setLevelGR(&LevelG1C[0], 430, 389, 466, 425, "BoughP", "BoughN");
    setLevelGR(&LevelG1C[1], 469, 389, 505, 425, "BranchP", "BranchN");
    setLevelGR(&LevelG1C[2], 508, 389, 544, 425, "PaintP", "PaintN");
    setLevelGR(&LevelG1C[3], 547, 389, 583, 425, "NeedleP", "NeedleN");
    ActiveLevel1C = 0;
}

void initCLevelGroup2()
{
    // The empty label makes showPanelToggles skip slot 6. The slot is kept so that the last toggle
    // stays at index 7, in line with levelParam, and at its usual place (81, 408).
    const char* labels[8] = {TrS, BgS, B1S, B2S, B3S, TwS, "", LfS};
    layOutToggles(LevelG2C, labels, ActiveLevel2C);
}

void initCInterface()
{
    // The records are filled before the layout, since initCDisplayTB reads hasSD from them.
    initCControlP();
    initCControlTB();
    initCDisplayTB();
    initCLevelGroup1();
    initCLevelGroup2();
    for (int16_t& a : ActivePC)
        a = 0;
}

// ---- the conifer names of the panel's operations

void LoadCInterface(int16_t firstLoad) { loadPanelInterface(kPanelC, firstLoad); }
// The page bitmaps are indexed by page alone and shared by all kinds, so this overwrites whatever
// another kind drew there. With firstLoad 0 nothing is created, and a page without a bitmap is
// skipped.
void loadOffScreensC(int16_t firstLoad) { loadPanelPages(kPanelC, firstLoad); }
void loadCBGLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelC, 0, firstLoad); }
void loadCBRLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelC, 1, firstLoad); }
void loadCPTLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelC, 2, firstLoad); }
void loadCFLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelC, 3, firstLoad); }
void loadTheOffScreenC(int16_t firstLoad) { loadPanelWindow(kPanelC, firstLoad); }
void ShowCLevelGroup1(HDC hDC) { showPanelTabs(kPanelC, hDC); }
void ShowCLevelGroup2(HDC hDC) { showPanelToggles(kPanelC, hDC); }

void updatePButtonC(int16_t theP) { selectPanelButton(kPanelC, theP); }
void updateSliderC(int16_t theP) { showPanelSlider(kPanelC, theP); }
void updateSliderCC(int16_t theP, int RealNo) { refreshPanelButton(kPanelC, theP, RealNo, ActiveLevel1C); }

void doCParameters(POINT pnt, int* found) { panelPageHit(kPanelC, ActiveLevel1C, pnt, found); }
void doCBG1Parameters(POINT pnt, int* found) { panelPageHit(kPanelC, 0, pnt, found); }
void doCBR1Parameters(POINT pnt, int* found) { panelPageHit(kPanelC, 1, pnt, found); }
void doCPT1Parameters(POINT pnt, int* found) { panelPageHit(kPanelC, 2, pnt, found); }
void doCFL1Parameters(POINT pnt, int* found) { panelPageHit(kPanelC, 3, pnt, found); }

void doLevelGroup1C(HDC hDC, POINT pnt, int* found) { panelTabHit(kPanelC, hDC, pnt, found); }
void updateG1ButtonC(HDC hDC, int16_t theP) { selectPanelPage(kPanelC, hDC, theP); }
void doLevelGroup2C(HDC hDC, POINT pnt, int* found) { panelToggleHit(kPanelC, hDC, pnt, found); }
void updateG2ButtonC(HDC hDC, int16_t theP) { togglePanelLevel(kPanelC, hDC, theP); }
void adjustModelPC(int16_t whichLevel, int16_t m) { adjustPanelModel(kPanelC, whichLevel, m); }

void doConifers() { switchToKind(kPanelC); }

// Palm control panel: its layout (three pages with no shared button), page
// tabs and the four level toggles, the leaflet density button that follows
// the leaf type, and the palm names of the panel's operations, which are
// written once over the kind's record (PanelDraw.cpp, PanelClicks.cpp).

namespace {

// Each page starts again at 26 because palms have no shared button to leave room for: ids 1, 12
// and 21 all sit there. Equal tops do not collide, since they belong to different pages.
constexpr int16_t kPTops[30] = {0,  26,  53,  73,  93,  113, 133, 153, 173, 200, 220, 240,
                                26, 53,  73,  93,  113, 133, 153, 173, 193,
                                26, 53,  73,  93,  113, 133, 153, 173, 193};

}  // namespace

// The fourth page entry is only filler: its range 0 to -1 is empty, and loadPanelPage turns away
// page 3 because pages is 3. Likewise only the first four levelParam entries belong to toggles.
// Palms alone set flatLevel, here to toggle 3.
const PanelKind kPanelP = {
    3, 303, PPars, PParsB, PParsBoff, PParsD, PParsDoff, ActivePP, &ActiveLevel1P, 3,
    {{0, 1, 11}, {0, 12, 20}, {0, 21, 29}, {0, 0, -1}},
    LevelG1P, LevelG2P, ActiveLevel2P, 4, {14, 76, 111, 196, -1, -1, -1, -1}, 3,
    PPP, PPPc, ORVfileNameP, ORVfileNamePP,
};

void initPControlTB()
{
    // kPButtons must not exceed 29, the last index of kPTops.
    for (int16_t id = 1; id <= kPButtons; ++id)
        initControlTB1(id, 496, kPTops[id], 579, kPTops[id] + 21, 3);
}

void initPDisplayTB()
{
    for (int16_t id = 1; id <= kPButtons; ++id)
        if (PPars[id].hasSD != 1)
            initDisplayTB1(id, 435, kPTops[id] + 1, 491, kPTops[id] + 20, 35, 3);
}

void initPLevelGroup1()
{
    setLevelGR(&LevelG1P[0], 430, 389, 466, 425, "TrunkPP", "TrunkPN");
    setLevelGR(&LevelG1P[1], 469, 389, 505, 425, "StemPP", "StemPN");
    setLevelGR(&LevelG1P[2], 508, 389, 544, 425, "LeafPP", "LeafPN");
    ActiveLevel1P = 0;
}

void initPLevelGroup2()
{
    // Placed by hand rather than by layOutToggles: two in the upper row and two in the lower. The
    // last two take the places that slots 6 and 7 have on the broadleaf panel.
    setLevelGR(&LevelG2P[0], 24, 389, 41, 406, TrS, "");
    setLevelGR(&LevelG2P[1], 43, 389, 60, 406, CsS, "");
    setLevelGR(&LevelG2P[2], 62, 408, 79, 425, StS, "");
    setLevelGR(&LevelG2P[3], 81, 408, 98, 425, LfS, "");
    // A toggle counts as on when its state equals its own index, so all four start on.
    for (int16_t i = 0; i < 4; ++i)
        ActiveLevel2P[i] = i;
}

void initPInterface()
{
    initPControlP();
    initPControlTB();
    initPDisplayTB();
    initPLevelGroup1();
    initPLevelGroup2();
    for (int16_t& a : ActivePP)
        a = 0;
}

// Leaflet density follows a petiole shortened by the panel slider: the
// leaves become pinnate and button 27 a distance in mm (parameter 226). The
// way back to palmate leaves belongs to the Leaf Type editor and file loads.
void switchPLFd()
{
    // Acts only while button 28 is the selected one on the current page, and only below 100: a
    // value of 99 switches, 100 does not.
    const int16_t sel = ActivePP[ActiveLevel1P];
    if (sel != 28 || PPars[28].ccv >= 100)
        return;
    // The table and its committed copy are set together so that they agree on the new leaf type.
    PPP[183].ccv = 1;
    PPPc[183] = 1;
    PPPLFpl = PPars[28].ccv;
    // Button 27 is pointed at parameter 226 with its value and both limits taken over at once, so
    // the record never mixes one parameter's value with another's range.
    ORVA1Pc& b = PPars[27];
    b.Pi = 226;
    b.ccv = PPP[226].ccv;
    b.cmn = PPP[226].cmn;
    b.cmx = PPP[226].cmx;
    // Comes last, when the record already holds the new parameter.
    updatePDisplayPP(27, 0, 2, mmS, 0);
}

// ---- the palm names of the panel's operations

void LoadPInterface(int16_t firstLoad) { loadPanelInterface(kPanelP, firstLoad); }
void loadOffScreensP(int16_t firstLoad) { loadPanelPages(kPanelP, firstLoad); }
void loadPTRLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelP, 0, firstLoad); }
void loadPSTLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelP, 1, firstLoad); }
void loadPLFLOffscreen(int16_t firstLoad) { loadPanelPage(kPanelP, 2, firstLoad); }
void loadTheOffScreenP(int16_t firstLoad) { loadPanelWindow(kPanelP, firstLoad); }
void ShowPLevelGroup1(HDC hDC) { showPanelTabs(kPanelP, hDC); }
void ShowPLevelGroup2(HDC hDC) { showPanelToggles(kPanelP, hDC); }

void updatePButtonP(int16_t theP) { selectPanelButton(kPanelP, theP); }
void updateSliderP(int16_t theP) { showPanelSlider(kPanelP, theP); }
// The caller names the level here; it is not taken from ActiveLevel1P.
void updateSliderPP(int16_t theP, int RealNo, int16_t wLevel) { refreshPanelButton(kPanelP, theP, RealNo, wLevel); }

void doPParameters(POINT pnt, int* found) { panelPageHit(kPanelP, ActiveLevel1P, pnt, found); }
void doPTR1Parameters(POINT pnt, int* found) { panelPageHit(kPanelP, 0, pnt, found); }
void doPST1Parameters(POINT pnt, int* found) { panelPageHit(kPanelP, 1, pnt, found); }
void doPLF1Parameters(POINT pnt, int* found) { panelPageHit(kPanelP, 2, pnt, found); }

void doLevelGroup1P(HDC hDC, POINT pnt, int* found) { panelTabHit(kPanelP, hDC, pnt, found); }
void updateG1ButtonP(HDC hDC, int16_t theP) { selectPanelPage(kPanelP, hDC, theP); }
void doLevelGroup2P(HDC hDC, POINT pnt, int* found) { panelToggleHit(kPanelP, hDC, pnt, found); }
// theP runs from 0 to 3 for palms, and 3 is the record's flatLevel, a case the other two kinds do
// not have.
void updateG2ButtonP(HDC hDC, int16_t theP) { togglePanelLevel(kPanelP, hDC, theP); }
void adjustModelPP(int16_t whichLevel, int16_t m) { adjustPanelModel(kPanelP, whichLevel, m); }

void doPalms() { switchToKind(kPanelP); }
