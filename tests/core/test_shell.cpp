/*
 * Registers a single empty test that passes without checking anything.
 */
#include <gtest/gtest.h>
TEST(Shell, Placeholder) {}
