// The shared press/capture/release behaviour of every control, the paint
// primitives in interface palette indices and the copy to the window.
// Controls call these and never take mouse messages or pick colours themselves.
#include "dialogs/ControlCore.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/MainWindowState.h"
#include "base/GeneralUtils.h"
#include "dialogs/DrawingServices.h"
#include "dialogs/EditorWindow.h"
#include "base/MainWindowState.h"

namespace {

POINT pointOf(const MSG& m) { return POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}; }

// The mouse stays with the window from the press to the release, also
// outside it; the window's own implicit capture of the press ends by itself.
struct CaptureScope {
    explicit CaptureScope(HWND w) { SetCapture(w); }
    ~CaptureScope() { ReleaseCapture(); }
};

}  // namespace

POINT trackMouse(HWND hWnd, const std::function<void(POINT, bool)>& onMove)
{
    CaptureScope capture(hWnd);
    MSG m;
    bool first = true;
    // GetMessage blocks until a message of this window is there: a pointer
    // held still costs nothing, and re-examining an old point would change
    // nothing anyway.
    while (GetMessage(&m, hWnd, WM_MOUSEFIRST, WM_MOUSELAST)) {
        const POINT p = pointOf(m);
        if (m.message == WM_LBUTTONUP)
            return p;
        onMove(p, first);
        first = false;
    }
    return POINT{-1, -1};
}

void trackRepeat(HWND hWnd, POINT start, DWORD periodMs, const std::function<void(POINT)>& onTick)
{
    CaptureScope capture(hWnd);
    POINT p = start;
    for (;;) {
        Sleep(periodMs);
        // Only what has arrived by now counts: a message is never taken
        // before its time.
        MSG m;
        while (PeekMessage(&m, hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) &&
               int32_t(m.time - GetTickCount()) <= 0) {
            PeekMessage(&m, hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
            p = pointOf(m);
            if (m.message == WM_LBUTTONUP)
                return;
        }
        if (!IsWindow(hWnd))
            return;
        onTick(p);
    }
}

// ---- paint primitives

void fillC(HDC dc, const RECT& r, int c) { FillRect(dc, &r, ORVAbrush[c & 255]); }

void frameC(HDC dc, const RECT& r, int c) { FrameRect(dc, &r, ORVAbrush[c & 255]); }

void lineC(HDC dc, int c, std::initializer_list<POINT> pts)
{
    SelectObject(dc, ORVApens[c & 255]);
    const POINT* p = pts.begin();
    MoveToEx(dc, p->x, p->y, nullptr);
    for (++p; p != pts.end(); ++p)
        LineTo(dc, p->x, p->y);
}

void textC(HDC dc, const RECT& tR, const char* t, int tC, int bC, UINT just)
{
    getText2(dc, &tR, t, int16_t(bC), int16_t(tC), just);
}

// Rows y - 2 .. y + 1: widths 2, 4, 4, 2, so the dot's middle lies on y.
void roundDot(HDC dc, int x, int y, int c)
{
    fillC(dc, RECT{x + 1, y - 2, x + 3, y - 1}, c);
    fillC(dc, RECT{x, y - 1, x + 4, y + 1}, c);
    fillC(dc, RECT{x + 1, y + 1, x + 3, y + 2}, c);
}

void valueText(char* buf, int v, int RealNo)
{
    std::memset(buf, 0, 16);
    const auto res = std::to_chars(buf, buf + 12, v);
    if (RealNo)
        ToRealNo1(buf, int16_t(res.ptr - buf));
}

void drawValue(HDC dc, const RECT& box, int v, int RealNo, bool fill, int colour)
{
    char buf[16];
    valueText(buf, v, RealNo);
    if (fill)
        fillC(dc, box, 3);
    textC(dc, box, buf, colour, 3, DT_RIGHT);
}

void showRect(HDC memDC, const RECT& r)
{
    HDC dst = memDC == hDLGmemDC2 && memDC != nullptr ? hDLGDC2 : hDLGDC;
    if (dst == nullptr || memDC == nullptr)
        return;
    BitBlt(dst, r.left, r.top, r.right - r.left, r.bottom - r.top, memDC, r.left, r.top, SRCCOPY);
}

RECT fitLabel(HDC dc, RECT r, const char* t, int limitRight)
{
    SIZE s;
    if (t != nullptr && GetTextExtentPoint32(dc, t, -1, &s) && r.left + s.cx + 1 > r.right)
        r.right = std::max<LONG>(r.right, std::min<LONG>(r.left + s.cx + 1, limitRight));
    return r;
}
