// Per-mode segment sinks. Screen sinks skip segments wholly off the canvas and
// draw thin elements and line mode as pen lines, others as tubes; DXF sinks
// count (counting pass) or write by the element's model (writing pass);
// envelope sinks draw the wire frame inside the envelope and sample it. The
// walker picks the sink; every sink records in OnCanvas whether it drew.
#include "machinery/Sinks.h"

#include <algorithm>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfWriter.h"
#include "machinery/Emitters.h"
#include "machinery/Envelope.h"
#include "machinery/Rendering.h"
#include "machinery/DxfState.h"

namespace {

// Wood ramp ends: the clamp of every screen colour of boughs and branches,
// and the colour of a cut face.
constexpr int16_t kWoodFirst = 15;
constexpr int16_t kWoodLast = 94;
// DXF layer of the faces that close elements cut by the saw.
constexpr int16_t kCutLayer = 7;

void segmentLine(const point4* Pprj, const point4* Nprj, int16_t Cs)
{
    PenLinePrj(Pprj, Nprj, Cs);
}

void dxfCutFace(int16_t TR, const point4* N, double AgN, double TgN, double Agx, double Tgx, double Roll,
                double Alpha3, double We2)
{
    processCap2g(TR, N, N, AgN, TgN, Agx, Tgx, Roll, Alpha3, We2, kWoodLast, kWoodLast, kWoodLast, kWoodLast,
                 kCutLayer);
}

// Envelope samples are taken relative to the tree's base, only while the
// envelope is being built: pass 1 finds the height range, pass 2 the cells.
void envelopeSample(const point4* N)
{
    if (EnvelopeOK != 0)
        return;
    const point4 v = {N->x - TreeP.x, N->y - TreeP.y, N->z - TreeP.z, 1.0};
    if (ENVpass1 == 1)
        sampleEnvelopePass1(ENV, v);
    else
        sampleEnvelopePass2(ENV, v);
}

// The envelope's first pass draws nothing; afterwards modelled segments are
// drawn as in wire frame (ModelMode 4 outlines every polygon).
bool envelopeDraws(int16_t sgModel) { return (EnvelopeOK == 1 || ENVpass1 == 0) && sgModel > 0; }

}  // namespace

// ---- screen

void doRender(int Line, int16_t TR, const point4* P, const point4* N, const point4* Pprj, const point4* Nprj,
              double AgP, double AgN, double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2,
              double Alpha3, double Ws2, double We2, int16_t Cs, int16_t Ce, int16_t Cmn, int16_t Cmx, int isCut,
              int16_t tcnA)
{
    if (OnCanvas2(Pprj, Nprj) != 1) {
        OnCanvas = 0;
        return;
    }
    if (ModelMode == 1 || Line == 1) {
        segmentLine(Pprj, Nprj, Cs);
    } else {
        if (tcnA == 0)
            processSegment2g(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, Ws2, We2, We2, Cs,
                             Ce, Cmn, Cmx, 0);
        else
            processSegment2TCg(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, Ws2, We2, We2,
                               Cs, Ce, Cmn, Cmx, 0);
        if (isCut != 0)
            processCap2g(TR, N, N, AgN, TgN, Agx, Tgx, Roll, Alpha3, We2, Cmn, Cmx, Cmn, Cmx, 0);
    }
    OnCanvas = 1;
}

void doRenderSG1(int Line, int16_t TR, const point4* Ppp, const point4* Ppr, const point4* P, const point4* N,
                 const point4* Pprj, const point4* Nprj, double Appg, double Tppg, double AgN, double TP,
                 double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                 double Ws2, double We2, int16_t Cs, int16_t Ce, int isCut)
{
    if (OnCanvas2(Pprj, Nprj) != 1) {
        OnCanvas = 0;
        return;
    }
    if (ModelMode == 1 || Line == 1) {
        segmentLine(Pprj, Nprj, Cs);
    } else {
        if (BTRtcnA == 0)
            processSegment2sg1g(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1,
                                Ws2, We2, We2, Cs, Ce, kWoodFirst, kWoodLast, 0);
        else
            processSegment2TCsg1g(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3,
                                  Ws1, Ws2, We2, We2, Cs, Ce, kWoodFirst, kWoodLast, 0);
        if (isCut != 0)
            processCap2g(TR, N, N, AgN, TgN, Agx, Tgx, Roll, Alpha3, We2, kWoodLast, kWoodLast, kWoodFirst,
                         kWoodLast, 0);
    }
    OnCanvas = 1;
}

