// The parameter file's bytes without any window: a hand-built golden file
// with known values at known offsets, byte-exact writing of a parsed file,
// and the table of refused layouts (values out of their parameter's range
// are the loader's, tests/app/test_param_file_load.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "files/ParamFileFormat.h"
#include "machinery/SawState.h"

namespace {

// Stores the low byte first: -30 is 0xFFE2 and becomes E2 FF. The shift is done on an unsigned
// value so that the sign plays no part in it. The vector must already reach past at + 1, as
// nothing here grows it.
void put16(std::vector<uint8_t>& b, size_t at, int v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(unsigned(v) >> 8);
}

// Low byte first again: -678 is 0xFFFFFD5A and becomes 5A FD FF FF.
void put32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

void putF64(std::vector<uint8_t>& b, size_t at, double d)
{
    // Copies the bit pattern unchanged, which also lets the refusal table plant a NaN. Shifting it
    // out byte by byte gives the same file on any byte order: 0.5 is 0x3FE0000000000000, stored as
    // six zeros, then E0 3F.
    uint64_t u;
    std::memcpy(&u, &d, 8);
    for (int i = 0; i < 8; ++i)
        b[at + size_t(i)] = uint8_t(u >> (8 * i));
}

// A values record: a pattern with negative and large values, different per
// kind (their ranges are the loader's concern, not the format's).
std::vector<int16_t> defaults(int kind)
{
    // Indices 0 to 300, with values from -2000 to 2000. For kind 2, entry 2 is (74 + 2002) % 4001
    // - 2000 = 76, and entry 277 is 12251 % 4001 - 2000 = -1752.
    std::vector<int16_t> v(301);
    for (int i = 0; i < 301; ++i)
        v[size_t(i)] = int16_t((i * 37 + kind * 1001) % 4001 - 2000);
    return v;
}

// A file built by hand, field by field at the offsets of the format: a
// conifer, black background, zoomed twice, two cuts.
std::vector<uint8_t> goldenConifer()
{
    // Bytes that no line below sets, such as 2, 3, 18 and 19, stay zero. The byte-exact round trip
    // relies on this, since the writer has to give zeros there too.
    std::vector<uint8_t> b(kParamFileSize, 0);
    put16(b, 0, 2);            // kind
    put32(b, 4, 12345);        // tree height, mm
    put32(b, 8, -678);         // spread, mm
    put16(b, 12, 2);           // background
    put16(b, 14, -30);         // elevation
    put16(b, 16, 275);         // azimuth
    put32(b, 20, 4500);        // max x
    put32(b, 24, 17000);       // max y
    put32(b, 28, -1);          // max z
    put32(b, 32, -4400);       // min x
    put32(b, 36, -250);        // min y
    put32(b, 40, 0);           // min z
    put16(b, 44, 77);          // AL2: anything
    put16(b, 46, 3);           // display mode
    put16(b, 48, 2);           // zoom step
    for (int k = 0; k < 7; ++k)
        for (int c = 0; c < 4; ++c)
            putF64(b, 56 + 32 * size_t(k) + 8 * size_t(c), k + c / 4.0);
    // The seven trail points of 32 bytes fill offsets 56 to 279, so the scale comes right after
    // them. Point k holds k, k + 0.25, k + 0.5 and k + 0.75, which makes a swapped point or
    // coordinate show.
    putF64(b, 280, 123.5);     // scale
    put32(b, 288, 185);        // offset x
    put32(b, 292, -40);        // offset y
    // The 301 values of two bytes take 602 bytes from 296 on and end where the cut count starts,
    // at 898.
    const std::vector<int16_t> v = defaults(2);
    for (int n = 0; n < 301; ++n)
        put16(b, 296 + 2 * size_t(n), v[size_t(n)]);
    put16(b, 898, 2);          // cuts
    // Entry i of the cut table starts at 906 + 40 * i, which puts cut 1 at 946 and cut 2 at 986.
    // Entry 0 exists but is not one of the counted cuts; with 51 entries the file ends at 2946.
    const size_t e1 = 898 + 8 + 40, e2 = 898 + 8 + 80;
    put16(b, e1 + 0, 1);
    put16(b, e1 + 2, 3);
    put16(b, e1 + 4, 4);
    put16(b, e1 + 12, 9);
    b[e1 + 18] = 1;
    putF64(b, e1 + 24, 42.25);
    b[e1 + 32] = 1;            // Found: ignored
    put16(b, e2 + 0, 1);
    put16(b, e2 + 10, 6);
    putF64(b, e2 + 24, 0.5);
    // Entries outside the two cuts get a valid height as well, because the reader checks the table
    // past the count.
    for (int i = 0; i < 51; ++i)
        if (i != 1 && i != 2)
            putF64(b, 898 + 8 + 40 * size_t(i) + 24, 100.0);
    return b;
}

// Sets the kind, values and zoom trail; the other fields keep what ParamFileRecord starts with,
// which must pass the reader's checks for kinds 1 to 3.
ParamFileRecord validRecord(int16_t kind)
{
    ParamFileRecord r;
    r.Tty = kind;
    const std::vector<int16_t> v = defaults(kind);
    for (int n = 0; n < 301; ++n)
        r.values[n] = v[size_t(n)];
    for (point4& p : r.ZoomTrail)
        p = point4{0, 0, 0, 1};
    return r;
}

} // namespace

