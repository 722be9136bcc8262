// Window classes and windows: creation, z-order, show/hide/enable/destroy,
// invalidation and WM_PAINT bookkeeping, composition of a top-level window's
// display from its window surfaces, and the routing of mouse and key input
// (hit test, implicit and explicit capture). The desktop window behind a
// top-level window belongs to Display.cpp; the queue to Messages.cpp.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/PlatformInternal.h"

namespace {

// Map nodes keep their addresses, so the ClassRec pointers held by windows, and the pointers
// RegisterClass stores into a record's own strings, stay good while other classes come and go.
std::map<std::string, ClassRec>& classes()
{
    static std::map<std::string, ClassRec> c;
    return c;
}
// Holds a window from CreateWindow until destroyTree. Handles are looked up here by address alone,
// so a handle to a freed window can be tested without reading through it.
std::unordered_set<const WindowRec*>& liveWindows()
{
    static std::unordered_set<const WindowRec*> s;
    return s;
}
// Kept in creation order. BringWindowToTop leaves it as it is, and both FindWindow and routeKey
// take the first match, so the oldest matching window wins.
std::vector<HWND>& topLevels()
{
    static std::vector<HWND> v;
    return v;
}

// Set by SetCapture; where both captures are set, this one takes the mouse.
HWND gExplicitCapture = nullptr;
HWND gImplicitCapture = nullptr;   // window that took a button press, until its release
int gButtons = 0;                   // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON held

// The address of a static byte serves as a unique, non-null handle. No InstanceRec lies behind it,
// so it must not be dereferenced.
InstanceRec* theInstance()
{
    static char dummy;
    return reinterpret_cast<InstanceRec*>(&dummy);
}

// Grows u to the box around both rectangles: {10,10,20,20} with {30,5,40,15} gives {10,5,40,20}.
// An empty u is replaced instead of merged, as its zero corner would drag the box to the origin.
void unionInto(RECT& u, const RECT& r)
{
    if (IsRectEmpty(&r))
        return;
    if (IsRectEmpty(&u)) {
        u = r;
        return;
    }
    u = RECT{std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
             std::max(u.bottom, r.bottom)};
}

// The part of a window's parent (in the parent's client pixels) it covers.
RECT rectInParent(HWND w) { return RECT{w->x, w->y, w->x + w->cw, w->y + w->ch}; }

// Paints in list order, so a later sibling covers an earlier one, and each child's own children go
// over it before the next sibling is drawn. (ox, oy) is w's client origin in out's pixels. A
// hidden child takes its whole subtree with it.
void composeChildren(HWND w, Surface* out, int ox, int oy)
{
    for (HWND c : w->children) {
        if (!c->visible)
            continue;
        const int cx = ox + c->x, cy = oy + c->y;
        for (int y = 0; y < c->ch; y++) {
            const int dy = cy + y;
            if (dy < 0 || dy >= out->height)
                continue;
            for (int x = 0; x < c->cw; x++) {
                const int dx = cx + x;
                // Both the row and the column are checked against out, because a child may lie
                // partly or wholly outside the display, also at negative positions.
                if (dx >= 0 && dx < out->width)
                    out->row(dy)[dx] = c->surface.row(y)[x];
            }
        }
        composeChildren(c, out, cx, cy);
    }
}

// Deepest visible window under a point given in w's client pixels.
HWND hitTest(HWND w, int x, int y)
{
    // Runs backwards through the order composeChildren paints in, so the sibling seen on top is
    // found first. A point (50,40) over a child at (30,30) goes on as (20,10) in that child.
    // Disabled windows are found too; routeMouse then drops their input.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        HWND c = *it;
        if (c->visible && x >= c->x && x < c->x + c->cw && y >= c->y && y < c->y + c->ch)
            return hitTest(c, x - c->x, y - c->y);
    }
    return w;
}

