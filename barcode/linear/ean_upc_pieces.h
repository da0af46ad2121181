// The element sequence of each EAN/UPC symbol: its module patterns in order, which of them the "Extended"
// style lengthens, and which digit group each one counts to.
#pragma once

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
using Pieces = std::vector<Piece>;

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
