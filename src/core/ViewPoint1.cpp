// View point: builds the view matrix and its inverse from the two angles,
// keeps the tree anchor height tied to the elevation, and holds the proxy box
// data. The interactive drag lives in ViewPointDrag.cpp; the window zones and
// the text boxes it draws into belong to the shell.
#include "core/ViewPoint1.h"

#include <cmath>
#include <cstdlib>

#include "core/AppGlobals1.h"
#include "core/GeneralUtils.h"

void getVPmatrix(int16_t A, int16_t E)
{
    double Rz[4][4], Rx90[4][4], RxE[4][4], S[4][4], t1[4][4], t2[4][4];
    const double a = -A * euler, e = -E * euler, q = -90.0 * euler;
    GetRz(std::sin(a), std::cos(a), Rz);
    GetRx(std::sin(q), std::cos(q), Rx90);
    GetRx(std::sin(e), std::cos(e), RxE);
    GetS1(1.0, -1.0, 1.0, S);
    Mproduct(Rz, Rx90, t1);
    Mproduct(t1, RxE, t2);
    Mproduct(t2, S, TM);
}

void getVPmatrixR(int16_t A, int16_t E)
{
    double Rz[4][4], Rx90[4][4], RxE[4][4], S[4][4], t1[4][4], t2[4][4];
    const double a = A * euler, e = E * euler, q = 90.0 * euler;
    GetRz(std::sin(a), std::cos(a), Rz);
    GetRx(std::sin(q), std::cos(q), Rx90);
    GetRx(std::sin(e), std::cos(e), RxE);
    GetS1(1.0, -1.0, 1.0, S);
    Mproduct(S, RxE, t1);
    Mproduct(t1, Rx90, t2);
    Mproduct(t2, Rz, TMr);
}

void getEyeP()
{
    const double a = Azimuth * euler, e = Elevation * euler;
    eyeP = point4{-std::sin(a) * std::cos(e), -std::cos(a) * std::cos(e), std::sin(e), 1.0};
}

void stepAzimuth(int32_t mouseX, int32_t oldX)
{
    Azimuth = A0360(int32_t(Azimuth) + (mouseX - oldX));
}

void stepElevation(int32_t mouseY, int32_t oldY)
{
    // Moving the mouse down raises the eye; seen from above the tree's base
    // climbs toward the canvas middle.
    int32_t e = int32_t(Elevation) + (mouseY - oldY);
    if (e > 90)
        e = 90;
    if (e < -90)
        e = -90;
    Elevation = int16_t(e);
    AnchorOffset.y = roundT16(yVal(&AnchorOffsetC, std::abs(int(Elevation))));
}

void initVPcube()
{
    static const double corner[8][3] = {
        {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0},
        {-50, -50, 200}, {50, -50, 200}, {50, 50, 200}, {-50, 50, 200}};
    static const int16_t faces[6][4] = {
        {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
    static const int16_t facesAt[8][3] = {
        {0, 3, 4}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 3, 5}, {0, 1, 5}, {1, 2, 5}, {2, 3, 5}};
    for (int i = 0; i < 8; ++i) {
        VPcube[i] = point4{corner[i][0], corner[i][1], corner[i][2], 1.0};
        for (int k = 0; k < 3; ++k)
            VPcubePTSinPLYS[i][k] = facesAt[i][k];
    }
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k)
            VPcubePLYS[f][k] = faces[f][k];
}

int nearestVPcorner()
{
    int nearest = 0;
    for (int i = 0; i < 8; ++i) {
        Pproduct(VPcube[i], &VPcubePrj[i], TM);
        if (VPcubePrj[i].z < VPcubePrj[nearest].z)
            nearest = i;
    }
    return nearest;
}
