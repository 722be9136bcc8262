// The saving-error prompt, drawn into its own offscreen with the dialog
// toolkit's frame, title band and push button: a sunken panel with the text
// lines, and the OK button, whose press the toolkit tracks until the release.
#include "files/SavingErrorPrompt.h"
#include "base/InterfaceState.h"

#include <algorithm>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/MainWindowState.h"
#include "dialogs/ControlCore.h"
#include "dialogs/EditorWindow.h"
#include "files/Files.h"

namespace {

// Client pixels of the prompt; the text lines are left-aligned in these.
constexpr RECT kLines[4] = {{21, 40, 179, 52}, {21, 62, 179, 74}, {21, 76, 179, 88}, {21, 90, 179, 102}};
constexpr RECT kPanel = {11, 30, 189, 109};
constexpr int kButtonXoff = 70, kButtonYoff = 30;

RECT gOk = {};

// The prompt's own window class: it paints from its offscreen and hands a
// press to doPrompt, whatever the dialog toolkit's windows do meanwhile.
constexpr char kPromptClass[] = "OrvaPrompt";

LRESULT PromptProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        doPrompt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hWnd, &ps);
        const RECT& r = ps.rcPaint;
        if (hDLGmemDC2 != nullptr)
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, hDLGmemDC2, r.left, r.top, SRCCOPY);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void registerPromptClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PromptProc;
    wc.hInstance = hhInstance;
    wc.lpszClassName = kPromptClass;
    registered = RegisterClass(&wc) != 0;
}

std::string loadText(UINT id)
{
    char buf[128] = {};
    LoadString(hhInstance, id, buf, int(sizeof buf));
    return buf;
}

// A line keeps its place while it fits; a longer one (our interface font is
// wider than the one the layout was made for: "error 112!" needs 173 pixels)
// reaches towards the panel's right edge and moves left as far as needed,
// keeping two pixels clear of the panel's edge lines on either side.
RECT lineRect(HDC dc, RECT r, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    if (size.cx <= r.right - r.left)
        return r;
    r.right = kPanel.right - 3;
    r.left = std::max<LONG>(kPanel.left + 4, std::min<LONG>(r.left, r.right - size.cx));
    return r;
}

} // namespace

std::vector<std::string> savingErrorLines(uint32_t err)
{
    std::vector<std::string> lines = {loadText(750), loadText(752) + std::to_string(err) + "!", loadText(753)};
    if (err == ERROR_DISK_FULL)
        lines.push_back(loadText(751));
    return lines;
}

std::vector<std::string> loadingErrorLines(const std::string& reason)
{
    return {"Loading Error!", reason, "Nothing has been changed."};
}

RECT promptOkRect() { return gOk; }

void initPrompt(int width, int height)
{
    DLGwndR2 = RECT{0, 0, width, height};
    // Centred on the canvas (integer halves): (112, 126) for 200 x 150.
    const int x = PaintZoneIn2.left + (PaintZoneIn2.right - PaintZoneIn2.left) / 2 - width / 2;
    const int y = PaintZoneIn2.top + (PaintZoneIn2.bottom - PaintZoneIn2.top) / 2 - height / 2;
    registerPromptClass();
    DLGwnd2 = CreateWindow(kPromptClass, "DXF Sub", WS_CHILD, x, y, width, height, ORVAwnd, nullptr,
                           hhInstance, nullptr);
    hDLGDC2 = GetDC(DLGwnd2);
    SelectPalette(hDLGDC2, hPalette, FALSE);
    RealizePalette(hDLGDC2);
    DLGmem2 = CreateCompatibleBitmap(hDLGDC2, width, height);
    hDLGmemDC2 = CreateCompatibleDC(hDLGDC2);
    SelectPalette(hDLGmemDC2, hPalette, FALSE);
    RealizePalette(hDLGmemDC2);
    oldDLGmem2 = SelectObject(hDLGmemDC2, DLGmem2);
    SelectObject(hDLGmemDC2, ORVAfont);
}

void showPromptLines(int width, int height, const std::vector<std::string>& lines)
{
    // One prompt at a time: an earlier one gives way. (The About splash,
    // which shares the slot, greys the menus of every file command.)
    if (SaveMsgActive)
        closePrompt();
    SaveMsgActive = 1;
    initPrompt(width, height);
    HDC dc = hDLGmemDC2;
    getDLGback(dc, &DLGwndR2);
    getDLGtitle(dc, loadText(747).c_str(), &DLGwndR2, 10);
    initDLGbutton(dc, kButtonXoff, kButtonYoff, &gOk, okS, &DLGwndR2);
    // The sunken panel: left and top edge one pixel inside in 5, bottom and
    // right in 6.
    const RECT& p = kPanel;
    lineC(dc, 5, {{p.left + 1, p.bottom - 1}, {p.left + 1, p.top + 1}, {p.right - 1, p.top + 1}});
    lineC(dc, 6, {{p.left + 1, p.bottom - 1}, {p.right - 1, p.bottom - 1}, {p.right - 1, p.top}});
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
        textC(dc, lineRect(dc, kLines[i], lines[i]), lines[i].c_str(), 255, 3, DT_LEFT);
    ShowWindow(DLGwnd2, SW_SHOW);
    BitBlt(hDLGDC2, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    UpdateWindow(DLGwnd2);
}

void getPrompt(int width, int height, uint32_t err)
{
    showPromptLines(width, height, savingErrorLines(err));
}

void doPrompt(POINT pnt)
{
    if (!SaveMsgActive || !PtInRect(&gOk, pnt))
        return;
    int released = 0;
    handleDLGbutton(DLGwnd2, hDLGDC2, hDLGmemDC2, &gOk, okS, &released);
    if (released)
        closePrompt();
}

void closePrompt()
{
    if (DLGwnd2 != nullptr) {
        SelectObject(hDLGmemDC2, oldDLGmem2);
        DeleteObject(DLGmem2);
        DeleteDC(hDLGmemDC2);
        ReleaseDC(DLGwnd2, hDLGDC2);
        DestroyWindow(DLGwnd2);
    }
    DLGwnd2 = nullptr;
    hDLGDC2 = hDLGmemDC2 = nullptr;
    DLGmem2 = oldDLGmem2 = nullptr;
    SaveMsgActive = 0;
    DXFError = 0;
}
