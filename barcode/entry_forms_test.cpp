// Each symbology's entry forms are read from its row alone: every length a row documents is carried with its
// check character as the row says, a typed check character is checked, every other length is refused naming
// what the symbology takes, and the Data page limits typing to the longest form.
#include "barcode/entry_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

const SymbologyTable& Table() {
  static const SymbologyTable table = [] {
    SymbologyTable t;
    FillSymbologyTable(t);
    return t;
  }();
  return table;
}

// Data of n characters that every row's letters hold, beginning with a digit from 0 to 4 (an Intelligent Mail
// identifier's second digit, a DataBar Limited GTIN's first) and not ending in its own check character.
std::string DataOf(const EntryRow& row, size_t n) {
  std::string data;
  for (size_t i = 0; i < n; ++i) data += static_cast<char>('0' + (i * 7 + 1) % 5);
  if (row.check == EntryCheck::addedOrTyped && n > 1 &&
      data.back() == row.checkCharacter(std::string_view(data).substr(0, n - 1)))
    data.back() = data.back() == '9' ? '8' : static_cast<char>(data.back() + 1);
  return data;
}

std::vector<const EntryRow*> Rows() {
  std::vector<const EntryRow*> rows;
  for (int32_t id = 0; id < kSymbologyCount; ++id)
    if (const EntryRow* row = EntryRowOf(id)) rows.push_back(row);
  return rows;
}

TEST(EntryForms, EachRowIsItsSymbologys) {
  for (int32_t id = 0; id < kSymbologyCount; ++id)
    if (const EntryRow* row = EntryRowOf(id)) {
      EXPECT_EQ(row->symbology, id);
    }
  EXPECT_EQ(EntryRowOf(-1), nullptr);
  EXPECT_EQ(EntryRowOf(kSymbologyCount), nullptr);
}

// The check flags a row reads data with: both where the flag decides, else the one that changes nothing.
std::vector<bool> FlagsOf(const EntryRow& row) {
  if (row.check == EntryCheck::flagged) return {false, true};
  return {false};
}

bool AddsCheck(const EntryRow& row, bool flag) {
  if (row.check == EntryCheck::flagged) return flag;
  return row.check == EntryCheck::added || row.check == EntryCheck::addedOrTyped;
}

std::span<const EntryLengths> LengthsOf(const EntryRow& row, bool flag) {
  return flag && !row.lengthsWithCheck.empty() ? row.lengthsWithCheck : row.lengths;
}

// Whether the row takes n characters of data, its check character typed where the row lets it be.
bool Documented(const EntryRow& row, bool flag, size_t n) {
  const size_t typed = row.check == EntryCheck::addedOrTyped ? 1 : 0;
  if (row.pairs && (n + (AddsCheck(row, flag) ? 1 : 0)) % 2 != 0) return false;
  for (const EntryLengths& l : LengthsOf(row, flag))
    for (size_t extra = 0; extra <= typed; ++extra)
      if (n >= static_cast<size_t>(l.min) + extra && n <= static_cast<size_t>(l.max) + extra) return true;
  return false;
}

TEST(EntryForms, EveryDocumentedLengthIsCarriedWithItsCheckCharacter) {
  for (const EntryRow* row : Rows()) {
    if (row->elementStrings) continue;  // the element check's (UnitRowsReadTheirForms)
    for (bool flag : FlagsOf(*row)) {
      for (const EntryLengths& lengths : LengthsOf(*row, flag)) {
        for (int32_t n : {lengths.min, lengths.min + 1, lengths.max - 1, lengths.max}) {
          // No data is no form (Code 128 C counts its digits from none: FNC1 alone).
          if (n < std::max(lengths.min, 1) || n > lengths.max || !Documented(*row, flag, static_cast<size_t>(n)))
            continue;
          SCOPED_TRACE(std::string(row->barcode) + ", " + std::to_string(n) + (flag ? ", check flag on" : ""));
          const std::string data = DataOf(*row, static_cast<size_t>(n));
          const EntryReading reading = ReadEntry(*row, std::string(row->aiPrefix) + data, flag);
          ASSERT_TRUE(reading.ok()) << reading.why;
          std::string carried = AddsCheck(*row, flag) ? data + row->checkCharacter(data) : data;
          if (!row->frame.empty()) carried = row->defaultFrame + carried + row->defaultFrame;
          EXPECT_EQ(reading.carried, carried);
        }
      }
    }
  }
}

TEST(EntryForms, ATypedCheckCharacterIsCheckedWhereTheRowTakesIt) {
  for (const EntryRow* row : Rows()) {
    if (row->check != EntryCheck::addedOrTyped) continue;
    // The longest length: one more is never a length of data too.
    const std::string data = DataOf(*row, static_cast<size_t>(LongestEntry(*row)));
    const char right = row->checkCharacter(data);
    const char wrong = right == '9' ? '0' : static_cast<char>(right + 1);
    SCOPED_TRACE(std::string(row->barcode));
    EXPECT_EQ(ReadEntry(*row, data + right).carried, data + right);
    const EntryReading refused = ReadEntry(*row, data + wrong);
    EXPECT_EQ(refused.fault, EntryReading::Fault::checkCharacter);
    EXPECT_NE(refused.why.find("ends in the check " + std::string(row->unit) + " " + wrong + " where " + right +
                               " belongs"),
              std::string::npos)
        << refused.why;
  }
}

