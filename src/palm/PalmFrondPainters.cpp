// Frond painting in render mode: one recorded frond (stem base in PStemB,
// petiole and rachis in PStem) painted face by face through the D-section
// builders, farther surfaces first, with a lid where the saw cut it and an
// end triangle closing a pruned stub. The rachis section frame is computed
// from the frond's own last base section for every painter.
#include "palm/PalmRender.h"

#include "base/AppGlobals1.h"
#include "base/StopPoll.h"
#include "machinery/Rendering.h"
#include "machinery/SegmentRing.h"
#include "palm/PalmFrondFaces.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

// One frond being painted: where its base stands and its section frame.
struct FrondPaint {
    int16_t TR;
    int32_t Pn, PnB;
    point4 Ppp, Ppr;
    double Appg, Tppg, HCut;
    double Agx = 0, Tgx = 0, Roll = 0;

    bool away(int32_t i) const { return isBack(PStem[i].Ag, PStem[i].Tg) == 1; }

    // Base face i -> j; flag 1 when handed over from the tip's side.
    void base(int flag, int32_t i, int32_t j) const
    {
        const PStemPR &a = PStemB[i], &b = PStemB[j];
        notePalmPaint(PalmPaint::BaseFace, i, j);
        processSTPsg22b(flag, TR, Ppp, Appg, Tppg, Ppr, a.T, a.P, b.P, a.A, b.A, a.W, b.W, a.C, b.C, 0);
        StopDrawing();
    }
    void baseDown() const
    {
        for (int32_t i = PnB; i >= 2 && JumpToEventLoop == 0; --i)
            base(1, i, i - 1);
    }
    void baseUp() const
    {
        for (int32_t i = 2; i <= PnB && JumpToEventLoop == 0; ++i)
            base(0, i - 1, i);
    }
    void rachis(int flag, int32_t i, int32_t j) const
    {
        const PStemPR &a = PStem[i], &b = PStem[j];
        notePalmPaint(PalmPaint::RachisFace, i, j);
        processSTPsg22g(flag, TR, a.P, b.P, a.AgP, b.AgP, a.TgP, b.TgP, Agx, Tgx, Roll, 0, 0, a.W, b.W, a.C, b.C, 0);
        StopDrawing();
    }
    void lid(int flag) const
    {
        if (!(HCut < 100))
            return;
        const PStemPR& t = PStem[Pn];
        notePalmPaint(PalmPaint::Lid, flag);
        processSTPcapg(flag, TR, t.P, t.P, t.AgP, t.TgP, Agx, Tgx, Roll, 0, t.W, PSTc2mx, 0);
        StopDrawing();
    }
    void stubEnd() const
    {
        const PStemPR& t = PStem[Pn];
        notePalmPaint(PalmPaint::StubEnd, Pn);
        processSTPcap3g(t.P, t.AgP, t.TgP, Agx, Tgx, Roll, 0, t.W, t.C, PSTc1, PSTc2, 0);
        StopDrawing();
    }
    // The section frame of the rachis, from the base's last node and node 1.
    void frame()
    {
        const PStemPR &b = PStemB[PnB], &r = PStem[1];
        getAlphaRollB(Ppp, Appg, Tppg, Ppr, b.P, r.P, b.A, b.T, r.AgP, r.TgP, &Agx, &Tgx, &Roll, b.W);
    }
};

}  // namespace

void getAlphaRollB(point4 Ppp, double Appg, double Tppg, point4 Ppr, point4 P, point4 Pg, double AP, double TP,
                   double AgP, double TgP, double* Agx, double* Tgx, double* Roll, double Ws)
{
    point4 P1, P2;
    baseEndSection(Ppp, Appg, Tppg, Ppr, TP, P, AP, Ws, &P1, &P2);
    getAlphaRoll(&Pg, &P1, &P2, AgP, TgP, Agx, Tgx, Roll);
}

void renderSTPSegment(int16_t TR, int isBackST, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg,
                      double Tppg, double HCut)
{
    if (isBackST == 1)
        renderBackPStem(TR, Pn, PnB, Ppp, Ppr, Appg, Tppg, HCut);
    else
        renderFrontPStem(TR, Pn, PnB, Ppp, Ppr, Appg, Tppg, HCut);
}

// The frond leaves the crownshaft pointing away from the eye: the tip, or
// the part from the turning node out, first; the base last.
void renderBackPStem(int16_t TR, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg, double Tppg,
                     double HCut)
{
    FrondPaint f{TR, Pn, PnB, Ppp, Ppr, Appg, Tppg, HCut};
    if (Pn < 2) {
        f.baseDown();
        return;
    }
    f.frame();
    if (f.away(Pn)) {
        f.lid(1);
        for (int32_t i = Pn; i >= 2 && JumpToEventLoop == 0; --i)
            f.rachis(1, i, i - 1);
        f.baseDown();
        return;
    }
    // The frond turns back toward the eye before its tip: from the last node
    // that faces away out to the tip, then from there down to the start.
    int32_t k = Pn;
    while (k > 1 && !f.away(k) && JumpToEventLoop == 0)
        --k;
    for (int32_t i = k; i <= Pn - 1 && JumpToEventLoop == 0; ++i)
        f.rachis(0, i, i + 1);
    f.lid(0);
    for (int32_t i = k; i >= 2 && JumpToEventLoop == 0; --i)
        f.rachis(1, i, i - 1);
    f.baseDown();
}

// The frond leaves the crownshaft pointing toward the eye: the base first,
// the rachis out to the first node that faces away, then from the tip back.
void renderFrontPStem(int16_t TR, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg, double Tppg,
                      double HCut)
{
    FrondPaint f{TR, Pn, PnB, Ppp, Ppr, Appg, Tppg, HCut};
    f.baseUp();
    if (Pn <= 1)
        return;
    f.frame();
    if (!f.away(Pn)) {
        for (int32_t i = 1; i <= Pn - 1 && JumpToEventLoop == 0; ++i)
            f.rachis(0, i, i + 1);
        f.lid(0);
        return;
    }
    int32_t i = 1;
    do {
        f.rachis(0, i, i + 1);
        ++i;
    } while (i <= Pn - 1 && !f.away(i) && JumpToEventLoop == 0);
    if (i < Pn) {
        f.lid(1);
        for (int32_t j = Pn; j >= i + 1 && JumpToEventLoop == 0; --j)
            f.rachis(1, j, j - 1);
    } else {
        f.lid(0);
    }
}

// A pruned frond: three-sided stub ending in one triangle, never a lid.
void renderSTPSegmentP(int16_t isBackST, int32_t Pn, int32_t PnB, point4 Ppp, point4 Ppr, double Appg,
                       double Tppg)
{
    FrondPaint f{3, Pn, PnB, Ppp, Ppr, Appg, Tppg, 100.0};
    if (isBackST == 1) {
        if (Pn > 1) {
            f.frame();
            f.stubEnd();
            for (int32_t i = Pn; i >= 2 && JumpToEventLoop == 0; --i)
                f.rachis(1, i, i - 1);
        }
        f.baseDown();
        return;
    }
    f.baseUp();
    if (Pn > 1) {
        f.frame();
        for (int32_t i = 1; i <= Pn - 1 && JumpToEventLoop == 0; ++i)
            f.rachis(0, i, i + 1);
        f.stubEnd();
    }
}
