// The Qt Widgets backend: the application object, one desktop window per
// top-level window (a native menu bar above a fixed client area that shows
// the composed window surfaces), translation of Qt input into queued
// messages, the event pump, cursors, clipboard and the raise that answers a
// second start (the file dialogs are FileDialog.cpp's). The same code runs
// headless under QT_QPA_PLATFORM=offscreen, where the test hooks stand in
// for the user.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

// xkb.h names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

// QtGui's entries for key input as the window system brings it, which it
// exports for QtTest: a key through the window (the shortcut check first),
// and the shortcut check alone, which sends the check to o and, where o
// does not take the key, runs the shortcut that matches it; true where one
// ran.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods, const QString& text,
                                    bool autorep, ushort count);
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

bool gAppActive = true;

namespace {

bool gDirty = true;
bool gActivationScripted = false;   // a test set the activation: Qt's reports are ignored
bool gSeenActive = false;
QElapsedTimer gSinceRefresh;

// Every repaint passes here: the loop is bounded by the surface's own size,
// so the checking build leaves it unchecked (checked, each repaint there took
// twenty times as long).
#if defined(__GNUC__)
__attribute__((no_sanitize("address", "undefined")))
#endif
QImage toImage(const Surface& s)
{
    QImage img(s.width, s.height, QImage::Format_RGB32);
    for (int y = 0; y < s.height; y++) {
        auto* dst = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < s.width; x++)
            dst[x] = 0xFF000000u | s.row(y)[x];
    }
    return img;
}

Surface fromImage(const QImage& in)
{
    QImage img = in.convertToFormat(QImage::Format_RGB32);
    Surface s;
    s.width = img.width();
    s.height = img.height();
    s.pixels.resize(size_t(s.width) * size_t(s.height));
    for (int y = 0; y < s.height; y++) {
        const auto* src = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < s.width; x++)
            s.row(y)[x] = src[x] & 0xFFFFFFu;
    }
    return s;
}

QCursor toCursor(HCURSOR c)
{
    if (!c)
        return QCursor(Qt::ArrowCursor);
    switch (c->system) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::WaitCursor);
    case 3: return QCursor(Qt::CrossCursor);
    default: break;
    }
    // Pure magenta marks the transparent pixels of a cursor picture.
    QImage img = toImage(c->image).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); y++) {
        auto* p = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < img.width(); x++)
            if ((p[x] & 0xFFFFFFu) == 0xFF00FFu)
                p[x] = 0;
    }
    return QCursor(QPixmap::fromImage(img), c->hot.x, c->hot.y);
}

// The modifiers an input event says are held.
unsigned heldOf(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ControlModifier) ? kHeldCtrl : 0u) | ((m & Qt::ShiftModifier) ? kHeldShift : 0u) |
           ((m & Qt::AltModifier) ? kHeldAlt : 0u);
}

int virtualKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    default: return 0;
    }
}

// The last picture each top-level window put on the screen, and how many
// pictures all have put there (tests read them).
std::map<HWND, Surface> gShown;
long gShownCount = 0;

