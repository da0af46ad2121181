// DataBar Expanded encodation methods: the application identifiers decide which fields are compressed; the
// rest goes to the general-purpose field.
#include "barcode/gs1/gs1_ai.h"
#include "barcode/gs1/rss_expanded.h"

namespace {

const char kNoIdentifier[] = "No Application Identifier specified.";
const char kTooFewSegments[] = "Number of Data Segments is less than 4 as required by the Specifications.";
const char kTooManyCharacters[] = "There are too many characters in the data to be encoded.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int64_t NumberOf(const std::string& digits) {
  int64_t v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

// Digits cut to `count` or padded on the left with zeros.
std::string FitDigits(std::string digits, size_t count) {
  if (digits.size() > count) digits.resize(count);
  if (digits.size() < count) digits.insert(0, count - digits.size(), '0');
  return digits;
}

void AppendBits(std::string& out, int64_t value, int32_t count) {
  char digits[64];
  if (count <= 0 || count > 64) return;
  for (int32_t b = 0; b < count; ++b) digits[b] = ((value >> (count - 1 - b)) & 1) ? '1' : '0';
  out.append(digits, static_cast<size_t>(count));
}

// Digits 2 to 13 of a GTIN in four 10-bit groups.
std::string GtinBits(const std::string& gtin) {
  std::string out;
  out.reserve(40);
  for (size_t i = 1; i < 13; i += 3)
    AppendBits(out, (gtin[i] - '0') * 100 + (gtin[i + 1] - '0') * 10 + (gtin[i + 2] - '0'), 10);
  return out;
}

}  // namespace

std::string CRSS14ExpandedEncoder::Bits(int64_t value, int32_t count) {
  std::string s;
  AppendBits(s, value, count);
  return s;
}

std::string CRSS14ExpandedEncoder::Fail(const char* message) {
  m_strMessage = message;
  return {};
}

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

std::string CRSS14ExpandedEncoder::NormalisedGtin() {
  m_strAIData[0] = FitDigits(KeepDigits(m_strAIData[0]), 14);
  return m_strAIData[0];
}

std::string CRSS14ExpandedEncoder::GeneralPurposeText(int32_t first) const {
  std::string text;
  text.reserve(kMaxInput);
  for (int32_t i = first; i < m_nAICount; ++i) {
    const std::string digits = KeepDigits(m_strAI[i]);
    text += digits;
    text += m_strAIData[i];
    // A variable-length element needs FNC1 to end it, unless nothing follows.
    if (i + 1 < m_nAICount && gs1::PredefinedElementLength(digits) == 0) text += kFnc1;
  }
  return text;
}

std::string CRSS14ExpandedEncoder::HumanReadableText() const {
  std::string text;
  text.reserve(kMaxInput);
  for (int32_t i = 0; i < m_nAICount; ++i) text += m_strAI[i] + m_strAIData[i];
  return text;
}

bool CRSS14ExpandedEncoder::StoreCharValues() {
  m_nDataChars = static_cast<int32_t>(m_strBits.size() / 12);
  m_nSymbolChars = m_nDataChars + 1;
  if (m_nDataChars > kMaxDataChars) {
    Fail(kTooManyCharacters);
    return false;
  }
  for (int32_t i = 0; i < m_nDataChars; ++i) {
    int64_t v = 0;
    for (int32_t b = 0; b < 12; ++b) v = v * 2 + (m_strBits[12 * i + b] - '0');
    m_nCharValues[i] = v;
  }
  return true;
}

// Rows (01)+(3103), (01)+(3202), (01)+(3203): 15-bit weight.
std::string CRSS14ExpandedEncoder::EncodeFixedWeight(int32_t row) {
  const std::string gtin = NormalisedGtin();
  if (gtin[0] != '9') return {};
  m_strAIData[1] = FitDigits(KeepDigits(m_strAIData[1]), 6);
  const int64_t weight = NumberOf(m_strAIData[1]);
  const int64_t limit = row == 2 ? 32767 : row == 3 ? 9999 : 22767;
  if (weight > limit) return {};
  m_strBits = std::string(m_nLinkage == 1 ? "1" : "0") + (row == 2 ? "0100" : "0101") + GtinBits(gtin) +
              Bits(row == 4 ? weight + 10000 : weight, 15);
  return m_strBits;
}

std::string CRSS14ExpandedEncoder::EncodeWeightAndDate(const std::string& methodBits) {
  const std::string gtin = NormalisedGtin();
  if (gtin[0] != '9') return {};
  m_strAIData[1] = FitDigits(KeepDigits(m_strAIData[1]), 6);
  const int64_t weight = NumberOf(m_strAIData[1]);
  if (weight > 99999) return {};
  m_strAIData[2] = FitDigits(KeepDigits(m_strAIData[2]), 6);
  const int64_t yy = NumberOf(m_strAIData[2].substr(0, 2)), mm = NumberOf(m_strAIData[2].substr(2, 2)),
                dd = NumberOf(m_strAIData[2].substr(4, 2));
  // The field cannot hold any other month or day; the general method carries the date as it is.
  if (mm < 1 || mm > 12 || dd > 31) return {};
  const int64_t weightField = (m_strAI[1][4] - '0') * 100000 + weight % 100000;
  m_strBits = std::string(m_nLinkage == 1 ? "1" : "0") + methodBits + GtinBits(gtin) +
              Bits(weightField, 20) + Bits(yy * 384 + (mm - 1) * 32 + dd, 16);
  return m_strBits;
}

