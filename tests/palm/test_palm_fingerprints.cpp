// Fingerprints of palms whose every law draws: the picture of every display
// mode and the bytes of a DXF export, each reduced to one 64-bit hash and
// compared with the value the program gave when they were recorded. The
// fronds and leaflets prune, choose and vary by percentage draws and random
// shares, the trunks carry rings or leaf bases of random length, so a change
// to any share, range or clamp of the palm's laws moves a hash; the failure
// names the palm and the mode that moved.
#include <cstdint>
#include <string>

#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/dxf_test_support.h"
#include "palm/Palm.h"
#include "palm_fixture.h"

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    void point(const point4& p)
    {
        bytes(&p.x, sizeof p.x), bytes(&p.y, sizeof p.y), bytes(&p.z, sizeof p.z);
    }
};

enum Kind { Pinnate, Palmate, Ringed, LeafBase };

const char* kindName(Kind k)
{
    switch (k) {
    case Pinnate: return "pinnate palm";
    case Palmate: return "palmate palm";
    case Ringed: return "ringed palm";
    default: return "leaf-base palm";
    }
}

// Mode 5 stands for the DXF export.
const char* modeName(int16_t mode)
{
    switch (mode) {
    case 1: return "lines";
    case 2: return "wire frame";
    case 3: return "render";
    case 4: return "envelope";
    default: return "DXF";
    }
}

class PalmFingerprintTest : public PalmTest {
protected:
    void SetUp() override
    {
        PalmTest::SetUp();
        Azimuth = 30, Elevation = 10;
        getVPmatrix(Azimuth, Elevation);
        getEyeP();
        ScaleFactor = cScaleFactor = 100.0;
    }
    // Every random switch on; fronds pruned by a percentage draw, leaflets
    // pruned, their curving regions dropped by one, their twist chosen by
    // another; random shares of leaflet length, twist, curving and angle.
    static void makeDrawing(Kind k)
    {
        for (int n : {2, 3, 4, 5, 6, 7, 8, 95, 96, 97, 98, 99, 100, 181, 182})
            PPP[n].ccv = 1;
        PPP[142].ccv = 30;   // frond pruning, %
        PPP[194].ccv = 30;   // random leaflet length, %
        PPP[201].ccv = 5;    // random leaflet angle
        PPP[202].ccv = 60;   // leaflet twist
        PPP[203].ccv = 50;   // its random share, %
        PPP[207].ccv = 50;   // chance of a turned crown of leaflets, %
        PPP[208].ccv = 30;
        PPP[209].ccv = 50;
        PPP[213].ccv = 40;   // random leaflet curving regions, %
        PPP[217].ccv = 40;   // random leaflet curving, %
        PPP[224].ccv = 30;   // chance of a straight leaflet, %
        PPP[227].ccv = 20;   // leaflet pruning, %
        PPP[183].ccv = k == Palmate ? 0 : 1;
        if (k == Ringed) {
            PPP[56].ccv = 1;
            PPP[61].ccv = 15;   // random ring length, %
            PPP[62].ccv = 3;    // random ring slant
        } else if (k == LeafBase) {
            PPP[56].ccv = 2;
        }
    }
    uint64_t picture(int16_t mode)
    {
        ModelMode = ActiveLevel3 = mode;
        if (mode == 1)
            drawPalm();
        else if (mode == 3)
            modelPalmR();
        else
            modelPalm();
        EXPECT_EQ(JumpToEventLoop, 0);
        Fnv f;
        f.bytes(surf.pixels.data(), surf.pixels.size() * sizeof(uint32_t));
        f.point(minXYZ), f.point(maxXYZ);
        return f.h;
    }
    uint64_t dxf(size_t* size)
    {
        ScratchDir dir;
        initDXF();
        ModelMode = ActiveLevel3 = 2;
        std::string text;
        uint32_t err = 0;
        exportThroughCount(dir.file("palm.dxf"), 3, modelPalmDXF, false, &text, &err);
        EXPECT_EQ(err, 0u);
        *size = text.size();
        Fnv f;
        f.bytes(text.data(), text.size());
        return f.h;
    }
};

TEST_F(PalmFingerprintTest, DrawingPalmsInEveryModeAreUnchanged)
{
    struct Case {
        Kind kind;
        int16_t mode;
        uint64_t hash;
    };
    const Case cases[] = {
        {Pinnate, 1, 0x51b239ccbf1a014b},  {Pinnate, 2, 0xd5bbd012f55caa9b},  {Pinnate, 3, 0xc716178a9f7e7e2e},
        {Pinnate, 4, 0x8ce07040e3d935e6},  {Pinnate, 5, 0x8a919afd826e921b},  {Palmate, 1, 0x8cd87c0e233eca0e},
        {Palmate, 2, 0x64aacb303c2d3b12},  {Palmate, 3, 0x8879785f94757c4f},  {Palmate, 4, 0x15a0b2846bbef77e},
        {Palmate, 5, 0x0f34645b428bd1c9},  {Ringed, 2, 0xad0cecbea357dd62},   {Ringed, 3, 0x33f8901577931f81},
        {Ringed, 5, 0x2bb68c713dea036f},   {LeafBase, 2, 0x88feda3cb27af42f}, {LeafBase, 3, 0xdf155faadbfdf7ac},
        {LeafBase, 5, 0x7a933a829e56824b},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        makeDrawing(c.kind);
        size_t size = 0;
        const uint64_t h = c.mode == 5 ? dxf(&size) : picture(c.mode);
        EXPECT_EQ(h, c.hash) << kindName(c.kind) << ", " << modeName(c.mode) << ": 0x" << std::hex << h
                             << std::dec << (c.mode == 5 ? " of " + std::to_string(size) + " bytes" : "");
    }
}

}  // namespace
