// Shared plain records of every subsystem: parameters, points, straight-line
// laws and model rectangles. No behaviour lives here.
#pragma once
#include <cstdint>

// One integer parameter of a kind's parameter table.
struct IvalueA {
    int16_t ccv;  // current value
    int16_t cmn;  // minimum
    int16_t cmx;  // maximum
};

// A homogeneous point or direction in model metres; h = 1 for points.
struct point4 {
    double x, y, z, h;
};

// A straight line y = a * x + b used by every linear parameter law;
// dx and dy keep the extent of the two points it was built from.
struct lCoef {
    double a, b, dx, dy;
};

// A rectangle in model units (the part of the model the canvas shows).
struct RRect {
    double left, top, right, bottom;
};

// A pair of 32-bit signed integers (window offsets).
struct LPoint32 {
    int32_t x, y;
};
