#include "barcode/linear/ean_upc_verdict.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "barcode/linear/ean_upc_book_rules.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_rules.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"

namespace zt::eanupc {

namespace {

using zt::DataVerdict;
using zt::EntryLengths;
using zt::EntryReading;
using zt::EntryRow;
using Fault = zt::EntryReading::Fault;

using verdict::Quoted;

char CheckChar(std::string_view digits) { return static_cast<char>('0' + Gs1CheckDigit(digits)); }

bool IsMusic(const ReadingOptions& o) { return o.isbnType == 2 || o.isbnType == 3; }

EntryReading Carried(std::string carried) {
  return {EntryReading::Outcome::carried, Fault::none, std::move(carried), {}};
}

EntryReading Refused(Fault fault, std::string why) {
  return {EntryReading::Outcome::refused, fault, {}, std::move(why)};
}

DataVerdict VerdictOf(EntryReading reading) {
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

// The rows read their forms here (ReadEntry hands them the data).
EntryReading ReadEan13Entry(std::string_view data);
EntryReading ReadUpcAEntry(std::string_view data);
EntryReading ReadEan8Entry(std::string_view data);
EntryReading ReadUpcEEntry(std::string_view data);
EntryReading ReadIsbnEntry(std::string_view data);
EntryReading ReadIssnEntry(std::string_view data);
EntryReading ReadTwoDigitEntry(std::string_view data);
EntryReading ReadFiveDigitEntry(std::string_view data);

// The symbols' data before their check digit (GS1 General Specifications, ISO/IEC 15420).
constexpr EntryLengths kEan13Digits[] = {{12, 12}};
constexpr EntryLengths kUpcADigits[] = {{11, 11}};
constexpr EntryLengths kEan8Digits[] = {{7, 7}};
constexpr EntryLengths kTwoDigits[] = {{2, 2}};
constexpr EntryLengths kFiveDigits[] = {{5, 5}};
// An ISBN-10 with its check character (ISO 2108); an ISSN with its check character and the two variant digits
// that follow it in its EAN-13 (ISO 3297).
constexpr EntryLengths kTenCharacters[] = {{10, 10}};
// UPC-E's six digits, after their number system, then with their check digit.
constexpr EntryLengths kUpcEDigits[] = {{6, 8}};
// The nine digits after a book's or a serial's prefix.
constexpr EntryLengths kAfterPrefix[] = {{9, 9}};

constexpr EntryRow Gtin(int32_t symbology, std::string_view barcode, std::span<const EntryLengths> lengths,
                        std::string_view takes, zt::EntryReading (*reads)(std::string_view)) {
  return {.symbology = symbology,
          .barcode = barcode,
          .unit = "digit",
          .letters = zt::EntryLetters::digits,
          .lengths = lengths,
          .check = zt::EntryCheck::addedOrTyped,
          .takes = takes,
          .dropsHyphens = true,
          .checkCharacter = &CheckChar,
          .readsForms = reads,
          .dataPageKeys = zt::DataPageKeys::digits};
}

constexpr EntryRow kEan13Row = Gtin(zt::kSymEAN13, "an EAN-13", kEan13Digits, "12 or 13", &ReadEan13Entry);
constexpr EntryRow kUpcARow = Gtin(zt::kSymUPCA, "a UPC-A", kUpcADigits, "11 or 12", &ReadUpcAEntry);
constexpr EntryRow kEan8Row = Gtin(zt::kSymEAN8, "an EAN-8", kEan8Digits, "7 or 8", &ReadEan8Entry);

// UPC-E: the UPC-A number, or the six digits of its zero-suppressed form; a database field holds the six.
constexpr EntryRow UpcE() {
  EntryRow row = Gtin(zt::kSymUPCE, "a UPC-E", kUpcADigits, "6, 7, 8, 11 or 12", &ReadUpcEEntry);
  row.otherForms = kUpcEDigits;
  row.prefixDigits = 1;
  row.fieldInputFormat = 1;
  return row;
}
constexpr EntryRow kUpcERow = UpcE();

// A book or serial number: its EAN-13, its own ten-character form, or with input format 1 the nine digits after
// the prefix; a database field holds the number whole.
constexpr EntryRow BookOrSerial(int32_t symbology, std::string_view barcode,
                                zt::EntryReading (*reads)(std::string_view)) {
  EntryRow row = Gtin(symbology, barcode, kEan13Digits, "10, 12 or 13", reads);
  row.otherForms = kTenCharacters;
  row.formsWithInputFormat = kAfterPrefix;
  row.prefixDigits = 3;
  row.fieldInputFormat = 0;
  return row;
}
constexpr EntryRow kIsbnRow = BookOrSerial(zt::kSymISBN, "an ISBN", &ReadIsbnEntry);
constexpr EntryRow kIssnRow = BookOrSerial(zt::kSymISSN, "an ISSN", &ReadIssnEntry);

// The add-ons carry their digits as given; the five-digit one draws its own check value.
constexpr EntryRow kTwoDigitRow{.symbology = zt::kSymUPCExt2,
                            .barcode = "a two-digit add-on",
                            .unit = "digit",
                            .letters = zt::EntryLetters::digits,
                            .lengths = kTwoDigits,
                            .check = zt::EntryCheck::none,
                            .takes = "2",
                            .readsForms = &ReadTwoDigitEntry,
                            .supportedCharacters = "2 numeric digits",
                            .dataPageKeys = zt::DataPageKeys::digits};
constexpr EntryRow kFiveDigitRow{.symbology = zt::kSymUPCExt5,
                             .barcode = "a five-digit add-on",
                             .unit = "digit",
                             .letters = zt::EntryLetters::digits,
                             .lengths = kFiveDigits,
                             .check = zt::EntryCheck::inSymbol,
                             .takes = "5",
                             .readsForms = &ReadFiveDigitEntry,
                             .dataPageKeys = zt::DataPageKeys::digits};

const EntryRow& MainRow(int mainType) {
  switch (mainType) {
    case kMainISBN: return kIsbnRow;
    case kMainISSN: return kIssnRow;
    case kMainUPCA: return kUpcARow;
    case kMainUPCE: return kUpcERow;
    case kMainEAN8: return kEan8Row;
    default: return kEan13Row;
  }
}

const EntryRow& AddOnRow(int addOnKind) { return addOnKind == kAddOnFive ? kFiveDigitRow : kTwoDigitRow; }

size_t AddOnDigits(int addOnKind) { return static_cast<size_t>(AddOnRow(addOnKind).lengths.front().max); }

// A character that is not a digit, named whole (a letter beyond ASCII is one to four bytes of UTF-8).
std::string NameOf(std::string_view text, size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (b == ' ') return "a space";
  if (b < 32 || b == 127) return verdict::Letter(text, at);
  const bool letter = b >= 128 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
  return (letter ? "the letter " : "the character ") + Quoted(zt::LetterAt(text, at));
}

// Why the character at `at` stops the data; a digit of another script is named with its value, as a user who
// typed it means it.
std::string NotADigit(std::string_view text, size_t at, const std::string& taker) {
  const std::string letter = zt::LetterAt(text, at);
  const gunichar c = g_utf8_get_char_validated(letter.data(), gssize(letter.size()));
  const int value = c < 0x80 || c == gunichar(-1) || c == gunichar(-2) ? -1 : g_unichar_digit_value(c);
  if (value >= 0)
    return Quoted(letter) + " is the digit " + std::to_string(value) + " of another script; " + taker +
           " takes only the digits 0-9";
  return NameOf(text, at) + " is not a digit";
}

std::string CountDigits(size_t n) { return verdict::Count(n, "digit"); }

// The lengths a symbol takes, shortest first.
struct Lengths {
  std::array<size_t, 8> n{};
  size_t count = 0;

  void Add(size_t length) {
    if (Contains(length) || count == n.size()) return;
    n[count++] = length;
    std::sort(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(count));
  }
  void Add(std::span<const EntryLengths> ranges, size_t extra = 0) {
    for (const EntryLengths& l : ranges)
      for (int32_t length = l.min; length <= l.max; ++length) Add(static_cast<size_t>(length) + extra);
  }
  bool Contains(size_t length) const {
    for (size_t i = 0; i < count; ++i)
      if (n[i] == length) return true;
    return false;
  }
  size_t Shortest() const { return count ? n[0] : 0; }
  // "12 or 13", "9, 10, 12 or 13".
  std::string List() const {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) out += i + 1 == count ? " or " : ", ";
      out += std::to_string(n[i]);
    }
    return out;
  }
};

// The symbology as a refusal names it: "an EAN-13", and without its article "EAN-13".
// Views of the rows' constant names, so that reading data names nothing until a refusal quotes it.
std::string_view SymbolName(int mainType, const ReadingOptions& o) {
  if (mainType == kMainISBN && IsMusic(o)) return "an ISMN";
  return MainRow(mainType).barcode;
}

std::string_view BareName(int mainType, const ReadingOptions& o) {
  const std::string_view name = SymbolName(mainType, o);
  return name.substr(name.find(' ') + 1);
}

// The lengths a main symbol takes by its row: its data, with its check digit typed, its other forms (an ISMN has
// no ten-digit one) and, with input format 1, the digits after the prefix.
Lengths MainLengths(int mainType, const ReadingOptions& o) {
  const EntryRow& row = MainRow(mainType);
  const int inputFormat = mainType == kMainISBN ? o.isbnInputFormat : mainType == kMainISSN ? o.issnInputFormat : 0;
  Lengths lengths;
  lengths.Add(row.lengths);
  lengths.Add(row.lengths, 1);
  if (!(mainType == kMainISBN && IsMusic(o))) lengths.Add(row.otherForms);
  if (inputFormat == 1) lengths.Add(row.formsWithInputFormat);
  return lengths;
}

// Where a main symbol's data may hold an "X": the check character of an ISBN-10 and of an ISSN.
bool MayHoldX(int mainType, const ReadingOptions& o, size_t mainLength, size_t at) {
  if (mainType == kMainISBN) return !IsMusic(o) && mainLength == 10 && at == 9;
  if (mainType == kMainISSN) return (mainLength == 8 || mainLength == 10) && at == 7;
  return false;
}

// What a refusal says about: the data, or the main symbol's part of it when an add-on follows.
struct Subject {
  std::string_view whole;
  std::string_view main;
  std::string_view part;  // "EAN-13", "ISBN" ...
  // What a refusal of the main symbol faults: its check character, else what it begins with.
  Fault* fault;

