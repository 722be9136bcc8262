// Records behind the platform handles and the seams between the layer's
// files: the Qt-free logic (windows, queue, drawing, regions) and the Qt
// backend (Display.cpp, FileDialog.cpp, Text.cpp, Resources.cpp). Only
// src/platform and the platform tests include this header.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

class QMenuBar;
class QWidget;

// ---- regions --------------------------------------------------------------
// Per pixel row, sorted disjoint spans [x0, x1). Empty rows are kept so that
// row y lives at rows[y - top].
struct Region {
    int top = 0;
    std::vector<std::vector<std::pair<int, int>>> rows;

    bool empty() const;
    bool contains(int x, int y) const;
    RECT box() const;
    void offset(int dx, int dy);
    bool isRect() const;   // one span per row, all rows alike, none empty
};
Region regionFromRect(int left, int top, int right, int bottom);
Region regionFromPolygon(const POINT* pts, int n, int fillMode);
Region regionIntersect(const Region& a, const Region& b);

// ---- graphics objects -----------------------------------------------------
enum class GdiKind { Bitmap, Brush, Pen, Region, Font, Palette };

struct GdiObject {
    GdiKind kind = GdiKind::Brush;
    bool stock = false;
    int selectedIn = 0;                  // DCs holding it
    Surface surface;                     // bitmap
    COLORREF color = 0;                  // brush, pen
    bool hollow = false;                 // NULL_BRUSH, PS_NULL pen
    Region region;                       // region
    int fontHeight = 12, fontWeight = 0; // font
    bool italic = false;
    std::array<PALETTEENTRY, 256> entries{};   // palette
    int count = 0;
};
bool gdiIsLive(const GdiObject* o);

struct DCRec {
    HWND window = nullptr;               // window DC: draws on the window surface
    bool ownDC = false;                  // kept by a CS_OWNDC window
    HBITMAP bitmap = nullptr;            // memory DC
    HBITMAP defaultBitmap = nullptr;     // the 1 x 1 bitmap a memory DC starts with
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    bool clipped = false;
    Region clip;
    int rop2 = R2_COPYPEN;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    POINT pos;
};
Surface* dcSurface(HDC dc);
// Window surfaces changed since the display last composed them.
void noteWindowDrawn(HWND w);

// ---- windows --------------------------------------------------------------
struct ClassRec {
    WNDCLASS wc;
    std::string name, menuName;
};

struct WindowRec {
    ClassRec* cls = nullptr;
    std::string title;
    DWORD style = 0;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;          // bottom to top
    int x = 0, y = 0;                    // child: client origin in the parent's client area;
                                         // top-level: outer corner in screen pixels
    int cw = 0, ch = 0;                  // client size
    bool visible = false, enabled = true, minimized = false;
    bool dying = false;                  // inside DestroyWindow
    Surface surface;                     // what the display shows of it
    bool invalid = false;
    RECT update;                         // invalid part, client pixels
    HMENU menu = nullptr;
    HDC ownDC = nullptr;
    void* host = nullptr;                // backend window of a top-level (QWidget*)
};
bool windowIsLive(HWND w);
const std::vector<HWND>& topLevelWindows();
POINT clientOriginOnTop(HWND w);         // client origin in the top-level's client pixels
HWND topLevelOf(HWND w);
// Composes a top-level client area with its visible children on top.
void composeDisplay(HWND top, Surface* out);
void destroyAllWindows();

// ---- input routing (from the display or test hooks) -----------------------
// The modifiers held at an input event, as every event of the window system
// carries them (MSG::held). kFromInput marks a message that came as input.
inline constexpr unsigned kHeldCtrl = 1, kHeldShift = 2, kHeldAlt = 4, kFromInput = 0x100;
void routeMouse(HWND top, UINT message, int x, int y, unsigned held);
// autoRepeat: the event is one of a held key's repeats, which the window
// system brings as a release and a press each (the window system's own
// word; only the window that took the key's press gets its repeats, see
// Display.cpp). held: the modifiers as the event has them; where vk is a
// modifier itself, down says whether it is held.
void routeKey(int vk, bool down, char ch, unsigned held, bool autoRepeat);
// The modifiers held as of the latest event, for the test hooks that bring
// input on the window system's behalf.
unsigned heldModifiers();
// A message taken from the queue: an input message's keys become the state
// GetKeyState answers.
void inputTaken(const MSG& m);
void routeActivation(bool active);   // losing it loses the keyboard too
// The keyboard went to another window (a Qt dialog, a menu, another
// program's): every key is up for the program.
void routeKeyboardLost();
void routeMenuCommand(HWND top, UINT id);
void resetInput();
extern bool gKeyDown[256];    // as of the latest input event (GetAsyncKeyState)
extern bool gKeyTaken[256];   // as of the input message last taken (GetKeyState)
extern POINT gCursorScreen;

