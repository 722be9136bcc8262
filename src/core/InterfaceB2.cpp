// Broadleaf control panel: the layout of its buttons, value boxes, page tabs
// and level toggles, the start-up of the shared pieces (file-name box,
// slider, display modes, tools), and the broadleaf names of the panel's
// operations. The operations themselves are written once, in PanelDraw.cpp
// and PanelClicks.cpp, over the kind's record.
#include "core/AppGlobals1.h"
#include "core/PanelButtons.h"
#include "core/PanelKinds.h"

namespace {

// Button tops by id (1..33); every button spans x 496-579 and 21 pixels down.
constexpr int16_t kBTops[34] = {0,   26,  53,  73,  93,  120, 140, 160, 180, 200, 220, 240,
                                53,  73,  93,  113, 133, 153, 180, 200, 220, 240, 267,
                                53,  73,  93,  113, 53,  73,  100, 120, 140, 160, 187};

}  // namespace

const PanelKind kPanelB = {
    1, 301, BPars, BParsB, BParsBoff, BParsD, BParsDoff, ActivePB, &ActiveLevel1B, 4,
    {{0, 1, 11}, {1, 12, 22}, {1, 23, 26}, {1, 27, 33}},
    LevelG1B, LevelG2B, ActiveLevel2B, 8, {21, 36, 73, 74, 75, 87, 100, 94}, -1,
    BPP, BPPc, ORVfileNameB, ORVfileNameBB,
};

// Button and value-box rectangles shared with the conifer panel (ids 1..26).
int16_t broadleafButtonTop(int16_t id)
{
    return id >= 1 && id <= 33 ? kBTops[id] : 0;
}

void initBControlTB()
{
    for (int16_t id = 1; id <= kBButtons; ++id)
        initControlTB1(id, 496, kBTops[id], 579, kBTops[id] + 21, 1);
}

void initBDisplayTB()
{
    for (int16_t id = 1; id <= kBButtons; ++id)
        if (BPars[id].hasSD != 1)
            initDisplayTB1(id, 435, kBTops[id] + 1, 491, kBTops[id] + 20, 35, 1);
}

void initBLevelGroup1()
{
    setLevelGR(&LevelG1B[0], 430, 389, 466, 425, "BoughP", "BoughN");
    setLevelGR(&LevelG1B[1], 469, 389, 505, 425, "BranchP", "BranchN");
    setLevelGR(&LevelG1B[2], 508, 389, 544, 425, "PaintP", "PaintN");
    setLevelGR(&LevelG1B[3], 547, 389, 583, 425, "LeafP", "LeafN");
    ActiveLevel1B = 0;
}

void initBLevelGroup2()
{
    const char* labels[8] = {TrS, BgS, B1S, B2S, B3S, TwS, StS, LfS};
    layOutToggles(LevelG2B, labels, ActiveLevel2B);
}

void initBInterface()
{
    initFileNameD();
    initBControlP();
    initBControlTB();
    initBDisplayTB();
    initSlider();
    initBLevelGroup1();
    initBLevelGroup2();
    initLevelGroup3();
    initLevelGroup4();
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
void loadTheOffScreenB(int16_t firstLoad) { loadPanelWindow(kPanelB, firstLoad); }
void ShowBLevelGroup1(HDC hDC) { showPanelTabs(kPanelB, hDC); }
void ShowBLevelGroup2(HDC hDC) { showPanelToggles(kPanelB, hDC); }

void updatePButtonB(int16_t theP) { selectPanelButton(kPanelB, theP); }
void updateSliderB(int16_t theP) { showPanelSlider(kPanelB, theP); }
void updateSliderBB(int16_t theP, int RealNo) { refreshPanelButton(kPanelB, theP, RealNo, ActiveLevel1B); }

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
