// The data classes of the GS1 DataBar family and GS1-128 and what each symbology makes of them: the element
// strings the symbol carries (GS1's bracketed notation), or the refusal. One list for every test that prints
// these symbologies, whatever road the data takes (typed, a field, a prompt answer, a counter): the verdict
// belongs to the data alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"

namespace zt::gs1carriers::testing {

struct VerdictCase {
  std::string dataClass;
  int32_t symbology;
  std::string data;
  // The element strings the symbol carries, bracketed (GS1-128's with the FNC1 between elements written
  // "[[FNC1]]", as the program writes it); empty: refused.
  std::string carried;
  std::string why;      // the refusal; empty when carried
  // GS1-128 only: what a reader transmits of the symbol, FNC1 separators as GS (29).
  std::string transmitted;
};

inline VerdictCase Carried(std::string dataClass, int32_t symbology, std::string data, std::string carried,
                           std::string transmitted = {}) {
  return {std::move(dataClass), symbology, std::move(data), std::move(carried), {}, std::move(transmitted)};
}

inline VerdictCase Refused(std::string dataClass, int32_t symbology, std::string data, std::string why) {
  return {std::move(dataClass), symbology, std::move(data), {}, std::move(why), {}};
}

// What zxing-cpp reports of a carried symbol: the 14 digits of a DataBar-14's GTIN, DataBar Expanded's element
// strings bracketed, GS1-128's transmission.
// GS1-128's element strings pass the GS1 check on the label's road before they reach the symbol (as units, FNC1
// between elements); the DataBar symbols check their data themselves.
inline std::string ZxingText(const VerdictCase& c) {
  switch (c.symbology) {
    case kSymGS1_128:
      return c.transmitted;
    case kSymDataBarExpanded:
      return c.carried;
    default:
      return c.carried.substr(4);
  }
}

// DataBar-14 and its truncated and stacked forms read their one GTIN alike.
inline std::vector<VerdictCase> DataBar14Cases(int32_t symbology) {
  const int32_t s = symbology;
  return {
      Carried("GTIN-14", s, "(01)12345678901231", "(01)12345678901231"),
      Carried("GTIN-14 digits alone, as a field or a prompt gives them", s, "12345678901231", "(01)12345678901231"),
      Carried("GTIN-14 before its check digit, which the symbol adds", s, "(01)4012345678901", "(01)40123456789010"),
      Carried("13 digits alone, as the label's input format gives them", s, "6142197489375", "(01)61421974893756"),
      Carried("the symbology table's sample", s, "2001234567890", "(01)20012345678909"),
      Carried("12 digits take a zero in front", s, "(01)036000291452", "(01)00360002914522"),
      Carried("GTIN-14 that begins with 9", s, "(01)99999999999997", "(01)99999999999997"),
      Refused("wrong check digit", s, "(01)12345678901230",
              "(01) \"12345678901230\" ends in the check digit 0 where 1 belongs"),
      Carried("13 digits that fail as a GTIN-13", s, "1234567890123", "(01)12345678901231"),
      Refused("letter among digits", s, "(01)1234567890I231",
              "(01) \"1234567890I231\" holds \"I\", which (01) cannot carry"),
      Carried("8 digits take zeros in front", s, "(01)96385074", "(01)00000963850742"),
      Refused("too long", s, "(01)123456789012315",
              "(01) \"123456789012315\" has 15 digits: GS1 DataBar takes up to 13 digits of a GTIN-14 before its "
              "check digit (zeros in front), which it adds, or all 14"),
      Refused("empty", s, "", "(01) has no value"),
      Refused("Windows-1252 letter", s, "(01)1234567890123é",
              "(01) \"1234567890123é\" holds the letter \"é\", which (01) cannot carry"),
      Refused("letter beyond Windows-1252", s, "(01)12345678901Ł31",
              "(01) \"12345678901Ł31\" holds the letter \"Ł\", which (01) cannot carry"),
      Refused("another identifier", s, "(10)ABC", "GS1 DataBar carries one GTIN (01) alone"),
      Refused("a second element string", s, "(01)12345678901231(10)A1", "GS1 DataBar carries one GTIN (01) alone"),
  };
}

inline std::vector<VerdictCase> DataBarLimitedCases() {
  const int32_t s = kSymDataBarLimited;
  return {
      Carried("GTIN-14 that begins with 0", s, "(01)00012345678905", "(01)00012345678905"),
      Carried("largest GTIN", s, "(01)19999999999991", "(01)19999999999991"),
      Carried("GTIN-14 digits alone", s, "15012345678907", "(01)15012345678907"),
      Carried("GTIN-14 before its check digit", s, "(01)0123456789012", "(01)01234567890128"),
      Carried("13 digits alone", s, "1501234567890", "(01)15012345678907"),
      Refused("13 digits beyond its range", s, "(01)4012345678901",
              "(01) \"40123456789010\" begins with 4: GS1 DataBar Limited carries only GTINs that begin with 0 or 1"),
      Refused("GTIN-14 that begins with 2", s, "(01)20012345678909",
              "(01) \"20012345678909\" begins with 2: GS1 DataBar Limited carries only GTINs that begin with 0 or 1"),
      Refused("wrong check digit", s, "(01)15012345678900",
              "(01) \"15012345678900\" ends in the check digit 0 where 7 belongs"),
      Refused("letter among digits", s, "(01)150123456789O7",
              "(01) \"150123456789O7\" holds \"O\", which (01) cannot carry"),
      Carried("1 digit takes zeros in front", s, "(01)5", "(01)00000000000055"),
      Refused("too long", s, "150123456789070",
              "(01) \"150123456789070\" has 15 digits: GS1 DataBar Limited takes up to 13 digits of a GTIN-14 "
              "before its check digit (zeros in front), which it adds, or all 14"),
      Refused("Windows-1252 letter", s, "(01)€5012345678907",
              "(01) \"€5012345678907\" holds the letter \"€\", which (01) cannot carry"),
      Refused("another identifier", s, "(17)260131", "GS1 DataBar Limited carries one GTIN (01) alone"),
  };
}

inline std::vector<VerdictCase> DataBarExpandedCases() {
  const int32_t s = kSymDataBarExpanded;
  return {
      Carried("GTIN, expiry date and lot", s, "(01)04012345678901(17)260131(10)A1",
              "(01)04012345678901(17)260131(10)A1"),
      Carried("thirteen digits of a GTIN-14 and a weight", s, "(01)4012345678901(3202)000150",
              "(01)40123456789010(3202)000150"),
      Carried("sell-by date", s, "(01)04012345678901(16)260131", "(01)04012345678901(16)260131"),
      Carried("a lot alone", s, "(10)ABC", "(10)ABC"),
      Refused("wrong check digit in (01)", s, "(01)04012345678900(10)A1",
              "(01) \"04012345678900\" ends in the check digit 0 where 1 belongs"),
      Carried("thirteen digits whose last is no GTIN-13 check digit", s, "(01)4012345678902(10)A1",
              "(01)40123456789027(10)A1"),
      Refused("impossible sell-by date", s, "(01)04012345678901(16)261301", "(16) \"261301\" is not a date (YYMMDD)"),
      Refused("unknown identifier", s, "(01)04012345678901(05)123", "(05) is not a GS1 application identifier"),
      Refused("wrong check digit in (8003)", s, "(8003)04012345678902ABC",
              "(8003) \"04012345678902ABC\": its part \"4012345678902\" ends in the check digit 2 where 1 belongs"),
      Refused("letter among digits", s, "(01)0401234567890A",
              "(01) \"0401234567890A\" holds \"A\", which (01) cannot carry"),
      Refused("too long an element", s, "(10)" + std::string(21, '7'),
              "(10) \"" + std::string(21, '7') + "\" has 21 characters; (10) holds at most 20"),
      Refused("Windows-1252 letter", s, "(10)Müller", "(10) \"Müller\" holds the letter \"ü\", which (10) cannot carry"),
      Refused("letter beyond Windows-1252", s, "(10)AŁ", "(10) \"AŁ\" holds the letter \"Ł\", which (10) cannot carry"),
      Refused("beyond the symbol's length", s,
              "(01)04012345678901(10)" + std::string(20, '7') + "(21)" + std::string(20, '8') + "(91)" +
                  std::string(20, '9'),
              "the data has 84 characters; GS1 DataBar Expanded holds at most 74 digits (41 letters)"),
      Refused("no identifier", s, "04012345678901", "\"04012345678901\" does not begin with an application identifier, such as (01)"),
  };
}

inline std::vector<VerdictCase> Gs1128Cases() {
  const int32_t s = kSymGS1_128;
  const std::string gs = "\x1D";
  return {
      Carried("GTIN, expiry date and lot", s, "(01)04012345678901(17)260131(10)A1",
              "(01)04012345678901[[FNC1]](17)260131[[FNC1]](10)A1", "0104012345678901" + gs + "17260131" + gs + "10A1"),
      Carried("lot before the date", s, "(10)A1(17)260131", "(10)A1[[FNC1]](17)260131", "10A1" + gs + "17260131"),
      Carried("sell-by date", s, "(01)04012345678901(16)260131", "(01)04012345678901[[FNC1]](16)260131",
              "0104012345678901" + gs + "16260131"),
      // GS1-128's own reading of (01): thirteen digits are a GTIN-14 before its check digit.
      Carried("thirteen digits take their check digit", s, "(01)1234567890128", "(01)12345678901286",
              "0112345678901286"),
      Carried("48 characters", s, "(10)" + std::string(20, '7') + "(91)" + std::string(23, '9'),
              "(10)" + std::string(20, '7') + "[[FNC1]](91)" + std::string(23, '9'),
              "10" + std::string(20, '7') + gs + "91" + std::string(23, '9')),
      // GS1 counts 48; the symbol also writes an FNC1 after (01) unless the Strict GS1 128 option is on.
      Refused("48 characters and an FNC1 after a fixed-length element", s,
              "(01)04012345678901(10)" + std::string(20, '7') + "(91)" + std::string(7, '9'),
              "the data has 49 characters with an FNC1 after every element; GS1-128 holds at most 48 (the Strict "
              "GS1 128 option leaves out the FNC1s a fixed length makes needless)"),
      Refused("wrong check digit in (01)", s, "(01)04012345678900",
              "(01) \"04012345678900\" ends in the check digit 0 where 1 belongs"),
      Refused("impossible sell-by date", s, "(01)04012345678901(16)261301", "(16) \"261301\" is not a date (YYMMDD)"),
      Refused("unknown identifier", s, "(01)04012345678901(05)123", "(05) is not a GS1 application identifier"),
      Refused("wrong check digit in (8006)", s, "(8006)040123456789000102",
              "(8006) \"040123456789000102\": its part \"04012345678900\" ends in the check digit 0 where 1 belongs"),
      Refused("letter among digits", s, "(01)0401234567890A",
              "(01) \"0401234567890A\" holds \"A\", which (01) cannot carry"),
      Refused("too long an element", s, "(10)" + std::string(21, '7'),
              "(10) \"" + std::string(21, '7') + "\" has 21 characters; (10) holds at most 20"),
      Refused("Windows-1252 letter", s, "(10)Café", "(10) \"Café\" holds the letter \"é\", which (10) cannot carry"),
      Refused("letter beyond Windows-1252", s, "(10)Łódź", "(10) \"Łódź\" holds the letter \"Ł\", which (10) cannot carry"),
      Refused("beyond GS1-128's length", s,
              "(01)04012345678901(10)" + std::string(20, '7') + "(21)" + std::string(20, '8') + "(91)" +
                  std::string(8, '9'),
              "the data has 72 characters; GS1-128 holds at most 48"),
  };
}

// Every AI of GS1-128's own reading whose value is a key ending in its check digit, given 12, 13, 14, 17 and 18
// digits whose last is the check digit of the others, and the same with a wrong last digit. (00) and (01) given fewer
// digits than their key take zeros in front up to the digits before its check digit, which is computed; every
// other key takes zeros in front and is judged by the digit given; nothing is cut. Each key is followed by a lot,
// as a reader finds a DataBar Expanded of a lone GTIN nowhere.
inline std::vector<VerdictCase> CheckDigitKeyCases(int32_t symbology) {
  const int32_t s = symbology;
  struct Given {
    std::string digits;
    char rightLast;     // the check digit of the digits before the last
    std::string sscc;   // (00) of the digits; empty: refused
    std::string gtin;   // (01) of the digits; empty: refused
  };
  const Given given[] = {{"036000291452", '2', "000000360002914522", "00360002914522"},
                         {"036000291453", '2', "000000360002914539", "00360002914539"},
                         {"4006381333931", '1', "000040063813339314", "40063813339314"},
                         {"4006381333932", '1', "000040063813339321", "40063813339321"},
                         {"10012345678902", '2', "000100123456789028", "10012345678902"},
                         {"10012345678903", '2', "000100123456789035", ""},
                         // An SSCC one digit short, and whole.
                         {"37612345000001233", '3', "376123450000012330", ""},
                         {"37612345000001234", '3', "376123450000012347", ""},
                         {"376123450000012347", '7', "376123450000012347", ""},
                         {"376123450000012348", '7', "", ""}};
  struct Key {
    const char* ai;
    size_t length;
  };
  const Key zeroKeys[] = {{"02", 14},  {"402", 17}, {"410", 13}, {"411", 13}, {"412", 13},
                          {"413", 13}, {"414", 13}, {"415", 13}, {"8018", 18}};
  const std::string gs = "\x1D";
  std::vector<VerdictCase> cases;
  const std::string lot = "(10)A1";
  const std::string between = s == kSymGS1_128 ? "[[FNC1]]" : "";
  auto carried = [&](const std::string& dataClass, const std::string& ai, const std::string& value,
                     const std::string& printed) {
    cases.push_back(Carried(dataClass, s, "(" + ai + ")" + value + lot, "(" + ai + ")" + printed + between + lot,
                            ai + printed + gs + "10A1"));
  };
  auto refused = [&](const std::string& dataClass, const std::string& ai, const std::string& value,
                     const std::string& why) {
    cases.push_back(Refused(dataClass, s, "(" + ai + ")" + value + lot, "(" + ai + ") \"" + value + "\" " + why));
  };
  for (const Given& g : given) {
    const size_t n = g.digits.size();
    const bool right = g.digits.back() == g.rightLast;
    const std::string wrongLast =
        std::string("ends in the check digit ") + g.digits.back() + " where " + g.rightLast + " belongs";
    const std::string dataClass = std::to_string(n) + (right ? " digits" : " digits, a wrong last digit");
    if (g.sscc.empty())
      refused("SSCC of " + dataClass, "00", g.digits, wrongLast);
    else
      carried("SSCC of " + dataClass, "00", g.digits, g.sscc);
    if (n > 14)
      refused("GTIN of " + dataClass, "01", g.digits, "has " + std::to_string(n) + " digits; (01) holds at most 14");
    else if (g.gtin.empty())
      refused("GTIN of " + dataClass, "01", g.digits, wrongLast);
    else
      carried("GTIN of " + dataClass, "01", g.digits, g.gtin);
    for (const Key& key : zeroKeys) {
      const std::string keyClass = std::string("(") + key.ai + ") of " + dataClass;
      if (n > key.length)
        refused(keyClass, key.ai, g.digits,
                "has " + std::to_string(n) + " digits; (" + key.ai + ") holds at most " + std::to_string(key.length));
      else if (right)
        carried(keyClass, key.ai, g.digits, std::string(key.length - n, '0') + g.digits);
      else
        refused(keyClass, key.ai, g.digits, wrongLast);
    }
  }
  return cases;
}

// (01) at every length, in every carrier that takes it: 8, 12, 13 and 14 digits whose last is the check digit of
// the others as a GTIN-8, -12, -13 or -14, and the same with a wrong last digit. Fewer than 14 digits are the
// GTIN-14 before its check digit, with zeros in front, which every carrier reads alike whatever their last digit:
// 036000291452, whose last digit is a GTIN-12's, is 00360002914522, not the GTIN-12's 00036000291452; the
// thirteen digits of the GTIN-13 978020137962(4) without its check digit are 09780201379624. Fourteen are judged
// by their check digit. In element strings a lot follows, as a reader finds a DataBar Expanded of a lone GTIN
// nowhere; DataBar-14 and Limited carry the GTIN alone.
inline std::vector<VerdictCase> GtinLengthCases(int32_t symbology) {
  const int32_t s = symbology;
  const bool elements = s == kSymGS1_128 || s == kSymDataBarExpanded || s == kSymDataMatrix;
  const std::string lot = elements ? "(10)A1" : "";
  const std::string between = s == kSymGS1_128 ? "[[FNC1]]" : "";
  struct Given {
    const char* dataClass;
    std::string digits;
    std::string gtin;  // what (01) carries; empty: refused
  };
  const Given given[] = {
      {"8 digits, a GTIN-8", "96385074", "00000963850742"},
      {"8 digits, a wrong last digit", "96385075", "00000963850759"},
      {"12 digits, a GTIN-12", "036000291452", "00360002914522"},
      {"12 digits, a GTIN-13 without its check digit", "978020137962", "09780201379624"},
      {"12 digits, a wrong last digit", "036000291453", "00360002914539"},
      {"13 digits, a GTIN-13", "1234567890128", "12345678901286"},
      {"13 digits, a wrong last digit", "1234567890125", "12345678901255"},
      {"14 digits, a GTIN-14", "10012345678902", "10012345678902"},
      {"14 digits, a wrong last digit", "10012345678903", ""},
  };
  std::vector<VerdictCase> cases;
  for (const Given& g : given) {
    const std::string data = "(01)" + g.digits + lot;
    if (g.gtin.empty()) {
      cases.push_back(
          Refused(g.dataClass, s, data, "(01) \"" + g.digits + "\" ends in the check digit 3 where 2 belongs"));
      continue;
    }
    // GS1-128 writes an FNC1 between its elements, read as GS; GS1 Data Matrix needs none after a fixed length.
    cases.push_back(Carried(g.dataClass, s, data, "(01)" + g.gtin + (elements ? between + lot : ""),
                            "01" + g.gtin + (elements ? (s == kSymGS1_128 ? "\x1D" : "") + std::string("10A1") : "")));
  }
  return cases;
}

// Every case of the family, symbology by symbology.
inline std::vector<VerdictCase> AllVerdictCases() {
  std::vector<VerdictCase> all;
  for (int32_t s : {kSymDataBar14, kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni})
    for (VerdictCase& c : DataBar14Cases(s)) all.push_back(std::move(c));
  for (auto* cases : {&DataBarLimitedCases, &DataBarExpandedCases, &Gs1128Cases})
    for (VerdictCase& c : cases()) all.push_back(std::move(c));
  return all;
}

}  // namespace zt::gs1carriers::testing
