// Control panel: page pixels against the layout and colour rules (text masked),
// button selection by editor flag, the panel slider (bar, drag limits, arrow
// steps and their pacing), level toggles, display modes, tools, the kind
// switch, and the beep while an editor is open. Input goes through the click
// router with posted mouse messages, as the window procedure would pass it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelButtons.h"
#include "app/PanelKinds.h"
#include "app/DefaultSets.h"
#include "app/KindDispatch.h"
#include "app/ViewPoint.h"
#include "app/Zoom.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

// ---- recorders in place of the redraw entry and the editors
static std::vector<int> gDraws;      // 1 for every drawing the panel asked for
static std::vector<int> gDialogs;    // getDialog button ids

void recordDraw() { gDraws.push_back(1); }

// Every kind's drawing entries record the drawing instead of walking a tree.
void installDrawRecorder()
{
    for (int k = 1; k <= 3; ++k)
        for (int m = 1; m <= 4; ++m)
            KindRows[k].draw[m] = recordDraw;
}
void getDialog(int16_t theP) { gDialogs.push_back(theP); }

namespace {

LRESULT testWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestResetPlatform();
        TestUseManualClock(true);
        resetProgramState();
        programwindow::registerClass("OrvaPanelTest", testWndProc);
        ORVAwnd = CreateWindow("OrvaPanelTest", "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631,
                               473, nullptr, nullptr, nullptr, nullptr);
        ORVAmenu = LoadMenu(nullptr, "Orva");
        SetMenu(ORVAwnd, ORVAmenu);
        ShowWindow(ORVAwnd, SW_SHOW);
        installDrawRecorder();
        programwindow::loadTablesPaletteTextsFont();
        programwindow::initZonesAndPanels();
        LoadBInterface(1);
        gDraws.clear();
        gDialogs.clear();
    }
    void TearDown() override
    {
        resetKindRows();
        TestResetPlatform();
    }

    // A click as the window procedure passes it, with the mouse messages
    // that follow it already queued (a tracker takes them off the queue).
    void click(int x, int y, std::vector<POINT> moves = {}, POINT up = {-1, -1})
    {
        // The press itself, taken off the queue as the window procedure
        // would: the window keeps the mouse until the release.
        MSG m;
        TestMouse(ORVAwnd, WM_LBUTTONDOWN, x, y);
        while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        for (POINT p : moves)
            TestMouse(ORVAwnd, WM_MOUSEMOVE, p.x, p.y);
        if (up.x < 0)
            up = POINT{x, y};
        TestMouse(ORVAwnd, WM_LBUTTONUP, up.x, up.y);
        doORVA(ORVAwnd, POINT{x, y});
        while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
    }
    void clickButton(const RECT& r) { click(r.left + 3, r.top + 3); }

    static uint32_t colour(int i) { return ResolveColor(hORVADC, PALETTEINDEX(i)); }
    static uint32_t pixel(HDC dc, int x, int y) { return GetDCSurface(dc)->row(y)[x]; }
};

// ---- page pixels ----------------------------------------------------------------

// The expected page, painted from the layout tables and colour rules alone.
struct ExpectedPage {
    Surface s;
    std::vector<RECT> masks;   // text areas, not compared
    explicit ExpectedPage(uint32_t bg)
    {
        s.width = 196, s.height = 372;
        s.pixels.assign(196 * 372, bg);
    }
    void set(int x, int y, uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < s.width && y < s.height)
            s.row(y)[x] = c;
    }
    void fill(RECT r, uint32_t c)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                set(x, y, c);
    }
    void frame(RECT r, uint32_t c)
    {
        for (int x = r.left; x < r.right; ++x)
            set(x, r.top, c), set(x, r.bottom - 1, c);
        for (int y = r.top; y < r.bottom; ++y)
            set(r.left, y, c), set(r.right - 1, y, c);
    }
    void hline(int x0, int x1, int y, uint32_t c) { for (int x = x0; x <= x1; ++x) set(x, y, c); }
    void vline(int x, int y0, int y1, uint32_t c) { for (int y = y0; y <= y1; ++y) set(x, y, c); }
    void picture(const char* name, RECT at)
    {
        HBITMAP b = LoadBitmap(nullptr, name);
        ASSERT_NE(b, nullptr) << name;
        const Surface* p = GetBitmapSurface(b);
        for (int y = 0; y < at.bottom - at.top; ++y)
            for (int x = 0; x < at.right - at.left; ++x)
                set(at.left + x, at.top + y, p->row(y)[x]);
        DeleteObject(b);
    }
    bool masked(int x, int y) const
    {
        for (const RECT& r : masks)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return true;
        return false;
    }
};

