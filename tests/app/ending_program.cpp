// The program as it starts, ending at once as a user would end it: File >
// Quit ("quit") or closing its window ("close"). The second argument is
// where its single-instance socket must lie while it runs: it ends with 4
// when nothing listens there, so a test that finds the socket gone after
// its end knows there was one to remove.
#include <sys/stat.h>

#include <string>

#include "app/MainWindow.h"
#include "platform/PlatformTest.h"

int main(int argc, char** argv)
{
    const std::string how = argc == 3 ? argv[1] : "";
    if (how != "quit" && how != "close")
        return 2;
    HINSTANCE self = GetModuleHandle(nullptr);
    hhInstance = self;
    if (!InitApplication(self) || !InitInstance(self, SW_SHOWNORMAL))
        return 3;
    struct stat st;
    if (::lstat(argv[2], &st) != 0 || !S_ISSOCK(st.st_mode))
        return 4;
    if (how == "quit") {
        if (!TestMenuCommand(ORVAwnd, 107))
            return 5;
    } else {
        TestCloseWindow(ORVAwnd);
    }
    return runMessageLoop();
}
