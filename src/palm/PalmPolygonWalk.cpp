// The polygon-mode walks of fronds and leaflets. A frond is its stem base in
// the crownshaft frame, then two pieces (to the taper end and to the tip) of
// D-section tube in a section frame fixed at the base's end; a leaflet is one
// strip in one or two pieces. Both kinds of piece step through their curving
// regions in the same way (full steps while two still fit before the region's
// and the piece's end, then the remainder) and hand each step to the sink of
// the run.
#include "palm/PalmPolygonWalk.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfState.h"
#include "base/StopPoll.h"
#include "machinery/Envelope.h"
#include "machinery/SawCuts.h"
#include "machinery/SegmentRing.h"
#include "machinery/Orientation.h"
#include "palm/PalmDxfSinks.h"
#include "palm/PalmFrondFaces.h"
#include "palm/PalmFronds.h"
#include "palm/PalmLaws.h"
#include "palm/PalmLeafletStrips.h"
#include "palm/PalmLeaflets.h"
#include "palm/PalmValues.h"
#include "palm/PalmRenderState.h"
#include "palm/PalmWalkRecord.h"

namespace {

constexpr double kReached = 1e-5;

point4 project(const point4& p)
{
    point4 r;
    Pproduct(p, &r, TM);
    return r;
}

// The section at the end of a step: point, directions, width and colour.
struct Section {
    point4 N;
    double Ag3, AgN, Tg3, TgN, We;
    int16_t Ce;
    double Alpha3 = 0;   // DXF: the section's roll
};

// Where the DXF passes take a frond's segments: its counters and layers.
struct FrondDxf {
    int64_t* sgC;    // segments
    int64_t* cC;     // caps
    int16_t layer, capLayer;
};

// One piece of a frond or of a leaflet.
struct PieceWalk {
    bool leaflet;
    double L;
    const lCoef* Apc;
    const double* H;
    int16_t* Nc;
    const double* sg;
    double HCut;
    int* isCut;
    int32_t STn, LFn;
    double Tpg;
    // frond
    lCoef Tpc{};
    double Agx = 0, Tgx = 0, Roll = 0;
    int16_t TR = 3;
    int32_t* Ncc = nullptr;
    // leaflet
    lCoef Wpc{};
    bool curved = false;
    int* firstSG = nullptr;
    // the DXF passes (sections on the bisector of the two directions, the
    // roll carried from section to section)
    const FrondDxf* dxf = nullptr;
    bool leafletDxf = false;
    // the render mode's record passes: a record per step, nothing drawn (Ncc
    // counts the rachis nodes in PStem or the leaflet's records in PLeaf)
    enum Out { kDraw, kRecordRachis, kRecordLeaflet } out = kDraw;
    // walk state
    point4 P{}, Pprj{};
    double Ls = 0, Ag2 = 0, AgP = 0, Tg2 = 0, TgP = 0, Ws = 0, Alpha2 = 0;
    int16_t Cs = 0;

    bool inDxf() const { return dxf != nullptr || leafletDxf; }

    double incl(double h, int16_t* nc) const
    {
        return leaflet ? getAsPLF(Apc, L, H, h, nc) : getAsPST(Apc, L, H, h, nc);
    }
    double azim(double h) const { return leaflet ? Tpg : getTsPST(Tpg, Tpc, h); }
    double width(double h) const
    {
        if (!leaflet)
            return getSTw2(h);
        return curved ? getLFdaw(h) : yVal(&Wpc, h);
    }
    int16_t colour(double h) const
    {
        const lCoef& c = leaflet ? PLFlcn : PSTlcn;
        return int16_t(h * c.a + c.b);
    }
    int16_t mode() const { return leaflet ? PLFm : PSTm; }

    Section end(double s, int16_t* nc) const
    {
        Section e;
        e.N = getN(const_cast<point4*>(&P), s, Ag2, Tg2);
        int16_t ncLaw = *nc;
        e.Ag3 = incl(Ls + s, nc);
        e.Tg3 = azim(Ls + s);
        if (inDxf()) {
            // The direction with its inclination folded into 0..180 gives the
            // section's roll; the section stands on the bisector.
            double Tgf = e.Tg3;
            const double Agf = leaflet ? getAsPLF2(Apc, L, H, Ls + s, &ncLaw, &e.Alpha3, &Tgf)
                                       : getAsPST2(Apc, L, H, Ls + s, &ncLaw, &e.Alpha3, &Tgf);
            getAgPTgP(Ag2, Tg2, Agf, Tgf, &e.AgN, &e.TgN, &e.Alpha3, Alpha2);
        } else {
            e.AgN = (Ag2 + e.Ag3) / 2;
            e.TgN = (Tg2 + e.Tg3) / 2;
        }
        e.We = width(Ls + s);
        e.Ce = colour(Ls + s);
        return e;
    }