void doRenderCap(int16_t TR, const point4* P, const point4* N, const point4* Pprj, const point4* Nprj, double AgP,
                 double TgP, double Agx, double Tgx, double Roll, double Alpha2, double Ws1, int16_t Cs, int16_t Ce,
                 int16_t Cmn, int16_t Cmx, int16_t tcnA)
{
    if (OnCanvas2(Pprj, Nprj) != 1) {
        OnCanvas = 0;
        return;
    }
    if (tcnA == 0)
        processCap2g(TR, P, N, AgP, TgP, Agx, Tgx, Roll, Alpha2, Ws1, Cs, Ce, Cmn, Cmx, 0);
    else
        processCap2TCg(TR, P, N, AgP, TgP, Agx, Tgx, Roll, Alpha2, Ws1, Cs, Ce, Cmn, Cmx, 0);
    OnCanvas = 1;
}

// ---- DXF

// The DXF canvas test: in model-part mode only segments whose projected start
// lies in the selected window; otherwise every segment, and the segment's end
// feeds the DXF envelope when asked (in the writing pass only when the
// envelope is written: nothing else reads its second pass). Counting pass:
// the extents and the counter take the segment whatever its model, so the
// dialog's figures cover every element that would be walked; it is written
// too when the count writes the entities.
bool dxfSegmentWrites(const point4* Pprj, const point4* P, const point4* N, double reach, int64_t* sgCount,
                      bool sampleEnvelope)
{
    if (SaveModelPart == 1) {
        OnCanvas = OnCanvas1(Pprj);
    } else {
        OnCanvas = 1;
        if (sampleEnvelope) {
            if (CountSegments == 1)
                getEnvelope1DXF(*N);
            else if (ENVm > 0)
                getEnvelope2DXF(*N);
        }
    }
    if (OnCanvas != 1)
        return false;
    if (CountSegments == 1) {
        widenModelBox(*P, *N, reach);
        ++*sgCount;
        return DXFCountWrites;
    }
    return true;
}

void doDXFFile(int16_t TR, const point4* P, const point4* N, const point4* Pprj, double AgP, double AgN,
               double TgP, double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3,
               double Ws2, double We2, int16_t Cs, int16_t Ce, int isCut, int64_t* sgCount, int16_t sgModel,
               int16_t DXFLayerID)
{
    if (!dxfSegmentWrites(Pprj, P, N, std::max(Ws2, We2), sgCount, true))
        return;
    dxfWriteSegment(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, We2, Cs, Ce, isCut, sgModel,
                    DXFLayerID, BTRtcnA != 0);
}

void dxfWriteSegment(int16_t TR, const point4* P, const point4* N, double AgP, double AgN, double TgP, double TgN,
                     double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws2, double We2,
                     int16_t Cs, int16_t Ce, int isCut, int16_t sgModel, int16_t DXFLayerID, bool contrast)
{
    switch (sgModel) {
    case 1:
        SaveDXFLine(transP(P), transP(N), Cs, DXFLayerID, &DXFError);
        break;
    case 2:
        processSegment21DXFg(P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, We2, Cs, DXFLayerID);
        break;
    case 3:
        if (!contrast)
            processSegment2g(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, Ws2, We2, We2, Cs,
                             Cs, Cs, Cs, DXFLayerID);
        else
            processSegment2TCg(TR, P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, Ws2, We2, We2,
                               Cs, Ce, Cs, Cs, DXFLayerID);
        if (isCut != 0)
            dxfCutFace(TR, N, AgN, TgN, Agx, Tgx, Roll, Alpha3, We2);
        break;
    default:
        break;
    }
}

