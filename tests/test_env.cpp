// Linked into every test program: tests run headless, and find their stored
// reference data beside the sources, whether started by ctest or by hand.
// Each test process also has a runtime folder of its own, made under TMPDIR
// and removed when the process ends: Qt uses it, and it scopes the
// single-instance claim to the process, so a test never meets the user's
// own running program. Its "state" folder is the process's XDG_STATE_HOME,
// so that the file dialogs neither read nor change the folder the user's
// own dialogs open in.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/TempFolder.h"

namespace {

struct RuntimeFolder {
    std::string path;   // this process's XDG_RUNTIME_DIR; empty: none made
    pid_t owner = 0;    // the process that made it (a forked child leaves it be)
    ~RuntimeFolder()
    {
        std::error_code ignored;
        if (!path.empty() && ::getpid() == owner)
            std::filesystem::remove_all(path, ignored);
    }
};
RuntimeFolder gRuntimeFolder;

const bool kTestEnvironment = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVA_TEST_DATA", ORVA_TEST_DATA_DIR, 0);
    const std::string path = testtmp::makeTempFolder("orva-runtime");   // mode 0700, as a runtime folder must be
    if (!path.empty()) {
        gRuntimeFolder.path = path;
        gRuntimeFolder.owner = ::getpid();
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
        setenv("XDG_STATE_HOME", (path + "/state").c_str(), 1);
    }
    return true;
}();

}  // namespace
