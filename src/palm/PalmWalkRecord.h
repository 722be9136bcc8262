// The walk record of the palm: while PalmWalkRecord points at a list, every
// frond and leaflet walk of every mode appends where it starts and how long it
// is, and the face face outputs of the screen count their faces into PalmFaceTally. Nothing is
// recorded while it is null (every drawing and export).
#pragma once
#include <cstdint>
#include <vector>
#include "base/Types.h"

struct PalmElementR {
    int32_t STn, LFn;   // frond and leaflet number (leaflet 0 for the frond)
    point4 P;           // the frond's crownshaft axis point or the leaflet's base
    double L;           // length walked (a stub's length for a pruned frond)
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

inline void recordPalmElement(int32_t STn, int32_t LFn, point4 P, double L)
{
    if (PalmWalkRecord != nullptr)
        PalmWalkRecord->push_back(PalmElementR{STn, LFn, P, L});
}
