// Book and serial numbers (ISBN, ISMN, ISSN): their data with prefix and the texts in their own notation.
#pragma once

#include <string>
#include <string_view>

namespace zt::eanupc {

// Prefix of the book number: "979" for ISBN types 2 and 3 (ISMN), else "978".
std::string_view IsbnPrefix(int isbnType);
// The modulo-11 check character of the nine digits of an ISBN-10 (weights 10 to 2) and of the seven digits
// of an ISSN (weights 8 to 2); ten is written "X". A character that is not a digit counts as 0.
char Isbn10CheckCharacter(std::string_view nineDigits);
char IssnCheckCharacter(std::string_view sevenDigits);
// Length k of the registrant element of an ISBN group 0, 1 or 2; 0 when no rule covers the number.
int IsbnRegistrantLength(char group, std::string_view registrantDigits);
// The text written beside an ISBN/ISMN symbol from its twelve digits.
std::string IsbnTopText(std::string_view digits, int isbnType);
// The text written beside an ISSN symbol from its twelve digits.
std::string IssnTopText(std::string_view digits);

}  // namespace zt::eanupc
