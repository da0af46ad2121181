/*
 * Checks that the system source gives what rand gives after the same seed, and that a fixed
 * sequence wraps round and is shared by its copies.
 */
#include "view/random_source.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zt {
namespace {

TEST(RandomSource, SystemSourceFollowsRandsSeed) {
  std::srand(1234);
  // Both reference numbers are drawn before the seed is set again, so the source replays them from
  // the start.
  const int first = std::rand(), second = std::rand();
  std::srand(1234);
  RandomSource random = SystemRandomSource();
  EXPECT_EQ(random(), first);
  EXPECT_EQ(random(), second);
}

TEST(RandomSource, SequenceRepeatsItsValues) {
  RandomSource random = SequenceRandomSource({5, 1441, 7});
  const int32_t expected[] = {5, 1441, 7, 5, 1441};
  for (int32_t value : expected) EXPECT_EQ(random(), value);
  // Copies share the position, as one view's draws do.
  RandomSource copy = random;
  // Five draws from three values leave the position at 5 % 3 = 2, so the copy gets 7 and the
  // original wraps to 5.
  EXPECT_EQ(copy(), 7);
  EXPECT_EQ(random(), 5);
  EXPECT_EQ(SequenceRandomSource({})(), 0);
}

}  // namespace
}  // namespace zt
