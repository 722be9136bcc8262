// The panel slider: a click on the bar jumps the selected button's value to
// the clicked height and follows the mouse; the arrows step it by one and
// repeat every 6 ms while held. The value reaches the parameter table only at
// the release. Layout and bar drawing are PanelDraw.cpp.
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/PanelButtons.h"
#include "app/PanelKinds.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"
#include "machinery/Palette.h"

void panelValueText(char* buf, int16_t v, int RealNo);   // PanelDraw.cpp

namespace {

constexpr DWORD kRepeatMs = 6;   // arrow auto-repeat step

// Bottom of the bar gives cmn, the top cmx.
int16_t sliderValue(int16_t y, int16_t cmn, int16_t cmx)
{
    const double top = SliderBoff.top, bottom = SliderBoff.bottom;
    return int16_t(cmn + roundT16((bottom - y) / (bottom - top) * (double(cmx) - cmn)));
}

void showValue(HDC hDC, int16_t v, int16_t RealNo, const RECT* VBox, const RECT* VBoxOff)
{
    char buf[16];
    panelValueText(buf, v, RealNo == 1 ? 1 : 0);
    RECT r = *VBoxOff;
    FillRect(hDC, &r, ORVAbrush[255]);
    DrawText(hDC, buf, -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    updatePObjectMem(hDC, VBox, VBoxOff);
}

void showBar(HDC hDC, int16_t cVy)
{
    RECT red = {SliderBoff.left, cVy, SliderBoff.right, SliderBoff.bottom};
    RECT black = {SliderBoff.left, SliderBoff.top, SliderBoff.right, cVy};
    FillRect(hDC, &red, ORVAbrush[12]);
    FillRect(hDC, &black, ORVAbrush[255]);
    updatePObjectMem(hDC, &SliderB, &SliderBoff);
}

// Blocks until a mouse message of hWnd arrives; FALSE when the queue ends.
bool waitMouse(HWND hWnd, MSG* m)
{
    return GetMessage(m, hWnd, WM_MOUSEFIRST, WM_MOUSELAST) > 0;
}

bool nextMouse(HWND hWnd, MSG* m)
{
    return PeekMessage(m, hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) != FALSE;
}

void step(HDC hDC, int16_t* ccv, int16_t cmn, int16_t cmx, int16_t sign, int16_t* cVy,
          const RECT* VBox, const RECT* VBoxOff, int16_t RealNo)
{
    if (sign == 1 && *ccv < cmx)
        *ccv += 1;
    else if (sign == -1 && *ccv > cmn)
        *ccv -= 1;
    showValue(hDC, *ccv, RealNo, VBox, VBoxOff);
    *cVy = getSliderPos(cmn, cmx, *ccv);
    FillRect(hDC, &SliderBoff, ORVAbrush[255]);
    showBar(hDC, *cVy);
}

}  // namespace

void handleSlider(HWND hWnd, HDC hDC, POINT pnt, int16_t* ccv, int16_t cmn, int16_t cmx,
                  int16_t* cVy, const RECT* VBox, const RECT* VBoxOff, int16_t RealNo)
{
    SetBkColor(hDC, PALETTEINDEX(255));
    SetTextColor(hDC, PALETTEINDEX(13));
    const auto moveTo = [&](int16_t y) {
        *cVy = y;
        showBar(hDC, *cVy);
        *ccv = sliderValue(*cVy, cmn, cmx);
        showValue(hDC, *ccv, RealNo, VBox, VBoxOff);
    };
    const int16_t first = int16_t(pnt.y - offsetLevel1Y);
    if (first != *cVy)
        moveTo(first);

    MSG m;
    if (!waitMouse(hWnd, &m))
        return;
    int inside = 1;
    while (m.message != WM_LBUTTONUP) {
        const int16_t old = *cVy;
        const int wasInside = inside;
        const int y = GET_Y_LPARAM(m.lParam);
        int16_t to;
        if (y < SliderB.top) {
            to = int16_t(SliderB.top - offsetLevel1Y), inside = 0;
        } else if (y <= SliderB.bottom) {
            to = int16_t(y - offsetLevel1Y), inside = 1;
        } else {
            to = int16_t(SliderB.bottom - offsetLevel1Y), inside = 0;
        }
        // Outside the bar only the first position counts: the value goes to
        // the limit once.
        if (to != old && (wasInside || inside))
            moveTo(to);
        // With nothing new the last message would change nothing again:
        // wait for the next one instead of spinning.
        while (!nextMouse(hWnd, &m)) {
            if (!WaitMessage())
                return;
        }
    }
}

void handleSliderUpDw(HWND hWnd, HDC hDC, const RECT* SBox, const RECT* SBoxOff, int16_t* ccv,
                      int16_t cmn, int16_t cmx, const RECT* VBox, const RECT* VBoxOff, int16_t sign,
                      int16_t* cVy, int16_t RealNo)
{
    getUpDwButton(hDC, sign, 1);
    updatePObjectMem(hDC, SBox, SBoxOff);
    SetBkColor(hDC, PALETTEINDEX(255));
    SetTextColor(hDC, PALETTEINDEX(13));
    step(hDC, ccv, cmn, cmx, sign, cVy, VBox, VBoxOff, RealNo);
    Sleep(kRepeatMs);

    MSG m;
    if (waitMouse(hWnd, &m)) {
        // Held still on the arrow the last message keeps stepping: that is
        // the auto-repeat, paced by sleeping.
        while (m.message != WM_LBUTTONUP) {
            const POINT p = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            if (PtInRect(SBox, p))
                step(hDC, ccv, cmn, cmx, sign, cVy, VBox, VBoxOff, RealNo);
            Sleep(kRepeatMs);
            nextMouse(hWnd, &m);
        }
    }
    getUpDwButton(hDC, sign, 0);
    updatePObjectMem(hDC, SBox, SBoxOff);
}

void getUpDwButton(HDC hDC, int16_t sign, int pressed)
{
    const char* name = sign == 1 ? (pressed ? "SUpN" : "SUpP") : (pressed ? "SDwN" : "SDwP");
    LoadPicture(hhInstance, hDC, name, sign == 1 ? &SliderUpBoff : &SliderDwBoff);
}

void doSlider(HWND hWnd, POINT pnt, int* found)
{
    int16_t sign;
    if (PtInRect(&SliderB, pnt))
        sign = 0;
    else if (SliderUpRgn != nullptr && PtInRegion(SliderUpRgn, pnt.x, pnt.y))
        sign = 1;
    else if (SliderDwRgn != nullptr && PtInRegion(SliderDwRgn, pnt.x, pnt.y))
        sign = -1;
    else
        return;
    *found = 1;
    if (DLGactive != 0) {
        MessageBeep(0);
        return;
    }
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr)
        return;
    const int16_t page = *k->page;
    if (page < 0 || page >= k->pages)
        return;
    const int16_t i = k->activeP[page];
    // An editor-only button has no value to slide (and no parameter to write).
    if (i < 1 || i >= 40 || k->pars[i].cmx == -1 || k->pars[i].Pi < 1 || k->pars[i].Pi > 300)
        return;
    ORVA1Pc& b = k->pars[i];
    HDC dc = hBPLmemDC[page];
    const RECT* vBox = &k->parsD[i].tR;
    const RECT* vBoxOff = &k->parsDoff[i].tR;
    if (sign == 0)
        handleSlider(hWnd, dc, pnt, &b.ccv, b.cmn, b.cmx, &b.cVy, vBox, vBoxOff, b.RealNo);
    else
        handleSliderUpDw(hWnd, dc, sign == 1 ? &SliderUpB : &SliderDwB, sign == 1 ? &SliderUpBoff : &SliderDwBoff,
                         &b.ccv, b.cmn, b.cmx, vBox, vBoxOff, sign, &b.cVy, b.RealNo);
    k->PP[b.Pi].ccv = b.ccv;
    k->PPc[b.Pi] = b.ccv;
    if (k->type == 3)
        switchPLFd();
    CountOK = 0;
    EnvelopeOK = 0;
    activateDrawing(AutoDraw);
}
