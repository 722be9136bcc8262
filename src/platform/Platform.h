// Orva's own small window-system layer: windows with window procedures, one
// message queue, device contexts on plain RGB surfaces, palette, pens, brushes,
// regions, text, resources, menus, clipboard, file dialogs, files, a private
// heap and a few system services. The shapes follow the classic desktop API the
// program was designed against, so the rest of the code reads like its design;
// every rule here is our own and exact. No Qt type appears in this header;
// only src/platform/*.cpp include Qt. Test hooks live in PlatformTest.h.
//
// Index:
//   1. basic types, handles, rectangles
//   2. windows and window classes
//   3. messages and the queue
//   4. menus and accelerators
//   5. device contexts, palette, pens, brushes, bitmaps
//   6. drawing: pixels, lines, rectangles, block copies, text
//   7. regions and clipping
//   8. resources
//   9. services: time, keys, cursors, beep, screen, clipboard, dialogs
//  10. files with error numbers
//  11. private heap
//  12. single instance
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>

#include "platform/Surface.h"

// ==== 1. basic types, handles, rectangles ==================================
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using SHORT = int16_t;
using BOOL = int;
using ATOM = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
// A colour: 0x00RRGGBB like a Surface pixel, or 0x01000000 | index for a
// palette index (resolved against the palette selected into the DC).
using COLORREF = uint32_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

struct WindowRec;
struct DCRec;
struct GdiObject;      // bitmaps, brushes, pens, regions, fonts, palettes
struct CursorRec;
struct IconRec;
struct MenuRec;
struct AccelRec;
struct KernelObject;   // files and heaps
struct InstanceRec;

using HWND = WindowRec*;
using HDC = DCRec*;
// One handle type for every graphics object, as the classic API's casts
// assume; the object knows its own kind.
using HGDIOBJ = GdiObject*;
using HBITMAP = GdiObject*;
using HBRUSH = GdiObject*;
using HPEN = GdiObject*;
using HRGN = GdiObject*;
using HFONT = GdiObject*;
using HPALETTE = GdiObject*;
using HCURSOR = CursorRec*;
using HICON = IconRec*;
using HMENU = MenuRec*;
using HACCEL = AccelRec*;
using HANDLE = KernelObject*;
using HINSTANCE = InstanceRec*;

struct POINT { LONG x = 0; LONG y = 0; };
using tagPOINT = POINT;
struct SIZE { LONG cx = 0; LONG cy = 0; };
// Right and bottom are exclusive.
struct RECT { LONG left = 0; LONG top = 0; LONG right = 0; LONG bottom = 0; };

inline constexpr COLORREF RGB(int r, int g, int b) { return RGBpix(r, g, b); }
inline constexpr COLORREF PALETTEINDEX(int i) { return 0x01000000u | uint32_t(i & 255); }
inline constexpr BYTE GetRValue(COLORREF c) { return BYTE(c >> 16); }
inline constexpr BYTE GetGValue(COLORREF c) { return BYTE(c >> 8); }
inline constexpr BYTE GetBValue(COLORREF c) { return BYTE(c); }

inline constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
inline constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
// Mouse points travel in lParam as two signed 16-bit client coordinates.
inline constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return LPARAM(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16));
}
inline constexpr WPARAM MAKEWPARAM(int lo, int hi) { return WPARAM(uint32_t(MAKELPARAM(lo, hi))); }
inline constexpr int GET_X_LPARAM(LPARAM l) { return int(int16_t(uint16_t(l & 0xFFFF))); }
inline constexpr int GET_Y_LPARAM(LPARAM l) { return int(int16_t(uint16_t((l >> 16) & 0xFFFF))); }

BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL PtInRect(const RECT* r, POINT p);            // left <= x < right, top <= y < bottom
BOOL IsRectEmpty(const RECT* r);
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);  // FALSE and empty when disjoint
BOOL EqualRect(const RECT* a, const RECT* b);

// ==== 2. windows and window classes ========================================
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_OWNDC = 0x0020;

inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;

inline constexpr int CW_USEDEFAULT = int(0x80000000);

