// The palm's DXF sinks: counting and model-part tests shared by every palm
// part, and the per-part writers that turn a segment into LINE and 3DFACE
// entities by the part's detail mode.
#include "palm/PalmDxfSinks.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfState.h"
#include "machinery/DxfWriter.h"
#include "machinery/Envelope.h"
#include "machinery/Rendering.h"
#include "machinery/TrunkWalk.h"
#include "palm/PalmFrondFaces.h"
#include "palm/PalmLeafletStrips.h"
#include "palm/PalmRings.h"
#include "palm/PalmValues.h"

namespace {

// Serves the window tests only; the coordinates written to the DXF stay in world space.
point4 project(const point4& p)
{
    point4 r;
    Pproduct(p, &r, TM);
    return r;
}

// A point of the stem base's frame in the world.
point4 baseWorld(point4 l, point4 Ppr, double Appg, double Tppg)
{
    // The tilt about y must come before the turn about z, and the shift to Ppr last, because the
    // rotations act about the origin.
    rotY(l, &l, -Appg);
    rotZ(l, &l, -Tppg);
    return point4{l.x + Ppr.x, l.y + Ppr.y, l.z + Ppr.z, 1.0};
}

// The trunk and the crownshaft differ only in detail mode, sides, layers and
// the cut cap's colours.
struct AxisPart {
    int16_t mode, TR, layer, capLayer, capC, capMin, capMax;
    bool trunk;
};

void writeAxisSegment(const AxisPart& a, point4 Ppr, const point4* P, const point4* IT, double AgP, double ITAgN,
                      double TgP, double ITTgN, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs,
                      int16_t ITCe, int isCut)
{
    // A segment is kept or dropped whole by its start point, the same test dxfCountSegment makes,
    // so both passes agree on which trunk and crownshaft segments exist.
    if (!dxfStartInPart(*P))
        return;
    // Mode 0 falls to the default and writes nothing, which matters when the part is walked just
    // for the parts it carries.
    switch (a.mode) {
    case 1:
        SaveDXFLine(transP(P), transP(IT), Cs, a.layer, &DXFError);
        break;
    case 2:
        processSegment21TrDXF(Ppr, *P, *IT, AgP, ITAgN, TgP, ITTgN, Alpha2, Alpha3, Ws, ITWe, Cs, a.layer);
        break;
    case 3:
        if (a.trunk)
            processSegment22TrP(a.TR, Ppr, *P, *IT, AgP, ITAgN, TgP, ITTgN, Alpha2, Alpha3, Ws, ITWe, Cs, ITCe,
                                a.layer);
        else
            processSegment22CsP(a.TR, Ppr, *P, *IT, AgP, ITAgN, TgP, ITTgN, Alpha2, Alpha3, Ws, ITWe, Cs, ITCe,
                                a.layer);
        // Only tubes get a lid at a cut; lines and flat faces end there without one. The end point
        // goes in twice, as the ring's centre and as the lid's middle point.
        if (isCut != 0)
            processCap2gTRP(a.TR, Ppr, *IT, *IT, ITAgN, ITTgN, Alpha3, ITWe, a.capC, a.capC, a.capMin, a.capMax,
                            ActiveLevel3, a.capLayer);
        break;
    default:
        break;
    }
}

}  // namespace

bool dxfStartInPart(const point4& P)
{
    if (SaveModelPart == 1) {
        const point4 prj = project(P);
        // The result is left in the shared OnCanvas as well as returned.
        OnCanvas = OnCanvas1(&prj);
    } else {
        OnCanvas = 1;
    }
    return OnCanvas == 1;
}

void dxfCountSegment(const point4& P, const point4& IT, double reach, int64_t* sgC, int64_t* cC, bool cut,
                     bool envelope)
{
    // Three segments inside the part, the last of them cut, add 3 to *sgC and 1 to *cC; one
    // starting outside adds nothing and leaves the extents as they were.
    if (!dxfStartInPart(P))
        return;
    if (envelope && SaveModelPart == 0)
        getEnvelope1DXFP(IT);
    widenModelBox(P, IT, reach);
    ++*sgC;
    if (cut && cC != nullptr)
        ++*cC;
}

void dxfEnvelopeSample(const point4& IT)
{
    if (ENVm > 0 && SaveModelPart == 0) {
        // The envelope call takes a pointer to non-const, so it gets a copy and the caller's point
        // stays as it is.
        point4 n = IT;
        getEnvelope2DXFP(&n);
    }
}

// ---- writers

void modelTrunkSG(point4 Ppr, const point4* P, const point4* IT, double AgP, double ITAgN, double TgP,
                  double ITTgN, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs, int16_t ITCe,
                  int isCut)
{
    const AxisPart a = {PTRm, PTRtr, 15, 16, 94, 15, 94, true};
    writeAxisSegment(a, Ppr, P, IT, AgP, ITAgN, TgP, ITTgN, Alpha2, Alpha3, Ws, ITWe, Cs, ITCe, isCut);
}

