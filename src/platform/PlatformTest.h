// Test hooks of the platform layer: drive input, script dialogs and the
// clock, and read back what the display, clipboard and beeper received.
// Tests run headless (QT_QPA_PLATFORM=offscreen); the same code paths as
// real input are used, only the source differs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

// Mouse input as the display delivers it: (x, y) in the client pixels of the
// top-level window `top` (may be outside it). message is WM_MOUSEMOVE or a
// button down/up; the layer routes it to the child under the point or the
// capturing window and queues it (with WM_SETCURSOR before it).
void TestMouse(HWND top, UINT message, int x, int y);
// A key press or release; ch is the key's ASCII character (0 none); alt says
// whether Alt is held; autoRepeat that it is one of a held key's repeats,
// each a release and a press as the window system brings them. Queues
// WM_KEYDOWN/UP (WM_SYSKEYDOWN/UP with Alt) for the focused top-level window
// and updates the key state.
void TestKey(int vk, bool down, char ch = 0, bool alt = false, bool autoRepeat = false);
// A key event as the backend takes it from the window system, given to the
// window that shows the top-level window `top`, where the keyboard is:
// `keys` names one key with its modifiers as Qt writes key sequences
// ("Return", "Ctrl+Escape", "Control" for the Ctrl key itself, "Num+Enter"
// for the keypad's Enter); autoRepeat marks one of a held key's repeats.
// False where there is no such window or key.
bool TestBackendKey(HWND top, const char* keys, bool down, bool autoRepeat = false);
// A mouse event as the backend takes it from the window system, given to the
// window that shows the top-level window `top` at its client pixel (x, y):
// message as for TestMouse (a move, or a left or right button's press or
// release); `held` the modifiers the event says are held ("", "Ctrl",
// "Shift", "Ctrl+Shift", with "Alt" too), whatever keys the program saw.
// False where there is no such window.
bool TestBackendMouse(HWND top, UINT message, int x, int y, const char* held);
// The same key as the window system brings it to the window (activated
// first): the shortcut check, then the key where no shortcut takes it.
bool TestSystemKey(HWND top, const char* keys, bool down, bool autoRepeat = false);
// A shortcut of `keys` on the top-level window, made on the first call:
// how many times it ran. A held key runs it again on each repeat, or
// (onRepeats false) only at the press.
int TestShortcutRuns(HWND top, const char* keys, bool onRepeats = true);
// Chooses a menu item of the top-level window as a user would: FALSE (and
// nothing queued) when the item or one of its menus is greyed or missing.
BOOL TestMenuCommand(HWND top, UINT id);
// The native window that shows the top-level window `top`, and the point in
// it where top's client pixel (x, y) lies: where a test that speaks to the
// window system itself (an X11 test under Xvfb) sends its input, so that it
// comes in through the backend as a user's does. False without a window,
// and until the window system shows it (mapped and exposed).
bool TestNativePoint(HWND top, int x, int y, unsigned long* window, int* nx, int* ny);
// The user closes the top-level window (queues WM_CLOSE).
void TestCloseWindow(HWND top);
// The user asks the window system for a state of the top-level window as
// the title bar's buttons ask: maximized (its maximize button), full screen,
// or neither (its restore button). The window system answers in its own
// time (see TestSeeWindow).
void TestAskWindowState(HWND top, bool maximized, bool fullScreen);
// The top-level window as the window system has it: its state, its size and
// where its client area lies in it, in window pixels; false until it is shown.
struct TestWindowSeen {
    bool maximized = false, fullScreen = false;
    int width = 0, height = 0;
    RECT client{};
};
bool TestSeeWindow(HWND top, TestWindowSeen* seen);

// Activation as the window system would report it (loss ends implicit
// drags); from then on the real window system's reports are ignored.
void TestSetAppActive(bool active);
// On an X server: asks it for detectable auto-repeat (a held key's repeats
// as presses alone), as the program does at its start, or (false) to send
// them as a release and a press again, where the program takes a press at
// the time of the release before it as a repeat; true where the server
// sends presses alone now.
bool TestAskDetectableRepeat(bool on);
// How the program tells a held key's repeats from presses: as the window
// system marks them (Wayland, offscreen), as presses of a key the X server
// holds down (detectable auto-repeat), or as presses at the time of the
// same key's release before them (an X server without it).
enum class TestRepeatRule { Marked, HeldKey, SameTime };
TestRepeatRule TestRepeatRuleAtStart();   // as the program chose it at its start
// Takes that rule, as though the window system had given it (every key is
// up then); TestResetPlatform takes the start's again.
void TestSetRepeatRule(TestRepeatRule rule);
// A key event as an X server sends it: `keys` (as Qt writes key sequences)
// with the key code `code` (1 to 255), pressed (down) or released at the
// server's time `time`; marked where Qt's plugin marks it as a repeat. It
// passes the program's native filters as the server's event, then goes to
// the focus widget of top's window as Qt makes it (a press after its
// shortcut check; no shortcut runs), or nowhere (top nullptr), as Qt drops
// a key event for a window that a modal dialog blocks.
bool TestXKey(HWND top, const char* keys, int code, bool down, unsigned long time, bool marked = false);
// The presses an X server sent that the program took as repeats so far.
long TestXRepeatsTaken();
// Looks up QtGui's entry by which a repeat's shortcut check runs again
// marked, as the start does (true), or goes without it (false), as in a Qt
// that lacks it; whether it is used now. TestResetPlatform looks it up.
bool TestUseShortcutCheck(bool use);
void TestSetKeyState(int vk, bool down);
void TestSetCursorPos(int screenX, int screenY);

