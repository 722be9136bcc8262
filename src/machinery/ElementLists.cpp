// Element lists on the private heap and the growable node store. Painting
// order and which painter draws a record are the generators' business; this
// file only keeps the records and their links.
#include "machinery/ElementLists.h"

#include <cstdlib>
#include <cstring>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "machinery/ElementListsState.h"

namespace {

// Handed out when the head cannot be allocated: empty, never linked to, never freed.
BRlink gEmptyHead = {};

// Raises both flags together: one records the failed allocation, the other asks for the jump to
// the event loop. It only sets them and returns, so each caller must still back out with a usable
// result of its own.
void stopWalkOutOfMemory()
{
    WalkAllocFailed = 1;
    JumpToEventLoop = 1;
}

// A zero-filled record linked after E, or null (walk stopped) when there is
// no E to link to or no memory.
BRlink* appendAfter(BRlink* E)
{
    // Neither case raises the flags here. The shared empty head is only handed out by initBRList
    // after it has raised them, and linking a record to it would leave heap records hanging from a
    // static object.
    if (E == nullptr || E == &gEmptyHead)
        return nullptr;
    // The zero fill matters: the add functions set only the fields their kind of element has, and
    // the rest must read as 0 rather than as old heap contents.
    auto* R = static_cast<BRlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(BRlink)));
    if (R == nullptr) {
        stopWalkOutOfMemory();
        return nullptr;
    }
    // E has to be the tail of its list. Its next link is overwritten and the new record's is null,
    // so records already following E would drop out of the chain.
    E->next = R;
    R->prev = E;
    R->next = nullptr;
    return R;
}

// Fills the fields that all kinds of record share. Links, address numbers, whichEL and the
// coefficients are left to the callers.
void setCommon(BRlink* R, int16_t isBack, int BehindParent, int Last, point4 P, point4 P1, double Hbg, double L,
               double Agw22, double A, double Ag, double Tgw22, double T, double Tg)
{
    R->isBackBR = isBack;
    R->BehindParent = BehindParent;
    R->Last = Last;
    R->P = P;
    R->P1 = P1;
    R->Hbg = Hbg;
    R->L = L;
    R->Agw22 = Agw22;
    R->A = A;
    R->Ag = Ag;
    R->Tgw22 = Tgw22;
    R->T = T;
    R->Tg = Tg;
}

// Stores the numbers that locate an element, from the bough down. Callers pass 0 for the levels
// below their own, so a bough has only BGn and a twig everything but STn.
void setAddress(BRlink* R, int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn, int32_t STn)
{
    R->BGn = BGn;
    R->BR1n = BR1n;
    R->BR2n = BR2n;
    R->BR3n = BR3n;
    R->TWn = TWn;
    R->STn = STn;
}

// On failure it returns E itself, not null, so the caller's tail pointer stays valid and the
// public wrappers can recognise failure by comparing the result with E.
BRlink* addBough(int16_t isBackBG, int BehindParent, int Last, int32_t BGn, point4 P, point4 P1, double Hbg,
                 double Lbgp, double L, int minBough, double S, lCoef Wc, double Agw22, double A, double Ag,
                 double Agt, double Tgw22, double T, double Tg, double Tgt, lCoef LCc, BRlink* E)
{
    BRlink* R = appendAfter(E);
    if (R == nullptr)
        return E;
    setCommon(R, isBackBG, BehindParent, Last, P, P1, Hbg, L, Agw22, A, Ag, Tgw22, T, Tg);
    R->Lbgp = Lbgp;
    R->S = S;
    R->minBR = minBough;
    R->Wc = Wc;
    R->LCc = LCc;
    R->Agt = Agt;
    R->Tgt = Tgt;
    setAddress(R, BGn, 0, 0, 0, 0, 0);
    // addBranch stores the same 0, so whichEL alone does not tell a bough from a branch; twigs get
    // 1 and addSTElement's records 2.
    R->whichEL = 0;
    return R;
}

// Agt and Tgt are not parameters here and stay 0 from the allocation, as does rs unless
// addBRElementC sets it afterwards.
BRlink* addBranch(int16_t isBackBR, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                  int32_t BR3n, point4 P, point4 P1, double Hbg, double Lbgp, double L, int minBranch, double S,
                  lCoef Wc, double Agw22, double A, double Ag, double Tgw22, double T, double Tg, lCoef LCc,
                  BRlink* E)
{
    BRlink* R = appendAfter(E);
    if (R == nullptr)
        return E;
    setCommon(R, isBackBR, BehindParent, Last, P, P1, Hbg, L, Agw22, A, Ag, Tgw22, T, Tg);
    R->Lbgp = Lbgp;
    R->S = S;
    R->minBR = minBranch;
    R->Wc = Wc;
    R->LCc = LCc;
    setAddress(R, BGn, BR1n, BR2n, BR3n, 0, 0);
    R->whichEL = 0;
    return R;
}

