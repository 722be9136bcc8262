// A plain 32-bit RGB pixel surface: the memory behind every window, offscreen
// bitmap and canvas. Machinery code writes pixels here directly; only the
// platform layer shows surfaces on a display. No Qt in this header.
#pragma once
#include <cstdint>
#include <vector>

// A pixel is 0x00RRGGBB.
inline constexpr uint32_t RGBpix(int r, int g, int b)
{
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

struct Surface {
    int width = 0;                // pixels
    int height = 0;               // pixels
    std::vector<uint32_t> pixels; // row-major, width * height, row 0 at the top

    uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};
