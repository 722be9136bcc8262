// The writes of a DXF writing pass, kept in order by the counting pass that
// runs just before it over the same tree, so that the writing pass makes them
// from the record instead of walking the tree a second time.
//
// The counting pass walks every element and widens the extents the file's
// header needs before its first entity; the writing pass walked the same tree
// again for the faces. When a count and a write run back to back (the export
// command with no count yet, `DXFWriteRecordAsked`), the counting pass works
// out everything the writers read as the writing pass would and keeps each
// write as a call with its values; the writing pass then runs the calls in
// the same order, between the same file set-up and end, and polls as a walk
// does. The record is only made where both passes walk the same elements: a
// foliage reduction thins the writing pass's leaves, and the crown envelope's
// second sampling needs the whole first one, so with either the writing pass
// walks as before. A record that outgrows its room is dropped (that writing
// pass walks too).
//
// A write is kept as a copy of a closure holding its values (never a pointer
// into the walk), and runs with the writers' own state as the writing pass
// has set it up (file, colours, units, leaf blocks, kept rings).
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "base/AppGlobals2.h"

// Set by whoever runs a counting pass and its writing pass back to back.
inline bool DXFWriteRecordAsked = false;

namespace dxfrecord {
struct Head {
    size_t (*run)(const void* closure);   // makes the write; gives the entry's size
    int64_t branches;                     // ALL2Branches when the write was made
};
inline bool gRecording = false;
// Room for n bytes (a multiple of 8) in the record; nullptr when the record is
// full, which ends the recording and drops the record.
void* take(size_t n);
int64_t branchesNow();
}  // namespace dxfrecord

// True while this counting pass keeps its writes: it then works out what the
// writers read and hands each write to recordWrite instead of counting only.
inline bool recordingWrites()
{
    return dxfrecord::gRecording && CountSegments == 1;
}

// The counting pass starts: a record is begun when one is asked for and the
// passes walk the same elements (`allowed`); any earlier record is dropped.
void startWriteRecord(bool allowed);
// The counting pass ends; a stopped one (`complete` false) leaves no record.
void stopWriteRecord(bool complete);
// Whether a complete record waits for the writing pass.
bool haveWriteRecord();
// The writing pass: every kept write in order, polling as a walk does; stops
// at a stop or a file error. The record is used up.
void replayWrites();
// No record (the room stays for the next export).
void dropWriteRecord();
// No record and no room.
void releaseWriteRecord();
// Bytes the record holds (tests).
size_t writeRecordSize();
// Tests: the record's room in blocks of 4 MiB (0: as the program has it).
void limitWriteRecord(size_t blocks);

// Keeps one write: f is called with no arguments when the writing pass
// replays it.
template <class F>
void recordWrite(const F& f)
{
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "a kept write holds plain values");
    static_assert(alignof(F) <= alignof(dxfrecord::Head));
    constexpr size_t kSize = (sizeof(dxfrecord::Head) + sizeof(F) + 7) / 8 * 8;
    void* at = dxfrecord::take(kSize);
    if (at == nullptr)
        return;
    auto* h = ::new (at) dxfrecord::Head{[](const void* c) {
                                             (*static_cast<const F*>(c))();
                                             return kSize;
                                         },
                                         dxfrecord::branchesNow()};
    ::new (static_cast<void*>(h + 1)) F(f);
}

// A write of the writing pass: made now, or kept while the counting pass
// records.
template <class F>
void dxfWrite(const F& f)
{
    if (recordingWrites())
        recordWrite(f);
    else
        f();
}
