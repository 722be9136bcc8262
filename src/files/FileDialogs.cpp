// Start-up of the file commands' dialogs and the name they propose.
#include "files/FileDialogs.h"
#include "base/InterfaceState.h"

#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "files/Files.h"

void initFiles()
{
    initBMPfiles();
    initORVfiles();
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

const char* shownParamFileName()
{
    return TreeType == 2 ? ORVfileNameCC : TreeType == 3 ? ORVfileNamePP : ORVfileNameBB;
}
