#include "pages/gs1/ai_table.h"

#include <algorithm>
#include <string_view>

#include "barcode/gs1/gs1_ai.h"
#include "pages/gs1/ai_table_data.h"
#include "resources/strings.h"

namespace {

// The AI that a record's code names: a trailing "n" (decimal position) or "x" stands for its first digit.
std::string DictionaryAi(const std::string& code) {
  if (!code.empty() && (code.back() == 'n' || code.back() == 'x')) return code.substr(0, code.size() - 1) + "0";
  return code;
}

// One entry box's length and character set over some of an AI's components: the sum of their longest values,
// fixed (positive) when every one is, and letters allowed when any is not digits.
void Shape(std::span<const gs1::AiComponent> components, int32_t& length, int32_t& alphanumeric) {
  int32_t longest = 0;
  bool fixed = true, letters = false;
  for (const gs1::AiComponent& c : components) {
    longest += c.maxLength;
    fixed = fixed && c.minLength == c.maxLength && !c.optional;
    letters = letters || c.charset != gs1::Charset::N;
  }
  length = fixed ? longest : -longest;
  alphanumeric = letters ? 1 : 0;
}

// The dictionary's components that one entry box of the record takes: where the record has a second box, the
// second holds the optional components (or the last one where all are required) and the first those before.
std::span<const gs1::AiComponent> BoxComponents(const AIInfo& info, const gs1::AiEntry& entry, bool second) {
  const auto components = entry.components;
  if (!info.hasSecondPart || components.size() < 2) return second ? components.last(0) : components;
  size_t required = 0;
  while (required < components.size() && !components[required].optional) ++required;
  if (required == components.size()) --required;
  return second ? components.subspan(required) : components.first(required);
}

}  // namespace

void ShapeFromDictionary(AIInfo& info) {
  const gs1::AiEntry* entry = gs1::FindAi(DictionaryAi(info.code));
  if (!entry || entry->components.empty()) return;
  Shape(BoxComponents(info, *entry, false), info.length, info.alphanumeric);
  if (info.hasSecondPart && entry->components.size() >= 2)
    Shape(BoxComponents(info, *entry, true), info.secondLength, info.secondAlphanumeric);
}

std::string EntryLengthFault(const AIInfo& info, bool second, std::string_view text) {
  // An empty box leaves the element (or its optional parts) out.
  if (text.empty()) return {};
  const gs1::AiEntry* entry = gs1::FindAi(DictionaryAi(info.code));
  if (!entry || entry->components.empty()) return {};
  const auto components = BoxComponents(info, *entry, second);
  // Only a box of fixed-length parts, some of them optional, has lengths between its shortest and longest that
  // no value takes.
  size_t length = 0;
  std::vector<size_t> lengths;
  bool anyOptional = false, countries = true;
  for (const gs1::AiComponent& c : components) {
    if (c.minLength != c.maxLength) return {};
    if (c.optional && !anyOptional) lengths.push_back(length);
    anyOptional = anyOptional || c.optional;
    length += c.maxLength;
    if (c.optional) lengths.push_back(length);
    bool country = false;
    for (uint8_t i = 0; i < c.linterCount; ++i) country = country || c.linters[i] == gs1::Linter::iso3166;
    countries = countries && country;
  }
  if (!anyOptional) return {};
  for (size_t allowed : lengths)
    if (text.size() == allowed) return {};
  std::string list;
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] == 0) continue;
    if (!list.empty()) list += i + 1 == lengths.size() ? " or " : ", ";
    list += std::to_string(lengths[i]);
  }
  const bool digits = components.front().charset == gs1::Charset::N;
  const bool even = std::all_of(components.begin(), components.end(),
                                [&](const gs1::AiComponent& c) { return c.maxLength == components.front().maxLength; });
  std::string why = std::string(second ? "The second part of (" : "(") + DictionaryAi(info.code) + ") takes " + list +
                    (digits ? " digits" : " characters");
  if (even)
    why += ", " + std::to_string(components.front().maxLength) + " for each " + (countries ? "country" : "part");
  if (second && lengths.front() == 0) why += ", or none";
  return why + ": \"" + std::string(text) + "\" has " + std::to_string(text.size());
}

std::array<AIInfo, kAITableSlots>& AITable() {
  static std::array<AIInfo, kAITableSlots> table;
  return table;
}

void InitAITable() {
  auto& table = AITable();
  for (int i = 0; i < kDefinedAIs; ++i) {
    const AIRecordData& data = kAIRecords[i];
    AIInfo& info = table[i];
    info.hasSecondPart = data.hasSecondPart;
    info.hasCheckDigit = data.hasCheckDigit;
    info.length = info.secondLength = 6;
    info.alphanumeric = info.secondAlphanumeric = 0;
    info.digitKind = data.digitKind;
    info.code = data.code;
    info.name = LoadProgramString(kFirstAINameId + i);
    ShapeFromDictionary(info);
    // Every road refuses an AI GS1 has withdrawn; its box keeps whatever a label holds.
    if (!DictionaryHoldsAI(info)) info.length = 0;
  }
}

bool DictionaryHoldsAI(const AIInfo& info) { return gs1::FindAi(DictionaryAi(info.code)) != nullptr; }

namespace {

const std::vector<int>& ListedRecords() {
  static const std::vector<int> records = [] {
    std::vector<int> listed;
    for (int i = 0; i < kDefinedAIs; ++i)
      if (i != kSkippedAIRecord && gs1::FindAi(DictionaryAi(kAIRecords[i].code))) listed.push_back(i);
    return listed;
  }();
  return records;
}

}  // namespace

int AIListRowCount() { return static_cast<int>(ListedRecords().size()); }

int AIRecordOfListRow(int row) {
  const std::vector<int>& records = ListedRecords();
  return row >= 0 && row < static_cast<int>(records.size()) ? records[static_cast<size_t>(row)] : -1;
}

int AIListRowOfRecord(int record) {
  const std::vector<int>& records = ListedRecords();
  for (size_t row = 0; row < records.size(); ++row)
    if (records[row] == record) return static_cast<int>(row);
  return -1;
}

int FindAI(const std::string& code, AILookupCache& cache) {
  return FindAI(std::span<const AIInfo>(AITable().data(), kDefinedAIs), code, cache);
}

int FindAI(std::span<const AIInfo> records, const std::string& code, AILookupCache& cache) {
  if (cache.index >= 0 && cache.code == code) return cache.index;
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    if (records[i].code == code) {
      cache.code = code;
      cache.index = i;
      return i;
    }
  }
  return -1;
}
