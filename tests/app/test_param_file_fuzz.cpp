// Thousands of mutated parameter files (bit flips, truncations, fields set to
// edge values, random bytes) from valid files of every kind, zoomed and not:
// each either loads completely or changes nothing, and nothing crashes.
// Fixed seed; the mutations are drawn from the raw engine output only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/ParamFileLoad.h"
#include "files/ParamFileSave.h"
#include "app/ParamFileCommands.h"
#include "files/FileDialogs.h"
#include "files/Files.h"
#include "files_fixture.h"
#include "machinery/SawState.h"

namespace {

// Also sets the bounds checked at the end: with 3000 rounds, more than 300 and fewer than 2700
// files must load.
constexpr int kRounds = 3000;

// Builds six complete files, kinds 1 to 3 each unzoomed and at zoom 2, by dressing the globals and
// capturing them. The program state is overwritten on the way and reset before returning, so the
// fuzz loop starts from the start-up state.
std::vector<std::vector<uint8_t>> validFiles()
{
    std::vector<std::vector<uint8_t>> files;
    for (int16_t kind = 1; kind <= 3; ++kind)
        for (int zoom : {0, 2}) {
            setUpFileState();
            TreeType = kind;
            dressCurrentKind(kind + zoom);
            // Assigned after the dressing, so the captured file has the zoom wanted here whatever
            // the dressing left in ZoomFactor.
            ZoomFactor = int16_t(zoom);
            const auto b = writeParamFile(captureParamFile());
            files.emplace_back(b.begin(), b.end());
        }
    setUpFileState();
    return files;
}

// Writes the low byte first, as the file stores its 16-bit fields. A field that would run past the
// end is left alone.
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    if (at + 2 <= b.size()) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    }
}

void putF64(std::vector<uint8_t>& b, size_t at, double d)
{
    if (at + 8 <= b.size())
        std::memcpy(&b[at], &d, 8);
}

// Applies one of five mutations in place. The buffer must not be empty, because the bit flips and
// the random run take a remainder by its size; the caller passes a fresh copy of a complete file.
void mutate(std::vector<uint8_t>& b, std::mt19937& rng)
{
    // Both tables have seven entries, matching the rng() % 7 that indexes them; a longer or
    // shorter table needs that number changed too.
    static const size_t k16[] = {0, 12, 14, 16, 46, 48, 898};
    static const double kDoubles[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(), -1.0, 0.0, 1e300, 50.0, 100.0001};
    switch (rng() % 5) {
    case 0:   // bit flips
        for (unsigned n = 1 + rng() % 4; n > 0; --n)
            b[rng() % b.size()] ^= uint8_t(1u << (rng() % 8));
        break;
    case 1:   // truncation
        // The new length runs from 0 to the full size inclusive, so now and then the file stays
        // whole.
        b.resize(rng() % (b.size() + 1));
        break;
    case 2: { // a 16-bit field: header, a value or a cut's element number
        const unsigned pick = rng() % 3;
        // The 301 values start at 296 and end where the cut count sits, at 898. Cuts start at 906
        // and take 40 bytes each, beginning with eleven 16-bit numbers: number 2 of cut 1 is at
        // 906 + 40 + 4 = 950.
        const size_t at = pick == 0 ? k16[rng() % 7]
                        : pick == 1 ? 296 + 2 * (rng() % 301)
                                    : 898 + 8 + 40 * (rng() % 51) + 2 * (rng() % 11);
        put16(b, at, uint16_t(rng()));
        break;
    }
    case 3: { // a double: scale, a zoom point coordinate or a cut height
        const unsigned pick = rng() % 3;
        // Seven zoom points of four doubles fill 56 to 279, right up to the scale at 280. A cut's
        // height lies 24 bytes into its 40.
        const size_t at = pick == 0 ? 280 : pick == 1 ? 56 + 8 * (rng() % 28) : 898 + 8 + 40 * (rng() % 51) + 24;
        putF64(b, at, kDoubles[rng() % 7]);
        break;
    }
    default:  // a run of random bytes
        for (size_t at = rng() % b.size(), n = 1 + rng() % 16; n > 0 && at < b.size(); --n, ++at)
            b[at] = uint8_t(rng());
        break;
    }
}

