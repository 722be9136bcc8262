// Control panel drawing: the shared layout pieces (file-name box, slider,
// display modes, tools), the faces of buttons, toggles, value boxes and the
// slider, and the building of the page bitmaps and the window offscreen for
// any kind. What clicks do is PanelClicks.cpp and PanelSlider.cpp; the
// per-kind layout tables are in PanelLayouts.cpp.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/DefaultSets.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelKinds.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ValueBoxes.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "dialogs/Dialogs.h"
#include "files/Files.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

namespace {

constexpr int kPageW = 196, kPageH = 372;     // every page bitmap covers (427, 5)-(623, 377)
constexpr int kWindowW = 629, kWindowH = 433;
constexpr int kCanvasW = 368, kCanvasH = 347;

RECT toPage(int left, int top, int right, int bottom)
{
    return RECT{left - offsetLevel1X, top - offsetLevel1Y, right - offsetLevel1X, bottom - offsetLevel1Y};
}

ThreeRects toPage(const ThreeRects& w)
{
    ThreeRects p = w;
    for (RECT* r : {&p.pR, &p.tR, &p.uR})
        OffsetRect(r, -offsetLevel1X, -offsetLevel1Y);
    return p;
}

void line(HDC dc, int pen, std::initializer_list<POINT> pts)
{
    SelectObject(dc, ORVApens[pen]);
    const POINT* p = pts.begin();
    MoveToEx(dc, p->x, p->y, nullptr);
    for (++p; p != pts.end(); ++p)
        LineTo(dc, p->x, p->y);
}

void fill(HDC dc, const RECT& r, int colour)
{
    FillRect(dc, &r, ORVAbrush[colour]);
}

void text(HDC dc, RECT r, const char* s, UINT align, int fg, int bg)
{
    getText2(dc, &r, s, int16_t(bg), int16_t(fg), align);
}

// An offscreen compatible with the window's DC, with the palette and the
// interface font selected; the bitmap it replaces is kept for the clean-up.
void makeOffscreen(HDC& dc, HBITMAP& bitmap, HBITMAP& old, int w, int h)
{
    if (dc != nullptr)
        return;   // built once; later builds only redraw
    bitmap = CreateCompatibleBitmap(hORVADC, w, h);
    dc = CreateCompatibleDC(hORVADC);
    SelectPalette(dc, hPalette, FALSE);
    RealizePalette(dc);
    HGDIOBJ previousFont = SelectObject(dc, ORVAfont);
    if (oldORVAfont == nullptr)
        oldORVAfont = previousFont;
    old = SelectObject(dc, bitmap);
}

// A parameter button's editor mark and the room its label keeps from it, in
// pixels from the button's edges. The label's advance, which holds its ink,
// ends at right - kLabelRight at most (the mark's left stroke at right - 8,
// two blank columns before it) and starts at left + kLabelLeft at least (the
// inner bevel line at left + 2, two blank columns after it).
constexpr int kMarkLeft = 8;
constexpr int kLabelRight = kMarkLeft + 2;
constexpr int kLabelLeft = 5;

// Whether a label centred on button r would end within 2 pixels of its mark.
// The centring is the text drawing's own: (width - advance) / 2 from the left.
bool labelCrowdsMark(HDC dc, const RECT& r, const char* name)
{
    SIZE size{};
    if (!GetTextExtentPoint32(dc, name, -1, &size))
        return false;
    const int centredLeft = r.left + (r.right - r.left - size.cx) / 2;
    return centredLeft + size.cx > r.right - kLabelRight;
}

void drawButton(const PanelKind& k, HDC dc, int16_t id, int pressed)
{
    const ORVA1Pc& b = k.pars[id];
    loadPbutton(dc, &k.parsBoff[id], pressed, b.pName, b.hasSD);
}

void drawValueBox(const PanelKind& k, HDC dc, int16_t id)
{
    const ORVA1Pc& b = k.pars[id];
    const ThreeRects& d = k.parsDoff[id];
    getPDisplay(dc, &d.pR, &d.tR, &d.uR, b.ccv, b.unit, 0, 2, b.RealNo);
}

void replaceRegion(HRGN& rgn, const RECT& r, bool up)
{
    if (rgn != nullptr)
        DeleteObject(rgn);
    const int mid = r.left + (r.right - r.left) / 2;
    POINT pts[3];
    if (up) {
        pts[0] = {r.left, r.bottom}, pts[1] = {r.right, r.bottom}, pts[2] = {mid, r.top};
    } else {
        pts[0] = {r.left, r.top}, pts[1] = {r.right, r.top}, pts[2] = {mid, r.bottom};
    }
    rgn = CreatePolygonRgn(pts, 3, ALTERNATE);
}

}  // namespace

