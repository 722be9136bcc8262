// One element's moves through the shared segment walkers, written once for
// boughs, branches, terminal branches and twigs. What a segment becomes is
// the segment walkers' business.
#include "broadleaf/BroadElement.h"

#include <cmath>

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
#include "broadleaf/BroadWalkUtil.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/SegmentWalk.h"
#include "machinery/ElementLists.h"
#include "machinery/Laws.h"
#include "machinery/SegmentRing.h"
#include "machinery/ElementListsState.h"

// Lays the winding lines from the base to the first knot. Hwstep, Agw2 and Tgw2 must be set
// before. Ag3 40 with wa 10 and a draw of half gives 45. Agw2 and Tgw2 then move to that knot,
// while Agw22 and Tgw22 keep the base direction.
void ElementWalk::firstWinding(double Ag3, double Tg3)
{
    double r1 = drawFrom(&saveRw) / 32768.0;
    double Agw3 = Ag3 + r1 * wa;
    double r2 = drawKeep(&saveRw) / 32768.0;
    double Tgw3 = checkTdual(Tgw2, Tg3 + r2 * wt);
    Apc3 = clVal(0, Agw2, Hwstep, Agw3);
    Tpc3 = clVal(0, Tgw2, Hwstep, Tgw3);
    Agw2 = Agw3;
    Tgw2 = Tgw3;
}

void ElementWalk::firstKnot(double sg1, double L, double Hae)
{
    // The first knot lies one step beyond the joint but within the element and its curving. With
    // sg1 1, step 3, L 10 and Hae 2.5 it is at 2.5, and wstep is cut from 3 to 2.5.
    Hwstep = sg1 + wstepLevel;
    if (Hwstep > L)
        Hwstep = L;
    else if (Hwstep > Hae)
        Hwstep = Hae;
    wstep = wstepLevel;
    if (wstep > Hwstep)
        wstep = Hwstep;
}

// The points are taken by value because the segment walker gets their addresses; the caller's
// points cannot change. The walker updates the members passed by address.
void ElementWalk::joint(point4 Ppp, double Appg, double Tppg, point4 jointP, double sg, double Apg1, double Tpg1)
{
    modelBGSG1(sgCount, sgModel, TR, Line, &Ppp, Appg, Tppg, &jointP, &P, &Pprj, sg, Apg1, &AgP, Tpg1, &TP, &TgP,
               &Agx, &Tgx, &Roll, Alpha2, &Hc, HCut, &isCut, &Wpc, &Ws1, &Ws2, &LCpc, &Cs, Rpass, Psave, &Pn,
               BGn, BR1n, BR2n, BR3n, TWn, layer);
}

void ElementWalk::start(int continues, const point4& Ppp, double Appg, double Tppg, const point4& Ppr,
                        const point4& Ppr1, double Ap, double Tp, double Hjoint, double sg, double Apg1, double Tpg1)
{
    // The element goes on from the parent's end: no joint segment is made and the relative angles
    // are 0.
    if (continues == 1) {
        P = Ppr;
        Pproduct(P, &Pprj, TM);
        getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr, 0, Appg, 0, Tppg, &Agx, &Tgx, &Roll, Ws1);
        if (Psave != 0)
            startNodes();
        return;
    }
    Hc = Hjoint;
    // A tube meeting a surface at a slant has a longer section: at 30 degrees it is twice Ws1, at
    // 90 it equals Ws1. Ap must not be 0 or 180.
    Ws2 = Ws1 / std::fabs(std::sin(Ap * euler));
    point4 jointP = ModelMode == 1 ? Ppr : Ppr1;
    P = jointP;
    Pproduct(P, &Pprj, TM);
    getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr1, Ap, Ag2, Tp, Tg2, &Agx, &Tgx, &Roll, Ws1);
    if (Psave != 0)
        startNodes();
    // Comes last, since the position, its projection, the roll and the first node must describe
    // the joint point before the walker moves on.
    joint(Ppp, Appg, Tppg, jointP, sg, Apg1, Tpg1);
}

void ElementWalk::walk(double d)
{
    // d is a distance from the current point, not a position along the element.
    modelBGSegment1(*this, d);
}

