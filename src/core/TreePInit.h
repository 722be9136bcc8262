// Palm default parameter set.
#pragma once
#include "core/Types.h"

// The palm rows into any 301-entry table; unused entries are cleared.
void fillPParameters(IvalueA* table);
void fillPColors(IvalueA* table);

// Start-up of the palm set (PPP, PPPc, PPPLFpl, palm limits, colour editor bindings).
void initPTree();
void initPParameters1();
void initPParameters2();
void initPColors1();
void initPColors2();
