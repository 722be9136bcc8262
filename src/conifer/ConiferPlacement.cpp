// Placement laws of the conifer's boughs, branches and twigs: the curves of a
// bough or branch and the lines of its children, and the angles, roll, base
// point, width, bark and needle colour lines of one child. The number and
// order of their random draws is part of their contract: every mode and both
// DXF passes build the same tree.
#include <cmath>

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
#include "conifer/ConiferElement.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferWalk.h"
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
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/Laws.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"

// The inclination line of a curved element from its level's curving at the
// bough's height (shared with the broadleaf branch laws).
void curvedElementLine(double cfLevel, lCoef cfc, double Hbg, double Apg, double Lp, lCoef* Apc, double* Hae);

namespace {

// The turns a child's direction and its start point on the parent share: the
// parent's direction (Apg, Tpg), the child's roll rT and the parent's frame.
struct ChildTurns {
    Turn apg, tpg, rT;   // turnOf(-Apg), turnOf(-Tpg), turnOf(-rT)
    RingFrame frame;
};

ChildTurns childTurnsOf(double Apg, double Tpg, double rT, double Agx, double Tgx, double Roll)
{
    return ChildTurns{turnOf(-Apg), turnOf(-Tpg), turnOf(-rT), RingFrame{turnOf(Agx), turnOf(-Roll), turnOf(Tgx)}};
}

// Children placed along a parent of length Lp from Sp1 at spacing Sp: only
// the outer 90 positions are kept. A spacing that is not positive counts none.
void keepOuterPositions(double Lp, double Sp, double* Sp1)
{
    const int32_t n = Sp > 0 ? static_cast<int32_t>((Lp - *Sp1) / Sp) : 0;
    if (n > BBRmxn)
        *Sp1 = Lp - 90 * Sp;
}

// Needle colour line and factor of a child of length L at Hc on a parent of
// length Lp with needle colour line FCpc; modes other than 2 and 3 leave
// them as they are.
void childNeedleColour(double Hc, double Lp, double L, lCoef FCpc, lCoef* FCc, double* FCk)
{
    if (CLFcnA == 2) {
        const double Cs = std::trunc(yVal(&FCpc, Hc));
        *FCc = clVal(0, Cs, Lp, CLFpc);
        *FCk = Lp > 0 ? 180.0 / Lp : 0.0;
    } else if (CLFcnA == 3) {
        const double Cs = std::trunc(yVal(&FCpc, Hc));
        const lCoef reach = Lp > BBRmnl ? clVal(Lp, Lp * (1 + CLFcnc), BBRmnl, BBRmnl)
                                        : clVal(Lp, BBRmnl, BBRmnl, BBRmnl);
        const double Lpc = yVal(&reach, L);
        const lCoef tFCc = clVal(0, Cs, Lpc, CLFpc);
        const double Cb = std::trunc(tFCc.b);
        const double Ce = std::trunc(yVal(&tFCc, L));
        *FCc = clVal(0, Cb, L, Ce);
        *FCk = 0;
    }
}

// What a child branch of a bough (level 1) or a branch (levels 2, 3) shares:
// roll, angle, direction, base point, width and colour lines, view flags.
struct ChildLaw {
    int16_t ph;            // phyllotaxy of the child's level
    double Lmax;           // length of the longest sibling (first sub-branch law)
    int16_t firstLevel;    // level argument of firstSbrC
    double tL;             // carried length
    double wc;             // width coefficient
    double colourReach;    // nominal reach of the bark colour line
    double colourEnd;      // bark colour gained over that reach
};

void placeChild(const ChildLaw& law, int isLeader, int16_t* isBackBR, int* BehindParent, int32_t BRn, int32_t BRpn,
                point4 P, point4* P1, double Hc, double Lp, double L, double* S, double Apg, lCoef Ac, double* A,
                double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT, double Agx, double Tgx,
                double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef FCpc, lCoef* FCc,
                double* FCk)
{
    *T = phyllotaxyRoll(law.ph, BRn, BRpn, T1, Alpha);
    if (isLeader) {
        *A = 0;
    } else {
        *A = yVal(&Ac, Hc);
        *A = *A + 0.05 * *A * RandomG() / 32768.0;
        if (*A < BBRmna)
            *A = BBRmna;
    }
    *rT = A0360R(*T + 20.0 * RandomG() / 32768.0);
    const ChildTurns turns = childTurnsOf(Apg, Tpg, *rT, Agx, Tgx, Roll);
    getAgTgBR(turns.apg, turns.tpg, turnOf(-*A), turns.rT, Ag, Tg, frameAxisOf(turns.frame));
    *S = firstSbrC(law.firstLevel, L, law.Lmax);
    double Wp = yVal(&Wpc, Hc);
    if (Wp < BBRmnw)
        Wp = BBRmnw;
    double Ws = BBRmnw + law.tL * law.wc;
    if (Ws > 0.85 * Wp)
        Ws = 0.85 * Wp;
    *Wc = clVal(0, Ws, law.tL, BBRmnw);
    getP1BR(P, P1, turns.apg, turns.tpg, turns.rT, turns.frame, Wp, Ws);
    const double Cs = std::trunc(yVal(&LCpc, Hc));
    if (BTRlcnA == 1)
        *LCc = clVal(0, Cs, law.colourReach, law.colourEnd + Cs);
    else
        *LCc = clVal(0, BTRpc, L, BTRpc);
    childNeedleColour(Hc, Lp, L, FCpc, FCc, FCk);
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    *isBackBR = isBack(*Ag, *Tg);
}

}  // namespace

