// The phyllotaxy picture choice shared by the leaf, branch and twig
// phyllotaxy editors: the arrangement and the rectangles of its pictures.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"

struct PhytxyR {
    int16_t ccv;      // the arrangement: 120, 180 (and for conifers 182, 184)
    CtlRect PH120R;   // the pictures of each arrangement
    CtlRect PH180R;
    CtlRect PH182R;   // conifer branch and twig editors only
    CtlRect PH184R;
};
