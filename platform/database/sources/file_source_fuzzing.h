// What the fuzz targets of the file data sources do with a source once its files are written: every table read
// whole, streamed and walked; a reader may refuse a file only with its error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_source.h"

namespace zt::testing {

class CountingSink : public TableSink {
 public:
  void Begin(const std::vector<AdoField>& fields) override { columns = fields.size(); }
  void Row(const std::vector<AdoVariant>& values) override {
    if (values.size() != columns) abort();
  }
  size_t columns = 0;
};

template <class Open>
void ReadEveryTable(Open open) {
  try {
    std::unique_ptr<FileTableSource> source = open();
    if (!source) return;
    for (const std::string& name : source->TableNames()) {
      try {
        AdoRows rows = source->ReadTable(name);
        for (const auto& row : rows.rows)
          if (row.size() != rows.fields.size()) abort();
        CountingSink sink;
        source->StreamTable(name, sink);
        // walked as a statement walks it, every value asked for
        std::vector<AdoField> fields;
        if (std::unique_ptr<TableRowReader> walk = source->OpenRows(name, fields))
          while (walk->Next())
            for (size_t c = 0; c < fields.size(); ++c) walk->Value(c);
      } catch (const CComError&) {
      }
    }
  } catch (const CComError&) {
  }
}

}  // namespace zt::testing
