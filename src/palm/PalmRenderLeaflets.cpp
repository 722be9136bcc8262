// Leaflets in render mode: filing each leaflet its frond's render walk places
// into the list behind or in front of the rachis, choosing per list the order
// of its leaflets and per leaflet whether it is painted from the base out
// (the polygon modes' leaflet walk, filled) or recorded and painted from the
// tip inward.
#include "palm/PalmRender.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/Laws.h"
#include "machinery/Rendering.h"
#include "palm/PalmLeafletStrips.h"
#include "palm/PalmPolygonWalk.h"
#include "palm/PalmValues.h"
#include "palm/PalmWalkRecord.h"

namespace {

// One list's leaflets: the scan for the leaflet where the rachis turns away,
// and each leaflet outward (from its base) or inward (from its tip).
void paintLeafList(const PalmList<PLeaf2PR>& list, int isBackST, int32_t STn)
{
    const int32_t n = list.n;
    if (n <= 0)
        return;
    auto away = [&](int32_t i) { return isBack(list[i].Apg, list[i].Tpg) == 1; };
    auto paint = [&](int32_t i, int inward) {
        const PLeaf2PR& r = list[i];
        renderLeafP(inward, r.Hcs, STn, r.LFn, r.Apg, r.Tpg, r.Pc, r.L, r.A, r.Ag, r.T, r.Tg);
    };
    if (isBackST == 1) {
        if (away(n)) {
            for (int32_t i = n; i >= 1; --i)
                paint(i, 1);
            return;
        }
        int32_t k = n;
        while (k > 1 && !away(k) && JumpToEventLoop == 0)
            --k;
        for (int32_t i = k; i <= n; ++i)
            paint(i, 0);
        for (int32_t i = k - 1; i >= 1; --i)
            paint(i, 1);
        return;
    }
    if (!away(n)) {
        for (int32_t i = 1; i <= n; ++i)
            paint(i, 0);
        return;
    }
    int32_t j = 1;
    bool turned = false;
    while (j < n && !turned) {
        paint(j, 0);
        ++j;
        turned = away(j);
    }
    for (int32_t i = n; i >= j; --i)
        paint(i, 1);
}

}  // namespace

void saveLeafP(PalmRenderLists& lists, int32_t LFn, double Ag2, double Tg2, double Hcs, point4 Pc, double L,
               double A, double Ag, double T, double Tg)
{
    const double tTpg1 = A0360R(Azimuth + Tg2);
    const double tTg = A0360R(Azimuth + Tg);
    int BehindParent = 0;
    whichBranchP(&BehindParent, Ag2, tTpg1, Ag, tTg);
    const PLeaf2PR r{isBack(Ag, Tg), Ag2, Tg2, Hcs, Pc, L, A, Ag, T, Tg, LFn};
    (BehindParent == 1 ? lists.PLeaf2b : lists.PLeaf2f).append(r);
}

void renderBackLeafs(PalmRenderLists& lists, int isBackST, int32_t STn) { paintLeafList(lists.PLeaf2b, isBackST, STn); }

void renderFrontLeafs(PalmRenderLists& lists, int isBackST, int32_t STn)
{
    paintLeafList(lists.PLeaf2f, isBackST, STn);
}

void renderLeafP(int isBackLF, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr,
                 double Lp, double Ap, double Apg, double, double Tpg)
{
    if (PLFmm == 0)
        return;
    StopDrawing();
    if (JumpToEventLoop != 0)
        return;
    recordPalmElement(STn, LFn, Ppr, Lp, Ap, Apg, Tpg);
    notePalmPaint(PalmPaint::Leaflet, LFn, isBackLF);
    if (isBackLF != 1) {
        walkLeaflet1P(kLeafletRenderFaces, Hsb, STn, LFn, Appg, Tppg, Ppr, Lp, Ap, Apg, Tpg, nullptr);
        return;
    }
    int32_t Pn = 0;
    walkLeaflet1P(kLeafletRecords, Hsb, STn, LFn, Appg, Tppg, Ppr, Lp, Ap, Apg, Tpg, &Pn);
    renderLeafletP(Pn);
}

// Segment i joins records i - 1 and i; one ending at half-width 0 is a tip
// triangle. The base triangle, from the single base point, always comes last.
void renderLeafletP(int32_t Pn)
{
    // A leaflet with no segment (length 0, or cut at its base) has nothing to
    // paint: records beyond its base were never written for it.
    if (Pn < 2)
        return;
    auto seg = [](int32_t i) {
        const PStemPR &a = PLeaf[i - 1], &b = PLeaf[i];
        if (b.W == 0)
            processLFPsg21pi(a.P, b.P, a.Ag, a.Tg, 0, a.W, a.C, b.C, 0);
        else
            processLFPsg22pi(a.P, b.P, a.Ag, b.Ag, a.Tg, b.Tg, 0, 0, a.W, b.W, a.C, b.C, 0);
    };
    if (Pn != 2) {
        seg(Pn);
        for (int32_t i = Pn - 1; i >= 3 && JumpToEventLoop == 0; --i) {
            seg(i);
            StopDrawing();
        }
    }
    const PStemPR &r1 = PLeaf[1], &r2 = PLeaf[2];
    processLFPsg12pi(r1.P, r2.P, r2.Ag, r2.Tg, 0, r2.W, r1.C, r2.C, 0);
}