class DisplayWidget : public QWidget {
public:
    explicit DisplayWidget(HWND top) : top_(top)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!windowIsLive(top_))
            return;
        Surface s;
        composeDisplay(top_, &s);
        {
            QPainter p(this);
            p.drawImage(0, 0, toImage(s));
        }
        gShown[top_] = std::move(s);
        gShownCount++;
    }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(WM_MOUSEMOVE, e); }
    void mousePressEvent(QMouseEvent* e) override
    {
        mouse(e->button() == Qt::RightButton   ? WM_RBUTTONDOWN
              : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                : WM_LBUTTONDOWN,
              e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        mouse(e->button() == Qt::RightButton   ? WM_RBUTTONUP
              : e->button() == Qt::MiddleButton ? WM_MBUTTONUP
                                                : WM_LBUTTONUP,
              e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void keyPressEvent(QKeyEvent* e) override { key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, false); }
    // The keyboard went elsewhere: to another program, a Qt dialog, a menu.
    void focusOutEvent(QFocusEvent*) override { routeKeyboardLost(); }

private:
    void mouse(UINT msg, QMouseEvent* e)
    {
        const QPoint p = e->position().toPoint();
        routeMouse(top_, msg, p.x(), p.y(), heldOf(e->modifiers()));
    }
    void key(QKeyEvent* e, bool down)
    {
        const int vk = virtualKey(e->key());
        if (!vk) {
            e->ignore();
            return;
        }
        char ch = 0;
        const QString t = e->text();
        if (t.size() == 1 && t[0].unicode() >= 0x20 && t[0].unicode() < 0x7F)
            ch = char(t[0].unicode());
        else if (e->key() >= 0x20 && e->key() < 0x7F)
            ch = char(e->key());
        routeKey(vk, down, down ? ch : 0, heldOf(e->modifiers()), e->isAutoRepeat());
    }
    HWND top_;
};

// A held key's repeats go to the window that took its press, and to no
// other. The window system sends them wherever the keyboard is: a window
// that opens under a held key (a file dialog that Return opened, a message
// shown as a dialog closed on Return, the question over a file dialog)
// would take each as a press of its own, and Qt's dialogs act on repeats.
// Every key event of the program, Qt's dialogs' too, passes here first.
// The shortcut check that goes before a key press is all of a press that a
// shortcut takes: it counts as the press, and for a repeat it is answered
// as taken where the repeat is dropped, so that no shortcut runs either.
//
// What a repeat is depends on the window system. Wayland's Qt plugin (and
// the offscreen platform) marks each. An X server sends each repeat as a
// release and a press with the same time stamp, which Qt's plugin marks
// only where the press is already queued as it takes the release: on a busy
// machine most come unmarked. So on X11 the program asks the server for
// detectable auto-repeat (XKB), where a repeat comes as a press of a key
// that is held, with no release before it; a server that refuses that
// leaves the rule of the time stamp: a press at the time of the same key's
// release just before it is a repeat. Either way the program delivers the
// repeat marked, as Wayland brings it, so that the key's handlers, Qt's
// widgets and its shortcuts tell it from a press.
enum class RepeatRule {
    Marked,      // the plugin marks every repeat
    HeldKey,     // X11, detectable auto-repeat: a press of a held key
    SameTime,    // X11 without it: a press at the time of the release before it
};
RepeatRule gRepeatRule = RepeatRule::Marked;

class KeyRepeatFilter : public QObject {
public:
    using QObject::QObject;

    // The keyboard went to another program: its keys' releases go there,
    // and the next press of any is a press.
    void forget()
    {
        held_.clear();
        released_.clear();
    }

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
            if (!k->isAutoRepeat())
                release(key, k->timestamp());
            else if (!ownRepeat(key, window))
                return drop(e);
            return false;
        }
        if (k->isAutoRepeat())
            return ownRepeat(key, window) ? false : drop(e);
        if (!unmarkedRepeat(key, k->timestamp(), window))
            return false;
        if (!ownRepeat(key, window))
            return drop(e);
        if (type == QEvent::ShortcutOverride) {
            // The check again, marked: a shortcut that runs on repeats runs.
            // Answered as taken here, so that Qt delivers the press, which
            // is then dropped where the shortcut took the key.
            replayed_ = Replayed{k->key(), k->modifiers(), k->timestamp(), true, nullptr};
            const bool took =
                qt_sendShortcutOverrideEvent(to, k->timestamp(), k->key(), k->modifiers(), k->text(), true, k->count());
            replayed_ = Replayed{};
            if (const auto now = held_.find(key); now != held_.end() && now->second.at == k->timestamp())
                now->second.shortcutTook = took;
            return drop(e);
        }
        if (held_[key].shortcutTook)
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
        QPointer<QWidget> window;   // the one that took the press
        ulong at = 0;               // the time of the last press or repeat seen
        bool repeat = false;        // that was a repeat
        bool shortcutTook = false;  // a shortcut took that repeat
    };
    struct Released {
        QPointer<QWidget> window;   // the one that took the press
        ulong at = 0;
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

    bool ownRepeat(int key, QWidget* window) const
    {
        const auto at = held_.find(key);
        return at != held_.end() && at->second.window == window;
    }

    // A release (seen at each widget it passes on to) ends the key's hold.
    void release(int key, ulong at)
    {
        const auto h = held_.find(key);
        if (gRepeatRule == RepeatRule::SameTime) {
            const auto r = released_.find(key);
            if (h != held_.end())
                released_[key] = Released{h->second.window, at};
            else if (r == released_.end() || r->second.at != at)
                released_[key] = Released{nullptr, at};
        }
        if (h != held_.end())
            held_.erase(h);
    }

    // Whether a press Qt left unmarked is a repeat; a press is recorded.
    // A press's shortcut check and the press that follows it are one
    // event (one time stamp) and are judged once.
    bool unmarkedRepeat(int key, ulong at, QWidget* window)
    {
        const auto h = held_.find(key);
        if (gRepeatRule != RepeatRule::Marked && h != held_.end() && h->second.at == at)
            return h->second.repeat;
        bool repeat = false;
        QPointer<QWidget> pressedIn = window;
        if (gRepeatRule == RepeatRule::HeldKey && h != held_.end()) {
            repeat = true;
            pressedIn = h->second.window;
        } else if (const auto r = released_.find(key);
                   gRepeatRule == RepeatRule::SameTime && r != released_.end() && r->second.at == at) {
            repeat = true;
            pressedIn = r->second.window;
        }
        released_.erase(key);
        held_[key] = Held{pressedIn, at, repeat, false};
        return repeat;
    }

    // The check that qt_sendShortcutOverrideEvent sends (marked, with no
    // native codes) passes as it is, at each widget it goes through.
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

    std::map<int, Held> held_;           // by scan code (Qt's key where there is none)
    std::map<int, Released> released_;   // SameTime: each key's last release
    Replayed replayed_;
};

