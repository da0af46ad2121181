/*
 * Converts program text to barcode units with a map from written names to units. BarcodeDataOfText
 * walks the tokens in order, copying the text between known names as letters and replacing each
 * known name by its unit.
 */
#include "barcode/program_text_units.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "barcode/control_chars.h"
#include "platform/core/field_tokens.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// The unit of each written name of the program's control-character table.
const std::unordered_map<std::string, BarcodeUnit>& UnitsByName() {
  // Built on the first call and only read afterwards.
  static const std::unordered_map<std::string, BarcodeUnit> units = [] {
    std::unordered_map<std::string, BarcodeUnit> byName;
    const ControlCharNamesTable& table = ProgramControlCharTable();
    for (int e = 0; e < std::min(table.count, kControlCharTableSize); ++e) {
      const ControlCharEntry& entry = table.entries[static_cast<size_t>(e)];
      if (entry.abbreviation.empty()) continue;
      BarcodeUnit unit = BarcodeUnit::Letter(static_cast<char32_t>(entry.code));
      // The name decides before the code does, so FNC1 becomes function 1 even if its entry's code
      // is 128 or more.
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

void AppendLetters(BarcodeData& data, std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 0;
    data.push_back(BarcodeUnit::Letter(CodePointAt(utf8, i, &n)));
    // Moves at least one byte, so the loop ends even if no length is reported.
    i += std::max<size_t>(n, 1);
  }
}

}  // namespace

BarcodeData BarcodeDataOfText(std::string_view text) {
  BarcodeData data;
  data.reserve(text.size());
  const auto& units = UnitsByName();
  size_t done = 0;
  for (const FieldToken& token : FieldTokens(text, false)) {
    const auto found = units.find(token.name);
    // `done` stays put, so the next AppendLetters call copies the unknown name together with the
    // text around it.
    if (found == units.end()) continue;  // stays as its letters
    AppendLetters(data, text.substr(done, token.begin - done));
    data.push_back(found->second);
    done = token.end;
  }
  AppendLetters(data, text.substr(done));
  return data;
}

void AppendLetterAsText(std::string& text, char32_t letter) { AppendCodePoint(text, letter); }

}  // namespace zt
