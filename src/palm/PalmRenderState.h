// State of the palm's render mode: the trunk and crownshaft records with the
// switch points of the trunk's lean, the node chains of the frond and of the
// leaflet being painted, and the per-drawing lists (fronds behind and in
// front of the crownshaft, leaflets behind and in front of the rachis, the
// leaf-base stubs) with their one owner. Tables used from index 1; they grow
// as a palm needs. resetPalmRenderState() restores the start values.
#pragma once
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/AppGlobals1.h"
#include "base/Types.h"
#include "machinery/ElementListsState.h"
#include "palm/PalmLaws.h"

// ---- growable tables

// A table kept from drawing to drawing (scratch of one walk at a time). at(n)
// grows it to hold entry n; out of memory it returns null and stops the
// drawing as a click stops it (JumpToEventLoop, WalkAllocFailed).
template <class T>
struct PalmStore {
    static_assert(std::is_trivially_copyable_v<T>);
    T* data = nullptr;
    int32_t cap = 0;

    T* at(int32_t n)
    {
        if (n < 0)
            return nullptr;
        if (n >= cap) {
            int64_t grown = cap > 0 ? cap : 64;
            while (grown <= n)
                grown *= 2;
            auto* p = grown > INT32_MAX ? nullptr : static_cast<T*>(std::realloc(data, sizeof(T) * size_t(grown)));
            if (p == nullptr) {
                WalkAllocFailed = 1;
                JumpToEventLoop = 1;
                return nullptr;
            }
            std::memset(static_cast<void*>(p + cap), 0, sizeof(T) * size_t(grown - cap));
            data = p;
            cap = int32_t(grown);
        }
        return &data[n];
    }
    // Entry n, which the walk has written (n < cap).
    T& operator[](int32_t n) { return data[n]; }
    const T& operator[](int32_t n) const { return data[n]; }
    void release()
    {
        std::free(data);
        data = nullptr;
        cap = 0;
    }
};

// A list of one render drawing on the private heap ORVAheap, entries 1..n.
// The owner (PalmRenderLists) frees it; out of memory append() stops the
// drawing and returns false.
template <class T>
struct PalmList {
    static_assert(std::is_trivially_copyable_v<T>);
    T* data = nullptr;   // entry 0 unused
    int32_t n = 0;       // entries in use
    int32_t cap = 0;     // entries the block holds, entry 0 included

    PalmList() = default;
    PalmList(const PalmList&) = delete;
    PalmList& operator=(const PalmList&) = delete;
    ~PalmList() { release(); }

    bool append(const T& e);
    T& operator[](int32_t i) { return data[i]; }
    const T& operator[](int32_t i) const { return data[i]; }
    void release();
};

// ---- trunk and crownshaft records (renderTrunk3P and the trunk texture passes)

// One point of the trunk axis where two tube pieces meet.
struct PTrunkPR {
    int32_t ringe;       // ringed trunk: 1 on a ring (pieces take C2)
    point4 P;            // axis point, model coordinates
    double Ag;           // lean of the ring here (mean over the step that ends here), degrees
    double AxP, AyP;     // ringed trunk only
    double Tg;           // lean azimuth of the ring, degrees
    double W;            // ring radius, metres
    int16_t C;           // longitudinal colour
    int16_t C2;          // ringed trunk: ring colour
    double H;            // height above the trunk base
    double sg, S2;       // leaf-base trunk only
    int32_t STEMn;       // leaf-base trunk only: running count of stubs
};

// One point of the crownshaft axis (H still measured from the trunk base).
struct PCShaftPR {
    point4 P;
    double Ag, Tg, W;
    int16_t C;
    double H;
};

// One switch point: the trunk record where the lean changes sign, and the
// lean there in whole degrees (truncated).
struct PTRBFswR {
    int32_t Pn;
    int16_t Ag;
};

inline PalmStore<PTrunkPR> PTrunk;     // trunk records 1..Pntr of the last render drawing
inline PalmStore<PCShaftPR> PCShaft;   // crownshaft records 1..Pncs
inline PalmStore<PTRBFswR> PTRBFswP;   // switch points 1..PTRBFswN
inline int32_t PTRBFswN = 0;           // switch points in use
inline int32_t PTRBFsw = 0;            // 1 while the lean of the last recorded trunk point is negative

// The switch-point rule after trunk record k whose point has lean a: a sign
// change appends {k, a truncated}. Every trunk record pass applies it.
void noteTrunkSwitchPoint(int32_t k, double a);

// ---- node chains of the frond and the leaflet being painted

inline PalmStore<PStemPR> PStemB;   // stem base nodes 1..PnB, crownshaft frame (P, A, T, W, C)
inline PalmStore<PStemPR> PLeaf;    // segment records of a leaflet painted tip-inward (P, Ag, Tg, W, C)

// ---- per-drawing lists

// One frond filed by the trunk walk.
struct PStem2PR {
    int16_t isbst;       // 1: the frond's direction at its attachment points away from the eye
    int32_t isdl;        // dry-leaf flag at placement
    int32_t ispr;        // 1: pruned (a stub is walked)
    double Apg2, Tpg2;   // crownshaft inclination and azimuth at the attachment
    double Hcs;          // crown height of the attachment
    double Wcs;          // crownshaft width there
    point4 Pc2;          // attachment point on the crownshaft axis
    point4 P1;           // the frond's start on the crownshaft surface
    double L, Lnpr;      // frond length; walked length (the stub's for a pruned frond)
    double S;            // leaflet spacing
    double A, Ag, T, Tg; // local and global inclination and azimuth
    int16_t wrc;         // crownshaft width region at the attachment
    int32_t STn;         // frond number
};

// One leaflet filed by its frond's render walk.
struct PLeaf2PR {
    int16_t isblf;       // 1: the leaflet's direction at its base points away from the eye
    double Apg, Tpg;     // rachis inclination and azimuth where it sits
    double Hcs;          // the frond's crown height
    point4 Pc;           // base point
    double L, A, Ag, T, Tg;
    int32_t LFn;         // leaflet number on its frond
};

// One element of a leaf-base stub list (ORVAheap), doubly linked.
struct PSTlink {
    PSTlink* next;
    PSTlink* prev;
    point4 P1;
    double Apg, Tpg, A, Ag, T, Tg, We, Hcc;
};

// Returns every element from first to the end of its list to ORVAheap;
// returns null (the caller's list ends are then empty). Null is accepted.
PSTlink* disposePSTList(PSTlink* first);

// Everything one render drawing allocates: its one owner frees it once, at
// the end of the drawing whichever way it ends (a stop included).
struct PalmRenderLists {
    PalmList<PStem2PR> PStem2b, PStem2f;   // fronds behind / in front of the crownshaft
    PalmList<PLeaf2PR> PLeaf2b, PLeaf2f;   // leaflets behind / in front of the painted frond's rachis
    PSTlink* firstSTb = nullptr;           // leaf-base stubs behind the trunk
    PSTlink* lastSTb = nullptr;
    PSTlink* firstSTf = nullptr;           // and in front of it
    PSTlink* lastSTf = nullptr;

    PalmRenderLists() = default;
    PalmRenderLists(const PalmRenderLists&) = delete;
    PalmRenderLists& operator=(const PalmRenderLists&) = delete;
    ~PalmRenderLists();
    void releaseStubs();
};

// ---- reset

void resetPalmRenderState();
