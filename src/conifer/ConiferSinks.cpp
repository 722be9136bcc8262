// Conifer segment sinks. A piece bears needles when the next needle position
// falls inside it. With needle areas, or while single needles are too small
// to draw, a needled piece moves the next position just past its end, so
// every later piece of the element is needled as well. The DXF counting pass
// moves the needle state exactly as the writing pass does, so the counts
// describe the file that is written.
#include "conifer/ConiferSinks.h"

#include <algorithm>

#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferNeedleLists.h"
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
#include "machinery/TrunkMold.h"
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
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "machinery/ElementLists.h"
#include "machinery/Emitters.h"
#include "machinery/Envelope.h"
#include "machinery/Rendering.h"
#include "machinery/Sinks.h"

namespace {

constexpr int16_t kWoodFirst = 15;
constexpr int16_t kWoodLast = 94;
constexpr int16_t kNeedleFirst = 175;
constexpr int16_t kNeedleLast = 254;
constexpr double kPastEnd = 0.0001;

// The colours a piece is drawn in: its bark, or the needle bounds.
struct PieceColours {
    int16_t Cs, Ce, Cmn, Cmx;
};

// Steps 1 to 3 of the screen sinks of a piece: visibility, needles, colours.
// Returns false when a band replaced the bark.
bool screenNeedles(const ElementPiece& p, ElementNeedles& e, PieceColours* c)
{
    OnCanvas = OnCanvas2(p.Pprj, p.Nprj) == 1 ? 1 : 0;
    *c = PieceColours{p.Cs, p.Ce, kWoodFirst, kWoodLast};
    NeedleState& nd = *e.nd;
    if (CNDm < 1 || !bearsNeedles(p.Ls, p.sg, nd.NDhc))
        return true;
    int16_t mx, mn;
    getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls + p.sg, &mx, &mn);
    const PieceColours needled{mn, mx, kNeedleFirst, kNeedleLast};
    bool bark = true;
    if (CNDan == 1) {
        if (OnCanvas == 1) {
            if (CNDline >= 1) {
                processSegment2AN(p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Alpha3,
                                  CNDanl, mn, mx);
                bark = false;
            } else {
                *c = needled;
            }
        }
        nd.NDhc = p.Ls + p.sg + kPastEnd;
    } else if (CNDline >= 1) {
        processNeedles22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.P, p.N, p.sg, nd.NDT1, &nd.NDn, &nd.NDhc, p.Ls, p.Ws2,
                         p.We2, mx, mn);
    } else {
        nd.NDhc = p.Ls + p.sg + kPastEnd;
        *c = needled;
    }
    return bark;
}

void drawTube(const ElementPiece& p, const PieceColours& c)
{
    if (BTRtcnA == 0)
        processSegment2g(p.TR, p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Alpha3, p.Ws2,
                         p.Ws2, p.We2, p.We2, c.Cs, c.Ce, c.Cmn, c.Cmx, 0);
    else
        processSegment2TCg(p.TR, p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Alpha3,
                           p.Ws2, p.Ws2, p.We2, p.We2, c.Cs, c.Ce, c.Cmn, c.Cmx, 0);
}

// The DXF visibility of a piece starting at Pprj: in model-part mode whether
// the start lies in the chosen window, else always (the end then feeding the
// export's envelope when asked).
void dxfVisibility(const point4* Pprj, const point4* N, bool sampleEnvelope)
{
    if (SaveModelPart == 1) {
        OnCanvas = OnCanvas1(Pprj);
        return;
    }
    OnCanvas = 1;
    if (sampleEnvelope) {
        if (CountSegments == 1)
            getEnvelope1DXF(*N);
        else
            getEnvelope2DXF(*N);
    }
}

// The needle areas of a needled piece replace its single needles in both
// passes: only the position moves on.
bool needleAreas() { return CNDm >= 1 && CNDan == 1; }

// A counting pass places the needles of a piece for their counts alone: it
// does not write the entities, or it does but the needles are not written
// (the writing below then passes them by).
bool countsNeedlesOnly() { return CountSegments == 1 && (!DXFCountWrites || CNDm < 1); }

// Render mode: single needles are kept in lists when they would be drawn.
bool singleNeedles() { return CNDm > 0 && CNDan != 1 && CNDline >= 1; }

