// Value boxes: layout of a free-standing labelled box and the text write used
// by the azimuth, elevation, height, spread and zoom boxes. The boxes' frames
// and tabs are drawn with the rest of the window by the panel code.
#include "core/ValueBoxes.h"

#include "core/GeneralUtilsText.h"
#include "core/ViewLinks.h"

void initBDisplayTB2(ThreeRects* box, int left, int top, int right, int bottom, int boxSplit)
{
    SetRect(&box->pR, left, top, right, bottom);
    if (boxSplit == -1) {
        SetRect(&box->tR, left + 2, top + 3, right - 2, bottom - 3);
        return;
    }
    SetRect(&box->tR, left + 2, top + 3, left + boxSplit, bottom - 3);
    SetRect(&box->uR, left + boxSplit, top + 3, right - 2, bottom - 3);
}

void showBoxText(HDC hMemDC, const RECT* tR, const char* text, UINT format, int bgIndex)
{
    RECT r = *tR;
    FillRect(hMemDC, &r, ORVAbrush[bgIndex & 255]);
    getText2(hMemDC, &r, text, 255, 13, format);
    BitBlt(hORVADC, r.left, r.top, r.right - r.left, r.bottom - r.top, hMemDC, r.left, r.top, SRCCOPY);
}
