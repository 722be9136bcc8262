// What tells the three control panels apart, gathered in one record per kind
// so that drawing, selection, tabs, toggles and the slider are written once.
// Only the panel's own modules use this header.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "app/Panel.h"
#include "base/Types.h"

// The buttons of one page: button `shared` (1 on broadleaf and conifer pages
// past the first, 0 none) and then ids first..last.
struct PanelPage {
    int16_t shared;
    int16_t first, last;
};

struct PanelKind {
    int16_t type;                  // 1 broadleaf, 2 conifer, 3 palm
    int menuItem;                  // Type menu item: 301, 302, 303
    ORVA1Pc* pars;                 // button records
    RECT* parsB;                   // button rectangles, window
    RECT* parsBoff;                // the same, page bitmap
    ThreeRects* parsD;             // value boxes, window
    ThreeRects* parsDoff;          // the same, page bitmap
    int16_t* activeP;              // selected button per page
    int16_t* page;                 // current page
    int16_t pages;                 // 4 or 3
    PanelPage pageSpec[4];
    LevelGR* tabs;                 // page tabs, one per page
    LevelGR* toggles;              // level toggles
    int16_t* level;                // level toggle states
    int16_t levels;                // 8 or 4
    int16_t levelParam[8];         // the model parameter of each level, -1 none
    int16_t flatLevel;             // level whose model goes to 2 when shown (palm leaflets), -1 none
    IvalueA* PP;                   // parameter table
    int16_t* PPc;                  // its committed copy
    char* fileName;                // last parameter file, full path
    char* shownName;               // its name in the file-name box
};

extern const PanelKind kPanelB;
extern const PanelKind kPanelC;
extern const PanelKind kPanelP;

// The record of a kind (1..3); nullptr for any other value.
const PanelKind* panelKind(int16_t type);

// ---- layout helpers
void setLevelGR(LevelGR* g, int left, int top, int right, int bottom, const char* name1,
                const char* name2);
// The eight 17 x 17 level toggles of broadleaf and conifer panels in their
// start states (levels 0-4 shown); an empty label leaves a toggle out.
void layOutToggles(LevelGR* g, const char* const labels[8], int16_t* state);
int16_t broadleafButtonTop(int16_t id);   // top of broadleaf button id, 0 outside 1..33

// ---- generic operations behind the per-kind names
void loadPanelInterface(const PanelKind& k, int16_t firstLoad);
void loadPanelPage(const PanelKind& k, int16_t page, int16_t firstLoad);
void loadPanelPages(const PanelKind& k, int16_t firstLoad);
void loadPanelWindow(const PanelKind& k, int16_t firstLoad);
void showPanelTabs(const PanelKind& k, HDC hDC);
void showPanelToggles(const PanelKind& k, HDC hDC);
void panelPageHit(const PanelKind& k, int16_t page, POINT pnt, int* found);
void selectPanelButton(const PanelKind& k, int16_t theP);
void showPanelSlider(const PanelKind& k, int16_t theP);
void refreshPanelButton(const PanelKind& k, int16_t theP, int RealNo, int16_t wLevel);
void panelTabHit(const PanelKind& k, HDC hDC, POINT pnt, int* found);
void selectPanelPage(const PanelKind& k, HDC hDC, int16_t theP);
void panelToggleHit(const PanelKind& k, HDC hDC, POINT pnt, int* found);
void togglePanelLevel(const PanelKind& k, HDC hDC, int16_t theP);
void adjustPanelModel(const PanelKind& k, int16_t whichLevel, int16_t m);
void switchToKind(const PanelKind& k);
