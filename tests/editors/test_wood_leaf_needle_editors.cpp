// The trunk width, trunk mold, branch width, leaf, stem and needle editors:
// their layouts and worked values, the choices written at the click, the
// sign kept in a parameter of its own, the panel button that follows a
// committed mold width, the leaf library rebuilt from a new leaf type while
// "flat leaves" changes nothing drawn, the needle-area toggle, and every one
// of their panel buttons opened from the real panel with a live preview,
// Cancel restoring and OK keeping.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/DefaultSets.h"
#include "app/DialogRouting.h"
#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/PanelButtons.h"
#include "app/PanelState.h"
#include "app/ProgramState.h"
#include "app/Redraw.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "dialogs/ControlCore.h"
#include "dialogs/DrawingServices.h"
#include "dialogs/ValueSlider.h"
#include "editors/Editors.h"
#include "editors/LeafStemEditors.h"
#include "editors/NeedleEditors.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/WidthMoldEditors.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/Palette.h"
#include "../dialogs/dialog_fixture.h"
#include "support/EditorProgram.h"

namespace {

using dialogtest::DialogFixture;

// A parameter table with its committed copy, to compare a kind's whole state.
struct KindTables {
    // 301 entries on each side, so a parameter number indexes the copy directly; both source
    // tables must hold at least that many.
    std::array<IvalueA, 301> t;
    std::array<int16_t, 301> c;
    // Copies the raw bytes out of the live arrays, so later edits to the tables leave the snapshot
    // as it was.
    static KindTables of(const IvalueA* table, const int16_t* committed)
    {
        KindTables k;
        std::memcpy(k.t.data(), table, sizeof k.t);
        std::memcpy(k.c.data(), committed, sizeof k.c);
        return k;
    }
    // The live table is compared byte by byte, so a change in any field of any entry counts, not
    // only in its current value.
    bool operator==(const KindTables& o) const
    {
        return std::memcmp(t.data(), o.t.data(), sizeof t) == 0 && c == o.c;
    }
};

// What a set-up made that the platform reset does not free.
void freeSetUp() { dialogtest::freeProgramObjects(); }

// Opens the editors straight through getDialog, without the panel, on a freshly started program.
// The helpers read results back as window pixels, which lets a test check what was painted as well
// as what was stored.
class EditorCase : public DialogFixture {
protected:
    // The window and its offscreens are made first; then the editors' state, which outlives a
    // single test, is put back so that no test starts from what an earlier one left behind.
    void SetUp() override
    {
        startUp(DlgProc, DlgProc2);
        makeMainOffscreens();
        resetEditorDispatch();
        resetWidthMoldEditors();
        resetLeafStemEditors();
        resetNeedleEditors();
    }
    // The base fixture shuts down first, and the program's own objects are freed after it.
    void TearDown() override
    {
        DialogFixture::TearDown();
        freeSetUp();
    }
    // Five pixels in from the top left corner, enough to hit a picture, tick box or button without
    // touching its edge.
    static POINT inside(const RECT& r) { return POINT{r.left + 5, r.top + 5}; }
    static POINT inside(const CtlRect& r) { return POINT{r.left + 5, r.top + 5}; }
    // Paints over the draw button with colour 0. A later redraw paints the button again, so
    // redrawn() can tell that one happened by a single pixel. Call this just before the click
    // under test, or an earlier redraw would be wiped out or counted wrongly.
    static void blankDrawButton() { FillRect(hORVADC, &kDrawButtonR, ORVAbrush[0]); }
    static bool redrawn()
    {
        Surface s;
        TestReadWindow(ORVAwnd, &s);
        return s.row(kDrawButtonR.top + 8)[kDrawButtonR.left + 8] != colour(0);
    }
    // The selection frame of a picture lies 2 pixels outside it.
    static uint32_t frameOf(const CtlRect& r) { return shown(r.left - 2, r.top + 10); }
    // Samples the middle of a small choice box, where the dot of the chosen entry is painted.
    static uint32_t dotOf(const CtlRect& box) { return shown(box.left + 6, box.top + 6); }
    // Collects the drawing area row by row, with right and bottom exclusive, so two drawings can
    // be compared with one ==.
    static std::vector<uint32_t> canvas()
    {
        Surface s;
        TestReadWindow(ORVAwnd, &s);
        std::vector<uint32_t> v;
        for (int y = PaintZoneIn2.top; y < PaintZoneIn2.bottom; ++y)
            v.insert(v.end(), s.row(y) + PaintZoneIn2.left, s.row(y) + PaintZoneIn2.right);
        return v;
    }
};

// ---- Trunk Width ----------------------------------------------------------------------------

TEST_F(EditorCase, TrunkWidthRowsLineUpWithTheHeightBoxesAndStayWhenAHeightMoves)
{
    getDialog(23);
    ASSERT_EQ(DLGwndR.bottom, 291);
    const ORVA1Pcc1* rows[6] = {&BTRw0S, &BTRw1S, &BTRw2S, &BTRw3S, &BTRw4S, &BTRw5S};
    const CtlRect boxes[6] = {BTRwrS.Rv0, BTRwrS.Rv1, BTRwrS.Rv2, BTRwrS.Rv3, BTRwrS.Rv4, BTRwrS.Rv5};
    const int centres[6] = {184, 160, 136, 111, 87, 63};
    const int colours[6] = {14, 11, 9, 12, 10, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(rows[k]->Rs.top, centres[k] - 4) << k;
        EXPECT_EQ(rows[k]->Rs.bottom, centres[k] + 4) << k;
        // A height box is centred 6 pixels below its top and a row 4 pixels below its own, so both
        // formulas must give the same centre.
        EXPECT_EQ(boxes[k].top + 6, centres[k]) << k;
        EXPECT_EQ(rows[k]->Rs.left, 58);
        EXPECT_EQ(rows[k]->Rv.left, 159);   // value box 1 pixel right of the bar
        EXPECT_EQ(rows[k]->Pi, 11 + k);
        EXPECT_EQ(shown(59, centres[k]), colour(colours[k])) << k;
    }
    EXPECT_EQ(BTRwresS.Rs.top, 217);

    // Pointer 2 (40 %) lies at 184 - 48; ten pixels up is 58/121 of the range.
    ASSERT_EQ(BTRwrS.cVy2, 136);
    click({45, 136}, {{45, 126}});
    // Only the dragged height moves; its neighbours at 20 and 60 keep their values, and the width
    // rows below stay at their first positions although the height pointer has left 136.
    EXPECT_EQ(BPP[8].ccv, 48);
    EXPECT_EQ(BPP[7].ccv, 20);
    EXPECT_EQ(BPP[9].ccv, 60);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(rows[k]->Rs.top, centres[k] - 4) << k;

    // Station 3 dragged to x 108: 1 + 299 / 2 rounded half away from zero.
    click({60, 111}, {{108, 111}});
    EXPECT_EQ(BPP[14].ccv, 151);
    const int16_t panel = BPars[23].ccv;
    click(inside(DLGok));
    EXPECT_EQ(BPPc[14], 151);
    EXPECT_EQ(BPPc[8], 48);
    EXPECT_EQ(BPars[23].ccv, panel);   // the overall width scale is not the editor's
}

// ---- Trunk Mold -----------------------------------------------------------------------------

TEST_F(EditorCase, MoldProfileIsWrittenAtTheClickOnlyWhenItChanges)
{
    AutoDraw = 1;
    getDialog(24);
    ASSERT_EQ(DLGwndR.bottom, 367);
    EXPECT_EQ(BTRmtyS.M2.left, 88);
    EXPECT_EQ(frameOf(BTRmtyS.M1), colour(12));   // default profile 1, smooth
    EXPECT_EQ(frameOf(BTRmtyS.M2), colour(3));

    // Starts at a value the function does not report, so the 0 below shows that it was written and
    // not merely left alone.
    int changed = 7;
    doBTRmD(inside(BTRmtyS.M1), &changed);
    EXPECT_EQ(changed, 0);
    blankDrawButton();
    // With AutoDraw on, a changed value would repaint the blanked button; choosing the profile
    // that is already set must not.
    click(inside(BTRmtyS.M1));
    EXPECT_FALSE(redrawn());

    click(inside(BTRmtyS.M2));
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(BPP[220].ccv, 2);
    // The click writes the live table alone. The committed copy keeps 1 until OK, and that copy is
    // what Cancel brings back.
    EXPECT_EQ(BPPc[220], 1);
    EXPECT_EQ(frameOf(BTRmtyS.M1), colour(3));
    EXPECT_EQ(frameOf(BTRmtyS.M2), colour(12));
    click(inside(DLGcancel));
    EXPECT_EQ(BPP[220].ccv, 1);
}

TEST_F(EditorCase, SpiralSignLivesInItsOwnParameterAndTheMagnitudeStaysPositive)
{
    // Live and committed values are set alike, so that Cancel has 120 to return to.
    BPP[230].ccv = BPPc[230] = 120;
    getDialog(24);
    EXPECT_EQ(BTRmsS.ccv, 120);
    EXPECT_EQ(BTRmsS.pm, 1);
    // The sign box flips parameter 250 and leaves the magnitude in 230 untouched; the drag that
    // follows does the reverse.
    click(inside(BTRmsS.Rpm));
    EXPECT_EQ(BPP[250].ccv, -1);
    EXPECT_EQ(BPP[230].ccv, 120);
    click({40, 254}, {{82, 254}});   // 50 of 100 pixels over 0..500
    EXPECT_EQ(BPP[230].ccv, 250);
    EXPECT_EQ(BPP[250].ccv, -1);
    // One Cancel must undo both parameters, since magnitude and sign were edited separately.
    click(inside(DLGcancel));
    EXPECT_EQ(BPP[230].ccv, 120);
    EXPECT_EQ(BPP[250].ccv, 1);
}

TEST_F(EditorCase, MoldSeedStepperAndResolutionRange)
{
    getDialog(24);
    EXPECT_EQ(BTRmrsPM.Rdec.left, 101);
    EXPECT_EQ(BTRmrsPM.Rinc.left, 117);
    click(inside(BTRmrsPM.Rinc));
    EXPECT_EQ(BPP[218].ccv, 2);
    // Pointers at 5 and 10 on 5..100: x 32 and 37; pointer 2 dragged to x 82.
    ASSERT_EQ(BTRmresS.cVx2, 37);
    // The bar starts at x 32, so x 82 is half of its 100 pixels: 5 + 95 / 2 = 52.5, rounded to 53.
    // Pointer 1 stays at 5.
    click({37, 280}, {{82, 280}});
    EXPECT_EQ(BPP[229].ccv, 53);
    EXPECT_EQ(BPP[228].ccv, 5);
    click(inside(DLGok));
    EXPECT_EQ(BPPc[218], 2);
    EXPECT_EQ(BPPc[229], 53);
}

TEST_F(EditorCase, CommittedMoldWidthShowsOnItsPanelButtonOfTheCurrentKindOnly)
{
    const int16_t before = BPars[24].ccv;
    getDialog(24);
    // x 72 lies 40 pixels right of the bar's start at 32, one unit per pixel, hence 40.
    click({40, 150}, {{72, 150}});   // mold width 0..100 over 100 pixels
    ASSERT_EQ(BPP[216].ccv, 40);
    // The panel button follows the committed value, so a cancelled edit must leave it as it was.
    click(inside(DLGcancel));
    EXPECT_EQ(BPars[24].ccv, before);
    EXPECT_EQ(BPP[216].ccv, BPPc[216]);

    getDialog(24);
    click({40, 150}, {{72, 150}});
    click(inside(DLGok));
    EXPECT_EQ(BPPc[216], 40);
    EXPECT_EQ(BPars[24].ccv, 40);
    // The pointer on the panel has to be moved along with the number; a new ccv with the old cVy
    // would show the button at the wrong height.
    EXPECT_EQ(BPars[24].cVy, getSliderPos(BPars[24].cmn, BPars[24].cmx, 40));
}

// A conifer opens the shared wood editors on its own table: the broadleaf
// table and panel never move.
TEST_F(EditorCase, ConiferWoodEditorsNeverWriteTheBroadleafTable)
{
    // The kind is chosen before any editor opens, because the editors take their table from it.
    // The snapshot below covers live and committed values of the other kind.
    TreeType = 2;
    const KindTables broad = KindTables::of(BPP, BPPc);
    const int16_t broadPanel = BPars[24].ccv;
    getDialog(24);
    click(inside(BTRmtyS.M2));
    click({40, 150}, {{72, 150}});
    click(inside(DLGok));
    EXPECT_EQ(CPPc[220], 2);
    EXPECT_EQ(CPPc[216], 40);
    EXPECT_EQ(CPars[24].ccv, 40);
    EXPECT_EQ(BPars[24].ccv, broadPanel);
    getDialog(23);
    // Drags the lowest width row, the one centred at y 184, which belongs to parameter 11.
    click({100, 184}, {{60, 184}});
    click(inside(DLGok));
    getDialog(25);
    click({100, 48}, {{60, 48}});
    click(inside(BBRlockS.R));
    click(inside(DLGok));
    // These two show that the trunk and branch edits reached the conifer table. Without them, an
    // untouched broadleaf table could also mean that the clicks had missed.
    EXPECT_NE(CPPc[11], BPPc[11]);
    EXPECT_NE(CPPc[227], BPPc[227]);
    EXPECT_TRUE(KindTables::of(BPP, BPPc) == broad);
}

// ---- Branch Width ---------------------------------------------------------------------------

TEST_F(EditorCase, LockTopBoughIsWrittenAtTheTickAndCancelBringsBackTheCopy)
{
    // Starts unticked in both copies, so the tick must give 1 and Cancel must give 0 whatever the
    // default is.
    BPP[227].ccv = BPPc[227] = 0;
    AutoDraw = 1;
    getDialog(25);
    EXPECT_EQ(BBRewcS.R.top, 64);
    EXPECT_EQ(BBRlockS.R.top, 90);
    blankDrawButton();
    click(inside(BBRlockS.R));
    EXPECT_EQ(BPP[227].ccv, 1);
    EXPECT_TRUE(redrawn());
    click(inside(DLGcancel));
    EXPECT_EQ(BPP[227].ccv, 0);
}

// ---- Leaf Type ------------------------------------------------------------------------------

TEST_F(EditorCase, LeafTypePicturesAndSizeBoxes)
{
    getDialog(27);   // default type 0 (birch), size 2 (medium)
    ASSERT_EQ(DLGwndR.bottom, 353);
    // Indexed by leaf type, not by place on the screen. The pictures form a 3 x 3 grid with
    // columns at 17, 83 and 149 and rows at 44, 114 and 184; type 0 sits in the middle of the top
    // row and type 7 at its left end.
    const POINT corners[9] = {{83, 44}, {17, 114}, {149, 114}, {17, 184}, {83, 184},
                              {83, 114}, {149, 44}, {17, 44}, {149, 184}};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(BLFtyS.tR[k].left, corners[k].x) << k;
        EXPECT_EQ(BLFtyS.tR[k].top, corners[k].y) << k;
        EXPECT_EQ(frameOf(BLFtyS.tR[k]), colour(k == 0 ? 12 : 3)) << k;
    }
    // "medium" at the top right of the 2 x 2 group, "small" at the bottom left.
    EXPECT_EQ(BLFtyS.sR[2].left, 142);
    EXPECT_EQ(BLFtyS.sR[2].top, 254);
    EXPECT_EQ(BLFtyS.sR[1].left, 67);
    EXPECT_EQ(BLFtyS.sR[1].top, 272);
    EXPECT_EQ(dotOf(BLFtyS.sR[2]), colour(12));

