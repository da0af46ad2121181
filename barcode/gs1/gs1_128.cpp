#include "barcode/gs1/gs1_128.h"

#include "barcode/gs1/gs1_ai.h"
#include "barcode/gs1/gs1_elements.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/code128_codesets.h"
#include "barcode/linear/code128_tables.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"

using namespace zt;
using namespace zt::code128;

// Every operation prepares a fresh copy of the working copy, so drawing, measuring and the check digit
// agree however often and in whatever order they run.

namespace {

constexpr char kSeparator = static_cast<char>(kByteFnc1Symbol);

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Bytes that the data may deliver: data characters of code set A or B, the function characters, and the
// symbol characters FNC1 to FNC3 (202, 197, 196) and 195. Delivered Shift, code change, Start and Stop bytes
// would put the code set the encoder tracks out of step with the symbol; they go, as do bytes that have
// no symbol value at all.
bool IsDeliverable(unsigned char c) {
  if (IsFunctionChar(c) || c == kByteFnc1Symbol) return true;
  if (c >= kByteShift && c <= kByteStop) return false;
  return ValueInSet(kSetA, c) >= 0 || ValueInSet(kSetB, c) >= 0;
}

// Strict numeric data: digits and FNC1 (either form), runs of any length.
bool IsDigitsAndFnc1(std::string_view data) {
  for (char ch : data) {
    auto c = static_cast<unsigned char>(ch);
    if (!IsDigit(c) && c != kFnc1 && c != kByteFnc1Symbol) return false;
  }
  return true;
}

}  // namespace

constexpr zt::EntryRow zt::gs1_128::kEntryRow{
    .symbology = zt::kSymGS1_128,
    .barcode = "a GS1-128 barcode",
    .unit = "character",
    .letters = zt::EntryLetters::ascii,
    .lengths = {},
    .check = zt::EntryCheck::inSymbol,
    .takes = "GS1 element strings",
    .elementStrings = true, .gs1Rows = true};

CUCCEAN128Encoder::~CUCCEAN128Encoder() = default;

void CUCCEAN128Encoder::SetSegmentFlags(const int32_t* flags) {
  if (!flags) return;
  for (size_t i = 0; i < kSegmentFlagCount; ++i) m_segmentFlags[i] = flags[i];
}

void CUCCEAN128Encoder::Setup(EncoderSetup setup, int32_t /*codeSet*/) {
  m_strData = setup.data;
  CBarcodeEncoder::Setup(std::move(setup));
}

void CUCCEAN128Encoder::SetData(std::string data, int32_t codeSet) {
  CBarcodeEncoder::SetData(std::move(data));
  m_nCodeSet = codeSet;
}

std::string CUCCEAN128Encoder::SymbolText() const {
  std::string text;
  text.reserve(m_units.size());
  for (zt::BarcodeUnit unit : m_units) {
    if (unit.Is(zt::FunctionChar::fnc1))
      text += kSeparator;
    else if (unit.IsLetter() && unit.letter() < 128)
      text += static_cast<char>(unit.letter());
  }
  return text;
}

std::string CUCCEAN128Encoder::WrittenLengthFault(size_t written) const {
  // Without the strict option the symbol writes an FNC1 after every element but the last, also where a fixed
  // length makes it needless, and those count towards GS1-128's limit too (the GS1 check counts needed ones).
  if (m_bStrictGS1 != 0 || written <= gs1::kGs1128MaxCharacters) return {};
  return "the data has " + std::to_string(written) + " characters with an FNC1 after every element; GS1-128 holds "
         "at most " + std::to_string(gs1::kGs1128MaxCharacters) +
         " (the Strict GS1 128 option leaves out the FNC1s a fixed length makes needless)";
}

zt::DataVerdict CUCCEAN128Encoder::CheckData() {
  // The element strings are the element check's, before the data reaches the symbol; what it holds is judged
  // here.
  const zt::EntryReading reading = zt::ReadEntry(zt::gs1_128::kEntryRow, m_units);
  if (reading.outcome == zt::EntryReading::Outcome::refused) return zt::DataVerdict::Refuses(reading.why);
  const std::string barcode(zt::gs1_128::kEntryRow.barcode);
  if (m_units.empty()) return zt::DataVerdict::Refuses("there is no data for " + barcode);
  for (zt::BarcodeUnit unit : m_units)
    if (!unit.Is(zt::FunctionChar::fnc1) && !(unit.IsLetter() && unit.letter() < 128))
      return zt::DataVerdict::Refuses(zt::QuoteData(m_units) + ": " + zt::DescribeUnit(unit) +
                                      " cannot be carried by " + barcode);
  size_t written = 0;  // the brackets mark identifiers; the symbol does not write them
  for (zt::BarcodeUnit unit : m_units) written += unit.IsLetter('(') || unit.IsLetter(')') ? 0 : 1;
  if (std::string fault = WrittenLengthFault(written); !fault.empty()) return zt::DataVerdict::Refuses(std::move(fault));
  return zt::DataVerdict::Carries(m_units.Written());
}

