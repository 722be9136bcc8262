// Whole-tree fingerprints: the pictures of every display mode and the bytes of
// a DXF export, each reduced to one 64-bit hash and compared with the value
// the program gave when they were recorded. Any change to a single pixel, a
// single extent bit or a single file byte changes the hash, so speed work on
// the geometry can show that it changed nothing a user can see.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/Fingerprint.h"
#include "broadleaf/BroadPaint.h"
#include "broadleaf_fixture.h"
#include "app/MainWindow.h"
#include "app/ViewPoint.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfWriter.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/DxfState.h"

namespace {

enum Tree { Default, Leafy };

// Twigs, leaf stems as tubes and leaves shown, twigs and leaves at their
// closest spacing.
void makeLeafy()
{
    BPP[87].ccv = 3;
    BPP[94].ccv = 3;
    BPP[100].ccv = 3;
    for (int n : {82, 91})
        BPP[n].ccv = BPP[n].cmn;
}

class FingerprintTest : public BroadTest {
protected:
    FingerprintCanvas canvas;
    void SetUp() override
    {
        BroadTest::SetUp();
        canvas.open(70.0);
    }
    void TearDown() override { canvas.close(); }
    uint64_t picture(int16_t mode, Tree tree)
    {
        if (tree == Leafy)
            makeLeafy();
        setMode(mode);
        if (mode == 3)
            paintTree1x();
        else
            modelTree1x();
        return canvas.hash();
    }
    // The counting and writing passes of an export of the leafy tree with its
    // leaf stems in model stems (1 lines, 2 flat strips, 3 tubes), with caps,
    // of the whole tree or of the part whose projection lies in window;
    // the hash of the file and its size. oneWalk: the save's one walk (the
    // counting pass writes the entities, the writing pass puts the file
    // together around them).
    uint64_t leafyDXF(int stems, size_t* size, const RRect* window = nullptr, bool oneWalk = false)
    {
        BPP[94].ccv = 3;
        BPP[100].ccv = stems;
        BPP[91].ccv = BPP[91].cmn;
        BPP[276].ccv = 1;   // caps
        setMode(2);
        initDXF();
        if (window != nullptr) {
            SaveModelPart = 1;
            CanvasW = *window;
        }
        const char* tmp = std::getenv("TMPDIR");
        const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/orva-fingerprint-" +
                                 std::to_string(::getpid()) + ".dxf";
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
        resetDXFSegCounters();
        DXFOneWalkAsked = oneWalk;
        CountSegments = 1;
        modelTree1DXFx();
        DXFOneWalkAsked = false;
        EXPECT_EQ(DXFBodyWaits(), oneWalk);
        if (oneWalk) {
            writeDXFFileFromBody(1);
        } else {
            DXFError = 0;
            modelTree1DXFx();
        }
        EXPECT_EQ(DXFError, 0u);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        std::remove(path.c_str());
        Fnv f;
        f.bytes(text.data(), text.size());
        *size = text.size();
        return f.h;
    }
};

// Recorded on the program as it was before the geometry kept the sines and
// cosines of its angles.
TEST_F(FingerprintTest, PicturesOfEveryModeAreUnchanged)
{
    struct Case {
        int16_t mode;
        Tree tree;
        uint64_t hash;
    };
    // Render and envelope recorded again once they build wire frame's tree
    // (a leader after a side child no longer depends on the walk).
    const Case cases[] = {
        {1, Default, 0x97c2d19242d9df14},
        {2, Default, 0x5ba83915ebeef4d3},
        {3, Default, 0x291c25392879b1a2},
        {4, Default, 0xcee1dd82258e0e9c},
        {1, Leafy, 0x1db0150e05fdae1d},
        {2, Leafy, 0x5caddb7017c8bd84},
        {3, Leafy, 0xcda5203c07614637},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const uint64_t h = picture(c.mode, c.tree);
        EXPECT_EQ(h, c.hash) << "mode " << c.mode << (c.tree == Leafy ? " leafy" : " default") << ": 0x"
                             << std::hex << h;
    }
}

// The faces of every level, stems as tubes with caps and the leaves at their
// closest spacing, written by the counting and writing passes of the export.
TEST_F(FingerprintTest, LeafyTreeDXFBytesAreUnchanged)
{
    for (const bool oneWalk : {false, true}) {
        TearDown();
        SetUp();
        size_t size = 0;
        const uint64_t h = leafyDXF(3, &size, nullptr, oneWalk);
        EXPECT_GT(size, 1000000u);
        EXPECT_EQ(h, 0x41f09627c3e69005ull) << (oneWalk ? "one walk" : "two walks") << ": 0x" << std::hex << h
                                            << std::dec << " of " << size << " bytes";
    }
}

// Leaf stems in the forms whose outputs read a stem's frame or its projected
// start and in those that do not: painted as tubes in a close view of the
// crown (the usual view paints them as pen lines, in
// PicturesOfEveryModeAreUnchanged), written as flat strips and as lines (as
// tubes above), and as tubes in a model-part export of the crown. Recorded
// before the frame and the projected start were left out where nothing reads
// them.
TEST_F(FingerprintTest, LeafStemsInEveryFormAreUnchanged)
{
    makeLeafy();
    ScaleFactor = cScaleFactor = 3000.0;
    ActiveAnchorOffset = {-727, -5825};
    setMode(3);
    paintTree1x();
    EXPECT_GE(ScaleFactor * BSTw, 0.75) << "stems painted as pen lines";
    const uint64_t close = canvas.hash();
    EXPECT_EQ(close, 0x0dde68bbb455d4b2ull) << "0x" << std::hex << close;
    // The part of the crown right of 0.3 m and above 1.5 m in the view.
    const RRect crown = {0.3, 1.5, 1000.0, 1000.0};
    const struct {
        int stems;
        const RRect* window;
        uint64_t hash;
    } files[] = {{1, nullptr, 0x65b6eeb8476492d1}, {2, nullptr, 0xc83e39b47cf3d84d}, {3, &crown, 0xc4ea6d4bd1efe222}};
    for (const auto& c : files)
        for (const bool oneWalk : {false, true}) {
            TearDown();
            SetUp();
            size_t size = 0;
            const uint64_t h = leafyDXF(c.stems, &size, c.window, oneWalk);
            EXPECT_EQ(h, c.hash) << "stems " << c.stems << (oneWalk ? ", one walk" : ", two walks") << ": 0x"
                                 << std::hex << h << std::dec << " of " << size << " bytes";
        }
}

}  // namespace