    // As in the mold test, 7 is a marker: choosing the type or size already in force must report
    // 0.
    int changed = 7;
    doBLFtyD(inside(BLFtyS.tR[0]), &changed);
    EXPECT_EQ(changed, 0);
    doBLFtyD(inside(BLFtyS.sR[2]), &changed);
    EXPECT_EQ(changed, 0);

    click(inside(BLFtyS.tR[2]));   // maple
    EXPECT_EQ(BPP[88].ccv, 2);
    // The committed type is still birch while the editor is open.
    EXPECT_EQ(BPPc[88], 0);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(frameOf(BLFtyS.tR[k]), colour(k == 2 ? 12 : 3)) << k;
    click(inside(BLFtyS.sR[3]));   // large
    EXPECT_EQ(BPP[89].ccv, 3);
    EXPECT_EQ(dotOf(BLFtyS.sR[3]), colour(12));
    EXPECT_EQ(dotOf(BLFtyS.sR[2]), colour(0));
    // Type and size were changed by separate clicks, and a single Cancel restores the two.
    click(inside(DLGcancel));
    EXPECT_EQ(BPP[88].ccv, 0);
    EXPECT_EQ(BPP[89].ccv, 2);
}

// Leaves shown: the next redraw rebuilds the leaf library from the new leaf
// type; "flat leaves" is stored and committed but nothing drawn reads it.
TEST_F(EditorCase, NewLeafTypeRebuildsTheLibraryWhileFlatLeavesChangesNothingDrawn)
{
    for (int p : {87, 94, 100})
        BPP[p].ccv = BPPc[p] = 3;
    initWindowZones();
    initViewPoint();
    initZoom();
    initHeightSpread();
    ActiveLevel3 = ModelMode = 2;   // wire frame: the leaves' own outlines
    AutoDraw = 1;
    activateDrawing(1);   // the first drawing fits the scale to the tree
    activateDrawing(1);
    // Taken after the second drawing, when the scale is already fitted. Taken after the first, it
    // could differ from later drawings through the scale alone.
    const std::vector<uint32_t> base = canvas();
    // The copy must span the whole of FLibrary2, because the memcmp calls below read sizeof
    // FLibrary2 bytes from it.
    std::vector<FGroupR2> library(FLibrary2, FLibrary2 + 41);

    getDialog(27);
    // AutoDraw is on, so an effect on the drawing would show at once in the canvas or in the
    // library.
    click(inside(BLFtyS.flR));
    EXPECT_EQ(BPP[275].ccv, 1);
    EXPECT_TRUE(canvas() == base);
    EXPECT_EQ(std::memcmp(library.data(), FLibrary2, sizeof FLibrary2), 0);
    click(inside(DLGok));
    EXPECT_EQ(BPP[275].ccv, 1);
    EXPECT_EQ(BPPc[275], 1);

    getDialog(27);
    click(inside(BLFtyS.tR[3]));   // oak
    // The type in use changes at the click, before OK, because the preview redraw already works
    // from the live table.
    EXPECT_EQ(BLFty, 3);
    EXPECT_NE(std::memcmp(library.data(), FLibrary2, sizeof FLibrary2), 0);
    EXPECT_FALSE(canvas() == base);
    click(inside(DLGok));
    EXPECT_EQ(ActivePB[ActiveLevel1B], -1);   // an editor-only button is released
}