  std::string About() const {
    if (main.size() == whole.size()) return Quoted(whole);
    return Quoted(whole) + ": its " + std::string(part) + " part " + std::string(main);
  }
  DataVerdict WrongCheck(char given, char belongs, const char* what = "check digit") const {
    *fault = Fault::checkCharacter;
    return DataVerdict::Refuses(About() + " ends in the " + what + " " + given + " where " + belongs + " belongs");
  }
};

// EAN-13, UPC-A and EAN-8: the digits without their check digit, or with the right one.
DataVerdict ReadGtin(const Subject& s, std::string_view digits, size_t bodyLength) {
  const std::string_view body = digits.substr(0, bodyLength);
  const char check = CheckChar(body);
  if (digits.size() > bodyLength && digits.back() != check) return s.WrongCheck(digits.back(), check);
  return DataVerdict::Carries(std::string(body) + check);
}

// Twelve or thirteen digits with the prefix of a book or serial number already tested.
DataVerdict ReadPrefixed(const Subject& s, std::string_view digits) {
  return ReadGtin(s, digits, static_cast<size_t>(kEan13Digits[0].max));
}

DataVerdict ReadIsbn(const Subject& s, std::string_view digits, const ReadingOptions& o) {
  const bool music = IsMusic(o);
  if (digits.size() == 10) {
    // An ISBN-10 becomes its thirteen-digit form: 978 in front, the EAN-13 check digit for its own (ISO 2108).
    const char check = Isbn10CheckCharacter(digits.substr(0, 9));
    if (digits.back() != check) return s.WrongCheck(digits.back(), check, "ISBN-10 check character");
    const std::string body = "978" + std::string(digits.substr(0, 9));
    return DataVerdict::Carries(body + CheckChar(body));
  }
  if (digits.size() == 9) {
    if (music && digits[0] != '0')
      return DataVerdict::Refuses(s.About() + " begins with " + digits[0] +
                                  " where the digits of an ISMN after its prefix 979 begin with 0");
    const std::string body = std::string(IsbnPrefix(o.isbnType)) + std::string(digits);
    return DataVerdict::Carries(body + CheckChar(body));
  }
  const std::string_view prefix = digits.substr(0, 3);
  if (music) {
    if (digits.substr(0, 4) != "9790")
      return DataVerdict::Refuses(s.About() + " begins with " + std::string(digits.substr(0, 4)) +
                                  " where an ISMN begins with 9790");
  } else if (prefix != "978" && prefix != "979") {
    return DataVerdict::Refuses(s.About() + " begins with " + std::string(prefix) +
                                " where an ISBN begins with 978 or 979");
  } else if (digits.substr(0, 4) == "9790") {
    return DataVerdict::Refuses(s.About() + " begins with 9790, which numbers printed music (an ISMN), not a book");
  } else if (prefix == "979" && o.isbnType == 0) {
    return DataVerdict::Refuses(s.About() +
                                " begins with 979: such an ISBN has no ten-digit form for the text beside the symbol");
  }
  return ReadPrefixed(s, digits);
}

std::string IssnText(std::string_view eight) {
  return std::string(eight.substr(0, 4)) + "-" + std::string(eight.substr(4, 4));
}

DataVerdict ReadIssn(const Subject& s, std::string_view digits) {
  if (digits.size() == 10) {
    // The ISSN with its check character, then the two variant digits: its EAN-13 drops the check character.
    const char check = IssnCheckCharacter(digits.substr(0, 7));
    if (digits[7] != check) {
      *s.fault = Fault::checkCharacter;
      return DataVerdict::Refuses(s.About() + " holds the ISSN " + IssnText(digits.substr(0, 8)) +
                                  ", which ends in the check character " + digits[7] + " where " + check +
                                  " belongs");
    }
    const std::string body = "977" + std::string(digits.substr(0, 7)) + std::string(digits.substr(8, 2));
    return DataVerdict::Carries(body + CheckChar(body));
  }
  if (digits.size() == 9) {
    const std::string body = "977" + std::string(digits);
    return DataVerdict::Carries(body + CheckChar(body));
  }
  if (digits.substr(0, 3) != "977")
    return DataVerdict::Refuses(s.About() + " begins with " + std::string(digits.substr(0, 3)) +
                                " where the EAN-13 of an ISSN begins with 977");
  return ReadPrefixed(s, digits);
}

// An ISSN of eight characters lacks the two variant digits that its EAN-13 carries; they are the publisher's
// to choose (00 for a normal issue), so none are put in, and the refusal says what is missing.
bool IsIssnWithoutVariant(int mainType, std::string_view main) {
  return mainType == kMainISSN && main.size() == 8 && main[7] == IssnCheckCharacter(main.substr(0, 7));
}

DataVerdict ReadUpcE(const Subject& s, std::string_view digits) {
  std::string upcA;
  const size_t n = digits.size();
  if (n <= 8) {
    // The UPC-E digits, after their number system when it is given, then their check digit.
    const char numberSystem = n == 6 ? '0' : digits[0];
    if (numberSystem != '0' && numberSystem != '1')
      return DataVerdict::Refuses(s.About() + " begins with the number system " + numberSystem +
                                  " where a UPC-E has 0 or 1");
    upcA = std::string(digits.substr(n == 6 ? 0 : 1, 6));
    ExpandUPCE(upcA);
    upcA[0] = numberSystem;
    const char check = CheckChar(upcA);
    if (n == 8 && digits.back() != check) return s.WrongCheck(digits.back(), check);
  } else {
    upcA = std::string(digits.substr(0, 11));
    const char check = CheckChar(upcA);
    if (n == 12 && digits.back() != check) return s.WrongCheck(digits.back(), check);
  }
  std::string compressed = upcA;
  if (!CompressUPCA(compressed)) {
    const bool numberSystem = upcA[0] == '0' || upcA[0] == '1';
    return DataVerdict::Refuses(s.About() + " is a UPC-A number without a UPC-E form" +
                                (numberSystem ? "" : " (only number systems 0 and 1 have one)"));
  }
  return DataVerdict::Carries(compressed + CheckChar(upcA));
}

DataVerdict ReadMain(int mainType, const Subject& s, std::string_view digits, const ReadingOptions& o) {
  switch (mainType) {
    case kMainISBN: return ReadIsbn(s, digits, o);
    case kMainISSN: return ReadIssn(s, digits);
    case kMainUPCE: return ReadUpcE(s, digits);
    default: return ReadGtin(s, digits, static_cast<size_t>(MainRow(mainType).lengths.front().max));
  }
}

// The data's first character that no form allows where it stands; npos when there is none.
size_t FirstUncarried(std::string_view data, int mainType, const ReadingOptions& o, size_t mainLength) {
  for (size_t i = 0; i < data.size(); ++i) {
    if (IsDigit(data[i])) continue;
    if (data[i] == 'X' && i < mainLength && MayHoldX(mainType, o, mainLength, i)) continue;
    return i;
  }
  return std::string_view::npos;
}

// addOnDigits: 0 for a main symbol alone.
EntryReading Read(int mainType, int addOnKind, std::string_view data, const ReadingOptions& o) {
  const size_t addOnDigits = addOnKind == kAddOnFive || addOnKind == kAddOnTwo ? AddOnDigits(addOnKind) : 0;
  Lengths lengths = MainLengths(mainType, o);
  for (size_t i = 0; i < lengths.count; ++i) lengths.n[i] += addOnDigits;
  auto name = [&] {
    if (addOnDigits == 0) return std::string(SymbolName(mainType, o));
    return std::string(SymbolName(mainType, o)) + " with " + std::string(AddOnRow(addOnKind).barcode);
  };
  if (data.empty())
    return Refused(Fault::tooShort, "the data is empty where " + name() + " takes " + lengths.List() + " digits");
  const size_t mainLength = data.size() > addOnDigits ? data.size() - addOnDigits : 0;
  const size_t at = FirstUncarried(data, mainType, o, mainLength);
  if (at != std::string_view::npos)
    return Refused(Fault::letter, Quoted(data) + ": " + NotADigit(data, at, std::string(BareName(mainType, o))));
  Fault fault = Fault::none;
  const Subject s{data, data.substr(0, mainLength), BareName(mainType, o), &fault};
  if (!lengths.Contains(data.size()))
    return Refused(data.size() < lengths.Shortest() ? Fault::tooShort : Fault::tooLong,
                   Quoted(data) + " has " + CountDigits(data.size()) + " where " + name() + " takes " +
                       lengths.List() +
                       (IsIssnWithoutVariant(mainType, s.main)
                            ? ": an ISSN without the two variant digits (00 for a normal issue) that follow it in "
                              "its EAN-13"
                            : ""));
  DataVerdict verdict = ReadMain(mainType, s, s.main, o);
  if (!verdict.ok) return Refused(fault, std::move(verdict.why));
  return Carried(verdict.carried + std::string(data.substr(mainLength)));
}

// A number written with hyphens between its groups ("978-3-16-148410-0") is its characters without them; a
// hyphen at either end or beside another is no group's and stays, to be refused.
std::optional<std::string> WithoutGroupHyphens(std::string_view data) {
  if (data.find('-') == std::string_view::npos) return std::nullopt;
  std::string plain;
  plain.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '-') {
      plain += data[i];
      continue;
    }
    if (i == 0 || i + 1 == data.size() || data[i - 1] == '-' || data[i + 1] == '-') return std::nullopt;
  }
  return plain;
}

