/*
 * Registers one GoogleTest case whose expectation holds on each run.
 */
#include <gtest/gtest.h>
namespace {
TEST(Suite, Name) { EXPECT_TRUE(true); }
}
