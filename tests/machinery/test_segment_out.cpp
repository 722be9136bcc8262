// The one mode ladder of the segment walkers: which sink a segment (and an
// end cap) goes to, for every saw search / display mode / render pass / node
// store combination, first as the decision alone and then on a one-segment
// element walked by the first-segment walker, seen by the sink's own effect.
#include "walkers_fixture.h"

#include <cstring>

#include "machinery/SawCuts.h"
#include "machinery/SegmentOut.h"
#include "machinery/SawState.h"

namespace {

using SegmentOutTest = WalkTest;

const char* name(SegmentSink s)
{
    switch (s) {
    case SegmentSink::None: return "none";
    case SegmentSink::SawSearch: return "saw search";
    case SegmentSink::Envelope: return "envelope";
    case SegmentSink::Dxf: return "DXF";
    case SegmentSink::Screen: return "screen";
    case SegmentSink::NodeStore: return "node store";
    }
    return "?";
}

struct Case {
    int16_t saw, mode;   // CalculateSAW, ModelMode
    int Rpass, Psave;
    bool model;          // the element's model shows it
    SegmentSink segment, cap;
};

// Walkers with saw search and envelope sinks (boughs, branches, twigs).
const Case kCases[] = {
    {0, 1, 1, 0, true, SegmentSink::Screen, SegmentSink::None},        // line mode: no caps
    {0, 2, 1, 0, true, SegmentSink::Screen, SegmentSink::Screen},
    {0, 3, 1, 0, true, SegmentSink::Screen, SegmentSink::Screen},
    {0, 3, 0, 1, true, SegmentSink::NodeStore, SegmentSink::NodeStore},  // render mode's node pass
    {0, 3, 0, 0, true, SegmentSink::None, SegmentSink::None},            // render mode's list pass
    {0, 3, 1, 0, false, SegmentSink::None, SegmentSink::None},           // model off
    {0, 4, 1, 0, true, SegmentSink::Envelope, SegmentSink::None},
    {0, 4, 1, 0, false, SegmentSink::Envelope, SegmentSink::None},       // the envelope decides itself
    {0, 5, 0, 0, true, SegmentSink::Dxf, SegmentSink::Dxf},
    {0, 5, 0, 0, false, SegmentSink::Dxf, SegmentSink::Dxf},             // the DXF sinks count every element
    {1, 2, 1, 0, true, SegmentSink::SawSearch, SegmentSink::None},
    {1, 5, 1, 0, true, SegmentSink::SawSearch, SegmentSink::None},
    {1, 2, 1, 0, false, SegmentSink::None, SegmentSink::None},
};

}  // namespace

TEST(SegmentOutRoute, EachCaseChoosesOneSink)
{
    for (const Case& c : kCases) {
        CalculateSAW = c.saw;
        ModelMode = c.mode;
        const SegmentRoute r{true, true, c.model, c.Rpass, c.Psave};
        SCOPED_TRACE(testing::Message() << "saw " << c.saw << " mode " << c.mode << " Rpass " << c.Rpass
                                        << " Psave " << c.Psave << " model " << c.model);
        EXPECT_STREQ(name(segmentSink(r)), name(c.segment));
        EXPECT_STREQ(name(capSink(r, 0)), name(c.cap));
        EXPECT_STREQ(name(capSink(r, 1)), name(c.cap == SegmentSink::Dxf ? c.cap : SegmentSink::None))
            << "a thin element has no cap on the screen";
    }
    CalculateSAW = 0;
    ModelMode = 1;
}

TEST(SegmentOutRoute, WalkersWithoutSawOrEnvelopeFallThroughToTheirOtherSinks)
{
    ModelMode = 4;
    EXPECT_STREQ(name(segmentSink({true, false, true, 1, 0})), "screen");   // leaf stems, the trunk
    EXPECT_STREQ(name(capSink({true, false, true, 1, 0}, 0)), "screen");
    CalculateSAW = 1;
    ModelMode = 2;
    EXPECT_STREQ(name(segmentSink({false, false, true, 1, 0})), "screen");  // the trunk's dome
    CalculateSAW = 0;
    ModelMode = 1;
}

// The same table on one segment of a bough walked by the first-segment
// walker: each sink is recognised by what it leaves behind.
TEST_F(SegmentOutTest, OneSegmentReachesExactlyTheChosenSink)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "saw " << c.saw << " mode " << c.mode << " Rpass " << c.Rpass
                                        << " Psave " << c.Psave << " model " << c.model);
        resetEnvelopeTables();
        CalculateSAW = c.saw;
        ModelMode = c.mode;
        CountSegments = c.mode == 5 ? 1 : 0;
        ENVpass1 = 1;
        EnvelopeOK = 0;
        // The segment runs from the origin to (1, 0, 0); the canvas window
        // lies elsewhere, so a screen sink only marks the segment off the canvas.
        CanvasW = RRect{100.0, 100.0, 200.0, 200.0};
        OnCanvas = 7;
        SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
        SAWline = clVal(0.3, -1.0, 0.7, 1.0);
        SAWincl2 = setReal2DRect(0.3, -1.0, 0.7, 1.0);
        SAWincl1 = Real2DRect{SAWincl2.xL - 1.0, SAWincl2.yT + 1.0, SAWincl2.xR + 1.0, SAWincl2.yB - 1.0};
        EnvelopeR before[10];
        std::memcpy(before, ENV, sizeof before);

        BoughWalker b;
        b.model = c.model ? 3 : 0;
        b.Rpass = c.Rpass;
        b.Psave = c.Psave;
        b.first(1.0);

        SegmentSink seen = SegmentSink::None;
        if (b.Pn == 1)
            seen = SegmentSink::NodeStore;
        else if (b.sgC == 1)
            seen = SegmentSink::Dxf;
        else if (SAWbranch.TRn == 1)
            seen = SegmentSink::SawSearch;
        else if (std::memcmp(before, ENV, sizeof before) != 0)
            seen = SegmentSink::Envelope;
        else if (OnCanvas == 0)
            seen = SegmentSink::Screen;
        EXPECT_STREQ(name(seen), name(c.segment));
    }
    CalculateSAW = 0;
    CountSegments = 0;
    ModelMode = 1;
}
