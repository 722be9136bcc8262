// Shared fixture of the broadleaf tests: clean globals, the default broadleaf
// parameter set, a view that projects model points unchanged onto a canvas
// window that holds the whole tree, a scripted abort poll, and a recording
// sink that notes every placed element before walking it.
#pragma once
#include <gtest/gtest.h>

#include "support/ScriptedStopPoll.h"

#include <cstdint>
#include <tuple>
#include <vector>

#include "app/ProgramState.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadWalk.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/DefaultSets.h"
#include "machinery/LeafLibraryState.h"


// One placed element as the walk handed it to the sink.
struct Placed {
    char kind;              // 'G' bough, 'B' branch, 'T' terminal branch, 'W' twig, 'S' stem
    int16_t BGn, BR1n, BR2n, BR3n, TWn, STn;
    int32_t seed;           // the element's first placement seed
    double L;               // its length
    bool operator==(const Placed& o) const
    {
        return std::tie(kind, BGn, BR1n, BR2n, BR3n, TWn, STn, seed, L) ==
               std::tie(o.kind, o.BGn, o.BR1n, o.BR2n, o.BR3n, o.TWn, o.STn, o.seed, o.L);
    }
};

inline int32_t branchSeed(const BranchArgs& a)
{
    return BRS + a.BR3n * 10000000 + a.BR2n * 100000 + a.BR1n * 1000 + a.BGn;
}

struct RecordingSink : BroadSink {
    std::vector<Placed> seen;
    void bough(const BoughArgs& a) override
    {
        seen.push_back({'G', a.BGn, 0, 0, 0, 0, 0, BRS + a.BGn, a.Lp});
        BroadSink::bough(a);
    }
    void branch(const BranchArgs& a) override
    {
        seen.push_back({'B', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, 0, branchSeed(a), a.Lp});
        BroadSink::branch(a);
    }
    void tfBranch(const BranchArgs& a) override
    {
        seen.push_back({'T', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, 0, branchSeed(a), a.Lp});
        BroadSink::tfBranch(a);
    }
    void twig(const TwigArgs& a) override
    {
        seen.push_back({'W', a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, 0, a.rs, a.Lp});
        BroadSink::twig(a);
    }
    void stem(const StemArgs& a) override
    {
        seen.push_back({'S', a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.STn, a.rs, a.Lp});
        BroadSink::stem(a);
    }
    int count(char kind) const
    {
        int n = 0;
        for (const Placed& p : seen)
            n += p.kind == kind;
        return n;
    }
};

class BroadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        fillBParameters(BPP);
        fillBColors(BPP);
        TreeType = 1;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                TM[r][c] = r == c ? 1.0 : 0.0;
        ScaleFactor = cScaleFactor = 100.0;
        AutoScale = 0;
        CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
        gStopCalls = 0;
        gStopAt = 0;
        setMode(1);
    }

    static void setMode(int16_t mode)
    {
        ActiveLevel3 = ModelMode = mode;
    }

    // One drawing-entry walk into a recording sink.
    static RecordingSink walk()
    {
        RecordingSink sink;
        modelTree1xWith(sink);
        return sink;
    }
};
