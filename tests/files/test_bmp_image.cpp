// The bitmap file of a canvas: header bytes, size, and the row order (the
// top-left canvas pixel is the first pixel of the last stored row).
#include <gtest/gtest.h>

#include "files/BmpImage.h"

namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    // Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would
    // overflow a signed int. Nothing checks the range, so at + 3 must lie inside b.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

Surface canvas(uint32_t fill)
{
    Surface s;
    s.width = kBmpCanvasWidth;
    s.height = kBmpCanvasHeight;
    s.pixels.assign(size_t(s.width) * size_t(s.height), fill);
    return s;
}

} // namespace

TEST(BmpImage, CanvasHeaderBytes)
{
    const std::vector<uint8_t> b = buildBmpImage(canvas(0));
    // Stops the test on a wrong size, before the loop below indexes the bytes.
    ASSERT_EQ(b.size(), kBmpCanvasFileSize);
    const uint8_t header[54] = {
        'B', 'M', 0xA6, 0xD8, 0x05, 0x00, 0, 0, 0, 0, 54, 0, 0, 0,   // 383142, offset 54
        40, 0, 0, 0, 0x70, 0x01, 0, 0, 0x5B, 0x01, 0, 0, 1, 0, 24, 0, // 40, 368, 347, 1 plane, 24 bits
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 54; ++i)
        EXPECT_EQ(b[i], header[i]) << "byte " << i;
    EXPECT_EQ(le32(b, 2), 383142u);
    // 368 pixels of 3 bytes make 1104, already a multiple of 4, so canvas rows carry no padding;
    // 54 + 1104 * 347 gives the 383142 above.
    EXPECT_EQ(bmpRowBytes(368), 1104u);
}

TEST(BmpImage, RowsBottomUpInBlueGreenRed)
{
    Surface s = canvas(RGBpix(255, 255, 255));
    s.row(0)[0] = RGBpix(0x11, 0x22, 0x33);                       // top-left
    s.row(0)[1] = RGBpix(0x44, 0x55, 0x66);
    s.row(kBmpCanvasHeight - 1)[0] = RGBpix(0xAA, 0xBB, 0xCC);    // bottom-left
    const std::vector<uint8_t> b = buildBmpImage(s);
    // Canvas row 0 is stored after the 346 rows below it, at 54 + 1104 * 346 = 382038.
    const size_t lastRow = kBmpPixelsAt + 1104 * size_t(kBmpCanvasHeight - 1);
    EXPECT_EQ(b[lastRow], 0x33);
    EXPECT_EQ(b[lastRow + 1], 0x22);
    EXPECT_EQ(b[lastRow + 2], 0x11);
    EXPECT_EQ(b[lastRow + 3], 0x66);
    EXPECT_EQ(b[kBmpPixelsAt], 0xCC);
    EXPECT_EQ(b[kBmpPixelsAt + 2], 0xAA);
    // Blue of the bottom row's second pixel, still the white fill.
    EXPECT_EQ(b[kBmpPixelsAt + 3], 0xFF);
}

TEST(BmpImage, OddWidthsPadTheirRows)
{
    Surface s;
    s.width = 5;
    s.height = 2;
    s.pixels.assign(10, RGBpix(1, 2, 3));
    const std::vector<uint8_t> b = buildBmpImage(s);
    // 5 pixels take 15 bytes, rounded up to 16.
    EXPECT_EQ(bmpRowBytes(5), 16u);
    ASSERT_EQ(b.size(), 54u + 32u);
    EXPECT_EQ(b[54 + 15], 0);   // padding
    EXPECT_EQ(b[54 + 16], 3);   // second row starts on its own 4-byte boundary
    // A default Surface gives no bytes at all, not a lone header.
    EXPECT_TRUE(buildBmpImage(Surface{}).empty());
}
