#include "barcode/program_text_units.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "barcode/control_chars.h"
#include "platform/core/shift_jis.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// The unit of each written name of the program's control-character table.
const std::unordered_map<std::string, BarcodeUnit>& UnitsByName() {
  static const std::unordered_map<std::string, BarcodeUnit> units = [] {
    std::unordered_map<std::string, BarcodeUnit> byName;
    const ControlCharNamesTable& table = ProgramControlCharTable();
    for (int e = 0; e < std::min(table.count, kControlCharTableSize); ++e) {
      const ControlCharEntry& entry = table.entries[static_cast<size_t>(e)];
      if (entry.abbreviation.empty()) continue;
      BarcodeUnit unit = BarcodeUnit::Letter(static_cast<char32_t>(entry.code));
      if (entry.abbreviation.starts_with("FNC") && entry.abbreviation.size() == 4)
        unit = BarcodeUnit::Function(static_cast<FunctionChar>(entry.abbreviation[3] - '0'));
      else if (entry.code >= 128)
        unit = BarcodeUnit::Byte(static_cast<uint8_t>(entry.code));
      byName.emplace(entry.abbreviation, unit);  // the first entry of a name wins
    }
    return byName;
  }();
  return units;
}

// The written name "[[NAME]]" that starts at `at`, and its length.
std::optional<BarcodeUnit> NameAt(std::string_view text, size_t at, size_t& length) {
  if (text.compare(at, 2, "[[") != 0) return std::nullopt;
  constexpr size_t kLongestName = 4;
  const size_t end = text.find("]]", at + 2);
  if (end == std::string_view::npos || end - at - 2 > kLongestName) return std::nullopt;
  const auto& units = UnitsByName();
  const auto found = units.find(std::string(text.substr(at + 2, end - at - 2)));
  if (found == units.end()) return std::nullopt;
  length = end + 2 - at;
  return found->second;
}

void AppendLetters(BarcodeData& data, std::string_view utf8) {
  for (BarcodeUnit unit : BarcodeData::FromUtf8(utf8)) data.push_back(unit);
}

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Shift JIS between written names: whole when it decodes, else character by character, a byte that is no
// character of it kept as a raw byte.
void AppendShiftJis(BarcodeData& data, std::string_view run) {
  if (run.empty()) return;
  if (const std::optional<std::string> utf8 = ShiftJisToUtf8(run)) {
    AppendLetters(data, *utf8);
    return;
  }
  for (size_t i = 0; i < run.size();) {
    const size_t n = IsShiftJisLead(static_cast<unsigned char>(run[i])) && i + 1 < run.size() ? 2 : 1;
    if (const std::optional<std::string> utf8 = ShiftJisToUtf8(run.substr(i, n))) {
      AppendLetters(data, *utf8);
      i += n;
    } else {
      data.push_back(BarcodeUnit::Byte(static_cast<uint8_t>(run[i])));
      ++i;
    }
  }
}

}  // namespace

BarcodeData BarcodeDataOfText(std::string_view text, StoredText form) {
  BarcodeData data;
  data.reserve(text.size());
  size_t runStart = 0;  // Shift JIS not yet decoded
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    if (const std::optional<BarcodeUnit> named = NameAt(text, i, length)) {
      if (form == StoredText::shiftJis) AppendShiftJis(data, text.substr(runStart, i - runStart));
      data.push_back(*named);
      i += length;
      runStart = i;
      continue;
    }
    if (form == StoredText::shiftJis) {
      // A trail byte is never the start of a name.
      i += IsShiftJisLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
      continue;
    }
    char32_t letter = 0;
    if (const size_t n = OutsideCharAt(text, i, &letter)) {
      data.push_back(BarcodeUnit::Letter(letter));
      i += n;
    } else {
      data.push_back(BarcodeUnit::Letter(Cp1252ToUnicode(static_cast<unsigned char>(text[i]))));
      ++i;
    }
  }
  if (form == StoredText::shiftJis) AppendShiftJis(data, text.substr(runStart));
  return data;
}

void AppendLetterAsText(std::string& text, char32_t letter) { AppendCodePoint(text, letter); }

}  // namespace zt
