// The Qt Widgets backend: the application object, one desktop window per
// top-level window (a native menu bar above a fixed client area that shows
// the composed window surfaces), translation of Qt input into queued
// messages, the event pump, cursors, clipboard, file dialogs and the raise
// that answers a second start. The same code runs headless under
// QT_QPA_PLATFORM=offscreen, where the test hooks stand in for the user.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCompleter>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

bool gAppActive = true;
bool gSwissFace = false;
bool gNarrowFace = false;

bool interfaceFaceIsSwiss() { return gSwissFace; }
bool narrowFaceLoaded() { return gNarrowFace; }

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

// The last picture each top-level window put on the screen (tests read it).
std::map<HWND, Surface> gShown;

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

private:
    void mouse(UINT msg, QMouseEvent* e)
    {
        const QPoint p = e->position().toPoint();
        routeMouse(top_, msg, p.x(), p.y());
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
        routeKey(vk, down, down ? ch : 0, (e->modifiers() & Qt::AltModifier) != 0);
    }
    HWND top_;
};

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
        layout->addWidget(display);
        setWindowTitle(QString::fromUtf8(top->title.c_str()));
        layout->setSizeConstraint(QLayout::SetFixedSize);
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
    void moveEvent(QMoveEvent*) override
    {
        if (windowIsLive(top_) && QGuiApplication::platformName() != "offscreen") {
            top_->x = frameGeometry().x();
            top_->y = frameGeometry().y();
        }
    }

private:
    HWND top_;
};

HostWindow* hostOf(HWND top) { return top ? static_cast<HostWindow*>(top->host) : nullptr; }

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

// File dialogs.
std::deque<std::optional<std::string>> gDialogAnswers;
TestFileDialogSeen gLastDialog;
int gDialogCount = 0;
// A test that drives the next real file dialog: its inputs and, once that
// dialog has closed, what went wrong ("" nothing).
bool gDriveNext = false;
std::deque<TestDialogInput> gDriveInputs;
int gDrivePlayed = 0;
std::string gDriveOutcome;
std::string gDriveFolder;   // the folder that dialog showed when it closed

} // namespace

// ---- application and pump -------------------------------------------------
// Qt's start looks for a sandbox's flatpak-info file in its runtime folder.
// Where XDG_RUNTIME_DIR names none that Qt accepts, it makes runtime-<user>
// in the temporary folder for that look and leaves it there, though the
// program keeps nothing in it. That folder's path while nothing is there
// (empty where something is: someone else's, which stays).
static QByteArray absentQtRuntimeFolder()
{
    const passwd* user = ::getpwuid(::geteuid());
    const QByteArray path =
        QFile::encodeName(QDir::tempPath() + "/runtime-" + QString::fromLocal8Bit(user ? user->pw_name : ""));
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 ? QByteArray() : path;
}

// Takes away the folder Qt made at path for its look (rmdir: not once
// anything is in it), unless XDG_RUNTIME_DIR names it: Qt makes a missing
// runtime folder that is named, and the single-instance claim is scoped by
// that folder.
static void removeQtRuntimeFolder(const QByteArray& path)
{
    struct stat made, named;
    if (path.isEmpty() || ::stat(path.constData(), &made) != 0)
        return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && ::stat(runtime, &named) == 0 && named.st_dev == made.st_dev && named.st_ino == made.st_ino)
        return;
    ::rmdir(path.constData());
}

bool backendAvailable()
{
    if (QCoreApplication::instance())
        return true;
    static int argc = 1;
    static char name[] = "orva";
    static char* argv[] = {name, nullptr};
    // Every file dialog is Qt's own widget dialog, never a desktop's native
    // one: a save's name is judged and completed by our code in it (see
    // FileDialog), and a native one writes the desktop's settings into the
    // user's configuration. Set before any dialog is made, as Qt looks for
    // a native dialog while it constructs one, before any option of the
    // dialog's could turn it down.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QByteArray qtRuntime = absentQtRuntimeFolder();
    auto* app = new QApplication(argc, argv);
    removeQtRuntimeFolder(qtRuntime);
    app->setQuitOnLastWindowClosed(false);
    for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(f);
    int swiss = 0;
    for (const char* f : {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                          "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"})
        swiss += QFontDatabase::addApplicationFont(f) >= 0 ? 1 : 0;
    gSwissFace = swiss == 2;
    int narrow = 0;
    for (const char* f : {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
                          "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf"})
        narrow += QFontDatabase::addApplicationFont(f) >= 0 ? 1 : 0;
    gNarrowFace = narrow == 2;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState s) {
        if (gActivationScripted)
            return;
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
    h->move(top->x, top->y);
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
    switch (cmd) {
    case SW_HIDE: h->hide(); break;
    case SW_MINIMIZE: case SW_SHOWMINIMIZED: h->showMinimized(); break;
    case SW_RESTORE: case SW_SHOWNORMAL: h->showNormal(); break;
    default: h->show(); break;
    }
    gDirty = true;
}

