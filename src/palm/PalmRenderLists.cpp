// The render mode's lists and tables: growth of the per-drawing lists on the
// private heap, the leaf-base stub lists' release, the owner that frees a
// drawing's lists once whichever way the drawing ends, and the reset.
#include "palm/PalmRenderState.h"

#include <cstring>

#include "base/MainWindowState.h"
#include "platform/Platform.h"

template <class T>
bool PalmList<T>::append(const T& e)
{
    if (n + 1 >= cap) {
        // A new block twice the size, the entries copied over, the old freed.
        const int64_t grown = cap > 0 ? int64_t(cap) * 2 : 32;
        if (grown > INT32_MAX)
            return false;
        auto* p = static_cast<T*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(T) * size_t(grown)));
        if (p == nullptr) {
            WalkAllocFailed = 1;
            JumpToEventLoop = 1;
            return false;
        }
        if (data != nullptr) {
            std::memcpy(static_cast<void*>(p), data, sizeof(T) * size_t(n + 1));
            HeapFree(ORVAheap, 0, data);
        }
        data = p;
        cap = int32_t(grown);
    }
    ++n;
    data[n] = e;
    return true;
}

template <class T>
void PalmList<T>::release()
{
    if (data != nullptr)
        HeapFree(ORVAheap, 0, data);
    data = nullptr;
    n = cap = 0;
}

template struct PalmList<PStem2PR>;
template struct PalmList<PLeaf2PR>;

PSTlink* disposePSTList(PSTlink* first)
{
    while (first != nullptr) {
        PSTlink* next = first->next;
        HeapFree(ORVAheap, 0, first);
        first = next;
    }
    return nullptr;
}

void PalmRenderLists::releaseStubs()
{
    firstSTb = lastSTb = disposePSTList(firstSTb);
    firstSTf = lastSTf = disposePSTList(firstSTf);
}

PalmRenderLists::~PalmRenderLists()
{
    releaseStubs();
    PStem2b.release();
    PStem2f.release();
    PLeaf2b.release();
    PLeaf2f.release();
}

void resetPalmRenderState()
{
    PTrunk.release();
    PCShaft.release();
    PTRBFswP.release();
    PTRBFswN = 0;
    PTRBFsw = 0;
    PStemB.release();
    PLeaf.release();
}