// Marks the node just stored as carrying needle colours: a band (needle
// areas at a drawable size) or the piece itself in the needle ramp.
void markNeedled(int32_t Pn, int16_t mn, int16_t mx)
{
    if (Pn < 1)
        return;
    BRnode& n = BRANCH[Pn];
    n.AN = kNeedleNode;
    n.C1 = mn;
    n.C2 = mx;
}

// Stores a node and marks the piece ending at it as hidden (nothing is
// painted from the node before).
void saveHidden(int32_t* Pn, const point4& P, double AgP, double TgP, double Alpha, double W, double Hs, int16_t C)
{
    const int32_t before = *Pn;
    savePoint(Pn, P, AgP, TgP, Alpha, W, W, Hs, C);
    if (*Pn != before)
        BRANCH[*Pn].AN = kHiddenNode;
}

// A painted piece starts at its own start point: when the pieces before it
// were hidden by their level's model (and so not stored), its start becomes
// a node first, reached by a hidden piece. Otherwise the piece would be
// painted from the last stored node, over the joint and the bare base.
void keepStart(int32_t* Pn, const point4& P, double AgP, double TgP, double Alpha, double W, double Hs, int16_t C)
{
    if (*Pn < 1)
        return;
    const point4& last = BRANCH[*Pn].P;
    if (last.x == P.x && last.y == P.y && last.z == P.z)
        return;
    saveHidden(Pn, P, AgP, TgP, Alpha, W, Hs, C);
}

}  // namespace

// ---- render-mode node writers

void savePointC22(const ElementPiece& p, ElementNeedles& e)
{
    NeedleState& nd = *e.nd;
    const bool bears = CNDm >= 1 && bearsNeedles(p.Ls, p.sg, nd.NDhc);
    // A piece whose needles stand in its own geometry is stored whatever the
    // level's model; plain bark only when the model shows it.
    const bool inGeometry = bears && !singleNeedles();
    if (p.sgModel > 0 || inGeometry) {
        keepStart(p.Pn, *p.P, p.AgP, p.TgP, p.Alpha2, p.Ws2, p.Ls, p.Cs);
        const int32_t before = *p.Pn;
        savePoint(p.Pn, *p.N, p.AgN, p.TgN, p.Alpha3, p.We2, p.We2, p.Ls + p.sg, p.Ce);
        if (inGeometry && *p.Pn != before) {
            int16_t mx, mn;
            getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls + p.sg, &mx, &mn);
            markNeedled(*p.Pn, mn, mx);
        }
    }
    if (!bears)
        return;
    if (singleNeedles()) {
        int16_t mx, mn;
        getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls + p.sg, &mx, &mn);
        processNeedles22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha2, p.P, p.N, p.sg, nd.NDT1, &nd.NDn, &nd.NDhc, p.Ls, p.Ws2,
                         p.We2, mx, mn);
    } else {
        nd.NDhc = p.Ls + p.sg + kPastEnd;
    }
}

void savePointCapC22(const ElementPiece& p, ElementNeedles& e)
{
    // The cap is painted when the level's model shows it or a needled tip
    // tuft stands in its geometry; otherwise its apex is a hidden node.
    const bool tuft = CNDm >= 1 && e.NDlg == 1;
    const bool inGeometry = tuft && !singleNeedles();
    int32_t before = *p.Pn;
    if (p.sgModel > 0 || inGeometry) {
        keepStart(p.Pn, *p.P, p.AgP, p.TgP, p.Alpha2, p.Ws2, p.Ls, p.Cs);
        before = *p.Pn;
        savePoint(p.Pn, *p.N, p.AgP, p.TgP, p.Alpha2, p.Ws2, p.Ws2, p.Ls + p.Ws2, p.Cs);
    } else {
        saveHidden(p.Pn, *p.N, p.AgP, p.TgP, p.Alpha2, p.Ws2, p.Ls + p.Ws2, p.Cs);
    }
    if (!tuft)
        return;
    int16_t mx, mn;
    getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls, &mx, &mn);
    if (!inGeometry)
        processNeedleG22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha2, p.N, e.nd->NDT1, &e.nd->NDn, mx, mn);
    else if (*p.Pn != before)
        markNeedled(*p.Pn, mn, mx);
}

