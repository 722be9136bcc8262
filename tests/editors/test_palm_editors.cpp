// The palm editors on the real palm panel through the program's own window
// procedures: window heights and layout, the texture switch that replaces
// the window, sign toggles that commit magnitude and sign, the equalize
// rules of the seeds and widths, the Leaf Type editor's set-up of buttons
// 24, 27 and 28 and its petiole rule, shown values on the panel after OK,
// and the record the leaflet editors share.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/DefaultSets.h"
#include "app/DialogRouting.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelButtons.h"
#include "app/PanelKinds.h"
#include "app/PanelState.h"
#include "app/ParamFileLoad.h"
#include "app/ProgramState.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/CurveSliders.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"
#include "editors/Editors.h"
#include "editors/PalmEditors.h"
#include "machinery/Palette.h"
#include "platform/PlatformTest.h"
#include "support/EditorProgram.h"

namespace {

int gDrawings = 0;
void countDrawing() { ++gDrawings; }

class PalmEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        editorprogram::setUp("OrvaPalmEditorTest", countDrawing);
        LoadBInterface(1);
        doPalms();
        gDrawings = 0;
    }
    void TearDown() override { editorprogram::tearDown(); }

    static void pump() { editorprogram::pump(); }
    static void clickMain(POINT at, std::vector<POINT> path = {}) { editorprogram::click(at, path); }
    static POINT editor(int x, int y) { return POINT{kEditorX + x, kEditorY + y}; }
    static void click(int x, int y) { clickMain(editor(x, y)); }
    static void click(const CtlRect& r) { click(r.left + 5, r.top + 5); }
    static void ok() { clickMain(editor(DLGok.left + 5, DLGok.top + 5)); }
    static void cancel() { clickMain(editor(DLGcancel.left + 5, DLGcancel.top + 5)); }
    // A press on a slider's bar where value v lies (the drag starts and ends there).
    template <class Slider>
    static void setSlider(const Slider& s, int v)
    {
        click(sliderPointer(s.Rs, int16_t(v), s.cmn, s.cmx), s.Rs.top + 4);
    }
    static void showPage(int16_t page)
    {
        const RECT& tab = LevelG1P[page].cR;
        clickMain(POINT{tab.left + 5, tab.top + 5});
    }
    static void clickButton(int16_t id) { clickMain(POINT{PParsB[id].left + 6, PParsB[id].top + 6}); }
    // Parameter p in the table and the committed copy.
    static void setBoth(int16_t p, int16_t v) { PPP[p].ccv = PPPc[p] = v; }
    static std::vector<uint32_t> dialogPixels(const RECT& r)
    {
        std::vector<uint32_t> px;
        const Surface* s = GetDCSurface(hDLGmemDC);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                px.push_back(s->row(y)[x]);
        return px;
    }
    static uint32_t shown(int x, int y)
    {
        Surface s;
        TestReadWindow(DLGwnd, &s);
        return s.row(y)[x];
    }
    static uint32_t colour(int i) { return ResolveColor(hORVADC, PALETTEINDEX(i)); }
    static std::vector<uint32_t> pagePixels(int16_t page, const RECT& r)
    {
        std::vector<uint32_t> px;
        const Surface* s = GetDCSurface(hBPLmemDC[page]);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                px.push_back(s->row(y)[x]);
        return px;
    }
};

// ---- windows and layout ----------------------------------------------------------------

TEST_F(PalmEditors, EveryEditorOpensAtItsHeight)
{
    struct Case {
        int16_t id, texture, height;
    };
    const Case cases[] = {
        {1, 0, 317},  {3, 0, 291},  {5, 0, 109},  {6, 0, 303},  {8, 0, 153},  {8, 1, 361},  {8, 2, 309},
        {10, 0, 317}, {12, 0, 291}, {13, 0, 252}, {14, 0, 252}, {15, 0, 252}, {16, 0, 252}, {17, 0, 303},
        {18, 0, 187}, {21, 0, 187}, {22, 0, 333}, {23, 0, 309}, {24, 0, 283}, {25, 0, 329}, {26, 0, 351},
        {27, 0, 109},
    };
    for (const Case& c : cases) {
        setBoth(56, c.texture);
        getDialog(c.id);
        ASSERT_EQ(DLGactive, 1) << c.id;
        EXPECT_EQ(DLGwndR.bottom, c.height) << c.id << " texture " << c.texture;
        EXPECT_EQ(DLGwndR.right, 216);
        cancel();
        ASSERT_EQ(DLGactive, 0);
    }
}

