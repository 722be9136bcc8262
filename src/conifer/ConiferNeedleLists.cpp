// The render mode's needle lists on the private heap, and their painting.
#include "conifer/ConiferNeedleLists.h"

#include "conifer/ConiferNeedles.h"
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
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "platform/Platform.h"
#include "machinery/Rendering.h"

namespace {

// Keeps needles in doubly linked lists until they are painted. initNDList makes a head that
// carries no needle, addNDElement appends behind the last record, renderNeedles2 paints in either
// direction and disposeNDList frees from the head on. When memory runs out the shared empty head
// takes a list's place, so callers still get a usable pointer.
NDlink gEmptyHead = {};

void stopOutOfMemory()
{
    WalkAllocFailed = 1;
    JumpToEventLoop = 1;
}

}  // namespace

NDlink* initNDList()
{
    auto* R = static_cast<NDlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(NDlink)));
    if (R == nullptr) {
        stopOutOfMemory();
        return &gEmptyHead;
    }
    *R = NDlink{};
    return R;
}

NDlink* addNDElement(int16_t isBackND, point4 Pnd, point4 Pnd1, double Lnd, double Apg1, double And, double Andg,
                     double Andge, double NDcf, lCoef Andgc, double Tnd, double Tndg, int16_t Cnd, int32_t NDn,
                     NDlink* E)
{
    // Keeps the shared head unlinked; otherwise lists of different elements would run into each
    // other.
    if (E == nullptr || E == &gEmptyHead)
        return E;
    auto* R = static_cast<NDlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(NDlink)));
    if (R == nullptr) {
        stopOutOfMemory();
        // Nothing has been linked yet, so the list stays whole and E remains its tail.
        return E;
    }
    *R = NDlink{nullptr, E, isBackND, Pnd, Pnd1, Lnd, Apg1, And, Andg, Andge, NDcf, Andgc, Tnd, Tndg, Cnd, NDn};
    E->next = R;
    return R;
}

void disposeNDList(NDlink* E)
{
    while (E != nullptr && E != &gEmptyHead) {
        // Read before the free, since the record is gone afterwards.
        NDlink* next = E->next;
        HeapFree(ORVAheap, 0, E);
        E = next;
    }
}

void renderNeedles2(int isBackBR, const point4* Ppp, double Tppg, const NDlink* firstND, const NDlink* lastND)
{
    if (firstND == nullptr || lastND == nullptr)
        return;
    // The needles of one piece share the parent's inclination, and so its turns.
    NeedleBase base;
    double baseApg = 0;
    bool haveBase = false;
    auto paint = [&](const NDlink& n) {
        point4 prj;
        Pproduct(n.Pnd1, &prj, TM);
        if (OnCanvas1(&prj) != 1)
            return;
        OnCanvas = 1;
        // The base is worked out again only when the inclination differs in its bits, so a run of
        // needles from one piece shares it.
        if (!haveBase || !sameBits(baseApg, n.Apg1))
            base = needleBaseOf(n.Apg1, Tppg, 0, 0, 0), baseApg = n.Apg1, haveBase = true;
        processNeedle2(base, Ppp, &n.Pnd1, n.Lnd, needleAngleTurn(base, n.And), n.Andg, n.Andge, n.NDcf, n.Andgc, turnOf(-n.Tnd),
                       n.Tndg, n.Cnd);
    };
    if (isBackBR == 1) {
        // Needles appended as 1, 2, 3 are painted 3, 2, 1. Both directions leave out the head,
        // which holds no needle.
        for (const NDlink* e = lastND; e != nullptr && e != firstND && JumpToEventLoop == 0; e = e->prev)
            paint(*e);
    } else {
        for (const NDlink* e = firstND->next; e != nullptr && JumpToEventLoop == 0; e = e->next)
            paint(*e);
    }
}

ElementNeedleLists::ElementNeedleLists()
{
    // First and last both start at the head, so a list without needles paints nothing.
    firstNDb = lastNDb = initNDList();
    firstNDf = lastNDf = initNDList();
}

ElementNeedleLists::~ElementNeedleLists()
{
    // Freeing from the first record reaches the last one too, so the last pointers need no call.
    disposeNDList(firstNDb);
    disposeNDList(firstNDf);
}