void savePointTRC(const TrunkPiece& p, TrunkNeedles& t)
{
    NeedleState& nd = *t.nd;
    const bool bears = CNDm > 0 && bearsNeedles(p.Hs, p.He - p.Hs, nd.NDhc);
    const bool inGeometry = bears && !singleNeedles();
    if (BTRm > 0 || inGeometry) {
        keepStart(p.Pn, *p.P, p.AgP, p.TgP, p.Alpha2, p.Ws, p.Hs, p.Cs);
        const int32_t before = *p.Pn;
        savePoint(p.Pn, *p.N, p.AgN, p.TgN, p.Alpha3, p.We, p.We, p.He, p.Ce);
        if (inGeometry && *p.Pn != before) {
            int16_t mx, mn;
            getNeedleContrast(t.FCpc, 0.0, kNeedleFirst, p.He, &mx, &mn);
            markNeedled(*p.Pn, mn, mx);
        }
    }
    if (!bears)
        return;
    if (singleNeedles()) {
        int16_t mx, mn;
        getNeedleContrast(t.FCpc, 0.0, kNeedleFirst, p.He, &mx, &mn);
        processNeedles22(p.Ppr, p.Ag2, p.Tg2, p.Alpha2, p.P, p.N, p.He - p.Hs, nd.NDT1, &nd.NDn, &nd.NDhc, p.Hs,
                         p.Ws, p.We, mx, mn);
    } else {
        nd.NDhc = p.He + kPastEnd;
    }
}

// ---- element sinks

void doRenderC(const ElementPiece& p, ElementNeedles& e)
{
    PieceColours c;
    const bool bark = screenNeedles(p, e, &c);
    if (OnCanvas != 1 || !bark || p.sgModel < 1)
        return;
    if (ModelMode == 1 || p.Line == 1) {
        PenLinePrj(p.Pprj, p.Nprj, c.Cs);
        return;
    }
    drawTube(p, c);
    if (p.isCut == 1)
        processCap2g(p.TR, p.N, p.N, p.AgN, p.TgN, p.Agx, p.Tgx, p.Roll, p.Alpha3, p.We2, c.Cmn, c.Cmx, c.Cmn, c.Cmx,
                     0);
}

void getEnvelopeC2(const ElementPiece& p, ElementNeedles& e)
{
    if (EnvelopeOK == 1 || ENVpass1 == 0) {
        PieceColours c;
        const bool bark = screenNeedles(p, e, &c);
        if (OnCanvas == 1 && bark && p.sgModel >= 1) {
            if (p.Line == 1)
                PenLinePrj(p.Pprj, p.Nprj, c.Cs);
            else
                drawTube(p, c);
        }
    }
    if (EnvelopeOK == 0) {
        const point4 t{p.N->x - TreeP.x, p.N->y - TreeP.y, p.N->z - TreeP.z, 1.0};
        if (ENVpass1 == 1)
            sampleEnvelopePass1(ENV, t);
        else
            sampleEnvelopePass2(ENV, t);
    }
}

void doRenderCapC(const ElementPiece& p, ElementNeedles& e)
{
    OnCanvas = OnCanvas2(p.Pprj, p.Nprj) == 1 ? 1 : 0;
    PieceColours c{p.Cs, p.Ce, kWoodFirst, kWoodLast};
    bool draw = true;
    if (CNDm >= 1 && e.NDlg == 1) {
        int16_t mx, mn;
        getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls, &mx, &mn);
        if (CNDan == 1) {
            draw = false;
        } else if (CNDline >= 1) {
            processNeedleG22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.N, e.nd->NDT1, &e.nd->NDn, mx, mn);
        } else {
            c = PieceColours{mn, mx, kNeedleFirst, kNeedleLast};
        }
    }
    if (OnCanvas != 1 || !draw || p.sgModel < 1 || ModelMode == 1 || ModelMode == 4 || p.Line == 1)
        return;
    if (BTRtcnA == 0)
        processCap2g(p.TR, p.P, p.N, p.AgP, p.TgP, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Ws2, c.Cs, c.Ce, c.Cmn, c.Cmx, 0);
    else
        processCap2TCg(p.TR, p.P, p.N, p.AgP, p.TgP, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Ws2, c.Cs, c.Ce, c.Cmn, c.Cmx,
                       0);
}

