// Each symbology's entry forms are read from its row alone: every length a row documents is carried with its
// check character as the row says, a typed check character is checked, every other length is refused naming
// what the symbology takes, and the Data page limits typing to the longest form.
#include "barcode/entry_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/entry_forms_testing.h"
#include "barcode/linear/ean_upc_verdict_cases.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/symbology_table.h"
#include "barcode/symbology_table_testing.h"

namespace zt {
namespace {

const SymbologyTable& Table() { return testing::FilledSymbologyTable(); }

using testing::DigitsOf;
using testing::StandardCheckCharacter;

std::vector<const EntryRow*> Rows() {
  std::vector<const EntryRow*> rows;
  for (int32_t id = 0; id < kSymbologyCount; ++id)
    if (const EntryRow* row = EntryRowOf(id)) rows.push_back(row);
  return rows;
}

// The rows whose data any digits of a documented length are: not those whose data begins with a prefix (a book
// number's 978, a UPC-A number that has a UPC-E form), which the family's own cases hold.
std::vector<const EntryRow*> RowsOfAnyDigits() {
  std::vector<const EntryRow*> rows;
  for (const EntryRow* row : Rows())
    if (row->prefixDigits == 0) rows.push_back(row);
  return rows;
}

// Every symbology has its row, and every reader of a symbology's facts (two-dimensional, GS1 rows, what the Data
// page says it carries) reads that row.
TEST(EntryForms, EachSymbologyHasItsRow) {
  const std::set<int32_t> twoDimensional = {kSymPDF417, kSymMicroPDF417, kSymDataMatrix, kSymQRCode, kSymMicroQR};
  const std::set<int32_t> gs1Rows = {kSymGS1_128, kSymDataBarExpanded};
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    SCOPED_TRACE(id);
    const EntryRow* row = EntryRowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->symbology, id);
    EXPECT_EQ(row->twoDimensional, twoDimensional.count(id) == 1);
    EXPECT_EQ(IsTwoDimensional(id), twoDimensional.count(id) == 1);
    EXPECT_EQ(row->gs1Rows, gs1Rows.count(id) == 1);
    EXPECT_EQ(row->elementStrings, gs1Rows.count(id) == 1);
    // A symbol that carries every letter does not say it carries ASCII alone.
    if (row->letters == EntryLetters::units && id != kSymMicroQR && row->twoDimensional) {
      EXPECT_EQ(row->supportedCharacters, "All characters");
    }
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
  for (const EntryLengths& l : row.otherForms)
    if (n >= static_cast<size_t>(l.min) && n <= static_cast<size_t>(l.max)) return true;
  return false;
}

TEST(EntryForms, EveryDocumentedLengthIsCarriedWithItsCheckCharacter) {
  for (const EntryRow* row : RowsOfAnyDigits()) {
    if (row->elementStrings) continue;  // the element check's (UnitRowsReadTheirForms)
    for (bool flag : FlagsOf(*row)) {
      for (const EntryLengths& lengths : LengthsOf(*row, flag)) {
        for (int32_t n : {lengths.min, lengths.min + 1, lengths.max - 1, lengths.max}) {
          // No data is no form (Code 128 C counts its digits from none: FNC1 alone).
          if (n < std::max(lengths.min, 1) || n > lengths.max || !Documented(*row, flag, static_cast<size_t>(n)))
            continue;
          SCOPED_TRACE(std::string(row->barcode) + ", " + std::to_string(n) + (flag ? ", check flag on" : ""));
          const std::string data = std::string(row->leads) + DigitsOf(*row, static_cast<size_t>(n));
          const EntryReading reading = ReadEntry(*row, std::string(row->aiPrefix) + data, flag);
          ASSERT_TRUE(reading.ok()) << reading.why;
          // The digits of a GS1 key that an identifier leads take zeros in front, as GS1's reading of it gives.
          const std::string body =
              row->aiPrefix.empty() ? data : std::string(static_cast<size_t>(lengths.max - n), '0') + data;
          std::string carried = AddsCheck(*row, flag) ? body + StandardCheckCharacter(row->symbology, body) : body;
          if (!row->frame.empty()) carried = row->defaultFrame + carried + row->defaultFrame;
          EXPECT_EQ(reading.carried, carried);
        }
      }
    }
  }
}

TEST(EntryForms, ATypedCheckCharacterIsCheckedWhereTheRowTakesIt) {
  for (const EntryRow* row : RowsOfAnyDigits()) {
    if (row->check != EntryCheck::addedOrTyped) continue;
    // The longest length: one more is never a length of data too.
    const std::string data = DigitsOf(*row, static_cast<size_t>(LongestEntry(*row)));
    const char right = StandardCheckCharacter(row->symbology, data);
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
      for (size_t n = 0; n <= static_cast<size_t>(LongestEntry(*row) + row->prefixDigits) + 2; ++n) {
        if (Documented(*row, flag, n) || (n == 0 && !row->aiPrefix.empty())) continue;
        SCOPED_TRACE(std::string(row->barcode) + ", " + std::to_string(n) + (flag ? ", check flag on" : ""));
        const EntryReading reading =
            ReadEntry(*row, std::string(row->aiPrefix) + std::string(row->leads) + DigitsOf(*row, n), flag);
        ASSERT_EQ(reading.outcome, EntryReading::Outcome::refused);
        const std::string takes = flag && !row->takesWithCheck.empty() ? std::string(row->takesWithCheck)
                                                                        : std::string(row->takes);
        if (row->carriesUnit)
          EXPECT_NE(reading.why.find(UnitRefusal(*row, reading, n)), std::string::npos) << reading.why;
        else if (n == 0 && row->letters == EntryLetters::units)
          EXPECT_EQ(reading.why, "there is no data for " + std::string(row->barcode));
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
    // A two-dimensional code's intake judges its letters (the matrix verdict cases name each); rows of units name a
    // unit in their own words (UnitRowsReadTheirForms).
    if (!row->aiPrefix.empty() || row->letters == EntryLetters::units || row->carriesUnit || row->elementStrings)
      continue;
    std::string data = DigitsOf(*row, static_cast<size_t>(LongestEntry(*row)));
    data.replace(1, 1, "é");
    const EntryReading reading = ReadEntry(*row, data);
    EXPECT_EQ(reading.fault, EntryReading::Fault::letter) << row->barcode;
    // A family that reads its forms itself names the letter in its own words.
    EXPECT_NE(reading.why.find(row->readsForms ? ": the letter \"é\" is not a digit" : ": \"é\" is not a"),
              std::string::npos)
        << reading.why;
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
    EXPECT_EQ(info.lengthLimit, -DataPageLimit(*row));
    // A new object's check flag is on where the symbology's check digit is on unless turned off.
    const bool flag = info.checkDigitOption == kCheckAlways || info.checkDigitOption == kCheckOptionalOn;
    // A sample typed beside the object's prefix box is read after the prefix; the digits a row leads with are
    // the object's prefix too.
    const std::string sample =
        std::string(row->leads) + (row->prefixDigits > 0 ? info.prefix : std::string()) + info.sampleData;
    const EntryReading reading = ReadEntry(*row, sample, flag);
    if (row->elementStrings) {
      EXPECT_EQ(reading.outcome, EntryReading::Outcome::unread);
    } else {
      EXPECT_TRUE(reading.ok()) << reading.why;
    }
    CBarcodeGenerator generator;
    generator.SetSymbology(row->symbology);
    generator.SetCheckDigit(flag ? 1 : 0);
    // A MicroPDF417 has the size a new object holds: the first of the table.
    if (row->symbology == kSymMicroPDF417) {
      generator.SetColumns(micropdf417::kSizes[0].columns);
      generator.SetRows(micropdf417::kSizes[0].rows);
    }
    generator.SetData(std::string_view(sample));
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

// The EAN/UPC family's rows read every case of the family's list that a new object's options read (no add-on,
// the input formats of typed data): what the symbol carries, or the refusal in the family's words and its fault.
TEST(EntryForms, TheEanUpcRowsReadTheFamilysForms) {
  size_t read = 0;
  for (const eanupc::testing::VerdictCase& c : eanupc::testing::AllVerdictCases()) {
    const eanupc::testing::ReadingSettings& s = c.settings;
    if (s.addOn != 2 || s.isbnType != 0 || s.isbnInputFormat != 0 || s.issnInputFormat != 0) continue;
    SCOPED_TRACE(std::string(c.dataClass) + ": " + c.data);
    const EntryRow* row = EntryRowOf(c.symbology);
    ASSERT_NE(row, nullptr);
    const EntryReading reading = ReadEntry(*row, c.data);
    EXPECT_EQ(reading.carried, c.carried);
    EXPECT_EQ(reading.why, c.why);
    ++read;
  }
  EXPECT_GT(read, 0u);
}

// What a refusal of the family faults, as the rows' other readers tell it.
TEST(EntryForms, TheEanUpcRowsNameTheirFaults) {
  using Fault = EntryReading::Fault;
  const struct {
    int32_t symbology;
    const char* data;
    Fault fault;
  } kCases[] = {
      {kSymEAN13, "5901234123450", Fault::checkCharacter},
      {kSymEAN13, "12345", Fault::tooShort},
      {kSymEAN13, "59012341234570", Fault::tooLong},
      {kSymEAN13, "59O123412345", Fault::letter},
      {kSymISBN, "0306406153", Fault::checkCharacter},
      {kSymISBN, "9771234567003", Fault::none},
      {kSymISSN, "0317847200", Fault::checkCharacter},
      {kSymISSN, "03178471", Fault::tooShort},
      {kSymUPCE, "04252615", Fault::checkCharacter},
      {kSymUPCE, "042100005", Fault::tooLong},
      {kSymUPCExt2, "123", Fault::tooLong},
      {kSymUPCExt5, "", Fault::tooShort},
  };
  for (const auto& c : kCases) {
    const EntryReading reading = ReadEntry(*EntryRowOf(c.symbology), c.data);
    EXPECT_EQ(reading.outcome, EntryReading::Outcome::refused) << c.data;
    EXPECT_EQ(reading.fault, c.fault) << c.data << ": " << reading.why;
  }
}

// The Data page takes the digits typed beside a new object's prefix box: a book or serial number's nine after
// 978 or 977, a UPC-A number's ten after its number system.
TEST(EntryForms, TheEanUpcRowsLimitTheDataPageToWhatFollowsThePrefix) {
  const struct {
    int32_t symbology;
    int32_t limit;
  } kCases[] = {{kSymEAN13, 12}, {kSymUPCA, 11}, {kSymEAN8, 7},     {kSymUPCE, 10},
                {kSymISBN, 9},   {kSymISSN, 9},  {kSymUPCExt2, 2}, {kSymUPCExt5, 5}};
  for (const auto& c : kCases) {
    EXPECT_EQ(LongestEntry(*EntryRowOf(c.symbology)), c.limit) << c.symbology;
    EXPECT_EQ(Table().Find(c.symbology)->lengthLimit, -c.limit) << c.symbology;
  }
}

// Australia Post's standard customer barcode: the format control code 11 and an 8-digit delivery point identifier,
// its groups parted by spaces or not; a shorter identifier is refused, not padded, and another format control code
// is named.
TEST(EntryForms, AustraliaPostReadsItsFormatControlCodeAndIdentifier) {
  const EntryRow& row = *EntryRowOf(kSymAusPost);
  const struct {
    const char* data;
    const char* carried;
    const char* why;
  } kCases[] = {
      {"1139987520", "1139987520", ""},
      {"11 3998 7520", "1139987520", ""},
      {"11123", "",
       "\"11123\" has 5 characters where an Australia Post standard customer barcode takes 10: the format control "
       "code 11 and an 8-digit delivery point identifier"},
      {"1", "",
       "\"1\" has 1 character where an Australia Post standard customer barcode takes 10: the format control code 11 "
       "and an 8-digit delivery point identifier"},
      {"6239987520", "",
       "\"6239987520\" begins with the format control code 62 where an Australia Post standard customer barcode "
       "has 11"},
      {"11 3998 7520x", "",
       "\"11 3998 7520x\": \"x\" is not a digit of the format control code and delivery point identifier that an "
       "Australia Post standard customer barcode begins with"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.data);
    const EntryReading reading = ReadEntry(row, c.data);
    EXPECT_EQ(reading.carried, c.carried);
    EXPECT_EQ(reading.why, c.why);
  }
}

// A two-dimensional code's row counts letters, not bytes, names empty data as no data, and holds data to the most
// its largest symbol holds in its densest form; its Data page takes the edit box's limit.
TEST(EntryForms, TwoDimensionalRowsCountLettersAndNameTheirLongest) {
  const struct {
    int32_t symbology;
    size_t longest;
    int32_t dataPage;
    const char* barcode;
    const char* takes;
  } kRows[] = {
      {kSymPDF417, 2710, 5000, "a PDF417 barcode", "1 to 2710 characters, as many as its columns and error correction level hold"},
      {kSymMicroPDF417, 366, 500, "a MicroPDF417 barcode", "1 to 366 characters, as many as its size holds"},
      {kSymDataMatrix, 3116, 5000, "a Data Matrix barcode", "1 to 3116 characters, as many as its size holds"},
      {kSymQRCode, 7089, 5000, "a QR Code barcode",
       "1 to 7089 characters, as many as its version and error correction level hold"},
      // Micro QR Code's largest symbol holds 35 digits, not QR Code's 7089.
      {kSymMicroQR, 35, 35, "a Micro QR Code barcode",
       "1 to 35 characters, as many as its version and error correction level hold"},
  };
  for (const auto& r : kRows) {
    const EntryRow& row = *EntryRowOf(r.symbology);
    SCOPED_TRACE(r.barcode);
    EXPECT_EQ(DataPageLimit(row), r.dataPage);
    EXPECT_EQ(Table().Find(r.symbology)->lengthLimit, -r.dataPage);
    EXPECT_EQ(ReadEntryLength(row, "\"\"", 0).why, std::string("there is no data for ") + r.barcode);
    EXPECT_TRUE(ReadEntryLength(row, "\"x\"", r.longest).ok());
    const EntryReading over = ReadEntryLength(row, "\"x\"", r.longest + 1);
    EXPECT_EQ(over.fault, EntryReading::Fault::tooLong);
    EXPECT_EQ(over.why, "\"x\" has " + std::to_string(r.longest + 1) + " characters where " + r.barcode + " takes " +
                            r.takes);
    // Letters beyond ASCII are one each, whatever their bytes.
    EXPECT_TRUE(ReadEntry(row, std::string(r.longest - 1, '1') + "\u00E9").ok());
    EXPECT_EQ(ReadEntry(row, std::string(r.longest, '1') + "\u0141").fault, EntryReading::Fault::tooLong);
  }
}

}  // namespace
}  // namespace zt
