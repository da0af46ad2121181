/*
 * Turns the digits of a symbol into its bar and space patterns, listed from left to right. Each
 * builder takes the data without its check digit, picks a number set for each digit and appends
 * guards and digits through Add. The check digit comes in separately and is either drawn or
 * expressed through the parities. A character without a pattern still adds a piece, but an empty
 * one, so the symbol becomes narrower instead of failing. The pieces view constant tables and stay
 * valid after the data is gone.
 */
#include "barcode/linear/ean_upc_pieces.h"

#include "barcode/linear/ean_upc_rules.h"
#include "barcode/linear/ean_upc_tables.h"

namespace zt::eanupc {

namespace {

// Character at i for drawing, or one that has no pattern past the end.
char PatternChar(std::string_view s, size_t i) { return i < s.size() ? s[i] : ' '; }

void Add(Pieces& p, std::string_view pattern, bool extended = false, Band band = Band::kNone) {
  p.Add(pattern, extended, band);
}

// Expects 0 to 9. A 10 would give a colon, which has no pattern and adds no modules.
char CheckChar(int checkDigit) { return static_cast<char>('0' + checkDigit); }

}  // namespace

void Pieces::AddOnHeap(const Piece& piece) {
  // The first overflow, at the seventeenth piece, copies the sixteen inline ones. A filled vector
  // then sends later pieces here too, which keeps the sequence contiguous for begin() and end().
  if (m_more.empty()) m_more.assign(m_inline.begin(), m_inline.begin() + static_cast<std::ptrdiff_t>(m_count));
  m_more.push_back(piece);
  ++m_count;
}

Pieces Ean13Pieces(std::string_view data, int checkDigit) {
  Pieces p;
  const char first = data.empty() ? '0' : data[0];
  Add(p, kNormalGuard, true);
  for (size_t pos = 1; pos <= 6; ++pos) {
    // The first digit gets no pattern of its own; the choice of set A or B for the six left digits
    // carries it.
    int set = IsDigit(first) ? kEan13FirstDigitParity[first - '0'][pos - 1] : kSetA;
    Add(p, DigitPatternView(PatternChar(data, pos), set), false, Band::kLeft);
  }
  Add(p, kCentreGuard, true);
  for (size_t pos = 7; pos < data.size(); ++pos) Add(p, DigitPatternView(data[pos], kSetC), false, Band::kRight);
  Add(p, DigitPatternView(CheckChar(checkDigit), kSetC), false, Band::kRight);
  Add(p, kNormalGuard, true);
  return p;
}

Pieces UpcAPieces(std::string_view data, int checkDigit) {
  Pieces p;
  Add(p, kNormalGuard, true);
  for (size_t pos = 0; pos <= 5; ++pos) {
    std::string_view pattern = DigitPatternView(PatternChar(data, pos), kSetA);
    // The number-system digit is lengthened like a guard and belongs to no digit group, which
    // leaves five digits, or 35 modules, in the left one.
    if (pos == 0)
      Add(p, pattern, true);
    else
      Add(p, pattern, false, Band::kLeft);
  }
  Add(p, kCentreGuard, true);
  for (size_t pos = 6; pos < data.size(); ++pos) Add(p, DigitPatternView(data[pos], kSetC), false, Band::kRight);
  Add(p, DigitPatternView(CheckChar(checkDigit), kSetC), true);
  Add(p, kNormalGuard, true);
  return p;
}

Pieces Ean8Pieces(std::string_view data, int checkDigit) {
  Pieces p;
  Add(p, kNormalGuard, true);
  for (size_t pos = 0; pos <= 3; ++pos)
    Add(p, DigitPatternView(PatternChar(data, pos), kSetA), false, Band::kLeft);
  Add(p, kCentreGuard, true);
  for (size_t pos = 4; pos < data.size(); ++pos) Add(p, DigitPatternView(data[pos], kSetC), false, Band::kRight);
  Add(p, DigitPatternView(CheckChar(checkDigit), kSetC), false, Band::kRight);
  Add(p, kNormalGuard, true);
  return p;
}

// Neither the number system nor the check digit is drawn: together they select the parity of the
// six digits.
Pieces UpcEPieces(std::string_view compressed, int checkDigit) {
  Pieces p;
  const char ns = compressed.empty() ? '0' : compressed[0];
  Add(p, kNormalGuard, true);
  for (size_t pos = 1; pos <= 6; ++pos) {
    char digit = PatternChar(compressed, pos);
    Add(p, DigitPatternView(digit, UpcEParity(CheckChar(checkDigit), ns, static_cast<int>(pos) - 1)), false,
        Band::kLeft);
  }
  Add(p, kUpcEEndGuard, true);
  return p;
}

Pieces AddOn2Pieces(std::string_view data) {
  Pieces p;
  const int row = AddOn2ParityRow(data);
  Add(p, kAddOnStart);
  Add(p, DigitPatternView(PatternChar(data, 0), kAddOn2Parity[row][0]));
  Add(p, kAddOnSeparator);
  Add(p, DigitPatternView(PatternChar(data, 1), kAddOn2Parity[row][1]));
  return p;
}

Pieces AddOn5Pieces(std::string_view data) {
  Pieces p;
  const int row = AddOn5CheckValue(data);
  Add(p, kAddOnStart);
  for (size_t pos = 0; pos < 5; ++pos) {
    Add(p, DigitPatternView(PatternChar(data, pos), kAddOn5Parity[row][pos]));
    // Separators stand only between digits, so five digits have four.
    if (pos < 4) Add(p, kAddOnSeparator);
  }
  return p;
}

std::string JoinPatterns(const Pieces& pieces) {
  std::string s;
  for (const auto& p : pieces) s += p.pattern;
  return s;
}

}  // namespace zt::eanupc
