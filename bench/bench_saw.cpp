// The saw search's segment test over a dense hand-built crown: 200 000 short
// projected segments (twigs and stems of about 0.1 m) scattered through a
// 12 m x 16 m picture, tested against one saw line as the search walk does.
// The search cannot be stopped by a click, so this is its whole cost beside
// the walk itself. Margins: a typical winding step (0.2 m) and a wide one
// (3 m) that lets far more segments past the box check.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/SawCuts.h"
#include "machinery/SawState.h"

namespace {

struct Seg {
    point4 P, N;
};

const std::vector<Seg>& crown()
{
    static std::vector<Seg> segs = [] {
        std::vector<Seg> s;
        randSeedG = 4711;
        for (int i = 0; i < 200000; ++i) {
            const double x = RandomG() / 32768.0 * 6.0, y = 8.0 + RandomG() / 32768.0 * 8.0;
            const double z = RandomG() / 32768.0 * 6.0;
            const double dx = RandomG() / 32768.0 * 0.07, dy = RandomG() / 32768.0 * 0.07;
            s.push_back(Seg{{x, y, z, 1}, {x + dx, y + dy, z + 0.01, 1}});
        }
        return s;
    }();
    return segs;
}

// The saw line from (-4, 10) to (3, 11.5) with the given margin, as the
// search prepares it.
void sawLine(double margin)
{
    SAWfirst = point4{-4.0, 10.0, 0.0, 1.0};
    SAWlast = point4{3.0, 11.5, 0.0, 1.0};
    SAWincl1 = SAWincl2 = setReal2DRect(SAWfirst.x, SAWfirst.y, SAWlast.x, SAWlast.y);
    SAWline = clVal(SAWfirst.x, SAWfirst.y, SAWlast.x, SAWlast.y);
    SAWincl1.xL -= margin;
    SAWincl1.yT += margin;
    SAWincl1.xR += margin;
    SAWincl1.yB -= margin;
}

void BM_SawSearchTest(benchmark::State& state)
{
    resetProgramState();
    const std::vector<Seg>& segs = crown();
    sawLine(state.range(0) / 100.0);
    int hits = 0;
    for (auto _ : state) {
        SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
        for (size_t i = 0; i < segs.size(); ++i) {
            int isCut = 0;
            doCalculateSaw(1, 2, 3, 0, int16_t(i & 1023), 0, segs[i].P, segs[i].N, &isCut, 0.1, 0.0);
            hits += isCut;
        }
        benchmark::DoNotOptimize(SAWbranch);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segs.size()));
    state.counters["new best hits per search"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_SawSearchTest)->Arg(20)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
