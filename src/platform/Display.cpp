// The Qt Widgets backend: the application object, one desktop window per
// top-level window (a native menu bar above a fixed client area that shows
// the composed window surfaces), translation of Qt input into queued
// messages, the event pump, cursors, clipboard and the raise that answers a
// second start (the file dialogs are FileDialog.cpp's). The same code runs
// headless under QT_QPA_PLATFORM=offscreen, where the test hooks stand in
// for the user.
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
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <QWidget>

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/KeyRepeat.h"

bool gAppActive = true;
bool gActivationScripted = false;

namespace {

bool gDirty = true;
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

} // namespace

std::map<HWND, Surface> gShown;
long gShownCount = 0;

namespace {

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
} // namespace

std::string gHandedToken;

namespace {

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
QWidget* backendDisplayOf(HWND top) { return hostOf(top) ? hostOf(top)->display : nullptr; }
QMenuBar* backendMenuBarOf(HWND top) { return hostOf(top) ? hostOf(top)->bar : nullptr; }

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
    installKeyRepeatFilter(app);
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
            forgetHeldKeys();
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