// ---- value text

// Decimal text of v, with a point before the last digit (RealNo 1) or the
// last two (RealNo 2). buf holds at least 16 characters.
void panelValueText(char* buf, int16_t v, int RealNo)
{
    std::memset(buf, 0, 16);
    auto res = std::to_chars(buf, buf + 8, int(v));
    const int16_t len = int16_t(res.ptr - buf);
    if (RealNo == 1)
        ToRealNo1(buf, len);
    else if (RealNo == 2)
        ToRealNo2(buf, len);
}

// ---- shared layout

void setLevelGR(LevelGR* g, int left, int top, int right, int bottom, const char* name1,
                const char* name2)
{
    SetRect(&g->cR, left, top, right, bottom);
    std::memset(g->BMname, 0, sizeof g->BMname);
    std::snprintf(g->BMname[0], sizeof g->BMname[0], "%s", name1 ? name1 : "");
    std::snprintf(g->BMname[1], sizeof g->BMname[1], "%s", name2 ? name2 : "");
}

void layOutToggles(LevelGR* g, const char* const labels[8], int16_t* state)
{
    for (int16_t i = 0; i < 8; ++i) {
        const int x = 24 + 19 * (i % 4);
        const int y = i < 4 ? 389 : 408;
        setLevelGR(&g[i], x, y, x + 17, y + 17, labels[i], "");
        state[i] = i < 5 ? i : int16_t(-1);
    }
}

void initControlTB1(int16_t wP, int left, int top, int right, int bottom, int16_t wType)
{
    const PanelKind* k = panelKind(wType);
    if (k == nullptr || wP < 0 || wP >= 40)
        return;
    SetRect(&k->parsB[wP], left, top, right, bottom);
    k->parsBoff[wP] = toPage(left, top, right, bottom);
}

void initDisplayTB1(int16_t wP, int left, int top, int right, int bottom, int boxSplit, int16_t wType)
{
    const PanelKind* k = panelKind(wType);
    if (k == nullptr || wP < 0 || wP >= 40)
        return;
    ThreeRects& d = k->parsD[wP];
    SetRect(&d.pR, left, top, right, bottom);
    SetRect(&d.tR, left + 2, top + 3, left + boxSplit, bottom - 3);
    SetRect(&d.uR, left + boxSplit, top + 3, right - 2, bottom - 3);
    k->parsDoff[wP] = toPage(d);
}

void initFileNameD()
{
    SetRect(&FileNameD.pR, 435, 5, 614, 22);
    SetRect(&FileNameD.tR, 437, 8, 612, 19);
    FileNameD.uR = RECT{};
    FileNameDoff = toPage(FileNameD);
    FileNameDoff.uR = RECT{};
}

void initSlider()
{
    SetRect(&SliderB, 596, 29, 612, 332);
    SetRect(&SliderUpB, 593, 344, 614, 355);
    SetRect(&SliderDwB, 593, 358, 614, 369);
    SliderBoff = toPage(596, 29, 612, 332);
    SliderUpBoff = toPage(593, 344, 614, 355);
    SliderDwBoff = toPage(593, 358, 614, 369);
}

