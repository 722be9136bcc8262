// The palm in the line mode: what the default palm draws and in which
// colours, how many fronds and leaflets it walks, frond placement along the
// crownshaft, pinnate leaflet spacing, the saw (search and cuts, cuts at a
// part's start), the abort, and the degenerate palms the walks must end on.
#include <cmath>

#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/WindowGuard.h"
#include "machinery/SawCuts.h"
#include "palm/PalmFronds.h"
#include "palm/PalmLeaflets.h"
#include "palm/PalmTrunk.h"
#include "palm_fixture.h"

namespace {

constexpr int kLeafletColour = 200;   // leaflets apart from the fronds' 254

// A saw cut of the palm as the saw tool stores it.
void addCut(int16_t CSn, int16_t STn, int16_t LFn, double H)
{
    ++SAWn;
    SAWbrsP[SAWn] = SAWbrsRP{1, CSn, STn, LFn, 1, H, 0};
}

}  // namespace

class PalmLines : public PalmTest {
protected:
    void SetUp() override
    {
        PalmTest::SetUp();
        PPP[230].ccv = kLeafletColour;
    }
    // Polls of one drawing: 1 for the trunk walk, 1 per frond of the spacing
    // loop and 1 after the crown-top frond, 1 per frond walk and 1 per leaflet.
    int polls()
    {
        gStopCalls = 0;
        drawPalm();
        return gStopCalls;
    }
};

TEST_F(PalmLines, DefaultPalmDrawsEveryPartInItsColour)
{
    drawPalm();
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_GT(pixelsOf(PTRpc), 10);            // trunk, 1 m at 20 px per metre
    EXPECT_GT(pixelsOf(PCSpc), 5);             // crownshaft
    EXPECT_GT(pixelsOf(254), 20);              // fronds
    EXPECT_GT(pixelsOf(kLeafletColour), 50);   // leaflets
    // The palm's height reaches above the crownshaft top (fronds rise 30
    // degrees off the axis), and the fit scale was recomputed.
    EXPECT_GT(maxXYZ.z - TreeP.z, 1.5);
}

TEST_F(PalmLines, DefaultPalmWalksSixFrondsOfEightLeaflets)
{
    // Fronds at 1.125, 1.225, 1.325, 1.425 m, then two at the crown top.
    EXPECT_EQ(polls(), 1 + 3 + 1 + 6 + 6 * 8);
    ActiveLevel2P[3] = -1;   // leaflets hidden: no leaflet walks at all
    EXPECT_EQ(polls(), 1 + 3 + 1 + 6);
    PPP[145].ccv = 100;      // first frond at the top: one frond
    ActiveLevel2P[3] = 3;
    EXPECT_EQ(polls(), 1 + 1 + 8);
}

TEST_F(PalmLines, HiddenPartsDrawNothingButStillCarry)
{
    PPP[111].ccv = 0;   // fronds hidden, leaflets shown
    drawPalm();
    EXPECT_EQ(pixelsOf(254), 0);
    EXPECT_GT(pixelsOf(kLeafletColour), 50);
    EXPECT_EQ(PSTmm, 1);
    EXPECT_EQ(PCSmm, 1);

    clearCanvas();
    PPP[14].ccv = PPP[76].ccv = PPP[111].ccv = PPP[196].ccv = 0;
    EXPECT_EQ(polls(), 0);   // nothing walked: not even the trunk walk polls
    EXPECT_TRUE(colours().size() <= 1);
}

TEST_F(PalmLines, EveryModeAndTheDxfRunDeriveTheSameValues)
{
    PPP[2].ccv = PPP[7].ccv = PPP[95].ccv = 1;
    PalmParameters();
    const double h = PTRh, c = PCSh, l = PSTl;
    PalmPDXFxxx();
    EXPECT_EQ(PTRh, h);
    EXPECT_EQ(PCSh, c);
    EXPECT_EQ(PSTl, l);
}

