// The short text by which a database link is shown in the Tool Box and the connection dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/connection_record.h"

namespace zt {

// The part of a path after its last "\", or after its last "/" when it has no "\"; the whole path otherwise.
std::string FileNameOfPath(std::string_view path);

// The description of a source at that path of that kind (ConnectionKind).
std::string DescribeConnection(const std::string& path, int32_t kind);

// The path a link is described by: its file, except for an ODBC link whose connect string names a file DSN,
// which is described by that file without ".dsn".
std::string DescribedPathOf(const CConnectionRecord& record);

}  // namespace zt