KeyRepeatFilter* gKeyFilter = nullptr;

// Asks the X server for detectable auto-repeat on Qt's connection (or to
// stop it: on false); the rule of the time stamp where it refuses. XKB's
// requests are sent only where the server has XKB: a request of an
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
    if (gKeyFilter)
        gKeyFilter->forget();
}

// Screen pixels count from the primary monitor's top-left corner, as the
// classic API counts them, wherever the desktop puts that monitor: the
// other monitors may lie at negative places. The desktop's own places are
// turned into these, and back, only where a window's place meets Qt.
QPoint primaryOrigin()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().topLeft() : QPoint();
}

// Wayland: the compositor, not the program, places windows, sizes them when
// it maximizes them, and brings them forward.
bool onWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

} // namespace

bool onOffscreen() { return QGuiApplication::platformName() == "offscreen"; }

namespace {

class HostWindow : public QWidget {
public:
    explicit HostWindow(HWND top) : top_(top)
    {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new QMenuBar(this);
        bar->setNativeMenuBar(false);
        layout->setMenuBar(bar);
        display = new DisplayWidget(top);
        display->setFixedSize(top->cw, top->ch);
        // Where the window is larger than its content (a maximized window
        // under Wayland, below) the content keeps its place under the menu bar.
        layout->addWidget(display, 0, Qt::AlignLeft | Qt::AlignTop);
        setWindowTitle(QString::fromUtf8(top->title.c_str()));
        // A Wayland compositor may maximize a window or make it fill the
        // screen on its own (weston does so whatever the window's size hints
        // say), and xdg-shell binds a maximized window to the size it is
        // given: a client whose next frame has another size is disconnected,
        // and the program ends. There the layout keeps only a minimum size,
        // so that nothing here shrinks a window the compositor has sized.
        layout->setSizeConstraint(onWayland() ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
    }
    QMenuBar* bar = nullptr;
    DisplayWidget* display = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();   // the window procedure decides
        if (!windowIsLive(top_))
            return;
        MSG m;
        m.hwnd = top_;
        m.message = WM_CLOSE;
        m.time = GetTickCount();
        postInput(m);
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange && windowIsLive(top_))
            top_->minimized = isMinimized();
        QWidget::changeEvent(e);
    }
    void moveEvent(QMoveEvent*) override { keepPlace(); }

public:
    // The window's place, in screen pixels, as the desktop has it. The
    // offscreen platform's places are the program's own.
    void keepPlace()
    {
        if (windowIsLive(top_) && !onOffscreen()) {
            const QPoint at = frameGeometry().topLeft() - primaryOrigin();
            top_->x = at.x();
            top_->y = at.y();
        }
    }

private:
    HWND top_;
};

HostWindow* hostOf(HWND top) { return top ? static_cast<HostWindow*>(top->host) : nullptr; }

// Screen pixels count from the primary monitor's corner: where another
// monitor becomes the primary, or the primary moves, every window that
// stays where it is on the desktop has a new place in screen pixels.
void followPrimary(QScreen* primary)
{
    static QMetaObject::Connection moved;
    QObject::disconnect(moved);
    if (primary)
        moved = QObject::connect(primary, &QScreen::geometryChanged, [] { followPrimary(QGuiApplication::primaryScreen()); });
    for (HWND w : topLevelWindows())
        if (HostWindow* h = hostOf(w))
            h->keepPlace();
}