TEST_F(PalmLines, FrondsStandWhereTheCrownChainPutsThem)
{
    // Replays the frond placement draw by draw: each frond's length call,
    // placement and spacing on the crown chain, heights from PSTst1 on.
    PPP[99].ccv = 1;    // randomised spacing
    PPP[96].ccv = 1;    // randomised angles
    PPP[72].ccv = 20;   // a crownshaft of 2 m: many fronds
    deriveValues();
    std::vector<double> heights;
    double Hc2 = PSTst1, Stx = 0;
    const double Lp = PTRh + PCSh;
    auto place = [&](int last) {
        getSTl(last, Hc2);
        point4 P1;
        double Wcs, S, Ag, A, Tg, T;
        getParameters2ST(point4{0, 0, 0, 1}, point4{0, 0, Hc2, 1}, &P1, Hc2, &Wcs, &S, 0, &Ag, &A, 0, &Tg, &T, 0,
                         int32_t(heights.size()));
        heights.push_back(Hc2);
    };
    auto spacing = [&] {
        seedPalm(PSTcrs);
        PSTcrs = drawPalmSeed();
        Stx = PSTcrs / 32768.0 * PSTd * PSTrd + PSTd;
    };
    place(0);
    spacing();
    while (Stx < Lp - Hc2) {
        Hc2 += Stx;
        place(0);
        spacing();
    }
    const size_t fronds = heights.size() + 2;
    EXPECT_GT(fronds, 10u);
    // Spacings lie within 10 % of the density.
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i] - heights[i - 1], 0.1, 0.01 + 1e-12) << i;

    EXPECT_EQ(polls(), int(1 + (fronds - 3) + 1 + fronds + fronds * 8));
}

TEST_F(PalmLines, PinnateLeafletsFollowTheRachisAtTheirSpacing)
{
    PPP[183].ccv = 1;    // pinnate
    PPP[229].ccv = 20;   // petiole 20 % of the frond
    deriveValues();
    // With no randomised density the leaflets sit Sp apart from the
    // petiole's end while two spacings fit, then a pair at the tip.
    const double Lp = 1.0, Sp = PLFdpi;
    int positions = 1;
    for (double h = 0.2; 2 * Sp < Lp - h; h += Sp)
        ++positions;
    const int perFrond = positions + 2;
    EXPECT_EQ(polls(), 1 + 3 + 1 + 6 + 6 * perFrond);
    EXPECT_GT(pixelsOf(kLeafletColour), 100);
}

TEST_F(PalmLines, PinnateFrondSawnHalfwayKeepsItsLowerLeaflets)
{
    PPP[183].ccv = 1;
    PPP[229].ccv = 20;
    const int whole = polls();
    addCut(1, 2, 0, 0.5);   // frond 2 at half its length
    const int sawn = polls();
    EXPECT_LT(sawn, whole);
    EXPECT_GT(sawn, whole - 48);   // the leaflets below 0.5 m stay
}

TEST_F(PalmLines, CutAtAPartsStartRemovesItAndWhatItCarries)
{
    const int whole = polls();
    struct Case {
        int16_t CSn, STn, LFn;
        double H;
        int polls;
    };
    const Case cases[] = {
        {0, 0, 0, 0.0, 1},                 // trunk at its base: nothing else
        {1, 0, 0, 1.0, 5},                 // crownshaft at its base (the trunk top): no frond walks
        {1, 0, 0, 0.5, 5},                 // crownshaft cut below its start
        {1, 3, 0, 0.0, whole - 8},         // frond 3 at its start: its leaflets go
        {1, 3, 4, 0.0, whole},             // one leaflet at its start: walked, draws nothing
    };
    for (const Case& c : cases) {
        SAWn = 0;
        addCut(c.CSn, c.STn, c.LFn, c.H);
        clearCanvas();
        EXPECT_EQ(polls(), c.polls) << c.CSn << " " << c.STn << " " << c.LFn;
        resetSAWbrsFP();
    }
    // The trunk cut at its base leaves no model pixels at all.
    SAWn = 0;
    addCut(0, 0, 0, 0.0);
    clearCanvas();
    drawPalm();
    EXPECT_EQ(pixelsOf(PTRpc) + pixelsOf(254) + pixelsOf(kLeafletColour), 0);
}

TEST_F(PalmLines, CrownshaftCutKeepsTheFrondsBelowIt)
{
    addCut(1, 0, 0, 1.3);
    // Fronds at 1.125 and 1.225 stay; 1.325, 1.425 and the top two go.
    EXPECT_EQ(polls(), 1 + 3 + 1 + 2 + 2 * 8);
}

TEST_F(PalmLines, SawSearchFindsTheTrunkAndAFrond)
{
    // A horizontal saw line across the trunk at 0.5 m, seen from the front.
    CalculateSAW = 1;
    SAWbranchP = SAWbrRP{0, 0, 0, 0, 100.0, 100.0};
    SAWfirst = point4{-0.5, 0.5, 0, 1};
    SAWlast = point4{0.5, 0.5, 0, 1};
    SAWincl1 = SAWincl2 = setReal2DRect(-0.5, 0.5, 0.5, 0.5);
    SAWincl1.yT += 0.25;   // the search margin of the default leaflets
    SAWincl1.yB -= 0.25;
    SAWline = clVal(-0.5, 0.5, 0.5, 0.5);
    ZoomFactor = 0;
    drawPalm();
    EXPECT_EQ(SAWbranchP.TRn, 1);
    EXPECT_EQ(SAWbranchP.CSn, 0);
    EXPECT_NEAR(SAWbranchP.H, 0.5, 1e-9);
    EXPECT_EQ(colours().size(), 0u);   // a search draws nothing
    CalculateSAW = 0;
}

