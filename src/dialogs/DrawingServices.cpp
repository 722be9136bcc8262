// The drawing services of self-drawn windows: the palette-realised window
// context, getText2 (the one place interface text reaches a device context,
// so every box and label shares its colours, placement and background rule)
// and the bitmap resource copied into a rectangle.
#include "dialogs/DrawingServices.h"

#include "base/MainWindowState.h"

void StartDrawing(HWND hWnd, HDC* hDC)
{
    *hDC = GetDC(hWnd);
    SelectPalette(*hDC, hPalette, FALSE);
    RealizePalette(*hDC);
}

void getText2(HDC hMemDC, const RECT* tR, const char* t, int16_t bC, int16_t tC, UINT tJust)
{
    RECT r = *tR;
    SetBkMode(hMemDC, OPAQUE);
    SetBkColor(hMemDC, PALETTEINDEX(bC & 255));
    SetTextColor(hMemDC, PALETTEINDEX(tC & 255));
    DrawText(hMemDC, t, -1, &r, tJust | DT_VCENTER | DT_SINGLELINE);
}

void LoadPicture(HINSTANCE hInstance, HDC hDC, const char* name, const RECT* box)
{
    HBITMAP picture = LoadBitmap(hInstance, name);
    if (picture == nullptr)
        return;   // a missing picture leaves its rectangle as it was
    HDC memDC = CreateCompatibleDC(hDC);
    SelectPalette(memDC, hPalette, FALSE);
    RealizePalette(memDC);
    HGDIOBJ old = SelectObject(memDC, picture);
    BitBlt(hDC, box->left, box->top, box->right - box->left, box->bottom - box->top, memDC, 0, 0, SRCCOPY);
    SelectObject(memDC, old);
    DeleteObject(picture);
    DeleteDC(memDC);
}
