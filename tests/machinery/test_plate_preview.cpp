// The plate preview: white canvas, red axes through the view matrix, the
// plate outline turned along the screen's x axis, and the plate hook of the
// export left as it was.
#include <gtest/gtest.h>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/RandomG.h"
#include "machinery/DxfPlatePreview.h"
#include "machinery/DxfPasses.h"
#include "machinery/Palette.h"
#include "machinery/DxfState.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(254, 0, 0), kGreen = RGB(0, 120, 0),
                   kGrey = RGB(90, 90, 90);

class PlatePreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        initDXF();
        DXFPlateSink = nullptr;
        for (int i = 0; i < 256; ++i) {
            const COLORREF c = i == 0 ? kWhite : i == 12 ? kRed : i == 10 ? kGreen : RGB(i, i, i);
            ORVAbrush[i] = CreateSolidBrush(c);
            ORVApens[i] = CreatePen(PS_SOLID, 1, c);
        }
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmapSurface(220, 220);
        oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, 220, 220};
        HBRUSH grey = CreateSolidBrush(kGrey);
        FillRect(dc, &all, grey);
        DeleteObject(grey);
        // TM = identity: model x to the right, y up.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                TM[r][c] = r == c ? 1.0 : 0.0;
    }
    void TearDown() override
    {
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);
        DeleteObject(bitmap);
        for (int i = 0; i < 256; ++i) {
            DeleteObject(ORVAbrush[i]);
            DeleteObject(ORVApens[i]);
        }
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    const RECT canvas{10, 10, 210, 210};  // origin at (65, 115)
};

}  // namespace

TEST_F(PlatePreview, FlatSquareAndAxesAtTheOrigin)
{
    DXFLFBPres = 0;
    DXFLFBPlcnvx = 7;  // convexities do not bend a plate of resolution 0
    drawBPlates(dc, 3, &canvas);
    struct Px {
        int x, y;
        COLORREF c;
    };
    // Square (0, -37.5, 0)..(0, 37.5, 75) -> x 65..140, y 152 (152.5) .. 77 (77.5).
    const Px expect[] = {
        {100, 152, kGreen}, {100, 77, kGreen}, {140, 100, kGreen}, {65, 100, kGreen},  // outline
        {100, 130, kWhite}, {141, 100, kWhite}, {100, 153, kWhite},                      // inside, beyond
        {160, 115, kRed},   {65, 20, kRed},                                               // x and y axes
        {5, 5, kGrey},      {210, 100, kGrey},                                            // outside the canvas
    };
    for (const Px& p : expect)
        EXPECT_EQ(GetPixel(dc, p.x, p.y), p.c) << p.x << "," << p.y;
}

TEST_F(PlatePreview, GridCellsAreDrawnAndTheExportHookIsKept)
{
    DXFLFBPres = 3;  // 6 x 6 cells of 12.5 units
    DXFLFBPlcnvx = DXFLFBPtcnvx = DXFLFBPcnvxo = 0;
    auto hook = [](point4, point4, point4, point4, int, int) {};
    DXFPlateSink = hook;
    randSeedG = 1234;
    drawBPlates(dc, 3, &canvas);
    EXPECT_EQ(DXFPlateSink, static_cast<DXFPlateSinkFn>(hook));
    EXPECT_EQ(randSeedG, 1234);
    // Row lines at z = 12.5 k: x = 65 + 12.5 k truncated; column lines at y = 12.5 j.
    for (int x : {65, 77, 90, 102, 115, 127, 140})
        EXPECT_EQ(GetPixel(dc, x, 134), kGreen) << x;
    EXPECT_EQ(GetPixel(dc, 71, 134), kWhite);
    EXPECT_EQ(GetPixel(dc, 71, 127), kGreen);  // y = -12.5 -> 127.5
}