double phyllotaxyRoll(int16_t ph, int32_t n, int32_t np, double T1, double Alpha)
{
    if (ph == 120)
        return A0360R(137.0 * n + T1) - Alpha;
    const double turn = ph == 184 && np % 2 != 0 ? 90.0 : 0.0;
    return turn + T1 + (n % 2 != 0 ? 180.0 : 0.0) - Alpha;
}

// ---- bough level

void BranchParameters1CxC(double Hbg, int LastBG, double Appg, double Tppg, double Ap, double Apg, double Apgt,
                          double Tp, double Tpg, double Tpgt, double Lp, double* Sp, double* Sp1, lCoef* Apc1,
                          lCoef* Apc2, lCoef* Tpc1, double* Htpc, double* Hae, lCoef* Lc, lCoef* Ac)
{
    *Sp = BBRd[1];
    keepOuterPositions(Lp, *Sp, Sp1);
    if (LastBG == 1 && TBGlock == 1) {
        getTopBoughAcTc(Lp, Hbg, Apg, Apgt, Tpg, Tpgt, Apc1, Apc2, Tpc1, Htpc);
        *Hae = *Htpc;
    } else {
        if (Ap < BBGmna && LastBG == 0) {
            getBoughAcTc(Lp, Hbg, Appg, Apg, Tppg, Tpg, BBGmna, Tp, Apc1, Tpc1, Htpc, Hae);
        } else if (Ap > BBGmxa) {
            getBoughAcTc(Lp, Hbg, Appg, Apg, Tppg, Tpg, BBGmxa, Tp, Apc1, Tpc1, Htpc, Hae);
        } else {
            const double Ae = Apg - yVal(&BBGcfc, Hbg) * Apg / 100.0;
            *Apc1 = clVal(0, Apg, BBGcfLL == 1 ? Lp : BBGl, Ae);
            *Tpc1 = clVal(0, Tpg, Lp, Tpg);
            *Htpc = 0;
            *Hae = Lp;
        }
        *Apc2 = clValNull();
    }
    *Lc = getLbrcC(Lp, *Sp1, 1);
    *Ac = getAbrc(Lp, *Sp1, 1);
}

void BranchParameters32C(int isLeader, int LastBR, int16_t* isBackBR, int* BehindParent, int32_t BRn, int32_t BRpn,
                         point4 P, point4* P1, double Hc, double Lp, double L, double* S, double Apg, lCoef Ac,
                         double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT,
                         double Agx, double Tgx, double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc,
                         lCoef* LCc, lCoef FCpc, lCoef* FCc, double* FCk)
{
    const double L2 = BBRl[2] * L, L3 = BBRl[3] * L2;
    const double N1 = BBRl[1] * BBGl, N2 = BBRl[2] * N1, N3 = BBRl[3] * N2;
    ChildLaw law;
    law.ph = BBRph[1];
    law.Lmax = BBRl[1] * Lp;
    law.firstLevel = 2;
    law.tL = BBRlc[2] <= 0 ? L + BBRmnl : L + L2 + L3;
    law.wc = LastBR == 1 ? BBRlwc : BBRwc;
    law.colourReach = N1 + N2 + N3 + BTWl;
    law.colourEnd = BTRpc;
    placeChild(law, isLeader, isBackBR, BehindParent, BRn, BRpn, P, P1, Hc, Lp, L, S, Apg, Ac, A, Ag, Tpg, T1, Tg, T,
               rT, Agx, Tgx, Roll, Alpha, Wpc, Wc, LCpc, LCc, FCpc, FCc, FCk);
}