void doDXFFileC(const ElementPiece& p, ElementNeedles& e)
{
    dxfVisibility(p.Pprj, p.N, true);
    NeedleState& nd = *e.nd;
    const bool bears = bearsNeedles(p.Ls, p.sg, nd.NDhc);
    if (CountSegments == 1) {
        if (OnCanvas == 1) {
            // a needle-area band stands out of the bark by its half-width
            widenModelBox(*p.P, *p.N, std::max({p.Ws2, p.We2, needleAreas() ? CNDanl : 0.0}));
            ++*p.sgCount;
            if (bears && e.NDsgCount)
                ++*e.NDsgCount;
        }
    }
    // A count places the needles (their counts and extents) here unless it
    // writes the entities and the needles are written: then the writing
    // below places them once.
    if (countsNeedlesOnly()) {
        if (bears) {
            if (needleAreas())
                nd.NDhc = p.Ls + p.sg + kPastEnd;
            else
                processNeedles22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.P, p.N, p.sg, nd.NDT1, &nd.NDn, &nd.NDhc, p.Ls,
                                 p.Ws2, p.We2, 0, 0);
        }
        if (!DXFCountWrites)
            return;
    }
    bool bark = true;
    if (CNDm >= 1 && bears) {
        int16_t mx, mn;
        getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls + p.sg, &mx, &mn);
        if (CNDan == 1) {
            if (OnCanvas == 1)
                processSegment2AN(p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Alpha3,
                                  CNDanl, mn, mx);
            nd.NDhc = p.Ls + p.sg + kPastEnd;
            bark = false;
        } else {
            processNeedles22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.P, p.N, p.sg, nd.NDT1, &nd.NDn, &nd.NDhc, p.Ls, p.Ws2,
                             p.We2, mx, mn);
        }
    }
    if (OnCanvas == 1 && bark)
        dxfWriteSegment(p.TR, p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Alpha3, p.Ws2,
                        p.We2, p.Cs, p.Ce, p.isCut, p.sgModel, p.DXFLayerID, BTRtcnA != 0);
}

void doDXFFileCapC(const ElementPiece& p, ElementNeedles& e)
{
    dxfVisibility(p.Pprj, p.N, false);
    // A needle area covers the tip of an element whose last segment bears
    // needles: no cap is written there, and none is counted.
    const bool tuft = CNDm >= 1 && e.NDlg == 1;
    const bool covered = tuft && CNDan == 1;
    if (CountSegments == 1 && OnCanvas == 1) {
        widenModelBox(*p.P, *p.N, p.Ws2);
        if (!covered)
            ++*p.sgCount;
    }
    if (countsNeedlesOnly()) {
        if (e.NDlg == 1 && !needleAreas())
            processNeedleG22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.N, e.nd->NDT1, &e.nd->NDn, 0, 0);
        if (!DXFCountWrites)
            return;
    }
    if (tuft && !covered) {
        int16_t mx, mn;
        getNeedleContrast(e.FCpc, e.FCpk, e.FCpc1, p.Ls, &mx, &mn);
        processNeedleG22(&e.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.N, e.nd->NDT1, &e.nd->NDn, mx, mn);
    }
    if (OnCanvas != 1 || covered || p.sgModel != 3 || CAPm < 1)
        return;
    if (BTRtcnA == 0)
        processCap2g(p.TR, p.P, p.N, p.AgP, p.TgP, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Ws2, p.Cs, p.Cs, p.Cs, p.Cs,
                     p.DXFLayerID);
    else
        processCap2TCg(p.TR, p.P, p.N, p.AgP, p.TgP, p.Agx, p.Tgx, p.Roll, p.Alpha2, p.Ws2, p.Cs, p.Ce, p.Cs, p.Cs,
                       p.DXFLayerID);
}

void ConiferElementOut::piece(const ElementPiece& p)
{
    if (ModelMode == 4)
        getEnvelopeC2(p, needles);
    else if (ModelMode == 5)
        doDXFFileC(p, needles);
    else if (p.Rpass != 0)
        doRenderC(p, needles);
    else if (p.Psave != 0)
        savePointC22(p, needles);
}

void ConiferElementOut::cap(const ElementPiece& p)
{
    // The first envelope walk only gathers the height range.
    if (ENVpass1 == 1)
        return;
    if (ModelMode == 5)
        doDXFFileCapC(p, needles);
    else if (p.Rpass != 0)
        doRenderCapC(p, needles);
    else if (p.Psave != 0)
        savePointCapC22(p, needles);
    DoMaxMinCoordinates2(*p.Nprj);
}

// ---- trunk sinks

