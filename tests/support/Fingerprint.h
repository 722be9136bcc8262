// A 64-bit FNV-1a hash of bytes, doubles and points: the fingerprint tests
// reduce a canvas, its extents or a file to one value with it. And the canvas
// they draw on.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/Types.h"
#include "platform/Platform.h"
#include "support/TestCanvas.h"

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

// A 420 x 400 canvas the walks draw into (clip 28, 28 - 396, 375), every
// palette index its own colour, seen from azimuth 30 and elevation 10 at
// `scale` pixels per metre, with a private heap for the walks' lists; its
// hash covers the pixels and the walk's extents.
struct FingerprintCanvas {
    Surface surf;
    void open(double scale)
    {
        ORVAheap = HeapCreate(0, 1024, 0);
        openWindowCanvas(surf);
        Azimuth = 30, Elevation = 10;
        getVPmatrix(Azimuth, Elevation);
        getEyeP();
        ScaleFactor = cScaleFactor = scale;
    }
    void close()
    {
        CanvasSurface = nullptr;
        HeapDestroy(ORVAheap);
        ORVAheap = nullptr;
    }
    uint64_t hash() const
    {
        Fnv f;
        f.bytes(surf.pixels.data(), surf.pixels.size() * sizeof(uint32_t));
        f.point(minXYZ), f.point(maxXYZ);
        return f.h;
    }
};
