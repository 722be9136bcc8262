// The textured palm trunks: the laws (ring period, folded inclination, stub
// length), ring periods and stub places worked by hand on a straight trunk,
// the ends of walks whose step cannot advance, the shortest ringed body at
// the largest jitter and length change, the stub lists on the private heap,
// the leaf-base trunk's steps, and the palm in wire frame and in the saw
// search with each texture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/ElementListsState.h"
#include "machinery/SawCuts.h"
#include "palm/PalmLeafBaseStubs.h"
#include "palm/PalmLeafBaseTrunk.h"
#include "palm/PalmRingedTrunk.h"
#include "palm/PalmRings.h"
#include "palm/PalmTextureLaws.h"
#include "palm_fixture.h"
#include "platform/Platform.h"

namespace {

struct RingCapture final : RingedSink {
    std::vector<RingedPiece> pieces;
    void piece(const RingedPiece& p, int*) override { pieces.push_back(p); }
};

struct StepCapture final : BaseSink {
    std::vector<BaseStep> steps;
    void step(const BaseStep& b, int*, int32_t*, double* S2) override
    {
        steps.push_back(b);
        *S2 += b.Ls;
    }
};

double length(const point4& a, const point4& b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

}  // namespace

class PalmTextures : public PalmTest {
protected:
    point4 P{0, 0, 0, 1};
    double Ag2 = 0, Agw2 = 0, AgP = 0, Tg2 = 0, Tgw2 = 0, TgP = 0, Alpha2 = 0, Alpha2w = 0, Hc = 0;
    int isCut = 0;

    // A vertical trunk of height h and radius r, colour 90.5 at the base to
    // 20.5 at the top, rings 0.2 m apart with 0.01 m bands 0.005 m proud.
    void straightTrunk(double h, double r)
    {
        PTRh = h;
        for (int i = 0; i <= 5; ++i) {
            PTRwr[i] = h * i / 5;
            PTRw[i] = r;
            PTRwtv[i] = 0;
        }
        for (int i = 1; i <= 5; ++i)
            PTRwrn[i] = clVal(PTRwr[i - 1], 0, PTRwr[i], 1);
        PTRcr[0] = 0;
        PTRcr[1] = PTRcr[2] = PTRcr[3] = h;
        for (auto& c : PTRc)
            c = lCoef{0, 0, 0, 0};
        PTRtwc = lCoef{0, 0, 0, 0};
        PTRlcn = clVal(0, 90.5, h, 20.5);
        PPP[59].ccv = 0;
        PTRtx1l = 0.2;
        PTRtx1lo = 0.01;
        PTRtx1wo = 0.005;
        PTRtx1rl = 0;
        PTRtx1rs = 0;
        PTRtx1i = 0;
        PTRtr = 4;
    }
    TextureTrunkState state() { return TextureTrunkState{&P, &Ag2, &Agw2, &AgP, &Tg2, &Tgw2, &TgP, &Alpha2, &Alpha2w, &Hc, &isCut}; }

