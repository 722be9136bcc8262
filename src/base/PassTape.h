// Results of pure computations kept in the order a DXF counting pass made
// them, for the writing pass that follows it over the same tree: that pass
// asks for the same values in nearly the same order (its kept-value tables
// can answer some that the counting pass had to compute). An entry holds its
// arguments' exact bits (every value the computation reads) and its results;
// a result is only ever handed out for the same bits, so a tape left by
// another tree, other settings or another kind can cost a computation but
// never change a value.
//
// The passes switch the tapes: a counting pass records (from empty), the
// writing pass replays, and its end (or failure) empties every tape. A tape
// holds at most 16 MiB. Outside
// the passes the tapes are off and the computations run as always. Work the
// writing pass alone does (rings, frames, faces, leaves) runs with the tapes
// set aside, so it neither looks for its values nor disturbs the replay.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

enum class TapeMode : uint8_t { Off, Record, Replay };
inline TapeMode gTapeMode = TapeMode::Off;

// Every tape links itself into one list so the passes can switch them all.
class PassTapeBase {
public:
    PassTapeBase();
    PassTapeBase(const PassTapeBase&) = delete;
    PassTapeBase& operator=(const PassTapeBase&) = delete;
    virtual void start() = 0;     // empty, with room to record
    virtual void rewind() = 0;    // replay from the first entry
    virtual void empty() = 0;     // no entries (the room is kept for the next pass)
    virtual void release() = 0;   // no entries, no room
    PassTapeBase* next() const { return next_; }

protected:
    ~PassTapeBase();   // leaves the list

private:
    PassTapeBase* next_;
};

// The counting pass starts: every tape emptied, then recording.
void startTapeRecording();
// The counting pass ends: the tapes keep their entries, recording stops.
void stopTapeRecording();
// The writing pass starts: every tape replays from its first entry.
void startTapeReplay();
// The writing pass ends or fails: every tape emptied, off. The room the
// tapes took stays for the next export (the pages a pass filled are not
// taken from the system again for every export).
void endPassTapes();
// The program's state is reset: every tape emptied, its room given back.
void resetPassTapes();

// Work of the writing pass alone (what the counting pass skips): its values
// are neither recorded nor looked for.
class TapeAside {
public:
    TapeAside() : kept_(gTapeMode) { gTapeMode = TapeMode::Off; }
    ~TapeAside() { gTapeMode = kept_; }
    TapeAside(const TapeAside&) = delete;
    TapeAside& operator=(const TapeAside&) = delete;

private:
    TapeMode kept_;
};

// One tape of a computation of NIn doubles giving NOut doubles; it holds at
// most 16 MiB (later results of a long pass are not recorded).
template <int NIn, int NOut>
class PassTape final : public PassTapeBase {
public:
    struct Key {
        uint64_t bits[NIn];
        bool operator==(const Key&) const = default;
    };

private:
    struct Entry {
        Key key;
        double out[NOut];
    };

public:
    static constexpr size_t kMaxEntries = (size_t(16) << 20) / sizeof(Entry);
    // The window the replay looks in around its place for the asked key: the
    // writing pass skips entries its own kept tables answer, and can ask for
    // a value a little later than the counting pass did.
    static constexpr std::ptrdiff_t kBehind = 4, kAhead = 8;

    static Key keyOf(const double (&in)[NIn])
    {
        Key k;
        for (int i = 0; i < NIn; ++i)
            k.bits[i] = std::bit_cast<uint64_t>(in[i]);
        return k;
    }

    void record(const Key& key, const double (&out)[NOut])
    {
        if (end_ == cap_)
            return;
        end_->key = key;
        for (int i = 0; i < NOut; ++i)
            end_->out[i] = out[i];
        ++end_;
    }

    // The results kept for key near the replay's place, nullptr when no entry
    // there holds it (the place stays; a found entry moves it past).
    const double* replay(const Key& key)
    {
        Entry* const first = entries_.get();
        const Entry* last = end_ - at_ < kAhead ? end_ : at_ + kAhead;
        for (Entry* e = at_; e != last; ++e)
            if (e->key == key) {
                at_ = e + 1;
                return e->out;
            }
        const Entry* from = at_ - first < kBehind ? first : at_ - kBehind;
        for (const Entry* e = from; e != at_; ++e)
            if (e->key == key)
                return e->out;
        return nullptr;
    }

    void start() override
    {
        if (!entries_)
            entries_.reset(new Entry[kMaxEntries]);   // pages are touched as they fill
        at_ = end_ = entries_.get();
        cap_ = end_ + kMaxEntries;
    }
    void rewind() override { at_ = entries_.get(); }
    void empty() override { at_ = end_ = entries_.get(); }
    void release() override
    {
        entries_.reset();
        at_ = end_ = cap_ = nullptr;
    }

    size_t size() const { return size_t(end_ - entries_.get()); }

private:
    std::unique_ptr<Entry[]> entries_;
    Entry* at_ = nullptr;
    Entry* end_ = nullptr;
    Entry* cap_ = nullptr;
};
