// Whole-file reads and writes through the platform's files, answering with
// the error number a user sees (0 on success). A write goes to a temporary
// file beside the target, renamed over it only once complete, so a failed
// save leaves an existing file as it was and nothing new behind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

// Writes n bytes as the whole file `path`.
DWORD saveFileBytes(const char* path, const uint8_t* data, size_t n);
// Reads at most maxBytes from the start of an existing file into *out.
DWORD readFileBytes(const char* path, size_t maxBytes, std::vector<uint8_t>* out);
