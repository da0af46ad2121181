// DataBar Expanded encodation methods: the application identifiers decide which fields are compressed; the
// rest goes to the general-purpose field.
#include "barcode/gs1/gs1_ai.h"
#include "barcode/gs1/rss_expanded.h"

#include <string_view>

namespace {

const char kNoIdentifier[] = "No Application Identifier specified.";
const char kTooFewSegments[] = "Number of Data Segments is less than 4 as required by the Specifications.";
const char kTooManyCharacters[] = "There are too many characters in the data to be encoded.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes digits only, since no character is checked here. An empty text gives 0.
int64_t NumberOf(const std::string& digits) {
  int64_t v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

// Digits cut to `count` or padded on the left with zeros.
std::string FitDigits(std::string digits, size_t count) {
  // Surplus digits go from the right and missing ones come as zeros on the left: for a count of 6,
  // "1234567" becomes "123456" and "1750" becomes "001750". Even an empty text comes back at full
  // length, which lets callers index the result unchecked.
  if (digits.size() > count) digits.resize(count);
  if (digits.size() < count) digits.insert(0, count - digits.size(), '0');
  return digits;
}

// The value must already fit in `count` bits; the callers see to that with their range checks.
void AppendBits(ExpandedBits& out, int64_t value, int32_t count) { out.Append(static_cast<uint32_t>(value), count); }

// Digits 2 to 13 of a GTIN in four 10-bit groups.
void AppendGtinBits(ExpandedBits& out, const std::string& gtin) {
  // Takes 40 bits in all. 90012345678908 gives the groups 001, 234, 567 and 890; the first digit
  // and the final check digit are left out, so a caller must imply or carry the first digit
  // itself.
  for (size_t i = 1; i < 13; i += 3)
    AppendBits(out, (gtin[i] - '0') * 100 + (gtin[i + 1] - '0') * 10 + (gtin[i + 2] - '0'), 10);
}

}  // namespace

// The empty return lets a caller record the reason and return its own empty result in one
// statement.
std::string CRSS14ExpandedEncoder::Fail(const char* message) {
  m_strMessage = message;
  return {};
}

// Brackets stay because the parser splits on them. A '#' is dropped, as the general-purpose field
// reads that character as FNC1.
std::string CRSS14ExpandedEncoder::FilterInputData(const std::string& text) {
  static const std::string kPunct = "!\"%&'()*+,-./:;<=>?_{} ";
  std::string out;
  for (char c : text)
    if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || kPunct.find(c) != std::string::npos)
      out += c;
  return out;
}

std::string CRSS14ExpandedEncoder::KeepDigits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (IsDigit(c)) out += c;
  return out;
}

// Splits the text at each opening bracket: "(01)90012345678908(3103)001750" gives "(01)" and
// "(3103)", brackets kept, with their data alongside. Anything before the first bracket is
// ignored. An identifier that is never closed takes the rest of the text and has empty data.
void CRSS14ExpandedEncoder::ParseApplicationIdentifiers(const std::string& text) {
  // Places beyond the count are empty already.
  for (int32_t i = 0; i < m_nAICount; ++i) {
    m_strAI[i].clear();
    m_strAIData[i].clear();
  }
  m_nAICount = 0;
  m_bTooManyIdentifiers = false;
  size_t pos = text.find('(');
  while (pos != std::string::npos) {
    const size_t close = text.find(')', pos + 1);
    const size_t aiEnd = close == std::string::npos ? text.size() : close + 1;
    const size_t next = text.find('(', aiEnd);
    // Tested before the write, so that the index stays inside the fixed number of places;
    // EncodeByMethod turns the flag into a failure.
    if (m_nAICount == kMaxIdentifiers) {
      m_bTooManyIdentifiers = true;
      return;
    }
    m_strAI[m_nAICount].assign(text, pos, aiEnd - pos);
    m_strAIData[m_nAICount].assign(text, aiEnd, (next == std::string::npos ? text.size() : next) - aiEnd);
    ++m_nAICount;
    pos = next;
  }
}

