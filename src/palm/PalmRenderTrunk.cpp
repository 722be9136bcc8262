// The palm's render drawing: the record pass (the shared trunk walk with the
// record sinks: trunk and crownshaft records, switch points of the trunk's
// lean, fronds filed behind or in front of the crownshaft), the painters of
// the recorded trunk and crownshaft, and the six painter's orders. Fronds
// are painted by PalmRenderFronds.cpp; the textured trunks' record and paint
// passes are their own (renderTRPTexture1D and the rest).
#include "palm/PalmRender.h"

#include <initializer_list>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/InterfaceState.h"
#include "base/StopPoll.h"
#include "machinery/Rendering.h"
#include "palm/PalmLaws.h"
#include "palm/PalmRings.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

// Whether fronds are placed and painted: the crownshaft or the fronds shown,
// or the leaflets shown while fronds or leaflets are on and no stop is due.
// Evaluated anew at every use.
bool frondsPainted()
{
    return ActiveLevel2P[1] == 1 || ActiveLevel2P[2] == 2 ||
           (ActiveLevel2P[3] == 3 && (PSTm > 0 || PLFm > 0) && JumpToEventLoop == 0);
}

// Record 1 of the trunk: its base, with the base lean and azimuth.
void firstTrunkRecord(const TrunkWalk& w, double W)
{
    PTrunkPR* r = PTrunk.at(1);
    if (r == nullptr)
        return;
    *r = PTrunkPR{};
    r->P = w.Pc1;
    r->Ag = w.Ag2;
    r->Tg = w.Tg2;
    r->W = W;
    r->C = roundT16(0 * PTRlcn.a + PTRlcn.b);
    r->C2 = 94;
}

// The render mode's sinks of the trunk walk: records for trunk and
// crownshaft, and every frond filed into one of the two frond lists.
struct RecordTrunk final : TrunkWalkMode {
    PalmRenderLists& lists;
    TrunkWalk end{};       // the walk's state after the trunk, and after the crownshaft
    bool walked = false;   // the trunk was reached (not stopped before it)
    int32_t Pntr = 0, Pncs = 0;

    explicit RecordTrunk(PalmRenderLists& l) : lists(l) {}

    void trunk(TrunkWalk& w) override
    {
        walked = true;
        // Switch point 1: record 1 with the base lean; the rule then notes
        // every change of the lean's sign.
        PTRBFswR* first = PTRBFswP.at(1);
        PTRBFswN = 0;
        if (first != nullptr) {
            *first = PTRBFswR{1, int16_t(PTRa)};
            PTRBFswN = 1;
        }
        PTRBFsw = PTRa < 0 ? 1 : 0;
        Pntr = 0;
        PTRwrc = 1;
        if (PTRtx == 1) {
            if (w.TRHCut > 0) {
                Pntr = 1;
                firstTrunkRecord(w, getTRwTX(0));
                renderTRPTexture1D(&Pntr, &w.Pc1, PTRh, &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1, w.TRHCut,
                                   &w.isTRCut);
            }
        } else if (PTRtx == 2) {
            if (w.TRHCut > 0)
                renderTRPTexture2D(&Pntr, w.Ppr, &w.Pc1, PTRh, &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1, w.TRHCut,
                                   &lists.firstSTb, &lists.lastSTb, &lists.firstSTf, &lists.lastSTf, &w.isTRCut);
        } else if (w.TRHCut > 0) {
            Pntr = 1;
            firstTrunkRecord(w, getPTRw(0));
            for (int i = 1; i <= 5; ++i) {
                PTRwrc = int16_t(i);
                renderTRPSegmentD(&Pntr, &w.Pc1, PTRwr[i] - PTRwr[i - 1], &w.Ag2, &w.AgP, PTRc, &w.Tg2, &w.TgP,
                                  PTRcr, &w.Hc1, &w.Nc, PTRwsg[i], w.TRHCut, &w.isTRCut);
            }
        }
        PTRBFswR* e = PTRBFswP.at(PTRBFswN + 1);
        if (e != nullptr) {
            ++PTRBFswN;
            *e = PTRBFswR{Pntr, int16_t(w.Ag2)};
        }
        end = w;
    }
    bool placesFronds() const override { return frondsPainted(); }
    void frond(const TrunkWalk&, const FrondPlace& f) override
    {
        saveStem2P(lists, f.isPRST, f.STn, f.Ag22, f.Tg22, f.Hc2, f.Wcs, f.Pc2, f.P1, f.L, f.Lpnpr, f.S, f.A, f.Ag,
                   f.T, f.Tg);
    }
    void crownshaft(TrunkWalk& w) override
    {
        Pncs = 0;
        PCSwrc = 1;
        if (w.Hc1 < w.CSHCut) {
            PCShaftPR* r = PCShaft.at(1);
            if (r != nullptr) {
                *r = PCShaftPR{w.Pc1, w.AgP, w.TgP, getCSw(w.Hc1), roundT16(w.Hc1 * PCSlcn.a + PCSlcn.b), w.Hc1};
                Pncs = 1;
            }
            for (int i = 1; i <= 5; ++i) {
                PCSwrc = int16_t(i);
                renderCSPSegmentD(&Pncs, &w.Pc1, PCSwr[i] - PCSwr[i - 1], &w.Ag2, &w.AgP, &w.Tg2, &w.TgP, &w.Hc1,
                                  PCSwsg[i], w.CSHCut, &w.isCSCut);
            }
            StopDrawing();
        }
        end = w;
    }
};