void doRenderTRC(const TrunkPiece& p, TrunkNeedles& t)
{
    OnCanvas = OnCanvas2(p.Pprj, p.Nprj) == 1 ? 1 : 0;
    NeedleState& nd = *t.nd;
    int16_t tCs = p.Cs, tCe = p.Ce, tCmn = kWoodFirst, tCmx = kWoodLast;
    bool band = false;
    if (CNDm > 0 && bearsNeedles(p.Hs, p.He - p.Hs, nd.NDhc)) {
        int16_t mx, mn;
        getNeedleContrast(t.FCpc, 0.0, kNeedleFirst, p.He, &mx, &mn);
        if (CNDan == 1) {
            if (OnCanvas == 1) {
                if (ModelMode == 1)
                    PenLinePrj(p.Pprj, p.Nprj, mn);
                else
                    processSegment2TrAN(p.Ppr, p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Alpha2, p.Alpha3, CNDanl, mn,
                                        mx);
            }
            band = true;
            nd.NDhc = p.He + kPastEnd;
        } else if (CNDline > 0) {
            processNeedles22(p.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.P, p.N, p.He - p.Hs, nd.NDT1, &nd.NDn, &nd.NDhc, p.Hs,
                             p.Ws, p.We, mx, mn);
        } else {
            tCs = mn, tCe = mx, tCmn = kNeedleFirst, tCmx = kNeedleLast;
            nd.NDhc = p.He + kPastEnd;
        }
    }
    if (OnCanvas != 1 || band || BTRm <= 0)
        return;
    doRenderTR(BTRtr, p.Ppr, p.P, p.N, p.Pprj, p.Nprj, p.AgP, p.AgN, p.TgP, p.TgN, p.Alpha2, p.Alpha3, p.Ws, p.We,
               p.Hs, p.He, tCs, tCe, tCmn, tCmx, p.isCut, BTRtcnA);
}

void doDXFFileTRC(const TrunkPiece& p, TrunkNeedles& t)
{
    NeedleState& nd = *t.nd;
    const bool bears = bearsNeedles(p.Hs, p.He - p.Hs, nd.NDhc);
    dxfVisibility(p.Pprj, p.N, false);
    if (CountSegments == 1 && OnCanvas == 1) {
        widenModelBox(*p.P, *p.N, std::max({p.Ws, p.We, needleAreas() ? CNDanl : 0.0}) + moldReach());
        ++BTRsgC;
        if (bears)
            ++CNDtrsgC;
    }
    if (countsNeedlesOnly()) {
        if (bears) {
            if (needleAreas())
                nd.NDhc = p.He + kPastEnd;
            else
                processNeedles22(p.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.P, p.N, p.He - p.Hs, nd.NDT1, &nd.NDn, &nd.NDhc,
                                 p.Hs, p.Ws, p.We, 0, 0);
        }
        if (!DXFCountWrites)
            return;
    }
    bool band = false;
    if (CNDm > 0 && bears) {
        int16_t mx, mn;
        getNeedleContrast(t.FCpc, 0.0, kNeedleFirst, p.He, &mx, &mn);
        if (CNDan == 1) {
            if (OnCanvas == 1)
                processSegment2TrAN(p.Ppr, p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Alpha2, p.Alpha3, CNDanl, mn, mx);
            band = true;
            nd.NDhc = p.He + kPastEnd;
        } else {
            processNeedles22(p.Ppr, p.Ag2, p.Tg2, p.Alpha02, p.P, p.N, p.He - p.Hs, nd.NDT1, &nd.NDn, &nd.NDhc, p.Hs,
                             p.Ws, p.We, mx, mn);
        }
    }
    // The bark's visibility is the piece's, taken above from the same start
    // point; the bark is counted with the piece.
    if (OnCanvas == 1 && !band)
        dxfWriteSegmentTR(BTRtr, p.Ppr, p.P, p.N, p.AgP, p.AgN, p.TgP, p.TgN, p.Alpha2, p.Alpha3, p.Ws, p.We, p.Hs,
                          p.He, p.Cs, p.Ce, kWoodFirst, kWoodLast, p.isCut, BTRm, 1);
}

void ConiferTrunkOut::segment(const TrunkPiece& p)
{
    if (ModelMode == 5)
        doDXFFileTRC(p, needles);
    else if (p.Rpass != 0)
        doRenderTRC(p, needles);
    else if (p.Psave != 0)
        savePointTRC(p, needles);
}