void initLevelGroup3()
{
    setLevelGR(&LevelG3[1], 119, 389, 155, 425, "LinearP", "LinearN");
    setLevelGR(&LevelG3[2], 158, 389, 194, 425, "WFrameP", "WFrameN");
    setLevelGR(&LevelG3[3], 197, 389, 233, 425, "RenderP", "RenderN");
    setLevelGR(&LevelG3[4], 236, 389, 272, 425, "EnvelopeP", "EnvelopeN");
    ActiveLevel3 = 1;
    ModelMode = 1;
}

// The zoom box is laid out with the zoom tool (initZoom).
void initLevelGroup4()
{
    setLevelGR(&LevelG4[0], 326, 389, 343, 406, "ZoomP", "ZoomN");
    setLevelGR(&LevelG4[1], 345, 389, 362, 406, "TranslatP", "TranslatN");
    setLevelGR(&LevelG4[2], 326, 408, 343, 425, "SawP", "SawN");
    setLevelGR(&Draw, 365, 389, 401, 425, "DrawP", "DrawN");
    SetRect(&DrawBlink, 371, 395, 377, 397);
    initBDisplayTB2(&SawV, 304, 408, 324, 425, -1);
    ActiveLevel4 = -1;
}

// ---- faces

// Parameter button: two bevel lines per edge inside a black frame; the
// lower-right lines sit one pixel further in than the upper-left ones. The
// label is centred on the whole button; on a button with the editor mark
// (two strokes near its top right) a label that would come within 2 pixels
// of the mark is set right-aligned in the room left of it instead, 2 pixels
// clear of the mark and of the left bevel. A label wider than that room is
// drawn a size smaller by the text fitting.
void loadPbutton(HDC hDC, const RECT* DButton, int pressed, const char* name, int16_t hasSD)
{
    const RECT& r = *DButton;
    const int face = pressed ? 13 : 5;
    const int light = pressed ? 8 : 6;   // upper-left
    const int dark = pressed ? 3 : 8;    // lower-right
    fill(hDC, r, face);
    FrameRect(hDC, &r, ORVAbrush[255]);
    for (int i = 1; i <= 2; ++i) {
        line(hDC, light, {{r.left + i, r.bottom - 1 - i}, {r.left + i, r.top + i}, {r.right - 1 - i, r.top + i}});
        line(hDC, dark, {{r.right - 1 - i, r.top + i}, {r.right - 1 - i, r.bottom - 1 - i},
                         {r.left + i, r.bottom - 1 - i}});
    }
    const bool marked = hasSD == 2;
    if (marked && labelCrowdsMark(hDC, r, name))
        text(hDC, RECT{r.left + kLabelLeft, r.top, r.right - kLabelRight, r.bottom}, name, DT_RIGHT, 255, face);
    else
        text(hDC, r, name, DT_CENTER, 255, face);
    if (marked) {
        line(hDC, 255, {{r.right - kMarkLeft, r.top + 5}, {r.right - kMarkLeft, r.top + 8}});
        line(hDC, 255, {{r.right - kMarkLeft + 2, r.top + 5}, {r.right - kMarkLeft + 2, r.top + 8}});
    }
}

void loadPButton(HDC hDC, int16_t theP, int pressed)
{
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr || theP < 1 || theP >= 40)
        return;
    drawButton(*k, hDC, theP, pressed);
}

// Level toggle: one bevel line per edge.
void loadG2button(HDC hDC, const RECT* DButton, int pressed, const char* name)
{
    const RECT& r = *DButton;
    const int face = pressed ? 13 : 5;
    fill(hDC, r, face);
    FrameRect(hDC, &r, ORVAbrush[255]);
    line(hDC, pressed ? 8 : 6, {{r.left + 1, r.bottom - 2}, {r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}});
    line(hDC, pressed ? 3 : 8, {{r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 2}, {r.left + 1, r.bottom - 2}});
    text(hDC, r, name, DT_CENTER, 255, face);
}

