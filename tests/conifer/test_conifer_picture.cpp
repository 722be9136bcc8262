// The default conifer drawn on a canvas in lines and wire frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/TestCanvas.h"
#include "conifer_fixture.h"
#include "base/GeneralUtils.h"
#include "platform/Surface.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"

namespace {

// Draws the conifer into an in-memory surface and judges the picture by its pixels rather than by
// a stored image. SetUp opens the canvas and fixes view and scale before a walk draws anything;
// each test then sets a mode, walks the tree and scans the surface. A pixel of 0 counts as
// unpainted, so the surface is zeroed between pictures that are compared.
class PictureTest : public ConiferTest {
protected:
    Surface surf;
    void SetUp() override
    {
        ConiferTest::SetUp();
        openWindowCanvas(surf);
        getVPmatrix(0, 0);
        getEyeP();
        ScaleFactor = 100.0;
    }
    void TearDown() override { CanvasSurface = nullptr; }
    // Rows count downwards, so the smallest painted y is the top; on an empty canvas it stays at
    // surf.height and the count is 0.
    int setPixels(int* top) const
    {
        int n = 0;
        *top = surf.height;
        for (int y = 0; y < surf.height; ++y)
            for (int x = 0; x < surf.width; ++x)
                if (surf.pixels[size_t(y) * surf.width + x] != 0) {
                    ++n;
                    *top = std::min(*top, y);
                }
        return n;
    }
    // Writes nothing unless ORVA_PICTURE_DIR is set, so ordinary runs leave no files.
    void dump(const char* name) const
    {
        const char* dir = std::getenv("ORVA_PICTURE_DIR");
        if (!dir)
            return;
        std::string path = std::string(dir) + "/" + name + ".pgm";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fprintf(f, "P5 %d %d 255\n", surf.width, surf.height);
        // Painted pixels hold 0x100 plus a colour index: 0x132 is written as grey 50, while
        // unpainted ones become white.
        for (uint32_t p : surf.pixels)
            std::fputc(p == 0 ? 255 : int(p - 0x100) & 255, f);
        std::fclose(f);
    }
};

TEST_F(PictureTest, LinesAndWireFrameDrawTheConiferUpFromItsBase)
{
    for (int16_t mode : {1, 2}) {
        std::fill(surf.pixels.begin(), surf.pixels.end(), 0u);
        setMode(mode);
        CPP[121].ccv = 3;
        walk();
        dump(mode == 1 ? "lines" : "wire");
        int top;
        EXPECT_GT(setPixels(&top), 500) << "mode " << mode;
        // The drawing must reach above row 220.
        EXPECT_LT(top, 370 - 150) << "mode " << mode;
    }
}

// The crown envelope is built in two walks and drawn over the wire frame.
TEST_F(PictureTest, EnvelopeModeDrawsTheTreeAndItsEnvelope)
{
    setMode(2);
    walk();
    int top;
    const int wire = setPixels(&top);
    std::fill(surf.pixels.begin(), surf.pixels.end(), 0u);
    setMode(4);
    // Cleared so that the 1 expected below has to come from this walk.
    EnvelopeOK = 0;
    walk();
    dump("envelope");
    EXPECT_EQ(EnvelopeOK, 1);
    EXPECT_GT(setPixels(&top), wire);
    // the envelope colour is on the canvas
    const uint32_t envelope = 0x100u + uint32_t(BLFpc[0]);
    EXPECT_NE(std::find(surf.pixels.begin(), surf.pixels.end(), envelope), surf.pixels.end());
}

}  // namespace
