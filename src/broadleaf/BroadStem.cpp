// Leaf-stem placement and curving laws, the curving limiter, the stem
// segment walker with its DXF sink, and the stem walk that calls the walker
// and hangs the leaf at the stem's end; the leaf is in BroadLeaf.cpp.
#include "broadleaf/BroadStem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadLeaf.h"
#include "broadleaf/BroadWalkUtil.h"
#include "machinery/DxfWriter.h"
#include "machinery/ElementLists.h"
#include "machinery/Emitters.h"
#include "machinery/Laws.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "machinery/SegmentOut.h"
#include "machinery/SegmentRing.h"
#include "machinery/Sinks.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/ElementListsState.h"

bool stemPlaced() { return !(ENVpass1 == 1 && BHiddenDepth > 0); }

void StemParameters2(int isLeader, int LastST, int16_t* isBackST, int* BehindParent, int16_t STn, double Apg,
                     double* A, double* Ag, double Tpg, double T1, double* Tg, double* T, double* rT, double Agx,
                     double Tgx, double Roll, double Alpha)
{
    if (BLFph == 120)
        *T = A0360R(137.0 * STn + T1) - Alpha;
    else
        *T = ((STn % 2) == 0 ? T1 : T1 + 180.0) - Alpha;
    *A = LastST == 1 ? 30.0 : BSTa;
    if (isLeader) {
        *A = 0;
    } else {
        *A = *A + RandomG() / 32768.0 * BSTra;
        if (*A < 0)
            *A = 0;
    }
    RandomG();   // advances the generator only
    *rT = *T;
    getAgTgBR(Apg, Tpg, *A, *T, Ag, Tg, Agx, Tgx, Roll);
    if (behindRead())
        whichBranch(BehindParent, Apg, A0360R(Azimuth + Tpg), *Ag, A0360R(Azimuth + *Tg));
    else
        *BehindParent = 0;
    *isBackST = facingRead() ? isBack(*Ag, *Tg) : 0;
}

void adjustCurving(double Lp, double Apg, double Adiff, lCoef* Apc)
{
    int16_t Nsg = roundT16(std::fabs(Adiff) / TWwres);
    if (Nsg == 0 || !(Lp / Nsg < 0.001))
        return;
    Nsg = roundT16(Lp / 0.001);
    double s = Adiff < 0 ? -1.0 : 1.0;
    double Ae = Apg - s * static_cast<double>(static_cast<int32_t>(TWwres) * Nsg);
    *Apc = clVal(0, Apg, Lp, Ae);
}

