// The canvas the picture tests draw into: a 420 x 400 surface over the
// window's pixels (origin 0, 0; the canvas clip 28, 28 - 396, 375) on which
// palette index i reads back as 0x100 + i.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "platform/Surface.h"

inline void openWindowCanvas(Surface& surf)
{
    surf.width = 420, surf.height = 400;
    surf.pixels.assign(size_t(surf.width) * surf.height, 0u);
    CanvasSurface = &surf;
    CanvasOrigin = {0, 0};
    CanvasClip = LRect32{28, 28, 396, 375};
    for (int i = 0; i < 256; ++i)
        hPalette2[i] = 0x100u + uint32_t(i);
}