// Unlike a bough or branch, a twig gets no Lbgp, S or minBR; these remain 0.
BRlink* addTwig(int16_t isBackTW, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                int32_t BR3n, int32_t TWn, int32_t rs, point4 P, point4 P1, double Hbg, double L, double Agw22,
                double A, double Ag, double Tgw22, double T, double Tg, lCoef Wc, lCoef LCc, BRlink* E)
{
    BRlink* R = appendAfter(E);
    if (R == nullptr)
        return E;
    setCommon(R, isBackTW, BehindParent, Last, P, P1, Hbg, L, Agw22, A, Ag, Tgw22, T, Tg);
    R->Wc = Wc;
    R->LCc = LCc;
    setAddress(R, BGn, BR1n, BR2n, BR3n, TWn, 0);
    R->rs = rs;
    R->whichEL = 1;
    return R;
}

}  // namespace

// Returns a head record that carries no element, for the add functions to link after. The result
// is never null: without memory it is the static empty head, on which every add does nothing and
// hands the same pointer back.
BRlink* initBRList()
{
    auto* R = static_cast<BRlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(BRlink)));
    if (R == nullptr) {
        stopWalkOutOfMemory();
        // The placeholder is shared by every list whose head fails, so it is put back to its
        // starting contents each time.
        gEmptyHead = BRlink{};
        gEmptyHead.isBackBR = 1;
        gEmptyHead.BehindParent = 1;
        return &gEmptyHead;
    }
    R->isBackBR = 1;
    R->BehindParent = 1;
    R->whichEL = 0;
    return R;
}

BRlink* addBGElement(int16_t isBackBG, int BehindParent, int Last, int32_t BGn, point4 P, point4 P1, double Hbg,
                     double Lbgp, double L, int minBough, double S, lCoef Wc, double Agw22, double A, double Ag,
                     double Agt, double Tgw22, double T, double Tg, double Tgt, lCoef LCc, BRlink* E)
{
    return addBough(isBackBG, BehindParent, Last, BGn, P, P1, Hbg, Lbgp, L, minBough, S, Wc, Agw22, A, Ag, Agt,
                    Tgw22, T, Tg, Tgt, LCc, E);
}

BRlink* addBGElementC(int16_t isBackBG, int BehindParent, int Last, int32_t BGn, point4 P, point4 P1, double Hbg,
                      double Lbgp, double L, int minBough, double S, lCoef Wc, double Agw22, double A, double Ag,
                      double Agt, double Tgw22, double T, double Tg, double Tgt, lCoef LCc, lCoef FCc, double FCk,
                      BRlink* E)
{
    BRlink* R = addBough(isBackBG, BehindParent, Last, BGn, P, P1, Hbg, Lbgp, L, minBough, S, Wc, Agw22, A, Ag,
                         Agt, Tgw22, T, Tg, Tgt, LCc, E);
    // When nothing was added, R is E, the previous record or null; writing here would then
    // overwrite that record's coefficients or go through a null pointer.
    if (R != E) {
        R->FCc = FCc;
        R->FCk = FCk;
    }
    return R;
}

BRlink* addBRElement(int16_t isBackBR, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                     int32_t BR3n, point4 P, point4 P1, double Hbg, double Lbgp, double L, int minBranch, double S,
                     lCoef Wc, double Agw22, double A, double Ag, double Tgw22, double T, double Tg, lCoef LCc,
                     double FCn, BRlink* E)
{
    BRlink* R = addBranch(isBackBR, BehindParent, Last, BGn, BR1n, BR2n, BR3n, P, P1, Hbg, Lbgp, L, minBranch, S,
                          Wc, Agw22, A, Ag, Tgw22, T, Tg, LCc, E);
    if (R != E)
        R->FCn = FCn;
    return R;
}

BRlink* addBRElementC(int16_t isBackBR, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                      int32_t BR3n, int32_t rs, point4 P, point4 P1, double Hbg, double Lbgp, double L,
                      int minBranch, double S, lCoef Wc, double Agw22, double A, double Ag, double Tgw22, double T,
                      double Tg, lCoef LCc, lCoef FCc, double FCk, BRlink* E)
{
    BRlink* R = addBranch(isBackBR, BehindParent, Last, BGn, BR1n, BR2n, BR3n, P, P1, Hbg, Lbgp, L, minBranch, S,
                          Wc, Agw22, A, Ag, Tgw22, T, Tg, LCc, E);
    if (R != E) {
        R->rs = rs;
        R->FCc = FCc;
        R->FCk = FCk;
    }
    return R;
}

BRlink* addTWElement(int16_t isBackTW, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                     int32_t BR3n, int32_t TWn, int32_t rs, point4 P, point4 P1, double Hbg, double L, double Agw22,
                     double A, double Ag, double Tgw22, double T, double Tg, lCoef Wc, lCoef LCc, double FCn,
                     BRlink* E)
{
    BRlink* R = addTwig(isBackTW, BehindParent, Last, BGn, BR1n, BR2n, BR3n, TWn, rs, P, P1, Hbg, L, Agw22, A, Ag,
                        Tgw22, T, Tg, Wc, LCc, E);
    if (R != E)
        R->FCn = FCn;
    return R;
}

