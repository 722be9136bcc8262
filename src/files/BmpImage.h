// The canvas as a Windows bitmap file: the 14-byte file header, the 40-byte
// info header and the pixels as 24-bit blue-green-red rows, bottom row first.
// buildBmpImage works on a plain pixel surface, so tests need no window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Surface.h"

inline constexpr size_t kBmpFileHeaderSize = 14;
inline constexpr size_t kBmpInfoHeaderSize = 40;
inline constexpr size_t kBmpPixelsAt = kBmpFileHeaderSize + kBmpInfoHeaderSize;
// The canvas: 368 x 347 pixels, rows of 1104 bytes (a multiple of 4).
inline constexpr int kBmpCanvasWidth = 368;
inline constexpr int kBmpCanvasHeight = 347;
inline constexpr size_t kBmpCanvasFileSize = 383142;

// Bytes of one stored row: three per pixel, padded to a multiple of 4.
size_t bmpRowBytes(int width);

// The whole file for the pixels of `image` (width and height as the
// surface has them); empty for an empty surface.
std::vector<uint8_t> buildBmpImage(const Surface& image);
