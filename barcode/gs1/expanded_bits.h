// The bits of a DataBar Expanded symbol while it is built, first bit most significant: appended in runs of up
// to 32 bits, read back in 12-bit symbol characters. Packed in words, so that building a symbol appends and reads
// numbers rather than texts of '0' and '1'.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ExpandedBits {
 public:
  // More than any input the encoder takes can give (200 letters of at most 8 bits, and their latches); bits
  // beyond it are counted but not kept: a symbol holds 264 at most, so no symbol ever reads them.
  static constexpr size_t kCapacity = 4096;

  // Words are written as bits reach them, never zeroed ahead: an encoder makes three buffers of which a symbol
  // uses a few words.
  ExpandedBits() {}
  ExpandedBits(const ExpandedBits& other) : m_size(other.m_size) { CopyWords(other); }
  ExpandedBits& operator=(const ExpandedBits& other) {
    if (this != &other) {
      m_size = other.m_size;
      CopyWords(other);
    }
    return *this;
  }

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  void clear() { m_size = 0; }

  // The low `count` bits of value (count 0..32).
  void Append(uint32_t value, int32_t count) {
    if (count <= 0) return;
    const uint64_t v = count == 32 ? value : value & ((uint32_t{1} << count) - 1);
    const size_t at = m_size;
    m_size += static_cast<size_t>(count);
    if (m_size > kCapacity) {
      for (int32_t b = 0; b < count && at + static_cast<size_t>(b) < kCapacity; ++b) {
        const size_t bit = at + static_cast<size_t>(b);
        if (bit % 64 == 0) m_words[bit / 64] = 0;
        const uint64_t mask = uint64_t{1} << (63 - bit % 64);
        m_words[bit / 64] = (v >> (count - 1 - b)) & 1 ? m_words[bit / 64] | mask : m_words[bit / 64] & ~mask;
      }
      return;
    }
    const size_t word = at / 64, offset = at % 64;
    const size_t room = 64 - offset;
    // The bits before `at` in its word are kept; those after it were never written or are cleared ones.
    const uint64_t kept = offset == 0 ? 0 : m_words[word] & ~((uint64_t{1} << room) - 1);
    if (static_cast<size_t>(count) <= room) {
      m_words[word] = kept | (v << (room - static_cast<size_t>(count)));
    } else {
      const size_t rest = static_cast<size_t>(count) - room;
      m_words[word] = kept | (v >> rest);
      m_words[word + 1] = v << (64 - rest);
    }
  }
  void AppendZeros(size_t count) {
    for (; count >= 32; count -= 32) Append(0, 32);
    Append(0, static_cast<int32_t>(count));
  }
  void Append(const ExpandedBits& other) {
    size_t at = 0;
    for (; at + 32 <= other.m_size; at += 32) Append(other.Value(at, 32), 32);
    if (at < other.m_size) Append(other.Value(at, static_cast<int32_t>(other.m_size - at)), static_cast<int32_t>(other.m_size - at));
  }

  // Bits past the size read as 0 and are not set.
  bool Get(size_t at) const {
    return at < kCapacity && at < m_size && ((m_words[at / 64] >> (63 - at % 64)) & 1) != 0;
  }
  void Set(size_t at, bool bit) {
    if (at >= kCapacity || at >= m_size) return;
    const uint64_t mask = uint64_t{1} << (63 - at % 64);
    m_words[at / 64] = bit ? m_words[at / 64] | mask : m_words[at / 64] & ~mask;
  }
  // The `count` bits from `at` (count 1..32) as a number.
  uint32_t Value(size_t at, int32_t count) const {
    uint32_t v = 0;
    if (at + static_cast<size_t>(count) <= std::min(m_size, kCapacity) && at % 64 + static_cast<size_t>(count) <= 64)
      return static_cast<uint32_t>((m_words[at / 64] >> (64 - at % 64 - static_cast<size_t>(count))) &
                                   ((uint64_t{1} << count) - 1));
    for (int32_t b = 0; b < count; ++b) v = v << 1 | (Get(at + static_cast<size_t>(b)) ? 1 : 0);
    return v;
  }

  // As a text of '0' and '1', and back (any letter but '1' reads as 0).
  std::string ToString() const {
    std::string text(m_size, '0');
    for (size_t i = 0; i < m_size; ++i)
      if (Get(i)) text[i] = '1';
    return text;
  }
  static ExpandedBits FromString(std::string_view text) {
    ExpandedBits bits;
    for (char c : text) bits.Append(c == '1' ? 1 : 0, 1);
    return bits;
  }

 private:
  void CopyWords(const ExpandedBits& other) {
    const size_t words = (std::min(m_size, kCapacity) + 63) / 64;
    std::copy(other.m_words.begin(), other.m_words.begin() + static_cast<std::ptrdiff_t>(words), m_words.begin());
  }

  std::array<uint64_t, kCapacity / 64> m_words;
  size_t m_size = 0;
};
