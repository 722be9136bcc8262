// The textured trunks in render mode: the record passes (the ringed walk and
// the leaf-base walk with record sinks, the stubs filed into the back and the
// front list) and the painters (runs of records between switch points, each
// run from its far end; the stub lists in painting order). The lists belong
// to the render drawing (PalmRenderLists), which frees them once: painting
// never frees.
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/Rendering.h"
#include "palm/PalmLeafBaseStubs.h"
#include "palm/PalmLeafBaseTrunk.h"
#include "palm/PalmRender.h"
#include "palm/PalmRingedTrunk.h"
#include "palm/PalmRings.h"
#include "palm/PalmTextureLaws.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

// A new trunk record after *Pn; null (the drawing stopped) when the table
// cannot grow.
PTrunkPR* nextRecord(int32_t* Pn)
{
    PTrunkPR* r = PTrunk.at(*Pn + 1);
    if (r == nullptr)
        return nullptr;
    ++*Pn;
    *r = PTrunkPR{};
    return r;
}

// The ringed trunk's records: one per piece; the rings note where the lean
// changes side; each keeps the rim tilt at its end.
struct RecordRingSink final : RingedSink {
    int32_t* Pn;
    explicit RecordRingSink(int32_t* pn) : Pn(pn) {}
    void piece(const RingedPiece& p, int*) override
    {
        PTrunkPR* r = nextRecord(Pn);
        if (r != nullptr) {
            r->ringe = p.part == RingPart::Ring ? 1 : 0;
            r->P = p.IT;
            // The top record holds the direction at the top.
            r->Ag = p.part == RingPart::Top ? p.Ag3 : p.AgN;
            r->Tg = p.part == RingPart::Top ? p.Tg3 : p.TgN;
            r->AxP = p.AxN;
            r->AyP = p.AyN;
            r->W = p.We;
            r->C = p.Ce;
            r->C2 = 94;
            r->H = p.H + p.sgCut;
            if (p.part == RingPart::Ring)
                noteTrunkSwitchPoint(*Pn, p.Ag3);
        }
        DoMaxMinCoordinates2(p.Nprj);
    }
};

// The leaf-base trunk's records and its stubs filed into the two lists.
struct RecordBaseSink final : BaseSink {
    int32_t* Pn;
    point4 Ppr;
    PSTlink** lastSTb;
    PSTlink** lastSTf;
    void step(const BaseStep& b, int*, int32_t* STEMn, double* S2) override
    {
        PTrunkPR* r = nextRecord(Pn);
        if (r != nullptr) {
            r->P = b.IT;
            r->Ag = b.AgN;
            r->Tg = b.TgN;
            r->W = b.We;
            r->C = 15;
            r->H = b.S2 + b.Ls;
            // The last, shorter step notes no switch: the closing point does.
            if (!b.last)
                noteTrunkSwitchPoint(*Pn, b.Ag3);
        }
        renderSTPbaseTX2D(Ppr, b.Ag2, b.Tg2, b.We, STEMn, b.P, b.IT, b.Ls, S2, lastSTb, lastSTf);
        DoMaxMinCoordinates2(b.Nprj);
    }
};

// Paints the recorded trunk run by run (a run lies between two switch points
// and leans to one side): a run leaning away from the top down with the cut
// cap first, else from the base up with the cap last.
template <class Piece, class Cap>
void paintRuns(double HCut, Piece piece, Cap cap)
{
    if (PTRBFswN < 2)
        return;
    const int32_t top = PTRBFswP[PTRBFswN].Pn;
    for (int32_t i = 1; i < PTRBFswN && JumpToEventLoop == 0; ++i) {
        const int32_t a = PTRBFswP[i].Pn, b = PTRBFswP[i + 1].Pn;
        if (a < 1 || b < a)
            continue;
        const bool capped = HCut < 100 && b == top;
        auto paintPiece = [&](int32_t j, int32_t k) {
            notePalmPaint(PalmPaint::TrunkPiece, j, k);
            piece(j, k);
            StopDrawing();
        };
        auto paintCap = [&](int32_t k) {
            notePalmPaint(PalmPaint::TrunkCap, k);
            cap(k);
        };
        if (isBack(PTRBFswP[i].Ag, PTrunk[a].Tg) == 1) {
            if (capped)
                paintCap(b);
            for (int32_t k = b; k > a && JumpToEventLoop == 0; --k)
                paintPiece(k - 1, k);
        } else {
            for (int32_t k = a; k < b && JumpToEventLoop == 0; ++k)
                paintPiece(k, k + 1);
            if (capped)
                paintCap(b);
        }
    }
}