// Bars beside a region scale stand at the heights they set; the value box of
// Leaflet Density is nearer its bar than the others.
TEST_F(PalmEditors, BarsStandAtTheirHeights)
{
    getDialog(3);
    const ORVA1Pcc1* widths[6] = {&PTRw0S, &PTRw1S, &PTRw2S, &PTRw3S, &PTRw4S, &PTRw5S};
    const int tops[6] = {180, 156, 132, 107, 83, 59};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(widths[i]->Rs.top, tops[i]);
        EXPECT_EQ(widths[i]->Rv.left, 159);
    }
    cancel();
    getDialog(6);
    EXPECT_EQ(PTRc3S.Rs.top, 88);
    EXPECT_EQ(PTRc2S.Rs.top, 119);
    EXPECT_EQ(PTRc1S.Rs.top, 151);
    EXPECT_EQ(PTRc1S.Rv.left, 173);
    cancel();
    getDialog(25);
    EXPECT_EQ(PLFatwcopS.Rs.top, 151);
    EXPECT_EQ(PLFtwcopS.Rs.top, 201);
    EXPECT_EQ(PLFrtwcopS.Rs.top, 256);
    cancel();
    getDialog(27);
    EXPECT_EQ(PLFprS.Rv.left, 132 + 10);
    cancel();
}

// From the panel as a user opens them: a button with only an editor opens at
// the first click, one with a slider value at the second; Cancel closes it.
TEST_F(PalmEditors, EveryPalmButtonWithAnEditorOpensFromThePanel)
{
    setBoth(183, 1);
    PPars[24].hasSD = 2;   // pinnate: the leaflet angle has its editor
    int opened = 0;
    for (const EditorRow& r : editorRows(3)) {
        if (editorFor(3, r.id) == nullptr)
            continue;
        int16_t page = 0;
        while (r.id > kPanelP.pageSpec[page].last)
            ++page;
        showPage(page);
        clickButton(r.id);
        if (PPars[r.id].hasSD == 2) {
            EXPECT_EQ(DLGactive, 0) << r.id;
            clickButton(r.id);
        }
        ASSERT_EQ(DLGactive, 1) << r.id;
        EXPECT_EQ(BDLGactive, r.id);
        ++opened;
        cancel();
        EXPECT_EQ(DLGactive, 0) << r.id;
    }
    EXPECT_GE(opened, 20);   // trunk, stem and leaflet editors; colour editors add theirs
}

// ---- the trunk texture -------------------------------------------------------------------

TEST_F(PalmEditors, TextureSwitchReplacesTheWindowAndCancelRestoresEveryTextureValue)
{
    setBoth(56, 1);
    for (int16_t p = 57; p <= 71; ++p)
        setBoth(p, int16_t(PPP[p].cmn + 1));
    getDialog(8);
    ASSERT_EQ(DLGwndR.bottom, 361);
    setSlider(PTRtx1lS, 20);
    EXPECT_EQ(PPP[57].ccv, 20);
    gDrawings = 0;
    click(PTRtxtyS.tR[2]);
    EXPECT_EQ(DLGactive, 1);
    EXPECT_EQ(BDLGactive, 8);
    EXPECT_EQ(DLGwndR.bottom, 309);
    EXPECT_TRUE(IsWindowVisible(DLGwnd));
    EXPECT_EQ(PPP[56].ccv, 2);
    EXPECT_EQ(gDrawings, 1);   // the palm is drawn with its new texture
    EXPECT_TRUE(GetMenuState(ORVAmenu, 101, MF_BYCOMMAND) & MF_GRAYED);
    setSlider(PTRtx2wS, 12);
    EXPECT_EQ(PPP[66].ccv, 12);

    cancel();
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(PPP[56].ccv, 1);
    EXPECT_EQ(PPPc[56], 1);
    for (int16_t p = 57; p <= 71; ++p) {
        EXPECT_EQ(PPP[p].ccv, PPP[p].cmn + 1) << p;
        EXPECT_EQ(PPPc[p], PPP[p].cmn + 1) << p;
    }
    EXPECT_EQ(ActivePP[0], -1);   // an editor-only button: released at closing
}

