// A held key's repeats: told from presses wherever the window system sends
// them, and delivered only to the window that took the key's press
// (KeyRepeat.cpp).
#pragma once

#include <atomic>

class QApplication;

// How the program tells a repeat from a press.
enum class RepeatRule {
    Marked,     // the window system's plugin marks every repeat (Wayland, offscreen)
    HeldKey,    // X11, detectable auto-repeat: a press of a key the server holds down
    SameTime,   // X11 without it: a press at the time of the same key's release before it
};
extern RepeatRule gRepeatRule;
extern RepeatRule gRepeatRuleAtStart;   // the one chosen as the program started

// Watches every key event of the program (Qt's dialogs' too), from the X
// server's own events on, and asks an X server for detectable auto-repeat.
void installKeyRepeatFilter(QApplication* app);
// On an X server: asks it for detectable auto-repeat (or to stop it), and
// takes the rule that follows; every key is up then.
void askDetectableRepeat(bool on);
// The keyboard went to another program: its keys' releases go there, and
// the next press of any key is a press.
void forgetHeldKeys();
// Each X key event as the native filter takes it: press or release of a
// key code at a server time (the test hooks bring their own through it).
void noteXKey(bool press, int code, unsigned long at);
// Presses the X server sent that were taken as repeats, since the start
// (the tests read it from a thread of their own).
extern std::atomic<long> gXRepeatsTaken;
// Looks up QtGui's entry by which a repeat's shortcut check runs again
// marked (use), as the start does, or goes without it, as in a Qt that
// lacks it, where a repeat's shortcut check runs as a press's does;
// whether the entry is used now.
bool lookUpShortcutCheck(bool use);