void StemParameters1(double Hbg, double Apg, double Tpg, double Lp, double* Sp, double* sg, double TWcf,
                     lCoef TWcfc, lCoef* Apc, lCoef* Tpc, double* Hae)
{
    double cf = yVal(&TWcfc, Hbg);
    double Adiff;
    if (TWcf >= 0) {
        double Ae = Apg - cf * Apg / 100.0;
        *Apc = clVal(0, Apg, Lp, Ae);
        if (Ae < 0) {
            *Hae = xVal(Apc, 0);
            Adiff = Apg;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    } else {
        double s = Apg < 0 ? -1.0 : 1.0;
        double Ae = Apg - (s * 180.0 - Apg) * cf / 100.0;
        *Apc = clVal(0, Apg, Lp, Ae);
        if (Ae > 180) {
            *Hae = xVal(Apc, 180);
            Adiff = Apg - 180;
        } else {
            *Hae = Lp;
            Adiff = Apg - Ae;
        }
    }
    adjustCurving(Lp, Apg, Adiff, Apc);
    *Tpc = clVal(0, Tpg, Lp, Tpg);
    *Sp = BLFd;
    if (BLFph == 180 && *Sp < 0.75 * BLFWidth)
        *Sp = 0.75 * BLFWidth;
    *sg = BTWsg;
}

void StemParameters(double Apg, double Lp, lCoef* Apc, int16_t* TR)
{
    double Ae = Apg;
    if (BSTcf != 0) {
        double cfmin = (100.0 - BSTcfc) * BSTcf / 100.0;
        int16_t r = RandomG();
        double cf = cfmin + (BSTcf - cfmin) * std::abs(static_cast<int32_t>(r)) / 32768.0;
        if (BSTcf > 0) {
            Ae = Apg - cf * Apg / 100.0;
        } else {
            double s = Apg < 0 ? -1.0 : 1.0;
            Ae = Apg - (s * 180.0 - Apg) * cf / 100.0;
        }
    }
    *Apc = clVal(0, Apg, Lp, Ae);
    *TR = BSTtr;
}

// ---- stem segment walker

double getSTsg(double Lp, double Ag2, double Tg2, const lCoef* Apc)
{
    const double Ag3 = getAsST(Ag2, Ag2, *Apc, Lp);
    const double Av = vectorAngle(Ag2, Ag3, Tg2, Tg2);
    if (!(Av > BSTsg) || !(BSTsg > 0))
        return Lp;   // one segment; a resolution of 0 could never advance
    return Lp / Av * BSTsg;
}

void doDXFFileST(int16_t TR, const point4* P, const point4* N, const point4* Pprj, double AgP, double AgN,
                 double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3,
                 double Ws2, double We2, int16_t Cs, int64_t* sgCount, int16_t sgModel, int16_t DXFLayerID)
{
    // Stems are plain tubes: no texture contrast, never closed by a cut face.
    if (dxfSegmentWrites(Pprj, P, N, std::max(Ws2, We2), sgCount, false))
        dxfWriteSegment(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, We2, Cs, Cs, 0, sgModel,
                        DXFLayerID, false);
}

namespace {

// A stem is tested by the saw and drawn on the screen in envelope mode.
SegmentRoute stemRoute(int Rpass, int Psave) { return SegmentRoute{true, false, BSTm > 0, Rpass, Psave}; }

// 1 when a stem is drawn as pen lines (line mode, a thin stem).
inline int stemLine()
{
    return (ModelMode == 1 || ScaleFactor * BSTw < 0.75) ? 1 : 0;
}

// Whether a sink the stem's segments or its tip go to reads the stem's frame
// and its segment directions. A stem whose sinks do not is walked only for
// its points, the extents and its leaf: its frame and its segment directions
// are not worked out. Those that do not: no sink (a stem level the drawing
// hides outside the DXF passes); pen lines, the saw search and stems written
// as lines, which join the points only; the DXF counting pass, which takes
// counts and extents only (unless it writes the entities too); the node store of stems the painter joins with pen lines.
inline bool sinkReadsFrame(SegmentSink k, bool penLines)
{
    switch (k) {
    case SegmentSink::Dxf: return (CountSegments != 1 || DXFCountWrites) && (BSTm == 2 || BSTm == 3);
    case SegmentSink::Envelope: return true;
    case SegmentSink::NodeStore:
    case SegmentSink::Screen: return !penLines;
    case SegmentSink::SawSearch:
    case SegmentSink::None: return false;
    }
    return true;
}

inline bool readsFrame(const SegmentRoute& r, int Line)
{
    const bool penLines = ModelMode == 1 || Line == 1;
    return sinkReadsFrame(segmentSink(r), penLines) || sinkReadsFrame(capSink(r, Line), penLines);
}

// Whether a sink reads the projected start of a stem (the first segment's, or
// the tip's when no segment was walked): the saw search and the screen join
// projected points, the DXF passes test them against the selected window in
// model-part mode; the node store keeps model points (the painter projects
// them itself).
inline bool sinkReadsStart(SegmentSink k)
{
    switch (k) {
    case SegmentSink::Dxf: return SaveModelPart == 1;
    case SegmentSink::NodeStore:
    case SegmentSink::None: return false;
    case SegmentSink::SawSearch:
    case SegmentSink::Envelope:
    case SegmentSink::Screen: return true;
    }
    return true;
}

}  // namespace

bool stemFrameRead(int Rpass, int Psave)
{
    return readsFrame(stemRoute(Rpass, Psave), stemLine());
}

void modelSTSegment1(int64_t* sgCount, int64_t* sgcCount, int16_t TR, point4 Ppr, point4* P, double Sp, double Apg,
                     lCoef Apc, double* Ag2, double Tpg, double* Tg2, const double* Agx, const double* Tgx,
                     const double* Roll, double* Alpha2, int* isCut, int16_t C, int Rpass, int Psave, int32_t* Pn,
                     int* Line, int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn,
                     int16_t DXFLayerID)
{
    if (!(Sp > 0)) {
        *P = Ppr;
        *Ag2 = Apg;
        *Tg2 = Tpg;
        return;
    }
    double AgP = *Ag2, AgN = *Ag2, TgP = *Tg2, TgN = *Tg2;
    double Alpha3 = *Alpha2;
    const double Ws = BSTw, We = BSTw;   // a cylinder in the stem's one colour
    const int16_t Cs = C, Ce = C;
    double Hc = 0;
    *Line = stemLine();
    const double sg = getSTsg(Sp, *Ag2, *Tg2, &Apc);
    const SegmentRoute route = stemRoute(Rpass, Psave);
    const bool toSinks = readsFrame(route, *Line);

    point4 Pc = Ppr, Pprj{};
    if (sinkReadsStart(segmentSink(route)) || sinkReadsStart(capSink(route, *Line)))
        Pproduct(Pc, &Pprj, TM);
    point4 N = Pc, Nprj = Pprj;
    if (Psave) {
        *Pn = 0;
        BRANCH[0].C1 = BRANCH[0].C2 = C;
        savePoint(Pn, Pc, AgP, TgP, *Alpha2, BSTw, BSTw, 0, C);
    }

    // One segment of length len from Pc along the law direction at its start.
    auto segment = [&](double len, double Ag3) {
        N = getN(&Pc, len, *Ag2, *Tg2);
        if (toSinks)   // else no sink reads the joint direction
            getAgPTgPBC2(*Ag2, *Tg2, Ag3, Tpg, &AgN, &TgN);
        Alpha3 = 0;
        Pproduct(N, &Nprj, TM);
        segmentOut(
            route,
            [&] {
                if (*isCut == 0)
                    doCalculateSaw(BGn, BR1n, BR2n, BR3n, TWn, STn, Pprj, Nprj, isCut, len, Hc);
            },
            noSink,
            [&] {
                doDXFFileST(TR, &Pc, &N, &Pprj, AgP, AgN, TgP, TgN, *Agx, *Tgx, *Roll, *Alpha2, Alpha3, Ws, We, Cs,
                            sgCount, BSTm, DXFLayerID);
            },
            [&] {
                doRender(*Line, TR, &Pc, &N, &Pprj, &Nprj, AgP, AgN, TgP, TgN, *Agx, *Tgx, *Roll, *Alpha2, Alpha3,
                         Ws, We, Cs, Ce, C, C, 0, 0);
            },
            [&] { savePoint(Pn, N, AgN, TgN, Alpha3, We, We, 0, Ce); });
        DoMaxMinCoordinates2(Nprj);
        Pc = N;
        Pprj = Nprj;
        AgP = AgN;
        TgP = TgN;
        *Alpha2 = Alpha3;
        Hc += len;
    };

    while (Sp - Hc >= 2 * sg) {
        const double Ag3 = getAsST(Apg, *Ag2, Apc, Hc + sg);
        segment(sg, Ag3);
        *Ag2 = Ag3;
        *Tg2 = Tpg;
    }
    const double S2 = Sp - Hc;
    if (S2 > 0)
        segment(S2, getAsST(Apg, *Ag2, Apc, Sp));   // the law angles stay at this segment's start
    *P = Pc;

    if (CalculateSAW == 1)
        return;   // the saw never tests the tip
    N = getN(&Pc, 4 * BSTw, *Ag2, *Tg2);
    Pproduct(N, &Nprj, TM);
    capOut(
        route, *Line,
        [&] {
            doDXFFileCap(TR, &Pc, &N, &Pprj, AgP, TgP, *Agx, *Tgx, *Roll, *Alpha2, Ws, Cs, Ce, sgcCount, BSTm,
                         DXFLayerID, 0);
        },
        [&] { doRenderCap(TR, &Pc, &N, &Pprj, &Nprj, AgP, TgP, *Agx, *Tgx, *Roll, *Alpha2, Ws, Cs, Ce, C, C, 0); },
        [&] { savePoint(Pn, N, AgN, TgN, Alpha3, We, We, 0, Ce); });
    DoMaxMinCoordinates2(Nprj);
}

// The stem walk: one leaf stem from its seed through the stem segment walker
// into the sink of the mode (saw search, envelope, DXF passes, canvas), then
// the leaf at its end. The render mode's painter's-order twin reuses
// startStem and the segment walker with its own node pass.


void startStem(point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
               double Tp, double Tpg, double FCn, StemStart* s, bool frame)
{
    getLFColorDXF(&s->Cmin, &s->Cmax, &s->CPmin, &s->CPmax, FCn, &s->DXFLFID, &s->DXFSTID, &s->LFc, &s->STc);
    StemParameters(Apg, Lp, &s->Apc, &s->TR);
    // A stem that continues its parent's axis takes the parent's frame.
    if (!frame) {
        s->Agx = s->Tgx = s->Roll = 0;
    } else {
        if (LastST == 1)
            getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr, 0, Appg, 0, Tppg, &s->Agx, &s->Tgx, &s->Roll, BSTw);
        else
            getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr, Ap, Apg, Tp, Tpg, &s->Agx, &s->Tgx, &s->Roll, BSTw);
    }
    s->P = Ppr;
    s->Ag2 = Apg;
    s->Tg2 = Tpg;
    s->Alpha2 = 0;
    s->Pn = 0;
    s->isCut = 0;
    s->Line = 0;
}

