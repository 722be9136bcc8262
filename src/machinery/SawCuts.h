// The saw's cut tables as the walkers read them: the per-element look-ups
// that say where an element ends, the resets between walks, and the segment
// test of a search walk. The saw tool itself (line drawing, storing and
// removing cuts, the calculating sign) is built on top of these.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- look-ups made once per element before it is walked

// Cut position (metres along the element) of a broadleaf or conifer element,
// 100 when it is not cut; marks every matching cut as found.
double whereCutOff(int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn, int32_t STn);
// 1 when a broadleaf leaf stem is cut (it is then not drawn, nor its leaf).
int isCutOffST(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn);
// Cut position of a palm element, 100 when it is not cut.
double whereCutOffP(int16_t TRn, int16_t CSn, int16_t STn, int16_t LFn);

// Found = 0 in the cuts of each kind (called after every complete walk).
void resetSAWbrsFB();
void resetSAWbrsFC();
void resetSAWbrsFP();

// SAWn bounded to the table's entries 1..50.
int16_t sawCountInRange();

// ---- search walk

Real2DRect setReal2DRect(double x1, double y1, double x2, double y2);
int inInclRect(Real2DRect R, point4 P);

// Whether a cut record, whose numbers are 16 bits wide, can hold the address
// of a search hit (the walks number elements past that).
bool cutRecordHolds(const SAWbrR& hit);

// Segment test of a broadleaf or conifer search: when the saw line crosses
// the projected segment nearer than the best hit so far, the segment becomes
// the best hit (H = H1 + sg * fraction, held to 0..100) and *isCut is set to 1.
void doCalculateSaw(int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn, int32_t STn,
                    point4 Pprj, point4 Nprj, int* isCut, double sg, double H1);
// The same for palms (address TRn, CSn, STn, LFn).
void doCalculateSawP(int16_t TRn, int16_t CSn, int16_t STn, int16_t LFn, point4 Pprj, point4 Nprj, int* isCut,
                     double sg, double H1);