// Button (page pixels): face, black frame, two bevel lines per edge; the
// editor mark of flag-2 buttons; its label's area masked.
void paintButton(ExpectedPage& e, RECT r, bool pressed, int16_t hasSD, uint32_t (*c)(int))
{
    e.fill(r, c(pressed ? 13 : 5));
    e.frame(r, c(255));
    const uint32_t ul = c(pressed ? 8 : 6), lr = c(pressed ? 3 : 8);
    for (int i = 1; i <= 2; ++i) {
        e.vline(r.left + i, r.top + i, r.bottom - 1 - i, ul);
        e.hline(r.left + i, r.right - 2 - i, r.top + i, ul);
        e.vline(r.right - 1 - i, r.top + i, r.bottom - 1 - i, lr);
        e.hline(r.left + i + 1, r.right - 1 - i, r.bottom - 1 - i, lr);
    }
    if (hasSD == 2)
        for (int x : {r.right - 8, r.right - 6})
            e.vline(x, r.top + 5, r.top + 7, c(255));
    e.masks.push_back(RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

// Sunken box: black, dark (4) upper-left and light (3) lower-right lines; its
// text and unit parts masked.
void paintBox(ExpectedPage& e, const ThreeRects& b, uint32_t (*c)(int))
{
    const RECT& r = b.pR;
    e.fill(r, c(255));
    for (int i = 0; i < 2; ++i) {
        e.vline(r.left + i, r.top + i, r.bottom - 1 - i, c(4));
        e.hline(r.left + i, r.right - 1 - i, r.top + i, c(4));
        e.hline(r.left + 1 + i, r.right - 1 - i, r.bottom - 1 - i, c(3));
        e.vline(r.right - 1 - i, r.top + i + 1, r.bottom - 1 - i, c(3));
    }
    e.masks.push_back(b.tR);
    e.masks.push_back(b.uR);
}

void paintSlider(ExpectedPage& e, int cVy, uint32_t (*c)(int))
{
    const RECT bar = {169, 24, 185, 327};
    const RECT f = {168, 23, 186, 328};
    for (int i = 1; i <= 2; ++i) {
        e.vline(f.left - i, f.top - i, f.bottom + i - 1, c(7));
        e.hline(f.left - i, f.right + i - 1, f.top - i, c(7));
        e.vline(f.right + i - 1, f.top - i + 1, f.bottom + i - 1, c(3));
        e.hline(f.left - i + 1, f.right + i - 1, f.bottom + i - 1, c(3));
    }
    e.frame(f, c(255));
    e.fill(bar, c(255));
    if (cVy >= 0)
        e.fill(RECT{bar.left, cVy, bar.right, bar.bottom}, c(12));
    e.picture("SUpP", RECT{166, 339, 187, 350});
    e.picture("SDwP", RECT{166, 353, 187, 364});
}

uint32_t paletteRGB(int i) { return ResolveColor(hORVADC, PALETTEINDEX(i)); }

void comparePage(HDC dc, const ExpectedPage& e, const char* what)
{
    const Surface* s = GetDCSurface(dc);
    ASSERT_EQ(s->width, 196);
    ASSERT_EQ(s->height, 372);
    int bad = 0;
    for (int y = 0; y < 372 && bad < 5; ++y)
        for (int x = 0; x < 196 && bad < 5; ++x)
            if (!e.masked(x, y) && s->row(y)[x] != e.s.row(y)[x]) {
                ADD_FAILURE() << what << ": page pixel (" << x << ", " << y << ") is " << std::hex
                              << s->row(y)[x] << ", expected " << e.s.row(y)[x];
                ++bad;
            }
}

// Broadleaf Bough page with button 9 (Bough Curving, -400..400 at 0) selected:
// the bar is red from 24 + 152 = 176 down.
TEST_F(PanelTest, BroadleafBoughPageMatchesLayout)
{
    clickButton(BParsB[9]);
    ASSERT_EQ(ActivePB[0], 9);
    EXPECT_EQ(BPars[9].cVy, 176);
    ExpectedPage e(paletteRGB(2));
    for (int16_t id = 1; id <= 11; ++id) {
        const RECT r = {69, broadleafButtonTop(id) - 5, 152, broadleafButtonTop(id) + 16};
        paintButton(e, r, id == 9, BPars[id].hasSD, paletteRGB);
        if (BPars[id].hasSD != 1) {
            ThreeRects b;
            b.pR = {8, r.top + 1, 64, r.bottom - 1};
            b.tR = {10, r.top + 4, 43, r.bottom - 4};
            b.uR = {43, r.top + 4, 62, r.bottom - 4};
            paintBox(e, b, paletteRGB);
        }
    }
    paintSlider(e, 176, paletteRGB);
    paintBox(e, ThreeRects{{8, 0, 187, 17}, {10, 3, 185, 14}, {}}, paletteRGB);
    comparePage(hBPLmemDC[0], e, "broadleaf page 0");
    // the window shows the page at (427, 5)
    EXPECT_EQ(pixel(hORVAmemDC, 427 + 170, 5 + 200), colour(12));
    EXPECT_EQ(pixel(hORVAmemDC, 427 + 170, 5 + 100), colour(255));
}

// Palm Stem page with nothing selected: an empty black track.
TEST_F(PanelTest, PalmStemPageWithoutSelectionHasEmptyTrack)
{
    doPalms();
    HDC dc = GetDC(ORVAwnd);
    POINT tab = {470, 390};
    int found = 0;
    doLevelGroup1P(dc, tab, &found);
    ASSERT_EQ(ActiveLevel1P, 1);
    ExpectedPage e(paletteRGB(2));
    const int tops[] = {26, 53, 73, 93, 113, 133, 153, 173, 193};
    for (int16_t id = 12; id <= 20; ++id) {
        const int top = tops[id - 12];
        const RECT r = {69, top - 5, 152, top + 16};
        paintButton(e, r, false, PPars[id].hasSD, paletteRGB);
        if (PPars[id].hasSD != 1)
            paintBox(e, ThreeRects{{8, r.top + 1, 64, r.bottom - 1}, {10, r.top + 4, 43, r.bottom - 4},
                                   {43, r.top + 4, 62, r.bottom - 4}},
                     paletteRGB);
    }
    paintSlider(e, -1, paletteRGB);
    paintBox(e, ThreeRects{{8, 0, 187, 17}, {10, 3, 185, 14}, {}}, paletteRGB);
    comparePage(hBPLmemDC[1], e, "palm page 1");
    ReleaseDC(ORVAwnd, dc);
}

// ---- selection by editor flag -------------------------------------------------------

struct SelectionCase {
    int16_t kind;          // 1, 2, 3
    int16_t page;          // page to show first
    int16_t id;            // button clicked twice
    int16_t hasSD;         // its editor flag
    int dialogsAfterFirst; // getDialog calls after the first click
    int dialogsAfterSecond;
};

TEST_F(PanelTest, SelectionFollowsEditorFlag)
{
    const SelectionCase cases[] = {
        {1, 0, 9, 2, 0, 1},   // Bough Curving: selected, then its editor
        {1, 0, 6, 1, 1, 2},   // Length Change: editor at once, again on the second
        {1, 0, 3, 0, 0, 0},   // Bottom Height: never an editor
        {3, 2, 24, 0, 0, 0},  // palm Leaflet Angle while its flag is 0
        {3, 0, 2, 0, 0, 0},   // palm Trunk Height
        {2, 3, 30, 2, 0, 1},  // conifer Needle Density
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " button " << c.id);
        if (c.kind == 1) doBroadleaves();
        if (c.kind == 2) doConifers();
        if (c.kind == 3) doPalms();
        const PanelKind* k = panelKind(c.kind);
        *k->page = c.page;
        k->activeP[c.page] = 0;
        gDialogs.clear();
        ASSERT_EQ(k->pars[c.id].hasSD, c.hasSD);
        clickButton(k->parsB[c.id]);
        EXPECT_EQ(k->activeP[c.page], c.id);
        EXPECT_EQ(int(gDialogs.size()), c.dialogsAfterFirst);
        clickButton(k->parsB[c.id]);
        EXPECT_EQ(int(gDialogs.size()), c.dialogsAfterSecond);
        for (int d : gDialogs)
            EXPECT_EQ(d, c.id);
    }
}

TEST_F(PanelTest, SelectionMovesAndRedrawsBothButtons)
{
    clickButton(BParsB[9]);
    clickButton(BParsB[10]);   // only moves the selection
    EXPECT_TRUE(gDialogs.empty());
    EXPECT_EQ(ActivePB[0], 10);
    const RECT w9 = BParsB[9], w10 = BParsB[10];
    EXPECT_EQ(pixel(hORVAmemDC, w9.left + 4, w9.top + 4), colour(5));    // released again
    EXPECT_EQ(pixel(hORVAmemDC, w10.left + 4, w10.top + 4), colour(13)); // pressed
    // Bough Density 50 in 1..400: (400 - 50) / 399 of the bar is black.
    EXPECT_EQ(BPars[10].cVy, 24 + 266);
}

TEST_F(PanelTest, SeedButtonOnBranchPageIsButtonOne)
{
    HDC dc = GetDC(ORVAwnd);
    int found = 0;
    doLevelGroup1B(dc, POINT{470, 400}, &found);
    ASSERT_EQ(ActiveLevel1B, 1);
    clickButton(BParsB[1]);
    EXPECT_EQ(ActivePB[1], 1);
    EXPECT_EQ(ActivePB[0], 0);
    ReleaseDC(ORVAwnd, dc);
}

TEST_F(PanelTest, EditorOpenAnswersPanelClicksWithBeep)
{
    clickButton(BParsB[9]);
    DLGactive = 1;
    const int beeps = TestBeepCount();
    clickButton(BParsB[10]);                 // parameter button
    click(600, 100, {{600, 50}});            // slider bar
    click(603, 350);                         // up arrow
    click(470, 400);                         // page tab
    EXPECT_EQ(TestBeepCount() - beeps, 4);
    EXPECT_EQ(ActivePB[0], 9);
    EXPECT_EQ(BPars[9].ccv, 0);
    EXPECT_EQ(ActiveLevel1B, 0);
    EXPECT_TRUE(gDialogs.empty());
    // level toggles and display modes still act
    click(30, 395);
    EXPECT_EQ(ActiveLevel2B[0], -1);
    EXPECT_EQ(TestBeepCount() - beeps, 4);
}

// ---- panel slider -----------------------------------------------------------------

struct BarCase {
    int clickY;
    std::vector<POINT> moves;
    int16_t expected;
};

TEST_F(PanelTest, BarValuesAtTopBottomMiddleAndOutside)
{
    // Bough Curving -400..400; one pixel is 800 / 303 of the range.
    const BarCase cases[] = {
        {29, {}, 400},                           // top: cmx
        {331, {}, int16_t(-400 + 3)},            // 1/303 above the bottom: round(2.64) = 3
        {200, {{600, 332}}, -400},               // dragged to the bottom edge
        {180, {}, int16_t(-400 + roundT16((327.0 - 175) / 303 * 800))},   // middle: 401
        {100, {{100, 28}}, 400},                 // dragged above the bar
        {100, {{100, 500}}, -400},               // dragged below
        {100, {{100, 20}, {100, 10}}, 400},      // further outside changes nothing more
        {100, {{900, 200}}, int16_t(-400 + roundT16((327.0 - 195) / 303 * 800))},  // sideways: height counts
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "click y " << c.clickY);
        clickButton(BParsB[9]);
        gDraws.clear();
        click(600, c.clickY, c.moves, c.moves.empty() ? POINT{600, c.clickY} : c.moves.back());
        const int16_t want = c.expected;
        EXPECT_EQ(BPars[9].ccv, want);
        EXPECT_EQ(BPP[30].ccv, want);
        EXPECT_EQ(BPPc[30], want);
        EXPECT_EQ(gDraws, AutoDraw ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(PanelTest, SliderWithAutoDrawOffInvalidatesButDoesNotDraw)
{
    clickButton(BParsB[3]);   // Bottom Height 0..100
    AutoDraw = 0;
    CountOK = EnvelopeOK = 1;
    gDraws.clear();
    click(600, 29);
    EXPECT_EQ(BPP[3].ccv, 100);
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_TRUE(gDraws.empty());   // Auto Draw off: asked not to draw
}

TEST_F(PanelTest, SliderWithoutSelectionOrOnEditorOnlyButtonDoesNothing)
{
    const IvalueA before = BPP[30];
    click(600, 100);
    clickButton(BParsB[6]);   // editor-only: selected (no editor exists yet)
    gDraws.clear();
    click(600, 100);
    click(603, 350);
    EXPECT_TRUE(gDraws.empty());
    EXPECT_EQ(BPP[30].ccv, before.ccv);
}

TEST_F(PanelTest, ArrowsStepRepeatWhileHeldAndStopAtLimits)
{
    clickButton(BParsB[2]);   // Trunk Height 1..300 (tenths), 10
    const DWORD t0 = GetTickCount();
    // press, still on the arrow, off it (a right press there keeps the moves
    // apart), back on it, release: 3 steps
    MSG m;
    TestMouse(ORVAwnd, WM_LBUTTONDOWN, 603, 351);
    while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    TestMouse(ORVAwnd, WM_MOUSEMOVE, 603, 352);
    TestMouse(ORVAwnd, WM_RBUTTONDOWN, 560, 352);
    TestMouse(ORVAwnd, WM_MOUSEMOVE, 604, 352);
    TestMouse(ORVAwnd, WM_LBUTTONUP, 604, 352);
    int found = 0;
    doSlider(ORVAwnd, POINT{603, 351}, &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(BPars[2].ccv, 13);
    EXPECT_EQ(BPP[2].ccv, 13);
    EXPECT_EQ(BPars[2].cVy, getSliderPos(1, 300, 13));
    EXPECT_EQ(GetTickCount() - t0, 4u * 6u);   // one 6 ms sleep per pass
    while (PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    click(603, 365, {{603, 366}});             // down arrow: 2 steps
    EXPECT_EQ(BPars[2].ccv, 11);
    // one decimal in the value box: "1.1"
    BPars[2].ccv = 1;
    click(603, 365, {{603, 366}, {603, 366}});
    EXPECT_EQ(BPars[2].ccv, 1);
    EXPECT_EQ(BPPc[2], 1);
    // the up arrow held at one below the top: one step, then it stays
    BPars[2].ccv = 299;
    click(603, 351, {{603, 352}, {603, 352}});
    EXPECT_EQ(BPars[2].ccv, 300);
    EXPECT_EQ(BPPc[2], 300);
}

// An offscreen of w x h pixels with the program's palette and interface font
// selected, freed however the test ends.
struct FontDC {
    HDC dc = CreateCompatibleDC(hORVADC);
    HBITMAP bm;
    HGDIOBJ oldBm, oldFont;
    FontDC(int w, int h) : bm(CreateCompatibleBitmap(hORVADC, w, h))
    {
        oldBm = SelectObject(dc, bm);
        SelectPalette(dc, hPalette, FALSE);
        RealizePalette(dc);
        oldFont = SelectObject(dc, ORVAfont);
    }
    ~FontDC()
    {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBm);
        DeleteDC(dc);
        DeleteObject(bm);
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
};

// Every button label of the three kinds fits its button in the interface font:
// none reaches the bevel, and none touches the editor mark (black lines at
// right - 8 and right - 6, rows top + 5 to top + 7): no label pixel lies on
// the mark or next to one of its pixels, diagonals included.
TEST_F(PanelTest, EveryButtonLabelClearsTheEditorMark)
{
    const FontDC offscreen(629, 433);
    HDC dc = offscreen.dc;
    const uint32_t ink = colour(255);
    int labels = 0, marked = 0;
    for (int16_t type = 1; type <= 3; ++type) {
        const PanelKind* k = panelKind(type);
        ASSERT_NE(k, nullptr);
        for (int16_t id = 1; id < 40; ++id) {
            const ORVA1Pc& b = k->pars[id];
            const RECT r = k->parsB[id];
            if (b.pName[0] == 0 || r.right - r.left < 20)
                continue;
            ++labels;
            marked += b.hasSD == 2;
            loadPbutton(dc, &r, 0, b.pName, b.hasSD);
            for (int y = r.top + 3; y < r.bottom - 3; ++y) {
                for (int x : {r.left + 2, r.right - 3})
                    EXPECT_NE(pixel(dc, x, y), ink) << type << " " << b.pName << " reaches the bevel at " << x;
                if (b.hasSD != 2 || y < r.top + 4 || y > r.top + 8)
                    continue;
                for (int x = r.right - 9; x <= r.right - 5; ++x) {
                    const bool mark = (x == r.right - 8 || x == r.right - 6) && y >= r.top + 5 && y < r.top + 8;
                    if (!mark) {
                        EXPECT_NE(pixel(dc, x, y), ink)
                            << type << " " << b.pName << " touches the mark at (" << x << ", " << y << ")";
                    }
                }
            }
        }
    }
    EXPECT_GT(labels, 60);
    EXPECT_GT(marked, 10);
}

// A label's ink on a drawn button: the pixels of text colour inside the
// bevels (the editor mark's own pixels left out), relative to the button's
// top-left corner, and the columns they span.
struct LabelInk {
    std::vector<POINT> px;
    int left = 1 << 20, right = -1;
    bool operator==(const LabelInk& o) const
    {
        return px.size() == o.px.size() &&
               std::equal(px.begin(), px.end(), o.px.begin(), [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; });
    }
};

LabelInk labelInk(HDC dc, const RECT& r, bool marked, uint32_t ink)
{
    LabelInk l;
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
        for (int x = r.left + 3; x < r.right - 3; ++x) {
            const bool mark = marked && (x == r.right - 8 || x == r.right - 6) && y >= r.top + 5 && y < r.top + 8;
            if (mark || GetDCSurface(dc)->row(y)[x] != ink)
                continue;
            l.px.push_back(POINT{x - r.left, y - r.top});
            l.left = std::min(l.left, int(x - r.left));
            l.right = std::max(l.right, int(x - r.left));
        }
    return l;
}

// Every button of every page of the three kinds, and palm button 24 with the
// mark it carries for pinnate leaves. A button without the editor mark shows
// its label exactly as the text centred on the whole button. On a button with
// the mark the label's ink keeps at least 2 blank columns before the mark's
// left stroke (right - 8) and after the inner left bevel line (left + 2); it
// is either the centred text or set only as far left as the mark needs
// (its ink ending 2 or 3 columns before the mark).
TEST_F(PanelTest, LabelsStandTwoPixelsClearOfTheEditorMark)
{
    const FontDC offscreen(83, 21);
    HDC ref = offscreen.dc;
    const uint32_t ink = colour(255);
    const RECT refR = {0, 0, 83, 21};
    int marked = 0, unmarked = 0, moved = 0;
    const auto checkPage = [&](const PanelKind& k, int16_t page, int16_t only) {
        k.activeP[page] = 0;   // every button released
        loadPanelPage(k, page, 0);
        const PanelPage& pg = k.pageSpec[page];
        std::vector<int16_t> ids;
        if (pg.shared > 0)
            ids.push_back(pg.shared);
        for (int16_t id = pg.first; id <= pg.last; ++id)
            ids.push_back(id);
        for (int16_t id : ids) {
            if (only != 0 && id != only)
                continue;
            const ORVA1Pc& b = k.pars[id];
            const RECT r = k.parsBoff[id];
            SCOPED_TRACE(testing::Message() << "kind " << k.type << " page " << page << " button " << id << " \""
                                            << b.pName << "\"");
            ASSERT_EQ(r.right - r.left, 83);
            ASSERT_EQ(r.bottom - r.top, 21);
            FillRect(ref, &refR, ORVAbrush[5]);
            getText2(ref, &refR, b.pName, 5, 255, DT_CENTER);
            const LabelInk centred = labelInk(ref, refR, false, ink);
            const LabelInk drawn = labelInk(hBPLmemDC[page], r, b.hasSD == 2, ink);
            ASSERT_FALSE(drawn.px.empty());
            if (b.hasSD != 2) {
                ++unmarked;
                EXPECT_TRUE(drawn == centred) << "label moved: ink columns " << drawn.left << ".." << drawn.right
                                              << ", centred " << centred.left << ".." << centred.right;
                continue;
            }
            ++marked;
            moved += !(drawn == centred);
            const int blankBeforeMark = 83 - 8 - 1 - drawn.right;   // the mark's left stroke at column 75
            const int blankAfterBevel = drawn.left - 2 - 1;          // the inner bevel line at column 2
            EXPECT_GE(blankBeforeMark, 2) << "ink columns " << drawn.left << ".." << drawn.right;
            EXPECT_GE(blankAfterBevel, 2) << "ink columns " << drawn.left << ".." << drawn.right;
            if (!(drawn == centred)) {
                EXPECT_LE(blankBeforeMark, 3) << "moved further left than the mark needs: ink columns "
                                              << drawn.left << ".." << drawn.right;
            }
        }
    };
    for (int16_t type = 1; type <= 3; ++type) {
        if (type == 2)
            doConifers();
        if (type == 3)
            doPalms();
        const PanelKind* k = panelKind(type);
        ASSERT_NE(k, nullptr);
        for (int16_t page = 0; page < k->pages; ++page)
            checkPage(*k, page, 0);
    }
    const int16_t leafletAngle = PPars[24].hasSD;
    PPars[24].hasSD = 2;
    checkPage(kPanelP, 2, 24);
    PPars[24].hasSD = leafletAngle;
    EXPECT_EQ(marked, 22 + 22 + 13);
    EXPECT_EQ(unmarked, 14 + 12 + 17);
    EXPECT_GT(moved, 0);
}

// ---- level toggles, display modes, tools ----------------------------------------------

struct ToggleCase {
    int16_t kind, level, param, shownValue;
    POINT at;
};

TEST_F(PanelTest, LevelTogglesWriteModelParameters)
{
    const ToggleCase cases[] = {
        {1, 0, 21, 3, {30, 395}},  {1, 7, 94, 3, {87, 414}},  {1, 6, 100, 3, {68, 414}},
        {2, 7, 121, 3, {87, 414}}, {3, 3, 196, 2, {87, 414}}, {3, 1, 76, 3, {49, 395}},
    };
    AutoDraw = 0;
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        if (c.kind == 1) doBroadleaves();
        if (c.kind == 2) doConifers();
        if (c.kind == 3) doPalms();
        const PanelKind* k = panelKind(c.kind);
        const bool wasShown = k->level[c.level] == c.level;
        gDraws.clear();
        click(c.at.x, c.at.y);
        EXPECT_EQ(k->level[c.level], wasShown ? -1 : c.level);
        EXPECT_EQ(k->PP[c.param].ccv, wasShown ? 0 : c.shownValue);
        EXPECT_EQ(k->PPc[c.param], wasShown ? 0 : c.shownValue);
        EXPECT_EQ(gDraws, std::vector<int>{1});   // always drawn
        click(c.at.x, c.at.y);
        EXPECT_EQ(k->PP[c.param].ccv, wasShown ? c.shownValue : 0);
    }
}

TEST_F(PanelTest, ConiferHasNoLeafStemToggle)
{
    doConifers();
    const int16_t before = CPP[100].ccv;
    gDraws.clear();
    click(68, 414);
    EXPECT_TRUE(gDraws.empty());
    EXPECT_EQ(CPP[100].ccv, before);
}

TEST_F(PanelTest, DisplayModesAndEnvelopeSwitch)
{
    click(125, 395);   // current mode 1 again: nothing
    EXPECT_TRUE(gDraws.empty());
    click(240, 395);   // envelope
    EXPECT_EQ(ActiveLevel3, 4);
    EXPECT_EQ(ModelMode, 4);
    for (IvalueA* t : {BPP, CPP, PPP})
        EXPECT_EQ(t[277].ccv, 3);
    for (int16_t* c : {BPPc, CPPc, PPPc})
        EXPECT_EQ(c[277], 3);
    click(160, 395);   // wire frame
    EXPECT_EQ(ActiveLevel3, 2);
    for (IvalueA* t : {BPP, CPP, PPP})
        EXPECT_EQ(t[277].ccv, 0);
    EXPECT_EQ(gDraws, (std::vector<int>{1, 1}));
}

TEST_F(PanelTest, ToolButtonsSelectAndRelease)
{
    click(330, 395);   // zoom
    EXPECT_EQ(ActiveLevel4, 0);
    EXPECT_EQ(ZoomActive, 1);
    click(330, 414);   // saw
    EXPECT_EQ(ActiveLevel4, 2);
    EXPECT_EQ(SawActive, 1);
    EXPECT_EQ(ZoomActive, 0);
    click(330, 414);   // saw again: back to the view-point tool
    EXPECT_EQ(ActiveLevel4, -1);
    EXPECT_EQ(SawActive, 0);
}

// ---- kind switch ----------------------------------------------------------------

TEST_F(PanelTest, KindSwitchRestoresEachKindsView)
{
    ScaleFactor = 12.5;
    cScaleFactor = 11.0;
    ZoomFactor = 2;
    ZoomTrail[1] = point4{1, 2, 3, 1};
    ActiveAnchorOffset = LPoint32{100, 60};
    SAWn = 4;
    maxXYZp = point4{5, 6, 7, 1};
    minXYZp = point4{-5, -6, -7, 1};
    doConifers();
    EXPECT_EQ(TreeType, 2);
    EXPECT_EQ(GetMenuState(ORVAmenu, 301, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(GetMenuState(ORVAmenu, 302, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(ZoomFactor, ZoomFactorC);
    EXPECT_EQ(SAWn, 0);
    ZoomFactor = 5;
    SAWn = 9;
    doPalms();
    doBroadleaves();
    EXPECT_EQ(ScaleFactor, 12.5);
    EXPECT_EQ(cScaleFactor, 11.0);
    EXPECT_EQ(ZoomFactor, 2);
    EXPECT_EQ(ZoomTrail[1].z, 3);
    EXPECT_EQ(ActiveAnchorOffset.x, 100);
    EXPECT_EQ(ActiveAnchorOffset.y, 60);
    EXPECT_EQ(SAWn, 4);
    EXPECT_EQ(maxXYZp.y, 6);
    EXPECT_EQ(minXYZp.z, -7);
    EXPECT_EQ(gDraws, (std::vector<int>{1, 1, 1}));
    doConifers();
    EXPECT_EQ(ZoomFactor, 5);
    EXPECT_EQ(SAWn, 9);
    gDraws.clear();
    doConifers();   // the current kind: nothing
    EXPECT_TRUE(gDraws.empty());
}

TEST_F(PanelTest, KindSwitchRedrawsPagesOfTheNewKind)
{
    clickButton(BParsB[9]);
    doPalms();
    // palm Trunk page: button 9 (CShaft Height) released at its own place,
    // and no selection: an empty track
    EXPECT_EQ(pixel(hORVAmemDC, PParsB[9].left + 4, PParsB[9].top + 4), colour(5));
    EXPECT_EQ(pixel(hORVAmemDC, 600, 300), colour(255));
    doBroadleaves();
    EXPECT_EQ(ActivePB[0], 9);
    EXPECT_EQ(pixel(hORVAmemDC, BParsB[9].left + 4, BParsB[9].top + 4), colour(13));
    EXPECT_EQ(pixel(hORVAmemDC, 600, 300), colour(12));
}

// ---- palm leaflet density, file names ------------------------------------------------

TEST_F(PanelTest, ShortPetioleMakesLeavesPinnate)
{
    doPalms();
    HDC dc = GetDC(ORVAwnd);
    int found = 0;
    doLevelGroup1P(dc, POINT{510, 400}, &found);
    clickButton(PParsB[28]);
    click(603, 365);   // Petiole Length 100 -> 99
    EXPECT_EQ(PPP[229].ccv, 99);
    EXPECT_EQ(PPP[183].ccv, 1);
    EXPECT_EQ(PPPc[183], 1);
    EXPECT_EQ(PPPLFpl, 99);
    EXPECT_EQ(PPars[27].Pi, 226);
    EXPECT_EQ(PPars[27].ccv, PPP[226].ccv);
    EXPECT_STREQ(PPars[27].unit, "mm");
    EXPECT_EQ(ActivePP[2], 28);   // the bar still shows the petiole
    PPP[183].ccv = 0;
    click(603, 351);              // back to 100: nothing changes
    EXPECT_EQ(PPP[183].ccv, 0);
    ReleaseDC(ORVAwnd, dc);
}

TEST(PanelFileName, DisplayNameFromPath)
{
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"C:\\trees\\oak.orv", "oak"}, {"/home/a/birch.orv", "birch"}, {"a.b", "a"},
        {"dir\\abcd", "abcd"},         {"x.orv", "x"},                  {"plain.orv", "plain"},
        {"/d/Oak tree.v2.orv", "Oak tree.v2"}, {"/d/.orv", ".orv"},    {"mixed/a\\b.orv", "b"},
    };
    for (const auto& c : cases) {
        char out[64];
        saveFileName(out, c.path);
        EXPECT_STREQ(out, c.shown) << c.path;
    }
}

TEST_F(PanelTest, FileNameShownOnEveryPageOfTheKind)
{
    updateFileNameD("/data/oak.orv");
    EXPECT_STREQ(ORVfileNameBB, "oak");
    EXPECT_STREQ(ORVfileNameB, "/data/oak.orv");
    doConifers();
    doBroadleaves();
    EXPECT_STREQ(ORVfileName, "/data/oak.orv");
}

}  // namespace
