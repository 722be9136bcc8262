// Render-mode painters of one element from its axis nodes in BRANCH: the
// molded trunk, the tube of every other element, and thin elements as pen
// lines. Each node is projected once, widens the picture's extents, and every
// segment is tested against the canvas before it is tessellated. Filling the
// nodes is the walks' business; the polygons are the emitters'.
#include "machinery/ElementPainters.h"

#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/Emitters.h"
#include "machinery/TrunkMold.h"
#include "machinery/Rendering.h"
#include "machinery/LawsState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/ElementListsState.h"

namespace {

constexpr int16_t kWoodFirst = 15;
constexpr int16_t kWoodLast = 94;

// Projections of nodes 1..Pn, each made on first use (index 0 unused). One
// element is painted at a time: its projections reuse the storage of the
// elements before it.
struct Projected {
    std::vector<point4>& prj = storage().prj;
    std::vector<char>& done = storage().done;
    explicit Projected(int32_t Pn)
    {
        if (prj.size() < size_t(Pn) + 1)
            prj.resize(size_t(Pn) + 1);
        done.assign(size_t(Pn) + 1, 0);
    }
    struct Storage {
        std::vector<point4> prj;
        std::vector<char> done;
    };
    static Storage& storage()
    {
        static Storage s;
        return s;
    }
    const point4& at(int32_t i)
    {
        if (!done[size_t(i)]) {
            Pproduct(BRANCH[i].P, &prj[size_t(i)], TM);
            DoMaxMinCoordinates2(prj[size_t(i)]);
            done[size_t(i)] = 1;
        }
        return prj[size_t(i)];
    }
};

// The canvas test of a segment; OnCanvas records its result.
bool onCanvas(const point4& a, const point4& b)
{
    OnCanvas = OnCanvas2(&a, &b) == 1 ? 1 : 0;
    return OnCanvas == 1;
}

}  // namespace

// ---- trunk

void paintTrunkR2(int16_t isBackTR, int32_t Pn, int16_t TR, point4 Ppr, double HCut)
{
    if (Pn < 1)
        return;
    Projected nodes(Pn);
    const bool capped = HCut < 100 || TBGlock == 0;
    auto segment = [&](int32_t i) {   // node i (lower) to node i + 1
        const BRnode& s = BRANCH[i];
        const BRnode& e = BRANCH[i + 1];
        if (BTRtcnA == 0)
            processSegment2TrM(TR, Ppr, s.P, e.P, s.AgP, e.AgP, s.TgP, e.TgP, s.Alpha, e.Alpha, s.W1, e.W1, s.Hs,
                               e.Hs, s.C2, e.C2, kWoodFirst, kWoodLast);
        else
            processSegment2TrTCM(TR, Ppr, s.P, e.P, s.AgP, e.AgP, s.TgP, e.TgP, s.Alpha, e.Alpha, s.W1, e.W1, s.Hs,
                                 e.Hs, s.C2, e.C2, kWoodFirst, kWoodLast);
    };
    auto cap = [&]() {
        const BRnode& t = BRANCH[Pn];
        processCap2gTR(TR, Ppr, t.P, t.P, t.AgP, t.TgP, t.Alpha, t.W1, t.Hs, kWoodLast, kWoodLast, kWoodFirst,
                       kWoodLast, ActiveLevel3, 0);
    };
    if (isBackTR != 1) {
        nodes.at(1);
        for (int32_t i = 1; i <= Pn - 1 && JumpToEventLoop == 0; ++i) {
            if (onCanvas(nodes.at(i), nodes.at(i + 1))) {
                segment(i);
                if (i + 1 == Pn && capped)
                    cap();
            }
            StopDrawing();
        }
    } else {
        nodes.at(Pn);
        for (int32_t i = Pn; i >= 2 && JumpToEventLoop == 0; --i) {
            if (onCanvas(nodes.at(i - 1), nodes.at(i))) {
                if (i == Pn && capped)
                    cap();
                segment(i - 1);
            }
            StopDrawing();
        }
    }
}

// ---- tube elements