// Sunken value box: dark on the left and top, light on the bottom and right,
// two lines each; the value in yellow on black.
void getPDisplay(HDC hDC, const RECT* pR, const RECT* tR, const RECT* uR, int16_t PValue,
                 const char* unit, int noUnit, int tJust, int RealNo)
{
    const RECT& r = *pR;
    fill(hDC, r, 255);
    for (int i = 0; i < 2; ++i) {
        line(hDC, 4, {{r.left + i, r.bottom - 1 - i}, {r.left + i, r.top + i}, {r.right - i, r.top + i}});
        line(hDC, 3, {{r.left + 1 + i, r.bottom - 1 - i}, {r.right - 1 - i, r.bottom - 1 - i},
                      {r.right - 1 - i, r.top + i}});
    }
    char buf[16];
    panelValueText(buf, PValue, RealNo);
    text(hDC, *tR, buf, tJust == 1 ? DT_CENTER : DT_RIGHT, 13, 255);
    if (!noUnit)
        text(hDC, *uR, unit, DT_CENTER, 13, 255);
}

void loadPDisplay(HDC hDC, int16_t theP)
{
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr || theP < 1 || theP >= 40)
        return;
    drawValueBox(*k, hDC, theP);
}

void getDButton(HDC hDC, const RECT* pR, const char* name)
{
    const RECT& r = *pR;
    fill(hDC, r, 2);
    line(hDC, 4, {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right, r.top}});
    line(hDC, 4, {{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top}});
    line(hDC, 3, {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
    line(hDC, 3, {{r.left + 1, r.bottom - 3}, {r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}});
    text(hDC, r, name, DT_CENTER, 255, 2);
}

// The slider bar's level: red from cVy down, black above.
void drawSliderLevel(HDC hDC, int16_t cVy)
{
    fill(hDC, SliderBoff, 255);
    if (cVy != -1)
        fill(hDC, RECT{SliderBoff.left, cVy, SliderBoff.right, SliderBoff.bottom}, 12);
}

void loadSlider(HDC hDC, int16_t cVy)
{
    RECT f = SliderBoff;
    InflateRect(&f, 1, 1);
    for (int i = 1; i <= 2; ++i) {
        line(hDC, 7, {{f.left - i, f.bottom + i - 1}, {f.left - i, f.top - i}, {f.right + i, f.top - i}});
        line(hDC, 3, {{f.right + i - 1, f.top - i + 1}, {f.right + i - 1, f.bottom + i - 1},
                      {f.left - i, f.bottom + i - 1}});
    }
    FrameRect(hDC, &f, ORVAbrush[255]);
    drawSliderLevel(hDC, cVy);
    loadSliderUp(hDC);
    loadSliderDw(hDC);
}

void loadSliderUp(HDC hDC)
{
    replaceRegion(SliderUpRgn, SliderUpB, true);
    replaceRegion(SliderUpRgnOff, SliderUpBoff, true);
    LoadPicture(hhInstance, hDC, "SUpP", &SliderUpBoff);
}

void loadSliderDw(HDC hDC)
{
    replaceRegion(SliderDwRgn, SliderDwB, false);
    replaceRegion(SliderDwRgnOff, SliderDwBoff, false);
    LoadPicture(hhInstance, hDC, "SDwP", &SliderDwBoff);
}

// ---- rows below the canvas and the boxes above it

void showPanelTabs(const PanelKind& k, HDC hDC)
{
    for (int16_t t = 0; t < k.pages; ++t)
        LoadPicture(hhInstance, hDC, k.tabs[t].BMname[t == *k.page ? 1 : 0], &k.tabs[t].cR);
}

void showPanelToggles(const PanelKind& k, HDC hDC)
{
    for (int16_t i = 0; i < k.levels; ++i)
        if (k.toggles[i].BMname[0][0] != '\0')
            loadG2button(hDC, &k.toggles[i].cR, k.level[i] == i, k.toggles[i].BMname[0]);
}

void ShowLevelGroup3(HDC hDC)
{
    for (int16_t i = 1; i <= 4; ++i)
        LoadPicture(hhInstance, hDC, LevelG3[i].BMname[i == ActiveLevel3 ? 1 : 0], &LevelG3[i].cR);
}

void ShowLevelGroup4(HDC hDC)
{
    const auto tool = [&](int16_t t) {
        LoadPicture(hhInstance, hDC, LevelG4[t].BMname[t == ActiveLevel4 ? 1 : 0], &LevelG4[t].cR);
    };
    LoadPicture(hhInstance, hDC, Draw.BMname[0], &Draw.cR);
    tool(0);
    getPDisplay(hDC, &ZoomV.pR, &ZoomV.tR, &ZoomV.uR, roundT16(std::pow(2.0, ZoomFactor)), "", 1, 1, 0);
    tool(1);
    tool(2);
    getPDisplay(hDC, &SawV.pR, &SawV.tR, &SawV.uR, SAWn, "", 1, 1, 0);
}

void ShowAEdisplays(HDC hDC)
{
    static const char* const kDeg = "\xC2\xB0";
    getPDisplay(hDC, &VPATextBox.pR, &VPATextBox.tR, &VPATextBox.uR, Azimuth, kDeg, 0, 2, 0);
    getDButton(hDC, &VPAButton, aS);
    getPDisplay(hDC, &VPETextBox.pR, &VPETextBox.tR, &VPETextBox.uR, Elevation, kDeg, 0, 2, 0);
    getDButton(hDC, &VPEButton, eS);
}

void ShowHSdisplays(HDC hDC)
{
    getPDisplay(hDC, &HTextBox.pR, &HTextBox.tR, &HTextBox.uR, treeHeightHundredths(), "m", 0, 2, 2);
    getDButton(hDC, &HButton, hS);
    getPDisplay(hDC, &STextBox.pR, &STextBox.tR, &STextBox.uR, treeSpreadHundredths(), "m", 0, 2, 2);
    getDButton(hDC, &SButton, sS);
}

// ---- file-name box

void getFileNameD(HDC hDC, const RECT* pR, const RECT* tR, const char* FileName, int tJust)
{
    const RECT& r = *pR;
    fill(hDC, r, 255);
    for (int i = 0; i < 2; ++i) {
        line(hDC, 4, {{r.left + i, r.bottom - 1 - i}, {r.left + i, r.top + i}, {r.right - i, r.top + i}});
        line(hDC, 3, {{r.left + 1 + i, r.bottom - 1 - i}, {r.right - 1 - i, r.bottom - 1 - i},
                      {r.right - 1 - i, r.top + i}});
    }
    text(hDC, *tR, FileName, tJust == 1 ? DT_CENTER : DT_RIGHT, 13, 255);
}

void updateFileNameD2(HDC hDC, const RECT* tR, const char* FileName, int tJust)
{
    fill(hDC, *tR, 255);
    text(hDC, *tR, FileName, tJust == 1 ? DT_CENTER : DT_RIGHT, 13, 255);
}

// Paths from our own file dialogs use '/', those kept in older files '\'.
// The name shown is the last path part without its extension (the part from
// its last dot on, when that dot is not its first character).
void saveFileName(char* FileName1, const char* FileName2)
{
    const char* last = FileName2;
    for (const char* p = FileName2; *p; ++p)
        if (*p == '\\' || *p == '/')
            last = p + 1;
    size_t n = std::strlen(last);
    for (size_t i = n; i > 1; --i)
        if (last[i - 1] == '.') {
            n = i - 1;
            break;
        }
    std::memmove(FileName1, last, n);
    FileName1[n] = '\0';
}

void updateFileNameD(const char* FileName)
{
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr || FileName == nullptr)
        return;
    std::strncpy(k->fileName, FileName, sizeof ORVfileNameB - 1);
    k->fileName[sizeof ORVfileNameB - 1] = '\0';
    saveFileName(k->shownName, k->fileName);
    for (int16_t p = 0; p < k->pages; ++p)
        if (hBPLmemDC[p] != nullptr)
            updateFileNameD2(hBPLmemDC[p], &FileNameDoff.tR, k->shownName, 1);
    if (hORVAmemDC == nullptr)
        return;
    updateFileNameD2(hORVAmemDC, &FileNameD.tR, k->shownName, 1);
    const RECT& t = FileNameD.tR;
    BitBlt(hORVADC, t.left, t.top, t.right - t.left, t.bottom - t.top, hORVAmemDC, t.left, t.top, SRCCOPY);
}