bool CRSS14ExpandedEncoder::MatchAIMask(const std::string& ai, const std::string& mask) {
  // An identifier without its closing bracket matches no mask.
  if (ai.size() != mask.size()) return false;
  for (size_t i = 0; i < ai.size(); ++i) {
    if (mask[i] == 'x') {
      if (!IsDigit(ai[i])) return false;
    } else if (mask[i] != ai[i]) {
      return false;
    }
  }
  return true;
}

// Call only when the first identifier is (01), as it overwrites the first data field. Storing the
// 14 digits makes the readable text agree with what the bars carry.
std::string CRSS14ExpandedEncoder::NormalisedGtin() {
  m_strAIData[0] = FitDigits(KeepDigits(m_strAIData[0]), 14);
  return m_strAIData[0];
}

std::string CRSS14ExpandedEncoder::GeneralPurposeText(int32_t first) const {
  // Room for every identifier, value and FNC1: the digits of the identifiers take less than their brackets.
  size_t room = 0;
  for (int32_t i = first; i < m_nAICount; ++i) room += m_strAI[i].size() + m_strAIData[i].size() + 1;
  std::string text;
  text.reserve(room);
  for (int32_t i = first; i < m_nAICount; ++i) {
    // Marks where this element starts, so that the length lookup sees this identifier's digits
    // alone and not the elements before it. For example, "(10)ABC(21)5" becomes "10ABC#215".
    const size_t from = text.size();
    for (char c : m_strAI[i])
      if (IsDigit(c)) text += c;
    // A variable-length element needs FNC1 to end it, unless nothing follows.
    const bool fnc1 = i + 1 < m_nAICount &&
                      gs1::PredefinedElementLength(std::string_view(text).substr(from)) == 0;
    text += m_strAIData[i];
    if (fnc1) text += kFnc1;
  }
  return text;
}

// Built from the stored fields, not from the input, so it shows the fitted GTIN, weight and date.
std::string CRSS14ExpandedEncoder::HumanReadableText() const {
  size_t size = 0;
  for (int32_t i = 0; i < m_nAICount; ++i) size += m_strAI[i].size() + m_strAIData[i].size();
  std::string text;
  text.reserve(size);
  for (int32_t i = 0; i < m_nAICount; ++i) {
    text += m_strAI[i];
    text += m_strAIData[i];
  }
  return text;
}

// Expects m_bits to be a whole number of 12-bit groups: the fixed layouts have 60 or 84 bits, and
// the others are padded. The extra symbol character is the check character. The count is tested
// before the loop because m_nCharValues has only kMaxDataChars places.
bool CRSS14ExpandedEncoder::StoreCharValues() {
  m_nDataChars = static_cast<int32_t>(m_bits.size() / 12);
  m_nSymbolChars = m_nDataChars + 1;
  if (m_nDataChars > kMaxDataChars) {
    Fail(kTooManyCharacters);
    return false;
  }
  for (int32_t i = 0; i < m_nDataChars; ++i) m_nCharValues[i] = m_bits.Value(12 * static_cast<size_t>(i), 12);
  return true;
}

// Rows (01)+(3103), (01)+(3202), (01)+(3203): 15-bit weight.
bool CRSS14ExpandedEncoder::EncodeFixedWeight(int32_t row) {
  // Fields are rewritten before the checks are done, so after a false return the caller must parse
  // the text again.
  const std::string gtin = NormalisedGtin();
  // The first digit has no place in the bits; this method implies a 9, so any other GTIN must go
  // to the general method.
  if (gtin[0] != '9') return false;
  m_strAIData[1] = FitDigits(KeepDigits(m_strAIData[1]), 6);
  const int64_t weight = NumberOf(m_strAIData[1]);
  // Rows 3 and 4 share method bits 0101 and are told apart by the value: (3202) uses 0 to 9999,
  // and (3203) is shifted by 10000 to use 10000 to 32767. The limit 22767 keeps the shifted weight
  // within 15 bits.
  const int64_t limit = row == 2 ? 32767 : row == 3 ? 9999 : 22767;
  if (weight > limit) return false;
  m_bits.clear();
  m_bits.Append(m_nLinkage == 1 ? 1 : 0, 1);
  m_bits.Append(row == 2 ? 0b0100 : 0b0101, 4);
  AppendGtinBits(m_bits, gtin);
  AppendBits(m_bits, row == 4 ? weight + 10000 : weight, 15);
  return true;
}

