// The save dialog of the DXF export and what the canvas shows after a
// writing pass: the full progress bar, or that the export was stopped.
#include "files/DxfSaveDriver.h"

#include <cstring>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/MainWindowState.h"
#include "files/FileDialogs.h"
#include "files/Files.h"

namespace {
constexpr char kDxfFilter[] = "DXF files (*.dxf)\0*.dxf\0\0";
}

void initDXFfiles()
{
    LoadString(hhInstance, 744, DXFtitleS, int(sizeof DXFtitleS));
    DXFfileName[0] = '\0';
    DXFfiles = OPENFILENAME{};
    DXFfiles.hwndOwner = ORVAwnd;
    DXFfiles.lpstrFilter = kDxfFilter;
    DXFfiles.nFilterIndex = 1;
    DXFfiles.lpstrFile = DXFfileName;
    DXFfiles.nMaxFile = sizeof DXFfileName;
    DXFfiles.lpstrTitle = DXFtitleS;
    DXFfiles.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    DXFfiles.lpstrDefExt = "dxf";
}

void proposeDXFFileName()
{
    if (DXFfiles.lpstrFile == nullptr)
        initDXFfiles();
    DXFfiles.hwndOwner = ORVAwnd;
    std::strncpy(DXFfileName, shownParamFileName(), sizeof DXFfileName - 1);
    DXFfileName[sizeof DXFfileName - 1] = '\0';
}

void showStatusBar()
{
    if (hORVADC == nullptr)
        return;
    RECT bar = {DXFSBar.left, DXFSBar.top, DXFSBar.right, DXFSBar.bottom};
    FillRect(hORVADC, &bar, ORVAbrush[12]);
}

void showExportStopped()
{
    if (hORVADC == nullptr)
        return;
    // One text line under the bar's place; the next redraw of the canvas
    // removes it.
    RECT r = {DXFSBar.left, DXFSBar.top, DXFSBar.left + DXFSBoxL, DXFSBar.top + 14};
    FillRect(hORVADC, &r, ORVAbrush[3]);
    SetBkColor(hORVADC, PALETTEINDEX(3));
    SetTextColor(hORVADC, PALETTEINDEX(255));
    DrawText(hORVADC, kExportStoppedText, -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}