// File dialogs: each queued answer serves one dialog, as the name the user
// types: one without a folder is in the folder the dialog opens in, and it
// is judged and completed as the dialog judges a typed name. Where the
// dialog would stay open (an open's name of no file, a folder's name, a name
// too long), nothing more is scripted for it: it is cancelled. nullptr
// cancels; with no queued answer a dialog cancels.
void TestQueueFileDialog(const char* path);
struct TestFileDialogSeen {
    bool save = false;
    std::string title, proposed, filter;
    std::string folder;   // the folder it opens in (empty: none known, the working folder)
    DWORD flags = 0;
    ~TestFileDialogSeen();
};
TestFileDialogSeen TestLastFileDialog();
int TestFileDialogCount();
// The next file dialog with no queued answer is the real one, also under
// the offscreen platform, and the user's part in it is played from these
// inputs in turn. Each waits for its window, the file dialog or the
// question it asks above itself (whether to replace a file, or a message
// about the name), to be up and active; then types over the focused field
// (select all, then each character of `typed`, UTF-8), presses the key
// (VK_RETURN or VK_ESCAPE; 0 none), and clicks the button of that label
// (its text without the '&'). An input whose window does not come, or a
// dialog still open after the last input, ends the play: the question and
// the dialog are cancelled after a bounded number of event-loop passes,
// never left waiting.
// repeat: the key comes as a held key's repeats alone (each a release and a
// press), its press having gone to another window.
struct TestDialogInput {
    bool question = false;
    std::string typed;
    int vk = 0;
    std::string click;
    bool repeat = false;
};
void TestDriveFileDialog(std::vector<TestDialogInput> inputs);
// Once that dialog has closed: "" when every input was played and the
// dialog closed after the last; else the first that went wrong.
std::string TestDrivenDialogOutcome();
// Once that dialog has closed: the folder it showed last, where a name that
// named a folder has taken it.
std::string TestDrivenDialogFolder();
// Once that dialog has closed: the name its field held then.
std::string TestDrivenDialogName();
// Once that dialog has closed: the text of each question (a message over
// the dialog) an input was played into, in turn.
std::vector<std::string> TestDrivenDialogQuestions();

// Clock: manual mode freezes GetTickCount; Sleep and TestAdvanceClock move it.
void TestUseManualClock(bool on);
void TestAdvanceClock(DWORD ms);
// Each Sleep, after each pump of the backend (pass 0, 1, ...), asks hold
// with its length; while hold answers true the sleep goes on pumping past
// its length. A test that speaks to the window system sends its input from
// here, so that it arrives while the program sleeps, and holds the sleep
// until the backend has taken it (see TestLastNote). nullptr: no hook.
void TestHoldSleeps(std::function<bool(DWORD ms, int pass)> hold);
// X11: the number in the last note the backend has taken, a note being a
// client message of format 32 sent to one of the program's windows with the
// words 'ORVA' (0x4f525641) and a number; 0 before any. The window system
// delivers events in the order they were sent, so once a note sent after
// some input is seen, the backend has taken that input too: into the queue,
// or set aside where it is left with the backend.
unsigned long TestLastNote();
// The key presses and releases the X11 backend has taken from the server
// since TestLastNote was first asked; safe to ask from any thread.
long TestKeyPressesTaken();
long TestKeyReleasesTaken();