// A top-level window's outer size, as CreateWindow and MoveWindow take it,
// includes a fixed frame: 1 pixel each side, and 40 pixels of caption and
// menu bar, so 631 x 473 gives a 629 x 433 client area. Child windows have
// no frame. (GetWindowRect reports the frame the window system gives a
// shown window.)
inline constexpr int kFrameCX = 2;
inline constexpr int kFrameCY = 40;

enum : int {  // ShowWindow commands
    SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOW = 5,
    SW_MINIMIZE = 6, SW_SHOWNA = 8, SW_RESTORE = 9, SW_SHOWDEFAULT = 10
};

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;       // set by DefWindowProc on WM_SETCURSOR
    HBRUSH hbrBackground = nullptr;  // not used: windows repaint from offscreens
    const char* lpszMenuName = nullptr;  // menu resource; top-level windows only
    const char* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

HINSTANCE GetModuleHandle(const char* name);   // nullptr: this program
ATOM RegisterClass(const WNDCLASS* wc);        // 0 when the name is taken or invalid
BOOL UnregisterClass(const char* className, HINSTANCE h);

// Sends WM_CREATE before returning. A WS_CHILD window lies at (x, y) of its
// parent's client area and stays above the children created before it; a
// top-level window gets a real desktop window with a fixed client area.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE h, void* param);
// Sends WM_DESTROY to the window, then destroys its children the same way;
// drops the window's queued messages and invalidates what it uncovered.
BOOL DestroyWindow(HWND w);
BOOL IsWindow(HWND w);
BOOL ShowWindow(HWND w, int cmd);              // previous visibility
BOOL IsWindowVisible(HWND w);                  // itself and all ancestors shown
BOOL IsIconic(HWND w);
BOOL EnableWindow(HWND w, BOOL enable);        // disabled windows get no input
BOOL IsWindowEnabled(HWND w);
BOOL BringWindowToTop(HWND w);
BOOL SetForegroundWindow(HWND w);
BOOL MoveWindow(HWND w, int x, int y, int width, int height, BOOL repaint);
HWND GetParent(HWND w);
HWND FindWindow(const char* className, const char* title);  // this process only
BOOL GetClientRect(HWND w, RECT* r);           // (0, 0, client width, client height)
BOOL GetWindowRect(HWND w, RECT* r);           // outer rectangle in screen pixels, as the window system has it
BOOL ClientToScreen(HWND w, POINT* p);
BOOL ScreenToClient(HWND w, POINT* p);

// Painting: a window's surface is what the display shows for it. Nothing is
// drawn by the layer itself: uncovered or invalidated parts only raise
// WM_PAINT, and the window procedure copies from its offscreen bitmaps.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
BOOL InvalidateRect(HWND w, const RECT* r, BOOL erase);   // nullptr: whole client
BOOL ValidateRect(HWND w, const RECT* r);
BOOL GetUpdateRect(HWND w, RECT* r, BOOL erase);          // FALSE when nothing is invalid
BOOL UpdateWindow(HWND w);          // sends WM_PAINT at once when part is invalid
HDC BeginPaint(HWND w, PAINTSTRUCT* ps);
BOOL EndPaint(HWND w, const PAINTSTRUCT* ps);

