/*
 * Judges data for an HIBC barcode by passing it to the shared entry reader with one descriptive
 * row. The row's callbacks accept characters, phrase refusals and supply the check character.
 * Character values and the modulo-43 sum come from the Code 39 rules, so both symbologies share
 * one character set.
 */
#include "barcode/linear/hibc.h"

#include "barcode/linear/code39.h"
#include "barcode/symbology_table.h"

namespace zt::hibc {

namespace {

// The range test must precede the cast: U+0141 (Ł) cut to one byte would be 0x41 and pass as "A".
bool Carries(BarcodeUnit unit) { return unit.IsLetter() && unit.letter() < 128 && CharValue(static_cast<char>(unit.letter())) >= 0; }

std::string RefuseUnit(const BarcodeData& data, size_t at) {
  const BarcodeUnit unit = data[at];
  std::string why = QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried by " + std::string(kEntryRow.barcode);
  // Only a to z get the hint; "#" is refused without it.
  if (unit.IsLetter() && unit.letter() >= U'a' && unit.letter() <= U'z') why += ", whose letters are upper case";
  return why;
}

char CheckCharacter(std::string_view data) { return ValueChar(CheckValue(data)); }

constexpr EntryLengths kLengths[] = {{1, kMaxData}};

}  // namespace

// The header's extern declaration gives this constexpr row external linkage and lets RefuseUnit
// name it earlier.
constexpr EntryRow kEntryRow{.symbology = kSymHIBC,
                         .barcode = "an HIBC barcode",
                         .unit = "character",
                         .letters = EntryLetters::ownSet,
                         .lengths = kLengths,
                         .check = EntryCheck::flagged,
                         .takes = "1 to 250 characters",
                         .checkCharacter = &CheckCharacter,
                         .carriesUnit = &Carries,
                         .refuseUnit = &RefuseUnit,
                         .dataPageKeys = DataPageKeys::code39};

DataVerdict Verdict(const BarcodeData& data, bool addsCheck) {
  EntryReading reading = ReadEntry(kEntryRow, data, addsCheck);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

int CharValue(char c) { return code39::CharValue(c); }

char ValueChar(int value) { return code39::ValueChar(value); }

int CheckValue(std::string_view data) { return code39::CheckValue(data); }

std::string WithCheckChar(std::string_view data) {
  std::string out(data);
  out += ValueChar(CheckValue(data));
  return out;
}

}  // namespace zt::hibc
