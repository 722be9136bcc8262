// Fonts and single-line text on DC surfaces: the glyphs come from Qt (a Swiss
// face, not antialiased, so text keeps the exact interface colours);
// placement, the opaque background box and clipping are ours. A text drawn
// into a box it would overflow takes the narrow face of the same family, and
// if need be a pixel or two less, so that it shows whole.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

namespace {

// A narrowed text keeps at least this pixel size (the interface's is 10):
// smaller glyphs are no longer legible.
constexpr int kLeastFittedPx = 8;

bool gRecordTexts = false;
std::vector<TestTextDrawn> gTextsDrawn;

// The face of every font: Liberation Sans, whose widths are those of the
// Swiss faces the interface's layout was measured with (ascent + descent
// 1.117 em), as the program carries it (see backendAvailable).
// narrow: Liberation Sans Narrow, less by `less` pixels.
QFont qtFont(HFONT f, bool narrow = false, int less = 0)
{
    QFont q(narrow ? QStringLiteral("Liberation Sans Narrow") : QStringLiteral("Liberation Sans"));
    const double cell = 1.117;
    int h = f && f->kind == GdiKind::Font ? f->fontHeight : 12;
    // the whole pixel size whose cell fits the height asked for
    const int px = h > 0 ? std::max(1, int(h / cell)) : std::max(1, -h);
    q.setPixelSize(std::max(std::min(px, kLeastFittedPx), px - less));
    q.setWeight(f && f->fontWeight >= 600 ? QFont::Bold : QFont::Normal);
    q.setItalic(f && f->italic);
    q.setStyleStrategy(QFont::NoAntialias);
    // Interface text is set glyph after glyph, as the window systems' own
    // text calls do: kerning pulls "k A" together until "Trunk Angle" reads
    // as one word at this size.
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

QString textOf(const char* text, int len)
{
    if (!text)
        return {};
    const int n = len < 0 ? int(std::strlen(text)) : len;
    QString s = QString::fromUtf8(text, n);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(text, n);   // not UTF-8: take it byte for byte
    return s;
}

struct Placed {
    int w = 0, h = 0, ascent = 0;
};

Placed measure(const QFont& font, const QString& s)
{
    QFontMetrics fm(font);
    return Placed{fm.horizontalAdvance(s), fm.height(), fm.ascent()};
}

// The DC's font, or for a text wider than room the same face a pixel
// smaller (its letters and words keep their spacing), then the narrow face,
// a pixel less at a time down to the least legible size, until the text fits.
QFont fitted(HDC dc, const QString& s, int room)
{
    QFont font = qtFont(dc->font);
    if (measure(font, s).w <= room)
        return font;
    if (const QFont smaller = qtFont(dc->font, false, 1); measure(smaller, s).w <= room)
        return smaller;
    for (int less = 0;; ++less) {
        font = qtFont(dc->font, true, less);
        if (measure(font, s).w <= room || font.pixelSize() <= kLeastFittedPx)
            break;
    }
    // the narrow face's spaces are a pixel or two at this size: words are
    // kept apart by what room is left
    for (int wider : {2, 1}) {
        QFont spaced = font;
        spaced.setWordSpacing(wider);
        if (measure(spaced, s).w <= room)
            return spaced;
    }
    return font;
}

// The text's glyphs in white on black, p.w x p.h.
QImage glyphMask(const QFont& font, const QString& s, const Placed& p)
{
    QImage mask(p.w, p.h, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter qp(&mask);
    qp.setFont(font);
    qp.setPen(Qt::white);
    qp.drawText(0, p.ascent, s);
    return mask;
}

bool inkAt(const QImage& mask, int i, int j)
{
    return (reinterpret_cast<const uint32_t*>(mask.constScanLine(j))[i] & 0xFF) >= 128;
}

// Draws s in font with its box's top-left at (x, y), clipped to the DC and
// to clip (nullptr: no rectangle clip).
void render(HDC dc, const QFont& font, const QString& s, int x, int y, const RECT* clip)
{
    Surface* sf = dcSurface(dc);
    if (!sf)
        return;
    const Placed p = measure(font, s);
    if (p.w <= 0 || p.h <= 0)
        return;
    auto inside = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= sf->width || py >= sf->height)
            return false;
        if (clip && (px < clip->left || px >= clip->right || py < clip->top || py >= clip->bottom))
            return false;
        return !dc->clipped || dc->clip.contains(px, py);
    };
    if (dc->bkMode == OPAQUE) {
        const uint32_t bk = ResolveColor(dc, dc->bkColor);
        for (int j = 0; j < p.h; j++)
            for (int i = 0; i < p.w; i++)
                if (inside(x + i, y + j))
                    sf->row(y + j)[x + i] = bk;
    }
    const QImage mask = glyphMask(font, s, p);
    const uint32_t fg = ResolveColor(dc, dc->textColor);
    for (int j = 0; j < p.h; j++) {
        for (int i = 0; i < p.w; i++)
            if (inkAt(mask, i, j) && inside(x + i, y + j))
                sf->row(y + j)[x + i] = fg;
    }
    noteWindowDrawn(dc->window);
}

// The test record of a text drawn into box r with its top-left at (x, y):
// where its ink lies, what lies beside it, and the fewest blank pixel
// columns between the ink of one word and the next.
TestTextDrawn textRecord(HDC dc, const QFont& font, const QString& s, const RECT& r, int x, int y)
{
    const Placed p = measure(font, s);
    TestTextDrawn t{s.toStdString(), r, p.w, font.family().contains(QStringLiteral("Narrow")), -1, RECT{}, 0,
                    dcSurface(dc)};
    t.background = ResolveColor(dc, dc->bkColor);
    if (p.w <= 0 || p.h <= 0)
        return t;
    const QImage mask = glyphMask(font, s, p);
    std::vector<bool> ink(size_t(p.w), false);
    int top = p.h, bottom = -1;
    for (int j = 0; j < p.h; j++)
        for (int i = 0; i < p.w; i++)
            if (inkAt(mask, i, j)) {
                ink[size_t(i)] = true;
                top = std::min(top, j);
                bottom = std::max(bottom, j);
            }
    const auto first = std::find(ink.begin(), ink.end(), true);
    if (first == ink.end())
        return t;
    const int left = int(first - ink.begin());
    const int right = p.w - 1 - int(std::find(ink.rbegin(), ink.rend(), true) - ink.rbegin());
    t.ink = RECT{std::max<LONG>(x + left, r.left), std::max<LONG>(y + top, r.top),
                 std::min<LONG>(x + right + 1, r.right), std::min<LONG>(y + bottom + 1, r.bottom)};
    QFontMetrics fm(font);
    for (int i = 1; i < s.size(); i++) {
        if (s[i] != QLatin1Char(' ') || s[i - 1] == QLatin1Char(' '))
            continue;
        int k = i;
        while (k < s.size() && s[k] == QLatin1Char(' '))
            k++;
        if (k == s.size())
            break;   // trailing spaces part no words
        const int mid = (fm.horizontalAdvance(s.left(i)) + fm.horizontalAdvance(s.left(k))) / 2;
        int a = std::min(mid, p.w - 1), b = mid + 1;
        while (a >= 0 && !ink[size_t(a)])
            a--;
        while (b < p.w && !ink[size_t(b)])
            b++;
        if (t.wordGap < 0 || b - a - 1 < t.wordGap)
            t.wordGap = b - a - 1;
    }
    return t;
}

} // namespace