// Under Wayland the window tells the compositor that it has one size (so
// that the user cannot resize it, where the compositor heeds that) only
// where Qt's plugin takes a maximized or full-screen size beyond the
// window's maximum: before 6.8 it keeps the window within its maximum even
// then, which breaks the size the compositor binds the window to. There the
// compositor is told only the minimum. The maximum is set while the window
// has its own size: set while the compositor has sized it, it would shrink
// the window.
void holdSize(HostWindow* h)
{
    if (!onWayland() || QLibraryInfo::version() < QVersionNumber(6, 8) ||
        (h->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    h->layout()->activate();
    h->setMaximumSize(h->minimumSize());
}

// Under Wayland a window comes forward only where the compositor lets it:
// its activation request carries a token, which a start was given by the
// desktop that launched it (XDG_ACTIVATION_TOKEN). Qt's plugin takes the
// token from the environment at an activation, and out of the environment
// where the compositor takes tokens (6.4 and 6.8 alike); without one it
// asks the compositor for a token of its own, which compositors grant only
// to a program the user has just used.
const char kTokenVariable[] = "XDG_ACTIVATION_TOKEN";
// The token in the environment as Qt's plugin was last asked to activate
// a window for a raise.
std::string gHandedToken;

// Activates w, with token (empty: none) where the window system takes one;
// whether w may have come forward. No token is left in the environment.
bool activateWith(QWidget* w, const std::string& token)
{
    const bool tokens = onWayland();
    if (tokens && !token.empty())
        qputenv(kTokenVariable, QByteArray::fromStdString(token));
    gHandedToken = qgetenv(kTokenVariable).toStdString();
    w->activateWindow();
    const bool taken = !tokens || (!token.empty() && !qEnvironmentVariableIsSet(kTokenVariable));
    qunsetenv(kTokenVariable);
    return taken;
}

void clearActions(HMENU m)
{
    if (!m)
        return;
    for (MenuItem& it : m->items) {
        it.action = nullptr;
        clearActions(it.popup);
    }
}

void syncMenu(HMENU m)
{
    for (MenuItem& it : m->items) {
        auto* a = static_cast<QAction*>(it.action);
        if (a && !it.separator) {
            a->setEnabled(!(it.state & (MF_GRAYED | MF_DISABLED)));
            const bool checked = (it.state & MF_CHECKED) != 0;
            a->setCheckable(checked);
            a->setChecked(checked);
        }
        if (it.popup)
            syncMenu(it.popup);
    }
}

void fillMenu(HWND top, QWidget* into, HMENU m)
{
    for (MenuItem& it : m->items) {
        const QString text = QString::fromUtf8(it.text.c_str());
        if (it.separator) {
            auto* a = new QAction(into);
            a->setSeparator(true);
            into->addAction(a);
        } else if (it.popup) {
            auto* sub = new QMenu(text, into);
            fillMenu(top, sub, it.popup);
            into->addAction(sub->menuAction());
            it.action = sub->menuAction();
        } else {
            auto* a = new QAction(text, into);
            const UINT id = it.id;
            QObject::connect(a, &QAction::triggered, [top, id]() {
                routeMenuCommand(top, id);
                if (windowIsLive(top) && top->menu)
                    syncMenu(top->menu);   // undo Qt's own toggling of the check mark
            });
            into->addAction(a);
            it.action = a;
        }
    }
}

QIcon toIcon(HICON i)
{
    if (!i || i->image.width == 0)
        return QIcon();
    return QIcon(QPixmap::fromImage(toImage(i->image)));
}

// Clipboard.
bool gClipboardOpen = false;
HBITMAP gClipboardOwned = nullptr;   // a bitmap handed over while still selected somewhere

} // namespace

QWidget* backendWindowOf(HWND top) { return hostOf(top); }

// ---- application and pump -------------------------------------------------
// Qt 6.4's start looks for a sandbox's flatpak-info file in its runtime
// folder (later releases do not). Where XDG_RUNTIME_DIR names none that Qt
// accepts, it makes runtime-<user> in the temporary folder for that look
// and leaves it there, though the program keeps nothing in it; where
// XDG_RUNTIME_DIR names a missing folder, Qt makes that one, in the working
// folder for a relative path, which nothing here uses (the single-instance
// claim takes only an absolute one).
std::vector<FolderBefore> qtRuntimeFoldersBefore()
{
    const passwd* user = ::getpwuid(::geteuid());
    std::vector<FolderBefore> folders{{QFile::encodeName(QDir::tempPath() + "/runtime-" +
                                                         QString::fromLocal8Bit(user ? user->pw_name : ""))
                                           .toStdString()}};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && *runtime != '/')
        folders.push_back({runtime});
    for (FolderBefore& f : folders) {
        f.held = ::open(f.path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        f.there = f.held >= 0 || errno != ENOENT;
    }
    return folders;
}

// A folder there before the start stays, whatever is made in it meanwhile:
// someone else's, such as another Qt program's of the user's, may use it.
// One there before that is another folder now was taken away by another
// start of the user's (which made it a moment before) while this start's
// Qt looked, and made anew by it. As the folder there before is held, no
// other can have its device and inode: the folder at the path is it only
// where those match. The runtime folder XDG_RUNTIME_DIR names by an
// absolute path stays too: a missing one that is named is made at the
// start (backendAvailable), and the single-instance claim is scoped by it.
void removeQtRuntimeFolders(std::vector<FolderBefore> folders)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat now, before, named;
    const bool claimed = runtime && *runtime == '/' && ::stat(runtime, &named) == 0;
    for (const FolderBefore& f : folders) {
        const bool folder = ::lstat(f.path.c_str(), &now) == 0 && S_ISDIR(now.st_mode);
        // Something there that could not be held (no folder, or no
        // descriptor to spare) is kept on trust.
        const bool same = f.there && (f.held < 0 || (folder && ::fstat(f.held, &before) == 0 &&
                                                     now.st_dev == before.st_dev && now.st_ino == before.st_ino));
        if (f.held >= 0)
            ::close(f.held);
        if (!folder || same || (claimed && named.st_dev == now.st_dev && named.st_ino == now.st_ino))
            continue;
        ::rmdir(f.path.c_str());
    }
}

