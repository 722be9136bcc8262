// setBtnValue: shows a bitmap button in a new state by drawing its bitmap
// into an offscreen and copying that rectangle to the window. It belongs to
// the panel drawing; it lives in a file of its own so that the panel code
// (and tests) can take its place without touching the rest.
#include "core/Interface1.h"
#include "core/Orva.h"
#include "core/ViewLinks.h"

void setBtnValue(HDC hDC, HDC hMemDC, RECT* BBox, const char* BMname)
{
    LoadPicture(hhInstance, hMemDC, BMname, BBox);
    BitBlt(hDC, BBox->left, BBox->top, BBox->right - BBox->left, BBox->bottom - BBox->top, hMemDC,
           BBox->left, BBox->top, SRCCOPY);
}
