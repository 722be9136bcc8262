// Palm control panel: its layout (three pages with no shared button), page
// tabs and the four level toggles, the leaflet density button that follows
// the leaf type, and the palm names of the panel's operations, which are
// written once over the kind's record (PanelDraw.cpp, PanelClicks.cpp).
#include "core/AppGlobals1.h"
#include "core/PanelButtons.h"
#include "core/PanelKinds.h"

namespace {

constexpr int16_t kPTops[30] = {0,  26,  53,  73,  93,  113, 133, 153, 173, 200, 220, 240,
                                26, 53,  73,  93,  113, 133, 153, 173, 193,
                                26, 53,  73,  93,  113, 133, 153, 173, 193};

}  // namespace

const PanelKind kPanelP = {
    3, 303, PPars, PParsB, PParsBoff, PParsD, PParsDoff, ActivePP, &ActiveLevel1P, 3,
    {{0, 1, 11}, {0, 12, 20}, {0, 21, 29}, {0, 0, -1}},
    LevelG1P, LevelG2P, ActiveLevel2P, 4, {14, 76, 111, 196, -1, -1, -1, -1}, 3,
    PPP, PPPc, ORVfileNameP, ORVfileNamePP,
};

void initPControlTB()
{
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
    setLevelGR(&LevelG2P[0], 24, 389, 41, 406, TrS, "");
    setLevelGR(&LevelG2P[1], 43, 389, 60, 406, CsS, "");
    setLevelGR(&LevelG2P[2], 62, 408, 79, 425, StS, "");
    setLevelGR(&LevelG2P[3], 81, 408, 98, 425, LfS, "");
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
    const int16_t sel = ActivePP[ActiveLevel1P];
    if (sel != 28 || PPars[28].ccv >= 100)
        return;
    PPP[183].ccv = 1;
    PPPc[183] = 1;
    PPPLFpl = PPars[28].ccv;
    ORVA1Pc& b = PPars[27];
    b.Pi = 226;
    b.ccv = PPP[226].ccv;
    b.cmn = PPP[226].cmn;
    b.cmx = PPP[226].cmx;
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
void updateSliderPP(int16_t theP, int RealNo, int16_t wLevel) { refreshPanelButton(kPanelP, theP, RealNo, wLevel); }

void doPParameters(POINT pnt, int* found) { panelPageHit(kPanelP, ActiveLevel1P, pnt, found); }
void doPTR1Parameters(POINT pnt, int* found) { panelPageHit(kPanelP, 0, pnt, found); }
void doPST1Parameters(POINT pnt, int* found) { panelPageHit(kPanelP, 1, pnt, found); }
void doPLF1Parameters(POINT pnt, int* found) { panelPageHit(kPanelP, 2, pnt, found); }

void doLevelGroup1P(HDC hDC, POINT pnt, int* found) { panelTabHit(kPanelP, hDC, pnt, found); }
void updateG1ButtonP(HDC hDC, int16_t theP) { selectPanelPage(kPanelP, hDC, theP); }
void doLevelGroup2P(HDC hDC, POINT pnt, int* found) { panelToggleHit(kPanelP, hDC, pnt, found); }
void updateG2ButtonP(HDC hDC, int16_t theP) { togglePanelLevel(kPanelP, hDC, theP); }
void adjustModelPP(int16_t whichLevel, int16_t m) { adjustPanelModel(kPanelP, whichLevel, m); }

void doPalms() { switchToKind(kPanelP); }