// Takes down w and everything below it, then frees w: no caller may touch w afterwards. With
// notify, a window gets WM_DESTROY before its children do, while they still exist.
void destroyTree(HWND w, bool notify)
{
    // Set before the procedure runs, so that a DestroyWindow on the same window from its
    // WM_DESTROY handler is refused instead of entering here a second time.
    w->dying = true;
    if (notify && w->proc)
        w->proc(w, WM_DESTROY, 0, 0);
    // The procedure may have destroyed children itself.
    while (!w->children.empty())
        destroyTree(w->children.back(), notify);
    // Unlinking w is also what ends the loops over children and top-level windows: each call
    // shortens the list its caller is testing.
    if (w->parent) {
        auto& sib = w->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
    } else {
        auto& tl = topLevels();
        tl.erase(std::remove(tl.begin(), tl.end(), w), tl.end());
        backendDestroyHost(w);
    }
    // A capture left on w would have routeMouse send input to a freed window.
    if (gExplicitCapture == w)
        gExplicitCapture = nullptr;
    if (gImplicitCapture == w)
        gImplicitCapture = nullptr;
    purgeQueue(w);
    // The window is cut off from its DC and taken from the live set first, so that during DeleteDC
    // it already counts as gone.
    if (w->ownDC) {
        HDC dc = w->ownDC;
        w->ownDC = nullptr;
        liveWindows().erase(w);
        DeleteDC(dc);
    }
    // Needed for windows without a DC of their own; for the others the entry is already out and
    // the erase does nothing.
    liveWindows().erase(w);
    // The menu is not freed with the window, so its pointer back to w has to be cleared.
    if (w->menu)
        w->menu->owner = nullptr;
    delete w;
}

} // namespace

bool windowIsLive(HWND w) { return w && liveWindows().count(w); }
const std::vector<HWND>& topLevelWindows() { return topLevels(); }

// Gives w itself where it has no parent, and null for null.
HWND topLevelOf(HWND w)
{
    while (w && w->parent)
        w = w->parent;
    return w;
}

// Adds up the offsets of w and its ancestors, leaving out the top-level window, whose x and y are
// screen positions. A window at (10,20) inside a child at (5,5) gives (15,25); a top-level window
// gives the origin.
POINT clientOriginOnTop(HWND w)
{
    POINT p;
    for (; w && w->parent; w = w->parent)
        p.x += w->x, p.y += w->y;
    return p;
}

// Sizes out to the top-level window's own surface, lays that down as the background and puts the
// child windows over it. The window surfaces themselves are only read.
void composeDisplay(HWND top, Surface* out)
{
    // A plain block copy: a window's picture is copied on every repaint.
    const Surface& s = top->surface;
    out->width = s.width;
    out->height = s.height;
    out->pixels.resize(s.pixels.size());
    if (!s.pixels.empty())
        std::memcpy(out->pixels.data(), s.pixels.data(), s.pixels.size() * sizeof(uint32_t));
    composeChildren(top, out, 0, 0);
}

// Sends no WM_DESTROY, so no window procedure is called for it while the windows go.
void destroyAllWindows()
{
    while (!topLevels().empty())
        destroyTree(topLevels().back(), false);
    gExplicitCapture = gImplicitCapture = nullptr;
}

// ---- classes and windows --------------------------------------------------
HINSTANCE GetModuleHandle(const char*) { return theInstance(); }

// Gives 0 where the name or the procedure is missing, or where the name is taken: a class is not
// replaced by registering it again.
ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || classes().count(wc->lpszClassName))
        return 0;
    ClassRec& c = classes()[wc->lpszClassName];
    c.wc = *wc;
    c.name = wc->lpszClassName;
    c.menuName = wc->lpszMenuName ? wc->lpszMenuName : "";
    // The caller's strings need not outlive the call, so the stored WNDCLASS is pointed at the
    // record's own copies.
    c.wc.lpszClassName = c.name.c_str();
    c.wc.lpszMenuName = c.menuName.empty() ? nullptr : c.menuName.c_str();
    // The number of classes after the insertion, so not 0 here. CreateWindow finds a class by its
    // name, not by this value.
    return ATOM(classes().size());
}

BOOL UnregisterClass(const char* name, HINSTANCE)
{
    if (!name)
        return FALSE;
    // Live windows point at their ClassRec, so erasing one in use would leave those pointers
    // dangling.
    for (const WindowRec* w : liveWindows())
        if (w->cls && w->cls->name == name)
            return FALSE;   // still in use
    return classes().erase(name) ? TRUE : FALSE;
}