// What a row of units says of data of n units it does not take: no data, a digit without its pair, or more than
// it carries.
std::string UnitRefusal(const EntryRow& row, const EntryReading& reading, size_t n) {
  if (n == 0) return "there is no data for " + std::string(row.barcode);
  if (reading.fault == EntryReading::Fault::unpaired) return "leave one without its pair";
  return "are more than the " + std::to_string(LongestEntry(row)) + " " + std::string(row.barcode) + " carries";
}

TEST(EntryForms, AnUndocumentedLengthIsRefusedNamingWhatTheSymbologyTakes) {
  for (const EntryRow* row : Rows()) {
    if (row->elementStrings) continue;
    for (bool flag : FlagsOf(*row)) {
      for (size_t n = 0; n <= static_cast<size_t>(LongestEntry(*row)) + 2; ++n) {
        if (Documented(*row, flag, n) || (n == 0 && !row->aiPrefix.empty())) continue;
        SCOPED_TRACE(std::string(row->barcode) + ", " + std::to_string(n) + (flag ? ", check flag on" : ""));
        const EntryReading reading = ReadEntry(*row, std::string(row->aiPrefix) + DataOf(*row, n), flag);
        ASSERT_EQ(reading.outcome, EntryReading::Outcome::refused);
        const std::string takes = flag && !row->takesWithCheck.empty() ? std::string(row->takesWithCheck)
                                                                        : std::string(row->takes);
        if (row->carriesUnit)
          EXPECT_NE(reading.why.find(UnitRefusal(*row, reading, n)), std::string::npos) << reading.why;
        else if (reading.fault == EntryReading::Fault::unpaired)
          EXPECT_NE(reading.why.find(flag ? "with a check" : "without a check"), std::string::npos) << reading.why;
        else if (row->refuseLength)
          EXPECT_NE(reading.why.find(std::string(row->barcode) + " takes "), std::string::npos) << reading.why;
        else
          EXPECT_NE(reading.why.find(std::string(row->barcode) + " takes " + takes), std::string::npos)
              << reading.why;
      }
    }
  }
}

TEST(EntryForms, ALetterTheRowLacksIsNamed) {
  for (const EntryRow* row : Rows()) {
    // Rows of units name a unit in their own words (UnitRowsReadTheirForms).
    if (!row->aiPrefix.empty() || row->carriesUnit || row->elementStrings) continue;
    std::string data = DataOf(*row, static_cast<size_t>(LongestEntry(*row)));
    data.replace(1, 1, "é");
    const EntryReading reading = ReadEntry(*row, data);
    EXPECT_EQ(reading.fault, EntryReading::Fault::letter) << row->barcode;
    EXPECT_NE(reading.why.find(": \"é\" is not a"), std::string::npos) << reading.why;
  }
}

// Hyphens and spaces between a number's groups are dropped only where the row says so.
TEST(EntryForms, SeparatorsAreDroppedWhereTheRowSaysSo) {
  constexpr EntryLengths kFive[] = {{5, 5}};
  EntryRow row{.symbology = -1,
               .barcode = "a test barcode",
               .unit = "digit",
               .letters = EntryLetters::digits,
               .lengths = kFive,
               .check = EntryCheck::none,
               .takes = "5"};
  EXPECT_EQ(ReadEntry(row, "12-345").fault, EntryReading::Fault::letter);
  row.dropsHyphens = true;
  EXPECT_EQ(ReadEntry(row, "12-345").carried, "12345");
  EXPECT_EQ(ReadEntry(row, "12 345").fault, EntryReading::Fault::letter);
  row.dropsSpaces = true;
  EXPECT_EQ(ReadEntry(row, "1 2-345").carried, "12345");
}

// The Data page lets a user type the longest data a row documents, and the sample a new object holds is one
// of the row's forms that the symbol carries.
TEST(EntryForms, TheDataPageAndTheSampleFollowTheRow) {
  for (const EntryRow* row : Rows()) {
    const SymbologyInfo& info = *Table().Find(row->symbology);
    SCOPED_TRACE(info.keyName);
    EXPECT_EQ(info.lengthLimit, -LongestEntry(*row));
    // A new object's check flag is on where the symbology's check digit is on unless turned off.
    const bool flag = info.checkDigitOption == kCheckAlways || info.checkDigitOption == kCheckOptionalOn;
    const EntryReading reading = ReadEntry(*row, info.sampleData, flag);
    if (row->elementStrings) {
      EXPECT_EQ(reading.outcome, EntryReading::Outcome::unread);
    } else {
      EXPECT_TRUE(reading.ok()) << reading.why;
    }
    CBarcodeGenerator generator;
    generator.SetSymbology(row->symbology);
    generator.SetCheckDigit(flag ? 1 : 0);
    generator.SetData(std::string_view(info.sampleData));
    EXPECT_TRUE(generator.CheckData().ok) << generator.CheckData().why;
  }
}

