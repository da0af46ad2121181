/*
 * Turns postcode characters into four-state bars by placing each character in a six by six grid.
 * The row chooses which two of four bars rise and the column which two descend; the sums of rows
 * and columns give the check character. Verdict appends that character to accepted data, and Setup
 * builds the bar string from the result once. The text and check digit methods read the same
 * verdict, so Setup has to come first.
 */
#include "barcode/gs1/royal_mail.h"

#include "barcode/symbology_table.h"

namespace zt::rm4scc {

namespace {

// The bars (1 to 4) that a row value raises as ascenders, or a column value lowers as descenders.
constexpr int kMarkedBars[6][2] = {{1, 2}, {3, 4}, {2, 4}, {2, 3}, {1, 4}, {1, 3}};

int CharacterIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// The inverse of RowColumn, found by trying all 36 characters: row 2 and column 4 match k = 9, the
// digit 9. Rows and columns from 0 to 5 always find a match.
char CharacterOf(int row, int column) {
  for (int k = 0; k < 36; ++k)
    if ((k / 6 + 1) % 6 == row && (k % 6 + 1) % 6 == column) return k < 10 ? char('0' + k) : char('A' + k - 10);
  return ' ';
}

}  // namespace

bool RowColumn(char c, int& row, int& column) {
  const int k = CharacterIndex(c);
  if (k < 0) return false;
  row = (k / 6 + 1) % 6;
  column = (k % 6 + 1) % 6;
  return true;
}

// A has k = 10, so row 2 and column 5: bars 2 and 4 rise, 1 and 3 descend, which gives 2121.
std::string CharacterBars(char c) {
  int row = 0, column = 0;
  if (!RowColumn(c, row, column)) return "8888";
  std::string bars;
  for (int bar = 1; bar <= 4; ++bar) {
    const bool up = kMarkedBars[row][0] == bar || kMarkedBars[row][1] == bar;
    const bool down = kMarkedBars[column][0] == bar || kMarkedBars[column][1] == bar;
    bars += up ? (down ? '0' : '1') : (down ? '2' : '3');
  }
  return bars;
}

// LE28HS9Z has row sum 20 and column sum 22, which leave 2 and 4, so the check character is 9.
char CheckCharacter(const std::string& data) {
  int rows = 0, columns = 0;
  for (char c : data) {
    int row = 0, column = 0;
    if (!RowColumn(c, row, column)) return ' ';
    rows += row;
    columns += column;
  }
  return CharacterOf(rows % 6, columns % 6);
}

namespace {

constexpr EntryLengths kLengths[] = {{7, 9}};

}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymRoyalMail,
                         .barcode = "a Royal Mail barcode",
                         .unit = "character",
                         .letters = EntryLetters::capitalsAndDigits,
                         .lengths = kLengths,
                         .check = EntryCheck::added,
                         .takes = "7 to 9, to which it adds its check character",
                         .checkCharacter = [](std::string_view body) { return CheckCharacter(std::string(body)); },
                         .dataPageKeys = DataPageKeys::royalMail};

DataVerdict Verdict(std::string_view data) {
  EntryReading reading = ReadEntry(kEntryRow, data);
  return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
}

}  // namespace zt::rm4scc

using namespace zt;

// These letters must stay the ones that CharacterBars writes for full, ascender and descender
// bars.
CRoyalMailEncoder::CRoyalMailEncoder() : CFourStateEncoder('0', '1', '2') {}

zt::DataVerdict CRoyalMailEncoder::CheckData() { return rm4scc::Verdict(m_strData); }

void CRoyalMailEncoder::Setup(EncoderSetup setup) {
  CBarcodeEncoder::Setup(std::move(setup));
  FixGeometry(309);
  // Clearing before the verdict keeps the bars of an earlier symbol from surviving when the
  // encoder is set up again with refused data.
  m_strBars.clear();
  const DataVerdict& verdict = VerdictOfData();
  if (!verdict.ok) return;
  m_strBars = "1";
  for (char c : verdict.carried) m_strBars += rm4scc::CharacterBars(c);
  m_strBars += "0";
}

// The display data leaves out the check character while the returned text includes it; refused
// data is the same in both.
std::string CRoyalMailEncoder::GetText(int32_t, int32_t) {
  const DataVerdict& verdict = VerdictOfData();
  SetDisplayData(verdict.ok ? verdict.carried.substr(0, verdict.carried.size() - 1) : m_strData);
  return verdict.ok ? verdict.carried : m_strData;
}

std::string CRoyalMailEncoder::GetCheckDigitText() {
  const DataVerdict& verdict = VerdictOfData();
  return verdict.ok ? std::string(1, verdict.carried.back()) : std::string();
}

// A letter gives more than 9: M gives 77 - 48 = 29. The lowest carried character, 0, gives 0, so
// -1 stays free for refused data.
int32_t CRoyalMailEncoder::CalcCheckDigit() {
  const DataVerdict& verdict = VerdictOfData();
  return verdict.ok ? verdict.carried.back() - '0' : -1;
}