    void dxfSink(const Section& it, bool cut)
    {
        if (CountSegments == 1) {
            if (leaflet)
                dxfCountSegment(P, it.N, std::max(Ws, it.We), &PLFsgC[PLFcA & 1], nullptr, false, true);
            else
                dxfCountSegment(P, it.N, std::max(Ws, it.We), dxf->sgC, dxf->cC, cut, true);
            if (!DXFCountWrites)
                return;
        }
        if (leaflet)
            modelLeafletSG(&P, &it.N, AgP, it.AgN, TgP, it.TgN, Alpha2, it.Alpha3, Ws, it.We, Cs, it.Ce, firstSG);
        else
            modelStemSG(&P, &it.N, AgP, it.AgN, TgP, it.TgN, Agx, Tgx, Roll, Alpha2, it.Alpha3, Ws, it.We, Cs,
                        it.Ce, TR, dxf->layer, dxf->capLayer, cut ? 1 : 0, 0);
    }

    // The closing tip of a pruned frond's stub.
    void dxfTip()
    {
        if (CountSegments == 1) {
            if (dxfStartInPart(P))
                ++*dxf->cC;
            if (!DXFCountWrites)
                return;
        }
        modelStemSG(&P, &P, AgP, AgP, TgP, TgP, Agx, Tgx, Roll, Alpha2, Alpha2, Ws, Ws, Cs, Cs, TR, dxf->layer,
                    dxf->capLayer, 0, 1);
    }

    void faces(const Section& it, bool closing)
    {
        if (!leaflet) {
            processSTPsg22g(0, TR, P, it.N, AgP, it.AgN, TgP, it.TgN, Agx, Tgx, Roll, 0, 0, Ws, it.We, Cs, it.Ce,
                            0);
            return;
        }
        if (*firstSG == 1) {
            processLFPsg12pi(P, it.N, it.AgN, Tpg, 0, it.We, Cs, it.Ce, 0);
            *firstSG = 0;
        } else if (closing && it.We == 0) {
            processLFPsg21pi(P, it.N, AgP, Tpg, 0, Ws, Cs, it.Ce, 0);
        } else {
            processLFPsg22pi(P, it.N, AgP, it.AgN, Tpg, Tpg, 0, 0, Ws, it.We, Cs, it.Ce, 0);
        }
    }

    // The render mode's record of a step: a rachis node with the mean
    // section angles as its direction, or a leaflet segment record.
    void recordRender(const Section& it, double h)
    {
        PStemPR* n = out == kRecordRachis ? PStemAt(*Ncc + 1) : PLeaf.at(*Ncc + 1);
        if (n == nullptr)
            return;
        ++*Ncc;
        *n = PStemPR{};
        n->P = it.N;
        n->Ag = it.AgN;
        n->Tg = leaflet ? Tpg : it.TgN;
        n->AgP = it.AgN;
        n->TgP = it.TgN;
        n->W = it.We;
        n->C = it.Ce;
        n->H = h;
    }

    void record(const Section& it, double h, int16_t nc)
    {
        PStemPR* n = PStemAt(*Ncc + 1);
        if (n == nullptr)
            return;
        ++*Ncc;
        *n = PStemPR{};
        n->P = it.N;
        n->Ag = incl(h, &nc);
        n->AgP = it.AgN;
        n->Tg = azim(h);
        n->TgP = it.TgN;
        n->H = h;
    }