// ==== 3. messages and the queue ============================================
enum : UINT {
    WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ACTIVATEAPP = 0x001C, WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106,
    WM_COMMAND = 0x0111,
    WM_MOUSEFIRST = 0x0200, WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSELAST = 0x0209,
    WM_USER = 0x0400
};
// wParam of mouse messages: buttons and keys held.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
// LOWORD(lParam) of WM_SETCURSOR.
inline constexpr int HTCLIENT = 1;
// Key messages: wParam is the virtual key; lParam bits 0-15 repeat count,
// bits 16-23 the key's ASCII character (0 when none), bit 29 Alt held,
// bit 30 set on a held key's repeat (the key was down already), bit 31 set
// on release. A held key repeats as key-downs alone. TranslateMessage turns
// a key-down with a character into WM_CHAR (WM_SYSCHAR with Alt).

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;   // GetTickCount() when queued
    POINT pt;         // pointer in screen pixels when queued
    // The layer's own: on input from the window system, the modifiers held
    // at its event, which taking it from the queue makes GetKeyState's
    // answer; 0 on other messages.
    unsigned held = 0;
};

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Filters: hwnd nullptr takes every window's messages (and thread messages),
// else only that window's; min = max = 0 takes every message, else
// min <= message <= max. WM_PAINT is produced, lowest in priority, for a
// window with an invalid part. Mouse moves coalesce.
// GetMessage blocks (no spinning) until a matching message exists; FALSE for WM_QUIT.
BOOL GetMessage(MSG* m, HWND hwnd, UINT min, UINT max);
BOOL PeekMessage(MSG* m, HWND hwnd, UINT min, UINT max, UINT removeFlags);
BOOL WaitMessage();              // blocks until a new message is queued
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l);   // hwnd nullptr: thread message
void PostQuitMessage(int exitCode);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l);  // calls the window procedure
LRESULT DispatchMessage(const MSG* m);
BOOL TranslateMessage(const MSG* m);
// WM_CLOSE destroys; WM_PAINT validates; WM_SETCURSOR sets the class cursor.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l);

// Mouse capture. While a button is held after a press in a window, that
// window keeps the mouse as if captured, and a release anywhere (also outside
// the program's window) reaches it; losing the activation mid-drag delivers
// the release. SetCapture extends this beyond the button press.
HWND SetCapture(HWND w);
BOOL ReleaseCapture();
HWND GetCapture();

// ==== 4. menus and accelerators ============================================
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT kMenuFail = 0xFFFFFFFFu;

HMENU LoadMenu(HINSTANCE h, const char* name);   // nullptr when the resource is missing
HMENU GetMenu(HWND w);
BOOL SetMenu(HWND w, HMENU m);
HMENU GetSubMenu(HMENU m, int pos);
int GetMenuItemCount(HMENU m);
// By command (searched through submenus) or by position; previous state, or kMenuFail.
UINT EnableMenuItem(HMENU m, UINT item, UINT flags);
UINT CheckMenuItem(HMENU m, UINT item, UINT flags);
UINT GetMenuState(HMENU m, UINT item, UINT flags);   // MF_GRAYED | MF_CHECKED | MF_POPUP ...
BOOL DrawMenuBar(HWND w);
BOOL DestroyMenu(HMENU m);
// Choosing an enabled item posts WM_COMMAND (LOWORD(wParam) = id, HIWORD 0).

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
    BYTE fVirt = 0;   // FVIRTKEY: key is a virtual key; else an ASCII character
    WORD key = 0;
    WORD cmd = 0;
};
HACCEL LoadAccelerators(HINSTANCE h, const char* name);
HACCEL CreateAcceleratorTable(const ACCEL* a, int n);
BOOL DestroyAcceleratorTable(HACCEL a);
// A match sends WM_COMMAND (HIWORD(wParam) = 1) to hwnd and returns nonzero.
int TranslateAccelerator(HWND hwnd, HACCEL a, const MSG* m);

// ==== 5. device contexts, palette, pens, brushes, bitmaps ==================
struct PALETTEENTRY { BYTE peRed = 0; BYTE peGreen = 0; BYTE peBlue = 0; BYTE peFlags = 0; };
inline constexpr BYTE PC_RESERVED = 0x01;
struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;         // at most 256
    PALETTEENTRY palPalEntry[256];
};

HDC GetDC(HWND w);                 // the window surface; CS_OWNDC windows keep one DC
int ReleaseDC(HWND w, HDC dc);
HDC CreateCompatibleDC(HDC dc);    // memory DC holding a 1 x 1 bitmap until one is selected
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);   // black pixels
HBITMAP CreateBitmapSurface(int width, int height);              // same, without a DC

HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC dc, HPALETTE p, BOOL forceBackground);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE p, UINT start, UINT n, PALETTEENTRY* out);

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
HBRUSH CreateSolidBrush(COLORREF c);
HPEN CreatePen(int style, int width, COLORREF c);   // width is always drawn as 1

enum : int {
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
    NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13,
    DEFAULT_PALETTE = 15
};
HGDIOBJ GetStockObject(int which);     // never deleted
inline constexpr int COLOR_WINDOW = 5;
HBRUSH GetSysColorBrush(int index);

