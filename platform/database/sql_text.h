// Statement texts as the program writes them (Access dialect), made fit for the engines underneath.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// "SELECT TOP n ..." becomes "SELECT ... LIMIT n" and #date# literals become ISO text literals; quoted text,
// bracketed names and comments are left alone.
std::string ToSqliteDialect(std::string_view sql);

// A date as Access reads it between '#' signs ("3/12/2011 2:05:09 PM", "2011-03-12") written
// "YYYY-MM-DD[ HH:MM:SS]"; false when the text is not such a date.
bool ReadAccessDate(std::string_view text, std::string& iso);

// True for one statement that starts with SELECT and writes nothing it can name (no INTO, no second statement);
// a final ";" is allowed. For engines that cannot say themselves whether a statement only reads.
bool IsSingleSelectStatement(std::string_view sql);

// Quotes a table name for FROM: "[name]" loses its brackets, and the name goes in double quotes, inner ones
// doubled (with the engine's own quote character when it is another).
std::string QuoteTableName(std::string_view name, char quote = '"');

}  // namespace zt