    void step(double s, bool closing)
    {
        int16_t ncBefore = *Nc;
        Section e = end(s, Nc);
        recordPalmAxisPoint(e.N);
        point4 Nprj = project(e.N);
        if (Ls < HCut) {
            Section it = e;
            double sgCut = s;
            bool cut = false;
            if (HCut <= Ls + s) {
                sgCut = HCut - Ls;
                it = end(sgCut, &ncBefore);
                e = it;
                Nprj = project(it.N);
                *isCut = 1;
                cut = true;
            }
            if (Ncc != nullptr && out == kDraw)
                record(it, Ls + sgCut, *Nc);
            if (out != kDraw) {
                recordRender(it, Ls + sgCut);
            } else if (inDxf()) {
                dxfSink(it, cut);
            } else if (CalculateSAW == 1) {
                if (mode() > 0)
                    doCalculateSawP(1, 1, int16_t(STn), int16_t(LFn), Pprj, Nprj, isCut, sgCut, Ls);
            } else if (ModelMode == 4) {
                if ((EnvelopeOK == 1 || ENVpass1 == 0) && mode() > 0)
                    faces(it, closing);
                if (EnvelopeOK == 0) {
                    if (ENVpass1 == 1)
                        getEnvelope1P(it.N);
                    else
                        getEnvelope2P(&it.N);
                }
            } else if (mode() > 0) {
                faces(it, closing);
                if (cut && !leaflet)
                    processSTPcapg(0, TR, it.N, it.N, it.AgN, it.TgN, Agx, Tgx, Roll, 0, it.We, PSTc2mx, 0);
            }
            if (!inDxf())
                DoMaxMinCoordinates2(Nprj);
        }
        P = e.N;
        Pprj = Nprj;
        Ag2 = e.Ag3;
        AgP = e.AgN;
        Tg2 = e.Tg3;
        TgP = e.TgN;
        Ws = e.We;
        Cs = e.Ce;
        Alpha2 = e.Alpha3;
        Ls += s;
    }

    bool stopped() const { return !leaflet && JumpToEventLoop != 0; }

    // Walks Sp from position Hc; the caller has set P, AgP and TgP.
    void walk(double Hc, double Sp)
    {
        Ls = Hc;
        Ag2 = incl(Ls, Nc);
        Tg2 = azim(Ls);
        Ws = width(Ls);
        Cs = colour(Ls);
        Pprj = project(P);
        const double E = Hc + Sp;
        bool last = false;
        do {
            bool advanced = false;
            for (double s = sg[*Nc]; s > 0 && 2 * s <= H[*Nc] - Ls && 2 * s <= E - Ls && *isCut == 0 && !stopped();
                 s = sg[*Nc]) {
                step(s, false);
                advanced = true;
                if (!leaflet)
                    StopDrawing();
            }
            if (stopped())
                break;
            double S2;
            if (E < H[*Nc]) {
                S2 = E - Ls;
                last = true;
            } else {
                S2 = H[*Nc] - Ls;
                last = std::fabs(Ls + S2 - E) < kReached;
            }
            if (S2 > 0 && *isCut == 0) {
                step(S2, true);
                advanced = true;
            }
            if (std::fabs(Ls - H[*Nc]) < kReached && *Nc < 3) {
                ++*Nc;
                advanced = true;
            }
            // A piece that runs past the last region's end stops there.
            if (!advanced)
                break;
        } while (!last && *isCut == 0 && !stopped());
    }
};

}  // namespace

// ---- frond