TEST_F(PalmLines, AClickStopsTheDrawingAndKeepsTheExtents)
{
    maxXYZp = point4{3, 4, 5, 1};
    minXYZp = point4{-3, -4, -5, 1};
    gStopAt = 8;
    drawPalm();
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(maxXYZp.x, 3);
    EXPECT_EQ(minXYZp.z, -5);
    // The rest of the palm returns at its first poll: far fewer than a whole drawing.
    EXPECT_LT(gStopCalls, 20);
}

TEST_F(PalmLines, TrunkHeightZeroStillDrawsCrownshaftAndFronds)
{
    PPP[10].ccv = 0;
    deriveValues();
    for (int i = 1; i <= 5; ++i)
        EXPECT_GT(PCSwsg[i], 0) << i;
    EXPECT_EQ(PTRmxw, 0);
    EXPECT_EQ(polls(), 1 + 3 + 1 + 6 + 48);
    EXPECT_GT(pixelsOf(PCSpc), 5);
    EXPECT_EQ(pixelsOf(PTRpc == PCSpc ? -1 : PTRpc), 0);
}

TEST_F(PalmLines, PrunedStubIsWalkedNoFurtherThanItsFrond)
{
    deriveValues();
    PPP[131].ccv = 0;   // straight fronds
    const point4 base = {0, 0, 0, 1};
    // A vertical stub of 0.75 m on a frond of 0.3 m ends at the frond's tip.
    maxXYZ = point4{0, 0, 0, 1};
    TreeP = base;
    PSTprl = 0.75;
    drawStem2P(1, 1.3, 1, base, 0.3, 0.75, 0, 0, 0, 0);
    EXPECT_NEAR(maxXYZ.z, 0.3, 1e-9);
    // A palmate frond of length 0 still walks its fan of leaflets.
    gStopCalls = 0;
    drawStem2P(0, 1.3, 2, base, 0.0, 0.0, 0, 30, 30, 0);
    EXPECT_EQ(gStopCalls, 1 + PLFdpa);
}

TEST_F(PalmLines, FrondsOfLengthZeroAndMaximalStubsEndTheWalk)
{
    PPP[105].ccv = 100;   // fronds shrink to 0 at the first frond
    PPP[141].ccv = 100;   // every frond but the top ones pruned
    PPP[143].ccv = 100;   // the longest stubs
    drawPalm();
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_GT(pixelsOf(254), 0);
}

TEST_F(PalmLines, CurvedTrunkEndsAtItsHeight)
{
    PPP[33].ccv = 40;
    PPP[34].ccv = 30;
    PPP[35].ccv = 20;
    PPP[237].ccv = 60;
    deriveValues();
    point4 P = {0, 0, 0, 1};
    double Ag2 = PTRa, Tg2 = PTRtw, Hc = 0;
    int16_t Nc = firstTrunkRegion();
    int isCut = 0;
    drawTRPSegment(&P, PTRh, &Ag2, PTRc, &Tg2, PTRcr, &Hc, &Nc, PTRwsg[1], 100.0, &isCut);
    EXPECT_EQ(Hc, PTRh);
    EXPECT_EQ(Nc, 3);
    EXPECT_NEAR(Ag2, 90, 1e-9);   // 40 + 30 + 20 degrees at the top
    EXPECT_LT(P.z, PTRh);
}

TEST_F(PalmLines, WireFrameDrawsTrunkAndCrownshaftRings)
{
    ActiveLevel3 = ModelMode = 2;
    modelPalm();
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_GT(pixelsOf(PTRpc), 40);
    EXPECT_GT(pixelsOf(PCSpc), 20);
    // The fronds stand on the crownshaft: their walks are polled as in lines.
    gStopCalls = 0;
    modelPalm();
    EXPECT_GT(gStopCalls, 5);
}

TEST_F(PalmLines, WireFrameTrunkCutGetsACapAndNothingAbove)
{
    ActiveLevel3 = ModelMode = 2;
    addCut(0, 0, 0, 0.5);
    modelPalm();
    EXPECT_GT(pixelsOf(94), 0);
    EXPECT_EQ(pixelsOf(PCSpc == 94 ? -1 : PCSpc), 0);
}