    std::vector<RingedPiece> ringed(double Sp, double HCut = 100.0)
    {
        RingCapture cap;
        walkRingedTrunk(state(), Sp, HCut, false, false, cap);
        return cap.pieces;
    }
};

TEST_F(PalmTextures, FoldedInclinationTurnsTheAzimuthWhereTheDirectionReverses)
{
    PTRcr[1] = PTRcr[2] = PTRcr[3] = 10;
    const struct {
        double a, folded, Tg, Alpha;
    } cases[] = {{-30, 30, 190, 180}, {200, 160, 190, 180}, {-200, 160, 10, 0},
                 {180, 180, 10, 0},   {-180, 180, 190, 180}, {0, 0, 10, 0}};
    for (const auto& c : cases) {
        PTRc[1] = lCoef{0, c.a, 0, 0};
        PTRcrc = 1;
        double Alpha = -1, Tg = 10;
        EXPECT_EQ(getAsPTRtx2(1.0, &Alpha, &Tg), c.folded) << c.a;
        EXPECT_EQ(Tg, c.Tg) << c.a;
        EXPECT_EQ(Alpha, c.Alpha) << c.a;
    }
}

TEST_F(PalmTextures, RingPeriodAndStubLengthFollowTheirZones)
{
    PTRh = 2.0;
    PTRtx1l = 0.1;
    PTRtx1lc = clVal(0, 0.3, 1.0, 0.1);
    PTRtx1lcs = 1.0;
    PTRtx1lcD = 1;
    PPP[59].ccv = 0;   // no length change: one period everywhere
    EXPECT_EQ(getTX1sg(0.5), 0.1);
    PPP[59].ccv = 50;
    EXPECT_NEAR(getTX1sg(0.5), 0.2, 1e-12);   // below the zone's bound
    EXPECT_EQ(getTX1sg(1.5), 0.1);
    PTRtx1lcD = 0;                             // the zone above the bound
    PTRtx1lc = clVal(1.0, 0.1, 2.0, 0.3);
    EXPECT_EQ(getTX1sg(0.5), 0.1);
    EXPECT_NEAR(getTX1sg(1.5), 0.2, 1e-12);

    // Stub length: parameter 69 at 100 and 68 at 0 doubles the top stubs.
    PTRtx2l = 0.15;
    PPP[69].ccv = 0;
    PTRtx2lcs = 0;
    EXPECT_EQ(getTX2l(1.9), 0.15);
    PPP[69].ccv = 100;
    PTRtx2lc = clVal(0, 0.15, 2.0, 0.3);
    EXPECT_NEAR(getTX2l(1.0), 0.225, 1e-12);
    EXPECT_NEAR(getTX2l(2.0), 0.3, 1e-12);
    PTRtx2lcs = PTRh;   // the change starts at the top: no change
    EXPECT_EQ(getTX2l(2.0), 0.15);
}

TEST_F(PalmTextures, ContrastShadesRimCornersByTheirAngle)
{
    // TR 4, light angle 0, rim colour 94: 94, 55, 15, 55 (39.5 rounds to 40).
    const lCoef L = clVal(0, 94 - 15, 180, 0);
    const int16_t want[] = {94, 55, 15, 55};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ringCornerColour(k * 90.0, L, 0, 15), want[k]) << k;
    const lCoef dark = clVal(0, 0, 180, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ringCornerColour(k * 90.0, dark, 0, 15), 15) << k;
}

TEST_F(PalmTextures, RingedPeriodsStandWhereTheLawsPutThem)
{
    // 1.1 m at 0.2 m periods: four periods while two more fit, then a top
    // piece of 0.3 m. Colours truncate the line 90.5 - 70 h / 1.1 at the
    // period top less the band (bodies) or at the period top (rings).
    struct Want {
        RingPart part;
        double z0, z1;
        int16_t Ce;
    };
    const Want want[] = {{RingPart::Body, 0.0, 0.19, 78}, {RingPart::Ring, 0.19, 0.2, 77},
                         {RingPart::Body, 0.2, 0.39, 65}, {RingPart::Ring, 0.39, 0.4, 65},
                         {RingPart::Body, 0.4, 0.59, 52}, {RingPart::Ring, 0.59, 0.6, 52},
                         {RingPart::Body, 0.6, 0.79, 40}, {RingPart::Ring, 0.79, 0.8, 39},
                         {RingPart::Top, 0.8, 1.1, 20}};
    for (int16_t inverse : {0, 1}) {
        straightTrunk(1.1, 0.1);
        PTRtx1i = inverse;
        P = point4{0, 0, 0, 1};
        Hc = 0;
        const auto got = ringed(1.1);
        ASSERT_EQ(got.size(), std::size(want));
        for (size_t i = 0; i < got.size(); ++i) {
            const auto& p = got[i];
            EXPECT_EQ(p.part, want[i].part) << i;
            EXPECT_NEAR(p.P.z, want[i].z0, 1e-12) << i;
            EXPECT_NEAR(p.IT.z, want[i].z1, 1e-12) << i;
            EXPECT_EQ(p.Ce, want[i].Ce) << i;
            // The band stands proud at the body's top (or at the ring's,
            // inverted); the top piece ends at the plain radius.
            const bool proud = p.part == (inverse == 0 ? RingPart::Body : RingPart::Ring);
            EXPECT_NEAR(p.We, proud ? 0.105 : 0.1, 1e-12) << i;
        }
        EXPECT_EQ(got.front().Cs, 91);
        EXPECT_NEAR(Hc, 1.1, 1e-12);
        EXPECT_NEAR(P.z, 1.1, 1e-12);
    }
}

