// Saving and loading parameter files against the program state: byte-exact
// round trips for each kind, a golden file's fields in the globals, the kind
// switch, the unzoomed fit, the palm panel, failed saves, and refused files
// that leave every global exactly as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "app/MainWindow.h"
#include "app/PanelButtons.h"
#include "base/RandomG.h"
#include "app/ParamFileLoad.h"
#include "files/ParamFileSave.h"
#include "palm/PalmValues.h"
#include "app/ParamFileCommands.h"
#include "files/FileDialogs.h"
#include "files/Files.h"
#include "files_fixture.h"
#include "platform/PlatformTest.h"
#include "support/PipeWait.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

namespace {

// Every test starts from the reset file state and its own scratch folder.
class ParamFileLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUpFileState();
        dir = makeScratch();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        // Turns injected write failures off even when a failed assertion left the test early;
        // otherwise they would carry over into the tests after it.
        TestFailWritesAfter(-1, 0);
        removeScratch(dir);
    }
    std::string path(const char* name) const { return dir + "/" + name; }

    std::string dir;
};

bool checked(UINT item) { return (GetMenuState(ORVAmenu, item, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// A record of the kind with its start-up values, unzoomed.
ParamFileRecord recordOf(int16_t kind)
{
    ParamFileRecord r;
    r.Tty = kind;
    // Reads the live ccv array at the time of the call, so a parameter changed beforehand goes
    // into the record. The crownshaft test relies on this.
    const IvalueA* PP = kind == 1 ? BPP : kind == 2 ? CPP : PPP;
    for (int n = 0; n < 301; ++n)
        r.values[n] = PP[n].ccv;
    for (point4& p : r.ZoomTrail)
        p = point4{0, 0, 0, 1};
    for (ParamFileCut& c : r.cuts)
        c.H = 100.0;
    return r;
}

// Returns a vector instead of the writer's fixed array, so the bytes can be passed on by pointer
// and length.
std::vector<uint8_t> bytesOf(const ParamFileRecord& r)
{
    const auto a = writeParamFile(r);
    return std::vector<uint8_t>(a.begin(), a.end());
}

} // namespace

TEST_F(ParamFileLoad, SaveLoadSaveIsByteExactForEachKind)
{
    // Saves, disturbs the globals, loads and saves again. The second file is written from the
    // globals, so a disturbed field that the load failed to restore shows up as a byte difference.
    for (int16_t kind = 1; kind <= 3; ++kind) {
        setUpFileState();
        TreeType = kind;
        dressCurrentKind(kind);
        ASSERT_EQ(saveParameterFile(path("a.orv").c_str()), 0u);
        const std::vector<uint8_t> a = readAll(path("a.orv"));
        ASSERT_EQ(a.size(), kParamFileSize);

        // Another kind, another view, other values and cuts.
        TreeType = int16_t(kind % 3 + 1);
        // The kind moves on in a ring, 1 to 2, 2 to 3 and 3 to 1, so the load always has to switch
        // back.
        Elevation = 0;
        Azimuth = 0;
        ZoomFactor = 0;
        TBackground = 1;
        SAWn = 0;
        IvalueA* PP = kind == 1 ? BPP : kind == 2 ? CPP : PPP;
        PP[1].ccv = 1;

        std::string reason;
        ASSERT_TRUE(loadParameterFile(path("a.orv").c_str(), &reason)) << reason;
        EXPECT_EQ(TreeType, kind);
        ASSERT_EQ(saveParameterFile(path("b.orv").c_str()), 0u);
        EXPECT_EQ(readAll(path("b.orv")), a) << "kind " << kind;
    }
}

TEST_F(ParamFileLoad, CompleteSaveCommitsTheValues)
{
    BPP[5].ccv = int16_t(BPP[5].ccv + 1);
    // Live and committed values must differ first, or the last check would pass without the save
    // having committed anything.
    ASSERT_NE(BPPc[5], BPP[5].ccv);
    ASSERT_EQ(saveParameterFile(path("Oak tree.v2.orv").c_str()), 0u);
    EXPECT_EQ(BPPc[5], BPP[5].ccv);
}

// A save that fails must act as if it had not been tried: the earlier file stays byte for byte the
// same, and the committed copy keeps the old value although the live one has moved on.
TEST_F(ParamFileLoad, FailedSaveKeepsTheOldFileAndTheCommittedCopy)
{
    ASSERT_EQ(saveParameterFile(path("keep.orv").c_str()), 0u);
    const std::vector<uint8_t> before = readAll(path("keep.orv"));
    BPP[5].ccv = int16_t(BPP[5].ccv + 1);
    const int16_t committed = BPPc[5];

    TestFailWritesAfter(100, ENOSPC);
    // ENOSPC comes back as the Win32 disk-full code 112, and EACCES further down as access denied,
    // 5.
    EXPECT_EQ(saveParameterFile(path("keep.orv").c_str()), 112u);
    TestFailWritesAfter(-1, 0);
    EXPECT_EQ(readAll(path("keep.orv")), before);
    EXPECT_EQ(BPPc[5], committed);

    TestFailWritesAfter(0, EACCES);
    EXPECT_EQ(saveParameterFile(path("other.orv").c_str()), 5u);
    TestFailWritesAfter(-1, 0);
    // The one entry left is keep.orv, so the failed save to other.orv created neither that file
    // nor a helper beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1)
        << "no temporary file is left behind";
}

TEST_F(ParamFileLoad, ReadOnlyFolderGivesErrorFiveAndLeavesNothing)
{
    const std::string ro = path("ro");
    ASSERT_EQ(mkdir(ro.c_str(), 0555), 0);
    // A superuser can write here in spite of mode 0555, and then the save would succeed, so the
    // test is skipped.
    if (access(ro.c_str(), W_OK) == 0)
        GTEST_SKIP() << "folder permissions do not bind this user";
    EXPECT_EQ(saveParameterFile((ro + "/t.orv").c_str()), 5u);
    EXPECT_TRUE(std::filesystem::is_empty(ro));
    EXPECT_STREQ(ORVfileNameBB, "Default");
}

// Fills a conifer record with telling values and checks where each one lands. Lengths are stored
// in thousandths, so 12345 must arrive as 12.345 and -678 as -0.678. Globals ending in C are the
// conifer's own copies, and the load must set them along with the active ones.
TEST_F(ParamFileLoad, GoldenConiferReachesEveryGlobal)
{
    ParamFileRecord r = recordOf(2);
    r.Th = 12345;
    r.Ts = -678;
    r.Tbcg = 2;
    r.TE = 45;
    r.TA = 275;
    r.maxX = 4500;
    r.maxY = 17000;
    r.minX = -4400;
    r.AL3 = 4;
    r.ZoomFactor = 2;
    r.ZoomTrail[1] = point4{1.5, -2, 3, 1};
    r.ScaleFactor = 123.5;
    r.offsetX = 150;
    r.offsetY = -40;
    r.values[21] = 0;    // trunk hidden
    r.values[277] = 1;   // envelope export on
    r.SAWn = 1;
    // Eleven element numbers come first, then the height, then Found. Here the second number, 3,
    // must reach BGn and the tenth, 1, must reach isStem.
    r.cuts[1] = ParamFileCut{1, 3, 4, 0, 0, 0, 9, 0, 0, 1, 0, 42.25, 0};
    const std::vector<uint8_t> b = bytesOf(r);
    CPPc[30] = -123;   // overwritten by the load

    std::string reason;
    ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/some/where/My.Conifer.orv", &reason)) << reason;
    EXPECT_EQ(TreeType, 2);
    EXPECT_TRUE(checked(302));
    EXPECT_FALSE(checked(301));
    EXPECT_EQ(TBackground, 2);
    EXPECT_TRUE(checked(406));
    EXPECT_FALSE(checked(405));
    EXPECT_DOUBLE_EQ(TreeH, 12.345);
    EXPECT_DOUBLE_EQ(TreeS, -0.678);
    EXPECT_EQ(Elevation, 45);
    EXPECT_EQ(Azimuth, 275);
    EXPECT_DOUBLE_EQ(maxXYZp.y, 17.0);
    EXPECT_DOUBLE_EQ(minXYZpC.x, -4.4);
    EXPECT_EQ(ActiveLevel3, 4);
    // One stored field, AL3, sets both ActiveLevel3 and ModelMode.
    EXPECT_EQ(ModelMode, 4);
    EXPECT_EQ(ZoomFactor, 2);
    EXPECT_EQ(ZoomFactorC, 2);
    EXPECT_EQ(ZoomTrailC[1].x, 1.5);
    EXPECT_EQ(ScaleFactor, 123.5);
    EXPECT_EQ(ScaleFactorC, 123.5);
    EXPECT_EQ(ActiveAnchorOffset.x, 150);
    EXPECT_EQ(ActiveAnchorOffsetC.y, -40);
    // A zoomed file brings its own scale and offset, so automatic scaling is off and
    // ignoreTranslate is 0; the unzoomed test below expects 1.
    EXPECT_EQ(ignoreTranslate, 0);
    EXPECT_EQ(AutoScale, 0);
    EXPECT_EQ(oldAutoScale, 1) << "the user's Auto Scale choice survives";
    for (int n = 0; n < 301; ++n) {
        EXPECT_EQ(CPPc[n], r.values[n]) << n;
        EXPECT_EQ(CPP[n].ccv, r.values[n]) << n;
    }
    EXPECT_EQ(SAWn, 1);
    EXPECT_EQ(SAWnC, 1);
    EXPECT_EQ(SAWbrsC[1].BGn, 3);
    EXPECT_EQ(SAWbrsC[1].isStem, 1);
    EXPECT_EQ(SAWbrsC[1].H, 42.25);
    EXPECT_EQ(SAWbrsC[1].Found, 0);
    // Parameter 21 is 0 in this record, and slot 0 is expected at -1 while slot 1 stays in use at
    // 1.
    EXPECT_EQ(ActiveLevel2C[0], -1);
    EXPECT_EQ(ActiveLevel2C[1], 1);
    // Parameter 277 is shared by the kinds: a conifer file that turns it on must turn it on for
    // the other two as well, in the live values and the committed copy.
    EXPECT_EQ(BPP[277].ccv, 1);
    EXPECT_EQ(BPPc[277], 1);
    EXPECT_EQ(PPP[277].ccv, 1);
    // Both flags end at 0, so neither carries over from the tree that was there before.
    EXPECT_EQ(CountOK, 0);
    EXPECT_EQ(EnvelopeOK, 0);
    EXPECT_STREQ(ORVfileNameC, "/some/where/My.Conifer.orv");
    // Only the folder and the last extension are cut off; the dot inside the name stays. The name
    // kept for kind 1 is not touched by a conifer file.
    EXPECT_STREQ(ORVfileNameCC, "My.Conifer");
    EXPECT_STREQ(ORVfileNameBB, "Default");
}

// A conifer saved with a cut a little below an element's base (as the saw
// stored it at the base of a level-2 branch) loads with the cut at the base.
TEST_F(ParamFileLoad, ACutJustBelowAnElementsBaseLoadsAtTheBase)
{
    ParamFileRecord r = recordOf(2);
    r.SAWn = 2;
    // The height of -0.002484 must become exactly 0, while the second cut at 0.375 must come
    // through unchanged: only a height just below the base is moved, and the file is still
    // accepted.
    r.cuts[1] = ParamFileCut{1, 14, 2, 8, 0, 0, 0, 0, 0, 0, 0, -0.002484, 0};
    r.cuts[2] = ParamFileCut{1, 10, 3, 6, 0, 0, 0, 0, 0, 0, 0, 0.375, 0};
    const std::vector<uint8_t> b = bytesOf(r);
    std::string reason;
    ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/x/sawn.orv", &reason)) << reason;
    ASSERT_EQ(SAWn, 2);
    EXPECT_EQ(SAWbrsC[1].BR2n, 8);
    EXPECT_EQ(SAWbrsC[1].H, 0.0);
    EXPECT_EQ(SAWbrsC[2].H, 0.375);
}

// Loading a palm file while a kind 1 tree is active must first store that tree's zoom, cut count,
// scales and anchor in the globals ending in B.
TEST_F(ParamFileLoad, LeavingAKindKeepsItsViewAsTheTypeMenuDoes)
{
    dressCurrentKind(3);
    cScaleFactor = 44.0;
    // Copied before the load, which replaces these active globals with the palm's.
    const int16_t zoom = ZoomFactor, saw = SAWn;
    const double scale = ScaleFactor;
    const LPoint32 anchor = ActiveAnchorOffset;
    const std::vector<uint8_t> b = bytesOf(recordOf(3));
    ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/p.orv", nullptr));
    EXPECT_EQ(TreeType, 3);
    EXPECT_EQ(ZoomFactorB, zoom);
    EXPECT_EQ(SAWnB, saw);
    EXPECT_EQ(ScaleFactorB, scale);
    EXPECT_EQ(cScaleFactorB, 44.0);
    EXPECT_EQ(ActiveAnchorOffsetB.x, anchor.x);
    EXPECT_TRUE(checked(303));
    EXPECT_FALSE(checked(301));
}

// With zoom 0 the scale is fitted to the stored box, and the anchor height depends on the
// elevation: 5 when seen level, 175 when seen from straight above or below.
TEST_F(ParamFileLoad, UnzoomedFileIsFittedAndAnchoredByItsElevation)
{
    struct Case {
        int16_t elevation;
        int32_t anchorY;
    };
    for (const Case c : {Case{0, 5}, Case{90, 175}, Case{-90, 175}}) {
        ParamFileRecord r = recordOf(1);
        r.TE = c.elevation;
        // An unlikely scale and offset, so that using either by mistake would be noticed.
        r.ScaleFactor = 9999.0;   // ignored
        r.offsetX = 3;
        r.maxX = 2000;
        r.maxY = 12000;
        r.minX = -2000;
        const std::vector<uint8_t> b = bytesOf(r);
        ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/u.orv", nullptr));
        EXPECT_EQ(AnchorOffset.y, c.anchorY) << c.elevation;
        EXPECT_EQ(ActiveAnchorOffset.y, c.anchorY);
        EXPECT_EQ(ActiveAnchorOffset.x, AnchorOffset.x);
        EXPECT_EQ(ignoreTranslate, 1);
        EXPECT_NE(ScaleFactor, 9999.0);
        EXPECT_GT(ScaleFactor, 0.0);
        EXPECT_EQ(ScaleFactor, cScaleFactor);
        // The fitted scale must also reach the copy kept for kind 1, or switching kinds and back
        // would bring up an old one.
        EXPECT_EQ(ScaleFactorB, cScaleFactor);
    }
}

// A tree hanging below its base was saved with the base raised by the fit:
// the stored offset gives way to the fresh fit of the stored box, and the next
// drawing raises the base to where it stood when the file was saved.
TEST_F(ParamFileLoad, RaisedBaseOfAHangingTreeComesBackFromTheBox)
{
    // The box reaches from 1 m below the base to 2 m above it, 3 m in all, so the fit gives 337 /
    // 3, about 112.33 pixels per metre. The metre below the base then needs 113 whole pixels,
    // which raises the anchor from 5 to 118.
    ParamFileRecord r = recordOf(1);
    r.TE = 0;
    r.maxX = 1000;
    r.minX = -1000;
    r.maxY = 2000;
    r.minY = -1000;
    r.offsetX = 185;
    r.offsetY = 5 + 113;   // as saved after a drawing at 337 / 3 pixels per metre
    const std::vector<uint8_t> b = bytesOf(r);
    ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/h.orv", nullptr));
    // Right after the load the anchor is still the plain level one; takeFittedScale then does the
    // raising that a drawing would do.
    EXPECT_EQ(ActiveAnchorOffset.y, 5);
    EXPECT_DOUBLE_EQ(cScaleFactor, 337.0 / 3);
    takeFittedScale();
    EXPECT_EQ(ActiveAnchorOffset.y, r.offsetY);
    EXPECT_EQ(ActiveAnchorOffset.x, r.offsetX);
    EXPECT_EQ(ScaleFactor, cScaleFactor);
}

TEST_F(ParamFileLoad, PalmFitUsesTheLoadedPalmsOwnSwitches)
{
    // These lengths are in tenths: 60 gives 6.0, 8 gives 0.8 and 25 gives 2.5. With the three
    // switches at 0 nothing random is added, so the height is 6.8 and the width 2.5.
    TreeType = 3;
    PPP[1].ccv = 17;
    PPP[94].ccv = 5;
    PPP[10].ccv = 60;
    PPP[72].ccv = 8;
    PPP[104].ccv = 25;
    PPP[2].ccv = PPP[7].ccv = PPP[95].ccv = 0;
    FitHeights f = loadedFitHeights();
    EXPECT_DOUBLE_EQ(f.height, 6.0 + 0.8);
    EXPECT_DOUBLE_EQ(f.width, 2.5);

    PPP[2].ccv = PPP[7].ccv = PPP[95].ccv = 1;
    f = loadedFitHeights();
    // Repeats the expected draws by hand. Each adds up to a tenth of the length, scaled by the
    // draw over 32768. The order matters: from seed 17 the first draw belongs to the trunk and the
    // fourth to the crown, with two between them thrown away; the stem starts again from its own
    // seed, 5.
    randSeedG = 17;
    const double trunk = RandomG() / 32768.0 * 6.0 * 0.1 + 6.0;
    RandomG();
    RandomG();
    const double crown = RandomG() / 32768.0 * 0.8 * 0.1 + 0.8;
    randSeedG = 5;
    const double stem = RandomG() / 32768.0 * 2.5 * 0.1 + 2.5;
    EXPECT_DOUBLE_EQ(f.height, crown + trunk);
    EXPECT_DOUBLE_EQ(f.width, stem);
}

// Parameter 183 decides what button 27 stands for: at 1 it edits parameter 226 in mm, at 0
// parameter 225 as a count. The second load goes over the first, so the panel has to change back
// as well.
TEST_F(ParamFileLoad, PalmPanelFollowsTheLeafType)
{
    ParamFileRecord r = recordOf(3);
    r.values[183] = 1;
    r.values[226] = 37;
    std::vector<uint8_t> b = bytesOf(r);
    ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/p.orv", nullptr));
    EXPECT_EQ(PPars[27].Pi, 226);
    EXPECT_STREQ(PPars[27].unit, "mm");
    EXPECT_EQ(PPars[27].ccv, 37);
    EXPECT_EQ(PPars[24].hasSD, 2);

    r.values[183] = 0;
    b = bytesOf(r);
    ASSERT_TRUE(loadParameterBytes(b.data(), b.size(), "/p.orv", nullptr));
    EXPECT_EQ(PPars[27].Pi, 225);
    EXPECT_STREQ(PPars[27].unit, "ea");
    EXPECT_EQ(PPars[24].hasSD, 0);
    // Every slider follows its button's value.
    for (int id = 1; id <= 29; ++id)
        EXPECT_EQ(PPars[id].cVy, getSliderPos(PPars[id].cmn, PPars[id].cmx, PPars[id].ccv)) << id;
}

// Spoils one field of a good file at a time, then tries paths that cannot be read as a file. Each
// load must fail with a reason and leave the snapshot equal.
TEST_F(ParamFileLoad, RefusedFilesChangeNothing)
{
    dressCurrentKind(1);
    ASSERT_EQ(saveParameterFile(path("good.orv").c_str()), 0u);
    const std::vector<uint8_t> good = readAll(path("good.orv"));
    std::strcpy(ORVfileName, "/kept/in/the/dialog.orv");
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Spoil {
        const char* name;
        size_t at;       // field offset; size 0: truncate to `at`
        int size;        // 2 s16, 8 double
        double value;
    };
    // Offsets count from the start of the file. Parameter 2 is at 296 + 2 * 2 = 300, and the
    // height of cut 1 at 898 + 8 + 40 + 24 = 970. A length of 2945 is one byte short of a complete
    // file.
    const Spoil spoils[] = {
        {"0 bytes", 0, 0, 0},
        {"2945 bytes", 2945, 0, 0},
        {"kind 0", 0, 2, 0},
        {"kind 4", 0, 2, 4},
        {"mode 0", 46, 2, 0},
        {"mode 5", 46, 2, 5},
        {"zoom 7", 48, 2, 7},
        {"51 cuts", 898, 2, 51},
        {"NaN scale", 280, 8, nan},
        {"parameter out of range", 296 + 2 * 2, 2, 30000},
        {"background 0", 12, 2, 0},
        {"cut height infinite", 898 + 8 + 40 + 24, 8, std::numeric_limits<double>::infinity()},
    };
    for (const Spoil& s : spoils) {
        std::vector<uint8_t> b = good;
        if (s.size == 0) {
            b.resize(s.at);
        } else if (s.size == 2) {
            // Goes through a signed 16-bit value to its bit pattern, then low byte first: 30000 is
            // 0x7530 and is stored as 0x30, 0x75.
            const auto v = uint16_t(int16_t(s.value));
            b[s.at] = uint8_t(v);
            b[s.at + 1] = uint8_t(v >> 8);
        } else {
            std::memcpy(&b[s.at], &s.value, 8);
        }
        writeAll(path("bad.orv"), b);
        const Snapshot before = takeSnapshot();
        std::string reason;
        EXPECT_FALSE(loadParameterFile(path("bad.orv").c_str(), &reason)) << s.name;
        EXPECT_FALSE(reason.empty()) << s.name;
        EXPECT_TRUE(takeSnapshot() == before) << s.name;
    }
    // Names that hold no file to read: the load neither waits on a pipe
    // nor reads a device, and says why.
    ASSERT_EQ(::mkfifo(path("pipe.orv").c_str(), 0600), 0);
    // A missing file gives the Win32 code 2 and a folder gives 5, while the pipe and the device
    // are turned down by file type, before any reading.
    const struct {
        std::string path;
        const char* reason;
    } unread[] = {
        {path("missing.orv"), "Error 2 reading the file."},
        {dir, "Error 5 reading the file."},
        {path("pipe.orv"), "This is not a regular file."},
        {"/dev/null", "This is not a regular file."},
    };
    for (const auto& u : unread) {
        const Snapshot before = takeSnapshot();
        std::string reason;
        // Starts as true, so a load that never got as far as setting it fails the check below.
        bool loaded = true;
        EXPECT_TRUE(testpipe::returnsOnItsOwn(path("pipe.orv"), [&] {
            loaded = loadParameterFile(u.path.c_str(), &reason);
        })) << u.path << ": the load waited for a writer";
        EXPECT_FALSE(loaded) << u.path;
        EXPECT_EQ(reason, u.reason) << u.path;
        EXPECT_TRUE(takeSnapshot() == before) << u.path;
    }
}

// The crownshaft is drawn on the ramp the file chose (89), not on whatever
// ramp the program had before.
TEST_F(ParamFileLoad, PalmFileSetsTheCrownshaftRampItChose)
{
    // Each choice stands for a ramp of 80 palette entries; choice 0, for example, runs from 175 to
    // 254.
    struct Case {
        int16_t choice, first, last;
    } cases[] = {{0, 175, 254}, {1, 95, 174}, {2, 15, 94}};
    for (const Case& c : cases) {
        setUpFileState();
        // Must come before recordOf, which copies the live values into the record.
        PPP[89].ccv = c.choice;
        const std::string file = path("palm.orv");
        {
            ParamFileRecord r = recordOf(3);
            const auto bytes = bytesOf(r);
            // Written straight from the record, so no save runs and the program's ramp and names
            // are not involved.
            FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        // Puts the program on a ramp other than the file's. For choice 2 the parameter already
        // equals the one in the file and only the ramp is wrong, so a load that updated the ramp
        // only when the parameter changed would fail here.
        PPP[89].ccv = 2;
        PCSpis = 15, PCSpie = 94;
        if (c.choice == 2)
            PCSpis = 175, PCSpie = 254;   // a ramp left from before the load
        std::string reason;
        ASSERT_TRUE(loadParameterFile(file.c_str(), &reason)) << reason;
        EXPECT_EQ(PPP[89].ccv, c.choice);
        EXPECT_EQ(PCSpis, c.first) << "choice " << c.choice;
        EXPECT_EQ(PCSpie, c.last) << "choice " << c.choice;
    }
}
