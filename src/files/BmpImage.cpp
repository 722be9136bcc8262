// Building a 24-bit bottom-up bitmap file from a pixel surface, field by
// field in little-endian order. The menu command that saves the canvas with
// it lives in CanvasBmpCommand.cpp.
#include "files/BmpImage.h"

namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

} // namespace

size_t bmpRowBytes(int width)
{
    return (size_t(width) * 3 + 3) / 4 * 4;
}

std::vector<uint8_t> buildBmpImage(const Surface& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < size_t(image.width) * size_t(image.height))
        return {};
    const size_t row = bmpRowBytes(image.width);
    const size_t size = kBmpPixelsAt + row * size_t(image.height);
    std::vector<uint8_t> b(size, 0);

    // file header
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, uint32_t(size));       // file size
    put16(b, 6, 0);                    // reserved
    put16(b, 8, 0);                    // reserved
    put32(b, 10, kBmpPixelsAt);        // offset of the pixels
    // info header; resolution and colour counts stay 0
    put32(b, 14, kBmpInfoHeaderSize);  // its size
    put32(b, 18, uint32_t(image.width));
    put32(b, 22, uint32_t(image.height));  // positive: bottom row first
    put16(b, 26, 1);                   // planes
    put16(b, 28, 24);                  // bits per pixel
    put32(b, 30, 0);                   // no compression
    put32(b, 34, 0);                   // image size (0 for uncompressed)

    // Stored row k is image row height - 1 - k; each pixel blue, green, red.
    for (int k = 0; k < image.height; ++k) {
        const uint32_t* src = image.row(image.height - 1 - k);
        uint8_t* dst = b.data() + kBmpPixelsAt + row * size_t(k);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = src[x];
            dst[3 * x] = uint8_t(p);
            dst[3 * x + 1] = uint8_t(p >> 8);
            dst[3 * x + 2] = uint8_t(p >> 16);
        }
    }
    return b;
}