bool backendAvailable()
{
    if (QCoreApplication::instance())
        return true;
    // The program's name on the desktop is its name to Qt: Qt's X11 plugin
    // makes WM_CLASS of it, both the instance (from the first argument) and
    // the class (from the application name, which it gives).
    static int argc = 1;
    static std::string name = kProgramId;
    static char* argv[] = {name.data(), nullptr};
    // Every file dialog is Qt's own widget dialog, never a desktop's native
    // one: a save's name is judged and completed by our code in it (see
    // FileDialog), and a native one writes the desktop's settings into the
    // user's configuration. Set before any dialog is made, as Qt looks for
    // a native dialog while it constructs one, before any option of the
    // dialog's could turn it down.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A missing runtime folder that XDG_RUNTIME_DIR names by an absolute
    // path is made as Qt 6.4 makes it as it starts: the folder alone, not
    // its parents, with mode 0700, where it can be. Later releases make it
    // only when asked for it, which nothing here does; made here, it scopes
    // the single-instance claim on every release.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        ::mkdir(runtime, 0700);
    std::vector<FolderBefore> qtRuntime = qtRuntimeFoldersBefore();
    auto* app = new QApplication(argc, argv);
    removeQtRuntimeFolders(std::move(qtRuntime));
    app->setQuitOnLastWindowClosed(false);
    gKeyFilter = new KeyRepeatFilter(app);
    app->installEventFilter(gKeyFilter);
    askDetectableRepeat(true);
    // The Wayland app id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kProgramId));
    // The interface's faces are the program's own (resources/fonts), so that
    // every release draws the same glyphs. The system may have faces of the
    // same names and styles (a later Liberation, whose glyphs differ): its
    // faces are listed first, and ours, registered after them, take their
    // places. Registered before the list is made, ours would stand in it
    // beside the system's in the font library's order, and either be drawn.
    QFontDatabase::families();
    for (const char* f : {"fonts/LiberationSans-Regular.ttf", "fonts/LiberationSans-Bold.ttf",
                          "fonts/LiberationSansNarrow-Regular.ttf", "fonts/LiberationSansNarrow-Bold.ttf"})
        if (const std::vector<uint8_t>* b = resourceBytes(f))
            QFontDatabase::addApplicationFontFromData(
                QByteArray(reinterpret_cast<const char*>(b->data()), qsizetype(b->size())));
    followPrimary(QGuiApplication::primaryScreen());
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, followPrimary);
    QObject::connect(app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState s) {
        if (gActivationScripted)
            return;
        if (s != Qt::ApplicationActive)
            gKeyFilter->forget();
        if (s == Qt::ApplicationActive) {
            gSeenActive = true;
            routeActivation(true);
        } else if (gSeenActive) {
            routeActivation(false);
        }
    });
    gSinceRefresh.start();
    return true;
}

void noteWindowDrawn(HWND) { gDirty = true; }

// now: paint at once (a long walk's poll shows its progress before it goes
// on); else the paint is left to the event loop.
static void refreshDisplays(bool now = false)
{
    // Surfaces may also be written directly, so visible displays refresh at
    // least every 30 ms while the program pumps.
    if (!gDirty && gSinceRefresh.isValid() && gSinceRefresh.elapsed() < 30)
        return;
    for (HWND w : topLevelWindows())
        if (HostWindow* h = hostOf(w); h && w->visible) {
            if (now)
                h->display->repaint();
            else
                h->display->update();
        }
    gDirty = false;
    gSinceRefresh.restart();
}

