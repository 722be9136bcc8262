// The program as it starts, for the single-instance tests: it claims, opens
// its window and ends as a user ends it, by File > Quit ("quit") or by
// closing its window ("close"), or runs until it is ended from outside
// ("run"). Where it stops itself (SIGSTOP) until it is continued, the test
// acts at a moment of its own choosing:
//   instance_program HOW SOCKET [NOTES [STOPS]]
// SOCKET is where its single-instance socket must lie while it runs. NOTES
// (or "-") is a file that gets each step of its claim as a line. STOPS names
// the places where it stops, comma-separated: a step of the claim ("first",
// "asked", "waiting"), "started" (its window open, before it ends) and
// "ending" (after the Quit or the close, before its message loop ends).
// Exit codes: 0 a normal end; 2 bad arguments; 3 another program answered
// its claim; 4 nothing listened at SOCKET; 5 Quit failed; 6 no window.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/MainWindow.h"
#include "platform/PlatformTest.h"

namespace {

std::string gNotes, gStops;

void stopAt(const std::string& place)
{
    if (("," + gStops + ",").find("," + place + ",") != std::string::npos)
        ::raise(SIGSTOP);
}

void note(const char* step)
{
    if (!gNotes.empty() && gNotes != "-") {
        const int fd = ::open(gNotes.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const std::string line = std::string(step) + "\n";
            (void)!::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
    stopAt(step);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string how = argc >= 3 ? argv[1] : "";
    if (argc > 5 || (how != "quit" && how != "close" && how != "run"))
        return 2;
    gNotes = argc >= 4 ? argv[3] : "";
    gStops = argc >= 5 ? argv[4] : "";
    TestOnInstanceStep(note);
    HINSTANCE self = GetModuleHandle(nullptr);
    hhInstance = self;
    if (!InitApplication(self))
        return 3;
    if (!InitInstance(self, SW_SHOWNORMAL))
        return 6;
    struct stat st;
    if (::lstat(argv[2], &st) != 0 || !S_ISSOCK(st.st_mode))
        return 4;
    stopAt("started");
    if (how == "quit") {
        if (!TestMenuCommand(ORVAwnd, 107))
            return 5;
    } else if (how == "close") {
        TestCloseWindow(ORVAwnd);
    }
    if (how != "run")
        stopAt("ending");
    return runMessageLoop();
}
