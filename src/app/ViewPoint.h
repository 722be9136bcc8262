// The view point: azimuth and elevation, the view matrix TM and its inverse
// TMr, the eye direction, the proxy box shown during a drag, and the drag
// tool itself (one degree per pixel, locked to one angle unless Ctrl is held).
#pragma once
#include "base/GeneralUtils.h"
#include <cstdint>
#include "base/Types.h"
#include "platform/Platform.h"

// ---- start-up
void initViewPoint();
void initVPparameters();
void initVPcube();

// ---- angle changes of a drag (mouse x or y against the previous tracked one)
void stepAzimuth(int32_t mouseX, int32_t oldX);     // Azimuth += dx, wrapped into 0..359
void stepElevation(int32_t mouseY, int32_t oldY);   // Elevation += dy clamped to +-90; moves AnchorOffset.y

// The proxy box corner nearest the viewer under TM (smallest projected Z,
// the first one on ties); fills VPcubePrj.
int nearestVPcorner();

// ---- interactive
void updateAzimuth(POINT p, int16_t oldX, int16_t wB);     // step and show in the A box
void updateElevation(POINT p, int16_t oldY, int16_t wB);   // step and show in the E box
void UpdateView();                                          // one step of a drag
void DoViewPoint(POINT pnt);                                // the view-point tool
