// The palm in render mode: stored pictures of the default palm (palmate and
// pinnate, level and from 45 degrees up), the painter's orders of the whole
// palm, of the frond lists, of one frond's faces and of a leaflet list, every
// list freed also after a stop, and leaflets with nothing to paint.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/GeneralUtils.h"
#include "machinery/ElementListsState.h"
#include "machinery/Palette.h"
#include "machinery/Rendering.h"
#include "machinery/SawState.h"
#include "palm/PalmFronds.h"
#include "palm/PalmRender.h"
#include "palm/PalmWalkRecord.h"
#include "palm_fixture.h"

namespace {

constexpr int kLeafletColour = 200;

class PalmRender : public PalmTest {
protected:
    std::vector<PalmPaintR> paints;

    void SetUp() override
    {
        PalmTest::SetUp();
        ActiveLevel3 = ModelMode = 3;
        view(0, 0);
        ScaleFactor = cScaleFactor = 80.0;
    }
    void TearDown() override
    {
        PalmPaintRecord = nullptr;
        PalmWalkRecord = nullptr;
        PalmTest::TearDown();
    }
    void view(int16_t A, int16_t E)
    {
        Azimuth = A;
        Elevation = E;
        getVPmatrix(A, E);
        getEyeP();
    }
    // What one call paints, in its order.
    template <typename Run>
    std::vector<PalmPaintR> painted(Run run)
    {
        paints.clear();
        PalmPaintRecord = &paints;
        run();
        PalmPaintRecord = nullptr;
        return paints;
    }
    static std::vector<PalmPaintR> only(const std::vector<PalmPaintR>& all, PalmPaint kind)
    {
        std::vector<PalmPaintR> o;
        for (const auto& p : all)
            if (p.what == kind)
                o.push_back(p);
        return o;
    }
    // The canvas as a PGM of palette indices (0 for a pixel not set).
    std::string pgm() const
    {
        std::string s = "P5\n368 347\n255\n";
        for (uint32_t v : surf.pixels)
            s += char(v >= 0x100u && v < 0x200u ? int(v - 0x100u) : 0);
        return s;
    }
    // A frond's working values as its walk derives them.
    void deriveFrond()
    {
        deriveValues();
        lCoef Tpc{};
        seedPalm(PSTrs + 1);
        getParameters1(1, 0, PSTst1, 30, 30, 40, PSTl, PSTl, &Tpc);
    }
};

// Which sequence of parts a drawing paints: F a frond, T the trunk, C the
// crownshaft, s and S the stub lists behind and in front (runs collapsed).
std::string parts(const std::vector<PalmPaintR>& all)
{
    std::string s;
    for (const auto& p : all) {
        char c = 0;
        switch (p.what) {
        case PalmPaint::Frond: c = 'F'; break;
        case PalmPaint::TrunkPiece:
        case PalmPaint::TrunkCap: c = 'T'; break;
        case PalmPaint::CrownshaftPiece:
        case PalmPaint::CrownshaftCap: c = 'C'; break;
        case PalmPaint::Stubs: c = p.a == 1 ? 's' : 'S'; break;
        default: break;
        }
        if (c != 0 && (s.empty() || s.back() != c))
            s += c;
    }
    return s;
}

}  // namespace

// The default palm, palmate and pinnate, level and seen from 45 degrees up,
// kept as PGMs of palette indices. ORVA_WRITE_REFERENCE=1 rewrites them.
TEST_F(PalmRender, DefaultPalmMatchesTheStoredPictures)
{
    struct Case {
        int16_t type, E;
        const char* name;
    } cases[] = {{0, 0, "palm_render_palmate"},
                 {1, 0, "palm_render_pinnate"},
                 {0, 45, "palm_render_palmate_45"},
                 {1, 45, "palm_render_pinnate_45"}};
    const char* dataDir = std::getenv("ORVA_TEST_DATA");
    ASSERT_NE(dataDir, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PPP[183].ccv = c.type;
        view(0, c.E);
        clearCanvas();
        modelPalmR();
        ASSERT_EQ(JumpToEventLoop, 0);
        const auto n = colours();
        int wood = 0, green = 0;
        for (const auto& [index, count] : n) {
            wood += index >= 15 && index <= 94 ? count : 0;
            green += index >= 95 && index <= 254 ? count : 0;
        }
        EXPECT_GT(wood, 1000);
        EXPECT_GT(green, 1000);
        const std::string picture = pgm();
        const std::string path = std::string(dataDir) + "/" + c.name + ".pgm";
        if (std::getenv("ORVA_WRITE_REFERENCE") != nullptr)
            std::ofstream(path, std::ios::binary) << picture;
        std::ifstream in(path, std::ios::binary);
        const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(stored.size(), picture.size()) << path;
        int differ = 0;
        for (size_t i = 0; i < picture.size(); ++i)
            differ += stored[i] != picture[i];
        EXPECT_EQ(differ, 0);
    }
}

