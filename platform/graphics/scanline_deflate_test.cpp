// The deflater of PNG lines: whatever the lines, zlib inflates exactly them back and agrees with the checksum.
#include "platform/graphics/scanline_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <random>

namespace zt {
namespace {

// Lines given to the deflater: a line's bytes, or a repeat of the last (empty).
struct Lines {
  size_t lineBytes;
  std::vector<std::vector<uint8_t>> lines;
};

std::vector<uint8_t> Inflate(const std::vector<uint8_t>& stream, size_t size) {
  std::vector<uint8_t> out(size + 1);
  uLongf length = uLongf(out.size());
  EXPECT_EQ(uncompress(out.data(), &length, stream.data(), uLong(stream.size())), Z_OK);
  out.resize(length);
  return out;
}

std::vector<uint8_t> Random(size_t n, int values, std::mt19937& rng) {
  std::vector<uint8_t> v(n);
  for (uint8_t& b : v) b = uint8_t(rng() % unsigned(values));
  return v;
}

TEST(ScanlineDeflate, InflatesToTheLinesGiven) {
  std::mt19937 rng(7);
  const std::vector<uint8_t> repeat;
  // Fibonacci counts (1, 2, 3, 5 ...) of 20 byte values make a Huffman code 20 bits deep, deeper than deflate
  // allows, which must be cut. No byte follows its like, so that every one is a literal.
  std::vector<int> left;
  for (int a = 1, b = 2; left.size() < 20; std::swap(a, b), b += a) left.push_back(a);
  std::vector<uint8_t> skewed;
  for (int previous = -1;;) {
    int pick = -1;
    for (int v = 0; v < int(left.size()); ++v)
      if (v != previous && left[size_t(v)] > 0 && (pick < 0 || left[size_t(v)] > left[size_t(pick)])) pick = v;
    if (pick < 0) break;
    --left[size_t(pick)];
    skewed.push_back(uint8_t(pick));
    previous = pick;
  }
  struct Case {
    const char* name;
    std::function<Lines()> make;
  };
  const Case cases[] = {
      {"one line", [&] { return Lines{10, {Random(10, 256, rng)}}; }},
      {"a line repeated",
       [&] { return Lines{37, {Random(37, 4, rng), repeat, repeat, repeat, Random(37, 4, rng), repeat}}; }},
      {"lines of one byte", [&] { return Lines{1, {{7}, repeat, repeat, {9}, repeat}}; }},
      {"lines of two bytes", [&] { return Lines{2, {{7, 8}, repeat, {1, 1}, repeat, repeat, {3, 4}}}; }},
      {"runs across lines",
       [&] {
         const std::vector<uint8_t> zeros(1000, 0);
         return Lines{1000, {zeros, zeros, repeat, repeat}};
       }},
      {"noise of more than one block",
       [&] {
         Lines l{400, {}};
         for (int i = 0; i < 300; ++i) l.lines.push_back(Random(400, 256, rng));
         return l;
       }},
      {"repeats of more than one block",
       [&] {
         Lines l{5, {}};
         for (int i = 0; i < 40000; ++i) l.lines.push_back(i % 3 ? repeat : Random(5, 3, rng));
         return l;
       }},
      {"the widest copy", [&] { return Lines{32768, {Random(32768, 2, rng), repeat, repeat}}; }},
      {"wider than the window", [&] { return Lines{40000, {Random(40000, 2, rng), repeat, repeat}}; }},
      {"a code too deep", [&] { return Lines{skewed.size(), {skewed}}; }},
  };
  ScanlineDeflate deflate;  // one for all: each stream starts afresh
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines lines = c.make();
    std::vector<uint8_t> expected, stream{0xAB};  // the stream is appended after what the vector holds
    deflate.Begin(lines.lineBytes, stream);
    std::vector<uint8_t> last;
    for (const std::vector<uint8_t>& line : lines.lines) {
      if (line.empty()) {
        deflate.RepeatLine();
      } else {
        ASSERT_EQ(line.size(), lines.lineBytes);
        deflate.Line(line.data());
        last = line;
      }
      expected.insert(expected.end(), last.begin(), last.end());
    }
    deflate.Finish();
    ASSERT_EQ(stream.front(), 0xAB);
    stream.erase(stream.begin());
    EXPECT_EQ(Inflate(stream, expected.size()), expected);
  }
}

}  // namespace
}  // namespace zt
