// The palm's DXF passes: the counting pass and the writing pass of the
// default palm and of the stress palm (over 400 long pinnate fronds with up
// to 800 leaflets each), every part as tubes and leaflets as faces. Reports
// the faces (and lines) per second each pass handles and, for the writing
// pass, the MB/s written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "palm/PalmEntry.h"
#include "palm/PalmValues.h"

// The export's poll and the shell's canvas window are not part of the timed passes.
void StopDrawing() {}
void getCanvasW() {}

namespace {

void setUpPalm(bool stress)
{
    resetAppGlobals1();
    resetAppGlobals2();
    resetPalmValues();
    fillPParameters(PPP);
    fillPColors(PPP);
    TreeType = 3;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = 2;
    initDXF();
    if (stress) {
        PPP[72].ccv = 30;
        PPP[145].ccv = 0;
        PPP[140].ccv = 1;
        PPP[104].ccv = 100;
        PPP[183].ccv = 1;
        PPP[229].ccv = 0;
        PPP[226].ccv = 1;
        PPP[108].ccv = 1;
        PPP[131].ccv = 60;
    }
}

// Entities the counted segments and caps become (every part in mode 3,
// leaflets in mode 2).
double countedEntities()
{
    return double(PTRtr * (PTR1sgC + PTR1cC) + PCStr * (PCSsgC + PCScC) +
                  PSTtr * (PSTsgC[0] + PSTsgC[1] + PSTcC[0] + PSTcC[1]) + 3 * PSTpsgC + PSTpcC + PLFsgC[0] +
                  PLFsgC[1]);
}

void countPass()
{
    resetDXFSegCounters();
    CountSegments = 1;
    modelPalmDXF();
}

std::string target()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/orva-bench-palm.dxf";
}

void BM_PalmDXFCount(benchmark::State& state)
{
    setUpPalm(state.range(0) != 0);
    for (auto _ : state)
        countPass();
    state.counters["faces/s"] =
        benchmark::Counter(double(state.iterations()) * countedEntities(), benchmark::Counter::kIsRate);
    state.counters["faces"] = countedEntities();
}
BENCHMARK(BM_PalmDXFCount)->ArgName("stress")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PalmDXFWrite(benchmark::State& state)
{
    setUpPalm(state.range(0) != 0);
    countPass();
    const double entities = countedEntities();
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state) {
        CountSegments = 0;
        modelPalmDXF();
    }
    const double bytes = double(std::filesystem::file_size(path));
    std::remove(path.c_str());
    const double n = double(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(n * bytes / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["faces/s"] = benchmark::Counter(n * entities, benchmark::Counter::kIsRate);
    state.counters["MB"] = bytes / 1048576.0;
    state.counters["error"] = double(DXFError);
}
BENCHMARK(BM_PalmDXFWrite)->ArgName("stress")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