void trunkCap(point4 Ppr, int32_t k)
{
    const PTrunkPR& r = PTrunk[k];
    processCap2gTRP(PTRtr, Ppr, r.P, r.P, r.Ag, r.Tg, 0, r.W, 94, 94, 15, 94, ActiveLevel3, 0);
}

void paintStub(point4 Ppr, const PSTlink* s)
{
    modelSTPbaseTX22(Ppr, s->Apg, s->Tpg, s->We, s->P1, s->A, s->Ag, s->T, s->Tg, s->Hcc);
}

}  // namespace

void renderTRPTexture1D(int32_t* Pn, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                        double* Hc, double HCut, int* isCut)
{
    ScreenTrunkState screen(P, Ag2, AgP, Tg2, TgP, Hc, isCut);
    RecordRingSink sink(Pn);
    walkRingedTrunk(screen.s, Sp, HCut, false, true, sink);
}

void renderTRPTexture1(point4 Ppr, double HCut)
{
    paintRuns(
        HCut,
        [&](int32_t j, int32_t k) {
            const PTrunkPR &a = PTrunk[j], &b = PTrunk[k];
            const bool ring = b.ringe == 1;
            processSegment22tx1(PTRtr, Ppr, a.P, b.P, a.AxP, a.AyP, b.AxP, b.AyP, a.Ag, b.Ag, a.Tg, b.Tg, 0, 0, a.W,
                                b.W, ring ? a.C2 : a.C, ring ? b.C2 : b.C, 0);
        },
        [&](int32_t k) { trunkCap(Ppr, k); });
}

void renderTRPTexture2D(int32_t* Pn, point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2,
                        double* TgP, double* Hc, double HCut, PSTlink** firstSTb, PSTlink** lastSTb,
                        PSTlink** firstSTf, PSTlink** lastSTf, int* isCut)
{
    if (!(Sp > 0) || *isCut != 0)
        return;
    if (*Hc < HCut) {
        PTRwrc = 1;
        PTrunkPR* r = PTrunk.at(1);
        if (r == nullptr)
            return;
        *r = PTrunkPR{};
        r->P = *P;
        r->Ag = *Ag2;
        r->Tg = *Tg2;
        r->W = getTRwTX(*Hc) * std::cos((*AgP - *Ag2) * euler);
        r->C = 15;
        r->H = *Hc;
        *Pn = 1;
        *firstSTb = *lastSTb = initPSTList();
        *firstSTf = *lastSTf = initPSTList();
    }
    ScreenTrunkState screen(P, Ag2, AgP, Tg2, TgP, Hc, isCut);
    RecordBaseSink sink;
    sink.Pn = Pn;
    sink.Ppr = Ppr;
    sink.lastSTb = lastSTb;
    sink.lastSTf = lastSTf;
    walkLeafBaseTrunk(screen.s, Sp, HCut, false, false, sink);
}

void renderTRPTexture22(point4 Ppr, double HCut)
{
    paintRuns(
        HCut,
        [&](int32_t j, int32_t k) {
            const PTrunkPR &a = PTrunk[j], &b = PTrunk[k];
            processSegment22tx2(PTRtr, Ppr, a.P, b.P, a.Ag, b.Ag, a.Tg, b.Tg, 0, 0, a.W, b.W, a.C, 0);
        },
        [&](int32_t k) { trunkCap(Ppr, k); });
}

void renderTRPTexture2(point4 Ppr, double HCut) { renderTRPTexture22(Ppr, HCut); }

void renderTRPTexture2ST(int isBackST, point4 Ppr, PSTlink** firstSTb, PSTlink**, PSTlink** firstSTf,
                         PSTlink** lastSTf)
{
    if (isBackST == 1) {
        if (*firstSTb == nullptr)
            return;
        for (const PSTlink* s = (*firstSTb)->next; s != nullptr && JumpToEventLoop == 0; s = s->next)
            paintStub(Ppr, s);
        return;
    }
    if (*firstSTf == nullptr || (*firstSTf)->next == nullptr)
        return;
    const PSTlink* first = (*firstSTf)->next;
    if (90 - Elevation <= first->Apg) {
        for (const PSTlink* s = first; s != nullptr && JumpToEventLoop == 0; s = s->next)
            paintStub(Ppr, s);
    } else {
        for (const PSTlink* s = *lastSTf; s != nullptr && s != *firstSTf && JumpToEventLoop == 0; s = s->prev)
            paintStub(Ppr, s);
    }
}
