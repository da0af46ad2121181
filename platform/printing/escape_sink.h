// The private escape through which a printer driver of the program's own family takes pass-through blocks.
// Every printer device context carries a sink; a foreign printer's sink drops the blocks and answers nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zt {

constexpr int32_t kPassThroughEscape = 0x10006;
constexpr size_t kPassThroughBlockSize = 4152;
constexpr size_t kEscapeAnswerSize = 40;

using EscapeBlockBytes = std::span<const uint8_t, kPassThroughBlockSize>;
using EscapeAnswerBytes = std::span<uint8_t, kEscapeAnswerSize>;

class EscapeSink {
 public:
  virtual ~EscapeSink() = default;
  // Hands one block to the driver; whatever the driver makes of it is not reported back.
  virtual void Send(EscapeBlockBytes block) = 0;
  // Hands one block to the driver and lets it write its answer. A driver that does not know the escape leaves
  // the answer as it was.
  virtual void Query(EscapeBlockBytes block, EscapeAnswerBytes answer) = 0;
};

// A printer whose driver does not know the escape.
class NullEscapeSink final : public EscapeSink {
 public:
  void Send(EscapeBlockBytes) override {}
  void Query(EscapeBlockBytes, EscapeAnswerBytes) override {}
};

}  // namespace zt