TEST_F(PalmEditors, OkKeepsTheOpenVariantAndDiscardsTheOtherOnesEdits)
{
    setBoth(56, 1);
    const int16_t ring = PPPc[57];
    getDialog(8);
    setSlider(PTRtx1lS, 25);
    click(PTRtxtyS.tR[2]);
    setSlider(PTRtx2wS, 15);
    ok();
    EXPECT_EQ(PPPc[56], 2);
    EXPECT_EQ(PPP[56].ccv, 2);
    EXPECT_EQ(PPPc[66], 15);
    EXPECT_EQ(PPP[66].ccv, 15);
    EXPECT_EQ(PPP[57].ccv, ring);
    EXPECT_EQ(PPPc[57], ring);
}

TEST_F(PalmEditors, TheChosenTexturePictureChangesNothing)
{
    setBoth(56, 1);
    getDialog(8);
    const HWND w = DLGwnd;
    int changed = 7;
    doPDialog(POINT{PTRtxtyS.tR[1].left + 5, PTRtxtyS.tR[1].top + 5}, &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(DLGwnd, w);
    EXPECT_EQ(DLGwndR.bottom, 361);
    EXPECT_EQ(PPP[56].ccv, 1);
}

// ---- sign toggles --------------------------------------------------------------------------

// A magnitude with its sign at minus: folded (Trunk Twist) the parameter
// holds magnitude x sign, else the magnitude and a -1 of its own.
TEST_F(PalmEditors, SignTogglesCommitMagnitudeAndSign)
{
    struct Case {
        int16_t id, texture;
        ORVA1Pcc2* rec;
        int16_t magnitude, param, signParam;
    };
    const Case cases[] = {
        {5, 0, &PTRtwcS, 40, 237, 237},   {6, 0, &PTRc2S, 90, 34, 37},       {8, 1, &PTRtx1lcS, 30, 59, 60},
        {17, 0, &PSTcfc1S, 25, 135, 138}, {18, 0, &PSTprlS, 50, 143, 144},   {26, 0, &PLFcfc0S, 20, 218, 221},
    };
    for (const Case& c : cases) {
        setBoth(56, c.texture);
        getDialog(c.id);
        ASSERT_EQ(DLGactive, 1) << c.id;
        setSlider(*c.rec, c.magnitude);
        ASSERT_EQ(c.rec->ccv, c.magnitude) << c.id;
        click(c.rec->Rpm);
        ok();
        if (c.signParam == c.param) {
            EXPECT_EQ(PPPc[c.param], -c.magnitude) << c.id;
        } else {
            EXPECT_EQ(PPPc[c.param], c.magnitude) << c.id;
            EXPECT_EQ(PPPc[c.signParam], -1) << c.id;
        }
        EXPECT_EQ(PPP[c.param].ccv, PPPc[c.param]) << c.id;
    }
}

// ---- equalize rules ------------------------------------------------------------------------

struct SeedCase {
    int16_t id;          // the Random Seed editor's button
    int16_t own;         // its seed
    int16_t others[2];   // the seeds set to it
    int16_t shown[2];    // the panel buttons of those seeds
};
const SeedCase kSeedCases[] = {
    {1, 1, {94, 180}, {12, 21}},
    {12, 94, {1, 180}, {1, 21}},
    {21, 180, {1, 94}, {1, 12}},
};

// Three different seeds, committed and shown, and no equalize.
void seedsApart()
{
    const int16_t seeds[3][3] = {{1, 1, 5}, {94, 12, 7}, {180, 21, 9}};
    for (const auto& s : seeds) {
        PPP[s[0]].ccv = PPPc[s[0]] = s[2];
        PPars[s[1]].ccv = s[2];
    }
    PPP[9].ccv = PPPc[9] = 0;
}

TEST_F(PalmEditors, EqualizeSetsTheOtherSeedsAndOkCommitsAndShowsThem)
{
    for (const SeedCase& c : kSeedCases) {
        seedsApart();
        const int16_t v = PPP[c.own].ccv;
        getDialog(c.id);
        gDrawings = 0;
        click(PrsequS.R);
        EXPECT_EQ(gDrawings, 1) << c.id;
        for (int16_t p : c.others)
            EXPECT_EQ(PPP[p].ccv, v) << c.id << ":" << p;
        ok();
        EXPECT_EQ(PPPc[9], 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(PPPc[c.others[i]], v) << c.id;
            EXPECT_EQ(PPars[c.shown[i]].ccv, v) << c.id;
        }
        EXPECT_EQ(PPP[c.own].ccv, v);
    }
}

TEST_F(PalmEditors, CancelAndClearingTheCheckGiveTheSeedsBack)
{
    for (const SeedCase& c : kSeedCases) {
        seedsApart();
        const int16_t before[2] = {PPP[c.others[0]].ccv, PPP[c.others[1]].ccv};
        getDialog(c.id);
        click(PrsequS.R);
        cancel();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PPP[c.others[i]].ccv, before[i]) << c.id;
        EXPECT_EQ(PPP[9].ccv, 0);

        // Set and cleared again: the picture and what OK keeps agree.
        getDialog(c.id);
        click(PrsequS.R);
        click(PrsequS.R);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PPP[c.others[i]].ccv, before[i]) << c.id;
        ok();
        EXPECT_EQ(PPPc[9], 0);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(PPPc[c.others[i]], before[i]) << c.id;
            EXPECT_EQ(PPars[c.shown[i]].ccv, before[i]) << c.id;
        }
    }
}

