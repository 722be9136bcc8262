// The render mode's needle lists: each painted element keeps the needles
// behind its wood and those in front of it in two lists, collected while its
// node pass runs and painted before and after its wood. Records come from the
// private heap ORVAheap and are only appended; a list is freed whole.
#pragma once
#include <cstdint>
#include "base/Types.h"

struct NDlink {
    NDlink* next;          // the record appended after this one; null at the tail
    NDlink* prev;          // the record before; null in the head
    int16_t isBackND;      // 1 when the needle points away from the eye
    point4 Pnd;            // the needle's point on its parent's axis
    point4 Pnd1;           // its base point: drawing starts here
    double Lnd;            // length
    double Apg1;           // the parent piece's inclination at the needle
    double And;            // angle to the parent's axis
    double Andg, Andge;    // inclination at the base and at the end of the bend
    double NDcf;           // curving, percent
    lCoef Andgc;           // inclination over the distance along the needle
    double Tnd, Tndg;      // roll about the parent; global azimuth
    int16_t Cnd;           // palette index
    int32_t NDn;           // number within its element
};

// A new empty list (its head). When the heap is out of memory the walk is
// stopped as a click would stop it and a shared empty head (never linked to,
// never freed) is returned.
NDlink* initNDList();
// Appends one needle after E (the list's last record); returns the new last
// record, or E unchanged (walk stopped) when memory ran out.
NDlink* addNDElement(int16_t isBackND, point4 Pnd, point4 Pnd1, double Lnd, double Apg1, double And, double Andg,
                     double Andge, double NDcf, lCoef Andgc, double Tnd, double Tndg, int16_t Cnd, int32_t NDn,
                     NDlink* E);
// Frees E and every record after it; null and the shared head are accepted.
void disposeNDList(NDlink* E);
// Paints a list: from the tail back when the element points away from the
// eye (isBackBR 1), else from the head on; a needle whose base projects off
// the canvas is passed over. Stops before the next record once
// JumpToEventLoop is set.
void renderNeedles2(int isBackBR, const point4* Ppp, double Tppg, const NDlink* firstND, const NDlink* lastND);

// The two needle lists of one painted element, freed with it on every path.
struct ElementNeedleLists {
    NDlink *firstNDb, *lastNDb, *firstNDf, *lastNDf;
    ElementNeedleLists();
    ~ElementNeedleLists();
    ElementNeedleLists(const ElementNeedleLists&) = delete;
    ElementNeedleLists& operator=(const ElementNeedleLists&) = delete;
};

// ---- collection (render mode state)
// While an element's node pass runs, the needles its pieces carry go to these
// lists instead of the canvas; null otherwise.
inline ElementNeedleLists* NDcollect = nullptr;

// Sets NDcollect for the life of one node pass.
struct CollectNeedles {
    ElementNeedleLists* saved;
    explicit CollectNeedles(ElementNeedleLists& l) : saved(NDcollect) { NDcollect = &l; }
    ~CollectNeedles() { NDcollect = saved; }
    CollectNeedles(const CollectNeedles&) = delete;
    CollectNeedles& operator=(const CollectNeedles&) = delete;
};