void renderBough(int isBough, int LastBG, int isBackBG, int32_t Pn, int16_t TR, point4 Ppp, double Appg,
                 double Tppg, point4 Ppr, point4 Ppr1, double Tp, double Agx, double Tgx, double Roll, double HCut)
{
    (void)Ppr;   // a tied element starts on its parent's axis; its nodes already say where
    // A single node has no segment of its own: the painters would read a
    // neighbour this element never stored.
    if (Pn < 2)
        return;
    if (isBough == 1 && LastBG == 1)
        TR = BTRtr;
    const int16_t Cmn = BRANCH[0].C1, Cmx = BRANCH[0].C2;
    const bool shaded = BTRtcnA != 0;
    const bool cut = HCut < 100;
    Projected nodes(Pn);

    auto plain = [&](int32_t i) {   // node i to node i + 1
        const BRnode& s = BRANCH[i];
        const BRnode& e = BRANCH[i + 1];
        (shaded ? processSegment2TCg : processSegment2g)(TR, &s.P, &e.P, s.AgP, e.AgP, s.TgP, e.TgP, Agx, Tgx, Roll,
                                                         s.Alpha, e.Alpha, s.W2, s.W2, e.W2, e.W2, s.C2, e.C2,
                                                         Cmn, Cmx, 0);
    };
    auto first = [&]() {
        if (LastBG == 1) {
            plain(1);
            return;
        }
        const BRnode& s = BRANCH[1];
        const BRnode& e = BRANCH[2];
        const double TP = static_cast<double>(static_cast<int32_t>(Tp));
        (shaded ? processSegment2TCsg1g : processSegment2sg1g)(TR, &Ppp, Appg, Tppg, &Ppr1, &s.P, &e.P, e.AgP, TP,
                                                               e.TgP, Agx, Tgx, Roll, s.Alpha, e.Alpha, s.W1, s.W2,
                                                               e.W2, e.W2, s.C2, e.C2, Cmn, Cmx, 0);
    };
    auto tipCone = [&]() {
        const BRnode& s = BRANCH[Pn - 1];
        const BRnode& e = BRANCH[Pn];
        (shaded ? processCap2TCg : processCap2g)(TR, &s.P, &e.P, s.AgP, s.TgP, Agx, Tgx, Roll, s.Alpha, s.W2, s.C2,
                                                 e.C2, Cmn, Cmx, 0);
    };
    auto cutFace = [&]() {
        const BRnode& e = BRANCH[Pn];
        processCap2g(TR, &e.P, &e.P, e.AgP, e.TgP, Agx, Tgx, Roll, e.Alpha, e.W2, Cmx, Cmx, Cmn, Cmx, 0);
    };

    if (isBackBG != 1) {
        if (onCanvas(nodes.at(1), nodes.at(2)))
            first();
        for (int32_t i = 2; i <= Pn - 2 && JumpToEventLoop == 0; ++i) {
            if (onCanvas(nodes.at(i), nodes.at(i + 1)))
                plain(i);
            StopDrawing();
        }
        // The last segment is painted also after a stop request.
        if (onCanvas(nodes.at(Pn - 1), nodes.at(Pn))) {
            if (!cut) {
                tipCone();
            } else {
                plain(Pn - 1);
                cutFace();
            }
        }
        return;
    }
    if (onCanvas(nodes.at(Pn - 1), nodes.at(Pn))) {
        if (!cut) {
            tipCone();
        } else {
            cutFace();
            if (Pn > 2)
                plain(Pn - 1);
        }
    }
    for (int32_t i = Pn - 1; i >= 3 && JumpToEventLoop == 0; --i) {
        if (onCanvas(nodes.at(i - 1), nodes.at(i)))
            plain(i - 1);
        StopDrawing();
    }
    // Going down, the test pairs node 1 with the node projected last: node 2,
    // or node 1 itself when the element has one segment.
    if (JumpToEventLoop == 0 && onCanvas(nodes.at(1), nodes.at(Pn > 2 ? 2 : 1)))
        first();
}

// ---- thin elements

void renderBoughL(int32_t Pn)
{
    if (Pn < 1)
        return;
    // Nodes in order, each projected once as the segment reaching it is drawn.
    auto project = [](int32_t i) {
        point4 q;
        Pproduct(BRANCH[i].P, &q, TM);
        DoMaxMinCoordinates2(q);
        return q;
    };
    point4 a = project(1);
    for (int32_t i = 1; i <= Pn - 1 && JumpToEventLoop == 0; ++i) {
        const point4 b = project(i + 1);
        if (onCanvas(a, b))
            PenLinePrj(&a, &b, BRANCH[i].C2);
        StopDrawing();
        a = b;
    }
}
