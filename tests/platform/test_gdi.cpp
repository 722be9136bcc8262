// Pixel rules of the drawing layer on small odd-sized surfaces: lines without
// their end pixel, even-odd and non-zero polygon regions, clipping, the
// inverting raster mode, block copies, frames and palette colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformInternal.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;
// White as a surface stores it. The checks below also compare raw pixels with 0xFF0000 for red and
// with RGB(255, 255, 0) for yellow, which can both hold only if surface pixels and RGB() share the
// order 0xRRGGBB.
constexpr uint32_t kInk = 0xFFFFFF;

// A 7 x 5 memory DC cleared to black, with a white pen and brush.
struct Canvas7x5 {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 7, 5);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    // What the DC held before, filled in by the constructor and put back by the destructor, since
    // an object still selected is not deleted.
    HGDIOBJ oldBm, oldPen, oldBrush;
    Canvas7x5()
    {
        oldBm = SelectObject(dc, bm);
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    // The old objects go back first, so that the three DeleteObject calls can succeed. Their
    // checks run at the end of each test that uses a canvas, and a handle left selected or already
    // deleted fails them.
    ~Canvas7x5()
    {
        SelectObject(dc, oldBm);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteDC(dc);
        EXPECT_TRUE(DeleteObject(bm));
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(brush));
    }
    // Collects the pixels that match the colour exactly, over the whole surface, so a stray pixel
    // fails a comparison just as a missing one does. Pixels of another colour are left out: seeing
    // them takes a second call with that colour.
    Pixels lit(uint32_t c = kInk) const
    {
        Pixels p;
        const Surface* s = GetBitmapSurface(bm);
        for (int y = 0; y < s->height; y++)
            for (int x = 0; x < s->width; x++)
                if (s->row(y)[x] == c)
                    p.insert({x, y});
        return p;
    }
};

// The right and bottom edges are excluded, as in a RECT: rect(1, 1, 6, 4) holds x 1 to 5 and y 1
// to 3, 15 pixels.
Pixels rect(int l, int t, int r, int b)
{
    Pixels p;
    for (int y = t; y < b; y++)
        for (int x = l; x < r; x++)
            p.insert({x, y});
    return p;
}

struct LineCase {
    const char* name;
    POINT from, to;
    // A set: it says which pixels are lit, not the order in which they were drawn.
    Pixels expect;
};