BRlink* addTWElementC(int16_t isBackTW, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                      int32_t BR3n, int32_t TWn, int32_t rs, point4 P, point4 P1, double Hbg, double L,
                      double Agw22, double A, double Ag, double Tgw22, double T, double Tg, lCoef Wc, lCoef LCc,
                      lCoef FCc, double FCk, BRlink* E)
{
    BRlink* R = addTwig(isBackTW, BehindParent, Last, BGn, BR1n, BR2n, BR3n, TWn, rs, P, P1, Hbg, L, Agw22, A, Ag,
                        Tgw22, T, Tg, Wc, LCc, E);
    if (R != E) {
        R->FCc = FCc;
        R->FCk = FCk;
    }
    return R;
}

// There is no second point, so P is stored as both P and P1. Wc and LCc are not set and stay 0.
BRlink* addSTElement(int16_t isBackST, int BehindParent, int Last, int32_t BGn, int32_t BR1n, int32_t BR2n,
                     int32_t BR3n, int32_t TWn, int32_t STn, int32_t rs, point4 P, double Hbg, double L,
                     double Agw22, double A, double Ag, double Tgw22, double T, double Tg, double FCn, BRlink* E)
{
    BRlink* R = appendAfter(E);
    if (R == nullptr)
        return E;
    setCommon(R, isBackST, BehindParent, Last, P, P, Hbg, L, Agw22, A, Ag, Tgw22, T, Tg);
    R->FCn = FCn;
    setAddress(R, BGn, BR1n, BR2n, BR3n, TWn, STn);
    R->rs = rs;
    R->whichEL = 2;
    return R;
}

// Frees E and everything after it. Records before E are untouched, including the link that led to
// E, so a caller freeing a tail must cut that link itself. The result is the address of the last
// record freed, no longer a live one, or E unchanged when there was nothing to free.
BRlink* disposeBRList(BRlink* E)
{
    BRlink* last = E;
    while (E != nullptr && E != &gEmptyHead) {
        // The link has to be read before the record holding it is freed.
        BRlink* next = E->next;
        HeapFree(ORVAheap, 0, E);
        last = E;
        E = next;
    }
    return last;
}

// ---- node store

bool reserveBRANCH(int32_t n)
{
    // n is an index, not a count, so the store needs at least n + 1 nodes.
    if (n < BRANCHcap)
        return true;
    // Keeps the new capacity within 32 bits: past this test BRANCHcap <= n <= 1073741822, so
    // doubling gives at most 2147483644.
    if (n >= INT32_MAX / 2)
        return false;
    // Doubling keeps copies rare when points come one by one. With a capacity of 1000, n = 1000
    // gives 2000, while n = 5000 exceeds the double and gives 5001.
    int64_t cap = int64_t(BRANCHcap) * 2;
    if (cap <= n)
        cap = int64_t(n) + 1;
    // A new block rather than realloc, because BRANCH may still be BRANCHbase, which is not freed
    // here. If this fails, the old store and its capacity stay as they were.
    auto* grown = static_cast<BRnode*>(std::malloc(size_t(cap) * sizeof(BRnode)));
    if (grown == nullptr)
        return false;
    std::memcpy(grown, BRANCH, size_t(BRANCHcap) * sizeof(BRnode));
    std::memset(grown + BRANCHcap, 0, size_t(cap - BRANCHcap) * sizeof(BRnode));
    // From here on, pointers and references into the old store are invalid; nodes must be reached
    // again through BRANCH.
    if (BRANCH != BRANCHbase)
        std::free(BRANCH);
    BRANCH = grown;
    BRANCHcap = int32_t(cap);
    return true;
}

// Pn holds the index of the last saved point, and the new one goes right after it, so counting
// from 0 puts the first point in node 1. On failure *Pn keeps its value and the walk is stopped.
void savePoint(int32_t* Pn, point4 P, double AgP, double TgP, double Alpha, double W1, double W2, double Hs,
               int16_t C)
{
    const int32_t n = *Pn + 1;
    if (n < 1 || !reserveBRANCH(n)) {
        stopWalkOutOfMemory();
        return;
    }
    *Pn = n;
    // Taken only after reserveBRANCH, which may have moved the store.
    BRnode& node = BRANCH[n];
    node.P = P;
    node.AgP = AgP;
    node.TgP = TgP;
    // Tg2 and AN have no parameter but are still cleared, since only newly grown nodes are zeroed
    // and a reused one would keep its earlier values.
    node.Tg2 = 0.0;
    node.Alpha = Alpha;
    node.W1 = W1;
    node.W2 = W2;
    node.Hs = Hs;
    node.C2 = C;
    node.AN = 0;
}
