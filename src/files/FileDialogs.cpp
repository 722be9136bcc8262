// Start-up of the file commands' dialogs and the name they propose.
#include "files/FileDialogs.h"
#include "base/InterfaceState.h"

#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "files/DxfSaveDriver.h"
#include "files/Files.h"

// Prepares titles and empty path buffers for the file dialogs at start-up, runs the save dialog
// and picks the display name that belongs to the current TreeType.
void initFiles()
{
    initBMPfiles();
    initORVfiles();
    initDXFfiles();
}

void initORVfiles()
{
    LoadString(hhInstance, 745, ORVAtitle1S, int(sizeof ORVAtitle1S));
    ORVfileName[0] = ORVfileNameB[0] = ORVfileNameC[0] = ORVfileNameP[0] = '\0';
}

void initBMPfiles()
{
    LoadString(hhInstance, 743, BMPtitleS, int(sizeof BMPtitleS));
    BMPfileName[0] = '\0';
}

bool askSaveFileName(OPENFILENAME* ofn)
{
    if (GetSaveFileName(ofn))
        return true;
    // Cancelling also makes GetSaveFileName fail, but with error 0, so it passes without a prompt.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        getPrompt(200, 150, ERROR_FILENAME_EXCED_RANGE);
    return false;
}

const char* shownParamFileName()
{
    return TreeType == 2 ? ORVfileNameCC : TreeType == 3 ? ORVfileNamePP : ORVfileNameBB;
}
