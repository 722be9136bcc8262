// The palm's run entry points and the part flags. The display entries share
// one preparation and finishing; the envelope mode runs the wire-frame walk
// through the shared envelope passes; the DXF entry runs either pass.
#include "palm/PalmEntry.h"

#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/Envelope.h"
#include "base/MainWindowState.h"
#include "machinery/SawCuts.h"
#include "palm/PalmRender.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmValues.h"
#include "platform/Platform.h"

void allFlagsActiveP() { PTRmm = PCSmm = PSTmm = PLFmm = 1; }

void adjustFlagsActiveP()
{
    // The order matters, since each flag reads the one set just before it. Leaflets shown alone
    // set all four flags; the crownshaft shown alone sets its own and the trunk's.
    PLFmm = PLFm != 0 ? 1 : 0;
    PSTmm = (PSTm != 0 || PLFmm != 0) ? 1 : 0;
    PCSmm = (PCSm != 0 || PSTmm != 0) ? 1 : 0;
    PTRmm = (PTRm != 0 || PCSmm != 0) ? 1 : 0;
}

void getPmm()
{
    if (ModelMode == 5) {
        if (CountSegments != 0 || ENVm >= 1)
            allFlagsActiveP();
        else
            adjustFlagsActiveP();
    } else if (ModelMode == 4) {
        allFlagsActiveP();
    } else {
        adjustFlagsActiveP();
    }
}

namespace {

// The walks are passed as plain functions without arguments, so the anchor reaches them through
// this variable. displayRun must set it before the walk.
point4 gAnchor = {0, 0, 0, 1};   // the anchor of the current display run

void walkLines() { drawTrunk3P(gAnchor); }
void walkPolygons() { modelTrunk3P(gAnchor); }
void walkRender() { renderTrunk3P(gAnchor); }

// One display run around the walk: preparation, walk, finishing.
void displayRun(void (*walk)(), bool envelope)
{
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (AutoScale == 1 && SawActive == 0)
        takeFittedScale();
    PalmParameters();
    resetMax();
    gAnchor = initTreeAnchor();
    getPmm();
    // The extents are saved before the reset so that a stopped run can put them back; a partial
    // walk would leave extents of only part of the palm.
    const point4 savedMax = maxXYZp, savedMin = minXYZp;
    resetMinMaxScale();
    if (CalculateSAW != 1)
        FillRect(hORVADCc, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
    // The envelope passes receive the walk and the saw reset as functions and call them
    // themselves.
    if (envelope)
        envelopeDrawing(walk, resetSAWbrsFP, 1);
    else
        walk();
    if (JumpToEventLoop == 1) {
        maxXYZp = savedMax;
        minXYZp = savedMin;
    } else {
        getScaleFactor(PTRh + PCSh, PSTl);
    }
    resetSAWbrsFP();
    SelectObject(hORVADCc, ORVApens[0]);
}

}  // namespace

void drawPalm() { displayRun(walkLines, false); }

void modelPalm() { displayRun(walkPolygons, ActiveLevel3 == 4); }

void modelPalmR() { displayRun(walkRender, false); }

void modelPalmDXF()
{
    // getPmm reads ModelMode, so it is set before the flags are derived, and both ways out put
    // ActiveLevel3 back.
    ModelMode = 5;
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    PalmPDXFxxx();
    PrepareDXFP();
    if (DXFError != 0) {
        // The frond builders write DXF faces while savePalm is 1, so it is cleared on failure too;
        // otherwise a later screen run would write instead of draw.
        savePalm = 0;
        closeDXFStatus();
        ModelMode = ActiveLevel3;
        return;
    }
    const point4 P = initTreeAnchor();
    getPmm();
    ALL2Branches = 1;
    modelTrunk3PDXF(P);
    savePalm = 0;
    if (SaveModelPart == 0 && CountSegments == 0 && ENVm >= 1 && DXFError == 0)
        SaveDXFEnvelopeP(29);
    closeDXFStatus();
    resetSAWbrsFP();
    ModelMode = ActiveLevel3;
}
