#include "barcode/linear/hibc.h"

#include "barcode/linear/code39.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

namespace zt::hibc {

DataVerdict Verdict(const BarcodeData& data, bool addsCheck) {
  const std::string barcode = BarcodeOfSymbology(kSymHIBC);
  if (data.empty()) return DataVerdict::Refuses("there is no data for " + barcode);
  std::string text;
  for (BarcodeUnit unit : data) {
    if (unit.IsLetter() && CharValue(static_cast<char>(unit.letter() < 128 ? unit.letter() : 0)) >= 0) {
      text += static_cast<char>(unit.letter());
      continue;
    }
    std::string why = QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried by " + barcode;
    if (unit.IsLetter() && unit.letter() >= U'a' && unit.letter() <= U'z') why += ", whose letters are upper case";
    return DataVerdict::Refuses(why);
  }
  if (text.size() > static_cast<size_t>(kMaxData))
    return DataVerdict::Refuses(QuoteData(data) + ": " + std::to_string(text.size()) + " characters are more than the " +
                                std::to_string(kMaxData) + " " + barcode + " carries");
  return DataVerdict::Carries(addsCheck ? WithCheckChar(text) : text);
}

int CharValue(char c) { return code39::CharValue(c); }

char ValueChar(int value) { return code39::ValueChar(value); }

int CheckValue(std::string_view data) { return code39::CheckValue(data); }

std::string WithCheckChar(std::string_view data) {
  std::string out(data);
  out += ValueChar(CheckValue(data));
  return out;
}

std::string Validate(std::string_view data, std::string_view fallback) {
  return code39::Validate(data, fallback, kMaxData);
}

}  // namespace zt::hibc
