// Test support for the entry rows' tests: check characters worked by each symbology's own standard, written here
// apart from the encoders so that a test's expectation never asks the code it tests, and the digits the sweeps
// of every row's lengths use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/entry_forms.h"
#include "barcode/symbology_table.h"

namespace zt::testing {

// GS1's modulo 10 (EAN/UPC, GTIN, DataBar; the 2 of 5 codes use it too): weights 3 and 1 from the right.
inline char Mod10Weighted(std::string_view digits) {
  int sum = 0, weight = 3;
  for (size_t i = digits.size(); i-- > 0; weight = 4 - weight) sum += (digits[i] - '0') * weight;
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// MSI's modulo 10 (Luhn): every second digit from the right doubled, its digits summed.
inline char Luhn(std::string_view digits) {
  int sum = 0;
  bool doubled = true;
  for (size_t i = digits.size(); i-- > 0; doubled = !doubled) {
    const int d = (digits[i] - '0') * (doubled ? 2 : 1);
    sum += d / 10 + d % 10;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// POSTNET: the digit that brings the digits' sum to a multiple of 10.
inline char DigitSum(std::string_view digits) {
  int sum = 0;
  for (char c : digits) sum += c - '0';
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Code 39's and HIBC's modulo 43 over the values of Code 39's 43 characters; 0 for a letter outside them.
inline char Mod43(std::string_view text) {
  static constexpr std::string_view kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  int sum = 0;
  for (char c : text) {
    const size_t value = kSet.find(c);
    if (value == std::string_view::npos) return 0;
    sum += static_cast<int>(value);
  }
  return kSet[static_cast<size_t>(sum % 43)];
}

// Royal Mail 4-State: each character's row and column in the 6 x 6 table, summed modulo 6.
inline char RoyalMailCheck(std::string_view text) {
  static constexpr std::string_view kTable = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int rows = 0, columns = 0;
  for (char c : text) {
    const size_t at = kTable.find(c);
    if (at == std::string_view::npos) return 0;
    rows += static_cast<int>(at / 6) + 1;
    columns += static_cast<int>(at % 6) + 1;
  }
  const int row = (rows % 6 + 5) % 6, column = (columns % 6 + 5) % 6;
  return kTable[static_cast<size_t>(row * 6 + column)];
}

// The check character the symbology's standard gives data of its letters; 0 where it has none of its own to add
// (its symbol draws its own, or none). Code 39 full ASCII's is worked over data of Code 39's own letters alone.
inline char StandardCheckCharacter(int32_t symbology, std::string_view body) {
  switch (symbology) {
    case kSymEAN13:
    case kSymUPCA:
    case kSymEAN8:
    case kSymUPCE:
    case kSymISBN:
    case kSymISSN:
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataBarLimited:
    case kSymI2OF5:
    case kSymS2OF5:
      return Mod10Weighted(body);
    case kSymMSI:
      return Luhn(body);
    case kSymPostnet:
      return DigitSum(body);
    case kSymCode39:
    case kSymCode39ASCII:
    case kSymHIBC:
      return Mod43(body);
    case kSymRoyalMail:
      return RoyalMailCheck(body);
    default:
      return 0;
  }
}

// Digits that every row's letters hold, beginning 1, 3, 0 (an Intelligent Mail identifier's second digit and a
// DataBar Limited GTIN's first stay in their range), that do not end in their own check character where one could
// be typed (such data reads two ways).
inline std::string DigitsOf(const EntryRow& row, size_t n) {
  std::string data;
  for (size_t i = 0; i < n; ++i) data += static_cast<char>('0' + (i * 7 + 1) % 5);
  if (row.check == EntryCheck::addedOrTyped && n > 1 &&
      data.back() == StandardCheckCharacter(row.symbology, std::string_view(data).substr(0, n - 1)))
    data.back() = data.back() == '9' ? '8' : static_cast<char>(data.back() + 1);
  return data;
}

}  // namespace zt::testing
