// A save whose counts are stale walks the tree once: the counting pass writes
// the entities as it walks into a body file beside the target, and the
// writing pass only puts the file together around them (header with the
// count's extents, tables, blocks, the body, the end). The file must be the
// two-walk file byte for byte in every form the writers have; a stop or a
// full disk during the walk or the assembly leaves the old file, and the body
// never outlives the save.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "broadleaf_fixture.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/DxfWriter.h"
#include "platform/PlatformTest.h"
#include "support/AsRoot.h"
#include "support/KillPoints.h"
#include "support/ScriptedStopPoll.h"
#include "support/TempFolder.h"

namespace {

class OneWalkTest : public BroadTest {
protected:
    std::string dir, path;

    void SetUp() override
    {
        BroadTest::SetUp();
        setMode(2);
        initDXF();
        dir = testtmp::makeTempFolder("orva-one-walk");
        ASSERT_FALSE(dir.empty());
        path = dir + "/tree.dxf";
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    }
    void TearDown() override
    {
        TestFailWritesAfter(-1, 0);
        gStopAt = 0;
        gStopOnFileError = false;
        DXFOneWalkAsked = false;
        DiscardDXFBody();
        std::remove(path.c_str());
        ::rmdir(dir.c_str());
    }

    // The counting pass; oneWalk: the save driver asks it to write the
    // entities. Whether it left a body for the writing pass.
    static bool count(bool oneWalk)
    {
        resetDXFSegCounters();
        DXFOneWalkAsked = oneWalk;
        CountSegments = 1;
        modelTree1DXFx();
        DXFOneWalkAsked = false;
        return DXFBodyWaits();
    }

    // A whole export: one walk when the count left a body, else the writing
    // pass walks. Whether it took one walk.
    static bool exportTree(bool oneWalk)
    {
        const bool body = count(oneWalk);
        if (body) {
            writeDXFFileFromBody(1);
        } else {
            DXFError = 0;
            modelTree1DXFx();
        }
        return body;
    }

    void oldFile()
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("kept", f);
        std::fclose(f);
    }

    std::string fileText() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    int entries() const
    {
        int n = 0;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (const dirent* e = ::readdir(d))
                n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
            ::closedir(d);
        }
        return n;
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

TEST_F(OneWalkTest, FileIsTheTwoWalkFileInEveryForm)
{
    const struct {
        const char* what;
        std::function<void()> set;
        bool oneWalk;   // whether the count writes the entities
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
        {"leaves as blocks of leaf shapes", [] { leafy(), DXFLFBlock = 5; }, true},
        // The count walks a foliage reduction as the writing pass does.
        {"leafy, half the foliage left out", [] { leafy(), BPP[278].ccv = 50; }, true},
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
        EXPECT_FALSE(exportTree(false)) << c.what;
        const std::string walkedTwice = fileText();
        ASSERT_GT(walkedTwice.size(), 1000u) << c.what;

        // The body in a file without a name, then in the file itself at a
        // wrong place (it is moved), then where the last file had it (the
        // header and tables go in front of it).
        int64_t entitiesAt = 0;   // where the nameless body's file has its entities
        for (const char* body : {"nameless", "wrong place", "right place"}) {
            TearDown();
            SetUp();
            c.set();
            DXFEntitiesAt = body[0] == 'n' ? 0 : body[0] == 'w' ? 1 : entitiesAt;
            EXPECT_EQ(exportTree(true), c.oneWalk) << c.what << ", " << body;
            if (body[0] == 'n')
                entitiesAt = DXFEntitiesAt;
            EXPECT_EQ(DXFError, 0u) << c.what << ", " << body;
            const std::string made = fileText();
            EXPECT_EQ(made.size(), walkedTwice.size()) << c.what << ", " << body;
            EXPECT_TRUE(made == walkedTwice) << c.what << ", " << body;
            EXPECT_FALSE(DXFBodyWaits()) << c.what;
            EXPECT_EQ(entries(), 1) << c.what << ", " << body << ": the file alone, no body beside it";
        }
    }
}

// A click during the one walk stops the count: no body, no file, the old
// file as it was, nothing else in the folder.
TEST_F(OneWalkTest, AStopDuringTheWalkLeavesTheOldFile)
{
    leafy();
    oldFile();
    gStopAt = gStopCalls + 40;
    EXPECT_FALSE(count(true));
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(DXFError, 0u);
    EXPECT_EQ(fileText(), "kept");
    EXPECT_EQ(entries(), 1);
}

// A body that cannot be made (the target's folder is missing) is the save's
// file error: the count is incomplete and nothing is written.
TEST_F(OneWalkTest, ABodyThatCannotBeMadeEndsTheCount)
{
    const std::string missing = dir + "/missing/tree.dxf";
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", missing.c_str());
    EXPECT_FALSE(count(true));
    EXPECT_EQ(DXFError, 2u);
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(entries(), 0);
}

// A full disk while the walk writes the body stops the walk and is the
// save's file error; a full disk while the file is put together (the body
// appended) is the writing pass's. Both leave the old file and no body.
TEST_F(OneWalkTest, AFullDiskDuringTheWalkOrTheAssemblyLeavesTheOldFile)
{
    leafy();
    oldFile();
    gStopOnFileError = true;
    TestFailWritesAfter(3 << 20, ENOSPC);
    const int polls = gStopCalls;
    EXPECT_FALSE(count(true));
    EXPECT_EQ(DXFError, 112u);
    EXPECT_EQ(JumpToEventLoop, 1) << "the walk stops at the error";
    EXPECT_GT(gStopCalls, polls);
    EXPECT_EQ(fileText(), "kept");
    EXPECT_EQ(entries(), 1);

    // The header and tables written in front of a body in its place fail
    // part way; a body moved to where they end (from the file's start, from
    // a wrong place) fails inside the body.
    TestFailWritesAfter(-1, 0);
    JumpToEventLoop = 0;
    exportTree(true);
    std::remove(path.c_str());
    oldFile();
    const int64_t at = DXFEntitiesAt;
    const struct {
        int64_t guess;   // -1: where the last file had its entities
        long failAfter;
    } cases[] = {{-1, long(at / 2)}, {0, 1 << 20}, {1, 1 << 20}};
    for (const auto& c : cases) {
        TestFailWritesAfter(-1, 0);
        JumpToEventLoop = 0;
        DXFEntitiesAt = c.guess >= 0 ? c.guess : at;
        ASSERT_TRUE(count(true)) << c.guess;
        EXPECT_EQ(fileText(), "kept") << c.guess;
        TestFailWritesAfter(c.failAfter, ENOSPC);
        writeDXFFileFromBody(1);
        EXPECT_EQ(DXFError, 112u) << c.guess;
        EXPECT_EQ(DXFPassStopped, 0) << c.guess;
        EXPECT_FALSE(DXFBodyWaits()) << c.guess;
        EXPECT_EQ(fileText(), "kept") << c.guess;
        EXPECT_EQ(entries(), 1) << c.guess;
    }
}

}  // namespace