void doDXFFileSG1(int16_t TR, const point4* Ppp, const point4* Ppr, const point4* P, const point4* N,
                  const point4* Pprj, double Appg, double Tppg, double AgP, double AgN, double TP, double TgP,
                  double TgN, double Agx, double Tgx, double Roll, double Alpha2, double Alpha3, double Ws1,
                  double Ws2, double We2, int16_t Cs, int16_t Ce, int isCut, int64_t* sgCount, int16_t sgModel,
                  int16_t DXFLayerID)
{
    if (!dxfSegmentWrites(Pprj, P, N, std::max({Ws1, Ws2, We2}), sgCount, true))
        return;
    switch (sgModel) {
    case 1:
        SaveDXFLine(transP(P), transP(N), Cs, DXFLayerID, &DXFError);
        break;
    case 2:
        // The flat strip takes the footprint's semi-axis along the parent.
        processSegment21DXFg(P, N, AgP, AgN, TgP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws2, We2, Cs, DXFLayerID);
        break;
    case 3:
        if (BTRtcnA == 0)
            processSegment2sg1g(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws1,
                                Ws2, We2, We2, Cs, Cs, Cs, Cs, DXFLayerID);
        else
            processSegment2TCsg1g(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, Agx, Tgx, Roll, Alpha2, Alpha3,
                                  Ws1, Ws2, We2, We2, Cs, Ce, Cs, Ce, DXFLayerID);
        if (isCut != 0)
            dxfCutFace(TR, N, AgN, TgN, Agx, Tgx, Roll, Alpha3, We2);
        break;
    default:
        break;
    }
}

void doDXFFileCap(int16_t TR, const point4* P, const point4* N, const point4* Pprj, double AgP, double TgP,
                  double Agx, double Tgx, double Roll, double Alpha2, double Ws1, int16_t Cs, int16_t Ce,
                  int64_t* sgCount, int16_t sgModel, int16_t DXFLayerID, int16_t tcnA)
{
    if (!dxfSegmentWrites(Pprj, P, N, Ws1, sgCount, false) || sgModel != 3 || CAPm < 1)
        return;
    if (tcnA == 0)
        processCap2g(TR, P, N, AgP, TgP, Agx, Tgx, Roll, Alpha2, Ws1, Cs, Cs, Cs, Cs, DXFLayerID);
    else
        processCap2TCg(TR, P, N, AgP, TgP, Agx, Tgx, Roll, Alpha2, Ws1, Cs, Ce, Cs, Cs, DXFLayerID);
}

// ---- envelope

void getEnvelope2(int16_t sgModel, int16_t TR, int Line, const point4* P, const point4* N, const point4* Pprj,
                  const point4* Nprj, double AgP, double AgN, double TgP, double TgN, const double* Agx,
                  const double* Tgx, const double* Roll, double Alpha2, double Alpha3, double Ws2, double We,
                  int16_t Cs, int16_t Ce)
{
    if (envelopeDraws(sgModel)) {
        if (OnCanvas2(Pprj, Nprj) != 1) {
            OnCanvas = 0;
        } else {
            if (Line == 1)
                segmentLine(Pprj, Nprj, Cs);
            else if (BTRtcnA == 0)
                processSegment2g(TR, P, N, AgP, AgN, TgP, TgN, *Agx, *Tgx, *Roll, Alpha2, Alpha3, Ws2, Ws2, We, We,
                                 Cs, Ce, kWoodFirst, kWoodLast, 0);
            else
                processSegment2TCg(TR, P, N, AgP, AgN, TgP, TgN, *Agx, *Tgx, *Roll, Alpha2, Alpha3, Ws2, Ws2, We,
                                   We, Cs, Ce, kWoodFirst, kWoodLast, 0);
            OnCanvas = 1;
        }
    }
    envelopeSample(N);
}

void getEnvelopeSG1(int16_t sgModel, int16_t TR, int Line, const point4* Ppp, double Appg, double Tppg,
                    const point4* Ppr, const point4* P, const point4* N, const point4* Pprj, const point4* Nprj,
                    double AgN, double TP, double TgN, const double* Agx, const double* Tgx, const double* Roll,
                    double Alpha2, double Alpha3, double Ws1, double Ws2, double We, int16_t Cs, int16_t Ce)
{
    if (envelopeDraws(sgModel)) {
        if (OnCanvas2(Pprj, Nprj) != 1) {
            OnCanvas = 0;
        } else {
            if (Line == 1)
                segmentLine(Pprj, Nprj, Cs);
            else if (BTRtcnA == 0)
                processSegment2sg1g(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, *Agx, *Tgx, *Roll, Alpha2, Alpha3,
                                    Ws1, Ws2, We, We, Cs, Ce, kWoodFirst, kWoodLast, 0);
            else
                processSegment2TCsg1g(TR, Ppp, Appg, Tppg, Ppr, P, N, AgN, TP, TgN, *Agx, *Tgx, *Roll, Alpha2,
                                      Alpha3, Ws1, Ws2, We, We, Cs, Ce, kWoodFirst, kWoodLast, 0);
            OnCanvas = 1;
        }
    }
    envelopeSample(N);
}
