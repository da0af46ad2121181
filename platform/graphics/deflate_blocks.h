// Deflate blocks (RFC 1951) with Huffman codes made for each block, from literals and copies that the caller has
// already found: the search for matches is left to a caller that knows where they are (runs, the line above).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zt {

class DeflateBlocks {
 public:
  static constexpr uint32_t kMinCopy = 3, kMaxCopy = 258, kMaxDistance = 32768;

  // Starts a stream at the end of out; the object's buffers are kept from the stream before.
  void Begin(std::vector<uint8_t>& out);

  void Literal(uint8_t byte) {
    ++litFreq_[byte];
    Add(byte);
  }
  // length in kMinCopy .. kMaxCopy, distance in 1 .. kMaxDistance.
  void Copy(uint32_t length, uint32_t distance);
  // Ends the last block and pads its last byte with zero bits.
  void Finish();

 private:
  // A block is written when this many symbols wait: memory stays bounded and codes follow the picture.
  static constexpr size_t kBlockSymbols = size_t(1) << 16;

  void Add(uint32_t symbol) {
    symbols_.push_back(symbol);
    if (symbols_.size() == kBlockSymbols) WriteBlock(false);
  }
  void WriteBlock(bool last);
  std::vector<uint8_t>* out_ = nullptr;
  // A literal is its byte; a copy is length << 16 | distance.
  std::vector<uint32_t> symbols_;
  std::array<uint32_t, 286> litFreq_{};
  std::array<uint32_t, 30> distFreq_{};
  uint64_t bits_ = 0;  // not yet written, from the first
  int count_ = 0;
  std::unique_ptr<uint8_t[]> scratch_;
  size_t scratchSize_ = 0;
};

}  // namespace zt