// With parameter 27 set the crownshaft's bottom width follows the trunk's
// top width and the other way round; clearing the check lets go.
TEST_F(PalmEditors, WidthEqualizeFollowsInBothEditors)
{
    ASSERT_EQ(PPP[27].ccv, 1);
    const int16_t bottom = PPPc[83];
    getDialog(3);
    setSlider(PTRw5S, 60);
    EXPECT_EQ(PPP[26].ccv, 60);
    EXPECT_EQ(PPP[83].ccv, 60);
    click(PTRwequS.R);
    EXPECT_EQ(PPP[27].ccv, 0);
    EXPECT_EQ(PPP[83].ccv, bottom);
    setSlider(PTRw5S, 70);
    EXPECT_EQ(PPP[83].ccv, bottom);
    click(PTRwequS.R);
    EXPECT_EQ(PPP[83].ccv, 70);
    cancel();
    EXPECT_EQ(PPP[26].ccv, PPPc[26]);
    EXPECT_EQ(PPP[83].ccv, bottom);
    EXPECT_EQ(PPP[27].ccv, 1);

    getDialog(10);
    setSlider(PCSw0S, 40);
    EXPECT_EQ(PPP[83].ccv, 40);
    EXPECT_EQ(PPP[26].ccv, 40);
    ok();
    EXPECT_EQ(PPPc[83], 40);
    EXPECT_EQ(PPPc[26], 40);
    EXPECT_EQ(PPPc[27], 1);
}

// ---- leaf type -------------------------------------------------------------------------------

TEST_F(PalmEditors, LeafTypeOkSetsUpTheLeafletButtons)
{
    showPage(2);
    clickButton(24);
    clickButton(24);
    EXPECT_EQ(DLGactive, 0);   // palmate: the leaflet angle is a slider only

    clickButton(22);
    ASSERT_EQ(DLGactive, 1);
    click(PLFtyS.tR[1]);
    EXPECT_EQ(PPP[183].ccv, 1);
    EXPECT_EQ(PPP[229].ccv, PPPLFpl);
    ok();
    EXPECT_EQ(PPPc[183], 1);
    EXPECT_EQ(PPPc[229], PPPLFpl);
    EXPECT_EQ(PPars[27].Pi, 226);
    EXPECT_STREQ(PPars[27].unit, "mm");
    EXPECT_EQ(PPars[27].ccv, PPP[226].ccv);
    EXPECT_EQ(PPars[27].cmn, PPP[226].cmn);
    EXPECT_EQ(PPars[27].cmx, PPP[226].cmx);
    EXPECT_EQ(PPars[28].ccv, PPPLFpl);
    EXPECT_EQ(PPars[24].hasSD, 2);
    EXPECT_EQ(ActivePP[2], -1);
    clickButton(24);
    clickButton(24);
    ASSERT_EQ(DLGactive, 1);
    EXPECT_EQ(BDLGactive, 24);
    cancel();

    clickButton(22);
    click(PLFtyS.tR[0]);
    EXPECT_EQ(PPP[229].ccv, 100);
    ok();
    EXPECT_EQ(PPars[27].Pi, 225);
    EXPECT_STREQ(PPars[27].unit, "ea");
    EXPECT_EQ(PPars[27].ccv, PPP[225].ccv);
    EXPECT_EQ(PPars[28].ccv, 100);
    EXPECT_EQ(PPars[24].hasSD, 0);
    EXPECT_EQ(PPPc[229], 100);
}