// The six painter's orders: by trunk texture, and level (the trunk in front
// of the back fronds) or from straight above (the trunk behind the crown).
// The upright crownshaft leans toward the eye, so it follows the trunk.
TEST_F(PalmRender, PainterOrderTable)
{
    struct Case {
        int16_t texture, E;
        const char* sequence;
    } cases[] = {
        {0, 0, "FTCF"},     // back fronds, trunk, crownshaft, front fronds
        {1, 0, "FTCF"},     //
        {2, 0, "FsTCSF"},   // the stubs behind before, those in front after
        {0, 90, "TCF"},     // trunk and crownshaft, then every frond
        {1, 90, "TCF"},
        {2, 90, "TCsSF"},
    };
    for (const auto& c : cases) {
        PPP[56].ccv = c.texture;   // trunk texture
        view(0, c.E);
        EXPECT_EQ(parts(painted([] { modelPalmR(); })), c.sequence) << c.texture << " " << c.E;
    }
}

// The trunk's sections from its switch points: one leaning away is painted
// from its top down, one leaning toward the eye from its base up, the cut
// cap before or after the top section's pieces accordingly.
TEST_F(PalmRender, TrunkSectionsFollowTheirLean)
{
    auto record = [](int32_t k, double z) {
        PTrunkPR* r = PTrunk.at(k);
        *r = PTrunkPR{};
        r->P = point4{0, 0, z, 1};
        r->W = 0.1;
        r->C = 50;
    };
    for (int32_t k = 1; k <= 5; ++k)
        record(k, 0.2 * k);
    // Records 1..3 lean toward the eye (lean 0 seen level), 3..5 away.
    const double away = isBack(90, 90) == 1 ? 90 : 270;
    for (int32_t k = 3; k <= 5; ++k) {
        PTrunk[k].Ag = 90;
        PTrunk[k].Tg = away;
    }
    PTRBFswN = 3;
    *PTRBFswP.at(1) = PTRBFswR{1, 0};
    *PTRBFswP.at(2) = PTRBFswR{3, 90};
    *PTRBFswP.at(3) = PTRBFswR{5, 90};
    const auto cut = painted([] { renderTRPSegment(point4{0, 0, 0, 1}, 1.0); });
    const std::vector<PalmPaintR> expected = {
        {PalmPaint::TrunkPiece, 1, 2}, {PalmPaint::TrunkPiece, 2, 3}, {PalmPaint::TrunkCap, 5, 0},
        {PalmPaint::TrunkPiece, 4, 5}, {PalmPaint::TrunkPiece, 3, 4}};
    EXPECT_EQ(cut, expected);
    const auto whole = painted([] { renderTRPSegment(point4{0, 0, 0, 1}, 100.0); });
    EXPECT_EQ(whole.size(), 4u);
    EXPECT_TRUE(only(whole, PalmPaint::TrunkCap).empty());
}

