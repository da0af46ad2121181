#include "platform/graphics/scanline_deflate.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zt {

namespace {

constexpr uint32_t kAdlerBase = 65521;

// How many of the first limit bytes from p equal c: eight at a time.
size_t RunLength(const uint8_t* p, size_t limit, uint8_t c) {
  const uint64_t pattern = 0x0101010101010101ull * c;
  size_t run = 0;
  for (; run + 8 <= limit; run += 8) {
    uint64_t word;
    std::memcpy(&word, p + run, 8);
    if (const uint64_t differ = word ^ pattern) {
      if constexpr (std::endian::native == std::endian::little) return run + size_t(std::countr_zero(differ) / 8);
      return run + size_t(std::countl_zero(differ) / 8);
    }
  }
  while (run < limit && p[run] == c) ++run;
  return run;
}

}  // namespace

void ScanlineDeflate::Begin(size_t lineBytes, std::vector<uint8_t>& out) {
  out_ = &out;
  lineBytes_ = lineBytes;
  last_.resize(lineBytes);
  haveLast_ = false;
  repeatedBytes_ = 0;
  adlerA_ = 1, adlerB_ = 0;
  // Deflate with a 32 KiB window; the level field says "fastest".
  out.push_back(0x78);
  out.push_back(0x01);
  blocks_.Begin(out);
}

void ScanlineDeflate::AddToChecksum(uint32_t sum, uint32_t weighted) {
  adlerB_ = uint32_t((adlerB_ + uint64_t(lineBytes_ % kAdlerBase) * adlerA_ + weighted) % kAdlerBase);
  adlerA_ = (adlerA_ + sum) % kAdlerBase;
}

void ScanlineDeflate::Line(const uint8_t* line) {
  WriteRepeats();
  const size_t n = lineBytes_;
  // What the line adds to the checksum, gathered with its symbols: a run adds its sums in one step.
  uint64_t sum = 0, weighted = 0;
  // A run starts with the byte before it, which may end the line before.
  int before = haveLast_ ? last_[n - 1] : -1;
  for (size_t i = 0; i < n;) {
    const uint8_t c = line[i];
    if (c == before) {
      const size_t run = RunLength(line + i, std::min<size_t>(n - i, DeflateBlocks::kMaxCopy), c);
      if (run >= DeflateBlocks::kMinCopy) {
        blocks_.Copy(uint32_t(run), 1);
        // Bytes i .. i + run - 1, each weighted by its distance from the line's end.
        sum += uint64_t(c) * run;
        weighted += uint64_t(c) * (run * (n - i) - run * (run - 1) / 2);
        i += run;
        continue;
      }
    }
    blocks_.Literal(c);
    sum += c;
    weighted += uint64_t(c) * (n - i);
    before = c;
    ++i;
  }
  lastSum_ = uint32_t(sum % kAdlerBase);
  lastWeighted_ = uint32_t(weighted % kAdlerBase);
  AddToChecksum(lastSum_, lastWeighted_);
  if (line != last_.data()) std::memcpy(last_.data(), line, n);
  haveLast_ = true;
}

void ScanlineDeflate::RepeatLine() {
  if (lineBytes_ > DeflateBlocks::kMaxDistance) {
    Line(last_.data());
    return;
  }
  repeatedBytes_ += lineBytes_;
  AddToChecksum(lastSum_, lastWeighted_);
}

void ScanlineDeflate::WriteRepeats() {
  const uint32_t distance = uint32_t(lineBytes_);
  uint64_t left = repeatedBytes_;
  while (left >= DeflateBlocks::kMinCopy) {
    uint64_t length = std::min<uint64_t>(left, DeflateBlocks::kMaxCopy);
    // Never leave one or two bytes, which no copy can take.
    if (left - length > 0 && left - length < DeflateBlocks::kMinCopy) length = left - DeflateBlocks::kMinCopy;
    blocks_.Copy(uint32_t(length), distance);
    left -= length;
  }
  // Fewer than three bytes in all: a line of one or two bytes repeated once.
  for (uint64_t i = 0; i < left; ++i) blocks_.Literal(last_[i % lineBytes_]);
  repeatedBytes_ = 0;
}

void ScanlineDeflate::Finish() {
  WriteRepeats();
  blocks_.Finish();
  const uint32_t adler = adlerB_ << 16 | adlerA_;
  for (int shift = 24; shift >= 0; shift -= 8) out_->push_back(uint8_t(adler >> shift));
}

}  // namespace zt