void backendPump(bool block)
{
    if (!backendAvailable())
        return;
    refreshDisplays();
    QCoreApplication::processEvents(block ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

// Input is taken into the queue here too, as the window system queues it
// while a program sleeps: nothing is dispatched. Input left with the backend
// instead (ExcludeUserInputEvents) may never come out: the X11 backend sets
// it aside and delivers it only after its next wake-up, so a press or release
// that arrived during a sleep could stay there for as long as the program
// kept sleeping and peeking (a held stepper then never saw its release).
void backendPumpPainted()
{
    if (!QCoreApplication::instance())
        return;
    refreshDisplays(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- top-level windows ----------------------------------------------------
void backendCreateHost(HWND top)
{
    auto* h = new HostWindow(top);
    top->host = h;
    if (top->cls && top->cls->wc.hIcon)
        h->setWindowIcon(toIcon(top->cls->wc.hIcon));
    if (top->menu)
        fillMenu(top, h->bar, top->menu), syncMenu(top->menu);
    h->bar->setVisible(top->menu != nullptr);
    h->display->setCursor(toCursor(gCurrentCursor));
    h->move(QPoint(top->x, top->y) + primaryOrigin());
}

void backendDestroyHost(HWND top)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return;
    clearActions(top->menu);
    top->host = nullptr;
    delete h;
}

void backendShowHost(HWND top, int cmd)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return;
    holdSize(h);
    switch (cmd) {
    case SW_HIDE: h->hide(); break;
    case SW_MINIMIZE: case SW_SHOWMINIMIZED: h->showMinimized(); break;
    case SW_RESTORE: case SW_SHOWNORMAL: h->showNormal(); break;
    default: h->show(); break;
    }
    gDirty = true;
    // The desktop's activation token for this start is spent on the first
    // window shown (Qt's plugin from 6.8 on spends it as the window shows,
    // earlier releases only at an activation) and then leaves the
    // environment, as desktops expect, so that nothing started from here
    // takes it for its own.
    if (cmd != SW_HIDE && qEnvironmentVariableIsSet(kTokenVariable)) {
        if (onWayland())
            h->activateWindow();
        qunsetenv(kTokenVariable);
    }
}

void backendMoveHost(HWND top)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return;
    h->display->setFixedSize(top->cw, top->ch);
    h->move(QPoint(top->x, top->y) + primaryOrigin());
}

// The frame is the desktop's: none without a window manager, a thin one
// under a tiling one. The offscreen platform's sizes are the program's own.
bool backendOuterSize(HWND top, int* width, int* height)
{
    HostWindow* h = hostOf(top);
    if (!h || !h->isVisible() || onOffscreen())
        return false;
    const QRect f = h->frameGeometry();
    *width = f.width();
    *height = f.height();
    return true;
}

void backendMenuChanged(HWND top, bool rebuild)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return;
    if (rebuild) {
        h->bar->clear();
        if (top->menu)
            fillMenu(top, h->bar, top->menu);
        h->bar->setVisible(top->menu != nullptr);
    }
    if (top->menu)
        syncMenu(top->menu);
}

void backendCursorChanged()
{
    if (!QCoreApplication::instance())
        return;
    const QCursor c = toCursor(gCurrentCursor);
    for (HWND w : topLevelWindows())
        if (HostWindow* h = hostOf(w))
            h->display->setCursor(c);
}

bool backendRaise(HWND top, const std::string& token)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return false;
    if (h->isMinimized() || top->minimized)
        h->showNormal();
    top->minimized = false;
    h->raise();
    // A modal dialog of the window (a file dialog) holds the focus: it comes
    // up with its owner and keeps the focus, above it even where no window
    // manager keeps it there.
    QWidget* modal = QApplication::activeModalWidget();
    bool owned = false;
    for (QWidget* w = modal ? modal->parentWidget() : nullptr; w && !owned; w = w->parentWidget())
        owned = w == h;
    if (!owned)
        return activateWith(h, token);
    modal->raise();
    return activateWith(modal, token);
}

void backendBeep()
{
    if (QCoreApplication::instance() && !onOffscreen())
        QApplication::beep();
}