// The crownshaft: leaning away it is painted in the first pass (before the
// trunk) from the top down, its cut cap first; leaning toward the eye in the
// second pass from the bottom up, the cap last. The other pass paints nothing.
TEST_F(PalmRender, CrownshaftPassFollowsItsLean)
{
    const double away = isBack(90, 90) == 1 ? 90 : 270;
    using P = PalmPaint;
    struct Case {
        double Tg;
        int16_t pass;
        std::vector<PalmPaintR> order;
    } cases[] = {
        {away, 1, {{P::CrownshaftCap, 3, 0}, {P::CrownshaftPiece, 2, 3}, {P::CrownshaftPiece, 1, 2}}},
        {away, 2, {}},
        {away + 180, 1, {}},
        {away + 180, 2, {{P::CrownshaftPiece, 1, 2}, {P::CrownshaftPiece, 2, 3}, {P::CrownshaftCap, 3, 0}}},
    };
    for (const auto& c : cases) {
        for (int32_t k = 1; k <= 3; ++k)
            *PCShaft.at(k) = PCShaftPR{point4{0, 0, 2.0 + 0.1 * k, 1}, 90, c.Tg, 0.1, 60, 2.0 + 0.1 * k};
        EXPECT_EQ(painted([&] { renderCSPSegment(c.pass, 3, point4{0, 0, 0, 1}, 2.25); }), c.order)
            << c.Tg << " " << c.pass;
    }
}

// Sawn palms: a trunk cut ends the records at the cut and paints the trunk
// alone, capped; a crownshaft cut paints only the fronds below it; a cut
// at the trunk's base paints nothing.
TEST_F(PalmRender, SawCutsEndTheRecordsAndWhatIsPainted)
{
    const auto whole = painted([] { modelPalmR(); });
    const size_t fronds = only(whole, PalmPaint::Frond).size();
    ASSERT_GT(fronds, 2u);

    SAWn = 1;
    SAWbrsP[1] = SAWbrsRP{1, 0, 0, 0, 1, 0.5, 0};
    const auto trunkCut = painted([] { modelPalmR(); });
    EXPECT_EQ(parts(trunkCut), "T");
    EXPECT_EQ(only(trunkCut, PalmPaint::TrunkCap).size(), 1u);
    EXPECT_EQ(PTrunk[PTRBFswP[PTRBFswN].Pn].H, 0.5);

    SAWbrsP[1] = SAWbrsRP{1, 1, 0, 0, 1, PTRh + 0.5 * PCSh, 0};
    const auto crownCut = painted([] { modelPalmR(); });
    EXPECT_EQ(only(crownCut, PalmPaint::CrownshaftCap).size(), 1u);
    EXPECT_LT(only(crownCut, PalmPaint::Frond).size(), fronds);

    SAWbrsP[1] = SAWbrsRP{1, 0, 0, 0, 1, 0.0, 0};
    EXPECT_TRUE(painted([] { modelPalmR(); }).empty());
    EXPECT_EQ(JumpToEventLoop, 0);
    SAWn = 0;
}

// The frond lists in their sweeps, Elevation 0: the back list paints its
// fronds drooping below the horizontal (inclination above 90) from the
// highest down, then the others from the lowest up; the front list its
// raised fronds (below 90) from the highest down, then the others from the
// lowest up. A frond the first sweep painted beyond the split is not painted
// again in the second.
TEST_F(PalmRender, FrondListsPaintEachFrondOnceInSweepOrder)
{
    deriveValues();
    struct Case {
        bool back;
        std::vector<double> Ag;        // inclination of fronds 1..n
        std::vector<int32_t> order;    // frond numbers as painted
    } cases[] = {
        {true, {100, 60, 120, 70}, {3, 1, 2, 4}},
        {true, {100, 120}, {2, 1}},
        {true, {60, 70}, {1, 2}},
        {false, {120, 60, 100, 50}, {4, 2, 1, 3}},
        {false, {60, 50}, {2, 1}},
        {false, {120, 100}, {1, 2}},
    };
    for (const auto& c : cases) {
        PalmRenderLists lists;
        for (size_t i = 0; i < c.Ag.size(); ++i) {
            PStem2PR r{};
            r.Pc2 = r.P1 = point4{0, 0, PSTst1, 1};
            r.Hcs = PSTst1;
            r.L = r.Lnpr = 0.5;
            r.S = 0.1;
            r.A = r.Ag = c.Ag[i];
            r.wrc = 1;
            r.STn = int32_t(i + 1);
            (c.back ? lists.PStem2b : lists.PStem2f).append(r);
        }
        const auto p = painted([&] {
            if (c.back)
                renderBackStems(lists, point4{0, 0, 0, 1});
            else
                renderFrontStems(lists, point4{0, 0, 0, 1});
        });
        std::vector<int32_t> order;
        for (const auto& f : only(p, PalmPaint::Frond))
            order.push_back(f.a);
        EXPECT_EQ(order, c.order) << (c.back ? "back " : "front ") << c.Ag.size();
    }
}

