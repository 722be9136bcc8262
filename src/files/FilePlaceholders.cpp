// Placeholders of the DXF side of the files and export subsystem until it is
// built: the commands do nothing, except the two menu effects the shell relies on (the
// model-part check mark and the greying of the menu bar). The real
// definitions replace this file (defining them while it remains is a link
// error).
#include "files/Files.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"

void doSaveAsDXF() {}
void DoSaveModelPart(HWND, POINT) {}
void showStatusBar() {}

void aSaveModelPart()
{
    SaveModelPart = SaveModelPart ? 0 : 1;
    CheckMenuItem(ORVAmenu, 105, MF_BYCOMMAND | (SaveModelPart ? MF_CHECKED : MF_UNCHECKED));
}

void disableDXFDLGMenus(int16_t flags)
{
    for (UINT pos = 0; pos < 5; ++pos)
        EnableMenuItem(ORVAmenu, pos, MF_BYPOSITION | UINT(flags));
    DrawMenuBar(ORVAwnd);
}
