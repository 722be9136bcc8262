// Conifer default parameter set.
#pragma once
#include "core/Types.h"

// The conifer rows into any 301-entry table (the broadleaf rows with the
// conifer's own values; 278 stays {0, 0, 0}).
void fillCParameters(IvalueA* table);
void fillCColors(IvalueA* table);

// Start-up of the conifer set (CPP, CPPc); TreeType is left as it is.
void initCTree();
void initCParameters1();
void initCColors1();
