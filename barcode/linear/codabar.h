// Codabar (id 1): start and stop letters A to D carried in the data itself, no check character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"

namespace zt::codabar {

// The middle is cut so that start, middle and stop fit 255 characters and the stop letter survives.
inline constexpr int kMaxMiddle = 253;

bool IsStartStop(char c);
bool IsMiddle(char c);
// Eight-letter n/w pattern of a Codabar character, empty for any other.
std::string_view Pattern(char c);

// Lenient validation: empty data gives `fallback`; else `data` itself is upper-cased (callers rely on it) and
// the result is start letter + at least two valid middle characters + stop letter, "A" standing in for a
// missing start or stop.
std::string Validate(std::string& data, std::string_view fallback);

// Splits data whose first and last characters are start/stop letters; false (and nothing set) otherwise.
bool SplitStartStop(std::string_view data, char& start, std::string& middle, char& stop);

}  // namespace zt::codabar

// Codabar: every character of the data drawn in turn, its start and stop letters included.
class CCodabarEncoder : public CBarcodeEncoder {
 public:
  CCodabarEncoder();

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  // The data without its start and stop letters, which the start/stop texts then give; empty when the data
  // does not begin and end with A to D.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  std::string GetStartStopText(int32_t which) override;

 private:
  // Every character of the data, start and stop included.
  std::vector<std::string> SymbolPatterns() const;

  char m_chStart = 0;
  char m_chStop = 0;
};
