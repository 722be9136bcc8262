// The window procedures of both dialog slots and the routing of a click to
// what the clicked window shows: the DXF dialog (first slot) or its
// sub-dialogs and the saving-error prompt (second slot), else the open
// editor of the current kind. While the prompt is open it is modal: a click
// in any other window beeps. After a click routed to an editor the crown
// envelope is stale; a change also makes the DXF counts stale and redraws;
// then the panel shows what the editor left for it. Return and Escape click
// the open window's default and cancelling buttons.
#include "app/DialogRouting.h"

#include "app/DxfCommands.h"
#include "app/Panel.h"
#include "app/PanelKinds.h"
#include "app/PanelState.h"
#include "app/Redraw.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "dialogs/EditorWindow.h"
#include "editors/Editors.h"
#include "files/DxfExportDialog.h"
#include "files/DxfSubDialogs.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"

namespace {

POINT clickPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// WM_PAINT only copies the invalid part of the offscreen; nothing is drawn.
void paintFrom(HWND hWnd, HDC memDC)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    const RECT& r = ps.rcPaint;
    if (memDC != nullptr)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memDC, r.left, r.top, SRCCOPY);
    EndPaint(hWnd, &ps);
}

// The page of the kind's panel that holds button id (-1 none).
int16_t pageOf(const PanelKind& k, int16_t id)
{
    for (int16_t p = 0; p < k.pages; ++p)
        if (id >= k.pageSpec[p].first && id <= k.pageSpec[p].last)
            return p;
    return -1;
}

// A button whose parameter an editor committed shows the table's value.
void refreshButton(const PanelKind& k, int16_t id)
{
    if (id <= 0 || id >= 40)
        return;
    ORVA1Pc& b = k.pars[id];
    if (b.Pi >= 1 && b.Pi <= 300)
        b.ccv = k.PP[b.Pi].ccv;
    switch (TreeType) {
    case 1: updateSliderBB(id, 0); break;
    case 2: updateSliderCC(id, 0); break;
    case 3: updateSliderPP(id, b.RealNo, pageOf(kPanelP, id)); break;
    default: break;
    }
}

// The palm leaf type decides three leaflet buttons: the petiole length of
// button 28 (100 for palmate leaves), what the leaflet density slider of
// button 27 edits (the count of palmate leaflets or the spacing of pinnate
// ones) and whether button 24 opens the Leaflet Angle editor.
void showPLeafType(bool pinnate)
{
    PPars[28].ccv = PPP[229].ccv;
    updatePDisplayPP(28, 0, 2, nullptr, 1);
    const int16_t n = pinnate ? 226 : 225;
    ORVA1Pc& density = PPars[27];
    density.Pi = n;
    density.ccv = PPP[n].ccv;
    density.cmn = PPP[n].cmn;
    density.cmx = PPP[n].cmx;
    updatePDisplayPP(27, 0, 2, pinnate ? mmS : eaS, 0);
    PPars[24].hasSD = pinnate ? 2 : 0;
    updatePbutton2(24);
}

void showPanelFollowUp()
{
    const PanelFollowUp f = EditorFollowUp;
    EditorFollowUp = PanelFollowUp{};
    if (f.release > 0)
        updatePbutton(f.release);
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr)
        return;
    for (int16_t id : {f.refresh, f.refreshAlso[0], f.refreshAlso[1]})
        refreshButton(*k, id);
    if (TreeType == 3 && f.leafType > 0)
        showPLeafType(f.leafType == 2);
}

void routeToEditor(POINT pnt)
{
    int changed = 0;
    switch (TreeType) {
    case 1: doBDialog(pnt, &changed); break;
    case 2: doCDialog(pnt, &changed); break;
    case 3: doPDialog(pnt, &changed); break;
    default: break;
    }
    showPanelFollowUp();
    EnvelopeOK = 0;
    if (changed == 1) {
        CountOK = 0;
        if (DLGactive != 0)
            activateDrawing(AutoDraw);
    }
}

}  // namespace