// ---- queue ----------------------------------------------------------------
extern std::deque<MSG> gQueue;
void purgeQueue(HWND w);
void postInput(const MSG& m);            // coalesces mouse moves and set-cursor

// ---- menus ----------------------------------------------------------------
struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT state = 0;                      // MF_GRAYED | MF_CHECKED
    bool separator = false;
    MenuRec* popup = nullptr;
    void* action = nullptr;              // backend action (QAction*)
};
struct MenuRec {
    std::vector<MenuItem> items;
    HWND owner = nullptr;
};
// Menu template text (see platform.cmake); nullptr on a syntax error.
HMENU parseMenuText(const std::string& text, const std::string& name);
std::map<UINT, std::string> parseStringTable(const std::string& text);
std::vector<ACCEL> parseAcceleratorText(const std::string& text, const std::string& name);
std::map<std::string, POINT> parseHotSpots(const std::string& text);

// ---- cursors, icons -------------------------------------------------------
struct CursorRec {
    std::string name;
    Surface image;
    POINT hot;
    int system = 0;                      // 0 image, 1 arrow, 2 wait, 3 cross
};
struct IconRec {
    std::string name;
    Surface image;
};
extern HCURSOR gCurrentCursor;

// ---- backend (Display.cpp) ------------------------------------------------
bool backendAvailable();                 // creates the application object on first use
// Qt's offscreen platform (the tests'): no window system, so the places and
// sizes of windows are the program's own, nothing sounds, and a file dialog
// that no test drives or answers is not shown.
bool onOffscreen();
void backendPump(bool block);            // input to the queue, display refresh
void backendPumpPainted();                 // display refresh at once, input to the queue
void backendCreateHost(HWND top);
void backendDestroyHost(HWND top);
void backendShowHost(HWND top, int cmd);
void backendMoveHost(HWND top);
// The outer size of a shown top-level as the window system has it, frame
// and all; false where the window system has none of its own to tell.
bool backendOuterSize(HWND top, int* width, int* height);
void backendMenuChanged(HWND top, bool rebuild);
void backendCursorChanged();
// Raises and activates the top-level window (its open modal dialog above
// it). token: the activation token a later start of the program was given
// by its desktop, where the window system takes one (Wayland), else empty.
// Whether the window was brought forward, or may have been: false where
// nothing could (Wayland without a token, or without a compositor that
// takes one).
bool backendRaise(HWND top, const std::string& token = {});
void backendBeep();
// A folder Qt may make as the application object is made, as it was
// before: there or not, and the folder that was there, held open until
// the judgement (its inode, and so its number, cannot go to another
// folder meanwhile).
struct FolderBefore {
    std::string path;
    bool there = false;
    int held = -1;   // O_PATH descriptor of the folder there; -1: none
};
// The runtime folders Qt makes as it starts where they are missing:
// runtime-<user> in the temporary folder, and the folder a relative
// XDG_RUNTIME_DIR names.
std::vector<FolderBefore> qtRuntimeFoldersBefore();
// Takes away each of those Qt made (rmdir: never one that holds anything),
// and closes the folders held.
void removeQtRuntimeFolders(std::vector<FolderBefore> folders);
int backendScreenWidth();
int backendScreenHeight();
QWidget* backendWindowOf(HWND top);      // a top-level's desktop window (nullptr: none)
QWidget* backendDisplayOf(HWND top);     // the widget that shows its client area (nullptr: none)
QMenuBar* backendMenuBarOf(HWND top);    // its menu bar (nullptr: none)
extern bool gAppActive;
extern bool gActivationScripted;         // a test set the activation: Qt's reports are ignored
// The last picture each top-level window put on the screen, and how many
// pictures all have put there (tests read them).
extern std::map<HWND, Surface> gShown;
extern long gShownCount;
// The token in the environment as Qt's plugin was last asked to activate
// a window for a raise.
extern std::string gHandedToken;

// ---- file dialogs (FileDialog.cpp) ----------------------------------------
void resetFileDialogs();                 // no scripted answers, no driven dialog

// ---- resources (Resources.cpp) --------------------------------------------
const std::vector<uint8_t>* resourceBytes(const std::string& path);
bool decodeImage(const std::vector<uint8_t>& bytes, Surface* out);

// ---- clock ----------------------------------------------------------------
extern bool gManualClock;
extern DWORD gManualTicks;