// One frond's faces: which face comes when, with the flag it is handed over
// with, for the back and front painters, a tip that faces away or a frond
// that turns, a sawn frond's lid, a frond with no rachis, and a pruned stub.
TEST_F(PalmRender, FrondFacesFarthestFirst)
{
    deriveFrond();
    const double awayT = isBack(90, 90) == 1 ? 90 : 270;
    const double towardT = awayT == 90 ? 270 : 90;
    for (int32_t i = 1; i <= 3; ++i) {
        PStemPR* b = PStemB.at(i);
        *b = PStemPR{};
        b->P = point4{0.1 + 0.05 * i, 0, 0, 1};
        b->A = 60;
        b->W = 0.03;
        b->C = 200;
    }
    // Rachis nodes 1..4; away lists the nodes that point away from the eye.
    auto rachis = [&](std::vector<int32_t> away) {
        for (int32_t i = 1; i <= 4; ++i) {
            PStemPR* n = PStemAt(i);
            *n = PStemPR{};
            n->P = point4{0.3 + 0.2 * i, 0, 1, 1};
            n->Ag = n->AgP = 90;
            const bool a = std::find(away.begin(), away.end(), i) != away.end();
            n->Tg = n->TgP = a ? awayT : towardT;
            n->W = 0.02;
            n->C = 210;
        }
    };
    using P = PalmPaint;
    const std::vector<PalmPaintR> baseDown = {{P::BaseFace, 3, 2}, {P::BaseFace, 2, 1}};
    const std::vector<PalmPaintR> baseUp = {{P::BaseFace, 1, 2}, {P::BaseFace, 2, 3}};
    auto then = [](std::vector<PalmPaintR> a, const std::vector<PalmPaintR>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        bool back;
        std::vector<int32_t> away;
        int32_t Pn;
        double HCut;
        std::vector<PalmPaintR> faces;
    } cases[] = {
        {"back, tip away", true, {1, 2, 3, 4}, 4, 50,
         then({{P::Lid, 1, 0}, {P::RachisFace, 4, 3}, {P::RachisFace, 3, 2}, {P::RachisFace, 2, 1}}, baseDown)},
        {"back, turning at node 1", true, {1}, 4, 50,
         then({{P::RachisFace, 1, 2}, {P::RachisFace, 2, 3}, {P::RachisFace, 3, 4}, {P::Lid, 0, 0}}, baseDown)},
        {"back, turning at node 2", true, {1, 2}, 4, 50,
         then({{P::RachisFace, 2, 3}, {P::RachisFace, 3, 4}, {P::Lid, 0, 0}, {P::RachisFace, 2, 1}}, baseDown)},
        {"back, unsawn", true, {1, 2, 3, 4}, 4, 100,
         then({{P::RachisFace, 4, 3}, {P::RachisFace, 3, 2}, {P::RachisFace, 2, 1}}, baseDown)},
        {"back, no rachis", true, {1}, 1, 50, baseDown},
        {"front, tip toward the eye", false, {}, 4, 50,
         then(baseUp, {{P::RachisFace, 1, 2}, {P::RachisFace, 2, 3}, {P::RachisFace, 3, 4}, {P::Lid, 0, 0}})},
        {"front, away from node 3", false, {3, 4}, 4, 50,
         then(baseUp, {{P::RachisFace, 1, 2}, {P::RachisFace, 2, 3}, {P::Lid, 1, 0}, {P::RachisFace, 4, 3}})},
        {"front, away at the tip only", false, {4}, 4, 50,
         then(baseUp, {{P::RachisFace, 1, 2}, {P::RachisFace, 2, 3}, {P::RachisFace, 3, 4}, {P::Lid, 0, 0}})},
        {"front, no rachis", false, {}, 1, 50, baseUp},
    };
    for (const auto& c : cases) {
        rachis(c.away);
        const auto p = painted([&] {
            renderSTPSegment(5, c.back ? 1 : 0, c.Pn, 3, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0, 0, c.HCut);
        });
        EXPECT_EQ(p, c.faces) << c.name;
    }
    // A pruned stub ends in one triangle and never gets a lid.
    rachis({1, 2, 3, 4});
    const auto stubBack = painted([] { renderSTPSegmentP(1, 3, 3, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0, 0); });
    EXPECT_EQ(stubBack, then({{P::StubEnd, 3, 0}, {P::RachisFace, 3, 2}, {P::RachisFace, 2, 1}}, baseDown));
    const auto stubFront = painted([] { renderSTPSegmentP(0, 3, 3, point4{0, 0, 0, 1}, point4{0, 0, 1, 1}, 0, 0); });
    EXPECT_EQ(stubFront, then(baseUp, {{P::RachisFace, 1, 2}, {P::RachisFace, 2, 3}, {P::StubEnd, 3, 0}}));
}

