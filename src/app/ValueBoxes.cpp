// Value boxes: layout of a free-standing labelled box and the text write used
// by the azimuth, elevation, height, spread and zoom boxes. The boxes' frames
// and tabs are drawn with the rest of the window by the panel code.
#include "app/ValueBoxes.h"

#include <cstdio>
#include <cstring>

#include "app/DefaultSets.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "dialogs/Dialogs.h"
#include "files/Files.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"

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

// The height and spread report: after a complete redraw the H and S boxes
// show the tree's height (truncated) and twice its spread radius (rounded)
// in metres with two decimals. The boxes' frames belong to the panel code.


void updateHSDisplay(HDC hDC, RECT* tR, int16_t PValue, UINT tJust)
{
    char text[12];
    std::snprintf(text, sizeof text, "%d", int(PValue));
    ToRealNo2(text, int16_t(std::strlen(text)));
    showBoxText(hDC, tR, text, tJust, 255);
}

void ReportTreeHD2()
{
    updateHSDisplay(hORVAmemDC, &HTextBox.tR, treeHeightHundredths(), DT_RIGHT);
    updateHSDisplay(hORVAmemDC, &STextBox.tR, treeSpreadHundredths(), DT_RIGHT);
}

void ReportTreeHD()
{
    // A stopped walk gathered only part of the tree: keep the last complete
    // height and spread (and their boxes) rather than reporting or saving 0.
    if (JumpToEventLoop)
        return;
    getTreeHS();
    ReportTreeHD2();
}
