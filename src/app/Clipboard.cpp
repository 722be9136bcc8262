// Menu Edit, Copy: the canvas as the window offscreen holds it goes onto the
// clipboard as a new image, which the clipboard then owns. Later drawing does
// not touch it.
#include "app/Clipboard.h"

#include "app/WindowZones.h"
#include "app/MainWindow.h"

void doCopy()
{
    const int w = PaintZoneIn2.right - PaintZoneIn2.left;
    const int h = PaintZoneIn2.bottom - PaintZoneIn2.top;
    HBITMAP picture = CreateCompatibleBitmap(hORVAmemDC, w, h);
    HDC memDC = CreateCompatibleDC(hORVAmemDC);
    HGDIOBJ old = SelectObject(memDC, picture);
    BitBlt(memDC, 0, 0, w, h, hORVAmemDC, PaintZoneIn2.left, PaintZoneIn2.top, SRCCOPY);
    SelectObject(memDC, old);
    DeleteDC(memDC);
    if (!OpenClipboard(ORVAwnd)) {
        DeleteObject(picture);   // nothing is reported; the picture is not kept
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, picture);
    CloseClipboard();
}