namespace {

using testtmp::mountRoom;
using testtmp::unmountRoom;

// The ways a save with stale counts reaches its file: where the count puts
// the entities against where the header ends (guess -1: where the last file
// had them; 0: no guess, the file's start; past: beyond the header's end),
// and the save whose writing pass walks.
struct SavePath {
    const char* what;
    int64_t guess;
    bool blocks;
    bool oneWalk;
};
constexpr int64_t kPast = -2;
const SavePath kSavePaths[] = {
    {"right guess", -1, false, true},       {"wrong guess, moved on", 1, false, true},
    {"guess past the header, moved back", kPast, false, true}, {"no guess", 0, false, true},
    {"leaf blocks", 0, true, true},         {"two walks", 0, false, false},
};

}  // namespace

class OneWalkSaveTest : public OneWalkTest {
protected:
    int64_t rightAt = 0;   // where the entities of the leafy tree stand
    std::string twoWalk;   // its file as the writing pass walks it

    void SetUp() override
    {
        OneWalkTest::SetUp();
        leafy();
        prepare();
    }
    // The files of the tree as it is set.
    void prepare()
    {
        exportTree(false);
        twoWalk = fileText();
        exportTree(true);
        rightAt = DXFEntitiesAt;
        std::remove(path.c_str());
    }
    // A save of the tree along p; whether it took one walk.
    bool save(const SavePath& p)
    {
        DXFLFBlock = p.blocks ? 5 : 0;
        DXFEntitiesAt = p.guess == -1 ? rightAt : p.guess == kPast ? rightAt + 4000 : p.guess;
        DXFEntitiesDrawnAt = 0;
        JumpToEventLoop = 0;
        DXFError = 0;
        return exportTree(p.oneWalk);
    }
};

// A process killed at any system call of a save (the body's writes, the
// move, the header, the syncs, the naming) leaves the old file or
// the new one, and nothing beside it (where the file system has no files
// without a name, at most the file under its hidden name), on every path.
TEST_F(OneWalkSaveTest, AKilledSaveLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    // The default tree, whose file takes a few writes only.
    TearDown();
    OneWalkTest::SetUp();
    prepare();
    for (const SavePath& p : kSavePaths) {
        const int killed = killpoints::killAtEveryFileCall(dir, path, "kept", [&] { save(p); }, p.what);
        EXPECT_GE(killed, 4) << p.what << ": a write, the sync, the folder's syncs and the naming at least";
        std::remove(path.c_str());
    }
}

