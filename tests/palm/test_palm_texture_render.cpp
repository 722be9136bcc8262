// The textured trunks in render mode: each texture paints its trunk, the
// stub lists go back to the heap once whether the drawing ends or stops, and
// painting the stubs leaves the lists to their owner.
#include "base/GeneralUtils.h"
#include "palm/Palm.h"
#include "palm/PalmLeafBaseStubs.h"
#include "palm/PalmRender.h"
#include "palm_fixture.h"
#include "platform/Platform.h"

namespace {

class TextureRender : public PalmTest {
protected:
    void SetUp() override
    {
        PalmTest::SetUp();
        ActiveLevel3 = ModelMode = 3;
        Azimuth = 0;
        Elevation = 0;
        getVPmatrix(0, 0);
        getEyeP();
        ScaleFactor = cScaleFactor = 200.0;
        PPP[40].ccv = 50;
        PPP[53].ccv = PPP[54].ccv = 0;
        PPP[111].ccv = PPP[196].ccv = 0;
    }
};

TEST_F(TextureRender, EachTexturePaintsItsTrunk)
{
    for (int16_t texture : {0, 1, 2}) {
        clearCanvas();
        PPP[56].ccv = texture;
        const size_t before = HeapAllocationCount(ORVAheap);
        modelPalmR();
        EXPECT_EQ(JumpToEventLoop, 0);
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before) << texture;
        const auto c = colours();
        int wood = 0;
        for (const auto& [i, n] : c)
            if (i >= 15 && i <= 94)
                wood += n;
        EXPECT_GT(wood, 500) << texture;
        // Rings and stub caps in 94; the tube under the stubs shows through.
        EXPECT_EQ(pixelsOf(94) > 50, texture != 0) << texture;
    }
}

TEST_F(TextureRender, StubListsAreFreedOnceAfterEveryStop)
{
    PPP[56].ccv = 2;
    const size_t before = HeapAllocationCount(ORVAheap);
    gStopCalls = 0;
    modelPalmR();
    const int whole = gStopCalls;
    ASSERT_GT(whole, 20);
    for (int stopAt : {1, 2, 5, whole / 4, whole / 2, whole - 1}) {
        gStopCalls = 0;
        gStopAt = stopAt;
        modelPalmR();
        EXPECT_EQ(HeapAllocationCount(ORVAheap), before) << stopAt;
    }
    gStopAt = 0;
}

// Every leaf-base stub the render records, and every one it paints, polls: a
// stub of one segment (the texture contrast off) has no poll of its own, and
// a dense trunk holds thousands of them.
TEST_F(TextureRender, EveryStubPollsWhenRecordedAndWhenPainted)
{
    PPP[56].ccv = 2;
    ModelMode = 5;
    CountSegments = 1;
    resetDXFSegCounters();
    modelPalmDXF();
    CountSegments = 0;
    const int64_t stubs = PTR3sgC;
    ASSERT_GT(stubs, 20);
    ActiveLevel3 = ModelMode = 3;
    gStopCalls = 0;
    modelPalmR();
    EXPECT_GE(gStopCalls, 2 * stubs);
}

}  // namespace