int backendScreenWidth()
{
    backendAvailable();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int backendScreenHeight()
{
    backendAvailable();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

// Every pixel of the window's outer rectangle lies on one monitor or
// another: monitors of different sizes leave gaps in the box round them
// all, so the monitors themselves are asked, not that box. A Wayland
// compositor tells no program where its windows are (Qt puts every
// window's client area at the origin, and a title bar it draws itself at
// negative places), so there every window is taken to lie on the screens.
BOOL IsWindowOnScreens(HWND w)
{
    RECT r;
    if (!GetWindowRect(w, &r) || !backendAvailable())
        return FALSE;
    if (onWayland())
        return TRUE;
    QRegion screens;
    for (QScreen* s : QGuiApplication::screens())
        screens += s->geometry().translated(-primaryOrigin());
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return !screens.isEmpty() && QRegion(rect).subtracted(screens).isEmpty() ? TRUE : FALSE;
}

// ---- clipboard ------------------------------------------------------------
BOOL OpenClipboard(HWND)
{
    if (gClipboardOpen || !backendAvailable())
        return FALSE;
    gClipboardOpen = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!gClipboardOpen)
        return FALSE;
    if (gClipboardOwned && DeleteObject(gClipboardOwned))
        gClipboardOwned = nullptr;
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HBITMAP b)
{
    Surface* s = GetBitmapSurface(b);
    if (!gClipboardOpen || format != CF_BITMAP || !s)
        return nullptr;
    QGuiApplication::clipboard()->setImage(toImage(*s));
    // The clipboard owns the bitmap now; it is released as soon as no DC holds it.
    if (gClipboardOwned && DeleteObject(gClipboardOwned))
        gClipboardOwned = nullptr;
    if (!DeleteObject(b))
        gClipboardOwned = b;
    return reinterpret_cast<HANDLE>(b);
}

HBITMAP GetClipboardData(UINT format)
{
    if (format != CF_BITMAP || !backendAvailable())
        return nullptr;
    const QImage img = QGuiApplication::clipboard()->image();
    if (img.isNull())
        return nullptr;
    HBITMAP b = CreateBitmapSurface(img.width(), img.height());
    b->surface = fromImage(img);
    return b;
}

BOOL CloseClipboard()
{
    if (!gClipboardOpen)
        return FALSE;
    gClipboardOpen = false;
    return TRUE;
}

bool TestReadClipboardImage(Surface* out)
{
    HBITMAP b = GetClipboardData(CF_BITMAP);
    if (!b || !out)
        return false;
    *out = b->surface;
    DeleteObject(b);
    return true;
}


// ---- test hooks -----------------------------------------------------------
void TestMouse(HWND top, UINT message, int x, int y) { routeMouse(top, message, x, y, heldModifiers()); }

void TestKey(int vk, bool down, char ch, bool alt, bool autoRepeat)
{
    routeKey(vk, down, ch, (heldModifiers() & ~kHeldAlt) | (alt ? kHeldAlt : 0u), autoRepeat);
}

namespace {
// The one key with its modifiers that `keys` names as Qt writes key
// sequences; false where it names none or more.
bool namedKey(const char* keys, QKeyCombination* k)
{
    const QKeySequence named = QKeySequence::fromString(QString::fromUtf8(keys), QKeySequence::PortableText);
    if (named.count() != 1)
        return false;
    *k = named[0];
    return true;
}
} // namespace

bool TestBackendKey(HWND top, const char* keys, bool down, bool autoRepeat)
{
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    QKeyCombination k;
    if (!h || !namedKey(keys, &k))
        return false;
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, k.key(), k.keyboardModifiers(), QString(), autoRepeat);
    QApplication::sendEvent(h->display, &e);
    return true;
}

bool TestBackendMouse(HWND top, UINT message, int x, int y, const char* held)
{
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    if (!h || !held)
        return false;
    const std::string keys = held;
    Qt::KeyboardModifiers mods;
    if (keys.find("Ctrl") != std::string::npos)
        mods |= Qt::ControlModifier;
    if (keys.find("Shift") != std::string::npos)
        mods |= Qt::ShiftModifier;
    if (keys.find("Alt") != std::string::npos)
        mods |= Qt::AltModifier;
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_MOUSEMOVE: break;
    case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    default: return false;
    }
    Qt::MouseButtons buttons;
    if (gKeyDown[VK_LBUTTON])
        buttons |= Qt::LeftButton;
    if (gKeyDown[VK_RBUTTON])
        buttons |= Qt::RightButton;
    if (type == QEvent::MouseButtonPress)
        buttons |= button;
    else if (type == QEvent::MouseButtonRelease)
        buttons &= ~Qt::MouseButtons(button);
    const QPointF at(x, y);
    QMouseEvent e(type, at, h->display->mapToGlobal(at), button, buttons, mods);
    QApplication::sendEvent(h->display, &e);
    return true;
}

bool TestSystemKey(HWND top, const char* keys, bool down, bool autoRepeat)
{
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    QKeyCombination k;
    if (!h || !h->windowHandle() || !namedKey(keys, &k))
        return false;
    if (!h->isActiveWindow()) {
        h->activateWindow();
        QCoreApplication::processEvents();
    }
    qt_handleKeyEvent(h->windowHandle(), down ? QEvent::KeyPress : QEvent::KeyRelease, k.key(), k.keyboardModifiers(),
                      QString(), autoRepeat, 1);
    return true;
}

namespace {
std::map<std::pair<HWND, std::string>, int> gShortcutRuns;   // TestShortcutRuns's shortcuts
}

int TestShortcutRuns(HWND top, const char* keys)
{
    auto& runs = gShortcutRuns;
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    if (!h)
        return -1;
    const auto at = runs.find({top, keys});
    if (at != runs.end())
        return at->second;
    runs[{top, keys}] = 0;
    auto* s = new QShortcut(QKeySequence::fromString(QString::fromUtf8(keys), QKeySequence::PortableText), h);
    QObject::connect(s, &QShortcut::activated, [top, name = std::string(keys)] { ++gShortcutRuns[{top, name}]; });
    return 0;
}

