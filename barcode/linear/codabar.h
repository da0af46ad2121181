// Codabar (id 1): start and stop letters A to D carried in the data itself, no check character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::codabar {

// The middle is cut so that start, middle and stop fit 255 characters and the stop letter survives.
inline constexpr int kMaxMiddle = 253;

bool IsStartStop(char c);
bool IsMiddle(char c);
// Eight-letter n/w pattern of a Codabar character, empty for any other.
std::string_view Pattern(char c);

// Codabar's entry forms: 1 to 253 characters of its set, with or without the start and stop letters A to D at
// its ends ("A" where one is missing); it has no check character.
extern const EntryRow kEntryRow;
// What a Codabar symbol carries of the data: its characters as given, between the start and stop letters A to
// D that it begins and ends with; "A" is the start or stop letter of data that has none. Lower case, another
// letter, an empty middle or more than 253 middle characters are refused.
DataVerdict Verdict(std::string_view data);

// Splits data whose first and last characters are start/stop letters; false (and nothing set) otherwise.
bool SplitStartStop(std::string_view data, char& start, std::string& middle, char& stop);

}  // namespace zt::codabar

// Codabar: every character that the verdict carries drawn in turn, its start and stop letters included.
class CCodabarEncoder : public CBarcodeEncoder {
 public:
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  // The carried characters without their start and stop letters, which the start/stop texts then give; empty
  // for refused data.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  std::string GetStartStopText(int32_t which) override;
  zt::DataVerdict CheckData() override;

 private:
  // Every character the verdict carries, start and stop included; nothing for refused data.
  std::vector<std::string> SymbolPatterns();

  char m_chStart = 0;
  char m_chStop = 0;
};