bool CRSS14ExpandedEncoder::EncodeWeightAndDate(uint32_t methodBits) {
  const std::string gtin = NormalisedGtin();
  if (gtin[0] != '9') return false;
  m_strAIData[1] = FitDigits(KeepDigits(m_strAIData[1]), 6);
  const int64_t weight = NumberOf(m_strAIData[1]);
  if (weight > 99999) return false;
  m_strAIData[2] = FitDigits(KeepDigits(m_strAIData[2]), 6);
  const int64_t yy = NumberOf(m_strAIData[2].substr(0, 2)), mm = NumberOf(m_strAIData[2].substr(2, 2)),
                dd = NumberOf(m_strAIData[2].substr(4, 2));
  // The field cannot hold any other month or day; the general method carries the date as it is.
  if (mm < 1 || mm > 12 || dd > 31) return false;
  // The identifier's last digit goes in front of the five weight digits: (3102) with 001750 gives
  // 200000 + 1750 = 201750. The largest value, 999999, fits in 20 bits.
  const int64_t weightField = (m_strAI[1][4] - '0') * 100000 + weight % 100000;
  m_bits.clear();
  m_bits.Append(m_nLinkage == 1 ? 1 : 0, 1);
  m_bits.Append(methodBits, 7);
  AppendGtinBits(m_bits, gtin);
  AppendBits(m_bits, weightField, 20);
  // Each year takes 12 months of 32 day places, 384 in all: 251231 gives 9600 + 352 + 31 = 9983.
  AppendBits(m_bits, yy * 384 + (mm - 1) * 32 + dd, 16);
  return true;
}

bool CRSS14ExpandedEncoder::EncodePrice(bool withCurrency) {
  const std::string gtin = NormalisedGtin();
  if (gtin[0] != '9') return false;
  const char point = m_strAI[1][4];
  // The decimal position has only two bits, so 4 to 9 fall back to the general method.
  if (point < '0' || point > '3') return false;
  std::string price = KeepDigits(m_strAIData[1]);
  // At most 15 price digits are kept, plus three for the currency code when there is one.
  if (price.size() > (withCurrency ? 18u : 15u)) price.resize(withCurrency ? 18 : 15);
  if (price.empty()) return false;
  m_strAIData[1] = price;
  m_leadingBits.clear();
  m_leadingBits.Append(m_nLinkage == 1 ? 1 : 0, 1);
  m_leadingBits.Append(withCurrency ? 0b0110100 : 0b0110000, 7);
  AppendGtinBits(m_leadingBits, gtin);
  AppendBits(m_leadingBits, point - '0', 2);
  std::string general = price;
  if (withCurrency) {
    // The first three digits go into the leading bits as a number and the rest into the
    // general-purpose field: "97812" gives 978 and "12".
    const std::string currency = price.substr(0, 3);
    AppendBits(m_leadingBits, NumberOf(currency), 10);
    general = price.substr(currency.size());
  }
  // The leading bits must be complete by now, because the final digit's form and the padding
  // depend on their count.
  EncodeGeneralPurposeField(general);
  m_bits = m_leadingBits;
  m_bits.Append(m_generalBits);
  return true;
}

