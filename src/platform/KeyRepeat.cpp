// A held key's repeats go to the window that took its press, and to no
// other. The window system sends them wherever the keyboard is: a window
// that opens under a held key (a file dialog that Return opened, a message
// shown as a dialog closed on Return, the question over a file dialog)
// would take each as a press of its own, and Qt's dialogs act on repeats.
// Every key event of the program, Qt's dialogs' too, passes the filter
// here. The shortcut check that goes before a key press is all of a press
// that a shortcut takes: it counts as the press, and for a repeat it is
// answered as taken where the repeat is dropped, so that no shortcut runs
// either.
//
// What a repeat is depends on the window system. Wayland's Qt plugin (and
// the offscreen platform) marks each. An X server sends each repeat as a
// release and a press with the same time stamp, which Qt's plugin marks
// only where the press is already queued as it takes the release: on a busy
// machine most come unmarked. So on X11 the program asks the server for
// detectable auto-repeat (XKB), where a repeat comes as a press of a key
// that is held, with no release before it; a server that refuses that
// leaves the rule of the time stamp: a press at the time of the same key's
// release just before it is a repeat.
//
// On X11 each press is judged as the server sends it, by a native filter
// that sees every event of Qt's connection before Qt handles it. Qt drops
// a key event meant for a window that a modal dialog blocks, or for one
// already gone, before any filter of widgets sees it: a key that opens a
// dialog or chooses a menu item often has its release dropped so. The
// server's events still say it, so a key is up as soon as the keyboard
// lets it go, and its next press is a press wherever it goes.
//
// Either way the program delivers a repeat marked, as Wayland brings it,
// so that the key's handlers, Qt's widgets and its shortcuts tell it from
// a press.
#include "platform/KeyRepeat.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

// xkb.h names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <map>

RepeatRule gRepeatRule = RepeatRule::Marked;
RepeatRule gRepeatRuleAtStart = RepeatRule::Marked;
std::atomic<long> gXRepeatsTaken{0};

namespace {

// QtGui's shortcut check alone, as it runs for key input the window system
// brings: it sends the check to o and, where o does not take the key, runs
// the shortcut that matches it; true where one ran. QtGui exports it for
// QtTest, and no public header declares it: it is looked up at the start,
// and a Qt without it leaves a repeat's check to run unmarked.
using ShortcutCheck = bool (*)(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                               const QString& text, bool autorep, ushort count);
ShortcutCheck gShortcutCheck = nullptr;

// ---- the X server's key events --------------------------------------------
// Each key as the server's events have it, and each press as judged when
// it came: Qt delivers a press after the native filter has seen what came
// with it (later releases and presses too), so a press is looked up by its
// key code and time stamp.
struct XKey {
    bool down = false;
    bool released = false;       // a release came, at releasedAt
    unsigned long releasedAt = 0;
    unsigned long heldSince = 0; // the press that began the hold
};
struct XPress {
    int code;
    unsigned long at;
    bool repeat;
    unsigned long heldSince;
};
std::array<XKey, 256> gXKeys;
// The latest presses judged. Qt takes a press from the queue long after
// the server sent it only where the program is busy; a few thousand cover
// minutes of a held key.
std::deque<XPress> gXPresses;
constexpr size_t kXPressesKept = 4096;

const XPress* xPress(int code, unsigned long at)
{
    for (auto p = gXPresses.rbegin(); p != gXPresses.rend(); ++p)
        if (p->code == code && p->at == at)
            return &*p;
    return nullptr;
}

class XKeyWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
            const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
            noteXKey(kind == XCB_KEY_PRESS, k->detail, k->time);
        }
        return false;
    }
};

// ---- the key events Qt delivers -------------------------------------------
class KeyRepeatFilter : public QObject {
public:
    using QObject::QObject;

    void forget() { held_.clear(); }

protected:
    bool eventFilter(QObject* to, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
            !to->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (isReplayedCheck(k))
            return false;
        QWidget* window = static_cast<QWidget*>(to)->window();
        const int key = k->nativeScanCode() != 0 ? int(k->nativeScanCode()) : k->key();
        if (type == QEvent::KeyRelease) {
            // Where Qt marks repeats, a release ends the hold; the server's
            // own events end it on X11. A marked release (a repeat's, where
            // Qt saw the press after it) goes only to the key's own window.
            if (!k->isAutoRepeat()) {
                if (gRepeatRule == RepeatRule::Marked)
                    held_.erase(key);
                return false;
            }
            const auto h = held_.find(key);
            return h != held_.end() && h->second.window == window ? false : drop(e);
        }
        const Judged j = judge(k, key, window);
        if (!j.repeat)
            return false;
        const auto h = held_.find(key);
        if (h == held_.end() || h->second.window != window || h->second.heldSince != j.heldSince)
            return drop(e);
        if (k->isAutoRepeat())
            return false;
        if (type == QEvent::ShortcutOverride) {
            if (!gShortcutCheck)
                return false;
            // The check again, marked: a shortcut that runs on repeats runs.
            // Answered as taken here, so that Qt delivers the press, which
            // is then dropped where the shortcut took the key.
            replayed_ = Replayed{k->key(), k->modifiers(), k->timestamp(), true, nullptr};
            const bool took =
                gShortcutCheck(to, k->timestamp(), k->key(), k->modifiers(), k->text(), true, k->count());
            replayed_ = Replayed{};
            if (const auto now = held_.find(key); now != held_.end() && now->second.at == k->timestamp())
                now->second.shortcutTook = took;
            return drop(e);
        }
        if (h->second.shortcutTook)
            return drop(e);
        // The press again, marked, to the same widget (which passes it on to
        // its parents where it does not take it); it passes here as a repeat
        // in its own window. The unmarked one goes no further.
        QKeyEvent marked(QEvent::KeyPress, k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                         k->nativeModifiers(), k->text(), true, k->count(), k->device());
        marked.setTimestamp(k->timestamp());
        QCoreApplication::sendEvent(to, &marked);
        return drop(e);
    }

private:
    struct Held {
        QPointer<QWidget> window;      // the one that took the press
        unsigned long heldSince = 0;   // the press's time: the hold it began
        unsigned long at = 0;          // the time of the last press or repeat seen
        bool shortcutTook = false;     // a shortcut took that repeat
    };
    struct Judged {
        bool repeat;
        unsigned long heldSince;
    };
    struct Replayed {
        int key = 0;
        Qt::KeyboardModifiers mods;
        ulong at = 0;
        bool pending = false;              // the check runs again
        const QKeyEvent* event = nullptr;  // the check it sent
    };

