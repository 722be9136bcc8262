// Every click in the DXF dialog or one of its sub-dialogs: to the open
// sub-dialog first (units, leaf blocks or plates), else to the handler of
// the current kind. In a file of its own so that a test of the routing can
// stand its own recorder in for it.
#include "base/AppGlobals2.h"
#include "files/DxfExportDialog.h"
#include "files/DxfSubDialogs.h"
#include "files/Files.h"

void doDXFdialog(POINT pnt)
{
    if (DXFDLGunitsA != 0) {
        doDXFunitsDLG(pnt);
        return;
    }
    if (DXFDLGblocksA != 0) {
        doDXFblocksClick(pnt);
        return;
    }
    doDXFdialogKind(pnt);
}
