// The view's pseudo-random numbers, which scatter pasted and inserted objects: rand's numbers (0 to RAND_MAX)
// by default, a fixed sequence in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zt {

using RandomSource = std::function<int32_t()>;

// The C library's rand.
RandomSource SystemRandomSource();
// The values in turn, starting again after the last; 0 for an empty list.
RandomSource SequenceRandomSource(std::vector<int32_t> values);

}  // namespace zt