// A leaflet list: which leaflets are painted in which order, and which from
// the tip inward (b = 1), by the frond's direction and where along the list
// the rachis turns away from the eye.
TEST_F(PalmRender, LeafletListOrderFollowsTheRachis)
{
    deriveFrond();
    const double awayT = isBack(90, 90) == 1 ? 90 : 270;
    const double towardT = awayT == 90 ? 270 : 90;
    struct Case {
        int isBackST;
        std::vector<int32_t> away;   // leaflets where the rachis points away
        std::vector<PalmPaintR> order;
    } cases[] = {
        {1, {4}, {{PalmPaint::Leaflet, 4, 1}, {PalmPaint::Leaflet, 3, 1}, {PalmPaint::Leaflet, 2, 1},
                  {PalmPaint::Leaflet, 1, 1}}},
        {1, {1, 2}, {{PalmPaint::Leaflet, 2, 0}, {PalmPaint::Leaflet, 3, 0}, {PalmPaint::Leaflet, 4, 0},
                     {PalmPaint::Leaflet, 1, 1}}},
        {0, {}, {{PalmPaint::Leaflet, 1, 0}, {PalmPaint::Leaflet, 2, 0}, {PalmPaint::Leaflet, 3, 0},
                 {PalmPaint::Leaflet, 4, 0}}},
        {0, {3, 4}, {{PalmPaint::Leaflet, 1, 0}, {PalmPaint::Leaflet, 2, 0}, {PalmPaint::Leaflet, 4, 1},
                     {PalmPaint::Leaflet, 3, 1}}},
    };
    for (const auto& c : cases) {
        PalmRenderLists lists;
        for (int32_t i = 1; i <= 4; ++i) {
            const bool a = std::find(c.away.begin(), c.away.end(), i) != c.away.end();
            PLeaf2PR r{};
            r.Apg = 90;
            r.Tpg = a ? awayT : towardT;
            r.Hcs = PSTst1;
            r.Pc = point4{0.2 * i, 0, 1, 1};
            r.L = 0.1;
            r.A = r.Ag = 45;
            r.LFn = i;
            lists.PLeaf2b.append(r);
        }
        EXPECT_EQ(painted([&] { renderBackLeafs(lists, c.isBackST, 1); }), c.order) << c.isBackST;
    }
}

// Leaflets of length 0 are filed and walked but paint nothing, and a
// leaflet painted from its tip with no segment never reads records an
// earlier leaflet left.
TEST_F(PalmRender, LeafletWithNothingToPaintPaintsNothing)
{
    PPP[230].ccv = kLeafletColour;
    PPP[186].ccv = 0;
    PalmFaceTally = {};
    std::vector<PalmElementR> rec;
    PalmWalkRecord = &rec;
    modelPalmR();
    PalmWalkRecord = nullptr;
    EXPECT_GT(std::count_if(rec.begin(), rec.end(), [](const PalmElementR& e) { return e.LFn != 0; }), 0);
    EXPECT_EQ(PalmFaceTally.leaflet, 0);
    EXPECT_EQ(pixelsOf(kLeafletColour), 0);

    // Records 0..3 of an earlier leaflet: a large strip across the canvas.
    deriveFrond();
    for (int32_t i = 0; i <= 3; ++i) {
        PStemPR* r = PLeaf.at(i);
        *r = PStemPR{};
        r->P = point4{-1.0 + 0.7 * i, 0, 1.0 + 0.2 * i, 1};
        r->W = 0.3;
        r->C = 200;
    }
    for (int32_t Pn : {0, 1}) {
        clearCanvas();
        renderLeafletP(Pn);
        EXPECT_TRUE(colours().empty()) << Pn;
    }
    renderLeafletP(3);
    EXPECT_FALSE(colours().empty());
}