void trunkPiece(int32_t i, int32_t j, point4 Ppr)
{
    const PTrunkPR &a = PTrunk[i], &b = PTrunk[j];
    notePalmPaint(PalmPaint::TrunkPiece, i, j);
    processSegment22TrP(PTRtr, Ppr, a.P, b.P, a.Ag, b.Ag, a.Tg, b.Tg, 0, 0, a.W, b.W, a.C, b.C, 0);
    StopDrawing();
}

void trunkCap(int32_t k, point4 Ppr)
{
    const PTrunkPR& r = PTrunk[k];
    notePalmPaint(PalmPaint::TrunkCap, k);
    processCap2gTRP(PTRtr, Ppr, r.P, r.P, r.Ag, r.Tg, 0, r.W, 94, 94, 15, 94, ActiveLevel3, 0);
}

void crownshaftPiece(int32_t i, int32_t j, point4 Ppr)
{
    const PCShaftPR &a = PCShaft[i], &b = PCShaft[j];
    notePalmPaint(PalmPaint::CrownshaftPiece, i, j);
    processSegment22CsP(PCStr, Ppr, a.P, b.P, a.Ag, b.Ag, a.Tg, b.Tg, 0, 0, a.W, b.W, a.C, b.C, 0);
    StopDrawing();
}

void crownshaftCap(int32_t k, point4 Ppr)
{
    const PCShaftPR& r = PCShaft[k];
    notePalmPaint(PalmPaint::CrownshaftCap, k);
    processCap2gTRP(PCStr, Ppr, r.P, r.P, r.Ag, r.Tg, 0, r.W, PCSpie, PCSpie, PCSpis, PCSpie, ActiveLevel3, 0);
}

// The parts of a painter's order.
enum class Part { BackFronds, CS1, Trunk, CS2, FrontFronds, BackStubs, FrontStubs };

// Paints the parts in the given order, each under its own condition.
void paintInOrder(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut,
                  void (*trunkPainter)(point4, double), std::initializer_list<Part> order)
{
    for (Part p : order) {
        switch (p) {
        case Part::BackFronds:
            if (frondsPainted())
                renderBackStems(lists, Ppr);
            break;
        case Part::FrontFronds:
            if (frondsPainted())
                renderFrontStems(lists, Ppr);
            break;
        case Part::CS1:
            if (PCSm > 0)
                renderCSPSegment(1, Pncs, Ppr, CSHCut);
            break;
        case Part::CS2:
            if (PCSm > 0 && JumpToEventLoop == 0)
                renderCSPSegment(2, Pncs, Ppr, CSHCut);
            break;
        case Part::Trunk:
            if (PTRm > 0)
                trunkPainter(Ppr, TRHCut);
            break;
        case Part::BackStubs:
        case Part::FrontStubs:
            if (PTRm > 0) {
                const int back = p == Part::BackStubs ? 1 : 0;
                notePalmPaint(PalmPaint::Stubs, back);
                renderTRPTexture2ST(back, Ppr, &lists.firstSTb, &lists.lastSTb, &lists.firstSTf, &lists.lastSTf);
            }
            break;
        }
    }
}

}  // namespace

// ---- painters of the recorded trunk and crownshaft

void renderTRPSegment(point4 Ppr, double HCut)
{
    if (PTRBFswN < 2)
        return;
    const int32_t top = PTRBFswP[PTRBFswN].Pn;
    for (int32_t s = 1; s < PTRBFswN && JumpToEventLoop == 0; ++s) {
        const int32_t a = PTRBFswP[s].Pn, b = PTRBFswP[s + 1].Pn;
        // A trunk cut at its base has no records.
        if (a < 1 || b < a)
            continue;
        const bool capped = HCut < 100 && b == top;
        if (isBack(PTRBFswP[s].Ag, PTrunk[a].Tg) == 1) {
            // Leaning away: its upper end is farther, so from the top down.
            if (capped)
                trunkCap(b, Ppr);
            for (int32_t k = b; k > a && JumpToEventLoop == 0; --k)
                trunkPiece(k - 1, k, Ppr);
        } else {
            for (int32_t k = a; k < b && JumpToEventLoop == 0; ++k)
                trunkPiece(k, k + 1, Ppr);
            if (capped)
                trunkCap(b, Ppr);
        }
    }
}