void backendMoveHost(HWND top)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return;
    h->display->setFixedSize(top->cw, top->ch);
    h->move(top->x, top->y);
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

void backendRaise(HWND top)
{
    HostWindow* h = hostOf(top);
    if (!h)
        return;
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
    if (!owned) {
        h->activateWindow();
        return;
    }
    modal->raise();
    modal->activateWindow();
}

void backendBeep()
{
    if (QCoreApplication::instance() && QGuiApplication::platformName() != "offscreen")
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

// ---- file dialogs ---------------------------------------------------------
static std::string filterText(const char* f)
{
    std::string out;
    while (f && *f) {
        const std::string desc = f;
        f += desc.size() + 1;
        std::string pat = *f ? f : "";
        f += pat.size() + 1;
        for (char& c : pat)
            if (c == ';')
                c = ' ';
        if (!out.empty())
            out += ";;";
        // a description that already names its pattern keeps it once
        const std::string named = "(" + pat + ")";
        out += desc.find(named) != std::string::npos ? desc : desc + " " + named;
        if (pat.empty())
            break;
    }
    return out;
}

static DWORD gFileDialogError = 0;

static std::string joinPath(const std::string& folder, const std::string& name)
{
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder a path's last name is in; empty for a bare name.
static std::string folderOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A real file dialog driven by a test (TestDriveFileDialog): each pass of
// the event loop plays the next input once its window is up and active,
// with the keys and clicks delivered where the window system would deliver
// the user's. An input that finds no window for it within kDrivePasses
// passes, or a dialog still open that long after the last input, cancels
// the question and the dialog, so that a test never hangs on a dialog.
namespace {

constexpr int kDrivePasses = 1000;
bool gDriving = false;   // passes still run for the driven dialog
int gDriveWaited = 0;

const char* inputWindow(const TestDialogInput& in) { return in.question ? "the question" : "the file dialog"; }

std::string inputName(int n, const TestDialogInput& in)
{
    return "input " + std::to_string(n) + " (" + inputWindow(in) + ")";
}

void stopDrive(QFileDialog* dialog, const std::string& why)
{
    if (gDriveOutcome.empty())
        gDriveOutcome = why;
    gDriveInputs.clear();
    gDriving = false;
    while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        d->reject();
        if (d == dialog)
            break;
    }
}

// Where a key goes: into an open popup (the name completer's list), else to
// the focus inside the window.
QWidget* keyTarget(QWidget* window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return window->focusWidget() ? window->focusWidget() : window;
}

void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QPointer<QWidget> to = keyTarget(window);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
    if (!to)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &release);
}

bool clickButton(QWidget* window, const std::string& label)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().remove(QLatin1Char('&')).toStdString() != label)
            continue;
        QPointer<QAbstractButton> to = b;
        const QPointF at = QRectF(b->rect()).center(), global = b->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        if (to) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(to, &release);
        }
        return true;
    }
    return false;
}

void playInput(QFileDialog* dialog, QWidget* window, int n, const TestDialogInput& in)
{
    if (!in.typed.empty()) {
        pressKey(window, Qt::Key_A, Qt::ControlModifier);   // select all, to type over it
        for (char c : in.typed)
            pressKey(window, Qt::Key(std::toupper(static_cast<unsigned char>(c))), Qt::NoModifier,
                     QString(QChar::fromLatin1(c)));
    }
    if (in.vk == VK_RETURN)
        pressKey(window, Qt::Key_Return);
    else if (in.vk == VK_ESCAPE)
        pressKey(window, Qt::Key_Escape);
    else if (in.vk != 0)
        stopDrive(dialog, inputName(n, in) + ": no such key");
    if (!in.click.empty() && !clickButton(window, in.click))
        stopDrive(dialog, inputName(n, in) + ": no button " + in.click);
}