// ---- Leaf Phyllotaxy ------------------------------------------------------------------------

TEST_F(EditorCase, PhyllotaxyFromAFileValueShowsNoPictureUntilTheFirstChoice)
{
    // 90 matches neither picture's angle, so neither may carry the chosen frame when the editor
    // opens.
    BPP[93].ccv = BPPc[93] = 90;
    getDialog(32);
    ASSERT_EQ(DLGwndR.bottom, 155);
    EXPECT_EQ(frameOf(BLFphS.PH120R), colour(3));
    EXPECT_EQ(frameOf(BLFphS.PH180R), colour(3));
    // Starts at 0 so the 1 must come from the call; the repeated choice then starts at 1 and must
    // bring it back to 0.
    int changed = 0;
    doBLFphD(inside(BLFphS.PH180R), &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(BPP[93].ccv, 180);
    EXPECT_EQ(frameOf(BLFphS.PH180R), colour(12));
    doBLFphD(inside(BLFphS.PH180R), &changed);
    EXPECT_EQ(changed, 0);
    click(inside(BLFphS.PH120R));
    EXPECT_EQ(BPP[93].ccv, 120);
    EXPECT_EQ(frameOf(BLFphS.PH120R), colour(12));
    EXPECT_EQ(frameOf(BLFphS.PH180R), colour(3));
    click(inside(BLFskysS.R));
    EXPECT_EQ(BPP[90].ccv, 1);
    click(inside(DLGok));
    EXPECT_EQ(BPPc[93], 120);
    EXPECT_EQ(BPPc[90], 1);
}

// ---- Needles --------------------------------------------------------------------------------

// The toggle's pixels against the bitmap it should show.
bool showsPicture(const CtlRect& r, const char* name)
{
    // Draws the named picture into a memory bitmap of the toggle's size and compares it with the
    // editor window pixel by pixel, stopping at the first difference. The rectangle is in the
    // editor's own coordinates, hence the read from DLGwnd.
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC dc = CreateCompatibleDC(hORVADC);
    HBITMAP bm = CreateCompatibleBitmap(hORVADC, w, h);
    HGDIOBJ old = SelectObject(dc, bm);
    const RECT box = {0, 0, w, h};
    LoadPicture(hhInstance, dc, name, &box);
    Surface s;
    TestReadWindow(DLGwnd, &s);
    bool same = true;
    for (int y = 0; y < h && same; ++y)
        for (int x = 0; x < w && same; ++x)
            same = GetDCSurface(dc)->row(y)[x] == s.row(r.top + y)[r.left + x];
    // The bitmap has to be selected out of the DC before it is deleted, since GDI does not delete
    // a bitmap that is still selected.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    return same;
}

TEST_F(EditorCase, NeedleAreaToggleFlipsAtTheClickAndLeavesTheMainNeedleValues)
{
    TreeType = 2;
    AutoDraw = 1;
    // Fixes the starting side of the toggle in both copies, so the first picture and the value
    // after Cancel are known.
    CPP[120].ccv = CPPc[120] = 1;
    const KindTables broad = KindTables::of(BPP, BPPc);
    int16_t mains[4];
    const int16_t mainParams[4] = {104, 109, 111, 112};
    for (int i = 0; i < 4; ++i)
        mains[i] = CPP[mainParams[i]].ccv;

    getDialog(30);
    ASSERT_EQ(DLGwndR.bottom, 297);
    EXPECT_EQ(CNDanS.R.top, 194);
    EXPECT_TRUE(showsPicture(CNDanS.R, "NDanN"));
    // The negative check shows that the two pictures really differ; otherwise the match above
    // would prove nothing.
    EXPECT_FALSE(showsPicture(CNDanS.R, "NDanP"));
    blankDrawButton();
    click(inside(CNDanS.R));
    EXPECT_EQ(CPP[120].ccv, 0);
    EXPECT_TRUE(redrawn());
    EXPECT_TRUE(showsPicture(CNDanS.R, "NDanP"));
    click(inside(DLGcancel));
    EXPECT_EQ(CPP[120].ccv, 1);

    getDialog(30);
    click(inside(CNDanS.R));
    // x 100 is 68 pixels from the bar's start at 32, which gives the 68 expected in parameter 113.
    click({40, 48}, {{100, 48}});   // trunk needle spread
    click(inside(DLGok));
    EXPECT_EQ(CPPc[120], 0);
    EXPECT_EQ(CPPc[113], 68);
    for (int i = 0; i < 4; ++i) {
        // Neither the toggle nor the spread may reach these four parameters, in the live table or
        // in the committed one.
        EXPECT_EQ(CPP[mainParams[i]].ccv, mains[i]) << mainParams[i];
        EXPECT_EQ(CPPc[mainParams[i]], mains[i]) << mainParams[i];
    }
    EXPECT_TRUE(KindTables::of(BPP, BPPc) == broad);
}

// ---- from the real control panel ------------------------------------------------------------

int gDrawings = 0;
// Handed to the program in place of the real drawing, so a test can count redraws without building
// a tree.
void countDrawing() { ++gDrawings; }

// One panel button and one edit in its editor. type is 1 for broadleaf and 2 for conifer, id is
// the button and editor number, page selects the panel tab, and param is the parameter the edit
// must change.
struct PanelCase {
    int16_t type, id, page;
    POINT from, to;   // the edit, in editor pixels (the same point for a picture click)
    int16_t param;
};

// Runs the program through its real panel: clicks go to the main window and travel by way of tab
// and button to the editor, where EditorCase opens the editor directly.
class FromThePanel : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override
    {
        editorprogram::setUp("OrvaWoodLeafNeedleTest", countDrawing);
        resetWidthMoldEditors();
        resetLeafStemEditors();
        resetNeedleEditors();
        TreeType = GetParam().type;
        if (TreeType == 2)
            LoadCInterface(1);
        else
            LoadBInterface(1);
        // Cleared last, so that drawings made while the program and its panel were set up are not
        // counted.
        gDrawings = 0;
    }
    void TearDown() override
    {
        editorprogram::tearDown();
        freeSetUp();
    }
    static void pump() { editorprogram::pump(); }
    static void click(POINT at, std::vector<POINT> path = {}) { editorprogram::click(at, path); }
    // Clicks here are in main window coordinates while the cases give editor pixels, so the
    // editor's position is added.
    static POINT editor(POINT p) { return POINT{kEditorX + p.x, kEditorY + p.y}; }
    static POINT editorRect(const RECT& r) { return editor(POINT{r.left + 5, r.top + 5}); }
    // Equal end points mean a plain click on a picture; different ones mean a drag along a slider.
    void edit(const PanelCase& c)
    {
        if (c.from.x == c.to.x && c.from.y == c.to.y)
            click(editor(c.from));
        else
            click(editor(c.from), {editor(c.to)});
    }
};

