// System services without a window: the millisecond clock and waits, key
// state, cursors, beep, screen and activation queries, the program's path,
// and the growable private heap. Display.cpp supplies the backend parts;
// files by handle are in Files.cpp.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/KernelObject.h"
#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

bool gManualClock = false;
DWORD gManualTicks = 0;
HCURSOR gCurrentCursor = nullptr;

namespace {
std::function<bool(DWORD, int)> gSleepHold;   // test hook: keeps a sleep going
} // namespace

// ---- clock ----------------------------------------------------------------
DWORD GetTickCount()
{
    if (gManualClock)
        return gManualTicks;
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    // Start above zero so that "now - 0" differences look like a running clock.
    return DWORD(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1000u;
}

void Sleep(DWORD ms)
{
    const DWORD t0 = GetTickCount();
    if (gManualClock)
        gManualTicks += ms;
    for (int pass = 0;; ++pass) {
        backendPumpPainted();
        const bool held = gSleepHold && gSleepHold(ms, pass);
        const DWORD gone = GetTickCount() - t0;
        if (gone >= ms && !held)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(held ? 1 : std::min<DWORD>(ms - gone, 10)));
    }
}

void TestHoldSleeps(std::function<bool(DWORD ms, int pass)> hold) { gSleepHold = std::move(hold); }

void TestUseManualClock(bool on)
{
    if (on && !gManualClock)
        gManualTicks = 1000;
    gManualClock = on;
}
void TestAdvanceClock(DWORD ms) { gManualTicks += ms; }

// ---- keys, cursor, beep, screen --------------------------------------------
SHORT GetAsyncKeyState(int vk) { return gKeyDown[vk & 255] ? SHORT(0x8000) : SHORT(0); }
SHORT GetKeyState(int vk) { return gKeyTaken[vk & 255] ? SHORT(0x8000) : SHORT(0); }
void TestSetKeyState(int vk, bool down) { gKeyDown[vk & 255] = gKeyTaken[vk & 255] = down; }

HCURSOR SetCursor(HCURSOR c)
{
    HCURSOR old = gCurrentCursor;
    if (c != gCurrentCursor) {
        gCurrentCursor = c;
        backendCursorChanged();
    }
    return old;
}
HCURSOR GetCursor() { return gCurrentCursor; }

BOOL GetCursorPos(POINT* p)
{
    if (!p)
        return FALSE;
    *p = gCursorScreen;
    return TRUE;
}
void TestSetCursorPos(int x, int y) { gCursorScreen = POINT{x, y}; }

std::string TestCursorName(HCURSOR c) { return c ? c->name : std::string(); }

namespace {
int gBeeps = 0;
}
BOOL MessageBeep(UINT)
{
    gBeeps++;
    backendBeep();
    return TRUE;
}
int TestBeepCount() { return gBeeps; }

int GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN)
        return backendScreenWidth();
    if (index == SM_CYSCREEN)
        return backendScreenHeight();
    return 0;
}

BOOL IsAppActive() { return gAppActive ? TRUE : FALSE; }

HWND GetActiveWindow()
{
    if (!gAppActive)
        return nullptr;
    for (HWND w : topLevelWindows())
        if (w->visible)
            return w;
    return nullptr;
}

DWORD GetVersion() { return 10u; }

DWORD GetModuleFileName(HINSTANCE, char* buf, DWORD size)
{
    if (!buf || size == 0)
        return 0;
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0 || DWORD(n) >= size) {
        buf[0] = '\0';
        SetLastError(n <= 0 ? ErrorFromErrno(errno) : ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    std::memcpy(buf, path, size_t(n));
    buf[n] = '\0';
    return DWORD(n);
}

// ---- private heap ---------------------------------------------------------
// Blocks come from the C allocator; the heap keeps their sizes so that it can
// count them, answer HeapSize and free them all at HeapDestroy. A freed block
// may wait among the spares for the next block of its size.
HANDLE HeapCreate(DWORD, size_t, size_t)
{
    auto* h = new KernelObject;
    h->kind = KernelObject::Heap;
    return h;
}

static bool isHeap(HANDLE h) { return h && h != INVALID_HANDLE_VALUE && h->kind == KernelObject::Heap; }

namespace {

constexpr size_t kSparesPerSize = 4096;

KernelObject::Spare* sparesOf(HANDLE heap, size_t n)
{
    for (KernelObject::Spare& s : heap->spares)
        if (s.n == n && !s.blocks.empty())
            return &s;
    return nullptr;
}

// Keeps a freed block of n bytes for reuse, or returns it to the C allocator.
void spareOrFree(HANDLE heap, void* p, size_t n)
{
    KernelObject::Spare* slot = nullptr;
    for (KernelObject::Spare& s : heap->spares) {
        if (s.n == n) {
            slot = &s;
            break;
        }
        if (slot == nullptr && s.blocks.empty())
            slot = &s;
    }
    if (slot == nullptr || slot->blocks.size() >= kSparesPerSize) {
        std::free(p);
        return;
    }
    slot->n = n;
    slot->blocks.push_back(p);
}

}  // namespace

void* HeapAlloc(HANDLE heap, DWORD flags, size_t n)
{
    if (!isHeap(heap))
        return nullptr;
    void* p = nullptr;
    if (KernelObject::Spare* s = sparesOf(heap, n)) {
        p = s->blocks.back();
        s->blocks.pop_back();
        if (flags & HEAP_ZERO_MEMORY)
            std::memset(p, 0, n);
    } else {
        p = (flags & HEAP_ZERO_MEMORY) ? std::calloc(n ? n : 1, 1) : std::malloc(n ? n : 1);
    }
    if (p)
        heap->blocks.insert(p, n);
    return p;
}

void* HeapReAlloc(HANDLE heap, DWORD flags, void* p, size_t n)
{
    const size_t* kept = isHeap(heap) ? heap->blocks.find(p) : nullptr;
    if (kept == nullptr)
        return nullptr;
    const size_t old = *kept;
    // A new block, the old one copied and freed: the table forgets the old
    // block while it is still valid (a failed allocation keeps it).
    void* q = std::malloc(n ? n : 1);
    if (!q)
        return nullptr;
    std::memcpy(q, p, old < n ? old : n);
    heap->blocks.erase(p);
    std::free(p);
    heap->blocks.insert(q, n);
    if ((flags & HEAP_ZERO_MEMORY) && n > old)
        std::memset(static_cast<char*>(q) + old, 0, n - old);
    return q;
}

BOOL HeapFree(HANDLE heap, DWORD, void* p)
{
    if (!p)
        return TRUE;
    size_t n = 0;
    if (!isHeap(heap) || !heap->blocks.erase(p, &n))
        return FALSE;
    spareOrFree(heap, p, n);
    return TRUE;
}

size_t HeapSize(HANDLE heap, DWORD, const void* p)
{
    if (!isHeap(heap))
        return size_t(-1);
    const size_t* n = heap->blocks.find(p);
    return n == nullptr ? size_t(-1) : *n;
}

BOOL HeapDestroy(HANDLE heap)
{
    if (!isHeap(heap))
        return FALSE;
    heap->blocks.forEach([](void* p) { std::free(p); });
    for (const KernelObject::Spare& s : heap->spares)
        for (void* p : s.blocks)
            std::free(p);
    delete heap;
    return TRUE;
}

size_t HeapAllocationCount(HANDLE heap) { return isHeap(heap) ? heap->blocks.size() : 0; }
