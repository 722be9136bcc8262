// The one message queue: posting (with mouse-move coalescing), get and peek
// with window and range filters, WM_PAINT for invalid windows, dispatch,
// key translation, accelerators, and the menu records that menu commands and
// accelerators consult. New input comes from the backend pump (Display.cpp).
#include <algorithm>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

std::deque<MSG> gQueue;

namespace {

size_t gPosted = 0;   // counts every post, so WaitMessage sees new arrivals

// A filter on a window also leaves out thread messages, whose hwnd is null, so the WM_QUIT of
// PostQuitMessage reaches only callers that pass no window.
bool matches(const MSG& m, HWND hwnd, UINT min, UINT max)
{
    if (hwnd && m.hwnd != hwnd)
        return false;
    if ((min || max) && (m.message < min || m.message > max))
        return false;
    return true;
}

// Searches depth first, a parent before its children. A hidden window rules out its whole subtree,
// and with a filter the search still descends through other windows to reach the one asked for.
HWND invalidWindow(HWND w, HWND filter)
{
    if (!w->visible)
        return nullptr;
    if (w->invalid && (!filter || filter == w))
        return w;
    for (HWND c : w->children)
        if (HWND f = invalidWindow(c, filter))
            return f;
    return nullptr;
}

// Queued messages win, oldest match first; only when none matches is a WM_PAINT made up from the
// windows' invalid state. It never sits in gQueue, so removing it means nothing and gPosted does
// not count it.
bool take(MSG* out, HWND hwnd, UINT min, UINT max, bool remove)
{
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
        if (!matches(*it, hwnd, min, max))
            continue;
        *out = *it;
        if (remove) {
            gQueue.erase(it);
            // Works from the copy, since the erase has ended the iterator. A peek without removal
            // skips this, so GetKeyState keeps answering for the message taken before.
            inputTaken(*out);
        }
        return true;
    }
    // Painting comes last, and stays pending until the window is validated.
    if ((min || max) && (WM_PAINT < min || WM_PAINT > max))
        return false;
    for (HWND top : topLevelWindows())
        if (HWND w = invalidWindow(top, hwnd)) {
            *out = MSG{};
            out->hwnd = w;
            out->message = WM_PAINT;
            out->time = GetTickCount();
            out->pt = gCursorScreen;
            return true;
        }
    return false;
}

// On success path holds the popup items from the top down to the one containing the command; a
// popup searched in vain is popped again. Popup items and separators never match by id.
MenuItem* findCommand(HMENU m, UINT id, std::vector<MenuItem*>* path)
{
    for (MenuItem& it : m->items) {
        if (it.popup) {
            if (path)
                path->push_back(&it);
            if (MenuItem* f = findCommand(it.popup, id, path))
                return f;
            if (path)
                path->pop_back();
        } else if (!it.separator && it.id == id) {
            return &it;
        }
    }
    return nullptr;
}

// By position only the menu's own items count, and a popup or separator can be the answer; by
// command the submenus are searched too.
MenuItem* findItem(HMENU m, UINT item, UINT flags)
{
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < m->items.size() ? &m->items[item] : nullptr;
    return findCommand(m, item, nullptr);
}

// The changed menu may be a submenu, with no window of its own recorded, so each top-level window
// that has a menu is told.
void menusChanged()
{
    for (HWND w : topLevelWindows())
        if (w->menu)
            backendMenuChanged(w, false);
}

// An accelerator or menu command whose item (or a menu above it) is greyed
// does nothing.
bool commandEnabled(HWND top, UINT id)
{
    if (!top || !top->menu)
        return true;
    std::vector<MenuItem*> path;
    MenuItem* it = findCommand(top->menu, id, &path);
    // A command the menu does not contain counts as enabled, so an accelerator needs no menu item
    // to work.
    if (!it)
        return true;
    if (it->state & (MF_GRAYED | MF_DISABLED))
        return false;
    for (MenuItem* p : path)
        if (p->state & (MF_GRAYED | MF_DISABLED))
            return false;
    return true;
}

} // namespace

struct AccelRec {
    std::vector<ACCEL> table;
};

void purgeQueue(HWND w)
{
    gQueue.erase(std::remove_if(gQueue.begin(), gQueue.end(),
                                [w](const MSG& m) { return m.hwnd == w; }),
                 gQueue.end());
}

