// The DXF export from the menu end to end, without the file dialog: the
// counting pass, the estimate and the writing pass of the save driver, for
// the default broadleaf tree and a dense leafy one. Reports MB/s and faces/s
// of the whole export and how far the estimate lies from the written size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../tests/app/files_fixture.h"
#include "app/DxfCommands.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfState.h"
#include "files/DxfEstimate.h"
#include "machinery/DxfPasses.h"
#include "platform/PlatformTest.h"

namespace {

std::string target()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/orva-bench-export.dxf";
}

void exportTree(benchmark::State& state, bool leafy)
{
    setUpFileState();
    TestUseManualClock(true);   // the pause after a completed export is not timed
    initDXF();
    ActiveLevel3 = ModelMode = 2;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    if (leafy) {
        BPP[94].ccv = 3;                 // leaves
        BPP[100].ccv = 3;                // stems as tubes
        BPP[276].ccv = 3;                // caps
        BPP[87].ccv = 3;                 // twigs
        BPP[91].ccv = BPP[91].cmn;       // leaves at their closest spacing
    }
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state) {
        CountOK = 0;                     // every round counts afresh, then writes
        writeDXFModel();
    }
    Diagnostics2();
    const double bytes = double(std::filesystem::file_size(path));
    const double faces = double(FilePN);
    std::remove(path.c_str());
    const double n = double(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(n * bytes / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["faces/s"] = benchmark::Counter(n * faces, benchmark::Counter::kIsRate);
    state.counters["MB"] = bytes / 1048576.0;
    state.counters["estimate/written"] = double(DXFFileSize) / bytes;
    state.counters["error"] = double(DXFError);
}

void BM_ExportDefaultTree(benchmark::State& state) { exportTree(state, false); }
void BM_ExportLeafyTree(benchmark::State& state) { exportTree(state, true); }

}  // namespace

BENCHMARK(BM_ExportDefaultTree)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportLeafyTree)->Unit(benchmark::kMillisecond)->UseRealTime();