bool TestNativePoint(HWND top, int x, int y, unsigned long* window, int* nx, int* ny)
{
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    if (!h || !window || !nx || !ny || !h->windowHandle() || !h->windowHandle()->isExposed())
        return false;
    const QPoint p = h->display->mapTo(h, QPoint(x, y));
    *window = static_cast<unsigned long>(h->winId());
    *nx = p.x();
    *ny = p.y();
    return true;
}

namespace {
// Reads the notes among the X11 events the backend takes, before it handles
// them; installed on the first TestLastNote, so the program never has it.
std::atomic<long> gKeyPressesTaken{0}, gKeyReleasesTaken{0};

struct NoteReader : QAbstractNativeEventFilter {
    unsigned long last = 0;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const unsigned char*>(message);
        // A key press (2) or release (3).
        if ((e[0] & 0x7f) == 2)
            ++gKeyPressesTaken;
        else if ((e[0] & 0x7f) == 3)
            ++gKeyReleasesTaken;
        // A client message: its code (33), the format (32), the sequence,
        // the window and the type, then five 32-bit words.
        uint32_t words[2];
        std::memcpy(words, e + 12, sizeof words);
        if ((e[0] & 0x7f) != 33 || e[1] != 32 || words[0] != 0x4f525641u)
            return false;
        last = words[1];
        return true;
    }
};
}  // namespace

unsigned long TestLastNote()
{
    static NoteReader* reader = nullptr;
    if (!reader && backendAvailable()) {
        reader = new NoteReader;
        QCoreApplication::instance()->installNativeEventFilter(reader);
    }
    return reader ? reader->last : 0;
}

long TestKeyPressesTaken() { return gKeyPressesTaken; }
long TestKeyReleasesTaken() { return gKeyReleasesTaken; }

std::string TestLastHandedToken() { return gHandedToken; }

void TestCloseWindow(HWND top)
{
    if (HostWindow* h = hostOf(top))
        h->close();
}

void TestAskWindowState(HWND top, bool maximized, bool fullScreen)
{
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    if (!h || !h->windowHandle())
        return;
    h->windowHandle()->setWindowStates(fullScreen  ? Qt::WindowFullScreen
                                       : maximized ? Qt::WindowMaximized
                                                   : Qt::WindowNoState);
}

bool TestSeeWindow(HWND top, TestWindowSeen* seen)
{
    HostWindow* h = windowIsLive(top) ? hostOf(top) : nullptr;
    if (!h || !seen || !h->isVisible())
        return false;
    // The widget's state is the window system's answer; the native window's
    // is what was asked last.
    const Qt::WindowStates states = h->windowState();
    seen->maximized = (states & Qt::WindowMaximized) != 0;
    seen->fullScreen = (states & Qt::WindowFullScreen) != 0;
    seen->width = h->width();
    seen->height = h->height();
    const QRect c(h->display->mapTo(h, QPoint(0, 0)), h->display->size());
    seen->client = RECT{c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
    return true;
}

bool TestReadWindow(HWND w, Surface* out)
{
    if (!windowIsLive(w) || !out)
        return false;
    *out = w->surface;
    return true;
}

bool TestReadDisplay(HWND top, Surface* out)
{
    if (!windowIsLive(top) || top->parent || !out)
        return false;
    composeDisplay(top, out);
    return true;
}

int TestQueueLength() { return int(gQueue.size()); }

std::string TestMenuText(HWND top)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return {};
    std::string out;
    for (QAction* a : h->bar->actions()) {
        if (!out.empty())
            out += "|";
        out += a->text().toStdString();
        if (!a->isEnabled())
            out += "(grey)";
    }
    return out;
}

long TestShownCount() { return gShownCount; }

bool TestReadShown(HWND top, Surface* out)
{
    auto it = gShown.find(top);
    if (!windowIsLive(top) || !out || it == gShown.end())
        return false;
    *out = it->second;
    return true;
}

void TestResetPlatform()
{
    destroyAllWindows();
    if (gKeyFilter)
        gKeyFilter->forget();
    gShortcutRuns.clear();
    gShown.clear();
    gQueue.clear();
    resetInput();
    gAppActive = true;
    gActivationScripted = false;
    resetFileDialogs();
    TestUseManualClock(false);
    resetTestFileFaults();
    TestHoldSleeps(nullptr);
    SetCursor(nullptr);
}

void TestSetAppActive(bool active)
{
    gActivationScripted = true;
    if (!active && gKeyFilter)
        gKeyFilter->forget();
    routeActivation(active);
}

bool TestAskDetectableRepeat(bool on)
{
    askDetectableRepeat(on);
    return gRepeatRule == RepeatRule::HeldKey;
}
