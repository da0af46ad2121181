#include "render/values/barcode_data.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "barcode/control_chars.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"

namespace zt {
namespace {

// Field use: dataPart1..3 are the data prefix, start and stop character; in the single AI block aiData2 is
// the second data part, aiData1 the third and rowMode the custom-AI flag.
constexpr int32_t kCustomAi = 1;
// The block and five rows: all the Data page lets a user enter.
constexpr size_t kSegmentFlagCount = 6;

std::string WithoutMarker(const std::string& ai) {
  if (!ai.empty() && (ai.back() == 'n' || ai.back() == 'x')) return ai.substr(0, ai.size() - 1);
  return ai;
}

template <class T>
T EntryOrDefault(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T();
}

bool IsRow(const CLabelObject& object, int32_t row) { return row >= 0 && row < object.rowCount; }

std::string PadLeft(const std::string& text, size_t length) {
  return text.size() < length ? std::string(length - text.size(), '0') + text : text;
}

bool ConvertsTokens(int32_t symbology) {
  switch (symbology) {
    case kSymCode128:
    case kSymCode39ASCII:
    case kSymPDF417:
    case kSymDataMatrix:
    case kSymQRCode:
    case kSymMicroQR:
    case kSymMicroPDF417:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string ConvertFncTokens(std::string_view data) { return ExpandControlCharNames(data); }

std::string InsertFnc1BeforeAIs(std::string_view data) {
  std::string result;
  result.reserve(data.size() + 8);
  bool first = true;
  for (char c : data) {
    if (c == '(') {
      if (!first) result += kRowSeparator;
      first = false;
    }
    result += c;
  }
  return result;
}

std::string PadInterleavedData(std::string_view data, int32_t symbology, int32_t includeCheckDigit) {
  const bool even = data.size() % 2 == 0;
  if (symbology == kSymI2OF5 && even == (includeCheckDigit != 0)) return "0" + std::string(data);
  return std::string(data);
}

std::string GetAIData(const CLabelObject& object) { return object.data + object.aiData2 + object.aiData1; }

std::string GetAIDigits(const CLabelObject& object) { return WithoutMarker(object.aiCode) + object.aiSuffix; }

std::string GetAIBracketed(const CLabelObject& object) { return "(" + GetAIDigits(object) + ")"; }

std::string GetUccEanRowAI(const CLabelObject& object, int32_t row) {
  if (!IsRow(object, row)) return {};
  return "(" + WithoutMarker(EntryOrDefault(object.rowAi, row)) + EntryOrDefault(object.rowAiSuffix, row) + ")";
}

std::string GetUccEanRowData(const CLabelObject& object, int32_t row) {
  if (!IsRow(object, row)) return {};
  return EntryOrDefault(object.rowData1, row) + EntryOrDefault(object.rowData2, row) +
         EntryOrDefault(object.rowData3, row);
}

std::string GetUccEanRowText(const CLabelObject& object, int32_t row) {
  if (!IsRow(object, row)) return {};
  return GetUccEanRowAI(object, row) + GetUccEanRowData(object, row);
}

std::string BuildBarcodeData(const CLabelObject& object, int32_t symbology) {
  std::string result;
  switch (symbology) {
    case kSymGS1_128:
    case kSymDataBarExpanded:
      result = GetAIBracketed(object) + GetAIData(object);
      break;
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataBarLimited:
      // The GTIN as typed: zeros put in front would make a number the user did not give.
      result = "(" + object.dataPart1 + ")" + object.data;
      break;
    case kSymI2OF5:
      result = PadInterleavedData(object.data, kSymI2OF5, static_cast<int32_t>(object.checkDigit));
      break;
    case kSymISSN:
      if (object.barcodePreview == 1) {
        std::string text = object.data;
        if (object.addOn == 1) text = PadLeft(text, 11);
        if (object.addOn == 2) text = PadLeft(text, 14);
        text = text.size() < 9 ? PadLeft(text, 9) : text.substr(0, 9);
        result = object.dataPart1 + object.dataPart2 + text + object.dataPart3;
        break;
      }
      [[fallthrough]];
    default:
      result = object.dataPart1 + object.dataPart2 + object.data + object.dataPart3;
      break;
  }
  if (ConvertsTokens(symbology) || static_cast<int32_t>(object.symbology) == kSymHIBC)
    result = ConvertFncTokens(result);
  return result;
}

bool ChecksGs1Elements(int32_t symbology) {
  return symbology == kSymGS1_128 || symbology == kSymDataBarExpanded;
}

gs1_128::ElementCheck CheckGs1BarcodeData(const CLabelObject& object, int32_t symbology, const std::string& data) {
  const bool userInput = object.dataSource == sourceUserInput;
  const int32_t rows = userInput ? std::clamp<int32_t>(object.rowCount, 0, static_cast<int32_t>(kSegmentFlagCount) - 1) : 0;
  if (symbology == kSymDataBarExpanded) {
    std::string text = data;
    for (int32_t row = 0; row < rows; ++row)
      if (!EntryOrDefault(object.rowData1, row).empty()) text += GetUccEanRowText(object, row);
    return gs1_128::CheckElementStrings(text, {}, gs1_128::Gs1Symbol::dataBarExpanded);
  }
  // One custom flag for each segment that the separators part, as the symbol's validation counts them.
  std::vector<int32_t> flags(1, object.rowMode);
  for (char c : data)
    if (c == kRowSeparator || c == static_cast<char>(208)) flags.push_back(object.rowMode);
  std::string text = data;
  for (int32_t row = 0; row < rows; ++row) {
    if (EntryOrDefault(object.rowData1, row).empty()) continue;
    text += kRowSeparator + GetUccEanRowText(object, row);
    flags.push_back(EntryOrDefault(object.rowFlags, row));
  }
  return gs1_128::CheckElementStrings(text, flags, gs1_128::Gs1Symbol::gs1_128);
}

std::string SetGeneratorData(CLabelObject& object, std::string data) {
  return SetGeneratorData(object, object.generator, static_cast<int32_t>(object.symbology), std::move(data));
}

std::string SetGeneratorData(const CLabelObject& object, CBarcodeGenerator& generator, int32_t symbology,
                             std::string data) {
  generator.SetSymbology(symbology);
  const bool userInput = object.dataSource == sourceUserInput;
  if (ChecksGs1Elements(symbology)) {
    // Data that passes the check is encoded as it gives it: each element as given, the bracketed notation
    // read as elements. Data it refuses is never printed; the screen shows it as the symbol's validation
    // makes it.
    gs1_128::ElementCheck check = CheckGs1BarcodeData(object, symbology, data);
    if (check.ok) {
      if (symbology == kSymGS1_128) {
        std::array<int32_t, kSegmentFlagCount> flags{};
        for (size_t i = 0; i < flags.size() && i < check.flags.size(); ++i) flags[i] = check.flags[i];
        generator.SetSegmentFlags(flags.data());
      }
      generator.SetData(check.text);
      return check.text;
    }
  }
  if (symbology == kSymGS1_128) {
    // Parts validated on their own are AI segments whatever flags an earlier drawing left behind.
    const std::array<int32_t, kSegmentFlagCount> none{};
    generator.SetSegmentFlags(none.data());
    std::array<int32_t, kSegmentFlagCount> flags{};
    flags[0] = object.rowMode;
    if (object.rowMode != kCustomAi) data = generator.ValidateData(data, 0);
    const bool joinRows = userInput && object.rowCount > 0;
    if (joinRows) {
      // Rows beyond the flags' room (only a hand-made file holds them) would be validated without a flag.
      const int32_t rows = std::min<int32_t>(object.rowCount, kSegmentFlagCount - 1);
      for (int32_t row = 0; row < rows; ++row) {
        const int32_t rowFlag = EntryOrDefault(object.rowFlags, row);
        flags[static_cast<size_t>(row) + 1] = rowFlag;
        if (EntryOrDefault(object.rowData1, row).empty()) continue;
        std::string text = GetUccEanRowText(object, row);
        if (rowFlag == 0) text = generator.ValidateData(text, 0);
        data += kRowSeparator + text;
      }
    }
    // Also without rows, so that a custom block is read as one when the symbol is drawn.
    generator.SetSegmentFlags(flags.data());
    if (joinRows) data = generator.ValidateData(data, 0);
  } else if (symbology == kSymDataBarExpanded) {
    if (userInput) {
      // As for GS1-128: the Data page shows no more than five rows.
      const int32_t rows = std::min<int32_t>(object.rowCount, kSegmentFlagCount - 1);
      for (int32_t row = 0; row < rows; ++row)
        if (!EntryOrDefault(object.rowData1, row).empty()) data += GetUccEanRowText(object, row);
      data = generator.ValidateData(data, 0);
    }
  } else {
    data = generator.ValidateData(data, 0);
  }
  generator.SetData(data);
  return data;
}

}  // namespace zt
