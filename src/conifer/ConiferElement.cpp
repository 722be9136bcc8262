// One conifer element's stretches and caps: the shared segment walkers with
// the element's needle sinks in place of the plain ones.
#include "conifer/ConiferElement.h"

#include <cmath>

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
#include "machinery/SegmentWalk.h"

// Couples one element's wood walk with its needles. needles and startNeedles load the needle state
// first; walk and cap then expose it to the segment walkers through the global ElementOut.
void ConiferElement::needles(const point4& cPpr, lCoef FCpc, double FCpk, int64_t* NDsgCount)
{
    out.needles.Ppr = cPpr;
    out.needles.FCpc = FCpc;
    out.needles.FCpk = FCpk;
    out.needles.FCpc1 = static_cast<int16_t>(std::trunc(yVal(&FCpc, e.Hc)));
    out.needles.NDsgCount = NDsgCount;
}

void ConiferElement::startNeedles(int32_t* saveR1, double bare, double Lp, lCoef FCpc)
{
    *saveR1 = RandomG();
    nd.NDT1 = static_cast<int16_t>(std::trunc(A0360R(360.0 * *saveR1 / 32768.0)));
    nd.NDn = 1;
    // With bare 0.5, Lp 2 and Hc 0.1 the first needle sits at 1.101.
    nd.NDhc = bare * Lp + e.Hc + 0.001;
    out.needles.FCpc1 = static_cast<int16_t>(std::trunc(yVal(&FCpc, e.Hc)));
}

void ConiferElement::walk(double d)
{
    // Linked on each call, so a copied element uses its own nd.
    out.needles.nd = &nd;
    ElementOut = &out;
    e.walk(d);
    // Cleared rather than put back to its former value, so these calls must not nest.
    ElementOut = nullptr;
}

void ConiferElement::cap(int tuft)
{
    out.needles.nd = &nd;
    out.needles.NDlg = tuft;
    ElementOut = &out;
    e.cap();
    ElementOut = nullptr;
}

void restoreChain(int32_t saveR1)
{
    // A draw of 0 continues from 1; 57 continues from 57.
    randSeedG = saveR1 != 0 ? saveR1 : 1;
}

double curvingEnd(const lCoef& Apc, double Hae, double Lp)
{
    return Apc.a == 0.0 ? Lp : Hae;
}
