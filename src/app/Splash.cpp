// The splash: a 447 x 314 child window over the main window showing the
// picture "SplashBM", for two seconds at start-up (its closing draws the
// first tree) or as the About box until the next click. Also the per-user
// registration of the ".orv" document type with the desktop (a MIME type with
// our icon and a desktop entry that starts the program). The splash window's
// procedure belongs to the dialog toolkit; the drawing to the redraw entry.
#include "app/Splash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
// The desktop's form of the classic registry entries: the ".orv" glob maps to
// our MIME type (whose icon is the document icon), and a desktop entry opens
// such files with the program's full path and no argument, so opening one
// starts or raises the program without loading it. Everything goes under the
// user's data directory; nothing system-wide is touched.

namespace {

const char* const kMimeType = "application/x-orva-parameters";
const char* const kMimeIcon = "application-x-orva-parameters";
const char* const kAppIcon = "orva-studio";
const int kIconSizes[] = {16, 32, 48, 256};

// $XDG_DATA_HOME, or ~/.local/share when it is unset or empty (the XDG rule);
// empty when neither can be found.
std::string userDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return {};
    return std::string(home) + "/.local/share";
}

bool makeDirs(const std::string& path)
{
    std::string part;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        part = path.substr(0, pos);
        if (part.empty())
            continue;
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes the whole file under a temporary name beside the target and renames
// it over the target only when every byte reached the disk.
bool writeFileAtomic(const std::string& path, const void* data, size_t n)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || !makeDirs(path.substr(0, slash)))
        return false;
    std::string tmp = path + ".tmp-" + std::to_string(getpid());
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    size_t left = n;
    bool ok = true;
    while (left > 0) {
        ssize_t w = write(fd, p, left);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        p += w;
        left -= size_t(w);
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    if (close(fd) != 0)
        ok = false;
    if (ok && rename(tmp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok)
        unlink(tmp.c_str());
    return ok;
}

bool writeText(const std::string& path, const std::string& text)
{
    return writeFileAtomic(path, text.data(), text.size());
}

std::string programPath()
{
    char path[4096];
    DWORD n = GetModuleFileName(hhInstance, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return {};
    return std::string(path, n);
}

}  // namespace

// The Exec value of a desktop entry: the path as one quoted argument (inside
// the quotes ", `, $ and \ take a backslash), "%" doubled as a field code
// would otherwise start, then the string escape of every backslash.
std::string desktopExecQuote(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

int RegisterORV()
{
    std::string data = userDataDir();
    std::string path = programPath();
    if (data.empty() || path.empty())
        return 0;
    // The open command: the program itself, without a file argument.
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Orva Studio\n"
        "Comment=Interactive 3D tree modeller\n"
        "Exec=" + desktopExecQuote(path) + "\n"
        "Icon=" + kAppIcon + "\n"
        "Terminal=false\n"
        "Categories=Graphics;3DGraphics;\n"
        "MimeType=" + kMimeType + ";\n";
    if (!writeText(data + "/applications/orva-studio.desktop", entry))
        return 0;
    std::string mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + std::string(kMimeType) + "\">\n"
        "    <comment>Orva Studio parameters</comment>\n"
        "    <icon name=\"" + kMimeIcon + "\"/>\n"
        "    <glob pattern=\"*.orv\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    if (!writeText(data + "/mime/packages/orva-studio.xml", mime))
        return 0;
    return 1;
}

int RegisterORVicon()
{
    std::string data = userDataDir();
    if (data.empty())
        return 0;
    for (int size : kIconSizes) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        std::vector<uint8_t> doc, app;
        if (!GetResourceBytes(("icons/OrvaDoc-" + std::to_string(size) + ".png").c_str(), &doc) ||
            !GetResourceBytes(("icons/Orva-" + std::to_string(size) + ".png").c_str(), &app))
            return 0;
        std::string base = data + "/icons/hicolor/" + dim;
        if (!writeFileAtomic(base + "/mimetypes/" + kMimeIcon + ".png", doc.data(), doc.size()))
            return 0;
        if (!writeFileAtomic(base + "/apps/" + kAppIcon + ".png", app.data(), app.size()))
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
