// The record's room (blocks kept from export to export) and its replay.
#include "base/DxfWriteRecord.h"

#include <memory>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "platform/Platform.h"

namespace {

constexpr size_t kBlock = size_t(4) << 20;
// A record larger than this is not kept: that tree's writing pass walks.
constexpr size_t kMaxBlocks = 64;
size_t gMaxBlocks = kMaxBlocks;

// Blocks come from the system in large pages where it has them: a record of
// tens of MiB then costs a few dozen page faults, not thousands.
struct Block {
    struct Release {
        void operator()(std::byte* p) const { VirtualFree(p, 0, MEM_RELEASE); }
    };
    std::unique_ptr<std::byte, Release> room;   // pages are touched as they fill
    size_t used = 0;
};

std::vector<Block> gBlocks;
size_t gAt = 0;          // the block being filled
bool gComplete = false;  // a finished record waits

// Room kept from one export to the next; a larger record's room goes back to
// the system when the record is used up or dropped.
constexpr size_t kKeptBlocks = 16;

void emptyBlocks()
{
    for (Block& b : gBlocks)
        b.used = 0;
    gAt = 0;
    if (gBlocks.size() > kKeptBlocks && !dxfrecord::gRecording)
        gBlocks.resize(kKeptBlocks);
}

}  // namespace

namespace dxfrecord {

// The record is given up: this export's writing pass walks.
void* giveUp()
{
    gRecording = false;
    emptyBlocks();
    return nullptr;
}

void* take(size_t n)
{
    for (;;) {
        if (gAt >= gMaxBlocks)
            return giveUp();   // too large to keep
        if (gAt == gBlocks.size()) {
            auto* room = static_cast<std::byte*>(VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
            if (room == nullptr)
                return giveUp();   // out of memory
            gBlocks.push_back(Block{std::unique_ptr<std::byte, Block::Release>(room), 0});
        }
        Block& b = gBlocks[gAt];
        if (kBlock - b.used >= n) {
            void* at = b.room.get() + b.used;
            b.used += n;
            return at;
        }
        ++gAt;
    }
}

int64_t branchesNow()
{
    return ALL2Branches;
}

}  // namespace dxfrecord

void startWriteRecord(bool allowed)
{
    emptyBlocks();
    gComplete = false;
    dxfrecord::gRecording = DXFWriteRecordAsked && allowed;
}

void stopWriteRecord(bool complete)
{
    gComplete = dxfrecord::gRecording && complete;
    dxfrecord::gRecording = false;
    if (!gComplete)
        emptyBlocks();
}

bool haveWriteRecord()
{
    return gComplete;
}

void replayWrites()
{
    // A walk polls once per element; an element makes a dozen writes or so.
    constexpr unsigned kWritesPerPoll = 16;
    gComplete = false;
    unsigned sincePoll = kWritesPerPoll;
    for (size_t i = 0; i < gBlocks.size() && i <= gAt; ++i) {
        const Block& b = gBlocks[i];
        for (size_t off = 0; off < b.used;) {
            const auto* h = reinterpret_cast<const dxfrecord::Head*>(b.room.get() + off);
            ALL2Branches = h->branches;
            if (++sincePoll >= kWritesPerPoll) {
                sincePoll = 0;
                StopDrawing();
            }
            if (JumpToEventLoop == 1 || DXFError != 0) {
                emptyBlocks();
                return;
            }
            off += h->run(h + 1);
        }
    }
    emptyBlocks();
}

void dropWriteRecord()
{
    dxfrecord::gRecording = false;
    gComplete = false;
    emptyBlocks();
}

void releaseWriteRecord()
{
    dropWriteRecord();
    gBlocks.clear();
    gBlocks.shrink_to_fit();
}

size_t writeRecordSize()
{
    size_t n = 0;
    for (const Block& b : gBlocks)
        n += b.used;
    return n;
}

void limitWriteRecord(size_t blocks)
{
    gMaxBlocks = blocks == 0 ? kMaxBlocks : blocks;
}