// addOnKind: none (any other value) for a main symbol alone.
EntryReading ReadGrouped(int mainType, int addOnKind, std::string_view data, const ReadingOptions& o) {
  const std::optional<std::string> plain = WithoutGroupHyphens(data);
  if (!plain) return Read(mainType, addOnKind, data, o);
  EntryReading reading = Read(mainType, addOnKind, *plain, o);
  // The refusal quotes the data as it was given.
  const std::string quotedPlain = Quoted(*plain);
  if (!reading.ok() && reading.why.starts_with(quotedPlain)) reading.why.replace(0, quotedPlain.size(), Quoted(data));
  return reading;
}

EntryReading ReadLoneAddOn(int addOnKind, std::string_view data) {
  const EntryRow& row = AddOnRow(addOnKind);
  const size_t n = AddOnDigits(addOnKind);
  const std::string name(row.barcode);
  if (data.empty())
    return Refused(Fault::tooShort, "the data is empty where " + name + " takes " + std::string(row.takes) + " digits");
  for (size_t i = 0; i < data.size(); ++i)
    if (!IsDigit(data[i])) return Refused(Fault::letter, Quoted(data) + ": " + NotADigit(data, i, "the add-on"));
  if (data.size() != n)
    return Refused(data.size() < n ? Fault::tooShort : Fault::tooLong,
                   Quoted(data) + " has " + CountDigits(data.size()) + " where " + name + " takes " +
                       std::string(row.takes));
  return Carried(std::string(data));
}

