// The dialog toolkit on an editor window of its own: frame and button pixels,
// press tracking, the value slider's mappings and drags (clamping, capture
// and negative coordinates, a click that moves nothing, magnitude x sign),
// the stepper's limits and timed repeat, the sign toggle, check-box flips and
// the dot, and the ordering of region-slider pointers under any drag.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/GeneralUtils.h"
#include "dialogs/CheckChoices.h"
#include "dialogs/ControlCore.h"
#include "dialogs/CurveSliders.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/Steppers.h"
#include "dialogs/ValueSlider.h"
#include "dialog_fixture.h"

namespace {

using dialogtest::DialogFixture;

// Both slots get the plain painter, so a control can be judged in two places: mem() reads the
// offscreen it is drawn on, shown() reads the window itself. Handlers are called directly by the
// tests instead of through a window procedure.
class Controls : public DialogFixture {
protected:
    void SetUp() override
    {
        startUp(dialogtest::slotProc, dialogtest::slotProc);
        // The pixel positions below depend on this size: the last frame pixel is 215,316 and the
        // buttons are measured from the right and bottom edges.
        openSlot(216, 317);
    }
};

// ---- frame and push buttons ------------------------------------------------------

TEST_F(Controls, BackgroundAndTitleBandFollowTheirLines)
{
    getDLGtitle(hDLGmemDC, "Bough Curving...", &DLGwndR, 10);
    const int r = 216, b = 317;
    // Each entry is a pixel and the palette index expected there. Where two lines meet, the later
    // one wins, so the corner at 1, b - 2 tells the drawing order.
    struct Px {
        int x, y, c;
    } const expect[] = {
        {0, 0, 255},     {215, 316, 255},   // black frame
        {1, 100, 6},     {2, 100, 6},       // highlight down the left
        {100, 1, 6},     {100, 2, 6},       // and along the top
        {100, b - 2, 5}, {100, b - 3, 5},   // shadow along the bottom
        {r - 2, 100, 5}, {r - 3, 100, 5},   // and up the right
        {1, b - 2, 5},                      // the shadow is drawn last
        {20, 100, 3},                       // the face
        {5, 5, 10},      {r - 6, 20, 10},   // title band corners
        {r - 5, 10, 3},  {20, 21, 3},       // just outside it
    };
    for (const Px& p : expect)
        EXPECT_EQ(mem(p.x, p.y), colour(p.c)) << p.x << "," << p.y;
}

TEST_F(Controls, ButtonReleasedAndPressedBevels)
{
    RECT b;
    // 138 and 30 are distances from the window's right and bottom edges: 216 - 138 gives left 78
    // and 317 - 30 gives top 287. The button comes out 61 wide and 21 high.
    initDLGbutton(hDLGmemDC, 138, 30, &b, okS, &DLGwndR);
    EXPECT_EQ(b.left, 78);
    EXPECT_EQ(b.right, 139);
    EXPECT_EQ(b.top, 317 - 30);
    EXPECT_EQ(b.bottom, 317 - 9);
    // Right and bottom are exclusive, so the last pixels of the button are r - 1 and bo - 1.
    const int l = b.left, t = b.top, r = b.right, bo = b.bottom;
    struct Px {
        int x, y, released, pressed;
    } const expect[] = {
        {l, t, 255, 255},         {r - 1, bo - 1, 255, 255},
        {l + 1, t + 5, 6, 8},     {l + 5, t + 1, 6, 8},      // left and top
        {l + 5, bo - 2, 8, 6},    {r - 2, t + 5, 8, 6},      // bottom and right
        {l + 2, t + 5, 6, 8},     {r - 3, t + 5, 8, 6},
        {l + 3, t + 3, 5, 13},    {r - 4, bo - 4, 5, 13},    // face
    };
    for (const Px& p : expect)
        EXPECT_EQ(mem(p.x, p.y), colour(p.released)) << "released " << p.x - l << "," << p.y - t;
    // Pressing swaps the light and dark bevel colours 6 and 8 and changes the face from 5 to 13;
    // the black frame stays. The same table is therefore read twice, once per state.
    updateDLGbutton(hDLGmemDC, &b, 1, okS, 0);
    for (const Px& p : expect)
        EXPECT_EQ(mem(p.x, p.y), colour(p.pressed)) << "pressed " << p.x - l << "," << p.y - t;
    // Back to released, now with the mark: black at two diagonal neighbours of a pixel that keeps
    // the face colour, so the mark is checked to be open in the middle.
    updateDLGbutton(hDLGmemDC, &b, 0, okS, 2);
    EXPECT_EQ(mem(r - 8, t + 5), colour(255));   // the editor mark
    EXPECT_EQ(mem(r - 6, t + 7), colour(255));
    EXPECT_EQ(mem(r - 7, t + 6), colour(5));
}

TEST_F(Controls, PressTrackingCountsOnlyAReleaseInside)
{
    RECT ok;
    initDLGbutton(hDLGmemDC, 138, 30, &ok, okS, &DLGwndR);
    const POINT in = {ok.left + 5, ok.top + 5}, out = {ok.left - 20, ok.top - 40};
    // Starts at neither 0 nor 1, so the first check proves that the handler wrote the result.
    int released = -1;
    // The whole gesture has to be queued before the handler runs, because the handler does its own
    // tracking and takes the moves and the release from the queue. press() has already removed the
    // button-down message, which the handler receives as a call instead.
    press(in);
    moves({out, in});
    release(in);
    handleDLGbutton(DLGwnd, hDLGDC, hDLGmemDC, &ok, okS, &released);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(shown(ok.left + 3, ok.top + 3), colour(13));   // left as drawn: pressed

    // The button is still drawn pressed from the first gesture, and released still holds 1, so
    // both the 0 and the released face must come from this second call.
    press(in);
    moves({out});
    release(out);
    handleDLGbutton(DLGwnd, hDLGDC, hDLGmemDC, &ok, okS, &released);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(shown(ok.left + 3, ok.top + 3), colour(5));    // released outside: shown released
}

// ---- value slider ------------------------------------------------------------------

TEST(SliderMapping, BothWaysOnTheWorkedExample)
{
    const CtlRect bar = {32, 44, 132, 52};
    // 90 of 360 is a quarter of the 100 pixel bar: 32 + 25 = 57. Back from pixel 58, 26 pixels
    // times 3.6 gives 93.6.
    EXPECT_EQ(sliderPointer(bar, 90, 0, 360), 57);
    EXPECT_EQ(sliderValue(bar, 58, 0, 360), 94);   // 93.6 rounds up
    EXPECT_EQ(sliderPointer(bar, 360, 0, 360), 132);
    EXPECT_EQ(sliderPointer(bar, 0, 0, 360), 32);
    EXPECT_EQ(sliderValue(bar, 132, 0, 360), 360);
    EXPECT_EQ(sliderValue(bar, 32, 0, 360), 0);
    // 1..50 over 100 pixels: the rounded proportion, halves away from zero.
    EXPECT_EQ(sliderValue(bar, 33, 1, 50), 1);
    // 2 pixels of 100 over a span of 49 give 1 + 0.98, which rounds to 2; one pixel gives 1.49 and
    // stays at 1.
    EXPECT_EQ(sliderValue(bar, 34, 1, 50), 2);
    EXPECT_EQ(sliderValue(bar, 82, 1, 50), 26);   // 1 + 24.5
}

TEST_F(Controls, DragClampsAtBothEndsAndWritesOnceAtTheRelease)
{
    // A range of 0 to 60 over 100 pixels makes each pixel worth 0.6, so the pointer for 10 starts
    // at 17 pixels from the left.
    BPP[186] = IvalueA{10, 0, 60};
    ORVA1Pcc1 s{};
    s.Rs = CtlRect{32, 70, 132, 78};
    initSlider2(hDLGmemDC, "winding angle", &s.Rs, 186, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0,
                degS, 12, 255, 0);
    EXPECT_EQ(s.cVx, 32 + 17);   // 100 x 50 / 60 = 83.3 from the right
    // The callback records the table entry next to the value it is handed, which shows whether the
    // table changes during the drag or after it.
    std::vector<int16_t> tableSeen, shownValues;
    struct Seen {
        std::vector<int16_t>* table;
        std::vector<int16_t>* values;
    } seen{&tableSeen, &shownValues};
    int changed = 0;
    // The press is away from the pointer at 49, so the pointer jumps to it first: 28 pixels times
    // 0.6 is 16.8, shown as 17.
    press({60, 74});
    // Far right of the program's window, through the capture.
    const POINT farRight = onMain({300, 74});
    TestMouse(ORVAwnd, WM_MOUSEMOVE, farRight.x, farRight.y);
    // Left of the window: the point stays negative.
    moves({{-30, 74}});
    release({-30, 74});
    handleSlider2With(
        DLGwnd, hDLGmemDC, POINT{60, 74}, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12, s.Pi, 1, &changed,
        [](void* ctx, int16_t v) {
            // State arrives through ctx because the lambda captures nothing.
            auto* sn = static_cast<Seen*>(ctx);
            sn->table->push_back(BPP[186].ccv);
            sn->values->push_back(v);
        },
        &seen);
    // One entry for the press, one for each move. The release is at the last move's point and adds
    // no further entry.
    EXPECT_EQ(shownValues, (std::vector<int16_t>{17, 60, 0}));
    EXPECT_EQ(tableSeen, (std::vector<int16_t>{10, 10, 10}));   // untouched while dragging
    EXPECT_EQ(BPP[186].ccv, 0);
    EXPECT_EQ(s.cVx, 32);
    EXPECT_EQ(changed, 1);
    // The bar as shown in the window: white from the pointer on, framed grey.
    EXPECT_EQ(shown(33, 74), colour(0));
    EXPECT_EQ(shown(32, 74), colour(2));
}

TEST_F(Controls, AClickWithoutMovementKeepsTheExactValue)
{
    BPP[104] = IvalueA{150, 1, 300};   // 150 has no pointer position of its own
    ORVA1Pcc1 s{};
    s.Rs = CtlRect{32, 44, 132, 52};
    initSlider2(hDLGmemDC, "", &s.Rs, 104, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0, "", 12, 255, 0);
    // 149 / 299 of 100 pixels is 49.8, rounded to 50, so the pointer sits at 82. The way back
    // gives 1 + 149.5 = 150.5, rounded to 151. A handler that recomputed the value on a plain
    // click would turn 150 into 151.
    ASSERT_EQ(s.cVx, 82);
    ASSERT_EQ(sliderValue(s.Rs, 82, 1, 300), 151);
    int changed = 0;
    press({82, 48});
    release({82, 48});
    handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, POINT{82, 48}, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12,
                  s.Pi, 1, &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(BPP[104].ccv, 150);
}

TEST_F(Controls, MagnitudeSliderWritesMagnitudeTimesSign)
{
    BPP[30] = IvalueA{-40, -400, 400};
    ORVA1Pcc2 s{};
    s.Rs = CtlRect{32, 148, 132, 156};
    // The last argument, 1, selects magnitude mode: the slider works on 40 within 0 to 400, and
    // the sign of -40 is left to the sign box.
    initSlider2(hDLGmemDC, "curving", &s.Rs, 30, &s.ccv, &s.cmn, &s.cmx, &s.cVx, &s.Pi, &s.Rv, 15, 25, 0, prcS, 12,
                255, 1);
    // This fills s.pm and s.Pipm, which the handlers below need, and places the box from the bar:
    // 3 pixels right of it and 2 above its top.
    initPMsign(hDLGmemDC, &s.Rs, &s.Rpm, 30, &s.pm, &s.Pipm);
    EXPECT_EQ(s.ccv, 40);
    EXPECT_EQ(s.cmn, 0);
    EXPECT_EQ(s.cmx, 400);
    EXPECT_EQ(s.pm, -1);
    EXPECT_EQ(s.Rpm.left, 135);
    EXPECT_EQ(s.Rpm.top, 146);
    int changed = 0;
    press({40, 152});
    moves({{57, 152}});
    release({57, 152});
    // The pointer ends 25 pixels from the left, 4 units each, so the magnitude is 100. Multiplied
    // by s.pm, which is -1, the table gets -100 while s.ccv stays positive.
    handleSlider2(DLGwnd, hDLGDC, hDLGmemDC, POINT{40, 152}, &s.Rs, &s.ccv, s.cmn, s.cmx, &s.cVx, &s.Rv, 0, 12,
                  s.Pi, s.pm, &changed);
    EXPECT_EQ(s.ccv, 100);
    EXPECT_EQ(BPP[30].ccv, -100);
    changed = 0;
    // The sign box flips s.pm to +1 and writes the magnitude it is given times the new sign, so
    // s.ccv has to be current from the drag.
    handlePMsign(hDLGDC, hDLGmemDC, &s.Rpm, &s.pm, s.ccv, s.Pipm, 0, &changed);
    EXPECT_EQ(BPP[30].ccv, 100);
    EXPECT_EQ(changed, 1);
}

TEST_F(Controls, ZeroShowsPlusAndFlipsToMinusWritingZero)
{
    BPP[30] = IvalueA{0, -400, 400};
    ORVA1Pcc2 s{};
    s.Rs = CtlRect{32, 148, 132, 156};
    initPMsign(hDLGmemDC, &s.Rs, &s.Rpm, 30, &s.pm, &s.Pipm);
    // The vertical stroke tells plus from minus. Two rows further down lies the horizontal stroke,
    // which both signs share.
    const int vx = s.Rpm.left + 5, vy = s.Rpm.top + 3;   // top of the vertical stroke
    EXPECT_EQ(s.pm, 1);
    EXPECT_EQ(mem(vx, vy), colour(255));
    int changed = 0;
    // Zero times -1 is still 0, so the minus lives only in s.pm and on the screen; the table
    // cannot hold it.
    handlePMsign(hDLGDC, hDLGmemDC, &s.Rpm, &s.pm, 0, s.Pipm, 0, &changed);
    EXPECT_EQ(s.pm, -1);
    EXPECT_EQ(BPP[30].ccv, 0);
    EXPECT_EQ(shown(vx, vy), colour(5));          // only the minus stroke is left
    EXPECT_EQ(shown(vx, vy + 2), colour(255));
    // A separate sign parameter holds only +1 or -1.
    BPP[232] = IvalueA{1, -1, 1};
    int16_t sign = 1, pi = 0;
    getPMvalues(232, &sign, &pi);
    // With the last argument at 1 the sign itself is written. The magnitude 77 is passed to show
    // that it does not reach the table.
    handlePMsign(hDLGDC, hDLGmemDC, &s.Rpm, &sign, 77, pi, 1, &changed);
    EXPECT_EQ(BPP[232].ccv, -1);
    handlePMsign(hDLGDC, hDLGmemDC, &s.Rpm, &sign, 77, pi, 1, &changed);
    EXPECT_EQ(BPP[232].ccv, 1);
}

// ---- stepper ------------------------------------------------------------------------

class Stepper : public Controls {
protected:
    PlsMnsR s{};
    void SetUp() override
    {
        // The base set-up comes first: it resets the program state and opens the slot whose
        // offscreen initPlusMinus draws on. The table entry must then be in place before the init
        // reads it.
        Controls::SetUp();
        BPP[189] = IvalueA{1, 1, 1000};
        s.Rdec = CtlRect{101, 116, 116, 127};
        s.Rinc = CtlRect{117, 116, 132, 127};
        SetRect(&DLGtitle, 32, 114, 97, 129);
        initPlusMinus(hDLGmemDC, "random seed", &s.Rdec, &s.Rinc, 189, &s.ccv, &s.cmn, &s.cmx, &s.Pi, &s.Rv);
    }
    // Runs the handler on input that is already queued; without a queued release the hold would
    // have no end. The sign gives the direction and has to match the button passed. Returns the
    // changed flag.
    int run(const CtlRect& b, int16_t sign)
    {
        int changed = 0;
        handlePlusMinus(DLGwnd, hDLGmemDC, &b, &s.ccv, s.cmn, s.cmx, &s.Rv, sign, s.Pi, &changed);
        return changed;
    }
    // Four pixels in from the top-left corner, which is inside the 15 by 11 pixel buttons.
    static POINT in(const CtlRect& b) { return POINT{b.left + 4, b.top + 4}; }
};

TEST_F(Stepper, AShortClickStepsOnce)
{
    EXPECT_EQ(s.Rv.left, 147);
    EXPECT_EQ(s.Rv.right, 172);
    // Press and release carry the same clock time, so no repeat period passes and only the first
    // step, from 1 to 2, is made.
    press(in(s.Rinc));
    release(in(s.Rinc));
    EXPECT_EQ(run(s.Rinc, 1), 1);
    EXPECT_EQ(s.ccv, 2);
    EXPECT_EQ(BPP[189].ccv, 2);
    EXPECT_EQ(shown(s.Rinc.left + 3, s.Rinc.top + 3), colour(5));   // released again
}

TEST_F(Stepper, HoldingCountsDownToTheMinimumAndStays)
{
    // Both copies are set because the init has already read the old value into s.ccv, and that is
    // what the handler counts from.
    BPP[189].ccv = 5;
    s.ccv = 5;
    press(in(s.Rdec));
    releaseAfter(20 * kStepperRepeatMs, in(s.Rdec));
    // Taken after queueing, since releaseAfter stamps the release 20 periods ahead and then winds
    // the clock back. The handler itself moves the clock on to the release.
    const DWORD t0 = GetTickCount();
    EXPECT_EQ(run(s.Rdec, -1), 1);
    // Four steps lead from 5 to 1. The passes after that leave the value alone but still use their
    // full period, so the elapsed time is all 20.
    EXPECT_EQ(s.ccv, 1);
    EXPECT_EQ(BPP[189].ccv, 1);
    EXPECT_EQ(GetTickCount() - t0, 20 * kStepperRepeatMs);   // one fixed period per pass
}

TEST_F(Stepper, SlidingOffPausesAndBackResumes)
{
    const POINT inside = in(s.Rinc), outside = {s.Rinc.left + 4, s.Rinc.top - 30};
    press(inside);
    // The times are all counted from the press, not from the previous message, because each helper
    // winds the clock back after queueing.
    moveAfter(150, outside);     // steps at 0 and 100
    moveAfter(450, inside);      // none at 200, 300, 400
    releaseAfter(650, inside);   // steps at 500 and 600
    run(s.Rinc, 1);
    // Starting at 1, two steps before leaving the button make 3 and two after the return make 5.
    EXPECT_EQ(s.ccv, 5);
}

TEST_F(Stepper, AtItsLimitTheClickStillCounts)
{
    BPP[189].ccv = 1000;
    s.ccv = 1000;
    press(in(s.Rinc));
    releaseAfter(5 * kStepperRepeatMs, in(s.Rinc));
    // The changed flag reports the click here, even though 1000 cannot rise. The value slider
    // differs: a click there that moves nothing reports 0.
    EXPECT_EQ(run(s.Rinc, 1), 1);
    EXPECT_EQ(BPP[189].ccv, 1000);
}

// ---- check boxes ---------------------------------------------------------------------

TEST_F(Controls, CheckBoxFlipsAndItsDotHasSevenRows)
{
    BPP[184] = IvalueA{1, 0, 1};
    CheckR c{};
    c.R = CtlRect{32, 194, 45, 207};
    initCheck(hDLGmemDC, "lock to length", &c.R, 184, &c.ccv, &c.Pi, 100);
    static const char* const kDot[13] = {
        ".............", ".............", ".............", ".....XXX.....", "....XXXXX....",
        "...XXXXXXX...", "...XXXXXXX...", "...XXXXXXX...", "....XXXXX....", ".....XXX.....",
        ".............", ".............", ".............",
    };
    // The outer ring of the 13 by 13 box is left out because it holds the frame, which has its own
    // colour and check.
    for (int y = 1; y < 12; ++y)
        for (int x = 1; x < 12; ++x)
            EXPECT_EQ(mem(32 + x, 194 + y), colour(kDot[y][x] == 'X' ? 12 : 0)) << x << "," << y;
    EXPECT_EQ(mem(32, 194), colour(2));
    int changed = 0;
    handleCheck(hDLGmemDC, &c.R, &c.ccv, c.Pi, &changed);
    EXPECT_EQ(BPP[184].ccv, 0);
    EXPECT_EQ(changed, 1);
    // The centre of the box, inside the dot, so one pixel tells checked from unchecked.
    EXPECT_EQ(shown(38, 200), colour(0));
    handleCheck(hDLGmemDC, &c.R, &c.ccv, c.Pi, &changed);
    EXPECT_EQ(BPP[184].ccv, 1);
    EXPECT_EQ(shown(38, 200), colour(12));
}

TEST_F(Controls, ACapRowStateOfThreeShowsADotAndFlipsToOne)
{
    BPP[276] = IvalueA{3, 0, 3};
    CheckR c{};
    c.R = CtlRect{60, 60, 73, 73};
    initCheck1(hDLGmemDC, &c, 276);
    EXPECT_EQ(mem(66, 66), colour(12));
    int changed = 0;
    handleCheck(hDLGmemDC, &c.R, &c.ccv, c.Pi, &changed);
    // State 3 counts as checked when drawn, yet the flip gives 1 where a plain logical not would
    // give 0. From 1 on, the box alternates between 0 and 1.
    EXPECT_EQ(BPP[276].ccv, 1);
}

TEST_F(Controls, PictureChoiceFramesAndUnboundToggleWritesNothing)
{
    CtlRect a = {40, 60, 80, 100}, b = {100, 60, 140, 100};
    initCheckP(hDLGmemDC, "", 0, &a, 1, "NoSuchPicture");
    initCheckP(hDLGmemDC, "", 0, &b, 0, "NoSuchPicture");
    EXPECT_EQ(mem(38, 58), colour(12));   // the selection frame, 2 pixels out
    EXPECT_EQ(mem(98, 58), colour(3));
    int changed = 0;
    handleCheckP(hDLGmemDC, &a, 0, 0, 1, &changed);   // already chosen: nothing
    EXPECT_EQ(changed, 0);
    // Moving the choice takes two calls, one that frames the new picture and one that removes the
    // frame of the old; the handler for b leaves a's frame alone.
    handleCheckP(hDLGmemDC, &b, 0, 1, 1, &changed);
    handleCheckP(hDLGmemDC, &a, 0, 0, 0, &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(shown(98, 58), colour(12));
    EXPECT_EQ(shown(38, 58), colour(3));

    const IvalueA before = BPP[1];
    CheckR t{};
    t.R = CtlRect{150, 60, 170, 80};
    initCheckP2(hDLGmemDC, &t, 0, 0, "NoP", "NoN");
    // A Pi of -1 marks a toggle with no parameter behind it. The handler must test for it before
    // writing, as -1 is no valid table index; the state then lives only in t.ccv.
    EXPECT_EQ(t.Pi, -1);
    handleCheckP2(hDLGDC, hDLGmemDC, &t, "NoP", "NoN", t.Pi, &changed);
    EXPECT_EQ(t.ccv, 1);
    EXPECT_EQ(BPP[1].ccv, before.ccv);
}

// ---- region sliders -------------------------------------------------------------------

// A small deterministic generator for the drag sequences.
struct Lcg {
    uint32_t s;
    // Returns 0 to n - 1; n must be positive, as it is the divisor. The state wraps at 32 bits,
    // and the low 8 bits are dropped because they repeat soonest in such a generator. A fixed seed
    // makes a failing round repeatable.
    int next(int n)
    {
        s = s * 1664525u + 1013904223u;
        return int((s >> 8) % uint32_t(n));
    }
};

class Regions : public Controls {
protected:
    // Four pointers share one vertical scale, with the parameters 7 to 10 in rising order. Larger
    // values lie higher, so their y coordinates fall from pointer 1 to pointer 4.
    TRwrgnsR w{};
    void SetUp() override
    {
        Controls::SetUp();
        BPP[7] = IvalueA{20, 0, 100};
        BPP[8] = IvalueA{40, 0, 100};
        BPP[9] = IvalueA{60, 0, 100};
        BPP[10] = IvalueA{80, 0, 100};
        // The top at 50 and the height of 204 put the bottom at 254. With 2 pixels of inset at
        // each end, 0 lies at 252 and 100 at 52, 2 pixels per unit.
        initSlider16(hDLGmemDC, "stations", &w, 7, 8, 9, 10, 100, 50, 12, 204, 32);
    }
    // Pointers are numbered from 1; any number other than 1, 2 or 3 gives the fourth.
    int16_t y(int i) const { return i == 1 ? w.cVy1 : i == 2 ? w.cVy2 : i == 3 ? w.cVy3 : w.cVy4; }
    // One whole gesture: everything is queued first, then the handler runs it to the release. An
    // empty path is a click at the starting point. The result is the changed flag.
    int drag(POINT from, std::vector<POINT> path)
    {
        int changed = 0;
        press(from);
        moves(path);
        release(path.empty() ? from : path.back());
        handleSlider16(DLGwnd, hDLGmemDC, from, &w, &changed);
        return changed;
    }
};

TEST_F(Regions, LayoutPutsTheValuesOnTheInsetScale)
{
    const int B = 254;
    // 20 units at 2 pixels each lie 40 above the zero line, at 212; 80 units lie 160 above it, at
    // 92.
    EXPECT_EQ(w.cVy1, B - 2 - 40);
    EXPECT_EQ(w.cVy4, B - 2 - 160);
    EXPECT_EQ(w.Rv0.top, B - 2 - 6);
    EXPECT_EQ(w.Rv0.left, 99 - 25);
    EXPECT_EQ(mem(104, w.cVy1), colour(11));
    EXPECT_EQ(mem(104, w.cVy3), colour(12));
    EXPECT_EQ(mem(104, B - 1), colour(14));
    EXPECT_EQ(mem(104, 50), colour(1));
    EXPECT_EQ(mem(99, 100), colour(2));
}

TEST_F(Regions, PointersNeverCrossUnderAnyDragSequence)
{
    Lcg rng{12345};
    for (int round = 0; round < 200; ++round) {
        const int i = 1 + rng.next(4);
        // Grabs from 2 pixels above the pointer to 1 below it. Earlier rounds leave their
        // positions behind, so pointers that already coincide are grabbed as well.
        const POINT from = {100 + rng.next(12), y(i) - 2 + rng.next(4)};
        std::vector<POINT> path;
        const int n = 1 + rng.next(4);
        for (int k = 0; k < n; ++k)
            path.push_back(POINT{rng.next(300) - 50, rng.next(400) - 80});
        drag(from, path);
        const int16_t ys[4] = {w.cVy1, w.cVy2, w.cVy3, w.cVy4};
        ASSERT_LE(ys[0], 252) << "round " << round;
        for (int k = 1; k < 4; ++k)
            ASSERT_LE(ys[k], ys[k - 1]) << "round " << round;
        ASSERT_GE(ys[3], 52) << "round " << round;
        const int16_t vs[4] = {w.ccv1, w.ccv2, w.ccv3, w.ccv4};
        for (int k = 0; k < 4; ++k) {
            // The value must follow from the pointer's pixel: at y 209 it is 43 / 2 = 21.5,
            // rounded to 22. The 252.0 keeps the division in floating point, where integers would
            // lose the half.
            ASSERT_EQ(vs[k], roundT16((252.0 - ys[k]) * 100 / 200)) << "round " << round;
            ASSERT_EQ(BPP[7 + k].ccv, vs[k]) << "round " << round;
        }
    }
}

TEST_F(Regions, CoincidentPointersSplitByTheFirstMove)
{
    drag({104, w.cVy2}, {{104, w.cVy1}});   // pointer 2 down onto pointer 1 stops there
    ASSERT_EQ(w.cVy2, w.cVy1);
    EXPECT_EQ(w.ccv2, w.ccv1);
    const int16_t at = w.cVy1;
    // Only pointer 1 can go down from a shared position and only pointer 2 can go up without
    // crossing, so the direction of the first move decides which one is held.
    drag({104, at}, {{104, at + 10}});     // downward: the lower one
    EXPECT_EQ(w.cVy1, at + 10);
    EXPECT_EQ(w.cVy2, at);
    drag({104, int(at + 10)}, {{104, at - 50}});   // pointer 1 back up stops at pointer 2
    ASSERT_EQ(w.cVy1, at);
    // The one-pixel move settles the choice of pointer 2 before the longer move carries it on.
    drag({104, at}, {{104, at - 1}, {104, at - 20}});   // upward: the upper one
    EXPECT_EQ(w.cVy1, at);
    EXPECT_EQ(w.cVy2, at - 20);
}

TEST_F(Regions, EndsStopAtTheScaleAndHalfStepsRoundAway)
{
    drag({104, w.cVy4}, {{104, -200}});
    EXPECT_EQ(w.ccv4, 100);
    drag({104, w.cVy1}, {{104, 900}});
    EXPECT_EQ(w.ccv1, 0);
    // 3 pixels above the zero line are worth 1.5, which rounds to 2.
    EXPECT_EQ(drag({104, w.cVy1}, {{104, 252 - 3}}), 1);
    EXPECT_EQ(w.ccv1, 2);   // 1.5
    EXPECT_EQ(drag({3, 3}, {{104, 100}}), 0);   // no band: nothing
}

TEST_F(Controls, TwoPointerRangeKeepsItsOrder)
{
    BPP[228] = IvalueA{20, 5, 100};
    BPP[229] = IvalueA{20, 5, 100};
    ORVA1Pcc3 w{};
    w.Rs = CtlRect{32, 100, 132, 108};
    initSliderX22(hDLGmemDC, "resolution", &w, 228, 229, 15);
    ASSERT_EQ(w.cVx1, w.cVx2);
    // Unlike the drag of the region tests, this one needs at least one move, since the release is
    // placed at the path's last point.
    const auto drag = [&](POINT from, std::vector<POINT> path) {
        int changed = 0;
        press(from);
        moves(path);
        release(path.back());
        handleSliderX22(DLGwnd, hDLGDC, hDLGmemDC, from, &w, 12, 14, &changed);
    };
    const int16_t x = w.cVx1;
    // Equal values put both pointers on one pixel, so here too the direction of the first move
    // chooses: right takes pointer 2, left would take pointer 1.
    drag({x, 104}, {{x + 30, 104}});   // to the right: pointer 2
    EXPECT_EQ(w.cVx2, x + 30);
    EXPECT_EQ(w.cVx1, x);
    drag({x, 104}, {{x - 10, 104}});   // pointer 1 alone: to the left
    EXPECT_EQ(w.cVx1, x - 10);
    drag({w.cVx1, 104}, {{500, 104}});  // stops at pointer 2
    EXPECT_EQ(w.cVx1, w.cVx2);
    Lcg rng{99};
    for (int round = 0; round < 200; ++round) {
        const int16_t at = rng.next(2) ? w.cVx1 : w.cVx2;
        // Two moves per round let the second turn back after the first has chosen a pointer.
        // Targets from -80 to 219 overshoot the bar's 32 to 132 on both sides.
        drag({at - 3 + rng.next(6), 104}, {{rng.next(300) - 80, 104}, {rng.next(300) - 80, 104}});
        ASSERT_LE(32, w.cVx1);
        ASSERT_LE(w.cVx1, w.cVx2);
        ASSERT_LE(w.cVx2, 132);
        ASSERT_EQ(BPP[228].ccv, w.ccv1);
        ASSERT_EQ(BPP[229].ccv, w.ccv2);
    }
}

TEST_F(Controls, BracketJoinsTheMiddlesOfItsControls)
{
    // The upright stands 10 pixels left of 32 and runs between the two middles, (70 + 78) / 2 = 74
    // and (122 + 130) / 2 = 126. The ticks cover x 22 to 25.
    drawPointer2(hDLGmemDC, 32, 78, 70, 130, 122);
    EXPECT_EQ(mem(22, 74), colour(255));
    EXPECT_EQ(mem(22, 100), colour(255));
    EXPECT_EQ(mem(25, 74), colour(255));
    EXPECT_EQ(mem(26, 74), colour(3));   // ticks are 4 pixels
    EXPECT_EQ(mem(25, 126), colour(255));
    EXPECT_EQ(mem(22, 73), colour(3));
}

// ---- curve-region sliders ------------------------------------------------------------------

TEST_F(Controls, CurveSlidersStopAtTheirOwnLimits)
{
    // Set ahead of the inits. The parameters of this test are set and checked in PPP, where the
    // tests above use BPP.
    TreeType = 3;
    PPP[190] = IvalueA{50, 0, 100};
    PPP[191] = IvalueA{50, 0, 100};
    rgns1R len{}, wid{};
    initSlider12(hDLGmemDC, "length", &len, 190, 60, 60, 12, 104, 45);
    initSlider13(hDLGmemDC, "width", &wid, 191, 140, 60, 12, 104, 45);
    // Both handlers have the same signature, so one lambda serves them. The drag goes to y 600,
    // far below either bar, to reach the lower limit.
    const auto drag1 = [&](rgns1R& r, void (*h)(HWND, HDC, POINT, rgns1R*, int*)) {
        int changed = 0;
        const POINT from = {r.Rs.left + 3, r.cVy1};
        press(from);
        moves({{from.x, 600}});
        release({from.x, 600});
        h(DLGwnd, hDLGmemDC, from, &r, &changed);
    };
    drag1(len, handleSlider12);
    // The bar runs from 60 to 164. The length pointer stops 2 pixels short of the bottom, the
    // width pointer below goes right down to it, and both positions stand for 0.
    EXPECT_EQ(len.cVy1, 164 - 2);
    EXPECT_EQ(PPP[190].ccv, 0);
    drag1(wid, handleSlider13);
    EXPECT_EQ(wid.cVy1, 164);
    EXPECT_EQ(PPP[191].ccv, 0);
    EXPECT_EQ(mem(142, 163), colour(9));    // the whole width region

    PPP[192] = IvalueA{30, 0, 100};
    PPP[193] = IvalueA{30, 0, 100};
    rgns2R two{};
    initSlider22(hDLGmemDC, "curving", &two, 192, 193, 60, 200, 12, 100, 185);
    ASSERT_EQ(two.cVy1, two.cVy2);
    const auto drag2 = [&](POINT from, POINT to) {
        int changed = 0;
        press(from);
        moves({to});
        release(to);
        handleSlider22(DLGwnd, hDLGmemDC, from, &two, &changed);
    };
    const int16_t at = two.cVy1;
    drag2({63, at}, {63, at - 20});   // upward: pointer 2
    EXPECT_EQ(two.cVy2, at - 20);
    EXPECT_EQ(two.cVy1, at);
    // Pointer 2 has moved away, so pointer 1 is held alone. It aims 60 pixels up but is stopped
    // after 20, and the two parameters end equal.
    drag2({63, at}, {63, at - 60});   // pointer 1 stops at pointer 2
    EXPECT_EQ(two.cVy1, at - 20);
    EXPECT_EQ(PPP[192].ccv, PPP[193].ccv);
}

}  // namespace
