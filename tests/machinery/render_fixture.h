// Shared fixture of the rendering tests: a small odd-sized canvas whose
// palette colour of index i is 0x100 + i, so every pixel reads back as the
// palette index that set it (0 = untouched), and a view that maps model x, y
// straight onto window pixels (column x, row 5 - y).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "platform/Surface.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"

class CanvasTest : public ::testing::Test {
protected:
    Surface surf;

    void SetUp() override
    {
        resetProgramState();
        useCanvas(7, 5);
        for (int i = 0; i < 256; ++i)
            hPalette2[i] = 0x100u + uint32_t(i);
        // TM = identity, transX(x) = x, transY(y) = 5 - y.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                TM[r][c] = r == c ? 1.0 : 0.0;
        ScaleFactor = 1.0;
        ActiveAnchorOffset = {-27, 370};
        eyeP = {0.0, 0.0, 1.0, 1.0};
    }
    void TearDown() override { CanvasSurface = nullptr; }

    void useCanvas(int w, int h)
    {
        surf.width = w;
        surf.height = h;
        surf.pixels.assign(size_t(w) * h, 0u);
        CanvasSurface = &surf;
        CanvasOrigin = {0, 0};
        CanvasClip = LRect32{0, 0, w, h};
    }

    // Palette index at (x, y), -1 when untouched.
    int at(int x, int y) const
    {
        const uint32_t v = surf.pixels[size_t(y) * surf.width + x];
        return v == 0 ? -1 : int(v - 0x100u);
    }

    // The canvas as rows of '#' (set) and '.' (untouched).
    std::vector<std::string> mask() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < surf.height; ++y) {
            std::string r;
            for (int x = 0; x < surf.width; ++x)
                r += at(x, y) < 0 ? '.' : '#';
            rows.push_back(r);
        }
        return rows;
    }

    int setCount() const
    {
        int n = 0;
        for (uint32_t v : surf.pixels)
            n += v != 0;
        return n;
    }
};