// ---- branch levels

void BranchParameters1BxC(double Hbg, int16_t d, double Apg, double Tpg, double Lp, double* Sp, double* Sp1,
                          lCoef* Apc, lCoef* Tpc, double* Hae, lCoef* Lc, lCoef* Ac)
{
    *Sp = BBRd[d + 1];
    keepOuterPositions(Lp, *Sp, Sp1);
    curvedElementLine(BBRcf[d], BBRcfc[d], Hbg, Apg, Lp, Apc, Hae);
    *Hae = curvingEnd(*Apc, *Hae, Lp);
    *Tpc = clVal(0, Tpg, Lp, Tpg);
    *Lc = getLbrcC(Lp, *Sp1, d + 1);
    *Ac = getAbrc(Lp, *Sp1, d + 1);
}

void BranchParameters22C(int16_t d, int isLeader, int16_t* isBackBR, int* BehindParent, int32_t BRn, int32_t BRpn,
                         point4 P, point4* P1, double Hc, double Lp, double L, double* S, double Apg, lCoef Ac,
                         double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT,
                         double Agx, double Tgx, double Roll, double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc,
                         lCoef* LCc, lCoef FCpc, lCoef* FCc, double* FCk)
{
    const double N1 = BBRl[1] * BBGl, N2 = BBRl[2] * N1, N3 = BBRl[3] * N2;
    ChildLaw law;
    law.ph = BBRph[d];
    law.Lmax = BBRl[d] * Lp;
    law.firstLevel = 3;
    if (d == 2)
        law.tL = BBRlc[3] > 0 ? L + BBRl[3] * L : L + BBRmnl;
    else
        law.tL = L;
    law.wc = BBRwc;
    law.colourReach = d == 2 ? N2 + N3 + BTWl : N3 + BTWl;
    law.colourEnd = BTRpc;
    placeChild(law, isLeader, isBackBR, BehindParent, BRn, BRpn, P, P1, Hc, Lp, L, S, Apg, Ac, A, Ag, Tpg, T1, Tg, T,
               rT, Agx, Tgx, Roll, Alpha, Wpc, Wc, LCpc, LCc, FCpc, FCc, FCk);
}

// ---- twig level

void TwigParameters2C(int isLeader, int16_t* isBackTW, int* BehindParent, int32_t TWn, int32_t TWpn, point4 P,
                      point4* P1, double Hc, double Lp, double L, double Apg, double* A, double* Ag, double Tpg,
                      double T1, double* Tg, double* T, double* rT, double Agx, double Tgx, double Roll,
                      double Alpha, lCoef Wpc, lCoef* Wc, lCoef LCpc, lCoef* LCc, lCoef FCpc, lCoef* FCc,
                      double* FCk)
{
    *T = phyllotaxyRoll(BTWph, TWn, TWpn, T1, Alpha);
    if (isLeader) {
        *A = 0;
    } else {
        *A = BTWa + BTWra * RandomG() / 32768.0;
        if (*A < BBRmna)
            *A = BBRmna;
    }
    *rT = A0360R(*T + BTWrt * RandomG() / 32768.0);
    const ChildTurns turns = childTurnsOf(Apg, Tpg, *rT, Agx, Tgx, Roll);
    getAgTgBR(turns.apg, turns.tpg, turnOf(-*A), turns.rT, Ag, Tg, frameAxisOf(turns.frame));
    const double Cs = std::trunc(yVal(&LCpc, Hc));
    if (BTRlcnA == 1)
        *LCc = clVal(0, Cs, L, BTRpc + Cs);
    else
        *LCc = clVal(0, BTRpc, L, BTRpc);
    const double Cn = std::trunc(yVal(&FCpc, Hc));
    *FCc = clVal(0, Cn, Lp, CLFpc);
    *FCk = CLFcnA == 2 && Lp > 0 ? 180.0 / Lp : 0.0;
    const double Wp = yVal(&Wpc, Hc);
    const double Ws = Wp < BTWw ? Wp : BTWw;
    *Wc = clVal(0, Ws, L, Ws);
    getP1BR(P, P1, turns.apg, turns.tpg, turns.rT, turns.frame, Wp, Ws);
    whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    *isBackTW = isBack(*Ag, *Tg);
}