// The window is fully linked before its procedure first runs: surface, live set, parent or
// top-level list, menu and host come first, then WM_CREATE, and only then the first show.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE, void*)
{
    auto it = className ? classes().find(className) : classes().end();
    if (it == classes().end())
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !windowIsLive(parent))
        return nullptr;
    auto* w = new WindowRec;
    w->cls = &it->second;
    w->title = title ? title : "";
    w->style = style;
    w->proc = it->second.wc.lpfnWndProc;
    w->enabled = !(style & WS_DISABLED);
    // A child's size is its client size and may be zero. A top-level size includes the frame,
    // which is taken off, and at least one pixel is kept each way.
    if (child) {
        w->parent = parent;
        w->x = x, w->y = y;
        w->cw = std::max(width, 0), w->ch = std::max(height, 0);
    } else {
        w->cw = std::max(width - kFrameCX, 1), w->ch = std::max(height - kFrameCY, 1);
        w->x = x == CW_USEDEFAULT ? 0 : x;
        w->y = y == CW_USEDEFAULT ? 0 : y;
    }
    w->surface.width = w->cw;
    w->surface.height = w->ch;
    w->surface.pixels.assign(size_t(w->cw) * size_t(w->ch), 0xFFFFFFu);
    // Must come before WM_CREATE: calls the procedure makes with its new handle are refused unless
    // the window is live.
    liveWindows().insert(w);
    if (child) {
        parent->children.push_back(w);
    } else {
        topLevels().push_back(w);
        // The class's menu is loaded only where the caller passes none.
        if (!menu && !it->second.menuName.empty())
            menu = LoadMenu(nullptr, it->second.menuName.c_str());
        w->menu = menu;
        if (menu)
            menu->owner = w;
        if (backendAvailable())
            backendCreateHost(w);
    }
    // The whole client area starts out invalid, so the first UpdateWindow after the window is
    // visible sends WM_PAINT.
    w->invalid = true;
    w->update = RECT{0, 0, w->cw, w->ch};
    // A procedure refuses the window by answering -1. It then still gets WM_DESTROY, and the
    // caller gets null.
    if (w->proc(w, WM_CREATE, 0, 0) == -1) {
        destroyTree(w, true);
        return nullptr;
    }
    if (style & WS_VISIBLE)
        ShowWindow(w, SW_SHOW);
    return w;
}

BOOL DestroyWindow(HWND w)
{
    if (!windowIsLive(w) || w->dying)
        return FALSE;
    // Parent, area and visibility are read now because destroyTree frees w. The parent is tested
    // again afterwards, since WM_DESTROY handlers run in between and may destroy other windows.
    HWND parent = w->parent;
    RECT uncovered = rectInParent(w);
    const bool wasVisible = w->visible;
    destroyTree(w, true);
    if (parent && wasVisible && windowIsLive(parent))
        InvalidateRect(parent, &uncovered, FALSE);
    return TRUE;
}

BOOL IsWindow(HWND w) { return windowIsLive(w); }

// Answers whether the window was visible before. Every command but SW_HIDE makes it visible, so a
// minimized window still counts as visible and only its minimized flag tells the difference.
BOOL ShowWindow(HWND w, int cmd)
{
    if (!windowIsLive(w))
        return FALSE;
    const BOOL was = w->visible;
    const bool show = cmd != SW_HIDE;
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED)
        w->minimized = true;
    else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL)
        w->minimized = false;
    if (w->visible != show) {
        // A shown window repaints itself; a hidden child instead leaves its parent to repaint the
        // area it covered.
        w->visible = show;
        if (show)
            InvalidateRect(w, nullptr, TRUE);
        else if (w->parent) {
            RECT r = rectInParent(w);
            InvalidateRect(w->parent, &r, FALSE);
        }
        noteWindowDrawn(w);
    }
    // Told also when the visibility did not change, since the command may still minimize or
    // restore the window.
    if (!w->parent)
        backendShowHost(w, cmd);
    return was;
}

// One hidden ancestor is enough to make a window not visible, whatever its own flag says.
BOOL IsWindowVisible(HWND w)
{
    if (!windowIsLive(w))
        return FALSE;
    for (; w; w = w->parent)
        if (!w->visible)
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND w) { return windowIsLive(w) && w->minimized; }

