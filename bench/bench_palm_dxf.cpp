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
#include "PalmBenchSetUp.h"

// The export's poll and the shell's canvas window are not part of the timed passes.
void StopDrawing() {}
void getCanvasW() {}

namespace {

void setUpPalm(bool stress)
{
    setUpFrontPalm(2);
    initDXF();
    if (stress)
        stressPalmParameters();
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
    timePalmDXFWrites(state, path, entities);
}
BENCHMARK(BM_PalmDXFWrite)->ArgName("stress")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
