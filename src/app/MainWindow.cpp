// Program entry and main window: single instance, window classes, the main
// window, the fixed start-up order, the message loop with its accelerators,
// the window procedure that sends every menu command to its function, the
// four menu toggles, the cursor choice and the clean-up of Quit. The zones and
// the click router are in WindowZones.cpp, the splash in Splash.cpp;
// everything a command does beyond the shell belongs to its own module.
#include "app/MainWindow.h"
#include "base/InterfaceState.h"

#include "app/Splash.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/Clipboard.h"
#include "app/WindowZones.h"
#include "app/DefaultSets.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "app/ViewPoint.h"
#include "app/Zoom.h"
#include "app/DialogRouting.h"
#include "dialogs/Dialogs.h"
#include "app/ParamFileCommands.h"
#include "files/Files.h"
#include "machinery/DxfPasses.h"
#include "machinery/Palette.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"

// ---- entry ------------------------------------------------------------------

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow)
{
    (void)lpCmdLine;   // the command line is not read
    hhInstance = hInstance;
    nnCmdShow = int16_t(nCmdShow);
    // Win32 passes a null hPrevInstance, so the single-instance check and the class registration
    // run at each start. Either one failing ends the program before a window exists.
    if (hPrevInstance == nullptr && !InitApplication(hInstance))
        return 0;
    if (!InitInstance(hInstance, nCmdShow))
        return 0;
    // A failed load leaves a null handle, which dispatchORVAmessage tests for; the program then
    // runs without shortcuts.
    hAccelORVA = LoadAccelerators(hInstance, szAppName);
    return runMessageLoop();
}

int InitApplication(HINSTANCE hInstance)
{
    // Another instance of this user's program has been asked to come forward
    // (restored when minimised); this one ends.
    if (!ClaimSingleInstance(szAppName))
        return 0;
    return registerORVAclass(hInstance);
}

int registerORVAclass(HINSTANCE hInstance)
{
    const DWORD version = GetVersion();
    // The top bit of GetVersion marks the non-NT systems and the low byte holds the major version.
    // A value of 0xC0000004 has the bit set and major 4, so it passes; NT 4 has the bit clear and
    // fails, and Win32s has the bit but major 3, so it fails too.
    const bool win95Family = (version & 0x80000000u) != 0 && (version & 0xFF) >= 4;
    WNDCLASS wc;
    // CS_OWNDC gives the window a device context of its own. StartDrawing1 fetches it once, and
    // the palette and other objects selected into it stay there until exitORVA.
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, szAppName);
    wc.hCursor = nullptr;   // doCursor sets it on every WM_SETCURSOR
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszMenuName = win95Family ? "WIN95" : szAppName;
    wc.lpszClassName = szAppName;
    if (win95Family)
        return RegisterWin95(&wc);
    return RegisterClass(&wc) != 0;
}

int RegisterWin95(const WNDCLASS* wc)
{
    // Works on a copy, so the caller's class record keeps its fields while the small icon is
    // added.
    WNDCLASS ex = *wc;
    ex.hIconSm = LoadIcon(wc->hInstance, "SMALL");
    return RegisterClass(&ex) != 0;
}

void centerWindow(int width, int height, int* left, int* top)
{
    *left = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    *top = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
}

int InitInstance(HINSTANCE hInstance, int nCmdShow)
{
    (void)nCmdShow;
    int left = 0, top = 0;
    // On a 1024 by 768 screen this gives left 512 - 315 = 197 and top 384 - 236 = 148; both halves
    // are integer divisions.
    centerWindow(631, 473, &left, &top);
    // The style lacks WS_VISIBLE, so the window stays hidden until OpenORVA shows it. ORVAwnd is
    // set only when CreateWindow returns, so messages sent during the creation reach WndProc
    // before the global holds the new handle.
    ORVAwnd = CreateWindow(szAppName, szTitle, WS_SYSMENU | WS_MINIMIZEBOX, left, top, 631, 473,
                           nullptr, nullptr, hInstance, nullptr);
    if (ORVAwnd == nullptr)
        return 0;
    // The association is a convenience: the program runs on without it.
    RegisterORV();
    RegisterORVicon();
    OpenORVA();
    return 1;
}