TEST_F(PalmTextures, JitterMovesTheDrawnRingsButNotTheLaws)
{
    straightTrunk(1.1, 0.1);
    PTRtx1rl = 0.05;
    PTRtx1rs = 6;
    randSeedG = 321;
    std::vector<double> r;
    for (int i = 0; i < 15; ++i)
        r.push_back(RandomG() / 32768.0);
    randSeedG = 321;
    // Each period draws its jitter, then its body's two rim tilts, whatever
    // the sink makes of them (this one draws nothing).
    const auto got = ringed(1.1);
    ASSERT_EQ(got.size(), 9u);
    double drawn = 0;
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(got[2 * k].sgCut, 0.2 + r[3 * k] * 0.05 - 0.01, 1e-12) << k;
        EXPECT_EQ(got[2 * k].AxN, r[3 * k + 1] * 6) << k;
        EXPECT_EQ(got[2 * k].AyN, r[3 * k + 2] * 6) << k;
        EXPECT_EQ(got[2 * k + 1].AxP, got[2 * k].AxN) << "a ring keeps the tilt " << k;
        EXPECT_EQ(got[2 * k + 1].AxN, got[2 * k].AxN) << k;
        EXPECT_NEAR(got[2 * k + 1].sgCut, 0.01, 1e-12) << k;
        EXPECT_NEAR(got[2 * k].H, 0.2 * k, 1e-9) << k;   // the laws' positions
        drawn += got[2 * k].sgCut + got[2 * k + 1].sgCut;
    }
    EXPECT_NEAR(got[8].sgCut, 0.3, 1e-12);
    EXPECT_EQ(got[8].AxN, 0.0);   // the top ends flat
    EXPECT_NEAR(P.z, drawn + 0.3, 1e-12);
}

TEST_F(PalmTextures, ACutInsideABodyOrARingEndsTheTrunkThere)
{
    const struct {
        double HCut;
        size_t pieces;
        RingPart last;
    } cases[] = {{0.3, 3, RingPart::Body}, {0.395, 4, RingPart::Ring}, {0.0, 0, RingPart::Body}};
    for (const auto& c : cases) {
        straightTrunk(1.0, 0.1);
        P = point4{0, 0, 0, 1};
        Hc = 0;
        isCut = 0;
        const auto got = ringed(1.0, c.HCut);
        ASSERT_EQ(got.size(), c.pieces) << c.HCut;
        EXPECT_EQ(isCut, c.pieces > 0 ? 1 : 0);
        EXPECT_NEAR(Hc, 1.0, 1e-12);
        if (got.empty())
            continue;
        EXPECT_EQ(got.back().part, c.last);
        EXPECT_TRUE(got.back().cut);
        EXPECT_NEAR(got.back().IT.z, c.HCut, 1e-12);
        EXPECT_NEAR(got.back().H + got.back().sgCut, c.HCut, 1e-12);
    }
}

TEST_F(PalmTextures, RingedWalksThatCannotAdvanceEnd)
{
    // A period of 0 would never advance the laws: the top piece alone.
    for (double period : {0.0, -0.1}) {
        straightTrunk(1.0, 0.1);
        PTRtx1l = period;
        P = point4{0, 0, 0, 1};
        Hc = 0;
        const auto got = ringed(1.0);
        ASSERT_EQ(got.size(), 1u) << period;
        EXPECT_EQ(got[0].part, RingPart::Top);
        EXPECT_NEAR(got[0].sgCut, 1.0, 1e-12);
    }
    // A trunk shorter than two periods has no ring.
    straightTrunk(0.3, 0.1);
    P = point4{0, 0, 0, 1};
    Hc = 0;
    const auto got = ringed(0.3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].part, RingPart::Top);
}

TEST_F(PalmTextures, BodiesKeepAPositiveLengthAtTheLargestJitterAndLengthChange)
{
    PPP[56].ccv = 1;
    PPP[57].ccv = PPP[57].cmx;   // the longest base period, jittered by
    PPP[61].ccv = PPP[61].cmx;   // the largest random length,
    PPP[59].ccv = PPP[59].cmx;   // shortened to the least period below
    PPP[58].ccv = PPP[58].cmx;   // the trunk top
    PPP[60].ccv = 1;
    PPP[64].ccv = PPP[64].cmx;   // the widest band
    PalmParameters();
    // Streams whose jitter draw at the last, shortest period is low enough
    // (each period draws its jitter and its two rim tilts).
    for (int32_t seed : {7, 72, 211, -41}) {
        seedPalm(1);
        getParameters1TR();
        randSeedG = seed;
        P = point4{0, 0, 0, 1};
        Hc = Ag2 = AgP = Tg2 = TgP = 0;
        isCut = 0;
        RingCapture cap;
        walkRingedTrunk(state(), PTRh, 100.0, false, false, cap);
        int shortest = 0;
        for (const auto& p : cap.pieces) {
            EXPECT_GT(p.sgCut, 0.0);
            EXPECT_GT(length(p.P, p.IT), 0.0);
            if (p.part == RingPart::Body && p.sgCut == kMinRingedBody)
                ++shortest;
        }
        // The least period less the jitter and the band falls below zero.
        EXPECT_GT(shortest, 0) << seed;
        EXPECT_NEAR(Hc, PTRh, 1e-9);
    }
}

