// Check boxes, option groups, picture choices and two-picture toggles: their
// drawing from state and their flips at the press.
#include "dialogs/CheckChoices.h"

#include "dialogs/DrawingServices.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "dialogs/ValueSlider.h"

namespace {

// Entry 0 is never used as a parameter, so an id of 0 or below, or above 300, is refused before it
// can index the kind's table.
bool validParam(int16_t wP) { return wP >= 1 && wP <= 300; }

void drawEmptyBox(HDC hDC, const CtlRect& box)
{
    fillC(hDC, toRECT(box), 0);
    frameC(hDC, toRECT(box), 2);
}

// Both picture functions grow by 2, so the frame that clears a selection lands exactly on the one
// that marked it.
RECT grown(const CtlRect& r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

void drawPicture(HDC hDC, const CtlRect& r, const char* BMname)
{
    const RECT box = toRECT(r);
    LoadPicture(hhInstance, hDC, BMname, &box);
}

}  // namespace

// ---- parameter access

void getCvalues(int16_t wP, int16_t* cVccv, int16_t* cPi)
{
    // An id outside the table leaves both outputs as they were, so callers then draw from whatever
    // their record already held.
    if (!validParam(wP))
        return;
    *cVccv = kindTable()[wP].ccv;
    *cPi = wP;
}

void updateCvalues(int16_t wP, int16_t cVccv)
{
    if (!validParam(wP))
        return;
    // The value is stored without a check against the entry's minimum and maximum; the caller must
    // pass one in range.
    kindTable()[wP].ccv = cVccv;
}

// ---- check boxes

// A disc of radius 3: seven rows 3, 5, 7, 7, 7, 5, 3 pixels wide around the
// box's centre (integer halves), in the colour of palette entry 12 or white.
void drawCheckDot(HDC hDC, const CtlRect& box, bool on)
{
    static const int kHalf[7] = {1, 2, 3, 3, 3, 2, 1};
    const int cx = box.left + (box.right - box.left) / 2;
    // For a box from 10 to 22 both ways, cx is 16 and cy is 22 - 6 - 1 = 15, so the disc covers
    // columns 13 to 19 and rows 12 to 18.
    const int cy = box.bottom - (box.bottom - box.top) / 2 - 1;
    const COLORREF c = PALETTEINDEX(on ? 12 : 0);
    for (int row = 0; row < 7; ++row)
        for (int x = cx - kHalf[row]; x <= cx + kHalf[row]; ++x)
            SetPixelV(hDC, x, cy - 3 + row, c);
}

void initCheck(HDC hDC, const char* title, const CtlRect* chkR, int16_t wP, int16_t* cVccv, int16_t* cPi,
               int titleW)
{
    if (titleW > 0 && title != nullptr) {
        const RECT label = {chkR->right + 5, chkR->top, chkR->right + 5 + titleW, chkR->top + 12};
        textC(hDC, label, title, 255, 3, DT_LEFT);
    }
    getCvalues(wP, cVccv, cPi);
    drawEmptyBox(hDC, *chkR);
    // Only the value 1 shows a dot here, while initCheck1 shows one for any positive value.
    if (*cVccv == 1)
        drawCheckDot(hDC, *chkR, true);
}

void initCheck1(HDC hDC, CheckR* cP, int16_t wP)
{
    getCvalues(wP, &cP->ccv, &cP->Pi);
    drawEmptyBox(hDC, cP->R);
    if (cP->ccv > 0)
        drawCheckDot(hDC, cP->R, true);
}

// The state comes from the caller and no parameter is read. A grayed box stays empty even when
// active.
void initCheck1a(HDC hDC, const CtlRect* cP, int active, const CtlRect* cPnR, const char* cPn, int hasName,
                 int grayed)
{
    drawEmptyBox(hDC, *cP);
    if (active != 0 && grayed == 0)
        drawCheckDot(hDC, *cP, true);
    if (hasName != 0 && cPn != nullptr)
        textC(hDC, toRECT(*cPnR), cPn, grayed ? 2 : 255, 3, DT_LEFT);
}

// Any value other than 1 flips to 1. The caller's copy and the table entry are both updated; with
// an id outside the table only the copy changes, yet pChanged is still set.
void handleCheck(HDC hDC, const CtlRect* chkR, int16_t* cVccv, int16_t wP, int* pChanged)
{
    *cVccv = *cVccv == 1 ? int16_t(0) : int16_t(1);
    drawCheckDot(hDC, *chkR, *cVccv == 1);
    showRect(hDC, toRECT(*chkR));
    updateCvalues(wP, *cVccv);
    *pChanged = 1;
}

void handleCheck1a(HDC, HDC hMemDC, const CtlRect* chkR, int active)
{
    drawCheckDot(hMemDC, *chkR, active != 0);
    showRect(hMemDC, toRECT(*chkR));
}

// ---- option groups

void initCheck2(HDC hDC, Check2R* cP, int16_t wP)
{
    // The value is the 1-based number of the chosen box, so R[0] is not drawn and a value outside
    // the group leaves every box empty.
    getCvalues(wP, &cP->ccv, &cP->Pi);
    for (int i = 1; i <= 2; ++i) {
        drawEmptyBox(hDC, cP->R[i]);
        if (cP->ccv == i)
            drawCheckDot(hDC, cP->R[i], true);
    }
}

void initCheck3(HDC hDC, Check3R* cP, int16_t wP)
{
    getCvalues(wP, &cP->ccv, &cP->Pi);
    for (int i = 1; i <= 3; ++i) {
        drawEmptyBox(hDC, cP->R[i]);
        if (cP->ccv == i)
            drawCheckDot(hDC, cP->R[i], true);
    }
}

// Paints one box only and stores nothing; moving a choice takes one call with check 0 for the old
// box and another for the new.
void handleCheck2(HDC hDC, const CtlRect* chkR, int check)
{
    drawCheckDot(hDC, *chkR, check != 0);
    showRect(hDC, toRECT(*chkR));
}

// ---- pictures

void initCheckP(HDC hDC, const char* title, int hasTitle, const CtlRect* chkR, int active, const char* BMname)
{
    if (hasTitle != 0 && title != nullptr)
        textC(hDC, DLGtitle, title, 255, 3, DT_LEFT);
    drawPicture(hDC, *chkR, BMname);
    frameC(hDC, toRECT(*chkR), 2);
    if (active != 0)
        frameC(hDC, grown(*chkR, 2), 12);
}

// V is compared with cVccv as it stood before the press. With cVccv 2 and a press on 3, activating
// 3 draws its frame and deactivating 2 paints that frame over; updating cVccv between the two
// calls would make both do nothing. The new value is left to the caller to store.
void handleCheckP(HDC hDC, const CtlRect* chkR, int16_t cVccv, int16_t V, int activate, int* pChanged)
{
    const RECT frame = grown(*chkR, 2);
    if (activate != 0 && V != cVccv) {
        frameC(hDC, frame, 12);
        showRect(hDC, frame);
        *pChanged = 1;
    } else if (activate == 0 && V == cVccv) {
        frameC(hDC, frame, 3);
        showRect(hDC, frame);
    }
}

void initCheckP2(HDC hDC, CheckR* cP, int16_t wP, int isIndexP, const char* BMnameP, const char* BMnameN)
{
    if (isIndexP != 0) {
        getCvalues(wP, &cP->ccv, &cP->Pi);
    } else {
        // Here wP is the state itself rather than an id, and Pi -1 marks that no table entry
        // stands behind it.
        cP->ccv = wP;
        cP->Pi = -1;
    }
    drawPicture(hDC, cP->R, cP->ccv == 0 ? BMnameP : BMnameN);
}

void handleCheckP2(HDC, HDC hMemDC, CheckR* cP, const char* BMnameP, const char* BMnameN, int16_t wP,
                   int* pChanged)
{
    cP->ccv = cP->ccv == 1 ? int16_t(0) : int16_t(1);
    drawPicture(hMemDC, cP->R, cP->ccv == 0 ? BMnameP : BMnameN);
    showRect(hMemDC, toRECT(cP->R));
    // For a toggle set up from a plain value, passing its Pi of -1 as wP makes this a no-op; a
    // number from 1 to 300 would overwrite that parameter.
    updateCvalues(wP, cP->ccv);
    *pChanged = 1;
}
