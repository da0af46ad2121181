#include "barcode/linear/ean_upc_verdict.h"

#include <glib.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "barcode/linear/ean_upc_book_rules.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_rules.h"
#include "barcode/verdict_text.h"

namespace zt::eanupc {

namespace {

using zt::DataVerdict;

using verdict::Quoted;

char CheckChar(std::string_view digits) { return static_cast<char>('0' + Gs1CheckDigit(digits)); }

bool IsMusic(const ReadingOptions& o) { return o.isbnType == 2 || o.isbnType == 3; }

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

// The lengths a symbol takes, shortest first (at most five forms).
struct Lengths {
  std::array<size_t, 5> n{};
  size_t count = 0;

  Lengths(std::initializer_list<size_t> lengths) {
    for (size_t length : lengths) n[count++] = length;
  }
  bool Contains(size_t length) const {
    for (size_t i = 0; i < count; ++i)
      if (n[i] == length) return true;
    return false;
  }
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

// The symbology as a refusal names it.
const char* BareName(int mainType, const ReadingOptions& o) {
  switch (mainType) {
    case kMainISBN: return IsMusic(o) ? "ISMN" : "ISBN";
    case kMainISSN: return "ISSN";
    case kMainUPCA: return "UPC-A";
    case kMainUPCE: return "UPC-E";
    case kMainEAN8: return "EAN-8";
    default: return "EAN-13";
  }
}

std::string SymbolName(int mainType, const ReadingOptions& o) {
  return std::string(mainType == kMainUPCA || mainType == kMainUPCE ? "a " : "an ") + BareName(mainType, o);
}

// The lengths a main symbol takes, shortest first.
Lengths MainLengths(int mainType, const ReadingOptions& o) {
  switch (mainType) {
    case kMainISBN:
      if (IsMusic(o)) return o.isbnInputFormat == 1 ? Lengths{9, 12, 13} : Lengths{12, 13};
      return o.isbnInputFormat == 1 ? Lengths{9, 10, 12, 13} : Lengths{10, 12, 13};
    case kMainISSN:
      return o.issnInputFormat == 1 ? Lengths{9, 10, 12, 13} : Lengths{10, 12, 13};
    case kMainUPCA: return {11, 12};
    case kMainUPCE: return {6, 7, 8, 11, 12};
    case kMainEAN8: return {7, 8};
    default: return {12, 13};
  }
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
  const char* part;  // "EAN-13", "ISBN" ...

  std::string About() const {
    if (main.size() == whole.size()) return Quoted(whole);
    return Quoted(whole) + ": its " + std::string(part) + " part " + std::string(main);
  }
  DataVerdict WrongCheck(char given, char belongs, const char* what = "check digit") const {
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
DataVerdict ReadPrefixed(const Subject& s, std::string_view digits) { return ReadGtin(s, digits, 12); }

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
    if (digits[7] != check)
      return DataVerdict::Refuses(s.About() + " holds the ISSN " + IssnText(digits.substr(0, 8)) +
                                  ", which ends in the check character " + digits[7] + " where " + check +
                                  " belongs");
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
// to choose (00 for a normal issue), so none are put in.
DataVerdict IssnWithoutVariant(const Subject& s, std::string_view eight) {
  const char check = IssnCheckCharacter(eight.substr(0, 7));
  if (eight[7] != check)
    return DataVerdict::Refuses(s.About() + " is the ISSN " + IssnText(eight) + ", which ends in the check character " +
                                eight[7] + " where " + check + " belongs");
  return DataVerdict::Refuses(s.About() + " is an ISSN without the two variant digits (00 for a normal issue) that "
                                          "follow it in its EAN-13");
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
    case kMainUPCA: return ReadGtin(s, digits, 11);
    case kMainUPCE: return ReadUpcE(s, digits);
    case kMainEAN8: return ReadGtin(s, digits, 7);
    default: return ReadGtin(s, digits, 12);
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
DataVerdict Read(int mainType, size_t addOnDigits, std::string_view data, const ReadingOptions& o) {
  Lengths lengths = MainLengths(mainType, o);
  for (size_t i = 0; i < lengths.count; ++i) lengths.n[i] += addOnDigits;
  auto name = [&] {
    if (addOnDigits == 0) return SymbolName(mainType, o);
    return SymbolName(mainType, o) + (addOnDigits == 2 ? " with a two-digit add-on" : " with a five-digit add-on");
  };
  if (data.empty()) return DataVerdict::Refuses("the data is empty where " + name() + " takes " + lengths.List() + " digits");
  const size_t mainLength = data.size() > addOnDigits ? data.size() - addOnDigits : 0;
  const size_t at = FirstUncarried(data, mainType, o, mainLength);
  if (at != std::string_view::npos) return DataVerdict::Refuses(Quoted(data) + ": " + NotADigit(data, at, BareName(mainType, o)));
  const Subject s{data, data.substr(0, mainLength), BareName(mainType, o)};
  if (!lengths.Contains(data.size())) {
    if (mainType == kMainISSN && mainLength == 8) return IssnWithoutVariant(s, s.main);
    return DataVerdict::Refuses(Quoted(data) + " has " + CountDigits(data.size()) + " where " + name() + " takes " +
                                lengths.List());
  }
  DataVerdict verdict = ReadMain(mainType, s, s.main, o);
  if (verdict.ok) verdict.carried += data.substr(mainLength);
  return verdict;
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

DataVerdict ReadGrouped(int mainType, size_t addOnDigits, std::string_view data, const ReadingOptions& o) {
  const std::optional<std::string> plain = WithoutGroupHyphens(data);
  if (!plain) return Read(mainType, addOnDigits, data, o);
  DataVerdict verdict = Read(mainType, addOnDigits, *plain, o);
  // The refusal quotes the data as it was given.
  const std::string quotedPlain = Quoted(*plain);
  if (!verdict.ok && verdict.why.starts_with(quotedPlain)) verdict.why.replace(0, quotedPlain.size(), Quoted(data));
  return verdict;
}

}  // namespace

zt::DataVerdict ReadMainSymbol(int mainType, std::string_view data, const ReadingOptions& options) {
  return ReadGrouped(mainType, 0, data, options);
}

zt::DataVerdict ReadMainWithAddOn(int mainType, int addOnKind, std::string_view data, const ReadingOptions& options) {
  return ReadGrouped(mainType, addOnKind == kAddOnFive ? 5 : 2, data, options);
}

zt::DataVerdict ReadAddOn(int addOnKind, std::string_view data) {
  const size_t n = addOnKind == kAddOnFive ? 5 : 2;
  const std::string name = n == 5 ? "a five-digit add-on" : "a two-digit add-on";
  if (data.empty()) return DataVerdict::Refuses("the data is empty where " + name + " takes " + std::to_string(n) + " digits");
  for (size_t i = 0; i < data.size(); ++i)
    if (!IsDigit(data[i])) return DataVerdict::Refuses(Quoted(data) + ": " + NotADigit(data, i, "the add-on"));
  if (data.size() != n)
    return DataVerdict::Refuses(Quoted(data) + " has " + CountDigits(data.size()) + " where " + name + " takes " +
                                std::to_string(n));
  return DataVerdict::Carries(std::string(data));
}

size_t CarriedMainLength(int mainType) {
  switch (mainType) {
    case kMainUPCA: return 12;
    case kMainUPCE:
    case kMainEAN8: return 8;
    default: return 13;
  }
}

std::string PlainDataForm(int mainType, std::string_view carriedMain, int upceInputFormat) {
  const std::string_view body = carriedMain.substr(0, carriedMain.empty() ? 0 : carriedMain.size() - 1);
  if (mainType != kMainUPCE || body.size() != 7) return std::string(body);
  if (upceInputFormat == 0) {
    std::string upcA(body.substr(1));
    ExpandUPCE(upcA);
    upcA[0] = body[0];
    return upcA;
  }
  return body[0] == '0' ? std::string(body.substr(1)) : std::string(body);
}

}  // namespace zt::eanupc
