// The display's test hooks (declared in PlatformTest.h): input brought as
// the window system brings it, and what the display showed. Only the tests
// call them, so the program never links this file, nor QtGui's entries for
// QtTest that it calls.
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>

#include "platform/KeyRepeat.h"
#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

// QtGui's entry for key input as the window system brings it (the shortcut
// check first), which it exports for QtTest.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods, const QString& text,
                                    bool autorep, ushort count);

// GetClipboardData builds a new bitmap on every call and does not ask for OpenClipboard first, so
// a test can look at the clipboard whatever state the program left it in. False means that the
// clipboard holds no image or that out is null.
bool TestReadClipboardImage(Surface* out)
{
    HBITMAP b = GetClipboardData(CF_BITMAP);
    if (!b || !out)
        return false;
    *out = b->surface;
    DeleteObject(b);
    return true;
}


// Enters at routeMouse, where DisplayWidget::mouse also ends, so no Qt event is made. x and y are
// display coordinates below the menu bar, and the modifiers come from heldModifiers() instead of
// an event.
void TestMouse(HWND top, UINT message, int x, int y) { routeMouse(top, message, x, y, heldModifiers()); }

// Alt comes from the argument alone, the other modifiers from heldModifiers(). If that gives
// kHeldCtrl | kHeldAlt and alt is false, routeKey gets kHeldCtrl. Unlike DisplayWidget::key, ch is
// passed on for a release too.
void TestKey(int vk, bool down, char ch, bool alt, bool autoRepeat)
{
    routeKey(vk, down, ch, (heldModifiers() & ~kHeldAlt) | (alt ? kHeldAlt : 0u), autoRepeat);
}

namespace {
// The one key with its modifiers that `keys` names as Qt writes key
// sequences; false where it names none or more.
bool namedKey(const char* keys, QKeyCombination* k)
{
    // PortableText keeps the names independent of the user's language. "Ctrl+A" gives a count of 1
    // and is taken; "Ctrl+K, Ctrl+C" gives 2 and an empty string 0, and both are refused.
    const QKeySequence named = QKeySequence::fromString(QString::fromUtf8(keys), QKeySequence::PortableText);
    if (named.count() != 1)
        return false;
    *k = named[0];
    return true;
}
} // namespace

// Sends the event straight to the display widget, past the shortcut check that TestSystemKey goes
// through. True means it was sent, not that a key was routed: DisplayWidget::key ignores keys that
// virtualKey does not know.
bool TestBackendKey(HWND top, const char* keys, bool down, bool autoRepeat)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    QKeyCombination k;
    if (!h || !namedKey(keys, &k))
        return false;
    // The text is left empty, so DisplayWidget::key takes the character from the key code:
    // "Ctrl+A" arrives as a press with the character 'A', and its release with 0.
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, k.key(), k.keyboardModifiers(), QString(), autoRepeat);
    QApplication::sendEvent(backendDisplayOf(top), &e);
    return true;
}

// held is searched for the words Ctrl, Shift and Alt, so "Ctrl+Shift" sets two modifiers and an
// empty string none. Messages outside the switch, the middle button's among them, return false and
// send nothing.
bool TestBackendMouse(HWND top, UINT message, int x, int y, const char* held)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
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
    // Qt's buttons() is the state after the event: a press includes its own button, a release no
    // longer does. With the left button held, a right press carries left and right, and the right
    // release left alone.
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
    QMouseEvent e(type, at, backendDisplayOf(top)->mapToGlobal(at), button, buttons, mods);
    QApplication::sendEvent(backendDisplayOf(top), &e);
    return true;
}

// Takes the window system's way in, so the shortcut check runs before any widget sees the key. It
// needs the native window, hence the windowHandle() test.
bool TestSystemKey(HWND top, const char* keys, bool down, bool autoRepeat)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    QKeyCombination k;
    if (!h || !h->windowHandle() || !namedKey(keys, &k))
        return false;
    // A window's shortcuts match only while it is active, so activation is asked for and pending
    // events are processed before the key goes in.
    if (!h->isActiveWindow()) {
        h->activateWindow();
        QCoreApplication::processEvents();
    }
    qt_handleKeyEvent(h->windowHandle(), down ? QEvent::KeyPress : QEvent::KeyRelease, k.key(), k.keyboardModifiers(),
                      QString(), autoRepeat, 1);
    return true;
}

