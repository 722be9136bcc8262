// One conifer element's walk state: the shared element walk (joint segment,
// stretches, cap) with the element's needle state, whose sinks the stretches
// and caps reach through the segment walkers' output hook.
#pragma once
#include <cstdint>
#include "broadleaf/BroadElement.h"
#include "conifer/ConiferNeedles.h"
#include "conifer/ConiferSinks.h"
#include "base/Types.h"

struct ConiferElement {
    ElementWalk e;
    NeedleState nd;
    ConiferElementOut out;

    // The element's needles: start point, colour line, contrast rate, base
    // colour at the current position, and its level's needle counter.
    void needles(const point4& cPpr, lCoef FCpc, double FCpk, int64_t* NDsgCount);
    // Phase from one draw continuing the generator, kept in *saveR1; the
    // counter at 1 and the first needle at bare * Lp past the current position.
    void startNeedles(int32_t* saveR1, double bare, double Lp, lCoef FCpc);
    // A stretch of d and a cap (with the tip tuft when tuft is 1) through the
    // conifer sinks.
    void walk(double d);
    void cap(int tuft);
};

// Restores a placement chain: the generator continues from its last draw, or
// from 1 when that draw was 0.
void restoreChain(int32_t saveR1);

// Hae of a curving line that is constant is the element's end: no winding
// point may lie behind the walk's position.
double curvingEnd(const lCoef& Apc, double Hae, double Lp);