// ---- files (Files.cpp) ----------------------------------------------------
// Takes away every file fault the tests set (none is left).
void resetTestFileFaults();
// Runs work with the tests' file faults (TestFailWritesAfter,
// TestKillAtFileCall, TestFailNextClose, the sync hooks and the rest) set
// aside, and puts them back after it: a test sets them for the file its
// command saves, and what the platform reads and writes of its own accord
// before that save (the dialogs' folder) must neither take nor count them.
void withTestFileFaultsAside(const std::function<void()>& work);
// The file a name stands for: a symbolic link (or a chain of them) is
// followed to its target, which need not exist yet. False with errno set
// when the chain holds more links than the system follows, 40, or never
// ends (ELOOP), or cannot be read.
bool followLinks(std::string* path);
// Whether the links on the way of `path`, in its last name or its folders,
// lead round a loop (a link to itself, links to each other), so that no
// count of links would reach its end; false where the system refuses the
// name (ELOOP) only for the number of links on its way.
bool linksLoop(const std::string& path);
// The folder a path's last name is in: "." for a bare name, "/" for one in
// the root.
std::string folderOf(const std::string& path);

// ---- what the system would refuse a save (SaveRefusal.cpp) ----------------
// Whether this process may do `mode` (W_OK, X_OK, ... as access takes it)
// on `path`, judged as the system judges its own calls, by the effective
// ids and capabilities: 0, or the errno of the refusal. 0 also where the
// question itself is refused and no other answers: the call then says.
int accessAsCalled(const std::string& path, int mode);
// What the system would refuse a save: one into a folder (folderRefusal),
// or the rename that puts the saved file in place (replaceRefusal: in a
// folder marked append-only, which lets no name be taken away, not even the
// saved file's hidden one; over an existing regular file, any without a
// write permission, the superuser's too, as the file layer refuses them, and
// any the system would not let be written or renamed over). The dialog asks
// both before it takes a name; the save refuses the same.
enum class SaveRefusal {
    None,
    ReadOnlyDisk,         // the folder is on a file system mounted read-only
    FolderUnwritable,     // the folder may not be written in
    FolderUnsearchable,   // the folder may not be searched (its files reached)
    FolderClosed,         // the folder may be neither written in nor searched
    FolderAppendOnly,     // no name in the folder may be taken away or renamed
    FileReadOnly,         // the file has no write permission, for anyone
    FileDenied,           // this user may not write to the file
    FileImmutable,        // the system lets no one change the file
    FileAppendOnly,       // the system lets the file only grow, never be replaced
    OwnersOnly,           // another user's file in a folder with the sticky bit
};
SaveRefusal folderRefusal(const std::string& folder);
// `target` is the file itself, links followed, there yet or not; *error
// (where given) gets the errno the save fails with (0 for None).
SaveRefusal replaceRefusal(const std::string& target, int* error = nullptr);

// ---- the program on the desktop (Desktop.cpp) ------------------------------
// The program's name on the desktop: its desktop entry and MIME package are
// named by it, and its windows carry it, so that the desktop finds the entry
// of a window (the Wayland app id; on X11 both parts of WM_CLASS, which Qt
// takes from the program's name); its state folder is named by it too.
inline constexpr char kProgramId[] = "orva-studio";
// The user's own files, which the desktop registration and the dialog folder
// keep. $HOME when it is an absolute path, else empty.
std::string homeDir();
// $<variable>, or HOME/<underHome> when it is unset or not absolute (the XDG
// rule); empty when neither can be found.
std::string xdgDir(const char* variable, const char* underHome);
// The whole file, its folders made first, written through the platform's
// file writer: the target changes only when every byte was written.
bool writeWholeText(const std::string& path, const std::string& text);
// The whole of a regular file of at most `limit` bytes. False for anything
// else: missing, unreadable, longer, or not a regular file.
bool readSmallFile(const std::string& path, size_t limit, std::string* text);

// ---- the folder file dialogs open in (DialogFolder.cpp) -------------------
// The folder that keeps what the program remembers between runs:
// $XDG_STATE_HOME/orva-studio (~/.local/state/orva-studio); empty when HOME
// is not an absolute path and XDG_STATE_HOME names none.
std::string programStateDir();
// Where a dialog that names no folder opens: the folder of the file last
// chosen in any dialog, this run or an earlier one, while it exists; else
// the user's documents folder where it exists; else home. Empty when HOME is
// not an absolute path.
std::string dialogStartFolder();
// The next dialogs open in `folder` (absolute), in this run and the next. A
// state file that cannot be written is passed over: a dialog works without.
void rememberDialogFolder(const std::string& folder);
