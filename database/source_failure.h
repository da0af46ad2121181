// The one line that a job gives when a data source of its label cannot be read.
#pragma once

#include <string>

namespace zt {

// reason: the database layer's description (its last line taken); the source is named by its file or DSN.
std::string SourceOpenFailure(const std::string& connectionString, const std::string& reason);
// Whether the database layer's description says that the file of a table is not in its folder.
bool SourceFileMissing(const std::string& reason);
// tableName empty: the source is a query.
std::string SourceReadFailure(const std::string& connectionString, const std::string& tableName,
                              const std::string& reason);
// A source whose table (or query, tableName empty) has no records to print.
std::string SourceWithoutRecords(const std::string& connectionString, const std::string& tableName);
// A field that the label takes from the source and the source does not have; tableName empty: a query.
std::string SourceFieldMissing(const std::string& connectionString, const std::string& tableName,
                               const std::string& fieldName);
// A field that the label takes from a source it was never given.
std::string SourceUndefined(const std::string& fieldName);

}  // namespace zt
