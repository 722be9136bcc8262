// The whole program in the test's own process, started as its main starts
// it, on the window system the test runs on (ctest starts the tests that
// use it under xvfb-run).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/MainWindow.h"
#include "base/MainWindowState.h"
#include "platform/Platform.h"
#include "platform/PlatformTest.h"
#include "support/ProgramWindow.h"
#include "support/TempFolder.h"

namespace wholeprogram {

struct Started {
    bool started = false;   // the program started
    bool exposed = false;   // the window system reported the main window where it is
    std::string dataHome;   // where the program registered its file type with the desktop
};

// Starts the program once its file type registration has a data folder of
// its own, where nothing rebuilds the desktop's databases (the folder is
// removed at the end), and runs it until its main window is shown, so that
// input can go to it.
inline Started start()
{
    Started s;
    s.dataHome = testtmp::makeTempFolder("orva-x11");
    if (!s.dataHome.empty())
        setenv("XDG_DATA_HOME", s.dataHome.c_str(), 1);
    TestSetDesktopDatabaseTools("", "");
    registerORVAclass(GetModuleHandle(nullptr));
    s.started = InitInstance(GetModuleHandle(nullptr), SW_SHOWNORMAL) != 0;
    unsigned long w = 0;
    int nx = 0, ny = 0;
    if (s.started)
        s.exposed = programwindow::runProgramUntil([&] { return TestNativePoint(ORVAwnd, 0, 0, &w, &nx, &ny); });
    return s;
}

// A test's start: skipped without an X display, failed where the program
// did not start or its window was never shown.
inline void checkStarted(const Started& s)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (ctest runs this test under xvfb-run)";
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.exposed) << "the main window was never exposed within a minute";
}

// Removes the data folder start made.
inline void removeDataHome(const Started& s)
{
    std::error_code ignored;
    if (!s.dataHome.empty())
        std::filesystem::remove_all(s.dataHome, ignored);
}

}  // namespace wholeprogram