// ---- page bitmaps and the window offscreen

void loadPanelPage(const PanelKind& k, int16_t page, int16_t firstLoad)
{
    if (page < 0 || page >= k.pages)
        return;
    if (firstLoad)
        makeOffscreen(hBPLmemDC[page], BPLmem[page], oldBPLmem[page], kPageW, kPageH);
    HDC dc = hBPLmemDC[page];
    if (dc == nullptr)
        return;
    fill(dc, RECT{0, 0, kPageW, kPageH}, 2);
    const PanelPage& pg = k.pageSpec[page];
    const int16_t sel = k.activeP[page];
    const auto button = [&](int16_t id) {
        const int16_t hasSD = k.pars[id].hasSD;
        drawButton(k, dc, id, id == sel && hasSD != 1);
        if (hasSD != 1)
            drawValueBox(k, dc, id);
    };
    if (pg.shared > 0)
        button(pg.shared);
    for (int16_t id = pg.first; id <= pg.last; ++id)
        button(id);
    loadSlider(dc, sel >= 1 ? k.pars[sel].cVy : int16_t(-1));
    getFileNameD(dc, &FileNameDoff.pR, &FileNameDoff.tR, k.shownName, 1);
}

void loadPanelPages(const PanelKind& k, int16_t firstLoad)
{
    // Palms draw pages 0-2; the start-up build still makes all four bitmaps.
    for (int16_t p = 0; p < 4; ++p) {
        if (firstLoad && p >= k.pages)
            makeOffscreen(hBPLmemDC[p], BPLmem[p], oldBPLmem[p], kPageW, kPageH);
        loadPanelPage(k, p, firstLoad);
    }
}