TEST(ParamFileFormat, GoldenFileParsesFieldByField)
{
    const std::vector<uint8_t> b = goldenConifer();
    ParamFileRecord r;
    // Fatal on purpose: a refused file fills nothing, so the comparisons below would only add
    // noise.
    ASSERT_TRUE(readParamFile(b.data(), b.size(), &r).ok());
    EXPECT_EQ(r.Tty, 2);
    EXPECT_EQ(r.Th, 12345);
    EXPECT_EQ(r.Ts, -678);
    EXPECT_EQ(r.Tbcg, 2);
    EXPECT_EQ(r.TE, -30);
    EXPECT_EQ(r.TA, 275);
    EXPECT_EQ(r.maxX, 4500);
    EXPECT_EQ(r.maxY, 17000);
    EXPECT_EQ(r.maxZ, -1);
    EXPECT_EQ(r.minX, -4400);
    EXPECT_EQ(r.minY, -250);
    EXPECT_EQ(r.AL2, 77);
    EXPECT_EQ(r.AL3, 3);
    EXPECT_EQ(r.ZoomFactor, 2);
    EXPECT_EQ(r.ZoomTrail[0].x, 0.0);
    EXPECT_EQ(r.ZoomTrail[6].x, 6.0);
    // The fourth coordinate of the last point, 6 + 3 / 4.0, read from offset 272.
    EXPECT_EQ(r.ZoomTrail[6].h, 6.75);
    EXPECT_EQ(r.ZoomTrail[3].y, 3.25);
    EXPECT_EQ(r.ScaleFactor, 123.5);
    EXPECT_EQ(r.offsetX, 185);
    EXPECT_EQ(r.offsetY, -40);
    EXPECT_EQ(r.values[2], defaults(2)[2]);
    EXPECT_EQ(r.values[277], defaults(2)[277]);
    EXPECT_EQ(r.SAWn, 2);
    EXPECT_EQ(r.cuts[1].TRn, 1);
    EXPECT_EQ(r.cuts[1].BGn, 3);
    EXPECT_EQ(r.cuts[1].BR1n, 4);
    EXPECT_EQ(r.cuts[1].STn, 9);
    EXPECT_EQ(r.cuts[1].isStem, 1);
    EXPECT_EQ(r.cuts[1].H, 42.25);
    EXPECT_EQ(r.cuts[1].Found, 0);   // ignored when read
    EXPECT_EQ(r.cuts[2].TWn, 6);
    EXPECT_EQ(r.cuts[2].H, 0.5);
    // An entry past the count of 2 is loaded all the same.
    EXPECT_EQ(r.cuts[3].H, 100.0);
}

TEST(ParamFileFormat, WritingAParsedFileGivesItsBytesBack)
{
    // Found and AL2 are the two fields the reader ignores; as the writer
    // writes them (0 and 1) the round trip is exact.
    std::vector<uint8_t> b = goldenConifer();
    put16(b, 44, 1);
    // Found of cut 1, at offset 978, the one entry where the golden file sets it.
    b[898 + 8 + 40 + 32] = 0;
    ParamFileRecord r;
    ASSERT_TRUE(readParamFile(b.data(), b.size(), &r).ok());
    const auto out = writeParamFile(r);
    // Has to hold before the comparison below, which reads as many bytes from b as out has.
    ASSERT_EQ(out.size(), kParamFileSize);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), b.begin()));
}

