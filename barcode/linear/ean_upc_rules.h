// Data rules of the EAN/UPC family that need no drawing surface: check digits, UPC-E zero suppression and the
// add-on parities.
#pragma once

#include <string>
#include <string_view>

namespace zt::eanupc {

// ---- digits and check digits ----
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Value of a digit; 0 for any other character.
inline int DigitValue(char c) { return IsDigit(c) ? c - '0' : 0; }
// GS1 modulo-10 check digit: weights 3, 1, 3 ... from the last digit.
int Gs1CheckDigit(std::string_view digits);
// Pattern of a digit in number set 0 (A), 1 (B) or 2 (C); empty for a non-digit.
std::string DigitPattern(char digit, int set);
// The same pattern as a view of the table (empty where DigitPattern is).
std::string_view DigitPatternView(char digit, int set);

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

// ---- add-ons ----
// 3 x (digits at even positions) + 9 x (digits at odd positions), modulo 10.
int AddOn5CheckValue(std::string_view digits);
// Parity row of a two-digit add-on: the value modulo 4; row 0 when a character is not a digit.
int AddOn2ParityRow(std::string_view digits);

}  // namespace zt::eanupc
