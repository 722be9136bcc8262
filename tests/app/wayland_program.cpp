// The program as it starts (its claim, its window, the splash and the first
// tree), for the tests under a Wayland compositor: then it plays the steps
// its arguments name, in turn, and notes what it saw, a line each, in NOTES:
//   wayland_program NOTES STEP...
//   canvas      once the screen shows what was drawn last: "canvas BG N",
//               the canvas's background colour (6 hex digits, its most
//               frequent) and how many of its pixels have another colour
//   black       chooses the black background (Special menu): a redraw
//   maximized, fullscreen, normal
//               asks the window system for that state as the title bar's
//               buttons do, and once it is in it (or the wait ran out):
//               "STATE W H L T R B", the state the window is in, its size
//               and where the client area lies in it (right and bottom
//               exclusive); "normal" also right after the start
// Each wait ends after a bounded number of rounds of the program's loop.
// Exit codes: 0 every step played; 2 bad arguments; 3 another program
// answered its claim; 6 no window. Where the compositor ends the connection
// Qt ends the program (exit code 1).
#include <cstdio>
#include <map>
#include <string>

#include "app/MainWindow.h"
#include "base/CanvasGeometry.h"
#include "platform/PlatformTest.h"
#include "support/NotesFile.h"
#include "support/ProgramWindow.h"

namespace {

std::string gNotes;

void note(const std::string& line) { testnotes::appendNote(gNotes, line); }

using programwindow::runProgramUntil;

// The client area as last put on the screen, once it shows what the
// program drew last.
Surface shownOnceCaughtUp()
{
    Surface shown, drawn;
    runProgramUntil([&] {
        return TestReadShown(ORVAwnd, &shown) && TestReadDisplay(ORVAwnd, &drawn) && shown.pixels == drawn.pixels;
    });
    return shown;
}

void noteCanvas()
{
    const Surface s = shownOnceCaughtUp();
    const LRect32 c = canvasRect();
    std::map<uint32_t, long> counts;
    long all = 0;
    for (int y = c.top; y < c.bottom && y < s.height; y++)
        for (int x = c.left; x < c.right && x < s.width; x++, all++)
            counts[s.row(y)[x]]++;
    uint32_t background = 0;
    long most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most)
            background = colour, most = n;
    char line[64];
    std::snprintf(line, sizeof line, "canvas %06x %ld", unsigned(background), all - (most < 0 ? 0 : most));
    note(line);
}

const char* stateName(const TestWindowSeen& w)
{
    return w.fullScreen ? "fullscreen" : w.maximized ? "maximized" : "normal";
}

void noteWindow(const std::string& state)
{
    TestWindowSeen w;
    runProgramUntil([&] { return TestSeeWindow(ORVAwnd, &w) && stateName(w) == state; });
    // A picture put on the screen in that state: the compositor judges the
    // window's size as it takes one, and answers a size it does not take
    // before it answers anything asked later.
    const long shown = TestShownCount();
    runProgramUntil([&] { return TestShownCount() > shown; });
    std::string line = stateName(w);
    for (const long n : {long(w.width), long(w.height), long(w.client.left), long(w.client.top),
                         long(w.client.right), long(w.client.bottom)})
        line += " " + std::to_string(n);
    note(line);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    gNotes = argv[1];
    // The test removes the program's data folder as soon as it ends: no
    // rebuild of the desktop's databases may write there after that.
    TestSetDesktopDatabaseTools("", "");
    HINSTANCE self = GetModuleHandle(nullptr);
    hhInstance = self;
    if (!InitApplication(self))
        return 3;
    if (!InitInstance(self, SW_SHOWNORMAL))
        return 6;
    noteWindow("normal");
    for (int i = 2; i < argc; i++) {
        const std::string step = argv[i];
        if (step == "canvas") {
            noteCanvas();
        } else if (step == "black") {
            if (!TestMenuCommand(ORVAwnd, 406))
                return 2;
        } else if (step == "maximized" || step == "fullscreen" || step == "normal") {
            TestAskWindowState(ORVAwnd, step == "maximized", step == "fullscreen");
            noteWindow(step);
        } else {
            return 2;
        }
    }
    return 0;
}
