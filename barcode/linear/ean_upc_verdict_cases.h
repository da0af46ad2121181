// The data classes of the EAN/UPC family and what each symbology makes of them: the characters the symbol
// carries, or the refusal. One list for every test that prints these symbologies, whatever road the data
// takes (typed, a field, a prompt answer, a counter): the verdict belongs to the data and its options alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"

namespace zt::eanupc::testing {

// The generator's settings that change how the family reads data (the label object's settings map onto them:
// its add-on 1 is the generator's 0, 2 is 1, none is 2).
struct ReadingSettings {
  // The numbers match the add-on kinds of the reading (0 two digits, 1 five digits). ZxingText
  // treats every value other than 0 and 1 as no add-on, so the default of 2 leaves the carried
  // text whole.
  int32_t addOn = 2;  // 0 two digits, 1 five digits, 2 none
  // Values as in ReadingOptions. The type also decides which prefixes are accepted: 9791000000008
  // is carried with 1 but refused with 0, because an ISBN under 979 has no ten-digit text.
  int32_t isbnType = 0;
  // With 1 the nine digits 030640615 are carried, while with 0 the same data is refused for its
  // length. The longer forms stay open either way.
  int32_t isbnInputFormat = 0;
  int32_t issnInputFormat = 0;
  // ReadingOptions has no counterpart for this one. The cases give 425261 and 04210000526 with
  // both 0 and 1 and expect the same symbol each time, since the length alone tells the form.
  int32_t upceInputFormat = 0;
};

// Sets all five settings, defaults included, so a generator used for several cases in a row keeps
// nothing from the case before. The symbology and the data are left to the caller.
inline void ApplyReadingSettings(CBarcodeGenerator& generator, const ReadingSettings& s) {
  generator.SetAddOn(s.addOn);
  generator.SetISBNType(s.isbnType);
  generator.SetISBNInputFormat(s.isbnInputFormat);
  generator.SetISSNInputFormat(s.issnInputFormat);
  generator.SetUPCEInputFormat(s.upceInputFormat);
}

// One row of the tables. Exactly one of carried and why is filled, which is how a test tells the
// two verdicts apart, so rows are best built through Carried and Refused. Both fill the struct by
// position: a change in the order of the members must be made there too.
struct VerdictCase {
  // A plain pointer that is copied with the row, so it has to point at text that outlives the row,
  // such as a literal. It does not identify a row by itself: "letter" names a case of both add-on
  // symbologies, so a test label needs the symbology as well.
  const char* dataClass;
  int32_t symbology;
  ReadingSettings settings;
  // The data as it is typed, hyphens and foreign letters included. The refusals quote it in this
  // form, not stripped of its hyphens.
  std::string data;
  std::string carried;  // every character of the symbol, its check digit and add-on included; empty: refused
  std::string why;      // the refusal; empty when carried
};

// What zxing-cpp reports of a carried symbol: an add-on's digits follow the main symbol's after a space.
inline std::string ZxingText(const VerdictCase& c) {
  // Add-on symbologies printed alone also leave here, because their rows keep the default setting
  // of 2: "12" comes back as "12", without a space.
  if (c.settings.addOn != 0 && c.settings.addOn != 1) return c.carried;
  const size_t addOn = c.settings.addOn == 1 ? 5 : 2;
  // The cut is counted from the end because the main symbol's length varies: 590123412345712 gives
  // "5901234123457 12", and the UPC-E text 0425261452495 gives "04252614 52495". Pass carried rows
  // only: on a refused row the text is empty, the unsigned subtraction wraps round and the second
  // substr throws std::out_of_range.
  return c.carried.substr(0, c.carried.size() - addOn) + " " + c.carried.substr(c.carried.size() - addOn);
}

// Builds a row that expects a symbol. The carried text is written out in full rather than
// computed, so the expectation does not depend on the code under test. Without settings the row
// has no add-on and every option at 0.
inline VerdictCase Carried(const char* dataClass, int32_t symbology, std::string data, std::string carried,
                           ReadingSettings settings = {}) {
  return {dataClass, symbology, settings, std::move(data), std::move(carried), {}};
}

// Builds a row that expects a refusal. The whole message is given, so a change in the wording of a
// refusal has to be made in these tables as well.
inline VerdictCase Refused(const char* dataClass, int32_t symbology, std::string data, std::string why,
                           ReadingSettings settings = {}) {
  return {dataClass, symbology, settings, std::move(data), {}, std::move(why)};
}

// The check digit weighs the digits 1, 3, 1, 3 from the left: 590123412345 sums to 83, so 7 fills
// it up to 90. A hyphen is accepted between groups but refused at the end, and a tab is refused
// even though twelve good digits surround it. Data of 60 digits is quoted only up to its 40th,
// while the message still counts all 60.
inline std::vector<VerdictCase> Ean13Cases() {
  // With an add-on the accepted lengths grow by its size, 14 or 15 for two digits and 17 or 18 for
  // five. The total therefore tells whether the main check digit was given: 59012341234512 is 12 +
  // 2 and gains the 7 in the middle, 590123412345712 is 13 + 2 and stays as it is.
  const ReadingSettings two{.addOn = 0}, five{.addOn = 1};
  return {
      Carried("without its check digit", kSymEAN13, "590123412345", "5901234123457"),
      Carried("with its check digit", kSymEAN13, "5901234123457", "5901234123457"),
      Refused("wrong check digit", kSymEAN13, "5901234123450",
              "\"5901234123450\" ends in the check digit 0 where 7 belongs"),
      Refused("letter among digits", kSymEAN13, "59O123412345", "\"59O123412345\": the letter \"O\" is not a digit"),
      Carried("hyphens between its groups", kSymEAN13, "978-3-16-148410-0", "9783161484100"),
      Refused("hyphens and a wrong check digit", kSymEAN13, "978-3-16-148410-1",
              "\"978-3-16-148410-1\" ends in the check digit 1 where 0 belongs"),
      Refused("a hyphen at the end", kSymEAN13, "978316148410-",
              "\"978316148410-\": the character \"-\" is not a digit"),
      Refused("too short", kSymEAN13, "12345", "\"12345\" has 5 digits where an EAN-13 takes 12 or 13"),
      Refused("too long", kSymEAN13, "59012341234570",
              "\"59012341234570\" has 14 digits where an EAN-13 takes 12 or 13"),
      Refused("empty", kSymEAN13, "", "the data is empty where an EAN-13 takes 12 or 13 digits"),
      Refused("control character", kSymEAN13, "590123\t412345",
              "\"590123[[HT]]412345\": the control character [[HT]] is not a digit"),
      Refused("a field far too long", kSymEAN13, std::string(60, '4'),
              "\"" + std::string(40, '4') + "\u2026\" has 60 digits where an EAN-13 takes 12 or 13"),
      Refused("Windows-1252 letter", kSymEAN13, "59012341234é", "\"59012341234é\": the letter \"é\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymEAN13, "5901234Ł12345",
              "\"5901234Ł12345\": the letter \"Ł\" is not a digit"),
      Refused("Arabic-Indic digits", kSymEAN13, "590\u0661\u0662\u06633412345",
              "\"590\u0661\u0662\u06633412345\": \"\u0661\" is the digit 1 of another script; EAN-13 takes only "
              "the digits 0-9"),
      Carried("two-digit add-on", kSymEAN13, "59012341234512", "590123412345712", two),
      Carried("two-digit add-on after the check digit", kSymEAN13, "590123412345712", "590123412345712", two),
      Carried("five-digit add-on", kSymEAN13, "590123412345752495", "590123412345752495", five),
      Refused("wrong check digit before an add-on", kSymEAN13, "590123412345012",
              "\"590123412345012\": its EAN-13 part 5901234123450 ends in the check digit 0 where 7 belongs", two),
      Refused("letter in the add-on", kSymEAN13, "590123412345751A95",
              "\"590123412345751A95\": the letter \"A\" is not a digit", five),
      Refused("add-on too short", kSymEAN13, "5901234123457123",
              "\"5901234123457123\" has 16 digits where an EAN-13 with a five-digit add-on takes 17 or 18", five),
      Refused("add-on missing", kSymEAN13, "5901234123457",
              "\"5901234123457\" has 13 digits where an EAN-13 with a two-digit add-on takes 14 or 15", two),
  };
}

// Here the weights begin with 3: 03600029145 gives 14 x 3 + 16 = 58, so the check digit is 2. The
// carried number keeps its twelve digits and is not widened to an EAN-13.
inline std::vector<VerdictCase> UpcACases() {
  // The 16 digits of 0360002914552495 are 11 + 5, so the 2 goes in before 52495. Fifteen digits
  // fit neither 11 + 5 nor 12 + 5 and are refused rather than read as a shorter add-on.
  return {
      Carried("without its check digit", kSymUPCA, "03600029145", "036000291452"),
      Carried("with its check digit", kSymUPCA, "036000291452", "036000291452"),
      Refused("wrong check digit", kSymUPCA, "036000291453", "\"036000291453\" ends in the check digit 3 where 2 belongs"),
      Refused("letter among digits", kSymUPCA, "0360002914S", "\"0360002914S\": the letter \"S\" is not a digit"),
      Refused("too short", kSymUPCA, "0360002914", "\"0360002914\" has 10 digits where a UPC-A takes 11 or 12"),
      Refused("too long", kSymUPCA, "0360002914520", "\"0360002914520\" has 13 digits where a UPC-A takes 11 or 12"),
      Refused("Windows-1252 letter", kSymUPCA, "036000ü91452", "\"036000ü91452\": the letter \"ü\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymUPCA, "0360002914Ł", "\"0360002914Ł\": the letter \"Ł\" is not a digit"),
      Carried("two-digit add-on", kSymUPCA, "03600029145253", "03600029145253", {.addOn = 0}),
      Carried("five-digit add-on", kSymUPCA, "0360002914552495", "03600029145252495", {.addOn = 1}),
      Refused("five-digit add-on cut short", kSymUPCA, "036000291452524",
              "\"036000291452524\" has 15 digits where a UPC-A with a five-digit add-on takes 16 or 17", {.addOn = 1}),
  };
}

// The weights alternate from the right end, so with seven digits the first one weighs 3: 9638507
// sums to 86 and takes a 4. With a five-digit add-on, 963850712345 is 7 + 5 and becomes 9638507 4
// 12345.
inline std::vector<VerdictCase> Ean8Cases() {
  return {
      Carried("without its check digit", kSymEAN8, "9638507", "96385074"),
      Carried("with its check digit", kSymEAN8, "96385074", "96385074"),
      Refused("wrong check digit", kSymEAN8, "96385070", "\"96385070\" ends in the check digit 0 where 4 belongs"),
      Refused("letter among digits", kSymEAN8, "96385O7", "\"96385O7\": the letter \"O\" is not a digit"),
      Refused("too short", kSymEAN8, "963850", "\"963850\" has 6 digits where an EAN-8 takes 7 or 8"),
      Refused("too long", kSymEAN8, "963850745", "\"963850745\" has 9 digits where an EAN-8 takes 7 or 8"),
      Refused("Windows-1252 letter", kSymEAN8, "9638ß07", "\"9638ß07\": the letter \"ß\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymEAN8, "Ł9638507", "\"Ł9638507\": the letter \"Ł\" is not a digit"),
      Carried("two-digit add-on", kSymEAN8, "9638507412", "9638507412", {.addOn = 0}),
      Carried("five-digit add-on", kSymEAN8, "963850712345", "9638507412345", {.addOn = 1}),
  };
}

// Both roads end in number system, six digits and the check digit of the full UPC-A number. In
// 04210000526 the maker's part 42100 ends in 100, so the six digits are 42, the last three of the
// item number 526, then the 1: 425261, with check digit 4. In 11234500007 no zero can be dropped
// from 12345, so the item digit 7 itself comes last: 123457.
inline std::vector<VerdictCase> UpcECases() {
  // Designated initialisers leave the other settings at their defaults, so these rows still have
  // no add-on.
  const ReadingSettings upcE{.upceInputFormat = 1};
  // The digits 120453 expand to the UPC-A number 01200000045. Its maker's part 12000 also fits the
  // rule for endings in 000, which comes first, so the canonical digits are 120450 and the symbol
  // carries 01204504. For 01234567890 no rule fits, as neither half has the zeros to drop.
  return {
      Carried("UPC-A number", kSymUPCE, "04210000526", "04252614"),
      Carried("UPC-A number with its check digit", kSymUPCE, "042100005264", "04252614"),
      Carried("six UPC-E digits", kSymUPCE, "425261", "04252614", upcE),
      Carried("number system and six digits", kSymUPCE, "0425261", "04252614", upcE),
      Carried("number system, six digits and check digit", kSymUPCE, "04252614", "04252614", upcE),
      Carried("six digits given with the UPC-A option", kSymUPCE, "425261", "04252614"),
      Carried("UPC-A number given with the UPC-E option", kSymUPCE, "04210000526", "04252614", upcE),
      Carried("number system 1", kSymUPCE, "11234500007", "11234579"),
      Carried("non-canonical UPC-E digits in their canonical form", kSymUPCE, "120453", "01204504", upcE),
      Refused("wrong check digit", kSymUPCE, "04252615", "\"04252615\" ends in the check digit 5 where 4 belongs", upcE),
      Refused("wrong check digit of the UPC-A number", kSymUPCE, "042100005265",
              "\"042100005265\" ends in the check digit 5 where 4 belongs"),
      Refused("UPC-A number without a UPC-E form", kSymUPCE, "01234567890",
              "\"01234567890\" is a UPC-A number without a UPC-E form"),
      Refused("number system without a UPC-E form", kSymUPCE, "21234500007",
              "\"21234500007\" is a UPC-A number without a UPC-E form (only number systems 0 and 1 have one)"),
      Refused("UPC-E digits after number system 2", kSymUPCE, "2425261",
              "\"2425261\" begins with the number system 2 where a UPC-E has 0 or 1", upcE),
      Refused("letter among digits", kSymUPCE, "42526I", "\"42526I\": the letter \"I\" is not a digit", upcE),
      Refused("too short", kSymUPCE, "42526", "\"42526\" has 5 digits where a UPC-E takes 6, 7, 8, 11 or 12", upcE),
      Refused("too long", kSymUPCE, "0421000052640",
              "\"0421000052640\" has 13 digits where a UPC-E takes 6, 7, 8, 11 or 12"),
      Refused("between the two forms", kSymUPCE, "042100005",
              "\"042100005\" has 9 digits where a UPC-E takes 6, 7, 8, 11 or 12"),
      Refused("Windows-1252 letter", kSymUPCE, "42526é", "\"42526é\": the letter \"é\" is not a digit", upcE),
      Refused("letter beyond Windows-1252", kSymUPCE, "4252Ł61", "\"4252Ł61\": the letter \"Ł\" is not a digit", upcE),
      Carried("two-digit add-on", kSymUPCE, "042526112", "0425261412", {.addOn = 0, .upceInputFormat = 1}),
      Carried("five-digit add-on after the UPC-A number", kSymUPCE, "0421000052652495", "0425261452495", {.addOn = 1}),
  };
}

// An ISBN-10 loses its own check character and gets a new one: 0306406152 becomes 978 + 030640615,
// which sums to 93 and takes a 7. The old character is still tested first, modulo 11, where X
// stands for 10; that is why X is accepted as the tenth character but not after thirteen-digit
// data.
inline std::vector<VerdictCase> IsbnCases() {
  // Nine digits alone get the prefix 978 for a book and 979 for an ISMN, so the type must be set
  // along with the input format.
  const ReadingSettings isbn13{.isbnType = 1}, afterPrefix{.isbnType = 1, .isbnInputFormat = 1};
  // The two ISMN settings use types 2 and 3 so that both values are exercised. After the prefix
  // 979 an ISMN must go on with 0, so 012345678 is carried and 123456789 refused.
  const ReadingSettings ismn{.isbnType = 2}, ismnAfterPrefix{.isbnType = 3, .isbnInputFormat = 1};
  // The prefix 9790 belongs to printed music, so the same number 9790123456785 is carried as an
  // ISMN and refused as a book. With a two-digit add-on, 030640615212 is read as 10 + 2, although
  // twelve digits without an add-on would be an ISBN-13 lacking its check digit.
  return {
      Carried("without its check digit", kSymISBN, "978030640615", "9780306406157"),
      Carried("with its check digit", kSymISBN, "9780306406157", "9780306406157", isbn13),
      Carried("ISBN-10", kSymISBN, "0306406152", "9780306406157"),
      Carried("ISBN-10 with the check character X", kSymISBN, "080442957X", "9780804429573", isbn13),
      Carried("nine digits after the prefix", kSymISBN, "030640615", "9780306406157", afterPrefix),
      Carried("prefix 979", kSymISBN, "979100000000", "9791000000008", isbn13),
      Carried("ISMN", kSymISBN, "979012345678", "9790123456785", ismn),
      Carried("ISMN after its prefix", kSymISBN, "012345678", "9790123456785", ismnAfterPrefix),
      Refused("wrong check digit", kSymISBN, "9780306406152",
              "\"9780306406152\" ends in the check digit 2 where 7 belongs"),
      Refused("wrong ISBN-10 check character", kSymISBN, "0306406153",
              "\"0306406153\" ends in the ISBN-10 check character 3 where 2 belongs"),
      Refused("X after thirteen digits", kSymISBN, "978030640615X", "\"978030640615X\": the letter \"X\" is not a digit"),
      Refused("nine digits without the option that adds the prefix", kSymISBN, "030640615",
              "\"030640615\" has 9 digits where an ISBN takes 10, 12 or 13"),
      Refused("prefix of a serial", kSymISBN, "9771234567003",
              "\"9771234567003\" begins with 977 where an ISBN begins with 978 or 979"),
      Refused("an ISMN given as a book", kSymISBN, "9790123456785",
              "\"9790123456785\" begins with 9790, which numbers printed music (an ISMN), not a book", isbn13),
      Refused("prefix 979 with the ISBN-10 text", kSymISBN, "9791000000008",
              "\"9791000000008\" begins with 979: such an ISBN has no ten-digit form for the text beside the symbol"),
      Refused("a book given as an ISMN", kSymISBN, "9780306406157",
              "\"9780306406157\" begins with 9780 where an ISMN begins with 9790", ismn),
      Refused("ISMN digits after the prefix", kSymISBN, "123456789",
              "\"123456789\" begins with 1 where the digits of an ISMN after its prefix 979 begin with 0",
              ismnAfterPrefix),
      Carried("hyphenated ISBN-13", kSymISBN, "978-0-306-40615-7", "9780306406157", isbn13),
      Carried("hyphenated ISBN-10", kSymISBN, "0-306-40615-2", "9780306406157"),
      Refused("doubled hyphen", kSymISBN, "978--0306406157", "\"978--0306406157\": the character \"-\" is not a digit"),
      Refused("letter among digits", kSymISBN, "97803064O615", "\"97803064O615\": the letter \"O\" is not a digit"),
      Refused("too short", kSymISBN, "97803064061", "\"97803064061\" has 11 digits where an ISBN takes 10, 12 or 13"),
      Refused("too long", kSymISBN, "97803064061570",
              "\"97803064061570\" has 14 digits where an ISBN takes 10, 12 or 13"),
      Refused("Windows-1252 letter", kSymISBN, "978030640615é", "\"978030640615é\": the letter \"é\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymISBN, "97803064Ł615",
              "\"97803064Ł615\": the letter \"Ł\" is not a digit"),
      Carried("five-digit add-on", kSymISBN, "978030640615752495", "978030640615752495", {.addOn = 1}),
      Carried("ISBN-10 with a two-digit add-on", kSymISBN, "030640615212", "978030640615712", {.addOn = 0}),
      Refused("add-on with a letter", kSymISBN, "97803064061571O", "\"97803064061571O\": the letter \"O\" is not a digit",
              {.addOn = 0}),
  };
}

// In 0317847100 the first seven digits are the serial, the 1 is the ISSN's own check character and
// 00 the variant. That 1 is tested, then dropped: 977 + 0317847 + 00 sums to 99, and the EAN-13
// check digit that follows happens to be 1 as well.
inline std::vector<VerdictCase> IssnCases() {
  // The nine digits allowed here are the serial's seven and the two variant digits, without the
  // ISSN's check character: 031784700.
  const ReadingSettings afterPrefix{.issnInputFormat = 1};
  // Eight digits are refused either way, but the hint about the missing variant is given only when
  // they pass the ISSN check, as 03178471 does and 03178472 does not. The data 97703178470012
  // stands in two rows: too long without an add-on, and 12 + 2 digits with one.
  return {
      Carried("without its check digit", kSymISSN, "977031784700", "9770317847001"),
      Carried("with its check digit", kSymISSN, "9770317847001", "9770317847001"),
      Carried("ISSN and its variant digits", kSymISSN, "0317847100", "9770317847001"),
      Carried("ISSN with the check character X", kSymISSN, "0031787X00", "9770031787003"),
      Carried("nine digits after the prefix", kSymISSN, "031784700", "9770317847001", afterPrefix),
      Refused("ISSN without its variant digits", kSymISSN, "03178471",
              "\"03178471\" has 8 digits where an ISSN takes 10, 12 or 13: an ISSN without the two variant digits (00 "
              "for a normal issue) that follow it in its EAN-13"),
      Refused("eight characters that are no ISSN", kSymISSN, "03178472",
              "\"03178472\" has 8 digits where an ISSN takes 10, 12 or 13"),
      Refused("wrong ISSN check character", kSymISSN, "0317847200",
              "\"0317847200\" holds the ISSN 0317-8472, which ends in the check character 2 where 1 belongs"),
      Refused("wrong check digit", kSymISSN, "9770317847000",
              "\"9770317847000\" ends in the check digit 0 where 1 belongs"),
      Refused("prefix of a book", kSymISSN, "9780317847001",
              "\"9780317847001\" begins with 978 where the EAN-13 of an ISSN begins with 977"),
      Refused("nine digits without the option that adds the prefix", kSymISSN, "031784700",
              "\"031784700\" has 9 digits where an ISSN takes 10, 12 or 13"),
      Refused("letter among digits", kSymISSN, "97703178470O", "\"97703178470O\": the letter \"O\" is not a digit"),
      Refused("too short", kSymISSN, "97703178470", "\"97703178470\" has 11 digits where an ISSN takes 10, 12 or 13"),
      Refused("too long", kSymISSN, "97703178470012",
              "\"97703178470012\" has 14 digits where an ISSN takes 10, 12 or 13"),
      Refused("Windows-1252 letter", kSymISSN, "977031784700€", "\"977031784700€\": the letter \"€\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymISSN, "9770317Ł4700",
              "\"9770317Ł4700\": the letter \"Ł\" is not a digit"),
      Carried("two-digit add-on", kSymISSN, "97703178470012", "977031784700112", {.addOn = 0}),
      Carried("ISSN, variant and five-digit add-on", kSymISSN, "031784710052495", "977031784700152495", {.addOn = 1}),
  };
}

// Add-ons printed as symbols of their own. They show no check digit, so a single length is right
// for each kind, and short data is refused rather than filled up with zeros: "2" does not become
// "02".
inline std::vector<VerdictCase> AddOnCases() {
  return {
      Carried("two digits", kSymUPCExt2, "12", "12"),
      Refused("one digit", kSymUPCExt2, "2", "\"2\" has 1 digit where a two-digit add-on takes 2"),
      Refused("three digits", kSymUPCExt2, "123", "\"123\" has 3 digits where a two-digit add-on takes 2"),
      Refused("letter", kSymUPCExt2, "1A", "\"1A\": the letter \"A\" is not a digit"),
      Refused("Windows-1252 letter", kSymUPCExt2, "é2", "\"é2\": the letter \"é\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymUPCExt2, "1Ł", "\"1Ł\": the letter \"Ł\" is not a digit"),
      Refused("empty", kSymUPCExt2, "", "the data is empty where a two-digit add-on takes 2 digits"),
      Carried("five digits", kSymUPCExt5, "52495", "52495"),
      Refused("four digits", kSymUPCExt5, "5249", "\"5249\" has 4 digits where a five-digit add-on takes 5"),
      Refused("six digits", kSymUPCExt5, "524951", "\"524951\" has 6 digits where a five-digit add-on takes 5"),
      Refused("letter", kSymUPCExt5, "5249O", "\"5249O\": the letter \"O\" is not a digit"),
      Refused("Windows-1252 letter", kSymUPCExt5, "52£95", "\"52£95\": the letter \"£\" is not a digit"),
      Refused("letter beyond Windows-1252", kSymUPCExt5, "52Ł95", "\"52Ł95\": the letter \"Ł\" is not a digit"),
  };
}

// Every case of the family, symbology by symbology.
inline std::vector<VerdictCase> AllVerdictCases() {
  // The tables are built anew on each call, so a caller may change or move from its own list.
  std::vector<VerdictCase> all;
  // The functions share one signature, which lets auto* deduce a single pointer type for the list.
  // A new table reaches the tests that use this function only once it is named here. The vector
  // returned by cases() lives until the inner loop ends, so moving its rows out is allowed.
  for (auto* cases : {&Ean13Cases, &UpcACases, &Ean8Cases, &UpcECases, &IsbnCases, &IssnCases, &AddOnCases})
    for (VerdictCase& c : cases()) all.push_back(std::move(c));
  return all;
}

}  // namespace zt::eanupc::testing