void drivePass(QPointer<QFileDialog> dialog)
{
    if (!dialog || !gDriving)
        return;
    // The next pass comes first: an input that opens a window (the
    // question) runs that window's loop before playInput returns.
    QTimer::singleShot(0, dialog, [dialog] { drivePass(dialog); });
    if (gDriveInputs.empty()) {
        if (++gDriveWaited > kDrivePasses)
            stopDrive(dialog, "the dialog was still open after the last input");
        return;
    }
    const TestDialogInput in = gDriveInputs.front();
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* window = nullptr;
    if (!in.question && modal == dialog)
        window = dialog;
    else if (auto* box = qobject_cast<QMessageBox*>(modal); in.question && box && box->parentWidget() == dialog)
        window = box;
    // The dialog takes the activation back when the question above it
    // closes, as a window manager hands it to the window below.
    if (window && window->isVisible() && !window->isActiveWindow() && gDriveWaited == 0)
        window->activateWindow();
    if (!window || !window->isVisible() || !window->isActiveWindow()) {
        if (++gDriveWaited > kDrivePasses)
            stopDrive(dialog, inputName(gDrivePlayed + 1, in) + ": " + inputWindow(in) + " never came up");
        return;
    }
    gDriveWaited = 0;
    gDriveInputs.pop_front();
    playInput(dialog, window, ++gDrivePlayed, in);
}

void driveFileDialog(QFileDialog* dialog)
{
    gDriveOutcome.clear();
    gDriveFolder.clear();
    gDrivePlayed = 0;
    gDriveWaited = 0;
    gDriving = true;
    QTimer::singleShot(0, dialog, [d = QPointer<QFileDialog>(dialog)] { drivePass(d); });
}

void endDrive()
{
    if (!gDriveInputs.empty() && gDriveOutcome.empty())
        gDriveOutcome = inputName(gDrivePlayed + 1, gDriveInputs.front()) + ": the dialog had closed";
    gDriveInputs.clear();
    gDriving = gDriveNext = false;
}

} // namespace

// Qt's file dialog reads and writes its history and places in a settings
// file of its own, shared by every Qt program of the user's unless told
// where: ours goes beside the program's other state.
static void keepDialogSettingsWithState()
{
    const std::string state = programStateDir();
    if (!state.empty())
        for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, QString::fromStdString(state));
}

namespace {

// Qt's own file dialog, with a save's name judged in the folder it shows.
// Qt, handed a default extension, asks the working folder whether the typed
// name is a folder before it adds the extension, so a folder's name where
// the program was started would leave the name bare, accepted unasked and
// completed into an existing file after the dialog closed. So Qt never gets
// the extension: accept() adds it, and asks about the name as completed.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter,
               QString extension)
        : QFileDialog(parent, title, start, filter), extension_(std::move(extension))
    {
    }
    // The path accepted; a save's as completed and asked about.
    QString chosen() const { return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_; }

protected:
    void accept() override
    {
        // An open names an existing file, which Qt finds in the shown folder.
        const QStringList typed = selectedFiles();
        if (acceptMode() != AcceptSave || typed.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        // Absolute, in the shown folder, "~" expanded: Qt's reading of the
        // name field when it has no extension to add.
        QString path = typed.front();
        if (QFileInfo(path).isDir()) {
            enter(path);
            return;
        }
        if (path.endsWith(u'/'))
            return;   // a folder that is not there: nothing to save into
        if (!extension_.isEmpty() && !QFileInfo(path).fileName().contains(u'.'))
            path += u'.' + extension_;
        const QFileInfo file(path);
        if (file.isDir()) {
            enter(path);
            return;
        }
        // Qt's own question, word for word, so that it reads as the rest of
        // the dialog does in the user's language.
        using B = QMessageBox;
        const QString question = tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName());
        if (file.exists() && !testOption(DontConfirmOverwrite) &&
            B::warning(this, windowTitle(), question, B::Yes | B::No, B::No) != B::Yes)
            return;
        chosen_ = path;
        QDialog::accept();
    }

private:
    // Into the folder a name named, as a double click on it goes. The name
    // leaves the field, and the completer's list of names it began: kept, a
    // second Return would save a file of that name inside the folder, and
    // Escape would close only the list.
    void enter(const QString& folder)
    {
        setDirectory(folder);
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->clear();
            if (QCompleter* c = name->completer())
                c->popup()->hide();
        }
    }

    QString extension_;   // without its dot; added to a saved name that has none
    QString chosen_;
};

} // namespace

