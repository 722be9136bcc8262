// Fingerprints of a needled conifer: the picture of every display mode and
// the bytes of its DXF export in every needle model, each reduced to one
// 64-bit hash and compared with the value the program gave when they were
// recorded. The tree grows twigs and carries needles whose length, angle,
// curving and colour all draw random shares (the angle draw reaching below
// its smallest angle), so a change to any share or clamp of the needle walk
// moves a hash; the failure names the needle style and mode that moved.
#include <cstdint>
#include <string>

#include "support/Fingerprint.h"
#include "conifer_fixture.h"
#include "base/GeneralUtils.h"
#include "conifer/Conifer.h"
#include "machinery/dxf_test_support.h"
#include "platform/Platform.h"
#include "platform/Surface.h"

namespace {

enum Needles { Lines, Tubes };

class ConiferFingerprintTest : public ConiferTest {
protected:
    FingerprintCanvas canvas;
    void SetUp() override
    {
        ConiferTest::SetUp();
        canvas.open(100.0);
        makeNeedled();
    }
    void TearDown() override { canvas.close(); }
    // Twigs grown; needles 40 mm long spaced 30 mm, their length drawn within
    // 60 %, their angle 15 +-10 degrees (so below the smallest angle of 10
    // at times), curved 40 % with the tufts' last needle between, five to a
    // tuft, their colours drawn between bounds that move along each element.
    static void makeNeedled()
    {
        CPP[76].ccv = 8;     // twigs
        CPP[105].ccv = 60;   // random needle length, %
        CPP[109].ccv = 15;   // needle angle
        CPP[110].ccv = 10;   // random needle angle
        CPP[111].ccv = 40;   // curving, %
        CPP[180].ccv = 50;   // tuft curving change
        CPP[112].ccv = 30;   // spacing, mm
        CPP[121].ccv = 3;    // needles in the DXF output
        CPP[172].ccv = 2;    // colour contrast that follows the element
        CPP[163].ccv = 60;   // its strength
    }
    // Wide needles in a close view are drawn as tubes, thin ones far off as
    // pen lines.
    void style(Needles n)
    {
        if (n == Tubes) {
            CPP[106].ccv = 6;
            ScaleFactor = cScaleFactor = 400.0;
        }
    }
    uint64_t picture(int16_t mode, Needles n)
    {
        style(n);
        setMode(mode);
        if (mode == 3)
            paintTree1Cx();
        else
            modelTree1Cx();
        EXPECT_EQ(CNDline, mode == 1 || n == Lines ? 1 : 2) << "needles drawn as the case says";
        return canvas.hash();
    }
};

const char* modeName(int16_t mode)
{
    switch (mode) {
    case 1: return "lines";
    case 2: return "wire frame";
    case 3: return "render";
    default: return "envelope";
    }
}

TEST_F(ConiferFingerprintTest, NeedledConiferPicturesAreUnchanged)
{
    struct Case {
        int16_t mode;
        Needles needles;
        uint64_t hash;
    };
    const Case cases[] = {
        {1, Lines, 0x6b8cf5fd01f0d518},
        {2, Lines, 0x1d8e09cf7b5350fb},
        {3, Lines, 0x74469ea931884c4e},
        {4, Lines, 0xda7695c7ca513b4c},
        {2, Tubes, 0xcf83373461ba3c1f},
        {3, Tubes, 0x41afd2011bf73733},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const uint64_t h = picture(c.mode, c.needles);
        EXPECT_EQ(h, c.hash) << "needled conifer, " << modeName(c.mode)
                             << (c.needles == Lines ? ", needles as lines" : ", needles as tubes") << ": 0x"
                             << std::hex << h;
    }
}

// Far off (40 pixels a metre: a needle 40 mm long takes under two pixels)
// the needles are too small to draw one by one, and every needled piece is
// drawn in the needle colours instead, from the minimum at its start to the
// maximum at its end; in render mode through the needled node marks.
TEST_F(ConiferFingerprintTest, FarNeedledConiferPicturesAreUnchanged)
{
    const struct {
        int16_t mode;
        uint64_t hash;
    } cases[] = {
        {1, 0x12ce50614d6319bb},
        {2, 0xc3d1a266904fc6f4},
        {3, 0xc43cfb4f80b570fb},
        {4, 0xe62324f5e50019d6},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        ScaleFactor = cScaleFactor = 40.0;
        setMode(c.mode);
        if (c.mode == 3)
            paintTree1Cx();
        else
            modelTree1Cx();
        ASSERT_EQ(CNDline, 0) << "needles too small to draw at this scale";
        const uint64_t h = canvas.hash();
        EXPECT_EQ(h, c.hash) << "needled conifer far off, " << modeName(c.mode) << ": 0x" << std::hex << h;
    }
}

// The counting and writing passes of an export with the needles as lines,
// flat quads and tubes.
TEST_F(ConiferFingerprintTest, NeedledConiferDXFBytesAreUnchanged)
{
    const struct {
        int16_t model;
        uint64_t hash;
    } cases[] = {{1, 0x418b7d47b33c9bf7}, {2, 0x860aacbfbafaae1b}, {3, 0x60ada9593fcc3b44}};
    ScratchDir dir;
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        setTestPalette();
        initDXF();
        setMode(2);
        CPP[276].ccv = 1;   // end caps
        CPP[121].ccv = c.model;
        std::string text;
        uint32_t err = 0;
        exportThroughCount(dir.file("needled.dxf"), 2, modelTree1CDXFx, false, &text, &err);
        EXPECT_EQ(err, 0u);
        Fnv f;
        f.bytes(text.data(), text.size());
        EXPECT_EQ(f.h, c.hash) << "needled conifer, DXF needle model " << c.model << ": 0x" << std::hex << f.h
                               << std::dec << " of " << text.size() << " bytes";
    }
}

}  // namespace
