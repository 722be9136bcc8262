// Temporary link stubs while the platform layer is written; replaced by the real sources.
#include "platform/PlatformTest.h"
// Gives the linker a definition for the window, message, drawing, file, heap and test-hook
// functions of the platform layer, without any behaviour behind them. Each body that returns a
// value returns an empty-brace value, so BOOL results read as false, counts and colours as 0, and
// pointer handles as null; the void ones do nothing. No arguments are read, no out-parameters are
// written and no state is kept, so calls do not affect one another and their order makes no
// difference. A caller therefore takes its failure or nothing-there path, and must not read a
// result structure it did not fill itself.
BOOL SetRect(RECT* r, int left, int top, int right, int bottom) { return {}; }
BOOL PtInRect(const RECT* r, POINT p) { return {}; }
// False here is not a measurement: a rectangle of 0, 0, 0, 0 also gets false, so a caller that
// skips work on empty rectangles goes on with it.
BOOL IsRectEmpty(const RECT* r) { return {}; }
BOOL OffsetRect(RECT* r, int dx, int dy) { return {}; }
BOOL InflateRect(RECT* r, int dx, int dy) { return {}; }
// The out rectangle keeps whatever the caller had in it, so only the false result may be used, not
// the contents of out.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) { return {}; }
BOOL EqualRect(const RECT* a, const RECT* b) { return {}; }
HINSTANCE GetModuleHandle(const char* name) { return {}; }
// Zero is the Win32 failure value for a class atom, so a program that checks its registration
// stops here, before it creates a window.
ATOM RegisterClass(const WNDCLASS* wc) { return {}; }
BOOL UnregisterClass(const char* className, HINSTANCE h) { return {}; }
// The null handle comes back without the class's window procedure being called, so no creation
// message arrives and param is not handed on.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE h, void* param) { return {}; }
BOOL DestroyWindow(HWND w) { return {}; }
BOOL IsWindow(HWND w) { return {}; }
BOOL ShowWindow(HWND w, int cmd) { return {}; }
BOOL IsWindowVisible(HWND w) { return {}; }
BOOL IsIconic(HWND w) { return {}; }
BOOL EnableWindow(HWND w, BOOL enable) { return {}; }
BOOL IsWindowEnabled(HWND w) { return {}; }
BOOL BringWindowToTop(HWND w) { return {}; }
BOOL SetForegroundWindow(HWND w) { return {}; }
BOOL MoveWindow(HWND w, int x, int y, int width, int height, BOOL repaint) { return {}; }
HWND GetParent(HWND w) { return {}; }
HWND FindWindow(const char* className, const char* title) { return {}; }
// False with r unwritten: a caller that ignores the result and computes right - left works on its
// own earlier values.
BOOL GetClientRect(HWND w, RECT* r) { return {}; }
BOOL GetWindowRect(HWND w, RECT* r) { return {}; }
BOOL ClientToScreen(HWND w, POINT* p) { return {}; }
BOOL ScreenToClient(HWND w, POINT* p) { return {}; }
BOOL InvalidateRect(HWND w, const RECT* r, BOOL erase) { return {}; }
BOOL ValidateRect(HWND w, const RECT* r) { return {}; }
BOOL GetUpdateRect(HWND w, RECT* r, BOOL erase) { return {}; }
BOOL UpdateWindow(HWND w) { return {}; }
// Neither ps nor its paint rectangle is filled in, and the null DC tells the caller there is
// nothing to draw on.
HDC BeginPaint(HWND w, PAINTSTRUCT* ps) { return {}; }
BOOL EndPaint(HWND w, const PAINTSTRUCT* ps) { return {}; }
// Zero is what GetMessage gives for WM_QUIT, so the usual loop that runs while the result is
// nonzero ends before its first pass, with m unset.
BOOL GetMessage(MSG* m, HWND hwnd, UINT min, UINT max) { return {}; }
// False means no message waiting and returns at once, so a loop that polls until a message comes
// would spin.
BOOL PeekMessage(MSG* m, HWND hwnd, UINT min, UINT max, UINT removeFlags) { return {}; }
BOOL WaitMessage() { return {}; }
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return {}; }
void PostQuitMessage(int exitCode) {}
// No window procedure runs, and the 0 looks the same as a handler's own 0, so the result can't
// show whether the message was handled.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return {}; }
LRESULT DispatchMessage(const MSG* m) { return {}; }
BOOL TranslateMessage(const MSG* m) { return {}; }
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return {}; }
HWND SetCapture(HWND w) { return {}; }
BOOL ReleaseCapture() { return {}; }
HWND GetCapture() { return {}; }
HMENU LoadMenu(HINSTANCE h, const char* name) { return {}; }
HMENU GetMenu(HWND w) { return {}; }
BOOL SetMenu(HWND w, HMENU m) { return {}; }
HMENU GetSubMenu(HMENU m, int pos) { return {}; }
int GetMenuItemCount(HMENU m) { return {}; }
UINT EnableMenuItem(HMENU m, UINT item, UINT flags) { return {}; }
UINT CheckMenuItem(HMENU m, UINT item, UINT flags) { return {}; }
// Zero carries neither MF_GRAYED nor MF_CHECKED, so an item reads as enabled and unchecked; Win32
// reports a missing item as all bits set instead.
UINT GetMenuState(HMENU m, UINT item, UINT flags) { return {}; }
BOOL DrawMenuBar(HWND w) { return {}; }
BOOL DestroyMenu(HMENU m) { return {}; }
HACCEL LoadAccelerators(HINSTANCE h, const char* name) { return {}; }
HACCEL CreateAcceleratorTable(const ACCEL* a, int n) { return {}; }
// Zero means the key was not an accelerator, so a standard loop passes the message on to
// TranslateMessage and DispatchMessage.
int TranslateAccelerator(HWND hwnd, HACCEL a, const MSG* m) { return {}; }
HDC GetDC(HWND w) { return {}; }
int ReleaseDC(HWND w, HDC dc) { return {}; }
HDC CreateCompatibleDC(HDC dc) { return {}; }
BOOL DeleteDC(HDC dc) { return {}; }
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) { return {}; }
HBITMAP CreateBitmapSurface(int width, int height) { return {}; }
HPALETTE CreatePalette(const LOGPALETTE* lp) { return {}; }
HPALETTE SelectPalette(HDC dc, HPALETTE p, BOOL forceBackground) { return {}; }
UINT RealizePalette(HDC dc) { return {}; }
UINT GetPaletteEntries(HPALETTE p, UINT start, UINT n, PALETTEENTRY* out) { return {}; }
HBRUSH CreateSolidBrush(COLORREF c) { return {}; }
HPEN CreatePen(int style, int width, COLORREF c) { return {}; }
HGDIOBJ GetStockObject(int which) { return {}; }
HBRUSH GetSysColorBrush(int index) { return {}; }
// Null stands where the previously selected object would be, so a caller that saves it for
// restoring later holds null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) { return {}; }
BOOL DeleteObject(HGDIOBJ obj) { return {}; }
Surface* GetDCSurface(HDC dc) { return {}; }
Surface* GetBitmapSurface(HBITMAP b) { return {}; }
BOOL GetBitmapSize(HBITMAP b, SIZE* s) { return {}; }
uint32_t ResolveColor(HDC dc, COLORREF c) { return {}; }
int SetROP2(HDC dc, int mode) { return {}; }
// Zero is not the mode a DCRec starts with, which is R2_COPYPEN; a caller that saves this value
// and sets it back passes 0 to SetROP2.
int GetROP2(HDC dc) { return {}; }
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c) { return {}; }
BOOL SetPixelV(HDC dc, int x, int y, COLORREF c) { return {}; }
// As a COLORREF, 0 is black, so this result can't be told from a real black pixel.
COLORREF GetPixel(HDC dc, int x, int y) { return {}; }
BOOL MoveToEx(HDC dc, int x, int y, POINT* old) { return {}; }
BOOL LineTo(HDC dc, int x, int y) { return {}; }
BOOL Polyline(HDC dc, const POINT* pts, int n) { return {}; }
int FillRect(HDC dc, const RECT* r, HBRUSH b) { return {}; }
int FrameRect(HDC dc, const RECT* r, HBRUSH b) { return {}; }
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) { return {}; }
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) { return {}; }
COLORREF SetTextColor(HDC dc, COLORREF c) { return {}; }
COLORREF SetBkColor(HDC dc, COLORREF c) { return {}; }
int SetBkMode(HDC dc, int mode) { return {}; }
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                 DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, const char* faceName) { return {}; }
int DrawText(HDC dc, const char* text, int len, RECT* r, UINT format) { return {}; }
BOOL TextOut(HDC dc, int x, int y, const char* text, int len) { return {}; }
BOOL GetTextExtentPoint32(HDC dc, const char* text, int len, SIZE* s) { return {}; }
HRGN CreateRectRgn(int left, int top, int right, int bottom) { return {}; }
HRGN CreateRectRgnIndirect(const RECT* r) { return {}; }
HRGN CreatePolygonRgn(const POINT* pts, int n, int fillMode) { return {}; }
BOOL PtInRegion(HRGN r, int x, int y) { return {}; }
int GetRgnBox(HRGN r, RECT* box) { return {}; }
int OffsetRgn(HRGN r, int dx, int dy) { return {}; }
BOOL FillRgn(HDC dc, HRGN r, HBRUSH b) { return {}; }
BOOL PaintRgn(HDC dc, HRGN r) { return {}; }
int SelectClipRgn(HDC dc, HRGN r) { return {}; }
// Zero characters copied, and buf gets no terminating null, so a caller that prints buf regardless
// must have terminated it beforehand.
int LoadString(HINSTANCE h, UINT id, char* buf, int size) { return {}; }
HBITMAP LoadBitmap(HINSTANCE h, const char* name) { return {}; }
HCURSOR LoadCursor(HINSTANCE h, const char* name) { return {}; }
HICON LoadIcon(HINSTANCE h, const char* name) { return {}; }
BOOL GetResourceBytes(const char* path, std::vector<uint8_t>* out) { return {}; }
// The clock stands at 0: the difference of two readings is 0 - 0 = 0, so a loop that waits for,
// say, 50 ms to pass does not end.
DWORD GetTickCount() { return {}; }
void Sleep(DWORD ms) {}
SHORT GetAsyncKeyState(int vk) { return {}; }
SHORT GetKeyState(int vk) { return {}; }
HCURSOR SetCursor(HCURSOR c) { return {}; }
HCURSOR GetCursor() { return {}; }
BOOL GetCursorPos(POINT* p) { return {}; }
BOOL MessageBeep(UINT type) { return {}; }
// Any index gives 0, screen width and height included, so a caller that divides by a metric must
// check it first.
int GetSystemMetrics(int index) { return {}; }
BOOL IsAppActive() { return {}; }
HWND GetActiveWindow() { return {}; }
DWORD GetVersion() { return {}; }
DWORD GetModuleFileName(HINSTANCE h, char* buf, DWORD size) { return {}; }
BOOL OpenClipboard(HWND owner) { return {}; }
BOOL EmptyClipboard() { return {}; }
HANDLE SetClipboardData(UINT format, HBITMAP b) { return {}; }
HBITMAP GetClipboardData(UINT format) { return {}; }
BOOL CloseClipboard() { return {}; }
// False is also what a cancelled dialog gives, so callers take their cancel path and the file name
// buffer stays as it was.
BOOL GetOpenFileName(OPENFILENAME* ofn) { return {}; }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return {}; }
DWORD ErrorFromErrno(int e) { return {}; }
// Zero is the Win32 code for success, so after a failed call there is no reason to report; a code
// given to SetLastError is not kept for this to return.
DWORD GetLastError() { return {}; }
void SetLastError(DWORD e) {}
// The result is null, whereas Win32 signals failure here with INVALID_HANDLE_VALUE, so a check
// against that value alone does not catch it.
HANDLE CreateFile(const char* path, DWORD access, DWORD share, void* security,
                  DWORD disposition, DWORD flags, HANDLE templateFile) { return {}; }
