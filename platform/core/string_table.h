// Texts looked up by id, as the program's resources hold them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace zt {

struct StringEntry {
  uint32_t id;
  const char* text;
};

class CStringTable {
 public:
  explicit CStringTable(std::span<const StringEntry> entries);
  explicit CStringTable(const std::vector<StringEntry>& entries) : CStringTable(std::span<const StringEntry>(entries)) {}
  // The text of an id; empty when the table has none (as loading a missing resource string gives).
  std::string Load(uint32_t id) const;
  bool Has(uint32_t id) const { return m_map.count(id) != 0; }

 private:
  std::unordered_map<uint32_t, const char*> m_map;
};

}  // namespace zt
