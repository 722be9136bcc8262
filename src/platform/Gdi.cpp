// Device contexts and graphics objects on plain RGB surfaces: palette, pens,
// brushes, bitmaps, pixels, lines, rectangle fills and block copies. Every
// pixel rule is written here; regions live in Regions.cpp, text in Text.cpp,
// window surfaces and their display in Windows.cpp and Display.cpp.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "platform/PlatformInternal.h"

namespace {

// Addresses of the graphics objects made by newObject and not yet deleted. A handle is checked by
// looking its address up here, so a deleted one can be turned down without reading its memory.
std::unordered_set<const GdiObject*>& liveObjects()
{
    static std::unordered_set<const GdiObject*> s;
    return s;
}
std::unordered_set<const DCRec*>& liveDCs()
{
    static std::unordered_set<const DCRec*> s;
    return s;
}

// Every object made in this file comes from here, so its address is registered before a caller
// sees it; gdiIsLive would refuse an unregistered one.
HGDIOBJ newObject(GdiKind k)
{
    auto* o = new GdiObject;
    o->kind = k;
    liveObjects().insert(o);
    return o;
}

// Makes each stock object on first request and hands out the same one afterwards. A number outside
// 0 to 15, or one the switch does not know, gives null and leaves the table as it was.
HGDIOBJ stock(int which)
{
    static HGDIOBJ table[16] = {};
    if (which < 0 || which >= 16)
        return nullptr;
    if (table[which])
        return table[which];
    HGDIOBJ o = nullptr;
    auto brush = [](COLORREF c, bool hollow) {
        HGDIOBJ b = newObject(GdiKind::Brush);
        b->color = c;
        b->hollow = hollow;
        return b;
    };
    auto pen = [](COLORREF c, bool hollow) {
        HGDIOBJ p = newObject(GdiKind::Pen);
        p->color = c;
        p->hollow = hollow;
        return p;
    };
    switch (which) {
    case WHITE_BRUSH: o = brush(RGB(255, 255, 255), false); break;
    case LTGRAY_BRUSH: o = brush(RGB(192, 192, 192), false); break;
    case GRAY_BRUSH: o = brush(RGB(128, 128, 128), false); break;
    case DKGRAY_BRUSH: o = brush(RGB(64, 64, 64), false); break;
    case BLACK_BRUSH: o = brush(RGB(0, 0, 0), false); break;
    case NULL_BRUSH: o = brush(0, true); break;
    case WHITE_PEN: o = pen(RGB(255, 255, 255), false); break;
    case BLACK_PEN: o = pen(RGB(0, 0, 0), false); break;
    case NULL_PEN: o = pen(0, true); break;
    case SYSTEM_FONT:
        o = newObject(GdiKind::Font);
        o->fontHeight = 12;
        break;
    case DEFAULT_PALETTE:
        // The usual twenty static colours; index 0 black.
        o = newObject(GdiKind::Palette);
        o->count = 20;
        {
            static const BYTE c[20][3] = {
                {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128},
                {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
                {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
            for (int i = 0; i < 20; i++)
                o->entries[i] = PALETTEENTRY{c[i][0], c[i][1], c[i][2], 0};
        }
        break;
    default: return nullptr;
    }
    // The mark makes DeleteObject answer TRUE without freeing, so the pointer kept in the table
    // stays good for later callers.
    o->stock = true;
    table[which] = o;
    return o;
}

// Looks the address up before anything reads through it; callers test this first because the DC
// may already be deleted.
bool liveDC(HDC dc) { return dc && liveDCs().count(dc); }

// Every change of a DC's selected objects goes through here to keep selectedIn equal to the number
// of DC slots holding the object. DeleteObject relies on that count. Selecting the object already
// in the slot takes one off and puts it back.
void select(HGDIOBJ& slot, HGDIOBJ o)
{
    if (slot)
        slot->selectedIn--;
    slot = o;
    if (slot)
        slot->selectedIn++;
}

// The one place pixels are written: surface bounds, then the clip region.
inline bool visible(const DCRec* dc, const Surface* s, int x, int y)
{
    if (x < 0 || y < 0 || x >= s->width || y >= s->height)
        return false;
    // The flag tells a DC with no clip region, which may draw anywhere on the surface, from one
    // whose clip region is empty.
    return !dc->clipped || dc->clip.contains(x, y);
}

// Reports drawing on a window DC so that the window can be shown again; a memory DC has no window
// to report.
void touched(HDC dc)
{
    if (dc->window)
        noteWindowDrawn(dc->window);
}

void penPixel(DCRec* dc, Surface* s, int x, int y, uint32_t rgb)
{
    if (!visible(dc, s, x, y))
        return;
    uint32_t& p = s->row(y)[x];
    // R2_NOT ignores the pen colour and flips the 24 colour bits, so drawing the same pixel twice
    // restores it. The mask keeps the top byte zero.
    p = dc->rop2 == R2_NOT ? (~p & 0xFFFFFFu) : rgb;
}

// Pen line without its end pixel; the rule is stated in Platform.h.
void penLine(HDC dc, int x1, int y1, int x2, int y2)
{
    Surface* s = dcSurface(dc);
    if (!s || !dc->pen || dc->pen->hollow)
        return;
    const uint32_t rgb = ResolveColor(dc, dc->pen->color);
    const int dx = x2 - x1, dy = y2 - y1;
    const int adx = std::abs(dx), ady = std::abs(dy);
    int x = x1, y = y1;
    // The longer axis advances one pixel a step and the error term decides when the shorter one
    // follows. Equal lengths take the second branch, and so does a line of no length, which draws
    // nothing because ady is 0.
    if (adx > ady) {
        const int sx = dx > 0 ? 1 : -1, sy = (dy > 0) - (dy < 0);
        // From (0,0) to (4,2), e starts at 0 and runs 4, 0, 4, 0, drawing (0,0), (1,0), (2,1),
        // (3,1) and leaving out (4,2). A tie, e equal to 0, stays on the current row, so the same
        // line drawn backwards can touch other pixels: (4,2), (3,2), (2,1), (1,1).
        int e = 2 * ady - adx;
        for (int k = 0; k < adx; k++) {
            penPixel(dc, s, x, y, rgb);
            if (e <= 0) {
                e += 2 * ady;
            } else {
                y += sy;
                e += 2 * ady - 2 * adx;
            }
            x += sx;
        }
    } else {
        const int sy = dy > 0 ? 1 : -1, sx = (dx > 0) - (dx < 0);
        int e = 2 * adx - ady;
        for (int k = 0; k < ady; k++) {
            penPixel(dc, s, x, y, rgb);
            if (e <= 0) {
                e += 2 * adx;
            } else {
                x += sx;
                e += 2 * adx - 2 * ady;
            }
            y += sy;
        }
    }
    touched(dc);
}

// Fills x0 up to but not including x1 on one row. It writes pixels without calling visible, so it
// makes the same bounds and clip tests itself; a span that is empty after trimming writes nothing.
void fillSpan(DCRec* dc, Surface* s, int y, int x0, int x1, uint32_t rgb)
{
    if (y < 0 || y >= s->height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s->width);
    uint32_t* row = s->row(y);
    // Without a clip region the row is filled directly, sparing a region lookup for each pixel.
    if (!dc->clipped) {
        for (int x = x0; x < x1; x++)
            row[x] = rgb;
        return;
    }
    for (int x = x0; x < x1; x++)
        if (dc->clip.contains(x, y))
            row[x] = rgb;
}

// Right and bottom are exclusive: left 2 and right 5 fill columns 2, 3 and 4. Rows are trimmed to
// the surface here, columns in fillSpan. The colour must already be resolved, and the DC's drawing
// mode plays no part.
void fillBox(HDC dc, int left, int top, int right, int bottom, uint32_t rgb)
{
    Surface* s = dcSurface(dc);
    if (!s)
        return;
    for (int y = std::max(top, 0); y < std::min(bottom, s->height); y++)
        fillSpan(dc, s, y, left, right, rgb);
    touched(dc);
}

} // namespace

bool gdiIsLive(const GdiObject* o) { return o && liveObjects().count(o); }

// ---- rectangles -----------------------------------------------------------
BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL PtInRect(const RECT* r, POINT p)
{
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border of two adjoining rectangles lies in just one. A null rectangle holds no point.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
// Null counts as empty, and so does a rectangle whose edges are crossed.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
    return TRUE;
}
BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    // Negative amounts shrink the rectangle and may cross its edges; nothing here puts them back
    // in order, but IsRectEmpty then calls it empty.
    r->left -= dx, r->right += dx, r->top -= dy, r->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    // Worked out in a local first, so out may be the same rectangle as a or b. Rectangles that
    // only touch, such as columns 0 to 10 and 10 to 20, give left 10 and right 10, which is empty:
    // out is zeroed and the answer is FALSE.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *out = RECT{};
        return FALSE;
    }
    *out = r;
    return TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

// ---- device contexts ------------------------------------------------------
static HDC newDC()
{
    auto* dc = new DCRec;
    liveDCs().insert(dc);
    // The defaults go in through select, so even the shared stock objects are counted, and
    // DeleteDC can release every slot alike.
    select(dc->brush, stock(WHITE_BRUSH));
    select(dc->pen, stock(BLACK_PEN));
    select(dc->font, stock(SYSTEM_FONT));
    select(dc->palette, stock(DEFAULT_PALETTE));
    return dc;
}

HDC GetDC(HWND w)
{
    if (!windowIsLive(w))
        return nullptr;
    // A window with CS_OWNDC gets its DC on the first call and the same one later, so whatever was
    // selected into it, its clip and its position carry over between calls. Other windows get a
    // new DC each time, which the caller must release.
    if (w->ownDC)
        return w->ownDC;
    HDC dc = newDC();
    dc->window = w;
    if (w->cls && (w->cls->wc.style & CS_OWNDC)) {
        dc->ownDC = true;
        w->ownDC = dc;
    }
    return dc;
}

int ReleaseDC(HWND w, HDC dc)
{
    // Only window DCs are released here; a memory DC gives 0 and must go to DeleteDC. The window
    // argument is not consulted, as the DC knows its own.
    if (!liveDC(dc) || !dc->window)
        return 0;
    if (dc->ownDC && windowIsLive(dc->window))
        return 1;   // an own DC lives as long as its window
    DeleteDC(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC)
{
    HDC dc = newDC();
    // A one-pixel bitmap gives the new DC a surface to draw on and gives SelectObject a previous
    // bitmap to return. The DC owns it, even while another bitmap is selected, and DeleteDC frees
    // it.
    dc->defaultBitmap = CreateBitmapSurface(1, 1);
    select(dc->bitmap, dc->defaultBitmap);
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    if (!liveDC(dc))
        return FALSE;
    // The slots are emptied first: this lowers the objects' counts so that callers can delete
    // them, and DeleteObject would refuse the default bitmap while it is still selected.
    select(dc->brush, nullptr);
    select(dc->pen, nullptr);
    select(dc->font, nullptr);
    select(dc->palette, nullptr);
    select(dc->bitmap, nullptr);
    if (dc->defaultBitmap)
        DeleteObject(dc->defaultBitmap);
    if (dc->window && dc->window->ownDC == dc && !windowIsLive(dc->window))
        dc->window->ownDC = nullptr;
    liveDCs().erase(dc);
    delete dc;
    return TRUE;
}

// Finds where a DC draws: its window's surface, or the selected bitmap's for a memory DC. Null for
// a dead DC or a dead window, so callers must test it. The surface still belongs to the window or
// bitmap, and the pointer is good only as long as that is.
Surface* dcSurface(HDC dc)
{
    if (!liveDC(dc))
        return nullptr;
    if (dc->window)
        return windowIsLive(dc->window) ? &dc->window->surface : nullptr;
    return dc->bitmap ? &dc->bitmap->surface : nullptr;
}

Surface* GetDCSurface(HDC dc)
{
    Surface* s = dcSurface(dc);
    // The caller can write pixels through the pointer without any further call here, so the window
    // is reported as drawn on already at this point.
    if (s)
        touched(dc);
    return s;
}

HBITMAP CreateBitmapSurface(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    HGDIOBJ b = newObject(GdiKind::Bitmap);
    b->surface.width = width;
    b->surface.height = height;
    // Each side is widened before multiplying: 65536 by 65536 would overflow an int. New pixels
    // are 0, which is black.
    b->surface.pixels.assign(size_t(width) * size_t(height), 0);
    return b;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return CreateBitmapSurface(width, height); }

Surface* GetBitmapSurface(HBITMAP b)
{
    return gdiIsLive(b) && b->kind == GdiKind::Bitmap ? &b->surface : nullptr;
}

BOOL GetBitmapSize(HBITMAP b, SIZE* s)
{
    Surface* sf = GetBitmapSurface(b);
    if (!sf || !s)
        return FALSE;
    *s = SIZE{sf->width, sf->height};
    return TRUE;
}

// ---- palette --------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    // ResolveColor takes an index from one byte, so more than 256 entries could not be reached; an
    // empty palette is refused because entry 0 is the fallback for indexes out of range.
    if (!lp || lp->palNumEntries == 0 || lp->palNumEntries > 256)
        return nullptr;
    HGDIOBJ p = newObject(GdiKind::Palette);
    p->count = lp->palNumEntries;
    for (int i = 0; i < p->count; i++)
        p->entries[i] = lp->palPalEntry[i];
    return p;
}

HPALETTE SelectPalette(HDC dc, HPALETTE p, BOOL)
{
    if (!liveDC(dc) || !gdiIsLive(p) || p->kind != GdiKind::Palette)
        return nullptr;
    // The old palette is returned so that the caller can put it back. The new one is counted as
    // selected and cannot be deleted while it is in the DC.
    HPALETTE old = dc->palette;
    select(dc->palette, p);
    return old;
}

UINT RealizePalette(HDC dc) { return liveDC(dc) && dc->palette ? UINT(dc->palette->count) : 0; }

UINT GetPaletteEntries(HPALETTE p, UINT start, UINT n, PALETTEENTRY* out)
{
    if (!gdiIsLive(p) || p->kind != GdiKind::Palette || !out)
        return 0;
    UINT k = 0;
    // Stops at the end of the palette: asked for 5 entries from 18 in a palette of 20, it copies 2
    // and returns 2. A start past the end copies none.
    for (; k < n && start + k < UINT(p->count); k++)
        out[k] = p->entries[start + k];
    return k;
}

// Turns a colour into the value stored in a surface. With bit 0x01000000 set, the low byte is an
// index into the DC's palette; otherwise the low 24 bits are the pixel itself. In the default
// palette 0x01000007 is entry 7, (192, 192, 192).
uint32_t ResolveColor(HDC dc, COLORREF c)
{
    if (!(c & 0x01000000u))
        return c & 0xFFFFFFu;
    HPALETTE p = liveDC(dc) && dc->palette ? dc->palette : stock(DEFAULT_PALETTE);
    int i = int(c & 255);
    // An index past the palette's end takes entry 0, so entries that were not filled in are not
    // read.
    if (i >= p->count)
        i = 0;
    const PALETTEENTRY& e = p->entries[i];
    return RGBpix(e.peRed, e.peGreen, e.peBlue);
}

// ---- pens and brushes -----------------------------------------------------
HBRUSH CreateSolidBrush(COLORREF c)
{
    HGDIOBJ b = newObject(GdiKind::Brush);
    b->color = c;
    return b;
}

// The width is ignored, so lines are one pixel wide, and any style but PS_NULL draws solid. The
// colour is kept unresolved; a palette index is looked up at drawing time in the DC's own palette.
HPEN CreatePen(int style, int, COLORREF c)
{
    HGDIOBJ p = newObject(GdiKind::Pen);
    p->color = c;
    p->hollow = style == PS_NULL;
    return p;
}

HGDIOBJ GetStockObject(int which) { return stock(which); }

HBRUSH GetSysColorBrush(int) { return stock(WHITE_BRUSH); }

// Puts the object in the slot for its kind and returns the one it replaces, for the caller to
// restore later. Null does not prove failure: a region returns null even when it has become the
// clip, and a palette is left to SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ o)
{
    if (!liveDC(dc) || !gdiIsLive(o))
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case GdiKind::Brush: old = dc->brush; select(dc->brush, o); break;
    case GdiKind::Pen: old = dc->pen; select(dc->pen, o); break;
    case GdiKind::Font: old = dc->font; select(dc->font, o); break;
    case GdiKind::Bitmap:
        // The count is tested even for the DC that holds the bitmap, so selecting it there again
        // also gives null. Window DCs refuse bitmaps because they draw on the window's surface.
        if (dc->window || o->selectedIn > 0)
            return nullptr;   // a bitmap lives in one memory DC at a time
        old = dc->bitmap;
        select(dc->bitmap, o);
        break;
    case GdiKind::Region: SelectClipRgn(dc, o); return nullptr;
    case GdiKind::Palette: return nullptr;
    }
    return old;
}

BOOL DeleteObject(HGDIOBJ o)
{
    if (!gdiIsLive(o))
        return FALSE;
    // Stock objects are shared, so deleting one reports success and leaves it in place; callers
    // need not know which handles are stock.
    if (o->stock)
        return TRUE;
    // A DC still points at the object. The caller must select another in its place first, or
    // delete the DC.
    if (o->selectedIn > 0)
        return FALSE;
    liveObjects().erase(o);
    delete o;
    return TRUE;
}

// ---- drawing --------------------------------------------------------------
int SetROP2(HDC dc, int mode)
{
    // Only these two modes are known to penPixel; any other leaves the mode unchanged and gives 0.
    // In this file the mode governs pen lines alone, while SetPixel, fills and block copies ignore
    // it.
    if (!liveDC(dc) || (mode != R2_NOT && mode != R2_COPYPEN))
        return 0;
    int old = dc->rop2;
    dc->rop2 = mode;
    return old;
}
int GetROP2(HDC dc) { return liveDC(dc) ? dc->rop2 : 0; }

COLORREF SetPixel(HDC dc, int x, int y, COLORREF c)
{
    Surface* s = dcSurface(dc);
    if (!s || !visible(dc, s, x, y))
        return 0xFFFFFFFFu;
    // The pixel is stored as resolved, and that value is the answer, so it can differ from the
    // colour passed in when that was a palette index.
    const uint32_t rgb = ResolveColor(dc, c);
    s->row(y)[x] = rgb;
    touched(dc);
    return rgb;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF c) { return SetPixel(dc, x, y, c) != 0xFFFFFFFFu; }

COLORREF GetPixel(HDC dc, int x, int y)
{
    Surface* s = dcSurface(dc);
    // Reading checks the surface's bounds but not the clip region, so a pixel that cannot be drawn
    // on can still be read.
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height)
        return 0xFFFFFFFFu;
    return s->row(y)[x];
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old)
{
    if (!liveDC(dc))
        return FALSE;
    if (old)
        *old = dc->pos;
    dc->pos = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    if (!liveDC(dc))
        return FALSE;
    // The end pixel is left out and becomes the start of the next LineTo, so a chain of lines
    // draws each joint once; this matters with R2_NOT, where a second pass would undo the first.
    // The position moves even if the pen is hollow.
    penLine(dc, dc->pos.x, dc->pos.y, x, y);
    dc->pos = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* pts, int n)
{
    if (!liveDC(dc) || !pts || n < 2)
        return FALSE;
    // Joins the points without using or moving the DC's current position. The last point is not
    // drawn unless an earlier stretch passes through it.
    for (int i = 1; i < n; i++)
        penLine(dc, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    return TRUE;
}

int FillRect(HDC dc, const RECT* r, HBRUSH b)
{
    if (!liveDC(dc) || !r || !gdiIsLive(b) || b->kind != GdiKind::Brush)
        return 0;
    // A hollow brush paints nothing but still counts as success.
    if (!b->hollow)
        fillBox(dc, r->left, r->top, r->right, r->bottom, ResolveColor(dc, b->color));
    return 1;
}

int FrameRect(HDC dc, const RECT* r, HBRUSH b)
{
    if (!liveDC(dc) || !r || !gdiIsLive(b) || b->kind != GdiKind::Brush)
        return 0;
    if (b->hollow || IsRectEmpty(r))
        return 1;
    const uint32_t rgb = ResolveColor(dc, b->color);
    // The top and bottom rows take the full width and the sides only the rows between them. In a
    // frame one or two pixels high the side boxes are empty.
    fillBox(dc, r->left, r->top, r->right, r->top + 1, rgb);
    fillBox(dc, r->left, r->bottom - 1, r->right, r->bottom, rgb);
    fillBox(dc, r->left, r->top + 1, r->left + 1, r->bottom - 1, rgb);
    fillBox(dc, r->right - 1, r->top + 1, r->right, r->bottom - 1, rgb);
    return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (!liveDC(dc))
        return FALSE;
    if (right <= left || bottom <= top)
        return TRUE;
    // The inside leaves out the border, so with a hollow pen the border pixels keep what they had.
    if (dc->brush && !dc->brush->hollow)
        fillBox(dc, left + 1, top + 1, right - 1, bottom - 1, ResolveColor(dc, dc->brush->color));
    // The border as four pen lines round the inclusive corners, each pixel once.
    const int r = right - 1, b = bottom - 1;
    // In a rectangle one pixel wide or high, the four lines would run over the same pixels there
    // and back, and R2_NOT would undo them. One line drawn a pixel past the end covers it instead:
    // left 2, right 3, top 5, bottom 8 runs from (2,5) to (2,8) and draws rows 5, 6 and 7.
    if (r == left || b == top) {
        penLine(dc, left, top, r + (b == top), b + (b != top));
        return TRUE;
    }
    // Each line leaves out its end corner, which the next one draws as its start, and the last
    // stops short of the first corner.
    penLine(dc, left, top, r, top);
    penLine(dc, r, top, r, b);
    penLine(dc, r, b, left, b);
    penLine(dc, left, b, left, top);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    Surface* d = dcSurface(dst);
    if (!d || w <= 0 || h <= 0)
        return FALSE;
    // These operations need no source, so src is not looked at and may be null. BLACKNESS keeps
    // the fill at 0, DSTINVERT does not use it, and PATCOPY with a hollow brush succeeds without
    // drawing.
    if (rop != SRCCOPY) {
        uint32_t fill = 0;
        if (rop == WHITENESS)
            fill = 0xFFFFFF;
        else if (rop == PATCOPY && dst->brush && !dst->brush->hollow)
            fill = ResolveColor(dst, dst->brush->color);
        else if (rop == PATCOPY)
            return TRUE;
        else if (rop != BLACKNESS && rop != DSTINVERT)
            return FALSE;
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                if (!visible(dst, d, x + i, y + j))
                    continue;
                uint32_t& p = d->row(y + j)[x + i];
                p = rop == DSTINVERT ? (~p & 0xFFFFFFu) : fill;
            }
        touched(dst);
        return TRUE;
    }
    Surface* s = dcSurface(src);
    if (!s)
        return FALSE;
    // Copy through a snapshot when source and target are one surface, so an
    // overlapping move reads the pixels as they were.
    Surface snap;
    const Surface* from = s;
    // Surfaces are compared, not DCs, as two DCs can draw on one window. Moving a row a b c d one
    // pixel right with w 3 must give a a b c; read in place, it would give a a a a.
    if (s == d) {
        snap = *s;
        from = &snap;
    }
    for (int j = 0; j < h; j++) {
        const int syy = sy + j, dy = y + j;
        if (syy < 0 || syy >= from->height || dy < 0 || dy >= d->height)
            continue;
        const uint32_t* srow = from->row(syy);
        uint32_t* drow = d->row(dy);
        for (int i = 0; i < w; i++) {
            const int sxx = sx + i, dx = x + i;
            // Target pixels whose source lies outside its surface keep their colour. The source
            // DC's clip region has no say, only the target's.
            if (sxx < 0 || sxx >= from->width || !visible(dst, d, dx, dy))
                continue;
            drow[dx] = srow[sxx];
        }
    }
    touched(dst);
    return TRUE;
}