// Answers whether the window was disabled before, not whether the call worked. Only this window's
// own flag changes; its children keep theirs.
BOOL EnableWindow(HWND w, BOOL enable)
{
    if (!windowIsLive(w))
        return FALSE;
    const BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND w) { return windowIsLive(w) && w->enabled; }

BOOL BringWindowToTop(HWND w)
{
    if (!windowIsLive(w))
        return FALSE;
    // The end of the sibling list is the top: composeChildren paints it last and hitTest tries it
    // first. Nothing needs repainting, as each window keeps its own pixels.
    if (w->parent) {
        auto& sib = w->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
        sib.push_back(w);
        noteWindowDrawn(w);
    } else {
        backendRaise(w);
    }
    return TRUE;
}

BOOL SetForegroundWindow(HWND w)
{
    if (!windowIsLive(w))
        return FALSE;
    // A child cannot be raised on its own here; its top-level window comes forward.
    backendRaise(topLevelOf(w));
    return TRUE;
}

BOOL MoveWindow(HWND w, int x, int y, int width, int height, BOOL repaint)
{
    if (!windowIsLive(w))
        return FALSE;
    if (w->parent) {
        // Taken before the position changes, so that the parent repaints the place the child
        // leaves.
        RECT old = rectInParent(w);
        InvalidateRect(w->parent, &old, FALSE);
        w->x = x, w->y = y;
    } else {
        w->x = x, w->y = y;
        backendMoveHost(w);
    }
    // As in CreateWindow, a top-level size includes the frame and a child's does not.
    const int cw = w->parent ? width : width - kFrameCX;
    const int ch = w->parent ? height : height - kFrameCY;
    // A size that leaves no client area is ignored, though the move above still holds. A real
    // change of size drops the old picture and starts again from white.
    if (cw > 0 && ch > 0 && (cw != w->cw || ch != w->ch)) {
        w->cw = cw, w->ch = ch;
        w->surface.width = cw, w->surface.height = ch;
        w->surface.pixels.assign(size_t(cw) * size_t(ch), 0xFFFFFFu);
        if (!w->parent)
            backendMoveHost(w);
    }
    if (repaint)
        InvalidateRect(w, nullptr, TRUE);
    noteWindowDrawn(w);
    return TRUE;
}

HWND GetParent(HWND w) { return windowIsLive(w) ? w->parent : nullptr; }

// A null class name or title matches any window; children are not searched.
HWND FindWindow(const char* className, const char* title)
{
    for (HWND w : topLevels()) {
        if (className && w->cls->name != className)
            continue;
        if (title && w->title != title)
            continue;
        return w;
    }
    return nullptr;
}

BOOL GetClientRect(HWND w, RECT* r)
{
    if (!windowIsLive(w) || !r)
        return FALSE;
    *r = RECT{0, 0, w->cw, w->ch};
    return TRUE;
}

// Half of kFrameCX is the border on each side and at the bottom; the rest of kFrameCY lies above
// the client area. With a kFrameCX of 8 and a kFrameCY of 30, the client area would start 4 right
// of and 26 below the window's corner.
static POINT clientOriginOnScreen(HWND w)
{
    POINT p = clientOriginOnTop(w);
    HWND top = topLevelOf(w);
    p.x += top->x + kFrameCX / 2;
    p.y += top->y + kFrameCY - kFrameCX / 2;
    return p;
}

BOOL GetWindowRect(HWND w, RECT* r)
{
    if (!windowIsLive(w) || !r)
        return FALSE;
    if (w->parent) {
        POINT o = clientOriginOnScreen(w);
        *r = RECT{o.x, o.y, o.x + w->cw, o.y + w->ch};
    } else {
        // Where the window system shows the window, its outer size is the
        // window system's; else the fixed frame's.
        int width = w->cw + kFrameCX, height = w->ch + kFrameCY;
        backendOuterSize(w, &width, &height);
        *r = RECT{w->x, w->y, w->x + width, w->y + height};
    }
    return TRUE;
}

BOOL ClientToScreen(HWND w, POINT* p)
{
    if (!windowIsLive(w) || !p)
        return FALSE;
    POINT o = clientOriginOnScreen(w);
    p->x += o.x, p->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND w, POINT* p)
{
    if (!windowIsLive(w) || !p)
        return FALSE;
    POINT o = clientOriginOnScreen(w);
    p->x -= o.x, p->y -= o.y;
    return TRUE;
}

