// A zlib stream (RFC 1950) of a picture's lines, all of one length, as PNG stores them. A run of one byte is a
// copy of the byte before it, and a line the caller says repeats the last one is a copy of that line: neither is
// searched for, so a label's white and barred rows cost next to nothing however wide they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/deflate_blocks.h"

namespace zt {

class ScanlineDeflate {
 public:
  // Starts a stream at the end of out; lineBytes counts every byte of a line (a PNG line's filter byte too).
  // The object's buffers are kept from the stream before.
  void Begin(size_t lineBytes, std::vector<uint8_t>& out);

  void Line(const uint8_t* line);
  // The last line once more.
  void RepeatLine();
  // Ends the stream with its checksum.
  void Finish();

 private:
  void WriteRepeats();
  void AddToChecksum(uint32_t sum, uint32_t weighted);

  std::vector<uint8_t>* out_ = nullptr;
  DeflateBlocks blocks_;
  size_t lineBytes_ = 0;
  std::vector<uint8_t> last_;
  bool haveLast_ = false;
  uint64_t repeatedBytes_ = 0;  // of repeats not yet written as copies
  // Adler-32 of the stream so far, and what a line adds to it: the sum of its bytes and the sum of each byte
  // times the number of bytes from it to the line's end.
  uint32_t adlerA_ = 1, adlerB_ = 0;
  uint32_t lastSum_ = 0, lastWeighted_ = 0;
};

}  // namespace zt
