#include "barcode/gs1/gs1_ai.h"

#include <algorithm>
#include <cstring>

namespace gs1 {

const AiEntry* FindAi(std::string_view ai) {
  if (ai.size() < 2 || ai.size() > 4) return nullptr;
  for (char c : ai)
    if (c < '0' || c > '9') return nullptr;
  const std::span<const AiEntry> table = AiTable();
  // The table is in lexical order of its first AIs: the candidate is the last entry that does not sort after ai.
  // Both as five bytes padded with zeros, which sort as the texts do.
  char key[sizeof(AiEntry::first)] = {};
  std::memcpy(key, ai.data(), ai.size());
  // Compared byte by byte as memcmp would, inline: the search runs for every element checked.
  auto after = std::upper_bound(table.begin(), table.end(), key, [](const char* k, const AiEntry& e) {
    for (size_t i = 0; i < sizeof(AiEntry::first); ++i)
      if (k[i] != e.first[i]) return static_cast<unsigned char>(k[i]) < static_cast<unsigned char>(e.first[i]);
    return false;
  });
  if (after == table.begin()) return nullptr;
  const AiEntry& entry = *(after - 1);
  // Its first AI has ai's length (its bytes after the AI are zeros).
  if (entry.first[ai.size() - 1] == '\0' || entry.first[ai.size()] != '\0') return nullptr;
  size_t lastLength = 0;
  while (lastLength < sizeof(AiEntry::last) && entry.last[lastLength] != '\0') ++lastLength;
  if (ai > std::string_view(entry.last, lastLength)) return nullptr;
  return &entry;
}

const AiEntry* FindAiAtStart(std::string_view digits) {
  for (size_t n = 2; n <= 4 && n <= digits.size(); ++n)
    if (const AiEntry* entry = FindAi(digits.substr(0, n))) return entry;
  return nullptr;
}

bool MatchesPattern(const AiPattern& pattern, std::string_view ai) {
  const std::string_view text(pattern.text);
  if (text.size() != ai.size()) return false;
  for (size_t i = 0; i < ai.size(); ++i)
    if (text[i] != 'n' && text[i] != ai[i]) return false;
  return true;
}

size_t MinValueLength(const AiEntry& entry) {
  size_t length = 0;
  for (const AiComponent& c : entry.components)
    if (!c.optional) length += c.minLength;
  return length;
}

size_t MaxValueLength(const AiEntry& entry) {
  size_t length = 0;
  for (const AiComponent& c : entry.components) length += c.maxLength;
  return length;
}

int32_t PredefinedElementLength(std::string_view aiDigits) {
  const AiEntry* entry = FindAiAtStart(aiDigits);
  if (!entry || entry->fnc1) return 0;
  return static_cast<int32_t>(std::strlen(entry->first) + MaxValueLength(*entry));
}

}  // namespace gs1
