// Test support: the data classes of POSTNET, Royal Mail, USPS Intelligent Mail and Australia Post, and what each
// symbol carries of them or why it refuses them.
#pragma once

#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "barcode/verdict_cases.h"

namespace zt::testing {

// Each row gives a name, the data, the digits carried and, where those are empty, the reason for
// refusing. The carried digits end in the check digit that brings their sum to a multiple of ten:
// 123456 sums to 21, so 9 follows. Data typed with its check digit is carried unchanged, so
// 123456789 and 1234567895 give the same symbol. 123455 is refused because 5 is the check digit of
// 12345 (sum 15) while the whole is also six digits of data; 123456 passes because its last digit
// is not 5.
inline SymbologyVerdicts PostnetVerdicts() {
  // An empty carried text marks a refusal, and CarriedDataIsTheBarsZintDraws skips such rows. From
  // the others it takes off the last digit before asking zint, so a carried text written here
  // without its check digit would lose a digit of data.
  return {kSymPostnet,
          {
              {"valid ZIP Code", "12345", "123455"},
              {"valid 6 digits", "123456", "1234569"},
              {"valid ZIP+4", "123456789", "1234567895"},
              {"valid delivery point", "12345678901", "123456789014"},
              {"valid ZIP+4 with its check digit", "1234567895", "1234567895"},
              {"valid delivery point with its check digit", "123456789014", "123456789014"},
              {"wrong check digit", "1234567890", "", "\"1234567890\" ends in the check digit 0 where 5 belongs"},
              {"read two ways", "123455", "",
               "\"123455\" reads two ways in a POSTNET barcode: 6 digits of data, or 5 digits ending in their check "
               "digit 5"},
              {"letter among digits", "12A45", "", "\"12A45\": \"A\" is not a digit a POSTNET barcode carries"},
              {"too short", "1234", "",
               "\"1234\" has 4 digits where a POSTNET barcode takes 5, 6, 9 or 11, or one more ending in their check "
               "digit"},
              {"between lengths", "12345678", "",
               "\"12345678\" has 8 digits where a POSTNET barcode takes 5, 6, 9 or 11, or one more ending in their "
               "check digit"},
              {"too long", "1234567890123", "",
               "\"1234567890123\" has 13 digits where a POSTNET barcode takes 5, 6, 9 or 11, or one more ending in "
               "their check digit"},
              {"Windows-1252 letter", "1234é", "", "\"1234é\": \"é\" is not a digit a POSTNET barcode carries"},
              {"letter beyond Windows-1252", "1234Ł", "", "\"1234Ł\": \"Ł\" is not a digit a POSTNET barcode carries"},
          }};
}

// The carried text is the data plus one check character, found from row and column sums modulo 6:
// M11AA2B sums to 13 and 22, which leave 1 and 4, the place of 3. SN34RD19 ends in the very
// character its first seven would get, yet counts as eight characters of data and gains J;
// SN34RD19J gains 9 in turn. EC1A1BB9ZM ends in the right M and is still refused, because ten
// characters are too many.
inline SymbologyVerdicts RoyalMailVerdicts() {
  return {kSymRoyalMail,
          {
              {"valid postcode and delivery point", "LE28HS9Z", "LE28HS9Z9"},
              {"valid, 7 characters", "M11AA2B", "M11AA2B3"},
              {"8 characters whose last is the check character of the first 7", "SN34RD19", "SN34RD19J"},
              {"9 characters", "SN34RD19J", "SN34RD19J9"},
              {"10 characters, its check character typed", "EC1A1BB9ZM", "",
               "\"EC1A1BB9ZM\" has 10 characters where a Royal Mail barcode takes 7 to 9, to which it adds its check "
               "character"},
              {"character among letters", "LE2-8HS", "",
               "\"LE2-8HS\": \"-\" is not a letter or digit a Royal Mail barcode carries"},
              {"lower case", "le28hs9z", "",
               "\"le28hs9z\": \"l\" is not a letter or digit a Royal Mail barcode carries (it carries capitals only)"},
              {"too short", "LE28HS", "",
               "\"LE28HS\" has 6 characters where a Royal Mail barcode takes 7 to 9, to which it adds its check "
               "character"},
              {"too long", "LE28HS9ZXY1", "",
               "\"LE28HS9ZXY1\" has 11 characters where a Royal Mail barcode takes 7 to 9, to which it adds its check "
               "character"},
              {"Windows-1252 letter", "LE28HÉ9Z", "",
               "\"LE28HÉ9Z\": \"É\" is not a letter or digit a Royal Mail barcode carries"},
              {"letter beyond Windows-1252", "ŁE28HS9Z", "",
               "\"ŁE28HS9Z\": \"Ł\" is not a letter or digit a Royal Mail barcode carries"},
          }};
}

// Accepted data is carried unchanged, with no check digit added to the text. The barcode
// identifier row has the accepted length of 20, so its second digit is what gets it refused.
inline SymbologyVerdicts IntelligentMailVerdicts() {
  // Exactly 20 digits, with a second digit of 1, inside the allowed 0 to 4. The longer rows build
  // on it, so its length decides their totals: 20 + 5 = 25 is accepted, while 20 + 1 = 21 and 20 +
  // 12 = 32 are refused.
  const std::string tracking = "01234567094987654321";
  // The common ending of the three length reasons. It begins with a space because each row puts
  // its own count of digits in front.
  const std::string takes =
      " where a USPS Intelligent Mail barcode takes 20 (the tracking code) or 25, 29 or 31 (with a routing code of "
      "5, 9 or 11)";
  return {kSymUSPSOneCode,
          {
              {"valid tracking code", tracking, tracking},
              {"valid with a 5-digit routing code", tracking + "01234", tracking + "01234"},
              {"valid with a 9-digit routing code", tracking + "012345678", tracking + "012345678"},
              {"valid with an 11-digit routing code", tracking + "01234567891", tracking + "01234567891"},
              {"barcode identifier beyond 4", "05234567094987654321", "",
               "\"05234567094987654321\": the barcode identifier's second digit 5 is not 0 to 4 as a USPS "
               "Intelligent Mail barcode takes"},
              {"letter among digits", "0123456709498765432A", "",
               "\"0123456709498765432A\": \"A\" is not a digit a USPS Intelligent Mail barcode carries"},
              {"too short", "1234", "", "\"1234\" has 4 digits" + takes},
              {"between lengths", tracking + "0", "", "\"" + tracking + "0\" has 21 digits" + takes},
              {"too long", tracking + "012345678901", "", "\"" + tracking + "012345678901\" has 32 digits" + takes},
              {"Windows-1252 letter", "0123456709498765432é", "",
               "\"0123456709498765432é\": \"é\" is not a digit a USPS Intelligent Mail barcode carries"},
              {"letter beyond Windows-1252", "0123456709498765432Ł", "",
               "\"0123456709498765432Ł\": \"Ł\" is not a digit a USPS Intelligent Mail barcode carries"},
          }};
}

// Data beginning with 11 has to be exactly ten digits, while 59 allows up to five more characters,
// as in 5912345678ABA 9 with its 15. The customer information rows end in the extra values 0 and
// 1; 5939987520 lacks them and is refused for its format control code, so a new row of customer
// information needs the pair too.
inline SymbologyVerdicts AusPostVerdicts() {
  const std::string standard = " where an Australia Post standard customer barcode takes 10: the format control code "
                               "11 and an 8-digit delivery point identifier";
  // The carried text keeps the format control code. ZintFormOf drops the first two characters, so
  // 1139987520 reaches zint as 39987520; a carried text without the code would lose two digits of
  // the identifier.
  return {kSymAusPost,
          {
              {"valid", "1139987520", "1139987520"},
              {"delivery point identifier without its format control code", "12345678", "",
               "\"12345678\" has 8 characters" + standard},
              {"another format control code", "5939987520", "",
               "\"5939987520\" begins with the format control code 59 where an Australia Post standard customer "
               "barcode has 11"},
              {"letter among digits", "11399875X0", "",
               "\"11399875X0\": \"X\" is not a digit of the format control code and delivery point identifier that "
               "an Australia Post standard customer barcode begins with"},
              {"too long", "11399875201", "", "\"11399875201\" has 11 characters" + standard},
              {"Windows-1252 letter", "113998752é", "",
               "\"113998752é\": \"é\" is not a digit of the format control code and delivery point identifier that an "
               "Australia Post standard customer barcode begins with"},
              {"letter beyond Windows-1252", "113998752Ł", "",
               "\"113998752Ł\": \"Ł\" is not a digit of the format control code and delivery point identifier that an "
               "Australia Post standard customer barcode begins with"},
              {"valid customer information", "5912345678ABA 9", "5912345678ABA 9", "", 0, 1},
              {"customer information outside the C table", "5912345678AB!", "",
               "\"5912345678AB!\": \"!\" is not a character of the customer information an Australia Post barcode "
               "carries",
               0, 1},
              {"customer information too long", "5912345678ABCDEF", "",
               "\"5912345678ABCDEF\" has 16 characters where an Australia Post customer barcode takes 10 to 15: the "
               "format control code 59, an 8-digit delivery point identifier and up to 5 characters of customer "
               "information",
               0, 1},
              {"customer information in Windows-1252", "5912345678ABé", "",
               "\"5912345678ABé\": \"é\" is not a character of the customer information an Australia Post barcode "
               "carries",
               0, 1},
          }};
}

// The one list behind the verdict, drawing and refusal tests. A further symbology also needs a
// form in ZintFormOf, whose default is empty, and a look at the bar height in
// CarriedDataIsTheBarsZintDraws, which takes 255 for any four-state symbol but Royal Mail.
inline std::vector<SymbologyVerdicts> PostalVerdicts() {
  return {PostnetVerdicts(), RoyalMailVerdicts(), IntelligentMailVerdicts(), AusPostVerdicts()};
}

}  // namespace zt::testing
