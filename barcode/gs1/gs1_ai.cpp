#include "barcode/gs1/gs1_ai.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace gs1 {

namespace {

// Five bytes as a number that sorts as the bytes do.
uint64_t KeyOf(const char (&bytes)[5]) {
  uint64_t key = 0;
  for (char b : bytes) key = key << 8 | static_cast<unsigned char>(b);
  return key;
}

// KeyOf of every entry's first AI, in the table's order.
const std::vector<uint64_t>& FirstKeys() {
  static const std::vector<uint64_t> keys = [] {
    std::vector<uint64_t> k;
    k.reserve(AiTable().size());
    for (const AiEntry& e : AiTable()) k.push_back(KeyOf(e.first));
    return k;
  }();
  return keys;
}

}  // namespace

const AiEntry* FindAi(std::string_view ai) {
  if (ai.size() < 2 || ai.size() > 4) return nullptr;
  for (char c : ai)
    if (c < '0' || c > '9') return nullptr;
  const std::span<const AiEntry> table = AiTable();
  // The table is in lexical order of its first AIs: the candidate is the last entry that does not sort after ai.
  // Both as five bytes padded with zeros, which sort as the texts do, read as one number each: the search runs
  // for every element checked.
  char key[sizeof(AiEntry::first)] = {};
  std::memcpy(key, ai.data(), ai.size());
  const std::vector<uint64_t>& firstKeys = FirstKeys();
  const auto after = std::upper_bound(firstKeys.begin(), firstKeys.end(), KeyOf(key));
  if (after == firstKeys.begin()) return nullptr;
  const AiEntry& entry = table[static_cast<size_t>(after - firstKeys.begin()) - 1];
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
