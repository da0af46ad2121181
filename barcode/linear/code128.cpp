#include "barcode/linear/code128.h"

#include <array>

#include "barcode/control_chars.h"
#include "barcode/linear/code128_tables.h"
#include "barcode/linear/code128_verdict.h"
#include "barcode/linear/hibc.h"
#include "barcode/program_text_units.h"

using namespace zt;

// Every walk, measurement and check value starts again from the working data on a scratch copy, so repeated
// operations on one encoder agree with each other and with the symbol drawn.

void CCode128Encoder::Setup(EncoderSetup setup, int32_t codeSet) {
  if (setup.units.empty()) setup.units = BarcodeData::FromUtf8(setup.data);
  m_strData = setup.data;
  m_setupWalk = WalkData(setup.units);
  m_bSetupWalkPrepared = false;
  if (codeSet == code128::kSetA || codeSet == code128::kSetB || codeSet == code128::kSetC) {
    m_nCodeSet = codeSet;
    m_bDrawTimeAuto = 0;
    m_bFixedCodeSet = 1;
  } else {
    // The code set changes go into the walk here, once for every operation that reads the symbol's values.
    m_nCodeSet = code128::PrepareAutoCodeSets(m_setupWalk);
    m_bSetupWalkPrepared = !m_setupWalk.empty();
    m_bDrawTimeAuto = 1;
    m_bFixedCodeSet = 0;
  }
  setup.ratio = 1.0;
  CBarcodeEncoder::Setup(std::move(setup));
}

void CCode128Encoder::SetData(std::string data, int32_t codeSet) {
  m_setupWalk.clear();
  m_bSetupWalkPrepared = false;
  CBarcodeEncoder::SetData(std::move(data));
  if (codeSet == code128::kSetA || codeSet == code128::kSetB || codeSet == code128::kSetC) {
    m_nCodeSet = codeSet;
    m_bCheckTimeAuto = 0;
    m_bFixedCodeSet = 1;
  } else {
    m_nCodeSet = code128::kSetAuto;
    m_bCheckTimeAuto = 1;
    m_bFixedCodeSet = 0;
  }
}

std::string CCode128Encoder::WalkData(const BarcodeData& units) const {
  std::string bytes = code128::WalkBytes(units);
  // HIBC data is of the Code 39 set: its check character is a byte of its own.
  if (m_bHIBC && m_bHIBCCheck) bytes += hibc::ValueChar(hibc::CheckValue(units.Utf8()));
  return bytes;
}

zt::DataVerdict CCode128Encoder::CheckData() {
  if (m_bHIBC) return hibc::Verdict(m_units, m_bHIBCCheck != 0);
  return code128::Verdict(m_units, m_bFixedCodeSet ? m_nCodeSet : code128::kSetAuto);
}

// In HIBC mode the automatic code set is chosen over the data with its check character, which the symbol
// carries like any data character.
std::vector<int32_t> CCode128Encoder::GetSymbolValues() const {
  if (m_bSetupWalkPrepared) return code128::SymbolValues(m_setupWalk, m_nCodeSet);
  return code128::EncodeSymbol(m_setupWalk.empty() ? WalkData(m_units) : m_setupWalk,
                               IsAutomatic() ? code128::kSetAuto : m_nCodeSet);
}

std::string CCode128Encoder::GetPattern(int32_t value) {
  if (value < 0 || value >= code128::kSymbolValueCount) return {};
  return code128::kPatterns[static_cast<size_t>(value)];
}

void CCode128Encoder::DrawBars() {
  for (int32_t value : GetSymbolValues()) DrawPattern(GetPattern(value));
}

// Every symbol value is 11 modules wide and the stop 13, so the width follows from the values alone.
int32_t CCode128Encoder::GetSymbolWidth() {
  int32_t modules = 0;
  for (int32_t value : GetSymbolValues())
    if (value >= 0 && value < code128::kSymbolValueCount) modules += value == code128::kStop ? 13 : 11;
  return modules * m_nModuleWidth;
}

void CCode128Encoder::DrawPattern(const std::string& pattern) { DrawModulePattern(pattern); }

int32_t CCode128Encoder::GetPatternWidth(const std::string& pattern) { return GetModulePatternWidth(pattern); }

int32_t CCode128Encoder::CalcCheckDigit() {
  std::vector<int32_t> values = GetSymbolValues();
  return values[values.size() - 2];
}

std::string CCode128Encoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  // Control and function characters by their names, C1 controls and raw bytes below 160 as "[[128]]" and the like,
  // whose bytes a reader gives; every other character as the letter it reads as.
  std::string display;
  display.reserve(m_units.size());
  for (BarcodeUnit unit : m_units) {
    const std::string name = UnitName(unit);
    const int32_t value = unit.Latin1Value();
    if (!name.empty() && (value < 0 || value < 128))
      display += "[[" + name + "]]";
    else if (value >= 128 && value < 160)
      display += "[[" + std::to_string(value) + "]]";
    else
      AppendLetterAsText(display, value >= 0 ? static_cast<char32_t>(value) : unit.letter());
  }
  SetDisplayData(display);
  if (m_bHIBC) {
    // HIBC always shows its "*" start and stop; its own check character follows the data.
    if (m_bHIBCCheck) DisplayData() += GetHIBCChar(CalcHIBCCheckValue(m_units.Utf8()));
    const std::string check = showCheckDigit == 0 ? std::string() : GetCheckDigitText();
    return ApplyTextFormat("*" + DisplayText() + check + "*");
  }
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

int32_t CCode128Encoder::CalcHIBCCheckValue(const std::string& text) { return hibc::CheckValue(text); }

int32_t CCode128Encoder::GetHIBCCharValue(char c) { return hibc::CharValue(c); }

char CCode128Encoder::GetHIBCChar(int32_t value) { return hibc::ValueChar(value); }
