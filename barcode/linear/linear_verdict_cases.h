// Test support: the data classes of Codabar, Code 39, Code 39 full ASCII, Code 93, Interleaved and Standard
// 2 of 5 and MSI, and what each symbol carries of them or why it refuses them.
#pragma once

#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "barcode/verdict_cases.h"

namespace zt::testing {

// Each row gives the data class, the data, the carried text, the refusal and, where it is not 0,
// the check flag. An empty carried text goes with a refusal. Missing start or stop letters are
// filled in with "A", so "40156" becomes "A40156A" and "B40156" keeps its "B" and gains a final
// "A". Lower-case "a" and "b" are refused, not raised to upper case.
inline SymbologyVerdicts CodabarVerdicts() {
  // 254 characters between the letters, one more than the 253 allowed; the start and stop letters
  // are not counted in either number.
  const std::string tooLong = "A" + std::string(254, '1') + "B";
  return {kSymCodabar,
          {
              {"valid", "A40156B", "A40156B"},
              {"valid, every punctuation character", "C-$:/.+9D", "C-$:/.+9D"},
              {"without start and stop letters", "40156", "A40156A"},
              {"without a stop letter", "B40156", "B40156A"},
              {"letter among digits", "A40X56B", "", "\"A40X56B\": \"X\" is not a character a Codabar barcode carries"},
              {"start letter among digits", "A40B56B", "",
               "\"A40B56B\": \"B\" is a start or stop letter, which a Codabar barcode carries only at its ends"},
              {"lower case", "a40156b", "",
               "\"a40156b\": \"a\" is not a character a Codabar barcode carries (its start and stop letters are A "
               "to D)"},
              {"empty", "", "",
               "\"\" has no characters where a Codabar barcode takes at least one between its start and stop "
               "letters"},
              {"too short", "AB", "",
               "\"AB\" has no characters between its start and stop letters where a Codabar barcode takes at least "
               "one"},
              {"too long", tooLong, "",
               QuotedLong(tooLong) +
                   " has 254 characters between its start and stop letters where a Codabar barcode takes at most "
                   "253"},
              {"Windows-1252 letter", "A40é56B", "", "\"A40é56B\": \"é\" is not a character a Codabar barcode carries"},
              {"letter beyond Windows-1252", "A40Ł56B", "",
               "\"A40Ł56B\": \"Ł\" is not a character a Codabar barcode carries"},
          }};
}

// The flagged row sums C 12, O 24, D 13, E 14, 3 and 9 to 75; 75 mod 43 is 32, the value of "W".
// In "Code39" the refusal names "o", the first character outside the set, since the leading "C" is
// fine. "*" has a phrase of its own because it is a real Code 39 character, reserved for the ends.
inline SymbologyVerdicts Code39Verdicts() {
  // One character over the limit of 255, and all of them valid, so that length is the sole reason
  // to refuse.
  const std::string tooLong(256, 'A');
  return {kSymCode39,
          {
              {"valid", "CODE39", "CODE39"},
              {"valid with its check character", "CODE39", "CODE39W", "", 1},
              {"valid, every punctuation character", "ABC-1 $/+%", "ABC-1 $/+%"},
              {"lower case", "Code39", "",
               "\"Code39\": \"o\" is a lower-case letter, which a Code 39 barcode does not carry (Code 39 full ASCII "
               "does)"},
              {"start and stop character", "A*B", "",
               "\"A*B\": \"*\" is the start and stop character, which a Code 39 barcode has only at its ends"},
              {"other character", "12#4", "", "\"12#4\": \"#\" is not a character a Code 39 barcode carries"},
              {"empty", "", "", "\"\" has 0 characters where a Code 39 barcode takes 1 to 255"},
              {"too long", tooLong, "", QuotedLong(tooLong) + " has 256 characters where a Code 39 barcode takes 1 to 255"},
              {"Windows-1252 letter", "CAFÉ", "", "\"CAFÉ\": \"É\" is not a character a Code 39 barcode carries"},
              {"letter beyond Windows-1252", "ŁODZ", "", "\"ŁODZ\": \"Ł\" is not a character a Code 39 barcode carries"},
          }};
}

// Carried text stays in the form given, not as the shifted pairs that are drawn. The pair values
// in the flagged row are 12, 65, 54, 55, 38, 3, 9 and 50, together 286; 286 mod 43 is 28, the
// value of "S". With several letters outside ASCII, as in "Müller Café Straße", the refusal names
// the first.
inline SymbologyVerdicts Code39FullAsciiVerdicts() {
  // Each "a" takes a pair in the symbol, yet the refusal counts 256, the characters given, not the
  // 512 of the pairs.
  const std::string tooLong(256, 'a');
  return {kSymCode39ASCII,
          {
              {"valid", "Code 39!", "Code 39!"},
              // The check character sums the values of the pairs: C, +O, +D, +E, space, 3, 9, /A.
              {"valid with its check character", "Code 39!", "Code 39!S", "", 1},
              {"control character", "A\tB", "A\tB"},
              {"Windows-1252 letters", "Müller Café Straße", "",
               "\"Müller Café Straße\": \"ü\" is not a character a Code 39 full ASCII barcode carries (it carries "
               "ASCII only)"},
              {"euro sign", "5 €", "",
               "\"5 €\": \"€\" is not a character a Code 39 full ASCII barcode carries (it carries ASCII only)"},
              {"letter beyond Windows-1252", "Łódź", "",
               "\"Łódź\": \"Ł\" is not a character a Code 39 full ASCII barcode carries (it carries ASCII only)"},
              {"empty", "", "", "\"\" has 0 characters where a Code 39 full ASCII barcode takes 1 to 255"},
              {"too long", tooLong, "",
               QuotedLong(tooLong) + " has 256 characters where a Code 39 full ASCII barcode takes 1 to 255"},
          }};
}

// No row has a check flag and no carried text shows check characters: Code 93 draws them always,
// and its verdict leaves them out. Lower case, punctuation and control characters are accepted
// because shifts reach all of ASCII.
inline SymbologyVerdicts Code93Verdicts() {
  const std::string tooLong(256, '9');
  return {kSymCode93,
          {
              {"valid", "TEST93", "TEST93"},
              {"lower case through shifts", "Code 93!", "Code 93!"},
              {"control character", "A\tB", "A\tB"},
              {"Windows-1252 letters", "Müller Café Straße", "",
               "\"Müller Café Straße\": \"ü\" is not a character a Code 93 barcode carries (it carries ASCII only)"},
              {"euro sign", "5 €", "", "\"5 €\": \"€\" is not a character a Code 93 barcode carries (it carries ASCII only)"},
              {"letter beyond Windows-1252", "Łódź", "",
               "\"Łódź\": \"Ł\" is not a character a Code 93 barcode carries (it carries ASCII only)"},
              {"empty", "", "", "\"\" has 0 characters where a Code 93 barcode takes 1 to 255"},
              {"too long", tooLong, "", QuotedLong(tooLong) + " has 256 characters where a Code 93 barcode takes 1 to 255"},
          }};
}

// Digits are drawn in pairs, so the total including any check digit must be even: the same
// "123456" passes without the flag and is refused with it. For "1234567" the weights 3 and 1 from
// the right give 21+6+15+4+9+2+3 = 60, so the check digit is 0 and eight digits are carried.
inline SymbologyVerdicts InterleavedVerdicts() {
  // 256 is even, so the count passes the pairing rule without a check digit and the refusal is
  // about length alone; 255 digits would break both rules.
  const std::string tooLong(256, '1');
  return {kSymI2OF5,
          {
              {"valid", "123456", "123456"},
              {"valid with its check digit", "1234567", "12345670", "", 1},
              {"odd count", "12345", "",
               "\"12345\" has 5 digits, an odd number, where an Interleaved 2 of 5 barcode without a check digit "
               "takes an even number"},
              {"even count with a check digit", "123456", "",
               "\"123456\" has 6 digits, an even number, where an Interleaved 2 of 5 barcode with a check digit "
               "takes an odd number",
               1},
              {"letter among digits", "12A456", "",
               "\"12A456\": \"A\" is not a digit an Interleaved 2 of 5 barcode carries"},
              {"empty", "", "", "\"\" has 0 digits where an Interleaved 2 of 5 barcode takes 1 to 254"},
              {"too long", tooLong, "",
               QuotedLong(tooLong) + " has 256 digits where an Interleaved 2 of 5 barcode takes 1 to 254"},
              {"Windows-1252 letter", "12é456", "",
               "\"12é456\": \"é\" is not a digit an Interleaved 2 of 5 barcode carries"},
              {"letter beyond Windows-1252", "12Ł456", "",
               "\"12Ł456\": \"Ł\" is not a digit an Interleaved 2 of 5 barcode carries"},
          }};
}

// Digits stand alone here, so odd and even counts both pass, with or without the flag. For "12345"
// the weighted sum is 15+4+9+2+3 = 33, and 7 brings it to 40, giving "123457".
inline SymbologyVerdicts StandardVerdicts() {
  const std::string tooLong(256, '1');
  return {kSymS2OF5,
          {
              {"valid", "1234567", "1234567"},
              {"valid with its check digit", "1234567", "12345670", "", 1},
              {"odd count with a check digit", "12345", "123457", "", 1},
              {"letter among digits", "12A456", "", "\"12A456\": \"A\" is not a digit a Standard 2 of 5 barcode carries"},
              {"empty", "", "", "\"\" has 0 digits where a Standard 2 of 5 barcode takes 1 to 255"},
              {"too long", tooLong, "",
               QuotedLong(tooLong) + " has 256 digits where a Standard 2 of 5 barcode takes 1 to 255"},
              {"Windows-1252 letter", "12é456", "", "\"12é456\": \"é\" is not a digit a Standard 2 of 5 barcode carries"},
              {"letter beyond Windows-1252", "12Ł456", "",
               "\"12Ł456\": \"Ł\" is not a digit a Standard 2 of 5 barcode carries"},
          }};
}

// The check digit is added though no row sets the flag. Doubling every second digit from the right
// and adding the digits of the products gives 5+6+1+4+6+2+2 = 26 for "1234567", so 4 completes the
// ten; "12345678" gives 38 and so 2.
inline SymbologyVerdicts MsiVerdicts() {
  // One over the limit of 34, and short enough for the refusal to quote it whole, which is why
  // that row does not use QuotedLong.
  const std::string tooLong(35, '1');
  return {kSymMSI,
          {
              {"valid, check digit added", "1234567", "12345674"},
              {"valid, even count", "12345678", "123456782"},
              {"letter among digits", "12A456", "", "\"12A456\": \"A\" is not a digit an MSI barcode carries"},
              {"empty", "", "", "\"\" has 0 digits where an MSI barcode takes 1 to 34"},
              {"too long", tooLong, "", "\"" + tooLong + "\" has 35 digits where an MSI barcode takes 1 to 34"},
              {"Windows-1252 letter", "12é456", "", "\"12é456\": \"é\" is not a digit an MSI barcode carries"},
              {"letter beyond Windows-1252", "12Ł456", "", "\"12Ł456\": \"Ł\" is not a digit an MSI barcode carries"},
          }};
}

// A new table has to be added to this list to reach the callers that go through it.
inline std::vector<SymbologyVerdicts> LinearVerdicts() {
  return {CodabarVerdicts(),      Code39Verdicts(),      Code39FullAsciiVerdicts(), Code93Verdicts(),
          InterleavedVerdicts(),  StandardVerdicts(),    MsiVerdicts()};
}

}  // namespace zt::testing
