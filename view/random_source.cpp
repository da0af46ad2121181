/*
 * Supplies the two kinds of number source as callable objects: one forwards to rand, the other
 * walks a list held in shared state.
 */
#include "view/random_source.h"

#include <cstdlib>
#include <memory>

namespace zt {

// The position in the sequence is the C library's, so a call to srand also restarts sources
// already handed out.
RandomSource SystemRandomSource() {
  return [] { return static_cast<int32_t>(std::rand()); };
}

RandomSource SequenceRandomSource(std::vector<int32_t> values) {
  // Held by shared pointer because copying a std::function copies its lambda; copies then advance
  // one common position.
  auto state = std::make_shared<std::pair<std::vector<int32_t>, size_t>>(std::move(values), 0);
  return [state] {
    auto& [list, next] = *state;
    // Must come before the modulo below, which would divide by zero for an empty list.
    if (list.empty()) return int32_t{0};
    const int32_t value = list[next];
    next = (next + 1) % list.size();
    return value;
  };
}

}  // namespace zt
