// The wind load model's settings.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- wind load model settings (set once by initWindP; the switch
//      WindActive itself lives with the wind model and stays 0)
inline double WindS = 0.0;                        // mean wind speed, m/s
inline double WindSA = 0.0;                       // relative amplitude of the speed oscillation
inline int16_t WindD = 0;                         // mean wind azimuth, degrees (towards which elements bend)
inline double WindDA = 0.0;                       // factor on the direction oscillation's amplitude
inline int32_t WindRS = 1;                        // added to an element's seed before its phase is drawn
inline int32_t WGustRS = 1;                       // added to an element's seed for its gusts
inline double WGustS = 0.0;                       // gust speed, m/s; gusts act only above 0
inline double WGustSA = 0.0;                      // relative random spread of a gust's speed
inline double WGustR = 1.0;                       // rise time of a gust, s
inline double WGustDF = 1.0;                      // frequency factor of the decay after a gust
inline double WGustDD = 0.2;                      // damping of the decay after a gust
inline double WGustBegin = -1.0, WGustEnd = -1.0;     // current gust, s (-1 none)
inline double WpGustBegin = -1.0, WpGustEnd = -1.0;   // previous gust, s
inline double WnGustBegin = -1.0;                 // next gust's begin, s; negative: no gust acts
inline double WMELAST = 1.0e8;                    // elastic modulus of wood
inline double BSTel = 1.0e8;                      // elastic modulus of leaf stems and palm leaflets
inline double WindSG = 0.1;                       // longest segment of stems, needles and leaflets while the wind acts, m
inline double WcTime = 0.0;                       // the model's time, s (never advanced)
inline double BSTms = 0.0, BSTf = 0.0;            // leaf-stem foliage mass and force factors
inline double CNDms = 0.0, CNDf = 0.0;            // needle foliage mass and force factors
inline double PLFms = 0.0, PLFf = 0.0;            // palm leaflet foliage mass and force factors

inline void resetWindSettings()
{
    WindS = WindSA = WindDA = 0.0;
    WindD = 0;
    WindRS = WGustRS = 1;
    WGustS = WGustSA = 0.0;
    WGustR = WGustDF = 1.0;
    WGustDD = 0.2;
    WGustBegin = WGustEnd = WpGustBegin = WpGustEnd = WnGustBegin = -1.0;
    WMELAST = BSTel = 1.0e8;
    WindSG = 0.1;
    WcTime = 0.0;
    BSTms = BSTf = CNDms = CNDf = PLFms = PLFf = 0.0;
}


// ---- reset of every group
inline void resetWindState()
{
    resetWindSettings();
}
