// Shared fixture of the conifer tests: clean globals, the default conifer
// parameter set, a view that projects model points unchanged onto a canvas
// window that holds the whole tree, a scripted abort poll, and a recording
// sink that notes every placed element before walking it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferEntry.h"
#include "conifer/ConiferGlobals.h"
#include "conifer/ConiferWalk.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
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
#include "app/DefaultSets.h"
#include "app/ProgramState.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"

// The abort poll (conifer_standins.cpp): counts calls and sets
// JumpToEventLoop at call number gStopAt (never when 0).
extern int gStopCalls;
extern int gStopAt;

// One placed element as the walk handed it to the sink: kind, address, start
// point, direction and length.
struct Placed {
    char kind;              // 'G' bough, 'B' branch, 'T' terminal branch, 'W' simple element
    int32_t BGn, BR1n, BR2n, BR3n, TWn;
    double x, y, z;         // the base point on the parent's axis
    double Apg, Tpg;        // inclination and azimuth at the base
    double L;               // length
    bool operator==(const Placed& o) const
    {
        return std::tie(kind, BGn, BR1n, BR2n, BR3n, TWn, x, y, z, Apg, Tpg, L) ==
               std::tie(o.kind, o.BGn, o.BR1n, o.BR2n, o.BR3n, o.TWn, o.x, o.y, o.z, o.Apg, o.Tpg, o.L);
    }
};

inline void PrintTo(const Placed& p, std::ostream* os)
{
    *os << p.kind << "(" << p.BGn << "," << p.BR1n << "," << p.BR2n << "," << p.BR3n << "," << p.TWn << ") L="
        << p.L;
}

struct RecordingSink : ConiferSink {
    std::vector<Placed> seen;
    void bough(const ConiferBoughArgs& a) override
    {
        seen.push_back({'G', a.BGn, 0, 0, 0, 0, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        ConiferSink::bough(a);
    }
    void branch(const ConiferBranchArgs& a) override
    {
        seen.push_back({'B', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        ConiferSink::branch(a);
    }
    void tfBranch(const ConiferBranchArgs& a) override
    {
        seen.push_back({'T', a.BGn, a.BR1n, a.BR2n, a.BR3n, 0, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        ConiferSink::tfBranch(a);
    }
    void twig(const ConiferTwigArgs& a) override
    {
        seen.push_back({'W', a.BGn, a.BR1n, a.BR2n, a.BR3n, a.TWn, a.Ppr.x, a.Ppr.y, a.Ppr.z, a.Apg, a.Tpg, a.Lp});
        ConiferSink::twig(a);
    }
    int count(char kind) const
    {
        int n = 0;
        for (const Placed& p : seen)
            n += p.kind == kind;
        return n;
    }
};

class ConiferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        fillCParameters(CPP);
        fillCColors(CPP);
        TreeType = 2;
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
        modelTree1CxWith(sink);
        return sink;
    }
};
