// Linked into every test program: tests run headless, and find their stored
// reference data beside the sources, whether started by ctest or by hand.
#include <cstdlib>

namespace {
const bool kTestEnvironment = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVA_TEST_DATA", ORVA_TEST_DATA_DIR, 0);
    return true;
}();
}  // namespace
