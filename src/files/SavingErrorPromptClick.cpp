// A click in the saving-error prompt: a press on OK is tracked until the
// release, and a release inside closes the prompt. In a file of its own,
// apart from the prompt's drawing, so that a test program linking the
// drawing can stand its own recorder in for the click.
#include "files/SavingErrorPrompt.h"

#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"

void doPrompt(POINT pnt)
{
    const RECT ok = promptOkRect();
    if (!SaveMsgActive || !PtInRect(&ok, pnt))
        return;
    showPromptOkButton(true);
    // Track the press until the release; the button follows the pointer.
    MSG m;
    while (GetMessage(&m, DLGwnd2, WM_MOUSEFIRST, WM_MOUSELAST)) {
        const POINT at{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        const bool inside = PtInRect(&ok, at);
        if (m.message == WM_LBUTTONUP) {
            if (inside)
                closePrompt();
            return;
        }
        if (inside != promptOkPressed())
            showPromptOkButton(inside);
    }
}