TEST_F(PalmTextures, StubsStandOnTheSpiralAtTheirSpacing)
{
    straightTrunk(1.0, 0.1);
    PTRtx2d = 0.005;
    PTRtx2a = 40;
    PSTtw = 10;
    PSTlink* firstb = initPSTList();
    PSTlink* firstf = initPSTList();
    PSTlink *lastb = firstb, *lastf = firstf;
    int32_t STEMn = 0;
    double H = 0;
    // 0.023 m: stubs at 5, 10 and 15 mm while two spacings fit, one at the end.
    renderSTPbaseTX2D(P, 0, 0, 0.1, &STEMn, point4{0, 0, 0, 1}, point4{0, 0, 0.023, 1}, 0.023, &H, &lastb, &lastf);
    EXPECT_EQ(STEMn, 4);
    EXPECT_NEAR(H, 0.023, 1e-15);
    // A step shorter than two spacings carries one stub, at its end.
    renderSTPbaseTX2D(P, 0, 0, 0.1, &STEMn, point4{0, 0, 0.023, 1}, point4{0, 0, 0.03, 1}, 0.007, &H, &lastb,
                      &lastf);
    EXPECT_EQ(STEMn, 5);
    // A spacing of 0 cannot advance: one stub at the step's end.
    PTRtx2d = 0;
    renderSTPbaseTX2D(P, 0, 0, 0.1, &STEMn, point4{0, 0, 0.03, 1}, point4{0, 0, 0.1, 1}, 0.07, &H, &lastb, &lastf);
    EXPECT_EQ(STEMn, 6);

    // Each stub sits in one list; merged by height they are the placements.
    std::vector<PSTlink*> all;
    for (PSTlink* r = firstb->next; r != nullptr; r = r->next)
        all.push_back(r);
    for (PSTlink* r = firstf->next; r != nullptr; r = r->next)
        all.push_back(r);
    std::sort(all.begin(), all.end(), [](auto a, auto b) { return a->Hcc < b->Hcc; });
    const double heights[] = {0.005, 0.010, 0.015, 0.023, 0.030, 0.1};
    const double spiral[] = {147, 284, 61, 198, 335, 112};   // n 137 + 10 less whole turns
    ASSERT_EQ(all.size(), 6u);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_NEAR(all[i]->Hcc, heights[i], 1e-12) << i;
        EXPECT_NEAR(all[i]->P1.z, heights[i], 1e-12) << i;
        EXPECT_LE(std::fabs(all[i]->T - spiral[i]), 6.0) << i;
        EXPECT_LE(std::fabs(all[i]->A - 40), 5.0) << i;
        EXPECT_EQ(all[i]->We, 0.1);
    }
    EXPECT_EQ(HeapAllocationCount(ORVAheap), 8u);
    disposePSTList(firstb);
    disposePSTList(firstf);
    EXPECT_EQ(HeapAllocationCount(ORVAheap), 0u);
}

TEST_F(PalmTextures, LeafBaseTrunkStepsEvenlyAndEndsAtTheCut)
{
    const struct {
        double sg, HCut;
        std::vector<double> steps;
        bool cut;
    } cases[] = {{0.3, 100, {0.3, 0.3, 0.4}, false},
                 {0.0, 100, {1.0}, false},   // a step of 0 leaves one step
                 {0.3, 0.5, {0.3, 0.2}, true}};
    for (const auto& c : cases) {
        straightTrunk(1.0, 0.1);
        PTRtx2sg = c.sg;
        P = point4{0, 0, 0, 1};
        Hc = 0;
        isCut = 0;
        StepCapture cap;
        walkLeafBaseTrunk(state(), 1.0, c.HCut, false, false, cap);
        ASSERT_EQ(cap.steps.size(), c.steps.size()) << c.sg;
        double z = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_NEAR(cap.steps[i].Ls, c.steps[i], 1e-12) << i;
            EXPECT_NEAR(cap.steps[i].P.z, z, 1e-12) << i;
            z += c.steps[i];
        }
        EXPECT_EQ(cap.steps.back().cut, c.cut);
        EXPECT_EQ(isCut, c.cut ? 1 : 0);
        EXPECT_NEAR(P.z, z, 1e-12);
        EXPECT_NEAR(Hc, 1.0, 1e-12);
    }
}

