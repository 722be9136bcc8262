// The plate preview of the leaf-block plates dialog: clears the preview
// canvas, draws the axes and then the plate of one block. The plate grid is
// built by multiPlate2W (DxfPasses.cpp), which hands every cell to the preview
// through DXFPlateSink while the preview runs.
#include "machinery/DxfPlatePreview.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/DxfPasses.h"
#include "machinery/Palette.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"

namespace {

HDC gPreviewDC = nullptr;  // the DC of the preview in progress

POINT screenPoint(point4 P, int Xoff, int Yoff)
{
    point4 p;
    Pproduct(P, &p, TM);
    return POINT{static_cast<LONG>(Xoff + p.x), static_cast<LONG>(Yoff - p.y)};
}

void drawPreviewCell(point4 P1, point4 P2, point4 P3, point4 P4, int Xoff, int Yoff)
{
    drawPlate(gPreviewDC, P1, P2, P3, P4, Xoff, Yoff);
}

}  // namespace

void drawPlateCoordSys(HDC hDC, const RECT*, int Xoff, int Yoff)
{
    HGDIOBJ old = SelectObject(hDC, ORVApens[12]);
    const point4 axes[3] = {{100.0, 0.0, 0.0, 1.0}, {0.0, 100.0, 0.0, 1.0}, {0.0, 0.0, 75.0, 1.0}};
    for (const point4& a : axes) {
        const POINT e = screenPoint(a, Xoff, Yoff);
        MoveToEx(hDC, Xoff, Yoff, nullptr);
        LineTo(hDC, e.x, e.y);
    }
    SelectObject(hDC, old);
}

void drawPlate(HDC hDC, point4 P1, point4 P2, point4 P3, point4 P4, int Xoff, int Yoff)
{
    // The plate's length (z) runs along the screen's x axis.
    auto turned = [Xoff, Yoff](point4 P) { return screenPoint(point4{P.z, P.y, -P.x, 1.0}, Xoff, Yoff); };
    const POINT q[4] = {turned(P1), turned(P2), turned(P3), turned(P4)};
    HGDIOBJ old = SelectObject(hDC, ORVApens[10]);
    MoveToEx(hDC, q[0].x, q[0].y, nullptr);
    for (int k = 1; k <= 4; ++k)
        LineTo(hDC, q[k % 4].x, q[k % 4].y);
    SelectObject(hDC, old);
}

void drawBPlates(HDC hDC, int16_t blockN, const RECT* PCanvas)
{
    FillRect(hDC, PCanvas, ORVAbrush[0]);
    const int Xoff = PCanvas->left + 55, Yoff = PCanvas->bottom - 95;
    drawPlateCoordSys(hDC, PCanvas, Xoff, Yoff);
    if (DXFLFBPres == 0) {
        point4 P1, P2, P3, P4;
        getOnePlate(75.0, 0.0, &P1, &P2, &P3, &P4);
        drawPlate(hDC, P1, P2, P3, P4, Xoff, Yoff);
        return;
    }
    const auto kept = DXFPlateSink;
    gPreviewDC = hDC;
    DXFPlateSink = drawPreviewCell;
    multiPlate2W(blockN, 75.0, 0.0, BLFpc[1], 0, Xoff, Yoff, 1.0);
    DXFPlateSink = kept;
    gPreviewDC = nullptr;
}
