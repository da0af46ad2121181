// The element sequence of each EAN/UPC symbol: its module patterns in order, which of them the "Extended"
// style lengthens, and which digit group each one counts to.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zt::eanupc {

// Which digit group a piece's width counts to.
enum class Band { kNone, kLeft, kRight };
// One pattern of a symbol; extended pieces reach into the text line in the "Extended" style. The pattern
// views the constant tables.
struct Piece {
  std::string_view pattern;
  bool extended = false;
  Band band = Band::kNone;
};
// The pieces of one symbol, left to right. A symbol of the family has at most 15 (EAN-13 and UPC-A), held in
// place, so that laying out a symbol (for its width, or to draw it) takes no memory of its own; only data
// drawn as it stands (refused, shown on the screen) can give more, and then they all move to the heap together.
class Pieces {
 public:
  // Written field by field into its place: a piece built aside and copied in stalls on the copy.
  void Add(std::string_view pattern, bool extended, Band band) {
    if (!m_more.empty() || m_count == m_inline.size()) return AddOnHeap({pattern, extended, band});
    Piece& piece = m_inline[m_count++];
    piece.pattern = pattern;
    piece.extended = extended;
    piece.band = band;
  }
  const Piece* begin() const { return m_more.empty() ? m_inline.data() : m_more.data(); }
  const Piece* end() const { return begin() + m_count; }
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  const Piece& operator[](size_t i) const { return begin()[i]; }

 private:
  void AddOnHeap(const Piece& piece);

  std::array<Piece, 16> m_inline{};
  std::vector<Piece> m_more;
  size_t m_count = 0;
};

Pieces Ean13Pieces(std::string_view data, int checkDigit);
Pieces UpcAPieces(std::string_view data, int checkDigit);
Pieces Ean8Pieces(std::string_view data, int checkDigit);
// compressed: number-system digit followed by the six UPC-E digits.
Pieces UpcEPieces(std::string_view compressed, int checkDigit);
Pieces AddOn2Pieces(std::string_view data);
Pieces AddOn5Pieces(std::string_view data);
// All patterns joined, left to right.
std::string JoinPatterns(const Pieces& pieces);

}  // namespace zt::eanupc