std::string CRSS14ExpandedEncoder::EncodePrice(bool withCurrency) {
  const std::string gtin = NormalisedGtin();
  if (gtin[0] != '9') return {};
  const char point = m_strAI[1][4];
  if (point < '0' || point > '3') return {};
  std::string price = KeepDigits(m_strAIData[1]);
  if (price.size() > (withCurrency ? 18u : 15u)) price.resize(withCurrency ? 18 : 15);
  if (price.empty()) return {};
  m_strAIData[1] = price;
  m_strLeadingBits = std::string(m_nLinkage == 1 ? "1" : "0") + (withCurrency ? "01101" : "01100") + "00" +
                     GtinBits(gtin) + Bits(point - '0', 2);
  std::string general = price;
  if (withCurrency) {
    const std::string currency = price.substr(0, 3);
    m_strLeadingBits += Bits(NumberOf(currency), 10);
    general = price.substr(currency.size());
  }
  m_strBits = m_strLeadingBits + EncodeGeneralPurposeData(general);
  return m_strBits;
}

std::string CRSS14ExpandedEncoder::EncodeGeneral(bool gtinFirst) {
  m_strLeadingBits.clear();
  m_strLeadingBits.reserve(48);
  m_strLeadingBits += m_nLinkage == 1 ? '1' : '0';
  m_strLeadingBits += gtinFirst ? "100" : "0000";
  if (gtinFirst) {
    const std::string gtin = NormalisedGtin();
    AppendBits(m_strLeadingBits, gtin[0] - '0', 4);
    m_strLeadingBits += GtinBits(gtin);
  }
  EncodeGeneralPurposeData(GeneralPurposeText(gtinFirst ? 1 : 0));
  m_strBits.reserve(m_strLeadingBits.size() + m_strGeneralBits.size());
  m_strBits = m_strLeadingBits;
  m_strBits += m_strGeneralBits;
  return m_strBits;
}

std::string CRSS14ExpandedEncoder::EncodeByMethod(const std::string& text) {
  m_nDataChars = 0;
  m_nSymbolChars = 0;
  m_strBits.clear();
  ParseApplicationIdentifiers(text);
  if (m_nAICount == 0) return Fail(kNoIdentifier);
  if (m_bTooManyIdentifiers) return Fail(kTooManyCharacters);

  const bool gtinFirst = m_strAI[0] == "(01)";
  const std::string& second = m_nAICount >= 2 ? m_strAI[1] : m_strAI[0];
  std::string bits;
  bool tried = true;       // a compressed method was tried, and may have rewritten the fields
  size_t lengthField = 0;  // index of the variable-length symbol field; 0: fixed length
  if (gtinFirst && m_nAICount == 2 && (second == "(3103)" || second == "(3202)" || second == "(3203)")) {
    bits = EncodeFixedWeight(second == "(3103)" ? 2 : second == "(3202)" ? 3 : 4);
  } else if (gtinFirst && m_nAICount == 3 && (MatchAIMask(second, "(310x)") || MatchAIMask(second, "(320x)"))) {
    static const char* const kDates[] = {"(11)", "(13)", "(15)", "(17)"};
    tried = false;
    for (int32_t d = 0; d < 4; ++d) {
      if (m_strAI[2] != kDates[d]) continue;
      tried = true;
      bits = EncodeWeightAndDate("0111" + Bits(2 * d + (MatchAIMask(second, "(320x)") ? 1 : 0), 3));
      break;
    }
  } else if (gtinFirst && m_nAICount == 2 && (MatchAIMask(second, "(392x)") || MatchAIMask(second, "(393x)"))) {
    bits = EncodePrice(MatchAIMask(second, "(393x)"));
    lengthField = 6;
  } else {
    tried = false;
  }
  if (bits.empty()) {
    // No compressed method, or one whose field does not fit it: the general method carries the data as given.
    if (tried) ParseApplicationIdentifiers(text);
    bits = EncodeGeneral(gtinFirst);
    lengthField = gtinFirst ? 2 : 3;
  }

  if (lengthField != 0) {
    const int32_t symbolChars = static_cast<int32_t>(bits.size() / 12) + 1;
    if (!gtinFirst && symbolChars < 4) return Fail(kTooFewSegments);
    m_strBits[lengthField] = symbolChars % 2 == 1 ? '1' : '0';
    m_strBits[lengthField + 1] = symbolChars >= 15 ? '1' : '0';
  }
  if (!StoreCharValues()) return {};
  return HumanReadableText();
}