void modelStemx(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
                double Tp, double Tpg, double FCn)
{
    randSeedG = rs;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    if (ENVpass1 == 1) {
        // Nothing of a stem is sampled, but its leaf's draw is taken as in
        // every other walk, so the leader placed after it does not move.
        if (!isCutOffST(BGn, BR1n, BR2n, BR3n, TWn, STn))
            RandomG();
        return;
    }
    if (isCutOffST(BGn, BR1n, BR2n, BR3n, TWn, STn))
        return;   // a sawn stem goes whole, with its leaf
    StemStart s;
    startStem(Ppp, Appg, Tppg, LastST, Ppr, Lp, Ap, Apg, Tp, Tpg, FCn, &s, stemFrameRead(1, 0));
    modelSTSegment1(&BSTsgC[s.STc], &BSTsgcC[s.STc], s.TR, Ppr, &s.P, Lp, Apg, s.Apc, &s.Ag2, Tpg, &s.Tg2, &s.Agx,
                    &s.Tgx, &s.Roll, &s.Alpha2, &s.isCut, s.Cmin, 1, 0, &s.Pn, &s.Line, BGn, BR1n, BR2n, BR3n, TWn,
                    STn, s.DXFSTID);
    if (ModelMode == 5) {
        modelLeafDXF(rs, &s.P, Appg, Tppg, Apg, Tpg, s.Ag2, s.Tg2, s.Alpha2, s.Cmin, s.Cmax, s.LFc, s.DXFLFID);
    } else if (CalculateSAW == 1) {
        // The saw search looks at stems only; the leaf's draw is still taken.
        randSeedG = rs;
        RandomG();
    } else if (BLFm < 1) {
        randSeedG = rs;
        RandomG();
    } else if (BLFph == 120) {
        drawLeaf120(rs, s.Ag2, s.Tg2, s.Alpha2, s.P, s.CPmin, s.CPmax, s.Cmin, s.Cmax);
    } else {
        drawLeaf180(rs, Appg, Tppg, Apg, s.Ag2, Tpg, s.Alpha2, s.P, s.CPmin, s.CPmax, s.Cmin, s.Cmax);
    }
}
