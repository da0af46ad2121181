// One database link of a label: a connection record, the tables it uses and the table of each field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/connection_record.h"

namespace zt {

class CDatabaseLink {
 public:
  CDatabaseLink() = default;
  virtual ~CDatabaseLink() = default;

  // A link with a copy of the record and no tables.
  std::unique_ptr<CDatabaseLink> Clone() const;
  void CopyFrom(const CDatabaseLink& other);
  void Reset();

  // Writing stamps the version 1.0; the link itself is otherwise unchanged.
  void Write(CArchive& ar);
  void Read(CArchive& ar);

  CConnectionRecord record;
  std::vector<std::string> tableList;
  // Parallel to record.fieldNames: the table of each field.
  std::vector<std::string> fieldTableList;
  double version = 0.0;
};

}  // namespace zt