void ElementWalk::cap()
{
    modelBGCap(sgcCount, sgModel, TR, Line, &P, &Pprj, Agw22, &AgP, Tgw22, &TgP, &Agx, &Tgx, &Roll, Alpha2, &Hc,
               HCut, &Ws1, &Cs, Rpass, Psave, &Pn, layer);
}

void ElementWalk::startNodes()
{
    Pn = 0;
    BRANCH[0].C1 = 15;
    BRANCH[0].C2 = 94;
    // An element cut at or below its start gets no first node.
    if (Hc < HCut)
        savePoint(&Pn, P, AgP, TgP, Alpha2, Ws1, Ws2, Hc, Cs);
}

WalkEnd ElementWalk::end() const
{
    return WalkEnd{P, Pn, isCut, Line, Agx, Tgx, Roll, Tgw22};
}

double childStartRoll(int16_t ph, int32_t* saveR1)
{
    // Phyllotaxy 120 may start anywhere on the circle; the others start within 30 degrees of
    // BBrT180.
    double r = drawFrom(saveR1) / 32768.0;
    if (ph == 120)
        return A0360R(360.0 * r + BBrT);
    return A0360R(30.0 * r + BBrT180);
}

double childRoll(int16_t ph, int16_t n, double T1, double Alpha)
{
    // Successive children turn by 137 degrees: number 3 with T1 0 is at 411, wrapped to 51.
    // Otherwise they alternate between two opposite sides, odd numbers on the far one.
    if (ph == 120)
        return A0360R(137.0 * n + T1) - Alpha;
    return T1 - Alpha + ((n % 2) != 0 ? 180.0 : 0.0);
}

// Puts a twig, or failing that perhaps a stem, where a branch was pruned. saveR1 is a copy, so
// these draws do not advance the parent's stream.
void prunedPosition(const ElementWalk& e, point4 Ppr, double Hbg, const int16_t addr[4], int16_t n, double T1,
                    int32_t saveR1, BroadSink& sink)
{
    int isPruned = 0;
    double L = 0;
    int32_t saveR1tw = saveR1;
    getTWlengthB(&isPruned, &L, &saveR1tw);
    if (L > 0 && !isPruned) {
        TwigArgs t{};
        point4 P1;
        double T;
        TwigParameters2(0, &t.isBack, &t.BehindParent, n, e.P, &P1, e.Hc, L, e.Agw22, &t.Ap, &t.Apg, e.Tgw22, T1,
                        &t.Tpg, &T, &t.Tp, e.Agx, e.Tgx, e.Roll, e.Alpha02, e.Wpc, &t.Wpc, e.LCpc, &t.LCpc);
        t.Hbg = Hbg, t.BGn = addr[0], t.BR1n = addr[1], t.BR2n = addr[2], t.BR3n = addr[3], t.TWn = 0;
        t.rs = saveR1tw, t.Ppp = Ppr, t.Appg = e.Agw22, t.Tppg = e.Tgw22, t.LastTW = 0;
        t.Ppr = e.P, t.Ppr1 = P1, t.Lp = L, t.FCn = 25;
        sink.twig(t);
        return;
    }
    // A percentage draw: saveR1 8192 gives 25.75, rounded to 26, so a stem needs an FRFactor of at
    // least 26.
    if (roundT16(1 + 99.0 * std::fabs(saveR1 / 32768.0)) > FRFactor)
        return;
    int32_t saveR1st = saveR1;
    getSTlengthB(&isPruned, &L, &saveR1st);
    if (isPruned)
        return;
    StemArgs s{};
    double T;
    // Without placement the angles stay 0, but the sink still receives the stem.
    if (stemPlaced())
        StemParameters2(0, 0, &s.isBack, &s.BehindParent, n, e.Agw22, &s.Ap, &s.Apg, e.Tgw22, T1, &s.Tpg, &T,
                        &s.Tp, e.Agx, e.Tgx, e.Roll, e.Alpha02);
    s.BGn = addr[0], s.BR1n = addr[1], s.BR2n = addr[2], s.BR3n = addr[3], s.TWn = 0, s.STn = 0;
    s.rs = saveR1st, s.Ppp = Ppr, s.Appg = e.Agw22, s.Tppg = e.Tgw22, s.LastST = 0, s.Ppr = e.P, s.Lp = L;
    s.FCn = 25;
    sink.stem(s);
}