void CUCCEAN128Encoder::PrepareData() {
  std::string prepared;
  prepared.reserve(m_strData.size());
  for (char ch : m_strData) {
    auto c = static_cast<unsigned char>(ch);
    // A byte without a symbol value would leave a hole in the symbol and in its check value.
    if (c != '(' && c != ')' && IsDeliverable(c)) prepared.push_back(ch);
  }
  bool numeric = m_bStrictGS1 ? IsDigitsAndFnc1(prepared) : IsAllDigitPairs(prepared);
  m_nCodeSet = numeric ? kSetC : PrepareAutoCodeSets(prepared);
  m_strData = std::move(prepared);
}

void CUCCEAN128Encoder::MapFunctionChar(int32_t& c, size_t pos, int32_t codeSet) {
  if (c < 0 || c > 255) return;
  c = code128::MapFunctionChar(static_cast<unsigned char>(c), codeSet);
  if (pos < m_strData.size()) m_strData[pos] = static_cast<char>(c);
}

bool CUCCEAN128Encoder::NeedsSeparatorAfter(size_t pos) const {
  return ::gs1::PredefinedElementLength(std::string_view(m_strData).substr(pos + 1)) == 0;
}

std::vector<int32_t> CUCCEAN128Encoder::WalkDataText(int32_t startSet) {
  std::vector<int32_t> values;
  values.reserve(m_strData.size() + 8);
  int32_t set = startSet;
  bool separatorNeeded = true;
  const bool strict = m_bStrictGS1 != 0;
  size_t i = 0;
  while (i < m_strData.size()) {
    int32_t c = static_cast<unsigned char>(m_strData[i]);
    if (c >= 128) MapFunctionChar(c, i, set);
    if (set != kSetC) {
      i = WalkStepInAOrB(m_strData, i, static_cast<unsigned char>(c), set, values);
      continue;
    }
    if (c == kByteValue101) {
      values.push_back(101);
      set = kSetA;
      ++i;
    } else if (c == kByteValue100) {
      values.push_back(100);
      set = kSetB;
      ++i;
    } else if (c == kByteFnc1Symbol) {
      // Strict: an FNC1 after a fixed-length element is implied by its length and left out.
      if (!strict || i == 0 || separatorNeeded) values.push_back(102);
      if (strict) separatorNeeded = NeedsSeparatorAfter(i);
      ++i;
    } else if (strict && i + 1 == m_strData.size()) {
      // A last single digit goes out in code set A.
      values.push_back(101);
      values.push_back(ValueInSet(kSetB, static_cast<unsigned char>(c)));
      set = kSetA;
      ++i;
    } else if (strict && (static_cast<unsigned char>(m_strData[i + 1]) == kByteFnc1Symbol ||
                          static_cast<unsigned char>(m_strData[i + 1]) == kFnc1)) {
      // A single digit before an FNC1: out in code set A and straight back to C.
      values.push_back(101);
      values.push_back(ValueInSet(kSetB, static_cast<unsigned char>(c)));
      values.push_back(99);
      ++i;
    } else {
      values.push_back(Atoi(std::string_view(m_strData).substr(i, 2)));
      i += 2;
    }
  }
  m_nCodeSet = set;
  return values;
}

std::vector<int32_t> CUCCEAN128Encoder::WalkPreparedData(int32_t& startSet) {
  m_strData = SymbolText();
  PrepareData();
  startSet = m_nCodeSet;
  m_strData.insert(m_strData.begin(), kSeparator);
  std::vector<int32_t> values = WalkDataText(startSet);
  m_strData = m_strWorkingData;
  return values;
}

std::vector<int32_t> CUCCEAN128Encoder::GetSymbolValues() {
  int32_t startSet = kSetC;
  std::vector<int32_t> walked = WalkPreparedData(startSet);
  std::vector<int32_t> values{kStartA + startSet};
  values.insert(values.end(), walked.begin(), walked.end());
  values.push_back(CheckValue(startSet, walked));
  values.push_back(kStop);
  return values;
}

std::string CUCCEAN128Encoder::GetPattern(int32_t value) { return CCode128Encoder::GetPattern(value); }

void CUCCEAN128Encoder::DrawBars() {
  for (int32_t value : GetSymbolValues()) DrawPattern(GetPattern(value));
}

int32_t CUCCEAN128Encoder::GetSymbolWidth() {
  int32_t width = 0;
  for (int32_t value : GetSymbolValues()) width += GetPatternWidth(GetPattern(value));
  return width;
}

void CUCCEAN128Encoder::DrawPattern(const std::string& pattern) { DrawModulePattern(pattern); }

int32_t CUCCEAN128Encoder::GetPatternWidth(const std::string& pattern) { return GetModulePatternWidth(pattern); }

int32_t CUCCEAN128Encoder::CalcCheckDigit() {
  std::vector<int32_t> values = GetSymbolValues();
  return values[values.size() - 2];
}

std::string CUCCEAN128Encoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  std::string display;
  const std::string text = SymbolText();
  display.reserve(text.size());
  for (char c : text)
    if (c != kSeparator) display.push_back(c);
  SetDisplayData(std::move(display));
  m_strData = m_strWorkingData;
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}