TEST_F(PalmEditors, LeafTypeCancelRestoresTheTypeAndItsPetiole)
{
    struct Case {
        int16_t committedType, chosen, petiole;
    };
    for (const Case& c : {Case{1, 0, 40}, Case{0, 1, 100}}) {
        PPPLFpl = 40;
        setBoth(183, c.committedType);
        setBoth(229, c.petiole);
        getDialog(22);
        click(PLFtyS.tR[c.chosen]);
        EXPECT_EQ(PPP[229].ccv, c.chosen == 0 ? 100 : 40);
        cancel();
        EXPECT_EQ(PPP[183].ccv, c.committedType);
        EXPECT_EQ(PPP[229].ccv, c.petiole);
    }
}

// The petiole length of a loaded pinnate file is the one kept for pinnate
// leaves: through palmate and back it returns.
TEST_F(PalmEditors, ALoadedPinnateFileKeepsItsPetioleLength)
{
    for (int16_t p = 1; p <= 300; ++p)
        PPPc[p] = PPP[p].ccv;
    PPPc[183] = 1;
    PPPc[229] = 40;
    loadParameters();
    EXPECT_EQ(PPPLFpl, 40);
    getDialog(22);
    click(PLFtyS.tR[0]);
    ok();
    EXPECT_EQ(PPP[229].ccv, 100);
    getDialog(22);
    click(PLFtyS.tR[1]);
    EXPECT_EQ(PPP[229].ccv, 40);
    ok();
    EXPECT_EQ(PPars[28].ccv, 40);
}

// ---- shown values, hidden and shared controls ---------------------------------------------

TEST_F(PalmEditors, StemLengthShowsTenthsInTheEditorAndOnThePanel)
{
    showPage(1);
    setBoth(104, 10);
    PPars[13].ccv = 10;
    getDialog(13);
    EXPECT_EQ(PSTl1S.ccv, 10);
    const RECT value = toRECT(PSTl1S.Rv);
    const std::vector<uint32_t> opened = dialogPixels(value);
    drawValue(hDLGmemDC, value, 10, 1, true);   // "1.0"
    EXPECT_EQ(dialogPixels(value), opened);
    setSlider(PSTl1S, 25);
    ok();
    EXPECT_EQ(PPars[13].ccv, 25);
    EXPECT_EQ(PPPc[104], 25);
    // The value box shows what a one-decimal refresh shows ("2.5"), not "25".
    const RECT box = PParsDoff[13].tR;
    const std::vector<uint32_t> shown = pagePixels(1, box);
    updateSliderPP(13, 1, 1);
    EXPECT_EQ(pagePixels(1, box), shown);
    updateSliderPP(13, 0, 1);
    EXPECT_NE(pagePixels(1, box), shown);
}

// The dry leaves reach up the angles scale while their slider moves.
TEST_F(PalmEditors, DryLeavesShowOnTheAnglesScaleAtOnce)
{
    setBoth(118, 0);
    setBoth(123, 0);
    getDialog(15);
    const int x = PSTarS.Rs.left + 8, y = PSTarS.Rs.bottom - 50;   // 40 % up the scale
    EXPECT_EQ(shown(x, y), colour(0));
    setSlider(PSTdlS, 60);
    EXPECT_EQ(PPP[123].ccv, 60);
    EXPECT_EQ(shown(x, y), colour(1));
    cancel();
    EXPECT_EQ(PPP[123].ccv, 0);
}

