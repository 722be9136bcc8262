// The edges of what the file code accepts: every checked field of a
// parameter file just inside and just outside its range, the bitmap
// writer's refusals, and whole-file saves whose closing commit fails (the
// error is reported and the old file stays as it was).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "files/BmpImage.h"
#include "files/FileBytes.h"
#include "files/ParamFileFormat.h"
#include "platform/PlatformTest.h"
#include "support/TempFolder.h"

namespace {

// ---- parameter file: each field at its edges ----------------------------------------

struct FieldEdge {
    // Doubles as the test's name once edgeName has folded it, so no two rows may fold to the same
    // text.
    const char* name;
    // The writer stores zeros for CSn, LFn and wEL unless the kind is 3, so under another kind a
    // -1 in one of them would never reach the reader.
    int16_t kind;                      // the record's kind (palm cut fields need 3)
    void (*set)(ParamFileRecord&);
    ParamFileProblem problem;          // None: accepted
};

constexpr int32_t kMaxOff = kParamFileMaxOffset;
constexpr ParamFileProblem kOk = ParamFileProblem::None;

// Cut 50 is checked like cut 1: the saw's next cut takes the table as loaded.
ParamFileCut& lastCut(ParamFileRecord& r) { return r.cuts[kParamFileCutEntries - 1]; }

// Rows on cuts[1] change a cut in use (the test counts two), rows on lastCut one past the count.
// The refused heights are -2 and 102, not -0.5 or 100.5, because the reader takes heights from -1
// to 101 and moves them to the nearest end: -0.5 would be accepted but read back as 0, failing the
// value check.
const FieldEdge kFieldEdges[] = {
    {"kind 1", 1, [](ParamFileRecord& r) { r.Tty = 1; }, kOk},
    {"kind 3", 3, [](ParamFileRecord& r) { r.Tty = 3; }, kOk},
    {"background 1", 1, [](ParamFileRecord& r) { r.Tbcg = 1; }, kOk},
    {"background 2", 1, [](ParamFileRecord& r) { r.Tbcg = 2; }, kOk},
    {"background 0", 1, [](ParamFileRecord& r) { r.Tbcg = 0; }, ParamFileProblem::BadBackground},
    {"elevation -90", 1, [](ParamFileRecord& r) { r.TE = -90; }, kOk},
    {"elevation 90", 1, [](ParamFileRecord& r) { r.TE = 90; }, kOk},
    {"elevation -91", 1, [](ParamFileRecord& r) { r.TE = -91; }, ParamFileProblem::BadViewPoint},
    {"azimuth 0", 1, [](ParamFileRecord& r) { r.TA = 0; }, kOk},
    {"azimuth 359", 1, [](ParamFileRecord& r) { r.TA = 359; }, kOk},
    {"azimuth -1", 1, [](ParamFileRecord& r) { r.TA = -1; }, ParamFileProblem::BadViewPoint},
    {"display mode 1", 1, [](ParamFileRecord& r) { r.AL3 = 1; }, kOk},
    {"display mode 4", 1, [](ParamFileRecord& r) { r.AL3 = 4; }, kOk},
    {"zoom step 0", 1, [](ParamFileRecord& r) { r.ZoomFactor = 0; }, kOk},
    {"zoom step 6", 1, [](ParamFileRecord& r) { r.ZoomFactor = 6; }, kOk},
    {"smallest positive scale", 1, [](ParamFileRecord& r) { r.ScaleFactor = std::numeric_limits<double>::denorm_min(); },
     kOk},
    {"negative scale", 1, [](ParamFileRecord& r) { r.ScaleFactor = -1.0; }, ParamFileProblem::BadScale},
    {"infinite scale", 1, [](ParamFileRecord& r) { r.ScaleFactor = std::numeric_limits<double>::infinity(); },
     ParamFileProblem::BadScale},
    {"offset x at +max", 1, [](ParamFileRecord& r) { r.offsetX = kMaxOff; }, kOk},
    {"offset x at -max", 1, [](ParamFileRecord& r) { r.offsetX = -kMaxOff; }, kOk},
    {"offset x past +max", 1, [](ParamFileRecord& r) { r.offsetX = kMaxOff + 1; }, ParamFileProblem::BadOffset},
    {"offset x past -max", 1, [](ParamFileRecord& r) { r.offsetX = -kMaxOff - 1; }, ParamFileProblem::BadOffset},
    {"offset y at +max", 1, [](ParamFileRecord& r) { r.offsetY = kMaxOff; }, kOk},
    {"offset y at -max", 1, [](ParamFileRecord& r) { r.offsetY = -kMaxOff; }, kOk},
    {"offset y past +max", 1, [](ParamFileRecord& r) { r.offsetY = kMaxOff + 1; }, ParamFileProblem::BadOffset},
    {"offset y past -max", 1, [](ParamFileRecord& r) { r.offsetY = -kMaxOff - 1; }, ParamFileProblem::BadOffset},
    {"offset y lowest 32 bits", 1, [](ParamFileRecord& r) { r.offsetY = std::numeric_limits<int32_t>::min(); },
     ParamFileProblem::BadOffset},
    {"no cuts", 1, [](ParamFileRecord& r) { r.SAWn = 0; }, kOk},
    {"50 cuts", 1, [](ParamFileRecord& r) { r.SAWn = 50; }, kOk},
    {"cut at 0", 1, [](ParamFileRecord& r) { r.cuts[1].H = 0.0; }, kOk},
    {"cut at 100", 1, [](ParamFileRecord& r) { r.cuts[1].H = 100.0; }, kOk},
    {"last cut at 0", 1, [](ParamFileRecord& r) { lastCut(r).H = 0.0; }, kOk},
    {"cut at -2", 1, [](ParamFileRecord& r) { r.cuts[1].H = -2.0; }, ParamFileProblem::BadCut},
    {"cut at 102", 1, [](ParamFileRecord& r) { r.cuts[1].H = 102.0; }, ParamFileProblem::BadCut},
    {"last cut at 102", 1, [](ParamFileRecord& r) { lastCut(r).H = 102.0; }, ParamFileProblem::BadCut},
    {"cut at minus infinity", 1, [](ParamFileRecord& r) { r.cuts[1].H = -std::numeric_limits<double>::infinity(); },
     ParamFileProblem::BadCut},
    {"element numbers 0", 1,
     [](ParamFileRecord& r) {
         // Zero is the lowest number accepted in each of these; the rows below set them to -1 one
         // at a time.
         ParamFileCut& c = r.cuts[1];
         c.TRn = c.BGn = c.BR1n = c.BR2n = c.BR3n = c.TWn = c.STn = 0;
     },
     kOk},
    {"trunk -1", 1, [](ParamFileRecord& r) { r.cuts[1].TRn = -1; }, ParamFileProblem::BadCut},
    {"bough -1", 1, [](ParamFileRecord& r) { r.cuts[1].BGn = -1; }, ParamFileProblem::BadCut},
    {"branch 1 -1", 1, [](ParamFileRecord& r) { r.cuts[1].BR1n = -1; }, ParamFileProblem::BadCut},
    {"branch 2 -1", 1, [](ParamFileRecord& r) { r.cuts[1].BR2n = -1; }, ParamFileProblem::BadCut},
    {"branch 3 -1", 1, [](ParamFileRecord& r) { r.cuts[1].BR3n = -1; }, ParamFileProblem::BadCut},
    {"twig -1", 1, [](ParamFileRecord& r) { r.cuts[1].TWn = -1; }, ParamFileProblem::BadCut},
    {"stem -1", 1, [](ParamFileRecord& r) { r.cuts[1].STn = -1; }, ParamFileProblem::BadCut},
    {"palm numbers and level 0", 3,
     [](ParamFileRecord& r) {
         // Leaves out BGn to TWn, which are stored as 0 for this kind whatever the record holds.
         ParamFileCut& c = r.cuts[1];
         c.TRn = c.STn = c.CSn = c.LFn = c.wEL = 0;
     },
     kOk},
    {"palm crownshaft -1", 3, [](ParamFileRecord& r) { r.cuts[1].CSn = -1; }, ParamFileProblem::BadCut},
    {"palm leaflet -1", 3, [](ParamFileRecord& r) { r.cuts[1].LFn = -1; }, ParamFileProblem::BadCut},
    {"palm cut level -1", 3, [](ParamFileRecord& r) { r.cuts[1].wEL = -1; }, ParamFileProblem::BadCut},
    {"palm last cut level -1", 3, [](ParamFileRecord& r) { lastCut(r).wEL = -1; }, ParamFileProblem::BadCut},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FieldEdge's namespace;
// without it a failing row would print as raw bytes.
void PrintTo(const FieldEdge& e, std::ostream* os) { *os << e.name; }

class ParamFileFieldEdges : public ::testing::TestWithParam<FieldEdge> {};

// A valid record with one field set, written and read back: accepted with
// the value kept, or refused for that field's reason.
TEST_P(ParamFileFieldEdges, AcceptedInsideRefusedOutside)
{
    const FieldEdge& e = GetParam();
    ParamFileRecord r;
    r.Tty = e.kind;
    r.SAWn = 2;
    for (int i = 1; i <= 2; ++i)
        r.cuts[i].H = 50.0;
    // Runs after the values above so that a row can replace them: "no cuts" turns the count of 2
    // into 0, "cut at 100" the 50.0 into 100.0.
    e.set(r);
    // The writer has to store a bad value as it stands; if it clamped or refused, the refused rows
    // would no longer test the reader.
    const auto bytes = writeParamFile(r);
    ParamFileRecord out;
    // A marker that survives a refusal only if the reader leaves the record alone until its checks
    // have passed.
    out.Th = -99;
    const ParamFileCheck c = readParamFile(bytes.data(), bytes.size(), &out);
    EXPECT_EQ(c.problem, e.problem) << describeParamFileProblem(c);
    // The same comparisons run for each accepted row, whichever field it set. The wEL one relies
    // on kind 1 rows leaving that field alone, as it is written as 0 for them.
    if (e.problem == kOk) {
        EXPECT_EQ(out.offsetX, r.offsetX);
        EXPECT_EQ(out.offsetY, r.offsetY);
        EXPECT_EQ(out.cuts[1].H, r.cuts[1].H);
        EXPECT_EQ(out.cuts[1].wEL, r.cuts[1].wEL);
    } else {
        EXPECT_EQ(out.Th, -99) << "a refused file fills nothing";
    }
}

// GoogleTest wants names without spaces or signs, so both are dropped and each word starts with a
// capital: "offset x at +max" gives OffsetXAtPlusMax.
std::string edgeName(const ::testing::TestParamInfo<FieldEdge>& i)
{
    std::string s;
    bool upper = true;
    for (const char* p = i.param.name; *p; ++p) {
        const char ch = *p;
        if (ch == ' ' || ch == '-' || ch == '+') {
            // Spelling the signs out keeps names unique: "elevation -90" gives ElevationMinus90
            // beside Elevation90. Duplicate names are refused by GoogleTest.
            if (ch == '-')
                s += "Minus";
            if (ch == '+')
                s += "Plus";
            upper = true;
            continue;
        }
        // std::toupper is undefined for negative values other than EOF, which a plain char may
        // hold, hence the cast.
        s += upper ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
        upper = false;
    }
    return s;
}

INSTANTIATE_TEST_SUITE_P(Fields, ParamFileFieldEdges, ::testing::ValuesIn(kFieldEdges), edgeName);

// ---- bitmap writer refusals ------------------------------------------------------------

TEST(BmpImageRefusals, SurfacesWithoutAWholeImageGiveNoBytes)
{
    // A whole image needs width times height pixels: 3 x 4 needs 12, so 9 is a row of 3 short. The
    // zero and negative sizes still get 4 pixels, so that their refusal comes from the size and
    // not from an empty buffer.
    const struct {
        const char* name;
        int width, height;
        size_t pixels;
        bool built;
    } cases[] = {
        {"2 x 2 complete", 2, 2, 4, true},
        {"2 x 2 with extra pixels", 2, 2, 5, true},
        {"2 x 2 one pixel short", 2, 2, 3, false},
        {"3 x 4 one row short", 3, 4, 9, false},
        {"no pixels at all", 2, 2, 0, false},
        {"zero width", 0, 2, 4, false},
        {"zero height", 2, 0, 4, false},
        {"negative width", -2, 2, 4, false},
        {"negative height", 2, -2, 4, false},
    };
    for (const auto& c : cases) {
        Surface s;
        s.width = c.width;
        s.height = c.height;
        s.pixels.assign(c.pixels, 0x123456);
        const std::vector<uint8_t> b = buildBmpImage(s);
        EXPECT_EQ(b.empty(), !c.built) << c.name;
        if (c.built) {
            // The size depends on width and height alone, so the fifth pixel of the second case
            // adds no bytes.
            EXPECT_EQ(b.size(), 54 + bmpRowBytes(c.width) * size_t(c.height)) << c.name;
        }
    }
}

// ---- whole-file saves whose commit fails --------------------------------------------------

class FileCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testtmp::makeTempFolder("orva-commit");
        // A fatal failure here skips the test body, which would otherwise build its paths from an
        // empty folder name.
        ASSERT_FALSE(dir.empty());
        TestFailWritesAfter(-1, 0);
    }
    void TearDown() override
    {
        // The write failure is state outside the fixture. A test that stops before its own reset
        // would otherwise pass the failure on to the next one.
        TestFailWritesAfter(-1, 0);
        std::filesystem::remove_all(dir);
    }
    // A file that can't be opened reads as an empty string, so a target that has vanished fails
    // the comparison with "old".
    static std::string slurp(const std::string& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next step looks at it.
    static void put(const std::string& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    // Counts files and folders directly in dir, without going deeper: a target folder with a file
    // inside it counts as 1.
    int entries() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
            ++n;
        return n;
    }
    DWORD save(const std::string& p, const std::string& s)
    {
        return saveFileBytes(p.c_str(), reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::string dir;
};

// The rename that commits the file fails (a folder stands at the target):
// the save reports it, the folder and what it holds stay, no temporary
// file is left beside it.
TEST_F(FileCommit, AFailedRenameIsReportedAndTheTargetKept)
{
    const std::string target = dir + "/tree.orv";
    // A file can't be renamed onto a folder, so the bytes get written and only the last step
    // fails.
    std::filesystem::create_directory(target);
    put(target + "/inside", "old");
    EXPECT_NE(save(target, "new bytes"), DWORD(ERROR_SUCCESS));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(slurp(target + "/inside"), "old");
    EXPECT_EQ(entries(), 1) << "no temporary file left beside the target";
}

// A write that fails (the disk fills) is reported as disk full; the old
// file keeps its bytes and nothing else is left.
TEST_F(FileCommit, AFailedWriteIsReportedAndTheOldFileKept)
{
    const std::string target = dir + "/tree.orv";
    put(target, "old");
    // With 0 writes let through, the very first one fails with ENOSPC, which the save has to turn
    // into ERROR_DISK_FULL.
    TestFailWritesAfter(0, ENOSPC);
    EXPECT_EQ(save(target, "new bytes"), DWORD(ERROR_DISK_FULL));
    // Switched off before the second save below, which has to succeed.
    TestFailWritesAfter(-1, 0);
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(entries(), 1);
    // and a save that goes through replaces it whole
    EXPECT_EQ(save(target, "new bytes"), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(slurp(target), "new bytes");
    EXPECT_EQ(entries(), 1);
}

}  // namespace
