// Default parameter sets: the shared row record and the broadleaf set.
#pragma once
#include <cstdint>

#include "base/Types.h"

// One default row: parameter number, start value and range.
struct ParamRow {
    int16_t n, v, mn, mx;
};

// Sets one parameter {ccv, cmn, cmx}.
void initParameter2(IvalueA* theParameter, int16_t V, int16_t minV, int16_t maxV);

// Writes rows into a 301-entry table.
void applyParamRows(IvalueA* table, const ParamRow* rows, int count);

// The broadleaf default rows without (fillBParameters) and with only
// (fillBColors) the colour parameters, into any 301-entry table; entry 0 and
// 279..300 are cleared by fillBParameters.
void fillBParameters(IvalueA* table);
void fillBColors(IvalueA* table);

// Start-up of the broadleaf set (BPP, BPPc, colour editor bindings, TreeType).
void initBTree();
void initBParameters1();
void initBParameters2();
void initBColors1();
void initBColors2();

// Binds the Foliage Color editor's component boxes, contrast choices and ramp
// bounds (shared by the broadleaf and the conifer colour set-up).
void bindFoliageColorRecords();

// Conifer default parameter set.

// The conifer rows into any 301-entry table (the broadleaf rows with the
// conifer's own values; 278 stays {0, 0, 0}).
void fillCParameters(IvalueA* table);
void fillCColors(IvalueA* table);

// Start-up of the conifer set (CPP, CPPc); TreeType is left as it is.
void initCTree();
void initCParameters1();
void initCColors1();

// Palm default parameter set.

// The palm rows into any 301-entry table; unused entries are cleared.
void fillPParameters(IvalueA* table);
void fillPColors(IvalueA* table);

// Start-up of the palm set (PPP, PPPc, PPPLFpl, palm limits, colour editor bindings).
void initPTree();
void initPParameters1();
void initPParameters2();
void initPColors1();
void initPColors2();