static BOOL fileDialog(OPENFILENAME* ofn, bool save)
{
    gFileDialogError = 0;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    backendAvailable();
    gDialogCount++;
    gLastDialog = TestFileDialogSeen{};
    gLastDialog.save = save;
    gLastDialog.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    gLastDialog.proposed = ofn->lpstrFile;
    gLastDialog.filter = filterText(ofn->lpstrFilter);
    gLastDialog.flags = ofn->Flags;
    // A dialog asked for no folder opens where the user last chose a file,
    // not in the working folder (there a name typed bare would land in
    // whatever folder the program was started from). A proposed name that
    // holds an absolute folder opens there.
    const std::string& proposed = gLastDialog.proposed;
    std::string start = proposed;   // the path the dialog opens with
    if (proposed.empty() || proposed[0] != '/') {
        const bool named = ofn->lpstrInitialDir && *ofn->lpstrInitialDir;
        const std::string folder = named ? std::string(ofn->lpstrInitialDir) : dialogStartFolder();
        if (!folder.empty())
            start = proposed.empty() ? folder : joinPath(folder, proposed);
    }
    gLastDialog.folder = proposed.empty() ? start : folderOfPath(start);
    std::optional<std::string> answer;
    if (!gDialogAnswers.empty()) {
        answer = gDialogAnswers.front();
        gDialogAnswers.pop_front();
        // a name typed without a folder is one in the folder the dialog shows
        if (answer && !answer->empty() && (*answer)[0] != '/' && !gLastDialog.folder.empty())
            answer = joinPath(gLastDialog.folder, *answer);
    } else if (QGuiApplication::platformName() != "offscreen" || gDriveNext) {
        QWidget* parent = ofn->hwndOwner ? hostOf(topLevelOf(ofn->hwndOwner)) : nullptr;
        keepDialogSettingsWithState();
        FileDialog dialog(parent, QString::fromUtf8(gLastDialog.title.c_str()), QString::fromUtf8(start.c_str()),
                          QString::fromUtf8(gLastDialog.filter.c_str()),
                          QString::fromUtf8(save ? ofn->lpstrDefExt : nullptr));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(ofn->Flags & OFN_OVERWRITEPROMPT));
        if (gDriveNext)
            driveFileDialog(&dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.chosen().isEmpty())
            answer = dialog.chosen().toStdString();
        if (gDriveNext) {
            gDriveFolder = dialog.directory().absolutePath().toStdString();
            endDrive();
        }
    }
    if (!answer)
        return FALSE;
    // A scripted name is completed as the dialog completes a typed one.
    std::string path = *answer;
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (ofn->lpstrDefExt && *ofn->lpstrDefExt && base.find('.') == std::string::npos)
        path += std::string(".") + ofn->lpstrDefExt;
    if (path.size() + 1 > ofn->nMaxFile) {
        gFileDialogError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    rememberDialogFolder(folderOfPath(path));
    return TRUE;
}

BOOL GetOpenFileName(OPENFILENAME* ofn) { return fileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return fileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return gFileDialogError; }

void TestQueueFileDialog(const char* path)
{
    gDialogAnswers.push_back(path ? std::optional<std::string>(path) : std::nullopt);
}
void TestDriveFileDialog(std::vector<TestDialogInput> inputs)
{
    gDriveNext = true;
    gDriveInputs.assign(inputs.begin(), inputs.end());
    gDriveOutcome.clear();
}
std::string TestDrivenDialogOutcome() { return gDriveOutcome; }
std::string TestDrivenDialogFolder() { return gDriveFolder; }
TestFileDialogSeen::~TestFileDialogSeen() = default;
TestFileDialogSeen TestLastFileDialog() { return gLastDialog; }
int TestFileDialogCount() { return gDialogCount; }

// ---- test hooks -----------------------------------------------------------
void TestMouse(HWND top, UINT message, int x, int y) { routeMouse(top, message, x, y); }

void TestKey(int vk, bool down, char ch, bool alt) { routeKey(vk, down, ch, alt); }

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
struct NoteReader : QAbstractNativeEventFilter {
    unsigned long last = 0;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        // A client message: its code (33), the format (32), the sequence,
        // the window and the type, then five 32-bit words.
        const auto* e = static_cast<const unsigned char*>(message);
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

void TestCloseWindow(HWND top)
{
    if (HostWindow* h = hostOf(top))
        h->close();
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
    gShown.clear();
    gQueue.clear();
    resetInput();
    gAppActive = true;
    gActivationScripted = false;
    gDialogAnswers.clear();
    gDialogCount = 0;
    gDriveNext = false;
    gDriveInputs.clear();
    gDriveOutcome.clear();
    gDriveFolder.clear();
    TestUseManualClock(false);
    resetTestFileFaults();
    TestHoldSleeps(nullptr);
    SetCursor(nullptr);
}

void TestSetAppActive(bool active)
{
    gActivationScripted = true;
    routeActivation(active);
}