namespace {

// The stem base in the crownshaft frame; dxf non-null: the DXF passes; PnB
// non-null: the render mode's record pass, node *PnB (1 for a new frond) at
// the start and one more per step into PStemB.
void walkStemBase(int16_t TR, point4 Ppp, double Appg, double Tppg, double Hcs, point4 Ppr, point4* P, double Sp,
                  lCoef Apc, double* Ag2, double* AgP, double Tp, double* Tg2, double* Agx, double* Tgx,
                  double* Roll, double* Hc, double sg, const FrondDxf* dxf, int32_t* PnB)
{
    if (!(Sp > 0))
        return;
    double Ls = *Hc;
    point4 lP = {std::max(0.0, getCSw(Hcs) - PSTw0), 0, 0, 1};
    rotZ(lP, &lP, -Tp);
    double A2 = getAsPSTb(Apc, Ls), tAP = A2, Ws = getSTw2(Ls);
    const double E = Sp + *Hc;
    auto world = [&](point4 l) {
        rotY(l, &l, -Appg);
        rotZ(l, &l, -Tppg);
        return point4{l.x + Ppr.x, l.y + Ppr.y, l.z + Ppr.z, 1};
    };
    auto node = [&](const point4& p, double A, double W) {
        PStemPR* n = PStemB.at(*PnB);
        if (n == nullptr)
            return;
        *n = PStemPR{};
        n->P = p;
        n->A = A;
        n->T = Tp;
        n->W = W;
        n->C = PSTbpc;
    };
    if (PnB != nullptr)
        node(lP, A2, Ws);
    auto step = [&](double s) {
        const point4 lN = getN(&lP, s, A2, Tp);
        const double A3 = getAsPSTb(Apc, Ls + s);
        const double tAN = (A2 + A3) / 2;
        const double We = getSTw2(Ls + s);
        if (PnB != nullptr) {
            ++*PnB;
            node(lN, tAN, We);
        } else if (dxf != nullptr) {
            // A base step counts by its start; it feeds neither the extents
            // nor the envelope.
            if (CountSegments == 1 && dxfStartInPart(world(lP)))
                ++*dxf->sgC;
            if (CountSegments != 1 || DXFCountWrites)
                modelStemBaseSG(Ppp, Ppr, &lP, &lN, Appg, Tppg, Tp, tAP, tAN, Ws, We, PSTbpc, TR, dxf->layer);
        } else if (CalculateSAW != 1 && PSTm > 0) {
            processSTPsg22b(0, TR, Ppp, Appg, Tppg, Ppr, Tp, lP, lN, tAP, tAN, Ws, We, PSTbpc, PSTbpc, 0);
        }
        // The frond's section frame comes from this end section in every
        // sink, never from a section an earlier frond left behind.
        baseEndSection(Ppp, Appg, Tppg, Ppr, Tp, lN, tAN, We, &PStemP40[1], &PStemP40[0]);
        lP = lN;
        A2 = A3;
        tAP = tAN;
        Ls += s;
        Ws = We;
    };
    while (E - Ls >= 2 * sg && sg > 0)
        step(sg);
    if (E - Ls > 0)
        step(E - Ls);
    *P = world(lP);
    getAgTg(Ppp, Ppr, Appg, Tppg, tAP, Tp, AgP, Tg2);
    getAgTg(Ppp, Ppr, Appg, Tppg, A2, Tp, Ag2, Tg2);
    point4 c1 = PStemP40[1], c0 = PStemP40[0];
    getAlphaRoll(P, &c1, &c0, *AgP, *Tg2, Agx, Tgx, Roll);
    *Hc += Sp;
}

// One piece of the petiole and rachis; dxf non-null: the DXF passes, with the
// roll *Alpha2 carried.
void walkFrondPiece(int last, int16_t TR, point4* P, double L, double Sp, double* Ag2, double* AgP,
                    const lCoef* Apc, double Tpg, double* Tg2, double* TgP, lCoef Tpc, double Agx, double Tgx,
                    double Roll, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc, const double* sg,
                    double HCut, int* isCut, int32_t STn, const FrondDxf* dxf, double* Alpha2,
                    bool records = false)
{
    if (!(Sp > 0) || *isCut != 0 || JumpToEventLoop != 0)
        return;
    PieceWalk w{false, L, Apc, H, Nc, sg, HCut, isCut, STn, 0, Tpg};
    w.Tpc = Tpc;
    w.Agx = Agx;
    w.Tgx = Tgx;
    w.Roll = Roll;
    w.TR = TR;
    w.Ncc = Ncc;
    w.dxf = dxf;
    if (records)
        w.out = PieceWalk::kRecordRachis;
    w.P = *P;
    w.AgP = *AgP;
    w.TgP = *TgP;
    w.Alpha2 = *Alpha2;
    w.walk(*Hc, Sp);
    if (*isCut == 0 && last == 1 && !records) {
        if (dxf != nullptr)
            w.dxfTip();
        else if (CalculateSAW != 1 && PSTm > 0)
            processSTPcap3g(w.P, w.AgP, w.TgP, Agx, Tgx, Roll, 0, w.Ws, w.Cs, PSTc1, PSTc2, 0);
    }
    *P = w.P;
    *Ag2 = w.Ag2;
    *AgP = w.AgP;
    *Tg2 = w.Tg2;
    *TgP = w.TgP;
    *Alpha2 = w.Alpha2;
    *Hc += Sp;
}

}  // namespace