// Returns the object of the same kind the DC held before. A region is not
// held: selecting one clips to a copy of it and returns nullptr. Palettes go
// through SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Stock objects are never deleted; deleting an object a DC still holds is
// refused (FALSE), as is any handle that is not a live object.
BOOL DeleteObject(HGDIOBJ obj);

// The pixels behind a DC or bitmap, for code that writes them directly
// (row-major 0x00RRGGBB). Window DCs give the window surface.
Surface* GetDCSurface(HDC dc);
Surface* GetBitmapSurface(HBITMAP b);
BOOL GetBitmapSize(HBITMAP b, SIZE* s);
// The RGB a COLORREF draws on this DC (palette indices through its palette).
uint32_t ResolveColor(HDC dc, COLORREF c);

// ==== 6. drawing ===========================================================
// Raster modes for pens: R2_COPYPEN sets the pen colour, R2_NOT inverts the
// pixel (so drawing twice restores it). Fills, pixels and copies ignore it.
inline constexpr int R2_NOT = 6;
inline constexpr int R2_COPYPEN = 13;
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);   // the RGB set, or 0xFFFFFFFF when clipped
BOOL SetPixelV(HDC dc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC dc, int x, int y);               // 0xFFFFFFFF outside the surface

// Lines: from the current position to (x, y) with the selected pen; the end
// pixel is not drawn, a zero-length line draws nothing. Pixel rule
// (Bresenham, integer error): x-major when |dx| > |dy| (else y-major, ties
// too); e = 2|minor| - |major|; per step set the pixel, then e <= 0 ? e += 2|minor|
// : (minor += step, e += 2|minor| - 2|major|).
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* pts, int n);

int FillRect(HDC dc, const RECT* r, HBRUSH b);    // left..right-1 x top..bottom-1
int FrameRect(HDC dc, const RECT* r, HBRUSH b);   // 1-pixel border inside r
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);  // pen border, brush inside

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
// Copies (or fills) w x h; parts outside either surface or the clip are skipped.
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);

// Text: one line in the selected font (a 12-pixel proportional sans face).
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF SetBkColor(HDC dc, COLORREF c);
int SetBkMode(HDC dc, int mode);
inline constexpr int VARIABLE_PITCH = 2;
inline constexpr int FF_SWISS = 0x20;
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
// height > 0: cell height in pixels (ascent + descent); < 0: character height.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                 DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, const char* faceName);
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
// UTF-8 text (len -1: up to the terminator). In OPAQUE mode the text's own
// box is filled with the background colour first. Clipped to r unless DT_NOCLIP.
int DrawText(HDC dc, const char* text, int len, RECT* r, UINT format);
BOOL TextOut(HDC dc, int x, int y, const char* text, int len);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int len, SIZE* s);

// ==== 7. regions and clipping ==============================================
// Pixel rule: a pixel belongs to a region when its centre (x + 0.5, y + 0.5)
// lies inside. A rectangle region holds left..right-1 x top..bottom-1.
inline constexpr int ALTERNATE = 1;   // even-odd
inline constexpr int WINDING = 2;     // non-zero
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_ERROR = 0;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* r);
HRGN CreatePolygonRgn(const POINT* pts, int n, int fillMode);
BOOL PtInRegion(HRGN r, int x, int y);
int GetRgnBox(HRGN r, RECT* box);
int OffsetRgn(HRGN r, int dx, int dy);
BOOL FillRgn(HDC dc, HRGN r, HBRUSH b);
BOOL PaintRgn(HDC dc, HRGN r);                 // with the selected brush
int SelectClipRgn(HDC dc, HRGN r);             // nullptr removes the clip

