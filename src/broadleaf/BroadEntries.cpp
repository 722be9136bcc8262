// The broadleaf entry points for lines, wire frame, envelope, saw search and
// the DXF passes, with the walk set-up they share (anchor, bark colour line,
// level-walk flags) and the drawing sink that walks every placed child. The
// render entry and its painter's-order lists belong to the render mode.
#include "broadleaf/BroadEntries.h"

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadStem.h"
#include "broadleaf/BroadWalk.h"
#include "base/WalkStart.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/Envelope.h"
#include "machinery/Palette.h"
#include "machinery/SawCuts.h"
#include "platform/Platform.h"
#include "machinery/LawsState.h"
#include "machinery/DxfState.h"
#include "machinery/TrunkWalkState.h"

// ---- the drawing sink: every child is walked at once into the same sink

BroadSink::~BroadSink() = default;
void BroadSink::ended(const WalkEnd&) {}
void BroadSink::bough(const BoughArgs& a) { walkBough(a, *this); }
void BroadSink::branch(const BranchArgs& a) { walkBranch(a, *this); }
void BroadSink::tfBranch(const BranchArgs& a) { walkTFBranch(a, *this); }
void BroadSink::twig(const TwigArgs& a) { walkTwig(a, *this); }

void BroadSink::stem(const StemArgs& a)
{
    modelStemx(a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn, a.rs, a.Ppp, a.Appg, a.Tppg, a.LastST, a.Ppr, a.Lp,
               a.Ap, a.Apg, a.Tp, a.Tpg, a.FCn);
}

// ---- set-up

void allFlagsActive()
{
    BTRmm = BBGmm = BTWmm = 1;
    BBRmm[1] = BBRmm[2] = BBRmm[3] = 1;
}

void adjustFlagsActive()
{
    if ((TreeType == 1 && (BLFm > 0 || BSTm >= 1)) || (TreeType == 2 && CNDm >= 1)) {
        allFlagsActive();
        return;
    }
    BTWmm = BTWm != 0 ? 1 : 0;
    BBRmm[3] = (BBRm[3] != 0 || BTWmm == 1) ? 1 : 0;
    BBRmm[2] = (BBRm[2] != 0 || BBRmm[3] == 1) ? 1 : 0;
    BBRmm[1] = (BBRm[1] != 0 || BBRmm[2] == 1) ? 1 : 0;
    BBGmm = (BBGm != 0 || BBRmm[1] == 1) ? 1 : 0;
    BTRmm = (BTRm != 0 || BBGmm == 1) ? 1 : 0;
}

void getBmm()
{
    if (ModelMode == 5) {
        if (CountSegments == 0 && ENVm < 1)
            adjustFlagsActive();
        else
            allFlagsActive();
    } else if (ModelMode == 4) {
        allFlagsActive();
    } else {
        adjustFlagsActive();
    }
}

lCoef getBarkColorLine()
{
    if (BTRlcnA == 1) {
        double L1 = BBRl[1] * BBGl;
        double L2 = BBRl[2] * L1;
        double L3 = BBRl[3] * L2;
        double tL = BBGl + BTRh + L1 + L2 + L3 + BTWl;
        return clVal(0, 15, tL, BTRpc);
    }
    return clVal(0, BTRpc, BTRh, BTRpc);
}

// ---- entries

namespace {

// What one walk of the tree needs; set by the entry before it walks.
struct TreeWalk {
    point4 P;
    lCoef LCc;
    BroadSink* sink;
};
TreeWalk gWalk = {};

void walkTree()
{
    walkTrunk(gWalk.P, BTRh, BBTh, BBGd, 0, 0, gWalk.LCc, *gWalk.sink);
}

}  // namespace

void modelTree1xWith(BroadSink& sink)
{
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (!(BPP[2].ccv > 0))
        return;
    if (AutoScale == 1 && SawActive == 0) {
        ScaleFactor = cScaleFactor;
        getCanvasW();
    }
    point4 tMaxXYZp = maxXYZp, tMinXYZp = minXYZp;
    resetMinMaxScale();
    TreeParametersB();
    resetMax();
    gWalk.P = initTreeAnchor();
    gWalk.LCc = getBarkColorLine();
    gWalk.sink = &sink;
    ALL2Branches = 1;
    getBmm();
    if (CalculateSAW != 1)
        FillRect(hORVADCc, &PaintZoneIn2, ORVAbrush[TBackground == 1 ? 0 : 255]);
    if (ActiveLevel3 == 4) {
        envelopeDrawing(walkTree, resetSAWbrsFB, 0);
    } else {
        walkTree();
    }
    if (JumpToEventLoop == 1) {
        maxXYZp = tMaxXYZp;
        minXYZp = tMinXYZp;
    } else {
        getScaleFactor(BTRh, BBGl);
    }
    resetSAWbrsFB();
    SelectObject(hORVADCc, ORVApens[0]);
}

void modelTree1x()
{
    BroadSink sink;
    modelTree1xWith(sink);
}

void modelTree1DXFx()
{
    BroadSink sink;
    modelTree1DXFxWith(sink);
}

void modelTree1DXFxWith(BroadSink& sink)
{
    ModelMode = 5;
    JumpToEventLoop = 0;
    oldCheckMouseTime = GetTickCount();
    if (BPP[2].ccv > 0) {
        TreePBDXFxxx();
        PrepareDXFB();
        if (DXFError != 0) {
            closeDXFStatus();
        } else {
            gWalk.P = initTreeAnchor();
            gWalk.LCc = getBarkColorLine();
            gWalk.sink = &sink;
            ALL2Branches = 1;
            getBmm();
            walkTree();
            if (SaveModelPart == 0 && CountSegments == 0 && ENVm > 0 && DXFError == 0)
                SaveDXFEnvelope(12);
            closeDXFStatus();
            resetSAWbrsFB();
        }
    } else if (CountSegments == 1) {
        // Nothing to walk, but the counting state must end here: a later
        // writing pass would otherwise run as a counting pass. A writing pass
        // has opened no file yet, so there is nothing else to close.
        closeDXFStatus();
    }
    ModelMode = ActiveLevel3;
}