void modelSTPbase(int16_t TR, point4 Ppp, double Appg, double Tppg, double Hcs, point4 Ppr, point4* P, double Sp,
                  lCoef Apc, double* Ag2, double* AgP, double Tp, double* Tg2, double* Agx, double* Tgx,
                  double* Roll, double* Hc, double sg)
{
    walkStemBase(TR, Ppp, Appg, Tppg, Hcs, Ppr, P, Sp, Apc, Ag2, AgP, Tp, Tg2, Agx, Tgx, Roll, Hc, sg, nullptr,
                 nullptr);
}

void renderSTPbaseD(int32_t* Pn, point4 Ppp, double Appg, double Tppg, double Hcs, point4 Ppr, point4* P,
                    double Sp, lCoef Apc, double* Ag2, double* AgP, double Tp, double* Tg2, double* Hc, double sg)
{
    double Agx = 0, Tgx = 0, Roll = 0;
    walkStemBase(3, Ppp, Appg, Tppg, Hcs, Ppr, P, Sp, Apc, Ag2, AgP, Tp, Tg2, &Agx, &Tgx, &Roll, Hc, sg, nullptr, Pn);
}

void renderSTPSegmentD(point4* P, double L, double Sp, double* Ag2, double* AgP, const lCoef* Apc, double Tpg,
                       lCoef Tpc, double* Tg2, double* TgP, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc,
                       const double* sg, double HCut, int* isCut, int32_t STn)
{
    double Alpha2 = 0;
    walkFrondPiece(0, 3, P, L, Sp, Ag2, AgP, Apc, Tpg, Tg2, TgP, Tpc, 0, 0, 0, H, Hc, Nc, Ncc, sg, HCut, isCut, STn,
                   nullptr, &Alpha2, true);
}

void modelSTPSegment(int last, int16_t TR, point4* P, double L, double Sp, double* Ag2, double* AgP,
                     const lCoef* Apc, double Tpg, double* Tg2, double* TgP, lCoef Tpc, double Agx, double Tgx,
                     double Roll, const double* H, double* Hc, int16_t* Nc, int32_t* Ncc, const double* sg,
                     double HCut, int* isCut, int32_t STn)
{
    double Alpha2 = 0;
    walkFrondPiece(last, TR, P, L, Sp, Ag2, AgP, Apc, Tpg, Tg2, TgP, Tpc, Agx, Tgx, Roll, H, Hc, Nc, Ncc, sg, HCut,
                   isCut, STn, nullptr, &Alpha2);
}

namespace {

// Leaflets along a recorded rachis: the bracket of nodes round a position and
// the point there.
struct RachisPlacer {
    int32_t Ncc;
    int32_t Ncc1 = 1, Ncc2 = 2;
    int isCut = 0;
    point4 Pc{};