// ---- regions on DCs -------------------------------------------------------
BOOL FillRgn(HDC dc, HRGN r, HBRUSH b)
{
    Surface* s = dcSurface(dc);
    if (!s || !gdiIsLive(r) || r->kind != GdiKind::Region || !gdiIsLive(b) ||
        b->kind != GdiKind::Brush)
        return FALSE;
    if (b->hollow)
        return TRUE;
    const uint32_t rgb = ResolveColor(dc, b->color);
    const Region& g = r->region;
    // Entry k of rows holds the spans of surface row top + k, each with an exclusive end: with top
    // 10, a span (3, 6) in entry 2 fills columns 3 to 5 of row 12. The DC's clip still applies,
    // through fillSpan.
    for (size_t k = 0; k < g.rows.size(); k++)
        for (const auto& sp : g.rows[k])
            fillSpan(dc, s, g.top + int(k), sp.first, sp.second, rgb);
    touched(dc);
    return TRUE;
}

// The DC is checked first because its brush is read before FillRgn can make its own check.
BOOL PaintRgn(HDC dc, HRGN r) { return liveDC(dc) ? FillRgn(dc, r, dc->brush) : FALSE; }

int SelectClipRgn(HDC dc, HRGN r)
{
    if (!liveDC(dc))
        return RGN_ERROR;
    // A null region removes the clip, and drawing is bounded by the surface alone.
    if (!r) {
        dc->clipped = false;
        dc->clip = Region{};
        return SIMPLEREGION;
    }
    if (!gdiIsLive(r) || r->kind != GdiKind::Region)
        return RGN_ERROR;
    dc->clipped = true;
    // The DC keeps a copy, so the caller may change or delete the region afterwards without
    // touching the clip, and the region does not count as selected.
    dc->clip = r->region;
    if (dc->clip.empty())
        return NULLREGION;
    return dc->clip.isRect() ? SIMPLEREGION : COMPLEXREGION;
}