// The count behind read is not set, so a caller must test the false result before using the count.
BOOL ReadFile(HANDLE f, void* buf, DWORD n, DWORD* read, void* overlapped) { return {}; }
BOOL WriteFile(HANDLE f, const void* buf, DWORD n, DWORD* written, void* overlapped) { return {}; }
DWORD SetFilePointer(HANDLE f, LONG distance, LONG* high, DWORD method) { return {}; }
BOOL SetEndOfFile(HANDLE f) { return {}; }
// Zero reads like the size of an empty file, and the high half is left unwritten.
DWORD GetFileSize(HANDLE f, DWORD* high) { return {}; }
BOOL FlushFileBuffers(HANDLE f) { return {}; }
BOOL CloseHandle(HANDLE h) { return {}; }
BOOL DeleteFile(const char* path) { return {}; }
HANDLE HeapCreate(DWORD options, size_t initialSize, size_t maximumSize) { return {}; }
// Null is the out-of-memory answer, so callers have to check before they write, whatever size n
// is.
void* HeapAlloc(HANDLE heap, DWORD flags, size_t n) { return {}; }
void* HeapReAlloc(HANDLE heap, DWORD flags, void* p, size_t n) { return {}; }
BOOL HeapFree(HANDLE heap, DWORD flags, void* p) { return {}; }
size_t HeapSize(HANDLE heap, DWORD flags, const void* p) { return {}; }
BOOL HeapDestroy(HANDLE heap) { return {}; }
size_t HeapAllocationCount(HANDLE heap) { return {}; }
BOOL ClaimSingleInstance(const char* name) { return {}; }
void TestMouse(HWND top, UINT message, int x, int y) {}
void TestKey(int vk, bool down, char ch, bool alt) {}
BOOL TestMenuCommand(HWND top, UINT id) { return {}; }
void TestCloseWindow(HWND top) {}
void TestSetAppActive(bool active) {}
void TestSetKeyState(int vk, bool down) {}
void TestSetCursorPos(int screenX, int screenY) {}
void TestQueueFileDialog(const char* path) {}
TestFileDialogSeen TestLastFileDialog() { return {}; }
int TestFileDialogCount() { return {}; }
void TestUseManualClock(bool on) {}
// GetTickCount stays at 0 whatever ms is passed, with the manual clock on or off.
void TestAdvanceClock(DWORD ms) {}
void TestFailWritesAfter(long bytes, int e) {}
int TestBeepCount() { return {}; }
// False with out untouched, so a test must check the result before it compares pixels.
bool TestReadWindow(HWND w, Surface* out) { return {}; }
bool TestReadDisplay(HWND top, Surface* out) { return {}; }
bool TestReadClipboardImage(Surface* out) { return {}; }
std::string TestCursorName(HCURSOR c) { return {}; }
int TestRaiseRequests() { return {}; }
int TestQueueLength() { return {}; }
std::string TestMenuText(HWND top) { return {}; }
// With no state kept by the functions above, there is nothing to put back between tests.
void TestResetPlatform() {}
