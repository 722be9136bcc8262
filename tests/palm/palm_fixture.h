// Shared fixture of the palm tests: clean globals, the default palm parameter
// set, a canvas whose palette colour of index i reads back as 0x100 + i, a
// view that looks along +y (model x to the right, z up) with the palm's base
// near the canvas bottom, the private heap of the render mode's lists, and
// the scripted abort poll.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "base/RandomG.h"
#include "app/DefaultSets.h"
#include "app/ProgramState.h"
#include "palm/PalmEntry.h"
#include "palm/PalmLaws.h"
#include "palm/PalmValues.h"
#include "palm/PalmRenderState.h"
#include "platform/Platform.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "base/InterfaceState.h"
#include "platform/Surface.h"
#include "support/ScriptedStopPoll.h"
#include "base/InterfaceState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/EnvelopeState.h"


class PalmTest : public ::testing::Test {
protected:
    Surface surf;

    void SetUp() override
    {
        resetProgramState();
        resetPalmValues();
        fillPParameters(PPP);
        fillPColors(PPP);
        TreeType = 3;
        ModelMode = 1;
        ActiveLevel3 = 1;
        gStopCalls = gStopAt = 0;
        ORVAheap = HeapCreate(0, 1024, 0);   // the render mode's lists
        surf.width = 368;
        surf.height = 347;
        surf.pixels.assign(size_t(surf.width) * surf.height, 0u);
        CanvasSurface = &surf;
        CanvasOrigin = {28, 28};
        CanvasClip = LRect32{28, 28, 396, 375};
        PaintZoneIn2 = RECT{28, 28, 396, 375};
        for (int i = 0; i < 256; ++i)
            hPalette2[i] = 0x100u + uint32_t(i);
        // Projected x = model x, projected y = model z, depth = model y.
        for (auto& row : TM)
            for (double& v : row)
                v = 0.0;
        TM[0][0] = 1.0;
        TM[1][2] = 1.0;
        TM[2][1] = 1.0;
        TM[3][3] = 1.0;
        ScaleFactor = 20.0;
        cScaleFactor = 20.0;
        AutoScale = 0;
        CanvasW = RRect{-1000, -1000, 1000, 1000};
        eyeP = {0.0, 1.0, 0.0, 1.0};
    }
    void TearDown() override
    {
        CanvasSurface = nullptr;
        resetPStem();
        resetPalmRenderState();
        HeapDestroy(ORVAheap);
        ORVAheap = nullptr;
    }

    // Pixels of each palette index on the canvas.
    std::map<int, int> colours() const
    {
        std::map<int, int> n;
        for (uint32_t v : surf.pixels)
            if (v >= 0x100u && v < 0x200u)
                ++n[int(v - 0x100u)];
        return n;
    }
    int pixelsOf(int index) const
    {
        auto n = colours();
        auto it = n.find(index);
        return it == n.end() ? 0 : it->second;
    }
    void clearCanvas() { surf.pixels.assign(surf.pixels.size(), 0u); }

    // Derives the working values of one trunk walk as every walk does.
    void deriveValues()
    {
        PalmParameters();
        seedPalm(PTRrs);
        getParameters1TR();
    }
};