// The state holds everything of the accepted record r.
::testing::AssertionResult holds(const ParamFileRecord& r)
{
    // Live values and committed copies are separate arrays for each kind; an accepted load must
    // have filled both.
    const IvalueA* PP = r.Tty == 1 ? BPP : r.Tty == 2 ? CPP : PPP;
    const int16_t* PPc = r.Tty == 1 ? BPPc : r.Tty == 2 ? CPPc : PPPc;
    if (TreeType != r.Tty || TBackground != r.Tbcg || Elevation != r.TE || Azimuth != r.TA ||
        ActiveLevel3 != r.AL3 || ZoomFactor != r.ZoomFactor || SAWn != r.SAWn)
        return ::testing::AssertionFailure() << "header fields";
    if (TreeH != r.Th / 1000.0 || maxXYZp.x != r.maxX / 1000.0 || minXYZp.z != r.minZ / 1000.0)
        return ::testing::AssertionFailure() << "sizes and extents";
    if (std::memcmp(ZoomTrail, r.ZoomTrail, sizeof ZoomTrail) != 0)
        return ::testing::AssertionFailure() << "zoom points";
    // Compared for zoomed files only: an unzoomed load computes its own scale and anchor and
    // ignores the stored ones.
    if (r.ZoomFactor > 0 && (ScaleFactor != r.ScaleFactor || ActiveAnchorOffset.x != r.offsetX ||
                             ActiveAnchorOffset.y != r.offsetY))
        return ::testing::AssertionFailure() << "zoomed scale and offset";
    for (int n = 0; n < 301; ++n)
        if (PPc[n] != r.values[n] || PP[n].ccv != r.values[n])
            return ::testing::AssertionFailure() << "parameter " << n;
    for (int i = 0; i < 51; ++i) {
        const ParamFileCut& c = r.cuts[i];
        // Palm cuts are told apart by trunk, leaf and element fields, while the other two kinds
        // share a cut layout and differ only in the array that holds them.
        const bool same = r.Tty == 3 ? SAWbrsP[i].TRn == c.TRn && SAWbrsP[i].LFn == c.LFn &&
                                           SAWbrsP[i].wEL == c.wEL && SAWbrsP[i].H == c.H && SAWbrsP[i].Found == 0
                                     : (r.Tty == 1 ? SAWbrsB : SAWbrsC)[i].BR3n == c.BR3n &&
                                           (r.Tty == 1 ? SAWbrsB : SAWbrsC)[i].H == c.H;
        if (!same)
            return ::testing::AssertionFailure() << "cut " << i;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ParamFileFuzz, EveryMutatedFileLoadsCompletelyOrChangesNothing)
{
    const std::vector<std::vector<uint8_t>> bases = validFiles();
    std::mt19937 rng(20261214u);
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<uint8_t> b = bases[rng() % bases.size()];
        mutate(b, rng);
        // Taken anew each round, because an accepted file stays loaded and becomes the state that
        // the next refused file must leave untouched.
        const Snapshot before = takeSnapshot();
        std::string reason;
        if (loadParameterBytes(b.data(), b.size(), "/fuzz/f.orv", &reason)) {
            ++accepted;
            ParamFileRecord r;
            // Parses the same bytes again, so the expected state comes from the accepted file
            // itself and not from knowledge of the mutation.
            ASSERT_TRUE(readParamFile(b.data(), b.size(), &r).ok());
            ASSERT_TRUE(holds(r)) << "round " << round;
        } else {
            ASSERT_FALSE(reason.empty()) << "round " << round;
            ASSERT_TRUE(takeSnapshot() == before) << "round " << round << ": " << reason;
        }
    }
    // Both roads are taken often enough to mean something.
    EXPECT_GT(accepted, kRounds / 10);
    EXPECT_LT(accepted, kRounds * 9 / 10);
}
