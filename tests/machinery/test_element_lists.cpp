// Element lists on the private heap, the node store's growth and failure,
// and the saw look-ups every walker makes.
#include "walkers_fixture.h"

#include <cstring>

#include "base/StopPoll.h"
#include "base/StopPoll.h"
#include "machinery/SawCuts.h"
#include "machinery/SawState.h"
#include "machinery/ElementListsState.h"

namespace {

using ListTest = WalkTest;

const point4 kP{1, 2, 3, 1}, kP1{4, 5, 6, 1};
const lCoef kW{0.1, 0.2, 0, 0}, kC{0.3, 0.4, 0, 0}, kF{0.5, 0.6, 0, 0};

// Appends a record numbered n behind E and returns the list's new tail, which callers pass back in
// as E for the next call. When allocation fails it returns E itself.
BRlink* addBranchB(BRlink* E, int16_t n)
{
    return addBRElement(0, n % 2, 0, 1, n, 0, 0, kP, kP1, 1.0, 2.0, 3.0, 0, 0.5, kW, 10, 20, 30, 40, 50, 60, kC,
                        0.7, E);
}

TEST_F(ListTest, AppendedRecordsComeBackInOrderAndLinkToTheHead)
{
    BRlink* head = initBRList();
    EXPECT_EQ(head->BehindParent, 1);
    EXPECT_EQ(head->next, nullptr);
    BRlink* tail = head;
    for (int16_t n = 1; n <= 3; ++n)
        tail = addBranchB(tail, n);
    // The head is a heap record too, so three appended branches make four allocations.
    EXPECT_EQ(HeapAllocationCount(ORVAheap), 4u);
    int16_t want = 1;
    for (BRlink* r = head->next; r != nullptr; r = r->next, ++want)
        EXPECT_EQ(r->BR1n, want);
    // Ending at 4 proves the list held exactly three records; the loop alone would also pass on a
    // shorter list.
    EXPECT_EQ(want, 4);
    BRlink* r = tail;
    while (r->prev != nullptr)
        r = r->prev;
    EXPECT_EQ(r, head);
    disposeBRList(head);
    EXPECT_EQ(HeapAllocationCount(ORVAheap), 0u);
}

TEST_F(ListTest, RecordsKeepWhatTheirKindStores)
{
    BRlink* head = initBRList();
    BRlink* st = addSTElement(1, 0, 1, 3, 4, 5, 6, 7, 8, 99, kP, 1.0, 2.0, 10, 20, 30, 40, 50, 60, 0.9, head);
    EXPECT_EQ(st->whichEL, 2);
    // The ST call takes a single point, and the record must carry it in both P and P1, byte for
    // byte.
    EXPECT_EQ(std::memcmp(&st->P1, &st->P, sizeof(point4)), 0);
    EXPECT_EQ(st->Wc.a, 0.0);
    EXPECT_EQ(st->LCc.b, 0.0);
    EXPECT_EQ(st->STn, 8);
    EXPECT_EQ(st->rs, 99);

    BRlink* bc = addBRElementC(0, 1, 0, 1, 2, 3, 0, 4321, kP, kP1, 1, 2, 3, 1, 0.5, kW, 10, 20, 30, 40, 50, 60, kC,
                               kF, 0.8, st);
    EXPECT_EQ(bc->rs, 4321);
    EXPECT_EQ(bc->FCc.a, 0.5);
    EXPECT_EQ(bc->minBR, 1);
    BRlink* bb = addBranchB(bc, 2);
    // addBRElement takes no rs argument, so the field must read 0 even though the record before it
    // holds 4321.
    EXPECT_EQ(bb->rs, 0);
    EXPECT_EQ(bb->FCn, 0.7);

    BRlink* bg = addBGElement(1, 0, 1, 9, kP, kP1, 1, 2, 3, 1, 0.5, kW, 10, 20, 30, 35, 40, 50, 60, 65, kC, bb);
    EXPECT_EQ(bg->Agt, 35);
    EXPECT_EQ(bg->Tgt, 65);
    EXPECT_EQ(bg->BGn, 9);
    EXPECT_EQ(bg->BR1n, 0);
    BRlink* tw = addTWElement(0, 0, 0, 1, 2, 3, 4, 5, 77, kP, kP1, 1, 2, 10, 20, 30, 40, 50, 60, kW, kC, 0.4, bg);
    EXPECT_EQ(tw->whichEL, 1);
    EXPECT_EQ(tw->TWn, 5);
    EXPECT_EQ(tw->Lbgp, 0.0);
    // Each record was appended to the one before, whatever its kind, so disposing from the head
    // frees the whole mixed chain.
    disposeBRList(head);
    EXPECT_EQ(HeapAllocationCount(ORVAheap), 0u);
}

TEST_F(ListTest, ListsAreFreedAfterAnInterruptedWalk)
{
    // A painter builds one list per parent and disposes of it even when the
    // walk stops halfway through appending.
    gStopAt = 40;
    // Ten parents with eight records each allow up to 80 StopDrawing calls. The stop flag is
    // tested only in the loop conditions, so an append loop that ends early still reaches
    // disposeBRList, and the heap must be empty after each parent.
    for (int parent = 0; parent < 10 && JumpToEventLoop == 0; ++parent) {
        BRlink* head = initBRList();
        BRlink* tail = head;
        for (int16_t n = 1; n <= 8 && JumpToEventLoop == 0; ++n) {
            tail = addBranchB(tail, n);
            StopDrawing();
        }
        disposeBRList(head);
        EXPECT_EQ(HeapAllocationCount(ORVAheap), 0u);
    }
    EXPECT_EQ(JumpToEventLoop, 1);
}

TEST_F(ListTest, FailedAllocationStopsTheWalkAndHandsOutNoNullRecord)
{
    HeapDestroy(ORVAheap);
    ORVAheap = nullptr;   // every allocation fails
    BRlink* head = initBRList();
    // An assertion rather than an expectation, because the head is dereferenced below.
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(WalkAllocFailed, 1);
    EXPECT_EQ(head->next, nullptr);   // nothing to paint
    BRlink* tail = addBranchB(head, 1);
    // Handing back the old tail keeps the usual tail = add...(tail) pattern free of null pointers.
    EXPECT_EQ(tail, head);
    EXPECT_EQ(head->next, nullptr);
    disposeBRList(head);

    // A failure after a good head: the tail stays, the list is still freed.
    ORVAheap = HeapCreate(0, 1024, 0);
    // Cleared so that the later check of this flag sees the second failure and not the first.
    JumpToEventLoop = 0;
    BRlink* h2 = initBRList();
    BRlink* t2 = addBranchB(h2, 1);
    // The handle is kept because the two records already made must be counted and freed on the
    // heap they came from.
    const HANDLE good = ORVAheap;
    ORVAheap = nullptr;
    EXPECT_EQ(addBranchB(t2, 2), t2);
    EXPECT_EQ(JumpToEventLoop, 1);
    ORVAheap = good;
    disposeBRList(h2);
    EXPECT_EQ(HeapAllocationCount(ORVAheap), 0u);
}

TEST_F(ListTest, NodeStoreGrowsAndKeepsItsNodes)
{
    int32_t Pn = 0;
    // savePoint raises Pn before storing, so the first point lands in index 1. Index 0 is set by
    // hand here and must survive every growth of the store.
    BRANCH[0].C1 = 15;
    for (int i = 1; i <= 70000; ++i)
        savePoint(&Pn, point4{double(i), 0, 0, 1}, 1, 2, 3, 0.1, 0.2, i * 0.5, int16_t(i % 80 + 15));
    EXPECT_EQ(Pn, 70000);
    EXPECT_EQ(BRANCH[0].C1, 15);
    EXPECT_EQ(BRANCH[3009].P.x, 3009.0);
    EXPECT_EQ(BRANCH[70000].Hs, 35000.0);
    // 70000 is a multiple of 80, so the expected value is 15; over the loop the colour runs from
    // 15 to 94.
    EXPECT_EQ(BRANCH[70000].C2, 70000 % 80 + 15);
    EXPECT_EQ(BRANCH[70000].Tg2, 0.0);
    // A count that cannot grow further is refused and stops the walk.
    Pn = INT32_MAX - 1;
    savePoint(&Pn, kP, 0, 0, 0, 0, 0, 0, 15);
    EXPECT_EQ(Pn, INT32_MAX - 1);
    EXPECT_EQ(JumpToEventLoop, 1);
    EXPECT_EQ(WalkAllocFailed, 1);
}

class SawLookupTest : public WalkTest {
protected:
    void cut(SAWbrsR* table, int i, int16_t BGn, int16_t BR1n, double H)
    {
        table[i] = SAWbrsR{1, BGn, BR1n, 0, 0, 0, 0, 0, H, 0};
    }
};

TEST_F(SawLookupTest, SmallestMatchingCutAppliesOncePerWalk)
{
    TreeType = 1;
    // Rows 1 and 3 share the address (2, 1) with 2.0 and 1.5, so the smaller cut must win although
    // it comes later. Rows are filled from 1, and SAWn is the last one used.
    cut(SAWbrsB, 1, 2, 1, 2.0);
    cut(SAWbrsB, 2, 2, 0, 0.7);
    cut(SAWbrsB, 3, 2, 1, 1.5);
    SAWn = 3;
    EXPECT_DOUBLE_EQ(whereCutOff(2, 1, 0, 0, 0, 0), 1.5);
    EXPECT_DOUBLE_EQ(whereCutOff(2, 1, 0, 0, 0, 0), 100.0);   // found already: a second element of the address is whole
    // Using up the cut at (2, 1) leaves the one at (2, 0) available.
    EXPECT_DOUBLE_EQ(whereCutOff(2, 0, 0, 0, 0, 0), 0.7);
    // 100.0 is the answer when no cut matches the address.
    EXPECT_DOUBLE_EQ(whereCutOff(0, 0, 0, 0, 0, 0), 100.0);
    // The reset makes used cuts available again, as a new walk needs.
    resetSAWbrsFB();
    EXPECT_DOUBLE_EQ(whereCutOff(2, 1, 0, 0, 0, 0), 1.5);
    TreeType = 2;   // conifers read their own table
    EXPECT_DOUBLE_EQ(whereCutOff(2, 0, 0, 0, 0, 0), 100.0);
}

TEST_F(SawLookupTest, CutCountIsBoundedToTheTable)
{
    TreeType = 1;
    cut(SAWbrsB, 50, 4, 0, 3.0);
    SAWn = 80;   // as a parameter file may hold it
    EXPECT_DOUBLE_EQ(whereCutOff(4, 0, 0, 0, 0, 0), 3.0);
    // A negative count acts as an empty table: the reset copes with it and both look-ups report no
    // cut.
    SAWn = -3;
    resetSAWbrsFB();
    EXPECT_DOUBLE_EQ(whereCutOff(4, 0, 0, 0, 0, 0), 100.0);
    EXPECT_EQ(isCutOffST(4, 0, 0, 0, 0, 0), 0);
}

TEST_F(SawLookupTest, LeafStemAndPalmLookups)
{
    SAWbrsB[1] = SAWbrsR{1, 1, 2, 3, 0, 4, 5, 1, 0.01, 0};
    SAWbrsP[1] = SAWbrsRP{1, 1, 7, 3, 4, 0.2, 0};
    SAWbrsP[2] = SAWbrsRP{1, 1, 7, 0, 3, 0.9, 0};
    SAWn = 2;
    // The six arguments match the row's address fields in order. A hit is used up like a branch
    // cut, so the same question then gets 0.
    EXPECT_EQ(isCutOffST(1, 2, 3, 0, 4, 5), 1);
    EXPECT_EQ(isCutOffST(1, 2, 3, 0, 4, 5), 0);
    // Both palm rows start 1, 1, 7, so the fourth number alone picks between 0.2 and 0.9.
    EXPECT_DOUBLE_EQ(whereCutOffP(1, 1, 7, 3), 0.2);
    EXPECT_DOUBLE_EQ(whereCutOffP(1, 1, 7, 0), 0.9);
    EXPECT_DOUBLE_EQ(whereCutOffP(1, 1, 7, 0), 100.0);
    resetSAWbrsFP();
    EXPECT_DOUBLE_EQ(whereCutOffP(1, 1, 7, 0), 0.9);
}

TEST_F(SawLookupTest, SegmentTestKeepsTheNearestHit)
{
    SAWline = clVal(0.0, -1.0, 1.0, 1.0);                      // crosses y = 0 at x = 0.5
    SAWincl2 = setReal2DRect(0.0, -1.0, 1.0, 1.0);
    SAWincl1 = SAWincl2;
    // Starts at 100.0 in its last two fields, so the first hit, at depth 5, counts as nearer.
    SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
    int cutA = 0, cutB = 0, cutC = 0, cutD = 0;
    doCalculateSaw(1, 0, 0, 0, 0, 0, point4{0, 0, 5, 1}, point4{1, 0, 5, 1}, &cutA, 2.0, 3.0);
    EXPECT_EQ(cutA, 1);
    // The saw line crosses halfway along the segment, so H is the base 3.0 plus half the length
    // 2.0, which gives 4.0.
    EXPECT_DOUBLE_EQ(SAWbranch.H, 3.0 + 2.0 * 0.5);
    doCalculateSaw(2, 0, 0, 0, 0, 0, point4{0, 0, 7, 1}, point4{1, 0, 7, 1}, &cutB, 2.0, 0.0);   // farther
    EXPECT_EQ(cutB, 0);
    // Equal depth does not replace a hit: the first segment found stays.
    doCalculateSaw(3, 0, 0, 0, 0, 0, point4{0, 0, 5, 1}, point4{1, 0, 5, 1}, &cutC, 2.0, 0.0);   // same depth
    EXPECT_EQ(cutC, 0);
    EXPECT_EQ(SAWbranch.BGn, 1);
    doCalculateSaw(4, 0, 0, 0, 0, 9, point4{0, 0, 1, 1}, point4{1, 0, 1, 1}, &cutD, 2.0, 0.0);   // nearer leaf stem
    EXPECT_EQ(cutD, 1);
    EXPECT_EQ(SAWbranch.BGn, 4);
    EXPECT_EQ(SAWbranch.isStem, 1);
    int cutE = 0;   // parallel to the saw line: no crossing
    // This segment runs along the saw line itself. Its depth 0 is nearer than the stored 1, so
    // only the lack of a single crossing point can reject it.
    doCalculateSaw(5, 0, 0, 0, 0, 0, point4{0, -1, 0, 1}, point4{1, 1, 0, 1}, &cutE, 2.0, 0.0);
    EXPECT_EQ(cutE, 0);
}

}  // namespace