// Data given as units (letters of ISO 8859-1, function characters) read by the Code 128 family's rows: what each
// carries, each refusal in the family's words, and GS1 data handed whole to the element check.
TEST(EntryForms, UnitRowsReadTheirForms) {
  const BarcodeData fnc1 = [] {
    BarcodeData data = BarcodeData::FromUtf8("12");
    data.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
    return data;
  }();
  struct Case {
    int32_t symbology;
    BarcodeData data;
    bool flag;
    EntryReading::Outcome outcome;
    std::string text;  // carried, or what the refusal says
  } cases[] = {
      {kSymCode128, BarcodeData::FromUtf8("Ça va 1"), false, EntryReading::Outcome::carried, "Ça va 1"},
      {kSymCode128, fnc1, false, EntryReading::Outcome::carried, "12[[FNC1]]"},
      {kSymCode128, BarcodeData::FromUtf8("a€"), false, EntryReading::Outcome::refused,
       "cannot be carried by a Code 128 barcode"},
      {kSymCode128, BarcodeData::FromUtf8(std::string(256, 'x')), false, EntryReading::Outcome::refused,
       "256 characters are more than the 255 a Code 128 barcode carries"},
      {kSymCode128, BarcodeData(), false, EntryReading::Outcome::refused, "there is no data for a Code 128 barcode"},
      {kSymCode128A, BarcodeData::FromUtf8("AB\tC"), false, EntryReading::Outcome::carried, "AB[[HT]]C"},
      {kSymCode128A, BarcodeData::FromUtf8("Ab"), false, EntryReading::Outcome::refused,
       "cannot be carried by a Code 128A barcode"},
      {kSymCode128B, BarcodeData::FromUtf8("Ab"), false, EntryReading::Outcome::carried, "Ab"},
      {kSymCode128B, BarcodeData::FromUtf8("A\tb"), false, EntryReading::Outcome::refused,
       "cannot be carried by a Code 128B barcode"},
      {kSymCode128C, BarcodeData::FromUtf8("1234"), false, EntryReading::Outcome::carried, "1234"},
      {kSymCode128C, fnc1, false, EntryReading::Outcome::carried, "12[[FNC1]]"},
      {kSymCode128C, BarcodeData::FromUtf8("123"), false, EntryReading::Outcome::refused,
       "a Code 128C barcode carries digits in pairs, and 3 digits leave one without its pair"},
      {kSymCode128C, BarcodeData::FromUtf8("12A4"), false, EntryReading::Outcome::refused,
       "cannot be carried by a Code 128C barcode, which carries digits in pairs"},
      {kSymCode128C, BarcodeData::FromUtf8(std::string(258, '1')), false, EntryReading::Outcome::refused,
       "258 digits are more than the 256 a Code 128C barcode carries"},
      // HIBC encodes its data unchanged: no "+" of its own, its check character with the flag.
      {kSymHIBC, BarcodeData::FromUtf8("12345678"), true, EntryReading::Outcome::carried, "12345678-"},
      {kSymHIBC, BarcodeData::FromUtf8("12345678"), false, EntryReading::Outcome::carried, "12345678"},
      {kSymHIBC, BarcodeData::FromUtf8("+A123BJC5D6E71"), true, EntryReading::Outcome::carried, "+A123BJC5D6E71G"},
      {kSymHIBC, BarcodeData::FromUtf8("+a123"), true, EntryReading::Outcome::refused,
       "cannot be carried by an HIBC barcode, whose letters are upper case"},
      {kSymHIBC, BarcodeData::FromUtf8("A#1"), true, EntryReading::Outcome::refused,
       "cannot be carried by an HIBC barcode"},
      {kSymHIBC, BarcodeData::FromUtf8(std::string(251, '1')), true, EntryReading::Outcome::refused,
       "251 characters are more than the 250 an HIBC barcode carries"},
      {kSymGS1_128, BarcodeData::FromUtf8("(01)12345678901231"), false, EntryReading::Outcome::unread, ""},
      {kSymGS1_128, fnc1, false, EntryReading::Outcome::unread, ""},
      {kSymDataBarExpanded, BarcodeData::FromUtf8("(01)12345678901231"), false, EntryReading::Outcome::unread, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.symbology) + " \"" + c.data.Written() + "\"");
    const EntryReading reading = ReadEntry(*EntryRowOf(c.symbology), c.data, c.flag);
    EXPECT_EQ(reading.outcome, c.outcome) << reading.why;
    if (c.outcome == EntryReading::Outcome::carried) {
      EXPECT_EQ(reading.carried, c.text);
    } else {
      EXPECT_NE(reading.why.find(c.text), std::string::npos) << reading.why;
    }
  }
}

}  // namespace
}  // namespace zt