class TexturedPalm : public PalmTextures {
protected:
    void SetUp() override
    {
        PalmTextures::SetUp();
        ActiveLevel3 = ModelMode = 2;
        ScaleFactor = cScaleFactor = 200.0;   // the 1 m trunk 200 pixels tall
        PPP[40].ccv = 50;   // trunk colour apart from the rings' 94
        PPP[53].ccv = PPP[54].ccv = 0;
        for (int n : {111, 196})
            PPP[n].ccv = 0;   // fronds and leaflets hidden: trunk and crownshaft alone
    }
};

TEST_F(TexturedPalm, EachTextureDrawsItsOwnTrunkUnderTheSameCrown)
{
    struct Case {
        int16_t texture;
        bool rings, stubs;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        clearCanvas();
        PPP[56].ccv = c.texture;
        modelPalm();
        EXPECT_EQ(JumpToEventLoop, 0);
        // Rings are outlined in 94; the leaf-base trunk is the darkest wood
        // (15) under stubs in the trunk colour with caps in 94.
        EXPECT_EQ(pixelsOf(94) > 0, c.rings || c.stubs) << c.texture;
        EXPECT_EQ(pixelsOf(15) > 0, c.stubs) << c.texture;
        EXPECT_GT(pixelsOf(50), 0) << c.texture;
        EXPECT_GT(pixelsOf(PCSpc), 0) << c.texture;
    }
}

TEST_F(TexturedPalm, EnvelopeModeDrawsTheTexturedTrunkAsWireFrameDoes)
{
    for (int16_t texture : {1, 2}) {
        PPP[56].ccv = texture;
        clearCanvas();
        modelPalm();
        const auto wire = colours();
        clearCanvas();
        ActiveLevel3 = ModelMode = 4;
        modelPalm();
        EXPECT_EQ(JumpToEventLoop, 0);
        // The trunk takes no part in the crown envelope: its pixels are the
        // wire frame's.
        for (int16_t c : {int16_t(94), int16_t(50)})
            EXPECT_EQ(pixelsOf(c), wire.count(c) ? wire.at(c) : 0) << texture << " " << c;
        ActiveLevel3 = ModelMode = 2;
    }
}

TEST_F(TexturedPalm, AHiddenTexturedTrunkStillCarriesTheCrownshaft)
{
    for (int16_t texture : {1, 2}) {
        PPP[56].ccv = texture;
        PPP[14].ccv = 3;
        modelPalm();
        const point4 shown = ENVP;
        clearCanvas();
        PPP[14].ccv = 0;
        PPP[76].ccv = 0;
        modelPalm();
        EXPECT_EQ(colours().size(), 0u) << texture;
        EXPECT_NEAR(ENVP.x, shown.x, 1e-9) << texture;
        EXPECT_NEAR(ENVP.z, shown.z, 1e-9) << texture;
        PPP[76].ccv = 3;
    }
}

TEST_F(TexturedPalm, SawFindsTexturedTrunks)
{
    for (int16_t texture : {1, 2}) {
        PPP[56].ccv = texture;
        CalculateSAW = 1;
        SAWbranchP = SAWbrRP{0, 0, 0, 0, 100.0, 100.0};
        SAWfirst = point4{-0.5, 0.5, 0, 1};
        SAWlast = point4{0.5, 0.5, 0, 1};
        SAWincl1 = SAWincl2 = setReal2DRect(-0.5, 0.5, 0.5, 0.5);
        SAWincl1.yT += 0.25;
        SAWincl1.yB -= 0.25;
        SAWline = clVal(-0.5, 0.5, 0.5, 0.5);
        ZoomFactor = 0;
        modelPalm();
        EXPECT_EQ(SAWbranchP.TRn, 1) << texture;
        EXPECT_EQ(SAWbranchP.CSn, 0) << texture;
        EXPECT_NEAR(SAWbranchP.H, 0.5, 1e-9) << texture;
        EXPECT_EQ(colours().size(), 0u);   // a search draws nothing
        CalculateSAW = 0;
    }
}