// The fallback for data no compressed method takes. With (01) first, the GTIN's first digit gets
// its own 4 bits, so it need not be 9, and the general-purpose text starts at the second
// identifier.
void CRSS14ExpandedEncoder::EncodeGeneral(bool gtinFirst) {
  m_leadingBits.clear();
  m_leadingBits.Append(m_nLinkage == 1 ? 1 : 0, 1);
  if (gtinFirst)
    m_leadingBits.Append(0b100, 3);
  else
    m_leadingBits.Append(0b0000, 4);
  if (gtinFirst) {
    const std::string gtin = NormalisedGtin();
    AppendBits(m_leadingBits, gtin[0] - '0', 4);
    AppendGtinBits(m_leadingBits, gtin);
  }
  EncodeGeneralPurposeField(GeneralPurposeText(gtinFirst ? 1 : 0));
  m_bits = m_leadingBits;
  m_bits.Append(m_generalBits);
}

// Tries the one compressed method that the identifiers select, then the general method. An empty
// result means failure, with the reason in m_strMessage.
std::string CRSS14ExpandedEncoder::EncodeByMethod(const std::string& text) {
  m_nDataChars = 0;
  m_nSymbolChars = 0;
  m_bits.clear();
  ParseApplicationIdentifiers(text);
  if (m_nAICount == 0) return Fail(kNoIdentifier);
  if (m_bTooManyIdentifiers) return Fail(kTooManyCharacters);

  const bool gtinFirst = m_strAI[0] == "(01)";
  // With one identifier this only keeps the reference valid; each use below is guarded by the
  // count.
  const std::string& second = m_nAICount >= 2 ? m_strAI[1] : m_strAI[0];
  bool encoded = false;
  bool tried = true;       // a compressed method was tried, and may have rewritten the fields
  size_t lengthField = 0;  // index of the variable-length symbol field; 0: fixed length
  if (gtinFirst && m_nAICount == 2 && (second == "(3103)" || second == "(3202)" || second == "(3203)")) {
    encoded = EncodeFixedWeight(second == "(3103)" ? 2 : second == "(3202)" ? 3 : 4);
  } else if (gtinFirst && m_nAICount == 3 && (MatchAIMask(second, "(310x)") || MatchAIMask(second, "(320x)"))) {
    static const char* const kDates[] = {"(11)", "(13)", "(15)", "(17)"};
    tried = false;
    for (int32_t d = 0; d < 4; ++d) {
      if (m_strAI[2] != kDates[d]) continue;
      tried = true;
      // The order of kDates is part of the code: (13) with (310x) gives 0111010, and (17) with
      // (320x) gives 0111111.
      encoded = EncodeWeightAndDate(0b0111000 | static_cast<uint32_t>(2 * d + (MatchAIMask(second, "(320x)") ? 1 : 0)));
      break;
    }
  } else if (gtinFirst && m_nAICount == 2 && (MatchAIMask(second, "(392x)") || MatchAIMask(second, "(393x)"))) {
    encoded = EncodePrice(MatchAIMask(second, "(393x)"));
    lengthField = 6;
  } else {
    tried = false;
  }
  if (!encoded) {
    // No compressed method, or one whose field does not fit it: the general method carries the data as given.
    if (tried) ParseApplicationIdentifiers(text);
    EncodeGeneral(gtinFirst);
    // Replaces the price method's index too, since the general method's field lies elsewhere.
    lengthField = gtinFirst ? 2 : 3;
  }

  if (lengthField != 0) {
    // The two bits were written as zeros, since the symbol's length is known only after padding.
    // They are set in place before the bits are cut into characters: 144 bits make 13 symbol
    // characters, which gives 1 (odd) and 0 (below 15).
    const int32_t symbolChars = static_cast<int32_t>(m_bits.size() / 12) + 1;
    // With (01) first, the leading 48 bits alone make five characters, so only the other form can
    // be too short.
    if (!gtinFirst && symbolChars < 4) return Fail(kTooFewSegments);
    m_bits.Set(lengthField, symbolChars % 2 == 1);
    m_bits.Set(lengthField + 1, symbolChars >= 15);
  }
  if (!StoreCharValues()) return {};
  return HumanReadableText();
}
