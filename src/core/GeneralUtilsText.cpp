// getText2: the one place interface text reaches a device context, so every
// box and label shares its colours, placement and background rule.
#include "core/GeneralUtilsText.h"

void getText2(HDC hMemDC, const RECT* tR, const char* t, int16_t bC, int16_t tC, UINT tJust)
{
    RECT r = *tR;
    SetBkMode(hMemDC, OPAQUE);
    SetBkColor(hMemDC, PALETTEINDEX(bC & 255));
    SetTextColor(hMemDC, PALETTEINDEX(tC & 255));
    DrawText(hMemDC, t, -1, &r, tJust | DT_VCENTER | DT_SINGLELINE);
}
