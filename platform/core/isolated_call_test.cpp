/*
 * Runs a table of jobs through RunIsolated under tight limits and checks for each either the
 * returned bytes or the exact reason text.
 */
#include "platform/core/isolated_call.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <vector>

namespace zt {
namespace {

struct IsolatedCase {
  const char* what;
  std::function<std::string()> work;
  const char* result;  // nullptr: it fails
  const char* why;
};

// Whatever the work does to its process, the caller gets its bytes or one reason, and goes on.
TEST(IsolatedCall, TheWorksEndIsOneResultOrOneReason) {
  IsolationLimits limits;
  limits.memoryBytes = uint64_t(256) << 20;
  limits.seconds = 1;
  // The child sends its size ahead of its bytes, so the 2 MB string below is refused on that
  // number before any content is read.
  limits.maxResultBytes = 1 << 20;
  const IsolatedCase cases[] = {
      {"bytes back", [] { return std::string("cells\0and more", 14); }, "cells", ""},
      {"nothing back", [] { return std::string(); }, "", ""},
      {"a crash",
       []() -> std::string {
         ::raise(SIGSEGV);
         return "never";
       },
       nullptr, "its reader crashed (Segmentation fault)"},
      {"more memory than allowed",
       []() -> std::string {
         // 1 GiB does not fit in the 256 MiB the work may add, so where the address space is
         // limited this throws bad_alloc in the child.
         std::vector<char> huge(size_t(1) << 30);
         std::memset(huge.data(), 1, huge.size());
         return "never";
       },
       nullptr, "reading it needs more than 256 MB"},
      {"no end", []() -> std::string {
         // The volatile counter keeps the loop from being optimised away; the alarm and the
         // processor limit give the same reason text.
         for (volatile unsigned n = 0;;) {
           n = n + 1;
         }
       },
       nullptr, "reading it took longer than 1 s"},
      {"too much back", [] { return std::string(2 << 20, 'x'); }, nullptr, "what it read is larger than 1 MB"},
      {"an exception", []() -> std::string { throw std::runtime_error("no"); }, nullptr, "its reader failed"},
  };
  for (const auto& c : cases) {
    std::string why;
    const std::optional<std::string> result = RunIsolated(c.work, limits, &why);
    if (c.result) {
      ASSERT_TRUE(result.has_value()) << c.what << ": " << why;
      // A C string ends at the first NUL, so this compares "cells" alone; the size check below
      // covers all 14 bytes.
      EXPECT_EQ(result->substr(0, std::strlen(c.result)), c.result) << c.what;
      if (std::string(c.what) == "bytes back") {
        EXPECT_EQ(result->size(), 14u);
      }
    } else {
      EXPECT_FALSE(result.has_value()) << c.what;
      EXPECT_EQ(why, c.why) << c.what;
    }
  }
}

}  // namespace
}  // namespace zt