    void place(double Hc, double HCut)
    {
        while (Ncc2 < Ncc && PStemAt(Ncc2)->H < Hc) {
            Ncc1 = Ncc2;
            ++Ncc2;
        }
        getPc(Hc, Ncc1, Ncc2 <= Ncc ? Ncc2 : Ncc1, &Pc, HCut, &isCut);
    }
};

double leafletSpacing(double Sp)
{
    seedPalm(PLFcrs);
    PLFcrs = drawPalmSeed();
    return PLFcrs / 32768.0 * Sp * PLFrd + Sp;
}

void walkLeaflet(bool dxf, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp,
                 double Ap, double Apg, double Tpg);
void leafletPieces(bool dxf, LeafletOut out, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg,
                   point4 Ppr, double Lp, double Ap, double Apg, double Tpg, int32_t* Pn);

// One frond with its leaflets, in the polygon modes (dxf false), in the DXF
// passes, or (rec non-null) as the render mode's record pass: the same steps,
// placements and random draws; only the sinks differ. The DXF passes count
// every frond and leaflet position for the progress bar and poll for a stop
// as the polygon modes do; the render mode records base and rachis as node
// chains and hands the leaflets to rec.
FrondWalkEnd walkFrond(bool dxf, FrondWalkSink* rec, int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs,
                       int32_t STn, point4 Ppr, point4 P1, double Lp, double Lpnpr, double Sp, double Ap,
                       double Apg, double Tp, double Tpg)
{
    FrondWalkEnd end;
    if (PSTmm == 0)
        return end;
    StopDrawing();
    if (JumpToEventLoop != 0)
        return end;
    end.walked = true;
    recordPalmElement(STn, 0, Ppr, isPRST == 1 ? Lpnpr : Lp, Ap, Apg, Tpg);
    lCoef Tpc{};
    seedPalm(PSTrs + STn);
    getParameters1(STn, isPRST, Hcs, Ap, Apg, Tpg, Lp, Lpnpr, &Tpc);
    double Hc = -PSTbl;
    int16_t Nc = firstCurveRegion(PSTcr);
    int32_t& Ncc = end.Ncc;
    point4 Pc = P1;
    double Ag2 = Apg, AgP = Apg, Tg2 = Tpg, TgP = Tpg, Alpha2 = 0;
    double Agx = 0, Tgx = 0, Roll = 0;
    int isCut = 0;
    const double HCut = whereCutOffP(1, 1, int16_t(STn), 0);
    end.HCut = HCut;
    const int set = PSTcA & 1;
    const FrondDxf pruned = {&PSTpsgC, &PSTpcC, 25, 26};
    const FrondDxf live = {&PSTsgC[set], &PSTcC[set], DXFPStemID[set], DXFPStemcID[set]};
    const FrondDxf* route = dxf ? (isPRST == 1 ? &pruned : &live) : nullptr;

    const int16_t TR = isPRST == 1 ? int16_t(3) : PSTtr;
    end.TR = TR;
    walkStemBase(TR, Ppp, Appg, Tppg, Hcs, Ppr, &Pc, PSTbl, PSTbac, &Ag2, &AgP, Tp, &Tg2, &Agx, &Tgx, &Roll, &Hc,
                 PSTbsg, route, rec != nullptr ? &end.PnB : nullptr);
    if (rec != nullptr)
        TgP = Tg2;
    // Rachis node 1, the base's end: the render mode keeps every frond's
    // rachis, the other modes only a living pinnate frond's (its leaflets
    // stand on it).
    auto firstNode = [&] {
        if (!(Hc < HCut))
            return;
        PStemPR* n1 = PStemAt(1);
        if (n1 == nullptr)
            return;
        *n1 = PStemPR{};
        n1->P = Pc;
        n1->Ag = Ag2;
        n1->AgP = AgP;
        n1->T = Tp;
        n1->Tg = Tg2;
        n1->TgP = TgP;
        n1->W = getSTw2(Hc);
        n1->C = int16_t(Hc * PSTlcn.a + PSTlcn.b);
        n1->H = Hc;
    };
    if (rec != nullptr)
        firstNode();
    auto piece = [&](int last, double L, double S, int32_t* ncc) {
        walkFrondPiece(last, TR, &Pc, L, S, &Ag2, &AgP, PSTc, Tpg, &Tg2, &TgP, Tpc, Agx, Tgx, Roll, PSTcr, &Hc, &Nc,
                       rec != nullptr ? &Ncc : ncc, PSTcsg, HCut, &isCut, STn, route, &Alpha2, rec != nullptr);
    };
    auto leaflet = [&](int32_t n, double a2, double t2, point4 at, double L, double A, double Ag, double T,
                       double Tg) {
        if (rec != nullptr)
            rec->leaflet(Hcs, STn, n, a2, t2, at, L, A, Ag, T, Tg);
        else
            walkLeaflet(dxf, Hcs, STn, n, a2, t2, at, L, A, Ag, Tg);
    };
    const bool leafletsWalked = rec != nullptr ? rec->leafletsWalked() : dxf ? PLFm > 0 : PLFmm != 0;
    if (isPRST == 1) {
        if (PSTw1r < Lpnpr) {
            piece(0, Lpnpr, PSTw1r, nullptr);
            piece(1, Lpnpr, Lpnpr - PSTw1r, nullptr);
        } else {
            piece(1, Lpnpr, Lpnpr, nullptr);
        }
        if (!dxf)
            updateTreeHS(Pc);
        return end;
    }
    if (PLFty == 0) {
        piece(0, Lp, PSTw1r, nullptr);
        piece(0, Lp, PSTw2r - PSTw1r, nullptr);
        if (!dxf)
            updateTreeHS(Pc);
        // The DXF passes run the fan whenever the frond is uncut: its
        // positions count for the progress bar even when no leaflet is walked.
        if ((!dxf && !leafletsWalked) || JumpToEventLoop != 0 || !(Hc < HCut) || isCut != 0)
            return end;
        for (int32_t leafN = 1; leafN <= PLFdpa; ++leafN) {
            if (dxf)
                ++ALL2Branches;
            const double L = getLFlpa(leafN);
            if (PLFispr != 0)
                continue;
            double A, Ag, Tg, T, tT;
            getParameters2(leafN, Ppr, Pc, Hc, Ag2, &A, &Ag, Tg2, &Tg, &T, &tT, 0);
            leaflet(leafN, Ag2, Tg2, Pc, L, A, Ag, T, Tg);
        }
        return end;
    }

    if (rec == nullptr)
        firstNode();
    piece(0, Lp, PSTw1r, &Ncc);
    piece(0, Lp, PSTw2r - PSTw1r, &Ncc);
    if (!dxf)
        updateTreeHS(Pc);
    // The DXF passes place pinnate leaflets only when they are written.
    if (!leafletsWalked || JumpToEventLoop != 0 || !(Lp > 0))
        return end;
    RachisPlacer pl{Ncc};
    Nc = firstCurveRegion(PSTcr);
    int32_t leafN = 0;
    auto grow = [&](double h, double L, int32_t n) {
        const double a2 = A0360minR(getAsPST(PSTc, Lp, PSTcr, h, &Nc));
        const double t2 = A0360minR(getTsPST(Tpg, Tpc, h));
        double A, Ag, Tg, T, tT;
        getParameters2(n, Ppr, pl.Pc, h, a2, &A, &Ag, t2, &Tg, &T, &tT, 0);
        leaflet(n, a2, t2, pl.Pc, L, A, Ag, T, Tg);
    };
    auto position = [&](double h) {
        pl.place(h, HCut);
        if (pl.isCut != 0)
            return;
        if (dxf)
            ++ALL2Branches;
        ++leafN;
        const double L = getLFl(0, h);
        if (PLFispr == 0)
            grow(h, L, leafN);
    };
    double h = PLFpl;
    position(h);
    double s = leafletSpacing(Sp);
    while (2 * s < Lp - h && JumpToEventLoop == 0) {
        h += s;
        position(h);
        s = leafletSpacing(Sp);
        StopDrawing();
    }
    if (JumpToEventLoop != 0)
        return end;
    h = Lp;
    pl.place(h, HCut);
    if (pl.isCut != 0)
        return end;
    if (dxf)
        ++ALL2Branches;
    const double L = getLFl(1, h);
    if (PLFispr != 0)
        return end;
    grow(h, L, leafN + 1);
    grow(h, L, leafN + 2);
    return end;
}

// One leaflet as a strip, in the polygon modes or the DXF passes.
void walkLeaflet(bool dxf, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp,
                 double Ap, double Apg, double Tpg)
{
    if (PLFmm == 0)
        return;
    StopDrawing();
    if (JumpToEventLoop != 0)
        return;
    recordPalmElement(STn, LFn, Ppr, Lp, Ap, Apg, Tpg);
    leafletPieces(dxf, kLeafletFaces, Hsb, STn, LFn, Appg, Tppg, Ppr, Lp, Ap, Apg, Tpg, nullptr);
}

// A leaflet's derivation and pieces after its checks: drawn (or written), or
// recorded into PLeaf (out kLeafletRecords, *Pn the records written).
void leafletPieces(bool dxf, LeafletOut out, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg,
                   point4 Ppr, double Lp, double Ap, double Apg, double Tpg, int32_t* Pn)
{
    int isCut = 0;
    const double HCut = whereCutOffP(1, 1, int16_t(STn), int16_t(LFn));
    double Lp1 = 0;
    lCoef Wpc1{}, Wpc2{};
    seedLeaflet(LFn, STn);
    getParameters1LF(Hsb, Appg, Tppg, Ap, Apg, Tpg, Lp, &Lp1, &Wpc1, &Wpc2);
    double Hc = 0;
    int16_t Nc = firstCurveRegion(PLFcr);
    point4 Pc = Ppr;
    double AgP = Apg, TgP = Tpg, Alpha2 = 0;
    int firstSG = 1;
    const bool record = out == kLeafletRecords;
    if (record) {
        // The base record: the strip starts at one point, in the colour at 0.
        *Pn = 0;
        PStemPR* b = PLeaf.at(1);
        if (b != nullptr) {
            *b = PStemPR{};
            b->P = Pc;
            b->Ag = Apg;
            b->Tg = Tpg;
            b->C = int16_t(PLFlcn.b);
            *Pn = 1;
        }
    }
    auto piece = [&](double Sp, const lCoef& Wpc, bool curved) {
        if (!(Sp > 0) || isCut != 0)
            return;
        PieceWalk w{true, Lp, PLFc, PLFcr, &Nc, PLFcsg, HCut, &isCut, STn, LFn, Tpg};
        w.Wpc = Wpc;
        w.curved = curved;
        w.firstSG = &firstSG;
        w.leafletDxf = dxf;
        if (record) {
            w.out = PieceWalk::kRecordLeaflet;
            w.Ncc = Pn;
        }
        w.P = Pc;
        w.AgP = AgP;
        w.TgP = TgP;
        w.Alpha2 = Alpha2;
        w.walk(Hc, Sp);
        Pc = w.P;
        Alpha2 = w.Alpha2;
        if (!curved) {
            AgP = w.AgP;
            // The DXF strip carries its section on; the polygon strip's
            // sections keep the leaflet's azimuth.
            if (dxf)
                TgP = w.TgP;
        }
        Hc += Sp;
    };
    // The render mode draws nothing of a leaflet cut at its base; the other
    // modes walk it to its tip without a face.
    if (out == kLeafletFaces || HCut > 0) {
        switch (PLFtty) {
        case 0:
            piece(Lp1, Wpc1, false);
            piece(Lp - Lp1, Wpc2, false);
            break;
        case 2:
            piece(Lp, Wpc1, false);
            break;
        case 1:
        case 3:
            piece(Lp, Wpc1, true);
            break;
        default:
            break;
        }
    }
    if (!dxf)
        updateTreeHS(Pc);
}

}  // namespace