// Every list a render drawing allocates goes back to the heap, whether the
// drawing ends or a click stops it at any poll.
TEST_F(PalmRender, ListsAreFreedAfterEveryStop)
{
    for (int type : {0, 1}) {
        PPP[183].ccv = int16_t(type);
        const size_t before = HeapAllocationCount(ORVAheap);
        gStopCalls = 0;
        modelPalmR();
        const int whole = gStopCalls;
        ASSERT_GT(whole, 20);
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
        for (int stopAt : {1, 2, 5, whole / 4, whole / 2, whole - 1}) {
            gStopCalls = 0;
            gStopAt = stopAt;
            modelPalmR();
            EXPECT_EQ(JumpToEventLoop, 1) << type << " " << stopAt;
            EXPECT_EQ(HeapAllocationCount(ORVAheap), before) << type << " " << stopAt;
        }
        gStopAt = 0;
    }
}

// The owner frees stub lists it still holds, once: a list the stub painter
// already released is not freed again.
TEST_F(PalmRender, StubListsAreFreedOnceByTheirOwner)
{
    auto link = [](PSTlink** first, PSTlink** last) {
        auto* e = static_cast<PSTlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(PSTlink)));
        e->prev = *last;
        if (*last != nullptr)
            (*last)->next = e;
        else
            *first = e;
        *last = e;
    };
    const size_t before = HeapAllocationCount(ORVAheap);
    {
        PalmRenderLists lists;
        for (int k = 0; k < 3; ++k) {
            link(&lists.firstSTb, &lists.lastSTb);
            link(&lists.firstSTf, &lists.lastSTf);
        }
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before + 6);
        renderTRPTexture2ST(1, point4{0, 0, 0, 1}, &lists.firstSTb, &lists.lastSTb, &lists.firstSTf, &lists.lastSTf);
        EXPECT_EQ(lists.firstSTb, nullptr);
        EXPECT_EQ(lists.lastSTb, nullptr);
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before + 3);
    }
    EXPECT_EQ(HeapAllocationCount(ORVAheap), before);
}

// Hidden parts: fronds hidden but leaflets shown walks every frond and paints
// only its leaflets; trunk hidden still stands the crown on the recorded
// trunk; every part off paints nothing.
TEST_F(PalmRender, HiddenPartsPaintNothingButStillCarry)
{
    const auto whole = painted([] { modelPalmR(); });
    PPP[111].ccv = 0;   // fronds off
    ActiveLevel2P[2] = -1;
    const auto leafletsOnly = painted([] { modelPalmR(); });
    EXPECT_EQ(only(leafletsOnly, PalmPaint::Frond).size(), only(whole, PalmPaint::Frond).size());
    EXPECT_EQ(only(leafletsOnly, PalmPaint::Leaflet).size(), only(whole, PalmPaint::Leaflet).size());
    EXPECT_TRUE(only(leafletsOnly, PalmPaint::RachisFace).empty());
    EXPECT_TRUE(only(leafletsOnly, PalmPaint::BaseFace).empty());

    PPP[111].ccv = 3;
    ActiveLevel2P[2] = 2;
    PPP[14].ccv = 0;    // trunk off
    const auto noTrunk = painted([] { modelPalmR(); });
    EXPECT_TRUE(only(noTrunk, PalmPaint::TrunkPiece).empty());
    EXPECT_EQ(only(noTrunk, PalmPaint::CrownshaftPiece), only(whole, PalmPaint::CrownshaftPiece));

    PPP[76].ccv = PPP[111].ccv = PPP[196].ccv = 0;
    clearCanvas();
    EXPECT_TRUE(painted([] { modelPalmR(); }).empty());
    EXPECT_TRUE(colours().empty());
}
