// The program as it starts, for the single-instance tests: it claims, opens
// its window and ends as a user ends it, by File > Quit ("quit") or by
// closing its window ("close"), or runs until it is ended from outside
// ("run"), or runs with its Save Parameters dialog open ("dialog": under a
// real window system the dialog stays open). Where it stops itself
// (SIGSTOP) until it is continued, the test acts at a moment of its own
// choosing:
//   instance_program HOW [NOTES [STOPS [GIVE_UP_MS]]]
// NOTES (or "-") is a file that gets each step of its claim as a line, and
// "started" once its window is open; after each "raised", "token: T" with
// the activation token that request carried (empty: none) and "handed: T"
// with the one in the environment as Qt's plugin was asked to bring the
// window forward, and after "started", "token kept" where its own start's
// token is still in its environment. STOPS names the places where it stops,
// comma-separated: a step of the claim ("first", "asked", "waiting"),
// "started" (its window open, before it ends) and "ending" (after the Quit
// or the close, before its message loop ends). GIVE_UP_MS shortens how long
// it waits on a running program that does not answer.
// ORVA_INSTANCE_DIAGNOSTICS in its environment makes the kernel's socket
// diagnostics, for its claim, "refused" (as some sandboxes refuse them),
// "no-users" (as a kernel answers that does not tell the users of its
// sockets) or "fail:FIRST-LAST" (the claim's looks numbered FIRST to LAST,
// from 1, fail as where the kernel does not answer).
// Exit codes: 0 a normal end; 2 bad arguments; 3 another program answered
// its claim; 4 it runs without holding the claim; 5 Quit failed; 6 no
// window; kExitUnanswered (75) it gave up waiting for an answer.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/MainWindow.h"
#include "platform/PlatformTest.h"
#include "support/NotesFile.h"

namespace {

std::string gNotes, gStops;

void stopAt(const std::string& place)
{
    if (("," + gStops + ",").find("," + place + ",") != std::string::npos)
        ::raise(SIGSTOP);
}

void write(const std::string& line)
{
    if (!gNotes.empty() && gNotes != "-")
        testnotes::appendNote(gNotes, line);
}

void note(const char* step)
{
    write(step);
    if (std::string(step) == "raised") {
        write("token: " + TestLastRequestToken());
        write("handed: " + TestLastHandedToken());
    }
    if (std::string(step) == "started" && std::getenv("XDG_ACTIVATION_TOKEN"))
        write("token kept");
    stopAt(step);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string how = argc >= 2 ? argv[1] : "";
    if (argc > 5 || (how != "quit" && how != "close" && how != "run" && how != "dialog"))
        return 2;
    gNotes = argc >= 3 ? argv[2] : "";
    gStops = argc >= 4 ? argv[3] : "";
    if (argc >= 5)
        TestInstanceGiveUpAfter(std::atoll(argv[4]));
    TestOnInstanceStep(note);
    const std::string diagnostics = std::getenv("ORVA_INSTANCE_DIAGNOSTICS") ? std::getenv("ORVA_INSTANCE_DIAGNOSTICS") : "";
    int first = 0, last = -1;
    if (diagnostics == "refused")
        TestRefuseSocketDiagnostics(true);
    else if (diagnostics == "no-users")
        TestHideSocketUsers(true);
    else if (std::sscanf(diagnostics.c_str(), "fail:%d-%d", &first, &last) == 2)
        TestFailSocketLooks(first, last);
    else if (!diagnostics.empty())
        return 2;
    // The tests remove the program's data folder as soon as it ends: no
    // rebuild of the desktop's databases may write there after that.
    TestSetDesktopDatabaseTools("", "");
    HINSTANCE self = GetModuleHandle(nullptr);
    hhInstance = self;
    if (!InitApplication(self))
        return SingleInstanceGaveUp() ? kExitUnanswered : 3;
    if (!InitInstance(self, SW_SHOWNORMAL))
        return 6;
    if (!TestHoldsInstance(szAppName))
        return 4;
    note("started");
    if (how == "quit") {
        if (!TestMenuCommand(ORVAwnd, 107))
            return 5;
    } else if (how == "close") {
        TestCloseWindow(ORVAwnd);
    } else if (how == "dialog") {
        // File > Save Parameters..., greyed until the first tree is drawn
        MSG m;
        while (!TestMenuCommand(ORVAwnd, 102) && GetMessage(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    if (how == "quit" || how == "close")
        stopAt("ending");
    return runMessageLoop();
}
