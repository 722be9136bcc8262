// The textured palm trunks in DXF: the file, read by the independent reader,
// holds per layer what the counting pass counted for the ringed trunk and
// the trunk with leaf bases (also with a saw cut); the leaf-base walk stops
// at a click; a leaf-base trunk written as a plain trunk stays in the wood
// ramp.
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/SawState.h"
#include "machinery/dxf_test_support.h"
#include "palm/Palm.h"
#include "palm/PalmTrunk.h"
#include "palm_fixture.h"

namespace {

class PalmTextureDXF : public PalmTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        PalmTest::SetUp();
        setTestPalette();
        initDXF();
        ActiveLevel3 = ModelMode = 2;
        PPP[111].ccv = PPP[196].ccv = 0;   // fronds and leaflets not written
        PPP[277].ccv = 0;                  // no envelope
        PPP[13].ccv = 5;                   // five-sided trunk
    }
    void cut(double H)
    {
        ++SAWn;
        SAWbrsP[SAWn] = SAWbrsRP{1, 0, 0, 0, 1, H, 0};
    }
    // Counting pass, then writing pass into path.
    void export2(const std::string& path)
    {
        resetDXFSegCounters();
        CountSegments = 1;
        modelPalmDXF();
        ASSERT_EQ(CountSegments, 0);
        setDXFTarget(path);
        DXFError = 0;
        modelPalmDXF();
        ASSERT_EQ(DXFError, 0u);
    }
};

TEST_F(PalmTextureDXF, FileHoldsTheCountedTextureFacesPerLayer)
{
    const struct {
        int16_t texture;
        double cutAt;   // 0: uncut
    } cases[] = {{1, 0}, {1, 0.55}, {2, 0}, {2, 0.55}};
    for (const auto& c : cases) {
        SAWn = 0;
        if (c.cutAt > 0)
            cut(c.cutAt);
        PPP[56].ccv = c.texture;
        const std::string path = dir.file(c.texture == 1 ? "ringed.dxf" : "bases.dxf");
        export2(path);
        const auto counts = readBackCounts(path);
        ASSERT_EQ(counts.count("ERROR"), 0u);
        const int tr = 5;
        EXPECT_GT(PTR1sgC, 0) << c.texture;
        EXPECT_GT(PTR2sgC, 0) << c.texture;
        EXPECT_EQ(PTR1cC, c.cutAt > 0 ? 1 : 0) << c.texture;
        auto at = [&](const char* k) {
            auto it = counts.find(k);
            return it == counts.end() ? 0 : it->second;
        };
        EXPECT_EQ(at("ENTITIES TR1 3DFACE"), tr * PTR1sgC) << c.texture;
        EXPECT_EQ(at("ENTITIES T1C 3DFACE"), tr * PTR1cC) << c.texture;
        if (c.texture == 1) {
            EXPECT_EQ(at("ENTITIES TR2 3DFACE"), tr * PTR2sgC);
            EXPECT_EQ(PTR3sgC, 0);
            EXPECT_EQ(at("ENTITIES TR3 3DFACE"), 0);
        } else {
            EXPECT_EQ(at("ENTITIES TR2 3DFACE"), 3 * PTR2sgC);
            EXPECT_GT(PTR3sgC, 0);
            EXPECT_EQ(at("ENTITIES TR3 3DFACE"), PTR3sgC);
        }
        // A cut trunk carries no crownshaft.
        EXPECT_EQ(at("ENTITIES CRS 3DFACE") > 0, c.cutAt == 0) << c.texture;
    }
}

TEST_F(PalmTextureDXF, LeafBaseWalkStopsAtAClick)
{
    PPP[56].ccv = 2;
    resetDXFSegCounters();
    CountSegments = 1;
    modelPalmDXF();
    const int64_t whole = PTR2sgC;
    ASSERT_GT(whole, 100);
    // The walk polls after every trunk step: a click at the third poll (the
    // driver's first) ends it long before the top.
    resetDXFSegCounters();
    CountSegments = 1;
    gStopCalls = 0;
    gStopAt = 3;
    modelPalmDXF();
    EXPECT_GE(gStopCalls, 3);
    EXPECT_GT(PTR2sgC, 0);
    EXPECT_LT(PTR2sgC, whole / 2);
    gStopAt = 0;
}

}  // namespace
