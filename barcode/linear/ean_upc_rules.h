// Data rules of the EAN/UPC family that need no drawing surface: check digits, lenient and strict
// validation, UPC-E zero suppression, add-on parities, book and serial number texts, and the element
// sequence of each symbol.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt::eanupc {

// Main symbol types of the main-plus-add-on symbol.
enum MainSymbolType { kMainEAN13 = 0, kMainISBN = 1, kMainISSN = 2, kMainUPCA = 3, kMainUPCE = 4, kMainEAN8 = 5 };
// Add-on kinds (the generator's add-on setting; 2 is none).
enum AddOnKind { kAddOnTwo = 0, kAddOnFive = 1 };

// ---- digits and check digits ----
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
std::string KeepDigits(std::string_view s);
// GS1 modulo-10 check digit: weights 3, 1, 3 ... from the last digit.
int Gs1CheckDigit(std::string_view digits);
// Pattern of a digit in number set 0 (A), 1 (B) or 2 (C); empty for a non-digit.
std::string DigitPattern(char digit, int set);

// Empty data gives defaultData; else the digits, "0" in front up to n, the first n kept.
std::string LenientDigits(std::string_view data, size_t n, std::string_view defaultData);
// Strict check of exactly n digits: 0 when it passes, else the barcode error code (2 short, 1 long, 4 character).
int StrictDigitsError(std::string_view data, size_t n);

// ---- UPC-E ----
// Number-system digit and six UPC-E digits from an eleven-digit UPC-A text; false (text unchanged) when the
// number has no UPC-E form. Only number systems 0 and 1 have one: the parity table holds no other rows.
bool CompressUPCA(std::string& text);
// Eleven-digit UPC-A text (number system 0) from a UPC-E text; empty for an unknown last character.
void ExpandUPCE(std::string& text);
// count characters from start read as a number (first weighs 10000); true when all digits and in range.
bool IsDigitFieldInRange(std::string_view text, int start, int count, int minimum, int maximum);
// Number set (0 A, 1 B) of a UPC-E digit from the parity table.
int UpcEParity(char checkDigit, char numberSystem, int position);
bool HasUpcEForm(std::string_view upcA);
// Validation of UPC-E data: input format 0 reads a UPC-A number, any other six UPC-E digits.
std::string LenientUpcEData(std::string_view data, int inputFormat);
int StrictUpcEError(std::string_view data, int inputFormat);
std::string UpcEDefaultData(int inputFormat);

// ---- add-ons ----
// 3 x (digits at even positions) + 9 x (digits at odd positions), modulo 10.
int AddOn5CheckValue(std::string_view digits);
// Parity row of a two-digit add-on: the value modulo 4; row 0 when a character is not a digit.
int AddOn2ParityRow(std::string_view digits);

// ---- books and serials ----
// Prefix of the book number: "979" for ISBN types 2 and 3 (ISMN), else "978".
std::string_view IsbnPrefix(int isbnType);
// Book or serial data of twelve digits: prefix, then the digits of the data (all of them with input format
// 1, those from the fourth character on with format 0), "0" inserted after the prefix up to n, cut to n.
// keepOwnPrefix: with format 0, a data beginning with 978 or 979 keeps its own digits and prefix.
std::string LenientBookData(std::string_view data, std::string_view prefix, int inputFormat, bool keepOwnPrefix,
                            size_t n, std::string_view defaultData);
// Strict check: n characters, one of the prefixes, digits from the fourth character on.
int StrictBookError(std::string_view data, size_t n, bool isbn);
// Length k of the registrant element of an ISBN group 0, 1 or 2; 0 when no rule covers the number.
int IsbnRegistrantLength(char group, std::string_view registrantDigits);
// The text written beside an ISBN/ISMN symbol from its twelve digits.
std::string IsbnTopText(std::string_view digits, int isbnType);
// The text written beside an ISSN symbol from its twelve digits.
std::string IssnTopText(std::string_view digits);

// ---- main symbol with add-on ----
size_t CompositeMainLength(int mainType, int upceInputFormat);
size_t CompositeLength(int mainType, int addOnKind, int upceInputFormat);
std::string CompositeDefaultData(int mainType, int addOnKind, int upceInputFormat);
struct CompositeOptions {
  int mainType = kMainEAN13;
  int addOnKind = kAddOnTwo;
  int isbnType = 0;
  int isbnInputFormat = 0;
  int issnInputFormat = 0;
  int upceInputFormat = 0;
};
// Empty text for a main symbol type outside 0-5.
std::string LenientCompositeData(std::string_view data, const CompositeOptions& o);
int StrictCompositeError(std::string_view data, const CompositeOptions& o);
// Share of the bounds' width that the main symbol takes when the symbol stretches to fit.
double MainWidthShare(int mainType, int addOnKind);

// Where the add-on goes by add-on text mode: its text placement and its lower and upper edges.
struct AddOnVertical {
  int placement;
  int lower;
  int upper;
};
AddOnVertical PlaceAddOnVertically(int textMode, int callerPlacement, int lower, int upper, int lineHeight);

// ---- element sequences ----
// Which digit group a piece's width counts to.
enum class Band { kNone, kLeft, kRight };
// One pattern of a symbol; extended pieces reach into the text line in the "Extended" style.
struct Piece {
  std::string pattern;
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
