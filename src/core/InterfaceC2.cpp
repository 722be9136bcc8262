// Conifer control panel: its layout (buttons 1-26 sit where the broadleaf
// ones do, the Needle page has its own), page tabs and level toggles (no
// leaf-stem level), and the conifer names of the panel's operations, which
// are written once over the kind's record (PanelDraw.cpp, PanelClicks.cpp).
#include "core/AppGlobals1.h"
#include "core/PanelButtons.h"
#include "core/PanelKinds.h"

namespace {

constexpr int16_t kCNeedleTops[5] = {53, 73, 93, 113, 133};   // ids 27..31

// Ids from 27 up must not fall through to the broadleaf tops, since that panel's leaf page is
// spaced differently: id 29 gives index 2 and top 93 here, but 100 there. There is no upper check,
// so the id may not exceed 31.
int16_t coniferButtonTop(int16_t id)
{
    return id >= 27 ? kCNeedleTops[id - 27] : broadleafButtonTop(id);
}

}  // namespace

// The shared panel operations reach the conifer's state through this record, so its page ranges,
// tabs and toggles must agree with the init functions below. In a page entry the first number is
// the button shared from another page, then come the first and last id; page 0 has 0 there because
// button 1 already lies in 1 to 11. The -1 in the seventh toggle place marks the leaf-stem level
// that conifers lack.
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

// Needs CPars filled by initCControlP, because editor-only buttons (hasSD 1), such as 31, get no
// value box. A box is inset one pixel at the top and bottom of its button: top 93 gives a button
// from 93 to 114 and a box from 94 to 113.
void initCDisplayTB()
{
    for (int16_t id = 1; id <= kCButtons; ++id) {
        const int top = coniferButtonTop(id);
        if (CPars[id].hasSD != 1)
            initDisplayTB1(id, 435, top + 1, 491, top + 20, 35, 2);
    }
}

// Tab order is page order, so index 3 must stay the needle page of kPanelC. Tabs are 36 pixels
// wide and start 39 apart, which leaves a gap of 3.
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
    // The seventh place is held open so that LfS stays at index 7, in step with the last toggle
    // entry of kPanelC.
    const char* labels[8] = {TrS, BgS, B1S, B2S, B3S, TwS, "", LfS};
    layOutToggles(LevelG2C, labels, ActiveLevel2C);
}

// The file-name box, the slider and level groups 3 and 4 are not set up here; initBInterface does
// that.
void initCInterface()
{
    initCControlP();
    initCControlTB();
    initCDisplayTB();
    initCLevelGroup1();
    initCLevelGroup2();
    // Button ids start at 1, so 0 means that no button is selected.
    for (int16_t& a : ActivePC)
        a = 0;
}

// ---- the conifer names of the panel's operations

void LoadCInterface(int16_t firstLoad) { loadPanelInterface(kPanelC, firstLoad); }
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
// The page on show is passed along here, whereas the palm counterpart lets its caller name the
// page.
void updateSliderCC(int16_t theP, int RealNo) { refreshPanelButton(kPanelC, theP, RealNo, ActiveLevel1C); }

// Tests the click against the page on show; the four functions after it each test one fixed page.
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
