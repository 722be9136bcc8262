// The palm set-ups the palm benchmarks share.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfState.h"
#include "palm/Palm.h"
#include "palm/PalmValues.h"

// The default palm, seen along the identity view, walked in `mode`.
inline void setUpFrontPalm(int16_t mode)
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
    ActiveLevel3 = ModelMode = mode;
}

// The stress palm: over 400 long pinnate fronds with up to 800 leaflets
// each, at the finest curving resolution.
inline void stressPalmParameters()
{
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

// Times both DXF passes of the palm set up, written to path (removed after),
// as rates of bytes and of `faces` per export.
inline void timePalmDXFWrites(benchmark::State& state, const std::string& path, double faces)
{
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state) {
        CountSegments = 0;
        modelPalmDXF();
    }
    const double bytes = double(std::filesystem::file_size(path));
    std::remove(path.c_str());
    const double n = double(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(n * bytes / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["faces/s"] = benchmark::Counter(n * faces, benchmark::Counter::kIsRate);
    state.counters["MB"] = bytes / 1048576.0;
    state.counters["error"] = double(DXFError);
}
