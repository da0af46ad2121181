// Reading, writing and masking connection strings ("Key=Value;..." with ODBC braces and quoted values).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

using ConnectionAttributes = std::vector<std::pair<std::string, std::string>>;

// Keys keep their spelling; values lose their braces or quotes ("}}" and doubled quotes become one).
ConnectionAttributes ParseConnectionString(std::string_view text);
// The first value of the key, compared without case; empty when the key is absent.
std::string FindConnectionValue(const ConnectionAttributes& attributes, std::string_view key);
bool HasConnectionKey(const ConnectionAttributes& attributes, std::string_view key);

// A value as it can stand after "Key=": unchanged unless it holds ";", a quote or starts with a brace, when it
// is enclosed in braces with "}" doubled.
std::string QuoteConnectionValue(std::string_view value);

// The string with every PWD and Password value replaced by "***", for showing and logging.
std::string MaskConnectionString(std::string_view text);
// What a message names a source by: its file (Dbq, Data Source, Database, also inside Extended Properties) or
// DSN, else the masked string.
std::string ConnectionSourceName(std::string_view text);

}  // namespace zt