// ==== 8. resources =========================================================
// Compiled in from resources/ (formats: see platform.cmake).
int LoadString(HINSTANCE h, UINT id, char* buf, int size);   // length copied; 0 and "" when missing
HBITMAP LoadBitmap(HINSTANCE h, const char* name);           // a new bitmap; nullptr when missing
inline const char* const IDC_ARROW = "#arrow";
inline const char* const IDC_WAIT = "#wait";
inline const char* const IDC_CROSS = "#cross";
inline const char* const IDI_APPLICATION = "#application";
HCURSOR LoadCursor(HINSTANCE h, const char* name);   // shared; nullptr when missing
HICON LoadIcon(HINSTANCE h, const char* name);       // shared; nullptr when missing
// The raw bytes of a resource file by its path under resources/ (for
// example "icons/OrvaDoc.png"); FALSE when it is not compiled in.
BOOL GetResourceBytes(const char* path, std::vector<uint8_t>* out);

// ==== 9. services ==========================================================
DWORD GetTickCount();        // monotonic milliseconds
// Waits ms milliseconds; the display stays painted but no message is
// dispatched and queued input waits.
void Sleep(DWORD ms);

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_OEM_2 = 0xBF;   // the "/ ?" key
// High bit (0x8000) set while the key is held: GetAsyncKeyState as of the
// latest input event the window system delivered, GetKeyState as of the
// input message last taken from the queue (GetMessage, PeekMessage with
// PM_REMOVE), so that a message's handler sees the keys of its own event.
SHORT GetAsyncKeyState(int vk);
SHORT GetKeyState(int vk);

HCURSOR SetCursor(HCURSOR c);        // previous
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* p);         // screen pixels

inline constexpr UINT MB_OK = 0;
inline constexpr UINT MB_ICONHAND = 0x10;
BOOL MessageBeep(UINT type);

// Screen pixels count from the primary monitor's top-left corner; other
// monitors may lie at negative places. SM_CXSCREEN and SM_CYSCREEN give the
// primary monitor's size.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);
// TRUE when every pixel of the window's outer rectangle lies on one monitor
// or another. Where the window system tells no program where its windows
// are (Wayland), every window is taken to lie on the screens.
BOOL IsWindowOnScreens(HWND w);
// The program owns the active window: TRUE from start until the first loss
// of the activation, then whenever one of its windows is active.
BOOL IsAppActive();
HWND GetActiveWindow();              // the active top-level window, or nullptr
DWORD GetVersion();                  // major in the low byte; NT family (high bit clear)
DWORD GetModuleFileName(HINSTANCE h, char* buf, DWORD size);   // length; 0 on failure

// Clipboard: one image format. SetClipboardData takes the bitmap over.
inline constexpr UINT CF_BITMAP = 2;
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HBITMAP b);
HBITMAP GetClipboardData(UINT format);   // a new bitmap the caller deletes; nullptr when none
BOOL CloseClipboard();

// File dialogs. lpstrFilter: pairs of "description\0pattern\0", ending "\0\0".
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
struct OPENFILENAME {
    HWND hwndOwner = nullptr;
    const char* lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    char* lpstrFile = nullptr;       // in: proposed name; out: chosen path
    DWORD nMaxFile = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;   // added when the chosen name has no extension
};
// FALSE when cancelled or the path does not fit nMaxFile.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
// Why the last file dialog returned FALSE: 0 for a cancel, FNERR_BUFFERTOOSMALL
// when the chosen path did not fit lpstrFile (nMaxFile bytes with its end).
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
DWORD CommDlgExtendedError();

// ==== 10. files with error numbers =========================================
// Error numbers users see: 2 missing file, 3 missing path, 5 access denied,
// 32 in use, 80 exists, 112 disk full, 87 bad argument, 222 not a regular
// file, 1117 device I/O, 1921 a name whose links lead round a loop.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_BAD_FILE_TYPE = 222;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
inline constexpr DWORD ERROR_IO_DEVICE = 1117;
inline constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;
DWORD ErrorFromErrno(int e);
DWORD GetLastError();
void SetLastError(DWORD e);

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t(0));

