// Extents and auto-scale: the walks widen the projected and model boxes point
// by point; after a complete walk getScaleFactor fits the projected box to
// the canvas. The generators decide when to save, reset and restore the
// boxes; the H and S boxes are drawn by ReportTreeHD2 (app/ValueBoxes.cpp).
#include "base/Extents.h"

#include <cmath>

#include "base/AppGlobals1.h"
#include "base/CanvasGeometry.h"
#include "base/GeneralUtils.h"
#include "base/WalkStart.h"

void DoMaxMinCoordinates(point4 P)
{
    widenBox(minXYZ, maxXYZ, P);
}

void widenModelBox(const point4& P, const point4& N, double reach)
{
    const double r = std::fabs(reach);
    for (const point4* Q : {&P, &N}) {
        widenBox(minXYZ, maxXYZ, point4{Q->x - r, Q->y - r, Q->z - r, 1.0});
        widenBox(minXYZ, maxXYZ, point4{Q->x + r, Q->y + r, Q->z + r, 1.0});
    }
}

void updateTreeHS(point4 P)
{
    if (P.z > maxXYZ.z)
        maxXYZ.z = P.z;
    const double dx = std::fabs(P.x - TreeP.x), dy = std::fabs(P.y - TreeP.y);
    if (dx > std::fabs(maxXYZ.x))
        maxXYZ.x = dx;
    if (dy > std::fabs(maxXYZ.y))
        maxXYZ.y = dy;
}

void resetMinMaxScale()
{
    maxXYZp = point4{0, 0, 0, 1};
    minXYZp = point4{0, 0, 0, 1};
}

void initMinMaxScale()
{
    maxXYZpB = point4{1.832385, 4.489618, 2.435168, 1};
    minXYZpB = point4{-1.811617, 0, -2.258845, 1};
    cScaleFactorB = 75.062069;
    maxXYZpC = point4{0.892735, 2.452033, 0.815252, 1};
    minXYZpC = point4{-0.88877, 0, -0.936117, 1};
    cScaleFactorC = 137.436974;
    maxXYZpP = point4{0.756817, 2.788182, 0.75637, 1};
    minXYZpP = point4{-0.752237, 0, -0.749681, 1};
    cScaleFactorP = 120.867308;
    maxXYZp = maxXYZpB;
    minXYZp = minXYZpB;
    cScaleFactor = cScaleFactorB;
    ScaleFactorB = cScaleFactorB;
    ScaleFactorC = cScaleFactorC;
    ScaleFactorP = cScaleFactorP;
    ScaleFactor = cScaleFactor;
}

// Room in pixels above the tree base (to 5 px below the canvas top) and below
// it (to 5 px above the canvas bottom), Ay being the base's window row
// measured as the fit uses it.
static double roomUp(double Ay) { return canvasRect().bottom - 5 - Ay; }
static double roomDown(double Ay) { return Ay - (canvasRect().top + 5); }

// Pixels the lowest projected point lies below the bottom margin at scale S
// with the base on the unzoomed anchor; within the 5-pixel margin it is still
// on the canvas.
static double hangBelow(double S, double Ay)
{
    return (minXYZp.y < 0) ? -minXYZp.y * S - roomDown(Ay) : 0.0;
}
static bool hangsOffCanvas(double S, double Ay) { return hangBelow(S, Ay) > 5.0; }

static double yRatio(double m, double Ay)
{
    if (m > 0)
        return roomUp(Ay) / m;
    if (m < 0)
        return roomDown(Ay) / std::fabs(m);
    return 0.0;
}

double getMaxYRatio(double Ay) { return yRatio(maxXYZp.y, Ay); }
double getMinYRatio(double Ay) { return yRatio(minXYZp.y, Ay); }

void getScaleFactor(double H, double Hadj)
{
    const double L = std::fmax(std::fabs(minXYZp.x), std::fabs(maxXYZp.x));
    const double Ay = canvasRect().top + AnchorOffset.y;
    const double halfWidth = canvasScreenL() / 2.0;
    double fitted = cScaleFactor;

    if (minXYZp.y == 0 && maxXYZp.y == 0) {
        if (L != 0)
            fitted = halfWidth / L;
    } else {
        double kHmn = -1, kHmx = -1;  // -1: no ratio on that side
        if (minXYZp.y != 0)
            kHmn = getMinYRatio(Ay);
        if (maxXYZp.y != 0)
            kHmx = getMaxYRatio(Ay);
        double kH;
        if (kHmn == -1)
            kH = kHmx;
        else if (kHmx == -1)
            kH = kHmn;
        else if (kHmn < kHmx && kHmn > 0)
            kH = kHmn;
        else
            kH = kHmx;
        const double kL = (L == 0) ? kH : halfWidth / L;
        if (kL < kH)
            fitted = kL;
        else if (kH == 0)
            fitted = kL;
        else
            fitted = kH;
    }
    // A tree with no room on any side would give a zero scale, and every later
    // division by the scale (visible window, zoom centre) would blow up: keep
    // the previous fit as the flat case above does.
    if (!(fitted > 0) || !std::isfinite(fitted))
        fitted = cScaleFactor;
    // A tree hanging below its base further than the anchor leaves room for
    // (a palm curving down, seen level): fit its whole height between the
    // margins; the next drawing raises the base by fittedAnchorLift.
    if (hangsOffCanvas(fitted, Ay)) {
        const double whole = (roomUp(Ay) + roomDown(Ay)) / (maxXYZp.y - minXYZp.y);
        fitted = (L == 0) ? whole : std::fmin(whole, halfWidth / L);
    }
    // Keep window coordinates within the 16-bit range of the drawing calls.
    if ((H + 4 * Hadj) * fitted > 30000)
        fitted = 30000 / (H + 4 * Hadj);
    cScaleFactor = fitted;
}

int32_t fittedAnchorLift()
{
    const double Ay = canvasRect().top + AnchorOffset.y;
    if (!hangsOffCanvas(cScaleFactor, Ay))
        return 0;
    const double lift = std::ceil(hangBelow(cScaleFactor, Ay));
    return int32_t(std::fmin(lift, roomUp(Ay) + roomDown(Ay)));
}

void takeFittedScale()
{
    ScaleFactor = cScaleFactor;
    if (ZoomFactor == 0)
        ActiveAnchorOffset.y = AnchorOffset.y + fittedAnchorLift();
    getCanvasW();
}

void getTreeHS()
{
    for (int i = 0; i <= ZoomFactor && i < 7; ++i)
        maxXYZ.z += ZoomTrail[i].z;
    TreeH = maxXYZ.z;
    TreeS = (maxXYZ.x > maxXYZ.y) ? maxXYZ.x : maxXYZ.y;
}

int16_t treeHeightHundredths()
{
    return int16_t(int32_t(std::trunc(TreeH * 100)));
}

int16_t treeSpreadHundredths()
{
    return roundT16(2 * TreeS * 100);
}

