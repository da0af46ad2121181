/*
 * Supplies the tests behind the edit masks: each factory pairs a mask character with a function
 * that accepts or refuses one byte and, for some symbols, with Upper as the conversion. The tests
 * take an int and return nonzero for an accepted byte. They hold no state, so the returned vectors
 * are independent of one another.
 */
#include "pages/data/data_mask_symbols.h"

#include <string_view>

namespace zt {
namespace {

// Byte tests of our own: the C library's classes follow the locale, the masks must not.
bool Letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(int c) { return c >= '0' && c <= '9'; }
// Zero and anything from 128 up are refused before the narrowing cast, so a high value can never
// match by wrapping onto a listed character.
bool OneOf(int c, std::string_view set) { return c > 0 && c < 128 && set.find(static_cast<char>(c)) != set.npos; }
// The engine's function bytes that the Code 128 sets carry beside the characters.
bool FunctionByte(int c) { return c >= 195 && c <= 206; }

int Upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

int IsLetterOrDigit(int c) { return Letter(c) || Digit(c); }
int IsDigitChar(int c) { return Digit(c); }
int IsAscii(int c) { return c >= 0 && c < 128; }
int IsCodabarChar(int c) { return Digit(c) || OneOf(c, "-$:/.+"); }
int IsCode39Char(int c) { return Letter(c) || Digit(c) || OneOf(c, " $%+-./"); }
// Capitals already fall within 0 to 95; Letter adds a to z, which this symbol's Upper then turns
// into capitals.
int IsCode128AChar(int c) { return (c >= 0 && c <= 95) || FunctionByte(c) || Letter(c); }
int IsCode128BChar(int c) { return (c >= 32 && c <= 127) || FunctionByte(c); }
// Digits are refused here: '5' fails, while the ten letters P to Y pass.
int IsCode128CChar(int c) { return (c >= 'P' && c <= 'Y') || (c >= 200 && c <= 206); }
int IsRoyalMailChar(int c) { return Letter(c) || Digit(c) || c == '(' || c == ')'; }

}  // namespace

int IsGs1BuilderChar(int c) { return Letter(c) || Digit(c) || OneOf(c, ".;,-/:"); }

std::vector<CMaskSymbol> DataEditMaskSymbols() {
  return {
      CMaskSymbol('?', IsLetterOrDigit),
      CMaskSymbol('#', IsDigitChar),
      CMaskSymbol('$', IsAscii),
      CMaskSymbol('[', IsCodabarChar),
      CMaskSymbol(']', IsCode39Char, Upper),
      CMaskSymbol('{', IsCode128AChar, Upper),
      CMaskSymbol('}', IsCode128BChar),
      CMaskSymbol(':', IsCode128CChar),
      CMaskSymbol('^', IsCode39Char, Upper),
      CMaskSymbol('@', IsRoyalMailChar, Upper),
  };
}

std::vector<CMaskSymbol> UpcEditMaskSymbols() { return {CMaskSymbol('#', IsDigitChar)}; }

std::vector<CMaskSymbol> SecondPartMaskSymbols() {
  return {CMaskSymbol('?', IsLetterOrDigit), CMaskSymbol('#', IsDigitChar)};
}

}  // namespace zt