// Each case goes through the editor twice, first leaving by Cancel and then by OK, with the same
// edit both times.
TEST_P(FromThePanel, OpensPreviewsLiveCancelRestoresAndOkKeeps)
{
    const PanelCase c = GetParam();
    // Button rectangles, button data and tabs must all come from the same kind, or the click would
    // land on another button.
    const RECT* buttons = c.type == 2 ? CParsB : BParsB;
    ORVA1Pc* pars = c.type == 2 ? CPars : BPars;
    const RECT tab = c.type == 2 ? LevelG1C[c.page].cR : LevelG1B[c.page].cR;
    click(POINT{tab.left + 4, tab.top + 4});
    const POINT button = {buttons[c.id].left + 6, buttons[c.id].top + 6};
    click(button);
    if (pars[c.id].hasSD == 2)
        click(button);   // the first click only selected it
    ASSERT_EQ(DLGactive, 1);
    ASSERT_EQ(BDLGactive, c.id);

    // The value that Cancel has to restore, read before the edit from the table of the current
    // kind.
    const int16_t committed = kindCommitted()[c.param];
    edit(c);
    EXPECT_NE(kindTable()[c.param].ccv, committed);
    // Exactly one: opening the editor drew nothing, and a whole drag from press to release counts
    // as a single drawing.
    EXPECT_EQ(gDrawings, 1);
    click(editorRect(DLGcancel));
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(kindTable()[c.param].ccv, committed);

    click(button);   // a selected button (or an editor-only one) opens at once
    ASSERT_EQ(DLGactive, 1);
    edit(c);
    const int16_t edited = kindTable()[c.param].ccv;
    // The edit must have changed something, otherwise the check after OK would pass without any
    // commit.
    ASSERT_NE(edited, committed);
    click(editorRect(DLGok));
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(kindCommitted()[c.param], edited);
    // Only a button that shows the edited parameter itself has a value to follow; for the others
    // there is nothing to compare.
    if (pars[c.id].Pi == c.param) {
        EXPECT_EQ(pars[c.id].ccv, edited);
    }
}

