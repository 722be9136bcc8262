// The editor window slot: creating and destroying the window and its
// offscreen, the menu items greyed while it is open, the frame every editor
// and dialog draws (background, title band, push buttons) and the tracking of
// a push-button press. The routing of clicks and the release of the panel
// button belong to the application (app/DialogRouting.cpp).
#include "dialogs/EditorWindow.h"

#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/DrawingServices.h"
#include "base/MainWindowState.h"


// ---- window life

void initDLGglobals(int DlgW, int DlgH) { SetRect(&DLGwndR, 0, 0, DlgW, DlgH); }

void initDialog(int16_t)
{
    DLGwnd = CreateWindow(szDlgName, "", WS_CHILD, kEditorX + DLGwndR.left, kEditorY + DLGwndR.top,
                          DLGwndR.right, DLGwndR.bottom, ORVAwnd, nullptr, hhInstance, nullptr);
    StartDrawing(DLGwnd, &hDLGDC);
    DLGmem = CreateCompatibleBitmap(hDLGDC, DLGwndR.right, DLGwndR.bottom);
    hDLGmemDC = CreateCompatibleDC(hDLGDC);
    SelectPalette(hDLGmemDC, hPalette, FALSE);
    RealizePalette(hDLGmemDC);
    SelectObject(hDLGmemDC, ORVAfont);
    oldDLGmem = SelectObject(hDLGmemDC, DLGmem);
    disableDLGMenus(MF_GRAYED | MF_DISABLED);
}

void closeDialog()
{
    if (hDLGmemDC != nullptr) {
        SelectObject(hDLGmemDC, oldDLGmem);
        DeleteObject(DLGmem);
        DeleteDC(hDLGmemDC);
    }
    if (DLGwnd != nullptr) {
        ReleaseDC(DLGwnd, hDLGDC);
        DestroyWindow(DLGwnd);
    }
    DLGwnd = nullptr;
    hDLGDC = hDLGmemDC = nullptr;
    DLGmem = oldDLGmem = nullptr;
    DLGactive = 0;
    BDLGactive = 0;
    disableDLGMenus(MF_ENABLED);
}

// The other kinds, the file commands and About may not run while an editor
// holds tentative values; Save Image, Quit, Copy and Special stay usable.
void disableDLGMenus(UINT disable)
{
    if (ORVAmenu == nullptr)
        return;
    const UINT flags = MF_BYCOMMAND | (disable & (MF_GRAYED | MF_DISABLED));
    for (UINT kind = 301; kind <= 303; ++kind)
        if (kind != UINT(300 + TreeType))
            EnableMenuItem(ORVAmenu, kind, flags);
    for (UINT id : {101u, 102u, 104u, 105u, 501u})
        EnableMenuItem(ORVAmenu, id, flags);
    DrawMenuBar(ORVAwnd);
}

// ---- frame

void getDLGback(HDC hDC, const RECT* wndR)
{
    const LONG l = wndR->left, t = wndR->top, r = wndR->right, b = wndR->bottom;
    fillC(hDC, *wndR, 3);
    frameC(hDC, *wndR, 255);
    lineC(hDC, 6, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1}});
    lineC(hDC, 6, {{l + 2, b - 3}, {l + 2, t + 2}, {r - 3, t + 2}});
    lineC(hDC, 5, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}});
    lineC(hDC, 5, {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 2}});
}

// The text starts at l + 10 and may run to the band's right end: every
// title of the editor tables fits (the longest has 33 characters).
void getDLGtitle(HDC hDC, const char* buffer, const RECT* wndR, int c)
{
    const RECT band = {wndR->left + 5, wndR->top + 5, wndR->right - 5, wndR->top + 21};
    fillC(hDC, band, c);
    const RECT text = {wndR->left + 10, band.top, band.right, band.bottom};
    textC(hDC, text, buffer, 0, c, DT_LEFT);
}

// ---- push buttons

void initDLGbutton(HDC hDC, int Xoff, int Yoff, RECT* DButton, const char* name, const RECT* wndR)
{
    const int l = wndR->right - Xoff, t = wndR->bottom - Yoff;
    SetRect(DButton, l, t, l + 61, t + 21);
    updateDLGbutton(hDC, DButton, 0, name, 0);
}

void initDLGbutton2(HDC hDC, int Xoff, int Yoff, RECT* DButton, const char* name, int bW, int bH)
{
    const int l = DLGwndR.right - Xoff, t = DLGwndR.bottom - Yoff;
    SetRect(DButton, l, t, l + bW, t + bH);
    updateDLGbutton(hDC, DButton, 0, name, 0);
}

void updateDLGbutton(HDC hDC, const RECT* DButton, int pressed, const char* name, int16_t hasSD)
{
    const LONG l = DButton->left, t = DButton->top, r = DButton->right, b = DButton->bottom;
    const int face = pressed ? 13 : 5;
    fillC(hDC, *DButton, face);
    frameC(hDC, *DButton, 255);
    if (pressed) {
        lineC(hDC, 8, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1}});
        lineC(hDC, 8, {{l + 2, b - 3}, {l + 2, t + 2}, {r - 2, t + 2}});
        lineC(hDC, 6, {{l + 2, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}});
        lineC(hDC, 6, {{l + 3, b - 3}, {r - 3, b - 3}, {r - 3, t + 2}});
    } else {
        lineC(hDC, 6, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1}});
        lineC(hDC, 6, {{l + 2, b - 3}, {l + 2, t + 2}, {r - 3, t + 2}});
        lineC(hDC, 8, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
        lineC(hDC, 8, {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 1}});
    }
    // Centred on the whole button; the bevel lines stay outside the text box.
    const RECT text = {l + 3, t + 3, r - 3, b - 3};
    textC(hDC, text, name, 255, face, DT_CENTER);
    if (hasSD == 2) {
        lineC(hDC, 255, {{r - 8, t + 5}, {r - 8, t + 8}});
        lineC(hDC, 255, {{r - 6, t + 5}, {r - 6, t + 8}});
    }
}

void handleDLGbutton(HWND hWnd, HDC, HDC hMemDC, const RECT* DButton, const char* name, int* released)
{
    bool pressed = true;
    updateDLGbutton(hMemDC, DButton, 1, name, 0);
    showRect(hMemDC, *DButton);
    const POINT up = trackMouse(hWnd, [&](POINT p, bool) {
        const bool inside = PtInRect(DButton, p) != FALSE;
        if (inside == pressed)
            return;
        pressed = inside;
        updateDLGbutton(hMemDC, DButton, pressed ? 1 : 0, name, 0);
        showRect(hMemDC, *DButton);
    });
    *released = PtInRect(DButton, up) ? 1 : 0;
}

void getTitle(HDC hDC, const char* title, int xL, int yT, int Tw, int Th, UINT tJust)
{
    const RECT r = {xL, yT, xL + Tw, yT + Th};
    textC(hDC, r, title, 255, 3, tJust);
}