    static bool drop(QEvent* e)
    {
        e->accept();
        return true;
    }

    // Whether a press (or its shortcut check) is a repeat, and which hold
    // it belongs to: as the X server sent it, else as Qt marks it. A press
    // is recorded with the window that took it; a repeat's time is noted.
    // A press's shortcut check and the press that follows it are one event
    // (one time stamp), and each passes here at every widget it goes to.
    Judged judge(const QKeyEvent* k, int key, QWidget* window)
    {
        const unsigned long at = k->timestamp();
        const XPress* x = gRepeatRule != RepeatRule::Marked && k->nativeScanCode() != 0
                              ? xPress(int(k->nativeScanCode()), at)
                              : nullptr;
        const auto h = held_.find(key);
        Judged j{k->isAutoRepeat(), at};
        if (x)
            j = Judged{x->repeat, x->heldSince};
        else if (j.repeat)
            j.heldSince = h != held_.end() ? h->second.heldSince : 0;
        if (!j.repeat) {
            if (h == held_.end() || h->second.heldSince != at || h->second.window != window)
                held_[key] = Held{window, at, at, false};
        } else if (h != held_.end() && h->second.at != at) {
            h->second.at = at;
            h->second.shortcutTook = false;
        }
        return j;
    }

    // The check that the shortcut check sends (marked, with no native
    // codes) passes as it is, at each widget it goes through.
    bool isReplayedCheck(const QKeyEvent* k)
    {
        if (replayed_.event)
            return k == replayed_.event;
        if (!replayed_.pending || k->type() != QEvent::ShortcutOverride || !k->isAutoRepeat() ||
            k->nativeScanCode() != 0 || k->key() != replayed_.key || k->modifiers() != replayed_.mods ||
            k->timestamp() != replayed_.at)
            return false;
        replayed_.event = k;
        return true;
    }

    std::map<int, Held> held_;   // by scan code (Qt's key where there is none)
    Replayed replayed_;
};

KeyRepeatFilter* gKeyFilter = nullptr;

} // namespace

void noteXKey(bool press, int code, unsigned long at)
{
    if (code < 0 || code >= int(gXKeys.size()))
        return;
    XKey& k = gXKeys[size_t(code)];
    if (!press) {
        k.down = false;
        k.released = true;
        k.releasedAt = at;
        return;
    }
    const bool repeat = gRepeatRule == RepeatRule::HeldKey    ? k.down
                        : gRepeatRule == RepeatRule::SameTime ? k.released && k.releasedAt == at
                                                              : false;
    if (!repeat)
        k.heldSince = at;
    else
        ++gXRepeatsTaken;
    k.down = true;
    k.released = false;
    gXPresses.push_back(XPress{code, at, repeat, k.heldSince});
    if (gXPresses.size() > kXPressesKept)
        gXPresses.pop_front();
}

void forgetHeldKeys()
{
    gXKeys = {};
    gXPresses.clear();
    if (gKeyFilter)
        gKeyFilter->forget();
}

bool lookUpShortcutCheck(bool use)
{
    gShortcutCheck = use ? reinterpret_cast<ShortcutCheck>(dlsym(
                               RTLD_DEFAULT,
                               "_Z28qt_sendShortcutOverrideEventP7QObjectmi6QFlagsIN2Qt16KeyboardModifierEERK7QStringbt"))
                         : nullptr;
    return gShortcutCheck != nullptr;
}

// XKB's requests are sent only where the server has XKB: a request of an
// extension the server lacks would close the connection.
void askDetectableRepeat(bool on)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    bool granted = false;
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    if (xkb && xkb->present) {
        xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
        if (use && use->supported) {
            const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
            xcb_xkb_per_client_flags_reply_t* r = xcb_xkb_per_client_flags_reply(
                c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, on ? flag : 0, 0, 0, 0), nullptr);
            granted = on && r && (r->value & flag) != 0;
            free(r);
        }
        free(use);
    }
    gRepeatRule = granted ? RepeatRule::HeldKey : RepeatRule::SameTime;
    forgetHeldKeys();
}

void installKeyRepeatFilter(QApplication* app)
{
    lookUpShortcutCheck(true);
    gKeyFilter = new KeyRepeatFilter(app);
    app->installEventFilter(gKeyFilter);
    app->installNativeEventFilter(new XKeyWatch);
    askDetectableRepeat(true);
    gRepeatRuleAtStart = gRepeatRule;
}