TEST(ParamFileFormat, WriterZeroesFieldsTheKindDoesNotUse)
{
    ParamFileRecord r = validRecord(3);
    // Filled in member order, TRn first and Found last. No field is zero, so a zero in the bytes
    // can only come from the writer.
    r.cuts[5] = ParamFileCut{1, 7, 7, 7, 7, 7, 2, 1, 3, 1, 4, 1.5, 1};
    const auto palm = writeParamFile(r);
    const size_t e = 898 + 8 + 40 * 5;
    EXPECT_EQ(palm[e + 0], 1);                 // TRn
    // Joined with |, the sum is 0 only if both bytes are.
    EXPECT_EQ(palm[e + 2] | palm[e + 10], 0);  // BGn..TWn not written
    EXPECT_EQ(palm[e + 12], 2);                // STn
    EXPECT_EQ(palm[e + 14], 1);                // CSn
    EXPECT_EQ(palm[e + 16], 3);                // LFn
    EXPECT_EQ(palm[e + 18], 0);                // isStem
    EXPECT_EQ(palm[e + 20], 4);                // wEL
    EXPECT_EQ(palm[e + 32], 1);                // Found as the table holds it
    EXPECT_EQ(palm[44], 1);                    // AL2

    // Only the kind changes, so each difference from the palm's bytes comes from it: now the
    // palm's own fields are zeroed, and BGn and isStem are kept.
    r.Tty = 1;
    const auto broad = writeParamFile(r);
    EXPECT_EQ(broad[e + 2], 7);
    EXPECT_EQ(broad[e + 14] | broad[e + 16] | broad[e + 20], 0);
    EXPECT_EQ(broad[e + 18], 1);
}

TEST(ParamFileFormat, MillimetresTruncateClampAndNeverWriteUndefinedNumbers)
{
    EXPECT_EQ(paramFileMillis(12.3456), 12345);
    // Truncation goes towards zero: -1.9 becomes -1, where rounding down would give -2.
    EXPECT_EQ(paramFileMillis(-0.0019), -1);
    EXPECT_EQ(paramFileMillis(1e12), INT32_MAX);
    EXPECT_EQ(paramFileMillis(-1e12), INT32_MIN);
    EXPECT_EQ(paramFileMillis(std::numeric_limits<double>::quiet_NaN()), 0);
    // Infinity counts as undefined and gives 0; it is not clamped like the large finite values
    // above.
    EXPECT_EQ(paramFileMillis(std::numeric_limits<double>::infinity()), 0);
}

TEST(ParamFileFormat, LongerFilesLoadAndTheRestIsIgnored)
{
    std::vector<uint8_t> b = goldenConifer();
    b.resize(kParamFileSize + 100, 0xEE);
    // A null record is allowed: the file is checked and nothing is filled.
    EXPECT_TRUE(readParamFile(b.data(), b.size(), nullptr).ok());
}

struct Refused {
    const char* name;
    // Applied to a fresh golden file, so each case has a single fault.
    void (*spoil)(std::vector<uint8_t>&);
    ParamFileProblem problem;
};

TEST(ParamFileFormat, RefusedFilesNameTheirReason)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The lambdas below must capture nothing to convert to a function pointer. A static can be
    // used without a capture, the local nan can't.
    static const double kNaN = nan;
    // 2945 is one below the full size of 2946. The bad heights 101.5 and -1.25 lie just beyond the
    // -1 to 101 that is still read. The negative element sits in entry 30, past the two cuts in
    // use, and is refused too.
    const Refused cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, ParamFileProblem::TooShort},
        {"one byte short", [](std::vector<uint8_t>& b) { b.resize(2945); }, ParamFileProblem::TooShort},
        {"kind 0", [](std::vector<uint8_t>& b) { put16(b, 0, 0); }, ParamFileProblem::UnknownKind},
        {"kind 4", [](std::vector<uint8_t>& b) { put16(b, 0, 4); }, ParamFileProblem::UnknownKind},
        {"mode 0", [](std::vector<uint8_t>& b) { put16(b, 46, 0); }, ParamFileProblem::BadDisplayMode},
        {"mode 5", [](std::vector<uint8_t>& b) { put16(b, 46, 5); }, ParamFileProblem::BadDisplayMode},
        {"zoom 7", [](std::vector<uint8_t>& b) { put16(b, 48, 7); }, ParamFileProblem::BadZoomStep},
        {"zoom -1", [](std::vector<uint8_t>& b) { put16(b, 48, -1); }, ParamFileProblem::BadZoomStep},
        {"51 cuts", [](std::vector<uint8_t>& b) { put16(b, 898, 51); }, ParamFileProblem::BadCutCount},
        {"-1 cuts", [](std::vector<uint8_t>& b) { put16(b, 898, -1); }, ParamFileProblem::BadCutCount},
        {"NaN scale", [](std::vector<uint8_t>& b) { putF64(b, 280, kNaN); }, ParamFileProblem::BadScale},
        {"zero scale", [](std::vector<uint8_t>& b) { putF64(b, 280, 0.0); }, ParamFileProblem::BadScale},
        {"background 3", [](std::vector<uint8_t>& b) { put16(b, 12, 3); }, ParamFileProblem::BadBackground},
        {"elevation 91", [](std::vector<uint8_t>& b) { put16(b, 14, 91); }, ParamFileProblem::BadViewPoint},
        {"azimuth 360", [](std::vector<uint8_t>& b) { put16(b, 16, 360); }, ParamFileProblem::BadViewPoint},
        {"offset past 16 bits", [](std::vector<uint8_t>& b) { put32(b, 288, 40000); }, ParamFileProblem::BadOffset},
        {"NaN zoom point", [](std::vector<uint8_t>& b) { putF64(b, 56 + 32 * 4 + 8, kNaN); },
         ParamFileProblem::BadZoomTrail},
        {"NaN cut", [](std::vector<uint8_t>& b) { putF64(b, 898 + 8 + 40 + 24, kNaN); }, ParamFileProblem::BadCut},
        {"cut past 101", [](std::vector<uint8_t>& b) { putF64(b, 898 + 8 + 80 + 24, 101.5); },
         ParamFileProblem::BadCut},
        {"cut below -1", [](std::vector<uint8_t>& b) { putF64(b, 898 + 8 + 80 + 24, -1.25); },
         ParamFileProblem::BadCut},
        {"negative element", [](std::vector<uint8_t>& b) { put16(b, 898 + 8 + 40 * 30 + 4, -2); },
         ParamFileProblem::BadCut},
    };
    for (const Refused& c : cases) {
        std::vector<uint8_t> b = goldenConifer();
        c.spoil(b);
        ParamFileRecord out;
        out.Th = -99;   // must stay untouched
        const ParamFileCheck check = readParamFile(b.data(), b.size(), &out);
        EXPECT_EQ(check.problem, c.problem) << c.name;
        EXPECT_EQ(out.Th, -99) << c.name;
        EXPECT_FALSE(describeParamFileProblem(check).empty()) << c.name;
    }
}