void postInput(const MSG& m)
{
    if (m.message == WM_SETCURSOR) {
        // One pending cursor request per window is enough. The older one keeps its place, and
        // gPosted stays as it was, so WaitMessage sleeps on.
        for (const MSG& q : gQueue)
            if (q.message == WM_SETCURSOR && q.hwnd == m.hwnd)
                return;
    }
    // Only the last entry may be replaced, so a move never passes a button or key event: move,
    // move becomes one with the newer point, while move, press, move stays three. Different held
    // buttons or keys in wParam also keep moves apart.
    if (m.message == WM_MOUSEMOVE && !gQueue.empty() && gQueue.back().message == WM_MOUSEMOVE &&
        gQueue.back().hwnd == m.hwnd && gQueue.back().wParam == m.wParam) {
        gQueue.back() = m;
    } else {
        gQueue.push_back(m);
    }
    gPosted++;
}

BOOL GetMessage(MSG* m, HWND hwnd, UINT min, UINT max)
{
    if (!m)
        return FALSE;
    // The pump may bring only messages the filter rejects, hence the loop. A match already queued
    // is returned without pumping.
    while (!take(m, hwnd, min, max, true))
        backendPump(true);
    return m->message != WM_QUIT;
}

BOOL PeekMessage(MSG* m, HWND hwnd, UINT min, UINT max, UINT removeFlags)
{
    if (!m)
        return FALSE;
    backendPump(false);
    return take(m, hwnd, min, max, (removeFlags & PM_REMOVE) != 0);
}

BOOL WaitMessage()
{
    // Only arrivals after this point end the wait: messages already queued, or a window merely
    // waiting for WM_PAINT, do not.
    const size_t seen = gPosted;
    while (gPosted == seen && backendAvailable())
        backendPump(true);
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    if (hwnd && !windowIsLive(hwnd))
        return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = w;
    m.lParam = l;
    m.time = GetTickCount();
    m.pt = gCursorScreen;
    gQueue.push_back(m);
    gPosted++;
    return TRUE;
}

void PostQuitMessage(int exitCode) { PostMessage(nullptr, WM_QUIT, WPARAM(exitCode), 0); }

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    if (!windowIsLive(hwnd) || !hwnd->proc)
        return 0;
    return hwnd->proc(hwnd, msg, w, l);
}

LRESULT DispatchMessage(const MSG* m)
{
    if (!m || !windowIsLive(m->hwnd))
        return 0;
    return m->hwnd->proc(m->hwnd, m->message, m->wParam, m->lParam);
}

BOOL TranslateMessage(const MSG* m)
{
    if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN))
        return FALSE;
    // Bits 16-23 carry the character: an lParam of 0x00410001 gives 0x41, 'A'.
    const char ch = char((uint32_t(m->lParam) >> 16) & 255);
    if (!ch)
        return FALSE;
    // The copy keeps lParam and held, so the character still shows its Alt bit and restores the
    // same modifiers when taken.
    MSG c = *m;
    c.message = m->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Going through uint8_t stops sign extension where char is signed: 0xE9 stays 0xE9.
    c.wParam = WPARAM(uint8_t(ch));
    gQueue.push_front(c);   // the character comes next, before later input
    gPosted++;
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM, LPARAM)
{
    if (!windowIsLive(hwnd))
        return 0;
    switch (msg) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    // Without validation take would produce WM_PAINT for this window again and again.
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    case WM_SETCURSOR:
        if (hwnd->cls && hwnd->cls->wc.hCursor) {
            SetCursor(hwnd->cls->wc.hCursor);
            return TRUE;
        }
        return FALSE;
    default: return 0;
    }
}

// ---- accelerators ---------------------------------------------------------
HACCEL CreateAcceleratorTable(const ACCEL* a, int n)
{
    if (!a || n <= 0)
        return nullptr;
    auto* t = new AccelRec;
    t->table.assign(a, a + n);
    return t;
}

BOOL DestroyAcceleratorTable(HACCEL a)
{
    delete a;
    return a != nullptr;
}