// ---- painting -------------------------------------------------------------
BOOL InvalidateRect(HWND w, const RECT* r, BOOL)
{
    if (!windowIsLive(w))
        return FALSE;
    RECT c{0, 0, w->cw, w->ch}, part = c;
    // Only the part inside the client area counts. A rectangle wholly outside it changes nothing,
    // and the call still succeeds.
    if (r && !IntersectRect(&part, r, &c))
        return TRUE;
    // One box stands for all invalid parts, so it may cover more than was asked for: {0,0,10,10}
    // and then {50,50,60,60} leave {0,0,60,60}.
    if (!w->invalid) {
        w->invalid = true;
        w->update = part;
    } else {
        unionInto(w->update, part);
    }
    return TRUE;
}

BOOL ValidateRect(HWND w, const RECT* r)
{
    if (!windowIsLive(w))
        return FALSE;
    // Invalid parts are kept as one rectangle: validating all of it clears it.
    RECT inter;
    // A partial validation changes nothing: with {0,0,60,60} invalid, validating {0,0,60,30}
    // leaves all of it invalid.
    if (!r || (IntersectRect(&inter, r, &w->update) && EqualRect(&inter, &w->update)))
        w->invalid = false, w->update = RECT{};
    return TRUE;
}

BOOL GetUpdateRect(HWND w, RECT* r, BOOL)
{
    if (!windowIsLive(w) || !w->invalid)
        return FALSE;
    if (r)
        *r = w->update;
    return TRUE;
}

BOOL UpdateWindow(HWND w)
{
    if (!windowIsLive(w))
        return FALSE;
    // Sends the message at once. A hidden window, or one under a hidden ancestor, keeps its
    // invalid area until it can be seen. The area is cleared by BeginPaint or ValidateRect, not
    // here.
    if (w->invalid && IsWindowVisible(w))
        SendMessage(w, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND w, PAINTSTRUCT* ps)
{
    if (!windowIsLive(w) || !ps)
        return nullptr;
    ps->hdc = GetDC(w);
    ps->fErase = FALSE;
    // The area is handed over and cleared before painting begins, so that anything invalidated
    // while painting stays marked for another WM_PAINT.
    ps->rcPaint = w->invalid ? w->update : RECT{};
    w->invalid = false;
    w->update = RECT{};
    return ps->hdc;
}

BOOL EndPaint(HWND w, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    // The window may have been destroyed between BeginPaint and this call.
    if (windowIsLive(w))
        ReleaseDC(w, ps->hdc);
    return TRUE;
}

// ---- capture --------------------------------------------------------------
HWND SetCapture(HWND w)
{
    HWND old = gExplicitCapture ? gExplicitCapture : gImplicitCapture;
    // A null or dead handle ends the explicit capture. The window returned is the one that had the
    // mouse until now, by either kind of capture.
    gExplicitCapture = windowIsLive(w) ? w : nullptr;
    return old;
}

BOOL ReleaseCapture()
{
    // The implicit capture stays, so a window that took a button press still gets the mouse until
    // the release.
    gExplicitCapture = nullptr;
    return TRUE;
}

HWND GetCapture() { return gExplicitCapture ? gExplicitCapture : gImplicitCapture; }

// ---- input routing --------------------------------------------------------
bool gKeyDown[256] = {};
// gKeyDown changes as events are routed, this table as inputTaken is given their messages; the two
// differ while input waits in between.
bool gKeyTaken[256] = {};
POINT gCursorScreen;

unsigned heldModifiers()
{
    return (gKeyDown[VK_CONTROL] ? kHeldCtrl : 0u) | (gKeyDown[VK_SHIFT] ? kHeldShift : 0u) |
           (gKeyDown[VK_MENU] ? kHeldAlt : 0u);
}

// Each input event says which modifiers are held: also those pressed while
// the keyboard was elsewhere, whose presses the program never saw, and not
// those released there.
static void noteModifiers(unsigned held)
{
    gKeyDown[VK_CONTROL] = (held & kHeldCtrl) != 0;
    gKeyDown[VK_SHIFT] = (held & kHeldShift) != 0;
    gKeyDown[VK_MENU] = (held & kHeldAlt) != 0;
}

// Stamps an input message with the modifiers of its event, and queues it.
static void postHeld(MSG& m)
{
    // kFromInput marks the message as real input; inputTaken passes over messages without it.
    m.held = kFromInput | heldModifiers();
    postInput(m);
}

// Works from the state stamped on the message instead of gKeyDown, which later events may already
// have changed.
void inputTaken(const MSG& m)
{
    if (!(m.held & kFromInput))
        return;
    gKeyTaken[VK_CONTROL] = (m.held & kHeldCtrl) != 0;
    gKeyTaken[VK_SHIFT] = (m.held & kHeldShift) != 0;
    gKeyTaken[VK_MENU] = (m.held & kHeldAlt) != 0;
    switch (m.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: gKeyTaken[m.wParam & 255] = true; break;
    case WM_KEYUP: case WM_SYSKEYUP: gKeyTaken[m.wParam & 255] = false; break;
    default:
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            gKeyTaken[VK_LBUTTON] = (m.wParam & MK_LBUTTON) != 0;
            gKeyTaken[VK_RBUTTON] = (m.wParam & MK_RBUTTON) != 0;
        }
    }
}

