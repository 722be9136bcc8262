// The kernel objects a HANDLE stands for: open files and private heaps.
// Files.cpp works the files, Services.cpp the heaps.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Platform.h"

// The private heap's blocks and their sizes, in a table open-addressed by
// block address (linear probing; a removal shifts the entries after it back),
// so that keeping a block allocates nothing of its own. At most half full.
class BlockTable {
public:
    size_t size() const { return count; }
    size_t* find(const void* p)
    {
        if (slots.empty() || p == nullptr)
            return nullptr;
        for (size_t i = home(p);; i = (i + 1) & mask()) {
            if (slots[i].p == p)
                return &slots[i].n;
            if (slots[i].p == nullptr)
                return nullptr;
        }
    }
    // p is not in the table.
    void insert(void* p, size_t n)
    {
        if (2 * (count + 1) > slots.size())
            grow();
        place(p, n);
        ++count;
    }
    // Removes p; its size goes to *n when given.
    bool erase(const void* p, size_t* n = nullptr)
    {
        if (slots.empty() || p == nullptr)
            return false;
        size_t i = home(p);
        while (slots[i].p != p) {
            if (slots[i].p == nullptr)
                return false;
            i = (i + 1) & mask();
        }
        if (n != nullptr)
            *n = slots[i].n;
        // Close the gap: an entry further on moves back into it unless its
        // home lies cyclically after the gap and at or before the entry.
        for (size_t j = (i + 1) & mask(); slots[j].p != nullptr; j = (j + 1) & mask()) {
            const size_t k = home(slots[j].p);
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!stays) {
                slots[i] = slots[j];
                i = j;
            }
        }
        slots[i] = Slot{};
        --count;
        return true;
    }
    template <class F>
    void forEach(F f) const
    {
        for (const Slot& s : slots)
            if (s.p != nullptr)
                f(s.p);
    }

private:
    struct Slot {
        void* p = nullptr;
        size_t n = 0;
    };
    std::vector<Slot> slots;   // a power of two long, or empty
    size_t count = 0;
    size_t mask() const { return slots.size() - 1; }
    size_t home(const void* p) const
    {
        // Blocks are aligned: the low bits say nothing; a multiplicative hash
        // spreads the rest over the table.
        const uint64_t h = (uint64_t(reinterpret_cast<uintptr_t>(p)) >> 4) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 32) & mask();
    }
    void place(void* p, size_t n)
    {
        size_t i = home(p);
        while (slots[i].p != nullptr)
            i = (i + 1) & mask();
        slots[i] = Slot{p, n};
    }
    void grow()
    {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
        for (const Slot& s : old)
            if (s.p != nullptr)
                place(s.p, s.n);
    }
};

// The disk is asked to keep what a committing file has so far while the
// program is still writing it (see askSyncAhead in Files.cpp): a thread of the file's
// own runs those syncs, one at a time, and keeps the first failure.
struct SyncAhead {
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    bool asked = false, stop = false;
    int error = 0;   // errno of the first failed sync
};

struct KernelObject {
    enum Kind { File, Heap } kind = File;
    // file
    int fd = -1;
    bool commits = false;       // replaces target on close (until then without a name, or named temp)
    std::string target, temp;   // temp: the name it has beside the target, if any
    bool failed = false;        // a write failed: never commit
    std::vector<uint8_t> out;   // write buffer
    size_t unstarted = 0;       // bytes written since the disk was last asked to start on them
    size_t unsynced = 0;        // bytes written since the last sync ahead was asked for
    std::unique_ptr<SyncAhead> syncer;
    // heap
    BlockTable blocks;
    // Freed blocks kept for the next allocations of their size (a walk's
    // list records are all one size and come and go by the thousand): a few
    // sizes, a bounded number of each.
    struct Spare {
        size_t n = 0;
        std::vector<void*> blocks;
    };
    std::array<Spare, 4> spares;
};
