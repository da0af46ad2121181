#include "barcode/linear/hibc.h"

#include "barcode/linear/code39.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

namespace zt::hibc {

namespace {

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The primary data structure: labeler identification code (4, the first a letter), product or catalogue number
// (1 to 18), unit of measure (one digit), all alphanumeric.
bool IsPrimary(std::string_view p) {
  if (p.size() < 6 || p.size() > 23) return false;
  for (char c : p)
    if (!IsAlnum(c)) return false;
  return p[0] >= 'A' && p[0] <= 'Z' && p.back() >= '0' && p.back() <= '9';
}

}  // namespace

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
  if (text[0] != '+')
    return DataVerdict::Refuses(QuoteData(data) + ": HIBC data begins with the flag character \"+\"");
  std::string body = text.substr(1);
  if (!addsCheck) {
    if (body.empty()) return DataVerdict::Refuses(QuoteData(data) + ": the check character is missing");
    const char given = body.back();
    body.pop_back();
    const char right = ValueChar(CheckValue(text.substr(0, text.size() - 1)));
    if (given != right)
      return DataVerdict::Refuses(QuoteData(data) + ": ends in the check character \"" + std::string(1, given) +
                                  "\" where \"" + std::string(1, right) + "\" belongs");
  }
  if (body.empty()) return DataVerdict::Refuses(QuoteData(data) + ": the flag character \"+\" is not followed by data");
  // A letter after the flag begins the primary data; a digit or "$" secondary data alone.
  if (!body.empty() && body[0] >= 'A' && body[0] <= 'Z' && !IsPrimary(body.substr(0, body.find('/'))))
    return DataVerdict::Refuses(QuoteData(data) +
                                ": HIBC primary data is a labeler code of 4 characters beginning with a letter, a "
                                "product number of 1 to 18 letters and digits and a unit of measure digit");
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
