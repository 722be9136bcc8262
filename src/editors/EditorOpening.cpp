// The opening of an editor from its panel button: the one entry the control
// panel calls. Kept apart from the dispatch so that a panel test can record
// it while the routers and tables stay real.
#include "base/AppGlobals1.h"
#include "dialogs/EditorWindow.h"
#include "editors/EditorDispatch.h"

// An editor that is not built yet does not open: the panel stays usable
// instead of waiting for a window that never comes.
void getDialog(int16_t theP)
{
    if (DLGactive != 0 || editorFor(TreeType, theP) == nullptr)
        return;
    DLGactive = 1;
    BDLGactive = theP;
    switch (TreeType) {
    case 1: initBDialog(); break;
    case 2: initCDialog(); break;
    case 3: initPDialog(); break;
    default: break;
    }
}
