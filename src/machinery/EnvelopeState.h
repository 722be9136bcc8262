// The crown envelope's tables and the palm's envelope frame.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- palm envelope frame (set by the palm trunk walks at the crownshaft
//      base, in the walk's own coordinates; read by the palm envelope)
inline point4 ENVP = {0.0, 0.0, 0.0, 1.0};       // frame origin, including the walk's tree anchor
inline int16_t ENVAg = 0;                         // frame inclination, whole degrees
inline int16_t ENVTg = 0;                         // frame azimuth, whole degrees
inline int16_t PLFpc[2] = {254, 174};             // palm leaflet colour of set 1 and set 2 (palette index); [0] draws the envelope

inline void resetPalmEnvelopeFrame()
{
    ENVP = point4{0.0, 0.0, 0.0, 1.0};
    ENVAg = ENVTg = 0;
    PLFpc[0] = 254;
    PLFpc[1] = 174;
}


// ---- reset of every group
inline void resetEnvelopeState()
{
    resetPalmEnvelopeFrame();
}
