// Extents gathered during a walk, the fit-to-canvas scale computed from them,
// and the tree height and spread report in the H and S boxes.
#pragma once
#include <cstdint>
#include "base/AppGlobals1.h"
#include "base/Types.h"
#include "platform/Platform.h"

// ---- gathering (called by the segment walkers with every point they output)
// widens minXYZp/maxXYZp with a projected point
// widens the box lo..hi with P
inline void widenBox(point4& lo, point4& hi, point4 P)
{
    if (P.x > hi.x) hi.x = P.x;
    if (P.x < lo.x) lo.x = P.x;
    if (P.y > hi.y) hi.y = P.y;
    if (P.y < lo.y) lo.y = P.y;
    if (P.z > hi.z) hi.z = P.z;
    if (P.z < lo.z) lo.z = P.z;
}
inline void DoMaxMinCoordinates2(point4 P) { widenBox(minXYZp, maxXYZp, P); }
void DoMaxMinCoordinates(point4 P);    // widens minXYZ/maxXYZ with a model point (DXF passes)
// Widens minXYZ/maxXYZ with the segment P..N grown by reach on every side:
// a tube piece whose rings lie within reach of its axis ends stays inside.
void widenModelBox(const point4& P, const point4& N, double reach);
void updateTreeHS(point4 P);           // top z and spread |x|, |y| from TreeP into maxXYZ
void resetMinMaxScale();               // minXYZp = maxXYZp = (0, 0, 0, 1)

// ---- fitted scale
void initMinMaxScale();                // per-kind start boxes and scales
double getMinYRatio(double Ay);
double getMaxYRatio(double Ay);
void getScaleFactor(double H, double Hadj);
// Pixels the base rises above the unzoomed anchor so that what the fitted box
// holds below the base stays on the canvas; 0 for a tree that fits as it is.
int32_t fittedAnchorLift();
// A walk's start with Auto Scale on: ScaleFactor = cScaleFactor, the unzoomed
// anchor raised by fittedAnchorLift, and the model window for both.
void takeFittedScale();

// ---- height and spread report
void getTreeHS();                      // TreeH, TreeS from maxXYZ (zoom shift undone)
void ReportTreeHD();                   // after every redraw
void ReportTreeHD2();
int16_t treeHeightHundredths();        // TreeH in cm, truncated (the H box value)
int16_t treeSpreadHundredths();        // 2 TreeS in cm, rounded (the S box value)

// Draws a value given in hundredths (1234 -> "12.34") into tR of hDC on
// black and copies tR to the window (app/ValueBoxes.cpp).
void updateHSDisplay(HDC hDC, RECT* tR, int16_t PValue, UINT tJust);
