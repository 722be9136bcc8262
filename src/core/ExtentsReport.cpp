// The height and spread report: after a complete redraw the H and S boxes
// show the tree's height (truncated) and twice its spread radius (rounded)
// in metres with two decimals. The boxes' frames belong to the panel code.
#include <cstdio>
#include <cstring>

#include "core/AppGlobals1.h"
#include "core/Extents1.h"
#include "core/GeneralUtils.h"
#include "core/ValueBoxes.h"
#include "core/ViewLinks.h"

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