void modelStem2P(int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs, int32_t STn, point4 Ppr, point4 P1,
                 double Lp, double Lpnpr, double Sp, double Ap, double Apg, double Tp, double Tpg)
{
    walkFrond(false, nullptr, isPRST, Ppp, Appg, Tppg, Hcs, STn, Ppr, P1, Lp, Lpnpr, Sp, Ap, Apg, Tp, Tpg);
}

void modelStem2PDXF(int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs, int32_t STn, point4 Ppr,
                    point4 P1, double Lp, double Lpnpr, double Sp, double Ap, double Apg, double Tp, double Tpg)
{
    walkFrond(true, nullptr, isPRST, Ppp, Appg, Tppg, Hcs, STn, Ppr, P1, Lp, Lpnpr, Sp, Ap, Apg, Tp, Tpg);
}

FrondWalkEnd walkStem2P(FrondWalkSink& sink, int isPRST, point4 Ppp, double Appg, double Tppg, double Hcs,
                        int32_t STn, point4 Ppr, point4 P1, double Lp, double Lpnpr, double Sp, double Ap,
                        double Apg, double Tp, double Tpg)
{
    return walkFrond(false, &sink, isPRST, Ppp, Appg, Tppg, Hcs, STn, Ppr, P1, Lp, Lpnpr, Sp, Ap, Apg, Tp, Tpg);
}

void walkLeaflet1P(LeafletOut out, double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr,
                   double Lp, double Ap, double Apg, double Tpg, int32_t* Pn)
{
    leafletPieces(false, out, Hsb, STn, LFn, Appg, Tppg, Ppr, Lp, Ap, Apg, Tpg, Pn);
}

void modelLeaf1P(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp, double Ap,
                 double Apg, double Tpg)
{
    walkLeaflet(false, Hsb, STn, LFn, Appg, Tppg, Ppr, Lp, Ap, Apg, Tpg);
}

void modelLeaf1PDXF(double Hsb, int32_t STn, int32_t LFn, double Appg, double Tppg, point4 Ppr, double Lp,
                    double Ap, double Apg, double Tpg)
{
    walkLeaflet(true, Hsb, STn, LFn, Appg, Tppg, Ppr, Lp, Ap, Apg, Tpg);
}