// The angles scale by its rule, whichever of the Stem Angle editor's two
// controls moved last: the top rows in 9, the stems' angles from the
// pointer down in 10, the dry leaves from their line down in 1 over them,
// and a line in 10 at the pointer when the dry leaves reach above it.
TEST_F(PalmEditors, AnglesScaleKeepsTheDryLeavesWhileEitherControlMoves)
{
    setBoth(118, 20);
    setBoth(123, 50);
    getDialog(15);
    const CtlRect s = PSTarS.Rs;
    const int x = s.left + 8;
    const auto at = [&](int16_t percent) { return curvePos(s, false, percent, PSTarS.cmn1, PSTarS.cmx1); };
    struct Step {
        const char* what;
        int16_t angles;   // where the angles pointer is dragged to, in %; -1: left alone
        int16_t dry;      // where the dry-leaf slider is set, in %; -1: left alone
    };
    const Step steps[] = {
        {"as opened, the dry leaves above the pointer", -1, -1},
        {"the pointer dragged above the dry leaves", 80, -1},
        {"the pointer dragged below them", 10, -1},
        {"the dry leaves moved below the pointer", -1, 5},
        {"the pointer dragged up again", 60, -1},
        {"the dry leaves moved above it", -1, 70},
    };
    for (const Step& step : steps) {
        if (step.angles >= 0) {
            const int from = PSTarS.cVy1, to = at(step.angles);
            clickMain(editor(x, from), {editor(x, (from + to) / 2), editor(x, to)});
            ASSERT_EQ(PSTarS.cVy1, to) << step.what;
        }
        if (step.dry >= 0) {
            setSlider(PSTdlS, step.dry);
            ASSERT_EQ(PSTdlS.ccv, step.dry) << step.what;
        }
        const int pointer = PSTarS.cVy1;
        const int dry = curvePos(s, false, PSTdlS.ccv, PSTdlS.cmn, PSTdlS.cmx);
        Surface window;
        ASSERT_TRUE(TestReadWindow(DLGwnd, &window));
        for (int y = s.top; y < s.bottom; ++y) {
            int c = y < s.top + 4 ? 9 : 0;
            if (y >= pointer)
                c = 10;
            if (y >= dry)
                c = dry < pointer && y == pointer ? 10 : 1;
            ASSERT_EQ(window.row(y)[x], colour(c))
                << step.what << ": row " << y << " of the scale (pointer at " << pointer << ", dry leaves from "
                << dry << ") is not in colour " << c;
        }
    }
    cancel();
    EXPECT_EQ(PPP[118].ccv, 20);
    EXPECT_EQ(PPP[123].ccv, 50);
}

TEST_F(PalmEditors, OkShowsTheCommittedValueOnTheButton)
{
    struct Case {
        int16_t id;
        ORVA1Pcc1* rec;
        int16_t value;
    };
    const Case cases[] = {
        {14, &PSTw0S, 30}, {15, &PSTa1S, 54}, {16, &PSTtw1S, 72}, {18, &PSTdS, 41},
        {24, &PLFa1S, 120}, {25, &PLFtwS, 85},
    };
    for (const Case& c : cases) {
        getDialog(c.id);
        setSlider(*c.rec, c.value);
        const int16_t v = c.rec->ccv;
        ASSERT_NE(v, PPars[c.id].ccv) << c.id;
        ok();
        EXPECT_EQ(PPars[c.id].ccv, v) << c.id;
        EXPECT_EQ(PPPc[PPars[c.id].Pi], v) << c.id;
    }
}

TEST_F(PalmEditors, LeafletLengthHasNoProximalSliderForFanOutlines)
{
    setBoth(184, 2);
    const int16_t proximal = PPPc[193];
    getDialog(23);
    int changed = 7;
    doPDialog(POINT{108, 221}, &changed);
    EXPECT_EQ(changed, 0);
    ok();
    EXPECT_EQ(PPP[193].ccv, proximal);
    EXPECT_EQ(PPPc[193], proximal);

    setBoth(184, 1);
    getDialog(23);
    setSlider(PLFpxlS, 80);
    ok();
    EXPECT_EQ(PPPc[193], 80);
}

// One record, two editors: each lays it out for its own parameter and
// commits only that one.
TEST_F(PalmEditors, TheResolutionRecordServesLeafTypeAndLeafletCurving)
{
    const int16_t curving = PPPc[195];
    getDialog(26);
    EXPECT_EQ(PLFwresS.Pi, 195);
    cancel();
    getDialog(22);
    EXPECT_EQ(PLFwresS.Pi, 109);
    EXPECT_EQ(PLFwresS.ccv, PPP[109].ccv);
    EXPECT_EQ(PLFwresS.Rs.top, 276);
    setSlider(PLFwresS, 120);
    ok();
    EXPECT_EQ(PPPc[109], PLFwresS.ccv);
    EXPECT_EQ(PPPc[195], curving);
    EXPECT_EQ(PPP[195].ccv, curving);
}

}  // namespace