constexpr int kNoAddOn = -1;

// The rows' readings: a symbology's forms with the options of a new object.
EntryReading ReadEan13Entry(std::string_view data) { return ReadGrouped(kMainEAN13, kNoAddOn, data, {}); }
EntryReading ReadUpcAEntry(std::string_view data) { return ReadGrouped(kMainUPCA, kNoAddOn, data, {}); }
EntryReading ReadEan8Entry(std::string_view data) { return ReadGrouped(kMainEAN8, kNoAddOn, data, {}); }
EntryReading ReadUpcEEntry(std::string_view data) { return ReadGrouped(kMainUPCE, kNoAddOn, data, {}); }
EntryReading ReadIsbnEntry(std::string_view data) { return ReadGrouped(kMainISBN, kNoAddOn, data, {}); }
EntryReading ReadIssnEntry(std::string_view data) { return ReadGrouped(kMainISSN, kNoAddOn, data, {}); }
EntryReading ReadTwoDigitEntry(std::string_view data) { return ReadLoneAddOn(kAddOnTwo, data); }
EntryReading ReadFiveDigitEntry(std::string_view data) { return ReadLoneAddOn(kAddOnFive, data); }

}  // namespace

const zt::EntryRow* EntryRowOf(int32_t symbology) {
  for (const EntryRow* row : {&kEan13Row, &kUpcARow, &kEan8Row, &kUpcERow, &kIsbnRow, &kIssnRow, &kTwoDigitRow,
                              &kFiveDigitRow})
    if (row->symbology == symbology) return row;
  return nullptr;
}

zt::DataVerdict ReadMainSymbol(int mainType, std::string_view data, const ReadingOptions& options) {
  return VerdictOf(ReadGrouped(mainType, kNoAddOn, data, options));
}

zt::DataVerdict ReadMainWithAddOn(int mainType, int addOnKind, std::string_view data, const ReadingOptions& options) {
  return VerdictOf(ReadGrouped(mainType, addOnKind == kAddOnFive ? kAddOnFive : kAddOnTwo, data, options));
}

zt::DataVerdict ReadAddOn(int addOnKind, std::string_view data) {
  return VerdictOf(ReadLoneAddOn(addOnKind == kAddOnFive ? kAddOnFive : kAddOnTwo, data));
}

size_t CarriedMainLength(int mainType) {
  switch (mainType) {
    case kMainUPCA: return 12;
    case kMainUPCE:
    case kMainEAN8: return 8;
    default: return 13;
  }
}

}  // namespace zt::eanupc
