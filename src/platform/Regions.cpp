// Rectangle and polygon regions as per-row pixel spans: construction with the
// pixel-centre rule (even-odd or non-zero), hit tests, bounding boxes,
// offsets and intersection. Filling and clipping on DCs is in Gdi.cpp.
#include <algorithm>
#include <climits>

#include "platform/PlatformInternal.h"

namespace {

// ceil(a / b) for b > 0, exact for negative a.
long long ceilDiv(long long a, long long b)
{
    long long q = a / b;
    if (a % b != 0 && a > 0)
        q++;
    return q;
}

using Spans = std::vector<std::pair<int, int>>;

Spans intersectSpans(const Spans& a, const Spans& b)
{
    Spans out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        int lo = std::max(a[i].first, b[j].first), hi = std::min(a[i].second, b[j].second);
        if (lo < hi)
            out.emplace_back(lo, hi);
        if (a[i].second < b[j].second)
            i++;
        else
            j++;
    }
    return out;
}

void trim(Region& g)
{
    size_t first = 0;
    while (first < g.rows.size() && g.rows[first].empty())
        first++;
    size_t last = g.rows.size();
    while (last > first && g.rows[last - 1].empty())
        last--;
    g.rows = std::vector<Spans>(g.rows.begin() + long(first), g.rows.begin() + long(last));
    g.top += int(first);
    if (g.rows.empty())
        g.top = 0;
}

HRGN newRegion(Region g)
{
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    r->region = std::move(g);
    return r;
}

} // namespace

bool Region::empty() const { return rows.empty(); }

bool Region::contains(int x, int y) const
{
    const long k = long(y) - top;
    if (k < 0 || k >= long(rows.size()))
        return false;
    for (const auto& s : rows[size_t(k)]) {
        if (x < s.first)
            return false;
        if (x < s.second)
            return true;
    }
    return false;
}

RECT Region::box() const
{
    if (rows.empty())
        return RECT{};
    int l = INT_MAX, r = INT_MIN;
    for (const auto& row : rows)
        if (!row.empty()) {
            l = std::min(l, row.front().first);
            r = std::max(r, row.back().second);
        }
    return RECT{l, top, r, top + int(rows.size())};
}

void Region::offset(int dx, int dy)
{
    top += dy;
    for (auto& row : rows)
        for (auto& s : row)
            s.first += dx, s.second += dx;
}

bool Region::isRect() const
{
    if (rows.empty() || rows[0].size() != 1)
        return false;
    for (const auto& row : rows)
        if (row != rows[0])
            return false;
    return true;
}

Region regionFromRect(int left, int top, int right, int bottom)
{
    Region g;
    if (right <= left || bottom <= top)
        return g;
    g.top = top;
    g.rows.assign(size_t(bottom - top), Spans{{left, right}});
    return g;
}

// A pixel (x, y) is inside when its centre (x + 0.5, y + 0.5) is. Vertices
// are integers, so a centre row never passes through a vertex: an edge from
// y0 to y1 crosses row y when min <= y < max. Its crossing X is a fraction;
// pixels with centre at or right of X start at ceil(X - 0.5), computed
// exactly in integers, and a span of pixels is [start of one crossing, start
// of the next).
Region regionFromPolygon(const POINT* pts, int n, int fillMode)
{
    Region g;
    if (!pts || n < 3)
        return g;
    int ymin = INT_MAX, ymax = INT_MIN;
    for (int i = 0; i < n; i++)
        ymin = std::min(ymin, int(pts[i].y)), ymax = std::max(ymax, int(pts[i].y));
    if (ymax <= ymin)
        return g;
    g.top = ymin;
    g.rows.resize(size_t(ymax - ymin));
    std::vector<std::pair<long long, int>> cross;   // pixel start, direction
    for (int y = ymin; y < ymax; y++) {
        cross.clear();
        for (int i = 0; i < n; i++) {
            POINT a = pts[i], b = pts[(i + 1) % n];
            if (a.y == b.y)
                continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            if (y < a.y || y >= b.y)
                continue;
            // X = a.x + (y + 0.5 - a.y)(b.x - a.x)/(b.y - a.y) = N / D.
            const long long D = 2LL * (b.y - a.y);
            const long long N = 2LL * a.x * (b.y - a.y) + (2LL * (y - a.y) + 1) * (b.x - a.x);
            cross.emplace_back(ceilDiv(2 * N - D, 2 * D), dir);
        }
        std::sort(cross.begin(), cross.end());
        Spans& row = g.rows[size_t(y - ymin)];
        int wind = 0;
        for (size_t k = 0; k + 1 < cross.size(); k++) {
            wind += cross[k].second;
            const bool inside = fillMode == WINDING ? wind != 0 : (k % 2 == 0);
            const int x0 = int(cross[k].first), x1 = int(cross[k + 1].first);
            if (!inside || x0 >= x1)
                continue;
            if (!row.empty() && row.back().second >= x0)
                row.back().second = std::max(row.back().second, x1);
            else
                row.emplace_back(x0, x1);
        }
    }
    trim(g);
    return g;
}

Region regionIntersect(const Region& a, const Region& b)
{
    Region g;
    if (a.empty() || b.empty())
        return g;
    const int top = std::max(a.top, b.top);
    const int bottom = std::min(a.top + int(a.rows.size()), b.top + int(b.rows.size()));
    if (bottom <= top)
        return g;
    g.top = top;
    for (int y = top; y < bottom; y++)
        g.rows.push_back(intersectSpans(a.rows[size_t(y - a.top)], b.rows[size_t(y - b.top)]));
    trim(g);
    return g;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    HRGN r = CreateSolidBrush(0);   // a fresh live object, turned into a region
    r->kind = GdiKind::Region;
    r->region = regionFromRect(left, top, right, bottom);
    return r;
}

HRGN CreateRectRgnIndirect(const RECT* r)
{
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* pts, int n, int fillMode)
{
    if (!pts || n < 3)
        return nullptr;
    return newRegion(regionFromPolygon(pts, n, fillMode));
}

BOOL PtInRegion(HRGN r, int x, int y)
{
    return gdiIsLive(r) && r->kind == GdiKind::Region && r->region.contains(x, y);
}

int GetRgnBox(HRGN r, RECT* box)
{
    if (!gdiIsLive(r) || r->kind != GdiKind::Region || !box)
        return RGN_ERROR;
    *box = r->region.box();
    if (r->region.empty())
        return NULLREGION;
    return r->region.isRect() ? SIMPLEREGION : COMPLEXREGION;
}

int OffsetRgn(HRGN r, int dx, int dy)
{
    if (!gdiIsLive(r) || r->kind != GdiKind::Region)
        return RGN_ERROR;
    r->region.offset(dx, dy);
    if (r->region.empty())
        return NULLREGION;
    return r->region.isRect() ? SIMPLEREGION : COMPLEXREGION;
}