void doDIALOGin(HWND hWnd, POINT pnt)
{
    const bool second = hWnd != nullptr && hWnd == DLGwnd2;
    if (SaveMsgActive != 0) {
        if (second)
            doPrompt(pnt);
        else
            MessageBeep(0);
        return;
    }
    if (DXFDLGactive != 0) {
        doDXFdialog(pnt);
        runDXFDialogFollowUp();
        return;
    }
    if (!second && DLGactive != 0)
        routeToEditor(pnt);
}

void doDIALOG(POINT pnt) { doDIALOGin(DLGwnd, pnt); }

// ---- Return and Escape

namespace {

// The open window that takes a click first, with its default and its
// cancelling button (window pixels).
struct KeyButtons {
    HWND wnd = nullptr;
    RECT ok{}, cancel{};
};

KeyButtons keyButtons()
{
    if (SaveMsgActive != 0)
        return {DLGwnd2, promptOkRect(), promptOkRect()};
    if (SPLASHactive == 2)
        return {DLGwnd2, DLGwndR2, DLGwndR2};
    if (DXFDLGactive != 0 && (DXFDLGunitsA != 0 || DXFDLGblocksA != 0))
        return {DLGwnd2, DLGok2, DLGcancel2};
    if (DXFDLGactive != 0)
        return {DLGwnd, DLGsave, DLGcancelD};
    if (DLGactive != 0)
        return {DLGwnd, DLGok, DLGcancel};
    return {};
}

}  // namespace

// Return clicks with Ctrl, Shift or Alt held too, Escape only alone, as
// Qt's dialogs take them (a file dialog or a message box accepts on any
// Return, and cancels on Escape alone). With Alt a key comes as a system
// key.
void clickButtonOfKey(const MSG& m)
{
    const bool repeat = (uint32_t(m.lParam) >> 30) & 1;
    if ((m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) || repeat)
        return;
    const bool modified = m.message == WM_SYSKEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000) != 0 ||
                          (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (m.wParam != VK_RETURN && (m.wParam != VK_ESCAPE || modified))
        return;
    const KeyButtons b = keyButtons();
    if (b.wnd == nullptr || !IsWindow(b.wnd))
        return;
    const RECT& r = m.wParam == VK_RETURN ? b.ok : b.cancel;
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessage(b.wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage(b.wnd, WM_LBUTTONUP, 0, at);
}

LRESULT DlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        doDIALOGin(hWnd, clickPoint(lParam));
        return 0;
    case WM_PAINT:
        paintFrom(hWnd, hDLGmemDC);
        // A sub-dialog lying over the DXF dialog is painted again after it.
        if ((DXFDLGunitsA != 0 || DXFDLGblocksA != 0) && hDLGDC2 != nullptr && hDLGmemDC2 != nullptr)
            BitBlt(hDLGDC2, 0, 0, DLGwndR2.right, DLGwndR2.bottom, hDLGmemDC2, 0, 0, SRCCOPY);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

LRESULT DlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:   // the About splash takes its clicks first (SplashDlgProc2)
        doDIALOGin(hWnd, clickPoint(lParam));
        return 0;
    case WM_PAINT:
        paintFrom(hWnd, hDLGmemDC2);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

// ---- the panel button of a closing editor

namespace {

void showPanelButtonReleased(int16_t wP)
{
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr || wP < 1 || wP >= 40)
        return;
    const int16_t page = *k->page;
    if (page < 0 || page >= k->pages || hBPLmemDC[page] == nullptr)
        return;
    loadPbutton(hBPLmemDC[page], &k->parsBoff[wP], 0, k->pars[wP].pName, k->pars[wP].hasSD);
    const RECT& win = k->parsB[wP];
    const RECT& off = k->parsBoff[wP];
    if (hORVAmemDC != nullptr)
        BitBlt(hORVAmemDC, win.left, win.top, off.right - off.left, off.bottom - off.top, hBPLmemDC[page],
               off.left, off.top, SRCCOPY);
    InvalidateRect(ORVAwnd, &win, TRUE);
}

}  // namespace

void updatePbutton(int16_t wP)
{
    const PanelKind* k = panelKind(TreeType);
    if (k == nullptr)
        return;
    const int16_t page = *k->page;
    if (page >= 0 && page < k->pages)
        k->activeP[page] = -1;
    showPanelButtonReleased(wP);
}

void updatePbutton2(int16_t wP) { showPanelButtonReleased(wP); }