// Callers update gButtons first, so a press carries its own button's flag and a release no longer
// does.
static WPARAM keyFlags()
{
    WPARAM k = WPARAM(gButtons);
    if (gKeyDown[VK_SHIFT])
        k |= MK_SHIFT;
    if (gKeyDown[VK_CONTROL])
        k |= MK_CONTROL;
    return k;
}

static int buttonOf(UINT m)
{
    switch (m) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: return int(MK_LBUTTON);
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return int(MK_RBUTTON);
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return int(MK_MBUTTON);
    default: return 0;
    }
}

// x and y are in top's client pixels, and held is the modifier state of the event. The key and
// button tables are brought up to date before any test that may drop the message, so they stay
// right even for input no window receives.
void routeMouse(HWND top, UINT message, int x, int y, unsigned held)
{
    if (!windowIsLive(top) || top->parent)
        return;
    noteModifiers(held);
    gCursorScreen = POINT{x, y};
    ClientToScreen(top, &gCursorScreen);
    const int button = buttonOf(message);
    const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                      message == WM_MBUTTONDOWN;
    if (button && down)
        gButtons |= button;
    else if (button)
        gButtons &= ~button;
    gKeyDown[VK_LBUTTON] = gButtons & MK_LBUTTON;
    gKeyDown[VK_RBUTTON] = gButtons & MK_RBUTTON;

    // A capturing window gets the mouse wherever it is, so the bounds test applies only without
    // one.
    HWND target = GetCapture();
    const bool captured = target != nullptr;
    if (!target) {
        if (x < 0 || y < 0 || x >= top->cw || y >= top->ch)
            return;
        target = hitTest(top, x, y);
    }
    // Also drops input that arrives through another top-level window than the capturing one's, as
    // x and y would not be in its coordinates.
    if (!IsWindowEnabled(target) || topLevelOf(target) != top) {
        if (!button || !down)
            return;
        return;   // input to a disabled window is dropped
    }
    // The first press picks the window; a second button pressed during the drag does not move the
    // capture.
    if (down && !gExplicitCapture && !gImplicitCapture)
        gImplicitCapture = target;
    // Positions are sent relative to the target and may be negative under capture: with its origin
    // at (30,40), the point (25,50) becomes (-5,10).
    POINT o = clientOriginOnTop(target);
    MSG m;
    m.hwnd = target;
    m.pt = gCursorScreen;
    m.time = GetTickCount();
    // WM_SETCURSOR goes ahead of the mouse message. captured was read before a press could set the
    // implicit capture, so the press that starts a drag still gets one.
    if (!captured) {
        m.message = WM_SETCURSOR;
        m.wParam = WPARAM(reinterpret_cast<uintptr_t>(target));
        m.lParam = MAKELPARAM(HTCLIENT, int(message));
        postHeld(m);
    }
    m.message = message;
    m.wParam = keyFlags();
    m.lParam = MAKELPARAM(x - o.x, y - o.y);
    postHeld(m);
    // Cleared only after the message is queued, so the last release still goes to the window that
    // took the press.
    if (gButtons == 0)
        gImplicitCapture = nullptr;
}

