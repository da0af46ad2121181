#include "render/values/barcode_data.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/entry_forms.h"
#include "barcode/program_text_units.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"

namespace zt {
namespace {

// Field use: dataPart1..3 are the data prefix, start and stop character; in the single AI block aiData2 is
// the second data part, aiData1 the third and rowMode the custom-AI flag.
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

// The symbologies whose data is GS1 element strings (GS1-128, DataBar Expanded): the object's single AI block
// frames it, and the element check judges it. Their entry rows say so.
bool TakesElementStrings(int32_t symbology) {
  const EntryRow* row = EntryRowOf(symbology);
  return row && row->elementStrings;
}

}  // namespace

BarcodeData InsertFnc1BeforeAIs(const BarcodeData& data) {
  BarcodeData result;
  result.reserve(data.size() + 8);
  bool first = true;
  for (BarcodeUnit unit : data) {
    if (unit.IsLetter(U'(')) {
      if (!first) result.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
      first = false;
    }
    result.push_back(unit);
  }
  return result;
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
  if (TakesElementStrings(symbology)) {
    // With the AI box empty the data holds its element strings as typed; "()" before them would be quoted back
    // to the user as data never typed.
    if (GetAIDigits(object).empty()) return GetAIData(object);
    return GetAIBracketed(object) + GetAIData(object);
  }
  return FrameBarcodeValue(object, symbology, object.data);
}

std::string FrameBarcodeValue(const CLabelObject& object, int32_t symbology, std::string_view value) {
  if (TakesElementStrings(symbology)) return std::string(value);
  if (const EntryRow* row = EntryRowOf(symbology); row && !row->aiPrefix.empty()) {
    // The identifier that leads the symbology's data; written in the value as well, it is the identifier, not
    // two digits.
    const std::string ai(row->aiPrefix);
    return value.starts_with(ai) ? std::string(value) : ai + std::string(value);
  }
  return object.dataPart1 + object.dataPart2 + std::string(value) + object.dataPart3;
}

gs1_128::ElementCheck CheckGs1BarcodeData(const CLabelObject& object, int32_t symbology, const BarcodeData& units) {
  gs1_128::ElementCheck refused;
  const bool expanded = symbology == kSymDataBarExpanded;
  const gs1_128::Gs1Symbol symbol = expanded ? gs1_128::Gs1Symbol::dataBarExpanded : gs1_128::Gs1Symbol::gs1_128;
  std::optional<std::vector<std::string>> texts = gs1_128::PartAtFnc1Units(units, symbol, refused.refusal.why);
  if (!texts) return refused;
  const bool userInput = object.dataSource == sourceUserInput;
  const int32_t rows = userInput ? std::clamp<int32_t>(object.rowCount, 0, static_cast<int32_t>(kSegmentFlagCount) - 1) : 0;
  // GS1-128: one custom flag for each segment, the typed data's the block's; the rows follow as segments of
  // their own. DataBar Expanded joins its rows to the data without a separator.
  std::vector<int32_t> flags(texts->size(), expanded ? 0 : object.rowMode);
  for (int32_t row = 0; row < rows; ++row) {
    if (EntryOrDefault(object.rowData1, row).empty()) continue;
    if (expanded) {
      texts->back() += GetUccEanRowText(object, row);
    } else {
      texts->push_back(GetUccEanRowText(object, row));
      flags.push_back(EntryOrDefault(object.rowFlags, row));
    }
  }
  std::vector<gs1::Segment> segments;
  segments.reserve(texts->size());
  for (size_t i = 0; i < texts->size(); ++i) segments.push_back({(*texts)[i], flags[i] == 1});
  return gs1_128::CheckElementSegments(segments, symbol);
}

BarcodeCheck SetGeneratorData(CLabelObject& object, const BarcodeData& data) {
  return SetGeneratorData(object, object.generator, static_cast<int32_t>(object.symbology), data);
}

BarcodeCheck SetGeneratorData(const CLabelObject& object, CBarcodeGenerator& generator, int32_t symbology,
                              const BarcodeData& data) {
  generator.SetSymbology(symbology);
  if (!TakesElementStrings(symbology)) {
    generator.SetData(data);
    return {generator.CheckData(), {}};
  }
  // GS1 data is encoded as its check gives it: each element as given, the bracketed notation read as elements.
  const gs1_128::ElementCheck check = CheckGs1BarcodeData(object, symbology, data);
  if (symbology == kSymGS1_128) {
    std::array<int32_t, kSegmentFlagCount> flags{};
    for (size_t i = 0; i < flags.size() && i < check.flags.size(); ++i) flags[i] = check.flags[i];
    generator.SetSegmentFlags(flags.data());
  }
  if (!check.ok) {
    generator.SetData(data);
    std::string why = check.refusal.why;
    if (!why.empty() && why.back() == '.') why.pop_back();
    return {DataVerdict::Refuses(why), check.refusal.ai};
  }
  generator.SetData(check.units);
  return {generator.CheckData(), {}};
}

}  // namespace zt
