// Segment clipping to the window guard box, so that rounding to the 16-bit
// coordinates of the drawing calls can never wrap a far-off point onto the
// canvas. Used where model points are projected to window pixels.
#include "base/WindowGuard.h"

// One boundary of Liang-Barsky: p * t <= q.
static bool clipEdge(double p, double q, double* t0, double* t1)
{
    if (p == 0)
        return q >= 0;   // parallel to the edge: inside or wholly outside
    const double r = q / p;
    if (p < 0) {
        if (r > *t1)
            return false;
        if (r > *t0)
            *t0 = r;
    } else {
        if (r < *t0)
            return false;
        if (r < *t1)
            *t1 = r;
    }
    return true;
}

bool clipToGuard(double* x1, double* y1, double* x2, double* y2)
{
    const double dx = *x2 - *x1, dy = *y2 - *y1;
    double t0 = 0, t1 = 1;
    if (!clipEdge(-dx, *x1 - kGuardMin, &t0, &t1) || !clipEdge(dx, kGuardMax - *x1, &t0, &t1) ||
        !clipEdge(-dy, *y1 - kGuardMin, &t0, &t1) || !clipEdge(dy, kGuardMax - *y1, &t0, &t1))
        return false;
    const double ax = *x1, ay = *y1;
    if (t1 < 1) {
        *x2 = ax + t1 * dx;
        *y2 = ay + t1 * dy;
    }
    if (t0 > 0) {
        *x1 = ax + t0 * dx;
        *y1 = ay + t0 * dy;
    }
    return true;
}