// File writes: after `bytes` more bytes have been written through WriteFile
// every further write fails with errno e (e.g. ENOSPC); bytes < 0 turns it off.
void TestFailWritesAfter(long bytes, int e);
// Syncs a committing file runs while it is written report errno e instead of
// syncing; 0 turns it off.
void TestFailSyncsAhead(int e);
// The n-th system call on a file that commits (counted from now; 0: never)
// kills the process just before it is made.
void TestKillAtFileCall(long n);
// Reads find the end of their file after this many bytes (-1: never).
void TestEndReadsAfter(long bytes);
// Opens of files without a name fail as on a file system that has none
// (network file systems, vfat, many FUSE mounts): the committing file then
// takes a hidden name beside its target from the start.
void TestRefuseUnnamedFiles(bool on);
// The next close of a file that commits reports errno e (0: none), once.
void TestFailNextClose(int e);
// Called with the folder at every sync of a committing file's folder (before
// its naming, and after its rename); an errno it answers is what that sync
// answers instead of syncing, taken as the file system's answer would be.
// An empty function turns it off.
void TestOnFolderSync(std::function<int(const std::string& folder)> f);
// Called with the descriptor at the closing sync of every committing file
// (after its last write, before its folder's sync and its rename); an errno
// it answers is what that sync answers instead of syncing, taken as the file
// system's answer would be. An empty function turns it off.
void TestOnFileSync(std::function<int(int fd)> f);
// The file layer goes as where /proc is not mounted: a file found by its
// descriptor is neither reopened nor named through /proc/self/fd, but as
// the layer does without (by its name, or by the descriptor where allowed).
void TestWithoutProc(bool on);
// Called with the name an open has just looked at, before it opens the
// regular file found there, or makes one (OPEN_ALWAYS) where it found
// none: a test changes what the name is in between, as another program
// could. An empty function turns it off.
void TestOnFileLooked(std::function<void(const std::string& path)> f);
// FlushFileBuffers calls so far (not the closing syncs).
long TestFlushCount();

// Called at each step of a single-instance claim, once each: "looked" (it
// has looked who holds the names it may answer under and is about to bind
// one or ask its holder), "first" (this start holds the claim and is about
// to listen), "asked" (its request is on the way to the program that holds
// the claim), "waiting" (that program answered no request: it is starting
// or ending, and this start waits for it to answer or let go); at every
// round that found each name of the row held by others, "crowded"; and in
// the holder, "raised" after each request it answered. An empty function
// turns it off.
void TestOnInstanceStep(std::function<void(const char* step)> f);
// How long a start waits on a holder that neither answers nor lets go.
void TestInstanceGiveUpAfter(long long ms);
// Makes the kernel's socket diagnostics refused for the looks that follow,
// as a sandbox's system call filter refuses their socket (false: as given).
void TestRefuseSocketDiagnostics(bool refuse);
// Makes the kernel's socket diagnostics answer as a kernel that does not
// tell the users of its sockets (Linux before 5.3): the user of each socket
// is taken out of every reply the kernel gives (false: as given).
void TestHideSocketUsers(bool hide);
// Makes the looks of each claim numbered first to last (from 1) fail as
// where the kernel does not answer; (0, -1): none.
void TestFailSocketLooks(int first, int last);
// The rounds the latest claim took: each round looks, binds or asks once,
// or waits on the answer to its request.
int TestInstanceRounds();
// Whether this process holds the claim under the name and listens.
bool TestHoldsInstance(const char* name);
// The first abstract socket name a claim under the name binds (without its
// leading NUL); empty when it has none.
std::string TestInstanceAddress(const char* name);

// The programs a registration runs to rebuild the user's MIME and desktop
// entry databases, in place of update-mime-database and
// update-desktop-database in /usr/bin; "" runs none. A test that starts the
// program and then removes its data folder turns them off, so that no
// rebuild writes there after the removal; nullptr puts the system's back.
// Set for the whole process: TestResetPlatform leaves them as they are.
void TestSetDesktopDatabaseTools(const char* mime, const char* desktop);
// The rebuilds this process started so far, and whether each of them has
// ended (and was waited for).
int TestDesktopDatabaseRuns();
bool TestDesktopDatabaseRunsEnded();

// What was shown, recorded or requested.
int TestBeepCount();
bool TestReadWindow(HWND w, Surface* out);    // the window surface
bool TestReadDisplay(HWND top, Surface* out); // client area with children composed on top
bool TestReadShown(HWND top, Surface* out);   // the client area as last put on the screen
long TestShownCount();                        // the pictures put on the screen so far, by every window
bool TestReadClipboardImage(Surface* out);
std::string TestCursorName(HCURSOR c);        // resource name, "" for nullptr
int TestRaiseRequests();                      // single-instance raise requests answered
std::string TestLastRequestToken();           // the activation token the latest of them carried ("": none)
std::string TestLastHandedToken();            // the one in the environment, where Qt's plugin takes it,
                                              // as the latest of them asked it to bring the window forward
int TestQueueLength();
std::string TestMenuText(HWND top);           // the menu bar as "File|Edit|..." labels

// Texts drawn into a box (DrawText without DT_NOCLIP) since the last
// TestRecordTexts(true): the text, its box, the width it took as drawn,
// whether it took the narrow face to fit, the fewest blank pixel columns
// between two of its words as drawn (-1 for one word), the rectangle its
// ink covers (in the pixels of the DC it was drawn into), its background
// colour and the surface it was drawn on.
struct TestTextDrawn {
    std::string text;
    RECT box;
    int width;
    bool narrow;
    int wordGap;
    RECT ink;
    uint32_t background;
    const Surface* surface;
};
void TestRecordTexts(bool on);
std::vector<TestTextDrawn> TestTextsDrawn();

// Destroys every window (without WM_DESTROY), empties the queue, releases
// capture and resets hooks, clock, activation and key state. The beep count
// keeps running: compare it before and after.
void TestResetPlatform();