namespace {
// Keyed by window and by the text of the keys as given, so one sequence spelled in two ways makes
// two entries. An entry's presence also says that its shortcut has been made.
std::map<std::pair<HWND, std::string>, int> gShortcutRuns;   // TestShortcutRuns's shortcuts
}

// The first call for a window and keys makes the shortcut and returns 0; later calls return how
// often it has run and ignore onRepeats. A window that is not live gives -1.
int TestShortcutRuns(HWND top, const char* keys, bool onRepeats)
{
    auto& runs = gShortcutRuns;
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    if (!h)
        return -1;
    const auto at = runs.find({top, keys});
    if (at != runs.end())
        return at->second;
    runs[{top, keys}] = 0;
    auto* s = new QShortcut(QKeySequence::fromString(QString::fromUtf8(keys), QKeySequence::PortableText), h);
    s->setAutoRepeat(onRepeats);
    // The lambda looks its counter up by key at each run instead of holding a reference, which
    // would dangle once TestResetPlatform clears the map. The shortcut is the host window's child
    // and is deleted with it.
    QObject::connect(s, &QShortcut::activated, [top, name = std::string(keys)] { ++gShortcutRuns[{top, name}]; });
    return 0;
}

bool TestNativePoint(HWND top, int x, int y, unsigned long* window, int* nx, int* ny)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    if (!h || !window || !nx || !ny || !h->windowHandle() || !h->windowHandle()->isExposed())
        return false;
    // The native window is the host, which includes the menu bar, so the display's offset is
    // added: under a bar 20 pixels high, (5, 5) becomes (5, 25).
    const QPoint p = backendDisplayOf(top)->mapTo(h, QPoint(x, y));
    *window = static_cast<unsigned long>(h->winId());
    *nx = p.x();
    *ny = p.y();
    return true;
}

namespace {
// Reads the notes among the X11 events the backend takes, before it handles
// them; installed on the first TestLastNote, so the program never has it.
std::atomic<long> gKeyPressesTaken{0}, gKeyReleasesTaken{0};

// Returning false lets Qt go on handling the event; only a recognised note returns true and stops
// there. Key events are counted and passed on.
struct NoteReader : QAbstractNativeEventFilter {
    std::atomic<unsigned long> last{0};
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
        // The data words start at 1 + 1 + 2 + 4 + 4 = 12 bytes. They are copied out of every
        // event, but mean something only once the code and format below have matched. The mask
        // 0x7f drops the top bit, which X sets on events sent by another client.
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
    // The application keeps only a pointer to the filter, so the reader is made once and never
    // deleted. A result of 0 means no note so far, or no backend.
    static NoteReader* reader = nullptr;
    if (!reader && backendAvailable()) {
        reader = new NoteReader;
        QCoreApplication::instance()->installNativeEventFilter(reader);
    }
    return reader ? reader->last.load() : 0;
}

// Counting starts only when TestLastNote has installed the reader, and TestResetPlatform does not
// zero the counts, so compare two readings. Events made by TestXKey pass the same filters.
long TestKeyPressesTaken() { return gKeyPressesTaken; }
long TestKeyReleasesTaken() { return gKeyReleasesTaken; }

// What the environment held just before the last activation in activateWith: the token passed in
// under Wayland, else one already there, else empty.
std::string TestLastHandedToken() { return gHandedToken; }

// The host's closeEvent refuses the close and queues WM_CLOSE, so the window is still there on
// return, until the message is handled.
void TestCloseWindow(HWND top)
{
    if (QWidget* h = backendWindowOf(top))
        h->close();
}

// fullScreen wins where both are set, and neither asks for the normal state. The request goes to
// the native window, so TestSeeWindow reports it only once the window system has answered.
void TestAskWindowState(HWND top, bool maximized, bool fullScreen)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    if (!h || !h->windowHandle())
        return;
    h->windowHandle()->setWindowStates(fullScreen  ? Qt::WindowFullScreen
                                       : maximized ? Qt::WindowMaximized
                                                   : Qt::WindowNoState);
}