// CREATE_ALWAYS and CREATE_NEW write to a file without a name in the
// target's folder (where the file system has none, a hidden temporary name),
// named and renamed over the target by CloseHandle only when every write, the
// flush, the sync, the folder's sync and the close succeeded; otherwise the
// target is untouched and nothing is left beside it. After the rename the
// folder is synced again (the file has replaced the target whatever that
// sync says). A new file takes 0666 less the umask, a replaced one keeps its
// mode. The target of a symbolic link is the file it points at (the link
// stays); an existing target without write permission is refused (5) for
// every user. The other dispositions open only a regular file, without
// waiting: a folder is refused with 5, anything else (a pipe, a socket, a
// device) with 222. Failures set GetLastError.
HANDLE CreateFile(const char* path, DWORD access, DWORD share, void* security,
                  DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE f, void* buf, DWORD n, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE f, const void* buf, DWORD n, DWORD* written, void* overlapped);
DWORD SetFilePointer(HANDLE f, LONG distance, LONG* high, DWORD method);
BOOL SetEndOfFile(HANDLE f);        // truncates at the current position
DWORD GetFileSize(HANDLE f, DWORD* high);
BOOL FlushFileBuffers(HANDLE f);
BOOL CloseHandle(HANDLE h);         // files (commits, see above); heaps are HeapDestroy
// Closes a file written through CREATE_ALWAYS or CREATE_NEW without
// committing it: the temporary file goes, the target stays as it was.
BOOL AbandonFile(HANDLE f);
BOOL DeleteFile(const char* path);

// ==== 11. private heap =====================================================
inline constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
HANDLE HeapCreate(DWORD options, size_t initialSize, size_t maximumSize);  // max 0: growable
void* HeapAlloc(HANDLE heap, DWORD flags, size_t n);      // nullptr when out of memory
void* HeapReAlloc(HANDLE heap, DWORD flags, void* p, size_t n);
BOOL HeapFree(HANDLE heap, DWORD flags, void* p);         // nullptr p: TRUE, nothing done
size_t HeapSize(HANDLE heap, DWORD flags, const void* p); // (size_t)-1 for a foreign block
BOOL HeapDestroy(HANDLE heap);                            // frees every block
size_t HeapAllocationCount(HANDLE heap);                  // blocks currently allocated

// ==== 12. single instance ==================================================
// TRUE: this process holds the user's claim under this name (in its
// session: the runtime folder, else the temporary folder) and answers later
// starts until it ends (under the next of a few names where another user
// holds the first); or the claim cannot be had (no such folder, or other
// users hold every name), and it runs unguarded. FALSE: another
// program holds it and has restored (when minimised) and raised its first
// top-level window, with the activation token the desktop gave this start
// where the window system takes one (where nothing could bring the window
// forward, the start says so on stderr); or, after a minute in which that program neither
// answered nor let go, the request is left with it and
// SingleInstanceGaveUp() says so. A start that finds the holder starting or
// ending waits until it answers or lets go.
BOOL ClaimSingleInstance(const char* name);
// Whether the last claim ended its start without an answer; such a start
// ends with kExitUnanswered (EX_TEMPFAIL: the user may try again).
bool SingleInstanceGaveUp();
constexpr int kExitUnanswered = 75;

// ==== 13. desktop registration =============================================
// A document type made known to the desktop, per user, under $XDG_DATA_HOME
// (or ~/.local/share): a desktop entry that starts the program (no file
// argument) and a MIME package mapping the pattern to the type and its icon,
// both named by the name the program's windows carry (orva-studio).
// Every file is written through CreateFile (temporary name, then rename),
// and only where it changes; the user's MIME and desktop entry databases are
// then rebuilt from them in the background, where the tools are installed.
struct DesktopDocumentType {
    const char* appName;      // the entry's Name
    const char* appComment;   // the entry's Comment
    const char* categories;   // the entry's Categories ("A;B;")
    const char* mimeType;     // "application/x-..."
    const char* typeComment;  // the type's comment
    const char* pattern;      // glob pattern of the type's files
    const char* mimeIcon;     // icon name of the type
    const char* appIcon;      // icon name of the program
};
BOOL RegisterDesktopDocumentType(const DesktopDocumentType& t, const char* programPath);
// One PNG icon of size x size pixels in the user's hicolor theme;
// context "apps" or "mimetypes".
BOOL InstallDesktopIcon(const char* context, const char* name, int size, const void* png, size_t n);
// The Exec value of a desktop entry for a program path (quoted, escaped).
std::string desktopExecQuote(const std::string& path);