// A guess that misses moves the entities within their file, in stretches
// with the save's poll between them: the file is the two-walk file, moved
// on or back; a click during the move stops the save with the old file
// kept and nothing left; a read that comes up short fails it the same way.
TEST_F(OneWalkSaveTest, AMissedGuessMovesTheBodyBetweenPolls)
{
    for (const SavePath& p : kSavePaths) {
        if (!p.oneWalk || p.guess == -1)
            continue;
        save(SavePath{p.what, 0, p.blocks, false});
        const std::string walkedTwice = fileText();
        auto countInto = [&] {
            oldFile();
            DXFEntitiesAt = p.guess == kPast ? rightAt + 4000 : p.guess;
            JumpToEventLoop = 0;
            return count(true);
        };
        ASSERT_TRUE(countInto()) << p.what;
        const int before = gStopCalls;
        writeDXFFileFromBody(1);
        const int polls = gStopCalls - before;
        EXPECT_EQ(DXFError, 0u) << p.what;
        EXPECT_TRUE(fileText() == walkedTwice) << p.what;
        EXPECT_GE(polls, int(walkedTwice.size() >> 22)) << p.what << ": a poll every few MiB moved";
        EXPECT_GE(polls, 1) << p.what;

        const struct {
            const char* how;
            int stopAt;      // the poll that sees a click, counted from the move's first (0: none)
            long endReads;   // bytes read before reads find the end (-1: never)
            uint32_t err;
        } stops[] = {{"a click at the move's first poll", 1, -1, 0},
                     {"a click at its last", polls, -1, 0},
                     {"a short read", 0, 100000, 38}};
        for (const auto& s : stops) {
            ASSERT_TRUE(countInto()) << p.what;
            gStopAt = s.stopAt != 0 ? gStopCalls + s.stopAt : 0;
            TestEndReadsAfter(s.endReads);
            writeDXFFileFromBody(1);
            TestEndReadsAfter(-1);
            gStopAt = 0;
            EXPECT_EQ(DXFError, s.err) << p.what << ", " << s.how;
            EXPECT_EQ(DXFPassStopped, s.err == 0 ? 1 : 0) << p.what << ", " << s.how;
            EXPECT_FALSE(DXFBodyWaits()) << p.what << ", " << s.how;
            EXPECT_EQ(fileText(), "kept") << p.what << ", " << s.how;
            EXPECT_EQ(entries(), 1) << p.what << ", " << s.how;
        }
        std::remove(path.c_str());
    }
}

// Every path of the save succeeds in a folder with room for the final file
// and a small margin: no second copy of the entities is ever made.
TEST_F(OneWalkSaveTest, ASaveNeedsOnlyTheRoomOfItsFile)
{
    const std::string room = dir + "/room";
    for (const SavePath& p : kSavePaths) {
        save(p);
        ASSERT_EQ(DXFError, 0u) << p.what;
        const std::string made = fileText();
        std::remove(path.c_str());
        if (!mountRoom(room, made.size() + (size_t(1) << 20)))
            GTEST_SKIP() << "no tmpfs can be mounted here (mounting one takes root)";
        const std::string saved = path;
        path = room + "/tree.dxf";
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
        EXPECT_EQ(save(p), p.oneWalk) << p.what;
        EXPECT_EQ(DXFError, 0u) << p.what;
        EXPECT_TRUE(fileText() == made) << p.what;
        path = saved;
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
        unmountRoom(room);
    }
}

// Saving through a link in a folder that may not be written saves the file
// it points at, beside that file, with leaf blocks as without.
TEST_F(OneWalkSaveTest, ALinkInAReadOnlyFolderSavesTheFileItPointsAt)
{
    const std::string ro = dir + "/ro", real = dir + "/real.dxf", saved = path;
    if (!mountRoom(ro, size_t(1) << 20))
        GTEST_SKIP() << "no tmpfs can be mounted here (mounting one takes root)";
    ASSERT_EQ(::symlink(real.c_str(), (ro + "/tree.dxf").c_str()), 0);
    ASSERT_EQ(::mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    for (const SavePath& p : kSavePaths) {
        path = real;
        oldFile();
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", (ro + "/tree.dxf").c_str());
        EXPECT_EQ(save(p), p.oneWalk) << p.what;
        EXPECT_EQ(DXFError, 0u) << p.what;
        EXPECT_GT(fileText().size(), twoWalk.size() / 2) << p.what;
        EXPECT_EQ(entries(), 2) << p.what << ": the link's folder and the file alone";
    }
    std::remove(real.c_str());
    path = saved;
    unmountRoom(ro);
}