void modelCShaftSG(point4 Ppr, const point4* P, const point4* IT, double AgP, double ITAgN, double TgP,
                   double ITTgN, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs, int16_t ITCe,
                   int isCut)
{
    // PCSpie is both the cap's colour and the upper end of its colour range, as 94 is for the
    // trunk.
    const AxisPart a = {PCSm, PCStr, 19, 20, PCSpie, PCSpis, PCSpie, false};
    writeAxisSegment(a, Ppr, P, IT, AgP, ITAgN, TgP, ITTgN, Alpha2, Alpha3, Ws, ITWe, Cs, ITCe, isCut);
}

void modelStemSG(const point4* P, const point4* IT, double AgP, double ITAgN, double TgP, double ITTgN, double Agx,
                 double Tgx, double Roll, double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs,
                 int16_t ITCe, int16_t TR, int16_t DXFL1ID, int16_t DXFL2ID, int isCut, int last)
{
    // Returning here also skips the envelope sample, but nothing is lost: a start can fail the
    // test only when a model part is chosen, and then no sample is taken.
    if (!dxfStartInPart(*P))
        return;
    // The closing tip has no length, so lines and flat faces write nothing for it, yet its point
    // still reaches the envelope.
    if (last == 1) {
        if (PSTm == 3)
            processSTPcap3g(*IT, ITAgN, ITTgN, Agx, Tgx, Roll, Alpha3, ITWe, ITCe, PSTc1, PSTc2, DXFL2ID);
    } else {
        switch (PSTm) {
        case 1:
            SaveDXFLine(transP(P), transP(IT), Cs, DXFL1ID, &DXFError);
            break;
        case 2:
            processSTPsg21g(*P, *IT, AgP, ITAgN, TgP, ITTgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws, ITWe, Cs, DXFL1ID);
            break;
        case 3:
            processSTPsg22g(0, TR, *P, *IT, AgP, ITAgN, TgP, ITTgN, Agx, Tgx, Roll, Alpha2, Alpha3, Ws, ITWe, Cs,
                            ITCe, DXFL1ID);
            // Passing IT as both section centre and fan point makes the lid flat across the cut.
            if (isCut != 0)
                processSTPcapg(0, TR, *IT, *IT, ITAgN, ITTgN, Agx, Tgx, Roll, Alpha3, ITWe, PSTc2mx, DXFL2ID);
            break;
        default:
            break;
        }
    }
    dxfEnvelopeSample(*IT);
}

void modelStemBaseSG(point4 Ppp, point4 Ppr, const point4* lP, const point4* lN, double Appg, double Tppg,
                     double Tp, double tAP, double tAN, double Ws, double We, int16_t Cs, int16_t TR,
                     int16_t DXFLayerID)
{
    switch (PSTm) {
    case 1: {
        const point4 Px = baseWorld(*lP, Ppr, Appg, Tppg), Nx = baseWorld(*lN, Ppr, Appg, Tppg);
        // Mode 1 tests the window here, after carrying both ends into the world; in modes 2 and 3
        // the builders make that test themselves from the local points.
        if (SaveModelPart == 1) {
            const point4 a = project(Px), b = project(Nx);
            if (OnCanvas2(&a, &b) == 0)
                break;
        }
        SaveDXFLine(transP(&Px), transP(&Nx), Cs, DXFLayerID, &DXFError);
        break;
    }
    case 2:
        processSTPsg21b(Ppp, Appg, Tppg, Ppr, Tp, *lP, *lN, tAP, tAN, Ws, We, Cs, DXFLayerID);
        break;
    case 3:
        processSTPsg22b(0, TR, Ppp, Appg, Tppg, Ppr, Tp, *lP, *lN, tAP, tAN, Ws, We, Cs, Cs, DXFLayerID);
        break;
    default:
        break;
    }
}

void modelLeafletSG(const point4* P, const point4* IT, double AgP, double ITAgN, double TgP, double ITTgN,
                    double Alpha2, double Alpha3, double Ws, double ITWe, int16_t Cs, int16_t ITCe, int* firstSG)
{
    if (dxfStartInPart(*P)) {
        // The lowest bit of PLFcA picks one of two layers, so 2 gives entry 0 and 3 gives entry 1.
        const int16_t layer = DXFPLeafID[PLFcA & 1];
        if (PLFm == 1) {
            SaveDXFLine(transP(P), transP(IT), Cs, layer, &DXFError);
        } else if (PLFm == 2) {
            // A strip opens with a triangle from the point P to the width at IT, goes on with
            // four-cornered faces, and closes with a triangle where the width reaches 0. Three
            // steps inside the part thus give triangle, quad, triangle. The flag belongs to the
            // caller and must be set to 1 again before the next leaflet.
            if (*firstSG == 1) {
                processLFPsg12pi(*P, *IT, ITAgN, ITTgN, Alpha3, ITWe, Cs, ITCe, layer);
                *firstSG = 0;
            } else if (ITWe == 0) {
                processLFPsg21pi(*P, *IT, AgP, TgP, Alpha2, Ws, Cs, ITCe, layer);
            } else {
                processLFPsg22pi(*P, *IT, AgP, ITAgN, TgP, ITTgN, Alpha2, Alpha3, Ws, ITWe, Cs, ITCe, layer);
            }
        }
    }
    // The sample stands outside the window test because dxfEnvelopeSample checks for a chosen part
    // on its own.
    dxfEnvelopeSample(*IT);
}
