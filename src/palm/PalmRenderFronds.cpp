// Fronds in render mode: filing each frond the trunk walk places into the list
// behind or in front of the crownshaft, painting the two lists in painter's
// order, and walking one frond again when it is painted (the polygon modes'
// frond walk with the record sink: base and rachis as node chains, leaflets
// filed) to paint it between its back and its front leaflets.
#include "palm/PalmRender.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/InterfaceState.h"
#include "base/StopPoll.h"
#include "machinery/Laws.h"
#include "machinery/Rendering.h"
#include "palm/PalmPolygonWalk.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

bool leafletsPainted() { return ActiveLevel2P[3] == 3 && PLFm > 0 && JumpToEventLoop == 0; }

// The render mode's frond walk: base and rachis recorded, leaflets filed.
struct RecordedFrond final : FrondWalkSink {
    PalmRenderLists& lists;
    explicit RecordedFrond(PalmRenderLists& l) : lists(l) {}
    bool leafletsWalked() const override { return ActiveLevel2P[3] == 3 && PLFm > 0; }
    void leaflet(double Hcs, int32_t, int32_t leafN, double Appg, double Tppg, point4 Pc, double L, double A,
                 double Ag, double T, double Tg) override
    {
        saveLeafP(lists, leafN, Appg, Tppg, Hcs, Pc, L, A, Ag, T, Tg);
    }
};

void paintRecord(PalmRenderLists& lists, const PStem2PR& r, point4 Ppr)
{
    // The derivation and the crownshaft's width law read these two.
    PSTisdl = r.isdl;
    PCSwrc = r.wrc;
    renderStem2P(lists, r.ispr, r.isbst, Ppr, r.Apg2, r.Tpg2, r.Hcs, r.STn, r.Pc2, r.P1, r.L, r.Lnpr, r.S, r.A,
                 r.Ag, r.T, r.Tg);
}

}  // namespace

void saveStem2P(PalmRenderLists& lists, int isPRST, int32_t STn, double Apg2, double Tpg2, double Hcs, double Wcs,
                point4 Pc2, point4 P1, double L, double Lnpr, double S, double A, double Ag, double T, double Tg)
{
    const double tTpg2 = A0360R(Azimuth + Tpg2);
    const double tTg = A0360R(Azimuth + Tg);
    int BehindParent = 0;
    whichBranchP(&BehindParent, Apg2, tTpg2, Ag, tTg);
    const PStem2PR r{isBack(Ag, Tg), PSTisdl, isPRST, Apg2, Tpg2, Hcs, Wcs, Pc2, P1, L, Lnpr, S, A, Ag, T, Tg,
                     PCSwrc, STn};
    (BehindParent == 1 ? lists.PStem2b : lists.PStem2f).append(r);
}

// The back list paints its fronds drooping more steeply than the line of
// sight from the highest down, then the others from the lowest up. A frond
// that passes the first sweep's test above the split is not painted again
// over the fronds painted in between.
void renderBackStems(PalmRenderLists& lists, point4 Ppr)
{
    const int32_t n = lists.PStem2b.n;
    auto drooping = [&](int32_t i) { return lists.PStem2b[i].Ag + 90 - Elevation > 180; };
    int32_t split = n + 1;
    for (int32_t i = n; i >= 1; --i) {
        if (drooping(i))
            paintRecord(lists, lists.PStem2b[i], Ppr);
        else
            split = i;
    }
    for (int32_t i = split; i <= n; ++i)
        if (!drooping(i))
            paintRecord(lists, lists.PStem2b[i], Ppr);
}

// The front list paints its fronds raised above the line of sight from the
// highest down, then the others from the lowest up, each once.
void renderFrontStems(PalmRenderLists& lists, point4 Ppr)
{
    const int32_t n = lists.PStem2f.n;
    auto raised = [&](int32_t i) { return lists.PStem2f[i].Ag < 90 - Elevation; };
    int32_t split = 0;
    for (int32_t i = n; i >= 1; --i) {
        if (raised(i))
            paintRecord(lists, lists.PStem2f[i], Ppr);
        else if (split == 0)
            split = i;
    }
    for (int32_t i = 1; i <= split; ++i)
        if (!raised(i))
            paintRecord(lists, lists.PStem2f[i], Ppr);
}

void renderStem2P(PalmRenderLists& lists, int isPRST, int16_t isBackST, point4 Ppp, double Appg, double Tppg,
                  double Hcs, int32_t STn, point4 Ppr, point4 P1, double Lp, double Lpnpr, double Sp, double Ap,
                  double Apg, double Tp, double Tpg)
{
    lists.PLeaf2b.n = lists.PLeaf2f.n = 0;
    RecordedFrond sink(lists);
    const FrondWalkEnd e =
        walkStem2P(sink, isPRST, Ppp, Appg, Tppg, Hcs, STn, Ppr, P1, Lp, Lpnpr, Sp, Ap, Apg, Tp, Tpg);
    if (!e.walked)
        return;
    notePalmPaint(PalmPaint::Frond, STn, isBackST);
    if (isPRST == 1) {
        if (PSTm > 0)
            renderSTPSegmentP(isBackST, e.Ncc, e.PnB, Ppp, Ppr, Appg, Tppg);
        return;
    }
    if (leafletsPainted())
        renderBackLeafs(lists, isBackST, STn);
    if (PSTm > 0)
        renderSTPSegment(PSTtr, isBackST, e.Ncc, e.PnB, Ppp, Ppr, Appg, Tppg, e.HCut);
    if (leafletsPainted())
        renderFrontLeafs(lists, isBackST, STn);
}
