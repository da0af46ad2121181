/*
 * Turns a queue's profile value into a NativePrinterEntry and derives from it what a listed
 * printer reports. FindNativePrinter fetches the value and hands it to ParseNativePrinterEntry,
 * which wants five comma-separated parts and otherwise fails with a reason. The class is held
 * twice, in printerClass and in the low byte of words[1], and parsing makes the two agree before
 * it returns the entry.
 */
#include "platform/printing/native_printers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/core/settings.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// Reads a decimal or 0x number of up to 32 bits. from_chars takes no sign for an unsigned type and
// reports overflow, so -1 and 0x1FFFFFFFF both give nullopt.
std::optional<uint32_t> ReadWord(const std::string& text) {
  std::string_view digits = text;
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The number must use up the whole text: a bare 0x is too short for the prefix test, reads as 0
  // and stops at the x, so it is refused.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<NativePrinterEntry> ParseNativePrinterEntry(std::string_view value, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<NativePrinterEntry> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::vector<std::string> parts;
  size_t start = 0;
  // Gives one part more than there are commas, so an empty value yields one empty part and a
  // trailing comma adds another.
  for (;;) {
    const size_t comma = value.find(',', start);
    parts.push_back(
        Trim(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 5) return fail("expected \"personality, class, word0, word1, word2\"");
  NativePrinterEntry entry;
  entry.personality = parts[0];
  if (entry.personality.empty()) return fail("the personality is empty");
  const std::optional<uint32_t> printerClass = ReadWord(parts[1]);
  if (!printerClass || *printerClass > 0xFF)
    return fail("the class \"" + parts[1] + "\" is not a number from 0 to 255");
  entry.printerClass = int32_t(*printerClass);
  for (size_t w = 0; w < 3; ++w) {
    const std::optional<uint32_t> word = ReadWord(parts[2 + w]);
    if (!word) return fail("capability word " + std::to_string(w) + " \"" + parts[2 + w] + "\" is not a number");
    entry.words[w] = *word;
  }
  // For class 3, 0x201FF becomes 0x20100 | 3 = 0x20103.
  entry.words[1] = (entry.words[1] & ~0xFFu) | uint32_t(entry.printerClass);
  return entry;
}

std::optional<NativePrinterEntry> FindNativePrinter(const std::string& queueName) {
  if (queueName.empty()) return std::nullopt;
  const std::optional<std::string> value = FindProfileString(kNativePrintersSection, queueName);
  if (!value) return std::nullopt;
  std::string why;
  std::optional<NativePrinterEntry> entry = ParseNativePrinterEntry(*value, &why);
  // A queue whose entry cannot be read prints as any other printer; the user learns why.
  if (!entry)
    std::fprintf(stderr, "Zentagra: [%s] %s: %s; printing to it as to any other printer.\n", kNativePrintersSection,
                 queueName.c_str(), why.c_str());
  return entry;
}

std::vector<std::string> PrinterPersonalities(const std::string& queueName) {
  if (std::optional<NativePrinterEntry> entry = FindNativePrinter(queueName)) return {entry->personality};
  return {};
}

// On 0 CreatePrinterDC uses the resolution from the printer's capabilities; a listed queue can get
// there, as the parser accepts classes up to 255.
int32_t GetNativeDpi(int32_t printerClass) {
  switch (printerClass) {
    case 1:
      return 203;
    case 2:
      return 300;
    case 3:
      return 192;
    default:
      return 0;
  }
}

void WriteCapabilityAnswer(const NativePrinterEntry& entry, EscapeAnswerBytes answer) {
  // The words fill only the first 12 of the 40 bytes.
  std::fill(answer.begin(), answer.end(), uint8_t{0});
  for (size_t w = 0; w < 3; ++w)
    for (size_t i = 0; i < 4; ++i) answer[4 * w + i] = uint8_t(entry.words[w] >> (8 * i));
}

}  // namespace zt