bool TestSeeWindow(HWND top, TestWindowSeen* seen)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    if (!h || !seen || !h->isVisible())
        return false;
    // The widget's state is the window system's answer; the native window's
    // is what was asked last.
    const Qt::WindowStates states = h->windowState();
    seen->maximized = (states & Qt::WindowMaximized) != 0;
    seen->fullScreen = (states & Qt::WindowFullScreen) != 0;
    seen->width = h->width();
    seen->height = h->height();
    const QRect c(backendDisplayOf(top)->mapTo(h, QPoint(0, 0)), backendDisplayOf(top)->size());
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself: a display 640 wide at 0 gives 640 here, not 639.
    seen->client = RECT{c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
    return true;
}

// The window's own surface as it stands, with no composing; child windows can be read too.
bool TestReadWindow(HWND w, Surface* out)
{
    if (!windowIsLive(w) || !out)
        return false;
    *out = w->surface;
    return true;
}

// Composes afresh at the call, whether or not anything was painted; TestReadShown gives what the
// last paint put up.
bool TestReadDisplay(HWND top, Surface* out)
{
    if (!windowIsLive(top) || top->parent || !out)
        return false;
    composeDisplay(top, out);
    return true;
}

int TestQueueLength() { return int(gQueue.size()); }

// Only the bar's own entries, with their mnemonic marks, such as "&File|&Edit(grey)".
std::string TestMenuText(HWND top)
{
    QWidget* h = backendWindowOf(top);
    if (!h)
        return {};
    std::string out;
    for (QAction* a : backendMenuBarOf(top)->actions()) {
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

// Windows go first, so that clearing the shortcut counts, shown surfaces and queue afterwards also
// removes what was left for them.
void TestResetPlatform()
{
    destroyAllWindows();
    forgetHeldKeys();
    gRepeatRule = gRepeatRuleAtStart;
    lookUpShortcutCheck(true);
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

// Once scripted, the applicationStateChanged handler returns early, so real focus changes on the
// desktop cannot disturb the test until TestResetPlatform. Held keys are forgotten before the
// routing, in the handler's order.
void TestSetAppActive(bool active)
{
    gActivationScripted = true;
    if (!active)
        forgetHeldKeys();
    routeActivation(active);
}

// The answer is the rule now in force, not the wish: the request may leave it unchanged.
bool TestAskDetectableRepeat(bool on)
{
    askDetectableRepeat(on);
    return gRepeatRule == RepeatRule::HeldKey;
}

// Converted by number, so both enumerations must keep the same values in step.
TestRepeatRule TestRepeatRuleAtStart() { return TestRepeatRule(int(gRepeatRuleAtStart)); }

void TestSetRepeatRule(TestRepeatRule rule)
{
    gRepeatRule = RepeatRule(int(rule));
    forgetHeldKeys();
}

long TestXRepeatsTaken() { return gXRepeatsTaken; }

bool TestUseShortcutCheck(bool use) { return lookUpShortcutCheck(use); }

// With a null top only the native filters see the event; otherwise the window must be live. The
// code must fit X's 8-bit detail field, hence 1 to 255.
bool TestXKey(HWND top, const char* keys, int code, bool down, unsigned long time, bool marked)
{
    QWidget* h = windowIsLive(top) ? backendWindowOf(top) : nullptr;
    QKeyCombination k;
    if ((top && !h) || !namedKey(keys, &k) || code <= 0 || code > 255)
        return false;
    // The server's event, through the native filters as Qt's plugin passes
    // it, before Qt makes a key event of it.
    xcb_key_press_event_t x{};
    x.response_type = down ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    x.detail = xcb_keycode_t(code);
    x.time = xcb_timestamp_t(time);
    qintptr result = 0;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        d->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &x, &result);
    if (!h)
        return true;
    // The key event to the window's focus widget: a press after its
    // shortcut check, as Qt delivers them (no shortcut runs here).
    QWidget* to = h->focusWidget() ? h->focusWidget() : backendDisplayOf(top);
    // Carries the same key code and time as the X event above, so that the two can be matched;
    // marked becomes Qt's auto-repeat flag.
    const auto send = [&](QEvent::Type type) {
        QKeyEvent e(type, k.key(), k.keyboardModifiers(), quint32(code), 0, 0, QString(), marked);
        e.setTimestamp(time);
        QApplication::sendEvent(to, &e);
    };
    if (down)
        send(QEvent::ShortcutOverride);
    send(down ? QEvent::KeyPress : QEvent::KeyRelease);
    return true;
}