void loadPanelWindow(const PanelKind& k, int16_t firstLoad)
{
    if (firstLoad) {
        makeOffscreen(hORVAmemDC, ORVAmem, oldORVAmem, kWindowW, kWindowH);
        SelectObject(hORVADC, ORVAfont);
    }
    HDC dc = hORVAmemDC;
    if (dc == nullptr)
        return;
    DrawWindowZones(dc);
    showPanelTabs(k, dc);
    showPanelToggles(k, dc);
    ShowLevelGroup3(dc);
    ShowLevelGroup4(dc);
    ShowAEdisplays(dc);
    ShowHSdisplays(dc);
    const int16_t page = *k.page;
    if (page >= 0 && page < k.pages && hBPLmemDC[page] != nullptr)
        BitBlt(dc, offsetLevel1X, offsetLevel1Y, kPageW, kPageH, hBPLmemDC[page], 0, 0, SRCCOPY);
    BitBlt(hORVADC, 0, 0, kWindowW, kWindowH, dc, 0, 0, SRCCOPY);
}

void loadOffScreenCanvas()
{
    makeOffscreen(hCANVASmemDC, CANVASmem, oldCANVASmem, kCanvasW, kCanvasH);
}

void loadPanelInterface(const PanelKind& k, int16_t firstLoad)
{
    loadPanelPages(k, firstLoad);
    loadPanelWindow(k, firstLoad);
    if (k.type == 1 && firstLoad)
        loadOffScreenCanvas();
}

// setBtnValue: shows a bitmap button in a new state by drawing its bitmap
// into an offscreen and copying that rectangle to the window. It belongs to
// the panel drawing; it lives in a file of its own so that the panel code
// (and tests) can take its place without touching the rest.

void setBtnValue(HDC hDC, HDC hMemDC, RECT* BBox, const char* BMname)
{
    LoadPicture(hhInstance, hMemDC, BMname, BBox);
    BitBlt(hDC, BBox->left, BBox->top, BBox->right - BBox->left, BBox->bottom - BBox->top, hMemDC,
           BBox->left, BBox->top, SRCCOPY);
}
