/*
 * Runs one parameterised test on the Width values 1 and 2, expecting positive dots.
 */
#include <gtest/gtest.h>
namespace {
struct Width {
  int dots;
};
class Widths : public ::testing::TestWithParam<Width> {};
TEST_P(Widths, ArePositive) { EXPECT_GT(GetParam().dots, 0); }
INSTANTIATE_TEST_SUITE_P(
    All, Widths,
    ::testing::Values(Width{1}, Width{2}));
}