int TranslateAccelerator(HWND hwnd, HACCEL a, const MSG* m)
{
    if (!a || !m || !windowIsLive(hwnd))
        return 0;
    const bool alt = (uint32_t(m->lParam) >> 29) & 1;
    for (const ACCEL& e : a->table) {
        const bool wantAlt = (e.fVirt & FALT) != 0;
        bool hit = false;
        if (e.fVirt & FVIRTKEY) {
            // Control and Shift must agree both ways, so an entry without FSHIFT does not fire
            // while Shift is held. gKeyTaken follows the message taken, not the keyboard's latest
            // state.
            hit = (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN) && m->wParam == e.key &&
                  wantAlt == alt && ((e.fVirt & FCONTROL) != 0) == gKeyTaken[VK_CONTROL] &&
                  ((e.fVirt & FSHIFT) != 0) == gKeyTaken[VK_SHIFT];
        } else {
            // Character entries need TranslateMessage to have run on the key-down. Shift and
            // Control are not compared here.
            hit = (m->message == WM_CHAR || m->message == WM_SYSCHAR) && m->wParam == e.key &&
                  wantAlt == (m->message == WM_SYSCHAR && alt);
        }
        if (!hit)
            continue;
        if (commandEnabled(topLevelOf(hwnd), e.cmd))
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(e.cmd, 1), 0);
        // A greyed command still uses up the key, and later entries are not tried.
        return 1;
    }
    return 0;
}

// ---- menus ----------------------------------------------------------------
void routeMenuCommand(HWND top, UINT id)
{
    if (!windowIsLive(top) || !commandEnabled(top, id))
        return;
    PostMessage(top, WM_COMMAND, MAKEWPARAM(int(id), 0), 0);
}

BOOL TestMenuCommand(HWND top, UINT id)
{
    // Unlike commandEnabled alone, this refuses a command that the menu lacks.
    if (!windowIsLive(top) || !top->menu || !findCommand(top->menu, id, nullptr) ||
        !commandEnabled(top, id))
        return FALSE;
    routeMenuCommand(top, id);
    return TRUE;
}

HMENU GetMenu(HWND w) { return windowIsLive(w) ? w->menu : nullptr; }

BOOL SetMenu(HWND w, HMENU m)
{
    if (!windowIsLive(w) || w->parent)
        return FALSE;
    // The old menu is detached, not destroyed. Clearing its owner first also keeps setting the
    // same menu again correct.
    if (w->menu)
        w->menu->owner = nullptr;
    w->menu = m;
    if (m)
        m->owner = w;
    backendMenuChanged(w, true);
    return TRUE;
}

HMENU GetSubMenu(HMENU m, int pos)
{
    if (!m || pos < 0 || size_t(pos) >= m->items.size())
        return nullptr;
    return m->items[size_t(pos)].popup;
}

int GetMenuItemCount(HMENU m) { return m ? int(m->items.size()) : -1; }

UINT EnableMenuItem(HMENU m, UINT item, UINT flags)
{
    MenuItem* it = findItem(m, item, flags);
    if (!it)
        return kMenuFail;
    const UINT old = it->state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together: state 0x0009 (checked, grey) with MF_ENABLED becomes
    // 0x0008, and 0x0001 is returned.
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    menusChanged();
    return old;
}

UINT CheckMenuItem(HMENU m, UINT item, UINT flags)
{
    MenuItem* it = findItem(m, item, flags);
    if (!it)
        return kMenuFail;
    const UINT old = it->state & MF_CHECKED;
    it->state = (it->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    menusChanged();
    return old;
}

UINT GetMenuState(HMENU m, UINT item, UINT flags)
{
    MenuItem* it = findItem(m, item, flags);
    if (!it)
        return kMenuFail;
    UINT s = it->state;
    if (it->separator)
        s |= MF_SEPARATOR;
    // The item count goes above the low byte: a plain popup of 5 items gives 0x0510.
    if (it->popup)
        s |= MF_POPUP | (UINT(it->popup->items.size()) << 8);
    return s;
}

BOOL DrawMenuBar(HWND w)
{
    if (!windowIsLive(w))
        return FALSE;
    backendMenuChanged(w, false);
    return TRUE;
}

BOOL DestroyMenu(HMENU m)
{
    if (!m)
        return FALSE;
    for (HWND w : topLevelWindows())
        if (w->menu == m)
            return FALSE;   // still shown
    // Submenus belong to the menu that opens them, and go while the items pointing at them still
    // exist.
    for (MenuItem& it : m->items)
        if (it.popup)
            DestroyMenu(it.popup);
    delete m;
    return TRUE;
}
