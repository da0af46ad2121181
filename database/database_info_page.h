// The "Database Information" page: a read-only summary of an object's data source.
#pragma once

#include <cstdint>
#include <string>

#include "model/connection_record.h"

namespace zt {

class DatabaseInfoPS {
 public:
  enum : int32_t { kIdcTable = 1091, kIdcValue = 1524, kIdcType = 1525, kIdcValueLabel = 1526 };

  // Set by the creator before the page shows; no source leaves the edits empty.
  const CConnectionRecord* m_source = nullptr;
  std::string m_table;

  void OnInitDialog();

  std::string m_typeText;
  std::string m_valueLabel;
  std::string m_valueText;
  std::string m_tableText;
};

}  // namespace zt