void routeKey(int vk, bool down, char ch, unsigned held, bool autoRepeat)
{
    // The key stays down through its repeats: each is a key-down marked as
    // a repeat, with no release between. A repeat is one where the window
    // system says so: a key whose release went to another window is up for
    // the program (routeKeyboardLost), and its next press is a press.
    if (autoRepeat && !down)
        return;
    vk &= 255;
    // A modifier's own event may carry the state from before it.
    const unsigned own = vk == VK_CONTROL ? kHeldCtrl : vk == VK_SHIFT ? kHeldShift : vk == VK_MENU ? kHeldAlt : 0u;
    // A Ctrl press reported with no modifiers held becomes Ctrl held, and a Ctrl release still
    // reported with Ctrl held becomes none.
    held = down ? held | own : held & ~own;
    noteModifiers(held);
    gKeyDown[vk] = down;
    const bool alt = (held & kHeldAlt) != 0;
    HWND target = nullptr;
    // Keys go to the oldest top-level window that is visible and enabled, so disabling a window
    // passes them to the next one. Children are not considered.
    for (HWND w : topLevels())
        if (w->visible && w->enabled) {
            target = w;
            break;
        }
    if (!target)
        return;
    MSG m;
    m.hwnd = target;
    m.pt = gCursorScreen;
    m.time = GetTickCount();
    m.message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    m.wParam = WPARAM(vk);
    // The low word is a repeat count of 1 and the character sits in bits 16 to 23; below, bit 29
    // means Alt, bit 30 a repeat and bit 31 a release. An 'A' pressed gives 0x00410001, released
    // 0x80410001. The cast to uint8_t keeps a negative char from spilling into the upper bits.
    uint32_t lp = 1u | (uint32_t(uint8_t(ch)) << 16);
    if (alt)
        lp |= 1u << 29;
    if (autoRepeat)
        lp |= 1u << 30;
    if (!down)
        lp |= 1u << 31;
    m.lParam = LPARAM(lp);
    postHeld(m);
}

// The keyboard has gone to another window, the program's own or another
// program's: the releases of the keys held now go there, so every key is up
// for the program (the mouse buttons are routeActivation's).
void routeKeyboardLost()
{
    // Both tables are cleared directly; no key-up messages are queued for the keys.
    for (int vk = 0; vk < 256; vk++)
        if (vk != VK_LBUTTON && vk != VK_RBUTTON)
            gKeyDown[vk] = gKeyTaken[vk] = false;
}

void routeActivation(bool active)
{
    gAppActive = active;
    if (!active)
        routeKeyboardLost();
    if (active || !gImplicitCapture)
        return;
    // The release of a drag that lost the activation never arrives: end it.
    HWND w = gImplicitCapture;
    POINT p = gCursorScreen;
    ScreenToClient(w, &p);
    MSG m;
    m.hwnd = w;
    m.pt = gCursorScreen;
    m.time = GetTickCount();
    m.lParam = MAKELPARAM(p.x, p.y);
    // The held buttons are saved and then cleared before keyFlags runs, so the releases sent below
    // report no button down. With left and right both held, WM_LBUTTONUP is queued first, then
    // WM_RBUTTONUP.
    const int held = gButtons;
    gButtons = 0;
    gKeyDown[VK_LBUTTON] = gKeyDown[VK_RBUTTON] = false;
    m.wParam = keyFlags();
    if (held & MK_LBUTTON) {
        m.message = WM_LBUTTONUP;
        postHeld(m);
    }
    if (held & MK_RBUTTON) {
        m.message = WM_RBUTTONUP;
        postHeld(m);
    }
    gImplicitCapture = nullptr;
}

// Clears the routing state only; windows and messages already queued are left as they are.
void resetInput()
{
    gExplicitCapture = gImplicitCapture = nullptr;
    gButtons = 0;
    std::memset(gKeyDown, 0, sizeof gKeyDown);
    std::memset(gKeyTaken, 0, sizeof gKeyTaken);
    gCursorScreen = POINT{};
}
