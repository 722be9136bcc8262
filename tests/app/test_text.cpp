// getText2: whatever colours and mode a context was left in, interface text
// comes out in its two palette colours, inside its rectangle.
#include <gtest/gtest.h>

#include "app/ValueBoxes.h"

// Draws one short text with getText2 into a memory bitmap, then judges each pixel by place and
// colour. The bitmap starts in a grey that is neither text colour, so grey outside the rectangle
// shows that nothing was drawn there. Inside, a blend or a colour left over from the context
// fails.
TEST(GetText2, DrawsInItsTwoPaletteColoursInsideItsRectangle)
{
    LOGPALETTE lp{};
    lp.palNumEntries = 256;
    lp.palPalEntry[13] = PALETTEENTRY{255, 255, 0, PC_RESERVED};
    lp.palPalEntry[255] = PALETTEENTRY{0, 0, 0, PC_RESERVED};
    HPALETTE pal = CreatePalette(&lp);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 61, 21);
    HGDIOBJ oldBm = SelectObject(dc, bm);
    HPALETTE oldPal = SelectPalette(dc, pal, FALSE);
    HFONT f = CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
    HGDIOBJ oldF = SelectObject(dc, f);
    Surface* s = GetBitmapSurface(bm);
    for (uint32_t& p : s->pixels)
        p = RGB(9, 9, 9);
    // A context left transparent and in other colours by earlier drawing.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));

    const RECT r{10, 4, 40, 17};
    getText2(dc, &r, "12.34", 255, 13, DT_RIGHT);

    int ink = 0, paper = 0;
    for (int y = 0; y < s->height; y++)
        for (int x = 0; x < s->width; x++) {
            const uint32_t p = s->row(y)[x];
            // PtInRect leaves out the right and bottom edges, so x 10 to 39 and y 4 to 16 count as
            // inside.
            if (!PtInRect(&r, POINT{x, y})) {
                EXPECT_EQ(p, RGB(9, 9, 9)) << x << "," << y;
                continue;
            }
            EXPECT_TRUE(p == RGB(255, 255, 0) || p == RGB(0, 0, 0) || p == RGB(9, 9, 9)) << x << "," << y;
            ink += p == RGB(255, 255, 0);
            paper += p == RGB(0, 0, 0);
        }
    EXPECT_GT(ink, 10);
    EXPECT_GT(paper, 10);

    // The old objects go back first, because GDI objects should not be deleted while selected into
    // a context.
    SelectObject(dc, oldF);
    SelectPalette(dc, oldPal, FALSE);
    SelectObject(dc, oldBm);
    DeleteDC(dc);
    DeleteObject(bm);
    DeleteObject(f);
    DeleteObject(pal);
}
