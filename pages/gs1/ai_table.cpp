#include "pages/gs1/ai_table.h"

#include "pages/gs1/ai_table_data.h"
#include "resources/strings.h"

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
    info.length = data.length;
    info.secondLength = data.secondLength;
    info.alphanumeric = data.alphanumeric;
    info.secondAlphanumeric = data.secondAlphanumeric;
    info.digitKind = data.digitKind;
    info.code = data.code;
    info.name = LoadProgramString(kFirstAINameId + i);
  }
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
