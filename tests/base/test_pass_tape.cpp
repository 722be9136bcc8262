// The tape that carries a counting pass's values to its writing pass: a
// replay hands out an entry's results only for its arguments' exact bits,
// finds an entry a little ahead of or behind its place, never one outside
// that window, and a tape started anew or emptied holds nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "base/PassTape.h"

namespace {

using Tape = PassTape<2, 1>;

Tape::Key key(double a, double b)
{
    return Tape::keyOf({a, b});
}

// Entries (i, i + 0.5) -> 1000 + i, i = 0..n-1: the value tells the entry.
void recordUpTo(Tape& t, int n)
{
    t.start();
    for (int i = 0; i < n; ++i)
        t.record(key(i, i + 0.5), {1000.0 + i});
}

TEST(PassTape, ReplayGivesAnEntryOnlyForItsExactArgumentsNearItsPlace)
{
    Tape t;
    struct Step {
        double a, b;
        double want;   // NAN: nothing found
    };
    const struct {
        const char* what;
        std::vector<Step> asks;
    } cases[] = {
        {"in order", {{0, 0.5, 1000}, {1, 1.5, 1001}, {2, 2.5, 1002}}},
        {"skipping entries ahead", {{3, 3.5, 1003}, {7, 7.5, 1007}, {8, 8.5, 1008}}},
        {"one behind the place", {{2, 2.5, 1002}, {1, 1.5, 1001}, {3, 3.5, 1003}}},
        {"beyond the window ahead", {{0, 0.5, 1000}, {20, 20.5, NAN}, {1, 1.5, 1001}}},
        {"far behind the place", {{30, 30.5, NAN}, {6, 6.5, 1006}, {0, 0.5, NAN}}},
        {"a sign or a last bit apart", {{-0.0, 0.5, NAN}, {0, std::nextafter(0.5, 1.0), NAN}, {0, 0.5, 1000}}},
        {"one argument of another entry",
         {{0, 1.5, NAN}, {1, 0.5, NAN}, {3, 3.5, 1003}, {1, 2.5, NAN}, {2, 1.5, NAN}, {5, 4.5, NAN}}},
    };
    for (const auto& c : cases) {
        recordUpTo(t, 40);
        t.rewind();
        for (const Step& s : c.asks) {
            const double* got = t.replay(key(s.a, s.b));
            if (std::isnan(s.want))
                EXPECT_EQ(got, nullptr) << c.what << ": (" << s.a << ", " << s.b << ")";
            else if (got == nullptr)
                ADD_FAILURE() << c.what << ": (" << s.a << ", " << s.b << ") not found";
            else
                EXPECT_EQ(*got, s.want) << c.what;
        }
    }
}

TEST(PassTape, StartedAnewOrEmptiedItHoldsNothing)
{
    Tape t;
    recordUpTo(t, 5);
    EXPECT_EQ(t.size(), 5u);
    t.start();
    t.rewind();
    EXPECT_EQ(t.replay(key(0, 0.5)), nullptr);
    for (void (Tape::*clear)() : {&Tape::empty, &Tape::release}) {
        recordUpTo(t, 5);
        (t.*clear)();
        t.rewind();
        EXPECT_EQ(t.replay(key(0, 0.5)), nullptr);
        EXPECT_EQ(t.size(), 0u);
    }
    // Records past its room are dropped, never written over.
    recordUpTo(t, 0);
    for (size_t i = 0; i < Tape::kMaxEntries + 3; ++i)
        t.record(key(double(i), 0.0), {double(i)});
    EXPECT_EQ(t.size(), Tape::kMaxEntries);
    t.empty();
}

// The passes' switches around the kept values: a value taken while one pass
// records and replayed in the next is the value the calls give, and work set
// aside neither records nor replays.
TEST(PassTape, KeptValuesThroughRecordingAndReplayAreTheCallsValues)
{
    const double angles[] = {12.345678901, -0.0, 359.99999999, 1e-300, 181.25, 0.1 + 0.2};
    auto fresh = [](double A) { return Turn{std::sin(A * euler), std::cos(A * euler)}; };
    // Another angle in each angle's slot, so the next turnOf of it misses.
    auto evict = [&] {
        for (double A : angles) {
            const uint64_t k = std::bit_cast<uint64_t>(A);
            TurnSlot& slot = gTurnSlots[(k * 0x9E3779B97F4A7C15ull) >> (64 - kTurnBits)];
            slot = TurnSlot{std::bit_cast<uint64_t>(7.0), fresh(7.0)};
        }
    };
    evict();
    startTapeRecording();
    for (double A : angles)
        turnOf(A);
    stopTapeRecording();
    evict();
    startTapeReplay();
    {
        TapeAside aside;
        EXPECT_EQ(gTapeMode, TapeMode::Off);
    }
    EXPECT_EQ(gTapeMode, TapeMode::Replay);
    for (int pass = 0; pass < 2; ++pass) {
        for (double A : angles) {
            const Turn t = turnOf(A), f = fresh(A);
            EXPECT_EQ(std::bit_cast<uint64_t>(t.s), std::bit_cast<uint64_t>(f.s)) << A;
            EXPECT_EQ(std::bit_cast<uint64_t>(t.c), std::bit_cast<uint64_t>(f.c)) << A;
        }
        evict();
    }
    resetPassTapes();
    EXPECT_EQ(gTapeMode, TapeMode::Off);
}

}  // namespace
