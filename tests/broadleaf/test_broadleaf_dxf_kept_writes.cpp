// The export command's counting pass keeps the writes of the writing pass
// after it, which then makes them from that record instead of walking the
// tree again. The file must be the one the walking writing pass writes, byte
// for byte, in every form the writers have; a stop or a full disk during the
// kept writes must end the export as during a walk.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "broadleaf_fixture.h"
#include "base/DxfWriteRecord.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "platform/PlatformTest.h"

namespace {

class KeptWritesTest : public BroadTest {
protected:
    std::string path;

    void SetUp() override
    {
        BroadTest::SetUp();
        setMode(2);
        initDXF();
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/orva-kept-writes-" + std::to_string(::getpid()) + ".dxf";
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    }
    void TearDown() override
    {
        TestFailWritesAfter(-1, 0);
        limitWriteRecord(0);
        DXFWriteRecordAsked = false;
        dropWriteRecord();
        std::remove(path.c_str());
    }

    // Both passes of an export; keep: the counting pass keeps the writes.
    // Whether a record waited for the writing pass goes to *kept.
    void exportTree(bool keep, bool* kept)
    {
        count(keep);
        *kept = haveWriteRecord();
        DXFError = 0;
        modelTree1DXFx();
    }

    // The counting pass; keep: it keeps the writes.
    static void count(bool keep)
    {
        resetDXFSegCounters();
        DXFWriteRecordAsked = keep;
        CountSegments = 1;
        modelTree1DXFx();
        DXFWriteRecordAsked = false;
    }

    // A file already at the target, and a count that keeps its writes.
    void oldFileAndAKeepingCount()
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("kept", f);
        std::fclose(f);
        count(true);
        ASSERT_TRUE(haveWriteRecord());
    }

