// Render-mode painters of the conifer's elements and trunk from their nodes.
// Each node is projected once and widens the extents; every piece is tested
// against the canvas before it is tessellated.
#include "conifer/ConiferPainters.h"

#include <vector>

#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferNeedleLists.h"
#include "conifer/ConiferNeedles.h"
#include "conifer/ConiferSinks.h"
#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/WindState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/ElementLists.h"
#include "machinery/Emitters.h"
#include "machinery/Rendering.h"
#include "machinery/TrunkMold.h"

namespace {

constexpr int16_t kWoodFirst = 15;
constexpr int16_t kWoodLast = 94;
constexpr int16_t kNeedleFirst = 175;
constexpr int16_t kNeedleLast = 254;

// Node projections for one paint call. A node's values are taken from BRANCH at its first use, so
// the nodes must not change while this object is in use.
struct Projected {
    std::vector<point4> prj;
    std::vector<char> done;
    // One extra slot lets nodes 1..Pn serve directly as indices.
    explicit Projected(int32_t Pn) : prj(size_t(Pn) + 1), done(size_t(Pn) + 1, 0) {}
    // The vector is never resized after construction, so two references returned by at can be held
    // together, as the calls for a piece's two ends do. The done flag keeps a shared node from
    // being projected again.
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

// Besides returning the result this sets the global OnCanvas, which stays at the value of the
// piece tested last.
bool onCanvas(const point4& a, const point4& b)
{
    OnCanvas = OnCanvas2(&a, &b) == 1 ? 1 : 0;
    return OnCanvas == 1;
}

// The colours of the piece ending at node i: bark, or the needle colours.
struct Ramp {
    int16_t Cs, Ce, mn, mx;
};
// A needle piece takes both colours from its end node. A wood piece starts with the C2 of the node
// before, so neighbouring wood pieces meet in the same colour. Node i - 1 is read, so i must be at
// least 1.
Ramp rampOf(int32_t i)
{
    const BRnode& s = BRANCH[i - 1];
    const BRnode& e = BRANCH[i];
    if (e.AN == kNeedleNode)
        return Ramp{e.C1, e.C2, kNeedleFirst, kNeedleLast};
    return Ramp{s.C2, e.C2, kWoodFirst, kWoodLast};
}

// 1 when the piece ending at node i is painted as a band of crossed quads.
bool isBand(int32_t i) { return BRANCH[i].AN == kNeedleNode && CNDan == 1 && CNDline >= 1; }

// 1 when the piece ending at node i is not painted at all.
bool isHidden(int32_t i) { return BRANCH[i].AN == kHiddenNode; }

}  // namespace

void renderBoughC(int tied, int isBackBG, int32_t Pn, int16_t TR, point4 Ppp, double Appg, double Tppg,
                  point4 Ppr1, double Tp, double Agx, double Tgx, double Roll, double HCut, int isLine)
{
    // A piece needs two nodes, and the code below reads nodes 1 and 2 without a further check.
    if (Pn < 2)
        return;
    const bool shaded = BTRtcnA != 0;
    // A cut height of 100 or more stands for an uncut element; paintOwn passes 100 when its walk
    // met no cut.
    const bool cut = HCut < 100;
    Projected nodes(Pn);

    // the piece from node i - 1 to node i
    auto band = [&](int32_t i) {
        const BRnode& s = BRANCH[i - 1];
        const BRnode& e = BRANCH[i];
        // The band's half-width is CNDanl for each piece, whatever widths the nodes hold.
        processSegment2AN(&s.P, &e.P, s.AgP, e.AgP, s.TgP, e.TgP, Agx, Tgx, Roll, s.Alpha, e.Alpha, CNDanl, e.C1,
                          e.C2);
    };
    auto piece = [&](int32_t i) {
        if (isHidden(i))
            return;
        // Tested before isLine, so a needle-area piece becomes crossed quads even on an element
        // drawn as a line.
        if (isBand(i)) {
            band(i);
            return;
        }
        const BRnode& s = BRANCH[i - 1];
        const BRnode& e = BRANCH[i];
        const Ramp r = rampOf(i);
        if (isLine == 1) {
            PenLinePrj(&nodes.at(i - 1), &nodes.at(i), r.Cs);
            return;
        }
        (shaded ? processSegment2TCg : processSegment2g)(TR, &s.P, &e.P, s.AgP, e.AgP, s.TgP, e.TgP, Agx, Tgx, Roll,
                                                         s.Alpha, e.Alpha, s.W2, s.W2, e.W2, e.W2, r.Cs, r.Ce, r.mn,
                                                         r.mx, 0);
    };
    // Paints the piece from node 1 to node 2, where the element meets its parent. A tied element
    // continues its parent and takes an ordinary piece; any other needs the variant that also gets
    // the parent's frame (Ppp, Appg, Tppg) and the base point Ppr1.
    auto first = [&]() {
        if (isHidden(2))
            return;
        if (tied == 1 || isLine == 1 || isBand(2)) {
            piece(2);
            return;
        }
        const BRnode& s = BRANCH[1];
        const BRnode& e = BRANCH[2];
        const Ramp r = rampOf(2);
        // The roll is cut to whole degrees for this joint: 47.8 becomes 47.
        const double TP = static_cast<double>(static_cast<int32_t>(Tp));
        (shaded ? processSegment2TCsg1g : processSegment2sg1g)(TR, &Ppp, Appg, Tppg, &Ppr1, &s.P, &e.P, e.AgP, TP,
                                                               e.TgP, Agx, Tgx, Roll, s.Alpha, e.Alpha, s.W1, s.W2,
                                                               e.W2, e.W2, r.Cs, r.Ce, r.mn, r.mx, 0);
    };
    // Closes an uncut element. The cone takes the place of the last piece and narrows from the
    // width of node Pn - 1, so the width stored at the last node is not used.
    auto tipCone = [&]() {
        if (isBand(Pn) || isHidden(Pn))
            return;
        if (isLine == 1) {
            piece(Pn);
            return;
        }
        const BRnode& s = BRANCH[Pn - 1];
        const BRnode& e = BRANCH[Pn];
        const Ramp r = rampOf(Pn);
        (shaded ? processCap2TCg : processCap2g)(TR, &s.P, &e.P, s.AgP, s.TgP, Agx, Tgx, Roll, s.Alpha, s.W2, r.Cs,
                                                 r.Ce, r.mn, r.mx, 0);
    };
    // The flat face where the saw cut the element, on a piece painted as wood
    // (a band or a hidden piece has none, as in the other modes).
    auto cutFace = [&]() {
        if (isLine == 1 || isBand(Pn) || isHidden(Pn))
            return;
        const BRnode& e = BRANCH[Pn];
        // The same point is passed for both ends, which flattens the cap to a disc across the
        // element, in the last wood colour throughout.
        processCap2g(TR, &e.P, &e.P, e.AgP, e.TgP, Agx, Tgx, Roll, e.Alpha, e.W2, kWoodLast, kWoodLast, kWoodFirst,
                     kWoodLast, 0);
    };
    // The order decides what covers what: going up, the face is painted over the finished piece,
    // and going down the piece is painted over the face.
    auto last = [&](bool up) {
        if (!cut) {
            tipCone();
        } else if (up) {
            piece(Pn);
            cutFace();
        } else {
            cutFace();
            if (Pn > 2)
                piece(Pn);
        }
    };

    // An element of two nodes that is cut ends inside its first piece: the
    // tip step adds only the cut face to it.
    if (isBackBG != 1) {
        // Base to tip. With five nodes, first paints the piece ending at node 2, the loop those
        // ending at 3 and 4, and last the one ending at 5.
        if (onCanvas(nodes.at(1), nodes.at(2))) {
            first();
            if (Pn == 2 && cut)
                cutFace();
        }
        for (int32_t i = 3; i <= Pn - 1 && JumpToEventLoop == 0; ++i) {
            if (onCanvas(nodes.at(i - 1), nodes.at(i)))
                piece(i);
            // Runs after each piece, and the loop condition then reads JumpToEventLoop, so a stop
            // takes effect between two pieces.
            StopDrawing();
        }
        if (Pn > 2 && onCanvas(nodes.at(Pn - 1), nodes.at(Pn)))
            last(true);
        return;
    }
    // An element facing back is painted from tip to base, so the pieces nearer its base cover the
    // later ones.
    if (Pn > 2 && onCanvas(nodes.at(Pn - 1), nodes.at(Pn)))
        last(false);
    for (int32_t i = Pn - 1; i >= 3 && JumpToEventLoop == 0; --i) {
        if (onCanvas(nodes.at(i - 1), nodes.at(i)))
            piece(i);
        StopDrawing();
    }
    if (JumpToEventLoop == 0 && onCanvas(nodes.at(1), nodes.at(2))) {
        // As in last(false), the face goes first and the only piece is painted over it.
        if (Pn == 2 && cut)
            cutFace();
        first();
    }
}

void paintTrunkCR2(int16_t isBackTR, int32_t Pn, int16_t TR, point4 Ppr, double HCut, double Tg2,
                   const NDlink* firstNDb, const NDlink* lastNDb, const NDlink* firstNDf, const NDlink* lastNDf)
{
    // The back needles come before the wood and the front needles after it, so the trunk hides the
    // first and is partly covered by the second. Both lists are painted even when the trunk has no
    // nodes.
    renderNeedles2(isBackTR, &Ppr, Tg2, firstNDb, lastNDb);
    if (Pn >= 1) {
        Projected nodes(Pn);
        // The top is closed when the trunk was cut or TBGlock is 0, and only if its last node is
        // plain wood; a needle or hidden node gets no cap.
        const bool capped = (HCut < 100 || TBGlock == 0) && BRANCH[Pn].AN == kPlainNode;
        auto segment = [&](int32_t i) {   // node i - 1 to node i
            const BRnode& s = BRANCH[i - 1];
            const BRnode& e = BRANCH[i];
            if (isHidden(i))
                return;
            if (isBand(i)) {
                // Trunk bands and tubes are both built from the foot Ppr and have no Agx, Tgx and
                // Roll frame, unlike those of a bough.
                processSegment2TrAN(&Ppr, &s.P, &e.P, s.AgP, e.AgP, s.TgP, e.TgP, s.Alpha, e.Alpha, CNDanl, e.C1,
                                    e.C2);
                return;
            }
            const Ramp r = rampOf(i);
            (BTRtcnA == 0 ? processSegment2TrM : processSegment2TrTCM)(TR, Ppr, s.P, e.P, s.AgP, e.AgP, s.TgP, e.TgP,
                                                                      s.Alpha, e.Alpha, s.W1, e.W1, s.Hs, e.Hs,
                                                                      r.Cs, r.Ce, r.mn, r.mx);
        };
        auto cap = [&]() {
            const BRnode& t = BRANCH[Pn];
            // Both end points are the last node, which makes the cap a flat face; it still takes
            // the trunk's width and Hs there.
            processCap2gTR(TR, Ppr, t.P, t.P, t.AgP, t.TgP, t.Alpha, t.W1, t.Hs, kWoodLast, kWoodLast, kWoodFirst,
                           kWoodLast, ActiveLevel3, 0);
        };
        if (isBackTR != 1) {
            // Projects the first node even when the trunk has only this one and the loop does not
            // run, so that it still widens the extents.
            nodes.at(1);
            for (int32_t i = 2; i <= Pn && JumpToEventLoop == 0; ++i) {
                if (onCanvas(nodes.at(i - 1), nodes.at(i))) {
                    segment(i);
                    // Going up, the cap is painted last, over the segment it closes.
                    if (i == Pn && capped)
                        cap();
                }
                StopDrawing();
            }
        } else {
            // The same for the downward walk, which starts at the top node.
            nodes.at(Pn);
            for (int32_t i = Pn; i >= 2 && JumpToEventLoop == 0; --i) {
                if (onCanvas(nodes.at(i - 1), nodes.at(i))) {
                    // Seen from the other side the cap lies behind its segment, so it must be
                    // painted before it.
                    if (i == Pn && capped)
                        cap();
                    segment(i);
                }
                StopDrawing();
            }
        }
    }
    renderNeedles2(isBackTR, &Ppr, Tg2, firstNDf, lastNDf);
}
