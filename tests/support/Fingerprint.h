// A 64-bit FNV-1a hash of bytes, doubles and points: the fingerprint tests
// reduce a canvas, its extents or a file to one value with it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/Types.h"

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    void value(double v) { bytes(&v, sizeof v); }
    void point(const point4& p) { value(p.x), value(p.y), value(p.z); }
};
