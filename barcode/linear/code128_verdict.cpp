/*
 * Decides whether data can be carried by a Code 128 barcode and words the refusal when it cannot.
 * Verdict picks the row of the code set, ReadEntry reads the data by it, and the reading becomes
 * the verdict. The rows for automatic choice, A and B differ in the character test; C counts
 * digits and brings its own messages for foreign characters and odd runs. The tests for A and B
 * ask ValueInSet, so they follow the value rows.
 */
#include "barcode/linear/code128_verdict.h"

#include <string>
#include <string_view>

#include "barcode/linear/code128_codesets.h"
#include "barcode/symbology_table.h"

namespace zt::code128 {

namespace {

bool IsDigit(BarcodeUnit unit) { return unit.IsLetter() && unit.letter() >= U'0' && unit.letter() <= U'9'; }

// Whether code set A or B holds a character 0-255: its value, less 128 past FNC4.
bool SetHolds(int32_t codeSet, BarcodeUnit unit) {
  const int32_t value = unit.Latin1Value();
  if (unit.IsFunction()) return true;
  if (value < 0 || value > 255) return false;
  // The mask takes 128 off the upper half, which FNC4 stands for in the symbol: 0xE9 becomes 0x69,
  // the letter i, with value 73 in set B and -1 in set A.
  return ValueInSet(codeSet, static_cast<unsigned char>(value & 0x7F)) >= 0;
}

// No code set is asked here, because A and B together hold 0 to 127 and FNC4 reaches the upper
// half.
bool AutoCarries(BarcodeUnit unit) { return unit.IsFunction() || unit.Latin1Value() >= 0; }
bool SetACarries(BarcodeUnit unit) { return SetHolds(kSetA, unit); }
bool SetBCarries(BarcodeUnit unit) { return SetHolds(kSetB, unit); }
bool SetCCarries(BarcodeUnit unit) { return IsDigit(unit) || unit.Is(FunctionChar::fnc1); }

constexpr std::string_view kSetCBarcode = "a Code 128C barcode";

std::string RefuseSetCUnit(const BarcodeData& data, size_t at) {
  return QuoteData(data) + ": " + DescribeUnit(data[at]) + " cannot be carried by " + std::string(kSetCBarcode) +
         ", which carries digits in pairs";
}

// Digits in pairs: every run between the data's ends and its FNC1s is even.
std::string RefuseSetCForm(const BarcodeData& data) {
  size_t run = 0;
  const auto unpaired = [&data](size_t digits, std::string_view where) {
    return QuoteData(data) + ": " + std::string(kSetCBarcode) + " carries digits in pairs, and " +
           std::to_string(digits) + " digits" + std::string(where) + " leave one without its pair";
  };
  for (BarcodeUnit unit : data) {
    if (IsDigit(unit)) {
      ++run;
      continue;
    }
    // Whatever is not a digit ends the run and is named FNC1, which holds for data whose units
    // SetCCarries accepts. In 123 FNC1 45 the run of 3 is refused here; in 12 FNC1 3456 both runs
    // pass.
    if (run % 2) return unpaired(run, " before FNC1");
    run = 0;
  }
  return run % 2 ? unpaired(run, "") : std::string();
}

constexpr EntryLengths kCharacters[] = {{1, static_cast<int32_t>(kMaxCharacters)}};
// Only digits count toward this length, so FNC1 alone counts as 0.
constexpr EntryLengths kDigits[] = {{0, static_cast<int32_t>(kMaxDigits)}};

constexpr EntryRow CharacterRow(int32_t symbology, std::string_view barcode, bool (*carries)(BarcodeUnit),
                                DataPageKeys keys) {
  // The takes text spells the limits out, so a change of kMaxCharacters has to be made there too.
  return {.symbology = symbology,
          .barcode = barcode,
          .unit = "character",
          .letters = EntryLetters::ownSet,
          .lengths = kCharacters,
          .check = EntryCheck::inSymbol,
          .takes = "1 to 255 characters",
          .carriesUnit = carries,
          .dataPageKeys = keys};
}

}  // namespace

constexpr EntryRow kEntryRow = CharacterRow(kSymCode128, "a Code 128 barcode", &AutoCarries, DataPageKeys::ascii);
constexpr EntryRow kEntryRowA = CharacterRow(kSymCode128A, "a Code 128A barcode", &SetACarries, DataPageKeys::code128A);
constexpr EntryRow kEntryRowB = CharacterRow(kSymCode128B, "a Code 128B barcode", &SetBCarries, DataPageKeys::code128B);
constexpr EntryRow kEntryRowC{.symbology = kSymCode128C,
                          .barcode = kSetCBarcode,
                          .unit = "digit",
                          .letters = EntryLetters::ownSet,
                          .lengths = kDigits,
                          .check = EntryCheck::inSymbol,
                          .takes = "digits in pairs, at most 256",
                          .pairs = true,
                          .carriesUnit = &SetCCarries,
                          .countsUnit = &IsDigit,
                          .refuseUnit = &RefuseSetCUnit,
                          .refuseForm = &RefuseSetCForm,
                          .dataPageKeys = DataPageKeys::digits};

// Numbers other than A, B and C get the automatic row, kSetAuto among them.
const EntryRow& EntryRowOfSet(int32_t codeSet) {
  switch (codeSet) {
    case kSetA:
      return kEntryRowA;
    case kSetB:
      return kEntryRowB;
    case kSetC:
      return kEntryRowC;
    default:
      return kEntryRow;
  }
}

DataVerdict Verdict(const BarcodeData& data, int32_t codeSet) {
  EntryReading reading = ReadEntry(EntryRowOfSet(codeSet), data);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace zt::code128
