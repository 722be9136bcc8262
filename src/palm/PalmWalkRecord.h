// The walk record of the palm: while PalmWalkRecord points at a list, every
// frond and leaflet walk of every mode appends where it starts and how long it
// is, and the face outputs of the screen count their faces into PalmFaceTally. Nothing is
// recorded while it is null (every drawing and export).
#pragma once
#include <cstdint>
#include <vector>
#include "base/Types.h"

struct PalmElementR {
    int32_t STn, LFn;   // frond and leaflet number (leaflet 0 for the frond)
    point4 P;           // the frond's crownshaft axis point or the leaflet's base
    double L;           // length walked (a stub's length for a pruned frond)
    double A = 0, Ag = 0, Tg = 0;   // local and global inclination, global azimuth
};
inline std::vector<PalmElementR>* PalmWalkRecord = nullptr;

struct PalmFaceTallyR {
    long frond = 0, leaflet = 0;
};
inline PalmFaceTallyR PalmFaceTally;

// The axis points every trunk, crownshaft, frond and leaflet step of every
// mode reaches, in walk order, while a test points this at a list.
inline std::vector<point4>* PalmAxisRecord = nullptr;

inline void recordPalmAxisPoint(const point4& N)
{
    if (PalmAxisRecord != nullptr)
        PalmAxisRecord->push_back(N);
}

inline void recordPalmElement(int32_t STn, int32_t LFn, point4 P, double L, double A, double Ag, double Tg)
{
    if (PalmWalkRecord != nullptr)
        PalmWalkRecord->push_back(PalmElementR{STn, LFn, P, L, A, Ag, Tg});
}

// The paint record of the render mode: while PalmPaintRecord points at a list,
// the palm's painters append what they paint in the order they paint it, so
// a test reads the painter's order. Nothing is recorded while it is null.
enum class PalmPaint : int8_t {
    TrunkPiece,        // a, b: the trunk records joined (a first)
    TrunkCap,          // a: the record capped
    CrownshaftPiece,   // a, b: the crownshaft records joined
    CrownshaftCap,     // a: the record capped
    Stubs,             // a: 1 the stubs behind the trunk, 0 those in front
    Frond,             // a: frond number, b: 1 when painted by the back painter
    BaseFace,          // a, b: the stem-base nodes joined, in hand-over order
    RachisFace,        // a, b: the rachis nodes joined, in hand-over order
    Lid,               // a: the flag handed over
    StubEnd,           // a: the last rachis node
    Leaflet,           // a: leaflet number, b: 1 painted from the tip inward
};
struct PalmPaintR {
    PalmPaint what;
    int32_t a, b;
    bool operator==(const PalmPaintR& o) const { return what == o.what && a == o.a && b == o.b; }
};
inline std::vector<PalmPaintR>* PalmPaintRecord = nullptr;

inline void notePalmPaint(PalmPaint what, int32_t a, int32_t b = 0)
{
    if (PalmPaintRecord != nullptr)
        PalmPaintRecord->push_back(PalmPaintR{what, a, b});
}