    std::string fileText() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Leafy: twigs, leaves and leaf stems shown, with caps.
void leafy()
{
    BPP[87].ccv = 3;
    BPP[94].ccv = 3;
    BPP[100].ccv = 3;
    BPP[276].ccv = 1;
}

TEST_F(KeptWritesTest, FileIsTheWalkingPassesFileInEveryForm)
{
    const struct {
        const char* what;
        std::function<void()> set;
        bool kept;   // whether the count keeps the writes
    } cases[] = {
        {"the default tree", [] {}, true},
        {"leafy, stems as tubes, caps", leafy, true},
        {"leafy, stems as strips", [] { leafy(), BPP[100].ccv = 2; }, true},
        {"leafy, stems as lines", [] { leafy(), BPP[100].ccv = 1; }, true},
        {"leaves opposite (180)", [] { leafy(), BPP[93].ccv = 180; }, true},
        // The count walks every level; the write only those shown (and
        // those that carry shown ones).
        {"branch levels 2 and 3 hidden", [] { BPP[74].ccv = BPP[75].ccv = 0; }, true},
        {"only the trunk and boughs shown", [] { BPP[73].ccv = BPP[74].ccv = BPP[75].ccv = 0; }, true},
        {"every wood level as lines",
         [] {
             BPP[87].ccv = 1;
             for (int n : {21, 36, 73, 74, 75})
                 BPP[n].ccv = 1;
         },
         true},
        {"every wood level as flat strips",
         [] {
             BPP[87].ccv = 2;
             for (int n : {21, 36, 73, 74, 75})
                 BPP[n].ccv = 2;
         },
         true},
        {"no bark texture contrast, a trunk mold",
         [] {
             leafy();
             BPP[166].ccv = 0;
             BPP[216].ccv = BPP[216].cmx;
         },
         true},
        {"leaves as blocks of plates",
         [] {
             leafy();
             DXFLFBlock = 3;
             DXFLFBPlates = 1;
             DXFLFBdsPlates = 1;
         },
         true},
        {"sawn trunk and bough (cut faces)",
         [] {
             leafy();
             SAWbrsB[1] = SAWbrsR{1, 2, 0, 0, 0, 0, 0, 0, 1.0, 0};
             SAWbrsB[2] = SAWbrsR{1, 0, 0, 0, 0, 0, 0, 0, 6.0, 0};
             SAWn = 2;
         },
         true},
        {"part of the tree (model-part window)",
         [] {
             leafy();
             SaveModelPart = 1;
             CanvasW = RRect{0.3, -1000.0, 1000.0, 1000.0};
         },
         true},
        // The envelope's second sampling runs in the writing pass's walk.
        {"with the crown envelope", [] { leafy(), BPP[277].ccv = 1; }, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        c.set();
        bool kept = true;
        exportTree(false, &kept);
        EXPECT_FALSE(kept) << c.what;
        const std::string walked = fileText();
        ASSERT_GT(walked.size(), 1000u) << c.what;

        TearDown();
        SetUp();
        c.set();
        exportTree(true, &kept);
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_EQ(DXFError, 0u) << c.what;
        const std::string made = fileText();
        EXPECT_EQ(made.size(), walked.size()) << c.what;
        EXPECT_TRUE(made == walked) << c.what;
        EXPECT_FALSE(haveWriteRecord()) << c.what << ": the record serves one writing pass";
    }
}

// A record that outgrows its room is dropped in the middle of the count; the
// writing pass then walks, and writes the same file.
TEST_F(KeptWritesTest, ARecordTooLargeIsDroppedAndTheWritingPassWalks)
{
    leafy();
    BPP[91].ccv = BPP[91].cmn;
    bool kept = false;
    exportTree(false, &kept);
    const std::string walked = fileText();

    TearDown();
    SetUp();
    leafy();
    BPP[91].ccv = BPP[91].cmn;
    count(true);
    ASSERT_TRUE(haveWriteRecord());
    ASSERT_GT(writeRecordSize(), size_t(4) << 20) << "a record of more than one block";

    limitWriteRecord(1);
    exportTree(true, &kept);
    limitWriteRecord(0);
    EXPECT_FALSE(kept);
    EXPECT_EQ(DXFError, 0u);
    EXPECT_TRUE(fileText() == walked);
}

// A record that is not followed by its writing pass at once is not used by a
// later one: a count without the ask drops it.
TEST_F(KeptWritesTest, ALaterCountDropsTheRecord)
{
    leafy();
    ASSERT_NO_FATAL_FAILURE(oldFileAndAKeepingCount());
    EXPECT_GT(writeRecordSize(), 0u);
    CountSegments = 1;
    modelTree1DXFx();
    EXPECT_FALSE(haveWriteRecord());
}

// A click during the kept writes stops the export as during a walk: no file,
// an existing one as it was.
TEST_F(KeptWritesTest, AStopDuringTheKeptWritesLeavesTheOldFile)
{
    leafy();
    ASSERT_NO_FATAL_FAILURE(oldFileAndAKeepingCount());
    gStopAt = gStopCalls + 3;   // a few dozen writes in
    DXFError = 0;
    modelTree1DXFx();
    EXPECT_EQ(DXFPassStopped, 1);
    EXPECT_EQ(DXFError, 0u);
    EXPECT_EQ(fileText(), "kept");
    EXPECT_FALSE(haveWriteRecord());
}

// A full disk during the kept writes is the file error a walk reports, and
// leaves the old file.
TEST_F(KeptWritesTest, AFullDiskDuringTheKeptWritesReportsItAndLeavesTheOldFile)
{
    leafy();
    ASSERT_NO_FATAL_FAILURE(oldFileAndAKeepingCount());
    TestFailWritesAfter(3 << 20, ENOSPC);
    DXFError = 0;
    modelTree1DXFx();
    EXPECT_EQ(DXFError, 112u);
    EXPECT_EQ(DXFPassStopped, 0);
    EXPECT_EQ(fileText(), "kept");
}

}  // namespace