HFONT CreateFont(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD,
                 DWORD, DWORD, DWORD, const char*)
{
    HFONT f = CreateSolidBrush(0);   // a fresh live object, turned into a font
    f->kind = GdiKind::Font;
    f->fontHeight = height == 0 ? 12 : height;
    f->fontWeight = weight;
    f->italic = italic != 0;
    return f;
}

COLORREF SetTextColor(HDC dc, COLORREF c)
{
    if (!dcSurface(dc))
        return 0xFFFFFFFFu;
    const COLORREF old = dc->textColor;
    dc->textColor = c;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF c)
{
    if (!dcSurface(dc))
        return 0xFFFFFFFFu;
    const COLORREF old = dc->bkColor;
    dc->bkColor = c;
    return old;
}

int SetBkMode(HDC dc, int mode)
{
    if (!dcSurface(dc) || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    const int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

int DrawText(HDC dc, const char* text, int len, RECT* r, UINT format)
{
    if (!dcSurface(dc) || !r || !backendAvailable())
        return 0;
    const QString s = textOf(text, len).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool boxed = !(format & DT_NOCLIP);
    const QFont font = boxed ? fitted(dc, s, r->right - r->left) : qtFont(dc->font);
    const Placed p = measure(font, s);
    int x = r->left, y = r->top;
    if (format & DT_CENTER)
        x = r->left + (r->right - r->left - p.w) / 2;
    else if (format & DT_RIGHT)
        x = r->right - p.w;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = r->top + (r->bottom - r->top - p.h) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = r->bottom - p.h;
    if (gRecordTexts && boxed)
        gTextsDrawn.push_back(textRecord(dc, font, s, *r, x, y));
    render(dc, font, s, x, y, boxed ? r : nullptr);
    return p.h;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int len)
{
    if (!dcSurface(dc) || !backendAvailable())
        return FALSE;
    render(dc, qtFont(dc->font), textOf(text, len), x, y, nullptr);
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int len, SIZE* s)
{
    if (!dcSurface(dc) || !s || !backendAvailable())
        return FALSE;
    const Placed p = measure(qtFont(dc->font), textOf(text, len));
    *s = SIZE{p.w, p.h};
    return TRUE;
}

void TestRecordTexts(bool on)
{
    if (on && !gRecordTexts)
        gTextsDrawn.clear();
    gRecordTexts = on;
}

std::vector<TestTextDrawn> TestTextsDrawn() { return gTextsDrawn; }