void renderCSPSegment(int16_t pass, int32_t Pn, point4 Ppr, double HCut)
{
    if (Pn < 1)
        return;
    const int16_t isbcs = isBack(PCShaft[1].Ag, PCShaft[1].Tg);
    if (pass == 1 && isbcs == 1) {
        if (HCut < 100)
            crownshaftCap(Pn, Ppr);
        for (int32_t k = Pn; k >= 2 && JumpToEventLoop == 0; --k)
            crownshaftPiece(k - 1, k, Ppr);
    } else if (pass == 2 && isbcs == 0) {
        for (int32_t k = 1; k < Pn && JumpToEventLoop == 0; ++k)
            crownshaftPiece(k, k + 1, Ppr);
        if (HCut < 100)
            crownshaftCap(Pn, Ppr);
    }
}

// ---- the painter's orders

void renderPalmS(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut)
{
    paintInOrder(lists, Ppr, Pncs, TRHCut, CSHCut, renderTRPSegment,
                 {Part::BackFronds, Part::CS1, Part::Trunk, Part::CS2, Part::FrontFronds});
}

void renderPalmSbst(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut)
{
    paintInOrder(lists, Ppr, Pncs, TRHCut, CSHCut, renderTRPSegment,
                 {Part::CS1, Part::Trunk, Part::CS2, Part::BackFronds, Part::FrontFronds});
}

void renderPalmR(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut)
{
    paintInOrder(lists, Ppr, Pncs, TRHCut, CSHCut, renderTRPTexture1,
                 {Part::BackFronds, Part::CS1, Part::Trunk, Part::CS2, Part::FrontFronds});
}

void renderPalmRbst(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut)
{
    paintInOrder(lists, Ppr, Pncs, TRHCut, CSHCut, renderTRPTexture1,
                 {Part::CS1, Part::Trunk, Part::CS2, Part::BackFronds, Part::FrontFronds});
}

void renderPalmDP(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut)
{
    paintInOrder(lists, Ppr, Pncs, TRHCut, CSHCut, renderTRPTexture2,
                 {Part::BackFronds, Part::BackStubs, Part::CS1, Part::Trunk, Part::CS2, Part::FrontStubs,
                  Part::FrontFronds});
}

void renderPalmDPbst(PalmRenderLists& lists, point4 Ppr, int32_t Pncs, double TRHCut, double CSHCut)
{
    paintInOrder(lists, Ppr, Pncs, TRHCut, CSHCut, renderTRPTexture2,
                 {Part::CS1, Part::Trunk, Part::CS2, Part::BackStubs, Part::FrontStubs, Part::BackFronds,
                  Part::FrontFronds});
}

// ---- the render drawing

void renderTrunk3P(point4 Ppr)
{
    // The drawing's lists (fronds, leaflets, stubs) live here and are freed
    // when it returns, also after a stop.
    PalmRenderLists lists;
    RecordTrunk rec(lists);
    walkPalmTrunk(Ppr, rec);
    if (!rec.walked || JumpToEventLoop != 0)
        return;
    const TrunkWalk& w = rec.end;
    if (w.isTRCut != 0) {
        if (PTRm <= 0)
            return;
        if (PTRtx == 1)
            renderTRPTexture1(Ppr, w.TRHCut);
        else if (PTRtx == 2)
            renderTRPTexture2(Ppr, w.TRHCut);
        else
            renderTRPSegment(Ppr, w.TRHCut);
        return;
    }
    // Seen steeply from above the trunk lies behind the crown: every face of
    // the cone from the crownshaft's first ring to its top faces the eye.
    int BehindStems = 0;
    if (rec.Pncs >= 1) {
        const PCShaftPR& c = PCShaft[1];
        BehindStems = isTRBehindBoughs(PCStr, &c.P, &c.P, &w.Pc1, c.Ag, c.Tg, c.W);
    }
    auto order = PTRtx == 1 ? (BehindStems == 1 ? renderPalmRbst : renderPalmR)
                 : PTRtx == 2 ? (BehindStems == 1 ? renderPalmDPbst : renderPalmDP)
                              : (BehindStems == 1 ? renderPalmSbst : renderPalmS);
    order(lists, Ppr, rec.Pncs, w.TRHCut, w.CSHCut);
}
