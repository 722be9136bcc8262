// The splash: a 447 x 314 child window over the main window showing the
// picture "SplashBM", for two seconds at start-up (its closing draws the
// first tree) or as the About box until the next click. Also the ".orv"
// document type and its icons handed to the desktop registration of the
// platform layer. The splash window's
// procedure belongs to the dialog toolkit; the drawing to the redraw entry.
#include "app/Splash.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/AppGlobals1.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/DefaultSets.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/Zoom.h"
#include "app/DialogRouting.h"
#include "dialogs/Dialogs.h"
#include "files/Files.h"
#include "machinery/DxfPasses.h"
#include "machinery/Palette.h"

// ---- splash --------------------------------------------------------------

void getSplash(int16_t wSPLASH)
{
    // A second About while one shows would orphan the first window and its
    // offscreen; the one showing already does what was asked.
    if (SPLASHactive != 0 && DLGwnd2 != nullptr)
        return;
    SPLASHactive = wSPLASH;
    initSplash();
    drawSplash(hDLGmemDC2, hDLGDC2);
    if (wSPLASH == 1) {
        Wait(2000);
        closeSplash();
        return;
    }
    disableDXFDLGMenus(3);
}

void initSplash()
{
    DLGwndR2 = RECT{0, 0, 447, 314};
    DLGwnd2 = CreateWindow(szDlgName2, "DXF Sub", WS_CHILD, 93, 40, DLGwndR2.right, DLGwndR2.bottom,
                           ORVAwnd, nullptr, hhInstance, nullptr);
    StartDrawing(DLGwnd2, &hDLGDC2);
    DLGmem2 = CreateCompatibleBitmap(hDLGDC2, DLGwndR2.right, DLGwndR2.bottom);
    hDLGmemDC2 = CreateCompatibleDC(hDLGDC2);
    SelectPalette(hDLGmemDC2, hPalette, FALSE);
    RealizePalette(hDLGmemDC2);
    oldDLGmem2 = SelectObject(hDLGmemDC2, DLGmem2);
    if (ORVAfont != nullptr)
        SelectObject(hDLGmemDC2, ORVAfont);
}

void drawSplash(HDC memDC, HDC hDC)
{
    LoadPicture(hhInstance, memDC, "SplashBM", &DLGwndR2);
    ShowWindow(DLGwnd2, SW_SHOW);
    // The window procedure copies the invalid part from the offscreen.
    InvalidateRect(DLGwnd2, nullptr, FALSE);
    UpdateWindow(DLGwnd2);
}

void releaseSplashWindow()
{
    if (DLGwnd2 == nullptr)
        return;
    SelectObject(hDLGmemDC2, oldDLGmem2);
    DeleteObject(DLGmem2);
    DeleteDC(hDLGmemDC2);
    ReleaseDC(DLGwnd2, hDLGDC2);
    DestroyWindow(DLGwnd2);
    resetSplashWindow();
}

void closeSplash()
{
    if (DLGwnd2 == nullptr)
        return;
    releaseSplashWindow();
    UpdateWindow(ORVAwnd);
    if (SPLASHactive == 1)
        activateDrawing(1);   // the first tree, drawn while SPLASHactive is still 1
    else
        disableDXFDLGMenus(0);
    SPLASHactive = 0;
}

void Wait(long howLong)
{
    // Sleeps rather than spins; the display keeps its pictures meanwhile and
    // input waits in the queue, as it did behind the original busy wait.
    DWORD t0 = GetTickCount();
    for (;;) {
        DWORD passed = GetTickCount() - t0;
        if (howLong <= 0 || passed >= DWORD(howLong))
            return;
        Sleep(DWORD(howLong) - passed);
    }
}

// ---- document-type registration --------------------------------------------
//
// The desktop's form of the classic registry entries (a platform service): the
// ".orv" glob maps to our MIME type (whose icon is the document icon), and a
// desktop entry opens such files with the program's full path and no
// argument, so opening one starts or raises the program without loading it.

namespace {

const DesktopDocumentType kOrvType = {
    "Orva Studio",
    "Interactive 3D tree modeller",
    "Graphics;3DGraphics;",
    "application/x-orva-parameters",
    "Orva Studio parameters",
    "*.orv",
    "application-x-orva-parameters",    // the document icon
    "orva-studio",                      // the program icon
};
const int kIconSizes[] = {16, 32, 48, 256};

std::string programPath()
{
    char path[4096];
    DWORD n = GetModuleFileName(hhInstance, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return {};
    return std::string(path, n);
}

}  // namespace

int RegisterORV()
{
    std::string path = programPath();
    if (path.empty())
        return 0;
    return RegisterDesktopDocumentType(kOrvType, path.c_str()) ? 1 : 0;
}

int RegisterORVicon()
{
    for (int size : kIconSizes) {
        std::vector<uint8_t> doc, app;
        if (!GetResourceBytes(("icons/OrvaDoc-" + std::to_string(size) + ".png").c_str(), &doc) ||
            !GetResourceBytes(("icons/Orva-" + std::to_string(size) + ".png").c_str(), &app))
            return 0;
        if (!InstallDesktopIcon("mimetypes", kOrvType.mimeIcon, size, doc.data(), doc.size()))
            return 0;
        if (!InstallDesktopIcon("apps", kOrvType.appIcon, size, app.data(), app.size()))
            return 0;
    }
    return 1;
}

void getORViconPath(char* iconPath, const char* programPath, int16_t L)
{
    if (L < 0)
        L = 0;
    std::memcpy(iconPath, programPath, size_t(L));
    iconPath[L] = ',';
    iconPath[L + 1] = '2';
    iconPath[L + 2] = '\0';
}

LRESULT SplashDlgProc2(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN && SPLASHactive == 2) {
        closeSplash();
        return 0;
    }
    return DlgProc2(hWnd, message, wParam, lParam);
}