// A drag along the first slider row, shared by the editors whose top row is the edited one.
constexpr POINT kRow0From = {40, 48}, kRow0To = {100, 48};

// The same button number can lead to different editors: 27 is a picture click on parameter 88 for
// broadleaf, but a slider drag on 105 for conifer. Each from and to pair must change the default
// value, since the test requires a difference.
const PanelCase kPanelCases[] = {
    {1, 23, 2, {100, 184}, {70, 184}, 11},
    {1, 24, 2, {40, 150}, {72, 150}, 216},
    {1, 25, 2, kRow0From, kRow0To, 52},
    {1, 27, 3, {20, 50}, {20, 50}, 88},
    {1, 28, 3, kRow0From, kRow0To, 92},
    {1, 29, 3, kRow0From, kRow0To, 96},
    {1, 30, 3, kRow0From, kRow0To, 102},
    {1, 31, 3, kRow0From, kRow0To, 178},
    {1, 32, 3, {80, 50}, {80, 50}, 93},
    {2, 23, 2, {100, 184}, {70, 184}, 11},
    {2, 24, 2, {40, 150}, {72, 150}, 216},
    {2, 25, 2, kRow0From, kRow0To, 52},
    {2, 27, 3, kRow0From, kRow0To, 105},
    {2, 28, 3, kRow0From, kRow0To, 110},
    {2, 29, 3, kRow0From, kRow0To, 180},
    {2, 30, 3, kRow0From, kRow0To, 113},
};

// Builds names such as BroadleafButton23 from kind and button alone. Googletest wants unique names
// of letters, digits and underscores, so a second case for the same kind and button would need
// something more in its name.
std::string panelCaseText(const PanelCase& c)
{
    return std::string(c.type == 2 ? "Conifer" : "Broadleaf") + "Button" + std::to_string(c.id);
}

std::string panelCaseName(const ::testing::TestParamInfo<PanelCase>& i) { return panelCaseText(i.param); }

// Googletest finds this overload by argument type and prints the readable name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << panelCaseText(c); }

INSTANTIATE_TEST_SUITE_P(WoodLeafNeedle, FromThePanel, ::testing::ValuesIn(kPanelCases), panelCaseName);

}  // namespace