TEST(GdiLines, EndPixelIsNeverDrawn)
{
    // In "shallow" the true y is 1/3 at x 1 and 2/3 at x 2, so the rows are 0 and 1, and the end
    // (3, 1) stays black. "Steep" holds a tie while x falls: at y 2 the true x is 5.5 and the
    // pixel is still at 6; at y 3 it is 5.25 and the pixel is at 5.
    const LineCase cases[] = {
        {"horizontal", {1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"shallow", {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {"shallow reversed", {3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}}},
        {"vertical up", {2, 4}, {2, 0}, {{2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"steep", {6, 0}, {5, 4}, {{6, 0}, {6, 1}, {6, 2}, {5, 3}}},
        {"zero length", {3, 3}, {3, 3}, {}},
        {"off the surface", {-2, 2}, {2, 2}, {{0, 2}, {1, 2}}},
        // the true line passes exactly between two pixels: the step is taken late
        {"shallow tie", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"steep tie", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    };
    for (const LineCase& c : cases) {
        // A new canvas for each case, so that no pixel of an earlier line is counted.
        Canvas7x5 cv;
        MoveToEx(cv.dc, c.from.x, c.from.y, nullptr);
        LineTo(cv.dc, c.to.x, c.to.y);
        EXPECT_EQ(cv.lit(), c.expect) << c.name;
    }
}

TEST(GdiLines, PolylineJoinsShareOnePixelAndRopNotInverts)
{
    Canvas7x5 cv;
    // The first segment lights x 1 to 3 and leaves out its end (4, 1), which the second one draws
    // as its start. The join is thus drawn once, which matters under an inverting mode, where a
    // second pass would undo the first. The last point (4, 3) stays black.
    const POINT pts[] = {{1, 1}, {4, 1}, {4, 3}};
    Polyline(cv.dc, pts, 3);
    EXPECT_EQ(cv.lit(), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));

    // R2_NOT inverts instead of painting: twice restores, also over colour.
    Surface* s = GetBitmapSurface(cv.bm);
    // A colour with three different bytes. Its inverse is 0xFFFFFF - 0x123456 = 0xEDCBA9 with the
    // top byte still 0, so inverting all 32 bits would fail the check.
    s->row(2)[2] = 0x123456;
    // The call returns the mode it replaces, which shows that a new DC starts by painting with the
    // pen's colour.
    EXPECT_EQ(SetROP2(cv.dc, R2_NOT), R2_COPYPEN);
    MoveToEx(cv.dc, 0, 2, nullptr);
    LineTo(cv.dc, 6, 2);
    EXPECT_EQ(s->row(2)[2], 0xEDCBA9u);
    EXPECT_EQ(s->row(2)[4], 0x000000u);   // the polyline's white pixel inverted
    EXPECT_EQ(s->row(2)[6], 0x000000u);   // end pixel untouched
    MoveToEx(cv.dc, 0, 2, nullptr);
    LineTo(cv.dc, 6, 2);
    EXPECT_EQ(s->row(2)[2], 0x123456u);
    EXPECT_EQ(s->row(2)[4], kInk);
}

TEST(GdiRects, FillFrameAndRectangleOwnLeftTopOnly)
{
    Canvas7x5 cv;
    RECT r{1, 1, 6, 4};
    FrameRect(cv.dc, &r, cv.brush);
    // The 15 pixels of the rectangle less the 3 inside it, (2, 2) to (4, 2): a border of 12, one
    // pixel wide. Column 6 and row 4 belong to the outside.
    Pixels frame = rect(1, 1, 6, 4);
    for (const auto& p : rect(2, 2, 5, 3))
        frame.erase(p);
    EXPECT_EQ(cv.lit(), frame);

    Canvas7x5 fill;
    FillRect(fill.dc, &r, fill.brush);
    EXPECT_EQ(fill.lit(), rect(1, 1, 6, 4));

    // Rectangle: pen border on the same pixels as the frame, brush inside.
    Canvas7x5 both;
    // A brush of another colour than the pen, so that border and inside can be told apart by one
    // lit() call each.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(both.dc, red);
    Rectangle(both.dc, 1, 1, 6, 4);
    EXPECT_EQ(both.lit(), frame);
    EXPECT_EQ(both.lit(0xFF0000), rect(2, 2, 5, 3));
    // The red brush leaves the DC before it is deleted, as a selected one would be kept.
    SelectObject(both.dc, old);
    DeleteObject(red);
}

// Outer 7 x 5 ring and an inner 3 x 3 square walked the same way round,
// joined by a there-and-back edge: a hole under even-odd, solid under
// non-zero winding.
const POINT kRing[] = {{0, 0}, {7, 0}, {7, 5}, {0, 5}, {0, 0},
                       {2, 1}, {5, 1}, {5, 4}, {2, 4}, {2, 1}};

TEST(GdiRegions, PolygonFillModes)
{
    // The corner (7, 5) is an edge, not a pixel, so the outer ring covers all 35 pixels. The
    // square takes 9 away and leaves 26 under even-odd.
    Pixels hole = rect(0, 0, 7, 5);
    for (const auto& p : rect(2, 1, 5, 4))
        hole.erase(p);
    struct {
        int mode;
        Pixels expect;
    } cases[] = {{ALTERNATE, hole}, {WINDING, rect(0, 0, 7, 5)}};
    for (const auto& c : cases) {
        Canvas7x5 cv;
        // The edge from (0, 0) to (2, 1) and the closing edge back cancel out. A point in the
        // inner square is then enclosed twice in the same direction: 2 is even, so ALTERNATE
        // leaves it out, and it is not zero, so WINDING takes it in.
        HRGN r = CreatePolygonRgn(kRing, 10, c.mode);
        ASSERT_TRUE(FillRgn(cv.dc, r, cv.brush));
        EXPECT_EQ(cv.lit(), c.expect) << c.mode;
        // The points tested reach one past each side, so that the excluded right and bottom edges
        // (x 7, y 5) are covered too. Hit testing must agree with filling on each of them.
        for (int y = -1; y <= 5; y++)
            for (int x = -1; x <= 7; x++)
                EXPECT_EQ(PtInRegion(r, x, y) != 0, c.expect.count({x, y}) == 1) << x << "," << y;
        DeleteObject(r);
    }
}

TEST(GdiRegions, TriangleUsesPixelCentres)
{
    // The slider-arrow shape: base at y 4, apex at (3, 0).
    const POINT tri[] = {{0, 4}, {6, 4}, {3, 0}};
    HRGN r = CreatePolygonRgn(tri, 3, ALTERNATE);
    Canvas7x5 cv;
    FillRgn(cv.dc, r, cv.brush);
    // A pixel belongs to the region if its centre does. In row 1, at y 1.5, the sides lie at x
    // 1.875 and 4.125, which takes in the centres 2.5 and 3.5. In row 0, at y 0.5, they lie at
    // 2.625 and 3.375 with no centre between them, so the apex row is empty.
    EXPECT_EQ(cv.lit(), (Pixels{{2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
                                {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    RECT box;
    // The box encloses the pixels covered, not the points given: its top is 1 although the apex is
    // at y 0. Right and bottom are again one past the last pixel.
    EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
    EXPECT_EQ(std::make_pair(box.left, box.top), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(box.right, box.bottom), std::make_pair(6, 4));
    OffsetRgn(r, 1, 1);
    // Pixel (3, 1) has moved to (4, 2). Whatever is at (2, 1) now came from (1, 0), which was
    // empty.
    EXPECT_TRUE(PtInRegion(r, 4, 2));
    EXPECT_FALSE(PtInRegion(r, 2, 1));
    DeleteObject(r);
    // Two points enclose no area, and no region is made of them.
    EXPECT_EQ(CreatePolygonRgn(tri, 2, ALTERNATE), nullptr);
}

TEST(GdiClip, EveryPrimitiveStaysInsideTheClip)
{
    Canvas7x5 cv;
    HRGN clip = CreateRectRgn(2, 1, 5, 4);
    EXPECT_EQ(SelectClipRgn(cv.dc, clip), SIMPLEREGION);
    DeleteObject(clip);   // the DC keeps its own copy

    MoveToEx(cv.dc, 0, 2, nullptr);
    LineTo(cv.dc, 7, 2);
    SetPixel(cv.dc, 0, 0, RGB(255, 255, 255));
    SetPixel(cv.dc, 4, 3, RGB(255, 255, 255));
    // The clip holds x 2 to 4 and y 1 to 3. The line from 0 to 7 keeps its three middle pixels,
    // the point at (0, 0) is dropped, and (4, 3) is the last pixel inside the clip's lower right
    // corner.
    EXPECT_EQ(cv.lit(), (Pixels{{2, 2}, {3, 2}, {4, 2}, {4, 3}}));

    RECT all{0, 0, 7, 5};
    FillRect(cv.dc, &all, cv.brush);
    EXPECT_EQ(cv.lit(), rect(2, 1, 5, 4));

    // A null region takes the clip away, and the same fill then reaches the whole surface.
    SelectClipRgn(cv.dc, nullptr);
    FillRect(cv.dc, &all, cv.brush);
    EXPECT_EQ(cv.lit(), rect(0, 0, 7, 5));
}

TEST(GdiBlt, CopiesClipToBothSurfacesAndOverlapReadsOldPixels)
{
    Canvas7x5 dst;
    HDC src = CreateCompatibleDC(nullptr);
    HBITMAP sb = CreateCompatibleBitmap(nullptr, 3, 2);
    HGDIOBJ old = SelectObject(src, sb);
    Surface* s = GetBitmapSurface(sb);
    // Six different values, so that a pixel in the target tells which source pixel it came from.
    const uint32_t pat[2][3] = {{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            s->row(y)[x] = pat[y][x];

    // Asks for 4 x 3 from (-1, 0): only the 3 x 2 that exist are copied.
    BitBlt(dst.dc, 4, 3, 4, 3, src, -1, 0, SRCCOPY);
    Surface* d = GetBitmapSurface(dst.bm);
    // Target x 4 corresponds to source x -1, which does not exist, and keeps its black. Targets 5
    // and 6 take source columns 0 and 1; column 2 would land on x 7, off the surface. Likewise
    // rows 3 and 4 take source rows 0 and 1.
    EXPECT_EQ(d->row(3)[4], 0u);
    EXPECT_EQ(d->row(3)[5], 0x010203u);
    EXPECT_EQ(d->row(3)[6], 0x040506u);
    EXPECT_EQ(d->row(4)[5], 0x0A0B0Cu);
    EXPECT_EQ(d->row(4)[6], 0x0D0E0Fu);

    // A move to the right within one surface.
    BitBlt(dst.dc, 4, 4, 3, 1, dst.dc, 3, 4, SRCCOPY);
    EXPECT_EQ(d->row(4)[4], 0u);
    EXPECT_EQ(d->row(4)[5], 0u);
    // Before the move, row 4 held 0x0A0B0C at x 5. A plain copy from left to right would overwrite
    // that pixel with black before reading it for x 6, so this check is the one that shows the
    // overlap is handled.
    EXPECT_EQ(d->row(4)[6], 0x0A0B0Cu);

    SelectObject(src, old);
    EXPECT_FALSE(DeleteObject(nullptr));
    DeleteDC(src);
    EXPECT_TRUE(DeleteObject(sb));
}

TEST(GdiPalette, IndexColoursComeFromTheSelectedPalette)
{
    LOGPALETTE lp;
    lp.palNumEntries = 256;
    lp.palPalEntry[5] = PALETTEENTRY{192, 192, 192, PC_RESERVED};
    lp.palPalEntry[13] = PALETTEENTRY{255, 255, 0, PC_RESERVED};
    HPALETTE pal = CreatePalette(&lp);
    Canvas7x5 cv;
    // The palette replaced is kept, to be selected again at the end: pal must be out of the DC
    // before it is deleted.
    HPALETTE before = SelectPalette(cv.dc, pal, FALSE);
    EXPECT_NE(before, nullptr);
    HBRUSH byIndex = CreateSolidBrush(PALETTEINDEX(5));
    // One step away from the grey of entry 5: an RGB colour must be drawn as given, not moved to
    // the nearest palette entry.
    HBRUSH byRgb = CreateSolidBrush(RGB(191, 191, 191));
    RECT a{0, 0, 3, 5}, b{3, 0, 7, 5};
    FillRect(cv.dc, &a, byIndex);
    FillRect(cv.dc, &b, byRgb);
    EXPECT_EQ(cv.lit(RGB(192, 192, 192)), rect(0, 0, 3, 5));
    EXPECT_EQ(cv.lit(RGB(191, 191, 191)), rect(3, 0, 7, 5));
    // The call returns the colour that the index stands for, not the index value passed in.
    EXPECT_EQ(SetPixel(cv.dc, 6, 4, PALETTEINDEX(13)), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(cv.dc, 6, 4), RGB(255, 255, 0));
    // Column 7 lies off the surface, for which GetPixel gives the invalid colour instead of a
    // pixel.
    EXPECT_EQ(GetPixel(cv.dc, 7, 4), 0xFFFFFFFFu);

    // Objects still selected are not deleted.
    HGDIOBJ old = SelectObject(cv.dc, byIndex);
    EXPECT_FALSE(DeleteObject(byIndex));
    SelectObject(cv.dc, old);
    EXPECT_TRUE(DeleteObject(byIndex));
    EXPECT_TRUE(DeleteObject(byRgb));
    SelectPalette(cv.dc, before, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
}

TEST(GdiText, StaysInsideItsRectangleWithOpaqueBackground)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 61, 21);
    HGDIOBJ oldBm = SelectObject(dc, bm);
    HFONT f = CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
    HGDIOBJ oldF = SelectObject(dc, f);
    SetTextColor(dc, RGB(255, 255, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    RECT r{10, 4, 40, 17};
    EXPECT_GT(DrawText(dc, "12.34", -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE), 0);
    const Surface* s = GetBitmapSurface(bm);
    int ink = 0, paper = 0;
    for (int y = 0; y < s->height; y++)
        for (int x = 0; x < s->width; x++) {
            const uint32_t p = s->row(y)[x];
            // The right and bottom edges count as outside: text and background may touch x 10 to
            // 39 and y 4 to 16, and the rest must keep its black.
            if (!PtInRect(&r, POINT{x, y})) {
                EXPECT_EQ(p, 0u) << x << "," << y;
                continue;
            }
            // Exact matches are counted; a pixel of a blended colour adds to neither sum. The
            // limits of 10 show that both text and background were drawn, while the shapes are
            // left to the glyph test below.
            ink += p == RGB(255, 255, 0);
            paper += p == RGB(0, 0, 255);
        }
    EXPECT_GT(ink, 10);
    EXPECT_GT(paper, 10);
    SIZE wide, narrow;
    GetTextExtentPoint32(dc, "WWW", -1, &wide);
    GetTextExtentPoint32(dc, "iii", -1, &narrow);
    EXPECT_GT(wide.cx, narrow.cx);   // proportional
    EXPECT_EQ(wide.cy, narrow.cy);
    SelectObject(dc, oldF);
    SelectObject(dc, oldBm);
    DeleteDC(dc);
    DeleteObject(bm);
    DeleteObject(f);
}

// The interface's texts come in the glyphs of the faces the program carries
// (Liberation Sans and Sans Narrow 1.07.4), whatever faces of those names
// the system has: Liberation 2.1 draws the digits and "cm" otherwise, and
// the degree sign as a filled square. Each row is drawn white on black into
// a box of its width: as wide as the text in the interface's face, too
// narrow for it in the narrow one.
struct GlyphCase {
    // UTF-8: the bytes C2 B0 in the cases are one character, the degree sign.
    const char* text;
    int boxWidth;
    std::vector<std::string> ink;   // '#' for a white pixel, rows from the box's top
};

// Each row begins with a newline, and the expected text is put together the same way, so a failure
// prints the two pictures as rows that can be compared by eye. Any colour but pure white becomes
// '.'.
std::string inkPicture(const Surface& s)
{
    std::string p;
    for (int y = 0; y < s.height; y++) {
        p += '\n';
        for (int x = 0; x < s.width; x++)
            p += s.row(y)[x] == kInk ? '#' : '.';
    }
    return p;
}

TEST(GdiText, DrawsTheGlyphsOfTheFacesTheProgramCarries)
{
    // Both cases draw the same text with the same font request. Just the box width differs, 70 or
    // 59 pixels, so the width alone decides between the two sets of glyphs. Each picture needs 12
    // rows of boxWidth characters, the size of the bitmap.
    const GlyphCase cases[] = {
        {"50 cm 4 % 30\xC2\xB0", 70,
         {"......................................................................",
          "......................................................................",
          "#####..###..........................#.......#...#.....####...###...#..",
          "#.....#...#........................##......#.#.#..........#.#...#.#.#.",
          "####..#...#......###..###.##......#.#......#.#.#..........#.#...#..#..",
          "#...#.#...#.....#.....#..#..#.....#.#.......#.#.#.......##..#...#.....",
          "....#.#...#.....#.....#..#..#....#..#........#.#.#........#.#...#.....",
          "....#.#...#.....#.....#..#..#....#####.......#.#.#........#.#...#.....",
          "####...###.......###..#..#..#.......#.......#...#.....####...###......",
          "......................................................................",
          "......................................................................",
          "......................................................................"}},
        {"50 cm 4 % 30\xC2\xB0", 59,
         {"...........................................................",
          "...........................................................",
          ".###..###.....................#....###..#.....##...###..###",
          ".#...#...#....##..######......#....#.#.#.....#..#.#...#.#.#",
          ".##..#...#...#..#.#.#..#.....##....#.#.##.......#.#...#.###",
          ".#.#.#...#...#....#.#..#.....##....#.###.#.....#..#...#....",
          "...#.#...#...#....#.#..#....#.#.....#.##.#......#.#...#....",
          ".#.#.#...#...#..#.#.#..#....####.....#.#.#...#..#.#...#....",
          ".##...###.....##..#.#..#......#......#.###....##...###.....",
          "...........................................................",
          "...........................................................",
          "..........................................................."}},
    };
    for (const GlyphCase& c : cases) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bm = CreateCompatibleBitmap(nullptr, c.boxWidth, 12);
        HGDIOBJ oldBm = SelectObject(dc, bm);
        HFONT f = CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
        HGDIOBJ oldF = SelectObject(dc, f);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(0, 0, 0));
        RECT r{0, 0, c.boxWidth, 12};
        DrawText(dc, c.text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        std::string expected;
        for (const std::string& row : c.ink)
            expected += '\n' + row;
        EXPECT_EQ(inkPicture(*GetBitmapSurface(bm)), expected) << c.text << " in " << c.boxWidth << " px";
        // Font and bitmap leave the DC before they are deleted, in the order the canvas above
        // follows too.
        SelectObject(dc, oldF);
        SelectObject(dc, oldBm);
        DeleteDC(dc);
        DeleteObject(bm);
        DeleteObject(f);
    }
}

} // namespace
