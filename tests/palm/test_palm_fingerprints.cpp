// Fingerprints of palms whose every law draws: the picture of every display
// mode and the bytes of a DXF export, each reduced to one 64-bit hash and
// compared with the value the program gave when they were recorded. The
// fronds and leaflets prune, choose and vary by percentage draws and random
// shares, the trunks carry rings or leaf bases of random length, so a change
// to any share, range or clamp of the palm's laws moves a hash; the failure
// names the palm and the mode that moved.
#include <cstdint>
#include <string>

#include "support/Fingerprint.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/dxf_test_support.h"
#include "palm/Palm.h"
#include "palm_fixture.h"

namespace {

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
        PPP[140].ccv = 20;   // fronds 20 mm apart: a dense crown
        PPP[225].ccv = 40;   // leaflets of a palmate frond
        PPP[142].ccv = 30;   // frond pruning, %
        PPP[194].ccv = 30;   // random leaflet length, %
        PPP[201].ccv = 10;   // random leaflet angle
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
        if (k != Palmate)
            PPP[200].ccv = 10;   // leaflets close to the rachis: the angle draw reaches its clamp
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
        {Pinnate, 1, 0x8d5164ea65e3bde1},  {Pinnate, 2, 0x108b21fc187320e2},  {Pinnate, 3, 0x69203878b1fd344b},
        {Pinnate, 4, 0x006ec929cb331db2},  {Pinnate, 5, 0xbb20944d669cbc5b},  {Palmate, 1, 0x0bca932d4314ac9c},
        {Palmate, 2, 0xb2db41d9e063d69b},  {Palmate, 3, 0xa2105b658edcc0ed},  {Palmate, 4, 0xd9cc5d348f8372a3},
        {Palmate, 5, 0x61ba52fae7198a9a},  {Ringed, 2, 0x2fd82b678184663a},   {Ringed, 3, 0x8691b90b341df9c3},
        {Ringed, 5, 0x1f4f77122a2da83f},   {LeafBase, 2, 0xd4e37d1a3f61cdb5}, {LeafBase, 3, 0x8542c472cad65f07},
        {LeafBase, 5, 0x0942dd36ac766f0d},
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
