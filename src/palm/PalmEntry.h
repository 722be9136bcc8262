// The palm's run entries (declared in Palm.h for the kind dispatch) and the
// part flags each run sets: a part is walked when it is shown or when a part
// it carries is walked, every part in the envelope mode and the DXF count.
#pragma once
#include "palm/Palm.h"

void getPmm();              // part flags for the current ModelMode
void adjustFlagsActiveP();  // from the output modes, leaflets down to the trunk
void allFlagsActiveP();     // every part walked