void dispatchORVAmessage(const MSG* msg)
{
    // While an editor, the DXF dialog or the saving-error prompt is open the
    // accelerators are inert: About must not open over a dialog.
    const bool dialogOpen = DLGactive != 0 || DXFDLGactive != 0 || SaveMsgActive != 0;
    // A nonzero result means the key has already been sent on as a command, so the message must
    // not be translated and dispatched a second time.
    if (!dialogOpen && hAccelORVA != nullptr && TranslateAccelerator(msg->hwnd, hAccelORVA, msg))
        return;
    // Return and Escape click a button of the open dialog, prompt or About
    // box; the key goes on to the window as every key does.
    clickButtonOfKey(*msg);
    TranslateMessage(msg);
    DispatchMessage(msg);
}

int runMessageLoop()
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        dispatchORVAmessage(&msg);
    // The loop ends on WM_QUIT, whose wParam is the code given to PostQuitMessage; WM_DESTROY
    // passes 0.
    return int(msg.wParam);
}

// ---- window classes of the child windows -----------------------------------

namespace {

int registerChildClass(HINSTANCE hInstance, const char* name, WNDPROC proc)
{
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(hInstance, "ORVAcrs");
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

int getDlgClass(HINSTANCE hInstance)
{
    return registerChildClass(hInstance, szDlgName, DlgProc);
}

int getDlgClass2(HINSTANCE hInstance)
{
    return registerChildClass(hInstance, szDlgName2, SplashDlgProc2);
}

void initDLGWndClasses()
{
    getDlgClass(hhInstance);
    getDlgClass2(hhInstance);
}

// ---- start-up -----------------------------------------------------------------

void OpenORVA()
{
    // The order carries dependencies. loadCursors fills the handles that doCursor later sets, and
    // StartDrawing1 fills hORVADC, the context the click handlers draw on. The window is still
    // hidden through all of this, so it first appears after LoadBInterface has run, and the splash
    // follows once it is up.
    initMemory();
    initMenus();
    loadCursors();
    initORVA();
    initIFGlobals();
    initInterface();
    initDLGWndClasses();
    getORVAfont();
    StartDrawing1(ORVAwnd, &hORVADC);
    LoadBInterface(1);
    doCursor();
    ShowWindow(ORVAwnd, nnCmdShow);
    UpdateWindow(ORVAwnd);
    getSplash(1);
}

void initMemory()
{
    // A maximum size of 0 makes the heap growable; 1024 bytes is only the initial commitment.
    ORVAheap = HeapCreate(0, 1024, 0);
}

void initMenus()
{
    ORVAmenu = GetMenu(ORVAwnd);
    // The check marks must agree with the start values of the flags: 401 with AutoDraw = 1 and 405
    // with TBackground = 1, both set later by initGeneral. Later changes go through the toggles,
    // which update flag and mark together.
    EnableMenuItem(ORVAmenu, 301, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(ORVAmenu, 301, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(ORVAmenu, 302, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(ORVAmenu, 303, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(ORVAmenu, 401, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(ORVAmenu, 401, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(ORVAmenu, 405, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(ORVAmenu, 405, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(ORVAmenu, 406, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(ORVAmenu, 406, MF_BYCOMMAND | MF_UNCHECKED);
    EnableMenuItem(ORVAmenu, 403, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(ORVAmenu, 403, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(ORVAmenu, 404, MF_BYCOMMAND | MF_ENABLED);
    for (UINT id = 101; id <= 105; ++id)
        EnableMenuItem(ORVAmenu, id, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(ORVAmenu, 201, MF_BYCOMMAND | MF_ENABLED);
}

void loadCursors()
{
    // Each table row holds the address of a cursor variable, so this loop fills the globals
    // themselves. A new cursor needs only a new row.
    for (const CursorTableR& c : CursorTable)
        *c.handle = LoadCursor(hhInstance, c.name);
    // These are copies of handles, not references, so they must come after the loop; taken earlier
    // they would keep the values from before loading.
    cursAEcur = cursAE;
    CZoomActive = 0;
    CCTranslate = CTranslateA;
    CCurrent = cursAEcur;
}

void initORVA()
{
    initBTree();
    initCTree();
    initPTree();
    initColor();   // needs the broadleaf parameters
}

void initInterface()
{
    initWindowZones();
    initGeneral();
    initHeightSpread();
    initViewPoint();
    initZoom();
    initTranslate();
    initSaw();
    initBInterface();
    initCInterface();
    initPInterface();
    initDrawClipRegion();
    initFiles();
    initDXF();
}

void initGeneral()
{
    AutoDraw = 1;
    TBackground = 1;
    DLGactive = 0;
    SaveModelPart = 0;
    SPLASHactive = 0;
    // LoadString cuts a text to the size given and terminates it, so each row's size must match
    // its buffer.
    for (const InterfaceTextR& t : InterfaceTexts)
        LoadString(hhInstance, UINT(t.id), t.buf, t.size);
}

void getORVAfont()
{
    // A positive height asks for a cell height of 12 units, and a width of 0 leaves the width to
    // the font mapper.
    ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
}

void StartDrawing1(HWND hWnd, HDC* hDC)
{
    *hDC = GetDC(hWnd);
    // The palette that was selected before is kept, because exitORVA has to put it back before
    // hPalette can be deleted.
    oldPalette = SelectPalette(*hDC, hPalette, FALSE);
    RealizePalette(*hDC);
}

// ---- window procedure ---------------------------------------------------------

namespace {

void doCommand(HWND hWnd, UINT id, WPARAM wParam, LPARAM lParam)
{
    // 402 and 405 both choose background 1. An id without a case goes to the default procedure
    // with its original parameters.
    switch (id) {
    case 101: doLoadORVAparameters(); break;
    case 102: doSaveORVAparameters(); break;
    case 103: doSaveImageAsBMP(); break;
    case 104: doSaveAsDXF(); break;
    case 105: aSaveModelPart(); break;
    case 107: exitORVA(); break;
    case 201: doCopy(); break;
    case 301: doBroadleaves(); break;
    case 302: doConifers(); break;
    case 303: doPalms(); break;
    case 401: doAutoDraw(); break;
    case 402:
    case 405: doBackground(1); break;
    case 406: doBackground(2); break;
    case 403: doAutoScale(); break;
    case 404: doContUpdate(); break;
    case 501: getSplash(2); break;
    default: DefWindowProc(hWnd, WM_COMMAND, wParam, lParam); break;
    }
}

void paintFromOffscreen(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    // Only the copy is skipped when there is no offscreen context. BeginPaint and EndPaint must
    // still run, since they validate the window; otherwise the system would keep sending WM_PAINT.
    if (hORVAmemDC != nullptr)
        BitBlt(dc, ScreenZone.left, ScreenZone.top, ScreenZone.right - ScreenZone.left,
               ScreenZone.bottom - ScreenZone.top, hORVAmemDC, ScreenZone.left, ScreenZone.top, SRCCOPY);
    EndPaint(hWnd, &ps);
}

}  // namespace

LRESULT WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        doCommand(hWnd, LOWORD(wParam), wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        doORVA(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_RBUTTONDOWN:
        return 0;
    case WM_PAINT:
        paintFromOffscreen(hWnd);   // nothing is drawn anew
        return 0;
    case WM_SETCURSOR:
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Key messages run the choice as well, because pressing or releasing Ctrl changes the zoom
        // and saw cursors while the mouse stands still.
        doCursor();
        return 0;
    case WM_CLOSE:
        // Closing the window frees what Quit frees; Quit's destruction of the
        // window then ends the loop.
        exitORVA();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

// ---- menu toggles ---------------------------------------------------------------

void doAutoDraw()
{
    AutoDraw = AutoDraw ? 0 : 1;
    CheckMenuItem(ORVAmenu, 401, MF_BYCOMMAND | (AutoDraw ? MF_CHECKED : MF_UNCHECKED));
}

void doContUpdate()
{
    ContUpdate = ContUpdate ? 0 : 1;
    CheckMenuItem(ORVAmenu, 404, MF_BYCOMMAND | (ContUpdate ? MF_CHECKED : MF_UNCHECKED));
}

void doBackground(int16_t wB)
{
    // Choosing the background already in use causes no redraw.
    if (TBackground == wB)
        return;
    setBackground(wB);
    activateDrawing(1);
}

void setBackground(int16_t wB)
{
    // Any value other than 2 counts as white. The two menu marks act as a pair, so one is cleared
    // whenever the other is set, and CZoomActive moves along because toolCursor uses it as the
    // index into the zoom cursor arrays.
    if (wB == 2) {
        CheckMenuItem(ORVAmenu, 405, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(ORVAmenu, 406, MF_BYCOMMAND | MF_CHECKED);
        TBackground = 2;
        CZoomActive = 1;
    } else {
        CheckMenuItem(ORVAmenu, 406, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(ORVAmenu, 405, MF_BYCOMMAND | MF_CHECKED);
        TBackground = 1;
        CZoomActive = 0;
    }
}

// ---- cursor ---------------------------------------------------------------------

namespace {

// Steps 4-7 of the cursor choice: the current canvas tool's cursor.
HCURSOR toolCursor(bool ctrl)
{
    // Ctrl turns zooming in into zooming out. At the end of the range the plain cursor replaces
    // the directional one: with ZoomFactor 6 it is CZoom without Ctrl but CZoomOut with it, and
    // with ZoomFactor 0 it is the other way round, CZoomIn and CZoom.
    if (ZoomActive == 1) {
        if (ctrl)
            return ZoomFactor == 0 ? CZoom[CZoomActive] : CZoomOut[CZoomActive];
        return ZoomFactor == 6 ? CZoom[CZoomActive] : CZoomIn[CZoomActive];
    }
    if (TranslateActive == 1)
        return ignoreTranslate == 1 ? CTranslateNA : CCTranslate;
    if (SawActive == 1) {
        // Ctrl is tested first, so CSawU shows whatever SAWn holds; the value 50 matters only
        // without Ctrl.
        if (ctrl)
            return CSawU;
        return SAWn == 50 ? CSawD : CSaw;
    }
    return SaveModelPart == 1 ? CCross : cursAEcur;
}

}  // namespace

void doCursor()
{
    HCURSOR cursor;
    // The busy states come first and ignore the mouse position. Only when neither a count nor
    // ModelMode 5 is on does the place of the pointer decide.
    if (CountSegments) {
        cursor = DXFDLGactive ? CClock : CClockC;
    } else if (ModelMode == 5) {
        cursor = CClockS;
    } else {
        POINT p;
        GetCursorPos(&p);
        // GetCursorPos reports screen coordinates, while the canvas rectangle is tested in those
        // of the window. Outside it, or with a dialog, prompt or splash up, the tool cursors give
        // way to ORVAcrs.
        ScreenToClient(ORVAwnd, &p);
        if (!PtInRect(&PaintZoneIn2, p) || DXFDLGactive || SaveMsgActive || SPLASHactive)
            cursor = ORVAcrs;
        else
            cursor = toolCursor((GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0);
    }
    SetCursor(cursor);
}

HCURSOR getCCurrent()
{
    // Gives the tool's cursor as if Ctrl were up, without the busy and position tests of doCursor.
    return toolCursor(false);
}

// ---- Quit -------------------------------------------------------------------------

void exitORVA()
{
    // The window is closed at most once: a close during the destruction is
    // not a second Quit.
    if (ORVAwnd == nullptr || !IsWindow(ORVAwnd))
        return;
    if (DLGwnd2 != nullptr)
        releaseSplashWindow();

    // The array holds addresses, so the loop clears the globals as well as deleting the regions.
    HRGN* regions[] = {&SliderUpRgn, &SliderUpRgnOff, &SliderDwRgn, &SliderDwRgnOff, &clipDrawR};
    for (HRGN* r : regions) {
        if (*r != nullptr)
            DeleteObject(*r);
        *r = nullptr;
    }

    // GDI objects must not be deleted while selected into a context. Stock objects therefore go
    // into the contexts first, and the brushes and pens are deleted after that; the palette and
    // font below follow the same pattern.
    HDC dcs[7] = {hORVADC, hORVAmemDC, hBPLmemDC[0], hBPLmemDC[1], hBPLmemDC[2], hBPLmemDC[3],
                  hCANVASmemDC};
    for (HDC dc : dcs) {
        if (dc == nullptr)
            continue;
        if (dc != hCANVASmemDC)
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
        SelectObject(dc, GetStockObject(BLACK_PEN));
    }
    deleteORVAbrush(0, 255);
    deleteORVApens(0, 255);

    // Stock objects stand in when no earlier palette or font was remembered, so something can
    // always be selected in place of the ones about to be deleted.
    HPALETTE previous = oldPalette != nullptr ? oldPalette : GetStockObject(DEFAULT_PALETTE);
    HFONT previousFont = oldORVAfont != nullptr ? oldORVAfont : GetStockObject(SYSTEM_FONT);
    for (HDC dc : dcs) {
        if (dc == nullptr)
            continue;
        SelectPalette(dc, previous, FALSE);
        SelectObject(dc, previousFont);
    }
    DeleteObject(hPalette);
    hPalette = nullptr;
    DeleteObject(ORVAfont);
    ORVAfont = nullptr;

    // The original bitmap goes back into the context before the program's own bitmap and the
    // context are deleted. The parameters are references, so the globals become null, and
    // paintFromOffscreen then skips its copy.
    auto freeOffscreen = [](HDC& dc, HBITMAP& bitmap, HBITMAP& old) {
        if (dc == nullptr)
            return;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        dc = nullptr;
        bitmap = old = nullptr;
    };
    freeOffscreen(hORVAmemDC, ORVAmem, oldORVAmem);
    for (int i = 0; i < 4; ++i)
        freeOffscreen(hBPLmemDC[i], BPLmem[i], oldBPLmem[i]);
    freeOffscreen(hCANVASmemDC, CANVASmem, oldCANVASmem);

    ReleaseDC(ORVAwnd, hORVADC);
    hORVADC = nullptr;
    HWND w = ORVAwnd;
    // WM_DESTROY is handled inside this call, before it returns. ORVAwnd keeps its old value
    // afterwards, so a later call is turned away by the IsWindow test at the top.
    DestroyWindow(w);   // WM_DESTROY posts the quit message
}

// ---- click routing ----------------------------------------------------------

void doParameters(POINT pnt, int* found)
{
    // For any other TreeType found stays as it was, so doORVA goes on to the next handler.
    switch (TreeType) {
    case 1: doBParameters(pnt, found); break;
    case 2: doCParameters(pnt, found); break;
    case 3: doPParameters(pnt, found); break;
    default: break;
    }
}

void doLevelGroup1(POINT pnt, int* found)
{
    switch (TreeType) {
    case 1: doLevelGroup1B(hORVADC, pnt, found); break;
    case 2: doLevelGroup1C(hORVADC, pnt, found); break;
    case 3: doLevelGroup1P(hORVADC, pnt, found); break;
    default: break;
    }
}

void doLevelGroup2(POINT pnt, int* found)
{
    switch (TreeType) {
    case 1: doLevelGroup2B(hORVADC, pnt, found); break;
    case 2: doLevelGroup2C(hORVADC, pnt, found); break;
    case 3: doLevelGroup2P(hORVADC, pnt, found); break;
    default: break;
    }
}

void doLevelGroup3(POINT pnt, int* found)
{
    // The three kinds share one handler here, so the type needs only a range check.
    if (TreeType >= 1 && TreeType <= 3)
        doLevelGroup33(hORVADC, pnt, found);
}

void doCanvas(POINT pnt)
{
    // -1 means no canvas tool is chosen: the click then picks a model part while SaveModelPart is
    // 1, the state for which toolCursor shows CCross, and otherwise sets the view point.
    switch (ActiveLevel4) {
    case -1:
        if (SaveModelPart == 1)
            DoSaveModelPart(ORVAwnd, pnt);
        else
            DoViewPoint(pnt);
        break;
    case 0: DoZoom(pnt); break;
    case 1: DoTranslate(pnt); break;
    case 2: DoSaw(pnt); break;
    default: break;
    }
}

void doORVA(HWND hWnd, POINT pnt)
{
    if (SPLASHactive == 2)
        closeSplash();   // the click then goes on as if the About box had not been there
    if (SaveMsgActive) {
        MessageBeep(0);   // the saving-error prompt is modal
        return;
    }
    // While the DXF dialog is open, clicks in the main window are dropped without a beep.
    if (DXFDLGactive)
        return;
    // The handlers form a chain: the first one to set found takes the click, and the rest are
    // skipped. A hit in doSlider, for example, keeps the level groups, the draw button and the
    // canvas from seeing the point. doCanvas comes last because it has no found result to pass a
    // click on with.
    int found = 0;
    doParameters(pnt, &found);
    if (!found)
        doSlider(hWnd, pnt, &found);
    if (!found)
        doLevelGroup1(pnt, &found);
    if (!found)
        doLevelGroup2(pnt, &found);
    if (!found)
        doLevelGroup3(pnt, &found);
    if (!found)
        doDraw(hORVADC, pnt, &found);
    if (!found)
        doLevelGroup4(pnt, &found);
    if (!found)
        doCanvas(pnt);
}

