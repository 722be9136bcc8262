// The view point: azimuth and elevation, the view matrix TM and its inverse
// TMr, the eye direction, the proxy box shown during a drag, and the drag
// tool itself (one degree per pixel, locked to one angle unless Ctrl is held).
#pragma once
#include <cstdint>
#include "core/Types.h"
#include "platform/Platform.h"

// ---- start-up
void initViewPoint();
void initVPparameters();
void initVPcube();

// ---- matrices (angles in whole degrees)
void getVPmatrix(int16_t A, int16_t E);    // TM = S(1,-1,1) Rx(-E) Rx(-90) Rz(-A)
void getVPmatrixR(int16_t A, int16_t E);   // TMr, the exact inverse of TM
void getEyeP();                            // eyeP from Azimuth and Elevation

// ---- angle changes of a drag (mouse x or y against the previous tracked one)
void stepAzimuth(int32_t mouseX, int32_t oldX);     // Azimuth += dx, wrapped into 0..359
void stepElevation(int32_t mouseY, int32_t oldY);   // Elevation += dy clamped to +-90; moves AnchorOffset.y

// The proxy box corner nearest the viewer under TM (smallest projected Z,
// the first one on ties); fills VPcubePrj.
int nearestVPcorner();

// ---- interactive (ViewPointDrag.cpp)
void updateAzimuth(POINT p, int16_t oldX, int16_t wB);     // step and show in the A box
void updateElevation(POINT p, int16_t oldY, int16_t wB);   // step and show in the E box
void UpdateView();                                          // one step of a drag
void DoViewPoint(POINT pnt);                                // the view-point tool
