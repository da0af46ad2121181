/*
 * Runs one parameterised test on the Height values 3 and 4, expecting positive dots.
 */
#include <gtest/gtest.h>
namespace {
struct Height {
  int dots;
};
class Heights : public ::testing::TestWithParam<Height> {};
TEST_P(Heights, ArePositive) { EXPECT_GT(GetParam().dots, 0); }
INSTANTIATE_TEST_SUITE_P(
    All, Heights,
    ::testing::Values(Height{3}, Height{4}));
}
