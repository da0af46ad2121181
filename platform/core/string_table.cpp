/*
 * Maps ids to borrowed text pointers, which must outlive the table; a repeated id throws, an
 * unknown one loads as empty.
 */
#include "platform/core/string_table.h"

#include <stdexcept>

namespace zt {

CStringTable::CStringTable(std::span<const StringEntry> entries) {
  for (const auto& e : entries)
    if (!m_map.emplace(e.id, e.text).second) throw std::logic_error("duplicate string id");
}

std::string CStringTable::Load(uint32_t id) const {
  auto it = m_map.find(id);
  return it == m_map.end() ? std::string() : std::string(it->second);
}

}  // namespace zt