TEST_F(PalmLines, StretchesEndInOneStepOfTheRemainder)
{
    deriveValues();
    ActiveLevel3 = ModelMode = 2;
    // The polygon walkers poll after every full step: a stretch of 1.9 steps
    // is one step, 2.5 steps are one full step and one of 1.5, 4.5 are three
    // full steps and one of 1.5.
    struct Case {
        double Sp;
        int full;
    };
    for (Case c : {Case{1.9, 0}, Case{2.5, 1}, Case{4.5, 3}}) {
        point4 P = {0, 0, 0, 1};
        double Ag2 = 0, AgP = 0, Tg2 = 0, TgP = 0, Hc = 0;
        int isCut = 0;
        gStopCalls = 0;
        PCSwrc = 1;
        modelCSPSegment(point4{0, 0, 0, 1}, &P, c.Sp, &Ag2, &AgP, &Tg2, &TgP, &Hc, 1.0, 100.0, &isCut);
        EXPECT_EQ(gStopCalls, c.full) << c.Sp;
        EXPECT_NEAR(P.z, c.Sp, 1e-12);
        EXPECT_EQ(Hc, c.Sp);
    }
    // A step length of 0 still ends: the whole stretch is one step.
    point4 P = {0, 0, 0, 1};
    double Hc = 0;
    drawCSPSegmentD(&P, 0.7, 0, 0, &Hc, 0.0);
    EXPECT_NEAR(P.z, 0.7, 1e-12);
    // Nothing to walk: the point and the height stay.
    drawCSPSegmentD(&P, 0.0, 0, 0, &Hc, 0.3);
    EXPECT_NEAR(P.z, 0.7, 1e-12);
    EXPECT_EQ(Hc, 0.7);
}

TEST_F(PalmLines, TrunkCutAtASegmentEndStopsThere)
{
    deriveValues();
    point4 P = {0, 0, 0, 1};
    double Ag2 = 0, Tg2 = 0, Hc = 0;
    int16_t Nc = firstTrunkRegion();
    int isCut = 0;
    // Steps of 0.2 m end at 0.2, 0.4, 0.6 and 1.0 m.
    drawTRPSegment(&P, PTRh, &Ag2, PTRc, &Tg2, PTRcr, &Hc, &Nc, 0.2, 0.4, &isCut);
    EXPECT_EQ(isCut, 1);
    EXPECT_NEAR(P.z, 0.4, 1e-12);
    EXPECT_EQ(Hc, PTRh);   // the height moves over the whole stretch
    // A walk that was cut does not start again.
    drawTRPSegment(&P, PTRh, &Ag2, PTRc, &Tg2, PTRcr, &Hc, &Nc, 0.2, 100.0, &isCut);
    EXPECT_NEAR(P.z, 0.4, 1e-12);
}

TEST_F(PalmLines, LineAndWireFrameWalksPlaceTheSameFronds)
{
    PPP[96].ccv = PPP[97].ccv = PPP[99].ccv = 1;   // randomised angles, twists and spacing
    PPP[72].ccv = 20;
    drawPalm();
    const int16_t chainLines = PSTcrs;
    ActiveLevel3 = ModelMode = 2;
    modelPalm();
    // The crown chain ends on the same head: the same frond positions, lengths
    // and placements were drawn in both walks.
    EXPECT_EQ(PSTcrs, chainLines);
    EXPECT_EQ(ENVP.z - TreeP.z, PTRh);   // the envelope frame at the crownshaft base
}

// A palm whose trunk curves down below its base, seen level with Auto Scale
// on: the first drawing teaches the fit the extents, the second, at the fitted
// scale, shows the whole palm on the canvas in every display mode.
TEST_F(PalmLines, AutoFitBringsADownwardPalmOntoTheCanvas)
{
    struct Mode {
        const char* name;
        int16_t level;
        void (*draw)();
    };
    const Mode modes[] = {{"lines", 1, drawPalm}, {"wire frame", 2, modelPalm}, {"render", 3, modelPalmR}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        PPP[33].ccv = 180;
        ActiveLevel3 = ModelMode = m.level;
        AutoScale = oldAutoScale = 1;
        AnchorOffset = ActiveAnchorOffset = LPoint32{185, 5};
        ScaleFactor = cScaleFactor = 20.0;
        m.draw();
        clearCanvas();
        m.draw();
        ASSERT_EQ(JumpToEventLoop, 0);
        ASSERT_LT(minXYZp.y, -0.5);   // the crown hangs below the base
        int drawn = 0;
        for (const auto& [index, n] : colours())
            drawn += n;
        EXPECT_GT(drawn, 100);
        // The projected box of the drawing lies within the canvas.
        EXPECT_LE(winYd(minXYZp.y), 375.0);
        EXPECT_GE(winYd(maxXYZp.y), 28.0);
        EXPECT_GE(winXd(minXYZp.x), 28.0);
        EXPECT_LE(winXd(maxXYZp.x), 396.0);
        EXPECT_GT(ActiveAnchorOffset.y, AnchorOffset.y);
    }
}
