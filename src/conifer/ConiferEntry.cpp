// The conifer entry points: each derives the working values from CPP, sets
// up the output, builds the colour lines and the trunk's start values, walks
// the tree (twice while the crown envelope is built) and finishes the output.
// The drawing sink that walks every placed child lives here too.
#include "conifer/ConiferEntry.h"

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferValues.h"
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
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "base/WalkStart.h"
#include "machinery/DxfPasses.h"
#include "machinery/Envelope.h"
#include "base/MainWindowState.h"
#include "machinery/SawCuts.h"
#include "platform/Platform.h"

// ---- the drawing sink: every child is walked at once into the same sink

void ConiferSink::bough(const ConiferBoughArgs& a) { walkBoughC(a, *this); }
void ConiferSink::branch(const ConiferBranchArgs& a) { walkBranchC(a, *this); }
void ConiferSink::tfBranch(const ConiferBranchArgs& a) { walkTFBranchC(a, *this); }
void ConiferSink::twig(const ConiferTwigArgs& a) { walkTwigC(a, *this); }

ConiferColourLines coniferColourLines()
{
    ConiferColourLines c;
    c.LCc = BTRlcnA == 1 ? clVal(0, 15, BTRh, BTRpc) : clVal(0, BTRpc, BTRh, BTRpc);
    const double v = CPP[163].ccv, u = CPP[163].cmx;
    c.Cs = static_cast<int16_t>(175 + roundT16((u - v) * (CLFpc - 175) / 100.0));
    c.FCc = clVal(1, c.Cs, 10, CLFpc);
    return c;
}

namespace {

// What one walk of the tree needs; set by the entry before it walks.
struct TreeWalk {
    point4 P;
    ConiferColourLines lines;
    ConiferSink* sink;
};
TreeWalk gWalk = {};

void walkTree()
{
    walkTrunkC(gWalk.P, BTRh, BBTh, BBGd, 0, 0, gWalk.lines.LCc, gWalk.lines.FCc, *gWalk.sink);
}

}  // namespace

void modelTree1CxWith(ConiferSink& sink)
{
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (!(CPP[2].ccv > 0))
        return;
    if (AutoScale == 1 && SawActive == 0)
        takeFittedScale();
    const point4 tMaxXYZp = maxXYZp, tMinXYZp = minXYZp;
    resetMinMaxScale();
    TreeParametersC();
    resetMax();
    gWalk.P = initTreeAnchor();
    gWalk.lines = coniferColourLines();
    gWalk.sink = &sink;
    ALL2Branches = 1;
    getBmm();
    if (CalculateSAW != 1)
        FillRect(hORVADCc, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
    if (ActiveLevel3 == 4)
        envelopeDrawing(walkTree, resetSAWbrsFC, 0);
    else
        walkTree();
    if (JumpToEventLoop == 1) {
        maxXYZp = tMaxXYZp;
        minXYZp = tMinXYZp;
    } else {
        getScaleFactor(BTRh, BBGl);
    }
    resetSAWbrsFC();
    SelectObject(hORVADCc, ORVApens[0]);
}

void modelTree1CDXFxWith(ConiferSink& sink)
{
    ModelMode = 5;
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (CPP[2].ccv > 0) {
        TreePCDXFxxx();
        PrepareDXFC();
        if (DXFError != 0) {
            closeDXFStatus();
        } else {
            gWalk.P = initTreeAnchor();
            gWalk.lines = coniferColourLines();
            gWalk.sink = &sink;
            ALL2Branches = 1;
            getBmm();
            walkTree();
            if (SaveModelPart == 0 && CountSegments == 0 && ENVm > 0 && DXFError == 0)
                SaveDXFEnvelope(14);
            closeDXFStatus();
            resetSAWbrsFC();
        }
    } else if (CountSegments == 1) {
        // Nothing to walk, but the counting pass must end here: a later
        // writing pass would otherwise run as a counting pass. A writing pass
        // has opened no file, so there is nothing else to close.
        closeDXFStatus();
    }
    ModelMode = ActiveLevel3;
}

void modelTree1Cx()
{
    ConiferSink sink;
    modelTree1CxWith(sink);
}

void modelTree1CDXFx()
{
    ConiferSink sink;
    modelTree1CDXFxWith(sink);
}