// A cut a little outside 0..100 (as the saw stored a cut at an element's
// base before it held its cuts to the range) is read as the nearest end; a
// cut in use and one past the count alike.
TEST(ParamFileFormat, CutsJustOutsideTheRangeReadAsItsEnds)
{
    // -1.0 and 101.0 are the last heights accepted, both ends included; entry 40 is the one past
    // the count.
    const struct {
        int entry;
        double stored, read;
    } cases[] = {{1, -0.002484, 0.0}, {2, -0.009046, 0.0}, {1, -1.0, 0.0},
                 {2, 100.5, 100.0}, {40, -0.5, 0.0},     {1, 101.0, 100.0}};
    for (const auto& c : cases) {
        std::vector<uint8_t> b = goldenConifer();
        putF64(b, 898 + 8 + 40 * size_t(c.entry) + 24, c.stored);
        ParamFileRecord r;
        ASSERT_TRUE(readParamFile(b.data(), b.size(), &r).ok()) << c.stored;
        EXPECT_EQ(r.cuts[c.entry].H, c.read) << c.stored;
        // -0.0 compares equal to 0.0, so the check above would let a negative zero through; only
        // the sign bit tells them apart.
        EXPECT_FALSE(std::signbit(r.cuts[c.entry].H)) << c.stored;
    }
}

TEST(ParamFileFormat, ReasonsNameTheirPlace)
{
    // Built by hand because this problem comes from the loader's range checks, not from
    // readParamFile. The second member is the place the text names.
    EXPECT_EQ(describeParamFileProblem(ParamFileCheck{ParamFileProblem::BadParameter, 2}),
              "Parameter 2 out of range.");
    std::vector<uint8_t> b = goldenConifer();
    // BGn of entry 7, at 906 + 280 + 2 = 1188. The entry's index is what comes back in where.
    put16(b, 898 + 8 + 40 * 7 + 2, -1);
    const ParamFileCheck c = readParamFile(b.data(), b.size(), nullptr);
    EXPECT_EQ(c.problem, ParamFileProblem::BadCut);
    EXPECT_EQ(c.where, 7);
    EXPECT_EQ(describeParamFileProblem(c), "Cut 7 out of range.");
}

TEST(ParamFileFormat, EveryKindRoundTrips)
{
    for (int16_t kind = 1; kind <= 3; ++kind) {
        const auto bytes = writeParamFile(validRecord(kind));
        ParamFileRecord back;
        ASSERT_TRUE(readParamFile(bytes.data(), bytes.size(), &back).ok()) << kind;
        // Bytes are compared, not records: writing, reading and writing again must change nothing,
        // including the zeros for fields the kind doesn't use.
        const auto again = writeParamFile(back);
        EXPECT_EQ(bytes, again) << kind;
    }
}
